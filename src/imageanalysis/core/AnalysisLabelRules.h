#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

// The rules of the label layer of the analysis scene that need no scene: the colours of a
// region label, the text of a region value and the place of the legend.

// How label shapes are filled: the template's colours, the value colour, or not at all.
enum class LabelBackgroundMode { Original, Colorize, Transparent };

// The default colours of the label layer.
QColor defaultAnalyseLabelBackground();  // 45, 55, 72, alpha 235
QColor defaultAnalyseLabelText();        // 226, 232, 240
QColor defaultAnalyseLineColour();       // 100, 116, 139
QColor analyseFrameColour();             // 71, 85, 105: label box and legend frames

// The colours of one region label.
struct AnalyseLabelColours
{
    QColor background;  // fill of the label shape
    QColor line;        // leader line and anchor dot
    QColor outline;     // outline of the label shape and of the dot
    QColor text;        // the label and value texts
};

// The colours of a region label. `valueColour` is the colour of the region's value, invalid
// when the region takes no part in value colouring or has no value; the region's own colours
// are invalid when unset. The value colour fills the background in Colorize mode, colours the
// line with `colorizeLines` and is the wanted text colour with `colorizeLabel`; the text then
// takes readableTextColor against the background. A transparent background makes fill and
// outline fully transparent; an opaque fill otherwise gets alpha 235.
AnalyseLabelColours analyseLabelColours(const QColor &valueColour, const QColor &regionLabelColor,
                                        const QColor &regionBackgroundColor, const QColor &regionLineColor,
                                        LabelBackgroundMode backgroundMode, bool colorizeLines,
                                        bool colorizeLabel);

// The value text of a region at `percent` (0..100) of the display range von..bis (von itself
// when both are equal): rounded half away from zero as an integer, or with one decimal.
QString analyseValueText(double percent, double von, double bis, bool integer);

// The top-left corner of a legend of the size width x height. A stored position of (0, 0)
// (both coordinates within 1e-12) stands for the default place in the top-right corner, inset
// by m = max(16 s, 0.5) with s the drawing scale of the scene. Within a valid scene rectangle
// the corner is kept at least m inside the left and top edges and, where the legend fits, so
// that the legend ends at least m inside the right and bottom edges.
QPointF legendPosition(const QPointF &stored, double width, double height, const QRectF &sceneRect);
