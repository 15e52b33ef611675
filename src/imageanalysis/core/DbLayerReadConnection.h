#pragma once

#include <QSqlDatabase>
#include <QString>

// A read-only SQLite connection to one remedy database for the span of one read. The file is
// opened with "QSQLITE_OPEN_READONLY", so a missing file is not created, waits only a moment
// for a file another program holds (DatabaseLock), and is opened only when it is a
// regular file (a FIFO or a device is never opened); the connection is
// closed and removed when the object goes, whatever the outcome of the read.
class DbLayerReadConnection
{
public:
    DbLayerReadConnection(const QString &connectionName, const QString &path);
    ~DbLayerReadConnection();
    DbLayerReadConnection(const DbLayerReadConnection &) = delete;
    DbLayerReadConnection &operator=(const DbLayerReadConnection &) = delete;

    bool isOpen() const;
    QSqlDatabase database() const;

    // The next name "<prefix><n>" of a process-wide counter of the prefix's own; the first name
    // of a prefix ends in 1.
    static QString nextName(const QString &prefix);

private:
    QString m_name;
    bool m_open = false;
};
