// The database layer: remedy-database entries drawn onto the regions of the analysed picture.
// The drawing is still to come; the pool and the layer's settings are kept.
#include "imageanalysis/BildanalyseModul.h"

#include "app/Prompt.h"
#include "ui_BildanalyseModul.h"

#include <QListWidget>

#include <algorithm>

void BildanalyseModul::refreshDbLayerPoolList()
{
    if (!ui || !ui->listWidget_dbLayer)
        return;
    QListWidget *list = ui->listWidget_dbLayer;
    const bool wasBlocked = list->blockSignals(true);
    list->clear();
    for (const DbLayerPoolEntry &entry : std::as_const(dbLayerPool))
        list->addItem(entry.name.isEmpty() ? entry.path : entry.name);
    list->blockSignals(wasBlocked);
}

bool BildanalyseModul::syncDbLayerSettingsFromUi()
{
    if (!ui)
        return false;
    dbLayerResultCount = std::clamp(ui->spinBox_dbLayerResultCount->value(), 1, 99);
    for (DbLayerPoolEntry &entry : dbLayerPool)
        entry.resultCount = dbLayerResultCount;
    if (ui->checkBox_dbLayerShowEntryImages)
        dbShowEntryImages = ui->checkBox_dbLayerShowEntryImages->isChecked();
    if (ui->checkBox_dbLayerShowEntryText)
        dbShowEntryText = ui->checkBox_dbLayerShowEntryText->isChecked();
    if (ui->checkBox_dbLayerMergeLabelsWithResults)
        dbMergeLabelsWithResults = ui->checkBox_dbLayerMergeLabelsWithResults->isChecked();
    return true;
}

void BildanalyseModul::onDbLayerRegionModeChanged()
{
    if (!ui)
        return;
    const bool topN = ui->radioButton_dbLayerTopN->isChecked();
    ui->spinBox_dbLayerRegionCount->setEnabled(topN);
    dbLayerRegionTargetCount = topN ? ui->spinBox_dbLayerRegionCount->value() : 0;
    syncDbLayerSettingsFromUi();
}

void BildanalyseModul::onDbLayerOverlayDisplayChanged()
{
    syncDbLayerSettingsFromUi();
    if (viewMode == 1)
        refreshAnalyseScene();
}

void BildanalyseModul::onDbLayerTransferToAblageClicked()
{
    if (displayMode != 2) {
        Prompt::information(this, tr("Ablage"), tr("Die Übernahme ist nur im Modus Datenbank-Analyse verfügbar."));
        return;
    }
    if (dbLayerResults.isEmpty()) {
        Prompt::information(this, tr("Ablage"),
                            tr("Es sind keine Datenbank-Ergebnisse zum Übernehmen vorhanden.\n\nBitte führen Sie "
                               "zuerst eine Analyse durch."));
        return;
    }
}

void BildanalyseModul::onDbLayerManageDatabases() {}
void BildanalyseModul::onRunAnalysis() {}

QString BildanalyseModul::analysisBlockedReason() const
{
    return {};
}

AnalysisDatabaseSummary BildanalyseModul::analysisDatabaseSummary() const
{
    return {};
}
