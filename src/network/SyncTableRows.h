#pragma once

#include "network/core/SyncComparison.h"

#include <QBrush>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class QTableWidget;

// Rows of one of the sync centre's tables made ready before they are shown. A row is kept as
// its texts, colour and state (made wherever the rows are, also away from the window's thread);
// its cells become items only when they go into the table, a part of the rows at a time, and
// each item reads its texts from the row it belongs to instead of keeping copies of its own (the
// table keeps the rows for as long as it has cells of them). So the rows of a long list cost
// little memory and fill the table in short steps.
class SyncTableRows
{
public:
    // The sync centre's five tables, by the action of a row.
    enum Table { OwnFiles, Archives, Removal, FactoryDatabases, CommunityDatabases };
    static constexpr int kTableCount = 5;
    // "archive", "remove", "factoryDatabase", "communityDatabase"; the own files for any other.
    static Table tableOf(const QString &action);

    // One row as its cells show it.
    struct Row
    {
        // Name, date, location, state, type, path: the cells of columns 0 to 5.
        std::array<QString, 6> texts;
        QBrush foreground;
        bool onDevice = false;  // green, disabled, no box
        bool tickable = true;  // else its state (which says why) is its tool tip
        Qt::CheckState check = Qt::Unchecked;  // the tick a tickable row comes in with
    };

    // The rows a table shows, in the table's order, as they were made: pointers to them (kept
    // alive with their blocks), no copies. Taken on the window's thread in one short pass; what a
    // sort of the table works on, away from it.
    struct Shown
    {
        std::vector<const Row *> rows;
        std::vector<std::shared_ptr<const std::vector<Row>>> blocks;
    };
    static Shown shownIn(const QTableWidget *table);
    // The rows of the table that are ticked, in the table's order, each unticked on the way
    // (window's thread; nobody hears of it, the caller draws the table anew). One short pass
    // that touches only the name cell of each row: what the rows are then looked up for can be
    // done away from the window's thread.
    static Shown takeTicked(QTableWidget *table);
    // The rows of `shown` in the order the table's own sort by `column` and `order` gives them
    // (by the cell's text, rows of equal text keeping their order), for a table of `columns`
    // columns; `origin` receives for each the row of the table it stood in. Any thread.
    static SyncTableRows sorted(const Shown &shown, int columns, int column, Qt::SortOrder order,
                                std::vector<int> *origin);
    // Gives each row the tick the table's row `origin[i]` has now (window's thread, before the
    // table is emptied): a tick set while the rows were being sorted is kept.
    void takeTicks(const QTableWidget *table, const std::vector<int> &origin);

    // Rows for a table of `columns` columns: cells past the last column are not made.
    explicit SyncTableRows(int columns = 6);

    // Adds one row: the name with its stored path, the date, location, state, type and path
    // cells; the colour of the row (green for a file on this device, which is disabled and has
    // no box), a box for a tickable row, and the state as tool tip of a row that cannot be ticked.
    void add(const SyncComparison::Row &row);
    qsizetype size() const { return m_rows ? qsizetype(m_rows->size()) : 0; }

    // Puts the rows in the order the table's own sort by `column` and `order` gives them (by the
    // cell's text, rows of equal text keeping their order), so that the table, filled in that
    // order, needs no sort of its own.
    void sortBy(int column, Qt::SortOrder order);
    // Makes room for `count` rows in all; gives back the room kept for further rows (once all
    // are added) where it is more than a little.
    void reserve(qsizetype count);
    void squeeze();

    // Appends the rows from `first` on, at most `count` (all when negative), to the table (the
    // window's thread), making their items; returns how many went in. The table tells nothing
    // per row (no itemChanged). The table's own sorting is to be off.
    qsizetype appendTo(QTableWidget *table, qsizetype first = 0, qsizetype count = -1) const;

    // Rows put into a table, and rows taken out of it, in one turn of the event loop.
    static constexpr qsizetype kRowsPerTurn = 2000;
    static constexpr qsizetype kRowsClearedPerTurn = 10000;
    // Removes up to `rows` rows from the end of the table; true when it is empty.
    static bool clearStep(QTableWidget *table, qsizetype rows);

private:
    int m_columns = 6;
    std::shared_ptr<std::vector<Row>> m_rows;
    // The brushes of the colours met so far, the last one used last.
    QString m_syncedColour = SyncComparison::syncedColour();
    QStringList m_brushColours;
    QList<QBrush> m_brushes;
};
