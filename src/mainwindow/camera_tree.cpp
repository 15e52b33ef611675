// The analysis database tree on tab "2 Datenbanken" and its selection model: checked databases
// and picked entries survive every rebuild and filter of the tree.
#include "mainwindow/Camera.h"
#include "mainwindow/TreeItemRoles.h"
#include "mainwindow/TreeIcons.h"

#include "app/core/FolderWalk.h"
#include "editor/Editor.h"
#include "mainwindow/core/CameraSettings.h"
#include "mainwindow/CameraForm.h"
#include "widgets/FlowLayout.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStack>
#include <QTreeWidget>

namespace {

// Builds the checkable tree from the database folder on disk and keeps it in step with
// analysisSelection, which is keyed by path and outlives the items. Before the filter or a rebuild
// deletes the items, their marks are read into analysisSelection; the new items then get their
// marks back, and the saved and checked branches are opened. Changes made by code mostly run under
// a QSignalBlocker, because the tree's own signals lead back into the sync and into the settings
// file. The walkers treat a leaf whose text ends in lower-case ".pro" as a database.
bool isDatabaseItem(const QTreeWidgetItem *item)
{
    return item->childCount() == 0 && item->text(0).endsWith(QLatin1String(".pro"));
}

// Every database item below `parent`, depth first, in display order.
template <typename Visit>
void forEachDatabaseItem(QTreeWidgetItem *parent, Visit visit)
{
    // The loop goes by index and asks for the count again each time, so `visit` may change marks
    // and data but must not add or remove items.
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem *child = parent->child(i);
        if (child->childCount() > 0)
            forEachDatabaseItem(child, visit);
        else if (isDatabaseItem(child))
            visit(child);
    }
}

// The key joins the texts from the top-level item down, each after a slash: folder "A" under the
// root "/db" gives "//db/A". It holds no pointer, so it still fits after the items have been built
// anew, as long as the texts stay the same.
QString itemKey(const QTreeWidgetItem *item)
{
    return (item->parent() ? itemKey(item->parent()) : QString()) + QLatin1Char('/') + item->text(0);
}

// Goes into collapsed branches too, so an open folder inside a closed one keeps its state.
void collectExpandedKeys(QTreeWidgetItem *parent, QStringList &keys)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem *child = parent->child(i);
        if (child->isExpanded())
            keys << itemKey(child);
        collectExpandedKeys(child, keys);
    }
}

// Opens items but closes none. A key whose folder has gone finds no item and has no effect.
void expandKeys(QTreeWidgetItem *parent, const QSet<QString> &keys)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem *child = parent->child(i);
        if (keys.contains(itemKey(child)))
            child->setExpanded(true);
        expandKeys(child, keys);
    }
}

// The row above the database tree in groups that wrap: the search field with its buttons, the
// proposal and the templates, the way to the editor. On a narrow window or at a large type a
// group goes to a further row rather than squeezing the buttons' texts; the row grows by it.
void wrapDatabaseToolbar(QWidget *bar, const QList<QList<QWidget *>> &groups)
{
    // The first group's name marks a bar that is already wrapped, so a second call changes
    // nothing.
    auto *row = qobject_cast<QBoxLayout *>(bar->layout());
    if (!row || bar->findChild<QWidget *>(QStringLiteral("widget_databaseToolbarGroup0")))
        return;
    // Both values belong to the old layout and have to be read before it is deleted.
    const QMargins margins = row->contentsMargins();
    const int spacing = row->spacing();
    // The old row (its spacer and its nested row with it) goes; the widgets stay the bar's.
    delete row;
    // A widget takes a new layout only when it has none, hence the delete before this line.
    auto *flow = new FlowLayout(bar);
    flow->setContentsMargins(margins);
    flow->setSpacing(spacing);
    flow->setFillsRows(false);
    for (int i = 0; i < groups.size(); ++i) {
        auto *group = new QWidget(bar);
        group->setObjectName(QStringLiteral("widget_databaseToolbarGroup%1").arg(i));
        auto *line = new QHBoxLayout(group);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(spacing);
        // Adding a widget to the group's layout also makes the group its parent; the form's
        // pointers to the buttons stay valid.
        for (QWidget *widget : groups.at(i))
            line->addWidget(widget);
        flow->addWidget(group);
    }
    // As high as its rows: the form held it to one row of the normal type.
    bar->setMaximumHeight(QWIDGETSIZE_MAX);
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

} // namespace

