/*
 * Starts the test program again with a scenario name in its environment and collects what the
 * child wrote and how it ended. In the child, dispatch() reads that name, looks the function up in
 * the map that registerScenario() filled, and passes back its exit code. The parent gets a bare
 * process from start() and hands it to finish(), which deletes it, or holds a RunningChild, whose
 * deleter does so. run() joins start() and finish() in one call.
 */
#include "ChildProcess.h"
#include "Slowdown.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMap>

namespace {
QMap<QByteArray, ChildScenario> &scenarios()
{
    // Made on first use, because registrars are static objects of other source files and may run
    // before a plain global map here would exist.
    static QMap<QByteArray, ChildScenario> map;
    return map;
}
} // namespace

QStringList ChildResult::outLines() const
{
    return QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QProcessEnvironment ChildProcess::environmentFor(const QString &home, const QProcessEnvironment &extra)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/.local/state"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("TMPDIR"), home + QStringLiteral("/tmp"));
    env.insert(QStringLiteral("QIVO_TEST_HOME"), home);
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Inserted last, so the caller's values win over the home folders and the platform set above.
    for (const QString &key : extra.keys())
        env.insert(key, extra.value(key));
    return env;
}

QProcess *ChildProcess::start(const QString &scenario, const QString &home, const QStringList &args,
                              const QProcessEnvironment &extra)
{
    auto *process = new QProcess;
    QProcessEnvironment env = environmentFor(home, extra);
    // Set after the extra variables, so those cannot replace the scenario name.
    env.insert(QStringLiteral("QIVO_CHILD_SCENARIO"), scenario);
    process->setProcessEnvironment(env);
    process->setProgram(QCoreApplication::applicationFilePath());
    process->setArguments(args);
    process->start();
    return process;
}

void ChildKiller::operator()(QProcess *process) const
{
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(5000);
    }
    delete process;
}

RunningChild ChildProcess::startOwned(const QString &scenario, const QString &home, const QStringList &args,
                                      const QProcessEnvironment &extra)
{
    return RunningChild(start(scenario, home, args, extra));
}

bool ChildProcess::waitForOutput(QProcess *process, const QByteArray &text, int timeoutMs)
{
    const QDeadlineTimer deadline(QivoTest::hangGuardMs(timeoutMs));
    process->setReadChannel(QProcess::StandardOutput);
    // The buffer is looked at before the state, so text from a child that has already ended is
    // still found.
    while (!process->peek(process->bytesAvailable()).contains(text)) {
        if (process->state() == QProcess::NotRunning || deadline.hasExpired())
            return false;
        // At least 1 ms, since the remaining time may have dropped to 0 after the check above.
        process->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    return true;
}

// Takes ownership of the process and deletes it, so a RunningChild must be passed with release(),
// or it would be deleted twice.
ChildResult ChildProcess::finish(QProcess *process, int timeoutMs)
{
    ChildResult result;
    // A child that has already ended is NotRunning as well; the error tells it apart from one that
    // never started.
    result.started = process->state() != QProcess::NotRunning || process->error() != QProcess::FailedToStart;
    result.finished = process->waitForFinished(QivoTest::hangGuardMs(timeoutMs));
    // After a timeout `finished` stays false although the child is then killed, so crashed() does
    // not report that kill as a crash.
    if (!result.finished) {
        process->kill();
        process->waitForFinished(5000);
    }
    result.exitCode = process->exitCode();
    result.exitStatus = process->exitStatus();
    result.out = process->readAllStandardOutput();
    result.err = process->readAllStandardError();
    delete process;
    return result;
}

ChildResult ChildProcess::run(const QString &scenario, const QString &home, const QStringList &args,
                              const QProcessEnvironment &extra, int timeoutMs)
{
    return finish(start(scenario, home, args, extra), timeoutMs);
}

void ChildProcess::registerScenario(const char *name, ChildScenario scenario)
{
    scenarios().insert(QByteArray(name), scenario);
}

bool ChildProcess::dispatch(int &argc, char **argv, int *exitCode)
{
    const QByteArray name = qgetenv("QIVO_CHILD_SCENARIO");
    if (name.isEmpty())
        return false;
    // Removed before the scenario runs, so processes it starts do not inherit the name and run the
    // scenario again.
    qunsetenv("QIVO_CHILD_SCENARIO");
    const ChildScenario scenario = scenarios().value(name);
    if (!scenario) {
        std::fprintf(stderr, "Unknown child scenario %s\n", name.constData());
        *exitCode = 99;
        return true;
    }
    *exitCode = scenario(argc, argv);
    return true;
}
