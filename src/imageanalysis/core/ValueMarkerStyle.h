#pragma once

#include "imageanalysis/core/SystemEntries.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

// Colours of the value markers of the analysis view.

// The grey of a value outside every step, of a symbol that cannot be drawn and of a marker in
// symbol mode.
inline QColor markerFallbackGrey()
{
    return QColor(128, 128, 128);
}

// The colour of the first step (in list order) whose closed range von..bis holds the percent;
// grey 128 when none does, an invalid colour for an empty list.
QColor colorForPercent(double percent, const QList<ColorSystemEntry> &steps);

// Black or white for a text on a plain marker colour: black when the relative luminance
// 0.2126 R + 0.7152 G + 0.0722 B (channels 0..1, no gamma step) is above 0.5.
QColor textColorOnMarker(const QColor &marker);

// The colour of a value text whose own colour (from its marker) is `own`, over `beneath`, what
// is drawn where the text lies (another region's marker, say, where regions overlap): `own`
// where it stands out from that by 3:1 or nothing is known of it (invalid), else black or white,
// whichever stands out more.
QColor valueTextColourOver(const QColor &own, const QColor &beneath);

// Black or white for a text on the middle of a picture: its middle third blended over the
// backdrop (240, 242, 245) by alpha, black when the mean luminance is above 0.5. A null picture
// or one narrower or lower than 3 pixels gives black.
QColor contrastTextColorForImage(const QImage &picture);

// The display value of a percent within the display range von..bis, as its text: rounded half
// away from zero to an integer, or with exactly one decimal.
QString displayValueText(double percent, double von, double bis, bool integer);
