// The sync centre's transfers: the own-files page's "Sync" (downloads, then uploads), the two
// database pages' "Download", the runners that hand lists to the transfer workers, and what a
// quit asks while they run.
#include "network/SyncCenter.h"

#include "app/Prompt.h"
#include "network/NetworkManagerDownloadUniversal.h"
#include "network/NetworkManagerUploadUniversal.h"
#include "network/SyncTableModel.h"
#include "network/SyncTableRows.h"
#include "network/TransferSummary.h"
#include "network/core/BackgroundStep.h"
#include "network/core/SyncComparison.h"
#include "network/core/SyncFileIndex.h"
#include "ui_SyncCenter.h"

#include <QDebug>
#include <QEventLoop>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>

// The count includes the line about to be logged, so it starts at 1; the file that reaches the
// limit still gets its line and the next one does not.
bool SyncCenter::logsFileLine(qsizetype count)
{
    return count <= kLoggedFileLines;
}

// Closes a log that logsFileLine() has cut short, so it is called once after the loop with the
// full count. With a limit of 10, for example, 13 files give ten lines and then "3 weitere"; at or
// below the limit nothing is added.
void SyncCenter::logFurtherFiles(const char *word, qsizetype count)
{
    if (count > kLoggedFileLines)
        qDebug() << word << "... und" << count - kLoggedFileLines << "weitere";
}

// Reuses the index made earlier only if it still belongs to exactly this list; with no index, or
// one of another list, a new one is built. That may take a while for a long list, so the sync
// calls it from its background step.
std::shared_ptr<const SyncFileIndex> SyncCenter::indexOf(const std::shared_ptr<const SyncFileIndex> &made,
                                                        const QList<SyncFile> &files)
{
    return made && made->isOf(files) ? made : std::make_shared<const SyncFileIndex>(files);
}

// Looks for the path first and falls back to the file name only when the path is empty or matches
// nothing, so an exact path beats an earlier entry of the same name. Both are compared trimmed,
// the first match in list order wins, and out is left untouched when the result is false.
bool SyncCenter::tryFindSyncFile(const QList<SyncFile> &list, const QString &path, const QString &fileName,
                                 SyncFile *out)
{
    if (!out)
        return false;
    const QString wantedPath = path.trimmed();
    if (!wantedPath.isEmpty()) {
        for (const SyncFile &file : list) {
            if (file.path.trimmed() == wantedPath) {
                *out = file;
                return true;
            }
        }
    }
    const QString wantedName = fileName.trimmed();
    if (!wantedName.isEmpty()) {
        for (const SyncFile &file : list) {
            if (file.fileName.trimmed() == wantedName) {
                *out = file;
                return true;
            }
        }
    }
    return false;
}

