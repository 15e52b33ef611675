/*
 * Tells unusable pictures from real ones by shrinking them to a small fixed grid and averaging its
 * colour channels, so the cost of the sum does not depend on the picture's size.
 */
#include "capture/core/FrameCheck.h"

#include <QImage>

namespace {
constexpr int kSide = 24;
constexpr int kDarkLimit = 12;
} // namespace

bool FrameCheck::isBlackOrEmptyFrame(const QImage &image)
{
    if (image.isNull() || image.width() < 2 || image.height() < 2)
        return true;
    const QImage small = image.convertToFormat(QImage::Format_RGB32)
                             .scaled(kSide, kSide, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (small.isNull())
        return true;
    quint64 sum = 0;
    for (int y = 0; y < kSide; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(small.constScanLine(y));
        for (int x = 0; x < kSide; ++x)
            sum += quint64(qRed(line[x])) + quint64(qGreen(line[x])) + quint64(qBlue(line[x]));
    }
    // The grid holds 24 * 24 * 3 = 1728 channel values, and the division drops the remainder, so a
    // sum up to 20735 is dark and 20736 (mean 12) is not.
    return sum / (kSide * kSide * 3) < kDarkLimit;
}
