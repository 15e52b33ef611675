#include "sending/core/RowTicker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QTimer>

// The one clock behind all tickers: a timer that beats while any ticker runs and delivers the
// timeouts that are due. It lives as long as the application object.
class RowTickerClock : public QObject
{
public:
    static RowTickerClock *instance(bool create)
    {
        static QPointer<RowTickerClock> clock;
        if (!clock && create && QCoreApplication::instance())
            clock = new RowTickerClock(QCoreApplication::instance());
        return clock;
    }

    qint64 now() const { return m_elapsed.elapsed(); }

    void add(RowTicker *ticker)
    {
        m_tickers.append(ticker);
        ++m_count;
        if (!m_beat.isActive())
            m_beat.start();
    }

    void remove(RowTicker *ticker)
    {
        const qsizetype at = m_tickers.indexOf(ticker);
        if (at < 0)
            return;
        // During a beat the list is being walked: the place is emptied and closed up after it.
        if (m_inBeat)
            m_tickers[at] = nullptr;
        else
            m_tickers.removeAt(at);
        if (--m_count == 0)
            m_beat.stop();
    }

    int count() const { return m_count; }

private:
    explicit RowTickerClock(QObject *parent) : QObject(parent)
    {
        m_elapsed.start();
        m_beat.setInterval(RowTicker::kBeat);
        m_beat.setTimerType(Qt::PreciseTimer);
        connect(&m_beat, &QTimer::timeout, this, &RowTickerClock::beat);
    }

    void beat()
    {
        const qint64 time = now();
        m_inBeat = true;
        // Tickers started during the beat are appended and not due yet.
        for (qsizetype i = 0; i < m_tickers.size(); ++i) {
            RowTicker *ticker = m_tickers.at(i);
            if (!ticker || ticker->m_due > time + RowTicker::kBeat / 2)
                continue;
            ticker->m_due += ticker->m_interval;
            if (ticker->m_due <= time)
                ticker->m_due = time + ticker->m_interval;
            if (ticker->m_gate && !ticker->m_gate())
                continue;
            emit ticker->timeout();
        }
        m_inBeat = false;
        m_tickers.removeAll(nullptr);
        if (m_tickers.isEmpty())
            m_beat.stop();
    }

    bool m_inBeat = false;
    int m_count = 0;
    QElapsedTimer m_elapsed;
    QTimer m_beat;
    QList<RowTicker *> m_tickers;
};

RowTicker::RowTicker(QObject *parent)
    : QObject(parent)
{
}

RowTicker::~RowTicker()
{
    stop();
}

void RowTicker::start(int interval)
{
    RowTickerClock *clock = RowTickerClock::instance(true);
    const bool registered = m_active;
    m_interval = qMax(interval, 1);
    m_active = true;
    if (!clock)
        return;
    m_due = clock->now() + m_interval;
    if (!registered)
        clock->add(this);
}

void RowTicker::stop()
{
    if (!m_active)
        return;
    m_active = false;
    if (RowTickerClock *clock = RowTickerClock::instance(false))
        clock->remove(this);
}

int RowTicker::activeCount()
{
    const RowTickerClock *clock = RowTickerClock::instance(false);
    return clock ? clock->count() : 0;
}
