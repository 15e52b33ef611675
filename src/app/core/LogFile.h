#pragma once

#include <QString>
#include <QtGlobal>

class QFile;

// The log file qivo.log in the settings folder. Every message of the program and of Qt goes
// there as one line "[hh:mm:ss.zzz] LEVEL: text (file:line)". Messages carry outside text
// (client names, paths), so their control characters are escaped: a message never starts a
// line of its own in the log or in the crash reports that copy it. On Unix the file is
// readable by its owner only.

// Files larger than this are deleted at start; a file of exactly this size is kept.
inline constexpr qint64 kLogSizeLimit = 0x200000;

// Prepares the file (deleting it when too large), writes the start banner and installs
// logMessageHandler. Uses the log file path set by installCrashHandlers().
void initLogFile();

void logMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);

// The message as it is written into a log line: line breaks as "\n" and "\r", every other
// control character (C0 but the tab, DEL, C1) as "\xNN", the Unicode line and paragraph
// separators as "\u2028" and "\u2029"; everything else unchanged.
QString escapedLogText(const QString &message);

// The five-character level word of a message type ("DEBUG", "WARN ", ...).
QString logLevelWord(QtMsgType type);

// The open log file, or null before initLogFile().
QFile *openLogFile();

// Why the last line could not be appended to the log (its reason, told once on stderr too);
// empty while the log is written. A failed line is dropped whole: the file keeps its old bytes.
QString logFileProblem();
