/*
 * Maps raw region values to drawn ones in stages that each take a list and return one of the same
 * length, leaving their input untouched. runValuePipeline fixes the order: both groupings first
 * pull related regions together, then the distribution transform reshapes what they produced. The
 * groupings pair values with regions by index, whereas the transform needs the values alone. No
 * state is kept between calls, so a stage can also be run on its own.
 */
#include "imageanalysis/core/ValuePipeline.h"

#include "imageanalysis/core/AnalysisValueScale.h"
#include "imageanalysis/core/ImageGuidedGrouping.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

// Clamping before the cast keeps large results within the range of int. The cut makes 333.9 into
// 333.
int pipelineClampedPermille(double x)
{
    return int(std::clamp(x, 0.0, 1000.0));  // int() cuts toward zero
}

// The valued entries in descending order of their per-mille reading, equal ones by index.
QList<qsizetype> pipelineDescendingOrder(const QList<int> &values)
{
    QList<qsizetype> order;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (hasAnalysisValue(values.at(i)))
            order.append(i);
    }
    std::stable_sort(order.begin(), order.end(), [&values](qsizetype a, qsizetype b) {
        return permilleOfValue(values.at(a)) > permilleOfValue(values.at(b));
    });
    return order;
}

} // namespace

QList<int> runValuePipeline(const QList<int> &rawValues, const ValuePipelineOptions &options,
                            const ValuePipelineInput &input)
{
    QList<int> values = rawValues;
    if (values.isEmpty())
        return values;
    // With a differing count an index would no longer name the same region in both lists, so both
    // groupings are skipped. The transform still runs.
    const bool oneValuePerRegion = input.regionCount == values.size();
    if (options.mgEnabled && input.templateHasGroups && oneValuePerRegion)
        values = applyManualGroups(values, input.regionGroupIds, input.templateHasGroups, options.mgStrength);
    if (options.vgEnabled && oneValuePerRegion && input.regionStats)
        values = applyImageGuidedGrouping(values, options, *input.regionStats);
    return applyDistributionTransform(values, options.dtTransform, options.dtParam, options.dtTopN);
}

QList<int> applyManualGroups(const QList<int> &values, const QList<int> &regionGroupIds,
                             bool templateHasGroups, int mgStrength)
{
    if (values.isEmpty() || !templateHasGroups)
        return values;
    const double s = mgStrength / 100.0;
    // Values beyond the end of a shorter id list keep their entry.
    const qsizetype n = std::min(values.size(), regionGroupIds.size());

    struct Members
    {
        double sum = 0;
        int count = 0;
    };
    // The first pass sums up each group from the unchanged input and the second writes to a copy,
    // so no mean shifts while regions are being moved. Readings of 200 and 600 in one group have
    // the mean 400; at strength 50 they become 300 and 500.
    QHash<int, Members> groups;
    for (qsizetype i = 0; i < n; ++i) {
        const int group = regionGroupIds.at(i);
        if (group > 0 && hasAnalysisValue(values.at(i))) {
            Members &members = groups[group];
            members.sum += permilleOfValue(values.at(i));
            ++members.count;
        }
    }

    QList<int> result = values;
    for (qsizetype i = 0; i < n; ++i) {
        const int group = regionGroupIds.at(i);
        // This must mirror the condition of the first pass: a region that gets past it was counted
        // there, so its group's count is at least 1 and the division below is defined.
        if (group <= 0 || !hasAnalysisValue(values.at(i)))
            continue;
        const Members members = groups.value(group);
        const double mean = members.sum / members.count;
        result[i] = pipelineClampedPermille((1 - s) * permilleOfValue(values.at(i)) + s * mean);
    }
    return result;
}

QList<int> applyImageGuidedGrouping(const QList<int> &values, const ValuePipelineOptions &options,
                                    const QList<RegionImageStats> &regionStats)
{
    const double strength = options.vgStrength / 100.0;
    // Every method number other than 0 selects clusters.
    if (options.vgMethod != 0)
        return clusterByImageStats(values, regionStats, strength, options.vgK);
    return smoothBySimilarity(values, regionStats, strength, options.vgSigmaLevel);
}

