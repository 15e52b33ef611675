#pragma once

#include <QString>
#include <QVariant>

class QSqlDatabase;

// The information row (ID 1) of a remedy database as the database preview shows it: its
// description (column2) and its picture bytes (bilder).

struct PreviewInfoCell
{
    enum Status {
        NotOpen,  // the file is missing or does not open
        NoTable,  // the database lists no table
        Read,     // the cell was asked for; `value` is null when there is no row 1
        InUse,    // another program holds the file: it is whole, but cannot be read now
    };
    Status status = NotOpen;
    int tableCount = 0;
    QVariant value;
    QString error;  // the failed query's error, when it failed
};

// Reads one cell of the information row of the first table of the file at `path`, under its
// own read-only connection "QivoCamDb_" + a new UUID.
PreviewInfoCell readPreviewInfoCell(const QString &path, const QString &column);

// Reads `column` of the row with ID 1 of `table`. The table must be one of the database's
// tables and the column one of its columns: both are checked against the database and quoted
// as identifiers, so a name read from a file cannot change the statement. False with an error
// text otherwise, or when the query fails; a missing row gives true and a null value.
bool readInfoRowCell(const QSqlDatabase &db, const QString &table, const QString &column, QVariant *value,
                     QString *error);

// The description as shown: repaired, and empty while it still holds the placeholder
// "DB_Beschreibung" of a new database.
QString previewDescriptionText(const QVariant &value);
