#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class QFileInfo;

// The entries of a client's timeline: the names of the files the client window writes into a
// client folder, how an entry is dated and ordered, and which entries can be handed over to the
// filing area or the sending area.
namespace ClientTimeline {

// "yyyy_MM_dd___hh-mm-ss": the 21 characters every name written for the timeline begins with.
QString stampFormat();
QString stampText(const QDateTime &dateTime);

// The names the client window writes: stamp + "___QiVO_Picture.png", stamp + "___QiVO_Text.html"
// and stamp + "___Extern_" + the added file's name.
QString pictureFileName(const QDateTime &dateTime);
QString textFileName(const QDateTime &dateTime);
QString externalFileName(const QDateTime &dateTime, const QString &sourceFileName);

// The date of an entry: the leading stamp of its name, or its modification time cut to whole
// seconds when the name carries none.
QDateTime entryDate(const QFileInfo &entry);
// "dd.MM.yyyy   hh:mm", as the timeline shows it.
QString displayDate(const QDateTime &dateTime);
// "yyyy-MM-dd___hh-mm", the hidden key the rows are sorted by.
QString sortKey(const QDateTime &dateTime);

// The folder's entries (files and folders, neither hidden ones nor "." and ".."), their names
// sorted as plain strings; an empty list for a folder that does not exist.
QStringList entryNames(const QString &folder);

// Analyses, sendings and filing-area archives get the hand-over button. Only the file name is
// looked at: a client folder whose name holds one of the markers does not give every file it.
bool offersHandOver(const QString &fileName);

} // namespace ClientTimeline
