#pragma once

#include <QDateTime>
#include <functional>

// The program's clock. Everything that stamps user data (file names, due times, dates shown)
// asks this seam instead of QDateTime directly, so tests can fix and advance the time.
// Diagnostics (log lines, crash reports) keep the real time.
namespace Clock {

QDateTime now();          // local date and time, in the zone in force now
QDate today();
qint64 currentMSecsSinceEpoch();

// Tests: replace the source of the current time; an empty function restores the system clock.
void setSource(std::function<QDateTime()> source);
void reset();

} // namespace Clock
