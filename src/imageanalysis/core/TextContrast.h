#pragma once

#include <QColor>

// The contrast rule of label texts drawn over coloured backgrounds.

// One sRGB channel (0..255) linearised: c/255/12.92 up to 0.03928, else ((c/255 + 0.055)/1.055)^2.4.
double decodeSrgbChannel(int channel);

// The relative luminance of the colour (sRGB channels linearised, weighted 0.2126 red,
// 0.7152 green, 0.0722 blue); alpha is ignored. 0 for black, 1 for white.
double relativeLuminance(const QColor &colour);

// `wanted` when it is valid and its contrast ratio (L1 + 0.05) / (L2 + 0.05) against the
// background is at least 4.5; otherwise opaque grey 30 on a background of luminance above 0.5
// and grey 240 on darker ones. Only the background's colour channels count, not its alpha.
// True when the contrast ratio (lighter + 0.05) / (darker + 0.05) of the two colours' relative
// luminances is at least `ratio`.
bool hasContrastRatio(const QColor &a, const QColor &b, double ratio);

QColor readableTextColor(const QColor &background, const QColor &wanted);
