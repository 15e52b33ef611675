/*
 * Draws database entries for image regions so that equal, non-empty mapped values repeat the same
 * random sequence. drawDbLayerResults reads the whole pool before it seeds a single generator,
 * which shuffles each database and then the order of the databases. The shuffled lists are merged
 * in turn and cycled over the regions from chooseDbLayerRegions. Because both shuffles share the
 * generator, adding, dropping or reordering one draw changes what the later draws give.
 */
#include "imageanalysis/core/DbLayerDraw.h"

#include "app/core/Clock.h"
#include "imageanalysis/core/DbLayerEntries.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

// Qt's bounded draw with a 32-bit bound: (r * m) >> 32 of the next output r.
quint32 boundedDraw(QRandomGenerator &generator, quint32 bound)
{
    return generator.bounded(bound);
}

} // namespace

quint32 dbLayerDrawSeed(const QList<int> &mappedValues)
{
    quint32 seed = mappedValues.isEmpty() ? quint32(Clock::currentMSecsSinceEpoch() & 0xFFFFFFFFu)
                                          : quint32(0x12345678u);
    for (const int value : mappedValues)
        seed = quint32(value) + seed * 1664525u + 1013904223u;
    return seed;
}

double dbLayerValuePercent(int value, int valueCorrection)
{
    // The unsigned cast turns -1 into 4294967295, whose remainder is 619 (61.9 percent), so -1 has
    // to be sorted out beforehand, as chooseDbLayerRegions does.
    const qint64 permille = qint64(quint32(value) % 1001u);
    const qint64 corrected = std::clamp<qint64>(qint64(valueCorrection) + permille, 0, 1000);
    return std::clamp(double(corrected) * 100.0 / 1000.0, 0.0, 100.0);
}

QList<int> chooseDbLayerRegions(int regionCount, int regionTargetCount, const QList<int> &mappedValues,
                                int valueCorrection)
{
    QList<int> regions;
    if (regionTargetCount <= 0 || regionTargetCount >= regionCount || mappedValues.isEmpty()) {
        for (int r = 0; r < regionCount; ++r)
            regions.append(r);
        return regions;
    }
    // Values [500, -1, 900, 700] with target 2 and correction 400 score 90 for region 0 and a
    // clamped 100 for regions 2 and 3, giving [2, 3].
    QList<std::pair<double, int>> scored;
    for (int r = 0; r < regionCount && r < mappedValues.size(); ++r) {
        if (mappedValues.at(r) != -1)
            scored.append({dbLayerValuePercent(mappedValues.at(r), valueCorrection), r});
    }
    // Equal scores keep region order.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    const int chosen = std::min<int>(regionTargetCount, scored.size());
    for (int i = 0; i < chosen; ++i)
        regions.append(scored.at(i).second);
    return regions;
}

DbLayerDrawResult drawDbLayerResults(const DbLayerDrawInput &input)
{
    DbLayerDrawResult result;
    if (input.pool.isEmpty() || input.regionCount <= 0)
        return result;

    QList<QList<DbLayerEntry>> read;
    for (const DbLayerPoolEntry &database : input.pool) {
        bool inUse = false;
        read.append(loadDbLayerEntries(database.path, &inUse));
        if (inUse)
            result.inUse.append(database.path);
    }
    // Tested after the loop so that inUse names every held database, not just the first.
    if (!result.inUse.isEmpty())
        return result;
    result.applied = true;

    const quint32 seed = dbLayerDrawSeed(input.mappedValues);
    const int n = std::clamp(input.resultsPerDatabase, 1, 99);
    QRandomGenerator generator(seed);

    QList<QList<DbLayerEntry>> lists;
    for (QList<DbLayerEntry> &entries : read) {
        const int c = entries.size();
        if (c == 0)
            continue;
        // A Fisher-Yates shuffle stopped after k steps: with c = 5 and n = 3, j comes from 0..4,
        // 1..4 and 2..4. Swapping keeps a row from being drawn twice.
        const int k = std::min(n, c);
        for (int i = 0; i < k; ++i) {
            const int j = i + int(boundedDraw(generator, quint32(c - i)));
            if (j != i)
                entries.swapItemsAt(i, j);
        }
        entries.resize(k);
        lists.append(entries);
    }
    for (int i = 0; i + 1 < lists.size(); ++i) {
        const int j = i + int(boundedDraw(generator, quint32(lists.size() - i)));
        if (j != i)
            lists.swapItemsAt(i, j);
    }

    // Takes the first entry of each list, then the second: [a0, a1] and [b0] with n = 3 give a0,
    // b0, a1.
    QList<DbLayerEntry> merged;
    for (int position = 0; merged.size() < n; ++position) {
        bool took = false;
        for (const QList<DbLayerEntry> &list : std::as_const(lists)) {
            if (merged.size() >= n)
                break;
            if (position < list.size()) {
                merged.append(list.at(position));
                took = true;
            }
        }
        if (!took)
            break;
    }
    if (merged.isEmpty())
        return result;
    result.hasEntries = true;

    result.regions = chooseDbLayerRegions(input.regionCount, input.regionTargetCount, input.mappedValues,
                                          input.valueCorrection);
    // Three merged entries over five regions are used as 0, 1, 2, 0, 1.
    for (int i = 0; i < result.regions.size(); ++i)
        result.entries.append(merged.at(i % merged.size()));
    return result;
}
