#pragma once

#include "imageanalysis/core/DatabaseLayerSettings.h"
#include "imageanalysis/core/DbLayerOverlayData.h"

#include <QList>
#include <QPointF>
#include <QSet>
#include <QSizeF>
#include <QString>

#include <functional>

// Short texts and keys of the remedy-database entries that the database display mode of the
// image analysis places on regions.

// The key of a database file: its path relative to the databases root with "/" between the
// folders, or its bare file name when it lies outside the root; a trailing ".pro" (any case)
// is dropped. Sub/Kräuter.pro below the root gives "Sub/Kräuter".
QString databaseKeyForProFile(const QString &databasesRoot, const QString &filePath);

// The trimmed title followed by the key of its database (below Qivo/Databases) in
// parentheses, after a blank or on a new line. A blank title gives an empty text, an empty
// key the trimmed title alone.
QString appendDatabaseSuffix(const QString &databasePath, const QString &title, bool onNewLine);

// The trimmed name, or the trimmed description when the name is blank.
QString dbEntryTitle(const DbLayerEntry &entry);

// Name and description on two lines; one alone when the other is blank or both are equal.
QString dbEntryDetailText(const DbLayerEntry &entry);

// A short headline: the trimmed text up to its first " - ", else up to a comma within its
// first 80 characters, else the whole trimmed text.
QString dbEntryHeadline(const QString &text);

// The position of the region among the regions of the database results, or -1.
int dbResultIndexForRegion(const QList<int> &dbLayerResultRegions, int region);

// What the analysis view shows of the database results.
struct DbResultDisplay
{
    int displayMode = 0;  // 2: database display mode
    bool mergeLabelsWithResults = false;  // labels are merged into the database overlays
    bool showLabels = true;
    bool showEntryImages = true;
    bool showEntryText = true;
    int regionCount = 0;
};

// The regions whose database overlay shows something while labels are merged into the
// overlays: an entry picture (when shown), an entry title (when shown) or the region's label.
// `effectiveRegionLabel` gives the label a region shows.
QSet<int> regionsWithDbOverlayContent(const DbResultDisplay &display, const QList<DbLayerEntry> &results,
                                      const QList<int> &resultRegions,
                                      const std::function<QString(int)> &effectiveRegionLabel);

// The regions whose database overlay shows an entry picture.
QSet<int> regionsWithDbPicture(const DbResultDisplay &display, const QList<DbLayerEntry> &results,
                               const QList<int> &resultRegions);

// Where the automatic layout of the database overlays starts from: one record per overlay box.
struct DbOverlayLayoutAnchor
{
    int region = -1;
    QPointF anchor;  // the mean of the region's points
    QSizeF boxSize;
    double markerRadius = 0.0;  // all in scene units
};

// The anchors of the overlay boxes whose size has been measured, in the boxes' order.
QList<DbOverlayLayoutAnchor> dbOverlayLayoutAnchors(const QList<DbLayerOverlayData> &boxes);