// Answered from the selection, not from the items, so it also holds for a database that the filter
// hides at the moment.
bool Camera::isAnalysisProPathChecked(const QString &path) const
{
    return analysisSelection.isChecked(path);
}

// Changes the selection alone. The item shows the mark after applyAnalysisCheckedProPathsToTree;
// if a sync comes first and finds the item unchecked, it takes the path out again.
void Camera::addAnalysisCheckedProPath(const QString &path)
{
    analysisSelection.addChecked(path);
}

bool Camera::hasAnalysisEntrySubset(const QString &path) const
{
    return analysisSelection.hasEntrySubset(path);
}

QSet<int> Camera::analysisEntrySubset(const QString &path) const
{
    return analysisSelection.entrySubset(path);
}

void Camera::clearAnalysisEntrySubset(const QString &path)
{
    analysisSelection.clearEntrySubset(path);
}

// The item turns partly checked only with the next applyAnalysisCheckedProPathsToTree. A sync that
// still finds it fully checked or unchecked drops these ids.
void Camera::setAnalysisEntrySubset(const QString &path, const QSet<int> &ids)
{
    analysisSelection.setEntrySubset(path, ids);
}

QString Camera::canonicalProPathKey(const QString &path)
{
    return AnalysisSelection::canonicalProPathKey(path);
}

// Without a translation, "/db/Herz.pro" with three picked entries gives "Herz.pro (3 Einträge)",
// and without picked entries just "Herz.pro". A path that ends in a slash has no file name and is
// shown whole.
QString Camera::analysisDatabaseDisplayName(const QString &path) const
{
    QString name = QFileInfo(path).fileName();
    if (name.isEmpty())
        name = path;
    if (hasAnalysisEntrySubset(path))
        return tr("%1 (%2 Einträge)").arg(name).arg(analysisEntrySubset(path).size());
    return name;
}

void Camera::createTreeWidgetAnalysisDatabases()
{
    QTreeWidget *tree = ui->treeWidget;
    tree->setColumnCount(1);
    tree->setHeaderLabel(tr("Files and Folders"));
    {
        // The blocker silences the signals of the tree widget itself; its model is an object of
        // its own and still tells the view about new items.
        const QSignalBlocker blocker(tree);
        analysisTreeRootItem = new QTreeWidgetItem(tree);
        analysisTreeRootItem->setText(0, databasesRootPath);
        analysisTreeRootItem->setFlags(analysisTreeRootItem->flags() | Qt::ItemIsUserCheckable);
        analysisTreeRootItem->setCheckState(0, Qt::Unchecked);
        analysisTreeRootItem->setIcon(0, treeFolderIcon());
    }
    populateAnalysisTreeItem(analysisTreeRootItem, databasesRootPath);
    restoreAnalysisTreeState();

    // The clear button empties the field, which brings the full tree back through the textChanged
    // slot.
    ui->lineEdit_listWidgetDatenbanken->setClearButtonEnabled(true);
    ui->frame_analysisDatabaseToolbarSeparator->setAttribute(Qt::WA_StyledBackground);
    wrapDatabaseToolbar(ui->widget_4, {{ui->lineEdit_listWidgetDatenbanken, ui->pushButton_analysisDatabaseFilter,
                                        ui->pushButton_analysisDatabaseSearch,
                                        ui->pushButton_analysisDatabaseClearSelection},
                                       {ui->frame_analysisDatabaseToolbarSeparator, ui->toolButton_autoDetection,
                                        ui->toolButton_openTemplateMenu},
                                       {ui->toolButton_gotoDatabaseEditor}});
    tree->setMouseTracking(true);
    tree->viewport()->setMouseTracking(true);

    // Connected after the first build and restore, so neither can run the check handler or write
    // the expanded state.
    connect(tree, &QTreeWidget::itemChanged, this, &Camera::onAnalysisTreeItemChanged);
    connect(tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *) { saveTreeExpandedState(); });
    connect(tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *item) {
        qDebug() << "Item collapsed:" << item->text(0);
        saveTreeExpandedState();
    });
    // Qt calls slots in the order of their connection: the expanded state is saved first, then a
    // childless item is filled.
    connect(tree, &QTreeWidget::itemExpanded, this, &Camera::onDatabaseTreeItemExpanded);
}

