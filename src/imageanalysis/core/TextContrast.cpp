/*
 * Measures contrast between colours and picks text colours that reach a wanted ratio. Channels are
 * made linear, weighted into a luminance, and two luminances give the ratio on which the choices
 * rest. Some functions choose between fixed light and dark colours, while legibleTextColour()
 * shifts the wanted colour just as far as needed. Luminance ignores alpha, so translucent fills
 * are first flattened with compositeOver().
 */
#include "imageanalysis/core/TextContrast.h"

#include <algorithm>
#include <cmath>

double decodeSrgbChannel(int channel)
{
    const double c = channel / 255.0;
    // Dark channels take the straight part of the sRGB curve: 10 / 255 is about 0.0392 and still
    // falls there, 11 is on the power curve.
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
    // Putting the lighter colour on top makes the argument order irrelevant. The 0.05 keeps the
    // divisor above zero and limits the ratio to 21, white on black.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05) >= ratio;
}

QColor readableTextColor(const QColor &background, const QColor &wanted)
{
    // The caller's colour must reach 4.5:1, stricter than the 3:1 asked of the light grey
    // fallback.
    if (wanted.isValid() && hasContrastRatio(background, wanted, 4.5))
        return wanted;
    // Light grey only where it stands out by 3:1: a mid green or yellow (luminance from about
    // 0.26 up) reads far better in dark grey, and every background above 0.5 takes dark grey.
    const QColor light(240, 240, 240);
    return hasContrastRatio(background, light, 3.0) ? light : QColor(30, 30, 30);
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor compositeOver(const QColor &colour, const QColor &backdrop)
{
    const QColor over = colour.toRgb();
    const QColor under = backdrop.toRgb();
    const double alpha = over.alphaF();
    // Red 200 at alpha 0.25 over 100 gives 50 + 75 = 125. The backdrop's own alpha is ignored and
    // the result is opaque.
    const auto mix = [alpha](int top, int bottom) { return int(std::lround(top * alpha + bottom * (1.0 - alpha))); };
    return QColor(mix(over.red(), under.red()), mix(over.green(), under.green()), mix(over.blue(), under.blue()));
}

QColor textColourOnFill(const QColor &fill)
{
    // Pure red gives white about 4:1 and gets white text; pure green gives it about 1.4:1 and gets
    // the dark colour.
    return hasContrastRatio(Qt::white, fill, 3.0) ? QColor(Qt::white) : QColor(0x24, 0x29, 0x2f);
}

namespace {

// White for a background that white stands out from more than black does, else black.
QColor towardsForBackground(const QColor &background)
{
    return contrastRatio(Qt::white, background) >= contrastRatio(Qt::black, background) ? QColor(Qt::white)
                                                                                          : QColor(Qt::black);
}

QColor mixedTowards(const QColor &from, const QColor &to, double share)
{
    const auto mix = [share](int a, int b) { return int(std::lround(a + (b - a) * share)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

} // namespace

// Returns the first mixture that reaches the ratio, so the wanted hue survives as far as possible.
QColor legibleTextColour(const QColor &wanted, const QColor &background, double ratio)
{
    QColor start = wanted.isValid() ? wanted.toRgb() : QColor(Qt::black);
    start.setAlpha(255);
    if (contrastRatio(start, background) >= ratio)
        return start;
    // The direction depends on the background, not on the wanted colour, so a dark text on a dark
    // ground is lightened.
    const QColor towards = towardsForBackground(background);
    constexpr int kSteps = 40;
    // Moves by a fortieth of the way at a time. At step 10 a channel of 100 heading for 255 is
    // 138.75, rounded to 139. Step 40 would be the end colour itself, which is returned below.
    for (int step = 1; step < kSteps; ++step) {
        const QColor mixed = mixedTowards(start, towards, double(step) / kSteps);
        if (contrastRatio(mixed, background) >= ratio)
            return mixed;
    }
    // The better of black and white reaches about 4.58:1 or more on any background, so 4.5 can be
    // met; a higher ratio may be missed.
    return towards;
}

QColor legibleTextOnTranslucent(const QColor &wanted, const QColor &fill, double ratio)
{
    QColor opaque = fill.toRgb();
    opaque.setAlpha(255);
    const bool lighter = towardsForBackground(opaque) == QColor(Qt::white);
    // Tests against the harder backdrop. A black fill at alpha 0.8 calls for light text, and over
    // white it becomes grey 51; anything darker behind it would only add contrast for light text.
    return legibleTextColour(wanted, compositeOver(fill, lighter ? QColor(Qt::white) : QColor(Qt::black)), ratio);
}
