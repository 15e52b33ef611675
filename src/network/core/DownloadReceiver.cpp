#include "network/core/DownloadReceiver.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocale>
#include <QNetworkReply>

namespace {

qint64 g_limit = qint64(1) << 30;

QString sizeText(qint64 bytes)
{
    return QLocale(QLocale::German).formattedDataSize(bytes);
}

} // namespace

qint64 DownloadReceiver::limit()
{
    return g_limit;
}

void DownloadReceiver::setLimit(qint64 bytes)
{
    g_limit = bytes;
}

DownloadReceiver::DownloadReceiver(QNetworkReply *reply, const QString &path)
    : QObject(reply)
    , m_reply(reply)
    , m_file(path)
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail(QCoreApplication::translate("DownloadReceiver", "die Datei %1 lässt sich nicht anlegen: %2")
                 .arg(path, m_file.errorString()));
        return;
    }
    connect(reply, &QNetworkReply::metaDataChanged, this, &DownloadReceiver::checkAnnouncedLength);
    connect(reply, &QIODevice::readyRead, this, &DownloadReceiver::take);
}

DownloadReceiver::~DownloadReceiver()
{
    if (m_file.isOpen()) {
        m_file.close();
        m_file.remove();
    }
}

void DownloadReceiver::checkAnnouncedLength()
{
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > g_limit)
        fail(QCoreApplication::translate("DownloadReceiver", "die Datei ist mit %1 größer als erlaubt (%2)")
                 .arg(sizeText(length.toLongLong()), sizeText(g_limit)));
}

void DownloadReceiver::take()
{
    if (!m_problem.isEmpty())
        return;
    while (m_reply->bytesAvailable() > 0) {
        const QByteArray chunk = m_reply->read(qMin<qint64>(m_reply->bytesAvailable(), 1 << 20));
        if (chunk.isEmpty())
            break;
        m_received += chunk.size();
        if (m_received > g_limit) {
            fail(QCoreApplication::translate("DownloadReceiver", "die Datei ist größer als erlaubt (%1)").arg(sizeText(g_limit)));
            return;
        }
        if (m_file.write(chunk) != chunk.size()) {
            fail(QCoreApplication::translate("DownloadReceiver", "die Datei %1 lässt sich nicht schreiben: %2")
                     .arg(m_file.fileName(), m_file.errorString()));
            return;
        }
    }
}

void DownloadReceiver::fail(const QString &reason)
{
    if (!m_problem.isEmpty())
        return;
    m_problem = reason;
    qWarning() << "Download stopped:" << reason;
    if (m_file.isOpen()) {
        m_file.close();
        m_file.remove();
    }
    // Aborting ends the transfer at once; the owner's completion handling reads the reason.
    if (m_reply->isRunning())
        m_reply->abort();
}

QString DownloadReceiver::finish()
{
    if (m_problem.isEmpty() && m_reply->error() == QNetworkReply::NoError)
        take();
    if (m_problem.isEmpty() && m_file.isOpen() && !m_file.flush())
        fail(QCoreApplication::translate("DownloadReceiver", "die Datei %1 lässt sich nicht schreiben: %2")
                 .arg(m_file.fileName(), m_file.errorString()));
    if (m_file.isOpen())
        m_file.close();
    // A transfer that failed leaves no part of its body behind.
    if (m_problem.isEmpty() && m_reply->error() != QNetworkReply::NoError)
        m_file.remove();
    return m_problem;
}