QList<int> applyDistributionTransform(const QList<int> &values, int dtTransform, int dtParam,
                                      int dtTopN)
{
    if (dtTransform == 0 || values.isEmpty() || dtTransform < 0 || dtTransform > 5)
        return values;
    // Rank spreading looks only at the order of the values, so it needs none of the scaling to
    // 0..1 below.
    if (dtTransform == 5)
        return assignDtClasses(values, dtTopN);

    const qsizetype n = values.size();
    // Entries without a value stay 0 here merely as fillers; forValued skips them, so they enter
    // no sum and no maximum.
    QList<double> x(n, 0.0);
    int valued = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (hasAnalysisValue(values.at(i))) {
            x[i] = permilleOfValue(values.at(i)) / 1000.0;
            ++valued;
        }
    }
    // The z-score divides by this count, so a list without any value has to leave here.
    if (valued == 0)
        return values;
    auto forValued = [&values, n](auto &&visit) {
        for (qsizetype i = 0; i < n; ++i) {
            if (hasAnalysisValue(values.at(i)))
                visit(i);
        }
    };

    QList<double> y = x;
    switch (dtTransform) {
    case 1: {  // gamma
        // A dtParam of 20 gives the exponent 2, which turns 500 per mille into 250. As the
        // exponent is at least 1, no value rises.
        const double gamma = std::clamp(dtParam / 10.0, 1.0, 10.0);
        forValued([&](qsizetype i) { y[i] = std::pow(x.at(i), gamma); });
        break;
    }
    case 2: {  // softmax
        // A dtParam of 20 gives t = 0.02. Readings of 500 and 480 then weigh exp(0) = 1 and
        // exp(-1) = 0.368, and their shares of the sum 1.368 come out as 731 and 268.
        const double t = std::clamp(dtParam / 1000.0, 0.001, 0.5);
        double largest = -1;
        forValued([&](qsizetype i) { largest = std::max(largest, x.at(i)); });
        double sum = 0;
        forValued([&](qsizetype i) {
            // Subtracting the largest value keeps the exponents at or below 0, so exp cannot
            // overflow even for a tiny t, and the largest entry adds 1 to the sum.
            y[i] = std::exp((x.at(i) - largest) / t);
            sum += y[i];
        });
        if (sum > 0)
            forValued([&](qsizetype i) { y[i] /= sum; });
        break;
    }
    case 3: {  // top-N filter
        const QList<qsizetype> order = pipelineDescendingOrder(values);
        // The threshold is the value ranked just after the first N, and only larger ones pass in
        // full. With 900, 500, 250 and N = 1 it is 500: 900 stays, 500 drops to 25 and 250 to 12.
        // Values tied across the border are all reduced. If N reaches the number of valued
        // regions, the threshold is 0 and nothing changes.
        const double threshold = dtTopN >= 0 && dtTopN < order.size() ? x.at(order.at(dtTopN)) : 0.0;
        forValued([&](qsizetype i) { y[i] = x.at(i) > threshold ? x.at(i) : 0.05 * x.at(i); });
        break;
    }
    case 4: {  // z-score
        const double k = std::clamp(dtParam / 10.0, 0.5, 4.0);
        double sum = 0;
        forValued([&](qsizetype i) { sum += x.at(i); });
        const double mean = sum / valued;
        double squares = 0;
        forValued([&](qsizetype i) { squares += (x.at(i) - mean) * (x.at(i) - mean); });
        // Sigma divides by the full count. For 0, 0, 0 and 1000 the mean is 0.25 and sigma 0.433,
        // so with k = 2 the limit is 1.116 and even 1000 falls to 100; with k = 1 it is 0.683 and
        // 1000 stays.
        const double sigma = std::sqrt(squares / valued);
        forValued([&](qsizetype i) { y[i] = x.at(i) > mean + k * sigma ? x.at(i) : 0.1 * x.at(i); });
        break;
    }
    }

    QList<int> result = values;
    forValued([&](qsizetype i) { result[i] = pipelineClampedPermille(1000.0 * y.at(i)); });
    return result;
}

QList<int> assignDtClasses(const QList<int> &values, int dtTopN)
{
    if (values.isEmpty())
        return values;
    const QList<qsizetype> order = pipelineDescendingOrder(values);
    // Starting from no value everywhere is what removes the regions ranked below K; the other
    // transforms keep every region that had a value.
    QList<int> result(values.size(), kNoAnalysisValue);
    // K is at least 1 even for a dtTopN of 0 or an empty order, which keeps the division defined;
    // the second loop condition covers the empty order.
    const qsizetype k = std::max<qsizetype>(1, std::min<qsizetype>(order.size(), dtTopN));
    // Each class is the middle of one of K equal bands, filled from the bottom by rank: with K = 2
    // the largest value gets 250 and the second largest 750. Of equal values the lower index ranks
    // first.
    for (qsizetype j = 0; j < k && j < order.size(); ++j)
        result[order.at(j)] = pipelineClampedPermille((j + 0.5) / double(k) * 1000.0);
    return result;
}

double mapRawValueToPercent(int value, int valueCorrection)
{
    // A reading of 455 with a correction of 100 gives 55.5 percent, while 950 with the same
    // correction stops at 100.
    const int corrected = std::clamp(permilleOfValue(value) + valueCorrection, 0, 1000);
    return corrected * 100.0 / 1000.0;
}