// Takes the ticked rows, sorts them into downloads and uploads in a background step, then runs the
// downloads with the uploads behind them. The method stays on the stack through nested event loops
// until the downloads have ended.
void SyncCenter::on_pushButton_downloadFiles_clicked()
{
    // The nested event loops below keep the window responsive, so a second click can arrive while
    // the first is still being handled; it is dropped here.
    if (m_actionRunning)
        return;
    m_actionRunning = true;
    // Clears the flag on every way out, the early return for an empty selection included; a flag
    // left set would block all further transfers and make isTransferring() report one for good.
    const auto done = qScopeGuard([this] { m_actionRunning = false; });
    // The ticked rows are taken (and unticked) in one short pass, the table drawn anew once; the
    // main window hears of it once.
    SyncTableRows::Shown ticked = model(SyncTableRows::OwnFiles)->takeTicked();
    // The done signal is sent even when nothing was ticked, so a listener gets it for each click
    // that was not dropped.
    if (ticked.rows.empty()) {
        tellNothingTicked(ui->pushButton_downloadFiles);
        emit signalSyncCenter_downloadDone();
        return;
    }
    // The files they stand for are looked up and copied off the window's thread (a long list
    // takes a while); the lists they are in are held until then. The window waits for them in
    // its event loop.
    QList<SyncFile> files4Download;
    QList<SyncFile> files4Upload;
    {
        // These copies share their data with the members and keep it alive: should a refresh
        // replace the members while the event loop runs, the step still reads the lists it began
        // with.
        const QList<SyncFile> heldDownloads = downloadCandidates;
        const QList<SyncFile> heldUploads = uploadCandidates;
        const std::shared_ptr<const SyncFileIndex> madeDownloads = m_downloadIndex;
        const std::shared_ptr<const SyncFileIndex> madeUploads = m_uploadIndex;
        // The step reads and fills the locals here by reference, so this block must not be left
        // before it is done; waiting in this loop ensures that, and the step's second function
        // ends the wait.
        QEventLoop picking;
        BackgroundStep step;
        step.start(
            [&] {
                const std::shared_ptr<const SyncFileIndex> downloads = indexOf(madeDownloads, heldDownloads);
                const std::shared_ptr<const SyncFileIndex> uploads = indexOf(madeUploads, heldUploads);
                // The rows are told apart by their displayed texts, so these must be the very
                // strings the table was filled with. They are fetched once, not for each row.
                const QString cloud = SyncComparison::cloudText();
                const QString local = SyncComparison::localText();
                const QString newerInCloud = SyncComparison::newerInCloudText();
                const QString newerOnDevice = SyncComparison::newerOnDeviceText();
                const QString localOnly = SyncComparison::localOnlyText();
                const auto downloaded = [&](const SyncTableRows::Row *row) {
                    return row->texts[2] == cloud || row->texts[3] == newerInCloud;
                };
                const auto uploaded = [&](const SyncTableRows::Row *row) {
                    return row->texts[2] == local || row->texts[3] == newerOnDevice || row->texts[3] == localOnly;
                };
                // Each list is made as large as it gets at once: a long list grown step by step
                // would take up to twice its room.
                qsizetype downloadCount = 0;
                // The counts are upper limits: a row whose file is not found in the index is
                // counted here but adds nothing to its list below.
                qsizetype uploadCount = 0;
                for (const SyncTableRows::Row *row : ticked.rows) {
                    downloadCount += downloaded(row) ? 1 : 0;
                    uploadCount += uploaded(row) ? 1 : 0;
                }
                files4Download.reserve(downloadCount);
                files4Upload.reserve(uploadCount);
                for (const SyncTableRows::Row *row : ticked.rows) {
                    const QString &name = row->texts[0];
                    const QString &path = row->texts[5];
                    // The two tests are independent, not either-or: a row that meets both is
                    // looked up in both indexes and can end up in both lists.
                    if (downloaded(row)) {
                        if (const SyncFile *file = downloads->find(path, name)) {
                            files4Download << *file;
                            if (logsFileLine(files4Download.size()))
                                qDebug() << "files4Download" << file->fileName;
                        }
                    }
                    if (uploaded(row)) {
                        if (const SyncFile *file = uploads->find(path, name)) {
                            files4Upload << *file;
                            if (logsFileLine(files4Upload.size()))
                                qDebug() << "files4Upload" << file->fileName;
                        }
                    }
                }
                logFurtherFiles("files4Download", files4Download.size());
                logFurtherFiles("files4Upload", files4Upload.size());
                // The rows may be the last hold on a table's old rows.
                ticked = SyncTableRows::Shown();
            },
            [&picking] { picking.quit(); });
        picking.exec();
    }
    // With downloads to do, the uploads are only handed along and start once the downloads have
    // finished; without any, they start at once. If no file was found for either list, nothing
    // runs.
    if (!files4Download.isEmpty())
        runDownload(std::move(files4Download), files4Upload);
    else if (!files4Upload.isEmpty())
        runUpload(files4Upload);
    // runDownload() has waited for its end by now, but runUpload() does not wait for its worker,
    // so uploads may still be under way when this is sent.
    emit signalSyncCenter_downloadDone();
}

// Builds each file from the row's own texts (name, date and path) without looking it up in a list,
// unlike the own-files sync. Taking the rows also unticks them, so a second call would not return
// the same files.
QList<SyncFile> SyncCenter::tickedDatabaseFiles(int which, const char *logWord)
{
    // The main window hears once that the ticks are taken.
    const SyncTableRows::Shown ticked = model(which)->takeTicked();
    QList<SyncFile> files;
    files.reserve(qsizetype(ticked.rows.size()));
    for (const SyncTableRows::Row *row : ticked.rows) {
        SyncFile file;
        file.fileName = row->texts[0];
        file.lastModified = row->texts[1];
        file.path = row->texts[5].trimmed();
        files << file;
        if (logsFileLine(files.size()))
            qDebug() << logWord << file.fileName;
    }
    logFurtherFiles(logWord, files.size());
    return files;
}

