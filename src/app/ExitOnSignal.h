#pragma once

#include <QObject>
#include <QPointer>

class QTimer;
class QWidget;

// Ends the program on a termination signal the way the menu's Exit does: the main window is
// closed (its close handling writes the draft, the autosave copy and the settings) and, once
// it has closed, `closed` is emitted so the event loop can end. A request waits until the
// main event loop runs (a close before it would leave the loop running with no window) and
// no modal dialog is open, so a dialog in progress gets its answer first; a close that the
// window refuses (a capture still running, the user's "Abbruch") keeps the program running.
// Further signals while a close is pending change nothing.
class ExitOnSignal : public QObject
{
    Q_OBJECT

public:
    explicit ExitOnSignal(QObject *parent = nullptr);

    // The window to close. Called right before the main event loop starts: the first timer
    // that fires afterwards is that loop's, and only from then on is a request carried out.
    void armForEventLoop(QWidget *mainWindow);
    bool isPending() const { return m_pending; }

public slots:
    void request(int signalNumber);

signals:
    void closed();

private:
    void tryClose();

    QPointer<QWidget> m_window;
    QTimer *m_retry = nullptr;
    bool m_loopRuns = false;
    bool m_pending = false;
};
