#pragma once

#include "app/core/Clock.h"

// Fixes the program's clock for the lifetime of the object; advance() moves it on.
class FixedClock
{
public:
    explicit FixedClock(const QDateTime &now) : m_now(now)
    {
        Clock::setSource([this] { return m_now; });
    }
    ~FixedClock() { Clock::reset(); }

    void set(const QDateTime &now) { m_now = now; }
    void advanceSecs(qint64 secs) { m_now = m_now.addSecs(secs); }
    void advanceMSecs(qint64 ms) { m_now = m_now.addMSecs(ms); }
    QDateTime now() const { return m_now; }

private:
    QDateTime m_now;
};