// The common path of both database pages: which selects the table and the button named in the
// message, logWord only marks the log lines. It shares m_actionRunning with the own-files sync, so
// only one of these actions runs at a time.
void SyncCenter::downloadDatabases(int which, const char *logWord)
{
    if (m_actionRunning)
        return;
    m_actionRunning = true;
    const auto done = qScopeGuard([this] { m_actionRunning = false; });

    const QList<SyncFile> files = tickedDatabaseFiles(which, logWord);
    if (files.isEmpty())
        tellNothingTicked(which == SyncTableRows::CommunityDatabases ? ui->pushButton_downloadCommunityDatabases
                                                                      : ui->pushButton_downloadFactoryDatabases);
    if (which == SyncTableRows::CommunityDatabases) {
        qDebug() << "Anzahl Dateien für Download:" << files.size();
        // The index starts at 0 but logsFileLine() expects a count from 1, hence i + 1.
        for (qsizetype i = 0; i < files.size() && logsFileLine(i + 1); ++i)
            qDebug() << "Download-Datei:" << files.at(i).fileName << files.at(i).lastModified;
        logFurtherFiles("Download-Datei:", files.size());
    }
    // Database pages only download, so no uploads wait behind this run.
    runDownload(files, {});
    emit signalSyncCenter_downloadDone();
}

void SyncCenter::on_pushButton_downloadFactoryDatabases_clicked()
{
    downloadDatabases(SyncTableRows::FactoryDatabases, "files4DownloadFactoryDB");
}

void SyncCenter::on_pushButton_downloadCommunityDatabases_clicked()
{
    downloadDatabases(SyncTableRows::CommunityDatabases, "files4DownloadCommunityDB");
}

// Quotes the button's caption as the user sees it: the ampersand marking the keyboard shortcut is
// removed, so "&Sync" becomes "Sync". text() returns a copy, so the button itself keeps its
// shortcut.
void SyncCenter::tellNothingTicked(const QPushButton *button)
{
    Prompt::information(this, tr("QiVO"),
                        tr("Es ist keine Datei angehakt. Haken Sie die Dateien an, die übertragen werden sollen, und "
                           "wählen Sie dann „%1“.")
                            .arg(button->text().remove(QLatin1Char('&')).trimmed()));
}

// Runs one download worker and returns only when it has finished or was cancelled, keeping the
// window alive with a local event loop. The uploads start only after a finished run; a cancelled
// one drops them.
void SyncCenter::runDownload(QList<SyncFile> files4Download, QList<SyncFile> files4Upload)
{
    // The worker is deleted through deleteLater() while this method may still be using it; the
    // guarded pointer turns null then, which the handlers and the summary below check.
    QPointer<NetworkManagerDownloadUniversal> worker = new NetworkManagerDownloadUniversal(this);
    worker->setRegKey(regKey);
    // What a quit meanwhile would leave: this run and the uploads that wait for it.
    m_abandoned = false;
    m_download = worker;
    m_uploadsWaiting = int(files4Upload.size());
    // Both members feed filesInTransfer(); they are reset on return, so a run that is over no
    // longer counts as files still to transfer.
    const auto ended = qScopeGuard([this] {
        m_download = nullptr;
        m_uploadsWaiting = 0;
    });

    // quit() only marks the loop to end. The handler connected after it still runs within the same
    // direct emission, so the refresh and the start of the uploads come before exec() returns.
    QEventLoop loop;
    connect(worker, &NetworkManagerDownloadUniversal::finished, &loop, &QEventLoop::quit);
    connect(worker, &NetworkManagerDownloadUniversal::finished, this, [this, worker, files4Upload] {
        if (worker)
            worker->deleteLater();
        beginFileListRefresh();
        ui->checkBox_selectAll_filesDownload->setChecked(false);
        // Only the finished handler starts the uploads, which is why a quit or a cancel during the
        // download never sets them going.
        if (!files4Upload.isEmpty())
            runUpload(files4Upload);
    });
    connect(worker, &NetworkManagerDownloadUniversal::canceled, this, [this, worker] {
        if (worker)
            worker->deleteLater();
        beginFileListRefresh();
        qDebug() << "manager down canceled...";
    });
    // A cancelled run reports no finished(): the wait ends on the cancel as well.
    connect(worker, &NetworkManagerDownloadUniversal::canceled, &loop, &QEventLoop::quit);
    // The files are handed over only after all connections are made; an end reported before that
    // would be missed and the loop would wait on.
    worker->enqueueFiles(std::move(files4Download));
    loop.exec();

    // One message for the whole run: the count and the first few files, every file in its detail
    // (not when the program is being quit).
    if (worker && !m_abandoned)
        TransferSummary::show(worker->report(), worker->fileCount(), this);
}

