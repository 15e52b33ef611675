#pragma once

#include "analysis/core/ResultPicking.h"
#include "analysis/core/SingleEbeneStruct.h"
#include "databases/core/DatenbankForm.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class AnalysisSelection;

// One radionic analysis without its window: the ticked databases are merged, narrowed to the
// picked entries, a number series is taken from the picture and the picking mode draws the
// results, which get the level system and their pictures. Storing and showing the results is
// the main window's part.

// Why a run stopped; each has its message (analysisStopText).
enum class AnalysisStop {
    None,
    NoDatabase,         // nothing ticked
    MaximumZero,        // upper value of the results range is 0
    DatabaseEmpty,      // the merge gave no row
    NoUsableEntries,    // rows were merged but the picked entries left none
    ImageNotEvaluated,  // the number series came back empty
    ZeroResults,        // the picking mode drew a count of 0
    NoEntriesRead,      // the picking mode read nothing
    DatabaseInUse,      // another program holds a ticked database: the results would lack it
    Cancelled,          // the practitioner stopped the run: nothing to show or store, no message
};

// The message of a stop, translated in the main window's context ("Camera").
QString analysisStopText(AnalysisStop stop);

struct AnalysisRequest
{
    QStringList databases;  // ticked .pro files in tree order
    const AnalysisSelection *selection = nullptr;  // picked entries; none: every row
    ResultPicking::Mode mode = ResultPicking::Mode::DatabaseFairness;
    int lower = 1;
    int upper = 6;
    int intensityMaximum = 10;
    bool plusMinusIntensity = true;
    QString focusText;
    SingleEbeneStruct levelSystem;
    bool loadPictures = true;  // 48 x 48 thumbnails of the results
    // Set (from another thread) to stop the run: no further database is read, and the run ends
    // as Cancelled. The run may itself go on a thread of its own while the window waits.
    const std::atomic_bool *stop = nullptr;
};

struct AnalysisOutcome
{
    AnalysisStop stop = AnalysisStop::None;
    QList<DatenbankForm> results;  // final order
    int candidates = 0;            // rows after the entry filter
    int seriesLength = 0;          // numbers asked for
    QStringList inUse;             // the ticked databases another program holds (DatabaseInUse)
};

// The message of the outcome's stop; a stop for databases in use names them.
QString analysisStopText(const AnalysisOutcome &outcome);

// The number series source: picture and count in, the values out.
using SeriesSource = std::function<QList<int>(const QImage &image, int count)>;

// All entry rows of the listed databases, in list order (the analysis merge); the databases
// another program holds go into `inUse` (when given). Once `stop` is set no further file is
// read and the rows read so far come back.
QList<DatenbankForm> mergeAnalysisDatabases(const QStringList &databases, QStringList *inUse = nullptr,
                                            const std::atomic_bool *stop = nullptr);

// Runs the analysis. Without a series source the image-seeded generator is used.
AnalysisOutcome runAnalysis(const AnalysisRequest &request, const QImage &image, const SeriesSource &series = {});

// Steps of the run that the main window and the benchmark also call alone.
int analysisSeriesCount(ResultPicking::Mode mode, int resultBound, const QList<DatenbankForm> &candidates);
AnalysisOutcome pickAnalysisResults(const AnalysisRequest &request, const QList<DatenbankForm> &candidates,
                                    const QList<quint32> &series);
