// The filing page's source trees: the remedy databases of tab "2 Data from Database" and the
// saved files of tab "3 Data from storage", their file-name filters and hit lists, the loading
// of a clicked file into the tab's table, and the column layout of the filing table.
#include "app/core/DataFilePath.h"
#include "mainwindow/Camera.h"

#include "app/core/OutsideText.h"
#include "mainwindow/TreeItemRoles.h"
#include "mainwindow/TreeIcons.h"

#include "analysis/core/SourceTreeFiles.h"
#include "app/Prompt.h"
#include "app/core/AppPaths.h"
#include "app/core/AppTypography.h"
#include "app/core/BackgroundWork.h"
#include "app/core/FolderWalk.h"
#include "databases/core/EntryPictures.h"
#include "editor/Editor.h"
#include "mainwindow/core/AblageJson.h"
#include "network/core/BackgroundStep.h"
#include "mainwindow/CameraForm.h"
#include "widgets/CellWidgetItem.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLabel>
#include <QProgressDialog>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTreeWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

namespace {

// Hidden column of both source tables. For the database table it holds a row's index in
// valuesFromDatabaseList, since the row number stops matching that list once the user sorts.
constexpr int kSourceIndexColumn = 4;

// The item has no parent yet, so the caller must put it in a tree or delete it. The visible text
// is just the folder's name; the absolute path goes in kPathRole for later look-ups.
QTreeWidgetItem *newFolderItem(const QFileInfo &folder)
{
    auto *child = new QTreeWidgetItem;
    child->setText(0, folder.fileName());
    child->setData(0, kPathRole, folder.absoluteFilePath());
    child->setIcon(0, treeFolderIcon());
    return child;
}

// A file of a source tree. Its tool tip, the whole path as plain text, is made when it is asked
// for: a folder of saved files holds thousands.
class SourceFileItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    // Qt asks for item data by column and role. The path is already stored under kPathRole, so the
    // tool tip is derived from it here and takes no memory per item.
    QVariant data(int column, int role) const override
    {
        if (column == 0 && role == Qt::ToolTipRole)
            return OutsideText::toolTip(QTreeWidgetItem::data(0, kPathRole).toString());
        // Other roles and columns keep the stock behaviour, including the kPathRole value read
        // above.
        return QTreeWidgetItem::data(column, role);
    }
};

// Used for listed files and for search hits alike, so a click handler finds the full path under
// kPathRole whichever way the tree was filled. The returned item has no parent; the caller takes
// it over.
QTreeWidgetItem *newFileItem(const QString &name, const QString &path)
{
    auto *child = new SourceFileItem;
    child->setText(0, name);
    child->setData(0, kPathRole, path);
    child->setIcon(0, treeDatabaseIcon());
    return child;
}

// Fills `item` with the sub-folders and files of `folder` that `list` gives, through all
// levels. The items are made apart from the tree and join it at once: a folder of ten thousand
// saved files is one change of the tree, not ten thousand.
void fillSourceTreeItem(FolderWalk &walk, QTreeWidgetItem *item, const QString &folder,
                        SourceFolderListing (*list)(FolderWalk &walk, const QString &folder))
{
    // A null item ends the call before the disk is read.
    if (!item)
        return;
    // The folder is read before the old children go, so the item keeps its former content during
    // the listing.
    const SourceFolderListing listing = list(walk, folder);
    // takeChildren() detaches the old items and leaves them to the caller, so they must be deleted
    // here or they would leak.
    qDeleteAll(item->takeChildren());
    QList<QTreeWidgetItem *> children;
    children.reserve(listing.folders.size() + listing.files.size());
    for (const QFileInfo &sub : listing.folders) {
        QTreeWidgetItem *child = newFolderItem(sub);
        // The child is still outside the tree while its own level is filled, so the recursion
        // causes no view updates. The same walk object is handed down through all levels.
        fillSourceTreeItem(walk, child, sub.absoluteFilePath(), list);
        children << child;
    }
    for (const QFileInfo &file : listing.files)
        children << newFileItem(file.fileName(), file.absoluteFilePath());
    // Folders were appended first and files after them, so each level shows its folders above its
    // files.
    item->addChildren(children);
}

