#include "app/core/LogFile.h"

#include "app/core/AppPaths.h"
#include "app/core/ProgramValues.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
QFile *g_logFile = nullptr;
// Qt's own threads (network, multimedia) log as well; one line is written at a time.
QMutex g_logMutex;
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
            QTextStream out(g_logFile);
            out << "\n\n========== Qivo gestartet: "
                << QDateTime::currentDateTime().toString(Qt::ISODate) << " ==========\n";
            out.flush();
            g_logFile->flush();
        }
    }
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
        const QTime now = QTime::currentTime();
        char stamp[16];
        std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d.%03d", now.hour(), now.minute(), now.second(), now.msec());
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
        g_logFile->write(line);
        g_logFile->flush();
    }
    if (type == QtFatalMsg)
        std::abort();
}
