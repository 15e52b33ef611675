/*
 * Places label boxes around a centre and scores them by how far out they sit, how far they stray
 * from their anchor's angle and how their leader lines run. computeLabelAutoLayout sorts the items
 * by angle and gives each a radial try, then directional tries at growing distance, then a
 * fallback that does not test for overlap. LabelLayoutPass carries the boxes, the leaders and the
 * last angle from item to item, so each placement depends on those before it. If the finished pass
 * has crossings, a second pass with directional tries alone replaces it when it has fewer.
 */
#include "imageanalysis/core/LabelLayout.h"

#include "imageanalysis/core/DbLayerOverlayGeometry.h"

#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// A direction of about unit length with its own position in the table below; index and position
// must agree, as the index is later used to look the entry up again.
struct LabelLayoutDirection
{
    double dx;
    double dy;
    int index;
};

// Sixteen directions clockwise on screen (y grows downward), starting straight up. The values
// are these three-decimal literals, not exact sines and cosines.
constexpr std::array<LabelLayoutDirection, 16> labelLayoutDirections{{
    {0, -1, 0},          {0.383, -0.924, 1}, {0.707, -0.707, 2}, {0.924, -0.383, 3},
    {1, 0, 4},           {0.924, 0.383, 5},  {0.707, 0.707, 6},  {0.383, 0.924, 7},
    {0, 1, 8},           {-0.383, 0.924, 9}, {-0.707, 0.707, 10}, {-0.924, 0.383, 11},
    {-1, 0, 12},         {-0.924, -0.383, 13}, {-0.707, -0.707, 14}, {-0.383, -0.924, 15},
}};

// Angles at or below this mean that no box has been placed yet.
constexpr double kLabelLayoutNoAngle = -1e8;
// Lies below kLabelLayoutNoAngle, so the first item of a pass is free of the order rule;
// normalized angles are far above both.
constexpr double kLabelLayoutStartAngle = -1e9;
// The widest angle a directional box may stray from its anchor's direction: pi/2 + 0.35.
constexpr double kLabelLayoutMaxStray = 1.9207963267948966;

// The shorter way round between two angles: 3.0 and -3.0 differ by 6.0, which is more than pi, so
// the result is 2 pi - 6.0, about 0.28.
double labelLayoutAngularDistance(double a, double b)
{
    double distance = std::abs(a - b);
    if (distance > std::numbers::pi)
        distance = 2.0 * std::numbers::pi - distance;
    return distance;
}

