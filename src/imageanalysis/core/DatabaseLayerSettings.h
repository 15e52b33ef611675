#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One remedy database of the database layer's pool.
struct DbLayerPoolEntry
{
    QString path;  // the .pro file
    QString name;
    int resultCount = 3;  // entries drawn from this database per analysis
};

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

// The settings of the database layer as the open template carries them.
struct DatabaseLayerSettings
{
    QList<DbLayerPoolEntry> databases;
    int regionTargetCount = 0;  // 0: all regions
    QList<DbLayerEntry> entries;
    QList<int> regionIndexes;  // the region of each drawn entry
    bool showEntryImages = true;
    bool showEntryText = true;
};
