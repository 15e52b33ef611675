// The database layer: remedy-database entries drawn onto the regions of the analysed picture.
// Here the pool list and the panel's settings; the draw, the overlays, the results list, the
// pool dialog and the start live in the other bildanalyse_db*.cpp files.
#include "imageanalysis/BildanalyseModul.h"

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
    for (const DbLayerPoolEntry &entry : std::as_const(dbLayerPool)) {
        auto *item = new QListWidgetItem(entry.name.isEmpty() ? entry.path : entry.name, list);
        item->setData(Qt::UserRole, entry.path);
        item->setToolTip(entry.path);
    }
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