// One FolderWalk serves the whole recursion, so a folder entered at one level counts as entered at
// the others. Each outer call starts with a new one.
void Camera::populateTreeItemFromFolder(QTreeWidgetItem *item, const QString &folder)
{
    FolderWalk walk(folder);
    populateTreeItemFromFolder(walk, item, folder);
}

// Replaces the children of `item` by what the folder holds now: subfolders first, each filled by
// recursion, then the databases. A null `item` stands for the root. New items start unchecked; the
// caller brings the marks back.
void Camera::populateTreeItemFromFolder(FolderWalk &walk, QTreeWidgetItem *item, const QString &folder)
{
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // A link to a folder is entered only inside the tree and only once.
    const QFileInfoList folders = walk.entries(folder, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);

    // The index of file names is emptied only when the root is filled. The recursion passes other
    // items, so the subfolders add to the same index.
    if (!item || item == analysisTreeRootItem) {
        analysisProFilesByName.clear();
        item = analysisTreeRootItem;
    }
    if (!item)
        return;
    // takeChildren hands the items over to the caller, who must delete them; each takes its own
    // subtree along. Pointers to the former children are invalid from here on.
    qDeleteAll(item->takeChildren());

    for (const QFileInfo &sub : folders) {
        auto *child = new QTreeWidgetItem(item);
        child->setText(0, sub.fileName());
        child->setData(0, kPathRole, sub.absoluteFilePath());
        child->setFlags(child->flags() | Qt::ItemIsUserCheckable);
        child->setCheckState(0, Qt::Unchecked);
        child->setIcon(0, treeFolderIcon());
        populateTreeItemFromFolder(walk, child, sub.absoluteFilePath());
    }
    for (const QFileInfo &entry : entries) {
        // The suffix test respects case, so "A.PRO" gets no item. Folders are in this list as well
        // and are skipped, since the loop above has already added them.
        if (!entry.fileName().endsWith(QLatin1String(".pro")) || entry.isDir())
            continue;
        auto *child = new QTreeWidgetItem(item);
        child->setText(0, entry.fileName());
        child->setData(0, kPathRole, entry.absoluteFilePath());
        child->setFlags(child->flags() | Qt::ItemIsUserCheckable);
        child->setCheckState(0, Qt::Unchecked);
        child->setIcon(0, treeDatabaseIcon());
        // The filter view is built from this index and does not read the disk.
        analysisProFilesByName.insert(entry.fileName(), entry.absoluteFilePath());
    }
}

void Camera::populateAnalysisTreeItem(QTreeWidgetItem *item, const QString &folder)
{
    // Null counts as the whole tree, because populateTreeItemFromFolder replaces it by the root.
    const bool whole = !item || item == analysisTreeRootItem;
    if (!whole) {
        populateTreeItemFromFolder(item, folder);
        return;
    }
    QTreeWidget *tree = ui->treeWidget;
    // The former value is put back, not simply true, so a caller that has switched updates off
    // keeps them off.
    const bool updates = tree->updatesEnabled();
    tree->setUpdatesEnabled(false);
    {
        // Each text, flag and mark set on an item already in the tree would send itemChanged, and
        // the handler would sync from a half-filled tree.
        const QSignalBlocker blocker(tree);
        populateTreeItemFromFolder(item, folder);
    }
    tree->setUpdatesEnabled(updates);
}

// Fills an item only if it has no children; one that is already filled keeps its items and their
// marks.
void Camera::onDatabaseTreeItemExpanded(QTreeWidgetItem *item)
{
    qDebug() << "Item expanded:" << item->text(0);
    if (item->childCount() > 0)
        return;
    // The root's text is the root path itself, so the joined texts give the folder: item "B" in
    // "A" below "/db" becomes "/db/A/B". Walking upwards makes prepend necessary.
    QStringList parts;
    for (const QTreeWidgetItem *i = item; i; i = i->parent())
        parts.prepend(i->text(0));
    populateAnalysisTreeItem(item, parts.join(QLatin1Char('/')));
}

