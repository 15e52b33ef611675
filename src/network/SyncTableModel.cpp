/*
 * Answers a view's questions about a flat table from pointers to shared, unchanging rows, and
 * keeps just the ticks itself. m_rows and m_checks run in parallel, so whatever adds, replaces or
 * reorders rows has to change both together, while m_blocks holds the vectors those pointers lead
 * into. Rows arrive through replaceRows or appendRows, a sort reaches them as a list of places
 * given to reorder, and takeTicked hands the ticked ones to an action. Changes of the rows are
 * wrapped in the model signals that keep the view's indexes right.
 */
#include "network/SyncTableModel.h"

#include "app/core/OutsideText.h"

#include <QMultiHash>

#include <algorithm>

SyncTableModel::SyncTableModel(const QStringList &titles, QObject *parent)
    : QAbstractTableModel(parent)
    , m_titles(titles)
{
}

int SyncTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SyncTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_titles.size());
}

// The row must be in range, as nothing is checked here. A row on this device counts as untickable
// whatever its tickable flag says.
bool SyncTableModel::tickable(size_t row) const
{
    const Row &shown = *m_rows[row];
    return shown.tickable && !shown.onDevice;
}

Qt::CheckState SyncTableModel::checkState(int row) const
{
    return row >= 0 && size_t(row) < m_checks.size() ? Qt::CheckState(m_checks[size_t(row)]) : Qt::Unchecked;
}

QVariant SyncTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= m_rows.size() || index.column() >= columnCount())
        return QVariant();
    const size_t place = size_t(index.row());
    const int column = index.column();
    const Row &row = *m_rows[place];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // A row has six texts, so a seventh titled column shows empty cells.
        return column < int(row.texts.size()) ? QVariant(row.texts[size_t(column)]) : QVariant();
    case Qt::CheckStateRole:
        // An invalid value, unlike Unchecked, makes the view draw no box at all.
        return column == 0 && tickable(place) ? QVariant(int(m_checks[place])) : QVariant();
    case Qt::ForegroundRole:
        return row.foreground;
    case Qt::TextAlignmentRole:
        return column == 0 ? QVariant() : QVariant(int(Qt::AlignCenter));
    case Qt::UserRole:
        return column == 0 ? QVariant(row.texts[5]) : QVariant();
    case Qt::ToolTipRole:
        // The state of a row that cannot be ticked says why; it may be longer than its cell.
        return row.tickable || row.onDevice ? QVariant() : QVariant(OutsideText::toolTip(row.texts[3]));
    default:
        return QVariant();
    }
}

bool SyncTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != 0 || size_t(index.row()) >= m_rows.size())
        return false;
    const size_t place = size_t(index.row());
    if (!tickable(place))
        return false;
    const auto state = quint8(Qt::CheckState(value.toInt()) == Qt::Checked ? Qt::Checked : Qt::Unchecked);
    if (m_checks[place] == state)
        return true;
    m_checks[place] = state;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit ticksChanged();
    return true;
}

Qt::ItemFlags SyncTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || size_t(index.row()) >= m_rows.size())
        return Qt::NoItemFlags;
    const Row &row = *m_rows[size_t(index.row())];
    // Without ItemIsEnabled the view greys the row and lets no click tick it.
    if (row.onDevice)
        return Qt::ItemIsSelectable;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (index.column() == 0 && row.tickable)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant SyncTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_titles.size())
        return m_titles.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void SyncTableModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount() || column >= 6)
        return;
    reorder(SyncTableRows::order(shown(), column, order));
}

