// The sync centre's comparison of the cloud list with this device: the local scan, the three
// comparisons (own files, factory and community databases) and the rows they add. A list is
// compared and its rows are made off the window's thread; the tables are then filled one group
// per turn of the event loop, so a long list never holds the window for long.
#include "network/SyncCenter.h"

#include "app/core/AppPaths.h"
#include "app/core/GlobalValues.h"
#include "network/SyncTableRows.h"
#include "network/core/BackgroundStep.h"
#include "network/core/SyncComparison.h"
#include "ui_SyncCenter.h"

#include <QTimer>

#include <array>
#include <memory>

// One comparison on its way to the tables.
struct SyncCenter::PreparedList
{
    bool cached = false;  // the last list compared anew
    int generation = 0;
    SyncComparison::CloudList list;
    QList<SyncFile> local;
    SyncComparison::OwnFiles own;
    std::array<SyncTableRows, SyncTableRows::kTableCount> tables;
};

QList<SyncFile> SyncCenter::scanLocalSyncFiles() const
{
    return SyncComparison::scanLocalFiles(AppPaths::dataFolder(), GlobalValues::syncDatabasesEnabled());
}

void SyncCenter::fillOwnFileTables(QList<SyncFile> downloads, QList<SyncFile> uploads, QList<SyncFile> cloud,
                                   QList<SyncFile> local, QList<SyncFile> synced)
{
    appendRows(SyncComparison::ownFileRows(downloads, uploads, cloud, local, synced));
}

void SyncCenter::compareAside(const QByteArray &body, bool cached)
{
    auto prepared = std::make_shared<PreparedList>();
    prepared->cached = cached;
    prepared->generation = m_listGeneration;
    for (int which = 0; which < SyncTableRows::kTableCount; ++which)
        prepared->tables[which] = SyncTableRows(table(which)->columnCount());
    const SyncComparison::CloudList last = cached ? lastList : SyncComparison::CloudList();
    const QString dataFolder = AppPaths::dataFolder();
    const bool enabled = GlobalValues::syncDatabasesEnabled();
    auto *step = new BackgroundStep(this);
    step->start(
        [prepared, body, last, dataFolder, enabled] {
            prepared->list = prepared->cached ? last : SyncComparison::readCloudList(body);
            if (!prepared->list.readable)
                return;
            prepared->local = SyncComparison::scanLocalFiles(dataFolder, enabled);
            const SyncComparison::Comparison comparison = SyncComparison::compare(prepared->list, prepared->local, enabled);
            prepared->own = comparison.own;
            const SyncComparison::OwnFiles &own = comparison.own;
            // In the order of the passes; an own file of the factory table's kind is left out, as
            // the factory comparison fills that table anew.
            QList<SyncComparison::Row> rows = SyncComparison::ownFileRows(
                own.downloadCandidates, own.uploadCandidates, own.cloudFiles, prepared->local, own.syncedFiles);
            rows += SyncComparison::notUploadableRows(own.notUploadable);
            for (const SyncComparison::Row &row : std::as_const(rows)) {
                const SyncTableRows::Table which = SyncTableRows::tableOf(row.file.action);
                if (which != SyncTableRows::FactoryDatabases)
                    prepared->tables[which].add(row);
            }
            for (const SyncComparison::Row &row : comparison.factoryRows)
                prepared->tables[SyncTableRows::FactoryDatabases].add(row);
            for (const SyncComparison::Row &row : comparison.communityRows)
                prepared->tables[SyncTableRows::CommunityDatabases].add(row);
        },
        [this, step, prepared] {
            step->deleteLater();
            if (prepared->generation != m_listGeneration)
                return;  // cancelled, or a newer request is under way
            if (!prepared->list.readable) {
                m_readingList = false;
                m_refreshFailure = tr("die Antwort des Servers ist keine Dateiliste");
                completeFileListRefreshCycle();
                return;
            }
            showPrepared(prepared, 0);
        });
}

void SyncCenter::showPrepared(const std::shared_ptr<PreparedList> &prepared, int stage)
{
    if (prepared->generation != m_listGeneration || !ui)
        return;
    const auto refill = [prepared, this](int which) {
        QTableWidget *shown = table(which);
        shown->setRowCount(0);
        prepared->tables[which].appendTo(shown);
    };
    if (stage == 0) {
        const SyncComparison::OwnFiles &own = prepared->own;
        localFiles = prepared->local;
        cloudFiles = own.cloudFiles;
        downloadCandidates = own.downloadCandidates;
        uploadCandidates = own.uploadCandidates;
        syncedFiles = own.syncedFiles;
        if (!prepared->cached)
            lastList = std::move(prepared->list);
    }
    // The tables in the order of the comparisons: own files, archives, removal, factory and
    // community databases.
    refill(stage);
    if (stage == SyncTableRows::kTableCount - 1) {
        applyFileListSyncToolButtonStyle();
        if (prepared->cached) {
            m_applyingCache = false;
            tablesChanged_emitSignal(nullptr);
        } else {
            m_readingList = false;
            completeFileListRefreshCycle();
        }
        return;
    }
    QTimer::singleShot(0, this, [this, prepared, stage] { showPrepared(prepared, stage + 1); });
}
