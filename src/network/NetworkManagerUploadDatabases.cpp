#include "network/NetworkManagerUploadDatabases.h"

#include "widgets/PlainProgressLabel.h"

#include "app/Prompt.h"
#include "app/core/AppPaths.h"
#include "network/core/DownloadStore.h"
#include "network/core/ReplyLimit.h"
#include "network/core/ServerProtocol.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QProgressDialog>
#include <QTimer>

#include <climits>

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
    for (const SyncFile &file : files)
        enqueueFile(file);
    if (queue.isEmpty() && !m_startScheduled)
        QTimer::singleShot(0, this, [this] { emit finished(); });
}

void NetworkManagerUploadDatabases::enqueueFile(SyncFile sync)
{
    if (queue.isEmpty() && !m_startScheduled) {
        m_startScheduled = true;
        QTimer::singleShot(0, this, &NetworkManagerUploadDatabases::startNextUpload);
    }
    const QString folder = AppPaths::folder(AppPaths::Folder::Databases);
    QFile file(DownloadStore::isAcceptableName(sync.fileName) ? QDir(folder).filePath(sync.fileName) : QString());
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly)) {
        qWarning() << "Couldn't open save file.23" << sync.fileName;
        m_unreadable << sync.fileName;
        return;
    }
    sync.data = file.readAll();
    file.close();
    qDebug() << "syncFile.path" << sync.path;
    const QFileInfo info(sync.path);
    sync.lastModified = info.exists() ? SyncFile::formatTime(info.lastModified()) : QString();
    qDebug() << "lastMod" << sync.lastModified;
    queue.append(sync);
    qDebug() << "enqueu syncfile:" << sync.fileName << sync.lastModified;
    ++totalCount;
}

void NetworkManagerUploadDatabases::startNextUpload()
{
    if (m_canceled || m_ended)
        return;
    if (queue.isEmpty()) {
        m_ended = true;
        progressDialog->hide();
        progressDialog->reset();
        if (!m_unreadable.isEmpty())
            Prompt::warning(nullptr, tr("QiVO"),
                            tr("These files could not be read and were not uploaded:\n\n") + m_unreadable.join(QLatin1Char('\n')));
        emit finished();
        return;
    }
    const SyncFile sync = queue.takeFirst();
    const ServerProtocol::ClientDescription client = ServerProtocol::ClientDescription::current();
    QHttpMultiPart *body = ServerProtocol::fileUploadBody(QStringLiteral("fileNameDatabase"), sync, regKey, client);
    qDebug() << "upload lastmodified:" << sync.fileName << sync.fileName.toLatin1() << sync.fileName.toUtf8()
             << sync.lastModified;
    QNetworkReply *reply = manager.post(ServerProtocol::postRequest(ServerProtocol::Script::Databases), body);
    // The server's answer is a line of text, logged only.
    ReplyLimit::apply(reply, ReplyLimit::answerLimit());
    body->setParent(reply);
    runningReplies.append(reply);
    connect(reply, &QNetworkReply::uploadProgress, this, &NetworkManagerUploadDatabases::uploadProgress);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { handleReply(reply); });
    progressDialog->setLabelText(QString::number(successCount + 1) + QStringLiteral(" von ") + QString::number(totalCount)
                                 + QStringLiteral(": ") + sync.fileName + QStringLiteral(" ..."));
}

void NetworkManagerUploadDatabases::uploadProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    qDebug() << "received / total " << (QString::number(bytesReceived) + QStringLiteral(" / ") + QString::number(bytesTotal));
    if (bytesTotal <= 0)
        return;
    progressDialog->setMaximum(int(qMin<qlonglong>(bytesTotal, INT_MAX)));
    progressDialog->setValue(int(qMin<qlonglong>(bytesReceived, INT_MAX)));
}

void NetworkManagerUploadDatabases::handleReply(QNetworkReply *reply)
{
    runningReplies.removeOne(reply);
    if (reply->error() != QNetworkReply::NoError) {
        const QString error = ServerProtocol::errorText(reply);
        qDebug() << "Failed:" << error;
        Prompt::warning(nullptr, tr("QiVO"), error);
    } else {
        qDebug() << "Succeeded Server upload: " << reply->readAll();
        ++successCount;
    }
    reply->deleteLater();
    startNextUpload();
}

void NetworkManagerUploadDatabases::handleCancel()
{
    m_canceled = true;
    const QList<QNetworkReply *> replies = runningReplies;
    for (QNetworkReply *reply : replies)
        ServerProtocol::abortByUser(reply);
    emit canceled();
}
