#pragma once

#include <QString>

// The files and folders that every maintenance call on the client database works with.
struct ClientDatabasePaths
{
    QString databasePath;    // the active database file
    QString backupRoot;      // chosen backup folder (cleaned); empty means the default root
    QString clientsFolder;   // <Documents>/Qivo/Clients
    QString autosaveFolder;  // <Documents>/Qivo/Ablagen/Automatische Speicherungen
    QString draftsFolder;    // <Documents>/Qivo/Ablagen/Drafts

    // The paths of the data folder, with the given backup folder (cleaned; blank stays empty).
    static ClientDatabasePaths forDataFolder(const QString &backupRoot = QString());
};

// <Documents>/Qivo/Settings/Clients_Database.db
QString clientDatabaseFilePath();
