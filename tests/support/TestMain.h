#pragma once

#include "ChildProcess.h"
#include "TestGuards.h"
#include "TestHome.h"

#include <QApplication>
#include <QTest>

namespace QivoTest {
// Sets up the process before the application object: the temporary home and offscreen
// platform. Returns true with an exit code when the process runs a child scenario instead.
bool prepareProcess(int &argc, char **argv, int *exitCode);
} // namespace QivoTest

// main() of a test executable: temporary home, child scenarios, the application object (of the
// given class), the test object.
#define QIVO_TEST_MAIN_WITH(ApplicationClass, TestObject)                                          \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        int childExit = 0;                                                                         \
        if (QivoTest::prepareProcess(argc, argv, &childExit))                                      \
            return childExit;                                                                      \
        ApplicationClass app(argc, argv);                                                          \
        QivoTest::installGuards();                                                                 \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

#define QIVO_TEST_MAIN(TestObject) QIVO_TEST_MAIN_WITH(QApplication, TestObject)
