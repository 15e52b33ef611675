#include "network/NetworkManagerDownloadDatabases.h"

#include "app/core/AppPaths.h"
#include "network/core/DownloadStore.h"
#include "network/core/ServerProtocol.h"

#include <QDebug>
#include <QNetworkReply>
#include <QProgressDialog>
#include <QTimer>

#include <climits>

NetworkManagerDownloadDatabases::NetworkManagerDownloadDatabases(QObject *parent)
    : QObject(parent)
    , progressDialog(new QProgressDialog)
{
    SyncFile::registerMetaTypes();
    progressDialog->setCancelButtonText(tr("Cancel Download"));
    progressDialog->setAutoClose(false);
    progressDialog->setMinimumDuration(0);
    connect(progressDialog, &QProgressDialog::canceled, this, &NetworkManagerDownloadDatabases::handleCancel);
}

NetworkManagerDownloadDatabases::~NetworkManagerDownloadDatabases()
{
    const QList<QNetworkReply *> replies = manager.findChildren<QNetworkReply *>();
    for (QNetworkReply *reply : replies)
        reply->disconnect(this);
    progressDialog->disconnect(this);
    delete progressDialog;
}

void NetworkManagerDownloadDatabases::setRegKey(const QString &key)
{
    regKey = key;
}

void NetworkManagerDownloadDatabases::enqueueFiles(const QList<SyncFile> &files)
{
    for (const SyncFile &file : files)
        enqueueFile(file);
    if (queue.isEmpty() && !m_startScheduled)
        QTimer::singleShot(0, this, [this] { emit finished(); });
}

void NetworkManagerDownloadDatabases::enqueueFile(const SyncFile &file)
{
    if (queue.isEmpty() && !m_startScheduled) {
        m_startScheduled = true;
        QTimer::singleShot(0, this, &NetworkManagerDownloadDatabases::startNextDownload);
    }
    queue.append(file);
    ++totalCount;
}

void NetworkManagerDownloadDatabases::startNextDownload()
{
    if (m_ended)
        return;
    if (queue.isEmpty()) {
        m_ended = true;
        qDebug() << "NetworkManagerDownloadDatabases::startNextDownload() : files Downloaded successfully: "
                 << successCount << totalCount;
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
    connect(reply, &QNetworkReply::downloadProgress, this, &NetworkManagerDownloadDatabases::downloadProgress);
    connect(reply, &QNetworkReply::finished, this, [this, reply, file] { handleReply(reply, file); });
    progressDialog->setLabelText(QString::number(successCount + 1) + QStringLiteral(" von ") + QString::number(totalCount)
                                 + QStringLiteral(": ") + file.fileName + QStringLiteral(" ..."));
}

void NetworkManagerDownloadDatabases::handleReply(QNetworkReply *reply, const SyncFile &file)
{
    if (reply->error() != QNetworkReply::NoError) {
        qDebug() << "Failed:" << ServerProtocol::errorText(reply);
    } else {
        const QByteArray body = reply->readAll();
        ++successCount;
        if (ServerProtocol::isDownloadRefusal(body))
            emit signal_download_done(QStringLiteral("downloadFailed"));
        else
            saveDownloadedFile(file, body);
    }
    if (currentReply == reply)
        currentReply = nullptr;
    reply->deleteLater();
    startNextDownload();
}

void NetworkManagerDownloadDatabases::handleCancel()
{
    queue.clear();
    if (currentReply)
        currentReply->abort();  // its completion handling ends the run
    else
        startNextDownload();
}

void NetworkManagerDownloadDatabases::saveDownloadedFile(SyncFile sync, QByteArray array)
{
    DownloadStore::saveDatabase(AppPaths::folder(AppPaths::Folder::Databases), sync.fileName, array, sync.lastModified);
}

void NetworkManagerDownloadDatabases::downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    if (bytesTotal <= 0)
        return;  // size not known yet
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
