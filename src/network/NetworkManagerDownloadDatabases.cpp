/*
 * Downloads the queued databases one after another: startNextDownload() sends a request, a
 * receiver writes the body to a file, handleReply() judges the outcome and replyDone() starts the
 * next. A received database first goes through a background step, and the next request waits for
 * it. The run ends in startNextDownload() once the queue is empty, and a cancel takes the same way
 * out by emptying the queue.
 */
#include "network/NetworkManagerDownloadDatabases.h"

#include "widgets/PlainProgressLabel.h"

#include "app/core/AppPaths.h"
#include "network/core/BackgroundStep.h"
#include "network/core/DownloadReceiver.h"
#include "network/core/DownloadStore.h"
#include "network/core/ReplyDeadline.h"
#include "network/core/ServerFileName.h"
#include "network/core/ServerProtocol.h"

#include <QDebug>
#include <QFile>
#include <QNetworkReply>
#include <QProgressDialog>
#include <QTimer>

#include <climits>

NetworkManagerDownloadDatabases::NetworkManagerDownloadDatabases(QObject *parent)
    : QObject(parent)
    , progressDialog(new QProgressDialog)
    , saving(new BackgroundStep(this))
{
    SyncFile::registerMetaTypes();
    // The label names the server's files: plain text.
    usePlainProgressLabel(progressDialog);
    progressDialog->setCancelButtonText(tr("Cancel Download"));
    // The progress reaches its maximum once per file; with auto close the dialog would vanish
    // although more files follow.
    progressDialog->setAutoClose(false);
    progressDialog->setMinimumDuration(0);
    connect(progressDialog, &QProgressDialog::canceled, this, &NetworkManagerDownloadDatabases::handleCancel);
}

NetworkManagerDownloadDatabases::~NetworkManagerDownloadDatabases()
{
    // Open replies go down with the network manager. Cut off first, neither they nor their
    // receivers can call into this object while it is being destroyed.
    const QList<QNetworkReply *> replies = manager.findChildren<QNetworkReply *>();
    for (QNetworkReply *reply : replies) {
        reply->disconnect(this);
        for (DownloadReceiver *receiver : reply->findChildren<DownloadReceiver *>())
            receiver->disconnect(this);
    }
    progressDialog->disconnect(this);
    // The dialog was made without a parent, so nothing else deletes it.
    delete progressDialog;
    // A database being checked and placed is finished before the manager goes.
    delete saving;
}

void NetworkManagerDownloadDatabases::setRegKey(const QString &key)
{
    regKey = key;
}

void NetworkManagerDownloadDatabases::enqueueFiles(const QList<SyncFile> &files)
{
    queue.reserve(queue.size() + files.size());
    for (const SyncFile &file : files)
        enqueueFile(file);
    // An empty list still leads to finished(), sent from the event loop so that the caller's code
    // returns first. The start flag is never reset, so this applies only while no file has ever
    // been queued.
    if (queue.isEmpty() && !m_startScheduled)
        QTimer::singleShot(0, this, [this] { emit finished(); });
}

void NetworkManagerDownloadDatabases::enqueueFile(const SyncFile &file)
{
    // The first file schedules the start. The zero timer fires after the caller is done queueing,
    // so the first label already shows the full total.
    if (queue.isEmpty() && !m_startScheduled) {
        m_startScheduled = true;
        QTimer::singleShot(0, this, &NetworkManagerDownloadDatabases::startNextDownload);
    }
    queue.append(file);
    ++totalCount;
}

