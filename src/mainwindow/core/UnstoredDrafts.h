#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

// The client drafts of the filing area whose last write failed (a full disk, a read-only
// folder), each with the reason. Each is to be told once until it is stored, and is tried again
// by the retry timer until it is: `retryDue` comes every retry interval while any is left.
class UnstoredDrafts : public QObject
{
    Q_OBJECT

public:
    explicit UnstoredDrafts(QObject *parent = nullptr);

    // A write of the draft failed for `reason`. True when this is news to be told: the draft
    // was stored (or never failed) before.
    bool failed(const QString &draftKey, const QString &reason);
    // The draft is in its file.
    void stored(const QString &draftKey);
    // The client's names changed: the draft keeps its failure under the new key.
    void rename(const QString &from, const QString &to);

    bool isEmpty() const { return m_reasons.isEmpty(); }
    bool contains(const QString &draftKey) const { return m_reasons.contains(draftKey); }
    QStringList keys() const;
    QString reason(const QString &draftKey) const { return m_reasons.value(draftKey); }

    // How long after a failure the drafts are tried again (5 s).
    void setRetryInterval(int milliseconds) { m_retry.setInterval(milliseconds); }
    int retryInterval() const { return m_retry.interval(); }
    bool isRetryScheduled() const { return m_retry.isActive(); }
    // Starts the retry timer again while drafts are left (a retry that could not run now).
    void scheduleRetry();

signals:
    void retryDue();
    // A draft came to the list or left it.
    void changed();

private:
    QHash<QString, QString> m_reasons;
    QTimer m_retry;
};
