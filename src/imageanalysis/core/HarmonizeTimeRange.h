#pragma once

#include <QTime>

// One daily time window of a staggered harmonization; `to` before `from` runs over midnight.
struct HarmonizeTimeRange
{
    QTime from;
    QTime to;
};
