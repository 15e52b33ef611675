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
    return combo ? combo->iconSize() : QSize(140, 22);
}

void PresetComboDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    if (icon.isNull()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    painter->save();
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QIcon::Mode mode = selected ? QIcon::Selected : QIcon::Normal;
    const QString text = index.data(Qt::DisplayRole).toString();
    const QFontMetrics metrics(option.font);
    const bool onCombo = combo && option.widget == combo;

    QSize size = iconSize();
    if (onCombo) {
        const int room = std::max(0, combo->width() - 30);
        const int textWidth = metrics.horizontalAdvance(text);
        if (room > 0 && room < textWidth + size.width() + 8) {
            const int width = std::max(40, room - (std::min(textWidth, std::max(24, room / 3)) + 8));
            if (width < size.width())
                size.setHeight(size.height() * width / std::max(size.width(), 1));
            size.setWidth(width);
        }
    }

    const QRect rect = option.rect;
    const QPixmap pixmap =
        icon.pixmap(size, mode, option.state.testFlag(QStyle::State_Open) ? QIcon::On : QIcon::Off);
    painter->drawPixmap(QRect(QPoint(rect.left() + 4, rect.top() + (rect.height() - size.height()) / 2), size), pixmap);

    int textWidth = rect.right() - rect.left() - size.width() - 17;
    if (onCombo)
        textWidth -= 20;
    const QRect textRect(rect.left() + size.width() + 12, rect.top(), textWidth, rect.height());
    if (!text.isEmpty() && textRect.width() > 0) {
        painter->setFont(option.font);
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QString shown = onCombo ? metrics.elidedText(text, Qt::ElideRight, textRect.width()) : text;
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, shown);
    }
    painter->restore();
}

QSize PresetComboDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QSize icon = iconSize();
    const bool hasIcon = !index.data(Qt::DecorationRole).value<QIcon>().isNull();
    const QFontMetrics metrics(option.font);
    const bool inPopup = option.widget && option.widget != combo;
    const int width = metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString())
                      + (hasIcon ? icon.width() + 12 : 0) + (inPopup ? 28 : 54);
    const int height = std::max(metrics.height() + 8, icon.height() + 4);
    return QSize(width, height);
}
