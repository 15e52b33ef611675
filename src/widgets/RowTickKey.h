#pragma once

#include <QObject>

class QAbstractItemView;

// Space (and the Select key) in a view whose rows carry a tick in one column sets or takes the
// tick of the current row, whichever of the row's columns is current. After a click on a
// column's header the current cell stands in that column, where Space alone would tick nothing.
class RowTickKey : public QObject
{
    Q_OBJECT

public:
    // The tick stands in `tickColumn` (the view's own handling stays for that column).
    static void install(QAbstractItemView *view, int tickColumn = 0);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RowTickKey(QAbstractItemView *view, int tickColumn);

    QAbstractItemView *m_view;
    int m_tickColumn;
};
