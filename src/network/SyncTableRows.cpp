#include "network/SyncTableRows.h"

#include "app/core/OutsideText.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>

namespace {

using SyncRowBlock = std::vector<SyncTableRows::Row>;

// A cell of a sync table: it reads its text, colour, alignment, stored path and tool tip from its
// row; what is set on the item itself (its check state, a text set later) comes first. A table
// holds several of them for each of up to hundreds of thousands of rows, so it is kept small: the
// row it reads is kept alive by the table's SyncRowKeeper, not by each cell.
class SyncTableItem final : public QTableWidgetItem
{
public:
    static constexpr int kType = QTableWidgetItem::UserType + 71;

    SyncTableItem(const SyncTableRows::Row *row, int column)
        : QTableWidgetItem(kType)
        , m_column(quint8(column))
        , m_row(row)
    {
    }

    QVariant data(int role) const override
    {
        if (role == Qt::CheckStateRole)
            return m_checkable ? QVariant(int(m_check)) : QVariant();
        if (m_own) {
            const QVariant own = QTableWidgetItem::data(role);
            if (own.isValid())
                return own;
        }
        const SyncTableRows::Row &row = *m_row;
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
            // The state of a row that cannot be ticked says why; it may be longer than its cell.
            return row.tickable || row.onDevice ? QVariant() : QVariant(OutsideText::toolTip(row.texts[3]));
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
            m_own = true;
            QTableWidgetItem::setData(role, value);
            return;
        }
        const auto state = Qt::CheckState(value.toInt());
        if (m_checkable && m_check == state)
            return;
        m_checkable = true;
        m_check = quint8(state);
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

    // The row this cell reads.
    const SyncTableRows::Row &row() const { return *m_row; }
    // Whether something was set on the item itself (it then shows that instead of its row).
    bool hasOwnData() const { return m_own; }
    bool isTicked() const { return m_checkable && m_check == Qt::Checked; }
    // Unticks the row without telling anybody (a pass over many rows, see setData).
    void untickQuietly() { m_check = Qt::Unchecked; }

private:
    // The row's text of this cell, unless a text was set on the item itself.
    const QString *rowText() const
    {
        return m_own && QTableWidgetItem::data(Qt::DisplayRole).isValid() ? nullptr : &m_row->texts[m_column];
    }

    // Small members first: they take the room left at the end of the base item.
    quint8 m_column;
    quint8 m_check = Qt::Unchecked;
    bool m_checkable = false;
    bool m_own = false;
    const SyncTableRows::Row *m_row;
};

// Keeps the rows a table's cells read for as long as they may be read: a child of the table,
// made with its first sync rows and so gone after its items. The rows are let go when the
// table has no rows left (its items are then deleted).
class SyncRowKeeper final : public QObject
{
public:
    static SyncRowKeeper *of(QTableWidget *table, bool make)
    {
        for (QObject *child : table->children()) {
            if (child->objectName() == QLatin1String(kName)) {
                if (auto *keeper = dynamic_cast<SyncRowKeeper *>(child))
                    return keeper;
            }
        }
        if (!make)
            return nullptr;
        auto *keeper = new SyncRowKeeper(table);
        keeper->setObjectName(QLatin1String(kName));
        return keeper;
    }

    void hold(const std::shared_ptr<const SyncRowBlock> &rows)
    {
        if (std::find(blocks.begin(), blocks.end(), rows) == blocks.end())
            blocks.push_back(rows);
    }

    std::vector<std::shared_ptr<const SyncRowBlock>> blocks;

private:
    static constexpr const char kName[] = "qivo_syncRowKeeper";
    using QObject::QObject;
};

// Lets go of the rows of a table that has none left.
void releaseRowsOfEmpty(QTableWidget *table)
{
    if (table->rowCount() > 0)
        return;
    if (SyncRowKeeper *keeper = SyncRowKeeper::of(table, false))
        keeper->blocks.clear();
}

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
    const QDateTime time = SyncFile::parseTime(sync.lastModified);
    const QString date = time.isValid() ? SyncFile::formatTime(time) : QString();
    // The text the file has already is kept when it is the one shown: one copy for both.
    shown.texts = {sync.fileName,   date == sync.lastModified ? sync.lastModified : date,
                   sync.location,   sync.comparison,
                   sync.typeLabel,  sync.path};
    m_rows->push_back(std::move(shown));
}

void SyncTableRows::reserve(qsizetype count)
{
    if (m_rows.use_count() > 1)
        m_rows = std::make_shared<std::vector<Row>>(*m_rows);
    m_rows->reserve(size_t(qMax<qsizetype>(0, count)));
}

