#pragma once

#include "imageanalysis/core/SystemEntries.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>

// Small preview strips of colour and symbol systems and of database pictures, painted into an
// image of the size the caller asks for. Nothing is cached: each call reads the system file
// again. Cell widths are integer divisions of the strip width.
//
// The kind of a system is the entry's `type`, except that a "symbol" file with only colour steps
// is painted as colour and a "color" file with only symbol steps as symbols. An unreadable file
// paints only the white ground.

// Every step of the system: colour cells of width W / n, each filled one pixel wider; symbols
// centred in cells of W / n by H.
QImage systemPreviewImage(const SavedSystemInfo &info, const QSize &size);

// At most eight samples: colour steps sampled evenly (first and last always shown); symbols
// without repeats of the same picture, centred in equal slots across the strip.
QImage compactSystemPreviewImage(const SavedSystemInfo &info, const QSize &size);

// Up to six encoded pictures side by side on the ground colour #e8f0fe, each cell showing the
// centre of its picture scaled to cover it; a picture that does not decode leaves its cell plain.
QImage makePreviewStripImage(const QList<QByteArray> &pictures, const QSize &size);
