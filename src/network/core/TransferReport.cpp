/*
 * Collects the outcome of a run file by file and words it for the user. addFailure and addSuccess
 * keep the count of unreachable failures in a row and the first login refusal; endsRun judges by
 * these two but changes nothing, so the end of a run is recorded only by stop or cancel. The files
 * handed to either join m_untried, which notTransferred adds to the failures. text and details
 * read this state without changing it, so they can be called again at any time.
 */
#include "network/core/TransferReport.h"

#include "network/core/ServerFileName.h"
#include "network/core/ServerProtocol.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

QString transferReportText(const char *text)
{
    // The source texts are German: with no translation loaded, the text itself comes back.
    return QCoreApplication::translate("TransferReport", text);
}

// A name as the message quotes it: a long one shortened in its middle, so that names that begin
// alike (numbered files) stay apart.
QString messageName(const QString &fileName)
{
    const QString name = ServerFileName::shownWhole(fileName);
    qsizetype head = 34;
    qsizetype tail = 25;
    // 34 + 25 and one for the ellipsis make 60: a name of up to 60 code units stays whole, a
    // longer one is cut to 60 at most.
    if (name.size() <= head + tail + 1)
        return name;
    // Never half of a character written with two code units (an emoji).
    if (name.at(head - 1).isHighSurrogate())
        --head;
    // The tail begins at size - 25. A low surrogate there has its first half in the part cut out,
    // so the tail starts one unit later and is 24 long.
    if (name.at(name.size() - tail).isLowSurrogate())
        --tail;
    return name.left(head) + QChar(0x2026) + name.right(tail);
}

QString bullet()
{
    return QStringLiteral("\n\u2022 ");
}

} // namespace

TransferReport::TransferReport(Direction direction)
    : m_direction(direction)
{
}

TransferReport::Cause TransferReport::causeOf(const QNetworkReply *reply)
{
    // The login is asked about first: a reply that both tests match counts as a refused login.
    if (ServerProtocol::isLoginRefused(reply))
        return Cause::LoginRefused;
    return ServerProtocol::isServerUnreachable(reply) ? Cause::Unreachable : Cause::File;
}

void TransferReport::addFailure(const QString &fileName, const QString &reason, Cause cause)
{
    m_failures.append({fileName, reason});
    qWarning().noquote() << (m_direction == Direction::Download ? "Download failed:" : "Upload failed:")
                         << ServerFileName::shownWhole(fileName) << reason;
    // A failure of another cause breaks the row just as a success does: Unreachable, Unreachable,
    // File takes m_inARow through 1, 2 and 0.
    if (cause == Cause::Unreachable) {
        ++m_inARow;
        m_lastUnreachable = reason;
    } else {
        m_inARow = 0;
    }
    // The first refusal is kept, while m_lastUnreachable takes the newest reason. A refused login
    // is recognised by this text not being empty, so its reason must not be empty.
    if (cause == Cause::LoginRefused && m_loginRefused.isEmpty())
        m_loginRefused = reason;
}

void TransferReport::addSuccess()
{
    m_inARow = 0;
}

bool TransferReport::endsRun() const
{
    // The row can be broken again by a later file, but nothing clears m_loginRefused: after a
    // refusal this stays true.
    return m_inARow >= kUnreachableInARow || !m_loginRefused.isEmpty();
}

void TransferReport::stop(const QStringList &untried)
{
    m_stopped = true;
    m_untried += untried;
    qWarning().noquote() << (m_loginRefused.isEmpty() ? "Transfer run stopped, the server cannot be reached;"
                                                      : "Transfer run stopped, the server refuses the login;")
                         << untried.size() << "files not tried";
}

void TransferReport::cancel(const QStringList &untried)
{
    m_cancelled = true;
    m_untried += untried;
    qWarning().noquote() << "Transfer run cancelled;" << untried.size() << "files not tried";
}