void SyncTableRows::squeeze()
{
    if (!m_rows || m_rows->capacity() - m_rows->size() <= m_rows->size() / 8)
        return;
    if (m_rows.use_count() > 1)
        m_rows = std::make_shared<std::vector<Row>>(*m_rows);
    else
        m_rows->shrink_to_fit();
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

namespace {

// A row as its cells show it, for a row whose cells were not all made from rows or were set
// anew (none the sync centre makes).
SyncTableRows::Row rowFromCells(const QTableWidget *table, int row)
{
    SyncTableRows::Row made;
    for (int column = 0; column < 5 && column < table->columnCount(); ++column) {
        if (const QTableWidgetItem *cell = table->item(row, column))
            made.texts[column] = cell->text();
    }
    if (const QTableWidgetItem *name = table->item(row, 0)) {
        made.texts[5] = name->data(Qt::UserRole).toString();
        made.foreground = name->foreground();
        made.onDevice = !(name->flags() & Qt::ItemIsEnabled);
        made.tickable = name->flags() & Qt::ItemIsUserCheckable;
        made.check = name->checkState();
    }
    return made;
}

// Whether every cell of the row shows its row as made.
bool shownAsMade(const QTableWidget *table, int row)
{
    for (int column = 0; column < table->columnCount(); ++column) {
        const QTableWidgetItem *cell = table->item(row, column);
        if (cell && (cell->type() != SyncTableItem::kType || static_cast<const SyncTableItem *>(cell)->hasOwnData()))
            return false;
    }
    return true;
}

// The rows of `rows` given as places in `loose` point into it once it is complete.
void pointIntoLoose(std::vector<const SyncTableRows::Row *> *rows, const std::vector<qsizetype> &places,
                    const SyncRowBlock &loose)
{
    for (size_t i = 0; i < places.size(); ++i)
        (*rows)[places[i]] = &loose[i];
}

} // namespace

SyncTableRows::Shown SyncTableRows::shownIn(const QTableWidget *table)
{
    Shown shown;
    const int count = table->rowCount();
    shown.rows.reserve(count);
    if (const SyncRowKeeper *keeper = SyncRowKeeper::of(const_cast<QTableWidget *>(table), false))
        shown.blocks.assign(keeper->blocks.begin(), keeper->blocks.end());
    // A row whose cells were not made from rows is taken from its texts, into a block of its own.
    auto loose = std::make_shared<SyncRowBlock>();
    std::vector<qsizetype> loosePlaces;
    for (int row = 0; row < count; ++row) {
        const QTableWidgetItem *name = table->item(row, 0);
        if (name && name->type() == SyncTableItem::kType) {
            shown.rows.push_back(&static_cast<const SyncTableItem *>(name)->row());
            continue;
        }
        loose->push_back(rowFromCells(table, row));
        loosePlaces.push_back(qsizetype(shown.rows.size()));
        shown.rows.push_back(nullptr);
    }
    if (!loose->empty()) {
        pointIntoLoose(&shown.rows, loosePlaces, *loose);
        shown.blocks.push_back(std::move(loose));
    }
    return shown;
}

SyncTableRows::Shown SyncTableRows::takeTicked(QTableWidget *table)
{
    Shown ticked;
    if (const SyncRowKeeper *keeper = SyncRowKeeper::of(table, false))
        ticked.blocks.assign(keeper->blocks.begin(), keeper->blocks.end());
    auto loose = std::make_shared<SyncRowBlock>();
    std::vector<qsizetype> loosePlaces;
    // Nobody hears of each row: the caller draws the table anew once.
    const QSignalBlocker quiet(table);
    const QSignalBlocker quietRows(table->model());
    const int count = table->rowCount();
    for (int row = 0; row < count; ++row) {
        QTableWidgetItem *name = table->item(row, 0);
        if (!name)
            continue;
        if (name->type() == SyncTableItem::kType) {
            auto *item = static_cast<SyncTableItem *>(name);
            if (!item->isTicked())
                continue;
            if (item->flags() & Qt::ItemIsUserCheckable)
                item->untickQuietly();
            if (shownAsMade(table, row)) {
                ticked.rows.push_back(&item->row());
                continue;
            }
        } else if (name->checkState() == Qt::Checked) {
            if (name->flags() & Qt::ItemIsUserCheckable)
                name->setCheckState(Qt::Unchecked);
        } else {
            if (name->flags() & Qt::ItemIsUserCheckable)
                name->setCheckState(Qt::Unchecked);
            continue;
        }
        loose->push_back(rowFromCells(table, row));
        loose->back().check = Qt::Checked;
        loosePlaces.push_back(qsizetype(ticked.rows.size()));
        ticked.rows.push_back(nullptr);
    }
    if (!loose->empty()) {
        pointIntoLoose(&ticked.rows, loosePlaces, *loose);
        ticked.blocks.push_back(std::move(loose));
    }
    return ticked;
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
    // The table keeps the rows its cells read.
    releaseRowsOfEmpty(table);
    SyncRowKeeper::of(table, true)->hold(m_rows);
    // The path column, where it is hidden, is never shown (the name's cell holds the path as
    // well): its cells are not made.
    const bool pathCells = !table->isColumnHidden(5);
    const QSignalBlocker quiet(table);
    table->setRowCount(start + int(added));
    {
        // The view is drawn anew once, not for every cell.
        const QSignalBlocker quietCells(table->model());
        const std::vector<Row> &rows = *m_rows;
        for (qsizetype i = 0; i < added; ++i) {
            const Row &row = rows[first + i];
            for (int column = 0; column < columns; ++column) {
                if (column == 5 && !pathCells)
                    continue;
                auto *item = new SyncTableItem(&row, column);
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
    releaseRowsOfEmpty(table);
    return table->rowCount() == 0;
}
