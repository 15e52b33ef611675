#pragma once

#include <QString>
#include <QStringList>

// The generated style sheets of the one light theme: the application-wide sheet and the font
// sheet of the image-analysis module. Sizes are base sizes at scale 1.0, written as half-point
// texts for the clamped scale. The application sheet writes 'Inter' for the UI family and
// substitutes the UI family at the end when it is not Inter.

inline constexpr char kThemeWhite[] = "#ffffff";
inline constexpr char kThemeText[] = "#24292f";
inline constexpr char kThemeBorder[] = "#d0d7de";
// The text of a greyed button (no client chosen yet) on its #d6d6d6 face: still readable, 3.9:1.
inline constexpr char kThemeGreyedText[] = "#5f6770";

QString applicationStyleSheet(double scale);
QString moduleStyleSheet(double scale);

// The style sheet with every type size it gives in pixels ("font-size: 11px"), and the width and
// height of a check box's or titled group's tick box, grown by the scale; at a scale of 1 or less
// it stays as it is (its sizes suit 100 %).
QString grownPixelFontSizes(const QString &sheet, double scale);

// True for the input-widget classes that use the system family.
bool usesSystemFontFamily(const QString &className);
// The theme's check box indicator for the check boxes below `selector`. A check box whose own
// background is transparent needs it: the style draws its frame from the background colour.
QString checkBoxIndicatorRules(const QString &selector);

// Building blocks of the application sheet.
QString objectFontRule(const QString &selector, const QString &sizeText);
// The text colour below `selector`; with `flatButtons` its push and tool buttons lose their frame,
// except those of the message boxes and Qt's own dialogs opened from there.
QString textColourRules(const QString &selector, bool flatButtons = true);
QString objectFontStyleSheet(const QString &objectName, const QString &sizeText, const QString &systemFamily,
                             bool flatButtons = true);
QString windowStyleSheet(const QString &objectName, const QString &sizeText, const QString &systemFamily,
                         bool flatButtons = true);
QString dialogStyleSheet(const QString &sizeText, const QString &systemFamily);
QString messageBoxStyleSheet(const QString &sizeText, const QString &systemFamily);
QString mainWindowStyleSheet();
QString calendarStyleSheet();
QString treeStyleSheet();
