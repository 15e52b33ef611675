#pragma once

#include "imageanalysis/core/RegionImageStats.h"

#include <QList>

// The chain that turns the raw region values of an analysis into the mapped values every
// drawing reads: manual groups, image-guided grouping, distribution transform. Values are read
// per mille (permilleOfValue); an entry a stage rewrites holds 0..1000, the others keep the raw
// number. A region without value (-1) passes every stage unchanged and is left out of the
// means, sums, sorts and counts of the stages.

// The pipeline options of the analysis panel.
struct ValuePipelineOptions
{
    bool mgEnabled = true;  // manual groups
    int mgStrength = 100;   // 0..100, pull toward the group mean
    bool vgEnabled = false;  // image-guided grouping
    int vgMethod = 0;        // 0 similarity smoothing, 1 clusters
    int vgStrength = 30;     // 0..100
    int vgSigmaLevel = 2;    // 1 fine, 2 medium, 3 coarse
    int vgK = 4;             // 2..10 clusters
    int dtTransform = 0;  // 0 none, 1 gamma, 2 softmax, 3 top-N, 4 z-score, 5 rank spreading
    int dtParam = 20;     // 10..100, parameter of gamma, softmax and z-score
    int dtTopN = 1;       // 1..20, N of the top-N filter, K of the rank spreading
};

// What the chain reads of the open template.
struct ValuePipelineInput
{
    int regionCount = 0;
    QList<int> regionGroupIds;  // RegionData::groupId of each region; a group when > 0
    bool templateHasGroups = false;  // the template's group list is not empty
    // The grouping statistics of the regions (TemplatePictureStats::regionStats); null when
    // the template picture does not decode, which skips image-guided grouping.
    const QList<RegionImageStats> *regionStats = nullptr;
};

// The mapped values of `rawValues` through the chain. The caller keeps its mapped values as
// they are when `rawValues` is empty.
QList<int> runValuePipeline(const QList<int> &rawValues, const ValuePipelineOptions &options,
                            const ValuePipelineInput &input);

// Stage 1: each region of a group (group id > 0) moves toward its group's mean by
// mgStrength / 100; the others keep their entry. Unchanged without groups.
QList<int> applyManualGroups(const QList<int> &values, const QList<int> &regionGroupIds,
                             bool templateHasGroups, int mgStrength);

// Stage 2: similarity smoothing or clusters (ImageGuidedGrouping) with vgStrength / 100.
QList<int> applyImageGuidedGrouping(const QList<int> &values, const ValuePipelineOptions &options,
                                    const QList<RegionImageStats> &regionStats);

// Stage 3: reshapes the spread of all values by dtTransform.
QList<int> applyDistributionTransform(const QList<int> &values, int dtTransform, int dtParam,
                                      int dtTopN);

// Rank spreading: the K = min(count, dtTopN) largest values get the classes 500 / K,
// 1500 / K, ... in descending order of their values; every other region has no value.
QList<int> assignDtClasses(const QList<int> &values, int dtTopN);

// The percent (0..100) of a value with the value correction (-1000..1000 per mille) added
// before clamping. Callers ask hasAnalysisValue first.
double mapRawValueToPercent(int value, int valueCorrection);
