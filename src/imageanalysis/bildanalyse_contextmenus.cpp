// The context menus of one region in the analysis view: the colour and symbol menu, the
// database menu of a region without result and the one of a region with result. Each menu is
// built for one run and acts on the chosen entry only.
#include "imageanalysis/BildanalyseModul.h"

#include <QAction>
#include <QMenu>

#include <functional>
#include <utility>

namespace {

// A menu of the module in its common form; the module's sheet styles it.
void prepareRegionContextMenu(QMenu &menu)
{
    // Full opacity and no translucent background keep the menu window solid. WA_StyledBackground
    // lets the style sheet paint the background, and auto-fill is off so that the palette does not
    // fill it as well.
    menu.setWindowOpacity(1.0);
    menu.setAttribute(Qt::WA_TranslucentBackground, false);
    menu.setAttribute(Qt::WA_StyledBackground, true);
    menu.setAutoFillBackground(false);
}

using RegionMenuEntries = QList<std::pair<QAction *, std::function<void()>>>;

// Runs the menu at the global position and then the work of the chosen entry, if any.
void runRegionContextMenu(QMenu &menu, const QPoint &globalPosition, const RegionMenuEntries &entries)
{
    // The choice is taken from two sources, the triggered signal and the return value of exec. The
    // lambda writes to this local by reference, so the menu must not trigger again once this
    // function has returned; the callers here destroy their menu right afterwards.
    QAction *chosen = nullptr;
    QObject::connect(&menu, &QMenu::triggered, &menu, [&chosen](QAction *action) { chosen = action; });
    // exec blocks in its own event loop until the menu closes and returns null when it is
    // dismissed. A null result does not overwrite an action that the signal has already noted.
    if (QAction *clicked = menu.exec(globalPosition))
        chosen = clicked;
    if (!chosen || !chosen->isEnabled())
        return;
    // Entries are matched by action pointer, so an action missing from the list closes the menu
    // without effect. The work runs only after exec has returned, which keeps a dialog it opens
    // out of the menu's event loop.
    for (const auto &[action, work] : entries) {
        if (action == chosen) {
            work();
            return;
        }
    }
}

} // namespace

// A hidden region gets no menu here, whereas the two database menus still open for one and only
// disable their hide entry.
void BildanalyseModul::showColorRegionContextMenu(int regionIndex, const QPoint &globalPosition)
{
    if (!ui || regionIndex < 0 || regionIndex >= regionCount() || hiddenRegions.contains(regionIndex))
        return;
    const bool hasValue = regionHasValue(regionIndex);
    const int region = regionIndex;

    QMenu menu(this);
    prepareRegionContextMenu(menu);
    RegionMenuEntries entries;
    // The number handed to runPaletteAssignDialog picks the case: 0 for the colour system, 1 for
    // the symbol system, 2 for the database analysis. The other menus use the same 0 and 1.
    entries.append({menu.addAction(tr("Farbsystem…")), [this, region] { runPaletteAssignDialog(region, 0); }});
    entries.append({menu.addAction(tr("Symbolsystem…")), [this, region] { runPaletteAssignDialog(region, 1); }});
    entries.append({menu.addAction(tr("Datenbank-Analyse…")), [this, region] { runPaletteAssignDialog(region, 2); }});
    menu.addSeparator();
    entries.append({menu.addAction(tr("Beschriftung bearbeiten…")), [this, region] { editRegionLabel(region); }});
    QAction *deleteLabel = menu.addAction(tr("Beschriftung löschen"));
    // A label made only of blanks counts as empty, so the entry stays visible but cannot be
    // chosen.
    deleteLabel->setEnabled(!effectiveRegionLabel(region).trimmed().isEmpty());
    entries.append({deleteLabel, [this, region] { deleteRegionLabel(region); }});
    menu.addSeparator();
    // Without a value the delete entry and its separator are left out altogether, not just
    // disabled.
    if (hasValue) {
        entries.append({menu.addAction(tr("Ergebnis löschen")), [this, region] { deleteRegionResult(region, true); }});
        menu.addSeparator();
    }
    entries.append({menu.addAction(tr("Region ausblenden")), [this, region] { hideAnalyseRegion(region); }});
    runRegionContextMenu(menu, globalPosition, entries);
}

void BildanalyseModul::showDbRegionContextMenu(int regionIndex, const QPoint &globalPosition)
{
    if (!ui || regionIndex < 0 || regionIndex >= regionCount())
        return;
    const int region = regionIndex;

    QMenu menu(this);
    prepareRegionContextMenu(menu);
    RegionMenuEntries entries;
    entries.append({menu.addAction(tr("Farbsystem…")), [this, region] { runPaletteAssignDialog(region, 0); }});
    entries.append({menu.addAction(tr("Symbolsystem…")), [this, region] { runPaletteAssignDialog(region, 1); }});
    menu.addSeparator();
    entries.append({menu.addAction(tr("Wähle aus Datenbank…")), [this, region] { pickDbLayerEntryForRegion(region); }});
    menu.addSeparator();
    QAction *hide = menu.addAction(tr("Region ausblenden"));
    // The entry is disabled for a region already in hiddenRegions, and runRegionContextMenu would
    // also refuse its work.
    hide->setEnabled(!hiddenRegions.contains(region));
    entries.append({hide, [this, region] { hideAnalyseRegion(region); }});
    runRegionContextMenu(menu, globalPosition, entries);
}

void BildanalyseModul::showDbResultContextMenu(int regionIndex, const QPoint &globalPosition)
{
    if (!ui || regionIndex < 0 || regionIndex >= regionCount())
        return;
    // The position in dbLayerResults is not the region number: region 7 may well hold the entry at
    // position 2. A region without an entry gets no menu.
    const int position = dbResultIndexForRegion(regionIndex);
    if (position < 0 || position >= dbLayerResults.size())
        return;
    const int region = regionIndex;

    QMenu menu(this);
    prepareRegionContextMenu(menu);
    RegionMenuEntries entries;
    entries.append({menu.addAction(tr("Farbsystem…")), [this, region] { runPaletteAssignDialog(region, 0); }});
    entries.append({menu.addAction(tr("Symbolsystem…")), [this, region] { runPaletteAssignDialog(region, 1); }});
    menu.addSeparator();
    entries.append({menu.addAction(tr("Bearbeiten…")), [this, region] { editRegionResult(region); }});
    menu.addSeparator();
    entries.append({menu.addAction(tr("Bild ersetzen…")), [this, region] { replaceDbResultPicture(region); }});
    QAction *removePicture = menu.addAction(tr("Bild entfernen"));
    // The position serves only this check before the menu opens. The work of the entries captures
    // the region number instead, which does not depend on the order of the results list.
    removePicture->setEnabled(!dbLayerResults.at(position).picture.isEmpty());
    entries.append({removePicture, [this, region] { removeDbResultPicture(region); }});
    menu.addSeparator();
    entries.append({menu.addAction(tr("Wähle aus Datenbank…")), [this, region] { pickDbLayerEntryForRegion(region); }});
    menu.addSeparator();
    entries.append({menu.addAction(tr("Ergebnis löschen")), [this, region] { deleteDbRegionResult(region); }});
    menu.addSeparator();
    QAction *hide = menu.addAction(tr("Region ausblenden"));
    hide->setEnabled(!hiddenRegions.contains(region));
    entries.append({hide, [this, region] { hideAnalyseRegion(region); }});
    runRegionContextMenu(menu, globalPosition, entries);
}
