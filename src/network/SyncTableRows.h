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
// each item reads its texts from the row it belongs to instead of keeping copies of its own. So
// the rows of a long list cost little memory and fill the table in short steps.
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
        QString toolTip;  // the state of a row that cannot be ticked
        QBrush foreground;
        bool onDevice = false;  // green, disabled, no box
        bool tickable = true;
    };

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

    // Appends the rows from `first` on, at most `count` (all when negative), to the table (the
    // window's thread), making their items; returns how many went in. The table tells nothing
    // per row (no itemChanged); its sorting is left to the caller (begin/finishFill).
    qsizetype appendTo(QTableWidget *table, qsizetype first = 0, qsizetype count = -1) const;

    // A fill in steps: while it runs the table's sorting is off when the table is sorted by one
    // of its columns (a sorted table would place every new cell of that column itself); the
    // table is emptied a part at a time (clearStep). At the end sorting is switched on again:
    // when the rows were put in the order of the table's sort indicator (`sortedColumn`,
    // `sortedOrder`: sortBy) and the indicator is still there, the table is not sorted again;
    // otherwise it sorts itself as usual.
    struct Fill
    {
        bool sortingOff = false;
    };
    static Fill beginFill(QTableWidget *table);
    // Removes up to `rows` rows from the end of the table; true when it is empty.
    static bool clearStep(QTableWidget *table, qsizetype rows);
    static void finishFill(QTableWidget *table, const Fill &fill, int sortedColumn, Qt::SortOrder sortedOrder);

private:
    int m_columns = 6;
    std::shared_ptr<std::vector<Row>> m_rows;
    // The brushes of the colours met so far, the last one used last.
    QString m_syncedColour = SyncComparison::syncedColour();
    QStringList m_brushColours;
    QList<QBrush> m_brushes;
};
