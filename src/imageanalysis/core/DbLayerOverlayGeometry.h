#pragma once

#include "imageanalysis/core/DbLayerOverlayData.h"
#include "imageanalysis/core/DbLayerOverlayPens.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Geometry of the database overlays of the analysis scene that needs no scene: the drawing
// scale, the box of an overlay record, its default and clamped positions and the leader line.

// The drawing scale s: min(|width|, |height|) / 1200, or 1 when that is not positive.
double overlayScaleForRect(const QRectF &rect);

// (i mod 8, taken non-negative) * 2π / 8.
double octantAngle(int i);

// The halo pen (white, alpha 235, width 8) and the line pen ((30, 30, 30), alpha 240,
// width 3.5), both cosmetic, solid, round cap and round join.
DbLayerOverlayPens makeDbLayerOverlayPens();

// The layout metrics of scale s, each at least 0.5: maximum text width 150 s, margin 4 s,
// horizontal text margin 6 s, vertical text margin 4 s, picture gap 4 s.
void setDbOverlayMetrics(DbLayerOverlayData &record, double scale);

// Sets the box from what the record shows: the separator (merged, a title, and a picture or a
// text; height max(s, 0.5) with the picture gap above and below), the box width (the widest of
// title + horizontal margin, picture, text + horizontal margin, plus twice the margin) and
// height (margins and each element present with its gap), both at least 1; marks it measured.
void measureDbOverlayBox(DbLayerOverlayData &record, double scale);

// Where an overlay without a stored position goes: centred above the region's marker of radius
// max(s * symbolSize clamped to 1..200, 0.5), with a gap of max(6 s, 0.5).
QPointF defaultDbOverlayPosition(const QPointF &regionCentre, double symbolSize, const QSizeF &boxSize,
                                 double scale);

// A dragged overlay's position kept inside the scene rectangle shrunk by max(8 s, 0.5): a box of
// `size` at the result lies inside it. Unchanged when the shrunk rectangle is empty.
QPointF clampDbOverlayPosition(const QPointF &position, const QSizeF &size, const QRectF &sceneRect);

// Where the leader line from `point` meets `box` (y grows downward): the bottom-left corner,
// or, for a box lower than the point and more to the side than below, its near side at the
// point's height. The point itself for an empty box.
QPointF leaderLineAnchor(const QPointF &point, const QRectF &box);

// The leader line from `point` to leaderLineAnchor: a 45-degree leg, then a horizontal or
// vertical leg. Empty for an empty box.
QPainterPath leaderLinePath(const QPointF &point, const QRectF &box);
