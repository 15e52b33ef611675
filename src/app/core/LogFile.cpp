#include "app/core/LogFile.h"

#include "app/core/AppPaths.h"
#include "app/core/FileWriting.h"
#include "app/core/ProgramValues.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
QFile *g_logFile = nullptr;
// Qt's own threads (network, multimedia) log as well; one line is written at a time.
QMutex g_logMutex;
// Why the last append failed; empty while the log is written.
QString g_logProblem;

// Appends the bytes and puts them on the disk; on failure (a full disk, a size limit) the file
// is cut back to its old length, so no half line stays, the bytes that could not be written are
// dropped and the file is opened anew for the next line. The failure is told once on stderr,
// the one place left when the log itself cannot be written. Called with the mutex held.
void appendToLog(const QByteArray &bytes)
{
    const qint64 start = g_logFile->pos();
    errno = 0;
    if (g_logFile->write(bytes) == bytes.size() && g_logFile->flush()) {
        g_logProblem.clear();
        return;
    }
    // Qt gives no text for a write that stopped part-way; the system's reason is in errno.
    const QString reason = errno != 0 ? FileWriting::reasonText(errno) : FileWriting::reasonText(g_logFile->errorString());
    const QString path = g_logFile->fileName();
    g_logFile->close();
    QFile::resize(path, start);
    g_logFile->open(QIODevice::WriteOnly | QIODevice::Append);
    if (g_logProblem.isEmpty())
        std::fprintf(stderr, "Qivo: Das Protokoll %s konnte nicht geschrieben werden: %s\n",
                     qPrintable(QDir::toNativeSeparators(path)), qPrintable(reason));
    g_logProblem = reason.isEmpty() ? QStringLiteral("?") : reason;
}
// The local time of day as "hh:mm:ss.zzz". QTime::currentTime() looks up the time zone anew on
// every call, which costs more than writing the line; the C library keeps the zone it read when
// the log was opened.
void writeLocalTimeOfDay(char (&stamp)[16])
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    std::tm local{};
#ifdef Q_OS_WIN
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min, local.tm_sec,
                  int(sinceEpoch % 1000));
}

} // namespace

QString logLevelWord(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return QStringLiteral("DEBUG");
    case QtWarningMsg: return QStringLiteral("WARN ");
    case QtCriticalMsg: return QStringLiteral("CRIT ");
    case QtFatalMsg: return QStringLiteral("FATAL");
    case QtInfoMsg: return QStringLiteral("INFO ");
    }
    return QStringLiteral("DEBUG");
}

QString escapedLogText(const QString &message)
{
    const auto needsEscape = [](QChar c) {
        const char16_t u = c.unicode();
        return (u < 0x20 && u != u'\t') || (u >= 0x7f && u < 0xa0) || u == 0x2028 || u == 0x2029;
    };
    if (std::none_of(message.cbegin(), message.cend(), needsEscape))
        return message;
    QString escaped;
    escaped.reserve(message.size() + 16);
    for (const QChar c : message) {
        if (!needsEscape(c)) {
            escaped += c;
        } else if (c == u'\n') {
            escaped += QLatin1String("\\n");
        } else if (c == u'\r') {
            escaped += QLatin1String("\\r");
        } else if (c.unicode() < 0x100) {
            escaped += QStringLiteral("\\x%1").arg(uint(c.unicode()), 2, 16, QLatin1Char('0'));
        } else {
            escaped += QStringLiteral("\\u%1").arg(uint(c.unicode()), 4, 16, QLatin1Char('0'));
        }
    }
    return escaped;
}

QFile *openLogFile()
{
    return g_logFile;
}

QString logFileProblem()
{
    QMutexLocker lock(&g_logMutex);
    return g_logProblem;
}

void initLogFile()
{
    QString &path = ProgramValues::logFilePath();
    if (path.isEmpty())
        path = AppPaths::logFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());

    {
        QMutexLocker lock(&g_logMutex);
        // A second call (tests) replaces the file object; the program calls this once.
        delete g_logFile;
        g_logFile = new QFile(path);
        if (g_logFile->exists() && g_logFile->size() > kLogSizeLimit)
            g_logFile->remove();
        if (g_logFile->open(QIODevice::WriteOnly | QIODevice::Append)) {
#ifdef Q_OS_UNIX
            // It holds client names: the owner's alone, also when an older run left it open.
            g_logFile->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#endif
            g_logProblem.clear();
            appendToLog("\n\n========== Qivo gestartet: "
                        + QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8() + " ==========\n");
        } else {
            g_logProblem = FileWriting::reasonText(g_logFile->errorString());
        }
    }
    // The time zone as it is now, for the stamps of the lines.
#ifdef Q_OS_WIN
    _tzset();
#else
    tzset();
#endif
    qInstallMessageHandler(logMessageHandler);
}

void logMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        QMutexLocker lock(&g_logMutex);
        if (!g_logFile || !g_logFile->isOpen())
            return;
        // "[hh:mm:ss.zzz] LEVEL: message (file:line)", put together as bytes: the program logs
        // often, also while the practitioner waits.
        char stamp[16];
        writeLocalTimeOfDay(stamp);
        QByteArray line;
        line.reserve(message.size() + 64);
        line += '[';
        line += stamp;
        line += "] ";
        line += logLevelWord(type).toLatin1();
        line += ": ";
        line += escapedLogText(message).toUtf8();
        line += " (";
        if (context.file)
            line += context.file;
        line += ':';
        line += QByteArray::number(context.line);
        line += ")\n";
        appendToLog(line);
    }
    if (type == QtFatalMsg)
        std::abort();
}
