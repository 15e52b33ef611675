#pragma once

#include <QObject>

class QTableWidget;

// Keeps the rows of a preview table as high as the wrapped text of their text column needs at
// that column's width, and never lower than a row with its picture: a long text, such as the
// directive, shows whole whatever the width of the dialog. It watches the table's viewport and
// fits the rows again after every change of its size.
class PreviewRowHeights : public QObject
{
    Q_OBJECT

public:
    PreviewRowHeights(QTableWidget *table, int textColumn, int minimumHeight);

    // Fits every row now (after the table has been filled).
    void fit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTableWidget *m_table;
    int m_textColumn;
    int m_minimumHeight;
    bool m_fitPending = false;
};
