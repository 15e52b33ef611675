#pragma once

#include "imageanalysis/core/DbLayerEntry.h"
#include "imageanalysis/core/DbLayerPoolEntry.h"

#include <QList>
#include <QStringList>
#include <QtGlobal>

// The seeded draw of the database layer: entries of the pool's databases assigned to all
// regions or to the regions with the highest values. Equal mapped values over the same pool
// of unchanged files always give the same assignment.

// What the draw reads from the image-analysis module.
struct DbLayerDrawInput
{
    QList<DbLayerPoolEntry> pool;  // dbLayerPool, in pool order
    int resultsPerDatabase = 3;  // dbResultsPerDatabase: cap per database and in total
    int regionTargetCount = 0;  // dbRegionTargetCount; outside 1..regions-1: all regions
    QList<int> mappedValues;  // one per region, 0..1000, -1 = no value
    int valueCorrection = 0;
    int regionCount = 0;
};

// What the draw gives back: the two lists of equal length, region i getting entry i.
struct DbLayerDrawResult
{
    bool applied = false;  // false: empty pool or no region, the module keeps its lists
    QList<int> regions;  // dbLayerResultRegions
    QList<DbLayerEntry> entries;  // dbLayerResults
    bool hasEntries = false;  // entries were drawn; false with applied: both lists were cleared
    // The pool's databases another program holds. A draw without them would give other entries
    // than the same values give later: nothing is drawn then (applied stays false).
    QStringList inUse;
};

// The seed: 0x12345678, or the low 32 bits of the clock's milliseconds when there are no
// mapped values; then s = v + s * 1664525 + 1013904223 for every value v in region order,
// -1 included, in unsigned 32-bit arithmetic. [500, -1, 900, 700] gives 3893865463.
quint32 dbLayerDrawSeed(const QList<int> &mappedValues);

// The percent the analysis view shows for a mapped value: clamp(correction + (v mod 1001),
// 0, 1000) / 10, the modulo taken on v as an unsigned 32-bit number.
double dbLayerValuePercent(int value, int valueCorrection);

// The regions that get a result: all in index order, or, with 0 < target < regionCount and
// mapped values present, the `target` regions with a value scoring highest, best first.
QList<int> chooseDbLayerRegions(int regionCount, int regionTargetCount, const QList<int> &mappedValues,
                                int valueCorrection);

// The whole draw: every pool database read with loadDbLayerEntries, a partial shuffle of each
// (bounded draws of a Mersenne twister seeded with dbLayerDrawSeed), the database lists
// shuffled, merged in turn to at most resultsPerDatabase entries and cycled over the chosen
// regions. When another program holds a database of the pool, nothing is drawn (inUse).
DbLayerDrawResult drawDbLayerResults(const DbLayerDrawInput &input);
