#pragma once

#include <QString>

// Process-wide values of the application core. They exist before main() runs and are touched
// by the GUI thread only (the crash handlers keep copies of their own).
namespace ProgramValues {

// <Documents>/Qivo/Settings/qivo.log, set by installCrashHandlers().
QString &logFilePath();
// <Documents>/Qivo/Settings/crash_report.log, set by installCrashHandlers().
QString &crashReportPath();
// The UI font family as stored by setUiFontFamily(); empty until start-up sets it.
QString &uiFontFamily();

} // namespace ProgramValues
