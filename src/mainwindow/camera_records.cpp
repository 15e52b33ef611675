// The records of an analysis: the analysis file in Tests and in the client's folder, the block
// of the day log, and the entry in the list of analyses.
#include "mainwindow/Camera.h"

#include "analysis/core/AnalysisRecords.h"
#include "app/Prompt.h"
#include "app/core/Clock.h"
#include "app/core/GlobalValues.h"
#include "ui_Camera.h"

void Camera::showAnalysisResults(const QList<DatenbankForm> &results)
{
    QList<DatenbankForm> &current = GlobalValues::currentResultList();
    current.clear();
    for (const DatenbankForm &row : results) {
        current.append(row);
        resultsLogText += QStringLiteral("    ") + row.text + QLatin1Char('\n');
    }
    saveTestJSON(results);
    ui->tableWidgetResult->setRowCount(0);

    const QString entry =
        AnalysisRecords::analysesListEntry(Clock::now(), currentClient.nachname, currentClient.vorname);
    ui->comboBox_AnalysenAuswertungen->addItem(QIcon(), entry);
    analysisResultsByEntry.insert(entry, current);
    createTableWidgetResult();
    saveResult();
}

void Camera::saveTestJSON(QList<DatenbankForm> sortedList)
{
    const QDateTime now = Clock::now();
    const QPixmap focusPicture = ui->label_focusBild->pixmap();
    const QJsonObject document = AnalysisRecords::buildAnalysisDocument(
        sortedList, now, GlobalValues::lastAnalysisImage(), currentClient.nachname, currentClient.vorname,
        ui->textEdit->toPlainText(), focusPicture);
    const AnalysisRecords::SaveResult saved =
        AnalysisRecords::saveAnalysisFile(document, now, currentClient.nachname, currentClient.vorname);
    // The results stay on screen either way; the practitioner learns that they are not stored.
    const QString reason = saved.refusal.isEmpty() ? saved.writeError : saved.refusal;
    if (!reason.isEmpty())
        Prompt::warning(this, tr("Analyse"),
                        tr("The analysis could not be saved as a file.") + QLatin1Char('\n') + reason);
}

void Camera::saveResult()
{
    const QDateTime now = Clock::now();
    QList<AnalysisRecords::DayLogDatabase> databases;
    for (const QString &path : getAllCheckedProFiles())
        databases.append({path, hasAnalysisEntrySubset(path) ? int(analysisEntrySubset(path).size()) : -1});
    const QString block =
        AnalysisRecords::dayLogBlock(now, databases, ui->textEdit->toPlainText(), resultsLogText);
    qDebug() << "resultsForSave in saveResult" << resultsLogText;
    resultsLogText.clear();
    QString error;
    if (!AnalysisRecords::appendDayLog(now, block, &error))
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
