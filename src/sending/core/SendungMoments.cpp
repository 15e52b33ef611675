#include "sending/core/SendungMoments.h"

#include "sending/core/SendungDates.h"

#include <QJsonValue>
#include <QVariant>
#include <QRegularExpression>

#include <algorithm>

namespace SendungMoments {

namespace {

const QString kLocalFormat = QStringLiteral("dd.MM.yyyy HH:mm:ss");

// The UTC offset of the local clock at that moment, in seconds.
int localOffsetAt(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs).offsetFromUtc();
}

// The date and time a stored text names, read without a zone. The program's own form is read
// by its parts, so that a time the local clock skips still reads; every other form goes through
// the lenient reader. `zoned` gets the moment when the text names its own offset.
bool wallClock(const QString &text, QDate *date, QTime *time, QDateTime *zoned)
{
    static const QRegularExpression own(
        QStringLiteral("^(\\d\\d)\\.(\\d\\d)\\.(\\d{4}) (\\d\\d):(\\d\\d)(?::(\\d\\d))?$"));
    const QRegularExpressionMatch match = own.match(text);
    if (match.hasMatch()) {
        *date = QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
        *time = QTime(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
        if (date->isValid() && time->isValid())
            return true;
    }
    if (text.isEmpty())
        return false;
    const QDateTime parsed = parseDateTime(text);
    if (!parsed.isValid())
        return false;
    if (parsed.timeSpec() != Qt::LocalTime)
        *zoned = parsed;
    *date = parsed.date();
    *time = parsed.time();
    return true;
}

QDateTime nearest(const QList<QDateTime> &moments, const QDateTime &target)
{
    return *std::min_element(moments.cbegin(), moments.cend(), [&target](const QDateTime &a, const QDateTime &b) {
        return qAbs(a.secsTo(target)) < qAbs(b.secsTo(target));
    });
}

qint64 storedDuration(const QJsonObject &record)
{
    const QJsonValue stored = record.value(QStringLiteral("durationSeconds"));
    return stored.isDouble() && stored.toDouble() >= 0 ? stored.toInteger() : -1;
}

StoredTime readTimeNamed(const QJsonObject &record, const QString &key, bool *named)
{
    *named = false;
    StoredTime stored;
    if (!record.contains(key))
        return stored;
    stored.raw = record.value(key).toString().trimmed();
    QDate date;
    QTime time;
    QDateTime zoned;
    if (!wallClock(stored.raw, &date, &time, &zoned)) {
        stored.state = StoredTime::Unreadable;
        return stored;
    }
    stored.state = StoredTime::Read;
    if (zoned.isValid()) {
        *named = true;
        stored.moment = zoned.toLocalTime();
        return stored;
    }
    // The moment beside the text counts only while it names the text's date and time: a
    // writer that changed the text without it left a moment of another time.
    const QDateTime beside = QDateTime::fromString(record.value(momentKey(key)).toString(), Qt::ISODate);
    if (beside.isValid() && beside.timeSpec() != Qt::LocalTime && beside.date() == date && beside.time() == time) {
        *named = true;
        stored.moment = beside.toLocalTime();
        return stored;
    }
    const QList<QDateTime> moments = localMoments(date, time);
    if (moments.size() > 1)
        stored.candidates = moments;
    stored.moment = moments.isEmpty() ? localMoment(date, time) : moments.first();
    return stored;
}

} // namespace

QString momentKey(const QString &key)
{
    return key + QStringLiteral("Moment");
}

QString momentText(const QDateTime &moment)
{
    if (!moment.isValid())
        return {};
    return moment.toOffsetFromUtc(moment.offsetFromUtc()).toString(Qt::ISODate);
}

void insert(QJsonObject &record, const QString &key, const QString &text, const QDateTime &moment)
{
    record.insert(key, text);
    if (moment.isValid())
        record.insert(momentKey(key), momentText(moment));
    else
        record.remove(momentKey(key));
}

QList<QDateTime> localMoments(const QDate &date, const QTime &time)
{
    if (!date.isValid() || !time.isValid())
        return {};
    // The offsets in force within a day of the date and time read as UTC: the moments it may
    // name lie between them.
    const qint64 wall = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch();
    QList<int> offsets;
    for (const qint64 probe : {wall - 86400000LL, wall, wall + 86400000LL}) {
        const int offset = localOffsetAt(probe);
        if (!offsets.contains(offset))
            offsets.append(offset);
    }
    QList<QDateTime> moments;
    for (const int offset : std::as_const(offsets)) {
        const QDateTime moment = QDateTime::fromMSecsSinceEpoch(wall - qint64(offset) * 1000);
        if (moment.date() == date && moment.time() == time && !moments.contains(moment))
            moments.append(moment);
    }
    std::sort(moments.begin(), moments.end());
    return moments;
}

QDateTime localMoment(const QDate &date, const QTime &time)
{
    const QList<QDateTime> moments = localMoments(date, time);
    if (!moments.isEmpty())
        return moments.first();
    if (!date.isValid() || !time.isValid())
        return {};
    // Skipped: the clock jumps forward between the date and time read with the larger offset
    // (before the jump) and read with the smaller one (after it). The first moment after the
    // jump is the first second that has the offset of the later one.
    const qint64 wall = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch() / 1000;
    int smallest = localOffsetAt(wall * 1000);
    int largest = smallest;
    for (const qint64 probe : {wall - 86400, wall + 86400}) {
        smallest = qMin(smallest, localOffsetAt(probe * 1000));
        largest = qMax(largest, localOffsetAt(probe * 1000));
    }
    qint64 before = wall - largest;
    qint64 after = wall - smallest;
    const int later = localOffsetAt(after * 1000);
    if (localOffsetAt(before * 1000) == later)
        return {};
    while (after - before > 1) {
        const qint64 middle = before + (after - before) / 2;
        if (localOffsetAt(middle * 1000) == later)
            after = middle;
        else
            before = middle;
    }
    return QDateTime::fromSecsSinceEpoch(after);
}

bool isSkipped(const QDate &date, const QTime &time)
{
    return date.isValid() && time.isValid() && localMoments(date, time).isEmpty();
}

StoredTime readTime(const QJsonObject &record, const QString &key)
{
    bool named = false;
    return readTimeNamed(record, key, &named);
}

StoredTimes readTimes(const QJsonObject &record)
{
    StoredTimes times;
    const QString createdKey = QStringLiteral("zeitErstellungSendung");
    const QString birthKey = QStringLiteral("fileInfo_birthTime");
    times.created = readTime(record, createdKey);
    if (times.created.raw.isEmpty() && record.contains(birthKey))
        times.created = readTime(record, birthKey);
    times.start = readTime(record, QStringLiteral("startSendung"));
    times.end = readTime(record, QStringLiteral("endeSendung"));

    const qint64 duration = storedDuration(record);
    StoredTime &start = times.start;
    StoredTime &end = times.end;
    if (!start.candidates.isEmpty() && end.state == StoredTime::Read && end.candidates.isEmpty() && duration >= 0)
        start.moment = nearest(start.candidates, end.moment.addSecs(-duration));
    if (!end.candidates.isEmpty() && start.state == StoredTime::Read) {
        QList<QDateTime> after;
        for (const QDateTime &candidate : std::as_const(end.candidates)) {
            if (candidate >= start.moment)
                after.append(candidate);
        }
        if (after.isEmpty())
            after = end.candidates;
        const bool aborted = record.value(QStringLiteral("status")).toString() == QLatin1String("Aborted");
        end.moment = duration >= 0 && !aborted ? nearest(after, start.moment.addSecs(duration)) : after.first();
    }
    if (!times.created.candidates.isEmpty() && start.state == StoredTime::Read)
        times.created.moment = nearest(times.created.candidates, start.moment);
    return times;
}

QString localText(const QJsonObject &record, const QString &key)
{
    const QString stored = record.value(key).toVariant().toString();
    bool named = false;
    const StoredTime time = readTimeNamed(record, key, &named);
    if (!named)
        return stored;
    // Where the program runs in the zone the text was written in, the text stays as it is.
    QDate date;
    QTime clock;
    QDateTime zoned;
    wallClock(time.raw, &date, &clock, &zoned);
    if (time.moment.date() == date && time.moment.time() == clock)
        return stored;
    return time.moment.toString(kLocalFormat);
}

} // namespace SendungMoments
