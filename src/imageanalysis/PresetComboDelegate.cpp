/*
 * Draws combo box entries that carry an icon itself and hands the others to QStyledItemDelegate.
 * One paint serves the popup list and the closed box, telling them apart by comparing the option's
 * widget with combo, a QPointer that turns null when the box is destroyed; after that, entries
 * with an icon are laid out as in the list. paint and sizeHint both start from iconSize, so they
 * work from the same full picture size.
 */
#include "imageanalysis/PresetComboDelegate.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QIcon>
#include <QPainter>

#include <algorithm>

PresetComboDelegate::PresetComboDelegate(QComboBox *combo, QObject *parent)
    : QStyledItemDelegate(parent)
    , combo(combo)
{
}

QSize PresetComboDelegate::iconSize() const
{
    // The list shows the whole preview strip; the closed box has a shorter one of its own size.
    return QSize(140, 22);
}

void PresetComboDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    if (item.icon.isNull()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    painter->save();
    const bool selected = item.state.testFlag(QStyle::State_Selected);
    const QIcon::Mode mode = selected ? QIcon::Selected : QIcon::Normal;
    const QIcon::State state = item.state.testFlag(QStyle::State_Open) ? QIcon::On : QIcon::Off;
    const QString text = index.data(Qt::DisplayRole).toString();
    const QFontMetrics metrics(item.font);
    const bool eliding = combo && item.widget == combo;

    const QSize icon = iconSize();
    QSize size = icon;
    if (eliding) {
        const int room = std::max(0, combo->width() - 30);
        const int textWidth = metrics.horizontalAdvance(text);
        if (room > 0 && room < textWidth + icon.width() + 8) {
            // The text is granted a third of the room, at least 24 px but no more than it needs,
            // and the picture keeps at least 40. With a box 200 wide and text 100 wide, room is
            // 170 and the text share 56, so the picture shrinks from 140 by 22 to 106 by 16.
            const int textShare = std::min(std::max(room / 3, 24), textWidth);
            const int width = std::max(room - textShare - 8, 40);
            if (width < icon.width())
                size = QSize(width, icon.height() * width / std::max(icon.width(), 1));
        }
    }

    const QRect rect = item.rect;
    const QPixmap pixmap = item.icon.pixmap(size, mode, state);
    if (!pixmap.isNull())
        painter->drawPixmap(QRect(QPoint(rect.left() + 4, rect.top() + (rect.height() - size.height()) / 2), size),
                            pixmap);

    // The text runs from 12 pixels right of the picture to 6 pixels before the right edge, or
    // 26 on the closed combo box, where the arrow sits.
    const int textLeft = rect.left() + size.width() + 12;
    const int textRight = rect.right() - (eliding ? 26 : 6);
    // QRect::right() is the last pixel inside, so the width needs the + 1; max keeps it from going
    // negative in a narrow cell.
    const QRect textRect(textLeft, rect.top(), std::max(0, textRight - textLeft + 1), rect.height());
    if (!text.isEmpty() && textRect.width() > 0) {
        painter->setFont(item.font);
        painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QString shown = eliding ? metrics.elidedText(text, Qt::ElideRight, textRect.width()) : text;
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, shown);
    }
    painter->restore();
}

QSize PresetComboDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QSize icon = iconSize();
    const QFontMetrics metrics(item.font);
    const bool inPopup = combo && item.widget && item.widget != combo;
    // An icon adds 152 px: a 100 px text asks for 100 + 152 + 28 = 280 in the popup and 306
    // otherwise, which includes an option without a widget.
    const int width = metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString())
                      + (item.icon.isNull() ? 0 : icon.width() + 12) + (inPopup ? 28 : 54);
    const int height = std::max(metrics.height() + 8, icon.height() + 4);
    return QSize(width, height);
}
