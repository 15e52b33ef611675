#pragma once

#include <QString>

// Crash handling: fatal signals (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS) and uncaught C++
// exceptions leave crash_report.log in the settings folder, with the time, the system, the
// program and Qt versions, font diagnostics, a symbolised stack and the last log lines.
// The handlers write with async-signal-safe calls; the texts that need Qt are prepared
// beforehand by refreshCrashDiagnostics().

inline constexpr int kQivoVersionMajor = 5;
inline constexpr int kQivoVersionMinor = 2;
inline constexpr int kQivoVersionPatch = 11;

// Installs the handlers; called first thing in main(). Sets the log and crash report paths.
void installCrashHandlers();

// Rebuilds the prepared system and font lines of the report (after the application object
// exists and whenever the typography changes).
void refreshCrashDiagnostics();

// The fatal-signal handler.
void onFatalSignal(int signalNumber);
// The report of a fatal signal, appended to the crash report.
void writeSignalReport(const char *signalName);
// The report of an unhandled exception, replacing the crash report. `message` goes on the
// Signal line; `exceptionType` and `exceptionText` fill the exception section when given.
void writeCrashReport(const char *message, const char *exceptionType = nullptr,
                      const char *exceptionText = nullptr);
// The runtime and font section common to both reports, written to an open file descriptor.
void writeRuntimeDiagnostics(int fd);

// "UI-Zielfamilie=... | QApplication-Familie=... | Windows-System-App-Font=..."
QString crashSupportLine();
QString jaNein(bool value);
// The name written for a signal, e.g. "SIGABRT (Abort)".
const char *crashSignalName(int signalNumber);
QString crashReportFilePath();
