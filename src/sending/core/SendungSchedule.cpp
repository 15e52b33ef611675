/*
 * Builds the JSON records of the four kinds of sending and works out the start, end, length and
 * daily windows of a schedule. Each record starts from the same base, gets its times as local text
 * with the moment beside it where there is one, and ends with the client's fields. For a
 * Staffel-Sendung, the start is worked out first, because the end is counted from it. The readers
 * take the same keys back out of a record, with fallbacks for missing or unreadable values. No
 * state is kept here; the name helper at the end leaves its memory to the caller.
 */
#include "sending/core/SendungSchedule.h"

#include "clients/core/KlientStruct.h"
#include "editor/core/ForbiddenNameLetters.h"
#include "sending/core/SendungDates.h"
#include "sending/core/SendungMoments.h"

#include <QJsonArray>

namespace SendungSchedule {

namespace {

const QString kHourMinute = QStringLiteral("HH:mm");

// The time as local text and, beside it, the moment it names.
void insertTime(QJsonObject &record, const QString &key, const QDateTime &time)
{
    // An invalid time gives an empty text, and insert() then removes any moment stored beside it.
    SendungMoments::insert(record, key, dateTimeText(time), time);
}

// A date and a time of day as "dd.MM.yyyy HH:mm:ss", also one the clock skips on that date.
QString dateAndTimeText(const QDate &date, const QTime &time)
{
    // Date and time are formatted apart, because a QDateTime made of both may shift an hour the
    // clock skips.
    return date.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
}

QJsonObject recordBase(const QString &typ, const QString &name, const QDateTime &created)
{
    QJsonObject record;
    // spanSeconds() compares this text to recognise a sending without an end, so the spelling
    // matters.
    record.insert(QStringLiteral("typ"), typ);
    record.insert(QStringLiteral("nameSendung"), name);
    insertTime(record, QStringLiteral("zeitErstellungSendung"), created);
    record.insert(QStringLiteral("intensitaet"), QStringLiteral("100"));
    return record;
}

} // namespace

QString dateTimeText(const QDateTime &time)
{
    return time.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QDateTime permanentEnd()
{
    // Stands for "no end". The time is midnight, so the stored text is "31.12.2900 00:00:00".
    return QDateTime(QDate::fromString(QStringLiteral("31.12.2900"), QStringLiteral("dd.MM.yyyy")), QTime(0, 0));
}

QJsonObject withClientKeys(QJsonObject record, const KlientStruct &client)
{
    // `record` is the function's own copy, so the caller's object stays as it was.
    // clientOfRecord() reads the same six keys; a key renamed here has to be renamed there.
    record.insert(QStringLiteral("klient_nachname"), client.nachname);
    record.insert(QStringLiteral("klient_vorname"), client.vorname);
    record.insert(QStringLiteral("klient_geburt"), client.geburtsdatum);
    record.insert(QStringLiteral("klient_plz"), client.postleitzahl);
    record.insert(QStringLiteral("klient_strasse"), client.strasse);
    record.insert(QStringLiteral("klient_wohnort"), client.wohnort);
    return record;
}

KlientStruct clientOfRecord(const QJsonObject &record)
{
    // A missing key or a value that is no text reads as empty, so a record without a client gives
    // an unnamed one.
    const auto text = [&record](const char *key) { return record.value(QLatin1String(key)).toString(); };
    KlientStruct client;
    client.nachname = text("klient_nachname");
    client.vorname = text("klient_vorname");
    client.geburtsdatum = text("klient_geburt");
    client.postleitzahl = text("klient_plz");
    client.strasse = text("klient_strasse");
    client.wohnort = text("klient_wohnort");
    return client;
}

bool recordHasClient(const QJsonObject &record)
{
    return isNamedClient(clientOfRecord(record));
}

bool isNamedClient(const KlientStruct &client)
{
    // One of the two names is enough, and a name of blanks counts as none.
    return !client.nachname.trimmed().isEmpty() || !client.vorname.trimmed().isEmpty();
}

QString clientNameSuffix(const KlientStruct &client)
{
    // Names from an older register may hold letters a sending name may not ("/", "&", ...):
    // the proposal holds "_" in their place, so it is a name the start accepts.
    const QString forbidden = forbiddenNameLetters();
    QString suffix;
    for (const QString &part : {client.nachname, client.vorname}) {
        // Each name that is present brings its own "_": "A/B" and "C" give "_A_B_C", and with the
        // first one blank the result is "_C". Blanks around a name are kept, as trimming serves
        // only the test.
        if (part.trimmed().isEmpty())
            continue;
        suffix += QLatin1Char('_');
        for (const QChar c : part)
            suffix += forbidden.contains(c) ? QLatin1Char('_') : c;
    }
    return suffix;
}

QJsonObject sofortRecord(const SofortValues &values, const KlientStruct &client)
{
    QJsonObject record = recordBase(QStringLiteral("Sofort-Sendung"), values.name, values.created);
    insertTime(record, QStringLiteral("startSendung"), values.start);
    insertTime(record, QStringLiteral("endeSendung"), values.end);
    // Taken from the entered values, not from start and end: 1 day, 2 hours and 30 minutes give
    // 86400 + 7200 + 1800 = 95400. The factors are widened first, since a 32-bit product would
    // overflow from 24856 days on.
    record.insert(QStringLiteral("durationSeconds"),
                  qint64(values.days) * 86400 + qint64(values.hours) * 3600 + qint64(values.minutes) * 60);
    record.insert(QStringLiteral("now"), values.now);
    record.insert(QStringLiteral("later"), values.later);
    return withClientKeys(record, client);
}

QJsonObject staffelRecord(const QDateTime &start, const QDateTime &end, const QList<StaffelTimeRange> &ranges,
                          const QString &name, const QDateTime &created, const KlientStruct &client)
{
    QJsonObject record = recordBase(QStringLiteral("Staffel-Sendung"), name, created);
    insertTime(record, QStringLiteral("startSendung"), start);
    insertTime(record, QStringLiteral("endeSendung"), end);
    // These switches are the same in every such record: each day is on and the daily windows
    // apply, so only the dates and "timeRanges" vary.
    record.insert(QStringLiteral("checkBox_daylyBroadcast"), true);
    record.insert(QStringLiteral("checkBox_selectedDays"), false);
    for (const char *day : {"checkBox_Mo", "checkBox_Di", "checkBox_Mi", "checkBox_Do", "checkBox_Fr", "checkBox_Sa",
                            "checkBox_So"})
        record.insert(QLatin1String(day), true);
    record.insert(QStringLiteral("checkBox_24Stunden"), false);
    record.insert(QStringLiteral("checkBox_taeglicherZeitraum"), true);

    QJsonArray windows;
    for (const StaffelTimeRange &range : ranges)
        windows.append(QJsonObject{{QStringLiteral("from"), range.first.toString(kHourMinute)},
                                   {QStringLiteral("to"), range.second.toString(kHourMinute)}});
    record.insert(QStringLiteral("timeRanges"), windows);
    // This pair holds just the first window, for readers that know a single one;
    // timeRangesFromJson() turns to it only when "timeRanges" gives nothing. Without windows both
    // texts are written empty.
    QString from;
    QString to;
    if (!ranges.isEmpty()) {
        // Times of day on the start date, not moments: a window from 02:30 keeps its text on the
        // day the clock skips that hour.
        from = dateAndTimeText(start.date(), ranges.first().first);
        to = dateAndTimeText(start.date(), ranges.first().second);
    }
    record.insert(QStringLiteral("taeglicheZeit_von"), from);
    record.insert(QStringLiteral("taeglicheZeit_bis"), to);
    return withClientKeys(record, client);
}

QJsonObject dauerRecord(const QString &name, const QDateTime &now, const KlientStruct &client)
{
    // The one time given is both creation and start. No "durationSeconds" is written, as there is
    // no length to store.
    QJsonObject record = recordBase(QStringLiteral("Dauer-Sendung"), name, now);
    insertTime(record, QStringLiteral("startSendung"), now);
    // Not a moment but "no end": the same text wherever the program runs.
    record.insert(QStringLiteral("endeSendung"), dateTimeText(permanentEnd()));
    return withClientKeys(record, client);
}

QJsonObject kopieRecord(const QString &name, int seconds, const QDateTime &now, const KlientStruct &client)
{
    QJsonObject record = recordBase(QStringLiteral("Kopie"), name, now);
    insertTime(record, QStringLiteral("startSendung"), now);
    // addSecs() counts elapsed seconds, so the two moments lie exactly "durationSeconds" apart
    // even if the clock changes in between.
    insertTime(record, QStringLiteral("endeSendung"), now.addSecs(seconds));
    record.insert(QStringLiteral("durationSeconds"), seconds);
    return withClientKeys(record, client);
}

qint64 spanSeconds(const QJsonObject &record)
{
    // Checked before the times are read, since the end date in the year 2900 would otherwise give
    // a span of centuries.
    if (record.value(QStringLiteral("typ")).toString() == QLatin1String("Dauer-Sendung"))
        return -1;
    const QJsonValue stored = record.value(QStringLiteral("durationSeconds"));
    // A stored length wins over the two times. A negative one, or a value that is no number, falls
    // through to them.
    if (stored.isDouble() && stored.toDouble() >= 0)
        return stored.toInteger();
    const SendungMoments::StoredTimes times = SendungMoments::readTimes(record);
    // An end before the start counts as no span, while an end equal to the start gives 0.
    if (times.start.state != SendungMoments::StoredTime::Read || times.end.state != SendungMoments::StoredTime::Read
        || times.end.moment < times.start.moment)
        return -1;
    return times.start.moment.secsTo(times.end.moment);
}

QList<StaffelTimeRange> timeRangesFromJson(const QJsonObject &record)
{
    QList<StaffelTimeRange> ranges;
    const QJsonArray windows = record.value(QStringLiteral("timeRanges")).toArray();
    for (const QJsonValue &entry : windows) {
        const QJsonObject window = entry.toObject();
        const QTime from = parseStaffelTime(window.value(QStringLiteral("from")).toString());
        const QTime to = parseStaffelTime(window.value(QStringLiteral("to")).toString());
        // A window counts only with both times readable; one bad entry is dropped without losing
        // the others.
        if (from.isValid() && to.isValid())
            ranges.append({from, to});
    }
    // Also reached when "timeRanges" is there but none of its entries could be read. The two texts
    // carry a date, which parseStaffelTime() leaves out.
    if (ranges.isEmpty()) {
        const QTime from = parseStaffelTime(record.value(QStringLiteral("taeglicheZeit_von")).toString());
        const QTime to = parseStaffelTime(record.value(QStringLiteral("taeglicheZeit_bis")).toString());
        if (from.isValid() && to.isValid())
            ranges.append({from, to});
    }
    return ranges;
}

QString timeRangesText(const QJsonObject &record, const QString &separator)
{
    QStringList texts;
    const QList<StaffelTimeRange> ranges = timeRangesFromJson(record);
    // Joins the times with an en dash, as in "08:00–12:00". Seconds are not shown.
    for (const StaffelTimeRange &range : ranges)
        texts << range.first.toString(kHourMinute) + QChar(0x2013) + range.second.toString(kHourMinute);
    return texts.join(separator);
}

QTime earliestFrom(const QList<StaffelTimeRange> &ranges)
{
    QTime earliest;
    for (const StaffelTimeRange &range : ranges) {
        // An invalid `earliest` means that none has been found yet, so the first valid time is
        // taken without a comparison.
        if (range.first.isValid() && (!earliest.isValid() || range.first < earliest))
            earliest = range.first;
    }
    // This 08:00 and the 20:00 in latestTo() are the window todayWindowHasEnded() assumes for an
    // empty list; change them together.
    return earliest.isValid() ? earliest : QTime(8, 0);
}

QTime latestTo(const QList<StaffelTimeRange> &ranges)
{
    QTime latest;
    for (const StaffelTimeRange &range : ranges) {
        if (range.second.isValid() && (!latest.isValid() || range.second > latest))
            latest = range.second;
    }
    return latest.isValid() ? latest : QTime(20, 0);
}

bool todayWindowHasEnded(const QTime &now, const QList<StaffelTimeRange> &ranges)
{
    // True only when at least one usable window exists and every usable one is over. With
    // 08:00–12:00 and 14:00–18:00 it is false at 13:00 and true from 18:00 on, as an end equal to
    // `now` counts as past.
    const QList<StaffelTimeRange> windows =
        ranges.isEmpty() ? QList<StaffelTimeRange>{{QTime(8, 0), QTime(20, 0)}} : ranges;
    bool ended = false;
    for (const StaffelTimeRange &window : windows) {
        // An unreadable or zero-length window decides nothing; a list of only such windows gives
        // false.
        if (!window.first.isValid() || !window.second.isValid() || window.first == window.second)
            continue;
        // A window such as 22:00–02:00 runs past midnight, so it cannot be over today.
        if (window.second < window.first)
            return false;
        if (window.second > now)
            return false;
        ended = true;
    }
    return ended;
}

QDateTime staffelStart(const StaffelValues &values, const QDateTime &now)
{
    const QTime earliest = earliestFrom(values.ranges);
    if (values.later)
        return SendungMoments::localMoment(values.laterDate, earliest);
    // Has to come before the comparison below: at 21:00 a window 08:00–20:00 has also begun, and
    // the sending would start at once instead of tomorrow at 08:00.
    if (todayWindowHasEnded(now.time(), values.ranges))
        return SendungMoments::localMoment(now.date().addDays(1), earliest);
    // Between two windows the sending starts now, too, because the earliest one has begun and
    // another is still to come. Before the first window, at 06:00 say, the start is today at its
    // opening time.
    if (!earliest.isValid() || earliest <= now.time())
        return now;
    return SendungMoments::localMoment(now.date(), earliest);
}

QDateTime addCalendarDuration(const QDateTime &start, const StaffelValues &values)
{
    // The order matters, because addMonths() cuts the day to the month's length: 30.01.2026 plus
    // one month and one day gives 28.02. and then 01.03., while adding the day first would end on
    // 28.02.
    return start.addYears(values.years).addMonths(values.months).addDays(qint64(values.days) + 7 * qint64(values.weeks));
}

QDateTime staffelEnd(const QDateTime &start, const StaffelValues &values)
{
    const QDateTime shifted = addCalendarDuration(start, values);
    // Only the date of the shifted start is used; the time comes from the windows. A start on
    // 01.03.2026 at 09:15 plus two weeks, with a window until 18:00, ends on 15.03.2026 at 18:00.
    return SendungMoments::localMoment(shifted.date(), latestTo(values.ranges));
}

QString followDefaultName(const QString &fieldText, const QString &defaultName, const QString &datePart,
                          const QString &timePart, bool edited, QString *lastDate, QString *lastTime)
{
    // Until the user edits the name, the field shows the default as it is. The parts are still
    // remembered, so that a later edit has something to search for. Both pointers have to be valid
    // and keep their values between calls.
    if (!edited) {
        *lastDate = datePart;
        *lastTime = timePart;
        return defaultName;
    }
    if (*lastDate == datePart && *lastTime == timePart)
        return fieldText;
    QString text = fieldText;
    // An empty old part has to be kept out: indexOf() finds an empty text at 0, and the date would
    // be put in front of the name.
    if (!lastDate->isEmpty() && *lastDate != datePart) {
        // Only the first occurrence is replaced. If the user has deleted the date, nothing is
        // found and it is not added again.
        const qsizetype at = text.indexOf(*lastDate);
        if (at >= 0)
            text.replace(at, lastDate->size(), datePart);
    }
    if (!lastTime->isEmpty() && *lastTime != timePart) {
        // Searching with the "__" in front keeps equal digits elsewhere in the name untouched:
        // with the time going from "10-30" to "11-00", "10-30 Test__10-30" becomes "10-30
        // Test__11-00".
        const QString old = QStringLiteral("__") + *lastTime;
        const qsizetype at = text.indexOf(old);
        if (at >= 0)
            text.replace(at, old.size(), QStringLiteral("__") + timePart);
    }
    *lastDate = datePart;
    *lastTime = timePart;
    return text;
}

} // namespace SendungSchedule
