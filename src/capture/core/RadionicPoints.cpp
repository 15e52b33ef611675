/*
 * Lays a regular grid of candidate points over an area and then lets a number series derived from
 * a picture choose among them. The two functions share no state: the caller hands the grid from
 * the first to the second. The choice is repeatable as far as the value source is, since nothing
 * else in it varies.
 */
#include "capture/core/RadionicPoints.h"

#include <QSet>

QList<QPointF> buildRadionicGridPoints(QSize size, const QPolygonF &roi, bool wholeImage, int step)
{
    if (!size.isValid() || size.width() < 1 || size.height() < 1 || step < 2)
        return {};
    const int width = size.width();
    const int height = size.height();
    QPolygonF area;
    if (wholeImage) {
        area = QPolygonF(QRectF(0, 0, width, height));
    } else {
        if (roi.size() < 3)
            return {};
        area = roi;
    }
    QList<QPointF> points;
    // Half a step of margin centres each point in its cell: width 25 and step 10 give x = 5 and
    // 15, while 25 is already outside.
    const int start = step / 2;
    for (int y = start; y < height; y += step) {
        for (int x = start; x < width; x += step) {
            const QPointF point(x, y);
            if (area.containsPoint(point, Qt::OddEvenFill))
                points.append(point);
        }
    }
    return points;
}

QList<QPointF> pickImageSeededPoints(const QImage &picture, const QList<QPointF> &candidates, int wanted,
                                     const SeededValueSource &values)
{
    const qsizetype candidateCount = candidates.size();
    if (candidateCount < 1 || wanted < 1 || !values)
        return {};
    const qsizetype target = qMin<qsizetype>(wanted, candidateCount);
    QSet<qsizetype> taken;
    QList<QPointF> chosen;
    for (int pass = 0; chosen.size() < target && pass < 200; ++pass) {
        const int asked = int(qMax<qsizetype>(32, (target - chosen.size()) * 8));
        const QList<int> draws = values(picture, asked);
        if (draws.isEmpty())
            break;
        for (const int value : draws) {
            if (chosen.size() >= target)
                break;
            // The cast keeps the index from going negative: with 10 candidates, -1 becomes
            // 4294967295 and gives index 5.
            const qsizetype index = qsizetype(quint32(value) % quint32(candidateCount));
            if (taken.contains(index))
                continue;
            taken.insert(index);
            chosen.append(candidates.at(index));
        }
    }
    return chosen;
}
