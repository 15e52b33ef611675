#include "network/NetworkManagerUploadUniversal.h"

#include "widgets/PlainProgressLabel.h"

#include "app/Prompt.h"
#include "network/core/ReplyLimit.h"
#include "network/core/ServerProtocol.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QTimer>

NetworkManagerUploadUniversal::NetworkManagerUploadUniversal(QObject *parent)
    : QObject(parent)
{
    SyncFile::registerMetaTypes();
    // The label names the files being sent: plain text.
    usePlainProgressLabel(&progressDialog);
    progressDialog.setCancelButtonText(tr("Cancel Upload"));
    progressDialog.show();
    progressDialog.setAutoClose(false);
    progressDialog.setMinimumDuration(30);
    progressDialog.setFixedSize(600, 150);
    connect(&progressDialog, &QProgressDialog::canceled, this, &NetworkManagerUploadUniversal::handleCancel);
}

NetworkManagerUploadUniversal::~NetworkManagerUploadUniversal()
{
    const QList<QNetworkReply *> replies = manager.findChildren<QNetworkReply *>();
    for (QNetworkReply *reply : replies)
        reply->disconnect(this);
    progressDialog.disconnect(this);
}

void NetworkManagerUploadUniversal::setRegKey(const QString &key)
{
    regKey = key;
    qDebug() << "key gesetzt";  // the key itself stays out of the log
}

void NetworkManagerUploadUniversal::enqueueFiles(const QList<SyncFile> &files)
{
    for (const SyncFile &file : files)
        enqueueFile(file);
    if (queue.isEmpty() && !m_startScheduled)
        QTimer::singleShot(0, this, [this] { emit finished(); });
}

void NetworkManagerUploadUniversal::enqueueFile(SyncFile sync)
{
    if (queue.isEmpty() && !m_startScheduled) {
        m_startScheduled = true;
        QTimer::singleShot(0, this, &NetworkManagerUploadUniversal::startNextUpload);
    }
    QFile file(sync.path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "Couldn't open save file.24" << sync.path;
        m_unreadable << sync.fileName;
        return;
    }
    sync.data = file.readAll();
    file.close();
    qDebug() << "File size:" << sync.data.size();
    qDebug() << "syncFile.path" << sync.path;
    const QFileInfo info(sync.path);
    sync.lastModified = info.exists() ? SyncFile::formatTime(info.lastModified()) : QString();
    qDebug() << "lastMod" << sync.lastModified;
    queue.append(sync);
    qDebug() << "enqueu syncfile:" << sync.fileName << sync.lastModified;
    ++totalCount;
}

void NetworkManagerUploadUniversal::startNextUpload()
{
    if (progressDialog.wasCanceled() || m_ended)
        return;
    if (queue.isEmpty()) {
        m_ended = true;
        progressDialog.hide();
        progressDialog.reset();
        if (!m_unreadable.isEmpty())
            Prompt::warning(nullptr, tr("QiVO"),
                            tr("These files could not be read and were not uploaded:\n\n") + m_unreadable.join(QLatin1Char('\n')));
        emit finished();
        return;
    }
    const SyncFile sync = queue.takeFirst();
    const ServerProtocol::ClientDescription client = ServerProtocol::ClientDescription::current();
    QHttpMultiPart *body = ServerProtocol::fileUploadBody(QStringLiteral("fileNameUpload"), sync, regKey, client);
    qDebug() << "upload lastmodified:" << sync.fileName << sync.fileName.toLatin1() << sync.fileName.toUtf8()
             << sync.lastModified;
    QNetworkReply *reply = manager.post(ServerProtocol::postRequest(ServerProtocol::Script::Files), body);
    // The server's answer is a line of text, logged only.
    ReplyLimit::apply(reply, ReplyLimit::answerLimit());
    body->setParent(reply);
    m_current = reply;
    connect(reply, &QNetworkReply::uploadProgress, this, &NetworkManagerUploadUniversal::uploadProgress);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { handleReply(reply); });
    progressDialog.setLabelText(QStringLiteral("Upload ") + QString::number(successCount + 1) + QStringLiteral(" von ")
                                + QString::number(totalCount) + QStringLiteral(" : \n\n") + sync.fileName
                                + QStringLiteral(" ..."));
}

void NetworkManagerUploadUniversal::uploadProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    progressDialog.setValue(bytesTotal > 0 ? int(bytesReceived * 100 / bytesTotal) : 0);
}

void NetworkManagerUploadUniversal::handleReply(QNetworkReply *reply)
{
    if (ServerProtocol::wasAbortedByUser(reply)) {
        qDebug() << "Upload cancelled";
    } else if (reply->error() != QNetworkReply::NoError) {
        const QString error = ServerProtocol::errorText(reply);
        qDebug() << "Failed:" << error;
        // Qt's error text quotes the server's own words: shown as they are.
        PromptMessage message;
        message.icon = QMessageBox::Warning;
        message.title = tr("QiVO");
        message.textFormat = Qt::PlainText;
        message.text = error;
        Prompt::message(message);
    } else {
        qDebug() << "Succeeded Server upload: " << reply->readAll();
        ++successCount;
    }
    reply->deleteLater();
    startNextUpload();
}

void NetworkManagerUploadUniversal::handleCancel()
{
    queue.clear();
    // The upload in flight is stopped too.
    if (m_current)
        ServerProtocol::abortByUser(m_current);
    emit canceled();
}
