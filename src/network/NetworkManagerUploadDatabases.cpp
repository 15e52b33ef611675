/*
 * Uploads databases one at a time. enqueueFile checks and stamps each one and schedules
 * startNextUpload, which opens the next and posts it; handleReply books the outcome and calls
 * startNextUpload again until the queue is empty. m_currentFile and m_currentSource describe the
 * single upload in flight, and uploadProgress and handleReply depend on them. The key is read as
 * each request is built, so setRegKey has to come before the event loop turns after the first
 * enqueue.
 */
#include "network/NetworkManagerUploadDatabases.h"

#include "widgets/PlainProgressLabel.h"

#include "app/Prompt.h"
#include "app/core/AppPaths.h"
#include "network/core/DownloadStore.h"
#include "network/core/ReplyDeadline.h"
#include "network/core/ReplyLimit.h"
#include "network/core/ServerFileName.h"
#include "network/core/ServerProtocol.h"
#include "network/core/TransferProgress.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QProgressDialog>
#include <QTimer>

NetworkManagerUploadDatabases::NetworkManagerUploadDatabases(QObject *parent)
    : QObject(parent)
    , progressDialog(new QProgressDialog)
{
    SyncFile::registerMetaTypes();
    // The label names the server's files: plain text.
    usePlainProgressLabel(progressDialog);
    progressDialog->setAutoClose(false);
    progressDialog->setMinimumDuration(30);
    connect(progressDialog, &QProgressDialog::canceled, this, &NetworkManagerUploadDatabases::handleCancel);
}

NetworkManagerUploadDatabases::~NetworkManagerUploadDatabases()
{
    // The connections to this object last until its QObject base goes, after the members. Without
    // the disconnect, a reply ending in between would run handleReply on destroyed members.
    const QList<QNetworkReply *> replies = manager.findChildren<QNetworkReply *>();
    for (QNetworkReply *reply : replies)
        reply->disconnect(this);
    progressDialog->disconnect(this);
    delete progressDialog;
}

void NetworkManagerUploadDatabases::setRegKey(const QString &key)
{
    regKey = key;
    qDebug() << "key gesetzt";
}

void NetworkManagerUploadDatabases::enqueueFiles(const QList<SyncFile> &files)
{
    queue.reserve(queue.size() + files.size());
    for (const SyncFile &file : files)
        enqueueFile(file);
    // True only for an empty list with no start pending, as enqueueFile sets the flag even for a
    // file it refuses.
    if (queue.isEmpty() && !m_startScheduled)
        QTimer::singleShot(0, this, [this] { emit finished(); });
}

void NetworkManagerUploadDatabases::enqueueFile(SyncFile sync)
{
    // Scheduled ahead of the checks, so a run whose files are all refused still reaches the
    // message and finished(). The flag is never cleared: handleReply picks up files added during
    // an upload, and an ended run takes no more.
    if (queue.isEmpty() && !m_startScheduled) {
        m_startScheduled = true;
        QTimer::singleShot(0, this, &NetworkManagerUploadDatabases::startNextUpload);
    }
    // A name the server would refuse never goes up; nor does a name that leaves the folder.
    if (!DownloadStore::isAcceptableName(sync.fileName)) {
        const QString refusal = ServerFileName::refusal(sync.fileName);
        qWarning() << "Upload refused for its name:" << ServerFileName::shown(sync.fileName) << refusal;
        m_notSent << ServerFileName::shown(sync.fileName) + QStringLiteral(": ") + refusal;
        return;
    }
    const QString content = QDir(AppPaths::folder(AppPaths::Folder::Databases)).filePath(sync.fileName);
    const UploadSource::Stamp stamp = UploadSource::stampOf(content);
    if (!stamp.exists || !QFileInfo(content).isReadable()) {
        qWarning() << "Couldn't open save file.23" << sync.fileName;
        m_notSent << sync.fileName + QStringLiteral(": ") + tr("die Datei lässt sich nicht lesen");
        return;
    }
    qDebug() << "syncFile.path" << sync.path;
    sync.data.clear();
    const QFileInfo info(sync.path);
    // A record path that does not exist gives an empty time; the database is queued all the same.
    sync.lastModified = info.exists() ? SyncFile::formatTime(info.lastModified()) : QString();
    qDebug() << "lastMod" << sync.lastModified;
    queue.append({sync, content, stamp});
    qDebug() << "enqueu syncfile:" << sync.fileName << sync.lastModified;
    ++totalCount;
    m_totalBytes += stamp.size;
}

