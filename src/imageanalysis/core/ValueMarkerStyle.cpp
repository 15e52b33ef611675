/*
 * Chooses how a value looks on its region: the marker colour comes from the colour steps, the text
 * turns black or white by the brightness of what lies beneath it, and the percent is converted
 * into a display number. The functions keep no state and do not call each other. The two luminance
 * tests here weigh the channels without linearising them, while valueTextColourOver relies on the
 * linearised contrast ratio from TextContrast, so their verdicts on one colour can differ.
 */
#include "imageanalysis/core/ValueMarkerStyle.h"

#include "imageanalysis/core/TextContrast.h"

#include <cmath>

QColor colorForPercent(double percent, const QList<ColorSystemEntry> &steps)
{
    for (const ColorSystemEntry &step : steps) {
        // Both ends belong to the step, so with steps 0..50 and 50..100 a percent of 50 takes the
        // colour of whichever is listed first.
        if (step.von <= percent && percent <= step.bis)
            return step.color;
    }
    return steps.isEmpty() ? QColor() : markerFallbackGrey();
}

QColor textColorOnMarker(const QColor &marker)
{
    const double luminance = 0.2126 * marker.redF() + 0.7152 * marker.greenF() + 0.0722 * marker.blueF();
    return luminance > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
}

QColor valueTextColourOver(const QColor &own, const QColor &beneath)
{
    if (!beneath.isValid() || hasContrastRatio(own, beneath, 3.0))
        return own;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrastRatio(black, beneath) >= contrastRatio(white, beneath) ? black : white;
}

QColor contrastTextColorForImage(const QImage &picture)
{
    if (picture.isNull())
        return Qt::black;
    // This format keeps colour unmultiplied by alpha, so the blending below weighs each channel by
    // alpha just once.
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    if (image.isNull() || w < 3 || h < 3)
        return Qt::black;
    double sum = 0;
    int samples = 0;
    // A height of 10 samples rows 3 to 5.
    const int rowEnd = std::max(h / 3 + 1, 2 * h / 3);
    const int columnEnd = std::max(w / 3 + 1, 2 * w / 3);
    for (int y = h / 3; y < rowEnd; ++y) {
        for (int x = w / 3; x < columnEnd; ++x) {
            const QRgb pixel = image.pixel(x, y);
            const double a = qAlpha(pixel) / 255.0;
            const double r = qRed(pixel) / 255.0 * a + (1 - a) * 240.0 / 255.0;
            const double g = qGreen(pixel) / 255.0 * a + (1 - a) * 242.0 / 255.0;
            const double b = qBlue(pixel) / 255.0 * a + (1 - a) * 245.0 / 255.0;
            sum += 0.2126 * r + 0.7152 * g + 0.0722 * b;
            ++samples;
        }
    }
    if (samples == 0)
        return Qt::black;
    return sum / samples > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
}

QString displayValueText(double percent, double von, double bis, bool integer)
{
    // For von 10 and bis 30, a percent of 25 gives 15.
    const double value = von == bis ? von : von + (bis - von) * percent / 100.0;
    if (integer)
        return QString::number(static_cast<long long>(std::round(value)));  // halves away from zero
    return QString::number(value, 'f', 1);
}
