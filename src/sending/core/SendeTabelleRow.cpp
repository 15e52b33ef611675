/*
 * Turns a stored sending's record into the texts of one list row, and row texts into the shorter
 * form a cell shows. The row keeps full dates, which sendeTabelleShownDateTime later recognises by
 * their exact pattern, so the formats written here and the pattern there must change together.
 * Times come parsed from SendungMoments, and each one is told apart as read, missing or
 * unreadable. The remaining functions supply column widths, their settings keys and fixed texts.
 */
#include "sending/core/SendeTabelleRow.h"

#include "app/core/Clock.h"
#include "sending/core/SendungDates.h"
#include "sending/core/SendungMoments.h"
#include "sending/core/SendungSchedule.h"

#include <QDebug>
#include <QRegularExpression>

int defaultSendeTabelleColumnWidth(int column)
{
    switch (column) {
    case 0:
    case 3:
    case 4:
        return 115;
    case 1:
        return 0;
    case 2:
        return 400;
    case 5:
        return 250;
    case 6:
        return 110;
    default:
        // Columns 7 to 12 share the narrow width; a number outside the table's columns gets 100.
        return column >= 7 && column <= 12 ? 64 : 100;
    }
}

QString sendeTabelleShownName(const QString &name, qsizetype length)
{
    if (name.size() <= length)
        return name;
    // The ellipsis counts towards the length: with length 80, a name of 81 characters becomes 79
    // and the ellipsis. The length must be at least 1.
    return name.left(length - 1) + QChar(0x2026);
}

QString sendeTabelleShownDateTime(const QString &text)
{
    // The year is captured in two halves so that the century can be dropped alone. Texts that do
    // not match, such as the one for an unreadable time, pass through unchanged.
    static const QRegularExpression dateTime(QStringLiteral("^(\\d\\d\\.\\d\\d\\.)(\\d\\d)(\\d\\d) (\\d\\d:\\d\\d(?::\\d\\d)?)$"));
    const QRegularExpressionMatch match = dateTime.match(text);
    if (!match.hasMatch())
        return text;
    // A permanent sending does not end: its end far in the future says so.
    if (QDateTime::fromString(text, QStringLiteral("dd.MM.yyyy HH:mm:ss")) == SendungSchedule::permanentEnd())
        return sendeTabelleWithoutEndText();
    // Two digits are read as a year of this century: a year of another keeps all four.
    const bool thisCentury = match.captured(2).toInt() == Clock::today().year() / 100;
    // With the clock in 2025, "05.03.2025 14:30" becomes "05.03.25" over "14:30", while
    // "05.03.1998 14:30" keeps "1998".
    return match.captured(1) + (thisCentury ? QString() : match.captured(2)) + match.captured(3) + QLatin1Char('\n')
           + match.captured(4);
}

QString sendeTabelleWithoutEndText()
{
    // As the client letter shows it.
    return QStringLiteral("\u221e");
}

QString sendeTabelleColumnWidthKey(int column)
{
    // Stored widths are found again by this text, so changing it leaves them unread.
    return QStringLiteral("Senden/SendeTabelle/ColumnWidth_%1").arg(column);
}

QString sendeTabelleScheduleSummary(const QJsonObject &sendeDaten)
{
    // A missing key, or a value that is not a boolean, counts as not set.
    const auto flag = [&sendeDaten](const char *key) { return sendeDaten.value(QLatin1String(key)).toBool(); };
    QString summary;
    const char *const days[][2] = {{"checkBox_Mo", "Mo"}, {"checkBox_Di", "Di"}, {"checkBox_Mi", "Mi"},
                                   {"checkBox_Do", "Do"}, {"checkBox_Fr", "Fr"}, {"checkBox_Sa", "Sa"},
                                   {"checkBox_So", "So"}};
    for (const auto &day : days) {
        if (flag(day[0]))
            summary += QLatin1String(day[1]) + QLatin1Char('\n');
    }
    // Sunday ends the weekday list and adds an empty line after it; without Sunday there is none.
    // Monday and Friday with the 24-hour flag give "Mo", "Fr", "täglich 24h" on three lines.
    if (flag("checkBox_So"))
        summary += QLatin1Char('\n');
    if (flag("checkBox_24Stunden"))
        summary += QStringLiteral("täglich 24h\n");
    if (flag("checkBox_taeglicherZeitraum")) {
        summary += QStringLiteral("Täglicher Zeitraum:\n");
        const QString windows = SendungSchedule::timeRangesText(sendeDaten, QStringLiteral("\n"));
        // Without any window text the heading stands alone, with no empty line below it.
        if (!windows.isEmpty())
            summary += windows + QLatin1Char('\n');
    }
    return summary;
}

