#pragma once

#include <QByteArray>
#include <QString>

// One entry of a remedy database placed on a region.
struct DbLayerEntry
{
    QString databasePath;
    int id = -1;
    QString name;
    QString text;
    QString description;
    QByteArray picture;  // encoded picture bytes, empty when the entry has none
};
