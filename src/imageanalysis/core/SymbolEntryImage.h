#pragma once

#include "imageanalysis/core/SystemEntries.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

// The picture of a symbol step: the embedded picture when there is one (its Base64 text decoded
// leniently), else the picture at `imagePath` (resource or file). A picture the image loader
// knows keeps its own size; one that only renders as SVG is drawn at `size`. Null when nothing
// can be made; callers scale the result themselves.
QImage symbolEntryImage(const SymbolSystemEntry &entry, const QSize &size);

// The SVG drawn over a transparent image of `size` (stretched to it); null when the bytes are no
// valid SVG or the size is empty.
QImage renderSvgImage(const QByteArray &svg, const QSize &size);
