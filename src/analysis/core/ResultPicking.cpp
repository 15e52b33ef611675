#include "analysis/core/ResultPicking.h"

#include "app/core/SeededOutputs.h"

#include <QDebug>
#include <QHash>
#include <QRandomGenerator>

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

// The databases of a candidate list in the order they first appear, with their candidates
// in list order. A merged list keeps each database together, so one pass that reads only the
// database numbers finds every pool as a run; the positions are listed only for lists that
// mix them.
class DatabaseGroups
{
public:
    explicit DatabaseGroups(const QList<DatenbankForm> &candidates)
    {
        QHash<int, qsizetype> groupOf;
        const DatenbankForm *rows = candidates.constData();
        const qsizetype total = candidates.size();
        // Runs of one number; a run of a number seen before joins its group.
        for (qsizetype i = 0; i < total;) {
            const int number = rows[i].datenbankNummer;
            qsizetype end = i + 1;
            while (end < total && rows[end].datenbankNummer == number)
                ++end;
            const auto found = groupOf.constFind(number);
            if (found == groupOf.cend()) {
                groupOf.insert(number, m_numbers.size());
                m_numbers.append(number);
                m_begins.append(i);
                m_sizes.append(end - i);
            } else {
                m_sizes[found.value()] += end - i;
                m_together = false;
            }
            i = end;
        }
        if (m_together)
            return;
        // Positions grouped by database, each group in list order.
        qsizetype next = 0;
        for (qsizetype g = 0; g < m_numbers.size(); ++g) {
            m_begins[g] = next;
            next += m_sizes.at(g);
        }
        m_positions.resize(total);
        QList<qsizetype> fill = m_begins;
        for (qsizetype i = 0; i < total;) {
            const int number = rows[i].datenbankNummer;
            qsizetype &at = fill[groupOf.value(number)];
            for (; i < total && rows[i].datenbankNummer == number; ++i)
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

// One drawn candidate with the numbers that give its intensity and its level split.
struct Draw
{
    qsizetype position;
    quint32 intensitySeed;
    quint32 levelSeed;
};

// Takes the candidate at e mod the number left in the pool out of it.
void drawFrom(const Pool &pool, RemainingPositions &remaining, quint32 e, quint32 s, quint32 p, QList<Draw> &draws)
{
    const qsizetype index = qsizetype(e % quint32(remaining.size()));
    draws.append({pool.at(remaining.take(index)), s, p});
}

// The drawn candidates in drawing order, each with its intensity, hit count 1 and level
// split; the level splits of all of them are seeded side by side.
QList<DatenbankForm> rowsOf(const QList<Draw> &draws, const QList<DatenbankForm> &candidates, const Settings &settings)
{
    const int levels = qMax(0, settings.levelCount);
    std::vector<quint32> outputs;
    if (levels > 0 && !draws.isEmpty()) {
        std::vector<quint32> seeds(size_t(draws.size()));
        for (qsizetype i = 0; i < draws.size(); ++i)
            seeds[size_t(i)] = draws.at(i).levelSeed;
        outputs.resize(size_t(draws.size()) * size_t(levels));
        SeededOutputs::firstOfEach(seeds.data(), draws.size(), levels, outputs.data());
    }
    QList<DatenbankForm> rows;
    rows.reserve(draws.size());
    for (qsizetype i = 0; i < draws.size(); ++i) {
        DatenbankForm &row = rows.emplace_back(candidates.at(draws.at(i).position));
        row.intensity = intensityFrom(draws.at(i).intensitySeed, settings);
        row.wertigkeit = 1;
        row.ebenenProzente = levels > 0 ? percentagesOf<quint32>(outputs.data() + i * levels, levels) : QList<quint32>();
    }
    return rows;
}

// The rows in the order given by positions into them, moved.
QList<DatenbankForm> takeInOrder(QList<DatenbankForm> &rows, const QList<qsizetype> &order)
{
    QList<DatenbankForm> sorted;
    sorted.reserve(order.size());
    for (qsizetype i : order)
        sorted.append(std::move(rows[i]));
    return sorted;
}

// Positions of `rows` (taken from `order`) by intensity, highest first; then the leading ones,
// as many as rows with a hit count above 1, by hit count. Ties keep their order.
void sortByIntensityThenLeadingHits(const QList<DatenbankForm> &rows, QList<qsizetype> &order)
{
    std::stable_sort(order.begin(), order.end(),
                     [&rows](qsizetype a, qsizetype b) { return rows.at(a).intensity > rows.at(b).intensity; });
    const auto merged = std::count_if(order.cbegin(), order.cend(), [&rows](qsizetype i) { return rows.at(i).wertigkeit > 1; });
    std::stable_sort(order.begin(), order.begin() + merged,
                     [&rows](qsizetype a, qsizetype b) { return rows.at(a).wertigkeit > rows.at(b).wertigkeit; });
}

QList<DatenbankForm> sortedByIntensityThenLeadingHits(QList<DatenbankForm> rows)
{
    QList<qsizetype> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    sortByIntensityThenLeadingHits(rows, order);
    return takeInOrder(rows, order);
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

int seriesLength(Mode mode, int resultBound, int databaseCount)
{
    const int perDatabase = 3 * resultBound + 1;
    return mode == Mode::EachDatabase ? qMax(1, databaseCount) * perDatabase : perDatabase;
}

Outcome gesamtDatenbankModusMatrix(const QList<quint32> &series, const QList<DatenbankForm> &candidates,
                                   const Settings &settings)
{
    Outcome outcome;
    if (series.isEmpty() || candidates.isEmpty()) {
        outcome.stop = Stop::NoEntriesRead;
        return outcome;
    }
    int n = getSeededRandomNumber(settings.lower, settings.upper, int(series.at(0)));
    outcome.numbersUsed = 1;
    if (n <= 0) {
        outcome.stop = Stop::ZeroResults;
        return outcome;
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
    outcome.rows = rowsOf(draws, candidates, settings);
    if (outcome.rows.isEmpty())
        outcome.stop = Stop::NoEntriesRead;
    return outcome;
}

Outcome jedeDatenbankModusMatrix(const QList<quint32> &series, const QList<DatenbankForm> &candidates,
                                 const Settings &settings)
{
    Outcome outcome;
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
    outcome.rows = rowsOf(draws, candidates, settings);
    if (outcome.rows.isEmpty())
        outcome.stop = anyCandidates && !anyPositiveCount && !ranOut ? Stop::ZeroResults : Stop::NoEntriesRead;
    return outcome;
}

Outcome datenbankFairness(const QList<quint32> &series, const QList<DatenbankForm> &candidates, const Settings &settings)
{
    Outcome outcome;
    if (series.size() < 2 || candidates.isEmpty()) {
        outcome.stop = Stop::NoEntriesRead;
        return outcome;
    }
    int n = getSeededRandomNumber(settings.lower, settings.upper, int(series.at(0)));
    if (n <= 0) {
        outcome.numbersUsed = 1;
        outcome.stop = Stop::ZeroResults;
        return outcome;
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
    outcome.rows = rowsOf(draws, candidates, settings);
    if (outcome.rows.isEmpty())
        outcome.stop = Stop::NoEntriesRead;
    return outcome;
}

QList<DatenbankForm> handleDoppelteUndSort_gesamtModus(QList<DatenbankForm> rawList)
{
    return sortedByIntensityThenLeadingHits(std::move(rawList));
}

QList<DatenbankForm> handleDoppelteUndSort_DBFairnessModus(QList<DatenbankForm> kalkList)
{
    return sortedByIntensityThenLeadingHits(std::move(kalkList));
}

QList<DatenbankForm> handleDoppelteUndSort_einzelModus(QList<DatenbankForm> rawList)
{
    // Positions of the rows of databases 0 and up, grouped by database in number order, each
    // group in list order; rows with a negative number are left out.
    QList<qsizetype> byDatabase;
    byDatabase.reserve(rawList.size());
    for (qsizetype i = 0; i < rawList.size(); ++i) {
        if (rawList.at(i).datenbankNummer >= 0)
            byDatabase.append(i);
    }
    std::stable_sort(byDatabase.begin(), byDatabase.end(), [&rawList](qsizetype a, qsizetype b) {
        return rawList.at(a).datenbankNummer < rawList.at(b).datenbankNummer;
    });

    QList<qsizetype> order;
    order.reserve(byDatabase.size());
    QList<qsizetype> kept;
    for (qsizetype begin = 0; begin < byDatabase.size();) {
        const int number = rawList.at(byDatabase.at(begin)).datenbankNummer;
        qsizetype end = begin + 1;
        while (end < byDatabase.size() && rawList.at(byDatabase.at(end)).datenbankNummer == number)
            ++end;
        // Every later row with the same text as an earlier one gets intensity 100 and one more
        // hit per earlier row; only the last row of each text stays.
        kept.clear();
        for (qsizetype b = begin; b < end; ++b) {
            const QString &text = rawList.at(byDatabase.at(b)).text;
            bool repeated = false;
            for (qsizetype later = b + 1; later < end; ++later) {
                DatenbankForm &row = rawList[byDatabase.at(later)];
                if (row.text == text) {
                    row.intensity = 100;
                    ++row.wertigkeit;
                    repeated = true;
                }
            }
            if (!repeated)
                kept.append(byDatabase.at(b));
        }
        sortByIntensityThenLeadingHits(rawList, kept);
        order.append(kept);
        begin = end;
    }
    return takeInOrder(rawList, order);
}

Outcome pick(Mode mode, const QList<quint32> &series, const QList<DatenbankForm> &candidates,
             const Settings &settings)
{
    Outcome outcome;
    switch (mode) {
    case Mode::WholeSelection:
        outcome = gesamtDatenbankModusMatrix(series, candidates, settings);
        if (!outcome.rows.isEmpty())
            outcome.rows = handleDoppelteUndSort_gesamtModus(std::move(outcome.rows));
        break;
    case Mode::EachDatabase:
        outcome = jedeDatenbankModusMatrix(series, candidates, settings);
        if (!outcome.rows.isEmpty())
            outcome.rows = handleDoppelteUndSort_einzelModus(std::move(outcome.rows));
        break;
    case Mode::DatabaseFairness:
        outcome = datenbankFairness(series, candidates, settings);
        if (!outcome.rows.isEmpty())
            outcome.rows = handleDoppelteUndSort_DBFairnessModus(std::move(outcome.rows));
        break;
    }
    return outcome;
}

} // namespace ResultPicking
