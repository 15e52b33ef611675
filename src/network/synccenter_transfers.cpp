// The sync centre's transfers: the own-files page's "Sync" (downloads, then uploads), the two
// database pages' "Download", and the runners that hand lists to the transfer workers.
#include "network/SyncCenter.h"

#include "network/NetworkManagerDownloadUniversal.h"
#include "network/NetworkManagerUploadUniversal.h"
#include "network/TransferSummary.h"
#include "network/core/BackgroundStep.h"
#include "network/core/SyncComparison.h"
#include "network/core/SyncFileIndex.h"
#include "ui_SyncCenter.h"

#include <QDebug>
#include <QEventLoop>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalBlocker>

bool SyncCenter::logsFileLine(qsizetype count)
{
    return count <= kLoggedFileLines;
}

void SyncCenter::logFurtherFiles(const char *word, qsizetype count)
{
    if (count > kLoggedFileLines)
        qDebug() << word << "... und" << count - kLoggedFileLines << "weitere";
}

std::shared_ptr<const SyncFileIndex> SyncCenter::indexOf(const std::shared_ptr<const SyncFileIndex> &made,
                                                        const QList<SyncFile> &files)
{
    return made && made->isOf(files) ? made : std::make_shared<const SyncFileIndex>(files);
}

QString SyncCenter::storedPathOfItem(const QTableWidgetItem *item)
{
    return item ? item->data(Qt::UserRole).toString().trimmed() : QString();
}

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

void SyncCenter::on_pushButton_downloadFiles_clicked()
{
    if (m_actionRunning)
        return;
    m_actionRunning = true;
    const auto done = qScopeGuard([this] { m_actionRunning = false; });
    settleSorts();
    QTableWidget *table = ui->tableWidget_filesForSyncing;
    const std::shared_ptr<const SyncFileIndex> downloads = indexOf(m_downloadIndex, downloadCandidates);
    const std::shared_ptr<const SyncFileIndex> uploads = indexOf(m_uploadIndex, uploadCandidates);
    const QString cloud = SyncComparison::cloudText();
    const QString local = SyncComparison::localText();
    const QString newerInCloud = SyncComparison::newerInCloudText();
    const QString newerOnDevice = SyncComparison::newerOnDeviceText();
    const QString localOnly = SyncComparison::localOnlyText();
    QList<const SyncFile *> toDownload;
    QList<const SyncFile *> toUpload;
    {
        // The rows are unticked in one pass, the table drawn anew once; the main window hears
        // of it once, below.
        const QSignalBlocker quiet(table);
        const QSignalBlocker quietRows(table->model());
        const auto drawn = qScopeGuard([table] { table->viewport()->update(); });
        for (int row = 0; row < table->rowCount(); ++row) {
            QTableWidgetItem *name = table->item(row, 0);
            const QTableWidgetItem *location = table->item(row, 2);
            const QTableWidgetItem *comparison = table->item(row, 3);
            if (!location)
                return;
            if (!comparison) {
                qDebug() << "kein TimeItem in on_pushButton_downloadFiles_clicked" << (name ? name->text() : QString());
                return;
            }
            const QString path = storedPathOfItem(name);
            if (name && name->checkState() == Qt::Checked) {
                const QString where = location->text();
                const QString state = comparison->text();
                if (where == cloud || state == newerInCloud) {
                    if (const SyncFile *file = downloads->find(path, name->text())) {
                        toDownload << file;
                        if (logsFileLine(toDownload.size()))
                            qDebug() << "files4Download" << file->fileName;
                    }
                }
                if (where == local || state == newerOnDevice || state == localOnly) {
                    if (const SyncFile *file = uploads->find(path, name->text())) {
                        toUpload << file;
                        if (logsFileLine(toUpload.size()))
                            qDebug() << "files4Upload" << file->fileName;
                    }
                }
            }
            if (name && (name->flags() & Qt::ItemIsUserCheckable))
                name->setCheckState(Qt::Unchecked);
        }
    }
    tablesChanged_emitSignal(nullptr);
    logFurtherFiles("files4Download", toDownload.size());
    logFurtherFiles("files4Upload", toUpload.size());
    // The ticked files are copied off the window's thread (a long list takes a while); the
    // lists they are in are held until then. The window waits for them in its event loop.
    const auto copied = [](const QList<const SyncFile *> &picked) {
        QList<SyncFile> files;
        files.reserve(picked.size());
        for (const SyncFile *file : picked)
            files << *file;
        return files;
    };
    QList<SyncFile> files4Download;
    QList<SyncFile> files4Upload;
    {
        const QList<SyncFile> heldDownloads = downloadCandidates;
        const QList<SyncFile> heldUploads = uploadCandidates;
        QEventLoop copying;
        BackgroundStep step;
        step.start(
            [&] {
                files4Download = copied(toDownload);
                files4Upload = copied(toUpload);
                toDownload = {};
                toUpload = {};
            },
            [&copying] { copying.quit(); });
        copying.exec();
    }
    if (!files4Download.isEmpty())
        runDownload(std::move(files4Download), files4Upload);
    else if (!files4Upload.isEmpty())
        runUpload(files4Upload);
    emit signalSyncCenter_downloadDone();
}

