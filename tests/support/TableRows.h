#pragma once

#include <QList>
#include <QTableWidget>
#include <QWidget>

// The rows whose band lies in the table's viewport, worked out from the view alone.
inline QList<int> rowsInView(const QTableWidget *table)
{
    QList<int> rows;
    const int first = table->rowAt(0);
    int last = table->rowAt(table->viewport()->height() - 1);
    if (last < 0)
        last = table->rowCount() - 1;
    for (int row = qMax(0, first); first >= 0 && row <= last; ++row)
        rows << row;
    return rows;
}
