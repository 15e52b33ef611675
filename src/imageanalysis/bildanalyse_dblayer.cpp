// The database layer: remedy-database entries drawn onto the regions of the analysed picture.
// Here the pool list and the panel's settings; the draw, the overlays, the results list, the
// pool dialog and the start live in the other bildanalyse_db*.cpp files.
#include "imageanalysis/BildanalyseModul.h"

#include "app/core/OutsideText.h"

#include "imageanalysis/BildanalyseModulForm.h"

#include <QCheckBox>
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
        item->setToolTip(OutsideText::toolTip(entry.path));
    }
    list->blockSignals(wasBlocked);
}

// Reads the panel back into the module; at least one of the two show boxes stays on. Returns
// the merge flag.
bool BildanalyseModul::syncDbLayerSettingsFromUi()
{
    if (!ui)
        return dbMergeLabelsWithResults;
    if (ui->spinBox_dbLayerResultCount)
        dbLayerResultCount = std::clamp(ui->spinBox_dbLayerResultCount->value(), 1, 99);
    for (DbLayerPoolEntry &entry : dbLayerPool)
        entry.resultCount = dbLayerResultCount;
    QCheckBox *images = ui->checkBox_dbLayerShowEntryImages;
    QCheckBox *texts = ui->checkBox_dbLayerShowEntryText;
    if (images && texts) {
        dbShowEntryImages = images->isChecked();
        dbShowEntryText = texts->isChecked();
        if (!dbShowEntryImages && !dbShowEntryText) {
            dbShowEntryImages = dbShowEntryText = true;
            for (QCheckBox *box : {images, texts}) {
                const bool wasBlocked = box->blockSignals(true);
                box->setChecked(true);
                box->blockSignals(wasBlocked);
            }
        }
    }
    if (ui->checkBox_dbLayerMergeLabelsWithResults)
        dbMergeLabelsWithResults = ui->checkBox_dbLayerMergeLabelsWithResults->isChecked();
    return dbMergeLabelsWithResults;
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
    if (!ui || !ui->checkBox_dbLayerShowEntryImages || !ui->checkBox_dbLayerShowEntryText)
        return;
    QCheckBox *images = ui->checkBox_dbLayerShowEntryImages;
    QCheckBox *texts = ui->checkBox_dbLayerShowEntryText;
    if (!images->isChecked() && !texts->isChecked()) {
        // One of the two always stays on: the box just switched off comes back on.
        auto *sender = qobject_cast<QCheckBox *>(QObject::sender());
        const QList<QCheckBox *> boxes =
            sender == images || sender == texts ? QList<QCheckBox *>{sender} : QList<QCheckBox *>{images, texts};
        for (QCheckBox *box : boxes) {
            const bool wasBlocked = box->blockSignals(true);
            box->setChecked(true);
            box->blockSignals(wasBlocked);
        }
        return;
    }
    syncDbLayerSettingsFromUi();
    if (viewMode == 1) {
        refreshAnalyseValueMarkers();
        refreshAnalyseScene();
    }
}
