/*
 * Builds the texts under which database entries appear on regions and decides which regions show
 * an overlay or a picture and which boxes give a layout anchor. Results and their regions are
 * parallel lists matched by position. The functions keep no state; apart from their arguments they
 * read only the databases folder, which the suffix needs.
 */
#include "imageanalysis/core/DatabaseEntryTexts.h"

#include "app/core/AppPaths.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

QString databaseKeyForProFile(const QString &databasesRoot, const QString &filePath)
{
    QString key = QDir(databasesRoot).relativeFilePath(filePath);
    key.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A file outside the root comes back with a leading ../ or, from another drive, as an absolute
    // path, and both fall back to the file name. With root C:/Db, C:/Other/A.pro becomes A.pro
    // here and A below.
    if (key.startsWith(QLatin1String("../")) || !QDir::isRelativePath(key))
        key = QFileInfo(filePath).fileName();
    if (key.endsWith(QLatin1String(".pro"), Qt::CaseInsensitive))
        key.chop(4);
    return key;
}

QString appendDatabaseSuffix(const QString &databasePath, const QString &title, bool onNewLine)
{
    const QString trimmed = title.trimmed();
    if (trimmed.isEmpty())
        return trimmed;
    const QString key = databaseKeyForProFile(AppPaths::folder(AppPaths::Folder::Databases), databasePath);
    // A file called just ".pro" leaves an empty key; without this test the title would end in
    // empty parentheses.
    if (key.isEmpty())
        return trimmed;
    return trimmed + (onNewLine ? QStringLiteral("\n(") : QStringLiteral(" (")) + key + QLatin1Char(')');
}

QString dbEntryTitle(const DbLayerEntry &entry)
{
    const QString name = entry.name.trimmed();
    return name.isEmpty() ? entry.description.trimmed() : name;
}

QString dbEntryDetailText(const DbLayerEntry &entry)
{
    const QString name = entry.name.trimmed();
    const QString description = entry.description.trimmed();
    if (name.isEmpty() || description.isEmpty())
        return name.isEmpty() ? description : name;
    if (name == description)
        return name;
    return name + QLatin1Char('\n') + description;
}

QString dbEntryHeadline(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return trimmed;
    const qsizetype dash = trimmed.indexOf(QLatin1String(" - "));
    // The dash wins even over an earlier comma and has no length limit: "Arnica, D6 - drops" gives
    // "Arnica, D6".
    if (dash >= 1)
        return trimmed.left(dash).trimmed();
    const qsizetype comma = trimmed.indexOf(QLatin1Char(','));
    if (comma >= 1 && comma <= 80)
        return trimmed.left(comma).trimmed();
    return trimmed;
}

int dbResultIndexForRegion(const QList<int> &dbLayerResultRegions, int region)
{
    return int(dbLayerResultRegions.indexOf(region));
}

QSet<int> regionsWithDbOverlayContent(const DbResultDisplay &display, const QList<DbLayerEntry> &results,
                                      const QList<int> &resultRegions,
                                      const std::function<QString(int)> &effectiveRegionLabel)
{
    QSet<int> regions;
    if (display.displayMode != 2 || !display.mergeLabelsWithResults || !display.showLabels
        || results.isEmpty() || resultRegions.isEmpty()) {
        return regions;
    }
    // The shorter list bounds the loop, so a result without a region, or a region without a
    // result, is ignored.
    const qsizetype n = std::min(results.size(), resultRegions.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int region = resultRegions.at(i);
        if (region < 0 || region >= display.regionCount)
            continue;
        const DbLayerEntry &entry = results.at(i);
        // One reason is enough, and the label callback is asked only when picture and title give
        // none. An entry with nothing but a description counts as titled, because dbEntryTitle
        // falls back to it.
        if ((display.showEntryImages && !entry.picture.isEmpty())
            || (display.showEntryText && !dbEntryTitle(entry).isEmpty())
            || (effectiveRegionLabel && !effectiveRegionLabel(region).isEmpty())) {
            regions.insert(region);
        }
    }
    return regions;
}

QSet<int> regionsWithDbPicture(const DbResultDisplay &display, const QList<DbLayerEntry> &results,
                               const QList<int> &resultRegions)
{
    QSet<int> regions;
    if (display.displayMode != 2 || results.isEmpty() || !display.showEntryImages)
        return regions;
    const qsizetype n = std::min(results.size(), resultRegions.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int region = resultRegions.at(i);
        if (region >= 0 && region < display.regionCount && !results.at(i).picture.isEmpty())
            regions.insert(region);
    }
    return regions;
}

QList<DbOverlayLayoutAnchor> dbOverlayLayoutAnchors(const QList<DbLayerOverlayData> &boxes)
{
    QList<DbOverlayLayoutAnchor> anchors;
    for (const DbLayerOverlayData &box : boxes) {
        if (!box.measured)
            continue;
        // The braces fill the record by position, so this order must follow the struct's fields;
        // pictureSize goes into markerRadius.
        anchors.append({box.regionIndex, box.anchor, box.size, box.pictureSize});
    }
    return anchors;
}