// The items of a listed folder, made apart from the tree: they join it in one change.
QList<QTreeWidgetItem *> sourceTreeItems(const SourceFolderTree &listed)
{
    // Works on a listing that was already made and does not touch the disk, which is why it can
    // run in the GUI thread after a listing in the background. Ownership of the returned items
    // passes to the caller.
    QList<QTreeWidgetItem *> children;
    children.reserve(listed.folders.size() + listed.fileNames.size());
    for (const SourceFolderTree &sub : listed.folders) {
        auto *child = new QTreeWidgetItem;
        child->setText(0, sub.name);
        child->setData(0, kPathRole, sub.path);
        child->setIcon(0, treeFolderIcon());
        // The sub-folder's items are built by the same function before the folder itself is handed
        // up, so each branch is complete when it joins its parent.
        child->addChildren(sourceTreeItems(sub));
        children << child;
    }
    // fileNames and filePaths are parallel lists: entry i of one belongs to entry i of the other,
    // so whoever fills a SourceFolderTree must keep them equally long.
    for (qsizetype i = 0; i < listed.fileNames.size(); ++i)
        children << newFileItem(listed.fileNames.at(i), listed.filePaths.at(i));
    return children;
}

// Compares pointers without reading the item, so it can also be asked about a remembered root that
// a clear() of the tree has since deleted. Null gives false.
bool isTopLevelItemOf(QTreeWidget *tree, QTreeWidgetItem *item)
{
    return item && tree->indexOfTopLevelItem(item) >= 0;
}

} // namespace

QString Camera::databasesFolderPath() const
{
    return AppPaths::folder(AppPaths::Folder::Databases);
}

// Depends on savedDataCategory, so the result changes when another kind of saved data is chosen.
// Work that runs in the background takes a copy of the path at its start.
QString Camera::savedDataFolderPath() const
{
    return AppPaths::dataFolder() + QLatin1Char('/') + savedDataCategory;
}

// Walks the whole database folder in the calling thread and returns paths, not bare names.
QStringList Camera::collectAllProFiles() const
{
    return collectFilesBelow(databasesFolderPath(), QStringLiteral("*.pro"));
}

// Meant to run once: the connections made here, and the one in createTreeWidgetAblageDatabases(),
// are not undone first, so a second call would make their handlers run twice per signal.
void Camera::setupFilingSources()
{
    setupAblageSourceTable(ui->tableWidget_ablageWertVonDatenbankInhalt);
    setupAblageSourceTable(ui->tableWidget_loadSavedData);
    createTreeWidgetAblageDatabases();
    createTreeWidgetSavedData();
    connect(savedDataButtonGroup, &QButtonGroup::buttonClicked, this, &Camera::buttonGroupAblageSavedDataPressed);
    connect(ui->treeWidget, &QTreeWidget::itemSelectionChanged, this, &Camera::onAnalysisTreeSelectionChanged);
}

// The root's text is the full path and not a folder name. The click handler for databases relies
// on this when it joins the texts of an item and its ancestors into a path.
QTreeWidgetItem *Camera::newSourceTreeRoot(QTreeWidget *tree, const QString &path)
{
    auto *root = new QTreeWidgetItem(tree);
    root->setText(0, path);
    root->setData(0, kPathRole, path);
    root->setIcon(0, treeFolderIcon());
    // Expansion is kept by the view, so it can be set only because the item was created inside the
    // tree.
    root->setExpanded(true);
    return root;
}

// One-time set-up of the database tree. Later refreshes call rebuildAblageDatabaseTree(), which
// replaces the items and leaves header and connections alone.
void Camera::createTreeWidgetAblageDatabases()
{
    QTreeWidget *tree = ui->treeWidget_ablageWertVonDatenbank;
    tree->setColumnCount(1);
    tree->setHeaderLabel(tr("Files and Folders"));
    // Names of one series differ at their ends: shortened in the middle they stay apart.
    tree->setTextElideMode(Qt::ElideMiddle);
    rebuildAblageDatabaseTree();
    connect(tree, &QTreeWidget::itemClicked, this, &Camera::onItemClickedAblageValueFromDatabase);
    ui->widget_toolLeisteAblage_2->setAttribute(Qt::WA_StyledBackground);
    ui->lineEdit_ablageDatabaseSearch->setClearButtonEnabled(true);
}

