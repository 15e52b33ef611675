/*
 * Reduces the part of a picture under a region to a mean colour and one texture number, and
 * compares two such results. The sampling works out a pixel rectangle, clips it to the picture,
 * walks it on a regular grid and turns the running sums into means and a deviation. Nothing is
 * kept between calls, and an early return hands back the default record with `valid` false.
 */
#include "imageanalysis/core/RegionImageStats.h"

#include "imageanalysis/core/RadbildData.h"

#include <QImage>
#include <QPolygonF>
#include <QRectF>

#include <algorithm>
#include <cmath>

double RegionImageStats::distanceTo(const RegionImageStats &other) const
{
    // `valid` is not consulted, so a default record compares as an even mid grey. No square root
    // is taken: a gap of 0.2 in one channel alone gives 0.85 * 0.04 = 0.034.
    const double dr = meanR - other.meanR;
    const double dg = meanG - other.meanG;
    const double db = meanB - other.meanB;
    const double dt = texture - other.texture;
    return 0.85 * (dr * dr + dg * dg + db * db) + 0.15 * dt * dt;
}

RegionImageStats computeRegionImageStats(const QImage &picture, const RegionData &region, int sampleBudget)
{
    RegionImageStats stats;
    const bool segment = region.type == 1;
    const qsizetype needed = segment ? 3 : 1;
    if (region.geometry.size() < needed || picture.isNull() || picture.width() <= 0
        || picture.height() <= 0) {
        return stats;
    }

    QPointF centre;
    for (const QPointF &point : region.geometry)
        centre += point;
    centre /= double(region.geometry.size());

    const QPolygonF polygon(region.geometry);
    const double radius = std::max(0.5 * region.symbolSize, 8.0);
    const QRectF rect = segment ? polygon.boundingRect()
                                : QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);

    const int x0 = std::max(0, int(rect.left()));
    const int y0 = std::max(0, int(rect.top()));
    const int x1 = std::min(picture.width() - 1, int(rect.right()));
    const int y1 = std::min(picture.height() - 1, int(rect.bottom()));
    if (x1 < x0 || y1 < y0)
        return stats;

    const int budget = std::max(1, sampleBudget);
    // A 200 x 200 rectangle with a budget of 400 gives sqrt(100) = 10, so 20 x 20 points. Rounding
    // down lets the count exceed the budget: 30 x 30 pixels give 1.5, hence step 1 and 900 points.
    int step = int(std::sqrt(double(y1 - y0 + 1) * double(x1 - x0 + 1) / budget));
    if (step < 2)
        step = 1;

    auto inside = [&](int x, int y) {
        if (segment)
            return polygon.containsPoint(QPointF(x, y), Qt::OddEvenFill);
        const double dx = x - centre.x();
        const double dy = y - centre.y();
        return dx * dx + dy * dy <= radius * radius;
    };

    double sumR = 0, sumG = 0, sumB = 0, sumY2 = 0;
    long count = 0;
    auto sample = [&](bool testInside) {
        for (int y = y0; y <= y1; y += step) {
            for (int x = x0; x <= x1; x += step) {
                if (testInside && !inside(x, y))
                    continue;
                const QRgb rgb = picture.pixel(x, y);
                const double r = qRed(rgb) / 255.0;
                const double g = qGreen(rgb) / 255.0;
                const double b = qBlue(rgb) / 255.0;
                const double lum = 0.299 * r + 0.587 * g + 0.114 * b;
                sumR += r;
                sumG += g;
                sumB += b;
                sumY2 += lum * lum;
                ++count;
            }
        }
    };
    sample(true);
    if (count == 0)
        sample(false);
    if (count == 0)
        return stats;

    stats.meanR = sumR / count;
    stats.meanG = sumG / count;
    stats.meanB = sumB / count;
    const double meanY = 0.299 * stats.meanR + 0.587 * stats.meanG + 0.114 * stats.meanB;
    // Mean of the squares minus square of the mean; on an even area rounding can push this just
    // below zero, where the root would be NaN.
    stats.texture = std::sqrt(std::max(0.0, sumY2 / count - meanY * meanY));
    stats.valid = true;
    return stats;
}
