#pragma once

#include <QString>

class QSqlDatabase;
class QSqlError;

// Why a statement on an SQLite database failed, in the German words the file writes use
// (FileWriting::reasonText): a full disk, a read-only database file, a folder that refuses the
// files SQLite makes beside the database (journal, log, the log's index), no permission, a
// database another program uses, a damaged database. What refuses is named: the folder where
// the folder refuses, the file where the file refuses. The text of Qt's driver ("Unable to fetch
// row", in German "Der Datensatz konnte nicht abgeholt werden"), which names no reason, is never
// part of it; a reason without German words keeps SQLite's own text after a German lead.
namespace SqlFailure {

// `databasePath` is the file the statement ran on: a failed write of the disk is asked there
// for its cause (FileWriting::refusalReason), which SQLite reports as a mere I/O error.
QString reasonText(const QSqlError &error, const QString &databasePath = QString());
// The same, the path taken from the connection.
QString reasonText(const QSqlError &error, const QSqlDatabase &db);

// What refused when SQLite could not make or use the files it keeps beside a database (its
// journal, its write-ahead log and the log's index): the database file itself is not at fault.
enum class BesideRefusal {
    None,    // another reason, or the database file itself
    Folder,  // the folder, or a file beside the database, refuses (no permission)
    Disk,    // the disk refuses bytes there (full, or a size limit)
};
BesideRefusal besideRefusal(const QSqlError &error, const QString &databasePath);

// "der Ordner „…“ ist schreibgeschützt" when the folder of the database takes no new file now
// (no permission), found by trying; empty when it takes one or refuses for another reason.
QString folderRefusalText(const QString &databasePath);

} // namespace SqlFailure
