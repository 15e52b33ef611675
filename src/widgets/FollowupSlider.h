#pragma once

#include <QColor>
#include <QSlider>

// Vertical slider for a value from 0 to 100 in steps of 10, painted with a round handle that
// shows the value and the step values beside the track. Enter or Return commits the value.
class FollowupSlider : public QSlider
{
    Q_OBJECT

public:
    explicit FollowupSlider(QWidget *parent = nullptr);

signals:
    void valueCommitted(int value);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_handleColour = QColor(51, 153, 255, 255);
};
