#pragma once

#include <QStyledItemDelegate>

// The delegate of the level column (column 8) of the result and filing tables. It paints the
// row's level percentages (Qt::UserRole) as one bar of segments in the colours of the row's
// level system (Qt::UserRole + 1); a row without a level system shows "Ebenensystem fehlt".
class EbenenBarDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit EbenenBarDelegate(QObject *parent = nullptr);
    ~EbenenBarDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // At least 44 pixels high.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
