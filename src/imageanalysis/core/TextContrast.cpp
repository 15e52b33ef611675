#include "imageanalysis/core/TextContrast.h"

#include <algorithm>
#include <cmath>

namespace {

double linearChannel(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linearChannel(rgb.red()) + 0.7152 * linearChannel(rgb.green())
        + 0.0722 * linearChannel(rgb.blue());
}

QColor readableTextColor(const QColor &background, const QColor &wanted)
{
    const double backgroundLuminance = relativeLuminance(background);
    if (wanted.isValid()) {
        const double wantedLuminance = relativeLuminance(wanted);
        const double lighter = std::max(backgroundLuminance, wantedLuminance);
        const double darker = std::min(backgroundLuminance, wantedLuminance);
        if ((lighter + 0.05) / (darker + 0.05) >= 4.5)
            return wanted;
    }
    return backgroundLuminance > 0.5 ? QColor(30, 30, 30) : QColor(240, 240, 240);
}
