#pragma once

#include <QString>
#include <QStringList>

// The names (column1) and send texts (column3) of the entry table of a remedy database, in the
// table's row order and with the database's information row first, for the manual choice of
// entries. The file is opened read-only under a connection of its own that is removed again;
// a file that cannot be opened, has no table or cannot be queried gives empty lists.
struct ManualSendColumns
{
    QStringList names;
    QStringList texts;
};

ManualSendColumns readManualSendColumns(const QString &path);
