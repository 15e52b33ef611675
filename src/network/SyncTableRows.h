#pragma once

#include "network/core/SyncComparison.h"

#include <QList>

#include <array>

class QTableWidget;
class QTableWidgetItem;

// Rows of one of the sync centre's tables made ready before they are shown: the items of
// each row are made wherever the rows are (also away from the window's thread, as nothing
// shows them yet), and then go into the table in one pass on the window's thread. Items
// that never reach a table are deleted with the rows.
class SyncTableRows
{
public:
    // The sync centre's five tables, by the action of a row.
    enum Table { OwnFiles, Archives, Removal, FactoryDatabases, CommunityDatabases };
    static constexpr int kTableCount = 5;
    // "archive", "remove", "factoryDatabase", "communityDatabase"; the own files for any other.
    static Table tableOf(const QString &action);

    // Rows for a table of `columns` columns: cells past the last column are not made.
    explicit SyncTableRows(int columns = 6);
    ~SyncTableRows();
    SyncTableRows(SyncTableRows &&other) noexcept;
    SyncTableRows &operator=(SyncTableRows &&other) noexcept;
    SyncTableRows(const SyncTableRows &) = delete;
    SyncTableRows &operator=(const SyncTableRows &) = delete;

    // Makes the items of one row: the name with its stored path, the date, location, state,
    // type and path cells; the colour of the row (green for a file on this device, which is
    // disabled and has no box), a box for a tickable row, and the state as tool tip of a row
    // that cannot be ticked.
    void add(const SyncComparison::Row &row);
    qsizetype size() const { return m_rows.size(); }

    // Appends the rows to the table (the window's thread), which takes the items: sorting is
    // off while they go in, so each cell lands in its row, and the table is sorted once at the
    // end; the table tells nothing per row (no itemChanged).
    void appendTo(QTableWidget *table);

private:
    void clear();

    int m_columns = 6;
    QList<std::array<QTableWidgetItem *, 6>> m_rows;
};
