/*
 * Computes where a level bar and its coloured parts lie, and the colours of a legend label. A
 * rectangle from barRect can be handed to segments, which splits it, and legendStyleSheet gets its
 * text colour from legendTextColour. Nothing is painted and no state is kept.
 */
#include "analysis/core/LevelBarGeometry.h"

#include "imageanalysis/core/TextContrast.h"

#include <cmath>

namespace LevelBarGeometry {

QRect barRect(const QRect &cell)
{
    // A cell of 100 x 50 at (0, 0) leaves 90 x 30, so the bar is 15 high and starts at y = 17.
    const QRect r = cell.adjusted(5, 10, -5, -10);
    const int h = qMax(3, r.height() / 2);
    return QRect(r.left(), r.top() + (r.height() - h) / 2, r.width(), h);
}

QList<QRect> segments(const QRect &bar, const QList<int> &percentages, int levelCount)
{
    QList<QRect> out;
    const int n = qMin(int(percentages.size()), qMax(0, levelCount));
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += qMax(0, percentages.at(i));
    if (n == 0 || sum <= 0)
        return out;
    const double width = bar.width();
    double x = bar.left();
    for (int i = 0; i < n; ++i) {
        // Shares are taken of the actual sum, not of 100: 33 and 66 on a bar 90 wide give 30 and
        // 60.
        const double end = (i == n - 1) ? double(bar.right() + 1) : x + qMax(0, percentages.at(i)) / sum * width;
        const int left = int(std::lround(x));
        const int w = qMax(1, int(std::lround(end - x)));
        out.append(QRect(left, bar.top(), w, bar.height()));
        x = end;
    }
    return out;
}

QColor legendTextColour(const QColor &levelColour)
{
    // Dark or light, whichever stands out more from the level's colour.
    const QColor dark(10, 10, 10);
    const QColor light(230, 230, 230);
    return contrastRatio(dark, levelColour) >= contrastRatio(light, levelColour) ? dark : light;
}

QString legendStyleSheet(const QString &colourString)
{
    const QColor colour(colourString);
    const QString name = colour.name();
    return QStringLiteral("QLabel { background-color : %1; color : %2; border: 1px solid %3; }")
        .arg(name, legendTextColour(colour).name(), name);
}

} // namespace LevelBarGeometry