void Camera::fitFilingSourcesToType()
{
    // Its names are long and alike at their starts: at a larger type the tree keeps two fifths
    // of the row and the row less room around it, so that the names stay whole or apart.
    QHBoxLayout *row = ui->horizontalLayout_26;
    if (!row)
        return;
    // The small margin above 1 keeps rounding in the scale factor from counting as a larger type.
    const bool larger = detectFontScale() > 1.001;
    // Stretch 2 to 3 gives the tree two fifths of the row; the normal 1 to 2 gives it one third.
    row->setStretch(0, larger ? 2 : 1);
    row->setStretch(1, larger ? 3 : 2);
    const int around = larger ? 24 : 48;
    row->setContentsMargins(around, around, around, around);
    row->setSpacing(around);
}

// Lists the database folder in the GUI thread and drops any search hits shown. Tree signals are
// held back meanwhile, so clearing a selected item does not reach the handlers.
void Camera::rebuildAblageDatabaseTree()
{
    QTreeWidget *tree = ui->treeWidget_ablageWertVonDatenbank;
    const QSignalBlocker blocker(tree);
    // clear() deletes the old root too, so ablageDatabaseRootItem points to a deleted item until
    // the next line replaces it.
    tree->clear();
    ablageDatabaseRootItem = newSourceTreeRoot(tree, databasesFolderPath());
    populateDatabaseTreeItem(ablageDatabaseRootItem, databasesFolderPath());
}

// Replaces what is below `item` and leaves the item itself in place, so a remembered root stays
// valid over a refresh.
void Camera::populateDatabaseTreeItem(QTreeWidgetItem *item, const QString &folder)
{
    FolderWalk walk(folder);
    fillSourceTreeItem(walk, item, folder, listDatabaseFolder);
}

// Resets the saved data tab to an empty table and a tree holding just its root, then starts the
// listing that fills it. It runs again for each change of kind and each cleared filter, so its
// steps must bear repetition.
void Camera::createTreeWidgetSavedData()
{
    QTreeWidget *tree = ui->treeWidget_loadSavedData;
    {
        const QSignalBlocker blocker(tree);
        tree->clear();
        tree->setColumnCount(1);
        tree->setHeaderLabel(tr("Files and Folders"));
        ui->tableWidget_loadSavedData->setRowCount(0);
        savedDataList.clear();
        // A file load still under way compares this number with the one it started with, and drops
        // its rows when they differ. Without the step, rows of the old kind could land in the
        // table just cleared.
        ++savedDataLoadGeneration;
        // The root carries the folder path that showListedSavedData() checks, so it must exist
        // before the listing is started.
        ablageSavedDataRootItem = newSourceTreeRoot(tree, savedDataFolderPath());
    }
    listSavedDataTreeAside();
    // This function runs many times, and a second connection would load a clicked file twice.
    // Disconnecting first leaves exactly one; on the first run there is nothing to disconnect.
    disconnect(tree, &QTreeWidget::itemClicked, this, &Camera::onItemClickedAblageLoadSavedData);
    connect(tree, &QTreeWidget::itemClicked, this, &Camera::onItemClickedAblageLoadSavedData);
    ui->widget_toolLeisteAblage_3->setAttribute(Qt::WA_StyledBackground);
    ui->lineEdit_ablageSavedDataSearch->setClearButtonEnabled(true);
}

// An empty filter stands for the whole tree.
void Camera::listSavedDataTreeAside()
{
    listSavedDataAside(QString());
}

