#pragma once

#include <QObject>

class QTableWidget;

// Watches the label of a table cell: a mouse press selects the label's row and gives the
// table the focus. The event is never consumed.
class LabelClickSelectRow : public QObject
{
    Q_OBJECT

public:
    LabelClickSelectRow(QTableWidget *table, int row, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTableWidget *m_table;
    int m_row;
};
