#pragma once

#include <QSqlDatabase>
#include <QString>

// A new SQLite database built in a hidden temporary file beside its path
// (FileWriting::temporaryPathFor) and given its name only when it is whole. Until then the name
// stays free, or keeps the old file when the new one is to replace it; a failure, a cancel or a
// program stopped half-way leaves no half-made database under the name (what a killed program
// left is cleared at the next start, ImportReplacement::removeLeftovers).
class NewDatabaseFile
{
public:
    NewDatabaseFile(const QString &path, const QString &connectionName);
    // Discards a file that was not committed and removes the connection.
    ~NewDatabaseFile();
    NewDatabaseFile(const NewDatabaseFile &) = delete;
    NewDatabaseFile &operator=(const NewDatabaseFile &) = delete;

    // Opens the connection on the temporary file. False with the reason.
    bool open();
    QSqlDatabase database() const;

    // What happens to a file found under the name at commit().
    enum class Existing {
        Refuse,   // it stays, and the new database is discarded
        Replace,  // the new database replaces a regular file (anything else stays); its journals
                  // are settled into it first, so that SQLite never applies one to the new file
    };
    // Closes the connection, puts the file on the disk and gives it its name in one rename.
    // False with the reason; the temporary file is gone then.
    bool commit(Existing existing = Existing::Refuse);
    // Closes the connection and removes the temporary file with its journal.
    void discard();

    // The German reason of the last failure ("Die Datei „…“ konnte nicht gespeichert werden: …"
    // for the commit, the reason alone for a failed open).
    QString reason() const { return m_reason; }
    QString path() const { return m_path; }

private:
    void closeConnection();

    QString m_path;
    QString m_temporary;
    QString m_connection;
    QString m_reason;
    bool m_committed = false;
};
