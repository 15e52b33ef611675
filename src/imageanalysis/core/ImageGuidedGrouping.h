#pragma once

#include "imageanalysis/core/RegionImageStats.h"

#include <QList>

class QImage;
struct RegionData;

// Image-guided grouping: regions that look alike in the template picture are pulled toward
// each other's values. Values are read per mille (permilleOfValue); rewritten entries hold
// 0..1000. A region without value (-1) keeps it and takes no part: it adds nothing to a mean
// and does not shape the clusters. Regions without a valid statistic keep their entry too.
//
// The statistic overloads let a caller sample the picture once (TemplatePictureStats) and
// run the grouping at every slider step; the picture overloads sample anew.

// The spread of the similarity weights by sensitivity: 0.12 fine (1), 0.45 coarse (3), else 0.25.
double similaritySigmaForLevel(int level);

// The statistic the grouping uses for a region: a point region sampled with its symbol size
// clamped to 1..200, a budget of 400 grid points.
RegionImageStats groupingRegionStat(const QImage &picture, const RegionData &region);
QList<RegionImageStats> groupingRegionStats(const QImage &picture, const QList<RegionData> &regions);

// Every region takes (1 - c) times its own value plus c times the mean over all regions,
// weighted by exp(-D / (2 sigma^2)) of the distance of their statistics; c = min(strength, 1).
// Unchanged when the lists differ in length or strength <= 0.
QList<int> smoothBySimilarity(const QList<int> &values, const QList<RegionImageStats> &stats,
                              double strength, int level);
QList<int> smoothBySimilarity(const QList<int> &values, const QList<RegionData> &regions,
                              const QImage &picture, double strength, int level);

// The regions are split into K clusters by their statistics (farthest-point seeding, at most
// 30 rounds) and each is pulled toward its cluster's mean value by min(strength, 1). Unchanged
// when the lists differ in length, K <= 0 or no region takes part.
QList<int> clusterByImageStats(const QList<int> &values, const QList<RegionImageStats> &stats,
                               double strength, int k);
QList<int> clusterByImageStats(const QList<int> &values, const QList<RegionData> &regions,
                               const QImage &picture, double strength, int k);
