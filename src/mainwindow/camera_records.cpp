// The records of an analysis: the analysis file in Tests and in the client's folder, the block
// of the day log, and the entry in the list of analyses.
#include "mainwindow/Camera.h"

#include "analysis/core/AnalysisRecords.h"
#include "app/Prompt.h"
#include "app/core/Clock.h"
#include "app/core/GlobalValues.h"
#include "databases/core/ReadingThreads.h"
#include "mainwindow/CameraForm.h"

#include <future>

void Camera::showAnalysisResults(const QList<DatenbankForm> &results, const QStringList &databases)
{
    // The pictures of the rows in view are read while the rest is done.
    prefetchResultPictures(results);
    // The records of the run before come first: day-log blocks stay in run order, and its
    // warnings precede this run's.
    finishAnalysisRecords();
    QList<DatenbankForm> &current = GlobalValues::currentResultList();
    current = results;
    qsizetype length = resultsLogText.size();
    for (const DatenbankForm &row : results)
        length += row.text.size() + 5;
    resultsLogText.reserve(length);
    for (const DatenbankForm &row : results) {
        resultsLogText += QLatin1String("    ");
        resultsLogText += row.text;
        resultsLogText += QLatin1Char('\n');
    }
    // The analysis file and the day-log block are written on a worker; the run returns once the
    // table is built, and the worker's queued call reports failures when the writing ends.
    const QDateTime now = Clock::now();
    const quint64 job = ++analysisRecordsJob;
    // Taken in this order: the block takes the collected result lines.
    AnalysisRecords::AnalysisFileJob file = analysisFileJob(results, now);
    const QString resultLines = resultsLogText;
    const QString block = takeDayLogBlock(now, databases);
    pendingAnalysisRecords = std::async(std::launch::async, [this, job, file = std::move(file), now, resultLines, block] {
            logDayLogResults(resultLines);
            RunRecords records;
            records.file = AnalysisRecords::writeAnalysisFile(file);
            records.dayLogWritten = AnalysisRecords::appendDayLog(now, block, &records.dayLogError);
            // Posted before the result is set: the call may arrive first and then waits the
            // moment left. A write finished meanwhile by a direct call is not reported again.
            QMetaObject::invokeMethod(
                this,
                [this, job] {
                    if (job == analysisRecordsJob)
                        finishAnalysisRecords();
                },
                Qt::QueuedConnection);
            return records;
        });
    ui->tableWidgetResult->setRowCount(0);

    const QString entry = AnalysisRecords::analysesListEntry(now, currentClient.nachname, currentClient.vorname);
    ui->comboBox_AnalysenAuswertungen->addItem(QIcon(), entry);
    // A run in the same second replaces the list of the run before. Freeing its rows would keep
    // the window waiting: their pictures go here, the rest on a reading thread.
    QList<DatenbankForm> replaced = analysisResultsByEntry.take(entry);
    analysisResultsByEntry.insert(entry, current);
    if (replaced.isDetached()) {
        for (DatenbankForm &row : replaced)
            row.picture = QPixmap();
        ReadingThreads::releaseLater(std::move(replaced));
    }
    createTableWidgetResult();
    loadResultRowPictures({});  // takes pictures read ahead for rows not shown
}

std::optional<Camera::RunRecords> Camera::takeAnalysisRecords()
{
    if (!pendingAnalysisRecords.valid())
        return std::nullopt;
    // Taken before anything is shown: a prompt's event loop may deliver the worker's call or
    // start another run, which then find nothing pending.
    std::future<RunRecords> writing = std::move(pendingAnalysisRecords);
    return writing.get();
}

void Camera::finishAnalysisRecords()
{
    if (const std::optional<RunRecords> written = takeAnalysisRecords()) {
        reportAnalysisFileSave(written->file);
        reportDayLogWritten(written->dayLogWritten, written->dayLogError);
    }
}

void Camera::waitForAnalysisRecords()
{
    const std::optional<RunRecords> written = takeAnalysisRecords();
    if (!written)
        return;
    if (!written->file.failure().isEmpty())
        qWarning() << "The analysis could not be saved as a file:" << written->file.failure();
    if (!written->dayLogWritten)
        qWarning() << "The analysis could not be written to the day log:" << written->dayLogError;
}

AnalysisRecords::AnalysisFileJob Camera::analysisFileJob(const QList<DatenbankForm> &rows, const QDateTime &time) const
{
    return AnalysisRecords::prepareAnalysisFile(rows, time, GlobalValues::lastAnalysisImage(),
                                                currentClient.nachname, currentClient.vorname,
                                                ui->textEdit->toPlainText(), ui->label_focusBild->pixmap());
}

void Camera::reportAnalysisFileSave(const AnalysisRecords::SaveResult &saved)
{
    // The results stay on screen either way; the practitioner learns that they are not stored.
    const QString reason = saved.failure();
    if (!reason.isEmpty())
        Prompt::warning(this, tr("Analyse"),
                        tr("Die Analyse konnte nicht als Datei gespeichert werden.") + QLatin1Char('\n') + reason);
}

void Camera::saveTestJSON(QList<DatenbankForm> sortedList)
{
    finishAnalysisRecords();
    reportAnalysisFileSave(AnalysisRecords::writeAnalysisFile(analysisFileJob(sortedList, Clock::now())));
}

void Camera::saveResult()
{
    // The day log is read and replaced whole: a run's block still being appended comes first.
    finishAnalysisRecords();
    const QDateTime now = Clock::now();
    QString error;
    logDayLogResults(resultsLogText);
    const bool written = AnalysisRecords::appendDayLog(now, takeDayLogBlock(now, getAllCheckedProFiles()), &error);
    reportDayLogWritten(written, error);
}

QString Camera::takeDayLogBlock(const QDateTime &time, const QStringList &databases)
{
    QList<AnalysisRecords::DayLogDatabase> entries;
    for (const QString &path : databases)
        entries.append({path, hasAnalysisEntrySubset(path) ? int(analysisEntrySubset(path).size()) : -1});
    const QString block = AnalysisRecords::dayLogBlock(time, entries, ui->textEdit->toPlainText(), resultsLogText);
    resultsLogText.clear();
    return block;
}

void Camera::logDayLogResults(const QString &resultLines)
{
    qDebug() << "resultsForSave in saveResult" << resultLines;
}

void Camera::reportDayLogWritten(bool written, const QString &error)
{
    if (!written)
        Prompt::warning(this, tr("Analyse"),
                        tr("Die Analyse konnte nicht in das Tagesprotokoll geschrieben werden.") + QLatin1Char('\n')
                            + error);
}

void Camera::comboBoxAnalysenAuswertungenChanged(const QString &text)
{
    const auto it = analysisResultsByEntry.constFind(text);
    if (it == analysisResultsByEntry.constEnd())
        return;
    GlobalValues::currentResultList() = it.value();
    ui->tableWidgetResult->setRowCount(0);
    createTableWidgetResult();
}
