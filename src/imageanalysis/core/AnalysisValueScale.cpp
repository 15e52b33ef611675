/*
 * Converts between stored values, percentages and per mille, and picks the reference value that
 * applies to the chosen systems. The functions are independent of each other and leave telling a
 * missing value from a real one to the caller.
 */
#include "imageanalysis/core/AnalysisValueScale.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

int permilleOfValue(int value)
{
    // The cast comes before the modulo because a signed remainder could be negative; -2 reads as
    // 4294967294 and gives 618.
    return static_cast<int>(static_cast<quint32>(value) % 1001u);
}

int valueToPermille(double percent)
{
    double x = std::min(percent, 100.0);
    // NaN passes through the std::min above unchanged, as its comparison is false, and is caught
    // here.
    x = std::isnan(x) ? 0.0 : std::max(x, 0.0);
    const double rounded = std::round(x * 10.0);  // halves away from zero
    return static_cast<int>(std::clamp(rounded, 0.0, 1000.0));
}

QString stripBipolarSuffix(const QString &name)
{
    static const QString suffix = QStringLiteral(" \u00B7 BIPOLAR");
    if (name.endsWith(suffix, Qt::CaseSensitive))
        return name.left(name.size() - suffix.size());
    return name;
}

double activeSystemReferenceValue(int displayMode, const QString &colorSystemPath,
                                  const QString &symbolSystemPath,
                                  const std::function<double(const QString &)> &systemReferenceValue)
{
    const QString &first = displayMode == 1 ? symbolSystemPath : colorSystemPath;
    const QString &second = displayMode == 1 ? colorSystemPath : symbolSystemPath;
    if (systemReferenceValue) {
        for (const QString *path : {&first, &second}) {
            if (path->isEmpty())
                continue;
            const double value = systemReferenceValue(*path);
            // A reference value of 0 is a real answer and ends the search.
            if (value >= 0)
                return value;
        }
    }
    return 100.0;
}

bool hasCompleteAnalysisValues(const QByteArray &pictureData, int regionCount, int mappedValueCount)
{
    return !pictureData.isEmpty() && regionCount > 0 && mappedValueCount == regionCount;
}
