#pragma once

#include <QObject>
#include <QPointer>

class QComboBox;
class QEvent;

// Widens the popup of the analysis-preset combo box to its widest entry: a press or release
// on the combo box, or the popup view or its window being shown, schedules
// widenPresetComboPopup for the next turn of the event loop. Nothing happens while
// `popupWidth` is 0. No event is consumed.
class PresetComboPopupWidthFilter : public QObject
{
    Q_OBJECT

public:
    // Installs the filter on the combo box.
    PresetComboPopupWidthFilter(QComboBox *combo, QObject *parent);

    // Installs the filter also on the combo box's popup view and on the view's window.
    void attach();

    bool eventFilter(QObject *watched, QEvent *event) override;

    QPointer<QComboBox> combo;
    int popupWidth = 0;  // the widest entry of the list; set by the code that fills it
};

// Widens the open popup of the filter's combo box (see presetPopupGeometry): at least as wide
// as the combo box, right-aligned with it. Nothing when the popup is not open on a window of
// its own or `popupWidth` is not positive.
void widenPresetComboPopup(PresetComboPopupWidthFilter *filter);
