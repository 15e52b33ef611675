#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QEvent;
class QWidget;

// Holds the practitioner's input meant for a window while the window is not ready for it: from
// the first click, key or wheel turn on (with the mouse moves and releases that follow), each is
// kept, not delivered, and on release() handed to the window in the order it came, as if it came
// then. Nothing of it reaches the window half: a press whose release went to a box that came up
// meanwhile gets its release after it. Nothing runs from inside the filter. Input for other
// windows (a box of the start) passes.
class FirstInputWatch : public QObject
{
public:
    // `waitNow` tells whether input that begins now must wait, input of the window system (to the
    // native window) or made for a widget (by the program or a test); once it holds, the watch
    // holds all that follows until released.
    FirstInputWatch(QWidget *window, std::function<bool(bool fromWindowSystem)> waitNow);
    ~FirstInputWatch() override;

    int heldCount() const { return int(m_held.size()); }
    // Hands the held input to the window and watches no more. The input may open boxes; what
    // follows it is handed over once they are answered.
    void release();
    // Drops the held input and watches no more (the window closes).
    void drop();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isForWindow(QObject *watched) const;
    void stopWatching();

    struct Held
    {
        QPointer<QObject> target;
        std::function<void(QObject *)> handOver;
    };
    static std::function<void(QObject *)> keep(QEvent *event);
    void noteOpen(QObject *target, QEvent *event);

    QPointer<QWidget> m_window;
    std::function<bool(bool)> m_waitNow;
    std::vector<Held> m_held;
    // The presses held without their release: mouse buttons by their negative value, keys by
    // their code.
    QMap<int, Held> m_open;
    bool m_holding = false;
    bool m_watching = true;
};
