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
    return source() ? source()() : QDateTime::currentDateTime();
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
