#pragma once

#include <QByteArray>
#include <QString>

// One entry of a remedy database placed on a region.
struct DbLayerEntry
{
    QString databasePath;  // the .pro file the entry comes from
    int id = -1;  // the row's ID; -1 when the entry stands for no row
    QString name;  // column1, or the row's own column3 when column1 is empty
    QString description;  // column2
    QString sendText;  // column3, or the information row's column3 when the row's is empty
    QByteArray picture;  // encoded picture bytes, empty when the entry has none
};
