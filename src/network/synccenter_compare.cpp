// The sync centre's comparison of the cloud list with this device: the local scan, the three
// comparisons (own files, factory and community databases) and the rows they add. A list is
// read, compared and its rows are made off the window's thread (already in the order of each
// table's sort); the tables are then given their rows, one table per turn of the event loop, so
// that even the longest list the server may send never holds the window for long, and a row
// costs no more memory than its texts.
#include "network/SyncCenter.h"

#include "app/core/AppPaths.h"
#include "app/core/GlobalValues.h"
#include "network/SyncTableModel.h"
#include "network/SyncTableRows.h"
#include "network/core/BackgroundStep.h"
#include "network/core/SyncFileIndex.h"
#include "network/core/SyncComparison.h"
#include "ui_SyncCenter.h"

#include <QHeaderView>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>

#include <array>
#include <memory>
#include <utility>

// One comparison on its way to the tables.
struct SyncCenter::PreparedList
{
    bool cached = false;  // the last list compared anew
    int generation = 0;
    QByteArray body;      // the list reply
    bool readable = false;
    qsizetype refused = 0;  // names the list gave that may not become files
    QList<SyncFile> local;
    SyncComparison::OwnFiles own;
    // The look-ups of the lists, made with them.
    std::shared_ptr<const SyncFileIndex> cloudIndex;
    std::shared_ptr<const SyncFileIndex> localIndex;
    std::shared_ptr<const SyncFileIndex> downloadIndex;
    std::shared_ptr<const SyncFileIndex> uploadIndex;
    std::array<SyncTableRows, SyncTableRows::kTableCount> tables;
    // The column (-1: none) and order each table is sorted by; its rows are made in that order.
    std::array<int, SyncTableRows::kTableCount> sortColumns{};
    std::array<Qt::SortOrder, SyncTableRows::kTableCount> sortOrders{};
    // The table whose turn it is.
    int table = 0;
};

