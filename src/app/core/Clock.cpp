#include "app/core/Clock.h"

namespace {
std::function<QDateTime()> &source()
{
    static std::function<QDateTime()> s;
    return s;
}
} // namespace

QDateTime Clock::now()
{
    // A test's clock may be given in any zone: the program sees it in the local zone, as it
    // sees the system clock, also after the zone changed.
    return source() ? source()().toLocalTime() : QDateTime::currentDateTime();
}

QDate Clock::today()
{
    return now().date();
}

qint64 Clock::currentMSecsSinceEpoch()
{
    return now().toMSecsSinceEpoch();
}

void Clock::setSource(std::function<QDateTime()> s)
{
    source() = std::move(s);
}

void Clock::reset()
{
    source() = nullptr;
}