double labelLayoutDistance(const QPointF &a, const QPointF &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// The negated comparisons also count a negative or NaN side as empty.
bool labelLayoutSizeIsEmpty(const QSizeF &size)
{
    return !(size.width() > 0.0) || !(size.height() > 0.0);
}

// Both rectangles grown by `spacing` share an area greater than 0; touching edges do not count.
bool labelLayoutOverlaps(const QRectF &candidate, const QList<QRectF> &placedBoxes, double spacing)
{
    // Both boxes grow, so two labels need twice the spacing between them: a spacing of 4 asks for
    // a gap of 8 on at least one axis.
    const QRectF grown = candidate.adjusted(-spacing, -spacing, spacing, spacing);
    for (const QRectF &placed : placedBoxes) {
        const QRectF other = placed.adjusted(-spacing, -spacing, spacing, spacing);
        const double width = std::min(grown.right(), other.right()) - std::max(grown.left(), other.left());
        const double height = std::min(grown.bottom(), other.bottom()) - std::max(grown.top(), other.top());
        if (width > 0.0 && height > 0.0)
            return true;
    }
    return false;
}

// Measured along the elbow, not straight from anchor to box; an empty box has no segments and
// gives 0.
double labelLayoutLeaderLength(const QPointF &anchor, const QRectF &box)
{
    double length = 0.0;
    for (const QLineF &segment : leaderLineSegments(anchor, box))
        length += segment.length();
    return length;
}

// How deep the box reaches into the 4-unit band along the inside of each side of the bounds.
double labelLayoutBorderPenalty(const QRectF &box, const QRectF &bounds)
{
    if (bounds.isEmpty())
        return 0.0;
    // The sides add up, so a box in a corner pays twice. With bounds starting at 0, a box whose
    // left edge is at 1 pays 3 for that side, and one reaching beyond the bounds pays more still.
    double penalty = 0.0;
    if (box.left() < bounds.left() + 4.0)
        penalty += bounds.left() + 4.0 - box.left();
    if (box.top() < bounds.top() + 4.0)
        penalty += bounds.top() + 4.0 - box.top();
    if (box.right() > bounds.right() - 4.0)
        penalty += box.right() - (bounds.right() - 4.0);
    if (box.bottom() > bounds.bottom() - 4.0)
        penalty += box.bottom() - (bounds.bottom() - 4.0);
    return penalty;
}

// The comparison rule of tries and candidates: anything replaces a best without a position;
// otherwise fewer crossings win, then a strictly higher score.
bool labelLayoutReplaces(const LabelLayoutTry &candidate, const LabelLayoutTry &best)
{
    if (!best.found)
        return true;
    if (candidate.crossings != best.crossings)
        return candidate.crossings < best.crossings;
    return candidate.score > best.score;
}

QPointF labelLayoutDirectionVector(int index, const QPointF &outward)
{
    // Index -1 is the entry candidateDirections puts first; it stands for the exact outward
    // direction, which is not in the table.
    if (index < 0)
        return outward;
    const LabelLayoutDirection &direction = labelLayoutDirections[std::size_t(index)];
    return {direction.dx, direction.dy};
}

// The working state of one pass over the items.
struct LabelLayoutPass
{
    QList<QRectF> boxes;
    QList<PlacedLeader> leaders;
    double previousAngle = kLabelLayoutStartAngle;
    int crossings = 0;

    // Called once for an item, after its position is final. Later items are tested against what is
    // stored here, so the box and its leader must go in together.
    void record(const LabelLayoutItem &item, const QPointF &topLeft, int boxCrossings, const QPointF &center,
                double angleOffset)
    {
        const QRectF box(topLeft, item.size);
        boxes.append(box);
        leaders.append({item.anchor, leaderLineSegments(item.anchor, box)});
        // Taken from the centre of the box, not from the anchor, because the order rule is about
        // where the boxes end up.
        previousAngle = normalizedAngleTo(center, box.center(), angleOffset);
        crossings += boxCrossings;
    }
};

// The placement when no try found a position: along the outward direction, pushed inside the
// bounds on each axis where the box fits.
LabelLayoutTry labelLayoutFallback(const LabelLayoutItem &item, const LabelLayoutParams &params,
                                   const QList<PlacedLeader> &placedLeaders)
{
    const QPointF direction = outwardDirection(item.anchor, params.center, params.angleOffset);
    // Scale 1.0 gives the nearest directional position. It is not tested against the placed boxes;
    // the crossings are counted below so that the pass total still includes them.
    QPointF topLeft = placeAlongDirection(item.anchor, item.size, direction, item.gap, 1.0, params.outwardFactor);
    const QRectF &bounds = params.bounds;
    // An axis on which the box is larger than the bounds is left alone, since no position would
    // fit. On the others the box moves just far enough: width 40, right bound 300 and x = 280 give
    // x = 260.
    if (!bounds.isEmpty()) {
        if (item.size.width() <= bounds.width())
            topLeft.setX(std::max(bounds.left(), std::min(bounds.right() - item.size.width(), topLeft.x())));
        if (item.size.height() <= bounds.height())
            topLeft.setY(std::max(bounds.top(), std::min(bounds.bottom() - item.size.height(), topLeft.y())));
    }
    LabelLayoutTry result;
    result.topLeft = topLeft;
    result.crossings = countLeaderCrossings(item.anchor, QRectF(topLeft, item.size), placedLeaders);
    result.found = true;
    return result;
}

} // namespace

// The result lies in (-pi, pi]. The offset moves the place where the angles wrap, and with it the
// item that comes first in the sort: 3.0 with an offset of 0.5 is 3.5 and becomes about -2.78. As
// y grows downward, growing angles run clockwise on screen.
double normalizedAngleTo(const QPointF &from, const QPointF &to, double offset)
{
    double angle = std::atan2(to.y() - from.y(), to.x() - from.x()) + offset;
    while (angle <= -std::numbers::pi)
        angle += 2.0 * std::numbers::pi;
    while (angle > std::numbers::pi)
        angle -= 2.0 * std::numbers::pi;
    return angle;
}

QPointF outwardDirection(const QPointF &anchor, const QPointF &center, double offset)
{
    const double dx = anchor.x() - center.x();
    const double dy = anchor.y() - center.y();
    const double length = std::hypot(dx, dy);
    // An anchor on the centre has no direction of its own and would divide by 0, so it points
    // straight up.
    QPointF direction = length <= 1e-6 ? QPointF(0.0, -1.0) : QPointF(dx / length, dy / length);
    // Without an offset the quotients above are kept as they are, with no detour through atan2,
    // cos and sin.
    if (std::abs(offset) > 1e-12) {
        const double theta = std::atan2(direction.y(), direction.x()) + offset;
        direction = QPointF(std::cos(theta), std::sin(theta));
    }
    return direction;
}

