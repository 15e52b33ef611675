#pragma once

#include <QObject>

class QToolButton;

// Keeps a tool button at least as wide as its whole text: under a style sheet a tool button
// asks for a little less than it needs to draw its text and elides it. Installed on the button,
// it sets the button's minimum width each time the button is polished or its font or style
// changes, and when `update` is called after the text was changed.
class ToolButtonTextRoom : public QObject
{
    Q_OBJECT

public:
    // The guard belongs to the button.
    static void keepWhole(QToolButton *button);
    static void update(QToolButton *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ToolButtonTextRoom(QToolButton *button);
};