void Camera::listSavedDataAside(const QString &filter)
{
    // A year's saved files are ten thousand and more: they are listed aside, whole or filtered
    // by name, one listing at a time. One asked for while another runs follows it, and what the
    // older one found is dropped; so is a listing whose tree was replaced meanwhile (a kind
    // chosen, hits of a search). The tree shows what it had until the newest listing is in.
    savedDataListingFilter = filter;
    ++savedDataListingGeneration;
    if (!savedDataListing)
        savedDataListing = new BackgroundStep(this);
    if (savedDataListing->isRunning()) {
        savedDataListAgain = true;
        return;
    }
    // Folder and generation are copied now, because the chosen kind and the counter may change
    // while the listing runs.
    const QString folder = savedDataFolderPath();
    const int generation = savedDataListingGeneration;
    // Common ending of both kinds of listing: it decides whether to list again, to show the result
    // or to drop it.
    const auto finish = [this, generation](const std::function<void()> &show) {
        // The flag is cleared before the new call, so one waiting request leads to one further
        // listing. The step must no longer count as running at this point, or the call would just
        // set the flag again.
        if (std::exchange(savedDataListAgain, false)) {
            listSavedDataAside(savedDataListingFilter);
            return;
        }
        // With generation 7 started and search hits shown meanwhile, the counter stands at 8 and
        // the result of 7 is not shown.
        if (generation == savedDataListingGeneration)
            show();
    };
    if (filter.isEmpty()) {
        // The result is shared by the working function and the finishing one, so it outlives this
        // call and is released with the last of them. The worker fills it; the GUI reads it
        // afterwards.
        auto listed = std::make_shared<SourceFolderTree>();
        // The worker gets the folder by value and touches no widget. Tree items are made later in
        // showListedSavedData(), in the finishing step.
        savedDataListing->start([folder, listed] { *listed = listSourceFolderTree(folder, listSavedDataFolder); },
                                [this, folder, listed, finish] {
                                    finish([this, folder, listed] { showListedSavedData(folder, *listed); });
                                });
        return;
    }
    auto hits = std::make_shared<QStringList>();
    // Collects the paths of all .json files below the folder first and then keeps those whose file
    // name passes the filter. The hits appear as one flat list.
    savedDataListing->start(
        [folder, filter, hits] { *hits = filterPathsByFileName(collectFilesBelow(folder, QStringLiteral("*.json")), filter); },
        [this, hits, finish] { finish([this, hits] { showAblageSavedDataSearchHits(*hits); }); });
}

// Puts a finished listing below the existing root, replacing its children. The root is kept, so
// ablageSavedDataRootItem remains valid.
void Camera::showListedSavedData(const QString &folder, const SourceFolderTree &listed)
{
    QTreeWidget *tree = ui->treeWidget_loadSavedData;
    QTreeWidgetItem *root = ablageSavedDataRootItem;
    // The test for the tree comes first because a replaced root may already be deleted; its path
    // is read only once it is known to be in the tree. A root for another folder means another
    // kind was chosen meanwhile.
    if (!isTopLevelItemOf(tree, root) || root->data(0, kPathRole).toString() != folder)
        return;
    const QSignalBlocker blocker(tree);
    qDeleteAll(root->takeChildren());
    root->addChildren(sourceTreeItems(listed));
}

// The step is created with the first listing, so a null pointer simply means that none has run
// yet.
bool Camera::isSavedDataTreeListing() const
{
    return savedDataListing && savedDataListing->isRunning();
}

// Brings both trees up to date with the disk. Saved data is listed in the background, the
// databases at once in the calling thread.
void Camera::refreshFilingSourceTrees()
{
    // The saved data is listed again as it is shown: the whole tree, or the hits of a filter.
    QTreeWidget *saved = ui->treeWidget_loadSavedData;
    // Hits of a name filter have no root item, so the remembered filter text tells how to list
    // them again. With neither root nor filter the tab is set up anew.
    if (isTopLevelItemOf(saved, ablageSavedDataRootItem) || !savedDataListingFilter.isEmpty())
        listSavedDataAside(savedDataListingFilter);
    else
        createTreeWidgetSavedData();
    QTreeWidget *databases = ui->treeWidget_ablageWertVonDatenbank;
    // With the root present only its children are replaced. Search hits in the database tree have
    // no such root, so a refresh replaces them with the whole tree.
    if (isTopLevelItemOf(databases, ablageDatabaseRootItem)) {
        const QSignalBlocker blocker(databases);
        populateDatabaseTreeItem(ablageDatabaseRootItem, databasesFolderPath());
    } else {
        rebuildAblageDatabaseTree();
    }
}