// Returns 17 indices: -1 for the outward direction, then the sixteen table entries from best to
// worst agreement with it. The agreement is the dot product, which is largest where the directions
// coincide.
QList<int> candidateDirections(const QPointF &anchor, const QPointF &center, double offset)
{
    const QPointF outward = outwardDirection(anchor, center, offset);
    QList<int> directions;
    directions.reserve(17);
    directions.append(-1);
    for (const LabelLayoutDirection &direction : labelLayoutDirections)
        directions.append(direction.index);
    const auto agreement = [&outward](int index) {
        const LabelLayoutDirection &direction = labelLayoutDirections[std::size_t(index)];
        return direction.dx * outward.x() + direction.dy * outward.y();
    };
    // Sorting starts after the first entry, since `agreement` would index the table with -1. Being
    // stable, it keeps equal entries in table order: for outward (1, 0) entry 4 leads with 1, then
    // 3 before 5, both with 0.924.
    std::stable_sort(directions.begin() + 1, directions.end(),
                     [&agreement](int a, int b) { return agreement(a) > agreement(b); });
    return directions;
}

// Returns the top-left corner of a box moved from the anchor along the direction. A box of 40 x 20
// to the right with gap 5, scale 1 and factor 1 has its centre 20 + 5 = 25 away, so its corner is
// at (5, -10) from the anchor and its left edge keeps the gap.
QPointF placeAlongDirection(const QPointF &anchor, const QSizeF &size, const QPointF &direction, double gap,
                            double scale, double outwardFactor)
{
    const double length = std::hypot(direction.x(), direction.y());
    const QPointF unit = length <= 1e-6 ? QPointF(0.0, -1.0) : direction / length;
    // Sides below 1 count as 1, and the outward factor below as at least 0.1, so the distance does
    // not collapse to 0 for tiny input.
    const double halfWidth = std::max(1.0, size.width()) * 0.5;
    const double halfHeight = std::max(1.0, size.height()) * 0.5;
    // Half the box's extent along the direction plus the gap. The scale multiplies the gap too, so
    // the retries move the whole box outward.
    const double distance = (std::abs(unit.y()) * halfHeight + std::abs(unit.x()) * halfWidth + gap) * scale
                            * std::max(0.1, outwardFactor);
    return anchor + distance * unit - QPointF(halfWidth, halfHeight);
}

