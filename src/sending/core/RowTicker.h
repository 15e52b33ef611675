#pragma once

#include <QObject>

#include <functional>

// A timer for the rows of the send list whose timeouts all come from one clock shared by every
// ticker of the program. Five hundred running sendings with a status check each second and a
// spinner each 80 or 120 ms then wake the program once per beat of 40 ms, not thousands of
// times a second. Intervals are kept to the beat (within half a beat). A gate, when set, is
// asked at each due timeout: a spinner that cannot be seen skips its timeouts and keeps its
// interval.
class RowTicker : public QObject
{
    Q_OBJECT

public:
    explicit RowTicker(QObject *parent = nullptr);
    ~RowTicker() override;

    // Starts or restarts with that interval in milliseconds.
    void start(int interval);
    void stop();
    bool isActive() const { return m_active; }
    int interval() const { return m_interval; }

    // Timeouts are delivered only while the gate returns true (no gate: always).
    void setGate(std::function<bool()> gate) { m_gate = std::move(gate); }

    // The beat of the shared clock in milliseconds.
    static constexpr int kBeat = 40;
    // Tickers started and not stopped, in the whole program.
    static int activeCount();

signals:
    void timeout();

private:
    friend class RowTickerClock;
    int m_interval = 0;
    bool m_active = false;
    qint64 m_due = 0;  // on the shared clock, in milliseconds
    std::function<bool()> m_gate;
};
