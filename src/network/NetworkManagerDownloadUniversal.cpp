#include "network/NetworkManagerDownloadUniversal.h"

#include "widgets/PlainProgressLabel.h"

#include "app/core/AppPaths.h"
#include "app/core/FileWriting.h"
#include "network/core/BackgroundStep.h"
#include "network/core/DownloadReceiver.h"
#include "network/core/DownloadStore.h"
#include "network/core/ReplyDeadline.h"
#include "network/core/ServerFileName.h"
#include "network/core/ServerProtocol.h"
#include "network/core/TransferProgress.h"

#include <QDebug>
#include <QFile>
#include <QNetworkReply>
#include <QTimer>

#include <memory>

NetworkManagerDownloadUniversal::NetworkManagerDownloadUniversal(QObject *parent)
    : QObject(parent)
    , saving(new BackgroundStep(this))
{
    SyncFile::registerMetaTypes();
    // The label names the server's files: plain text.
    usePlainProgressLabel(&progressDialog);
    progressDialog.setCancelButtonText(tr("Cancel Download"));
    progressDialog.show();
    progressDialog.setAutoClose(false);
    progressDialog.setMinimumDuration(0);
    progressDialog.setFixedSize(600, 150);
    connect(&progressDialog, &QProgressDialog::canceled, this, &NetworkManagerDownloadUniversal::handleCancel);
}

NetworkManagerDownloadUniversal::~NetworkManagerDownloadUniversal()
{
    // A transfer still running ends with the manager, without completion handling.
    const QList<QNetworkReply *> replies = manager.findChildren<QNetworkReply *>();
    for (QNetworkReply *reply : replies) {
        reply->disconnect(this);
        for (DownloadReceiver *receiver : reply->findChildren<DownloadReceiver *>())
            receiver->disconnect(this);
    }
    progressDialog.disconnect(this);
    // A file being checked and placed is finished before the worker goes.
    delete saving;
}

void NetworkManagerDownloadUniversal::setRegKey(const QString &key)
{
    regKey = key;
}

void NetworkManagerDownloadUniversal::enqueueFiles(const QList<SyncFile> &files)
{
    queue.reserve(queue.size() + files.size());
    for (const SyncFile &file : files)
        enqueueFile(file);
    if (queue.isEmpty() && !m_startScheduled)
        QTimer::singleShot(0, this, [this] { emit finished(); });
}

void NetworkManagerDownloadUniversal::enqueueFile(const SyncFile &file)
{
    if (queue.isEmpty() && !m_startScheduled) {
        m_startScheduled = true;
        QTimer::singleShot(0, this, &NetworkManagerDownloadUniversal::startNextDownload);
    }
    queue.append(file);
    ++totalCount;
}

void NetworkManagerDownloadUniversal::startNextDownload()
{
    if (progressDialog.wasCanceled())
        return;
    // A name the server may not give is not asked for: it would not be saved.
    while (!queue.isEmpty() && !ServerFileName::isAcceptable(queue.first().fileName))
        m_failures << refusedNameLine(queue.takeFirst().fileName);
    if (queue.isEmpty()) {
        qDebug() << "NetworkManagerDownloadUniversal::startNextDownload() : files Downloaded successfully: "
                 << successCount << totalCount;
        progressDialog.close();
        emit finished();
        return;
    }
    // The bar shows the bytes of the file under way (moving until its size is known), the
    // label which file of how many it is.
    progressDialog.setRange(0, 0);
    progressDialog.setValue(0);
    const SyncFile file = queue.takeFirst();
    qDebug() << "download: " << file.fileName << file.path;
    const QNetworkRequest request = ServerProtocol::getRequest(
        ServerProtocol::Script::Files, {{QStringLiteral("Order"), QStringLiteral("download")},
                                        {QStringLiteral("fileName"), file.fileName},
                                        {QStringLiteral("regKey"), QString::fromUtf8(regKey.toLatin1())},
                                        {QStringLiteral("path"), file.path}});
    QNetworkReply *reply = manager.get(request);
    currentReply = reply;
    // A server that sends too slowly ends the transfer, however long it would still send.
    ReplyDeadline::applyMinimumRate(reply);
    // The body goes to a file as it arrives, never whole into memory.
    auto *receiver = new DownloadReceiver(reply, DownloadStore::receivingPath());
    connect(receiver, &DownloadReceiver::written, this,
            [this, reply, file, receiver](const QString &stopped) { handleReply(reply, file, receiver, stopped); });
    const QString label = QStringLiteral("Download ") + QString::number(successCount + 1) + QStringLiteral(" von ")
                          + QString::number(totalCount) + QStringLiteral(" : \n\n") + file.fileName
                          + QStringLiteral(" ...");
    progressDialog.setLabelText(label + QStringLiteral("\n") + TransferProgress::bytesText(0, 0));
    connect(reply, &QNetworkReply::downloadProgress, this, [this, label](qint64 received, qint64 total) {
        progressDialog.setLabelText(label + QStringLiteral("\n") + TransferProgress::bytesText(received, total));
        if (total <= 0)
            return;  // the size is not known: the bar keeps moving
        progressDialog.setRange(0, TransferProgress::barMaximum(total));
        progressDialog.setValue(TransferProgress::barValue(received, total));
    });
}

