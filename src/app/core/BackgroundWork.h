#pragma once

#include <functional>

// Work that would hold up a window runs on a thread of its own while the calling thread's event
// loop turns, so the window repaints and its buttons (a Cancel among them) answer meanwhile.
namespace BackgroundWork {

// Runs work on a new thread and returns once it has finished and step has said it is done.
// step runs on the calling thread about every 25 ms while work runs, then with finished true
// until it returns true, events being processed between its calls; a step that takes over
// results in short slices keeps the calling thread's waits short. Without step the call returns
// when work has finished. The caller's events are processed meanwhile, so it must keep a second
// start out (a modal dialog does) and must not go away before the call returns.
void run(const std::function<void()> &work, const std::function<bool(bool finished)> &step = {});

} // namespace BackgroundWork
