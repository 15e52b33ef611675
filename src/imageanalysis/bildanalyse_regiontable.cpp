// The regions table's context menu (delete, move up, move down) and the region groups of the
// inspector: the group choice box, assigning, creating, renaming, recolouring and deleting.
#include "imageanalysis/BildanalyseModul.h"

#include "app/Prompt.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QComboBox>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QMenu>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTableWidget>

#include <array>

namespace {

// Editor scene items carry their region's index under this data key; renumberEditorRegionItems
// rewrites it whenever rows shift.
constexpr int kRegionItemKey = 257;

// A new group takes the entry at the number of existing groups modulo six, so the colours repeat:
// the seventh group, made when six exist, gets the first colour again.
const std::array<QColor, 6> kGroupPalette = {QColor(0, 120, 215),  QColor(220, 80, 50),  QColor(40, 160, 80),
                                             QColor(180, 100, 200), QColor(200, 150, 30), QColor(0, 170, 190)};

} // namespace

// The row under the cursor is fixed before the menu opens. A click beside the rows gives row -1,
// which leaves all three entries disabled.
void BildanalyseModul::onRegionsTableContextMenu(const QPoint &position)
{
    if (viewMode != 0 || !ui || !ui->tableWidget_regions)
        return;
    QTableWidget *table = ui->tableWidget_regions;
    const int row = table->indexAt(position).row();
    const int count = int(currentTemplate.regions.size());
    QMenu menu(this);
    menu.setWindowOpacity(1.0);
    menu.setAttribute(Qt::WA_TranslucentBackground, false);
    menu.setAttribute(Qt::WA_StyledBackground, true);
    menu.setAutoFillBackground(false);
    QAction *remove = menu.addAction(tr("Zeile löschen"));
    remove->setEnabled(row >= 0 && row < count);
    QAction *up = menu.addAction(tr("Nach oben"));
    up->setEnabled(row > 0 && row < count);
    QAction *down = menu.addAction(tr("Nach unten"));
    // The last row cannot move down: with three regions, row 2 fails the test 2 < 2.
    down->setEnabled(row >= 0 && row < count - 1);
    QAction *chosen = nullptr;
    // The lambda writes to a local variable by reference. That works because exec blocks until the
    // menu closes, so the variable still exists when the signal arrives.
    connect(&menu, &QMenu::triggered, this, [&chosen](QAction *action) { chosen = action; });
    if (QAction *clicked = menu.exec(table->viewport()->mapToGlobal(position)))
        chosen = clicked;
    // The template may have changed while the menu was open.
    const int now = int(currentTemplate.regions.size());
    if (!chosen || row < 0 || row >= now)
        return;
    // Both moves test their bounds again with the new count. If three regions became two, moving
    // row 1 down is refused, and the method returns without marking the project as modified.
    if (chosen == remove)
        deleteRegionRow(row);
    else if (chosen == up && row > 0)
        moveRegionRow(row, row - 1);
    else if (chosen == down && row < now - 1)
        moveRegionRow(row, row + 1);
    else
        return;
    markProjectModified();
}

// Expects a valid row, which the context menu has checked. editorRegionItems runs parallel to the
// regions by index, so both lists must lose the same row. Marking the project as modified is left
// to the caller.
void BildanalyseModul::deleteRegionRow(int row)
{
    // A multi-selection consists of region indexes, which the removal would shift, so it is
    // dropped first.
    clearMultiSelection();
    currentTemplate.regions.removeAt(row);
    if (row < editorRegionItems.size()) {
        if (QGraphicsItem *item = editorRegionItems.takeAt(row)) {
            if (item->scene())
                item->scene()->removeItem(item);
            // Once removed from its scene, the item belongs to the caller and has to be deleted
            // here.
            delete item;
        }
    }
    renumberEditorRegionItems();
    // Remembered before the index changes, because the inspector reset at the end depends on it.
    // When row 2 is deleted, a current index of 4 becomes 3, 1 stays, and 2 becomes -1.
    const bool currentGone = currentRegionIndex == row;
    if (currentGone)
        currentRegionIndex = -1;
    else if (row < currentRegionIndex)
        --currentRegionIndex;
    syncRegionsTableRows();
    refreshEditorLabels();
    if (currentGone) {
        editorInspectorMode = 0;
        showEditorInspectorHint();
        setRegionInspectorFieldsEnabled(false);
        updateInspectorEnabledState();
    }
}

// Relies on row and target being neighbours, as the context menu passes them. Moving one step is
// the same as swapping, so only two indexes change: moving row 2 to 1 turns a current index of 2
// into 1 and 1 into 2. A longer move would also shift the rows between.
void BildanalyseModul::moveRegionRow(int row, int target)
{
    clearMultiSelection();
    currentTemplate.regions.move(row, target);
    if (row < editorRegionItems.size() && target < editorRegionItems.size())
        editorRegionItems.move(row, target);
    renumberEditorRegionItems();
    if (currentRegionIndex == row)
        currentRegionIndex = target;
    else if (currentRegionIndex == target)
        currentRegionIndex = row;
    syncRegionsTableRows();
    refreshEditorLabels();
}

// Restores the rule that an item's stored index equals its position in the list. Null entries are
// skipped but still take up a position, so the items after them keep matching their regions.
void BildanalyseModul::renumberEditorRegionItems()
{
    for (int i = 0; i < editorRegionItems.size(); ++i) {
        if (QGraphicsItem *item = editorRegionItems.at(i))
            item->setData(kRegionItemKey, i);
    }
}

