// The records of an analysis: the analysis file in Tests and in the client's folder, the block
// of the day log, and the entry in the list of analyses.
#include "mainwindow/Camera.h"

#include "analysis/core/AnalysisRecords.h"
#include "app/Prompt.h"
#include "app/core/Clock.h"
#include "app/core/GlobalValues.h"
#include "ui_Camera.h"

#include <future>

namespace {

// What the run's records came to, written off the GUI thread.
struct RunRecords
{
    AnalysisRecords::SaveResult file;
    bool dayLogWritten = false;
    QString dayLogError;
};

} // namespace

void Camera::showAnalysisResults(const QList<DatenbankForm> &results, const QStringList &databases)
{
    QList<DatenbankForm> &current = GlobalValues::currentResultList();
    current.clear();
    for (const DatenbankForm &row : results) {
        current.append(row);
        resultsLogText += QStringLiteral("    ") + row.text + QLatin1Char('\n');
    }
    // The analysis file and the day-log block are written on a worker while the table is
    // built; failures are reported once the table stands, the file's first.
    const QDateTime now = Clock::now();
    std::future<RunRecords> writing =
        std::async(std::launch::async, [file = analysisFileJob(results, now), now, block = takeDayLogBlock(now, databases)] {
            RunRecords records;
            records.file = AnalysisRecords::writeAnalysisFile(file);
            records.dayLogWritten = AnalysisRecords::appendDayLog(now, block, &records.dayLogError);
            return records;
        });
    ui->tableWidgetResult->setRowCount(0);

    const QString entry = AnalysisRecords::analysesListEntry(now, currentClient.nachname, currentClient.vorname);
    ui->comboBox_AnalysenAuswertungen->addItem(QIcon(), entry);
    analysisResultsByEntry.insert(entry, current);
    createTableWidgetResult();
    const RunRecords written = writing.get();
    reportAnalysisFileSave(written.file);
    reportDayLogWritten(written.dayLogWritten, written.dayLogError);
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
    const QString reason = saved.refusal.isEmpty() ? saved.writeError : saved.refusal;
    if (!reason.isEmpty())
        Prompt::warning(this, tr("Analyse"),
                        tr("The analysis could not be saved as a file.") + QLatin1Char('\n') + reason);
}

void Camera::saveTestJSON(QList<DatenbankForm> sortedList)
{
    reportAnalysisFileSave(AnalysisRecords::writeAnalysisFile(analysisFileJob(sortedList, Clock::now())));
}

void Camera::saveResult()
{
    const QDateTime now = Clock::now();
    QString error;
    const bool written = AnalysisRecords::appendDayLog(now, takeDayLogBlock(now, getAllCheckedProFiles()), &error);
    reportDayLogWritten(written, error);
}

QString Camera::takeDayLogBlock(const QDateTime &time, const QStringList &databases)
{
    QList<AnalysisRecords::DayLogDatabase> entries;
    for (const QString &path : databases)
        entries.append({path, hasAnalysisEntrySubset(path) ? int(analysisEntrySubset(path).size()) : -1});
    const QString block = AnalysisRecords::dayLogBlock(time, entries, ui->textEdit->toPlainText(), resultsLogText);
    qDebug() << "resultsForSave in saveResult" << resultsLogText;
    resultsLogText.clear();
    return block;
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
