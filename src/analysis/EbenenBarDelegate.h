#pragma once

#include <QStyledItemDelegate>

// The delegate of the level column (column 8) of the result and filing tables. It paints the
// row's level percentages (Qt::UserRole) as a bar of the level colours (Qt::UserRole + 1).
class EbenenBarDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit EbenenBarDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
