/*
 * Wraps widgets into rows. The row breaking lives in arrange() alone: heightForWidth runs it only
 * to measure and setGeometry runs it to place, so the reported height matches the rows laid out at
 * the same width. Empty items, such as hidden widgets, take neither width nor gap. The layout owns
 * the items added to it and deletes those still present when it is destroyed.
 */
#include "widgets/FlowLayout.h"

#include <QWidget>

#include <algorithm>

FlowLayout::FlowLayout(QWidget *parent)
    : QLayout(parent)
{
}

FlowLayout::~FlowLayout()
{
    // takeAt returns null once the list is empty, which ends the loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

int FlowLayout::count() const
{
    return int(m_items.size());
}

// An index out of range yields null, which Qt's layout code relies on to find the end when it
// walks the items.
QLayoutItem *FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return Qt::Horizontal;
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const
{
    // At least the widest widget; the height is that of a single row.
    QSize size;
    // QSize() is -1 by -1, so an empty item never enlarges the result.
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->isEmpty() ? QSize() : item->sizeHint());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::sizeHint() const
{
    // All widgets in one row.
    int width = 0;
    int height = 0;
    int shown = 0;
    for (const QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        width += item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
        ++shown;
    }
    const QMargins margins = contentsMargins();
    // Gaps lie only between shown widgets: three of width 50 with spacing 6 give 150 + 2 * 6 =
    // 162, plus the margins. A negative spacing counts as 0.
    return QSize(width + std::max(0, shown - 1) * std::max(0, spacing()) + margins.left() + margins.right(),
                 height + margins.top() + margins.bottom());
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect &rect, bool place) const
{
    // Only the left, top and width of the area are used, so the zero height passed in by
    // heightForWidth does not matter.
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = std::max(0, spacing());
    QList<QLayoutItem *> shown;
    for (QLayoutItem *item : m_items) {
        if (!item->isEmpty())
            shown.append(item);
    }
    int y = area.top();
    qsizetype first = 0;
    while (first < shown.size()) {
        // The row: as many widgets as fit at their size hints (at least one).
        qsizetype end = first;
        int used = 0;
        int rowHeight = 0;
        while (end < shown.size()) {
            const QSize hint = shown.at(end)->sizeHint();
            const int next = used + (end > first ? gap : 0) + hint.width();
            // The first widget of a row is taken even when it is wider than the area. Otherwise
            // the row would stay empty, first would not advance and the outer loop would never
            // end.
            if (end > first && next > area.width())
                break;
            used = next;
            rowHeight = std::max(rowHeight, hint.height());
            ++end;
        }
        if (place) {
            const int items = int(end - first);
            const int spare = m_fillsRows ? std::max(0, area.width() - used) : 0;
            int x = area.left();
            for (qsizetype i = first; i < end; ++i) {
                // With 10 spare pixels and 3 widgets the extras are 3, 6 - 3 = 3 and 10 - 6 = 4,
                // which add up to exactly 10.
                const int k = int(i - first);
                // The spare width shared out, the rounding left to the last widgets.
                const int extra = spare * (k + 1) / items - spare * k / items;
                const int width = shown.at(i)->sizeHint().width() + extra;
                shown.at(i)->setGeometry(QRect(x, y, width, rowHeight));
                x += width + gap;
            }
        }
        y += rowHeight + gap;
        first = end;
    }
    // y already stands one gap below the last row, so that gap is taken off again.
    const int used = shown.isEmpty() ? 0 : y - gap - area.top();
    const QMargins margins = contentsMargins();
    return used + margins.top() + margins.bottom();
}
