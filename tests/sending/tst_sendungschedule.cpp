// The schedule record of stored sendings and the arithmetic behind it: the lenient date and
// time readers, the record of each send kind, the daily windows read back and shown, the
// staggered start and end at several clock times (windows over midnight included), overlapping
// windows, default names that follow the clock, the send list's row texts and the client
// letter's summary of a stored sending.
#include "FixedClock.h"
#include "LocalZone.h"
#include "TestMain.h"

#include "clients/core/ClientLetter.h"
#include "clients/core/KlientStruct.h"
#include "sending/core/SendeTabelleRow.h"
#include "sending/core/SendungDates.h"
#include "sending/core/SendungJson.h"
#include "sending/core/SendungMoments.h"
#include "sending/core/SendungSchedule.h"
#include "sending/core/StaffelTimeRanges.h"

#include <QJsonArray>

using namespace SendungSchedule;

namespace {

// Seconds are zero here, so a case that turns on seconds has to build its QTime directly, as
// 08:00:30 or 19:59:30 do. The invalid time is written as QTime().
QTime t(int hour, int minute)
{
    return QTime(hour, minute);
}

// Gives a moment that does not depend on the local zone. QDateTime compares moments and not their
// specs, so in Europe/Berlin utc(25.10.2026, 0, 30) equals a local 02:30 in summer time, while the
// 02:30 an hour later is a different value.
QDateTime utc(const QDate &date, int hour, int minute, int second = 0)
{
    return QDateTime(date, QTime(hour, minute, second), Qt::UTC);
}

// The postcode stays unset, and recordsOfTheKinds() depends on that when it checks that the key is
// still written as an empty text. All other fields are filled, so clientOfNamesAndRecords() can
// blank the names and still have a client with a birth date and an address.
KlientStruct erika()
{
    KlientStruct client;
    client.nummer = 1;
    client.vorname = QStringLiteral("Erika");
    client.nachname = QStringLiteral("Muster");
    client.geburtsdatum = QStringLiteral("01.02.1970");
    client.strasse = QStringLiteral("Weg 1");
    client.wohnort = QStringLiteral("Ort");
    return client;
}

// Lets a record be compared by its whole key list, so an extra key fails the test as much as a
// missing one. The expected lists must therefore be written in sorted order too.
QStringList sortedKeys(const QJsonObject &object)
{
    QStringList keys = object.keys();
    keys.sort();
    return keys;
}

// Kept in sorted order because the list is spliced into a larger expected list between
// "intensitaet" and "nameSendung". A new client key has to go in at its alphabetical place, or
// that comparison fails.
const QStringList kClientKeys{"klient_geburt", "klient_nachname", "klient_plz", "klient_strasse", "klient_vorname",
                              "klient_wohnort"};

} // namespace