// Looks for a place on a ray from the centre through the anchor's angle, or slightly clockwise of
// it. Returns the best candidate inside the bounds and clear of the placed boxes, or a try with
// `found` unset.
LabelLayoutTry tryRadialPlacement(const LabelLayoutItem &item, const LabelLayoutParams &params,
                                  const QList<QRectF> &placedBoxes, const QList<PlacedLeader> &placedLeaders,
                                  double previousAngle)
{
    const QPointF &center = params.center;
    const QRectF &bounds = params.bounds;
    const double startAngle = normalizedAngleTo(center, item.anchor, params.angleOffset);
    const double anchorRadius = labelLayoutDistance(center, item.anchor);
    const double half = std::max(item.size.width(), item.size.height()) * 0.5;
    // Half the longer side stands for the box's reach in any direction. The box centre must clear
    // both the layout centre and the anchor with its gap.
    const double smallestRadius = std::max(half + params.spacing, anchorRadius + item.gap + half);
    // Maps outward factors 1..4 onto 0..1, so 2.5 gives 0.5; values outside are held at the ends.
    const double outwardShare = std::clamp((params.outwardFactor - 1.0) / 3.0, 0.0, 1.0);
    const double diagonal = std::hypot(bounds.width(), bounds.height());
    const auto boxAt = [&](double radius, double angle) {
        QRectF box(QPointF(), item.size);
        box.moveCenter(center + radius * QPointF(std::cos(angle), std::sin(angle)));
        return box;
    };

    LabelLayoutTry best;
    // Thirteen angles in steps of 0.02, up to 0.24 beyond the anchor's angle.
    for (int i = 0; i <= 12; ++i) {
        double angle = startAngle + i * 0.24 / 12.0;
        // Keeps the boxes in the sorted order, at least 0.06 past the last one. If that box is far
        // ahead, the steps coincide: start 1.0 and previous 1.3 give 1.36 for all thirteen.
        if (previousAngle > kLabelLayoutNoAngle)
            angle = std::max(angle, previousAngle + 0.06);

        double largestRadius = -1.0;
        if (bounds.isEmpty()) {
            largestRadius = 100.0;
        } else {
            // Runs through all 28 radii instead of stopping at the first miss, because a box that
            // does not fit near the centre may fit further out; the last fit wins.
            for (int j = 1; j <= 28; ++j) {
                const double radius = j * diagonal / 28.0;
                if (bounds.contains(boxAt(radius, angle)))
                    largestRadius = radius;
            }
            if (largestRadius < 0.0)
                continue;
        }
        // Slides between the two radii: 80 and 200 with a share of 0.5 give 140. When the wanted
        // minimum is not below the largest fitting radius, the latter is used, even though the box
        // then sits closer.
        const double radius = smallestRadius < largestRadius
                                  ? smallestRadius + outwardShare * (largestRadius - smallestRadius)
                                  : largestRadius;
        const QRectF box = boxAt(radius, angle);
        // The bounds are tested again because the chosen radius may lie between the steps that
        // were tried.
        if (!bounds.contains(box) || labelLayoutOverlaps(box, placedBoxes, params.spacing))
            continue;

        LabelLayoutTry candidate;
        candidate.topLeft = box.topLeft();
        candidate.crossings = countLeaderCrossings(item.anchor, box, placedLeaders);
        // Far out is good, turning away and a long leader are bad: distance 140, turn 0.12 and
        // leader 100 score 140 - 0.48 - 20 = 119.52. The score decides only between candidates
        // with equal crossings.
        candidate.score = labelLayoutDistance(box.center(), center) - 4.0 * labelLayoutAngularDistance(startAngle, angle)
                          - 0.2 * labelLayoutLeaderLength(item.anchor, box);
        candidate.found = true;
        if (labelLayoutReplaces(candidate, best))
            best = candidate;
        // The anchor's own angle, or the nearest one the order allows, is taken at once if it
        // crosses nothing; the other twelve are then not tried.
        if (i == 0 && candidate.crossings == 0)
            return best;
    }
    return best;
}

// Tests the 17 directions at one distance scale. Candidates without crossings are kept apart from
// the rest, and the best of them wins over any crossing one, whatever the scores. `keepOrder`
// decides whether the box must respect the angle of the last placed one.
LabelLayoutTry tryDirectionalPlacement(const LabelLayoutItem &item, const LabelLayoutParams &params,
                                       const QList<QRectF> &placedBoxes, const QList<PlacedLeader> &placedLeaders,
                                       double scale, double previousAngle, bool keepOrder)
{
    const QPointF &center = params.center;
    const QPointF outward = outwardDirection(item.anchor, center, params.angleOffset);
    const double startAngle = normalizedAngleTo(center, item.anchor, params.angleOffset);

    LabelLayoutTry cleanBest;
    LabelLayoutTry crossingBest;
    for (int index : candidateDirections(item.anchor, center, params.angleOffset)) {
        const QPointF topLeft = placeAlongDirection(item.anchor, item.size, labelLayoutDirectionVector(index, outward),
                                                    item.gap, scale, params.outwardFactor);
        const QRectF box(topLeft, item.size);
        if (!params.bounds.contains(box) || labelLayoutOverlaps(box, placedBoxes, params.spacing))
            continue;
        // The angle of the finished box, not of the direction tried: a step sideways from the
        // anchor can carry the box to quite another angle around the centre.
        const double boxAngle = normalizedAngleTo(center, box.center(), params.angleOffset);
        const double stray = labelLayoutAngularDistance(startAngle, boxAngle);
        if (stray > kLabelLayoutMaxStray)
            continue;
        // Looser than the radial rule: a box may lie up to 0.06 behind the previous one instead of
        // having to be 0.06 ahead of it.
        if (keepOrder && previousAngle > kLabelLayoutNoAngle && previousAngle > boxAngle + 0.06)
            continue;

        const double distance = labelLayoutDistance(box.center(), center);
        // A box centred on the layout centre counts as pointing up, which avoids a division by 0.
        const QPointF toBox = distance <= 1e-6 ? QPointF(0.0, -1.0) : (box.center() - center) / distance;
        LabelLayoutTry candidate;
        candidate.topLeft = topLeft;
        candidate.crossings = countLeaderCrossings(item.anchor, box, placedLeaders);
        // Agreement with the outward direction gives at most about 4, while the distance counts at
        // least twofold, so the far positions usually lead unless stray, leader length or border
        // cost more.
        candidate.score = 4.0 * (outward.x() * toBox.x() + outward.y() * toBox.y())
                          + 2.0 * distance * std::max(1.0, params.outwardFactor) - 8.0 * stray
                          - 0.5 * labelLayoutLeaderLength(item.anchor, box)
                          - labelLayoutBorderPenalty(box, params.bounds);
        candidate.found = true;
        if (candidate.crossings == 0) {
            if (!cleanBest.found || candidate.score > cleanBest.score)
                cleanBest = candidate;
        } else if (labelLayoutReplaces(candidate, crossingBest)) {
            crossingBest = candidate;
        }
    }
    if (cleanBest.found)
        return cleanBest;
    return crossingBest;
}

