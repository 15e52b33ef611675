#include "imageanalysis/core/TextContrast.h"

#include <algorithm>
#include <cmath>

double decodeSrgbChannel(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * decodeSrgbChannel(rgb.red()) + 0.7152 * decodeSrgbChannel(rgb.green())
        + 0.0722 * decodeSrgbChannel(rgb.blue());
}

bool hasContrastRatio(const QColor &a, const QColor &b, double ratio)
{
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05) >= ratio;
}

QColor readableTextColor(const QColor &background, const QColor &wanted)
{
    const double backgroundLuminance = relativeLuminance(background);
    if (wanted.isValid() && hasContrastRatio(background, wanted, 4.5))
        return wanted;
    return backgroundLuminance > 0.5 ? QColor(30, 30, 30) : QColor(240, 240, 240);
}