SyncTableRows::Shown SyncTableModel::replaceRows(const SyncTableRows &rows)
{
    // The ticks of the rows that are still there stay: a list refreshed after a transfer, or on
    // coming back to the page, keeps what the user has ticked. The ticked rows are found by the
    // key each row was made with, and compared whole.
    QMultiHash<size_t, const Row *> ticked;
    // Collected before the rows are let go. The tickable test matters because a row can carry a
    // tick it came in with and yet have no box.
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_checks[i] == Qt::Checked && tickable(i))
            ticked.insert(m_rows[i]->key, m_rows[i]);
    }
    // Several ticked rows can share a key, by chance or as duplicates, so the loop walks the
    // entries of that key until one matches in full.
    const auto wasTicked = [&ticked](const Row &row) {
        for (auto it = ticked.constFind(row.key); it != ticked.constEnd() && it.key() == row.key; ++it) {
            if (SyncTableRows::sameFileAndState(*it.value(), row))
                return true;
        }
        return false;
    };
    // The old rows stay alive (in `old`) until the new ones have their ticks.
    SyncTableRows::Shown old;
    beginResetModel();
    // The pointers in `ticked` lead into the old blocks, so both go to `old` rather than being
    // freed; the lookups below still read them.
    old.rows = std::exchange(m_rows, {});
    old.blocks = std::exchange(m_blocks, {});
    m_checks = {};
    if (const std::shared_ptr<const std::vector<Row>> block = rows.block(); block && !block->empty()) {
        m_rows.reserve(block->size());
        m_checks.reserve(block->size());
        for (const Row &row : *block) {
            m_rows.push_back(&row);
            const bool kept = !ticked.isEmpty() && row.tickable && !row.onDevice && wasTicked(row);
            m_checks.push_back(quint8(row.check == Qt::Checked || kept ? Qt::Checked : Qt::Unchecked));
        }
        m_blocks.push_back(block);
    }
    endResetModel();
    return old;
}

void SyncTableModel::appendRows(const SyncTableRows &rows)
{
    const std::shared_ptr<const std::vector<Row>> block = rows.block();
    if (!block || block->empty())
        return;
    const int first = int(m_rows.size());
    // The last row is inclusive: with 3 rows shown and a block of 2, the new ones are 3 to 4.
    beginInsertRows(QModelIndex(), first, first + int(block->size()) - 1);
    // One hold on a block keeps all its rows alive, so appending the same block again adds rows
    // but no second hold.
    if (std::find(m_blocks.begin(), m_blocks.end(), block) == m_blocks.end())
        m_blocks.push_back(block);
    for (const Row &row : *block) {
        m_rows.push_back(&row);
        m_checks.push_back(quint8(row.check == Qt::Checked ? Qt::Checked : Qt::Unchecked));
    }
    endInsertRows();
}

SyncTableRows::Shown SyncTableModel::shown() const
{
    SyncTableRows::Shown shown;
    shown.rows = m_rows;
    shown.blocks = m_blocks;
    return shown;
}

void SyncTableModel::reorder(const std::vector<int> &origin)
{
    // Only the length is checked: `origin` must name each place from 0 to its size less one
    // exactly once, or rows would be lost or read out of range.
    if (origin.size() != m_rows.size() || origin.empty())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<const Row *> rows(origin.size());
    std::vector<quint8> checks(origin.size());
    // Where each row went, for the indexes the view keeps (its current and selected cells).
    std::vector<int> placeOf(origin.size());
    // With origin {2, 0, 1} the old row 2 comes first and placeOf becomes {1, 2, 0}, so a selected
    // cell of old row 0 moves to row 1.
    for (size_t i = 0; i < origin.size(); ++i) {
        const size_t from = size_t(origin[i]);
        rows[i] = m_rows[from];
        checks[i] = m_checks[from];
        placeOf[from] = int(i);
    }
    m_rows = std::move(rows);
    m_checks = std::move(checks);
    // Asked for after layoutAboutToBeChanged, since a view may make persistent indexes of its
    // selection while handling that signal.
    const QModelIndexList kept = persistentIndexList();
    QModelIndexList moved;
    moved.reserve(kept.size());
    for (const QModelIndex &index : kept)
        moved << index.sibling(placeOf[size_t(index.row())], index.column());
    changePersistentIndexList(kept, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// An empty table has no cells to redraw, yet ticksChanged still goes out.
void SyncTableModel::tellTicksChanged()
{
    // The view draws the column anew once, however many rows there are.
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, 0), {Qt::CheckStateRole});
    emit ticksChanged();
}

void SyncTableModel::setAllTicks(Qt::CheckState state)
{
    const auto tick = quint8(state == Qt::Checked ? Qt::Checked : Qt::Unchecked);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (tickable(i))
            m_checks[i] = tick;
    }
    tellTicksChanged();
}

SyncTableRows::Shown SyncTableModel::takeTicked()
{
    SyncTableRows::Shown ticked;
    // All blocks go along, so the taken rows stay readable even when a refresh replaces the
    // table's rows while an action works on them.
    ticked.blocks = m_blocks;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_checks[i] != Qt::Checked || !tickable(i))
            continue;
        ticked.rows.push_back(m_rows[i]);
        m_checks[i] = Qt::Unchecked;
    }
    tellTicksChanged();
    return ticked;
}
