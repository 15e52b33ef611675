#pragma once

#include "ChildProcess.h"

#include <QByteArray>
#include <QString>

// The real program run in a child process, its dialogs and prompts answered and echoed to
// standard output ("DIALOG|title", "PROMPT|title|text"), "RUNNING" printed once the main
// window is up in the event loop. Scenarios:
//   program              ends as the menu's Exit does (the main window is closed)
//   programUnderFileSizeLimit  the same, no file growing past the size given as first
//                        argument; with a second argument "wait" it waits to be ended
//   programCrashing      aborts instead
//   programWaiting       runs until something from outside ends it
//   programAddingClient  adds the client "Muster, Max" with a profile picture, then ends as Exit
//   programEditingFilingArea  adds and chooses "Muster, Max", takes two rows into the filing
//                        area (draft and recovery copy written), then waits to be ended
//   programLeavingFilingAreaUnsaved  the same, the filing area left marked as not saved
//   programListingDatabases  prints the main window's database trees ("ROOT|tree" for each
//                        tree it has, "TREE|tree|path below the databases folder" for each
//                        database), then ends as Exit
//   programRecovering    loads every automatic save of the recovery dialog, prints the filing
//                        area's rows ("ROW|text"), chooses "Muster" and prints the rows again
//                        ("CLIENT ROW|text"), then ends as Exit
//   programRecoveringWithBackupPrompts  the backup start-up prompts switched on; after a crash
//                        the recovery dialog stays open while they are still due, "RECOVERY
//                        CLOSED" is printed when it closes; ends as Exit once they have come
//   programHoldingBox    shows its boxes for real, answers none and reports the first
//                        ("BOX|title|text|splash shown/closed"); argument "exit": then the
//                        menu's Exit, "close": the main window's close button, else it waits
namespace ProgramRun {

// For a scenario of a test's own: the program runs as programWaiting does, `beforeEnd` running
// in the main loop once the window stands, just before "RUNNING".
int runWaiting(int &argc, char **argv, void (*beforeEnd)());

QString settingsFolder(const QString &home);  // <home>/Documents/Qivo/Settings
QByteArray readFile(const QString &path);
// Creates the folder and writes the file (fails the running test when it cannot).
void writeFile(const QString &path, const QByteArray &content);
bool hasLine(const ChildResult &result, const QString &prefix);
// The file's Unix mode bits as a number, e.g. 0700.
int unixMode(const QString &path);

} // namespace ProgramRun
