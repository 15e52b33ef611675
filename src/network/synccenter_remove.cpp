// The sync centre's remove and restore pages: files deleted in the cloud (by the server) or on
// this device, archives restored in the cloud (by the server) or copied beside themselves.
#include "network/SyncCenter.h"

#include "app/Prompt.h"
#include "app/core/FileWriting.h"
#include "network/SyncTableModel.h"
#include "network/SyncTableRows.h"
#include "network/core/ReplyDeadline.h"
#include "network/core/ReplyLimit.h"
#include "network/core/ServerFileName.h"
#include "network/core/ServerProtocol.h"
#include "network/core/SyncComparison.h"
#include "network/core/SyncFileIndex.h"
#include "ui_SyncCenter.h"

#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressDialog>
#include <QScopeGuard>

#include <memory>

// Sorts the ticked rows into cloud and device files, asks once for both groups, then deletes the
// cloud files through the server and the device files directly. The work is done on copies of the
// SyncFile entries, because the refresh started after the cloud run drops the file lists while the
// device files are still to be removed.
void SyncCenter::on_pushButton_removeFiles_clicked()
{
    // Prompts and the wait for the server run nested event loops, so another click can arrive
    // while this method is still on the stack. The restore handler checks the same flag, which
    // keeps the two actions from overlapping.
    if (m_actionRunning)
        return;
    m_actionRunning = true;
    // Clears the flag on every way out, including the early returns for an empty selection and for
    // a declined prompt.
    const auto done = qScopeGuard([this] { m_actionRunning = false; });

    QList<SyncFile> fromCloud;
    QList<SyncFile> fromDevice;
    const std::shared_ptr<const SyncFileIndex> inCloud = indexOf(m_cloudIndex, cloudFiles);
    const std::shared_ptr<const SyncFileIndex> onDevice = indexOf(m_localIndex, localFiles);
    const QString cloud = SyncComparison::cloudText();
    // The ticks are taken before the question is asked, so declining it leaves the rows unticked.
    const QString local = SyncComparison::localText();
    // The ticked rows in one short pass, each unticked; the table is drawn anew once.
    const SyncTableRows::Shown ticked = model(SyncTableRows::Removal)->takeTicked();
    for (const SyncTableRows::Row *row : ticked.rows) {
        const QString &name = row->texts[0];
        const QString &where = row->texts[2];
        const QString &path = row->texts[5];
        if (where == cloud) {
            // A row whose path and name are not in the index is passed over without a message.
            if (const SyncFile *file = inCloud->find(path, name)) {
                fromCloud << *file;
                if (logsFileLine(fromCloud.size()))
                    qDebug() << "files4RemoveServer" << file->fileName << name << where;
            }
        }
        if (where == local) {
            if (const SyncFile *file = onDevice->find(path, name)) {
                fromDevice << *file;
                if (logsFileLine(fromDevice.size()))
                    qDebug() << "files4RemoveLocal" << file->fileName << name << where;
            }
        }
    }
    logFurtherFiles("files4RemoveServer", fromCloud.size());
    logFurtherFiles("files4RemoveLocal", fromDevice.size());
    if (fromCloud.isEmpty() && fromDevice.isEmpty())
        return;

    const QMessageBox::StandardButton answer =
        Prompt::warning(this, tr("QiVO"), tr("You are about to delete files.\nAre you sure?\nThis cannot be undone."),
                        QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Yes)
        return;
    // This call returns only when the whole cloud run has ended, so the device files are not
    // touched while a cloud request is waiting.
    if (!fromCloud.isEmpty())
        sendfilesForRemoveToServer(fromCloud);
    if (!fromDevice.isEmpty())
        removeLocalFiles(fromDevice);
    // removeLocalFiles starts no refresh itself, so this call covers a run with device files only.
    // After a cloud run a refresh may already be in flight; beginFileListRefresh then queues one
    // follow-up, which also sees the device deletions.
    beginFileListRefresh();
    emit signalSyncCenter_downloadDone();
}

