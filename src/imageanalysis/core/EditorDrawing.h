#pragma once

#include <QBrush>
#include <QFont>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

// Drawing helpers that the template editor and the analysis view share. Sizes are given in
// template units and scaled by s = overlayScaleForRect of the scene rectangle they are drawn
// in; an empty rectangle (no scene) has s = 1.

// The fill of a segment region: an 8 x 8 grid tile in (100, 120, 160) whose alpha is
// opacity * 180 / 100 (integer), at most 255.
QBrush hatchBrush(int opacity);

// max(0.5, v * s).
double scaledPenWidthF(double v, const QRectF &sceneRect);
// max(1, max(0.5, v * s) rounded half away from zero).
int scaledPenWidth(double v, const QRectF &sceneRect);
// The radius of a point region's circle: max(0.5, 14 * s).
double scaledEditorPointRadius(const QRectF &sceneRect);
// max(0.5, s * v clamped to 1..200).
double scaledSymbolSize(double v, const QRectF &sceneRect);
// max(1, s * v clamped to lo..hi, rounded half away from zero).
int scaledFontSize(int v, const QRectF &sceneRect, int lo, int hi);
// The point size of a region or shared label of font size v: v clamped to 6..72, scaled.
int scaledLabelFontSize(int v, const QRectF &sceneRect);

// Where a label goes that has no stored position: right of and above its anchor by
// (max(0.5, 18 s), max(0.5, 10 s)).
QPointF defaultRegionLabelPosition(const QPointF &anchor, const QRectF &sceneRect);

// The anchor of a region's label: the mean of its points, (0, 0) without points.
QPointF regionAnchor(const QList<QPointF> &points);

// A leader with one elbow from `from` to `to`: a 45-degree leg, then a horizontal leg when the
// target lies more to the side than above or below, else a vertical one.
QPainterPath elbowLeaderPath(const QPointF &from, const QPointF &to);

// The leader of a label standing on a line: from the anchor at 45 degrees up or down to the
// line y = linePos.y (toward linePos), then along it to linePos.x + lineLength, underlining
// the label.
QPainterPath underlineLeaderPath(const QPointF &anchor, const QPointF &linePos, double lineLength);

// The outline of an annotation shape ("rectangle", "rounded_rect", "cloud", "bracket", "iso",
// "bar", "hexagon", "circle", "divided_circle") around a label rectangle grown by margin on every
// side; any other text gives the grown box with corner radius 4.
QPainterPath shapePathForAnnotation(const QRectF &rect, const QString &shape, int margin);

// True for the styles whose label stands at its stored position: "orthogonal",
// "orthogonal_top", "direct" and "free".
bool isPositionedAnnotationStyle(const QString &style);

// The text broken at spaces into at most maxLines lines of at most maxWidth (floating-point
// metrics of font); a word wider than a line, a text without spaces or a single line is elided
// at the right instead; what does not fit goes, elided, onto the last line. The text unchanged
// when it is empty, maxWidth is at most 1 or maxLines is below 1.
QString formatWrappedLabelText(const QString &text, const QFont &font, double maxWidth, int maxLines);