// Does not set analysisTreeRootItem. The caller has to store the result there before filling it,
// because the fill recognises the root by comparing with that pointer.
QTreeWidgetItem *Camera::newAnalysisTreeRoot(bool expanded)
{
    auto *root = new QTreeWidgetItem(ui->treeWidget);
    root->setText(0, databasesRootPath);
    root->setFlags(root->flags() | Qt::ItemIsUserCheckable);
    root->setCheckState(0, Qt::Unchecked);
    root->setIcon(0, treeFolderIcon());
    root->setExpanded(expanded);
    return root;
}

// The sync comes first, since the rebuild deletes the items that carry the marks.
void Camera::reloadAnalysisDatabaseTree()
{
    syncAnalysisCheckedProPathsFromTree();
    rebuildAnalysisDatabaseTree();
    m_editorWidget->refreshTreeWidgets();
}

// Does not read the old marks; callers sync beforehand. Inner blockers put back the state they
// found, so the signals stay blocked until this method returns.
void Camera::rebuildAnalysisDatabaseTree()
{
    const QSignalBlocker blocker(ui->treeWidget);
    ui->treeWidget->clear();
    analysisTreeRootItem = newAnalysisTreeRoot(true);
    populateAnalysisTreeItem(analysisTreeRootItem, databasesRootPath);
    restoreAnalysisTreeState();
}

void Camera::refreshAllTreeWidgetsForDatabases()
{
    // In the filter view there is no full-view root: the full view is built again.
    if (!analysisTreeRootItem) {
        syncAnalysisCheckedProPathsFromTree();
        rebuildAnalysisDatabaseTree();
    } else {
        // The root item stays and only its children are replaced. No sync is needed here, because
        // onAnalysisTreeItemChanged has already carried the user's marks into the selection.
        populateAnalysisTreeItem(analysisTreeRootItem, databasesRootPath);
        restoreAnalysisTreeState();
    }
    refreshFilingSourceTrees();
    if (m_editorWidget)
        m_editorWidget->refreshTreeWidgets();
}

void Camera::reloadTreesAfterNewDatabase()
{
    refreshAllTreeWidgetsForDatabases();
}

// Shows the databases whose file name matches the pattern as a flat list; an empty pattern brings
// back the full tree. Checked databases that do not match keep their place in analysisSelection,
// because a sync changes only paths whose items are in the tree.
void Camera::filterAnalysisDatabaseTree(const QString &pattern)
{
    syncAnalysisCheckedProPathsFromTree();
    QTreeWidget *tree = ui->treeWidget;
    const QSignalBlocker blocker(tree);
    tree->clear();
    // clear() has deleted the root, so the pointer must not stay. Null is also how
    // refreshAllTreeWidgetsForDatabases recognises the filter view.
    analysisTreeRootItem = nullptr;
    if (pattern.isEmpty()) {
        analysisTreeRootItem = newAnalysisTreeRoot(true);
        populateAnalysisTreeItem(analysisTreeRootItem, databasesRootPath);
        restoreAnalysisTreeState();
        return;
    }
    auto *root = new QTreeWidgetItem(tree);
    root->setText(0, tr("Treffer in der Suche:"));
    // Checking this heading checks all hits, by way of onAnalysisTreeItemChanged.
    root->setFlags(root->flags() | Qt::ItemIsUserCheckable);
    root->setCheckState(0, Qt::Unchecked);
    root->setIcon(0, treeFolderIcon());
    root->setExpanded(true);
    // Unanchored and without regard to case: "h?rz" finds "Das Herz.pro" with no asterisks around
    // it.
    const QRegularExpression wildcard(
        QRegularExpression::wildcardToRegularExpression(pattern, QRegularExpression::UnanchoredWildcardConversion),
        QRegularExpression::CaseInsensitiveOption);
    // The index dates from the last fill of the root, so a file added on disk since then is not
    // found until the root is filled again.
    for (auto it = analysisProFilesByName.cbegin(); it != analysisProFilesByName.cend(); ++it) {
        if (!wildcard.isValid() || !wildcard.match(it.key()).hasMatch())
            continue;
        auto *hit = new QTreeWidgetItem(root);
        hit->setText(0, it.key());
        hit->setData(0, kPathRole, it.value());
        hit->setFlags(hit->flags() | Qt::ItemIsUserCheckable);
        hit->setCheckState(0, Qt::Unchecked);
    }
    if (root->childCount() > 0) {
        root->setExpanded(true);
        applyAnalysisCheckedProPathsToTree();
    } else {
        // Deleting a top-level item also takes it out of the tree. Without hits the tree is empty,
        // and a sync then leaves the selection as it is.
        delete root;
    }
}

