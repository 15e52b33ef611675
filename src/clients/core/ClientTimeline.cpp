#include "clients/core/ClientTimeline.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A timeline lists thousands of names: its stamps are read and its dates written here, without
// the general date parser and formatter, which cost far more per call.

// The number `count` digits of `text` from `at` on spell; -1 when one of them is no digit.
int digitsAt(QStringView text, qsizetype at, int count)
{
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + int(c - u'0');
    }
    return value;
}

// "yyyy_MM_dd___hh-mm-ss" at the start of `name`. False when the name does not have that
// shape (the caller reads it the general way then); true with the date-time otherwise, an
// invalid one for a day or time that does not exist.
bool readStamp(QStringView name, QDateTime *stamp)
{
    if (name.size() < 21)
        return false;
    for (const qsizetype at : {4, 7, 10, 11, 12})
        if (name.at(at) != u'_')
            return false;
    if (name.at(15) != u'-' || name.at(18) != u'-')
        return false;
    const int year = digitsAt(name, 0, 4);
    const int month = digitsAt(name, 5, 2);
    const int day = digitsAt(name, 8, 2);
    const int hour = digitsAt(name, 13, 2);
    const int minute = digitsAt(name, 16, 2);
    const int second = digitsAt(name, 19, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0)
        return false;
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    *stamp = date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
    return true;
}

void appendDigits(QString &out, int value, int count)
{
    QChar digits[4];
    for (int i = count - 1; i >= 0; --i) {
        digits[i] = QChar(u'0' + value % 10);
        value /= 10;
    }
    out.append(digits, count);
}

} // namespace

namespace ClientTimeline {

QString stampFormat()
{
    return QStringLiteral("yyyy_MM_dd___hh-mm-ss");
}

QString stampText(const QDateTime &dateTime)
{
    return dateTime.toString(stampFormat());
}

QString pictureFileName(const QDateTime &dateTime)
{
    return stampText(dateTime) + QStringLiteral("___QiVO_Picture.png");
}

QString textFileName(const QDateTime &dateTime)
{
    return stampText(dateTime) + QStringLiteral("___QiVO_Text.html");
}

QString externalFileName(const QDateTime &dateTime, const QString &sourceFileName)
{
    return stampText(dateTime) + QStringLiteral("___Extern_") + sourceFileName;
}

QDateTime entryDate(const QFileInfo &entry)
{
    const QString name = entry.fileName();
    QDateTime stamped;
    if (!readStamp(name, &stamped))
        stamped = QDateTime::fromString(name.left(21), stampFormat());
    if (stamped.isValid())
        return stamped;
    QDateTime modified = entry.lastModified();
    return modified.addMSecs(-modified.time().msec());
}

QString displayDate(const QDateTime &dateTime)
{
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    if (!dateTime.isValid() || date.year() < 0 || date.year() > 9999)
        return dateTime.toString(QStringLiteral("dd.MM.yyyy   hh:mm"));
    QString text;
    text.reserve(18);
    appendDigits(text, date.day(), 2);
    text += u'.';
    appendDigits(text, date.month(), 2);
    text += u'.';
    appendDigits(text, date.year(), 4);
    text += QStringLiteral("   ");
    appendDigits(text, time.hour(), 2);
    text += u':';
    appendDigits(text, time.minute(), 2);
    return text;
}

QString sortKey(const QDateTime &dateTime)
{
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    if (!dateTime.isValid() || date.year() < 0 || date.year() > 9999)
        return dateTime.toString(QStringLiteral("yyyy-MM-dd___hh-mm"));
    QString text;
    text.reserve(18);
    appendDigits(text, date.year(), 4);
    text += u'-';
    appendDigits(text, date.month(), 2);
    text += u'-';
    appendDigits(text, date.day(), 2);
    text += QStringLiteral("___");
    appendDigits(text, time.hour(), 2);
    text += u'-';
    appendDigits(text, time.minute(), 2);
    return text;
}

QStringList entryNames(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    QStringList names =
        QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Drives | QDir::NoDotAndDotDot, QDir::Unsorted);
    std::sort(names.begin(), names.end());
    return names;
}

bool offersHandOver(const QString &fileName)
{
    return fileName.contains(QLatin1String("QiVO_Analyse")) || fileName.contains(QLatin1String("QiVO_Send"))
           || fileName.contains(QLatin1String("Ablage"));
}

} // namespace ClientTimeline
