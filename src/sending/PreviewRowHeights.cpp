#include "sending/PreviewRowHeights.h"

#include <QEvent>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>

PreviewRowHeights::PreviewRowHeights(QTableWidget *table, int textColumn, int minimumHeight)
    : QObject(table)
    , m_table(table)
    , m_textColumn(textColumn)
    , m_minimumHeight(minimumHeight)
{
    table->viewport()->installEventFilter(this);
}

void PreviewRowHeights::fit()
{
    m_fitPending = false;
    const int width = m_table->columnWidth(m_textColumn);
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const QWidget *cell = m_table->cellWidget(row, m_textColumn);
        const QLabel *label = cell ? cell->findChild<QLabel *>() : nullptr;
        const int needed = label && width > 0 ? label->heightForWidth(width) : 0;
        const int height = std::max(m_minimumHeight, needed);
        if (m_table->rowHeight(row) != height)
            m_table->setRowHeight(row, height);
    }
}

bool PreviewRowHeights::eventFilter(QObject *watched, QEvent *event)
{
    // The stretched text column takes its new width once the resize has been handled. The
    // event's type first: the table still sends others here while it is being destroyed, and
    // it is no table any more by then.
    if (event->type() == QEvent::Resize && watched == m_table->viewport() && !m_fitPending) {
        m_fitPending = true;
        QTimer::singleShot(0, this, &PreviewRowHeights::fit);
    }
    return QObject::eventFilter(watched, event);
}
