#pragma once

#include "imageanalysis/core/EditorLabelLayoutItem.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

class QSettings;

// The computing side of the editor's label placement ("Automatisch platzieren" and
// "Zurücksetzen"): from measured label records and the editor scene's rectangle to stored label
// positions. The module's slots collect the records, apply the positions and redraw.
//
// A stored label position is the top-left corner of the label box, except for the style
// "orthogonal_top", whose position lies the text height + 8 below that corner. The scene
// scale k is overlayScaleForRect of the scene rectangle.

// The stored position for a box corner: for "orthogonal_top" (x, y + textHeight + 8), else the
// corner itself.
QPointF labelAnchorForStyle(const QString &style, const QPointF &boxTopLeft, double textHeight);

// The outward factor as used and stored: clamped to 1..4.
double clampEditorLabelAutoLayoutOutward(double value);

// "Bildanalyse/EditorLabelAutoLayoutOutward" of the settings, default 1.5, clamped to 1..4.
double readEditorLabelAutoLayoutOutward(const QSettings &settings);

// The variant of the next automatic placement: (variant + 1) mod 8, so the ninth click repeats
// the first.
int nextEditorLabelAutoLayoutVariant(int variant);

// The automatic placement of the records over a scene of `sceneRect`: the solver with bounds =
// the scene shrunk by max(0.5, 8k), the mean anchor as centre, spacing max(0.5, 8k), the factor
// clamped to 1..4 and the variant's octant as rotation. Keys are the record ids; every position
// is clamped by clampEditorLabelPos. Empty without records.
QHash<int, QPointF> computeEditorLabelAutoLayout(const QList<EditorLabelLayoutRecord> &records, const QRectF &sceneRect,
                                                 double outwardFactor, int variant);

// A stored position kept inside the scene shrunk by max(0.5, 8k): the box it stands for is
// moved inside; unchanged when the shrunk rectangle has no area.
QPointF clampEditorLabelPos(const EditorLabelLayoutRecord &record, const QPointF &storedPos, const QRectF &sceneRect);

// The standard place of a region label: (c.x + max(0.5, 18k), c.y - max(0.5, 10k)) beside the
// region's centroid c, with the "orthogonal_top" shift of the stored position. Not clamped.
QPointF defaultRegionLabelPos(const QPointF &centroid, const QString &style, double textHeight, double scale);

// The standard place of a shared label: (c.x + max(0.5, 60k), c.y - max(0.5, 40k)) beside the
// centroid c of its first member region; no "orthogonal_top" shift. Not clamped.
QPointF defaultSharedAnnotationLabelPos(const QPointF &firstMemberCentroid, double scale);