// Expects the items in angle order, since the previous angle steers the next placement. Items with
// an empty size get no entry, so the result can be shorter than the input.
QList<LabelLayoutPlacement> layoutLabelsByDirections(const QList<LabelLayoutItem> &sortedItems,
                                                     const LabelLayoutParams &params)
{
    QList<LabelLayoutPlacement> result;
    LabelLayoutPass pass;
    for (const LabelLayoutItem &item : sortedItems) {
        if (labelLayoutSizeIsEmpty(item.size))
            continue;
        LabelLayoutTry kept;
        // The distance grows by 8 percent a step, from 1 to about 1.71 at k = 7. `kept` is
        // overwritten each time, so without a clean hit it holds the outcome of the last step.
        for (int k = 0; k < 8; ++k) {
            kept = tryDirectionalPlacement(item, params, pass.boxes, pass.leaders, std::pow(1.08, k),
                                           pass.previousAngle, true);
            if (kept.found && kept.crossings == 0)
                break;
        }
        // A second run over the same distances gives up the angle order, in exchange for a chance
        // of a place without crossings.
        if (!kept.found || kept.crossings > 0) {
            for (int k = 0; k < 8; ++k) {
                const LabelLayoutTry retry = tryDirectionalPlacement(item, params, pass.boxes, pass.leaders,
                                                                     std::pow(1.08, k), pass.previousAngle, false);
                if (labelLayoutReplaces(retry, kept))
                    kept = retry;
                if (kept.found && kept.crossings == 0)
                    break;
            }
        }
        if (!kept.found)
            kept = labelLayoutFallback(item, params, pass.leaders);
        pass.record(item, kept.topLeft, kept.crossings, params.center, params.angleOffset);
        result.append({item.id, kept.topLeft});
    }
    return result;
}

