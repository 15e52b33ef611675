// The sync centre's transfers: the own-files page's "Sync" (downloads, then uploads), the two
// database pages' "Download", and the runners that hand lists to the transfer workers.
#include "network/SyncCenter.h"

#include "app/Prompt.h"
#include "network/NetworkManagerDownloadUniversal.h"
#include "network/NetworkManagerUploadUniversal.h"
#include "network/core/SyncComparison.h"
#include "ui_SyncCenter.h"

#include <QDebug>
#include <QEventLoop>
#include <QPointer>
#include <QScopeGuard>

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

    QList<SyncFile> files4Download;
    QList<SyncFile> files4Upload;
    QTableWidget *table = ui->tableWidget_filesForSyncing;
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
            SyncFile file;
            if ((where == SyncComparison::cloudText() || state == SyncComparison::newerInCloudText())
                && tryFindSyncFile(downloadCandidates, path, name->text(), &file)) {
                files4Download << file;
                qDebug() << "files4Download" << file.fileName;
            }
            if ((where == SyncComparison::localText() || state == SyncComparison::newerOnDeviceText()
                 || state == SyncComparison::localOnlyText())
                && tryFindSyncFile(uploadCandidates, path, name->text(), &file)) {
                files4Upload << file;
                qDebug() << "files4Upload" << file.fileName;
            }
        }
        if (name && (name->flags() & Qt::ItemIsUserCheckable))
            name->setCheckState(Qt::Unchecked);
    }

    if (!files4Download.isEmpty())
        runDownload(files4Download, files4Upload);
    else if (!files4Upload.isEmpty())
        runUpload(files4Upload);
    emit signalSyncCenter_downloadDone();
}

QList<SyncFile> SyncCenter::tickedDatabaseFiles(QTableWidget *table, const char *logWord)
{
    QList<SyncFile> files;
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
            qDebug() << logWord << file.fileName;
        }
        if (name->flags() & Qt::ItemIsUserCheckable)
            name->setCheckState(Qt::Unchecked);
    }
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
        for (const SyncFile &file : files)
            qDebug() << "Download-Datei:" << file.fileName << file.lastModified;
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
    worker->enqueueFiles(files4Download);
    loop.exec();

    if (worker && !worker->failures().isEmpty())
        Prompt::warning(this, tr("QiVO"),
                        tr("These files could not be downloaded:\n\n") + worker->failures().join(QLatin1Char('\n')));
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
