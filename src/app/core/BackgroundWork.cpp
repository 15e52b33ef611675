#include "app/core/BackgroundWork.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <memory>

void BackgroundWork::run(const std::function<void()> &work, const std::function<bool(bool finished)> &step)
{
    std::unique_ptr<QThread> thread(QThread::create(work));
    bool finished = false;
    // Emitted on the work's thread, delivered here with the other events. No event loop of
    // its own is entered: the events are processed as they come until the work is done.
    QObject::connect(thread.get(), &QThread::finished, thread.get(), [&finished] { finished = true; },
                     Qt::QueuedConnection);
    QTimer ticks;
    ticks.setInterval(25);
    if (step) {
        QObject::connect(&ticks, &QTimer::timeout, &ticks, [&] {
            if (!finished)
                step(false);
        });
        ticks.start();
    }
    thread->start();
    while (!finished)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    thread->wait();
    ticks.stop();
    if (!step)
        return;
    while (!step(true))
        QCoreApplication::processEvents();
}