QStringList TransferReport::lines() const
{
    // The reasons stand here in full and the files not tried are left out, unlike in details.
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
    // A total below the number of missing files is raised to it: a total of 3 with 5 missing reads
    // "5 von 5".
    total = qMax(total, missing);
    QString text;
    // The first files; their reason once when they share it (as after a stop), else each with its own.
    const qsizetype shownFailures = qMin<qsizetype>(m_failures.size(), kShownFiles);
    // Only the failures shown are compared. With none or one the loop does not run and this stays
    // true, so the uses below also look at shownFailures.
    bool oneReason = true;
    for (qsizetype i = 1; i < shownFailures; ++i)
        oneReason = oneReason && m_failures.at(i).reason == m_failures.first().reason;
    // After a cancel the first line counts the files not tried; the files listed are those that
    // failed (every file not tried stands in the detail).
    const bool cancelled = m_cancelled && !m_stopped;
    // A stop goes before a cancel when both were recorded, and a refused login before an
    // unreachable server.
    if (m_stopped) {
        // The arg calls for the counts bind to the second sentence alone, before the parts are
        // joined, so a "%1" inside the reason is not taken for a place marker.
        text = (m_loginRefused.isEmpty()
                    ? transferReportText("Der Server ist nicht erreichbar: %1").arg(ServerProtocol::shortLine(m_lastUnreachable, 160))
                    : transferReportText("Der Server verweigert die Anmeldung: %1").arg(ServerProtocol::shortLine(m_loginRefused, 160)))
               + QStringLiteral("\n\n")
               + (download ? transferReportText("Der Download wurde beendet: %1 von %2 Dateien wurden nicht "
                                                "heruntergeladen.")
                           : transferReportText("Der Upload wurde beendet: %1 von %2 Dateien wurden nicht "
                                                "hochgeladen."))
                     .arg(missing)
                     .arg(total);
        // The cause of the stop heads the message, so a list of two or more failures gives names
        // alone, even where their reasons differ.
        oneReason = true;
    } else if (cancelled) {
        // With 2 failed and 10 not tried out of 20, the three markers become 12, 20 and 10.
        text = (download ? transferReportText("Der Download wurde abgebrochen: %1 von %2 Dateien wurden nicht "
                                              "heruntergeladen, %3 davon nicht versucht.")
                         : transferReportText("Der Upload wurde abgebrochen: %1 von %2 Dateien wurden nicht "
                                              "hochgeladen, %3 davon nicht versucht."))
                   .arg(missing)
                   .arg(total)
                   .arg(m_untried.size());
        if (m_failures.size() == 1)
            text += QStringLiteral("\n\n") + transferReportText("Bei 1 Datei schlug die Übertragung fehl:");
        else if (!m_failures.isEmpty())
            text += QStringLiteral("\n\n") + transferReportText("Bei %1 Dateien schlug die Übertragung fehl:").arg(m_failures.size());
    } else if (missing == 1) {
        text = download ? transferReportText("1 Datei konnte nicht heruntergeladen werden:")
                        : transferReportText("1 Datei konnte nicht hochgeladen werden:");
    } else {
        text = (download ? transferReportText("%1 von %2 Dateien konnten nicht heruntergeladen werden:")
                         : transferReportText("%1 von %2 Dateien konnten nicht hochgeladen werden:"))
                   .arg(missing)
                   .arg(total);
    }
    if (!m_stopped && oneReason && shownFailures > 1)
        text += QStringLiteral("\n") + ServerProtocol::shortLine(m_failures.first().reason, 160);
    // Each bullet begins with its own line break, so this one leaves an empty line above the list.
    text += QStringLiteral("\n");
    qsizetype shown = 0;
    for (; shown < shownFailures; ++shown) {
        const Failure &failure = m_failures.at(shown);
        text += bullet() + messageName(failure.fileName);
        if (!oneReason || shownFailures == 1)
            text += QStringLiteral(": ") + ServerProtocol::shortLine(failure.reason, 160);
    }
    // Files not tried fill the places the failures leave: a stop with 3 failures and 10 files not
    // tried names 3 + 2 and counts the other 8 as further ones.
    for (const QString &name : m_untried) {
        if (shown == kShownFiles || cancelled)
            break;
        text += bullet() + messageName(name);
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
        out << ServerFileName::shownWhole(failure.fileName) + QStringLiteral(": ") + ServerProtocol::shortLine(failure.reason, 400);
    }
    // The failures come first: once they fill kDetailLines, no file that was not tried is listed.
    for (const QString &name : m_untried) {
        if (out.size() == kDetailLines)
            break;
        out << ServerFileName::shownWhole(name) + QStringLiteral(": ") + transferReportText("nicht versucht");
    }
    // 1200 missing files give 1000 lines and a last one for the other 200; the + 1 in the reserve
    // is its room.
    if (notTransferred() > out.size())
        out << transferReportText("… und %1 weitere").arg(notTransferred() - out.size());
    return out.join(QLatin1Char('\n'));
}