void NetworkManagerDownloadUniversal::handleReply(QNetworkReply *reply, const SyncFile &file, DownloadReceiver *receiver,
                                                  const QString &stopped)
{
    if (currentReply == reply)
        currentReply = nullptr;
    if (!stopped.isEmpty()) {
        qDebug() << "Download stopped:" << file.fileName << stopped;
        m_failures << file.fileName + QStringLiteral(": ") + stopped;
    } else if (ServerProtocol::wasAbortedByUser(reply)) {
        qDebug() << "Download cancelled:" << file.fileName;
    } else if (reply->error() != QNetworkReply::NoError) {
        const QString error = ServerProtocol::errorText(reply);
        qDebug() << "Failed with status code:" << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()
                 << "Error:" << error;
        m_failures << file.fileName + QStringLiteral(": ") + error;
    } else {
        ++successCount;
        if (ServerProtocol::isDownloadRefusal(ServerProtocol::fileStart(receiver->path()))) {
            emit signal_download_done(QStringLiteral("downloadFailed"));
            m_failures << file.fileName + QStringLiteral(": ") + tr("refused by the server");
        } else {
            // Placing the file checks a database whole: off the window's thread.
            const QString received = receiver->path();
            auto failures = std::make_shared<QStringList>();
            saving->start(
                [file, received, failures] {
                    *failures = saveReceivedFile(file, received);
                    QFile::remove(received);
                },
                [this, reply, failures] {
                    m_failures << *failures;
                    replyDone(reply);
                });
            return;
        }
    }
    QFile::remove(receiver->path());
    replyDone(reply);
}

void NetworkManagerDownloadUniversal::replyDone(QNetworkReply *reply)
{
    reply->deleteLater();
    startNextDownload();
}

void NetworkManagerDownloadUniversal::handleCancel()
{
    queue.clear();
    // The file in flight is stopped too; nothing of it is saved.
    if (currentReply)
        ServerProtocol::abortByUser(currentReply);
    emit canceled();
}

void NetworkManagerDownloadUniversal::saveDownloadedFile(SyncFile sync, QByteArray array)
{
    // A body held in memory takes the road of a received one.
    const QString received = DownloadStore::receivingPath();
    const QString failure = FileWriting::write(received, array);
    if (failure.isEmpty())
        m_failures << saveReceivedFile(sync, received);
    else
        m_failures << sync.fileName + QStringLiteral(": ") + failure;
    QFile::remove(received);
}

QStringList NetworkManagerDownloadUniversal::saveReceivedFile(const SyncFile &sync, const QString &received)
{
    if (!ServerFileName::isAcceptable(sync.fileName))
        return {refusedNameLine(sync.fileName)};
    const QString base = AppPaths::dataFolder() + QLatin1Char('/');
    bool saved = true;
    QString problem;
    const QStringList folders = DownloadStore::targetFolders(sync.fileName);
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const bool last = i == folders.size() - 1;
        saved = DownloadStore::saveReceivedIntoFolder(base + folders.at(i), sync.fileName, received, last,
                                                      sync.lastModified, &problem)
                && saved;
    }
    if (!saved)
        return {sync.fileName + QStringLiteral(": ") + (problem.isEmpty() ? tr("could not be saved") : problem)};
    return {};
}

QString NetworkManagerDownloadUniversal::refusedNameLine(const QString &fileName)
{
    const QString refusal = ServerFileName::refusal(fileName);
    qWarning() << "Refused file name from the server:" << ServerFileName::shown(fileName) << refusal;
    return ServerFileName::shown(fileName) + QStringLiteral(": ") + refusal;
}

bool NetworkManagerDownloadUniversal::saveToFolder(QString targetFolder, SyncFile sync, QByteArray array)
{
    return DownloadStore::saveIntoFolder(targetFolder, sync.fileName, array, sync.lastModified);
}

QString NetworkManagerDownloadUniversal::createNewNameWithArchiveNoDots(QString fileName)
{
    return DownloadStore::archiveName(fileName);
}

bool NetworkManagerDownloadUniversal::saveByteArrayToFile(QString filePath, QByteArray data)
{
    bool opened = false;
    const QString failure = FileWriting::write(filePath, [&](QIODevice &file) {
        opened = true;
        return file.write(data) == data.size() ? QString() : file.errorString();
    });
    if (!failure.isEmpty()) {
        qDebug() << (opened ? "Failed to write all data to:" : "Failed to open file for writing:") << filePath << failure;
        return false;
    }
    return true;
}
