/*
 * Maps the first number of a series to one of eleven scale steps and words that step, position
 * giving the index that rowText and popupText look up in texts().
 */
#include "analysis/core/ResonanceScale.h"

namespace ResonanceScale {

QStringList texts()
{
    QStringList scale;
    for (int step = 0; step <= 10; ++step)
        scale << QStringLiteral("%1% Resonanz").arg(step * 10);
    return scale;
}

int position(const QList<int> &values)
{
    if (values.isEmpty())
        return -1;
    // Unsigned, because a signed remainder could be negative: -1 reads as 4294967295 and gives 3.
    return int(quint32(values.first()) % 11u);
}

QString rowText(int position, const QString &focusText)
{
    // A position outside 0 to 10, such as -1, yields an empty scale text.
    return texts().value(position) + QStringLiteral(" (") + focusText + QLatin1Char(')');
}

QString popupText(int position, const QString &focusText)
{
    QString text = texts().value(position) + QStringLiteral("\n\n0% = Keine Resonanz\n100% = maximale Resonanz");
    if (!focusText.isEmpty())
        text += QStringLiteral("\n\n[ ") + focusText + QStringLiteral(" ]");
    return text;
}

} // namespace ResonanceScale
