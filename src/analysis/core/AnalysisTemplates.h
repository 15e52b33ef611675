#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// The three stores of named presets of the analysis page: database selections
// (Settings/Templates_Databases.json), focus texts (Templates/Templates_Fokustexte.json) and
// send texts (Templates/Templates_Sendetexte.json). Each is one JSON object, template name to
// template; it is read anew for every use and written whole.
namespace AnalysisTemplates {

enum class Store { Databases, FocusTexts, SendTexts };

QString filePath(Store store);

// The file's top-level object. A file that cannot be opened gives an empty object and the
// warning "Couldn't open save file." with the store's number (17 databases, 18 focus texts,
// none for send texts). A database file that is not a JSON object gives an empty object and
// "Invalid JSON document"; the text stores give whatever object the document holds.
QJsonObject load(Store store);

// True when the store's file exists but cannot be read or holds something other than blanks
// that is not a JSON object. Such a send-text file reads as empty and is never overwritten, so
// the templates in it are not lost by the next save or delete.
bool hasUnreadableFile(Store store);
// True when the store's file is there but is not read at all: a FIFO, a folder, a file past the
// settings limit or one that cannot be opened. No store's file of that kind is overwritten.
bool isRefusedUnread(Store store);

// Writes the object whole, indented, replacing the file atomically; the folder is created
// when missing. When the file cannot be written, when isRefusedUnread() reports it, or it is
// a send-text file that hasUnreadableFile() reports, the warning `failureLog` is logged and
// the old file stays; `error` then names the file and the reason.
bool write(Store store, const QJsonObject &object, const QString &failureLog, QString *error = nullptr);

// One member of a database template: a database path and, for a database of which only some
// entries are picked, their row IDs.
struct Member
{
    QString path;
    QSet<int> rowIds;
};

// A string member gives a path without row IDs; an object member its "path" and the
// non-negative integers of "rowIds"; anything else an empty path.
Member readMember(const QJsonValue &value);
// The members of a template in the order of `memberNames`.
QList<Member> readMembers(const QJsonObject &templateObject, const QStringList &memberNames);

// The canonical path of an existing file, else its absolute path; empty stays empty.
QString canonicalOrAbsolute(const QString &path);

// The member stored for a ticked database: the path as the tree holds it when no picked set
// is stored; with a picked set the canonical path, as an object with the ascending "rowIds"
// when the set is not empty.
QJsonValue databaseMember(const QString &path, bool hasSubset, const QSet<int> &subset);

// The first member that names the leaf's path: equal paths, or, for a member with row IDs,
// equal canonical forms. Null when none does.
const Member *matchingMember(const QList<Member> &members, const QString &leafPath);

} // namespace AnalysisTemplates
