#include "analysis/EbenenBarDelegate.h"

#include "analysis/core/SingleEbeneStruct.h"

#include <QPainter>

EbenenBarDelegate::EbenenBarDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void EbenenBarDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QVariant percentages = index.data(Qt::UserRole);
    if (!percentages.canConvert<QList<int>>()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QList<int> shares = percentages.value<QList<int>>();
    const SingleEbeneStruct system = index.data(Qt::UserRole + 1).value<SingleEbeneStruct>();
    const QRect bar = option.rect.adjusted(4, option.rect.height() / 3, -4, -option.rect.height() / 3);
    painter->save();
    int x = bar.left();
    for (int i = 0; i < shares.size(); ++i) {
        const int width = bar.width() * qMax(0, shares.at(i)) / 100;
        const QColor colour(i < system.ebenen.size() ? system.ebenen.at(i).second : QString());
        painter->fillRect(QRect(x, bar.top(), width, bar.height()), colour.isValid() ? colour : QColor(Qt::lightGray));
        x += width;
    }
    painter->restore();
}