// Qt Test runs each private slot on its own, and a slot with a partner ending in _data once per
// row of that partner. Slots whose result depends on the current time or the zone hold a
// FixedClock or LocalZone as a local object, which must be created before the first conversion to
// or from local time. The others build their expected values in local time as well, so they don't
// name a zone. The writers' records are fed back into the readers, so a change of a key or text
// form has to be made on both sides.
class TestSendungSchedule : public QObject
{
    Q_OBJECT

private slots:
    // A row that expects QDateTime() stands for a text that must be refused; the other rows expect
    // a local time.
    void dateTimes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        const QDateTime twoThirty(QDate(2026, 1, 5), QTime(14, 30));
        QTest::newRow("dotted with seconds") << "05.01.2026 14:30:00" << twoThirty;
        QTest::newRow("dotted without seconds") << "05.01.2026 14:30" << twoThirty;
        QTest::newRow("blanks around") << "  05.01.2026 14:30:00 " << twoThirty;
        QTest::newRow("ISO") << "2026-01-05T14:30:00" << twoThirty;
        // The fraction is kept and not cut off, so this row expects 14:30:00.250.
        QTest::newRow("ISO with ms") << "2026-01-05T14:30:00.250" << twoThirty.addMSecs(250);
        QTest::newRow("dashes") << "2026-01-05 14:30" << twoThirty;
        QTest::newRow("short numbers") << "5.1.2026 14:30" << twoThirty;
        QTest::newRow("default text") << "Mon Jan 5 14:30:00 2026" << twoThirty;
        // After the weekday the parts are month, day, time and year. "Okt." becomes 10 and the
        // missing seconds become zero, which gives 05.10.2026 14:30:00.
        QTest::newRow("German month") << "Mo. Okt. 5 14:30 2026" << QDateTime(QDate(2026, 10, 5), QTime(14, 30));
        // The "x" fills the place of the time. A time part that can't be read gives midnight of
        // that day and does not make the whole text invalid, unlike an impossible hour in the
        // dotted form such as 25:00 below.
        QTest::newRow("no time") << "Do. Dez 24 x 2026" << QDateTime(QDate(2026, 12, 24), QTime(0, 0));
        QTest::newRow("long German month") << "Mo. 5. Januar 2026 14:30" << QDateTime();
        QTest::newRow("no Sep") << "Sat Sep 5 14:30:00 2026" << QDateTime();
        // A format pattern left in place of a value counts as no date, also when other words come
        // before it, as in the next row.
        QTest::newRow("placeholder") << "dd.MM.yyyy HH:mm:ss" << QDateTime();
        QTest::newRow("placeholder inside") << "Start: MM/dd/yyyy" << QDateTime();
        // A day the month does not have is refused and not carried over to 3 March.
        QTest::newRow("31 February") << "31.02.2026 10:00" << QDateTime();
        QTest::newRow("25 hours") << "05.01.2026 25:00" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
        QTest::newRow("blanks") << "   " << QDateTime();
        QTest::newRow("words") << "gestern Abend" << QDateTime();
    }
    void dateTimes()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const QDateTime parsed = parseDateTime(text);
        // Validity is compared first, so a refused text ends its check here and only a readable
        // one goes on to the value and the spec.
        QCOMPARE(parsed.isValid(), expected.isValid());
        if (expected.isValid()) {
            QCOMPARE(parsed, expected);
            // Equal QDateTimes may differ in their spec, since the comparison goes by the moment.
            // The local spec therefore needs a check of its own.
            QCOMPARE(parsed.timeSpec(), Qt::LocalTime);
        }
    }

    // The steps are checked one at a time, as a row of dateTimes() shows only the end result.
    // formatToStandard() is expected to include the effect of the other two: from "Tue Mar 3 09:05
    // 2026" the weekday goes, Mar becomes 03, the day is padded to 03 and the seconds are filled
    // with 00.
    void dateTextSteps()
    {
        // Leading blanks go together with the weekday. A text that begins with the numeric date is
        // left as it is, so the step does no harm to texts without a weekday.
        QCOMPARE(removeWeekday(QStringLiteral("  Mon Jan 5 14:30:00 2026")), QStringLiteral("Jan 5 14:30:00 2026"));
        QCOMPARE(removeWeekday(QStringLiteral("Mo. 05.01.2026")), QStringLiteral("05.01.2026"));
        QCOMPARE(removeWeekday(QStringLiteral("05.01.2026")), QStringLiteral("05.01.2026"));
        // A dot or comma after a month goes with the name, German and English forms are both
        // known, and numbers between them stay untouched: the 5 is not padded in this step.
        QCOMPARE(convertMonth(QStringLiteral("Jan. 5 Mrz, März Sept Sep Mai")),
                 QStringLiteral("01 5 03 03 09 Sep 05"));
        QCOMPARE(formatToStandard(QStringLiteral("Tue Mar 3 09:05 2026")), QStringLiteral("03.03.2026 09:05:00"));
        // Once the first word is gone, exactly four parts have to be left: month, day, time and
        // year. "Mar 3 2026" has three, and so has "5 09:05 2026" in the next case; the result is
        // then an empty text, not a partly filled one.
        QCOMPARE(formatToStandard(QStringLiteral("Tue Mar 3 2026")), QString());  // three parts
        QCOMPARE(formatToStandard(QStringLiteral("Jan 5 09:05 2026")), QString());  // the month taken for a weekday
        QCOMPARE(formatToStandard(QStringLiteral("05.01.2026")), QString());  // no time
    }

    void timesOfDay_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("expected");
        QTest::newRow("hh:mm") << "08:00" << t(8, 0);
        QTest::newRow("seconds") << "08:00:30" << QTime(8, 0, 30);
        // The date is dropped and only the time of day counts. The keys taeglicheZeit_von and
        // taeglicheZeit_bis hold such full texts, so daily windows can only be read from them if
        // this form is accepted.
        QTest::newRow("date-time") << "05.01.2026 08:00:00" << t(8, 0);
        QTest::newRow("ISO") << "20:15:00.000" << t(20, 15);
        QTest::newRow("empty") << "" << QTime();
        QTest::newRow("letters") << "abc" << QTime();
        QTest::newRow("25:00") << "25:00" << QTime();
    }
    void timesOfDay()
    {
        QFETCH(QString, text);
        QFETCH(QTime, expected);
        QCOMPARE(parseStaffelTime(text), expected);
    }

    // Each kind writes its keys with their JSON types; no kind writes what another one owns.
    void recordsOfTheKinds()
    {
        // The 15 seconds are there to show that the stored texts keep seconds.
        const QDateTime now(QDate(2026, 1, 5), QTime(14, 30, 15));
        SofortValues sofort;
        sofort.start = now;
        // 94800 seconds are 86400 for one day, 7200 for two hours and 1200 for twenty minutes, the
        // same span as the days, hours and minutes set below. From 05.01. 14:30:15 this leads to
        // 06.01. 16:50:15.
        sofort.end = now.addSecs(94800);
        sofort.days = 1;
        sofort.hours = 2;
        sofort.minutes = 20;
        sofort.name = QStringLiteral("Abend");
        sofort.created = now;
        const QJsonObject immediate = sofortRecord(sofort, erika());
        // Each of the three times has a partner key ending in Moment. The text alone can name two
        // moments when the clock is set back, so a writer that drops the partner loses which one
        // was meant.
        QCOMPARE(sortedKeys(immediate),
                 QStringList({"durationSeconds", "endeSendung", "endeSendungMoment", "intensitaet", "klient_geburt",
                              "klient_nachname", "klient_plz", "klient_strasse", "klient_vorname", "klient_wohnort",
                              "later", "nameSendung", "now", "startSendung", "startSendungMoment", "typ",
                              "zeitErstellungSendung", "zeitErstellungSendungMoment"}));
        QCOMPARE(immediate.value("typ").toString(), QStringLiteral("Sofort-Sendung"));
        QCOMPARE(immediate.value("durationSeconds").toInteger(), 94800);
        QCOMPARE(immediate.value("startSendung").toString(), QStringLiteral("05.01.2026 14:30:15"));
        QCOMPARE(immediate.value("endeSendung").toString(), QStringLiteral("06.01.2026 16:50:15"));
        // toBool() also gives false for a missing key or a value of another type. The isBool()
        // check makes sure that "later" is really stored as false.
        QVERIFY(immediate.value("now").toBool() && immediate.value("later").isBool() && !immediate.value("later").toBool());
        // A client without postcode keeps the key, as an empty text.
        QVERIFY(immediate.value("klient_plz").isString() && immediate.value("klient_plz").toString().isEmpty());
        QCOMPARE(immediate.value("klient_geburt").toString(), QStringLiteral("01.02.1970"));

        const QJsonObject permanent = dauerRecord(QStringLiteral("Immer"), now, erika());
        // The end of a permanent sending is no moment: it stays "no end" in every zone.
        QCOMPARE(sortedKeys(permanent), QStringList({"endeSendung", "intensitaet"}) + kClientKeys
                                            + QStringList({"nameSendung", "startSendung", "startSendungMoment", "typ",
                                                           "zeitErstellungSendung", "zeitErstellungSendungMoment"}));
        QCOMPARE(permanent.value("endeSendung").toString(), QStringLiteral("31.12.2900 00:00:00"));
        // A permanent sending has no start of its own: the one moment passed in serves as both
        // start and creation time.
        QCOMPARE(permanent.value("startSendung").toString(), permanent.value("zeitErstellungSendung").toString());
        QVERIFY(!permanent.contains("durationSeconds"));

        // The copy starts at the moment passed in, and its end is derived from the duration:
        // 14:30:15 plus 30 seconds is 14:30:45.
        const QJsonObject copy = kopieRecord(QStringLiteral("Kopie_1"), 30, now, erika());
        QCOMPARE(copy.value("typ").toString(), QStringLiteral("Kopie"));
        QCOMPARE(copy.value("durationSeconds").toInteger(), 30);
        QCOMPARE(copy.value("endeSendung").toString(), QStringLiteral("05.01.2026 14:30:45"));
        QVERIFY(!copy.contains("now"));

        const QDateTime start(QDate(2026, 1, 6), t(8, 0));
        // The window over midnight is given first although the other one opens earlier in the day.
        // That order lets the checks below tell "first row" from "earliest window".
        const QJsonObject staggered = staffelRecord(start, QDateTime(QDate(2026, 1, 13), t(2, 0)),
                                                    {{t(22, 0), t(2, 0)}, {t(8, 0), t(9, 0)}}, QStringLiteral("S"),
                                                    now, KlientStruct());
        // A staggered sending is stored as running daily, with every weekday set, and with a daily
        // period. The two flags of the other choices, checked in the next loop, are written as
        // false and not left out.
        for (const char *flag : {"checkBox_daylyBroadcast", "checkBox_Mo", "checkBox_Di", "checkBox_Mi", "checkBox_Do",
                                 "checkBox_Fr", "checkBox_Sa", "checkBox_So", "checkBox_taeglicherZeitraum"})
            QVERIFY2(staggered.value(QLatin1String(flag)).toBool(), flag);
        for (const char *flag : {"checkBox_selectedDays", "checkBox_24Stunden"})
            QVERIFY2(staggered.value(QLatin1String(flag)).isBool() && !staggered.value(QLatin1String(flag)).toBool(),
                     flag);
        // The windows are stored in the order given, and one that runs over midnight stays a
        // single pair. It is split in two only for the overlap arithmetic.
        QCOMPARE(staggered.value("timeRanges").toArray(),
                 QJsonArray({QJsonObject{{"from", "22:00"}, {"to", "02:00"}}, QJsonObject{{"from", "08:00"}, {"to", "09:00"}}}));
        // The first row, not the earliest window, on the start date.
        QCOMPARE(staggered.value("taeglicheZeit_von").toString(), QStringLiteral("06.01.2026 22:00:00"));
        // Both texts carry the start date, so for a window over midnight this one lies 20 hours
        // before taeglicheZeit_von. Only the time of day may be used from the pair; a difference
        // between the two would be negative.
        QCOMPARE(staggered.value("taeglicheZeit_bis").toString(), QStringLiteral("06.01.2026 02:00:00"));
        QVERIFY(!staggered.contains("durationSeconds"));
        QCOMPARE(staggered.value("klient_nachname").toString(), QString());

        // The intensity is a JSON text and not a number. Comparing QJsonValues checks the type
        // too, which toString() on both sides would not do as strictly.
        for (const QJsonObject &record : {immediate, permanent, copy, staggered})
            QCOMPARE(record.value("intensitaet"), QJsonValue(QStringLiteral("100")));

        // Without windows the keys are still written, the array empty and both times as empty
        // texts. Comparing with QJsonValue(QString()) would fail for a missing key, as that gives
        // an undefined value.
        const QJsonObject none = staffelRecord(start, start, {}, QStringLiteral("S"), now, KlientStruct());
        QCOMPARE(none.value("timeRanges").toArray(), QJsonArray());
        QCOMPARE(none.value("taeglicheZeit_von"), QJsonValue(QString()));
        QCOMPARE(none.value("taeglicheZeit_bis"), QJsonValue(QString()));
        QVERIFY(timeRangesFromJson(none).isEmpty());
        // Reading back gives the same windows in the same order, so a file can be loaded and
        // stored again without its first row changing.
        QCOMPARE(timeRangesFromJson(staggered), (QList<StaffelTimeRange>{{t(22, 0), t(2, 0)}, {t(8, 0), t(9, 0)}}));
    }

    // The span the print protocol shows: stored, else from start to end; none without an end.
    void spanOfTheKinds()
    {
        const QDateTime now(QDate(2026, 1, 5), QTime(14, 30, 15));
        SofortValues sofort;
        sofort.start = now;
        sofort.end = now.addSecs(3600);
        sofort.hours = 1;
        QCOMPARE(spanSeconds(sofortRecord(sofort, KlientStruct())), qint64(3600));
        QCOMPARE(spanSeconds(kopieRecord(QStringLiteral("K"), 30, now, KlientStruct())), qint64(30));
        const QDateTime start(QDate(2026, 1, 6), QTime(8, 0));
        const QJsonObject staggered = staffelRecord(start, QDateTime(QDate(2026, 1, 13), QTime(2, 0)),
                                                    {{QTime(8, 0), QTime(9, 0)}}, QStringLiteral("S"), now,
                                                    KlientStruct());
        // From 6 January 08:00 to 12 January 08:00 are six full days, and 18 more hours lead to 13
        // January 02:00: 518400 + 64800 = 583200 seconds. The daily windows play no part in the
        // span.
        QCOMPARE(spanSeconds(staggered), qint64(6 * 86400 + 18 * 3600));
        // The stored end in the year 2900 only stands for "no end", so it must not be turned into
        // a span of centuries. -1 means that there is no span, which keeps it apart from a real
        // length of 0.
        QCOMPARE(spanSeconds(dauerRecord(QStringLiteral("Immer"), now, KlientStruct())), qint64(-1));

        // Works on a copy, so only the end text differs from the valid staggered record above. An
        // end that can't be read gives -1.
        QJsonObject odd = staggered;
        odd.insert(QStringLiteral("endeSendung"), QStringLiteral("kaputt"));
        QCOMPARE(spanSeconds(odd), qint64(-1));
        // This end lies one day before the start. The result is the same -1 and not -86400, so a
        // caller can treat a negative value as "no span".
        odd.insert(QStringLiteral("endeSendung"), QStringLiteral("05.01.2026 08:00:00"));
        QCOMPARE(spanSeconds(odd), qint64(-1));
        // A stored duration is enough by itself, without a start or an end, and is given back to
        // the second.
        QCOMPARE(spanSeconds(QJsonObject{{"durationSeconds", 119}}), qint64(119));
    }

    void windowsReadBack_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("text");
        QTest::newRow("over midnight") << QJsonObject{{"timeRanges", QJsonArray{QJsonObject{{"from", "22:00"}, {"to", "02:00"}}}}}
                                       << QStringLiteral("22:00\u201302:00");
        // "8" has no minutes, so its window is dropped while the valid one after it stays, shown
        // without its seconds. The older pair 01:00 to 02:00 does not appear: it is not added to
        // windows found in timeRanges.
        QTest::newRow("bad window dropped")
            << QJsonObject{{"timeRanges", QJsonArray{QJsonObject{{"from", "8"}, {"to", "09:00"}},
                                                     QJsonObject{{"from", "10:00:00"}, {"to", "11:30"}}}},
                           {"taeglicheZeit_von", "05.01.2026 01:00:00"},
                           {"taeglicheZeit_bis", "05.01.2026 02:00:00"}}
            << QStringLiteral("10:00\u201311:30");
        // Without timeRanges the two date-time texts are read as a single window, by their times
        // of day.
        QTest::newRow("older pair") << QJsonObject{{"taeglicheZeit_von", "05.01.2026 08:00:00"},
                                                   {"taeglicheZeit_bis", "05.01.2026 20:00:00"}}
                                    << QStringLiteral("08:00\u201320:00");
        // When nothing valid is left the text is empty, with no separator or dash standing alone.
        QTest::newRow("no valid window") << QJsonObject{{"timeRanges", QJsonArray{QJsonObject{{"from", "x"}, {"to", "y"}}}},
                                                        {"taeglicheZeit_von", ""}}
                                         << QString();
        QTest::newRow("two windows") << QJsonObject{{"timeRanges", QJsonArray{QJsonObject{{"from", "08:00"}, {"to", "09:00"}},
                                                                              QJsonObject{{"from", "18:00"}, {"to", "19:00"}}}}}
                                     << QStringLiteral("08:00\u201309:00 | 18:00\u201319:00");
    }
    void windowsReadBack()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, text);
        QCOMPARE(timeRangesText(record, QStringLiteral(" | ")), text);
        // The client letter reads the windows through the same rule.
        QCOMPARE(ClientLetter::dailyTimeRangesText(record, QStringLiteral(" | ")), text);
    }

    // The staggered schedule at several clock times; every case runs 7 days unless it says so.
    void staggeredStartAndEnd_data()
    {
        // The rows follow one pattern. The start is now or the earliest "from" of the day,
        // whichever is later, unless today's windows are over; then it is the earliest "from" of
        // tomorrow. The end is the start date plus the duration, at the latest "to" by clock time.
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QList<StaffelTimeRange>>("ranges");
        QTest::addColumn<int>("days");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<bool>("todayOver");
        const QDate day(2026, 3, 12);  // a Thursday
        const QList<StaffelTimeRange> daytime{{t(8, 0), t(20, 0)}};
        QTest::newRow("10:00") << QDateTime(day, t(10, 0)) << daytime << 7 << QDateTime(day, t(10, 0))
                               << QDateTime(day.addDays(7), t(20, 0)) << false;
        // The last window closed at 20:00, so the start moves to tomorrow 08:00. The duration is
        // counted from that start and not from now, which puts the end on day 8 and leaves the
        // seven days whole.
        QTest::newRow("21:00") << QDateTime(day, t(21, 0)) << daytime << 7 << QDateTime(day.addDays(1), t(8, 0))
                               << QDateTime(day.addDays(8), t(20, 0)) << true;
        QTest::newRow("06:00") << QDateTime(day, t(6, 0)) << daytime << 7 << QDateTime(day, t(8, 0))
                               << QDateTime(day.addDays(7), t(20, 0)) << false;
        // The end of a window does not belong to it: at exactly 20:00 today already counts as
        // over.
        QTest::newRow("20:00 sharp") << QDateTime(day, t(20, 0)) << daytime << 7 << QDateTime(day.addDays(1), t(8, 0))
                                     << QDateTime(day.addDays(8), t(20, 0)) << true;
        // An empty list acts like a window from 08:00 to 20:00, so the expected values are those
        // of the 21:00 row.
        QTest::newRow("no window") << QDateTime(day, t(21, 0)) << QList<StaffelTimeRange>() << 7
                                   << QDateTime(day.addDays(1), t(8, 0)) << QDateTime(day.addDays(8), t(20, 0)) << true;
        // At 03:00 last night's part has ended, but the window opens again at 22:00 today, so
        // today is not over and the start waits for 22:00. The end takes 02:00 on the date seven
        // days on.
        QTest::newRow("over midnight at 03:00")
            << QDateTime(day, t(3, 0)) << QList<StaffelTimeRange>{{t(22, 0), t(2, 0)}} << 7 << QDateTime(day, t(22, 0))
            << QDateTime(day.addDays(7), t(2, 0)) << false;
        // Inside the window the start is immediate. One day on at 02:00 is only three hours later,
        // since the end counts calendar dates and not full 24-hour spans.
        QTest::newRow("over midnight at 23:00")
            << QDateTime(day, t(23, 0)) << QList<StaffelTimeRange>{{t(22, 0), t(2, 0)}} << 1 << QDateTime(day, t(23, 0))
            << QDateTime(day.addDays(1), t(2, 0)) << false;
        // 21:00 lies between the two windows. The one over midnight keeps today open, and as the
        // earliest "from" (08:00) has passed, the start is now and does not wait for 23:00. For
        // the end, 09:00 is the latest "to", because 01:00 is compared as a clock time.
        QTest::newRow("one of two windows over midnight")
            << QDateTime(day, t(21, 0)) << QList<StaffelTimeRange>{{t(8, 0), t(9, 0)}, {t(23, 0), t(1, 0)}} << 2
            << QDateTime(day, t(21, 0)) << QDateTime(day.addDays(2), t(9, 0)) << false;
        // With no duration the end stays on the start date, here 30 seconds after the start.
        QTest::newRow("zero duration")
            << QDateTime(day, QTime(19, 59, 30)) << daytime << 0 << QDateTime(day, QTime(19, 59, 30))
            << QDateTime(day, t(20, 0)) << false;
        // The two limits may come from different windows: 08:00 is the second one's "from", 12:00
        // the first one's "to". The list need not be sorted.
        QTest::newRow("earliest from, latest to")
            << QDateTime(day, t(7, 0)) << QList<StaffelTimeRange>{{t(10, 0), t(12, 0)}, {t(8, 0), t(9, 0)}} << 7
            << QDateTime(day, t(8, 0)) << QDateTime(day.addDays(7), t(12, 0)) << false;
        // A window of no length doesn't make today over, although 21:00 is past its 09:00, so the
        // start is now. Its "to" still gives the clock time of the end.
        QTest::newRow("empty window ignored")
            << QDateTime(day, t(21, 0)) << QList<StaffelTimeRange>{{t(9, 0), t(9, 0)}} << 7 << QDateTime(day, t(21, 0))
            << QDateTime(day.addDays(7), t(9, 0)) << false;
    }
    void staggeredStartAndEnd()
    {
        QFETCH(QDateTime, now);
        QFETCH(QList<StaffelTimeRange>, ranges);
        QFETCH(int, days);
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(bool, todayOver);
        StaffelValues values;
        values.days = days;
        values.ranges = ranges;
        QCOMPARE(todayWindowHasEnded(now.time(), ranges), todayOver);
        const QDateTime computedStart = staffelStart(values, now);
        QCOMPARE(computedStart, start);
        // The end is computed from the start just computed, not from now. Passing now would lose
        // the shift to tomorrow in the rows where today is over.
        QCOMPARE(staffelEnd(computedStart, values), end);
    }

    // Calendar arithmetic: years, then months, then days and weeks; a chosen date starts at the
    // earliest window.
    void calendarDurationAndLaterDate()
    {
        StaffelValues values;
        values.years = 1;
        values.months = 1;
        values.weeks = 2;
        values.days = 1;
        // 31.01.2024 plus a year is 31.01.2025, and a month later February has no 31st, so the
        // date is held at 28.02.2025. Two weeks and one day are 15 days, which leads to
        // 15.03.2025. The time of day stays.
        QCOMPARE(addCalendarDuration(QDateTime(QDate(2024, 1, 31), t(8, 0)), values),
                 QDateTime(QDate(2025, 3, 15), t(8, 0)));  // 28.02.2025 + 15 days
        values.later = true;
        values.laterDate = QDate(2026, 5, 1);
        values.ranges = {{t(9, 30), t(10, 0)}};
        // Now is a month after the chosen date, and the start is still 1 May at 09:30. With
        // "later" set the result comes from the chosen date alone; it is neither compared with now
        // nor moved forward.
        QCOMPARE(staffelStart(values, QDateTime(QDate(2026, 6, 1), t(12, 0))), QDateTime(QDate(2026, 5, 1), t(9, 30)));
    }

    // The result has one flag for each window, at the same index. Both partners of an overlap are
    // flagged, not just the later one.
    void overlappingWindows_data()
    {
        QTest::addColumn<QList<StaffelTimeRange>>("ranges");
        QTest::addColumn<QList<bool>>("flags");
        QTest::newRow("overlap") << QList<StaffelTimeRange>{{t(8, 0), t(12, 0)}, {t(11, 0), t(14, 0)}} << QList<bool>{true, true};
        // The minute at which a window ends is not part of it, so one may begin exactly where
        // another stops.
        QTest::newRow("touching") << QList<StaffelTimeRange>{{t(8, 0), t(12, 0)}, {t(12, 0), t(14, 0)}} << QList<bool>{false, false};
        // 22:00 to 02:00 is split into the minutes 1320 to 1440 and 0 to 120. The second window
        // covers 60 to 180, so they share 60 to 120. Comparing the plain from and to values would
        // miss this.
        QTest::newRow("over midnight") << QList<StaffelTimeRange>{{t(22, 0), t(2, 0)}, {t(1, 0), t(3, 0)}} << QList<bool>{true, true};
        // Here the evening part is hit: 1260 to 1321 shares the single minute 1320 with the first
        // window.
        QTest::newRow("over midnight, evening")
            << QList<StaffelTimeRange>{{t(22, 0), t(2, 0)}, {t(21, 0), t(22, 1)}} << QList<bool>{true, true};
        // 120 to 1320 fills exactly the gap between the two parts of the first window, touching
        // both ends without an overlap.
        QTest::newRow("over midnight, touching")
            << QList<StaffelTimeRange>{{t(22, 0), t(2, 0)}, {t(2, 0), t(22, 0)}} << QList<bool>{false, false};
        // The first and third windows overlap with an unflagged one between them, so every pair
        // has to be compared and not only neighbours in the list.
        QTest::newRow("third one apart") << QList<StaffelTimeRange>{{t(8, 0), t(9, 0)}, {t(10, 0), t(11, 0)}, {t(8, 30), t(8, 31)}}
                                         << QList<bool>{true, false, true};
        // A window of no length or with an invalid time has no minutes and can't overlap anything.
        // That is why even the window from 00:00 to 23:59 stays unflagged here.
        QTest::newRow("empty and invalid")
            << QList<StaffelTimeRange>{{t(9, 0), t(9, 0)}, {QTime(), t(10, 0)}, {t(0, 0), t(23, 59)}} << QList<bool>{false, false, false};
        QTest::newRow("none") << QList<StaffelTimeRange>() << QList<bool>();
    }
    void overlappingWindows()
    {
        QFETCH(QList<StaffelTimeRange>, ranges);
        QFETCH(QList<bool>, flags);
        QCOMPARE(staffelTimeRangeOverlaps(ranges), flags);
    }

    // Segments are pairs of minutes since midnight, the end not included, so a day ends at 1440
    // and 08:00 to 09:30 is 480 to 570. The overlap flags rest on these numbers.
    void minuteSegments()
    {
        QCOMPARE(timeRangeMinuteSegments(t(8, 0), t(9, 30)), (QList<QPair<int, int>>{{480, 570}}));
        QCOMPARE(timeRangeMinuteSegments(t(22, 0), t(2, 0)), (QList<QPair<int, int>>{{1320, 1440}, {0, 120}}));
        // Seconds are cut off and not rounded: 08:00:59 counts as minute 480 and 08:01:01 as 481,
        // which makes one minute out of two seconds.
        QCOMPARE(timeRangeMinuteSegments(QTime(8, 0, 59), QTime(8, 1, 1)), (QList<QPair<int, int>>{{480, 481}}));
        // Equal times mean an empty window and not a full day.
        QVERIFY(timeRangeMinuteSegments(t(8, 0), t(8, 0)).isEmpty());
        QVERIFY(timeRangeMinuteSegments(QTime(), t(8, 0)).isEmpty());
    }

    // A default name follows the clock; a name the user typed keeps his text and only the old
    // date and time parts move.
    void namesFollowTheClock()
    {
        // Both are read and written by followDefaultName(): they hold the date and time parts of
        // the previous call, which is what the next one looks for in the name. The calls below
        // build on each other, so their order can't be changed.
        QString lastDate;
        QString lastTime;
        // The name is not yet the user's own, so the default is taken over whole. The call also
        // leaves 05_01_2026 and 14-30 behind as the parts to replace next.
        QCOMPARE(followDefaultName(QString(), QStringLiteral("Sofort-Sendung_05_01_2026__14-30_M_E"),
                                   QStringLiteral("05_01_2026"), QStringLiteral("14-30"), false, &lastDate, &lastTime),
                 QStringLiteral("Sofort-Sendung_05_01_2026__14-30_M_E"));
        // From here on the name counts as typed, and the default passed in is not used. 05_01_2026
        // and 14-30 are found in the text and replaced by the new parts, while "Mein" and "Test"
        // stay.
        QCOMPARE(followDefaultName(QStringLiteral("Mein_05_01_2026__14-30_Test"), QStringLiteral("ignored"),
                                   QStringLiteral("06_01_2026"), QStringLiteral("09-15"), true, &lastDate, &lastTime),
                 QStringLiteral("Mein_06_01_2026__09-15_Test"));
        // The remembered date moves on with the name; otherwise the next call would search for
        // 05_01_2026 and find nothing.
        QCOMPARE(lastDate, QStringLiteral("06_01_2026"));
        // Without "__" before the old time only the date moves.
        QCOMPARE(followDefaultName(QStringLiteral("Mein_06_01_2026_09-15"), QStringLiteral("ignored"),
                                   QStringLiteral("07_01_2026"), QStringLiteral("10-00"), true, &lastDate, &lastTime),
                 QStringLiteral("Mein_07_01_2026_09-15"));
        // Unchanged parts leave the text alone, whatever it holds.
        QCOMPARE(followDefaultName(QStringLiteral("frei"), QStringLiteral("ignored"), QStringLiteral("07_01_2026"),
                                   QStringLiteral("10-00"), true, &lastDate, &lastTime),
                 QStringLiteral("frei"));
    }

    // The client part of a default name leaves out blank names, so no name ends in "_", and
    // holds no letter a sending name may not; the client read back from a record is the one
    // its client keys hold.
    void clientOfNamesAndRecords_data()
    {
        QTest::addColumn<QString>("nachname");
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("hasClient");
        QTest::newRow("both names") << "Muster" << "Erika" << "_Muster_Erika" << true;
        QTest::newRow("no client") << "" << "" << "" << false;
        // Names of blanks count as no client for the suffix and for the record, yet they have to
        // come back from the record unchanged. The check ignores blanks without altering what is
        // stored.
        QTest::newRow("blanks only") << " " << "\t" << "" << false;
        QTest::newRow("last name only") << "Anonym" << "" << "_Anonym" << true;
        QTest::newRow("first name only") << "" << "Erika" << "_Erika" << true;
        // The slash and the ampersand each become "_", while the umlaut and the blanks inside a
        // name stay.
        QTest::newRow("letters a name may not hold")
            << "M\u00fcller/Schmidt" << "Anna & Bert" << "_M\u00fcller_Schmidt_Anna _ Bert" << true;
    }
    void clientOfNamesAndRecords()
    {
        QFETCH(QString, nachname);
        QFETCH(QString, vorname);
        QFETCH(QString, suffix);
        QFETCH(bool, hasClient);
        KlientStruct client = erika();
        client.nachname = nachname;
        client.vorname = vorname;
        QCOMPARE(clientNameSuffix(client), suffix);
        const QJsonObject record = withClientKeys(QJsonObject(), client);
        // Only the names decide. The client has a birth date, a street and a town in each row, and
        // a record without names is still taken as having no client.
        QCOMPARE(recordHasClient(record), hasClient);
        const KlientStruct back = clientOfRecord(record);
        // The postcode was never set. It is written as an empty text and compares equal on return,
        // as a null QString equals an empty one.
        QCOMPARE(QStringList({back.nachname, back.vorname, back.geburtsdatum, back.strasse, back.postleitzahl,
                              back.wohnort}),
                 QStringList({nachname, vorname, client.geburtsdatum, client.strasse, client.postleitzahl,
                              client.wohnort}));
    }

    // The texts of a send-list row and the defaults of a file that lacks keys.
    void sendListRowTexts()
    {
        const QJsonObject daten{{"zeitErstellungSendung", "05.01.2026 14:30:15"}, {"nameSendung", " Abend "},
                                {"startSendung", "05.01.2026 14:31:00"}, {"endeSendung", "kaputt"},
                                {"typ", "Staffel-Sendung"}, {"status", "Aborted"}, {"intensitaet", "100"},
                                {"path", "/x/Abend.json"}, {"checkBox_Mo", true}, {"checkBox_Di", true},
                                {"checkBox_Mi", true}, {"checkBox_Do", true}, {"checkBox_Fr", true},
                                {"checkBox_Sa", true}, {"checkBox_So", true}, {"checkBox_24Stunden", true},
                                {"checkBox_taeglicherZeitraum", true},
                                {"timeRanges", QJsonArray{QJsonObject{{"from", "08:00"}, {"to", "09:00"}},
                                                          QJsonObject{{"from", "22:00"}, {"to", "02:00"}}}}};
        // The same row is filled twice. The second document lacks most keys, so its checks also
        // show that nothing from the first one stays behind, such as the unreadable mark or the
        // schedule summary.
        SendeTabelleRow row;
        QVERIFY(sendeTabelleRowFromDocument(QJsonObject{{"sendeDaten", daten}}, &row));
        QCOMPARE(row.createdText, QStringLiteral("05.01.2026 14:30"));
        // The year comes first and the parts have a fixed width, so sorting by this text gives the
        // order in time. It keeps the seconds that createdText leaves out.
        QCOMPARE(row.sortText, QStringLiteral("2026.01.05.14.30:15"));
        QCOMPARE(row.name, QStringLiteral("Abend"));
        QCOMPARE(row.startText, QStringLiteral("05.01.2026 14:31:00"));
        QCOMPARE(row.start, QDateTime(QDate(2026, 1, 5), t(14, 31)));
        // Unreadable: said so, and no moment made up for it.
        QCOMPARE(row.endText, QStringLiteral("unlesbar"));
        QVERIFY(!row.end.isValid());
        QVERIFY(row.timeUnreadable);
        QCOMPARE(row.unreadableToolTip, QStringLiteral("Gespeicherte Zeit nicht lesbar:\nEnde: \u201ekaputt\u201c"));
        QCOMPARE(row.status, QStringLiteral("Aborted"));
        QCOMPARE(row.intensityText, QStringLiteral("100 %"));
        QCOMPARE(row.scheduleSummary, QStringLiteral("Mo\nDi\nMi\nDo\nFr\nSa\nSo\n\ntäglich 24h\nTäglicher Zeitraum:\n"
                                                     "08:00\u201309:00\n22:00\u201302:00\n"));

        // A file without the sending's own keys falls back to what is known of the file: its birth
        // time for the creation, and its name without the ending, matched in upper case too. Only
        // the last ending goes, so the dot in "Alte.Sendung" stays.
        const QJsonObject bare{{"fileName", "Alte.Sendung.JSON"}, {"fileInfo_birthTime", "04.01.2026 10:11:12"}};
        QVERIFY(sendeTabelleRowFromDocument(QJsonObject{{"sendeDaten", bare}}, &row));
        QCOMPARE(row.createdText, QStringLiteral("04.01.2026 10:11"));
        // A missing time is not an unreadable one: the texts are empty and the row is not marked.
        // Only a text that is there and can't be read sets the mark.
        QVERIFY(!row.timeUnreadable);
        QCOMPARE(row.name, QStringLiteral("Alte.Sendung"));
        QCOMPARE(row.startText, QString());
        QCOMPARE(row.endText, QString());
        QVERIFY(!row.end.isValid());
        QCOMPARE(row.typ, QStringLiteral("Datei"));
        QCOMPARE(row.status, QStringLiteral("Kein Status"));
        QCOMPARE(row.scheduleSummary, QString());

        // Without an object under "sendeDaten" the function returns false, whether the key is
        // missing or holds another type. Callers have to check this before they use the row.
        QVERIFY(!sendeTabelleRowFromDocument(QJsonObject{{"sendeDaten", "text"}}, &row));
        QVERIFY(!sendeTabelleRowFromDocument(QJsonObject(), &row));

        QCOMPARE(defaultSendeTabelleColumnWidth(2), 400);
        QCOMPARE(defaultSendeTabelleColumnWidth(1), 0);
        QCOMPARE(defaultSendeTabelleColumnWidth(12), 64);
        QCOMPARE(defaultSendeTabelleColumnWidth(13), 100);
    }

    // The send list shows a time as the date over the time, the year in two digits when they
    // name it: of this century; the end of a permanent sending as having none.
    void sendListTimes_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("dieses Jahrhundert") << "05.01.2026 14:30" << "05.01.26\n14:30";
        QTest::newRow("mit Sekunden") << "06.01.2026 16:50:15" << "06.01.26\n16:50:15";
        QTest::newRow("letztes Jahrhundert") << "12.03.1999 10:00:00" << "12.03.1999\n10:00:00";
        // This is the fixed end text that dauerRecord() writes. The two have to stay the same, or
        // a permanent sending would be shown with a date.
        QTest::newRow("Dauer-Sendung") << "31.12.2900 00:00:00" << "\u221e";
        // A text that is no date is shown as stored, so the user still sees what the file holds.
        QTest::newRow("anderer Text") << "bald" << "bald";
    }

    void sendListTimes()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        // Whether the year is cut to two digits depends on the current century, so the clock is
        // set to 2026 for the call; otherwise the expected texts would depend on the day of the
        // test run.
        FixedClock clock(QDateTime(QDate(2026, 3, 12), t(9, 0)));
        QCOMPARE(sendeTabelleShownDateTime(stored), shown);
    }

    // The moments at which the local clock shows a date and time, at both changes of the clock:
    // two in the hour it repeats, none in the hour it skips, where a start goes to the first
    // moment after the skip.
    void momentsAtTheClockChanges_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QList<QDateTime>>("moments");
        QTest::addColumn<QDateTime>("first");
        const QDate spring(2026, 3, 29);
        const QDate autumn(2026, 10, 25);
        const QDateTime ordinary = utc(QDate(2026, 3, 12), 9, 0);
        QTest::newRow("ordinary") << QByteArray("Europe/Berlin") << QDate(2026, 3, 12) << t(10, 0)
                                  << QList<QDateTime>{ordinary} << ordinary;
        // Berlin goes from 03:00 back to 02:00 at 01:00 UTC. 02:30 is therefore shown at 00:30 UTC
        // in summer time and at 01:30 UTC in winter time. The moments are listed earliest first,
        // and the single answer is the first.
        QTest::newRow("repeated") << QByteArray("Europe/Berlin") << autumn << t(2, 30)
                                  << QList<QDateTime>{utc(autumn, 0, 30), utc(autumn, 1, 30)} << utc(autumn, 0, 30);
        // The clock jumps from 02:00 to 03:00 at 01:00 UTC. The start goes to that very moment:
        // the 30 minutes and 15 seconds are not carried over to 03:30:15.
        QTest::newRow("skipped") << QByteArray("Europe/Berlin") << spring << QTime(2, 30, 15)
                                 << QList<QDateTime>() << utc(spring, 1, 0);
        // 02:00 itself is already skipped, while 03:00 in the next row exists once. Both lead to
        // 01:00 UTC, so only the list of moments tells them apart.
        QTest::newRow("first skipped") << QByteArray("Europe/Berlin") << spring << t(2, 0)
                                       << QList<QDateTime>() << utc(spring, 1, 0);
        QTest::newRow("after the skip") << QByteArray("Europe/Berlin") << spring << t(3, 0)
                                        << QList<QDateTime>{utc(spring, 1, 0)} << utc(spring, 1, 0);
        // New York changes three weeks earlier, at 02:00 winter time, which is 07:00 UTC. The row
        // shows that the change is taken from the zone in force.
        QTest::newRow("skipped in New York") << QByteArray("America/New_York") << QDate(2026, 3, 8) << t(2, 30)
                                             << QList<QDateTime>() << utc(QDate(2026, 3, 8), 7, 0);
    }

    void momentsAtTheClockChanges()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        QFETCH(QList<QDateTime>, moments);
        QFETCH(QDateTime, first);
        // Has to be in place before the calls below, which take no zone and work with the local
        // one. The row's zone name is declared earlier and so outlives this object, to which it is
        // passed as a bare pointer.
        LocalZone inZone(zone.constData());
        QCOMPARE(SendungMoments::localMoments(date, time), moments);
        QCOMPARE(SendungMoments::localMoment(date, time), first);
        QCOMPARE(SendungMoments::isSkipped(date, time), moments.isEmpty());
    }

    // Files written before the moment was kept beside each time, and times rewritten without
    // it, read in Europe/Berlin: a local text the clock shows twice is read by its neighbour.
    void olderFilesReadByTheirNeighbours_data()
    {
        QTest::addColumn<QJsonObject>("daten");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        const QDate autumn(2026, 10, 25);
        // Both texts occur twice that night, and the end even looks earlier than the start. Only
        // one pairing is 300 seconds apart: 00:57:30 UTC in the first pass and 01:02:30 UTC in the
        // second.
        QTest::newRow("end after the start, by the duration")
            << QJsonObject{{"startSendung", "25.10.2026 02:57:30"}, {"endeSendung", "25.10.2026 02:02:30"},
                           {"durationSeconds", 300}}
            << utc(autumn, 0, 57, 30) << utc(autumn, 1, 2, 30);
        // 01:30 occurs once, at 23:30 UTC the day before. Adding 7200 seconds gives 01:30 UTC, so
        // the second 02:30 is meant. The first one after the start would make the sending an hour
        // too short.
        QTest::newRow("long sending ending in the repeated hour")
            << QJsonObject{{"startSendung", "25.10.2026 01:30:00"}, {"endeSendung", "25.10.2026 02:30:00"},
                           {"durationSeconds", 7200}}
            << utc(autumn.addDays(-1), 23, 30) << utc(autumn, 1, 30);
        // Here the end is the certain side: 03:03 occurs once, at 02:03 UTC. 300 seconds less
        // gives 01:58 UTC, so the start is in the second pass.
        QTest::newRow("start by the end less the duration")
            << QJsonObject{{"startSendung", "25.10.2026 02:58:00"}, {"endeSendung", "25.10.2026 03:03:00"},
                           {"durationSeconds", 300}}
            << utc(autumn, 1, 58) << utc(autumn, 2, 3);
        // With nothing else to go by, the start is taken as the first 02:40, at 00:40 UTC. An end
        // at 00:20 UTC would lie before it, which leaves 01:20 UTC.
        QTest::newRow("staggered without a duration: the end after the start")
            << QJsonObject{{"startSendung", "25.10.2026 02:40:00"}, {"endeSendung", "25.10.2026 02:20:00"}}
            << utc(autumn, 0, 40) << utc(autumn, 1, 20);
        // After a stop the stored duration is still the planned one and says nothing about the
        // real end. The first 02:20 after the start is taken, ten minutes in and not two hours.
        QTest::newRow("stopped: the first end after the start")
            << QJsonObject{{"startSendung", "25.10.2026 02:10:00"}, {"endeSendung", "25.10.2026 02:20:00"},
                           {"durationSeconds", 7200}, {"status", "Aborted"}}
            << utc(autumn, 0, 10) << utc(autumn, 0, 20);
        // The moment shows 04:00 on the local clock but the text says 02:02:30, so the time was
        // rewritten without its partner. The text wins, and the result is that of the first row.
        QTest::newRow("a moment beside that no longer names the text")
            << QJsonObject{{"startSendung", "25.10.2026 02:57:30"}, {"endeSendung", "25.10.2026 02:02:30"},
                           {"endeSendungMoment", "2026-10-25T04:00:00+01:00"}, {"durationSeconds", 300}}
            << utc(autumn, 0, 57, 30) << utc(autumn, 1, 2, 30);
        // The offset +01:00 places both times in the second pass. From the texts alone the start
        // would be read as the first 02:10, an hour earlier.
        QTest::newRow("the moments beside the texts")
            << QJsonObject{{"startSendung", "25.10.2026 02:10:00"}, {"startSendungMoment", "2026-10-25T02:10:00+01:00"},
                           {"endeSendung", "25.10.2026 02:15:00"}, {"endeSendungMoment", "2026-10-25T02:15:00+01:00"}}
            << utc(autumn, 1, 10) << utc(autumn, 1, 15);
        QTest::newRow("the older default text with its moment")
            << QJsonObject{{"startSendung", "Sun Oct 25 02:10:00 2026"}, {"startSendungMoment", "2026-10-25T02:10:00+01:00"},
                           {"endeSendung", "Sun Oct 25 02:15:00 2026"}, {"endeSendungMoment", "2026-10-25T02:15:00+01:00"}}
            << utc(autumn, 1, 10) << utc(autumn, 1, 15);
        // 02:30 was never shown on that day, so the start becomes the first moment after the skip,
        // 01:00 UTC. The end 03:35 is ordinary summer time, 01:35 UTC.
        QTest::newRow("skipped hour in an older file")
            << QJsonObject{{"startSendung", "29.03.2026 02:30:00"}, {"endeSendung", "29.03.2026 03:35:00"}}
            << utc(QDate(2026, 3, 29), 1, 0) << utc(QDate(2026, 3, 29), 1, 35);
    }

    void olderFilesReadByTheirNeighbours()
    {
        QFETCH(QJsonObject, daten);
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        LocalZone berlin("Europe/Berlin");
        SendeTabelleRow row;
        QVERIFY(sendeTabelleRowFromDocument(QJsonObject{{"sendeDaten", daten}}, &row));
        QCOMPARE(row.start, start);
        QCOMPARE(row.end, end);
        QVERIFY(!row.timeUnreadable);
        // spanSeconds() has to resolve the texts the same way as the row does. Rows with a
        // duration are left out because the stored value is returned as it is: the stopped sending
        // would give 7200 although it ran 600 seconds.
        if (!daten.contains("durationSeconds"))
            QCOMPARE(spanSeconds(daten), start.secsTo(end));
    }

    // Every writer of a sending's times, at both changes of the clock in Europe/Berlin: each time
    // it stores is a text and reads back, through the send list's reader, as the moment it meant.
    void everyWriterNamesItsMoments_data()
    {
        // The first two rows give the same local text, 02:10, an hour apart. A writer that stored
        // only the text could not pass both.
        QTest::addColumn<QDateTime>("now");
        QTest::newRow("first pass of the repeated hour") << utc(QDate(2026, 10, 25), 0, 10);
        QTest::newRow("second pass of the repeated hour") << utc(QDate(2026, 10, 25), 1, 10);
        QTest::newRow("right after the skipped hour") << utc(QDate(2026, 3, 29), 1, 0, 30);
    }

    void everyWriterNamesItsMoments()
    {
        QFETCH(QDateTime, now);
        LocalZone berlin("Europe/Berlin");
        // Must follow the LocalZone above, as toLocalTime() converts into the zone in force at the
        // time of the call.
        const QDateTime local = now.toLocalTime();
        SofortValues sofort;
        sofort.start = local;
        sofort.end = local.addSecs(600);
        sofort.minutes = 10;
        sofort.created = local;
        const QJsonObject immediate = sofortRecord(sofort, erika());
        // The stop goes through the whole document and not the bare record, so the result is
        // unwrapped again. Its end is one minute after the start and has to replace the planned
        // ten minutes, text and moment alike.
        const QJsonObject stopped =
            SendungJson::endSendungInJson(QJsonObject{{"sendeDaten", immediate}}, QStringLiteral("status"),
                                          QStringLiteral("Aborted"), local.addSecs(60))
                .value("sendeDaten")
                .toObject();
        const struct
        {
            const char *writer;
            QJsonObject record;
            QDateTime end; // invalid: no end to compare (a permanent sending)
        } written[] = {
            {"Sofort-Sendung", immediate, now.addSecs(600)},
            {"Kopie", kopieRecord(QStringLiteral("K"), 90, local, erika()), now.addSecs(90)},
            {"Dauer-Sendung", dauerRecord(QStringLiteral("D"), local, erika()), QDateTime()},
            {"Staffel-Sendung",
             staffelRecord(local, local.addSecs(3600), {{t(1, 0), t(4, 0)}}, QStringLiteral("S"), local, erika()),
             now.addSecs(3600)},
            {"gestoppt", stopped, now.addSecs(60)},
        };
        for (const auto &entry : written) {
            // An absent time does not set timeUnreadable, so the check of that mark below would
            // pass for a writer that left a time out. toString() also gives an empty text for a
            // value that is no string, which catches a wrong type.
            for (const char *key : {"zeitErstellungSendung", "startSendung", "endeSendung"})
                QVERIFY2(!entry.record.value(QLatin1String(key)).toString().isEmpty(), entry.writer);
            SendeTabelleRow row;
            QVERIFY(sendeTabelleRowFromDocument(QJsonObject{{"sendeDaten", entry.record}}, &row));
            QVERIFY2(!row.timeUnreadable, entry.writer);
            // The row holds a local time and now is in UTC; the comparison is by moment, so an
            // hour's mix-up of the two passes fails here although the shown text would be the
            // same.
            QVERIFY2(row.created == now, entry.writer);
            QVERIFY2(row.start == now, entry.writer);
            QVERIFY2(!entry.end.isValid() || row.end == entry.end, entry.writer);
        }
    }

    // Stopped in the first pass of the repeated hour before its planned end in the second: the
    // file ends at the stop, and that moment is kept beside the text.
    void stoppedBeforeAnEndInTheRepeatedHour()
    {
        LocalZone berlin("Europe/Berlin");
        const QDate autumn(2026, 10, 25);
        // 01:30 summer time is 23:30 UTC, and 5400 seconds later it is 01:00 UTC, the second time
        // the clock shows 02:00. The planned end text 02:00 thus names a later moment than the
        // stop at the first 02:30.
        const QJsonObject document{{"sendeDaten", QJsonObject{{"typ", "Sofort-Sendung"},
                                                              {"startSendung", "25.10.2026 01:30:00"},
                                                              {"endeSendung", "25.10.2026 02:00:00"},
                                                              {"durationSeconds", 5400}}}};
        const QDateTime stop = utc(autumn, 0, 30).toLocalTime();  // 02:30 summer time
        const QJsonObject stopped =
            SendungJson::endSendungInJson(document, QStringLiteral("status"), QStringLiteral("Aborted"), stop)
                .value("sendeDaten")
                .toObject();
        // By their texts 02:30 comes after the planned 02:00, so a comparison of the texts would
        // take the stop for too late and keep the planned end. The stop has to be weighed by its
        // moment.
        QCOMPARE(stopped.value("endeSendung").toString(), QStringLiteral("25.10.2026 02:30:00"));
        // The offset +02:00 marks the first pass; the second 02:30 would have +01:00. It is the
        // only part of the record's end that tells the two apart.
        QCOMPARE(stopped.value("endeSendungMoment").toString(), QStringLiteral("2026-10-25T02:30:00+02:00"));
        SendeTabelleRow row;
        QVERIFY(sendeTabelleRowFromDocument(QJsonObject{{"sendeDaten", stopped}}, &row));
        QCOMPARE(row.end, stop);
    }

    // The client letter shows the end of every stored sending, written as the sending window
    // writes it, and of older files written as a date-time's default text.
    void clientLetterShowsTheEnd_data()
    {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("line");
        QTest::newRow("stored form") << "Sofort-Sendung" << "06.01.2026 16:50:15" << "Ende: 06.01.2026 16:50:15<br>";
        // The older form is read and written anew, so the letter shows the same text as for the
        // stored form.
        QTest::newRow("default text") << "Sofort-Sendung" << "Tue Jan 6 16:50:15 2026" << "Ende: 06.01.2026 16:50:15<br>";
        // The line stays, with nothing after the label; the stored text is not passed on, unlike
        // in the send list, which shows "bald" as it is.
        QTest::newRow("unreadable") << "Kopie" << "bald" << "Ende: <br>";
        QTest::newRow("permanent") << "Dauer-Sendung" << "31.12.2900 00:00:00" << "Ende: \u221e<br>";
    }
    void clientLetterShowsTheEnd()
    {
        QFETCH(QString, typ);
        QFETCH(QString, end);
        QFETCH(QString, line);
        const QString summary =
            ClientLetter::jsonToText(QJsonObject{{"sendeDaten", QJsonObject{{"typ", typ}, {"endeSendung", end}}}});
        // The document holds only the kind and the end, and the whole summary is compared, so keys
        // that are missing must not add lines of their own.
        QCOMPARE(summary, QStringLiteral("Typ: ") + typ + QStringLiteral("<br>") + line);
    }
};

// The class with Q_OBJECT is declared in this source and not in a header, so the moc output has to
// be included after it; without that the test would not link.
QIVO_TEST_MAIN(TestSendungSchedule)
#include "tst_sendungschedule.moc"
