#pragma once

#include <QString>

class QSqlDatabase;
class QSqlError;

// Why a statement on an SQLite database failed, in the German words the file writes use
// (FileWriting::reasonText): a full disk, a read-only database file, no permission, a database
// locked by another program, a damaged database. The text of Qt's driver ("Unable to fetch
// row", in German "Der Datensatz konnte nicht abgeholt werden"), which names no reason, is never
// part of it; a reason without German words keeps SQLite's own text after a German lead.
namespace SqlFailure {

// `databasePath` is the file the statement ran on: a failed write of the disk is asked there
// for its cause (FileWriting::refusalReason), which SQLite reports as a mere I/O error.
QString reasonText(const QSqlError &error, const QString &databasePath = QString());
// The same, the path taken from the connection.
QString reasonText(const QSqlError &error, const QSqlDatabase &db);

} // namespace SqlFailure
