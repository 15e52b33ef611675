#pragma once

#include "analysis/core/SingleEbeneStruct.h"

#include <QImage>
#include <QList>
#include <QPixmap>

class QPainter;
class QRectF;
class QSize;
class QSizeF;

struct DatenbankForm;

// The pictures that result blocks of a print document show: the level bar, the level pie and
// the intensity bar of an entry, drawn off screen.
namespace PrintCharts {

// Chart background, intensity track and fills, and the colour of a pie slice of no level.
inline const QColor kChartBackground(244, 242, 236);
inline const QColor kIntensityTrack(232, 236, 241);
inline const QColor kIntensityFill(25, 130, 196);
inline const QColor kIntensityNegativeFill(236, 145, 146);
inline const QColor kUnknownLevel(50, 50, 50);

// 800 x 600: one horizontal percent bar, each level taking its share; null without levels.
QPixmap levelBar(const QList<int> &percentages, const SingleEbeneStruct &system);
// 640 x 480: a pie of the shares; without levels every share is a grey "unbekannt" slice.
QPixmap levelPie(const QList<int> &percentages, const SingleEbeneStruct &system);
// The same pie for a printed page: for `printedSize` (in the document's units, 96 to the inch)
// drawn at `dpi` dots to the inch, laid out at twice that size so its labels stay legible there;
// the picture's device pixel ratio maps it back onto `printedSize`. Null for an empty size.
QImage levelPieForPrint(const QList<int> &percentages, const SingleEbeneStruct &system, const QSizeF &printedSize,
                        int dpi);
// The size a level pie takes on a printed page whose result blocks show pictures in `box`.
QSizeF levelPiePrintedSize(const QSize &box);
// The pie of the shares drawn into `area` of any paint device, in the area's units.
void paintLevelPie(QPainter &painter, const QRectF &area, const QList<int> &percentages,
                   const SingleEbeneStruct &system);
// 300 x 10: the intensity on its track (from the right in the negative colour for a negative
// intensity of a plus/minus scale).
QPixmap intensityBar(const DatenbankForm &entry);
// 2000 x 400: one horizontal bar per level of the system, on axes from 0 to 100.
QPixmap levelChart(const QList<int> &percentages, const SingleEbeneStruct &system);

// The shares of an entry as ints.
QList<int> percentagesOf(const DatenbankForm &entry);

} // namespace PrintCharts
