#pragma once

#include <QStyledItemDelegate>

// The rows of the analysis database tree. A database row (its text ends in ".pro") ends in a
// small button that shows how many entries are picked (Qt::UserRole + 1): three lines for
// none, else the count ("999+" from 1000 on). A left click on the button asks for the entry
// choice; everything else is the standard row (check box, text, hover).
class AnalysisDatabaseRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit AnalysisDatabaseRowDelegate(QObject *parent = nullptr);
    ~AnalysisDatabaseRowDelegate() override;

    static bool isProRow(const QModelIndex &index);
    // 46 from 100 picked entries, 26 for none, else 36.
    static int buttonWidth(const QModelIndex &index);
    static QRect buttonRect(const QStyleOptionViewItem &option, const QModelIndex &index);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

signals:
    void entryPickRequested(QModelIndex index);
};
