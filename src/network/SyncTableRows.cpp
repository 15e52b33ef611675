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

    // The row this cell reads, and the rows it belongs to.
    const SyncTableRows::Row &row() const { return (*m_rows)[m_row]; }
    const std::shared_ptr<const SyncRowBlock> &block() const { return m_rows; }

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

SyncTableRows::Shown SyncTableRows::shownIn(const QTableWidget *table)
{
    Shown shown;
    const int count = table->rowCount();
    shown.rows.reserve(count);
    // A row whose cells were not made from rows (none the sync centre makes) is taken from its
    // texts, into a block of its own made large enough up front.
    std::shared_ptr<SyncRowBlock> loose;
    for (int row = 0; row < count; ++row) {
        const QTableWidgetItem *name = table->item(row, 0);
        if (name && name->type() == SyncTableItem::kType) {
            const auto *item = static_cast<const SyncTableItem *>(name);
            if (shown.blocks.empty() || shown.blocks.back() != item->block())
                shown.blocks.push_back(item->block());
            shown.rows.push_back(&item->row());
            continue;
        }
        if (!loose) {
            loose = std::make_shared<SyncRowBlock>();
            loose->reserve(count);
            shown.blocks.push_back(loose);
        }
        Row made;
        for (int column = 0; column < 6 && column < table->columnCount(); ++column) {
            if (const QTableWidgetItem *cell = table->item(row, column))
                made.texts[column] = cell->text();
        }
        if (name) {
            made.foreground = name->foreground();
            made.toolTip = name->toolTip();
            made.onDevice = !(name->flags() & Qt::ItemIsEnabled);
            made.tickable = name->flags() & Qt::ItemIsUserCheckable;
        }
        loose->push_back(std::move(made));
        shown.rows.push_back(&loose->back());
    }
    return shown;
}

SyncTableRows SyncTableRows::sorted(const Shown &shown, int columns, int column, Qt::SortOrder order,
                                    std::vector<int> *origin)
{
    std::vector<int> places(shown.rows.size());
    for (size_t i = 0; i < places.size(); ++i)
        places[i] = int(i);
    if (column >= 0 && column < 6 && column < columns) {
        const auto text = [&shown, column](int place) -> const QString & { return shown.rows[place]->texts[column]; };
        if (order == Qt::AscendingOrder)
            std::stable_sort(places.begin(), places.end(), [&text](int a, int b) { return text(a) < text(b); });
        else
            std::stable_sort(places.begin(), places.end(), [&text](int a, int b) { return text(b) < text(a); });
    }
    SyncTableRows rows(columns);
    rows.m_rows->reserve(places.size());
    for (const int place : places)
        rows.m_rows->push_back(*shown.rows[place]);
    if (origin)
        *origin = std::move(places);
    return rows;
}

void SyncTableRows::takeTicks(const QTableWidget *table, const std::vector<int> &origin)
{
    if (m_rows.use_count() > 1)
        m_rows = std::make_shared<std::vector<Row>>(*m_rows);
    const size_t count = qMin(origin.size(), m_rows->size());
    for (size_t i = 0; i < count; ++i) {
        const QTableWidgetItem *name = table->item(origin[i], 0);
        (*m_rows)[i].check = name ? name->checkState() : Qt::Unchecked;
    }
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
                    item->setCheckState(row.check);
                table->setItem(start + int(i), column, item);
            }
        }
    }
    table->viewport()->update();
    return added;
}

bool SyncTableRows::clearStep(QTableWidget *table, qsizetype rows)
{
    const QSignalBlocker quiet(table);
    table->setRowCount(int(qMax<qsizetype>(0, table->rowCount() - rows)));
    return table->rowCount() == 0;
}
