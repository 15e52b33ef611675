/*
 * Keeps no check state of its own: a mouse release toggles the flag in the model's header data,
 * and painting reads it back from there.
 */
#include "databases/MyHeader.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

MyHeader::MyHeader(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
}

MyHeader::~MyHeader() = default;

// False as well when there is no model or it holds no value for the role.
bool MyHeader::sectionFlag(int logicalIndex) const
{
    return model() && model()->headerData(logicalIndex, Qt::Horizontal, Qt::CheckStateRole).toBool();
}

void MyHeader::mouseReleaseEvent(QMouseEvent *event)
{
    QHeaderView::mouseReleaseEvent(event);
    if (!model())
        return;
    // Negative when the release lies beyond the last section.
    const int section = logicalIndexAt(event->position().toPoint());
    if (section < 0)
        return;
    // Read before the write, since the signal carries the old value: an unchecked section becomes
    // checked and emits 0.
    const bool flag = sectionFlag(section);
    model()->setHeaderData(section, Qt::Horizontal, !flag, Qt::CheckStateRole);
    viewport()->update();
    emit mouseClick(flag ? 1 : 0);
}

void MyHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // The base class may alter the painter; restoring it keeps that out of the check box drawn on
    // top.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (logicalIndex != 0 || !model())
        return;
    QStyleOptionButton option;
    QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    indicator.moveCenter(rect.center());
    option.rect = indicator;
    option.state = sectionFlag(0) ? QStyle::State_On : QStyle::State_Off;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter, this);
}
