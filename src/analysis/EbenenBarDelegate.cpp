/*
 * Paints a cell as a bar of coloured segments, one colour per level. paint lets the base class
 * draw the empty cell, reads the percentages from Qt::UserRole and the level system from the role
 * after it, and has LevelBarGeometry turn both into rectangles. A cell without percentages stays
 * blank; percentages without levels give a short notice in place of the bar.
 */
#include "analysis/EbenenBarDelegate.h"

#include "analysis/core/LevelBarGeometry.h"
#include "analysis/core/SingleEbeneStruct.h"

#include <QPainter>

EbenenBarDelegate::EbenenBarDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

EbenenBarDelegate::~EbenenBarDelegate() = default;

void EbenenBarDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The cell's background, selection and focus, without text or icon.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.text.clear();
    cell.icon = QIcon();
    QStyledItemDelegate::paint(painter, cell, index);

    QList<int> percentages;
    SingleEbeneStruct system;
    if (index.model()) {
        percentages = index.data(Qt::UserRole).value<QList<int>>();
        system = index.data(Qt::UserRole + 1).value<SingleEbeneStruct>();
    }
    if (percentages.isEmpty())
        return;

    if (system.ebenen.isEmpty()) {
        painter->save();
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(option.rect.adjusted(8, 0, -8, 0), Qt::AlignCenter, QStringLiteral("Ebenensystem fehlt"));
        painter->restore();
        return;
    }

    const QRect bar = LevelBarGeometry::barRect(option.rect);
    const QList<QRect> segments = LevelBarGeometry::segments(bar, percentages, int(system.ebenen.size()));
    if (segments.isEmpty())
        return;
    painter->save();
    painter->setPen(Qt::NoPen);
    for (int i = 0; i < segments.size(); ++i) {
        // Segment i takes the colour of level i, so segments must never return more rectangles
        // than the level count passed to it.
        painter->setBrush(QColor(system.ebenen.at(i).second));
        painter->drawRect(segments.at(i));
    }
    painter->setPen(QColor(0, 0, 0, 55));
    painter->setBrush(Qt::NoBrush);
    // Shrunk by one pixel because the pen would otherwise draw the outline just outside the bar's
    // right and bottom edge.
    painter->drawRect(bar.adjusted(0, 0, -1, -1));
    painter->restore();
}

QSize EbenenBarDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(qMax(size.height(), 44));
    return size;
}