// Callers block the tree's signals; otherwise each mark set here would start
// onAnalysisTreeItemChanged for that child.
void Camera::setCheckStateOfChildren(QTreeWidgetItem *item, Qt::CheckState state)
{
    for (int i = 0; i < item->childCount(); ++i) {
        item->child(i)->setCheckState(0, state);
        setCheckStateOfChildren(item->child(i), state);
    }
}

// Marks pass downwards only: a folder's mark goes to everything below it, while the folders above
// a changed item keep theirs. The sync afterwards reads the databases alone, so a folder's own
// mark never enters the selection.
void Camera::onAnalysisTreeItemChanged(QTreeWidgetItem *item, int column)
{
    if (column != 0 || !item)
        return;
    const Qt::CheckState state = item->checkState(0);
    // A partial mark stands for picked entries of one database and has no meaning for other items,
    // so it is not passed on.
    if (state != Qt::PartiallyChecked) {
        const QSignalBlocker blocker(ui->treeWidget);
        setCheckStateOfChildren(item, state);
    }
    syncAnalysisCheckedProPathsFromTree();
}

// Carries the items' marks into the selection. Checked adds the path and drops its picked entries,
// partly checked adds the path and keeps them, unchecked removes both. Paths without an item in
// the tree stay untouched.
void Camera::syncAnalysisCheckedProPathsFromTree()
{
    QTreeWidget *tree = ui->treeWidget;
    {
        // Setting a mark or the count sends itemChanged, whose handler calls this method again;
        // the blocker prevents that loop.
        const QSignalBlocker blocker(tree);
        forEachDatabaseItem(tree->invisibleRootItem(), [this](QTreeWidgetItem *item) {
            const QString path = item->data(0, kPathRole).toString();
            if (path.isEmpty())
                return;
            Qt::CheckState state = item->checkState(0);
            // A partial mark needs picked entries behind it. Without them it is turned into a full
            // one, which means the whole database.
            if (state == Qt::PartiallyChecked && !analysisSelection.hasEntrySubset(path)) {
                item->setCheckState(0, Qt::Checked);
                state = Qt::Checked;
            }
            int count = 0;
            if (state == Qt::Checked) {
                analysisSelection.addChecked(path);
                analysisSelection.clearEntrySubset(path);
            } else if (state == Qt::PartiallyChecked) {
                analysisSelection.addChecked(path);
                count = int(analysisSelection.entrySubset(path).size());
            } else {
                analysisSelection.removeChecked(path);
                analysisSelection.clearEntrySubset(path);
            }
            item->setData(0, kCountRole, count);
        });
    }
    tree->viewport()->update();
}

// The reverse of the sync. A checked database with five picked entries becomes partly checked with
// the count 5; one without picked entries becomes fully checked with the count 0. Picked entries
// of an unchecked path are not shown.
void Camera::applyAnalysisCheckedProPathsToTree()
{
    const QSignalBlocker blocker(ui->treeWidget);
    forEachDatabaseItem(ui->treeWidget->invisibleRootItem(), [this](QTreeWidgetItem *item) {
        const QString path = item->data(0, kPathRole).toString();
        const bool checked = analysisSelection.isChecked(path);
        if (checked && analysisSelection.hasEntrySubset(path)) {
            item->setCheckState(0, Qt::PartiallyChecked);
            item->setData(0, kCountRole, int(analysisSelection.entrySubset(path).size()));
        } else {
            item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
            item->setData(0, kCountRole, 0);
        }
    });
}

