#pragma once

#include <QList>
#include <QPair>
#include <QTime>

// Daily time windows (from, to) of staggered sendings and harmonization schedules. A window
// whose "to" lies before its "from" runs over midnight; one whose ends are equal, or with an
// invalid end, covers no time.
using StaffelTimeRange = QPair<QTime, QTime>;

// The minutes of the day a window covers, as [start, end) pairs in minutes since midnight:
// none for an empty or invalid window, one pair for a same-day window, two for a window over
// midnight ([from, 1440) and [0, to)).
QList<QPair<int, int>> timeRangeMinuteSegments(const QTime &from, const QTime &to);

// One flag per window: set when it shares at least one minute with another window. Windows
// that merely touch (08:00-12:00 and 12:00-14:00) do not overlap.
QList<bool> staffelTimeRangeOverlaps(const QList<StaffelTimeRange> &ranges);
