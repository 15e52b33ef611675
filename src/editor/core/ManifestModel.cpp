#include "editor/core/ManifestModel.h"

#include "databases/core/ProDatabaseFormat.h"
#include "databases/core/TextRepair.h"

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
