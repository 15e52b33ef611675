#pragma once

#include "widgets/WholeContentScrollArea.h"

// The body of a dialog whose steps share one window: it asks for the whole of its content, the
// largest step included, and scrolls up and down where the screen gives the dialog less height.
// It is never narrower than its content needs at the least, so nothing is cut at the side.
class HarmonizeDialogBody : public WholeContentScrollArea
{
public:
    // Shows `content` (which it takes) in the body.
    HarmonizeDialogBody(QWidget *content, QWidget *parent);

    // The content's least width with the vertical scroll bar beside it; the scroll area's own
    // least height.
    QSize minimumSizeHint() const override;

protected:
    // A change of what the content needs asks the dialog's layout again.
    bool eventFilter(QObject *watched, QEvent *event) override;
};
