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

void SyncCenter::compareOwnFiles(const QByteArray &reply)
{
    const SyncComparison::OwnFiles own =
        SyncComparison::compareOwnFiles(parseCloudFileList(SyncComparison::ownFilesPrefix(), reply), localFiles);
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

void SyncCenter::compareFactoryDatabases(const QByteArray &reply)
{
    ui->tableWidget_factoryDatabases->setRowCount(0);
    const QList<SyncComparison::Row> rows = SyncComparison::factoryDatabaseRows(
        parseCloudFileList(SyncComparison::factoryDatabasesPrefix(), reply), localFiles);
    for (const SyncComparison::Row &row : rows)
        addSingleItemToListWidget(row.file, row.colour, row.onDevice);
}

void SyncCenter::compareCommunityDatabases(const QByteArray &reply)
{
    const QList<SyncComparison::Row> rows = SyncComparison::communityDatabaseRows(
        parseCloudFileList(SyncComparison::communityPrefix(), reply), localFiles);
    ui->tableWidget_communityDatabases->setRowCount(0);
    for (const SyncComparison::Row &row : rows)
        addSingleItemToListWidget(row.file, row.colour, row.onDevice);
}