QString sendeTabelleUnreadableTimeText()
{
    return QStringLiteral("unlesbar");
}

bool sendeTabelleRowFromDocument(const QJsonObject &document, SendeTabelleRow *row)
{
    const QJsonValue datenValue = document.value(QStringLiteral("sendeDaten"));
    // On this failure the row is left untouched.
    if (!datenValue.isObject()) {
        qWarning() << "jsonToSendTable: 'sendeDaten' fehlt oder ist kein Objekt";
        return false;
    }
    const QJsonObject daten = datenValue.toObject();
    const auto text = [&daten](const char *key) { return daten.value(QLatin1String(key)).toString().trimmed(); };
    const auto has = [&daten](const char *key) { return daten.contains(QLatin1String(key)); };
    using SendungMoments::StoredTime;
    const SendungMoments::StoredTimes times = SendungMoments::readTimes(daten);

    QStringList unreadable;
    // The log gets the whole raw text, the tool tip at most 80 characters of it.
    const auto complain = [&unreadable](const StoredTime &time, const char *line, const char *label) {
        qDebug() << line << time.raw;
        unreadable << QStringLiteral("%1: \u201e%2\u201c").arg(QLatin1String(label), sendeTabelleShownName(time.raw, 80));
    };
    // A time that cannot be read stays unread: the moment the list was built would make the
    // sending start, end or sort anew at every reload.
    row->created = times.created.moment;
    if (times.created.state == StoredTime::Read) {
        row->createdText = row->created.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
        // Largest unit first and zero-padded, so comparing these texts orders them by time. The
        // empty text of an unread creation time comes before them all.
        row->sortText = row->created.toString(QStringLiteral("yyyy.MM.dd.HH.mm:ss"));
    } else {
        // A missing creation time lands here too, unlike a missing start or end, which gives an
        // empty text. It does not set timeUnreadable.
        complain(times.created, "❌ jsonToSendTable: Ungültige BirthTime. Rohwert:", "Erstellt");
        row->createdText = sendeTabelleUnreadableTimeText();
        row->sortText.clear();
    }

    row->name = text("nameSendung");
    // Removes every ".json" in the file name, in upper or lower case.
    if (row->name.isEmpty())
        row->name = text("fileName").remove(QStringLiteral(".json"), Qt::CaseInsensitive);

    const auto timeText = [&](const StoredTime &time, const char *line, const char *label, QDateTime *moment) {
        *moment = time.moment;
        if (time.state == StoredTime::Missing)
            return QString();
        if (time.state == StoredTime::Unreadable) {
            complain(time, line, label);
            row->timeUnreadable = true;
            return sendeTabelleUnreadableTimeText();
        }
        return time.moment.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    };
    // Reset before the two calls below, which can set it; the tool tip comes after them because
    // they fill the list it joins.
    row->timeUnreadable = false;
    row->startText = timeText(times.start, "❌ Fehler: Ungültiges Datum in startSendung! ->", "Start", &row->start);
    row->endText = timeText(times.end, "❌ Fehler: Ungültiges Datum in endeSendung! ->", "Ende", &row->end);
    row->unreadableToolTip = unreadable.isEmpty()
                                 ? QString()
                                 : QStringLiteral("Gespeicherte Zeit nicht lesbar:\n") + unreadable.join(QLatin1Char('\n'));

    // The defaults stand in for absent keys only: a key stored with an empty text stays empty.
    row->typ = has("typ") ? text("typ") : QStringLiteral("Datei");
    row->status = has("status") ? text("status") : QStringLiteral("Kein Status");
    row->intensityText = (has("intensitaet") ? text("intensitaet") : QStringLiteral("100")) + QStringLiteral(" %");
    row->path = text("path");
    row->scheduleSummary = sendeTabelleScheduleSummary(daten);
    return true;
}
