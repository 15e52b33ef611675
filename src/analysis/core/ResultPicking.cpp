#include "analysis/core/ResultPicking.h"

#include "app/core/SeededOutputs.h"
#include "databases/core/ReadingThreads.h"

#include <QDebug>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace ResultPicking {

namespace {

int intensityFrom(quint32 s, const Settings &settings)
{
    const quint32 g = quint32(qMax(2, settings.intensityMaximum));
    if (settings.plusMinusIntensity)
        return int(s % (2 * g - 1)) - int(g) + 1;
    return int(s % (g - 1)) + 1;
}

// floor(u_i / sum * 100) of each output, the sum taken in order.
template <typename Percent>
QList<Percent> percentagesOf(const quint32 *outputs, int count)
{
    double sum = 0;
    for (int i = 0; i < count; ++i)
        sum += double(outputs[i]);
    QList<Percent> percentages(count);
    for (int i = 0; i < count; ++i)
        percentages[i] = Percent(sum > 0 ? int(std::floor(double(outputs[i]) / sum * 100.0)) : 0);
    return percentages;
}

// The candidates of a pool that have not been drawn, found by their rank among those left:
// the ranks taken so far are kept in order, so finding the k-th one left costs a search over
// the few taken ones instead of moving the positions of all candidates.
class RemainingPositions
{
public:
    explicit RemainingPositions(qsizetype size) : m_size(size) {}

    qsizetype size() const { return m_size - qsizetype(m_taken.size()); }

    // Takes the index-th of the remaining ranks (0 <= index < size()) and returns it. With
    // t_0 < t_1 < ... taken, t_i - i does not fall, and the index-th rank left is index plus
    // the number of taken ranks with t_i - i <= index.
    qsizetype take(qsizetype index)
    {
        qsizetype low = 0;
        qsizetype high = qsizetype(m_taken.size());
        while (low < high) {
            const qsizetype middle = (low + high) / 2;
            if (m_taken[size_t(middle)] - middle <= index)
                low = middle + 1;
            else
                high = middle;
        }
        const qsizetype rank = index + low;
        m_taken.insert(m_taken.begin() + low, rank);
        return rank;
    }

private:
    qsizetype m_size;
    std::vector<qsizetype> m_taken;
};

// The candidate positions of one database: a run of the list, or picked positions.
struct Pool
{
    const qsizetype *positions = nullptr;  // null: the run begin .. begin + size - 1
    qsizetype begin = 0;
    qsizetype size = 0;

    qsizetype at(qsizetype rank) const { return positions ? positions[rank] : begin + rank; }
};

// A stretch [begin, end) of a candidate list whose records share one database number.
struct NumberRun
{
    int number;
    qsizetype begin;
    qsizetype end;
};

// The stretches of one number, in list order. The pass reads one number per record, a whole
// record apart; a long list is split among the reading threads and the stretches that meet at
// the seams are joined.
QList<NumberRun> numberRuns(const QList<DatenbankForm> &candidates)
{
    const DatenbankForm *rows = candidates.constData();
    const qsizetype total = candidates.size();
    constexpr qsizetype kRowsPerPart = 8192;
    const int parts = int(qBound(qsizetype(1), total / kRowsPerPart, qsizetype(ReadingThreads::count())));
    QList<QList<NumberRun>> found(parts);
    const auto scan = [&](int part) {
        qsizetype i = total * part / parts;
        const qsizetype end = total * (part + 1) / parts;
        QList<NumberRun> &runs = found[part];
        while (i < end) {
            const int number = rows[i].datenbankNummer;
            qsizetype j = i + 1;
            while (j < end && rows[j].datenbankNummer == number)
                ++j;
            runs.append({number, i, j});
            i = j;
        }
    };
    if (parts == 1)
        scan(0);
    else
        ReadingThreads::forEachPart(parts, scan);
    QList<NumberRun> runs = std::move(found[0]);
    for (int part = 1; part < parts; ++part) {
        for (const NumberRun &run : std::as_const(found[part])) {
            if (!runs.isEmpty() && runs.last().number == run.number && runs.last().end == run.begin)
                runs.last().end = run.end;
            else
                runs.append(run);
        }
    }
    return runs;
}

// The databases of a candidate list in the order they first appear, with their candidates
// in list order. A merged list keeps each database together, so one pass that reads only the
// database numbers finds every pool as a run; the positions are listed only for lists that
// mix them.
class DatabaseGroups
{
public:
    // Without `listPositions` only the numbers and sizes are found, even for mixed lists.
    explicit DatabaseGroups(const QList<DatenbankForm> &candidates, bool listPositions = true)
    {
        QHash<int, qsizetype> groupOf;
        const QList<NumberRun> runs = numberRuns(candidates);
        // A run of a number seen before joins its group.
        for (const NumberRun &run : runs) {
            const auto found = groupOf.constFind(run.number);
            if (found == groupOf.cend()) {
                groupOf.insert(run.number, m_numbers.size());
                m_numbers.append(run.number);
                m_begins.append(run.begin);
                m_sizes.append(run.end - run.begin);
            } else {
                m_sizes[found.value()] += run.end - run.begin;
                m_together = false;
            }
        }
        if (m_together || !listPositions)
            return;
        // Positions grouped by database, each group in list order.
        qsizetype next = 0;
        for (qsizetype g = 0; g < m_numbers.size(); ++g) {
            m_begins[g] = next;
            next += m_sizes.at(g);
        }
        m_positions.resize(next);
        QList<qsizetype> fill = m_begins;
        for (const NumberRun &run : runs) {
            qsizetype &at = fill[groupOf.value(run.number)];
            for (qsizetype i = run.begin; i < run.end; ++i)
                m_positions[at++] = i;
        }
    }

