#include "network/core/TransferReport.h"

#include "network/core/ServerFileName.h"
#include "network/core/ServerProtocol.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

QString transferReportText(const char *text)
{
    return QCoreApplication::translate("TransferReport", text);
}

// A line of the message: the name as a message may quote it, the reason shortened.
QString shownFailureLine(const QString &fileName, const QString &reason)
{
    return ServerFileName::shown(fileName) + QStringLiteral(": ") + ServerProtocol::shortLine(reason, 160);
}

// The whole name for the detail, control and format characters shown as "?".
QString wholeShownName(const QString &fileName)
{
    QString name = fileName;
    for (QChar &c : name) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    }
    return name;
}

} // namespace

TransferReport::TransferReport(Direction direction)
    : m_direction(direction)
{
}

void TransferReport::addFailure(const QString &fileName, const QString &reason, bool unreachable)
{
    m_failures.append({fileName, reason});
    qWarning().noquote() << (m_direction == Direction::Download ? "Download failed:" : "Upload failed:")
                         << ServerFileName::shown(fileName) << reason;
    if (unreachable) {
        ++m_inARow;
        m_lastUnreachable = reason;
    } else {
        m_inARow = 0;
    }
}

void TransferReport::addSuccess()
{
    m_inARow = 0;
}

bool TransferReport::serverGone() const
{
    return m_inARow >= kUnreachableInARow;
}

void TransferReport::stop(const QStringList &untried)
{
    m_stopped = true;
    m_untried += untried;
    qWarning().noquote() << "Transfer run stopped, the server cannot be reached;" << untried.size() << "files not tried";
}

QStringList TransferReport::lines() const
{
    QStringList out;
    out.reserve(m_failures.size());
    for (const Failure &failure : m_failures)
        out << failure.fileName + QStringLiteral(": ") + failure.reason;
    return out;
}

QString TransferReport::text(qsizetype total) const
{
    const bool download = m_direction == Direction::Download;
    const qsizetype missing = notTransferred();
    total = qMax(total, missing);
    QString text;
    if (m_stopped) {
        text = transferReportText("Der Server ist nicht erreichbar: %1").arg(ServerProtocol::shortLine(m_lastUnreachable, 160))
               + QStringLiteral("\n\n")
               + (download ? transferReportText("Der Download wurde beendet: %1 von %2 Dateien wurden nicht "
                                                "heruntergeladen.")
                           : transferReportText("Der Upload wurde beendet: %1 von %2 Dateien wurden nicht "
                                                "hochgeladen."))
                     .arg(missing)
                     .arg(total);
    } else if (missing == 1) {
        text = download ? transferReportText("1 Datei konnte nicht heruntergeladen werden:")
                        : transferReportText("1 Datei konnte nicht hochgeladen werden:");
    } else {
        text = (download ? transferReportText("%1 von %2 Dateien konnten nicht heruntergeladen werden:")
                         : transferReportText("%1 von %2 Dateien konnten nicht hochgeladen werden:"))
                   .arg(missing)
                   .arg(total);
    }
    text += QStringLiteral("\n");
    qsizetype shown = 0;
    for (const Failure &failure : m_failures) {
        if (shown == kShownFiles)
            break;
        text += QStringLiteral("\n") + shownFailureLine(failure.fileName, failure.reason);
        ++shown;
    }
    for (const QString &name : m_untried) {
        if (shown == kShownFiles)
            break;
        text += QStringLiteral("\n") + ServerFileName::shown(name) + QStringLiteral(": ")
                + transferReportText("nicht versucht");
        ++shown;
    }
    if (missing > shown)
        text += QStringLiteral("\n") + transferReportText("… und %1 weitere (siehe Details)").arg(missing - shown);
    return text;
}

QString TransferReport::details() const
{
    if (notTransferred() <= kShownFiles)
        return QString();
    QStringList out;
    out.reserve(qMin<qsizetype>(notTransferred(), kDetailLines) + 1);
    for (const Failure &failure : m_failures) {
        if (out.size() == kDetailLines)
            break;
        out << wholeShownName(failure.fileName) + QStringLiteral(": ") + ServerProtocol::shortLine(failure.reason, 400);
    }
    for (const QString &name : m_untried) {
        if (out.size() == kDetailLines)
            break;
        out << wholeShownName(name) + QStringLiteral(": ") + transferReportText("nicht versucht");
    }
    if (notTransferred() > out.size())
        out << transferReportText("… und %1 weitere").arg(notTransferred() - out.size());
    return out.join(QLatin1Char('\n'));
}
