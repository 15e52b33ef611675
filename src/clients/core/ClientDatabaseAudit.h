#pragma once

#include "clients/core/ClientDatabasePaths.h"
#include "clients/core/ClientDatabaseRecords.h"

#include <QSqlDatabase>

// Looking at an open client database without changing it, and the client-number rule that the
// repair shares with the inspection.
namespace ClientDatabaseMigration {

// The report on an open database. Of the paths only databasePath, clientsFolder and
// autosaveFolder are used; empty folders switch their counters off.
ClientDatabaseInspection inspectClientDatabase(QSqlDatabase &db, const ClientDatabasePaths &paths);

// All rows of the client table in rowid order, with the storage class of their number.
bool readClientRows(QSqlDatabase &db, const QString &table, QList<ClientRowSnapshot> *rows, QString *error);

// The client-number rule: the row with the lowest rowid keeps a repeated number; every later
// row with that number and every row with an invalid number gets the next number above the
// largest valid one, in rowid order. Gaps are never filled; valid unique numbers never change.
bool planNumberCorrections(const QList<ClientRowSnapshot> &rows, QList<ClientNumberCorrection> *corrections,
                           QList<ClientNumberChange> *changes, QString *error);

} // namespace ClientDatabaseMigration
