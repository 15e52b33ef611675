// Hiding regions in the current analysis: the two hidden sets, the question before hiding,
// showing again, the hide and show buttons and the texts of the region list. Hidden regions
// keep their place in the template; the template file never changes.
#include "imageanalysis/BildanalyseModul.h"

#include "app/Prompt.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QBrush>
#include <QFont>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

// A region counts as hidden if it is in either set. hideAnalyseRegions and showAnalyseRegions
// change both sets together, but they decide by hiddenRegions alone which regions they act on.
bool BildanalyseModul::isRegionHidden(int regionIndex) const
{
    return hiddenRegions.contains(regionIndex) || hiddenResultRegions.contains(regionIndex);
}

void BildanalyseModul::hideAnalyseRegion(int regionIndex)
{
    if (!ui || regionIndex < 0 || regionIndex >= regionCount() || hiddenRegions.contains(regionIndex))
        return;
    hideAnalyseRegions({regionIndex});
}

void BildanalyseModul::hideAnalyseRegions(const QSet<int> &regions)
{
    if (!ui)
        return;
    // Out-of-range and already hidden indexes drop out before the question, so its wording matches
    // what will really be hidden. With ten regions and 5 already hidden, the set {2, 5, 99} leaves
    // only 2 and asks about that one region by name.
    const int count = regionCount();
    QList<int> targets;
    for (int index : regions) {
        if (index >= 0 && index < count && !hiddenRegions.contains(index))
            targets.append(index);
    }
    if (targets.isEmpty())
        return;

    QString question;
    if (targets.size() == 1) {
        QString name = effectiveRegionLabel(targets.first()).trimmed();
        // Indexes count from 0 and the shown number from 1, so an unnamed region at index 0 is
        // asked about as "Region 1".
        if (name.isEmpty())
            name = tr("Region %1").arg(targets.first() + 1);
        question = tr("Region „%1“ in dieser Auswertung ausblenden?\n\nDie Vorlage bleibt unverändert. Über „Region(en) "
                      "einblenden“ können Sie die Region in dieser Auswertung wieder holen.")
                       .arg(name);
    } else {
        question = tr("%1 Regionen in dieser Auswertung ausblenden?\n\nDie Vorlage bleibt unverändert. Über „Region(en) "
                      "einblenden“ können Sie die Regionen in dieser Auswertung wieder holen.")
                       .arg(targets.size());
    }
    // Nothing has been changed up to here, so any answer other than Yes leaves sets and selection
    // as they were.
    if (Prompt::question(this, tr("Region(en) ausblenden"), question, QMessageBox::Yes | QMessageBox::No,
                         QMessageBox::Yes)
        != QMessageBox::Yes)
        return;

    // A hidden region also leaves the selection, so the two stay disjoint for these targets.
    for (int index : targets) {
        hiddenRegions.insert(index);
        hiddenResultRegions.insert(index);
        selectedRegions.remove(index);
    }
    // The current region must be a selected one. With 3 and 4 selected and 3 current, hiding 3
    // makes 4 current; with nothing left selected it becomes -1. QSet has no order, so among
    // several remaining regions the choice is arbitrary.
    if (currentRegion >= 0 && (hiddenRegions.contains(currentRegion) || !selectedRegions.contains(currentRegion)))
        currentRegion = selectedRegions.isEmpty() ? -1 : *selectedRegions.cbegin();
    // These calls come last, when the sets and currentRegion have their final values.
    deriveRegionSelectionMode();
    syncAnalyseRegionSelection();
    refreshAnalyseAfterVisibilityChange();
    updateAnalyseInspector();
}

