// The entry choice of the analysis tree: a database row's button, its context menu and the
// Return key open a dialog that picks single entries of the database for the analysis.
#include "mainwindow/Camera.h"
#include "mainwindow/TreeItemRoles.h"

#include "analysis/AnalysisDatabaseRowDelegate.h"
#include "analysis/AnalysisEntryPickDialog.h"
#include "app/Prompt.h"
#include "app/core/AppTypography.h"
#include "mainwindow/TreeIcons.h"
#include "mainwindow/CameraForm.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

// Lets the user limit the analysis to single entries of a .pro database in the tree. The row
// button, the context menu and the Return key all lead to openAnalysisEntryPickDialog, which loads
// the entries, compares a stored subset with them, shows the dialog and stores the choice. The
// result lives in two places that must agree: the subset kept for the path and the check state of
// the tree item. A partly checked item stands for a stored subset, a fully checked one for the
// whole database.
bool isProPath(const QString &path)
{
    return path.endsWith(QLatin1String(".pro"), Qt::CaseInsensitive);
}
} // namespace

void Camera::setupAnalysisEntryChoice()
{
    QTreeWidget *tree = ui->treeWidget;
    auto *delegate = new AnalysisDatabaseRowDelegate(tree);
    tree->setItemDelegate(delegate);
    connect(delegate, &AnalysisDatabaseRowDelegate::entryPickRequested, this,
            [this, tree](const QModelIndex &index) { openAnalysisEntryPickDialog(tree->itemFromIndex(index)); });
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree, &QTreeWidget::customContextMenuRequested, this, &Camera::showAnalysisTreeContextMenu);
}

void Camera::openAnalysisEntryPickDialog(QTreeWidgetItem *item)
{
    // dialog.exec() runs an event loop of its own, so a second request can arrive while the first
    // dialog is open; the flag turns it away.
    if (!ui || !ui->treeWidget || !item || entryPickDialogOpen)
        return;
    const QString path = item->data(0, kPathRole).toString();
    if (!isProPath(path))
        return;
    entryPickDialogOpen = true;
    // Clears the flag on each of the returns below, so a cancelled dialog does not block the next
    // one.
    const auto done = qScopeGuard([this] { entryPickDialogOpen = false; });
    QTreeWidget *tree = ui->treeWidget;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QList<DatenbankForm> rows = zusammenfuehrenDatenbankenSQL({path});
    // Restored before a message or the dialog opens, or these would show the wait cursor.
    QApplication::restoreOverrideCursor();
    if (rows.isEmpty()) {
        Prompt::information(this, tr("Einträge wählen"), tr("Diese Datenbank enthält keine Einträge."), QMessageBox::Ok);
        return;
    }

    QList<AnalysisPickEntry> entries;
    QSet<int> available;
    entries.reserve(rows.size());
    for (const DatenbankForm &row : rows) {
        AnalysisPickEntry entry;
        entry.id = row.sourceRowId;
        entry.text = row.beschreibung.trimmed();
        entry.name = row.text.trimmed().isEmpty() ? entry.text : row.text.trimmed();
        entries.append(entry);
        available.insert(entry.id);
    }

    QSet<int> preselected;
    bool checkAll = true;
    if (hasAnalysisEntrySubset(path)) {
        const QSet<int> stored = analysisEntrySubset(path);
        // intersect() changes the set it is called on, so it works on a copy. Stored {3, 5, 9}
        // with 3 and 5 still available gives {3, 5}; 2 is less than 3, so the smaller set is
        // stored again.
        const QSet<int> valid = QSet<int>(stored).intersect(available);
        if (!valid.isEmpty()) {
            if (valid.size() < stored.size()) {
                clearAnalysisEntrySubset(path);
                setAnalysisEntrySubset(canonicalProPathKey(path), valid);
                // Keeps the tree from emitting itemChanged for this correction of the count.
                const QSignalBlocker blocker(tree);
                item->setData(0, kCountRole, int(valid.size()));
            }
            preselected = valid;
            checkAll = false;
        } else {
            // None of the stored ids exist any more: the subset goes and the dialog starts with
            // everything checked. This stays so even if the dialog is then cancelled.
            clearAnalysisEntrySubset(path);
            const QSignalBlocker blocker(tree);
            if (item->checkState(0) == Qt::PartiallyChecked) {
                item->setCheckState(0, Qt::Checked);
                item->setData(0, kCountRole, 0);
            }
        }
    }

    AnalysisEntryPickDialog dialog(QFileInfo(path).fileName(), entries, preselected, checkAll, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QSet<int> chosen = dialog.selectedIds();
    Qt::CheckState state = Qt::Unchecked;
    clearAnalysisEntrySubset(path);
    // Of 5 entries, 5 chosen give a full check without a subset, 2 a partial check with one, and 0
    // no check. There is at least one entry here, so an empty choice cannot count as all.
    if (chosen.size() >= entries.size()) {
        state = Qt::Checked;
    } else if (!chosen.isEmpty()) {
        const QString key = canonicalProPathKey(path);
        if (!key.isEmpty())
            setAnalysisEntrySubset(key, chosen);
        state = Qt::PartiallyChecked;
    }
    // Setting a state the item already has emits no itemChanged. Going from 2 chosen entries to 3
    // stays partly checked, so the paths are synchronised directly.
    if (item->checkState(0) == state)
        syncAnalysisCheckedProPathsFromTree();
    else
        item->setCheckState(0, state);
}

void Camera::showAnalysisTreeContextMenu(const QPoint &position)
{
    QTreeWidget *tree = ui->treeWidget;
    QTreeWidgetItem *item = tree->itemAt(position);
    if (!item || !isProPath(item->data(0, kPathRole).toString()))
        return;
    QMenu menu;
    menu.setFont(scaledUiFont9(0));
    QAction *choose = menu.addAction(tr("Einträge wählen…"));
    // exec() returns null when the menu is dismissed, which never equals the action.
    if (menu.exec(tree->viewport()->mapToGlobal(position)) == choose)
        openAnalysisEntryPickDialog(item);
}
