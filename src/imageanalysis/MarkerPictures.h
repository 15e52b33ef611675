#pragma once

#include "imageanalysis/core/SystemEntries.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>

// The pictures of symbol steps as the analysis markers draw them.

// The picture of one symbol step: the embedded picture (raster, else SVG drawn at 100 x 100),
// then the picture at `imagePath` (raster, else SVG at 100 x 100); null when neither gives one.
// The path loads as symbolPictureFile() allows it, a relative one taken against `baseFolder`
// (the folder of the system files when empty).
QPixmap symbolEntryPixmap(const SymbolSystemEntry &entry, const QString &baseFolder = QString());

// The picture of the first step whose closed range holds the percent and whose picture loads,
// scaled to fit a square of int(2 x radius) pixels (aspect ratio kept, smooth); null when none.
QPixmap symbolPixmapForPercent(double percent, const QList<SymbolSystemEntry> &steps, double radius,
                               const QString &baseFolder = QString());

// Black or white, whichever reads better on the middle of the picture; black for a null one.
QColor contrastTextColorForPixmap(const QPixmap &pixmap);
