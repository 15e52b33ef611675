#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>

// Lenient readers of the date and time texts of sending files. Older files carry dates in
// several forms (ISO, "dd.MM.yyyy HH:mm[:ss]", a date-time's default text with weekday and
// month name); each reader logs why it gave up and yields an invalid value. Texts without a
// zone are local time.

// A date-time; invalid when the text cannot be read or is a format placeholder such as
// "dd.MM.yyyy".
QDateTime parseDateTime(const QString &text);

// The text as "dd.MM.yyyy HH:mm:ss"; empty when it cannot be read. Accepts the numeric form
// "d.M.yyyy H:m[:s]" and the textual form "<weekday> <month> <day> <time> <year>".
QString formatToStandard(const QString &text);

// The trimmed text without a leading word of letters, an optional dot and the blanks after it.
QString removeWeekday(const QString &text);

// Month names ("Jan", "Mrz", "Okt", ...) replaced by two-digit month numbers.
QString convertMonth(const QString &text);

// A time of day ("08:00", "08:00:30", an ISO time, or the time of "dd.MM.yyyy hh:mm:ss");
// invalid when the text cannot be read.
QTime parseStaffelTime(const QString &text);
