#include "editor/core/ManifestModel.h"

#include "app/core/DatabaseLock.h"
#include "app/core/SqlFailure.h"
#include "databases/core/ProDatabaseFormat.h"
#include "databases/core/TextRepair.h"

#include <QSqlError>

ManifestModel::ManifestModel(QObject *parent, const QSqlDatabase &db)
    : QSqlTableModel(parent, db)
{
}

ManifestModel::~ManifestModel() = default;

QVariant ManifestModel::data(const QModelIndex &index, int role) const
{
    const QVariant value = QSqlTableModel::data(index, role);
    if ((role == Qt::DisplayRole || role == Qt::EditRole) && value.typeId() == QMetaType::QString)
        return repairMojibake(value.toString());
    return value;
}

Qt::ItemFlags ManifestModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (index.column() < 6)
        result |= Qt::ItemIsEditable;
    return result;
}

bool ManifestModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return QSqlTableModel::setData(index, value, role);
    const QVariant before = QSqlTableModel::data(index, role);
    const bool unchanged = value == before && value.isNull() == before.isNull();
    setLastError(QSqlError());
    if (QSqlTableModel::setData(index, value, role)) {
        // A value the model only holds for now (a new row filled field by field) is no stored one.
        if (!unchanged && !isDirty(index))
            emit stored();
        return true;
    }
    const QSqlError error = lastError();
    if (!error.isValid())
        return false;  // a cell that cannot be edited
    // The edited value stays in the model's cache until it is taken back; the row is then read
    // from the file again. A file another program holds would refuse that read too, after the
    // same wait: the row the model held before the edit is what the file holds.
    revertRow(index.row());
    const bool inUse = DatabaseLock::isLocked(error);
    if (!inUse)
        selectRow(index.row());
    emit storeFailed(index.row(), index.column(), SqlFailure::reasonText(error, database()), inUse, value);
    return false;
}

QString ManifestModel::selectStatement() const
{
    if (tableName().isEmpty())
        return QString();
    QString statement = QStringLiteral("SELECT ID, column1, column2, column3, column4, column5, filename FROM ")
                      + quoteIdentifier(tableName());
    if (!filter().isEmpty())
        statement += QStringLiteral(" WHERE ") + filter();
    const QString orderBy = orderByClause();
    if (!orderBy.isEmpty())
        statement += QLatin1Char(' ') + orderBy;
    return statement;
}
