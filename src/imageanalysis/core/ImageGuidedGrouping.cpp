/*
 * Pulls the per-mille values of regions toward those of regions with similar picture statistics.
 * The picture overloads sample one statistic per region and hand the list to the statistic
 * overloads, which do the arithmetic. Values, regions and statistics are matched by index, so the
 * lists must keep the same order and length. Both methods first mark the participants, then blend
 * a participant's own value with a mean: one weighted by similarity, or the plain mean of its
 * cluster. Entries that take no part are copied through as they were.
 */
#include "imageanalysis/core/ImageGuidedGrouping.h"

#include "imageanalysis/core/AnalysisValueScale.h"
#include "imageanalysis/core/RadbildData.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kGroupingSampleBudget = 400;
constexpr int kGroupingClusterRounds = 30;

int groupingClampedPermille(double x)
{
    return int(std::clamp(x, 0.0, 1000.0));  // int() cuts toward zero
}

// The regions that take part: a valid statistic and a value.
QList<bool> groupingParticipants(const QList<int> &values, const QList<RegionImageStats> &stats)
{
    // Walks `values` and reads `stats` at the same index, so callers compare the two lengths
    // before they call.
    QList<bool> active(values.size(), false);
    for (qsizetype i = 0; i < values.size(); ++i)
        active[i] = stats.at(i).valid && hasAnalysisValue(values.at(i));
    return active;
}

} // namespace

double similaritySigmaForLevel(int level)
{
    if (level == 1)
        return 0.12;
    if (level == 3)
        return 0.45;
    return 0.25;
}

RegionImageStats groupingRegionStat(const QImage &picture, const RegionData &region)
{
    if (region.type != 0)
        return computeRegionImageStats(picture, region, kGroupingSampleBudget);
    // The clamp works on a copy, so the caller's region keeps its own symbol size.
    RegionData point = region;
    point.symbolSize = std::clamp(point.symbolSize, 1.0, 200.0);
    return computeRegionImageStats(picture, point, kGroupingSampleBudget);
}

QList<RegionImageStats> groupingRegionStats(const QImage &picture, const QList<RegionData> &regions)
{
    QList<RegionImageStats> stats;
    stats.reserve(regions.size());
    for (const RegionData &region : regions)
        stats.append(groupingRegionStat(picture, region));
    return stats;
}

QList<int> smoothBySimilarity(const QList<int> &values, const QList<RegionImageStats> &stats,
                              double strength, int level)
{
    // Written as !(strength > 0) so that a NaN strength also returns the values unchanged.
    if (values.isEmpty() || values.size() != stats.size() || !(strength > 0))
        return values;
    const double c = std::min(strength, 1.0);
    const double sigma = similaritySigmaForLevel(level);
    // A wider sigma lets less similar regions count for more. At a distance of 0.1 the weight is
    // about 0.03 at level 1 (divisor 0.0288), 0.45 at the default (0.125) and 0.78 at level 3
    // (0.405).
    const double twoSigmaSquared = 2 * sigma * sigma;
    const QList<bool> active = groupingParticipants(values, stats);

    // Means are read from `values` and written to this copy; reading from `result` would make the
    // outcome depend on the order of the regions.
    QList<int> result = values;
    for (qsizetype j = 0; j < values.size(); ++j) {
        if (!active.at(j))
            continue;
        double weighted = 0;
        double weights = 0;
        // k also passes j itself, so a region's own value is part of the mean it is pulled toward.
        for (qsizetype k = 0; k < values.size(); ++k) {
            if (!active.at(k))
                continue;
            const double w = std::exp(-stats.at(j).distanceTo(stats.at(k)) / twoSigmaSquared);
            weighted += w * permilleOfValue(values.at(k));
            weights += w;
        }
        if (weights > 0) {
            const double own = permilleOfValue(values.at(j));
            // With an own value of 200, a weighted mean of 600 and c = 0.25 this is 150 + 150 =
            // 300.
            result[j] = groupingClampedPermille((1 - c) * own + c * weighted / weights);
        }
    }
    return result;
}

QList<int> smoothBySimilarity(const QList<int> &values, const QList<RegionData> &regions,
                              const QImage &picture, double strength, int level)
{
    // Checked before sampling, so the picture is not read for input that comes back unchanged
    // anyway.
    if (values.isEmpty() || values.size() != regions.size() || picture.isNull() || !(strength > 0))
        return values;
    return smoothBySimilarity(values, groupingRegionStats(picture, regions), strength, level);
}