// An empty text restores the whole tree. Otherwise the folder is searched by file name in the GUI
// thread and the tree is replaced by the hits.
void Camera::applyAblageDatabaseFilter(const QString &text)
{
    if (text.isEmpty()) {
        rebuildAblageDatabaseTree();
        return;
    }
    showAblageDatabaseSearchHits(filterPathsByFileName(collectAllProFiles(), text));
}

// Unlike the database filter, this returns before the hits are known: the old tree stays visible
// until the background listing delivers them.
void Camera::applyAblageSavedDataFilter(const QString &text)
{
    if (text.isEmpty()) {
        createTreeWidgetSavedData();
        return;
    }
    listSavedDataAside(text);
}

// Expects a tree already cleared by the caller and adds one heading item with the hits below it.
// The heading has no path, so a click on it loads nothing.
void Camera::showSourceTreeHits(QTreeWidget *tree, const QStringList &paths)
{
    auto *root = new QTreeWidgetItem(tree);
    root->setText(0, tr("Treffer in der Suche:"));
    root->setIcon(0, treeFolderIcon());
    root->setExpanded(true);
    QList<QTreeWidgetItem *> hits;
    for (const QString &path : paths) {
        if (!path.isEmpty())
            hits << newFileItem(QFileInfo(path).fileName(), path);
    }
    root->addChildren(hits);
    // Without hits the heading goes as well and the tree stays empty; deleting the item also takes
    // it out of the tree.
    if (root->childCount() == 0)
        delete root;
}

void Camera::showAblageDatabaseSearchHits(const QStringList &paths)
{
    QTreeWidget *tree = ui->treeWidget_ablageWertVonDatenbank;
    const QSignalBlocker blocker(tree);
    tree->clear();
    // clear() has just deleted the root. The null marks the tree as showing hits, which
    // refreshFilingSourceTrees() tests for.
    ablageDatabaseRootItem = nullptr;
    showSourceTreeHits(tree, paths);
}

// Also empties the saved data table, since its rows came from a file chosen in the tree being
// replaced. Raising the load generation makes a load still under way drop its rows.
void Camera::showAblageSavedDataSearchHits(const QStringList &paths)
{
    QTreeWidget *tree = ui->treeWidget_loadSavedData;
    const QSignalBlocker blocker(tree);
    tree->clear();
    ui->tableWidget_loadSavedData->setRowCount(0);
    savedDataList.clear();
    ++savedDataLoadGeneration;
    ablageSavedDataRootItem = nullptr;
    // A listing of the whole tree under way is of no more use.
    ++savedDataListingGeneration;
    showSourceTreeHits(tree, paths);
}

// Appends to `names` without clearing it or removing duplicates, so two files of the same name in
// different folders give two entries. The suffix is compared with regard to case.
void Camera::collectProFileNamesInTree(QTreeWidgetItem *item, QStringList &names)
{
    if (!item)
        return;
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem *child = item->child(i);
        if (child->childCount() > 0)
            collectProFileNamesInTree(child, names);
        else if (child->text(0).endsWith(QLatin1String(".pro")))
            names << child->text(0);
    }
}

void Camera::buttonGroupAblageSavedDataPressed(QAbstractButton *button)
{
    // Sub-folder names by button id; they must stay in the same order as `buttons` below, as one
    // id indexes both.
    static const char *const kinds[] = {"Tests", "Destination_Target_Files", "Ablagen"};
    QAbstractButton *buttons[] = {ui->toolButton_loadSavedAnalyzes, ui->toolButton_loadSavedBroadcasts,
                                  ui->toolButton_loadSavedClipboards};
    // QButtonGroup gives -1 for a button it does not hold, and a missing group is treated the same
    // way, so neither can index past the arrays.
    const int id = savedDataButtonGroup ? savedDataButtonGroup->id(button) : -1;
    if (id < 0 || id > 2)
        return;
    // Set before the tree is created anew, because savedDataFolderPath() reads it there.
    savedDataCategory = QString::fromLatin1(kinds[id]);
    for (int i = 0; i < 3; ++i)
        buttons[i]->setChecked(i == id);
    createTreeWidgetSavedData();
}