void NetworkManagerDownloadDatabases::startNextDownload()
{
    // A cancel before the scheduled start ends the run at once; the timer's call then arrives here
    // and must not emit finished() again.
    if (m_ended)
        return;
    // A name the server may not give is not asked for: it would not be saved.
    while (!queue.isEmpty() && !ServerFileName::isAcceptable(queue.first().fileName)) {
        const QString name = queue.takeFirst().fileName;
        qWarning() << "Refused file name from the server:" << ServerFileName::shown(name) << ServerFileName::refusal(name);
    }
    if (queue.isEmpty()) {
        m_ended = true;
        qDebug() << "NetworkManagerDownloadDatabases::startNextDownload() : files Downloaded successfully: "
                 << successCount << totalCount;
        // QProgressDialog emits canceled when it is closed, which would otherwise call
        // handleCancel() at the end of a normal run.
        progressDialog->disconnect(this);
        progressDialog->close();
        emit finished();
        return;
    }
    const SyncFile file = queue.takeFirst();
    QNetworkReply *reply = manager.get(ServerProtocol::getRequest(
        ServerProtocol::Script::Databases,
        {{QStringLiteral("Order"), QStringLiteral("download")}, {QStringLiteral("fileName"), file.fileName}}));
    currentReply = reply;
    // A server that sends too slowly ends the transfer, however long it would still send.
    ReplyDeadline::applyMinimumRate(reply);
    // The body goes to a file as it arrives, never whole into memory.
    auto *receiver = new DownloadReceiver(reply, DownloadStore::receivingPath());
    connect(reply, &QNetworkReply::downloadProgress, this, &NetworkManagerDownloadDatabases::downloadProgress);
    // The end is taken from the receiver and not from the reply's own finished signal, because
    // handleReply() goes on to use the written file.
    connect(receiver, &DownloadReceiver::written, this,
            [this, reply, file, receiver](const QString &stopped) { handleReply(reply, file, receiver, stopped); });
    // With two of five files received, the label begins "3 von 5: ".
    progressDialog->setLabelText(QString::number(successCount + 1) + QStringLiteral(" von ") + QString::number(totalCount)
                                 + QStringLiteral(": ") + file.fileName + QStringLiteral(" ..."));
}

void NetworkManagerDownloadDatabases::handleReply(QNetworkReply *reply, const SyncFile &file, DownloadReceiver *receiver,
                                                  const QString &stopped)
{
    // From here on there is no transfer to abort, so a cancel during the saving leaves this reply
    // alone.
    if (currentReply == reply)
        currentReply = nullptr;
    if (!stopped.isEmpty()) {
        qDebug() << "Failed:" << stopped;
    } else if (reply->error() != QNetworkReply::NoError) {
        qDebug() << "Failed:" << ServerProtocol::errorText(reply);
    } else {
        ++successCount;
        // A refusal arrives as an ordinary body without a network error; only the start of the
        // file tells it from a database.
        if (ServerProtocol::isDownloadRefusal(ServerProtocol::fileStart(receiver->path()))) {
            emit signal_download_done(QStringLiteral("downloadFailed"));
        } else {
            // The integrity check of a large database takes a while: it runs off the window's
            // thread.
            const QString received = receiver->path();
            // Looked up before the step starts, so that the function on the other thread works on
            // copies and does not touch this object.
            const QString folder = AppPaths::folder(AppPaths::Folder::Databases);
            saving->start(
                [folder, file, received] {
                    QString problem;
                    if (!DownloadStore::saveReceivedDatabase(folder, file.fileName, received, file.lastModified, &problem))
                        qWarning() << "Download not saved:" << file.fileName << problem;
                    // Removed whether or not the saving succeeded.
                    QFile::remove(received);
                },
                [this, reply] { replyDone(reply); });
            // The received file now belongs to the step; going on would delete it below while it
            // is still being checked.
            return;
        }
    }
    QFile::remove(receiver->path());
    replyDone(reply);
}

void NetworkManagerDownloadDatabases::replyDone(QNetworkReply *reply)
{
    // This can run inside a signal of the reply's receiver, so the reply is deleted later, from
    // the event loop.
    reply->deleteLater();
    startNextDownload();
}

void NetworkManagerDownloadDatabases::handleCancel()
{
    // Emptied first, so that whatever ends the current transfer or saving finds nothing more to
    // start.
    queue.clear();
    if (currentReply)
        ServerProtocol::abortByUser(currentReply);  // its completion handling ends the run
    else if (!saving->isRunning())  // else the end of the saving does
        startNextDownload();
}

// Saves a body already held in memory, on the calling thread; the queue's own downloads use
// saveReceivedDatabase() instead.
void NetworkManagerDownloadDatabases::saveDownloadedFile(SyncFile sync, QByteArray array)
{
    DownloadStore::saveDatabase(AppPaths::folder(AppPaths::Folder::Databases), sync.fileName, array, sync.lastModified);
}

void NetworkManagerDownloadDatabases::downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    if (bytesTotal <= 0)
        return;  // size not known yet
    // The dialog counts in int, so both numbers are capped at INT_MAX; beyond that size the bar is
    // full before the transfer ends.
    progressDialog->setMaximum(int(qMin<qlonglong>(bytesTotal, INT_MAX)));
    progressDialog->setValue(int(qMin<qlonglong>(bytesReceived, INT_MAX)));
}

QString NetworkManagerDownloadDatabases::createNewNameWithArchive(QString baseName)
{
    return DownloadStore::databaseArchiveName(AppPaths::folder(AppPaths::Folder::Databases), baseName);
}

void NetworkManagerDownloadDatabases::downloadReadyRead()
{
}
