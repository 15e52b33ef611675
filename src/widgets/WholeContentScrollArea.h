#pragma once

#include <QScrollArea>

// A scroll area that asks for the whole of its widget and scrolls only where its layout gives it
// less: a long text beside a list keeps its size on a large screen and scrolls, instead of
// pushing the page past the window, on a low one or at large type. It never scrolls sideways:
// its widget follows its width and grows in height, as a word-wrapped text does.
class WholeContentScrollArea : public QScrollArea
{
public:
    explicit WholeContentScrollArea(QWidget *parent = nullptr);

    // The widget's size hint, at its height for the width it has (else for its hinted width)
    // where it has one, with the frame.
    QSize sizeHint() const override;

protected:
    // A new width asks for another height.
    void resizeEvent(QResizeEvent *event) override;
};
