/*
 * Adds one check mark to a table header and keeps its state in a single flag. A mouse press flips
 * the flag, repaints and emits the new state, while setting it from code repaints without a
 * signal, so a receiver can set it back without causing a loop.
 */
#include "widgets/CheckBoxHeader.h"

#include <QPainter>
#include <QStyleOptionButton>

CheckBoxHeader::CheckBoxHeader(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
}

void CheckBoxHeader::setChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    viewport()->update();
}

// The base class is not called, so a press does not start its own handling, such as resizing a
// section. The flag flips before the signal, which therefore carries the new state.
void CheckBoxHeader::mousePressEvent(QMouseEvent *)
{
    m_checked = !m_checked;
    viewport()->update();
    emit checkBoxClicked(m_checked);
}

void CheckBoxHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // The base class may change the painter's pen, font or clipping; restoring it lets the
    // indicator be drawn from the earlier state.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();

    if (logicalIndex != 0)
        return;
    QStyleOptionButton option;
    option.rect = QRect(1, 3, 20, 20);
    option.state = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Off;
    if (m_checked)
        option.state |= QStyle::State_On;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter);
}
