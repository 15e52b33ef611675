/*
 * Gathers a table's paints, resizes, shows and scrolls into one queued pass, where m_scheduled
 * keeps further triggers from queuing another and m_painted decides whether the second callback
 * follows build.
 */
#include "mainwindow/RowsInView.h"

#include <QEvent>
#include <QScrollBar>
#include <QTableWidget>

#include <utility>

RowsInView::RowsInView(QTableWidget *table, std::function<void()> build, std::function<void()> afterPaint)
    : QObject(table)
    , m_build(std::move(build))
    , m_afterPaint(std::move(afterPaint))
{
    table->viewport()->installEventFilter(this);
    connect(table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { schedule(); });
    connect(table->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { schedule(); });
}

bool RowsInView::range(const QTableWidget *table, int rows, int *first, int *last)
{
    rows = qMin(rows, table->rowCount());
    if (rows <= 0)
        return false;
    *first = table->rowAt(0);
    *last = table->rowAt(table->viewport()->height() - 1);
    if (*first < 0)
        *first = 0;
    // rowAt gives -1 below the last row, so 20 rows that end above the viewport's bottom give a
    // last of 19. If `rows` is 20 in a longer table scrolled to row 25, last is 19 too and the
    // result is false.
    if (*last < 0 || *last >= rows)
        *last = rows - 1;
    return *first <= *last;
}

bool RowsInView::eventFilter(QObject *, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Paint)
        m_painted = true;
    if (type == QEvent::Paint || type == QEvent::Resize || type == QEvent::Show)
        schedule();
    return false;
}

void RowsInView::schedule()
{
    if (m_scheduled)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before build, so that a trigger raised by build itself queues another pass.
            m_scheduled = false;
            m_build();
            if (std::exchange(m_painted, false) && m_afterPaint)
                m_afterPaint();
        },
        Qt::QueuedConnection);
}
