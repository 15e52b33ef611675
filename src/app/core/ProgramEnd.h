#pragma once

// The program's end is under way: a termination signal asked for it, or the main window has
// closed. From then on the boxes still open are closed unanswered, the start-up asks nothing
// more, and closing the main window asks nothing either: it stores the draft, the autosave
// copy and the settings and ends.
namespace ProgramEnd {

void begin();
bool isUnderway();

} // namespace ProgramEnd
