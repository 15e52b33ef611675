#pragma once

#include "imageanalysis/core/SystemEntries.h"

#include <QByteArray>
#include <QPixmap>
#include <QSize>
#include <QString>

// symbolEntryImage() as a pixmap.
QPixmap symbolEntryPixmap(const SymbolSystemEntry &entry, const QSize &size,
                          const QString &systemFolder = QString());

// The SVG drawn over a transparent pixmap of `size` (stretched to it); null when the bytes are
// no valid SVG or the size is empty.
QPixmap renderSvgPixmap(const QByteArray &svg, const QSize &size);
