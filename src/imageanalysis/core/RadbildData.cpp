/*
 * Hands out ids for groups and shared annotations and resets the analysis settings. Both add
 * methods lift their counter past the ids in use first, and removing a group also clears the
 * regions' references to it.
 */
#include "imageanalysis/core/RadbildData.h"

#include <algorithm>

void RadbildData::resetAnalysisState()
{
    const RadbildData fresh;
    // Taken from a fresh document, so a changed initialiser in the struct carries over here.
    displayMode = fresh.displayMode;
    symbolEntries.clear();
    colorEntries.clear();
    showLabels = fresh.showLabels;
    showLegend = fresh.showLegend;
    legendTitle.clear();
    legendFontSize = fresh.legendFontSize;
    legendPreview = fresh.legendPreview;
    legendColorFromSystem = fresh.legendColorFromSystem;
    legendBackgroundColor = QColor();
    legendBackgroundAlpha = fresh.legendBackgroundAlpha;
    legendScenePos = fresh.legendScenePos;
    databaseLayer = DatabaseLayerSettings();
}

int RadbildData::addRegionGroup(RegionGroup group)
{
    // A counter of 2 with groups 1 and 5 becomes 6: the new group gets 6 and 7 comes next.
    for (const RegionGroup &existing : std::as_const(groups))
        nextGroupId = std::max(nextGroupId, existing.id + 1);
    nextGroupId = std::max(nextGroupId, 1);
    group.id = nextGroupId++;
    groups.append(group);
    return group.id;
}

bool RadbildData::removeRegionGroup(int id)
{
    if (id <= 0)
        return false;
    const qsizetype removed = groups.removeIf([id](const RegionGroup &group) { return group.id == id; });
    if (removed == 0)
        return false;
    // Regions know their group by id alone; a leftover id would point at nothing.
    for (RegionData &region : regions) {
        if (region.groupId == id)
            region.groupId = -1;
    }
    return true;
}

int RadbildData::addSharedAnnotation(SharedAnnotation annotation)
{
    for (const SharedAnnotation &existing : std::as_const(sharedAnnotations))
        nextSharedAnnotationId = std::max(nextSharedAnnotationId, existing.id + 1);
    nextSharedAnnotationId = std::max(nextSharedAnnotationId, 1);
    annotation.id = nextSharedAnnotationId++;
    sharedAnnotations.append(annotation);
    return annotation.id;
}