QList<SyncFile> SyncCenter::tickedDatabaseFiles(QTableWidget *table, const char *logWord)
{
    settleSorts();
    QList<SyncFile> files;
    {
        const QSignalBlocker quiet(table);
        const QSignalBlocker quietRows(table->model());
        const auto drawn = qScopeGuard([table] { table->viewport()->update(); });
        for (int row = 0; row < table->rowCount(); ++row) {
            QTableWidgetItem *name = table->item(row, 0);
            if (!name)
                continue;
            if (name->checkState() == Qt::Checked) {
                SyncFile file;
                file.fileName = name->text();
                const QTableWidgetItem *date = table->item(row, 1);
                file.lastModified = date ? date->text() : QString();
                file.path = storedPathOfItem(name);
                files << file;
                if (logsFileLine(files.size()))
                    qDebug() << logWord << file.fileName;
            }
            if (name->flags() & Qt::ItemIsUserCheckable)
                name->setCheckState(Qt::Unchecked);
        }
    }
    tablesChanged_emitSignal(nullptr);
    logFurtherFiles(logWord, files.size());
    return files;
}

void SyncCenter::downloadDatabases(QTableWidget *table, const char *logWord)
{
    if (m_actionRunning)
        return;
    m_actionRunning = true;
    const auto done = qScopeGuard([this] { m_actionRunning = false; });

    const QList<SyncFile> files = tickedDatabaseFiles(table, logWord);
    if (table == ui->tableWidget_communityDatabases) {
        qDebug() << "Anzahl Dateien für Download:" << files.size();
        for (qsizetype i = 0; i < files.size() && logsFileLine(i + 1); ++i)
            qDebug() << "Download-Datei:" << files.at(i).fileName << files.at(i).lastModified;
        logFurtherFiles("Download-Datei:", files.size());
    }
    runDownload(files, {});
    emit signalSyncCenter_downloadDone();
}

void SyncCenter::on_pushButton_downloadFactoryDatabases_clicked()
{
    downloadDatabases(ui->tableWidget_factoryDatabases, "files4DownloadFactoryDB");
}

void SyncCenter::on_pushButton_downloadCommunityDatabases_clicked()
{
    downloadDatabases(ui->tableWidget_communityDatabases, "files4DownloadCommunityDB");
}

void SyncCenter::runDownload(QList<SyncFile> files4Download, QList<SyncFile> files4Upload)
{
    QPointer<NetworkManagerDownloadUniversal> worker = new NetworkManagerDownloadUniversal(this);
    worker->setRegKey(regKey);

    QEventLoop loop;
    connect(worker, &NetworkManagerDownloadUniversal::finished, &loop, &QEventLoop::quit);
    connect(worker, &NetworkManagerDownloadUniversal::finished, this, [this, worker, files4Upload] {
        if (worker)
            worker->deleteLater();
        beginFileListRefresh();
        ui->checkBox_selectAll_filesDownload->setChecked(false);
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
    worker->enqueueFiles(std::move(files4Download));
    loop.exec();

    // One message for the whole run: the count and the first few files, every file in its detail.
    if (worker)
        TransferSummary::show(worker->report(), worker->fileCount(), this);
}

void SyncCenter::runUpload(QList<SyncFile> files4Upload)
{
    qDebug() << "runUpload(QList<SyncFile> files4Upload)" << files4Upload.size();
    auto *worker = new NetworkManagerUploadUniversal(this);
    worker->setRegKey(regKey);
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
