// The pool of the database layer: the databases the draw takes its entries from, put together
// in the pool dialog.
#include "imageanalysis/BildanalyseModul.h"

#include "imageanalysis/DbLayerSelectDialog.h"
#include "imageanalysis/core/DbLayerEntries.h"
#include "imageanalysis/BildanalyseModulForm.h"

void BildanalyseModul::onDbLayerManageDatabases()
{
    if (!ui)
        return;
    // Read before the dialog opens, with 3 standing in when the spin box is absent. A cancelled
    // dialog changes nothing.
    const int resultCount = ui->spinBox_dbLayerResultCount ? ui->spinBox_dbLayerResultCount->value() : 3;
    const QList<DbLayerPoolEntry> before = dbLayerPool;

    DbLayerSelectDialog dialog(dbLayerPool, resultCount, this);
    if (dialog.exec() != QDialog::Accepted)
        return;

    dbLayerPool = dialog.pool();
    dbLayerResultCount = resultCount;
    for (DbLayerPoolEntry &entry : dbLayerPool)
        entry.resultCount = resultCount;
    refreshDbLayerPoolList();
    // Reads the panel again, so with a spin box present its value, limited to 1 to 99, is what
    // finally counts.
    syncDbLayerSettingsFromUi();

    if (dbLayerPool.size() == before.size() && dbLayerPoolSignature(dbLayerPool) == dbLayerPoolSignature(before))
        return;
    // Reached only when the pool has really changed. The two result lists are parallel and must be
    // cleared together.
    dbLayerResults.clear();
    dbLayerResultRegions.clear();
    dbOverlayPositions->clear();
    if (viewMode == 1) {
        refreshAnalyseValueMarkers();
        refreshAnalyseScene();
    }
    syncDbLayerResultsList();
}
