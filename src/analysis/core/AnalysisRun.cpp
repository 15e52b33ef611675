/*
 * Carries out one analysis, from the chosen databases to the drawn result rows. runAnalysis merges
 * the databases, narrows the rows to the selection, gets a series of numbers from the image and
 * lets pickAnalysisResults draw rows with it. Each step that cannot go on returns an outcome with
 * its stop reason, which analysisStopText turns into a message. Cancelling is cooperative: a flag
 * owned by the caller is polled during the merge and again before drawing.
 */
#include "analysis/core/AnalysisRun.h"

#include "analysis/core/AnalysisSelection.h"
#include "app/core/DatabaseLock.h"
#include "databases/core/EntryPictures.h"
#include "databases/core/ProDatabaseReader.h"
#include "databases/core/ReadingThreads.h"
#include "imageanalysis/core/ImageSeededValues.h"

#include <QCoreApplication>
#include <QScopeGuard>

// None and Cancelled give an empty text, since neither leaves anything to report. The return after
// the switch serves values outside the enumeration.
QString analysisStopText(AnalysisStop stop)
{
    switch (stop) {
    case AnalysisStop::None:
        return {};
    case AnalysisStop::NoDatabase:
        return QCoreApplication::translate("Camera", "Please select a database first.");
    case AnalysisStop::MaximumZero:
        return QCoreApplication::translate("Camera", "Maximum number of results is zero.");
    case AnalysisStop::DatabaseEmpty:
        return QCoreApplication::translate("Camera", "Database is empty.");
    case AnalysisStop::NoUsableEntries:
        return QCoreApplication::translate("Camera", "None of the selected entries can be used for the analysis.");
    case AnalysisStop::ImageNotEvaluated:
        return QCoreApplication::translate("Camera", "The image could not be evaluated.");
    case AnalysisStop::ZeroResults:
        return QCoreApplication::translate("Camera", "Zero results.");
    case AnalysisStop::NoEntriesRead:
        return QCoreApplication::translate("Camera", "No entries could be read from the selected databases.");
    case AnalysisStop::DatabaseInUse:
        return QCoreApplication::translate("Camera", "Die Analyse wurde nicht ausgeführt.");
    case AnalysisStop::Cancelled:
        return {};
    }
    return {};
}

// Only DatabaseInUse needs the outcome itself, because its message lists the databases held
// elsewhere; other reasons use the plain text.
QString analysisStopText(const AnalysisOutcome &outcome)
{
    if (outcome.stop != AnalysisStop::DatabaseInUse)
        return analysisStopText(outcome.stop);
    return analysisStopText(outcome.stop) + QStringLiteral("\n\n") + DatabaseLock::inUseListText(outcome.inUse)
           + QStringLiteral("\n\n")
           + QCoreApplication::translate("Camera", "Starten Sie die Analyse erneut, wenn das andere Programm fertig ist.");
}

QList<DatenbankForm> mergeAnalysisDatabases(const QStringList &databases, QStringList *inUse,
                                            const std::atomic_bool *stop)
{
    if (!stop)
        return mergeProDatabases(databases, ProMergeKind::Analysis, {}, inUse);
    // The callback answers false once the flag is set. It holds the bare pointer, so the flag must
    // outlive the merge.
    return mergeProDatabases(
        databases, ProMergeKind::Analysis, [stop](int, const QString &) { return !stop->load(); }, inUse);
}

int analysisSeriesCount(ResultPicking::Mode mode, int resultBound, const QList<DatenbankForm> &candidates)
{
    // Only the mode "each database" needs the number of databases, which takes a pass over all
    // candidates.
    const int databases =
        mode == ResultPicking::Mode::EachDatabase ? ResultPicking::distinctDatabases(candidates) : 1;
    return ResultPicking::seriesLength(mode, resultBound, databases);
}