void Camera::applyAblageTableColumnLayout()
{
    QTableWidget *table = ui->tableWidgetAblage;
    // The layout addresses columns by fixed numbers, so it waits until the table has at least 18
    // of them.
    if (!table || table->columnCount() <= 17)
        return;
    // A viewport without a width gets one with its first resize, whose event lays the columns
    // out (eventFilter); retrying from the event loop would spin for as long as the table is
    // hidden.
    if (!table->viewport() || table->viewport()->width() <= 0)
        return;
    const int unit = ablageColumnUnitWidth(table->viewport()->width());
    QHeaderView *header = table->horizontalHeader();
    // These seven columns share eight units, as column 5 counts double: with a unit of 40 it
    // becomes 80 wide and the others 40 each. Fixed mode keeps the header from changing these
    // widths.
    for (const int column : {5, 6, 8, 11, 12, 13, 14}) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        table->setColumnWidth(column, column == 5 ? 2 * unit : unit);
    }
}

// --- Loading a clicked file into the tab's table ---

void Camera::setupAblageSourceTable(QTableWidget *table)
{
    table->setRowCount(0);
    table->setColumnCount(5);
    table->setStyleSheet(QStringLiteral("QTableWidget { alternate-background-color: #f0f0f0; color: #24292f; }"
                                        "QTableWidget::item { color: #24292f; }"));
    table->setHorizontalHeaderLabels({QString(), tr("Picture"), tr("Text"), tr("Beschreibung"),
                                      tr("hiddenIndexInList")});
    table->setColumnWidth(0, 50);
    table->setColumnWidth(1, 100);
    table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    table->setColumnHidden(kSourceIndexColumn, true);
    table->setWordWrap(true);
    table->horizontalHeader()->setSectionsClickable(true);
    // The indicator is set before sorting is turned on, because setSortingEnabled(true) sorts at
    // once by the column the header shows.
    table->horizontalHeader()->setSortIndicator(2, Qt::AscendingOrder);
    table->horizontalHeader()->setSortIndicatorShown(true);
    table->setSortingEnabled(true);
}

void Camera::addEntryToAblageSourceTable(const QString &source, Qt::CheckState state, const QPixmap &picture,
                                         const QString &text, const QString &beschreibung, int index)
{
    // Any source name other than this one leads to the saved data table.
    QTableWidget *table = source == QLatin1String("ablageValueFromDatabase") ? ui->tableWidget_ablageWertVonDatenbankInhalt
                                                                            : ui->tableWidget_loadSavedData;
    const bool sorting = table->isSortingEnabled();
    // With sorting on, setting the text in the sort column could move the row at once, and the
    // cells set after it would land in a different row.
    table->setSortingEnabled(false);
    const int row = table->rowCount();
    table->insertRow(row);

    auto *boxCell = new QWidget;
    boxCell->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *boxLayout = new QHBoxLayout(boxCell);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setAlignment(Qt::AlignCenter);
    auto *box = new QCheckBox;
    box->setCheckState(state);
    boxLayout->addWidget(box);
    CellWidgetItem::place(table, row, 0, boxCell);

    auto *pictureCell = new QWidget;
    pictureCell->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *pictureLayout = new QHBoxLayout(pictureCell);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    pictureLayout->setAlignment(Qt::AlignCenter);
    auto *label = new QLabel;
    label->setFixedSize(100, 100);
    label->setAlignment(Qt::AlignCenter);
    // An entry without a picture gets the placeholder, so the column stays filled and the rows
    // keep a like height.
    label->setPixmap(pixmapFittedToSize(picture.isNull() ? placeholderPicture() : picture, QSize(100, 100)));
    pictureLayout->addWidget(label);
    CellWidgetItem::place(table, row, 1, pictureCell);

    table->setItem(row, 2, new QTableWidgetItem(text));
    table->setItem(row, 3, new QTableWidgetItem(beschreibung));
    // The index is stored as text, so a reader has to convert it back to a number.
    table->setItem(row, kSourceIndexColumn, new QTableWidgetItem(QString::number(index)));
    // Turning sorting back on sorts the table again, so `row` may no longer point to the new entry
    // from here on.
    table->setSortingEnabled(sorting);
}

