#pragma once

#include <QIcon>

// The icons of folder and database items in the program's database trees.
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
