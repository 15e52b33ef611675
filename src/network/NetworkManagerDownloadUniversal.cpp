#include "network/NetworkManagerDownloadUniversal.h"

#include "widgets/PlainProgressLabel.h"

#include "app/core/AppPaths.h"
#include "app/core/FileWriting.h"
#include "network/core/BackgroundStep.h"
#include "network/core/DownloadReceiver.h"
#include "network/core/DownloadStore.h"
#include "network/core/DownloadedFile.h"
#include "network/core/ReplyDeadline.h"
#include "network/core/SameKeyFiles.h"
#include "network/core/ServerFileName.h"
#include "network/core/ServerProtocol.h"
#include "network/core/SyncComparison.h"
#include "network/core/TransferProgress.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QTimer>

#include <memory>

NetworkManagerDownloadUniversal::NetworkManagerDownloadUniversal(QObject *parent)
    : QObject(parent)
    , saving(new BackgroundStep(this))
    , m_sameKey(std::make_shared<SameKeyFiles>())
{
    SyncFile::registerMetaTypes();
    // The label names the server's files: plain text.
    usePlainProgressLabel(&progressDialog);
    progressDialog.setCancelButtonText(tr("Cancel Download"));
    progressDialog.show();
    progressDialog.setAutoClose(false);
    // A finished file is still being placed: the bar does not fall back to empty at its end.
    progressDialog.setAutoReset(false);
    progressDialog.setMinimumDuration(0);
    progressDialog.setFixedSize(600, 150);
    connect(&progressDialog, &QProgressDialog::canceled, this, &NetworkManagerDownloadUniversal::handleCancel);
}

