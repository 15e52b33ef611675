#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>

// The drawing rules of a result row's level split: the bar in the level column of the result
// and filing tables, and the colours and line breaks of the level legend.
namespace LevelBarGeometry {

// The bar of a level cell: the cell narrowed by 5 left and right and by 10 at top and bottom,
// then a band half that height (at least 3) centred in it.
QRect barRect(const QRect &cell);

// One segment per level that has a percentage (the first min(percentages, levels) ones),
// each as wide as its share of the positive sum (negatives count 0), at least 1 pixel; the
// last one ends at the bar's right edge. Empty when the sum is 0 or less.
QList<QRect> segments(const QRect &bar, const QList<int> &percentages, int levelCount);

// Dark text (10, 10, 10) or light text (230, 230, 230), whichever has the higher contrast ratio
// against the level colour.
QColor legendTextColour(const QColor &levelColour);
// "QLabel { background-color : <colour>; color : <text colour>; border: 1px solid <colour>; }"
QString legendStyleSheet(const QString &colourString);

} // namespace LevelBarGeometry
