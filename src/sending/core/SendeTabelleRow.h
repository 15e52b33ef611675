#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

// The send list: its columns and the texts of one row, read from a stored sending's document.
//
// Columns: 0 created ("dd.MM.yyyy HH:mm"), 1 sort key (hidden), 2 name, 3 start, 4 end,
// 5 status (the running row), 6 kind, 7 intensity (hidden), 8 preview, 9 filing options,
// 10 print (hidden), 11 stop, 12 delete.
inline constexpr int kSendeTabelleColumnCount = 13;
inline constexpr int kSendeTabellePageSize = 40;

// The default width of a send-list column when none is stored.
int defaultSendeTabelleColumnWidth(int column);
// "Senden/SendeTabelle/ColumnWidth_<column>"
QString sendeTabelleColumnWidthKey(int column);

struct SendeTabelleRow
{
    QDateTime created;       // creation time; invalid when the file has none that reads
    QString createdText;     // "dd.MM.yyyy HH:mm"
    QString sortText;        // "yyyy.MM.dd.HH.mm:ss"
    QString name;
    QString startText;       // "dd.MM.yyyy HH:mm:ss" where the program runs, empty without "startSendung"
    QString endText;         // the same for "endeSendung"
    QDateTime start;         // invalid without "startSendung" or when it cannot be read
    QDateTime end;           // invalid without "endeSendung" or when it cannot be read
    // A start or an end is stored but cannot be read: the row shows it as unreadable and its
    // sending is neither run nor finished.
    bool timeUnreadable = false;
    QString unreadableToolTip; // names the stored texts that cannot be read
    QString status;          // "Kein Status" when missing
    QString typ;             // "Datei" when missing
    QString intensityText;   // "<intensity> %"
    QString path;
    QString scheduleSummary; // weekdays and daily windows, one per line
};

Q_DECLARE_METATYPE(SendeTabelleRow)

// The longest name a send-list cell shows, and the longest its tool tip shows; a longer one is
// cut there with an ellipsis.
inline constexpr qsizetype kSendeTabelleShownNameLength = 300;
inline constexpr qsizetype kSendeTabelleToolTipNameLength = 4096;
// The name as its cell shows it: unchanged up to `length` characters.
QString sendeTabelleShownName(const QString &name, qsizetype length = kSendeTabelleShownNameLength);

// A date and time of a row ("dd.MM.yyyy HH:mm" or "dd.MM.yyyy HH:mm:ss") as its cell shows it:
// the date with a two-digit year over the time, so the three time columns stay narrow; a year
// not of this century (by the program's clock) keeps its four digits, and the end of a permanent
// sending reads sendeTabelleWithoutEndText(). Any other text comes back unchanged.
QString sendeTabelleShownDateTime(const QString &text);
// "∞": the end of a permanent sending as the send list (and the client letter) shows it.
QString sendeTabelleWithoutEndText();

// The text a time column shows for a stored time that cannot be read.
QString sendeTabelleUnreadableTimeText();

// The row of a document read by the send list ("sendeDaten" with the reader's "fileName",
// "path" and "fileInfo_birthTime"); false when "sendeDaten" is missing or no object. Times are
// the moments the file names, shown in the local time of where the program runs; a time that
// cannot be read shows sendeTabelleUnreadableTimeText().
bool sendeTabelleRowFromDocument(const QJsonObject &document, SendeTabelleRow *row);

// The weekday lines ("Mo" .. "So"), "täglich 24h" and "Täglicher Zeitraum:" with the daily
// windows, each line ending in a line break.
QString sendeTabelleScheduleSummary(const QJsonObject &sendeDaten);
