// The sync centre's comparison of the cloud list with this device: the local scan, the three
// comparisons (own files, factory and community databases) and the rows they add.
#include "network/SyncCenter.h"

#include "app/core/AppPaths.h"
#include "app/core/GlobalValues.h"
#include "network/core/SyncComparison.h"
#include "ui_SyncCenter.h"

QList<SyncFile> SyncCenter::scanLocalSyncFiles() const
{
    return SyncComparison::scanLocalFiles(AppPaths::dataFolder(), GlobalValues::syncDatabasesEnabled());
}

void SyncCenter::showOwnFiles(const SyncComparison::OwnFiles &own)
{
    cloudFiles = own.cloudFiles;
    downloadCandidates += own.downloadCandidates;
    uploadCandidates += own.uploadCandidates;
    syncedFiles += own.syncedFiles;

    ui->tableWidget_filesForSyncing->setRowCount(0);
    ui->tableWidget_archivesInCloud->setRowCount(0);
    ui->tableWidget_removeFilesFromServer->setRowCount(0);
    fillOwnFileTables(downloadCandidates, uploadCandidates, cloudFiles, localFiles, syncedFiles);
}

void SyncCenter::fillOwnFileTables(QList<SyncFile> downloads, QList<SyncFile> uploads, QList<SyncFile> cloud,
                                   QList<SyncFile> local, QList<SyncFile> synced)
{
    const QList<SyncComparison::Row> rows = SyncComparison::ownFileRows(downloads, uploads, cloud, local, synced);
    for (const SyncComparison::Row &row : rows)
        addSingleItemToListWidget(row.file, row.colour, row.onDevice);
}

void SyncCenter::showDatabaseRows(QTableWidget *table, const QList<SyncComparison::Row> &rows)
{
    table->setRowCount(0);
    for (const SyncComparison::Row &row : rows)
        addSingleItemToListWidget(row.file, row.colour, row.onDevice);
}

void SyncCenter::showComparison(const SyncComparison::Comparison &comparison)
{
    // In this order: an own file that belongs to the factory table is dropped again when that
    // table is filled.
    showOwnFiles(comparison.own);
    showDatabaseRows(ui->tableWidget_factoryDatabases, comparison.factoryRows);
    showDatabaseRows(ui->tableWidget_communityDatabases, comparison.communityRows);
    applyFileListSyncToolButtonStyle();
}
