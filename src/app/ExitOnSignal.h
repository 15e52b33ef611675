#pragma once

#include <QObject>
#include <QPointer>

class QTimer;
class QWidget;

// Ends the program whatever is open. A termination signal (logout, shutdown, kill, Ctrl+C)
// closes the main window the way the menu's Exit does, without asking: its close handling
// writes the draft, the autosave copy and the settings. Once the main window has closed (by a
// signal, by Exit or by its frame's close button) `closed` is emitted so the event loop can
// end. Boxes open at that moment, and boxes that come up after it, are closed unanswered, so
// that their event loops unwind; this holds during start-up too (the first start's box, the
// recovery dialog). The close and `closed` wait until the main event loop runs: a quit before
// it would be lost and leave that loop running with no window. A close that the window
// postpones (a capture still running) is carried out when the capture has ended.
class ExitOnSignal : public QObject
{
    Q_OBJECT

public:
    explicit ExitOnSignal(QObject *parent = nullptr);

    // The main window, watched from now on: when it has closed, the program ends.
    void watch(QWidget *mainWindow);
    // Called right before the main event loop starts: the first timer that fires afterwards is
    // that loop's, and only from then on is the window closed. Watches the window as well.
    void armForEventLoop(QWidget *mainWindow);
    bool isPending() const { return m_pending; }

public slots:
    void request(int signalNumber);

signals:
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void beginEnd();
    void tryClose();
    void noticeWindowClosed();

    QPointer<QWidget> m_window;
    QTimer *m_retry = nullptr;
    bool m_loopRuns = false;
    bool m_pending = false;
    bool m_closing = false;
    bool m_ended = false;
};
