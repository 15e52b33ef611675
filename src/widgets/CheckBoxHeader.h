#pragma once

#include <QHeaderView>

// A table header that paints a check-box indicator in its first section and toggles it on
// every mouse press on the header. It starts checked.
class CheckBoxHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit CheckBoxHeader(Qt::Orientation orientation, QWidget *parent = nullptr);

    bool isChecked() const { return m_checked; }
    void setChecked(bool checked);

signals:
    void checkBoxClicked(bool state);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    bool m_checked = true;
};
