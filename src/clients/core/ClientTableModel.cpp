#include "clients/core/ClientTableModel.h"

#include "clients/core/ClientDatabaseSql.h"
#include "clients/core/ClientFolders.h"

#include <QScopedValueRollback>

ClientTableModel::ClientTableModel(QObject *parent, const QSqlDatabase &db)
    : QSqlTableModel(parent, db)
{
}

void ClientTableModel::fetchAllRows()
{
    while (canFetchMore())
        fetchMore();
}

bool ClientTableModel::select()
{
    bool ok = false;
    ++m_selectCount;
    {
        const QScopedValueRollback<bool> selecting(m_selecting, true);
        ok = QSqlTableModel::select();
        if (ok)
            fetchAllRows();
    }
    emit selectFinished();
    return ok;
}

bool ClientTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (index.isValid() && role == Qt::EditRole) {
        const int vornameColumn = fieldIndex(QStringLiteral("Vorname"));
        const int nachnameColumn = fieldIndex(QStringLiteral("Nachname"));
        if (index.column() == vornameColumn || index.column() == nachnameColumn) {
            QString vorname = this->index(index.row(), vornameColumn).data(Qt::EditRole).toString();
            QString nachname = this->index(index.row(), nachnameColumn).data(Qt::EditRole).toString();
            (index.column() == vornameColumn ? vorname : nachname) = value.toString();
            QString error;
            if (ClientFolders::clientFolderPath(nachname, vorname, &error).isEmpty()) {
                emit editRefused(error);
                return false;
            }
        }
    }
    return QSqlTableModel::setData(index, value, role);
}

QString ClientTableModel::nameFilter(const QString &searchText)
{
    QString text = searchText;
    text.remove(QChar(0));  // a NUL would cut the statement short
    if (text.isEmpty())
        return {};
    using ClientDatabaseMigration::quoteSqlIdentifier;
    const QString pattern = ClientDatabaseMigration::quoteSqlLiteral(QLatin1Char('%') + text + QLatin1Char('%'));
    return QStringLiteral("%1 LIKE %2 OR %3 LIKE %2")
        .arg(quoteSqlIdentifier(QStringLiteral("Vorname")), pattern, quoteSqlIdentifier(QStringLiteral("Nachname")));
}