NetworkManagerDownloadUniversal::~NetworkManagerDownloadUniversal()
{
    // A database let go for a file still being placed is taken up once that is done.
    const auto takeUp = qScopeGuard([this] { OpenDatabases::takeUp(std::exchange(m_letGo, {})); });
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

void NetworkManagerDownloadUniversal::enqueueFiles(QList<SyncFile> files)
{
    // As enqueueFile for each file, in one step: a long list is taken over, not copied.
    const qsizetype queued = queue.size();
    if (!files.isEmpty() && queue.isEmpty() && !m_startScheduled) {
        m_startScheduled = true;
        QTimer::singleShot(0, this, &NetworkManagerDownloadUniversal::startNextDownload);
    }
    if (queue.isEmpty())
        queue = std::move(files);
    else
        queue += files;
    totalCount += int(queue.size()) - queued;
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
    // A name the server may not give, or one that no folder rule places, is not asked for: it
    // would not be saved.
    while (!queue.isEmpty() && !isPlaceable(queue.first().fileName))
        refuseName(queue.takeFirst().fileName);
    if (queue.isEmpty()) {
        qDebug() << "NetworkManagerDownloadUniversal::startNextDownload() : files Downloaded successfully: "
                 << successCount << totalCount;
        // Closing the dialog reports a cancel: the run has ended, nothing was cancelled.
        m_ended = true;
        progressDialog.close();
        emit finished();
        return;
    }
    // The bar shows the bytes of the file under way (moving until its size is known), the
    // label which file of how many it is.
    progressDialog.setRange(0, 0);
    progressDialog.setValue(0);
    const SyncFile file = queue.takeFirst();
    m_current = file;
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
    const QStringList folders = DownloadStore::targetFolders(file.fileName);
    receiver->setShownPath(folders.isEmpty() ? file.fileName
                                             : AppPaths::dataFolder() + QLatin1Char('/') + folders.first() + file.fileName);
    connect(receiver, &DownloadReceiver::written, this,
            [this, reply, file, receiver](const QString &stopped) { handleReply(reply, file, receiver, stopped); });
    const QString label = progressLabel(file);
    progressDialog.setLabelText(label + QStringLiteral("\n") + TransferProgress::bytesText(0, 0));
    connect(reply, &QNetworkReply::downloadProgress, this, [this, label](qint64 received, qint64 total) {
        progressDialog.setLabelText(label + QStringLiteral("\n") + TransferProgress::bytesText(received, total));
        if (total <= 0)
            return;  // the size is not known: the bar keeps moving
        progressDialog.setRange(0, TransferProgress::barMaximum(total));
        progressDialog.setValue(TransferProgress::barValue(received, total));
    });
}

QString NetworkManagerDownloadUniversal::progressLabel(const SyncFile &file) const
{
    // Which file of the run this is, counting the files that failed as well.
    return QStringLiteral("Download ") + QString::number(m_filesEnded + 1) + QStringLiteral(" von ")
           + QString::number(totalCount) + QStringLiteral(" : \n\n") + file.fileName + QStringLiteral(" ...");
}

void NetworkManagerDownloadUniversal::fileFailed(const SyncFile &file, const QString &reason, TransferReport::Cause cause)
{
    m_report.addFailure(file.fileName, reason, cause);
    ++m_filesEnded;
}

bool NetworkManagerDownloadUniversal::isPlaceable(const QString &fileName)
{
    return ServerFileName::isAcceptable(fileName) && !DownloadStore::targetFolders(fileName).isEmpty();
}

void NetworkManagerDownloadUniversal::refuseName(const QString &fileName)
{
    QString refusal = ServerFileName::refusal(fileName);
    if (refusal.isEmpty()) {
        refusal = DownloadStore::unplacedText();
        qWarning() << "Download not asked for, no folder takes it:" << ServerFileName::shown(fileName);
    } else {
        qWarning() << "Refused file name from the server:" << ServerFileName::shown(fileName) << refusal;
    }
    m_report.addFailure(fileName, refusal);
    ++m_filesEnded;
}

void NetworkManagerDownloadUniversal::stopWhenRunEnds()
{
    if (!m_report.endsRun())
        return;
    QStringList untried;
    untried.reserve(queue.size());
    for (const SyncFile &file : std::as_const(queue))
        untried << file.fileName;
    queue.clear();
    m_report.stop(untried);
}

void NetworkManagerDownloadUniversal::handleReply(QNetworkReply *reply, const SyncFile &file, DownloadReceiver *receiver,
                                                  const QString &stopped)
{
    if (currentReply == reply)
        currentReply = nullptr;
    if (!stopped.isEmpty()) {
        qDebug() << "Download stopped:" << file.fileName << stopped;
        fileFailed(file, stopped);
    } else if (ServerProtocol::wasAbortedByUser(reply)) {
        qDebug() << "Download cancelled:" << file.fileName;
    } else if (reply->error() != QNetworkReply::NoError) {
        const QString error = ServerProtocol::errorText(reply);
        qDebug() << "Failed with status code:" << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()
                 << "Error:" << error;
        fileFailed(file, error, TransferReport::causeOf(reply));
        stopWhenRunEnds();
    } else {
        ++successCount;
        if (ServerProtocol::isDownloadRefusal(ServerProtocol::fileStart(receiver->path()))) {
            emit signal_download_done(QStringLiteral("downloadFailed"));
            fileFailed(file, tr("der Server verweigert die Datei"));
        } else {
            // Checking and placing the file (a database, a large file) runs off the window's
            // thread; meanwhile the dialog says so instead of showing a finished bar.
            progressDialog.setLabelText(progressLabel(file) + QStringLiteral("\n") + tr("wird abgelegt …"));
            progressDialog.setRange(0, 0);
            progressDialog.setValue(0);
            const QString received = receiver->path();
            auto failure = std::make_shared<QString>();
            const std::shared_ptr<SameKeyFiles> sameKey = m_sameKey;
            // A database the program itself holds open is let go before it is replaced, and
            // taken up again after.
            m_letGo = letGoOfReplaced(file.fileName);
            saving->start(
                [file, received, failure, sameKey] {
                    *failure = saveReceivedFile(file, received, sameKey.get());
                    QFile::remove(received);
                },
                [this, reply, file, failure] {
                    OpenDatabases::takeUp(std::exchange(m_letGo, {}));
                    if (failure->isEmpty()) {
                        m_report.addSuccess();
                        ++m_filesEnded;
                    } else {
                        fileFailed(file, *failure);
                    }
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
    if (!m_ended) {
        // The files not tried are told, the one in flight first (nothing of it is saved).
        QStringList untried;
        untried.reserve(queue.size() + 1);
        if (currentReply)
            untried << m_current.fileName;
        for (const SyncFile &file : std::as_const(queue))
            untried << file.fileName;
        if (!untried.isEmpty())
            m_report.cancel(untried);
    }
    queue.clear();
    if (currentReply)
        ServerProtocol::abortByUser(currentReply);
    emit canceled();
}

bool NetworkManagerDownloadUniversal::cancelRun()
{
    if (m_ended || progressDialog.wasCanceled())
        return false;
    // The dialog's cancel() hides it and marks it cancelled but reports nothing: the cancel
    // handling runs as its button would have run it.
    progressDialog.cancel();
    handleCancel();
    return true;
}

int NetworkManagerDownloadUniversal::filesLeft() const
{
    if (m_ended || progressDialog.wasCanceled())
        return 0;
    return int(queue.size()) + (currentReply || saving->isRunning() ? 1 : 0);
}

OpenDatabases::Released NetworkManagerDownloadUniversal::letGoOfReplaced(const QString &fileName)
{
    if (DownloadedFile::kindOf(fileName) != DownloadedFile::Kind::Database)
        return {};
    // The databases of the folders the file goes to whose name is its own, or differs only in
    // letter case or composition (the file it replaces, SameKeyFiles).
    QStringList folders;
    for (const QString &folder : DownloadStore::targetFolders(fileName))
        folders << QDir::cleanPath(AppPaths::dataFolder() + QLatin1Char('/') + folder);
    const QString key = SyncComparison::matchKey(fileName);
    return OpenDatabases::letGo([&folders, &key](const QString &held) {
        const QFileInfo info(held);
        const QString folder = QDir::cleanPath(info.absolutePath());
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        bool inFolder = false;
        for (const QString &target : folders)
            inFolder = inFolder || folder == target || (!canonical.isEmpty() && canonical == QFileInfo(target).canonicalFilePath());
        return inFolder && SyncComparison::matchKey(info.fileName()) == key;
    });
}

void NetworkManagerDownloadUniversal::saveDownloadedFile(SyncFile sync, QByteArray array)
{
    // A body held in memory takes the road of a received one.
    const QString received = DownloadStore::receivingPath();
    const QString failure = FileWriting::write(received, array);
    const QString reason = failure.isEmpty() ? saveReceivedFile(sync, received, m_sameKey.get()) : failure;
    if (!reason.isEmpty())
        m_report.addFailure(sync.fileName, reason);
    QFile::remove(received);
}

QString NetworkManagerDownloadUniversal::saveReceivedFile(const SyncFile &sync, const QString &received,
                                                          SameKeyFiles *sameKey)
{
    if (!ServerFileName::isAcceptable(sync.fileName)) {
        qWarning() << "Refused file name from the server:" << ServerFileName::shown(sync.fileName);
        return ServerFileName::refusal(sync.fileName);
    }
    const QString base = AppPaths::dataFolder() + QLatin1Char('/');
    const QStringList folders = DownloadStore::targetFolders(sync.fileName);
    if (folders.isEmpty())
        return DownloadStore::unplacedText();
    // A file cut short or no file of its kind replaces nothing, in none of its folders.
    const QString notWhole = DownloadStore::checkReceived(base + folders.first(), sync.fileName, received);
    if (!notWhole.isEmpty())
        return notWhole;
    bool saved = true;
    QString problem;
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const bool last = i == folders.size() - 1;
        saved = DownloadStore::saveReceivedIntoFolder(base + folders.at(i), sync.fileName, received, last,
                                                      sync.lastModified, &problem, sameKey, true)
                && saved;
    }
    if (!saved)
        return problem.isEmpty() ? tr("die Datei konnte nicht gespeichert werden") : problem;
    return QString();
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
