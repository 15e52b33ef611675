#include "network/SyncTableRows.h"

#include "app/core/OutsideText.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>

namespace {

using SyncRowBlock = std::vector<SyncTableRows::Row>;

// A cell of a sync table: it reads its text, colour, alignment, stored path and tool tip from its
// row; what is set on the item itself (its check state, a text set later) comes first.
class SyncTableItem final : public QTableWidgetItem
{
public:
    static constexpr int kType = QTableWidgetItem::UserType + 71;

    SyncTableItem(std::shared_ptr<const SyncRowBlock> rows, qsizetype row, int column)
        : QTableWidgetItem(kType)
        , m_rows(std::move(rows))
        , m_row(int(row))
        , m_column(column)
    {
    }

    QVariant data(int role) const override
    {
        if (role == Qt::CheckStateRole)
            return m_checkable ? QVariant(int(m_check)) : QVariant();
        const QVariant own = QTableWidgetItem::data(role);
        if (own.isValid())
            return own;
        const SyncTableRows::Row &row = (*m_rows)[m_row];
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return row.texts[m_column];
        case Qt::ForegroundRole:
            return row.foreground;
        case Qt::TextAlignmentRole:
            return m_column == 0 ? QVariant() : QVariant(int(Qt::AlignCenter));
        case Qt::UserRole:
            return m_column == 0 ? QVariant(row.texts[5]) : QVariant();
        case Qt::ToolTipRole:
            return row.toolTip.isEmpty() ? QVariant() : QVariant(row.toolTip);
        default:
            return QVariant();
        }
    }

    // The check state is the item's own. Set while the table's model is silent (a pass over
    // many rows, which draws the table anew at its end), it tells nobody; otherwise the table
    // hears of it as of any change. (An item's place in a table that has been sorted is found
    // by a search through the whole table: a pass over all rows must not search for each.)
    void setData(int role, const QVariant &value) override
    {
        if (role != Qt::CheckStateRole) {
            QTableWidgetItem::setData(role, value);
            return;
        }
        const auto state = Qt::CheckState(value.toInt());
        if (m_checkable && m_check == state)
            return;
        m_checkable = true;
        m_check = state;
        QTableWidget *table = tableWidget();
        if (!table || table->model()->signalsBlocked())
            return;
        const QModelIndex index = table->model()->index(table->row(this), table->column(this));
        emit table->model()->dataChanged(index, index, {Qt::CheckStateRole});
    }

    // The table's sort compares texts; two cells of sync rows compare theirs directly.
    bool operator<(const QTableWidgetItem &other) const override
    {
        if (other.type() == kType) {
            const QString *mine = rowText();
            const QString *theirs = static_cast<const SyncTableItem &>(other).rowText();
            if (mine && theirs)
                return *mine < *theirs;
        }
        return QTableWidgetItem::operator<(other);
    }

private:
    // The row's text of this cell, unless a text was set on the item itself.
    const QString *rowText() const
    {
        return QTableWidgetItem::data(Qt::DisplayRole).isValid() ? nullptr : &(*m_rows)[m_row].texts[m_column];
    }

    std::shared_ptr<const SyncRowBlock> m_rows;
    int m_row;
    int m_column;
    bool m_checkable = false;
    Qt::CheckState m_check = Qt::Unchecked;
};

} // namespace

SyncTableRows::Table SyncTableRows::tableOf(const QString &action)
{
    if (action == QLatin1String("archive"))
        return Archives;
    if (action == QLatin1String("remove"))
        return Removal;
    if (action == QLatin1String("factoryDatabase"))
        return FactoryDatabases;
    if (action == QLatin1String("communityDatabase"))
        return CommunityDatabases;
    // "download", "upload" and any other action.
    return OwnFiles;
}

SyncTableRows::SyncTableRows(int columns)
    : m_columns(columns)
    , m_rows(std::make_shared<std::vector<Row>>())
{
}

