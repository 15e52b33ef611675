#pragma once

#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>

class QProgressDialog;
class QWidget;

// Work the practitioner waits for (decoding and encoding pictures, reading a large file), run on
// a thread of its own while the windows keep painting. When it takes a moment, a progress box
// over the parent's window shows with "Abbrechen", which sets `stop`; the work looks at `stop`
// and ends soon after. Meanwhile no window but the box takes input, so no second action starts.
class WorkAside
{
public:
    WorkAside(QWidget *parent, const QString &title, const QString &label);
    ~WorkAside();

    WorkAside(const WorkAside &) = delete;
    WorkAside &operator=(const WorkAside &) = delete;

    // Set by Cancel; read by the work.
    std::atomic_bool stop {false};
    // Set by the work once it can no longer be cancelled (a file is being written): the box
    // then loses its Cancel.
    std::atomic_bool committed {false};

    // Runs `work` on its own thread and returns when it has ended. `whileWaiting` (may be empty)
    // runs on the calling thread about every 25 ms meanwhile: short window work that needs no
    // result of `work` is done in the wait.
    void run(const std::function<void()> &work, const std::function<void()> &whileWaiting = {});

    // How long work runs before its box shows (400 ms; 0 shows it before the work starts).
    static void setProgressDelay(int milliseconds);

private:
    class InputHold;

    void showProgress();

    QPointer<QWidget> m_parent;
    QString m_title;
    QString m_label;
    InputHold *m_hold;
    // Owned here; the window it stands over may go first.
    QPointer<QProgressDialog> m_progress;
};
