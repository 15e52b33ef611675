/*
 * Reads date and time texts by trying one form after another until one gives a valid value. A
 * date-time text goes through the ISO forms and four fixed formats first; what is left goes to a
 * normaliser that drops a leading word, swaps a month name for its number, checks the parts
 * against the calendar and writes them in one fixed form, which is then read back. Failure travels
 * as an empty text or an invalid value, so callers test the result. Nothing is kept between calls
 * but the compiled patterns.
 */
#include "sending/core/SendungDates.h"

#include <QDebug>
#include <QRegularExpression>
#include <QStringList>

namespace {

// Read with the format; invalid unless the whole text matches.
QDateTime sendungDatesRead(const QString &text, const char *format)
{
    return QDateTime::fromString(text, QLatin1String(format));
}

bool sendungDatesIsWholeNumber(const QString &text, int *value)
{
    // toInt() also yields 0 on failure, so only the returned flag tells a real 0 from an
    // unreadable text.
    bool ok = false;
    *value = text.toInt(&ok);
    return ok;
}

} // namespace

QDateTime parseDateTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};

    // Tested by containment and with exact case, so "dd.MM.yyyy HH:mm" is turned away as well,
    // before any format is tried.
    static const char *const placeholders[] = {"dd.MM.yyyy", "MM.dd.yyyy", "yyyy.MM.dd",
                                               "dd/MM/yyyy", "MM/dd/yyyy", "yyyy/MM/dd"};
    for (const char *placeholder : placeholders) {
        if (trimmed.contains(QLatin1String(placeholder))) {
            qDebug() << "⚠️ parseDateTime: Format-Platzhalter erkannt, ignoriere:" << trimmed;
            return {};
        }
    }

    // A text that ends in "Z" or "+01:00" keeps that offset in the result. SendungMoments relies
    // on this: it takes a result that is not local time for a text that names its own moment.
    QDateTime parsed = QDateTime::fromString(trimmed, Qt::ISODate);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (parsed.isValid())
        return parsed;

    for (const char *format : {"dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm"}) {
        parsed = sendungDatesRead(trimmed, format);
        if (parsed.isValid())
            return parsed;
    }

    // Last resort for looser texts: "5.3.2024 7:05" comes back as "05.03.2024 07:05:00" and "Tue
    // Mar 5 07:05:09 2024" as "05.03.2024 07:05:09", so one format is enough to read both.
    const QString standard = formatToStandard(trimmed);
    if (!standard.isEmpty()) {
        parsed = sendungDatesRead(standard, "dd.MM.yyyy HH:mm:ss");
        if (parsed.isValid())
            return parsed;
    }
    qDebug() << "❌ parseDateTime: Konnte Datum nicht parsen:" << trimmed;
    return {};
}

