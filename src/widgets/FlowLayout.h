#pragma once

#include <QLayout>
#include <QList>

// Lays its widgets out in rows, left to right: each at the width of its size hint, a row that is
// full wraps to the next, and the free width of a row is shared among the row's widgets so the
// rows fill the width (or, for a tool row, left at the row's end). The height follows the width (heightForWidth). Spacing is the layout's
// spacing, between widgets and between rows alike. Widgets never shrink below their size hint,
// so a text shown on one line stays whole.
class FlowLayout : public QLayout
{
public:
    explicit FlowLayout(QWidget *parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

    // Whether the free width of a row is shared among its widgets (the default) or left free
    // at the row's end, each widget keeping the width of its size hint.
    void setFillsRows(bool fill) { m_fillsRows = fill; }

private:
    // Places the items in `rect` (only measures when `place` is false); returns the height used.
    int arrange(const QRect &rect, bool place) const;

    QList<QLayoutItem *> m_items;
    bool m_fillsRows = true;
};