// The order matters: expandParentsOfCheckedProItems looks at the marks, so they have to be applied
// first.
void Camera::restoreAnalysisTreeState()
{
    const QStringList keys = CameraSettings::readExpandedItems(m_settingsFilePath);
    {
        // Without the blocker each opened branch would write the expanded state back to the
        // settings while only part of it is restored.
        const QSignalBlocker blocker(ui->treeWidget);
        expandKeys(ui->treeWidget->invisibleRootItem(), QSet<QString>(keys.cbegin(), keys.cend()));
    }
    applyAnalysisCheckedProPathsToTree();
    expandParentsOfCheckedProItems();
}

void Camera::expandParentsOfCheckedProItems()
{
    const QSignalBlocker blocker(ui->treeWidget);
    QStack<QTreeWidgetItem *> stack;
    stack.push(ui->treeWidget->invisibleRootItem());
    while (!stack.isEmpty()) {
        QTreeWidgetItem *item = stack.pop();
        for (int i = 0; i < item->childCount(); ++i)
            stack.push(item->child(i));
        // The parent test leaves out top-level items and, in an empty tree, the invisible root,
        // which then has no children either.
        if (item->childCount() == 0 && item->parent() && isDatabaseItem(item)
            && item->checkState(0) != Qt::Unchecked) {
            for (QTreeWidgetItem *p = item->parent(); p; p = p->parent())
                p->setExpanded(true);
        }
    }
}

// Writes the whole list anew from the items now in the tree, not just the item that was opened or
// closed.
void Camera::saveTreeExpandedState()
{
    QStringList keys;
    collectExpandedKeys(ui->treeWidget->invisibleRootItem(), keys);
    CameraSettings::writeExpandedItems(m_settingsFilePath, keys);
}

// Reads the items in the tree, not the selection, so in the filter view it returns checked hits
// only. Partly checked databases are included, in display order.
QStringList Camera::getAllCheckedProFiles()
{
    QStringList paths;
    forEachDatabaseItem(ui->treeWidget->invisibleRootItem(), [&paths](QTreeWidgetItem *item) {
        if (item->checkState(0) == Qt::Unchecked)
            return;
        const QString path = item->data(0, kPathRole).toString();
        qDebug() << "collectCheckedProFiles: " << path;
        paths << path;
    });
    return paths;
}

void Camera::uncheckAllDatabasesInTree()
{
    {
        const QSignalBlocker blocker(ui->treeWidget);
        forEachDatabaseItem(ui->treeWidget->invisibleRootItem(), [](QTreeWidgetItem *item) {
            item->setCheckState(0, Qt::Unchecked);
            item->setData(0, kCountRole, 0);
        });
    }
    // Both sides have to be emptied: the selection may hold databases the filter hides, and items
    // left checked would be added again by the next sync.
    analysisSelection.clear();
}

// Full check marks replace picked entries here. Databases of the same file name in several folders
// are all checked, and a name without an item in the tree changes nothing.
void Camera::checkAnalysisDatabaseByName(const QString &databaseName)
{
    // The search names a database by file name or by path.
    const QString fileName = QFileInfo(databaseName).fileName();
    const QSignalBlocker blocker(ui->treeWidget);
    forEachDatabaseItem(ui->treeWidget->invisibleRootItem(), [&](QTreeWidgetItem *item) {
        const QString path = item->data(0, kPathRole).toString();
        if (path == databaseName || item->text(0) == fileName) {
            item->setCheckState(0, Qt::Checked);
            analysisSelection.addChecked(path);
            analysisSelection.clearEntrySubset(path);
            for (QTreeWidgetItem *p = item->parent(); p; p = p->parent())
                p->setExpanded(true);
        }
    });
}

// Typing alone does not filter; that waits for Return or the filter button. Only emptying the
// field acts at once.
void Camera::on_lineEdit_listWidgetDatenbanken_textChanged(const QString &text)
{
    if (text.isEmpty())
        filterAnalysisDatabaseTree(QString());
}

void Camera::on_lineEdit_listWidgetDatenbanken_returnPressed()
{
    filterAnalysisDatabaseTree(ui->lineEdit_listWidgetDatenbanken->text());
}

void Camera::on_pushButton_analysisDatabaseFilter_clicked()
{
    filterAnalysisDatabaseTree(ui->lineEdit_listWidgetDatenbanken->text());
}

void Camera::on_pushButton_analysisDatabaseClearSelection_clicked()
{
    uncheckAllDatabasesInTree();
}