    qsizetype count() const { return m_numbers.size(); }
    int number(qsizetype group) const { return m_numbers.at(group); }
    Pool pool(qsizetype group) const
    {
        if (m_together)
            return {nullptr, m_begins.at(group), m_sizes.at(group)};
        return {m_positions.constData() + m_begins.at(group), 0, m_sizes.at(group)};
    }

private:
    QList<int> m_numbers;
    QList<qsizetype> m_begins;
    QList<qsizetype> m_sizes;
    QList<qsizetype> m_positions;
    bool m_together = true;
};

// One drawn candidate: where it is, the number that gives its intensity, the seed of its
// level split, and its intensity and hit count once the final order has merged repeats.
struct Draw
{
    qsizetype position;
    quint32 intensitySeed;
    quint32 levelSeed;
    int intensity = 0;
    int wertigkeit = 1;
};

// Takes the candidate at e mod the number left in the pool out of it.
void drawFrom(const Pool &pool, RemainingPositions &remaining, quint32 e, quint32 s, quint32 p, QList<Draw> &draws)
{
    const qsizetype index = qsizetype(e % quint32(remaining.size()));
    draws.append({pool.at(remaining.take(index)), s, p});
}

// The rows of the drawn candidates listed in `order`: each candidate copied once, with its
// intensity, hit count and level split; the level splits are seeded side by side.
QList<DatenbankForm> rowsOf(const QList<Draw> &draws, const QList<qsizetype> &order,
                            const QList<DatenbankForm> &candidates, const Settings &settings)
{
    const int levels = qMax(0, settings.levelCount);
    std::vector<quint32> outputs;
    if (levels > 0 && !order.isEmpty()) {
        std::vector<quint32> seeds;
        seeds.reserve(size_t(order.size()));
        for (qsizetype i : order)
            seeds.push_back(draws.at(i).levelSeed);
        outputs.resize(size_t(order.size()) * size_t(levels));
        SeededOutputs::firstOfEach(seeds.data(), order.size(), levels, outputs.data());
    }
    QList<DatenbankForm> rows;
    rows.reserve(order.size());
    for (qsizetype r = 0; r < order.size(); ++r) {
        const Draw &draw = draws.at(order.at(r));
        DatenbankForm &row = rows.emplace_back(candidates.at(draw.position));
        row.intensity = draw.intensity;
        row.wertigkeit = draw.wertigkeit;
        row.ebenenProzente = levels > 0 ? percentagesOf<quint32>(outputs.data() + r * levels, levels) : QList<quint32>();
    }
    return rows;
}

// The drawn candidates with their intensities, in drawing order.
QList<qsizetype> drawingOrder(QList<Draw> &draws, const Settings &settings)
{
    QList<qsizetype> order(draws.size());
    std::iota(order.begin(), order.end(), 0);
    for (Draw &draw : draws)
        draw.intensity = intensityFrom(draw.intensitySeed, settings);
    return order;
}

// The final orders work on rows by index, either on finished records or on drawn candidates
// whose records are made afterwards in that order.
struct RecordRows
{
    QList<DatenbankForm> &rows;

