#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

// Runs the test binary itself as a child process that executes one registered scenario
// (a crash, the program's start-up, ...), with a temporary home of its own or the parent's.
struct ChildResult
{
    bool started = false;
    bool finished = false;
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::NormalExit;
    QByteArray out;
    QByteArray err;

    bool crashed() const { return finished && exitStatus == QProcess::CrashExit; }
    QStringList outLines() const;
};

using ChildScenario = int (*)(int &argc, char **argv);

// Kills and deletes a child that is still running when its owner goes (a failed test).
struct ChildKiller
{
    void operator()(QProcess *process) const;
};
using RunningChild = std::unique_ptr<QProcess, ChildKiller>;

class ChildProcess
{
public:
    // Starts the scenario and waits for it to end (up to `timeoutMs`; then it is killed).
    static ChildResult run(const QString &scenario, const QString &home, const QStringList &args = {},
                           const QProcessEnvironment &extra = {}, int timeoutMs = 60000);
    // Starts the scenario and returns the running process (the caller talks to it).
    static QProcess *start(const QString &scenario, const QString &home, const QStringList &args = {},
                           const QProcessEnvironment &extra = {});
    // The same, owned: a test that fails before finish(child.release()) leaves no process behind.
    static RunningChild startOwned(const QString &scenario, const QString &home, const QStringList &args = {},
                                   const QProcessEnvironment &extra = {});
    static ChildResult finish(QProcess *process, int timeoutMs = 60000);
    // Waits until the child's standard output holds `text` (nothing is consumed); false when
    // the child ended or `timeoutMs` passed first.
    static bool waitForOutput(QProcess *process, const QByteArray &text, int timeoutMs = 120000);

    static QProcessEnvironment environmentFor(const QString &home, const QProcessEnvironment &extra);

    // Registration of scenarios (see QIVO_CHILD_SCENARIO) and dispatch in the child.
    static void registerScenario(const char *name, ChildScenario scenario);
    // When this process was started for a scenario, runs it and returns true with its code.
    static bool dispatch(int &argc, char **argv, int *exitCode);
};

struct ChildScenarioRegistrar
{
    ChildScenarioRegistrar(const char *name, ChildScenario scenario)
    {
        ChildProcess::registerScenario(name, scenario);
    }
};

// Defines a scenario that a test can run in a child process with ChildProcess::run("name").
// The scenario runs before any application object exists; it makes its own if it needs one.
#define QIVO_CHILD_SCENARIO(name)                                                                  \
    int qivoChildScenario_##name(int &argc, char **argv);                                          \
    static ChildScenarioRegistrar qivoChildRegistrar_##name(#name, qivoChildScenario_##name);      \
    int qivoChildScenario_##name(int &argc, char **argv)