// `params` is taken by value so that the centre can be filled in here without touching the
// caller's copy.
QList<LabelLayoutPlacement> computeLabelAutoLayout(const QList<LabelLayoutItem> &items, LabelLayoutParams params)
{
    if (items.isEmpty())
        return {};
    // A centre of (0, 0) is read as not set, so a layout with bounds cannot be centred on the
    // origin on purpose.
    if (params.center == QPointF(0.0, 0.0) && !params.bounds.isEmpty())
        params.center = params.bounds.center();

    QList<LabelLayoutItem> sorted = items;
    // The sort and the placement must use the same centre and offset, or the order rule would work
    // against the sort. Anchors at practically the same angle are ordered by id, which keeps the
    // result independent of the input order there.
    std::stable_sort(sorted.begin(), sorted.end(), [&params](const LabelLayoutItem &a, const LabelLayoutItem &b) {
        const double angleA = normalizedAngleTo(params.center, a.anchor, params.angleOffset);
        const double angleB = normalizedAngleTo(params.center, b.anchor, params.angleOffset);
        if (qFuzzyCompare(angleA, angleB))
            return a.id < b.id;
        return angleA < angleB;
    });

    QList<LabelLayoutPlacement> result;
    LabelLayoutPass pass;
    for (const LabelLayoutItem &item : std::as_const(sorted)) {
        if (labelLayoutSizeIsEmpty(item.size))
            continue;
        const LabelLayoutTry radial = tryRadialPlacement(item, params, pass.boxes, pass.leaders, pass.previousAngle);
        LabelLayoutTry chosen = radial;
        // A radial place with crossings still stands as the candidate to beat; the retries below
        // run in angle order only.
        if (!radial.found || radial.crossings > 0) {
            LabelLayoutTry bestRetry;
            for (int k = 0; k < 8; ++k) {
                const LabelLayoutTry retry = tryDirectionalPlacement(item, params, pass.boxes, pass.leaders,
                                                                     std::pow(1.08, k), pass.previousAngle, true);
                if (labelLayoutReplaces(retry, bestRetry))
                    bestRetry = retry;
                if (bestRetry.found && bestRetry.crossings == 0)
                    break;
            }
            // The retry's found flag is not looked at: a retry without a position but with fewer
            // crossings still wins, and the box then goes to the fallback below.
            if (!radial.found || bestRetry.crossings < radial.crossings
                || (bestRetry.crossings == radial.crossings && bestRetry.score > radial.score))
                chosen = bestRetry;
        }
        if (!chosen.found)
            chosen = labelLayoutFallback(item, params, pass.leaders);
        pass.record(item, chosen.topLeft, chosen.crossings, params.center, params.angleOffset);
        result.append({item.id, chosen.topLeft});
    }

    // A lone item has no earlier leader to cross, so a second pass could gain nothing.
    if (pass.crossings > 0 && items.size() > 1) {
        const QList<LabelLayoutPlacement> second = layoutLabelsByDirections(sorted, params);
        // Score the second result afresh, entry by entry against the leaders before it.
        QList<PlacedLeader> leaders;
        int crossings = 0;
        for (const LabelLayoutPlacement &placement : second) {
            // Looked up by id, not by position, because items with an empty size are missing from
            // `second`. This relies on ids being unique: with duplicates the first match would be
            // used.
            const auto item = std::find_if(sorted.cbegin(), sorted.cend(),
                                           [&placement](const LabelLayoutItem &candidate) {
                                               return candidate.id == placement.id;
                                           });
            if (item == sorted.cend())
                continue;
            const QRectF box(placement.topLeft, item->size);
            // Counted before the leader is appended, so a label is not compared with itself.
            crossings += countLeaderCrossings(item->anchor, box, leaders);
            leaders.append({item->anchor, leaderLineSegments(item->anchor, box)});
        }
        // On a tie the first pass stays.
        if (crossings < pass.crossings)
            return second;
    }
    return result;
}

// Draws the leader as a 45 degree piece from the anchor, then a horizontal or vertical piece to
// the box. From (0, 0) to an end at (30, -10) the elbow is (10, -10); to (10, 30) it is (10, 10).
// If the end lies straight or exactly diagonal from the anchor, one of the two pieces has length
// 0.
QList<QLineF> leaderLineSegments(const QPointF &anchor, const QRectF &box)
{
    if (box.isEmpty())
        return {};
    const QPointF end = leaderLineAnchor(anchor, box);
    const double dx = end.x() - anchor.x();
    const double dy = end.y() - anchor.y();
    QPointF elbow;
    if (std::abs(dx) > std::abs(dy))
        elbow = QPointF(anchor.x() + std::copysign(std::abs(dy), dx), end.y());
    else
        elbow = QPointF(end.x(), anchor.y() + std::copysign(std::abs(dx), dy));
    return {QLineF(anchor, elbow), QLineF(elbow, end)};
}

// Counts pairs of segments, so two leaders with two pieces each can add more than 1. Parallel
// pieces have no intersection point and add nothing, even when they lie on top of each other.
int countLeaderCrossings(const QPointF &anchor, const QRectF &box, const QList<PlacedLeader> &placedLeaders)
{
    const QList<QLineF> segments = leaderLineSegments(anchor, box);
    if (segments.isEmpty())
        return 0;
    const auto near = [](const QPointF &a, const QPointF &b) { return labelLayoutDistance(a, b) <= 2.0; };
    int crossings = 0;
    for (const PlacedLeader &leader : placedLeaders) {
        for (const QLineF &segment : segments) {
            for (const QLineF &placed : leader.segments) {
                QPointF point;
                if (segment.intersects(placed, &point) != QLineF::BoundedIntersection)
                    continue;
                // A meeting within 2 units of any segment's end is a touch, not a crossing; this
                // also covers the elbows.
                if (near(point, segment.p1()) || near(point, segment.p2()) || near(point, placed.p1())
                    || near(point, placed.p2()))
                    continue;
                // Leaders that start at practically the same anchor necessarily run close together
                // there, so their first pieces are not held against each other.
                if (near(segment.p1(), leader.anchor) && near(placed.p1(), leader.anchor))
                    continue;
                ++crossings;
            }
        }
    }
    return crossings;
}