// Rebuilds the box from the template's groups. Each entry carries its group id as data, and -1
// stands for no group; the other group methods read the id back from there.
void BildanalyseModul::refreshGroupList()
{
    if (!ui || !ui->comboBox_inspectorGruppe)
        return;
    QComboBox *box = ui->comboBox_inspectorGruppe;
    // Clearing and refilling moves the box's current index, which must not be taken for a choice
    // by the user.
    const QSignalBlocker block(box);
    box->clear();
    box->addItem(tr("Keine Gruppe"), -1);
    for (const RegionGroup &group : std::as_const(currentTemplate.groups)) {
        QPixmap swatch(12, 12);
        swatch.fill(group.color);
        box->addItem(QIcon(swatch), group.name, group.id);
    }
    if (currentRegionIndex >= 0 && currentRegionIndex < currentTemplate.regions.size()) {
        const int index = box->findData(currentTemplate.regions.at(currentRegionIndex).groupId);
        // A group id without an entry in the box falls back to the first entry, "Keine Gruppe".
        box->setCurrentIndex(index >= 0 ? index : 0);
    }
}

// Writes the chosen group to the multi-selection if there is one, otherwise to the current region.
// Calls made while inspectorUpdating is set are ignored.
void BildanalyseModul::onGruppeZuweisen(int index)
{
    if (!ui || inspectorUpdating)
        return;
    const QVariant data = ui->comboBox_inspectorGruppe->itemData(index);
    // An entry without data would convert to 0, so it is mapped to -1, the value for no group.
    const int id = data.isValid() ? data.toInt() : -1;
    bool assigned = false;
    if (!multiSelectedRegions.isEmpty()) {
        for (const int region : std::as_const(multiSelectedRegions)) {
            if (region >= 0 && region < currentTemplate.regions.size()) {
                currentTemplate.regions[region].groupId = id;
                assigned = true;
            }
        }
        updateEditorMultiSelectionHighlight();
    } else if (currentRegionIndex >= 0 && currentRegionIndex < currentTemplate.regions.size()) {
        currentTemplate.regions[currentRegionIndex].groupId = id;
        assigned = true;
    }
    refreshEditorLabels();
    updateInspectorEnabledState();
    if (assigned)
        markProjectModified();
}

void BildanalyseModul::onGruppeNeuClicked()
{
    bool ok = false;
    const QString name = Prompt::getText(this, tr("Neue Gruppe"), tr("Gruppenname:"), QLineEdit::Normal, QString(), &ok)
                             .trimmed();
    // The name is already trimmed, so one made only of spaces counts as empty and creates no
    // group.
    if (!ok || name.isEmpty())
        return;
    RegionGroup group;
    group.name = name;
    group.color = kGroupPalette.at(currentTemplate.groups.size() % kGroupPalette.size());
    const int id = currentTemplate.addRegionGroup(group);
    refreshGroupList();
    bool assigned = !multiSelectedRegions.isEmpty();
    if (assigned) {
        for (const int region : std::as_const(multiSelectedRegions)) {
            if (region >= 0 && region < currentTemplate.regions.size())
                currentTemplate.regions[region].groupId = id;
        }
    } else if (currentRegionIndex >= 0 && currentRegionIndex < currentTemplate.regions.size()) {
        currentTemplate.regions[currentRegionIndex].groupId = id;
        assigned = true;
    }
    if (assigned) {
        // The first refresh ran before the new id was written to the regions. Only this second one
        // can set the box to the new group, because it reads the current region's groupId.
        refreshGroupList();
        refreshEditorLabels();
    }
    updateInspectorEnabledState();
    // The group itself is a change to the template, so this applies even when no region was
    // assigned.
    markProjectModified();
}

void BildanalyseModul::onGruppeUmbenennenClicked()
{
    if (!ui)
        return;
    const int id = ui->comboBox_inspectorGruppe->currentData().toInt();
    // Covers both the -1 of "Keine Gruppe" and the 0 that toInt returns when the box has no
    // current entry.
    if (id < 1)
        return;
    for (RegionGroup &group : currentTemplate.groups) {
        if (group.id != id)
            continue;
        bool ok = false;
        const QString name =
            Prompt::getText(this, tr("Gruppe umbenennen"), tr("Neuer Name:"), QLineEdit::Normal, group.name, &ok)
                .trimmed();
        if (!ok || name.isEmpty())
            return;
        group.name = name;
        refreshGroupList();
        markProjectModified();
        return;
    }
}

void BildanalyseModul::onGruppeFarbeClicked()
{
    if (!ui)
        return;
    const int id = ui->comboBox_inspectorGruppe->currentData().toInt();
    if (id <= 0)
        return;
    for (RegionGroup &group : currentTemplate.groups) {
        if (group.id != id)
            continue;
        const QColor colour = Prompt::getColour(group.color, this, tr("Gruppenfarbe wählen"));
        if (!colour.isValid())
            return;
        // The colour shows in two places, the swatch in the box and the editor's labels, so both
        // are refreshed after it is set.
        group.color = colour;
        refreshGroupList();
        refreshEditorLabels();
        markProjectModified();
        return;
    }
}

// Deletes the group chosen in the box after a confirmation whose default answer is No.
void BildanalyseModul::onGruppeLoeschenClicked()
{
    if (!ui)
        return;
    const int id = ui->comboBox_inspectorGruppe->currentData().toInt();
    if (id <= 0)
        return;
    if (Prompt::question(this, tr("Gruppe löschen"),
                         tr("Gruppe löschen? Alle zugewiesenen Regionen werden aus der Gruppe entfernt."),
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    currentTemplate.removeRegionGroup(id);
    // Regions refer to their group only by id, so each one that still holds the deleted id is set
    // back to -1.
    for (RegionData &region : currentTemplate.regions) {
        if (region.groupId == id)
            region.groupId = -1;
    }
    refreshGroupList();
    refreshEditorLabels();
    updateInspectorEnabledState();
    markProjectModified();
}
