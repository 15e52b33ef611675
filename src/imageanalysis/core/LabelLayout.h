#pragma once

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

// The label auto-layout solver: places rectangular label boxes around the points they belong
// to, pushed outward from a common centre, kept inside a bounding rectangle and apart from each
// other, with leader lines (a 45-degree leg, then a horizontal or vertical leg) that cross as
// little as possible. Pure geometry: the result depends only on the input, nothing is kept
// between calls. The template editor's "Automatisch platzieren" and the database overlays of
// the analysis view use it.

// One box to place.
struct LabelLayoutItem
{
    int id = 0;  // the caller's key, unique within one call; breaks ties of the processing order
    QPointF anchor;  // where the leader line starts
    QSizeF size;  // a box with width or height not above 0 is skipped
    double gap = 0.0;  // extra distance between anchor and box
};

// The frame of one call.
struct LabelLayoutParams
{
    QRectF bounds;  // every box must lie inside it
    QPointF center;  // exactly (0, 0) with non-empty bounds: the centre of the bounds
    double spacing = 0.0;  // boxes grown by this on every side must not overlap
    double outwardFactor = 1.0;  // 1..4: how far towards the edge the boxes go
    double angleOffset = 0.0;  // radians, added to every angle around the centre
};

// One placed box.
struct LabelLayoutPlacement
{
    int id = 0;
    QPointF topLeft;

    friend bool operator==(const LabelLayoutPlacement &, const LabelLayoutPlacement &) = default;
};

// The outcome of one placement try; without a position: (0, 0), score -1e18, 0 crossings.
struct LabelLayoutTry
{
    QPointF topLeft;
    double score = -1e18;
    int crossings = 0;
    bool found = false;
};

// The leader of a box already placed.
struct PlacedLeader
{
    QPointF anchor;
    QList<QLineF> segments;
};

// The solver. Returns the placed items in processing order (ascending angle of the anchor
// around the centre, ties by id); skipped items have no entry.
QList<LabelLayoutPlacement> computeLabelAutoLayout(const QList<LabelLayoutItem> &items, LabelLayoutParams params);

// atan2 of the vector from `from` to `to`, plus `offset`, normalised into (-pi, pi].
double normalizedAngleTo(const QPointF &from, const QPointF &to, double offset);

// The unit vector from `center` to `anchor` ((0, -1), straight up, when they coincide within
// 1e-6), turned by `offset` when that is not negligible.
QPointF outwardDirection(const QPointF &anchor, const QPointF &center, double offset);

// The 17 directions a directional try tests: -1 (the outward direction) first, then the 16
// fixed directions 0..15 ordered by their agreement with the outward direction, best first
// (ties in ascending index order).
QList<int> candidateDirections(const QPointF &anchor, const QPointF &center, double offset);

// The top-left corner of a box of `size` pushed from the anchor along `direction`: with scale
// and factor 1 a box placed straight right begins exactly `gap` right of the anchor.
QPointF placeAlongDirection(const QPointF &anchor, const QSizeF &size, const QPointF &direction, double gap,
                            double scale, double outwardFactor);

// The box centred on a ray from the centre close to the anchor's own direction.
LabelLayoutTry tryRadialPlacement(const LabelLayoutItem &item, const LabelLayoutParams &params,
                                  const QList<QRectF> &placedBoxes, const QList<PlacedLeader> &placedLeaders,
                                  double previousAngle);

// The box next to its anchor on the best of the 17 candidate directions.
LabelLayoutTry tryDirectionalPlacement(const LabelLayoutItem &item, const LabelLayoutParams &params,
                                       const QList<QRectF> &placedBoxes, const QList<PlacedLeader> &placedLeaders,
                                       double scale, double previousAngle, bool keepOrder);

// The second pass over the already sorted items, with directional tries only.
QList<LabelLayoutPlacement> layoutLabelsByDirections(const QList<LabelLayoutItem> &sortedItems,
                                                     const LabelLayoutParams &params);

// The two legs of the leader line from `anchor` into `box`; none for an empty box.
QList<QLineF> leaderLineSegments(const QPointF &anchor, const QRectF &box);

// How often the leader from `anchor` into `box` crosses the placed leaders. Meetings within 2
// units of an end point, parallel legs and legs that would meet only when extended do not count.
int countLeaderCrossings(const QPointF &anchor, const QRectF &box, const QList<PlacedLeader> &placedLeaders);