void NetworkManagerUploadDatabases::startNextUpload()
{
    // handleReply calls this after a cancel too; the check holds back the rest of the queue and
    // finished().
    if (m_canceled || m_ended)
        return;
    while (!queue.isEmpty()) {
        const Queued next = queue.takeFirst();
        auto *source = new UploadSource(next.content, next.stamp);
        if (!source->open(QIODevice::ReadOnly)) {
            m_notSent << next.file.fileName + QStringLiteral(": ") + source->problem();
            // The bar must still reach its end. With databases of 10, 20 and 30 bytes the total is
            // 60; if the second cannot be opened it drops to 40, which the other two fill.
            m_totalBytes -= next.stamp.size;
            delete source;
            continue;
        }
        const SyncFile &sync = next.file;
        QNetworkReply *reply = ServerProtocol::postFileUpload(manager, ServerProtocol::Script::Databases,
                                                              QStringLiteral("fileNameDatabase"), sync, source, regKey);
        runningReplies.append(reply);
        m_currentSource = source;
        m_currentFile = next;
        connect(reply, &QNetworkReply::uploadProgress, this, &NetworkManagerUploadDatabases::uploadProgress);
        connect(reply, &QNetworkReply::finished, this, [this, reply] { handleReply(reply); });
        progressDialog->setLabelText(QString::number(successCount + 1) + QStringLiteral(" von ") + QString::number(totalCount)
                                     + QStringLiteral(": ") + sync.fileName + QStringLiteral(" ...\n")
                                     + TransferProgress::bytesText(m_doneBytes, m_totalBytes));
        return;
    }
    m_ended = true;
    // Hidden, not closed: closing a QProgressDialog emits canceled(), which would run handleCancel
    // at a normal end.
    progressDialog->hide();
    progressDialog->reset();
    if (!m_notSent.isEmpty())
        Prompt::warning(nullptr, tr("QiVO"), tr("Diese Dateien wurden nicht hochgeladen:\n\n") + m_notSent.join(QLatin1Char('\n')));
    emit finished();
}

void NetworkManagerUploadDatabases::uploadProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    qDebug() << "received / total " << (QString::number(bytesReceived) + QStringLiteral(" / ") + QString::number(bytesTotal));
    if (bytesTotal <= 0)
        return;
    // The share of the request's body that has gone out stands for the same share of the file.
    const qint64 sent = qint64(double(qBound<qlonglong>(0, bytesReceived, bytesTotal)) / double(bytesTotal)
                               * double(m_currentFile.stamp.size));
    // With 1000 bytes done and a database of 500, 300 of 600 body bytes sent make half, so 250,
    // and the bar stands at 1250.
    const qint64 done = m_doneBytes + sent;
    QString label = progressDialog->labelText();
    // Cuts the old byte count after the last line break, so that count must stay the label's last
    // line.
    label.truncate(label.lastIndexOf(QLatin1Char('\n')) + 1);
    progressDialog->setLabelText(label + TransferProgress::bytesText(done, m_totalBytes));
    // A maximum of 0 would turn the bar into a busy indicator. It is set before the value, since a
    // value beyond the maximum is ignored.
    progressDialog->setMaximum(qMax(1, TransferProgress::barMaximum(m_totalBytes)));
    progressDialog->setValue(TransferProgress::barValue(done, m_totalBytes));
}

void NetworkManagerUploadDatabases::handleReply(QNetworkReply *reply)
{
    runningReplies.removeOne(reply);
    // Asked before the network error, because a request ended by its source also fails as a
    // request, and the source knows the reason.
    const QString stopped = m_currentSource ? m_currentSource->problem() : QString();
    if (!stopped.isEmpty() && !ServerProtocol::wasAbortedByUser(reply)) {
        // The database changed or went while it was sent: the request was ended before its end.
        m_notSent << m_currentFile.file.fileName + QStringLiteral(": ") + stopped;
    } else if (reply->error() != QNetworkReply::NoError) {
        const QString error = ServerProtocol::errorText(reply);
        qDebug() << "Failed:" << error;
        Prompt::warning(nullptr, tr("QiVO"), error);
    } else {
        const QByteArray answer = reply->readAll();
        const ServerProtocol::UploadAnswer verdict = ServerProtocol::uploadAnswer(answer);
        if (verdict == ServerProtocol::UploadAnswer::Accepted) {
            qDebug() << "Succeeded Server upload: " << answer;
            ++successCount;
        } else {
            // The server's refusal words and an error page are no success.
            qWarning() << "Failed Server upload:" << ServerProtocol::answerExcerpt(answer);
            m_notSent << m_currentFile.file.fileName + QStringLiteral(": ")
                             + ServerProtocol::uploadRefusalText(verdict, answer);
        }
    }
    // Added for failures too: m_totalBytes still counts them, and the next database starts from
    // this sum.
    m_doneBytes += m_currentFile.stamp.size;
    m_currentSource = nullptr;
    reply->deleteLater();
    startNextUpload();
}

void NetworkManagerUploadDatabases::handleCancel()
{
    // Set before the aborts: an abort can run handleReply within the loop, which calls
    // startNextUpload and removes the reply from runningReplies. That is also why the loop walks a
    // copy.
    m_canceled = true;
    const QList<QNetworkReply *> replies = runningReplies;
    for (QNetworkReply *reply : replies)
        ServerProtocol::abortByUser(reply);
    emit canceled();
}
