/*
 * Turns the databases stored in a preset into a replacement for the database layer's pool and
 * checks each path on disk, without opening the files.
 */
#include "imageanalysis/core/AnalysePresetPool.h"

#include <QFileInfo>

#include <algorithm>

bool isUsablePoolDatabase(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isFile() && info.suffix().compare(QLatin1String("pro"), Qt::CaseInsensitive) == 0;
}

AnalysePresetPool analysePresetPool(const AnalysePreset &preset)
{
    AnalysePresetPool result;
    if (preset.dbDatabases.isEmpty())
        return result;
    result.replacesPool = true;
    // The first entry's count counts for all: stored counts 5 and 8 give 5 for both, 0 becomes 1.
    result.resultsPerDatabase = std::clamp(preset.dbDatabases.first().resultCount, 1, 99);
    result.regionTargetCount = preset.dbRegionTargetCount;
    for (const DbLayerPoolEntry &database : preset.dbDatabases) {
        result.pool.append({database.path, database.name, result.resultsPerDatabase});
        if (!isUsablePoolDatabase(database.path))
            result.missingNames.append(database.name.isEmpty() ? database.path : database.name);
    }
    return result;
}
