#pragma once

#include <QList>
#include <QRect>
#include <QRgb>
#include <QString>

#include <functional>

class QGraphicsView;
class QImage;
class QPainter;
class QWidget;

// Checks what a practitioner can read in one window, as drawn: every visible button, label,
// check box and header text fits its widget and stays inside the window (titled groups, input
// fields and the shown page of a tab widget too), its colour stands out from the pixels behind
// it, a dialog's buttons show a frame, a ticked check box shows a tick, a spin box with buttons
// shows its arrows, a closed combo box shows its whole choice and its drop-down arrow, the tick
// box of a list or tree item leaves the item's text whole, no two labels are drawn over each
// other and no button, choice, field or slider lies on a label's text. Further: no control lies
// over another control, field, list or picture; every control lies within reach (inside the
// window and the screen's available area); the window fits the screen; a wrapped label or text
// field breaks its lines between words; items of a list, tree or table are not shortened until
// they read the same, nor cut through a line; every push button that names an action shows a
// frame; and the texts a graphics view draws lie apart, are high enough to read (a watermark
// the program marks as decoration and the page miniature of an embedded print preview
// excepted), are not hidden by a picture or filled shape drawn over them and stand out from
// what is drawn behind them; a picture (a pixmap label, a graphics view, a video widget) is not
// squeezed below a usable size; a text inside a scroll area that scrolls sideways lies within
// the area's view; a date shown with two digits of its year stands for a date of this century
// (a date edit's, a cell's whose item holds the whole date, a text's whose tool tip does).
// A control laid over a graphics view counts as over it only where it covers a text of the scene.
// The title of every tab stands out from its tab, of a tab not open yet too ("Kontrast").
// No text of a label, button, field or box is drawn smaller than the program's smallest type
// at the type size in force: a text the practitioner enlarged grows with it ("Schrift klein"),
// and a check box's tick box with its text ("Häkchen klein"). A text field held at its least
// height keeps its lines whole above its horizontal scroll bar, and what a scroll area holds
// does not lie under that bar when it would have fit without it ("unter Bildlaufleiste").
namespace LegibilityCheck {

struct Failure
{
    QString window;      // the descriptive name of the window
    QString rule;        // "passt nicht", "Kontrast", "kein Häkchen", "überdeckt", "außerhalb", "keine Pfeile",
                         // "kein Rahmen", "Wort getrennt", "gleich gekürzt", "außer Reichweite",
                         // "zu groß", "zu klein", "Bild zu klein", "Jahr zweistellig",
                         // "Schrift klein", "Häkchen klein", "unter Bildlaufleiste"
    QString objectName;  // of the widget (its class when it has no name)
    QString text;        // the text concerned
    QString detail;      // measured values

    // "window | rule | objectName | text | detail"
    QString toString() const;
    // What a known-failure entry matches: window, rule, objectName and text.
    QString key() const;
};

// The smallest contrast ratio of a text against its background (WCAG; 3:1 for large and
// interface texts).
inline constexpr double kMinimumContrast = 3.0;
// The least height, in view pixels, of a text drawn in a graphics scene.
inline constexpr int kMinimumSceneTextHeight = 9;
// The least width and height, in pixels, of a picture the layout may squeeze (a preview, a
// viewfinder, a view of a scene).
inline constexpr int kMinimumPictureSize = 80;
// The least side of a tick box, in tenths of its text's height ("Häkchen klein").
inline constexpr int kLeastTickShare = 7;
// The smallest type the program draws a text of a window in, in points at 100 % type; it grows
// with the type the practitioner chooses ("Schrift klein").
inline constexpr double kSmallestTypePointSize = 8.0;
// A title bar's height, added to a window the platform draws without a frame.
inline constexpr int kTitleBarHeight = 30;

// Checks the window (a top-level widget, shown and laid out).
QList<Failure> check(const QString &windowName, QWidget *window);

// The buttons of the window a screen reader cannot name: those that show a picture or a sign
// alone and have no name of their own (their tool tip is not read as a name). Rule "kein Name".
QList<Failure> checkNames(const QString &windowName, QWidget *window);

// What a drawing made for print or a picture (a chart) shows in `area`, drawn by `draw` onto a
// recording device of 96 units to the inch: no text on another ("überdeckt"), none reaching over
// the area's edge, and none lying half on a filled shape and half beside it, cut at its edge (a
// label over the rim of a pie) ("außerhalb"). `what` names the drawing in the failures.
QList<Failure> checkDrawing(const QString &windowName, const QString &what, const QRectF &area,
                            const std::function<void(QPainter &)> &draw);

// A text a graphics view shows: what its scene's items draw, as the rule above reads them.
struct SceneText
{
    QString text;
    QRect inView;  // in the view's viewport
};
QList<SceneText> sceneTexts(QGraphicsView *view);

// The sum of the red, green and blue differences of two colours.
int colourDistance(QRgb a, QRgb b);
// The colour most pixels of the picture have (alpha ignored).
QRgb dominantColour(const QImage &image);

// The WCAG contrast ratio of two colours (1 to 21).
double contrastRatio(unsigned int rgbA, unsigned int rgbB);

} // namespace LegibilityCheck
