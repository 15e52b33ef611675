#include "TestMain.h"

#include "mainwindow/core/BackupSchedule.h"

bool QivoTest::prepareProcess(int &argc, char **argv, int *exitCode)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestHome::setUp();
    // The main window's backup prompts would pop up in any test that runs an event loop 1.2 s
    // after building a window; tests of the prompts start the timer themselves.
    BackupSchedule::setStartupPromptsEnabled(false);
    return ChildProcess::dispatch(argc, argv, exitCode);
}