// Sends one order for one file and blocks in a local event loop until the reply has finished. It
// returns nothing: callers learn the outcome from removedFileCount, raised by a confirmed removal,
// and from m_cloudRequestCancelled, which is set here but never reset, so callers clear it before
// their loop.
void SyncCenter::sendCloudFileRequest(const QString &order, const QString &field, const QString &fileName, bool restore)
{
    auto *manager = new QNetworkAccessManager;
    QEventLoop loop;
    // quit only marks the loop to end. The handler connected below runs in the same emission of
    // finished, so exec returns after it, and after any prompt it shows, and the reply is still
    // alive there.
    connect(manager, &QNetworkAccessManager::finished, &loop, &QEventLoop::quit);
    QNetworkReply *reply = manager->get(ServerProtocol::getRequest(
        ServerProtocol::Script::Files,
        {{QStringLiteral("Order"), order}, {QStringLiteral("regKey"), regKey}, {field, fileName}}));
    ReplyLimit::apply(reply, ReplyLimit::answerLimit());
    ReplyDeadline::apply(reply);
    // The wait can always be ended: by the Cancel of the run's progress dialog, else by one of
    // its own; a server that sends nothing ends it through the transfer time-out, one that
    // trickles through the deadline.
    std::unique_ptr<QProgressDialog> own;
    // Set only while sendfilesForRemoveToServer runs; a restore finds it null and gets its own
    // dialog for each file.
    QProgressDialog *progress = m_cloudProgress;
    if (!progress) {
        // Minimum and maximum are both 0, which makes the bar a busy indicator, as a single
        // request has no steps to count.
        own = std::make_unique<QProgressDialog>(
            (restore ? tr("Archiv wird in der Cloud wiederhergestellt:") : tr("Datei wird in der Cloud entfernt:"))
                + QStringLiteral("\n\n") + fileName,
            tr("Abbrechen"), 0, 0, this);
        own->setWindowModality(Qt::WindowModal);
        own->setMinimumDuration(0);
        own->setAutoClose(false);
        own->setAutoReset(false);
        own->show();
        progress = own.get();
    }
    // The reply is the context object, so the connection ends when the reply is deleted. The run's
    // dialog outlives the single requests, and a later Cancel would otherwise reach a deleted
    // reply.
    connect(progress, &QProgressDialog::canceled, reply, [reply] { ServerProtocol::abortByUser(reply); });
    connect(manager, &QNetworkAccessManager::finished, this, [this, reply, restore, fileName](QNetworkReply *done) {
        if (done != reply)
            return;
        // An abort also ends with an error set on the reply, so it is tested first; the user's own
        // cancel then shows no network error.
        if (ServerProtocol::wasAbortedByUser(reply)) {
            m_cloudRequestCancelled = true;
            return;
        }
        const bool failed = reply->error() != QNetworkReply::NoError;
        const QByteArray body = failed ? QByteArray() : reply->readAll();
        if (restore)
            qDebug() << "array restore" << body;
        if (failed) {
            // Qt's error text quotes the server's own words: shown as they are.
            PromptMessage message;
            message.icon = QMessageBox::Warning;
            message.textFormat = Qt::PlainText;
            message.text = tr("Network-Error: ") + ServerProtocol::errorText(reply);
            Prompt::message(message);
            return;
        }
        // A refused or unexpected answer does not stop the run: the next file is still sent, but
        // the count stays behind the number of files. A successful removal shows no message here,
        // since the run reports the total, while each restore is confirmed on its own.
        switch (restore ? ServerProtocol::restoreAnswer(body) : ServerProtocol::removalAnswer(body)) {
        case ServerProtocol::CloudFileAnswer::Refused:
            if (restore)
                Prompt::warning(nullptr, QString(), tr("Restore Failed"));
            else
                Prompt::warning(nullptr, QString(), tr("Remove Failed"));
            break;
        case ServerProtocol::CloudFileAnswer::Done:
            if (restore)
                Prompt::information(nullptr, QString(), tr("Restore Success"));
            else
                ++removedFileCount;
            break;
        case ServerProtocol::CloudFileAnswer::NotUnderstood: {
            // Only the success word counts: any other answer is told with what the server said.
            qWarning() << "Cloud answer not understood:" << ServerProtocol::answerExcerpt(body);
            PromptMessage message;
            message.icon = QMessageBox::Warning;
            message.textFormat = Qt::PlainText;
            message.text = (restore ? tr("„%1“ wurde in der Cloud nicht wiederhergestellt.")
                                    : tr("„%1“ wurde in der Cloud nicht entfernt."))
                               .arg(ServerFileName::shown(fileName))
                           + QStringLiteral("\n\n") + tr("Der Server antwortete nicht wie erwartet:")
                           + QStringLiteral("\n\n") + ServerProtocol::answerExcerpt(body);
            Prompt::message(message);
            break;
        }
        }
    });
    loop.exec();
    // The reply is a child of the manager, so it goes first; the other order would delete it
    // twice. Plain delete is possible because the loop has returned and no signal of either object
    // is being handled.
    delete reply;
    delete manager;
}

