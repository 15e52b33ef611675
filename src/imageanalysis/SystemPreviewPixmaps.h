#pragma once

#include "imageanalysis/core/SystemEntries.h"

#include <QByteArray>
#include <QList>
#include <QPixmap>
#include <QSize>

// The preview strips of imageanalysis/core/SystemPreviewStrips.h as pixmaps for labels, icons and
// list entries.
QPixmap systemPreviewPixmap(const SavedSystemInfo &info, const QSize &size);
QPixmap compactSystemPreviewPixmap(const SavedSystemInfo &info, const QSize &size);
QPixmap makePreviewStrip(const QList<QByteArray> &pictures, const QSize &size);
