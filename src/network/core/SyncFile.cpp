#include "network/core/SyncFile.h"

QDateTime SyncFile::lastModifiedTime() const
{
    return parseTime(lastModified);
}

namespace {

// The number of the digits at [from, from + count), or -1 when one of them is no digit.
int syncTimeNumber(const QString &text, int from, int count)
{
    int number = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        number = number * 10 + (c - u'0');
    }
    return number;
}

} // namespace

QDateTime SyncFile::parseTime(const QString &text)
{
    // "yyyy-MM-dd hh:mm:ss" read directly: a list of thousands of files reads quickly. Anything
    // else goes to Qt's reader, as does a time this one finds no valid local time for.
    if (text.size() == 19 && text.at(4) == u'-' && text.at(7) == u'-' && text.at(10) == u' ' && text.at(13) == u':'
        && text.at(16) == u':') {
        const int year = syncTimeNumber(text, 0, 4);
        const int month = syncTimeNumber(text, 5, 2);
        const int day = syncTimeNumber(text, 8, 2);
        const int hour = syncTimeNumber(text, 11, 2);
        const int minute = syncTimeNumber(text, 14, 2);
        const int second = syncTimeNumber(text, 17, 2);
        if (year >= 0 && month >= 0 && day >= 0 && hour >= 0 && minute >= 0 && second >= 0) {
            const QDate date(year, month, day);
            const QTime time(hour, minute, second);
            if (!date.isValid() || !time.isValid())
                return QDateTime();
            const QDateTime local(date, time);  // local time
            if (local.isValid())
                return local;
        }
    }
    return QDateTime::fromString(text, timeFormat());  // local time
}

QString SyncFile::formatTime(const QDateTime &time)
{
    return time.toLocalTime().toString(timeFormat());
}

void SyncFile::registerMetaTypes()
{
    qRegisterMetaType<SyncFile>("SyncFile");
    qRegisterMetaType<QList<SyncFile>>("QList<SyncFile>");
}
