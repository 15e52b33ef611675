#pragma once

#include "imageanalysis/core/HarmonizeTimeRange.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>

// The schedule of a staggered harmonization. A default schedule runs daily and all day.
struct HarmonizeSchedule
{
    QString name;
    QDateTime start;  // first day
    QDateTime end;    // last day
    bool daily = true;  // every day, regardless of the weekdays
    std::array<bool, 7> weekdays{true, true, true, true, true, true, true};  // Monday first
    bool allDay = true;  // all day, regardless of the time ranges
    QList<HarmonizeTimeRange> timeRanges;
};
