#pragma once

#include <QtGlobal>

#include <functional>

class QObject;

// The questions of the start (the notice of a new client database, a register that cannot be
// loaded or is held by another program, the recovery after a crash, a settings file the last
// run could not write) wait while the main window is being built, and are asked one after the
// other once it stands, each from the event loop. Asked while the window is being built, a box
// would run its event loop inside a step of the build: the clicks and keys meant for the window
// would go to the box or be lost, the rest of the build would run under it, and a close would
// wait on it.
namespace StartQuestions {

// From now on questions wait: the main window begins to be built. What still waited from an
// earlier window is dropped. Returns the hold's number, which release() and drop() name.
quint64 hold();
// Whether questions wait (the window is being built, or the waiting ones are being asked), or
// are let go (a step of a start given up asks).
bool isHolding();
// Asks the question now, or, while questions wait, after those that wait already.
void ask(std::function<void()> question);
// The window stands: the waiting questions are asked one after the other, each in a turn of the
// event loop of its own, while `context` lives and the program is not ending (what waits then is
// dropped). `answered` runs in a turn of its own after the last, also when none waited (or when
// a later hold took the place of this one), never once `context` has gone or the program ends.
void release(quint64 hold, QObject *context, std::function<void()> answered);
// The start is given up (its window closes): the waiting questions of the hold are dropped
// unasked, and so are those its steps ask from now on, until it is released (then `answered` is
// not run) or ended. What is asked outside its steps (by the close) is asked at once.
void drop(quint64 hold);
// The window of the hold goes: nothing of it waits, and questions are asked at once again.
void end(quint64 hold);
// How many questions wait.
int waiting();

// While it lives, a step of the start runs (the main window builds a part of itself): what it
// asks belongs to the start, also once the start is given up.
class Step
{
public:
    Step();
    ~Step();
    Step(const Step &) = delete;
    Step &operator=(const Step &) = delete;
};

} // namespace StartQuestions
