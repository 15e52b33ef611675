/*
 * Hands each request unchanged to the matching image function of SystemPreviewStrips.h and
 * converts the result; QPixmap belongs to the GUI thread, so callers must be there too.
 */
#include "imageanalysis/SystemPreviewPixmaps.h"

#include "imageanalysis/core/SystemPreviewStrips.h"

QPixmap systemPreviewPixmap(const SavedSystemInfo &info, const QSize &size)
{
    return QPixmap::fromImage(systemPreviewImage(info, size));
}

QPixmap compactSystemPreviewPixmap(const SavedSystemInfo &info, const QSize &size)
{
    return QPixmap::fromImage(compactSystemPreviewImage(info, size));
}

QPixmap makePreviewStrip(const QList<QByteArray> &pictures, const QSize &size)
{
    return QPixmap::fromImage(makePreviewStripImage(pictures, size));
}
