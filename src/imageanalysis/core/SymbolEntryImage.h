#pragma once

#include "imageanalysis/core/SystemEntries.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <QString>

// The file to read for a symbol step's `imagePath`, or an empty path when it must not be read,
// by the rule for paths named in data files (DataFilePath): a ":/" resource, or a regular file
// under 32 MiB, a relative one taken against `systemFolder`, the folder of the system file
// that names it (the folder of the system files when empty).
QString symbolPictureFile(const SymbolSystemEntry &entry, const QString &systemFolder = QString());

// The picture of a symbol step: the embedded picture when there is one (its Base64 text decoded
// leniently), else the picture at `imagePath` as symbolPictureFile() allows it. A picture the
// image loader knows keeps its own size; one that only renders as SVG is drawn at `size`. Null
// when nothing can be made; callers scale the result themselves.
QImage symbolEntryImage(const SymbolSystemEntry &entry, const QSize &size,
                        const QString &systemFolder = QString());

// The SVG drawn over a transparent image of `size` (stretched to it); null when the bytes are no
// valid SVG or the size is empty.
QImage renderSvgImage(const QByteArray &svg, const QSize &size);