// Chooses between two readings after the leading word is gone: a text that still holds a letter is
// split into words around its month name, any other has to match the numeric pattern as a whole.
// Both end in the same QDate and QTime checks and the same output format.
QString formatToStandard(const QString &text)
{
    qDebug() << "🔹 Ursprüngliches Datum:" << text;
    QString date = text.trimmed();
    if (date.isEmpty()) {
        qDebug() << "❌ Leerer Datum-String in formatToStandard";
        return {};
    }
    // Has to come before the letter test, which would take a weekday for a month name: "Fr.
    // 25.10.2026 02:02" becomes "25.10.2026 02:02" and goes to the numeric pattern.
    date = removeWeekday(date).trimmed();
    if (date.isEmpty()) {
        qDebug() << "❌ Datum nach removeWeekday() leer";
        return {};
    }

    static const QRegularExpression letter(QStringLiteral("[A-Za-zÄÖÜäöü]"));
    if (date.contains(letter)) {
        date = convertMonth(date).trimmed();
        if (date.isEmpty()) {
            qDebug() << "❌ convertMonth() lieferte einen leeren String";
            return {};
        }
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        const QStringList parts = date.split(blanks, Qt::SkipEmptyParts);
        // Month, day, time and year are all needed, so fewer than four parts are refused.
        if (parts.size() <= 3) {
            qDebug() << "❌ Fehlerhafte Datumsstruktur nach convertMonth() ->" << date;
            return {};
        }
        // The parts go by position, month before day. The year is the last part, not the fourth,
        // so words between the time and the year are passed over.
        const QString monthText = parts.at(0).trimmed();
        const QString dayText = parts.at(1).trimmed();
        QString timeText = parts.at(2).trimmed();
        const QString yearText = parts.last().trimmed();
        // The number of colons tells what is missing: "07:05" becomes "07:05:00", and a part
        // without a colon counts as midnight.
        const qsizetype colons = timeText.count(QLatin1Char(':'));
        if (colons == 0)
            timeText = QStringLiteral("00:00:00");
        else if (colons == 1)
            timeText += QStringLiteral(":00");

        int day = 0;
        int month = 0;
        int year = 0;
        const QTime time = QTime::fromString(timeText, QStringLiteral("HH:mm:ss"));
        // convertMonth() leaves a word it does not know as it is, so an unknown month name is
        // caught here, where it fails to read as a number.
        if (sendungDatesIsWholeNumber(dayText, &day) && sendungDatesIsWholeNumber(monthText, &month)
            && sendungDatesIsWholeNumber(yearText, &year) && time.isValid()) {
            // Whole numbers need not make a date: day 31 with month 2 is refused here.
            const QDate calendarDate(year, month, day);
            if (calendarDate.isValid()) {
                const QDateTime result(calendarDate, time);
                qDebug() << "✅ Konvertiertes Datum:" << result.toString();
                return result.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
            }
            qDebug() << "❌ Ungültiges Datum nach Monats-Konvertierung:" << calendarDate;
            return {};
        }
        qDebug() << "❌ Ungültige Werte nach Monats-Konvertierung:" << date << "-> d:" << dayText << "m:" << monthText
                 << "y:" << yearText << "time:" << timeText;
        return {};
    }

    // Day, month, hour and minute may have one digit, the year needs four, and only the seconds
    // may be missing. A date without a time does not match.
    static const QRegularExpression numeric(QStringLiteral(
        "^\\s*(?<day>\\d{1,2})\\.(?<month>\\d{1,2})\\.(?<year>\\d{4})\\s+(?<hour>\\d{1,2}):(?<minute>\\d{1,2})"
        "(:(?<second>\\d{1,2}))?\\s*$"));
    const QRegularExpressionMatch match = numeric.match(date);
    if (!match.hasMatch()) {
        qDebug() << "❌ Fehlerhafte Datumsstruktur (numeric) ->" << date;
        return {};
    }
    // Starts at zero, so the second stays 0 when the text has none.
    int values[6] = {};
    const char *const groups[] = {"day", "month", "year", "hour", "minute", "second"};
    for (int i = 0; i < 6; ++i) {
        const QString captured = match.captured(QLatin1String(groups[i]));
        // An empty capture does not read as a number; without this skip "25.10.2026 02:02" would
        // be refused for its missing seconds.
        if (i == 5 && captured.isEmpty())
            continue;
        if (!sendungDatesIsWholeNumber(captured, &values[i])) {
            qDebug() << "❌ Ungültige numerische Datumswerte ->" << date;
            return {};
        }
    }
    // The array follows the text's order, day, month, year, while QDate takes the year first.
    const QDate calendarDate(values[2], values[1], values[0]);
    const QTime time(values[3], values[4], values[5]);
    if (calendarDate.isValid() && time.isValid()) {
        const QDateTime result(calendarDate, time);
        qDebug() << "✅ Konvertiertes Datum (numeric):" << result.toString();
        return result.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    qDebug() << "❌ Ungültiges Datum/Zeit (numeric) ->" << date;
    return {};
}

QString removeWeekday(const QString &text)
{
    // Any leading word counts, not just a weekday, so a text has to open with its weekday if its
    // month name is to survive. A lone word stays, because a blank has to follow it.
    static const QRegularExpression weekday(QStringLiteral("^[A-Za-zäöüÄÖÜ]+\\.?\\s+"));
    QString result = text.trimmed();
    result.remove(weekday);
    return result;
}

QString convertMonth(const QString &text)
{
    // Searched in this order; the names ending in a dot never match, since trailing dots are
    // stripped from a part before the comparison.
    static const char *const months[][2] = {
        {"Sept.", "09"}, {"Sept", "09"}, {"März", "03"}, {"Mrz", "03"}, {"Apr.", "04"}, {"Apr", "04"},
        {"Juli", "07"},  {"Juni", "06"}, {"Okt.", "10"}, {"Okt", "10"}, {"Nov.", "11"}, {"Nov", "11"},
        {"Dez.", "12"},  {"Dez", "12"},  {"Jan.", "01"}, {"Jan", "01"}, {"Feb.", "02"}, {"Feb", "02"},
        {"Mai", "05"},   {"Mar", "03"},  {"Jul", "07"},  {"Jun", "06"}, {"Oct", "10"},  {"Dec", "12"},
        {"May", "05"},   {"Aug.", "08"}, {"Aug", "08"}};
    // Compares whole parts with exact case and leaves the rest alone: "Okt. 25 02:02 2026" becomes
    // "10 25 02:02 2026". Runs of spaces shrink to one in the joined result.
    QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString &part : parts) {
        // The punctuation is cut from a copy, so a part that is no month keeps its own.
        QString stripped = part;
        while (!stripped.isEmpty() && !stripped.back().isLetterOrNumber())
            stripped.chop(1);
        for (const auto &month : months) {
            if (stripped == QString::fromUtf8(month[0])) {
                part = QString::fromLatin1(month[1]);
                break;
            }
        }
    }
    return parts.join(QLatin1Char(' '));
}

QTime parseStaffelTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    for (const char *format : {"HH:mm", "HH:mm:ss", "hh:mm", "hh:mm:ss"}) {
        const QTime time = QTime::fromString(trimmed, QLatin1String(format));
        if (time.isValid())
            return time;
    }
    const QTime iso = QTime::fromString(trimmed, Qt::ISODate);
    if (iso.isValid())
        return iso;
    // The form staffelRecord() writes for "taeglicheZeit_von" and "taeglicheZeit_bis": from
    // "25.10.2026 08:00:00" only 08:00 is used.
    for (const char *format : {"dd.MM.yyyy hh:mm:ss", "dd.MM.yyyy HH:mm:ss"}) {
        const QDateTime dateTime = QDateTime::fromString(trimmed, QLatin1String(format));
        if (dateTime.isValid())
            return dateTime.time();
        const QTime time = QTime::fromString(trimmed, QLatin1String(format));
        if (time.isValid())
            return time;
    }
    return {};
}
