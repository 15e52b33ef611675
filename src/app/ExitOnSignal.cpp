#include "app/ExitOnSignal.h"

#include "app/core/ProgramEnd.h"

#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <csignal>

namespace {

// How often an end in progress looks again for boxes and for the main event loop.
constexpr int kRetryMs = 50;

// Closes every modal window unanswered (a dialog is rejected, as by Escape); true when there
// was one. Their event loops end after this call returns.
bool closeModalWindows()
{
    bool found = false;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (!window->isVisible() || window->windowModality() == Qt::NonModal)
            continue;
        found = true;
        qDebug() << "The program ends: the open window" << window->metaObject()->className()
                 << window->windowTitle() << "is closed unanswered.";
        if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->reject();
        else
            window->close();
    }
    return found;
}

} // namespace

ExitOnSignal::ExitOnSignal(QObject *parent)
    : QObject(parent)
    , m_retry(new QTimer(this))
{
    m_retry->setSingleShot(true);
    connect(m_retry, &QTimer::timeout, this, &ExitOnSignal::tryClose);
}

void ExitOnSignal::watch(QWidget *mainWindow)
{
    if (m_window == mainWindow)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = mainWindow;
    if (m_window)
        m_window->installEventFilter(this);
}

void ExitOnSignal::armForEventLoop(QWidget *mainWindow)
{
    watch(mainWindow);
    QTimer::singleShot(0, this, [this] {
        m_loopRuns = true;
        tryClose();
    });
}

void ExitOnSignal::request(int signalNumber)
{
    const char *name = signalNumber == SIGTERM ? "SIGTERM" : signalNumber == SIGINT ? "SIGINT" : "signal";
    if (m_pending || m_closing) {
        qDebug() << "Received" << name << "while the exit is pending.";
        return;
    }
    qDebug() << "Received" << name << "- the program is closed as by Exit.";
    beginEnd();
}

void ExitOnSignal::beginEnd()
{
    ProgramEnd::begin();
    m_pending = true;
    // Never from inside the caller: the close runs event loops of its own.
    m_retry->start(0);
}

bool ExitOnSignal::eventFilter(QObject *watched, QEvent *event)
{
    // A hide that is no close (minimising) leaves the window visible; that is looked at once
    // the hide has been carried out.
    if (watched == m_window && event->type() == QEvent::Hide && !event->spontaneous())
        QTimer::singleShot(0, this, &ExitOnSignal::noticeWindowClosed);
    return QObject::eventFilter(watched, event);
}

void ExitOnSignal::noticeWindowClosed()
{
    if (!m_window || m_window->isVisible() || m_pending || m_closing || m_ended)
        return;
    qDebug() << "The main window has closed; the program ends.";
    beginEnd();
}

void ExitOnSignal::tryClose()
{
    // The close itself shows its own progress; nothing is closed under it.
    if (!m_pending || m_closing)
        return;
    // Boxes go first; their loops unwind before the next look. Before the main loop runs the
    // start-up goes on, and every box it still shows is closed the same way.
    if (closeModalWindows() || !m_loopRuns) {
        m_retry->start(kRetryMs);
        return;
    }
    // A window that is no longer shown has been closed already.
    if (m_window && m_window->isVisible()) {
        m_closing = true;
        const bool closedNow = m_window->close();
        m_closing = false;
        if (!closedNow) {
            // A capture still running carries the close out when it ends (see eventFilter).
            m_pending = false;
            qDebug() << "The exit after the signal was not carried out yet; the program keeps running.";
            return;
        }
    }
    m_pending = false;
    m_ended = true;
    emit closed();
}
