#pragma once

#include "sending/core/StaffelTimeRanges.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

struct KlientStruct;

// The schedule record of a stored sending (the "sendeDaten" object beside the editor's
// project) and the arithmetic of the send kinds that fill it. Date-times are stored as local
// "dd.MM.yyyy HH:mm:ss" with the moment they name beside them (SendungMoments), times of day as
// "HH:mm"; "intensitaet" is always the text "100".
namespace SendungSchedule {

// "dd.MM.yyyy HH:mm:ss" in the local zone
QString dateTimeText(const QDateTime &time);

// The permanent kind's end: 31.12.2900 at midnight.
QDateTime permanentEnd();

// The six client keys ("klient_nachname", "klient_vorname", "klient_geburt", "klient_plz",
// "klient_strasse", "klient_wohnort") set from the client; empty texts stay present.
QJsonObject withClientKeys(QJsonObject record, const KlientStruct &client);
// The client a record was stored for, read back from its six client keys; the record keeps no
// salutation and no number. A record whose last and first name are both blank has no client.
KlientStruct clientOfRecord(const QJsonObject &record);
bool recordHasClient(const QJsonObject &record);
// Whether the client has a last or a first name that is not blank.
bool isNamedClient(const KlientStruct &client);

// The client part of a default sending name: "_" + last name + "_" + first name, each part
// only when it is not blank, so that a sending without a client gets a name without a
// trailing "_"; a letter that a sending name may not hold becomes "_".
QString clientNameSuffix(const KlientStruct &client);

struct SofortValues
{
    QDateTime start;
    QDateTime end;
    int days = 0;
    int hours = 0;
    int minutes = 0;
    QString name;
    bool now = true;
    bool later = false;
    QDateTime created;
};

// "Sofort-Sendung": start, end, "durationSeconds" (days, hours and minutes), the two start boxes.
QJsonObject sofortRecord(const SofortValues &values, const KlientStruct &client);
// "Staffel-Sendung": start, end, the daily windows in row order and the fixed weekday flags;
// "taeglicheZeit_von"/"_bis" are the first window on the start date, empty without a window.
QJsonObject staffelRecord(const QDateTime &start, const QDateTime &end, const QList<StaffelTimeRange> &ranges,
                          const QString &name, const QDateTime &created, const KlientStruct &client);
// "Dauer-Sendung": starts and is created now, ends on 31.12.2900; no "durationSeconds".
QJsonObject dauerRecord(const QString &name, const QDateTime &now, const KlientStruct &client);
// "Kopie": starts now and lasts the given seconds.
QJsonObject kopieRecord(const QString &name, int seconds, const QDateTime &now, const KlientStruct &client);

// How long a record's sending runs, in seconds: its "durationSeconds" when present, else the
// time from "startSendung" to "endeSendung". -1 for a permanent sending, which has no end, and
// when the times cannot be read or the end comes before the start.
qint64 spanSeconds(const QJsonObject &record);

// The daily windows of a record: the entries of "timeRanges" whose "from" and "to" both read,
// else the pair "taeglicheZeit_von"/"taeglicheZeit_bis" when both read; else none.
QList<StaffelTimeRange> timeRangesFromJson(const QJsonObject &record);
// The windows as "HH:mm–HH:mm" (en dash), joined by the separator; empty without a window.
QString timeRangesText(const QJsonObject &record, const QString &separator);

// The smallest valid "from" (08:00 when none) and the largest valid "to" (20:00 when none).
QTime earliestFrom(const QList<StaffelTimeRange> &ranges);
QTime latestTo(const QList<StaffelTimeRange> &ranges);
// True when every window of today is over at that time of day; a window over midnight never
// ends today. Without any window the day runs from 08:00 to 20:00.
bool todayWindowHasEnded(const QTime &now, const QList<StaffelTimeRange> &ranges);

struct StaffelValues
{
    bool later = false;  // start on the chosen date instead of today
    QDate laterDate;
    int years = 0;
    int months = 0;
    int weeks = 0;
    int days = 0;
    QList<StaffelTimeRange> ranges;
};

// The first start: the chosen date at the earliest window; today at the earliest window, or now
// when that has passed; tomorrow at the earliest window when today's windows are over. A window
// that begins in the hour the clock skips begins at the first moment after the skip.
QDateTime staffelStart(const StaffelValues &values, const QDateTime &now);
// The start plus the years, then the months, then days + 7 × weeks (calendar arithmetic).
QDateTime addCalendarDuration(const QDateTime &start, const StaffelValues &values);
// The end: the start plus the duration, at the latest window end on that date.
QDateTime staffelEnd(const QDateTime &start, const StaffelValues &values);

// A sending name that follows the clock. Untouched by the user, the field takes the default
// name. Once the user typed in it, only the date and time parts of the last default name are
// replaced in the user's text (the first occurrence of the date part, and of "__" + time part).
// `lastDate` and `lastTime` keep the parts last put into the field.
QString followDefaultName(const QString &fieldText, const QString &defaultName, const QString &datePart,
                          const QString &timePart, bool edited, QString *lastDate, QString *lastTime);

} // namespace SendungSchedule
