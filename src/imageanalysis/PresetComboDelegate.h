#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class QComboBox;

// Draws the entries of the analysis-preset combo box, in its popup list and on the closed
// combo box: an entry with an icon (a preview strip) shows the icon first and its text beside
// it; on the closed combo box the icon shrinks to leave the text some room and the text is
// elided. Entries without an icon are drawn as usual.
class PresetComboDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    PresetComboDelegate(QComboBox *combo, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    QPointer<QComboBox> combo;

private:
    QSize iconSize() const;
};
