#include "app/ExitOnSignal.h"

#include <QApplication>
#include <QDebug>
#include <QTimer>
#include <QWidget>

#include <csignal>

ExitOnSignal::ExitOnSignal(QObject *parent)
    : QObject(parent)
    , m_retry(new QTimer(this))
{
    m_retry->setSingleShot(true);
    connect(m_retry, &QTimer::timeout, this, &ExitOnSignal::tryClose);
}

void ExitOnSignal::armForEventLoop(QWidget *mainWindow)
{
    m_window = mainWindow;
    QTimer::singleShot(0, this, [this] {
        m_loopRuns = true;
        tryClose();
    });
}

void ExitOnSignal::request(int signalNumber)
{
    const char *name = signalNumber == SIGTERM ? "SIGTERM" : signalNumber == SIGINT ? "SIGINT" : "signal";
    if (m_pending) {
        qDebug() << "Received" << name << "while the exit is pending.";
        return;
    }
    qDebug() << "Received" << name << "- the program is closed as by Exit.";
    m_pending = true;
    // Never from inside the notifier's callback: the close runs event loops of its own.
    m_retry->start(0);
}

void ExitOnSignal::tryClose()
{
    // Before the main loop runs, arming calls this again.
    if (!m_pending || !m_loopRuns || !m_window)
        return;
    if (QApplication::activeModalWidget()) {
        m_retry->start(100);
        return;
    }
    m_pending = false;
    // A window that is no longer shown has been closed already.
    if (m_window->isVisible() && !m_window->close()) {
        qDebug() << "The exit after the signal was not carried out; the program keeps running.";
        return;
    }
    emit closed();
}
