/*
 * Holds the reason of each failed draft by its key, with one single-shot timer for them all. After
 * retryDue the timer rests until failed() or scheduleRetry() starts it again, so whoever handles
 * the signal must reach one of them while drafts are left.
 */
#include "mainwindow/core/UnstoredDrafts.h"

#include <algorithm>

UnstoredDrafts::UnstoredDrafts(QObject *parent)
    : QObject(parent)
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(5000);
    connect(&m_retry, &QTimer::timeout, this, &UnstoredDrafts::retryDue);
}

bool UnstoredDrafts::failed(const QString &draftKey, const QString &reason)
{
    const bool news = !m_reasons.contains(draftKey);
    m_reasons.insert(draftKey, reason);
    // A running timer is left alone, so repeated failures do not keep putting the retry off.
    if (!m_retry.isActive())
        m_retry.start();
    if (news)
        emit changed();
    return news;
}

void UnstoredDrafts::stored(const QString &draftKey)
{
    if (!m_reasons.remove(draftKey))
        return;
    if (m_reasons.isEmpty())
        m_retry.stop();
    emit changed();
}

void UnstoredDrafts::rename(const QString &from, const QString &to)
{
    if (from == to || to.isEmpty() || !m_reasons.contains(from) || m_reasons.contains(to))
        return;
    m_reasons.insert(to, m_reasons.take(from));
}

void UnstoredDrafts::scheduleRetry()
{
    if (!m_reasons.isEmpty() && !m_retry.isActive())
        m_retry.start();
}

QStringList UnstoredDrafts::keys() const
{
    QStringList keys = m_reasons.keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}
