#include "analysis/core/ResultPicking.h"

#include "app/core/SeededOutputs.h"

#include <QDebug>
#include <QHash>
#include <QSet>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ResultPicking {

namespace {

int intensityFrom(quint32 s, const Settings &settings)
{
    const quint32 g = quint32(qMax(2, settings.intensityMaximum));
    if (settings.plusMinusIntensity)
        return int(s % (2 * g - 1)) - int(g) + 1;
    return int(s % (g - 1)) + 1;
}

// Takes the candidate at e mod pool size out of the pool (a list of candidate positions, so
// the candidates themselves are never copied or moved) and appends it to the output with its
// intensity, hit count and level split.
void drawOne(const QList<DatenbankForm> &candidates, QList<int> &pool, quint32 e, quint32 s, quint32 p,
             const Settings &settings, QList<DatenbankForm> &out)
{
    const qsizetype index = qsizetype(e % quint32(pool.size()));
    DatenbankForm row = candidates.at(pool.takeAt(index));
    row.intensity = intensityFrom(s, settings);
    row.wertigkeit = 1;
    row.ebenenProzente.clear();
    for (int percent : randomEbenenList(p, settings.levelCount))
        row.ebenenProzente.append(quint32(percent));
    out.append(std::move(row));
}

QList<int> allPositions(const QList<DatenbankForm> &candidates)
{
    QList<int> positions(candidates.size());
    std::iota(positions.begin(), positions.end(), 0);
    return positions;
}

// The candidate positions of each database index, in list order, found in one pass.
QHash<int, QList<int>> positionsByDatabase(const QList<DatenbankForm> &candidates)
{
    QHash<int, QList<int>> byDatabase;
    for (int i = 0; i < candidates.size(); ++i)
        byDatabase[candidates.at(i).datenbankNummer].append(i);
    return byDatabase;
}

QList<DatenbankForm> rowsOfDatabase(const QList<DatenbankForm> &rows, int index)
{
    QList<DatenbankForm> group;
    for (const DatenbankForm &row : rows) {
        if (row.datenbankNummer == index)
            group.append(row);
    }
    return group;
}

void sortByIntensityThenLeadingHits(QList<DatenbankForm> &rows)
{
    std::stable_sort(rows.begin(), rows.end(),
                     [](const DatenbankForm &a, const DatenbankForm &b) { return a.intensity > b.intensity; });
    const auto merged = std::count_if(rows.cbegin(), rows.cend(), [](const DatenbankForm &r) { return r.wertigkeit > 1; });
    std::stable_sort(rows.begin(), rows.begin() + merged,
                     [](const DatenbankForm &a, const DatenbankForm &b) { return a.wertigkeit > b.wertigkeit; });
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
    QList<int> percentages;
    if (anzahlEbenen <= 0)
        return percentages;
    const QList<quint32> outputs = SeededOutputs::first(seed, anzahlEbenen);
    double sum = 0;
    for (quint32 u : outputs)
        sum += double(u);
    percentages.reserve(anzahlEbenen);
    for (quint32 u : std::as_const(outputs))
        percentages.append(sum > 0 ? int(std::floor(double(u) / sum * 100.0)) : 0);
    return percentages;
}

QList<int> randomDatenbankenFairnessList(uint seed, int anzahlDatenbanken, int anzahlResultate)
{
    QList<int> quotas(qMax(0, anzahlDatenbanken), 0);
    if (anzahlDatenbanken <= 0)
        return quotas;
    QRandomGenerator generator(seed);
    for (int i = 0; i < anzahlResultate; ++i)
        ++quotas[int(generator.generate() % quint32(anzahlDatenbanken))];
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
    QList<int> pool = allPositions(candidates);
    for (int k = 0; k < n && 3 + 3 * k < series.size(); ++k) {
        drawOne(candidates, pool, series.at(1 + 3 * k), series.at(2 + 3 * k), series.at(3 + 3 * k), settings,
                outcome.rows);
        outcome.numbersUsed = 4 + 3 * k;
    }
    if (outcome.rows.isEmpty())
        outcome.stop = Stop::NoEntriesRead;
    return outcome;
}

Outcome jedeDatenbankModusMatrix(const QList<quint32> &series, const QList<DatenbankForm> &candidates,
                                 const Settings &settings)
{
    Outcome outcome;
    int databases = settings.databaseCount;
    for (const DatenbankForm &row : std::as_const(candidates))
        databases = qMax(databases, row.datenbankNummer + 1);

    QHash<int, QList<int>> byDatabase = positionsByDatabase(candidates);
    qsizetype q = 0;
    bool anyCandidates = false;
    bool anyPositiveCount = false;
    bool ranOut = false;
    for (int i = 0; i < databases && !ranOut; ++i) {
        QList<int> &pool = byDatabase[i];
        if (pool.isEmpty())
            continue;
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
        for (int k = 0; k < n; ++k) {
            if (pool.isEmpty())
                break;
            if (q + 2 >= series.size()) {
                ranOut = true;
                break;
            }
            drawOne(candidates, pool, series.at(q), series.at(q + 1), series.at(q + 2), settings, outcome.rows);
            q += 3;
        }
    }
    qDebug() << "matrixZaehler gebraucht jede:" << q;
    outcome.numbersUsed = int(q);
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

    QList<int> databases;
    QSet<int> seen;
    for (const DatenbankForm &row : std::as_const(candidates)) {
        if (!seen.contains(row.datenbankNummer)) {
            seen.insert(row.datenbankNummer);
            databases.append(row.datenbankNummer);
        }
    }
    const QList<int> quotas = randomDatenbankenFairnessList(series.at(1), int(databases.size()), n);

    QHash<int, QList<int>> byDatabase = positionsByDatabase(candidates);
    qsizetype q = 1;
    for (int d = 0; d < databases.size(); ++d) {
        QList<int> &pool = byDatabase[databases.at(d)];
        const int take = qMin(quotas.at(d), int(pool.size()));
        for (int k = 0; k < take && q + 2 < series.size(); ++k) {
            drawOne(candidates, pool, series.at(q), series.at(q + 1), series.at(q + 2), settings, outcome.rows);
            q += 3;
        }
    }
    outcome.numbersUsed = int(q);
    if (outcome.rows.isEmpty())
        outcome.stop = Stop::NoEntriesRead;
    return outcome;
}

QList<DatenbankForm> handleDoppelteUndSort_gesamtModus(QList<DatenbankForm> rawList)
{
    sortByIntensityThenLeadingHits(rawList);
    return rawList;
}

QList<DatenbankForm> handleDoppelteUndSort_DBFairnessModus(QList<DatenbankForm> kalkList)
{
    sortByIntensityThenLeadingHits(kalkList);
    return kalkList;
}

QList<DatenbankForm> handleDoppelteUndSort_einzelModus(QList<DatenbankForm> rawList)
{
    int lastIndex = -1;
    for (const DatenbankForm &row : std::as_const(rawList))
        lastIndex = qMax(lastIndex, row.datenbankNummer);

    QList<DatenbankForm> result;
    result.reserve(rawList.size());
    for (int index = 0; index <= lastIndex; ++index) {
        QList<DatenbankForm> group = rowsOfDatabase(rawList, index);
        QList<bool> dropped(group.size(), false);
        for (qsizetype b = 0; b < group.size(); ++b) {
            bool repeated = false;
            for (qsizetype later = b + 1; later < group.size(); ++later) {
                if (group.at(later).text == group.at(b).text) {
                    group[later].intensity = 100;
                    ++group[later].wertigkeit;
                    repeated = true;
                }
            }
            dropped[b] = repeated;
        }
        QList<DatenbankForm> kept;
        for (qsizetype b = 0; b < group.size(); ++b) {
            if (!dropped.at(b))
                kept.append(group.at(b));
        }
        sortByIntensityThenLeadingHits(kept);
        result.append(kept);
    }
    return result;
}

Outcome pick(Mode mode, const QList<quint32> &series, const QList<DatenbankForm> &candidates,
             const Settings &settings)
{
    Outcome outcome;
    switch (mode) {
    case Mode::WholeSelection:
        outcome = gesamtDatenbankModusMatrix(series, candidates, settings);
        if (!outcome.rows.isEmpty())
            outcome.rows = handleDoppelteUndSort_gesamtModus(outcome.rows);
        break;
    case Mode::EachDatabase:
        outcome = jedeDatenbankModusMatrix(series, candidates, settings);
        if (!outcome.rows.isEmpty())
            outcome.rows = handleDoppelteUndSort_einzelModus(outcome.rows);
        break;
    case Mode::DatabaseFairness:
        outcome = datenbankFairness(series, candidates, settings);
        if (!outcome.rows.isEmpty())
            outcome.rows = handleDoppelteUndSort_DBFairnessModus(outcome.rows);
        break;
    }
    return outcome;
}

} // namespace ResultPicking