void SyncCenter::dropFileLists()
{
    struct Dropped
    {
        std::array<QList<SyncFile>, 5> lists;
        std::array<std::shared_ptr<const SyncFileIndex>, 4> indexes;
    };
    auto old = std::make_shared<Dropped>();
    old->lists = {std::exchange(localFiles, {}), std::exchange(cloudFiles, {}), std::exchange(downloadCandidates, {}),
                  std::exchange(uploadCandidates, {}), std::exchange(syncedFiles, {})};
    old->indexes = {std::exchange(m_cloudIndex, {}), std::exchange(m_localIndex, {}), std::exchange(m_downloadIndex, {}),
                    std::exchange(m_uploadIndex, {})};
    auto *dropping = new BackgroundStep(this);
    dropping->start(
        // The room is given back when the next list is compared (see compareAside): trimming
        // the allocator now would hold the window thread's allocations while the reply comes in.
        [old] { *old = Dropped(); },
        [dropping] { dropping->deleteLater(); });
}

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
    prepared->body = cached ? lastReplyBody : body;
    // A new list replaces the last one: the last one is let go now, not after the new one has
    // been read (a failed list stamps no time, so the cache is not asked for before a good one).
    if (!cached)
        lastReplyBody.clear();
    for (int which = 0; which < SyncTableRows::kTableCount; ++which) {
        prepared->tables[which] = SyncTableRows(model(which)->columnCount());
        if (!wantedSort(which, &prepared->sortColumns[which], &prepared->sortOrders[which]))
            prepared->sortColumns[which] = -1;
    }
    const QString dataFolder = AppPaths::dataFolder();
    const bool enabled = GlobalValues::syncDatabasesEnabled();
    auto *step = new BackgroundStep(this);
    step->start(
        [prepared, dataFolder, enabled] {
            // What the last lists took goes back to the system before the new ones are made, and
            // what the comparison let go when it is done.
            BackgroundStep::returnFreedMemory();
            const auto trimmed = qScopeGuard([] { BackgroundStep::returnFreedMemory(); });
            SyncComparison::CloudList list = SyncComparison::readCloudList(prepared->body);
            prepared->readable = list.readable;
            prepared->refused = list.refused.size();
            if (!list.readable)
                return;
            prepared->local = SyncComparison::scanLocalFiles(dataFolder, enabled);
            // One part after the other, each let go before the next, so that a long list is
            // held in few copies at a time.
            SyncComparison::CloudEntries entries = SyncComparison::splitByPrefix(std::move(list), enabled);
            // The database tables first, so that their entries are gone before the own files
            // are compared.
            SyncTableRows &factory = prepared->tables[SyncTableRows::FactoryDatabases];
            factory.reserve(entries.factory.size());
            SyncComparison::forEachFactoryDatabaseRow(entries.factory, prepared->local,
                                                      [&factory](SyncComparison::Row &&row) { factory.add(row); });
            entries.factory = {};
            SyncTableRows &community = prepared->tables[SyncTableRows::CommunityDatabases];
            community.reserve(entries.community.size());
            SyncComparison::forEachCommunityDatabaseRow(entries.community, prepared->local,
                                                        [&community](SyncComparison::Row &&row) { community.add(row); });
            entries.community = {};
            prepared->own = SyncComparison::compareOwnFiles(std::exchange(entries.own, {}), prepared->local);
            const SyncComparison::OwnFiles &own = prepared->own;
            prepared->cloudIndex = std::make_shared<const SyncFileIndex>(own.cloudFiles);
            prepared->localIndex = std::make_shared<const SyncFileIndex>(prepared->local);
            prepared->downloadIndex = std::make_shared<const SyncFileIndex>(own.downloadCandidates);
            prepared->uploadIndex = std::make_shared<const SyncFileIndex>(own.uploadCandidates);
            // Room for every row at once (a few more than come are given back below).
            prepared->tables[SyncTableRows::OwnFiles].reserve(
                own.downloadCandidates.size() + own.uploadCandidates.size() + own.syncedFiles.size()
                + own.notUploadable.size() + own.notDownloadable.size());
            prepared->tables[SyncTableRows::Removal].reserve(own.cloudFiles.size() + prepared->local.size());
            // In the order of the passes; an own file of the factory table's kind is left out, as
            // the factory comparison fills that table anew.
            const auto add = [&prepared](SyncComparison::Row &&row) {
                const SyncTableRows::Table which = SyncTableRows::tableOf(row.file.action);
                if (which != SyncTableRows::FactoryDatabases)
                    prepared->tables[which].add(row);
            };
            SyncComparison::forEachOwnFileRow(own.downloadCandidates, own.uploadCandidates, own.cloudFiles,
                                              prepared->local, own.syncedFiles, add);
            for (SyncComparison::Row &row : SyncComparison::notUploadableRows(own.notUploadable))
                add(std::move(row));
            for (SyncComparison::Row &row : SyncComparison::notDownloadableRows(own.notDownloadable))
                add(std::move(row));
            for (int which = 0; which < SyncTableRows::kTableCount; ++which) {
                prepared->tables[which].sortBy(prepared->sortColumns[which], prepared->sortOrders[which]);
                prepared->tables[which].squeeze();
            }
        },
        [this, step, prepared] {
            step->deleteLater();
            if (prepared->generation != m_listGeneration)
                return;  // cancelled, or a newer request is under way
            if (!prepared->readable && prepared->cached) {
                m_applyingCache = false;
                return;
            }
            if (!prepared->readable) {
                m_readingList = false;
                m_refreshFailure = tr("die Antwort des Servers ist keine Dateiliste");
                completeFileListRefreshCycle();
                return;
            }
            dropFileLists();
            const SyncComparison::OwnFiles &own = prepared->own;
            localFiles = prepared->local;
            cloudFiles = own.cloudFiles;
            downloadCandidates = own.downloadCandidates;
            uploadCandidates = own.uploadCandidates;
            syncedFiles = own.syncedFiles;
            m_cloudIndex = std::move(prepared->cloudIndex);
            m_localIndex = std::move(prepared->localIndex);
            m_downloadIndex = std::move(prepared->downloadIndex);
            m_uploadIndex = std::move(prepared->uploadIndex);
            if (!prepared->cached) {
                // The body is kept as it came; the cached refresh reads it anew.
                lastReplyBody = prepared->body;
                lastRefusedCount = prepared->refused;
            }
            prepared->body.clear();
            prepared->local.clear();
            prepared->own = SyncComparison::OwnFiles();
            showPrepared(prepared);
        });
}

void SyncCenter::showPrepared(const std::shared_ptr<PreparedList> &prepared)
{
    if (!ui || prepared->generation != m_listGeneration)
        return;  // a newer request: the newer list fills the tables
    // The tables in the order of the comparisons: own files, archives, removal, factory and
    // community databases, one per turn. A table's old rows are freed off the window's thread.
    const int which = prepared->table;
    beginTableFill(which);
    releaseAside(model(which)->replaceRows(prepared->tables[which]));
    endTableFill(which, prepared->sortColumns[which], prepared->sortOrders[which]);
    prepared->tables[which] = SyncTableRows();
    ++prepared->table;
    if (prepared->table == SyncTableRows::kTableCount) {
        applyFileListSyncToolButtonStyle();
        if (prepared->cached) {
            m_applyingCache = false;
            tablesChanged_emitSignal();
        } else {
            m_readingList = false;
            completeFileListRefreshCycle();
        }
        return;
    }
    QTimer::singleShot(0, this, [this, prepared] { showPrepared(prepared); });
}
