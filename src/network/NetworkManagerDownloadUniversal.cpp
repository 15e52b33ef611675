#include "network/NetworkManagerDownloadUniversal.h"

#include "app/core/AppPaths.h"
#include "app/core/FileWriting.h"
#include "app/core/SafeFileNames.h"
#include "network/core/DownloadStore.h"
#include "network/core/ServerProtocol.h"

#include <QDebug>
#include <QNetworkReply>
#include <QTimer>

NetworkManagerDownloadUniversal::NetworkManagerDownloadUniversal(QObject *parent)
    : QObject(parent)
{
    SyncFile::registerMetaTypes();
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
    for (QNetworkReply *reply : replies)
        reply->disconnect(this);
    progressDialog.disconnect(this);
}

void NetworkManagerDownloadUniversal::setRegKey(const QString &key)
{
    regKey = key;
}

void NetworkManagerDownloadUniversal::enqueueFiles(const QList<SyncFile> &files)
{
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
    if (queue.isEmpty()) {
        qDebug() << "NetworkManagerDownloadUniversal::startNextDownload() : files Downloaded successfully: "
                 << successCount << totalCount;
        progressDialog.close();
        emit finished();
        return;
    }
    progressDialog.setMaximum(totalCount);
    progressDialog.setValue(successCount);
    const SyncFile file = queue.takeFirst();
    qDebug() << "download: " << file.fileName << file.path;
    const QNetworkRequest request = ServerProtocol::getRequest(
        ServerProtocol::Script::Files, {{QStringLiteral("Order"), QStringLiteral("download")},
                                        {QStringLiteral("fileName"), file.fileName},
                                        {QStringLiteral("regKey"), QString::fromUtf8(regKey.toLatin1())},
                                        {QStringLiteral("path"), file.path}});
    QNetworkReply *reply = manager.get(request);
    currentReply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply, file] { handleReply(reply, file); });
    progressDialog.setLabelText(QStringLiteral("Download ") + QString::number(successCount + 1) + QStringLiteral(" von ")
                                + QString::number(totalCount) + QStringLiteral(" : \n\n") + file.fileName
                                + QStringLiteral(" ..."));
}

void NetworkManagerDownloadUniversal::handleReply(QNetworkReply *reply, const SyncFile &file)
{
    if (reply->error() != QNetworkReply::NoError) {
        const QString error = ServerProtocol::errorText(reply);
        qDebug() << "Failed with status code:" << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()
                 << "Error:" << error;
        m_failures << file.fileName + QStringLiteral(": ") + error;
    } else {
        const QByteArray body = reply->readAll();
        ++successCount;
        if (ServerProtocol::isDownloadRefusal(body)) {
            emit signal_download_done(QStringLiteral("downloadFailed"));
            m_failures << file.fileName + QStringLiteral(": ") + tr("refused by the server");
        } else {
            saveDownloadedFile(file, body);
        }
    }
    if (currentReply == reply)
        currentReply = nullptr;
    reply->deleteLater();
    startNextDownload();
}

void NetworkManagerDownloadUniversal::handleCancel()
{
    queue.clear();
    emit canceled();
}

void NetworkManagerDownloadUniversal::saveDownloadedFile(SyncFile sync, QByteArray array)
{
    if (!DownloadStore::isAcceptableName(sync.fileName)) {
        qWarning() << "Refused file name from the server:" << SafeFileNames::printable(sync.fileName);
        m_failures << SafeFileNames::printable(sync.fileName) + QStringLiteral(": ") + tr("file name not accepted");
        return;
    }
    const QString base = AppPaths::dataFolder() + QLatin1Char('/');
    bool saved = true;
    const QStringList folders = DownloadStore::targetFolders(sync.fileName);
    for (const QString &folder : folders)
        saved = saveToFolder(base + folder, sync, array) && saved;
    if (!saved)
        m_failures << sync.fileName + QStringLiteral(": ") + tr("could not be saved");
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
