#pragma once

#include <QString>
#include <QtGlobal>

class QFile;

// The log file qivo.log in the settings folder. Every message of the program and of Qt goes
// there as one line "[hh:mm:ss.zzz] LEVEL: text (file:line)".

// Files larger than this are deleted at start; a file of exactly this size is kept.
inline constexpr qint64 kLogSizeLimit = 0x200000;

// Prepares the file (deleting it when too large), writes the start banner and installs
// logMessageHandler. Uses the log file path set by installCrashHandlers().
void initLogFile();

void logMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);

// The five-character level word of a message type ("DEBUG", "WARN ", ...).
QString logLevelWord(QtMsgType type);

// The open log file, or null before initLogFile().
QFile *openLogFile();
