#pragma once

class QSize;
class QToolButton;
class QWidget;

// A form holds many controls and panels at a size in pixels that suits its texts at 100 %. At a
// larger font size (Einstellungen → Schriftgröße, up to 150 %) such a widget would cut its
// text: a control (button, label, field, choice) grows to the size its text asks for, and a
// panel to what its contents need at the least. At 100 % and below, every widget has its form's
// size again. Widgets that were given another size meanwhile keep that one as their own.
namespace FixedSizeGrowth {

// Grows, or gives back their sizes to, the window and every widget in it, the innermost first.
// The application calls it for each window it shows and for all windows after a change of the
// font size.
void apply(QWidget *window);

// The size a tool button's text and icon need in the type in force, its style's borders and
// padding included.
QSize toolButtonNeed(const QToolButton *button);

} // namespace FixedSizeGrowth
