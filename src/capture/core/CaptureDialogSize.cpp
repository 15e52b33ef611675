/*
 * Gives the dialog's size: 1366 x 768 available yields 500 x 512.
 */
#include "capture/core/CaptureDialogSize.h"

#include <QtGlobal>

QSize captureDialogSize(const QRect &available)
{
    return QSize(qMin(available.width() * 2 / 5, 500), qMin(available.height() * 2 / 3, 620));
}
