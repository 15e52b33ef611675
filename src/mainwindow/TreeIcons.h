#pragma once

#include <QIcon>

// The icons of folder and database items in the program's database trees, and the data roles
// of their items: the item's full path and its number of databases.
inline constexpr int kPathRole = Qt::UserRole;
inline constexpr int kCountRole = Qt::UserRole + 1;

inline QIcon treeFolderIcon()
{
    static const QIcon icon(QStringLiteral(":/icons/tree_folder.svg"));
    return icon;
}

inline QIcon treeDatabaseIcon()
{
    static const QIcon icon(QStringLiteral(":/icons/tree_database.svg"));
    return icon;
}
