/*
 * Takes over the painting of a combo box when its chosen entry is too wide. eventFilter sees the
 * paint event first, shownText measures the entry against the edit field, and the filter paints
 * the box itself if the text came back shortened.
 */
#include "imageanalysis/ComboTextElision.h"

#include <QComboBox>
#include <QEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>

ComboTextElision::ComboTextElision(QComboBox *combo)
    : QObject(combo)
    , m_combo(combo)
{
    combo->installEventFilter(this);
}

QStyleOptionComboBox ComboTextElision::closedLook(const QComboBox *combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    option.frame = combo->hasFrame();
    option.subControls = QStyle::SC_All;
    option.currentText = combo->currentText();
    option.currentIcon = combo->itemIcon(combo->currentIndex());
    option.iconSize = combo->iconSize();
    return option;
}

QString ComboTextElision::shownText(const QComboBox *combo)
{
    const QStyleOptionComboBox option = closedLook(combo);
    QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    // The icon and a 4-pixel gap come off the text's room: a 16-pixel icon leaves 80 of 100
    // pixels.
    if (!option.currentIcon.isNull())
        field.setLeft(field.left() + option.iconSize.width() + 4);
    const QFontMetrics metrics = combo->fontMetrics();
    // The full text returned here makes eventFilter leave the painting to the box.
    if (combo->isEditable() || field.width() <= 0 || metrics.horizontalAdvance(option.currentText) <= field.width())
        return option.currentText;
    return metrics.elidedText(option.currentText, Qt::ElideRight, field.width());
}

bool ComboTextElision::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_combo || event->type() != QEvent::Paint)
        return QObject::eventFilter(watched, event);
    const QString shown = shownText(m_combo);
    if (shown == m_combo->currentText())
        return QObject::eventFilter(watched, event);
    QStyleOptionComboBox option = closedLook(m_combo);
    option.currentText = shown;
    QStylePainter painter(m_combo);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    // Swallows the event, or the box would paint its full text over this.
    return true;
}