void Camera::onItemClickedAblageValueFromDatabase(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(column)
    if (!item)
        return;
    QString path = item->data(0, kPathRole).toString();
    // An item without a usable path can still be a database if it is a leaf whose text ends in
    // .pro; folders end the call here.
    if (path.isEmpty() || !path.endsWith(QLatin1String(".pro"), Qt::CaseInsensitive)) {
        if (item->childCount() > 0 || !item->text(0).endsWith(QLatin1String(".pro"), Qt::CaseInsensitive))
            return;
        QStringList parts;
        // Walks up to the root, putting each text in front. As the root's text is the full folder
        // path, root "/data/db", folder "A" and leaf "x.pro" give "/data/db/A/x.pro".
        for (const QTreeWidgetItem *i = item; i; i = i->parent())
            parts.prepend(i->text(0));
        path = parts.join(QLatin1Char('/'));
    }
    qDebug() << "You clicked a .pro file onItemClickedAblageValueFromDatabase: " << path;
    QTableWidget *table = ui->tableWidget_ablageWertVonDatenbankInhalt;
    table->setRowCount(0);

    // The range 0 to 0 makes the bar show activity without a percentage while the number of
    // entries is still unknown.
    QProgressDialog progress(tr("Loading database..."), tr("Abort loading"), 0, 0, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    // The read that follows keeps the GUI thread busy, so the box gets a moment to be painted
    // first.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    // The list is replaced even if the user then stops, while the table stays empty.
    valuesFromDatabaseList = zusammenfuehrenDatenbankenSQL({path});
    if (progress.wasCanceled())
        return;
    progress.setLabelText(tr("Creating preview..."));
    progress.setRange(0, int(valuesFromDatabaseList.size()));
    const int side = 100;
    for (int i = 0; i < valuesFromDatabaseList.size(); ++i) {
        // Stopping here keeps the rows already made. The list still holds all entries, so the
        // index of each row stays right.
        if (progress.wasCanceled())
            break;
        progress.setValue(i);
        // Taken by reference so that a picture loaded below stays in the list and can be used
        // later without reading it again.
        DatenbankForm &entry = valuesFromDatabaseList[i];
        const QString source = sourceDatabasePath(entry);
        // A picture is fetched only when the entry names its database and a positive row id and
        // does not have one yet.
        if (!source.isEmpty() && entry.sourceRowId > 0 && entry.picture.isNull())
            entry.picture = loadProEntryPicture(source, entry.sourceRowId, QSize(side, side));
        addEntryToAblageSourceTable(QStringLiteral("ablageValueFromDatabase"), Qt::Unchecked, entry.picture, entry.text,
                                    entry.beschreibung, i);
    }
    // Reaching the maximum also makes the dialog reset and hide itself.
    progress.setValue(progress.maximum());
    table->resizeRowsToContents();
}

void Camera::onItemClickedAblageLoadSavedData(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(column)
    if (!item || item->childCount() > 0 || !item->text(0).endsWith(QLatin1String(".json")))
        return;
    const QString path = item->data(0, kPathRole).toString();
    if (path.isEmpty())
        return;
    qDebug() << "You clicked a .json file: " << path;
    QTableWidget *table = ui->tableWidget_loadSavedData;
    table->setRowCount(0);
    savedDataList.clear();
    // Numbers this load. Another click, a new filter or a change of kind raises the counter, and
    // this load then recognises itself as outdated when it ends.
    const int generation = ++savedDataLoadGeneration;

    // The file is read and its rows' pictures are decoded aside while the box offers to stop;
    // the table then takes the rows in one change.
    QProgressDialog progress(tr("Loading saved data..."), tr("Abort loading"), 0, 0, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    // Atomic because the GUI thread sets it while the worker reads it.
    std::atomic<bool> stop{false};
    QString error;
    bool damaged = false;
    AblageJson::SavedDataTable rows;
    // The worker writes to locals of this function by reference, and they are read right after the
    // call, so this depends on run() returning only when the work has ended.
    BackgroundWork::run(
        [&] {
            DataFilePath::ReadFailure failure = DataFilePath::ReadFailure::None;
            const QByteArray bytes = DataFilePath::readWhole(path, DataFilePath::kRecordSizeLimit, &failure, &error);
            // Leaves `damaged` false, so a file that could not be read is reported by its error
            // text and not as a damaged one.
            if (failure != DataFilePath::ReadFailure::None)
                return;
            QJsonParseError parsing;
            const QJsonObject top = QJsonDocument::fromJson(bytes, &parsing).object();
            // A failed parse gives an empty object, so no rows are built. Valid JSON whose top is
            // not an object also gives no rows but does not count as damaged.
            damaged = parsing.error != QJsonParseError::NoError;
            // The first member in key order: "00001" for filing-area documents and sendings.
            if (!top.isEmpty())
                rows = AblageJson::savedDataTable(
                    top.value(top.keys().first()).toObject().value(QStringLiteral("destination")).toObject(), &stop);
        },
        [&](bool) {
            if (progress.wasCanceled())
                stop = true;
            return true;
        });
    // Stopped, or the table cleared or loaded anew meanwhile: what was read is of no more use.
    if (progress.wasCanceled() || generation != savedDataLoadGeneration)
        return;
    progress.close();
    // A file removed or damaged since it was listed (or found by a search) is told, not passed
    // over in silence.
    if (!error.isEmpty()) {
        Prompt::warning(this, tr("QiVO"),
                        tr("Die gespeicherten Daten konnten nicht geladen werden.") + QStringLiteral("\n\n") + error);
        return;
    }
    if (damaged) {
        Prompt::warning(this, tr("QiVO"),
                        tr("Die gespeicherten Daten konnten nicht geladen werden.") + QStringLiteral("\n\n")
                            + tr("Die Datei „%1“ ist beschädigt.").arg(QFileInfo(path).fileName()));
        return;
    }
    fillSavedDataTable(rows);
    table->scrollToBottom();
    table->resizeRowsToContents();
}

// --- Slots of the two tabs ---

void Camera::on_lineEdit_ablageDatabaseSearch_textChanged(const QString &text)
{
    // Typing alone does not filter; that waits for Return or the filter button. Emptying the
    // field, also by its clear button, restores the whole tree at once.
    if (text.isEmpty())
        applyAblageDatabaseFilter(QString());
}

void Camera::on_lineEdit_ablageDatabaseSearch_returnPressed()
{
    applyAblageDatabaseFilter(ui->lineEdit_ablageDatabaseSearch->text());
}

void Camera::on_pushButton_ablageDatabaseFilter_clicked()
{
    applyAblageDatabaseFilter(ui->lineEdit_ablageDatabaseSearch->text());
}

void Camera::on_pushButton_ablageDatabaseSearch_clicked()
{
    runAblageDatabaseSearch();
}

void Camera::on_lineEdit_ablageSavedDataSearch_textChanged(const QString &text)
{
    // As with the databases, just the emptied field acts at once. This path also clears the table
    // and starts a new background listing.
    if (text.isEmpty())
        applyAblageSavedDataFilter(QString());
}

void Camera::on_lineEdit_ablageSavedDataSearch_returnPressed()
{
    applyAblageSavedDataFilter(ui->lineEdit_ablageSavedDataSearch->text());
}

void Camera::on_pushButton_ablageSavedDataFilter_clicked()
{
    applyAblageSavedDataFilter(ui->lineEdit_ablageSavedDataSearch->text());
}

void Camera::on_pushButton_ablageSavedDataSearch_clicked()
{
    runAblageSavedDataSearch();
}
