#include "imageanalysis/core/DbLayerReadConnection.h"

#include "app/core/DatabaseLock.h"
#include "databases/core/ProDatabaseFormat.h"

#include <QHash>

DbLayerReadConnection::DbLayerReadConnection(const QString &connectionName, const QString &path)
    : m_name(connectionName)
{
    // A file another program holds is refused after a moment's wait, never after seconds.
    QSqlDatabase db = DatabaseLock::addConnection(m_name, path, true);
    // The paths come from presets and templates: SQLite would wait for ever on a FIFO there, so
    // only a regular file is opened.
    m_open = isExistingRegularFile(path) && db.open();
}

DbLayerReadConnection::~DbLayerReadConnection()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

bool DbLayerReadConnection::isOpen() const
{
    return m_open;
}

QSqlDatabase DbLayerReadConnection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

QString DbLayerReadConnection::nextName(const QString &prefix)
{
    static QHash<QString, int> counters;
    return prefix + QString::number(++counters[prefix]);
}
