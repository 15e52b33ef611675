#pragma once

#include "network/core/SyncComparison.h"

#include <QBrush>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

// Rows of one of the sync centre's tables made ready before they are shown. A row is kept as
// its texts, colour and state (made wherever the rows are, also away from the window's thread);
// the table's model (SyncTableModel) answers its cells from these rows, keeping no copies and
// no item per cell, so that the rows of a long list cost little more than their texts.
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
        // A hash of what makes it the same file in the same state from one list to the next
        // (sameFileAndState), made with the row: a refresh keeps the ticks of rows still there.
        size_t key = 0;
    };
    // Name, location, state and stored path are the same: a file whose state changed asks to be
    // ticked anew.
    static bool sameFileAndState(const Row &a, const Row &b);
    static size_t keyOf(const Row &row);

    // Rows in a table's order as pointers to them (kept alive with their blocks), no copies:
    // what a sort of the table, or an action on its ticked rows, works on away from the window's
    // thread.
    struct Shown
    {
        std::vector<const Row *> rows;
        std::vector<std::shared_ptr<const std::vector<Row>>> blocks;
    };
    // The order of `shown` sorted by `column` and `order` (by the cell's text, rows of equal text
    // keeping their order): for each place, the row of `shown` that stands there. Any thread.
    static std::vector<int> order(const Shown &shown, int column, Qt::SortOrder order);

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

    // The rows made, for the table that shows them (which keeps them alive as long as it does).
    std::shared_ptr<const std::vector<Row>> block() const { return m_rows; }

private:
    int m_columns = 6;
    std::shared_ptr<std::vector<Row>> m_rows;
    // The brushes of the colours met so far, the last one used last.
    QString m_syncedColour = SyncComparison::syncedColour();
    QStringList m_brushColours;
    QList<QBrush> m_brushes;
};
