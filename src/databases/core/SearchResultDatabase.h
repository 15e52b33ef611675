#pragma once

#include "databases/core/DatenbankForm.h"

#include <QString>

class QSqlDatabase;
class QSqlError;

// Writing databases of marked search results: the entry table "table1" with the placeholder
// information row, and one row per record (name, description, send text and a PNG picture).

// The sixteen characters a database name must not contain, in order.
QString forbiddenDatabaseNameCharacters();
// True when the name holds one of them.
bool hasForbiddenDatabaseNameCharacter(const QString &name);

// Creates "table1" and its information row in an open, empty database. These functions give
// SQLite's error as it is (SqlFailure words it for the practitioner).
bool createSearchResultTable(QSqlDatabase &db, QSqlError *error);
// The PNG bytes stored for a record: its picture, or a grey 40 by 40 square when it has none;
// empty when the picture cannot be encoded.
QByteArray searchResultPictureBytes(const DatenbankForm &record);
// Inserts one record with its picture bytes into "table1"; fails for a database whose entry
// table has another name.
bool insertSearchResultRecord(QSqlDatabase &db, const DatenbankForm &record, const QByteArray &png,
                              QSqlError *error);
