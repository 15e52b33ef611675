// The sync centre's tables sorted by a click on a column header: the rows are sorted off the
// window's thread and put into the table anew a part per turn of the event loop, so that a long
// list is sorted without holding the window; the ticks of the rows are kept.
#include "network/SyncCenter.h"

#include "network/SyncTableRows.h"
#include "network/core/BackgroundStep.h"
#include "ui_SyncCenter.h"

#include <QHeaderView>
#include <QScopeGuard>
#include <QTimer>

#include <vector>

// One sort of a table on its way into it.
struct SyncCenter::SortRun
{
    int which = 0;
    int generation = 0;
    int column = -1;
    Qt::SortOrder order = Qt::AscendingOrder;
    SyncTableRows::Shown shown;
    SyncTableRows rows;
    std::vector<int> origin;  // the row each sorted row stood in
    bool cleared = false;
    qsizetype next = 0;
};

bool SyncCenter::wantedSort(int which, int *column, Qt::SortOrder *order) const
{
    const QHeaderView *header = table(which)->horizontalHeader();
    *column = header->sortIndicatorSection();
    *order = header->sortIndicatorOrder();
    return header->isSortIndicatorShown() && *column >= 0 && *column < table(which)->columnCount();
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
    QTableWidget *shown = table(which);
    auto run = std::make_shared<SortRun>();
    run->which = which;
    run->generation = ++sort.generation;
    run->column = column;
    run->order = order;
    run->shown = SyncTableRows::shownIn(shown);
    const int columns = shown->columnCount();
    sort.sorting = true;
    auto *step = new BackgroundStep(this);
    step->start(
        [run, columns] {
            run->rows = SyncTableRows::sorted(run->shown, columns, run->column, run->order, &run->origin);
            run->shown = SyncTableRows::Shown();
        },
        [this, step, run] {
            step->deleteLater();
            TableSort &sort = m_sorts[run->which];
            if (run->generation == sort.generation)
                sort.sorting = false;
            if (!ui || run->generation != sort.generation || sort.filling)
                return;  // a newer sort or a refresh has the table
            // The ticks as they are now, also those set while the rows were sorted.
            run->rows.takeTicks(table(run->which), run->origin);
            run->origin = {};
            sort.filling = true;
            sort.refill = run;
            refillSorted(run, false);
        });
}

void SyncCenter::refillSorted(const std::shared_ptr<SortRun> &run, bool whole)
{
    TableSort &sort = m_sorts[run->which];
    if (!ui || sort.refill != run)
        return;
    QTableWidget *shown = table(run->which);
    do {
        if (!run->cleared)
            run->cleared = SyncTableRows::clearStep(shown, whole ? shown->rowCount() : SyncTableRows::kRowsClearedPerTurn);
        else
            run->next += run->rows.appendTo(shown, run->next, whole ? -1 : SyncTableRows::kRowsPerTurn);
    } while (whole && !(run->cleared && run->next >= run->rows.size()));
    if (!run->cleared || run->next < run->rows.size()) {
        QTimer::singleShot(0, this, [this, run] { refillSorted(run, false); });
        return;
    }
    sort.refill.reset();
    sort.filling = false;
    sort.column = run->column;
    sort.order = run->order;
    // A click while the rows went in asks for another order.
    sortAside(run->which);
}

bool SyncCenter::isSortRunning() const
{
    for (const TableSort &sort : m_sorts) {
        if (sort.sorting || sort.refill)
            return true;
    }
    return false;
}

void SyncCenter::beginTableFill(int which)
{
    TableSort &sort = m_sorts[which];
    ++sort.generation;
    sort.sorting = false;
    sort.refill.reset();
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

void SyncCenter::settleSorts()
{
    for (const TableSort &sort : m_sorts) {
        if (const std::shared_ptr<SortRun> run = sort.refill)
            refillSorted(run, true);
    }
}
