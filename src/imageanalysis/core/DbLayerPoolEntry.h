#pragma once

#include <QString>

// One remedy database of the database layer's pool.
struct DbLayerPoolEntry
{
    QString path;  // the .pro file
    QString name;
    int resultCount = 3;  // entries drawn from this database per analysis, 1..99

    friend bool operator==(const DbLayerPoolEntry &, const DbLayerPoolEntry &) = default;
};
