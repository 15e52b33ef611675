// The results list of the database panel: one row per region with a drawn entry, shown with
// its companions only in the database display mode while there are results; its context menu
// is the one of the region's overlay.
#include "imageanalysis/BildanalyseModul.h"

#include "app/core/OutsideText.h"

#include "imageanalysis/core/DatabaseEntryTexts.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QLabel>
#include <QListWidget>
#include <QToolButton>

namespace {

// Where the results list keeps the position of a row's entry among the drawn entries.
constexpr int kDbResultPositionRole = Qt::UserRole + 4;

} // namespace

// Rebuilds the list from nothing on each call. The two lists are read in step: entry i of
// dbLayerResults belongs to the region in entry i of dbLayerResultRegions, and a pair whose region
// index does not exist gets no row.
void BildanalyseModul::syncDbLayerResultsList()
{
    if (!ui || !ui->listWidget_dbLayerResults)
        return;
    QListWidget *list = ui->listWidget_dbLayerResults;
    // Clearing and refilling would raise selection signals for a half-built list. Both ways out
    // after this point put the earlier blocking state back.
    const bool wasBlocked = list->blockSignals(true);
    list->clear();

    const bool visible = displayMode == 2 && !dbLayerResults.isEmpty() && !dbLayerResultRegions.isEmpty();
    for (QWidget *widget : {static_cast<QWidget *>(ui->label_dbLayerResults),
                            static_cast<QWidget *>(ui->toolButton_dbLayerTransferToAblage), static_cast<QWidget *>(list)}) {
        if (widget)
            widget->setVisible(visible);
    }
    if (!visible) {
        list->blockSignals(wasBlocked);
        return;
    }

    const QString hint = tr("Doppelklick: Bearbeiten · Rechtsklick: weitere Aktionen");
    for (int i = 0; i < dbLayerResultRegions.size() && i < dbLayerResults.size(); ++i) {
        const int r = dbLayerResultRegions.at(i);
        if (r < 0 || r >= regionCount())
            continue;
        const DbLayerEntry &entry = dbLayerResults.at(i);
        const QString source = dbEntryTitle(entry);
        const bool hasPicture = !entry.picture.isEmpty();
        if (source.isEmpty() && !hasPicture)
            continue;
        const QString headline = source.isEmpty() ? tr("(Bild)") : dbEntryHeadline(source);
        QString region = effectiveRegionLabel(r);
        if (region.isEmpty())
            region = tr("Region %1").arg(r + 1);

        // The tooltip takes the detail text, else the title, else the picture note. An entry with
        // neither title nor picture was skipped above, so the hint line never stands alone.
        QString body = dbEntryDetailText(entry);
        if (body.isEmpty())
            body = source;
        if (body.isEmpty() && hasPicture)
            body = tr("(Bild)");
        body += QLatin1Char('\n') + hint;

        const QString keyed = appendDatabaseSuffix(entry.databasePath, headline, false);
        auto *item = new QListWidgetItem(QStringLiteral("%1 — %2").arg(region, keyed), list);
        item->setToolTip(OutsideText::toolTip(appendDatabaseSuffix(entry.databasePath, body, true)));
        // Both numbers are kept because skipped entries shift the rows: if entry 0 gets no row,
        // entry 1 sits in row 0.
        item->setData(Qt::UserRole, r);
        item->setData(kDbResultPositionRole, i);
    }
    list->blockSignals(wasBlocked);
}

void BildanalyseModul::onDbLayerResultsListContextMenu(const QPoint &position)
{
    if (!ui || !ui->listWidget_dbLayerResults || displayMode != 2)
        return;
    QListWidget *list = ui->listWidget_dbLayerResults;
    const QListWidgetItem *item = list->itemAt(position);
    if (!item)
        return;
    // The index dates from the last rebuild, so it is checked against the present number of
    // regions before use.
    const int r = item->data(Qt::UserRole).toInt();
    if (r < 0 || r >= regionCount())
        return;
    selectAnalyseRegion(r);
    // The position is relative to the viewport, as itemAt() expects it, so the viewport also does
    // the mapping to the screen.
    showDbResultContextMenu(r, list->viewport()->mapToGlobal(position));
}
