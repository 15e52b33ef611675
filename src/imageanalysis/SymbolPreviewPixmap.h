#pragma once

#include "imageanalysis/core/SystemEntries.h"

#include <QPixmap>
#include <QSize>
#include <QString>

// The picture of a symbol step as the palette editor and the value assignment show it: the
// embedded picture (raster scaled into `size` keeping its aspect ratio, else drawn as SVG over
// `size`); when the embedded bytes give nothing, the picture at `imagePath` by the same rule, as
// symbolPictureFile() allows it (relative to `systemFolder`). Null when neither gives a picture.
QPixmap symbolPreviewPixmap(const SymbolSystemEntry &step, const QSize &size,
                            const QString &systemFolder = QString());
