/*
 * Splits daily windows at midnight into whole-minute segments and compares these pairwise to find
 * windows that overlap.
 */
#include "sending/core/StaffelTimeRanges.h"

QList<QPair<int, int>> timeRangeMinuteSegments(const QTime &from, const QTime &to)
{
    if (!from.isValid() || !to.isValid() || from == to)
        return {};
    const int start = from.msecsSinceStartOfDay() / 60000;
    const int end = to.msecsSinceStartOfDay() / 60000;
    if (from < to)
        return {{start, end}};
    // 22:00 to 06:00 gives [1320, 1440) and [0, 360). A window ending at midnight gets an empty
    // second segment [0, 0), which the overlap test never matches.
    return {{start, 1440}, {0, end}};
}

QList<bool> staffelTimeRangeOverlaps(const QList<StaffelTimeRange> &ranges)
{
    QList<bool> flags(ranges.size(), false);
    for (qsizetype i = 0; i < ranges.size(); ++i) {
        const auto first = timeRangeMinuteSegments(ranges.at(i).first, ranges.at(i).second);
        for (qsizetype k = i + 1; k < ranges.size(); ++k) {
            const auto second = timeRangeMinuteSegments(ranges.at(k).first, ranges.at(k).second);
            for (const auto &a : first) {
                for (const auto &b : second) {
                    // For 480-720 and 720-840 the second test, 720 < 720, fails, so touching
                    // windows stay unflagged.
                    if (a.first < b.second && b.first < a.second) {
                        flags[i] = true;
                        flags[k] = true;
                    }
                }
            }
        }
    }
    return flags;
}
