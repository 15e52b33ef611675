#pragma once

#include "imageanalysis/core/AnalysePreset.h"
#include "imageanalysis/core/DbLayerPoolEntry.h"

#include <QList>
#include <QString>
#include <QStringList>

// What applying a preset does to the database layer's pool when the preset holds databases.
struct AnalysePresetPool
{
    bool replacesPool = false;  // false: the preset holds no database, the pool stays as it was
    QList<DbLayerPoolEntry> pool;  // every database of the preset, each drawing resultsPerDatabase
    int resultsPerDatabase = 3;  // the first database's count, clamped to 1..99
    int regionTargetCount = 0;
    QStringList missingNames;  // databases that cannot be used: their names, else their paths
};

// A database of the pool can be read: an existing regular file with the suffix ".pro" (any
// case). Nothing else is ever opened, so a missing path creates no file.
bool isUsablePoolDatabase(const QString &path);

// The pool a preset brings. Databases that cannot be used stay in the pool and are named in
// missingNames, for the warning after applying.
AnalysePresetPool analysePresetPool(const AnalysePreset &preset);