    int number(qsizetype i) const { return rows.at(i).datenbankNummer; }
    const QString &text(qsizetype i) const { return rows.at(i).text; }
    int intensity(qsizetype i) const { return rows.at(i).intensity; }
    int hits(qsizetype i) const { return rows.at(i).wertigkeit; }
    void markRepeated(qsizetype i)
    {
        rows[i].intensity = 100;
        ++rows[i].wertigkeit;
    }
};

struct DrawnRows
{
    QList<Draw> &draws;
    const QList<DatenbankForm> &candidates;

    int number(qsizetype i) const { return candidates.at(draws.at(i).position).datenbankNummer; }
    const QString &text(qsizetype i) const { return candidates.at(draws.at(i).position).text; }
    int intensity(qsizetype i) const { return draws.at(i).intensity; }
    int hits(qsizetype i) const { return draws.at(i).wertigkeit; }
    void markRepeated(qsizetype i)
    {
        draws[i].intensity = 100;
        ++draws[i].wertigkeit;
    }
};

// Sorts positions of rows by intensity, highest first; then the leading ones, as many as
// rows with a hit count above 1, by hit count. Ties keep their order.
template <typename Rows>
void sortByIntensityThenLeadingHits(const Rows &rows, QList<qsizetype> &order)
{
    std::stable_sort(order.begin(), order.end(),
                     [&rows](qsizetype a, qsizetype b) { return rows.intensity(a) > rows.intensity(b); });
    const auto merged = std::count_if(order.cbegin(), order.cend(), [&rows](qsizetype i) { return rows.hits(i) > 1; });
    std::stable_sort(order.begin(), order.begin() + merged,
                     [&rows](qsizetype a, qsizetype b) { return rows.hits(a) > rows.hits(b); });
}

// The whole selection's and the fairness mode's order of `count` rows.
template <typename Rows>
QList<qsizetype> byIntensityOrder(const Rows &rows, qsizetype count)
{
    QList<qsizetype> order(count);
    std::iota(order.begin(), order.end(), 0);
    sortByIntensityThenLeadingHits(rows, order);
    return order;
}

// The each-database order of `count` rows: databases 0 and up in number order (rows with a
// negative number are left out), repeated texts within a database merged into their last row,
// each database sorted by intensity and hits.
template <typename Rows>
QList<qsizetype> mergedRepeatsOrder(Rows &rows, qsizetype count)
{
    QList<qsizetype> byDatabase;
    byDatabase.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        if (rows.number(i) >= 0)
            byDatabase.append(i);
    }
    std::stable_sort(byDatabase.begin(), byDatabase.end(),
                     [&rows](qsizetype a, qsizetype b) { return rows.number(a) < rows.number(b); });

    QList<qsizetype> order;
    order.reserve(byDatabase.size());
    QList<qsizetype> kept;
    for (qsizetype begin = 0; begin < byDatabase.size();) {
        const int number = rows.number(byDatabase.at(begin));
        qsizetype end = begin + 1;
        while (end < byDatabase.size() && rows.number(byDatabase.at(end)) == number)
            ++end;
        // Every later row with the same text as an earlier one gets intensity 100 and one more
        // hit per earlier row; only the last row of each text stays.
        kept.clear();
        for (qsizetype b = begin; b < end; ++b) {
            const QString &text = rows.text(byDatabase.at(b));
            bool repeated = false;
            for (qsizetype later = b + 1; later < end; ++later) {
                if (rows.text(byDatabase.at(later)) == text) {
                    rows.markRepeated(byDatabase.at(later));
                    repeated = true;
                }
            }
            if (!repeated)
                kept.append(byDatabase.at(b));
        }
        sortByIntensityThenLeadingHits(rows, kept);
        order.append(kept);
        begin = end;
    }
    return order;
}

// The records in the given order, moved.
QList<DatenbankForm> takeInOrder(QList<DatenbankForm> &rows, const QList<qsizetype> &order)
{
    QList<DatenbankForm> sorted;
    sorted.reserve(order.size());
    for (qsizetype i : order)
        sorted.append(std::move(rows[i]));
    return sorted;
}

} // namespace

int boundedFromOutput(int von, int bis, quint32 output)
{
    if (bis < von)
        return von;
    // |r| in 64 bits, so the one value -2^31 keeps its magnitude and the result its range.
    const qint64 magnitude = std::llabs(qint64(qint32(output)));
    const qint64 span = qint64(bis) - qint64(von) + 1;
    return int(qint64(von) + magnitude % span);
}

int getSeededRandomNumber(int von, int bis, int seed)
{
    return boundedFromOutput(von, bis, SeededOutputs::first(quint32(seed)));
}

