// The sync centre's tables sorted by a click on a column header: the order of the rows is found
// off the window's thread and given to the table's model in one short pass, so that a long list
// is sorted without holding the window; the ticks of the rows are kept.
#include "network/SyncCenter.h"

#include "network/SyncTableModel.h"
#include "network/SyncTableRows.h"
#include "network/core/BackgroundStep.h"
#include "ui_SyncCenter.h"

#include <QHeaderView>
#include <QTableView>

#include <vector>

// One sort of a table on its way into it.
struct SyncCenter::SortRun
{
    int which = 0;
    int generation = 0;
    int column = -1;
    Qt::SortOrder order = Qt::AscendingOrder;
    SyncTableRows::Shown shown;
    std::vector<int> origin;  // the row each sorted row stood in
};

bool SyncCenter::wantedSort(int which, int *column, Qt::SortOrder *order) const
{
    const QHeaderView *header = table(which)->horizontalHeader();
    *column = header->sortIndicatorSection();
    *order = header->sortIndicatorOrder();
    return header->isSortIndicatorShown() && *column >= 0 && *column < model(which)->columnCount();
}

void SyncCenter::sortByHeaderClick(int which, int column)
{
    TableSort &sort = m_sorts[which];
    const Qt::SortOrder order = sort.nextAscending ? Qt::AscendingOrder : Qt::DescendingOrder;
    sort.nextAscending = !sort.nextAscending;
    table(which)->horizontalHeader()->setSortIndicator(column, order);
    sortAside(which);
}

void SyncCenter::sortAside(int which)
{
    TableSort &sort = m_sorts[which];
    if (sort.filling)
        return;
    int column = -1;
    Qt::SortOrder order = Qt::AscendingOrder;
    if (!wantedSort(which, &column, &order) || (column == sort.column && order == sort.order))
        return;
    auto run = std::make_shared<SortRun>();
    run->which = which;
    run->generation = ++sort.generation;
    run->column = column;
    run->order = order;
    run->shown = model(which)->shown();
    sort.sorting = true;
    auto *step = new BackgroundStep(this);
    step->start(
        [run] {
            run->origin = SyncTableRows::order(run->shown, run->column, run->order);
            // The rows may be the last hold on rows the table has let go meanwhile.
            run->shown = SyncTableRows::Shown();
        },
        [this, step, run] {
            step->deleteLater();
            TableSort &sort = m_sorts[run->which];
            if (run->generation != sort.generation)
                return;  // a newer sort or a refresh has the table
            sort.sorting = false;
            if (!ui || sort.filling)
                return;
            // The rows move with their ticks, also those set while the order was found.
            model(run->which)->reorder(run->origin);
            sort.column = run->column;
            sort.order = run->order;
            // A click while the order was found asks for another one.
            sortAside(run->which);
        });
}

bool SyncCenter::isSortRunning() const
{
    for (const TableSort &sort : m_sorts) {
        if (sort.sorting)
            return true;
    }
    return false;
}

void SyncCenter::beginTableFill(int which)
{
    TableSort &sort = m_sorts[which];
    ++sort.generation;
    sort.sorting = false;
    sort.filling = true;
}

void SyncCenter::endTableFill(int which, int column, Qt::SortOrder order)
{
    TableSort &sort = m_sorts[which];
    sort.filling = false;
    sort.column = column;
    sort.order = order;
    sortAside(which);
}
