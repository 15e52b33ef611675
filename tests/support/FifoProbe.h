#pragma once

#include <QString>

#include <atomic>
#include <thread>

// A FIFO that tells whether anyone opened it for reading. A helper thread keeps opening its
// writing end, which succeeds only when a reader opens the FIFO; it closes it at once, so the
// reader sees an empty file and never blocks. `wasOpened` ends the wait by opening the
// FIFO itself and reports whether a reader came first.
class FifoProbe
{
public:
    explicit FifoProbe(const QString &path);
    ~FifoProbe();
    FifoProbe(const FifoProbe &) = delete;
    FifoProbe &operator=(const FifoProbe &) = delete;

    bool isValid() const { return m_valid; }
    QString path() const { return m_path; }
    // Stops watching; true when something opened the FIFO before.
    bool wasOpened();

private:
    QString m_path;
    bool m_valid = false;
    std::atomic<bool> m_releasing {false};
    std::atomic<bool> m_opened {false};
    // The FIFO itself, held without reading it: the watch ends even after the program under
    // test moved, replaced or removed the FIFO's name.
    int m_held = -1;
    std::thread m_waiter;
};
