#pragma once

#include "network/SyncTableRows.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <memory>
#include <vector>

// The rows of one of the sync centre's tables as its view shows them. It keeps each row as the
// texts, colour and state it was made with (SyncTableRows), shared with whoever made them, and
// beside them only its tick: a cell is answered from its row when the view asks for it, so that
// a list of hundreds of thousands of rows costs no more than its texts, and replacing or
// reordering every row is one short pass on the window's thread.
//
// Column 0 holds the name, the tick of a row that can be ticked, and (as Qt::UserRole) the
// file's stored path; the other columns are centred. A row of a file on this device is green
// and disabled, without a box; the state of a row that cannot be ticked (which says why) is its
// tool tip.
class SyncTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using Row = SyncTableRows::Row;

    // A table with the given column titles (columns past the sixth show nothing).
    explicit SyncTableModel(const QStringList &titles, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Only the tick of a row that can be ticked is set, in column 0.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Sorts the rows by the cell's text (rows of equal text keep their order), their ticks with
    // them, on the window's thread: for a table of a few rows (see SyncTableRows::order for a
    // long one).
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The row shown at `row` (0 <= row < rowCount()) and its tick.
    const Row &row(int row) const { return *m_rows[size_t(row)]; }
    Qt::CheckState checkState(int row) const;

    // Shows `rows` instead of the rows shown so far, each with the tick it was made with or, for a
    // row of the same file in the same state as a ticked one shown so far, ticked; gives back the
    // rows let go, whose last copies the caller may free away from the window's thread.
    SyncTableRows::Shown replaceRows(const SyncTableRows &rows);
    // Shows `rows` after the rows shown so far.
    void appendRows(const SyncTableRows &rows);
    // The rows shown, in their order (pointers, kept alive with their blocks): what a sort away
    // from the window's thread works on.
    SyncTableRows::Shown shown() const;
    // Puts the rows in the order `origin` gives (row i becomes the one that stood at
    // origin[i]), their ticks with them; an order of another length is ignored.
    void reorder(const std::vector<int> &origin);

    // Ticks or unticks every row that can be ticked, in one pass.
    void setAllTicks(Qt::CheckState state);
    // The rows that are ticked, in the table's order, each unticked on the way (one pass).
    SyncTableRows::Shown takeTicked();

signals:
    // A tick was set or taken (by the user, "All", or an action taking the ticked rows).
    void ticksChanged();

private:
    bool tickable(size_t row) const;
    void tellTicksChanged();

    QStringList m_titles;
    std::vector<const Row *> m_rows;
    std::vector<quint8> m_checks;
    std::vector<std::shared_ptr<const std::vector<Row>>> m_blocks;
};
