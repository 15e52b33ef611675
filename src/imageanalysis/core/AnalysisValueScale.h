#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The value scale of the image analysis. A region value is an arbitrary 32-bit number as the
// main window's generator delivers it; it is read as an unsigned number modulo 1001, which
// gives 0..1000 per mille. -1 marks a region without value (a deleted result, or a list grown
// to the region count). Percentages of the user interface and of the systems are 0..100.

// The value of a region without value.
inline constexpr int kNoAnalysisValue = -1;

inline bool hasAnalysisValue(int value)
{
    return value != kNoAnalysisValue;
}

// The per-mille reading of a stored value: the value as an unsigned 32-bit number, modulo 1001.
// Callers ask hasAnalysisValue first; -1 itself would read as 619.
int permilleOfValue(int value);

// A percent as per mille: clamped to 0..100 (NaN gives 0), times 10, rounded half away from
// zero, clamped to 0..1000. 12.25 gives 123, 0.05 gives 1.
int valueToPermille(double percent);

// The name without a trailing " · BIPOLAR" (blank, U+00B7, blank, BIPOLAR; case-sensitive).
QString stripBipolarSuffix(const QString &name);

// The reference value (0..100) of the chosen systems: in symbol display mode (1) the symbol
// system's path is tried first, in every other mode the colour system's. A path whose
// `systemReferenceValue` is 0 or more decides; 100 when neither does. `systemReferenceValue`
// returns -1 for a path without system (the empty path included).
double activeSystemReferenceValue(int displayMode, const QString &colorSystemPath,
                                  const QString &symbolSystemPath,
                                  const std::function<double(const QString &)> &systemReferenceValue);

// A picture is loaded, the template has regions and there is exactly one mapped value per region.
bool hasCompleteAnalysisValues(const QByteArray &pictureData, int regionCount, int mappedValueCount);
