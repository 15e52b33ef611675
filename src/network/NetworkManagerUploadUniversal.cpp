#include "network/NetworkManagerUploadUniversal.h"

#include "widgets/PlainProgressLabel.h"

#include "app/Prompt.h"
#include "network/core/ReplyDeadline.h"
#include "network/core/ReplyLimit.h"
#include "network/core/ServerFileName.h"
#include "network/core/ServerProtocol.h"
#include "network/core/TransferProgress.h"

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
    queue.reserve(queue.size() + files.size());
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
    // A name the server's list would refuse never goes up: it could not come back.
    const QString refusal = ServerFileName::refusal(sync.fileName);
    if (!refusal.isEmpty()) {
        qWarning() << "Upload refused for its name:" << ServerFileName::shown(sync.fileName) << refusal;
        m_notSent << ServerFileName::shown(sync.fileName) + QStringLiteral(": ") + refusal;
        return;
    }
    // Only the file's stamp is taken now; its content is read when its turn comes.
    const UploadSource::Stamp stamp = UploadSource::stampOf(sync.path);
    if (!stamp.exists || !QFileInfo(sync.path).isReadable()) {
        qWarning() << "Couldn't open save file.24" << sync.path;
        m_notSent << sync.fileName + QStringLiteral(": ") + tr("die Datei lässt sich nicht lesen");
        return;
    }
    qDebug() << "File size:" << stamp.size;
    qDebug() << "syncFile.path" << sync.path;
    sync.data.clear();
    sync.lastModified = SyncFile::formatTime(stamp.modified);
    qDebug() << "lastMod" << sync.lastModified;
    queue.append({sync, stamp});
    qDebug() << "enqueu syncfile:" << sync.fileName << sync.lastModified;
    ++totalCount;
    m_totalBytes += stamp.size;
}

void NetworkManagerUploadUniversal::startNextUpload()
{
    if (progressDialog.wasCanceled() || m_ended)
        return;
    while (!queue.isEmpty()) {
        const Queued next = queue.takeFirst();
        auto *source = new UploadSource(next.file.path, next.stamp);
        if (!source->open(QIODevice::ReadOnly)) {
            m_notSent << next.file.fileName + QStringLiteral(": ") + source->problem();
            m_totalBytes -= next.stamp.size;
            delete source;
            continue;
        }
        const SyncFile &sync = next.file;
        QNetworkReply *reply = ServerProtocol::postFileUpload(manager, ServerProtocol::Script::Files,
                                                              QStringLiteral("fileNameUpload"), sync, source, regKey);
        m_current = reply;
        m_currentSource = source;
        m_currentFile = next;
        connect(reply, &QNetworkReply::uploadProgress, this, &NetworkManagerUploadUniversal::uploadProgress);
        connect(reply, &QNetworkReply::finished, this, [this, reply] { handleReply(reply); });
        m_currentLabel = QStringLiteral("Upload ") + QString::number(successCount + 1) + QStringLiteral(" von ")
                         + QString::number(totalCount) + QStringLiteral(" : \n\n") + sync.fileName
                         + QStringLiteral(" ...");
        showBytes(m_doneBytes);
        return;
    }
    m_ended = true;
    progressDialog.hide();
    progressDialog.reset();
    if (!m_notSent.isEmpty())
        Prompt::warning(nullptr, tr("QiVO"), tr("Diese Dateien wurden nicht hochgeladen:\n\n") + m_notSent.join(QLatin1Char('\n')));
    emit finished();
}

void NetworkManagerUploadUniversal::uploadProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    // The request's body holds the file and a few short parts: its share that has gone out
    // stands for the same share of the file.
    const qint64 fileBytes = m_currentFile.stamp.size;
    const qint64 sent = bytesTotal > 0 ? qint64(double(qBound<qlonglong>(0, bytesReceived, bytesTotal)) / double(bytesTotal)
                                                * double(fileBytes))
                                       : 0;
    showBytes(m_doneBytes + sent);
}

void NetworkManagerUploadUniversal::showBytes(qint64 done)
{
    progressDialog.setLabelText(m_currentLabel + QStringLiteral("\n") + TransferProgress::bytesText(done, m_totalBytes));
    progressDialog.setMaximum(qMax(1, TransferProgress::barMaximum(m_totalBytes)));
    progressDialog.setValue(TransferProgress::barValue(done, m_totalBytes));
}

void NetworkManagerUploadUniversal::handleReply(QNetworkReply *reply)
{
    const QString stopped = m_currentSource ? m_currentSource->problem() : QString();
    if (ServerProtocol::wasAbortedByUser(reply)) {
        qDebug() << "Upload cancelled";
    } else if (!stopped.isEmpty()) {
        // The file changed or went while it was sent: the request was ended before its end.
        m_notSent << m_currentFile.file.fileName + QStringLiteral(": ") + stopped;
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
    m_doneBytes += m_currentFile.stamp.size;
    m_currentSource = nullptr;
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
