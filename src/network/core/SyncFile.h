#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

// One file of the cloud sync: an entry of the account's file list on the server, a file found
// on this device, or the merged view of both. A plain value record, passed by value through
// the sync centre's and the transfer workers' slots.
struct SyncFile
{
    QString created;       // local files: birth time in Qt::TextDate; empty for cloud entries
    QString lastModified;  // "yyyy-MM-dd hh:mm:ss", local time
    QString fileName;      // name with extension, no folder
    QString baseName;      // QFileInfo::baseName of fileName (text before the first dot)
    QByteArray data;       // content held in memory for an upload body; the upload workers stream files instead
    QString action;        // "download", "upload", "archive", "remove", "factoryDatabase", "communityDatabase"
    QString location;      // translated "Cloud", "Local" or "Cloud / Local"
    QString comparison;    // translated sync state
    QString typeLabel;     // translated "Database", "Analysis", "Broadcast" or "archive"
    QString type;          // cloud entries: the server's category folder
    QString path;          // cloud: the server-side path; local: the absolute file path

    // The time format of every "lastModified", sent or received.
    static QString timeFormat() { return QStringLiteral("yyyy-MM-dd hh:mm:ss"); }
    // `lastModified` read as a local time; invalid when it does not fit the format.
    QDateTime lastModifiedTime() const;
    static QDateTime parseTime(const QString &text);
    static QString formatTime(const QDateTime &time);

    // Registers SyncFile and QList<SyncFile> with the meta-object system (idempotent).
    static void registerMetaTypes();
};

Q_DECLARE_METATYPE(SyncFile)
