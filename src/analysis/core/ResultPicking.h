#pragma once

#include "databases/core/DatenbankForm.h"

#include <QList>
#include <QtGlobal>

// The picking modes of the radionic analysis: from a number series and the candidate entries
// they choose how many results there are, which entries (never one twice), their intensities
// and their split over the levels. Every decision follows from the series, either directly or
// through a Mersenne Twister seeded with one number of it, so a series fixes the outcome.
namespace ResultPicking {

// The position of the analysis-mode choice.
enum class Mode {
    WholeSelection = 0,    // "of all selected db": one pool
    EachDatabase = 1,      // "of every selected db": a count per database, repeats merged
    DatabaseFairness = 2,  // "of all selected db, Database fairness": random quotas per database
};

struct Settings
{
    int lower = 1;                  // results range
    int upper = 6;
    int intensityMaximum = 10;      // 10 or 100
    bool plusMinusIntensity = true; // signed intensities
    int levelCount = 0;             // levels of the current level system
    int databaseCount = 0;          // ticked databases (each-database mode)
};

// Why a mode drew nothing.
enum class Stop {
    None,
    ZeroResults,    // the drawn number of results was 0
    NoEntriesRead,  // no database had candidates, or the series ran out
};

struct Outcome
{
    QList<DatenbankForm> rows;  // in drawing order
    Stop stop = Stop::None;
    int numbersUsed = 0;
};

// von + (|r| mod (bis - von + 1)) with r the first output of a generator seeded with `seed`,
// read as signed; always within von..bis (von when bis < von).
int getSeededRandomNumber(int von, int bis, int seed);
// The same rule applied to one 32-bit output.
int boundedFromOutput(int von, int bis, quint32 output);

// anzahlEbenen percentages floor(u_i / sum * 100) of the first outputs of a seeded generator;
// they add up to at most 100.
QList<int> randomEbenenList(uint seed, int anzahlEbenen);
// anzahlDatenbanken quotas adding up to anzahlResultate.
QList<int> randomDatenbankenFairnessList(uint seed, int anzahlDatenbanken, int anzahlResultate);

// The number of different databases among the candidates. A merged list keeps each database
// together, so this reads the database numbers once and looks up only one per database.
int distinctDatabases(const QList<DatenbankForm> &candidates);

// How many numbers a run asks for: 3 * l + 1, times the number of databases in the
// each-database mode (at least 1).
int seriesLength(Mode mode, int resultBound, int databaseCount);

Outcome gesamtDatenbankModusMatrix(const QList<quint32> &series, const QList<DatenbankForm> &candidates,
                                   const Settings &settings);
Outcome jedeDatenbankModusMatrix(const QList<quint32> &series, const QList<DatenbankForm> &candidates,
                                 const Settings &settings);
Outcome datenbankFairness(const QList<quint32> &series, const QList<DatenbankForm> &candidates, const Settings &settings);

// Final orders: by intensity, highest first (whole selection and fairness); per database with
// repeated texts merged into their last row (intensity 100, hit count k), merged rows first by
// hit count, then the others by intensity (each database). Ties keep their drawing order.
QList<DatenbankForm> handleDoppelteUndSort_gesamtModus(QList<DatenbankForm> rawList);
QList<DatenbankForm> handleDoppelteUndSort_einzelModus(QList<DatenbankForm> rawList);
QList<DatenbankForm> handleDoppelteUndSort_DBFairnessModus(QList<DatenbankForm> kalkList);

// Draws with the mode and applies its final order.
Outcome pick(Mode mode, const QList<quint32> &series, const QList<DatenbankForm> &candidates,
             const Settings &settings);

} // namespace ResultPicking
