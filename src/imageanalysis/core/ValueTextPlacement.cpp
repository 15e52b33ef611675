/*
 * Finds a place for each value text in two passes that share one list of occupied rectangles,
 * which starts with the obstacles and grows with every box placed. The first pass settles the
 * boxes that are free on their anchors; the second searches rings around the anchor for the rest.
 * Later boxes give way to earlier ones, so the list order affects the result.
 */
#include "imageanalysis/core/ValueTextPlacement.h"

#include <cmath>
#include <numbers>

namespace {

QRectF boxAt(const QPointF &centre, const QSizeF &size)
{
    return QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
}

bool clear(const QRectF &box, const QList<QRectF> &taken, double gap)
{
    // Only the tested box grows, so the gap counts once between two boxes. Rectangles that merely
    // touch do not intersect, so a distance of exactly `gap` is enough.
    const QRectF grown = box.adjusted(-gap, -gap, gap, gap);
    for (const QRectF &other : taken) {
        if (grown.intersects(other))
            return false;
    }
    return true;
}

} // namespace

QList<ValueTextPlace> placeValueTexts(const QList<ValueTextBox> &boxes, const QList<QRectF> &obstacles,
                                      const QRectF &bounds, double gap, double step, double reach)
{
    QList<ValueTextPlace> places(boxes.size());
    QList<QRectF> taken = obstacles;
    QList<bool> done(boxes.size(), false);

    // The boxes that collide with nothing keep their place on their region.
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        const QRectF centred = boxAt(boxes.at(i).anchor, boxes.at(i).size);
        // All other boxes count at their centred places, including those that will move later. Two
        // overlapping boxes therefore both wait for the second pass.
        QList<QRectF> others = obstacles;
        for (qsizetype j = 0; j < boxes.size(); ++j) {
            if (j != i)
                others.append(boxAt(boxes.at(j).anchor, boxes.at(j).size));
        }
        if (clear(centred, others, gap)) {
            places[i] = {boxes.at(i).anchor, false};
            done[i] = true;
            taken.append(centred);
        }
    }

    // The others, one after the other, on their region if it is free by now, else nearby.
    constexpr int kDirections = 16;
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        if (done.at(i))
            continue;
        const ValueTextBox &box = boxes.at(i);
        QList<QRectF> othersMarkers;
        for (qsizetype j = 0; j < boxes.size(); ++j) {
            if (j != i && !boxes.at(j).marker.isEmpty())
                othersMarkers.append(boxes.at(j).marker);
        }
        ValueTextPlace chosen{box.anchor, false};
        // A box may fit by now, because `taken` holds only boxes already placed. If just A and B
        // overlap, A comes first and stays on its anchor, and B has to move.
        bool found = clear(boxAt(box.anchor, box.size), taken, gap);
        // A step of 0 would never end the loop, hence the test. The small allowance keeps the last
        // ring despite rounding: three steps of 0.1 add up to slightly more than a reach of 0.3.
        for (double distance = step; !found && step > 0 && distance <= reach + 1e-9; distance += step) {
            for (int k = 0; k < kDirections && !found; ++k) {
                // Right, left, then up and down before the diagonals of each half turn.
                static constexpr int order[kDirections] = {0, 8, 12, 4, 2, 14, 10, 6, 1, 15, 7, 9, 3, 13, 11, 5};
                // The sine is negated because y grows downwards: index 4, at 90 degrees, lies
                // above the anchor and index 12 below it.
                const double angle = order[k] * 2 * std::numbers::pi / kDirections;
                const QPointF centre = box.anchor + QPointF(std::cos(angle), -std::sin(angle)) * distance;
                const QRectF candidate = boxAt(centre, box.size);
                // Empty bounds mean no limit.
                if (!bounds.isEmpty() && !bounds.contains(candidate))
                    continue;
                if (clear(candidate, taken, gap) && clear(candidate, othersMarkers, 0)) {
                    chosen = {centre, true};
                    found = true;
                }
            }
        }
        places[i] = chosen;
        // A box that found no free spot is entered too, so later ones avoid it on its anchor.
        taken.append(boxAt(chosen.centre, box.size));
    }
    return places;
}
