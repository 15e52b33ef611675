#pragma once

#include <QProgressBar>

// The intensity bar of a result row. Its number sits beside the bar at the end the bar grows
// towards (right, or left for an inverted bar), so a bar filled to the end never runs over it.
class IntensityBar : public QProgressBar
{
    Q_OBJECT

public:
    explicit IntensityBar(QWidget *parent = nullptr);

    // Where the number is drawn; empty while no text is shown.
    QRect numberRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
