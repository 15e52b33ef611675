#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QThread;

// One step of work off the window's thread, such as checking and placing a downloaded file:
// `work` runs on a thread of its own, then `done` runs on the thread of this object. One step
// at a time. Destroyed while the work runs, it waits for the work and drops `done`.
class BackgroundStep : public QObject
{
    Q_OBJECT

public:
    explicit BackgroundStep(QObject *parent = nullptr);
    ~BackgroundStep() override;

    bool isRunning() const { return m_thread != nullptr; }
    // False (and nothing run) while a step is still running.
    bool start(std::function<void()> work, std::function<void()> done);

    // Hands memory that has been freed (a long list let go) back to the system where the
    // allocator keeps it for itself; for the end of a step that freed much. Takes a moment:
    // call it off the window's thread.
    static void returnFreedMemory();

private:
    std::unique_ptr<QThread> m_thread;
};
