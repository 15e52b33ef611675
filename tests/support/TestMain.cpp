#include "TestMain.h"

bool QivoTest::prepareProcess(int &argc, char **argv, int *exitCode)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestHome::setUp();
    return ChildProcess::dispatch(argc, argv, exitCode);
}
