#pragma once

#include <QStringList>

// What the database checker found in one .pro file.
enum DbCheckFlag : qint32 {
    NotSqliteFile = 0x001,
    CannotOpen = 0x002,
    Damaged = 0x004,
    ReadOnly = 0x008,
    NoTable = 0x010,
    MissingColumns = 0x020,
    MissingIdColumn = 0x040,
    NoEntries = 0x080,
    SameFileName = 0x100,  // computed from the scanned names, never stored
    Locked = 0x200,
};

struct DbCheckResult
{
    qint32 flags = 0;
    QStringList messages;  // one text per finding, in the order found

    void add(DbCheckFlag flag, const QString &message = QString())
    {
        flags |= flag;
        if (!message.isEmpty())
            messages << message;
    }
};

// The section of the checker window a finding belongs in, by what the user can do about it.
enum class DbCheckSection {
    Repair,  // readable, can be repaired without losing data
    Delete,  // damaged, can only be deleted
    Notes,   // readable with notes; may be deleted or kept
};

inline DbCheckSection dbCheckSectionFor(qint32 kind)
{
    if (kind & (NotSqliteFile | CannotOpen | Damaged))
        return DbCheckSection::Delete;
    if (kind & (ReadOnly | NoTable | MissingColumns))
        return DbCheckSection::Repair;
    return DbCheckSection::Notes;
}
