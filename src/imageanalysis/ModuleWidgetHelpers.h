#pragma once

#include <QColor>
#include <QString>

class QAbstractButton;
class QLineEdit;
class QSplitter;
class QWidget;

// Sets the two panes of a splitter whose second pane is the side panel
// (sidePaneSplitterSizes); nothing for a null splitter, fewer than two panes or a total of 0
// or less. A preferred width of 0 or less means none.
void applySplitterDefaultSizes(QSplitter *splitter, int total, int preferredInspectorWidth);

// "rgba(r,g,b,a)" with components 0..255.
QString colorToRgbaCss(const QColor &color);

// A field that shows a value is at least as wide as its text needs in the type in force, its
// frame and padding included.
void keepTextWhole(QLineEdit *edit);

// Applies a changed style sheet or dynamic property to a widget at once.
void repolishWidget(QWidget *widget);

// A label beside a check box or radio button becomes its click target: a pointing hand, and a
// left click toggles the check box or checks the radio button; a screen reader reads the button
// by the label's text. Nothing when either is null.
void attachLabelCheckboxFilter(QWidget *label, QAbstractButton *checkBox);
void attachLabelRadioFilter(QWidget *label, QAbstractButton *radioButton);

// Gives the keys back to the control after a dialog it was asked from: its window is made the
// active one again (unless another box is up) and the control takes the focus. Nothing when it
// is null or not shown.
void giveKeysBack(QWidget *control);
