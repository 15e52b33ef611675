#include "network/SyncTableRows.h"

#include "app/core/OutsideText.h"

#include <QBrush>
#include <QSignalBlocker>
#include <QTableWidget>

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
{
}

SyncTableRows::~SyncTableRows()
{
    clear();
}

SyncTableRows::SyncTableRows(SyncTableRows &&other) noexcept
    : m_columns(other.m_columns)
    , m_rows(std::move(other.m_rows))
{
    other.m_rows.clear();
}

SyncTableRows &SyncTableRows::operator=(SyncTableRows &&other) noexcept
{
    if (this != &other) {
        clear();
        m_columns = other.m_columns;
        m_rows = std::move(other.m_rows);
        other.m_rows.clear();
    }
    return *this;
}

void SyncTableRows::clear()
{
    for (const auto &cells : std::as_const(m_rows)) {
        for (QTableWidgetItem *item : cells)
            delete item;
    }
    m_rows.clear();
}

void SyncTableRows::add(const SyncComparison::Row &row)
{
    const SyncFile &sync = row.file;
    const bool onDevice = row.onDevice;
    const QBrush brush{QColor(onDevice ? SyncComparison::syncedColour() : row.colour)};
    // The state of a row that cannot be ticked says why; it may be longer than its cell.
    const QString tip = row.tickable || onDevice ? QString() : OutsideText::toolTip(sync.comparison);

    std::array<QTableWidgetItem *, 6> cells{};
    auto *name = new QTableWidgetItem(sync.fileName);
    name->setForeground(brush);
    name->setData(Qt::UserRole, sync.path);
    if (onDevice) {
        name->setFlags(name->flags() & ~Qt::ItemIsUserCheckable);
        name->setFlags(name->flags() & ~Qt::ItemIsEnabled);
    } else if (!row.tickable) {
        name->setFlags(name->flags() & ~Qt::ItemIsUserCheckable);
    } else {
        name->setCheckState(Qt::Unchecked);
    }
    if (!tip.isEmpty())
        name->setToolTip(tip);
    cells[0] = name;

    const QDateTime time = SyncFile::parseTime(sync.lastModified);
    const QString texts[] = {time.isValid() ? SyncFile::formatTime(time) : QString(), sync.location, sync.comparison,
                             sync.typeLabel, sync.path};
    for (int column = 1; column <= 5; ++column) {
        // The date and the location always; the other cells as far as the table has columns.
        if (column > 2 && m_columns <= column)
            continue;
        auto *cell = new QTableWidgetItem(texts[column - 1]);
        cell->setTextAlignment(Qt::AlignCenter);
        cell->setForeground(brush);
        if (onDevice)
            cell->setFlags(cell->flags() & ~Qt::ItemIsEnabled);
        if (!tip.isEmpty())
            cell->setToolTip(tip);
        cells[column] = cell;
    }
    m_rows << cells;
}

void SyncTableRows::appendTo(QTableWidget *table)
{
    if (m_rows.isEmpty())
        return;
    const bool sorting = table->isSortingEnabled();
    if (sorting)
        table->setSortingEnabled(false);
    {
        const QSignalBlocker quiet(table);
        const int first = table->rowCount();
        const int columns = table->columnCount();
        table->setRowCount(first + int(m_rows.size()));
        for (int i = 0; i < m_rows.size(); ++i) {
            const auto &cells = m_rows.at(i);
            for (int column = 0; column < 6; ++column) {
                if (column < columns)
                    table->setItem(first + i, column, cells[column]);
                else
                    delete cells[column];
            }
        }
    }
    // The table owns the items now.
    m_rows.clear();
    if (sorting)
        table->setSortingEnabled(true);
}
