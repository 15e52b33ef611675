/*
 * Keeps a row number from construction and, on a mouse press, selects that row as long as the
 * table still has it.
 */
#include "analysis/LabelClickSelectRow.h"

#include <QEvent>
#include <QTableWidget>

LabelClickSelectRow::LabelClickSelectRow(QTableWidget *table, int row, QObject *parent)
    : QObject(parent)
    , m_table(table)
    , m_row(row)
{
}

bool LabelClickSelectRow::eventFilter(QObject *watched, QEvent *event)
{
    // In a table of 5 rows, a stored row 5 is ignored.
    if (event->type() == QEvent::MouseButtonPress && m_table && m_row >= 0 && m_row < m_table->rowCount()) {
        m_table->selectRow(m_row);
        m_table->setFocus(Qt::OtherFocusReason);
    }
    return QObject::eventFilter(watched, event);
}
