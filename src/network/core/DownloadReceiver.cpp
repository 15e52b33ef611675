#include "network/core/DownloadReceiver.h"

#include "app/core/FileWriting.h"

#include <QCoreApplication>
#include <QDir>
#include <QDebug>
#include <QFile>
#include <QLocale>
#include <QMutex>
#include <QNetworkReply>
#include <QThread>
#include <QWaitCondition>

#include <cerrno>
#include <deque>

namespace {

qint64 g_limit = qint64(1) << 30;

// The connection buffers this much of a body; past it the server waits for us.
constexpr qint64 kReadBuffer = qint64(4) << 20;
// Bytes handed to the writer and not yet on the disk: above the upper mark the body is left
// in the connection until the writer is down to the lower one.
constexpr qint64 kPendingHigh = qint64(16) << 20;
constexpr qint64 kPendingLow = qint64(4) << 20;
constexpr qint64 kChunk = qint64(1) << 20;

QString sizeText(qint64 bytes)
{
    return QLocale(QLocale::German).formattedDataSize(bytes);
}

} // namespace

// What the window's thread hands to the writing thread.
struct DownloadReceiver::Channel
{
    QMutex mutex;
    QWaitCondition changed;
    std::deque<QByteArray> chunks;
    qint64 pending = 0;
    bool ended = false;       // no more bytes come: the file is finished
    QString abandoned;        // not empty: the file is given up for this reason
    bool throttled = false;   // the receiver waits for the writer to catch up
    QString result;           // the writer's outcome (FileWriting's text)
};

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
    , m_path(path)
    , m_channel(std::make_shared<Channel>())
{
    reply->setReadBufferSize(kReadBuffer);
    connect(reply, &QNetworkReply::metaDataChanged, this, &DownloadReceiver::checkAnnouncedLength);
    connect(reply, &QIODevice::readyRead, this, [this] { take(); });
    connect(reply, &QNetworkReply::finished, this, &DownloadReceiver::finish);

    const std::shared_ptr<Channel> channel = m_channel;
    DownloadReceiver *receiver = this;
    m_writer.reset(QThread::create([channel, path, receiver] {
        const QString result = FileWriting::write(path, [&channel, receiver](QIODevice &file) -> QString {
            for (;;) {
                QByteArray chunk;
                {
                    QMutexLocker lock(&channel->mutex);
                    while (channel->chunks.empty() && !channel->ended && channel->abandoned.isEmpty())
                        channel->changed.wait(&channel->mutex);
                    if (!channel->abandoned.isEmpty())
                        return channel->abandoned;
                    if (channel->chunks.empty())
                        return QString();
                    chunk = std::move(channel->chunks.front());
                    channel->chunks.pop_front();
                }
                errno = 0;
                if (file.write(chunk) != chunk.size())
                    return errno != 0 ? qt_error_string(errno) : file.errorString();
                QMutexLocker lock(&channel->mutex);
                channel->pending -= chunk.size();
                if (channel->throttled && channel->pending <= kPendingLow) {
                    channel->throttled = false;
                    // The receiver's destructor waits for this thread, so the receiver is alive
                    // while the call is posted; a call still queued dies with it.
                    QMetaObject::invokeMethod(receiver, [receiver] { receiver->take(); }, Qt::QueuedConnection);
                }
            }
        });
        QMutexLocker lock(&channel->mutex);
        channel->result = result;
        // Nothing more is taken once the writer has stopped.
        if (!result.isEmpty() && channel->abandoned.isEmpty())
            channel->abandoned = result;
    }));
    connect(m_writer.get(), &QThread::finished, this, &DownloadReceiver::writerEnded);
    m_writer->start();
}

DownloadReceiver::~DownloadReceiver()
{
    {
        QMutexLocker lock(&m_channel->mutex);
        if (!m_channel->ended && m_channel->abandoned.isEmpty())
            m_channel->abandoned = QStringLiteral("stopped");
        m_channel->changed.wakeAll();
    }
    m_writer->wait();
    // A body nobody took over as whole leaves no file behind.
    if (!m_whole)
        QFile::remove(m_path);
}

void DownloadReceiver::checkAnnouncedLength()
{
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > g_limit)
        fail(QCoreApplication::translate("DownloadReceiver", "die Datei ist mit %1 größer als erlaubt (%2)")
                 .arg(sizeText(length.toLongLong()), sizeText(g_limit)));
}

void DownloadReceiver::take(bool all)
{
    if (!m_problem.isEmpty())
        return;
    while (m_reply->bytesAvailable() > 0) {
        {
            QMutexLocker lock(&m_channel->mutex);
            if (!m_channel->abandoned.isEmpty())
                return;
            if (!all && m_channel->pending > kPendingHigh) {
                m_channel->throttled = true;
                return;
            }
        }
        const QByteArray chunk = m_reply->read(qMin<qint64>(m_reply->bytesAvailable(), kChunk));
        if (chunk.isEmpty())
            break;
        m_received += chunk.size();
        if (m_received > g_limit) {
            fail(QCoreApplication::translate("DownloadReceiver", "die Datei ist größer als erlaubt (%1)").arg(sizeText(g_limit)));
            return;
        }
        QMutexLocker lock(&m_channel->mutex);
        m_channel->pending += chunk.size();
        m_channel->chunks.push_back(chunk);
        m_channel->changed.wakeAll();
    }
}

void DownloadReceiver::fail(const QString &reason)
{
    if (!m_problem.isEmpty())
        return;
    m_problem = reason;
    qWarning() << "Download stopped:" << reason;
    {
        QMutexLocker lock(&m_channel->mutex);
        if (m_channel->abandoned.isEmpty())
            m_channel->abandoned = reason;
        m_channel->chunks.clear();
        m_channel->changed.wakeAll();
    }
    // Aborting ends the transfer at once; finish() follows from the reply.
    if (m_reply->isRunning())
        m_reply->abort();
}

void DownloadReceiver::finish()
{
    if (m_finished)
        return;
    if (m_problem.isEmpty() && m_reply->error() == QNetworkReply::NoError)
        take(true);
    m_finished = true;
    {
        QMutexLocker lock(&m_channel->mutex);
        if (m_problem.isEmpty() && m_reply->error() == QNetworkReply::NoError)
            m_channel->ended = true;
        else if (m_channel->abandoned.isEmpty())
            m_channel->abandoned = m_problem.isEmpty() ? m_reply->errorString() : m_problem;
        m_channel->changed.wakeAll();
    }
    reportWhenDone();
}

void DownloadReceiver::writerEnded()
{
    m_writerDone = true;
    {
        QMutexLocker lock(&m_channel->mutex);
        m_writerResult = m_channel->result;
    }
    // The disk failed before the body was in: the transfer ends with it.
    if (!m_finished && !m_writerResult.isEmpty())
        fail(m_writerResult);
    reportWhenDone();
}

void DownloadReceiver::reportWhenDone()
{
    if (!m_finished || !m_writerDone || m_reported)
        return;
    m_reported = true;
    QString problem = m_problem;
    const bool transferred = m_reply->error() == QNetworkReply::NoError;
    if (problem.isEmpty() && transferred)
        problem = m_writerResult;
    m_whole = problem.isEmpty() && transferred;
    if (!m_whole)
        QFile::remove(m_path);
    // A failed write names the file being downloaded, not the hidden one it was received into.
    if (!m_shownPath.isEmpty()) {
        problem.replace(QDir::toNativeSeparators(m_path), QDir::toNativeSeparators(m_shownPath));
        problem.replace(m_path, m_shownPath);
    }
    emit written(problem);
}