QList<int> randomEbenenList(uint seed, int anzahlEbenen)
{
    if (anzahlEbenen <= 0)
        return {};
    const QList<quint32> outputs = SeededOutputs::first(seed, anzahlEbenen);
    return percentagesOf<int>(outputs.constData(), anzahlEbenen);
}

QList<int> randomDatenbankenFairnessList(uint seed, int anzahlDatenbanken, int anzahlResultate)
{
    QList<int> quotas(qMax(0, anzahlDatenbanken), 0);
    if (anzahlDatenbanken <= 0)
        return quotas;
    for (quint32 output : SeededOutputs::first(seed, anzahlResultate))
        ++quotas[int(output % quint32(anzahlDatenbanken))];
    return quotas;
}

int distinctDatabases(const QList<DatenbankForm> &candidates)
{
    return int(DatabaseGroups(candidates, false).count());
}

int seriesLength(Mode mode, int resultBound, int databaseCount)
{
    const int perDatabase = 3 * resultBound + 1;
    return mode == Mode::EachDatabase ? qMax(1, databaseCount) * perDatabase : perDatabase;
}

namespace {

// The modes' draws; each sets the outcome's stop and the numbers used, and leaves the rows to
// be made once their final order is known.
QList<Draw> drawWholeSelection(const QList<quint32> &series, const QList<DatenbankForm> &candidates,
                               const Settings &settings, Outcome &outcome)
{
    if (series.isEmpty() || candidates.isEmpty()) {
        outcome.stop = Stop::NoEntriesRead;
        return {};
    }
    int n = getSeededRandomNumber(settings.lower, settings.upper, int(series.at(0)));
    outcome.numbersUsed = 1;
    if (n <= 0) {
        outcome.stop = Stop::ZeroResults;
        return {};
    }
    n = qMin(n, int(candidates.size()));
    // The whole list is one pool; only the drawn candidates are ever read.
    const Pool pool{nullptr, 0, candidates.size()};
    RemainingPositions remaining(candidates.size());
    QList<Draw> draws;
    for (int k = 0; k < n && 3 + 3 * k < series.size(); ++k) {
        drawFrom(pool, remaining, series.at(1 + 3 * k), series.at(2 + 3 * k), series.at(3 + 3 * k), draws);
        outcome.numbersUsed = 4 + 3 * k;
    }
    if (draws.isEmpty())
        outcome.stop = Stop::NoEntriesRead;
    return draws;
}

QList<Draw> drawEachDatabase(const QList<quint32> &series, const QList<DatenbankForm> &candidates,
                             const Settings &settings, Outcome &outcome)
{
    // The databases are taken by number from 0 up; numbers without candidates are passed over
    // without using a number of the series, so only the databases present need a turn.
    const DatabaseGroups groups(candidates);
    QList<qsizetype> turns;
    for (qsizetype g = 0; g < groups.count(); ++g) {
        if (groups.number(g) >= 0)
            turns.append(g);
    }
    std::sort(turns.begin(), turns.end(), [&groups](qsizetype a, qsizetype b) { return groups.number(a) < groups.number(b); });

    QList<Draw> draws;
    qsizetype q = 0;
    bool anyCandidates = false;
    bool anyPositiveCount = false;
    bool ranOut = false;
    for (qsizetype g : std::as_const(turns)) {
        const Pool pool = groups.pool(g);
        anyCandidates = true;
        if (q >= series.size()) {
            ranOut = true;
            break;
        }
        const int n = getSeededRandomNumber(settings.lower, settings.upper, int(series.at(q)));
        ++q;
        if (n <= 0)
            continue;
        anyPositiveCount = true;
        RemainingPositions remaining(pool.size);
        for (int k = 0; k < n; ++k) {
            if (remaining.size() == 0)
                break;
            if (q + 2 >= series.size()) {
                ranOut = true;
                break;
            }
            drawFrom(pool, remaining, series.at(q), series.at(q + 1), series.at(q + 2), draws);
            q += 3;
        }
        if (ranOut)
            break;
    }
    qDebug() << "matrixZaehler gebraucht jede:" << q;
    outcome.numbersUsed = int(q);
    if (draws.isEmpty())
        outcome.stop = anyCandidates && !anyPositiveCount && !ranOut ? Stop::ZeroResults : Stop::NoEntriesRead;
    return draws;
}

QList<Draw> drawFairness(const QList<quint32> &series, const QList<DatenbankForm> &candidates,
                         const Settings &settings, Outcome &outcome)
{
    if (series.size() < 2 || candidates.isEmpty()) {
        outcome.stop = Stop::NoEntriesRead;
        return {};
    }
    int n = getSeededRandomNumber(settings.lower, settings.upper, int(series.at(0)));
    if (n <= 0) {
        outcome.numbersUsed = 1;
        outcome.stop = Stop::ZeroResults;
        return {};
    }
    n = qMin(n, int(candidates.size()));

    // Quotas for the databases in the order they first appear.
    const DatabaseGroups groups(candidates);
    const QList<int> quotas = randomDatenbankenFairnessList(series.at(1), int(groups.count()), n);

    QList<Draw> draws;
    qsizetype q = 1;
    for (qsizetype g = 0; g < groups.count(); ++g) {
        const Pool pool = groups.pool(g);
        RemainingPositions remaining(pool.size);
        const int take = qMin(quotas.at(g), int(pool.size));
        for (int k = 0; k < take && q + 2 < series.size(); ++k) {
            drawFrom(pool, remaining, series.at(q), series.at(q + 1), series.at(q + 2), draws);
            q += 3;
        }
    }
    outcome.numbersUsed = int(q);
    if (draws.isEmpty())
        outcome.stop = Stop::NoEntriesRead;
    return draws;
}

using DrawMode = QList<Draw> (*)(const QList<quint32> &, const QList<DatenbankForm> &, const Settings &, Outcome &);

// A mode's rows in drawing order.
Outcome drawnRows(DrawMode draw, const QList<quint32> &series, const QList<DatenbankForm> &candidates,
                  const Settings &settings)
{
    Outcome outcome;
    QList<Draw> draws = draw(series, candidates, settings, outcome);
    outcome.rows = rowsOf(draws, drawingOrder(draws, settings), candidates, settings);
    return outcome;
}

} // namespace

