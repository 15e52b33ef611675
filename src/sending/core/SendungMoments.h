#pragma once

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTime>

// The times of a stored sending as moments. A sending file keeps each time as local text
// ("startSendung": "25.10.2026 02:02:30"), which every reader of the file knows, and beside it
// the moment that text named when it was written, with its UTC offset
// ("startSendungMoment": "2026-10-25T02:02:30+01:00"). The text alone names two moments in the
// hour the clock repeats in autumn, none in the hour it skips in spring, and another moment
// once the program runs in another time zone; the moment beside it names one.
//
// Files written before the moment was kept, and texts rewritten by a writer that does not know
// it, are read as local time: a text the clock shows twice by its neighbour (an end by its start
// and the duration), a text it skips as the first moment after the skip.
namespace SendungMoments {

// "startSendung" -> "startSendungMoment"
QString momentKey(const QString &key);
// ISO 8601 with the UTC offset in force at that moment: "2026-10-25T02:02:30+01:00".
QString momentText(const QDateTime &moment);
// Sets the time's local text and, for a valid moment, the moment beside it.
void insert(QJsonObject &record, const QString &key, const QString &text, const QDateTime &moment);

// Every moment at which the local clock shows that date and time, earliest first: none in the
// hour the clock skips, two in the hour it repeats.
QList<QDateTime> localMoments(const QDate &date, const QTime &time);
// The moment the local clock shows that date and time: the first of two in the repeated hour;
// in the skipped hour the first moment after the skip (02:30 on the day summer time begins:
// 03:00). Invalid only for an invalid date or time.
QDateTime localMoment(const QDate &date, const QTime &time);
// True when the local clock skips that date and time.
bool isSkipped(const QDate &date, const QTime &time);

struct StoredTime
{
    enum State { Missing, Unreadable, Read };
    State state = Missing;
    QString raw;                 // the stored text, trimmed
    QDateTime moment;            // the moment, in local time; valid exactly when Read
    QList<QDateTime> candidates; // both moments of a local text the clock shows twice, else empty
};

// One stored time: Missing without the key, Unreadable when its text names no date and time.
StoredTime readTime(const QJsonObject &record, const QString &key);

struct StoredTimes
{
    StoredTime created; // "zeitErstellungSendung", or "fileInfo_birthTime" when that is missing or empty
    StoredTime start;   // "startSendung"
    StoredTime end;     // "endeSendung"
};

// The three times of a schedule record. A local text the clock shows twice is read by its
// neighbour: the start by the end less "durationSeconds", the end by the start plus
// "durationSeconds" (an aborted sending ends when it was stopped: the first after its start),
// the creation by the start.
StoredTimes readTimes(const QJsonObject &record);

// A stored time as text for the readers that show it: the local text
// ("dd.MM.yyyy HH:mm:ss") of its moment where the program runs now, when the record keeps a
// moment that agrees with the text; else the stored text unchanged.
QString localText(const QJsonObject &record, const QString &key);

} // namespace SendungMoments
