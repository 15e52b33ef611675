#pragma once

#include <QColor>
#include <QSlider>

// Horizontal slider for a value from 0 to 100 that snaps to steps of 10, painted with a large
// round handle that shows the value, tick marks and step labels below the track. Enter or
// Return commits the value.
class FollowupSliderHorizontal : public QSlider
{
    Q_OBJECT

public:
    explicit FollowupSliderHorizontal(QWidget *parent = nullptr);

    QSize sizeHint() const override;

    // x of a value's position on the track (widget coordinates).
    int positionOf(int value) const;

signals:
    void valueCommitted(int value);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void sliderChange(SliderChange change) override;

private:
    QRect trackRect() const;

    QColor m_handleColour = QColor(51, 153, 255, 255);
};