// Starts an upload and returns without waiting for its end. The worker is then on its own: its
// handlers delete it and refresh the file list, and m_uploads keeps a guarded pointer to it for
// the count and for cancelling.
void SyncCenter::runUpload(QList<SyncFile> files4Upload)
{
    qDebug() << "runUpload(QList<SyncFile> files4Upload)" << files4Upload.size();
    auto *worker = new NetworkManagerUploadUniversal(this);
    worker->setRegKey(regKey);
    // Workers deleted since the last upload have left null pointers behind; they are swept out
    // here so the list does not grow with each run.
    m_uploads.removeAll(nullptr);
    m_uploads.append(worker);
    connect(worker, &NetworkManagerUploadUniversal::finished, this, [this, worker] {
        worker->deleteLater();
        beginFileListRefresh();
        ui->checkBox_selectAll_filesDownload->setChecked(false);
    });
    connect(worker, &NetworkManagerUploadUniversal::canceled, this, [this, worker] {
        worker->deleteLater();
        beginFileListRefresh();
    });
    worker->enqueueFiles(files4Upload);
}

// Adds up the running download, the uploads waiting for it and the uploads under way: 3 files left
// to download, 2 waiting and 4 left in a running upload give 9. Waiting uploads count only while
// the download worker exists.
int SyncCenter::filesInTransfer() const
{
    int left = m_download ? m_download->filesLeft() + m_uploadsWaiting : 0;
    for (const QPointer<NetworkManagerUploadUniversal> &upload : m_uploads) {
        if (upload)
            left += upload->filesLeft();
    }
    return left;
}

bool SyncCenter::isTransferring() const
{
    // Neither half is enough: the flag covers the time when files are still being picked and none
    // is counted, the count covers uploads that go on after the click's handler has returned.
    return m_actionRunning || filesInTransfer() > 0;
}

// Returns true at once when nothing runs; otherwise it asks, and a yes cancels the transfers
// before true is returned. A false leaves them all running.
bool SyncCenter::mayQuit(QWidget *parent)
{
    if (!isTransferring())
        return true;
    // The number can be 0 although a transfer is reported, such as while the files are still being
    // looked up; the text without a number is for that case.
    const int left = filesInTransfer();
    PromptMessage question;
    question.parent = parent;
    question.icon = QMessageBox::Question;
    question.title = tr("QiVO");
    if (left == 1)
        question.text = tr("Der Abgleich mit der Cloud läuft noch: 1 Datei ist noch nicht übertragen.");
    else if (left > 1)
        question.text = tr("Der Abgleich mit der Cloud läuft noch: %1 Dateien sind noch nicht übertragen.").arg(left);
    else
        question.text = tr("Der Abgleich mit der Cloud läuft noch.");
    question.informativeText = tr("Wenn Sie jetzt beenden, wird der Abgleich abgebrochen; was noch nicht übertragen ist, "
                                  "bleibt, wie es ist, und kann beim nächsten Abgleich erneut gewählt werden.");
    question.customButtons = {{tr("Beenden"), QMessageBox::DestructiveRole}, {tr("Weiter abgleichen"), QMessageBox::RejectRole}};
    // Button 1, to go on with the sync, is both the default and the answer to Escape, so quitting
    // takes a deliberate choice of button 0.
    question.defaultCustomButton = 1;
    question.escapeCustomButton = 1;
    if (Prompt::message(question).customButton != 0)
        return false;
    abandonTransfers();
    return true;
}

// The order matters: the log line needs the counts before they are cleared, and m_abandoned must
// be set before cancelRun(), because the cancel ends the wait in runDownload(), which then checks
// the flag to leave out its summary.
void SyncCenter::abandonTransfers()
{
    qWarning() << "Sync transfers abandoned:" << filesInTransfer() << "files not transferred";
    m_abandoned = true;
    m_uploadsWaiting = 0;
    if (m_download)
        m_download->cancelRun();
    for (const QPointer<NetworkManagerUploadUniversal> &upload : std::as_const(m_uploads)) {
        if (upload)
            upload->cancelRun();
    }
    // Only the pointers are dropped, so these uploads no longer count; the workers themselves are
    // deleted by their canceled handlers.
    m_uploads.clear();
    if (m_cloudProgress)
        m_cloudProgress->cancel();
}