// Removes the files one after another, with one progress dialog shared by all the requests through
// m_cloudProgress. Files removed before an abort stay removed, so the refresh at the end runs
// whatever the outcome.
void SyncCenter::sendfilesForRemoveToServer(QList<SyncFile> files)
{
    removedFileCount = 0;
    QProgressDialog progress(tr("Removing files..."), tr("Abort"), 0, int(files.size()), this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(5);
    // The dialog stays with its Abort while the last request runs: reaching its maximum (at
    // once with a single file) does not hide it; it closes when the run ends.
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    m_cloudProgress = &progress;
    m_cloudRequestCancelled = false;
    // m_cloudProgress points to a dialog on the stack. The guard is declared after the dialog and
    // is therefore destroyed first, so the pointer is cleared before the dialog is gone.
    const auto released = qScopeGuard([this] { m_cloudProgress = nullptr; });
    for (const SyncFile &file : files) {
        // The bar follows confirmed removals, not attempts. With three files and the second one
        // refused, the values are 1, 2 and 2, and the final count of 2 differs from 3, so the
        // success message is left out.
        progress.setValue(removedFileCount + 1);
        // The first test sees an Abort pressed between requests, the second one that ended a
        // request in flight.
        if (progress.wasCanceled() || m_cloudRequestCancelled)
            break;
        sendCloudFileRequest(QStringLiteral("removeFiles"), QStringLiteral("file2Remove"), file.fileName, false);
    }
    progress.setValue(int(files.size()));
    progress.hide();
    if (removedFileCount == files.size()) {
        Prompt::information(nullptr, QString(),
                            tr("Removed successfully: ") + QString::number(removedFileCount) + tr(" files in cloud."));
        raise();
    }
    beginFileListRefresh();
    emit signalSyncCenter_downloadDone();
}

// Deletes in list order and stops at the first failure: if the third of four files fails, two are
// gone, the fourth is not tried and no success message appears. The caller has to start the
// refresh.
void SyncCenter::removeLocalFiles(QList<SyncFile> files)
{
    int removed = 0;
    for (const SyncFile &file : files) {
        // removeEntry gives the reason for a failure as text; an empty text means that the entry
        // was removed.
        if (const QString reason = FileWriting::removeEntry(file.path); !reason.isEmpty()) {
            Prompt::warning(nullptr, QString(), tr("Error while removing: \n\n") + file.path + QStringLiteral("\n\n") + reason);
            break;
        }
        ++removed;
    }
    if (removed == files.size()) {
        Prompt::information(nullptr, QString(),
                            tr("Removed successfully: ") + QString::number(removed) + tr(" files from local disk."));
        raise();
    }
    emit signalSyncCenter_downloadDone();
}

// Asks first and takes the ticks afterwards, so declining keeps the selection, unlike on the
// remove page.
void SyncCenter::on_pushButton_downloadArchiveFromCloud_clicked()
{
    if (m_actionRunning)
        return;
    m_actionRunning = true;
    const auto done = qScopeGuard([this] { m_actionRunning = false; });

    const QMessageBox::StandardButton answer = Prompt::warning(
        this, tr("QiVO"), tr("Restore archived files should only be done if the current files are unusable.\nAre you sure?\n"),
        QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel);
    qDebug() << "ret" << answer;
    if (answer != QMessageBox::Yes)
        return;

    // The archives are looked up in the download and upload candidates together, as a ticked row
    // may stand for a file in the cloud or on this device.
    const QList<SyncFile> lookup = downloadCandidates + uploadCandidates;
    const SyncFileIndex archives(lookup);
    QList<SyncFile> toRestore;
    const SyncTableRows::Shown ticked = model(SyncTableRows::Archives)->takeTicked();
    for (const SyncTableRows::Row *row : ticked.rows) {
        const QString &name = row->texts[0];
        qDebug() << "files4Restore checked" << name;
        if (const SyncFile *file = archives.find(row->texts[5].trimmed(), name)) {
            toRestore << *file;
            qDebug() << "files4Restore" << file->fileName;
        }
    }
    // Called even when no row matched: nothing is restored then, but the list is still refreshed.
    restoreArchives(toRestore);
    emit signalSyncCenter_downloadDone();
}

// Each file is handled where it lies; an entry whose location is neither the cloud nor the device
// text is skipped. Cancelling a cloud request also ends the loop for the device files after it,
// while a failed restore does not.
void SyncCenter::restoreArchives(QList<SyncFile> files)
{
    m_cloudRequestCancelled = false;
    for (const SyncFile &file : files) {
        if (m_cloudRequestCancelled)
            break;
        qDebug() << "restoreArchives :" << file.fileName;
        if (file.location == SyncComparison::cloudText())
            restoreArchiveInCloud(file);
        else if (file.location == SyncComparison::localText())
            restoreArchiveOnDisk(file);
    }
    beginFileListRefresh();
    emit signalSyncCenter_downloadDone();
}

void SyncCenter::restoreArchiveInCloud(SyncFile sync)
{
    qDebug() << "restoreArchiveInCloud :" << sync.fileName;
    sendCloudFileRequest(QStringLiteral("restoreFiles"), QStringLiteral("file2Restore"), sync.fileName, true);
}

// Copies the archive to a new name in its own folder and leaves the archive in place. The ending
// comes from a marker in the name, with "_pro" tested before "_json": "plan_pro.001" becomes
// "plan_pro_001_RESTORED.pro", and "notes.old", which has neither, becomes
// "notes_old_RESTORED.txt".
void SyncCenter::restoreArchiveOnDisk(SyncFile sync)
{
    qDebug() << "restoreArchiveLocal :" << sync.fileName << sync.path;
    // Only the file's own name loses its dots; the folders on its path stay as they are.
    const QFileInfo archive(sync.path);
    QString suffix = QStringLiteral("_RESTORED.txt");
    if (sync.fileName.contains(QLatin1String("_pro")))
        suffix = QStringLiteral("_RESTORED.pro");
    else if (sync.fileName.contains(QLatin1String("_json")))
        suffix = QStringLiteral("_RESTORED.json");
    const QString target =
        archive.dir().filePath(archive.fileName().replace(QLatin1Char('.'), QLatin1Char('_')) + suffix);
    qDebug() << "before copy :" << sync.path << target;
    // The target name is the same for each restore of an archive, so a second restore ends here
    // until the earlier copy is moved or renamed.
    if (QFileInfo::exists(target)) {
        Prompt::warning(nullptr, QString(), tr("File exist!\n\n") + target);
        return;
    }
    if (const QString failure = FileWriting::copy(sync.path, target, FileWriting::Existing::Keep); failure.isEmpty())
        Prompt::information(nullptr, QString(), tr("Restore Success"));
    else
        Prompt::warning(nullptr, QString(), tr("Restore Failed") + QStringLiteral("\n\n") + failure);
}