// Draws rows for a series that is already given, so it needs no image and reads no database. Rows
// are changed only after drawing, and `candidates` stays as it was.
AnalysisOutcome pickAnalysisResults(const AnalysisRequest &request, const QList<DatenbankForm> &candidates,
                                    const QList<quint32> &series)
{
    ResultPicking::Settings settings;
    settings.lower = request.lower;
    settings.upper = request.upper;
    settings.intensityMaximum = request.intensityMaximum;
    settings.plusMinusIntensity = request.plusMinusIntensity;
    settings.levelCount = int(request.levelSystem.ebenen.size());
    settings.databaseCount = int(request.databases.size());

    AnalysisOutcome outcome;
    outcome.candidates = int(candidates.size());
    outcome.seriesLength = int(series.size());
    ResultPicking::Outcome picked = ResultPicking::pick(request.mode, series, candidates, settings);
    // An empty draw has two causes that the user is told apart: the draw itself gave zero results,
    // or no entries were there to draw from.
    if (picked.rows.isEmpty()) {
        outcome.stop = picked.stop == ResultPicking::Stop::ZeroResults ? AnalysisStop::ZeroResults
                                                                       : AnalysisStop::NoEntriesRead;
        return outcome;
    }
    for (DatenbankForm &row : picked.rows) {
        // Every candidate carries the focus text and the intensity mode; only the drawn ones
        // are given them, which leaves the result the same.
        row.fokus = request.focusText;
        row.intensityIsPlusMinus = request.plusMinusIntensity;
        row.intensityRange = request.intensityMaximum;
        row.ebenenSystem.name = request.levelSystem.name;
        row.ebenenSystem.beschreibung = request.levelSystem.beschreibung;
        row.ebenenSystem.ebenen = request.levelSystem.ebenen;
    }
    outcome.results = std::move(picked.rows);
    return outcome;
}

// The order of the checks matters: those that need no reading come first, then cancellation, then
// databases in use, and only then is an empty list taken to mean an empty database. Reordered, a
// cancelled or blocked run could be reported as an empty database.
AnalysisOutcome runAnalysis(const AnalysisRequest &request, const QImage &image, const SeriesSource &series)
{
    AnalysisOutcome outcome;
    if (request.databases.isEmpty()) {
        outcome.stop = AnalysisStop::NoDatabase;
        return outcome;
    }
    if (request.upper == 0) {
        outcome.stop = AnalysisStop::MaximumZero;
        return outcome;
    }

    // A request without a flag can never be cancelled.
    const auto stopped = [&request] { return request.stop && request.stop->load(); };
    QList<DatenbankForm> merged = mergeAnalysisDatabases(request.databases, &outcome.inUse, request.stop);
    // Freeing some 100,000 merged rows would keep the window waiting; a reading thread does it.
    const auto release = qScopeGuard([&merged] { ReadingThreads::releaseLater(std::move(merged)); });
    // A merge cut short would draw from part of the databases.
    if (stopped()) {
        outcome.stop = AnalysisStop::Cancelled;
        return outcome;
    }
    // Results drawn without a ticked database would pass for an analysis against all of them.
    if (!outcome.inUse.isEmpty()) {
        outcome.stop = AnalysisStop::DatabaseInUse;
        return outcome;
    }
    // Without a selection, candidates shares its data with merged. Being declared after the guard,
    // it is destroyed before the guard runs, so the releasing thread does not merely drop one of
    // two references while the rows are freed here.
    const QList<DatenbankForm> candidates = request.selection ? request.selection->filterRows(merged) : merged;
    outcome.candidates = int(candidates.size());
    if (candidates.isEmpty()) {
        // Rows that were read but all filtered out get their own message, so the user looks at the
        // selection and not at the database.
        outcome.stop = merged.isEmpty() ? AnalysisStop::DatabaseEmpty : AnalysisStop::NoUsableEntries;
        return outcome;
    }

    // No more results than candidates: 40 candidates with an upper limit of 100 give a bound of
    // 40.
    const int bound = qMin(int(candidates.size()), request.upper);
    const int count = analysisSeriesCount(request.mode, bound, candidates);
    outcome.seriesLength = count;
    // A source passed by the caller replaces the values computed from the image; both receive the
    // same image and length. An empty list counts as a failed evaluation.
    const QList<int> values = series ? series(image, count) : generateImageSeededValues(image, count);
    if (values.isEmpty()) {
        outcome.stop = AnalysisStop::ImageNotEvaluated;
        return outcome;
    }
    QList<quint32> numbers;
    numbers.reserve(values.size());
    // The conversion wraps modulo 2^32, so a negative value becomes a large number: -1 turns into
    // 4294967295.
    for (int v : values)
        numbers.append(quint32(v));

    // Asked again because evaluating the image can take time after the first check.
    if (stopped()) {
        outcome.stop = AnalysisStop::Cancelled;
        return outcome;
    }
    AnalysisOutcome picked = pickAnalysisResults(request, candidates, numbers);
    // pickAnalysisResults entered the number of values it received; the length that was asked for
    // replaces it, as in the earlier returns.
    picked.seriesLength = count;
    // Pictures are loaded after drawing, so only for the result rows and not for every candidate.
    if (picked.stop == AnalysisStop::None && request.loadPictures)
        loadMissingPictures(picked.results, QSize(48, 48));
    return picked;
}
