#pragma once

#include "imageanalysis/core/DatabaseLayerSettings.h"
#include "imageanalysis/core/FreeTextData.h"
#include "imageanalysis/core/RegionData.h"
#include "imageanalysis/core/RegionGroup.h"
#include "imageanalysis/core/SharedAnnotation.h"
#include "imageanalysis/core/SystemEntries.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>

// The image template document. Positions and point lists are pixels of the template's
// background picture (the editor's scene coordinates); an unset colour is an invalid QColor.
// Elements refer to one another only by id: ids are positive, -1 means none.
//
// The fields up to `freeTexts` are the template proper, stored in the template file; the
// rest is the analysis state of the open template, never stored.
struct RadbildData
{
    int version = 1;  // below 1: not a valid template
    QString projectId;  // a UUID without braces
    QString displayName;
    QList<RegionGroup> groups;
    int nextGroupId = 1;
    QList<SharedAnnotation> sharedAnnotations;
    int nextSharedAnnotationId = 1;
    QString imagePath;
    QByteArray imageData;  // the background picture as the Base64 text of a PNG file
    QList<RegionData> regions;
    QList<FreeTextData> freeTexts;

    QString displayMode = QStringLiteral("color");  // "color", "symbol" or "database"
    QList<SymbolSystemEntry> symbolEntries;
    QList<ColorSystemEntry> colorEntries;
    bool showLabels = true;
    bool showLegend = false;
    QString legendTitle;
    int legendFontSize = 0;  // 0: automatic
    bool legendPreview = true;
    bool legendColorFromSystem = true;
    QColor legendBackgroundColor;
    int legendBackgroundAlpha = 235;  // 0..255
    QPointF legendScenePos;
    DatabaseLayerSettings databaseLayer;

    // Sets the analysis state back to that of a new document; the template proper stays.
    void resetAnalysisState();

    // Appends the group under the next group id and raises the counter; returns the id. The
    // counter is first lifted above every id in use, so a template read with a counter that
    // lags behind its groups still gets a fresh id.
    int addRegionGroup(RegionGroup group);
    // Removes the group with the id and takes its regions out of it (their groupId becomes
    // -1); the counter stays, so the id is not given again. False when there is no such group.
    bool removeRegionGroup(int id);
    // Appends the annotation under the next shared annotation id, raising that counter in the
    // same way; returns the id.
    int addSharedAnnotation(SharedAnnotation annotation);
};
