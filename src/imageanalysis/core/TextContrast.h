#pragma once

#include <QColor>

// The contrast rule of label texts drawn over coloured backgrounds.

// One sRGB channel (0..255) linearised: c/255/12.92 up to 0.03928, else ((c/255 + 0.055)/1.055)^2.4.
double decodeSrgbChannel(int channel);

// The relative luminance of the colour (sRGB channels linearised, weighted 0.2126 red,
// 0.7152 green, 0.0722 blue); alpha is ignored. 0 for black, 1 for white.
double relativeLuminance(const QColor &colour);

// True when the contrast ratio (lighter + 0.05) / (darker + 0.05) of the two colours' relative
// luminances is at least `ratio`.
bool hasContrastRatio(const QColor &a, const QColor &b, double ratio);

// `wanted` when it is valid and its contrast ratio (L1 + 0.05) / (L2 + 0.05) against the
// background is at least 4.5; otherwise opaque grey 240 where that stands out from the
// background by 3:1, else grey 30 (so grey 30 on every background of luminance above 0.5, and
// on mid greens and yellows too). Only the background's colour channels count, not its alpha.
QColor readableTextColor(const QColor &background, const QColor &wanted);

// The contrast ratio (lighter + 0.05) / (darker + 0.05) of the two colours (1 to 21); alpha is
// ignored.
double contrastRatio(const QColor &a, const QColor &b);

// The opaque colour that `colour`, with its alpha, gives over the opaque `backdrop`.
QColor compositeOver(const QColor &colour, const QColor &backdrop);

// The text colour for a filled area: white where white stands out from the fill by 3:1, else
// the theme's dark text colour (#24292f).
QColor textColourOnFill(const QColor &fill);

// `wanted` (opaque) when it stands out from `background` by at least `ratio`; otherwise
// `wanted` mixed towards white (on a dark background) or black (on a light one) just far enough
// to reach the ratio, so that a coloured text keeps its hue.
QColor legibleTextColour(const QColor &wanted, const QColor &background, double ratio);

// The same for a text on a see-through fill: measured against the fill over white when the text
// has to become lighter and over black when it has to become darker, whatever lies behind.
QColor legibleTextOnTranslucent(const QColor &wanted, const QColor &fill, double ratio);
