#include "mainwindow/CustomTableWidget.h"

#include <QHeaderView>

CustomTableWidget::CustomTableWidget(QWidget *parent)
    : QTableWidget(parent)
{
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &CustomTableWidget::onHeaderClicked);
}

void CustomTableWidget::onHeaderClicked(int column)
{
    // Column 6 shows a value whose sortable form lives in column 7.
    const int sortColumn = column == 6 ? 7 : column;
    sortItems(sortColumn, sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    sortAscending = !sortAscending;
}