// Seeds the centres, alternates between assigning regions and moving centres, then blends the
// values. The values play no part in forming the clusters. A strength of 0 or less is no early
// exit here: participants are still rewritten, with their own clamped per-mille value.
QList<int> clusterByImageStats(const QList<int> &values, const QList<RegionImageStats> &stats,
                               double strength, int k)
{
    if (values.isEmpty() || values.size() != stats.size() || k <= 0)
        return values;
    const QList<bool> active = groupingParticipants(values, stats);
    const qsizetype n = values.size();
    const qsizetype participants = std::count(active.cbegin(), active.cend(), true);
    if (participants == 0)
        return values;
    // There cannot be more centres than participants to seed them: k = 5 with 3 participants gives
    // 3 clusters.
    const qsizetype clusters = std::min<qsizetype>(k, participants);

    // Farthest-point seeding from the first participant.
    QList<RegionImageStats> centres;
    for (qsizetype i = 0; i < n && centres.isEmpty(); ++i) {
        if (active.at(i))
            centres.append(stats.at(i));
    }
    // Each turn adds the participant whose nearest centre is farthest away. If the nearest
    // distances are 0, 0.2 and 0.5, the third becomes the next centre.
    while (centres.size() < clusters) {
        qsizetype chosen = -1;
        double farthest = 0;
        for (qsizetype i = 0; i < n; ++i) {
            if (!active.at(i))
                continue;
            double nearest = stats.at(i).distanceTo(centres.first());
            for (const RegionImageStats &centre : centres)
                nearest = std::min(nearest, stats.at(i).distanceTo(centre));
            // The test for chosen < 0 guarantees a pick even when every distance is 0, as
            // stats.at(chosen) needs a valid index. On a tie the earlier region stays.
            if (chosen < 0 || nearest > farthest) {
                chosen = i;
                farthest = nearest;
            }
        }
        centres.append(stats.at(chosen));
    }

    // Everything starts in cluster 0, so with a single centre the first round changes nothing and
    // the loop ends at once.
    QList<qsizetype> cluster(n, 0);
    for (int round = 0; round < kGroupingClusterRounds; ++round) {
        bool changed = false;
        for (qsizetype i = 0; i < n; ++i) {
            if (!active.at(i))
                continue;
            qsizetype best = 0;
            double bestDistance = stats.at(i).distanceTo(centres.first());
            for (qsizetype c = 1; c < centres.size(); ++c) {
                const double distance = stats.at(i).distanceTo(centres.at(c));
                // Strictly less, so a region at equal distance goes to the centre with the lower
                // index and does not flip between rounds.
                if (distance < bestDistance) {
                    best = c;
                    bestDistance = distance;
                }
            }
            if (best != cluster.at(i)) {
                cluster[i] = best;
                changed = true;
            }
        }
        if (!changed)
            break;
        // Centres move only after all regions are assigned, so one round measures against the same
        // set of centres.
        for (qsizetype c = 0; c < centres.size(); ++c) {
            RegionImageStats sum;
            sum.meanR = sum.meanG = sum.meanB = 0;
            int members = 0;
            for (qsizetype i = 0; i < n; ++i) {
                if (!active.at(i) || cluster.at(i) != c)
                    continue;
                sum.meanR += stats.at(i).meanR;
                sum.meanG += stats.at(i).meanG;
                sum.meanB += stats.at(i).meanB;
                sum.texture += stats.at(i).texture;
                ++members;
            }
            // An empty cluster keeps its old centre; this avoids a division by 0 and lets it gain
            // members in a later round.
            if (members == 0)
                continue;
            centres[c].meanR = sum.meanR / members;
            centres[c].meanG = sum.meanG / members;
            centres[c].meanB = sum.meanB / members;
            centres[c].texture = sum.texture / members;
        }
    }

    QList<double> clusterSum(centres.size(), 0.0);
    QList<int> clusterCount(centres.size(), 0);
    for (qsizetype i = 0; i < n; ++i) {
        if (!active.at(i))
            continue;
        clusterSum[cluster.at(i)] += permilleOfValue(values.at(i));
        ++clusterCount[cluster.at(i)];
    }

    const double z = std::max(0.0, std::min(strength, 1.0));
    QList<int> result = values;
    for (qsizetype i = 0; i < n; ++i) {
        if (!active.at(i))
            continue;
        // The count is at least 1, because region i itself was counted in its cluster above.
        const double mean = clusterSum.at(cluster.at(i)) / clusterCount.at(cluster.at(i));
        // Two members with 100 and 300 have the mean 200; at z = 0.5 they become 150 and 250.
        result[i] = groupingClampedPermille((1 - z) * permilleOfValue(values.at(i)) + z * mean);
    }
    return result;
}

QList<int> clusterByImageStats(const QList<int> &values, const QList<RegionData> &regions,
                               const QImage &picture, double strength, int k)
{
    if (values.isEmpty() || values.size() != regions.size() || picture.isNull() || k <= 0)
        return values;
    return clusterByImageStats(values, groupingRegionStats(picture, regions), strength, k);
}
