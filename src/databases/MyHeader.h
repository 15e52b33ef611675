#pragma once

#include <QHeaderView>

// The horizontal header of the global search's result table. A click on a section flips that
// section's check flag (kept in the model's header data under Qt::CheckStateRole) and reports
// the flag as it was before the click; section 0 shows the flag as a check box.
class MyHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit MyHeader(QWidget *parent = nullptr);
    ~MyHeader() override;

signals:
    void mouseClick(int state);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    bool sectionFlag(int logicalIndex) const;
};