Outcome gesamtDatenbankModusMatrix(const QList<quint32> &series, const QList<DatenbankForm> &candidates,
                                   const Settings &settings)
{
    return drawnRows(drawWholeSelection, series, candidates, settings);
}

Outcome jedeDatenbankModusMatrix(const QList<quint32> &series, const QList<DatenbankForm> &candidates,
                                 const Settings &settings)
{
    return drawnRows(drawEachDatabase, series, candidates, settings);
}

Outcome datenbankFairness(const QList<quint32> &series, const QList<DatenbankForm> &candidates, const Settings &settings)
{
    return drawnRows(drawFairness, series, candidates, settings);
}

QList<DatenbankForm> handleDoppelteUndSort_gesamtModus(QList<DatenbankForm> rawList)
{
    const QList<qsizetype> order = byIntensityOrder(RecordRows{rawList}, rawList.size());
    return takeInOrder(rawList, order);
}

QList<DatenbankForm> handleDoppelteUndSort_DBFairnessModus(QList<DatenbankForm> kalkList)
{
    const QList<qsizetype> order = byIntensityOrder(RecordRows{kalkList}, kalkList.size());
    return takeInOrder(kalkList, order);
}

QList<DatenbankForm> handleDoppelteUndSort_einzelModus(QList<DatenbankForm> rawList)
{
    RecordRows rows{rawList};
    const QList<qsizetype> order = mergedRepeatsOrder(rows, rawList.size());
    return takeInOrder(rawList, order);
}

Outcome pick(Mode mode, const QList<quint32> &series, const QList<DatenbankForm> &candidates,
             const Settings &settings)
{
    // The final order is found on the drawn candidates, so each result record is copied from
    // its candidate once, already in its place.
    Outcome outcome;
    QList<Draw> draws;
    switch (mode) {
    case Mode::WholeSelection:
        draws = drawWholeSelection(series, candidates, settings, outcome);
        break;
    case Mode::EachDatabase:
        draws = drawEachDatabase(series, candidates, settings, outcome);
        break;
    case Mode::DatabaseFairness:
        draws = drawFairness(series, candidates, settings, outcome);
        break;
    }
    if (draws.isEmpty())
        return outcome;
    drawingOrder(draws, settings);
    DrawnRows rows{draws, candidates};
    const QList<qsizetype> order = mode == Mode::EachDatabase ? mergedRepeatsOrder(rows, draws.size())
                                                              : byIntensityOrder(rows, draws.size());
    outcome.rows = rowsOf(draws, order, candidates, settings);
    return outcome;
}

} // namespace ResultPicking
