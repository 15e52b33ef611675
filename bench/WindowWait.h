#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

// The time taken by a piece of work that ends when `done` holds, and the longest gap between two
// ticks of a 20 ms timer meanwhile: how long the window could not answer.
struct Measurement
{
    double totalMs = 0;
    double longestWaitMs = 0;
};

inline Measurement measure(const std::function<void()> &work, const std::function<bool()> &done)
{
    QTimer ticker;
    ticker.setInterval(20);
    QElapsedTimer sinceTick;
    double longest = 0;
    QObject::connect(&ticker, &QTimer::timeout, &ticker,
                     [&] { longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6); sinceTick.restart(); });
    QElapsedTimer total;
    total.start();
    sinceTick.start();
    ticker.start();
    work();
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (total.elapsed() > 300000) {
            std::fprintf(stderr, "gave up waiting after 300 s\n");
            std::exit(1);
        }
    }
    longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
    return {total.nsecsElapsed() / 1e6, longest};
}