// The set is taken by value on purpose: onAnalyseShowRegions may pass hiddenRegions itself, and
// the loop removes entries from that member while it walks this copy.
void BildanalyseModul::showAnalyseRegions(QSet<int> regions)
{
    const int count = regionCount();
    int firstShown = -1;
    for (int index : regions) {
        if (index < 0 || index >= count || !hiddenRegions.contains(index))
            continue;
        hiddenRegions.remove(index);
        hiddenResultRegions.remove(index);
        selectedRegions.insert(index);
        // This is the first region met in the set's iteration order, not necessarily the lowest
        // index. It stays -1 when nothing was shown, and then no refresh follows.
        if (firstShown < 0)
            firstShown = index;
    }
    if (firstShown < 0)
        return;
    // A current region that is still selected is kept; otherwise one of the regions just shown
    // takes its place.
    if (currentRegion < 0 || currentRegion >= count || !selectedRegions.contains(currentRegion))
        currentRegion = firstShown;
    deriveRegionSelectionMode();
    syncAnalyseRegionSelection();
    refreshAnalyseAfterVisibilityChange();
    updateAnalyseInspector();
}

void BildanalyseModul::showAnalyseRegion(int regionIndex)
{
    if (hiddenRegions.contains(regionIndex))
        showAnalyseRegions({regionIndex});
}

void BildanalyseModul::onAnalyseHideRegions()
{
    if (!ui || viewMode != 1)
        return;
    hideAnalyseRegions(regionsForInspector());
}

void BildanalyseModul::onAnalyseShowRegions()
{
    if (!ui || viewMode != 1)
        return;
    const int count = regionCount();
    QSet<int> targeted;
    for (int index : regionsForInspector()) {
        if (index >= 0 && index < count && hiddenRegions.contains(index))
            targeted.insert(index);
    }
    // If none of the inspector's regions is hidden, all hidden ones are shown. With 1 and 4
    // hidden, an inspector set of {4} brings back only 4, while {2} brings back both.
    showAnalyseRegions(targeted.isEmpty() ? hiddenRegions : targeted);
}

void BildanalyseModul::updateAnalyseHideShowActions()
{
    if (!ui)
        return;
    const int count = regionCount();
    const QSet<int> targets = regionsForInspector();
    // This is the same test that hideAnalyseRegions filters by, so the button is enabled only when
    // a click has something to hide.
    const bool hideable = std::any_of(targets.cbegin(), targets.cend(), [this, count](int index) {
        return index >= 0 && index < count && !hiddenRegions.contains(index);
    });
    if (ui->pushButton_analyseHideRegions)
        ui->pushButton_analyseHideRegions->setEnabled(hideable);
    // One hidden region anywhere is enough, because onAnalyseShowRegions falls back to all hidden
    // regions.
    if (ui->pushButton_analyseShowRegions)
        ui->pushButton_analyseShowRegions->setEnabled(!hiddenRegions.isEmpty());
}

void BildanalyseModul::syncAnalyseRegionTexts()
{
    if (!ui || !ui->listWidget_analyseRegions)
        return;
    QListWidget *list = ui->listWidget_analyseRegions;
    const int count = regionCount();
    // Changing an item's text, font or colour makes the list emit itemChanged, so its signals are
    // blocked during the update. The earlier state is restored at the end, in case a caller had
    // already blocked them.
    const bool wasBlocked = list->blockSignals(true);
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem *item = list->item(row);
        // The row's region comes from its stored index, not from its position in the list.
        const int index = item->data(Qt::UserRole).toInt();
        if (index < 0 || index >= count)
            continue;
        QString text = effectiveRegionLabel(index).trimmed();
        if (text.isEmpty())
            text = currentTemplate.regions.at(index).label.trimmed();
        if (text.isEmpty())
            text = tr("Region %1").arg(index + 1);
        QFont font = item->font();
        // The text is built anew from the label each time, so the suffix does not pile up over
        // repeated calls.
        if (isRegionHidden(index)) {
            item->setText(tr("%1 (ausgeblendet)").arg(text));
            font.setStrikeOut(true);
            item->setFont(font);
            item->setForeground(QBrush(QColor(140, 140, 140, 255), Qt::SolidPattern));
        } else {
            item->setText(text);
            font.setStrikeOut(false);
            item->setFont(font);
            // An invalid variant clears the grey set while hidden, and the row takes the list's
            // normal text colour again.
            item->setData(Qt::ForegroundRole, QVariant());
        }
    }
    list->blockSignals(wasBlocked);
}
