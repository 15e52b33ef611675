// Crash reports of child processes that die: abort, null dereference, uncaught exception.
#include "TestMain.h"

#include "app/core/CrashHandler.h"
#include "app/core/LogFile.h"

#include <QFile>
#include <QRegularExpression>

#include <cstdlib>
#include <stdexcept>

QIVO_CHILD_SCENARIO(fatalAfterLines)
{
    installCrashHandlers();
    initLogFile();
    const int lines = argc > 1 ? std::atoi(argv[1]) : 5;
    for (int i = 1; i <= lines; ++i)
        qDebug("log line %d", i);
    qFatal("fatal end");
    return 0;
}

// The fault the crash handler must report. A build with UBSan would end the process at the
// write itself, before the fault, so its null check stays out of this one function.
__attribute__((no_sanitize("null"))) void writeThroughNull()
{
    volatile int *volatile pointer = nullptr;
    *pointer = 1;
}

QIVO_CHILD_SCENARIO(nullDereference)
{
    installCrashHandlers();
    initLogFile();
    qDebug("before null");
    writeThroughNull();
    return 0;
}

QIVO_CHILD_SCENARIO(uncaughtException)
{
    installCrashHandlers();
    initLogFile();
    qDebug("before throw");
    throw std::runtime_error("boom");
}

class TestCrash : public QObject
{
    Q_OBJECT

private:
    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    struct Crash
    {
        ChildResult child;
        QByteArray report;
        QByteArray log;
    };

    static Crash crash(const char *scenario, const QStringList &args = {})
    {
        const QString home = TestHome::createSeparateHome();
        Crash c;
        c.child = ChildProcess::run(QString::fromLatin1(scenario), home, args);
        c.report = readFile(home + "/Documents/Qivo/Settings/crash_report.log");
        c.log = readFile(home + "/Documents/Qivo/Settings/qivo.log");
        return c;
    }

    // The report's last section: the last 80 pieces of the log split at line ends.
    static QByteArray expectedLogTail(const QByteArray &log)
    {
        QList<QByteArray> pieces = log.split('\n');
        pieces = pieces.mid(std::max<qsizetype>(0, pieces.size() - 80));
        QByteArray tail;
        for (const QByteArray &p : pieces)
            tail += p + '\n';
        return "=== LETZTE APP-LOG-ZEILEN ===\n" + tail;
    }

    static void verifyCommonLines(const QByteArray &report, const char *signalLine)
    {
        QVERIFY2(report.contains(QByteArray("Signal    : ") + signalLine + '\n'), report.constData());
        QVERIFY(QRegularExpression(QStringLiteral("Zeitpunkt : \\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\n"))
                    .match(QString::fromUtf8(report))
                    .hasMatch());
        QVERIFY(report.contains("Version   : 5.2.11\n"));
        QVERIFY(report.contains("Support   : UI-Zielfamilie="));
        QVERIFY(report.contains("\n=== RUNTIME-DIAGNOSTIK ===\nQt-Version : "));
        QVERIFY(report.contains("\n=== FONT-DIAGNOSTIK ===\n"));
        QVERIFY(report.contains("\n=== STACK TRACE ===\n"));
    }

private slots:
    void abortWritesSignalReport_data()
    {
        QTest::addColumn<int>("lines");
        QTest::newRow("short log") << 3;
        QTest::newRow("long log") << 500;
    }

    void abortWritesSignalReport()
    {
        QFETCH(int, lines);
        const Crash c = crash("fatalAfterLines", {QString::number(lines)});
        QVERIFY(c.child.crashed());
        QVERIFY2(c.report.startsWith("\n\n=== SIGNAL HANDLER REPORT ===\n"), c.report.left(200).constData());
        verifyCommonLines(c.report, "SIGABRT (Abort)");
        QVERIFY(c.report.contains("Captured frames: "));
        // Frames carry the names of the functions, the handler's own among them.
        QVERIFY2(QRegularExpression(QStringLiteral("\\n +\\d+: writeSignalReport\\(char const\\*\\)  \\(0x[0-9a-f]+\\)\\n"))
                     .match(QString::fromUtf8(c.report))
                     .hasMatch(),
                 c.report.constData());
        // Each frame's library is listed with its load address, the program's own among them.
        const QString report = QString::fromUtf8(c.report);
        const qsizetype modules = report.indexOf(QStringLiteral("\nModule der Rahmen:\n"));
        QVERIFY2(modules > 0, c.report.constData());
        QVERIFY2(QRegularExpression(QStringLiteral("\\n  0x[0-9a-f]+  [^\\n]*libc\\.so[^\\n]*\\n"))
                     .match(report, modules)
                     .hasMatch(),
                 c.report.constData());
        QVERIFY(c.log.contains("FATAL: fatal end"));
        QVERIFY2(c.report.endsWith(expectedLogTail(c.log)), c.report.right(400).constData());
        // A log ending in a line end: its last piece is empty and is written as an empty line.
        QVERIFY(c.report.endsWith(")\n\n"));
        if (lines == 500) {
            const QByteArray tail = c.report.mid(c.report.indexOf("=== LETZTE APP-LOG-ZEILEN ===\n"));
            QCOMPARE(tail.count('\n'), 81);  // the heading and 80 pieces
            QVERIFY(!tail.contains("log line 1 "));
        }
    }

    void nullDereferenceWritesSignalReport()
    {
        const Crash c = crash("nullDereference");
        QVERIFY(c.child.crashed());
        verifyCommonLines(c.report, "SIGSEGV (Segmentation Fault)");
        QVERIFY(c.report.contains("before null"));
        QVERIFY(c.report.contains(": onFatalSignal(int)  (0x"));
        QVERIFY(c.report.endsWith(expectedLogTail(c.log)));
    }

    void uncaughtExceptionWritesBothReports()
    {
        const Crash c = crash("uncaughtException");
        QVERIFY(c.child.crashed());
        QVERIFY2(c.report.startsWith("=== QIVO CRASH REPORT ===\n"), c.report.left(200).constData());
        verifyCommonLines(c.report, "Unhandled C++ Exception");
        QVERIFY(c.report.contains("\n=== EXCEPTION ===\nType      : std::runtime_error\nMessage   : boom\n"));
        // The abort that ends the process appends its own block.
        const qsizetype signalBlock = c.report.indexOf("\n\n=== SIGNAL HANDLER REPORT ===\n");
        QVERIFY(signalBlock > 0);
        QVERIFY(c.report.mid(signalBlock).contains("Signal    : SIGABRT (Abort)\n"));
    }
};

QIVO_TEST_MAIN(TestCrash)
#include "tst_crash.moc"
