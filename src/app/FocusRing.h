#pragma once

#include <QFocusFrame>

// The mark of the control that has the keyboard's focus: a ring over the control's edge, drawn
// above what the control and its parts draw. It takes no click and, as a focus frame, is no part
// of what a screen reader reads.
class FocusRing : public QFocusFrame
{
    Q_OBJECT

public:
    explicit FocusRing(QWidget *control);

    // Lays the ring over `area` of the control (its whole face, or the chosen tab of a tab bar)
    // and draws it above the control's parts.
    void cover(const QRect &area);

protected:
    void paintEvent(QPaintEvent *event) override;
};
