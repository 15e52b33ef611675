#pragma once

class QAbstractScrollArea;
class QWidget;

// A wheel turn over a combo box or a spin box inside a scroll area (a settings panel, a list)
// scrolls the area unless the box has the focus: turning the wheel to scroll a panel does not
// change the settings it passes on the way. The box takes the wheel once it is clicked.

// The scroll area that takes a wheel turn meant for `receiver` (a box or its edit field); null
// when the receiver takes it itself.
QAbstractScrollArea *scrollAreaTakingWheel(QWidget *receiver);