void SyncTableRows::add(const SyncComparison::Row &row)
{
    // Items already made read the rows they were made from.
    if (m_rows.use_count() > 1)
        m_rows = std::make_shared<std::vector<Row>>(*m_rows);
    const SyncFile &sync = row.file;
    Row shown;
    shown.onDevice = row.onDevice;
    shown.tickable = row.tickable && !row.onDevice;
    // One brush for the rows of a colour: a brush made anew holds its own data.
    const QString &colour = row.onDevice ? m_syncedColour : row.colour;
    if (m_brushes.isEmpty() || m_brushColours.last() != colour) {
        const qsizetype known = m_brushColours.indexOf(colour);
        if (known < 0) {
            m_brushColours << colour;
            m_brushes << QBrush(QColor(colour));
        } else {
            m_brushColours.move(known, m_brushColours.size() - 1);
            m_brushes.move(known, m_brushes.size() - 1);
        }
    }
    shown.foreground = m_brushes.last();
    // The state of a row that cannot be ticked says why; it may be longer than its cell.
    if (!row.tickable && !row.onDevice)
        shown.toolTip = OutsideText::toolTip(sync.comparison);
    const QDateTime time = SyncFile::parseTime(sync.lastModified);
    const QString date = time.isValid() ? SyncFile::formatTime(time) : QString();
    // The text the file has already is kept when it is the one shown: one copy for both.
    shown.texts = {sync.fileName,   date == sync.lastModified ? sync.lastModified : date,
                   sync.location,   sync.comparison,
                   sync.typeLabel,  sync.path};
    m_rows->push_back(std::move(shown));
}

void SyncTableRows::sortBy(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= 6 || column >= m_columns)
        return;
    if (m_rows.use_count() > 1)
        m_rows = std::make_shared<std::vector<Row>>(*m_rows);
    if (order == Qt::AscendingOrder)
        std::stable_sort(m_rows->begin(), m_rows->end(),
                         [column](const Row &a, const Row &b) { return a.texts[column] < b.texts[column]; });
    else
        std::stable_sort(m_rows->begin(), m_rows->end(),
                         [column](const Row &a, const Row &b) { return b.texts[column] < a.texts[column]; });
}

qsizetype SyncTableRows::appendTo(QTableWidget *table, qsizetype first, qsizetype count) const
{
    const qsizetype total = size();
    if (first >= total)
        return 0;
    const qsizetype added = count < 0 ? total - first : qMin(count, total - first);
    // The date and the location always; the other cells as far as the table has columns.
    const int columns = qMin(qMin(table->columnCount(), m_columns), 6);
    const int start = table->rowCount();
    const QSignalBlocker quiet(table);
    table->setRowCount(start + int(added));
    {
        // The view is drawn anew once, not for every cell.
        const QSignalBlocker quietCells(table->model());
        const std::shared_ptr<const std::vector<Row>> rows = m_rows;
        for (qsizetype i = 0; i < added; ++i) {
            const Row &row = (*rows)[first + i];
            for (int column = 0; column < columns; ++column) {
                auto *item = new SyncTableItem(rows, first + i, column);
                if (row.onDevice)
                    item->setFlags(item->flags() & ~(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled));
                else if (column == 0 && !row.tickable)
                    item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
                else if (column == 0)
                    item->setCheckState(Qt::Unchecked);
                table->setItem(start + int(i), column, item);
            }
        }
    }
    table->viewport()->update();
    return added;
}

SyncTableRows::Fill SyncTableRows::beginFill(QTableWidget *table)
{
    Fill fill;
    const int column = table->horizontalHeader()->sortIndicatorSection();
    if (table->isSortingEnabled() && column >= 0 && column < table->columnCount()) {
        table->setSortingEnabled(false);
        fill.sortingOff = true;
    }
    return fill;
}

bool SyncTableRows::clearStep(QTableWidget *table, qsizetype rows)
{
    const QSignalBlocker quiet(table);
    table->setRowCount(int(qMax<qsizetype>(0, table->rowCount() - rows)));
    return table->rowCount() == 0;
}

void SyncTableRows::finishFill(QTableWidget *table, const Fill &fill, int sortedColumn, Qt::SortOrder sortedOrder)
{
    if (!fill.sortingOff)
        return;
    QHeaderView *header = table->horizontalHeader();
    const int column = header->sortIndicatorSection();
    const Qt::SortOrder order = header->sortIndicatorOrder();
    if (column != sortedColumn || order != sortedOrder) {
        table->setSortingEnabled(true);
        return;
    }
    // The rows stand in the order the table's sort gives them: sorting is switched on by no
    // column, which leaves them, and the indicator then set back without a sort of its own.
    {
        const QSignalBlocker quiet(header);
        header->setSortIndicator(-1, order);
    }
    table->setSortingEnabled(true);
    const QSignalBlocker quiet(header);
    header->setSortIndicator(column, order);
}
