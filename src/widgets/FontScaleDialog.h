#pragma once

class QLabel;
class QWidget;

// The modal "Schriftgröße" dialog: the size of the whole user interface from 75 % to 150 %.
// On OK the scale is stored in the settings file and the theme is applied again at once.
// Returns true when the user confirmed with OK.
bool showFontScaleDialog(QWidget *parent);

// Sets the label to "Aktuell: <value> %".
void updateFontScaleLabel(QLabel *label, int value);
