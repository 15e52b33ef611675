#pragma once

#include <QString>

// A temporary home for the whole test process: HOME, the XDG folders and TMPDIR point into it
// before the first QStandardPaths or QSettings call, so no test touches a real data folder,
// settings file or native settings store. A child process started by ChildProcess inherits
// its parent's home through QIVO_TEST_HOME unless given one of its own.
class TestHome
{
public:
    // Called by QIVO_TEST_MAIN before the application object exists.
    static void setUp();

    static QString root();
    static QString documents();   // <home>/Documents
    static QString dataFolder();  // <home>/Documents/Qivo

    // Removes the data folder, the native settings store and the temporary folder's content,
    // so a test function starts from a fresh home.
    static void reset();

    // A new, empty home folder (for a child process of its own); removed at process exit.
    static QString createSeparateHome();
};
