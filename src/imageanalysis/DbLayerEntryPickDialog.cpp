/*
 * Lets the user pick one entry from a database and choose which of its parts the caller takes
 * over. The selection in the panel's tree drives the dialog: a change loads the database's entries
 * into `entries` and `entryList`, which must stay row for row in step. A file-name filter or a
 * content search swaps the tree's content and empties the list first. Accepting copies the current
 * entry and the three flags into the members that the getters return, so the caller reads them
 * once the dialog has closed.
 */
#include "imageanalysis/DbLayerEntryPickDialog.h"

#include "app/core/OutsideText.h"

#include "app/Prompt.h"
#include "app/core/DatabaseLock.h"
#include "imageanalysis/DbLayerBrowserPanel.h"
#include "imageanalysis/core/DbLayerEntries.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The dialog's light scheme; the rules follow one another without separators.
const char kEntryPickSheet[] =
    "DbLayerEntryPickDialog { background-color: #f6f8fa; }"
    "#searchBarWidget { background-color: #f0f2f5; border: 1px solid #d1d9e0; border-radius: 8px; }"
    "QLineEdit#lineEdit_dlgDbEntrySearch { background-color: #ffffff; border: 1px solid #d1d9e0; "
    "border-radius: 5px; padding: 3px 6px; color: #24292f; }"
    "QLineEdit#lineEdit_dlgDbEntrySearch:focus { border-color: #0969da; }"
    "QPushButton#btn_dlgDbEntryFilter, QPushButton#btn_dlgDbEntrySearch, QPushButton#btn_dlgDbEntryClearFilter, "
    "QPushButton#btn_dlgDbEntryReject { background-color: #ffffff; border: 1.5px solid #d1d9e0; "
    "border-radius: 6px; padding: 4px 10px; color: #24292f; }"
    "QPushButton#btn_dlgDbEntryFilter:hover, QPushButton#btn_dlgDbEntrySearch:hover, "
    "QPushButton#btn_dlgDbEntryClearFilter:hover, QPushButton#btn_dlgDbEntryReject:hover { "
    "background-color: #f3f4f6; }"
    "QPushButton#btn_dlgDbEntryFilter:pressed, QPushButton#btn_dlgDbEntrySearch:pressed, "
    "QPushButton#btn_dlgDbEntryClearFilter:pressed, QPushButton#btn_dlgDbEntryReject:pressed { "
    "background-color: #e9eaec; }"
    "QPushButton#btn_dlgDbEntryAccept { background-color: #2da44e; border: 1.5px solid #218a3a; "
    "border-radius: 6px; padding: 4px 16px; color: #ffffff; font-weight: 600; }"
    "QPushButton#btn_dlgDbEntryAccept:hover { background-color: #218a3a; }"
    "QPushButton#btn_dlgDbEntryAccept:pressed { background-color: #1a6f2e; }"
    "QPushButton#btn_dlgDbEntryAccept:disabled { background-color: #94d3a2; border-color: #7bc48c; "
    "color: #e8f5ec; }"
    "QTreeWidget#tree_dlgDbEntrySelect { background-color: #ffffff; border: 1px solid #d1d9e0; "
    "border-radius: 8px; color: #24292f; outline: none; }"
    "QTreeWidget#tree_dlgDbEntrySelect::item:selected { background-color: #dbeafe; color: #1d4ed8; "
    "border-radius: 4px; }"
    "QTreeWidget#tree_dlgDbEntrySelect::item:hover:!selected { background-color: #f3f4f6; }"
    "QListWidget#listWidget_dlgDbEntries { background-color: #ffffff; border: 1px solid #d1d9e0; "
    "border-radius: 6px; color: #24292f; outline: none; }"
    "QListWidget#listWidget_dlgDbEntries::item { padding: 4px 6px; }"
    "QListWidget#listWidget_dlgDbEntries::item:selected { background-color: #dbeafe; color: #1d4ed8; "
    "border-radius: 3px; }"
    "QLabel#label_dlgDbEntryList, QLabel#label_dlgDbEntryFlags { color: #57606a; }"
    "QCheckBox#checkBox_dlgDbEntryName, QCheckBox#checkBox_dlgDbEntryImage, "
    "QCheckBox#checkBox_dlgDbEntryDescription { color: #24292f; spacing: 6px; }"
    "QCheckBox#checkBox_dlgDbEntryName::indicator, QCheckBox#checkBox_dlgDbEntryImage::indicator, "
    "QCheckBox#checkBox_dlgDbEntryDescription::indicator { width: 16px; height: 16px; }"
    "QCheckBox#checkBox_dlgDbEntryName::indicator:unchecked, QCheckBox#checkBox_dlgDbEntryImage::indicator:unchecked, "
    "QCheckBox#checkBox_dlgDbEntryDescription::indicator:unchecked { border: 1.5px solid #d1d9e0; "
    "border-radius: 3px; background-color: #ffffff; }"
    "QCheckBox#checkBox_dlgDbEntryName::indicator:checked, QCheckBox#checkBox_dlgDbEntryImage::indicator:checked, "
    "QCheckBox#checkBox_dlgDbEntryDescription::indicator:checked { image: url(:/resources/images/tick_checked.png); border: 1.5px solid #0969da; "
    "border-radius: 3px; background-color: #0969da; }"
    "#rightPanelWidget { background-color: #f6f8fa; }";

// Serves both as the size pictures are scaled to and as the list's icon size, so the two cannot
// drift apart.
const QSize kEntryIconSize(40, 40);

// The entry's picture fitted into 40 × 40, or the grey placeholder when it has none that decodes.
QPixmap entryIcon(const QByteArray &picture)
{
    // The aspect ratio is kept and small pictures are enlarged too: 80 × 20 becomes 40 × 10, and
    // 20 × 20 becomes 40 × 40.
    QPixmap pixmap;
    if (!picture.isEmpty() && pixmap.loadFromData(picture))
        return pixmap.scaled(kEntryIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // A pixmap created by size alone has undefined content, so it must be filled before it is
    // used.
    QPixmap placeholder(kEntryIconSize);
    placeholder.fill(QColor(QStringLiteral("#e9eaec")));
    return placeholder;
}

} // namespace

// The order matters: the panel must exist before buildUi() places its widgets, and the tree is
// loaded only after that, when the list and the buttons its selection slot works on are there. The
// panel's `preview` name stays empty because the entry list takes the place of a preview.
DbLayerEntryPickDialog::DbLayerEntryPickDialog(QWidget *parent) : QDialog(parent)
{
    DbLayerBrowserNames names;
    names.searchEdit = QStringLiteral("lineEdit_dlgDbEntrySearch");
    names.filterButton = QStringLiteral("btn_dlgDbEntryFilter");
    names.searchButton = QStringLiteral("btn_dlgDbEntrySearch");
    names.clearFilterButton = QStringLiteral("btn_dlgDbEntryClearFilter");
    names.tree = QStringLiteral("tree_dlgDbEntrySelect");
    names.searchConnectionPrefix = QStringLiteral("DbLayerEntryPickSearch_");
    names.chooserText = tr("Folgende Datenbanken enthalten die von Ihnen gesuchte Zeichenkette. Wählen Sie die "
                           "aus, deren Einträge Sie anzeigen möchten.");
    browser = new DbLayerBrowserPanel(names, this);

    setWindowTitle(tr("Wähle aus Datenbank…"));
    setMinimumSize(900, 580);
    resize(1000, 660);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setAttribute(Qt::WA_StyledBackground);
    // The selectors match the class name and the object names set here and in buildUi(). Renaming
    // one side alone drops the styling without any error.
    setStyleSheet(QString::fromUtf8(kEntryPickSheet));
    buildUi();
    browser->reloadTree();
    // No entry is listed yet, so the accept button starts disabled.
    updateAcceptButton();
}

DbLayerEntryPickDialog::~DbLayerEntryPickDialog() = default;

// The connections come last on purpose: setChecked(true) already emits toggled, and
// updateAcceptButton() would then run before `acceptButton` exists.
void DbLayerEntryPickDialog::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);
    layout->addWidget(browser->searchBar(), 0);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setHandleWidth(6);
    splitter->setChildrenCollapsible(false);
    // The splitter becomes the tree's parent, while the panel keeps its pointer to it for later
    // access.
    splitter->addWidget(browser->tree());

    auto *rightPanel = new QWidget(splitter);
    rightPanel->setObjectName(QStringLiteral("rightPanelWidget"));
    rightPanel->setAttribute(Qt::WA_StyledBackground);
    auto *rightLayout = new QVBoxLayout(rightPanel);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(8);
    entryListLabel = new QLabel(tr("Einträge der ausgewählten Datenbank:"), rightPanel);
    entryListLabel->setObjectName(QStringLiteral("label_dlgDbEntryList"));
    rightLayout->addWidget(entryListLabel, 0);
    entryList = new QListWidget(rightPanel);
    entryList->setObjectName(QStringLiteral("listWidget_dlgDbEntries"));
    // With single selection, the current row can stand for the chosen entry throughout the dialog.
    entryList->setSelectionMode(QAbstractItemView::SingleSelection);
    entryList->setIconSize(kEntryIconSize);
    entryList->setUniformItemSizes(true);
    entryList->setAlternatingRowColors(true);
    rightLayout->addWidget(entryList, 1);
    splitter->addWidget(rightPanel);
    // The indexes follow the order of the addWidget() calls: 0 is the tree, 1 the entry panel,
    // which takes the larger share of the width.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    layout->addWidget(splitter, 1);

    auto *flagsRow = new QHBoxLayout;
    flagsRow->setSpacing(12);
    auto *flagsLabel = new QLabel(tr("Übernehmen:"), this);
    flagsLabel->setObjectName(QStringLiteral("label_dlgDbEntryFlags"));
    flagsRow->addWidget(flagsLabel);
    nameCheckBox = new QCheckBox(tr("Name (Resultat)"), this);
    nameCheckBox->setObjectName(QStringLiteral("checkBox_dlgDbEntryName"));
    // The boxes start as name on, picture on, description off, matching the initial values of
    // `takeName`, `takeImage` and `takeDescription`.
    nameCheckBox->setChecked(true);
    flagsRow->addWidget(nameCheckBox);
    imageCheckBox = new QCheckBox(tr("Bild"), this);
    imageCheckBox->setObjectName(QStringLiteral("checkBox_dlgDbEntryImage"));
    imageCheckBox->setChecked(true);
    flagsRow->addWidget(imageCheckBox);
    descriptionCheckBox = new QCheckBox(tr("Beschreibung"), this);
    descriptionCheckBox->setObjectName(QStringLiteral("checkBox_dlgDbEntryDescription"));
    descriptionCheckBox->setChecked(false);
    flagsRow->addWidget(descriptionCheckBox);
    flagsRow->addStretch();
    rejectButton = new QPushButton(tr("Abbrechen"), this);
    rejectButton->setObjectName(QStringLiteral("btn_dlgDbEntryReject"));
    flagsRow->addWidget(rejectButton);
    acceptButton = new QPushButton(tr("Übernehmen"), this);
    acceptButton->setObjectName(QStringLiteral("btn_dlgDbEntryAccept"));
    acceptButton->setDefault(true);
    flagsRow->addWidget(acceptButton);
    layout->addLayout(flagsRow, 0);

    connect(browser->filterButton(), &QPushButton::clicked, this, &DbLayerEntryPickDialog::onFilterClicked);
    connect(browser->searchButton(), &QPushButton::clicked, this, &DbLayerEntryPickDialog::onSearchClicked);
    connect(browser->clearFilterButton(), &QPushButton::clicked, this, &DbLayerEntryPickDialog::onClearFilterClicked);
    connect(browser->searchEdit(), &QLineEdit::textChanged, this, &DbLayerEntryPickDialog::onSearchTextChanged);
    // Return in the search field runs the file-name filter, not the content search.
    connect(browser->searchEdit(), &QLineEdit::returnPressed, this, &DbLayerEntryPickDialog::onFilterClicked);
    connect(browser->tree(), &QTreeWidget::itemSelectionChanged, this, &DbLayerEntryPickDialog::onTreeSelectionChanged);
    connect(browser, &DbLayerBrowserPanel::searchHitsChosen, this, &DbLayerEntryPickDialog::takeSearchHits);
    connect(entryList, &QListWidget::itemSelectionChanged, this, &DbLayerEntryPickDialog::onEntrySelectionChanged);
    connect(entryList, &QListWidget::itemDoubleClicked, this, &DbLayerEntryPickDialog::onEntryDoubleClicked);
    for (QCheckBox *box : {nameCheckBox, imageCheckBox, descriptionCheckBox})
        connect(box, &QCheckBox::toggled, this, &DbLayerEntryPickDialog::onApplyFlagsChanged);
    connect(acceptButton, &QPushButton::clicked, this, &DbLayerEntryPickDialog::onAcceptClicked);
    // Rejecting bypasses acceptCurrentEntry(), so `chosenEntry` and the flags keep their initial
    // values.
    connect(rejectButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Replaces the listed entries with those of one database. The old ones are cleared first, so a
// database that yields nothing leaves an empty list, not the entries of the previous one.
void DbLayerEntryPickDialog::showDatabaseEntries(const QString &path)
{
    clearEntryList();
    bool inUse = false;
    entries = loadPickEntries(path, &inUse);
    // A database another program holds is whole: it is not shown as one without entries.
    if (inUse)
        Prompt::warning(this, tr("Wähle aus Datenbank…"), DatabaseLock::inUseText(path));
    for (int i = 0; i < entries.size(); ++i) {
        const DbLayerEntry &entry = entries.at(i);
        QString text = entry.name.trimmed();
        // The label falls back from name to description to a fixed text. A name of only blanks
        // with the description " Herz " is listed as "Herz".
        if (text.isEmpty())
            text = entry.description.trimmed();
        if (text.isEmpty())
            text = tr("(ohne Name)");
        // Giving the list as parent appends the item, so row i shows `entries.at(i)`.
        // acceptCurrentEntry() relies on this; sorting the list or skipping an entry here would
        // make it return the wrong one.
        auto *item = new QListWidgetItem(QIcon(entryIcon(entry.picture)), text, entryList);
        item->setData(Qt::UserRole, i);
        const QString description = entry.description.trimmed();
        // The tool tip shows the description, or the label again when there is none.
        item->setToolTip(OutsideText::toolTip(description.isEmpty() ? text : description));
    }
    updateAcceptButton();
}

void DbLayerEntryPickDialog::clearEntryList()
{
    entries.clear();
    // With signals blocked, clearing does not call the selection slot halfway through; the button
    // is therefore updated explicitly below. The earlier blocking state is restored rather than
    // simply switched off, so a caller that had already blocked the list keeps it blocked.
    const bool wasBlocked = entryList->blockSignals(true);
    entryList->clear();
    entryList->blockSignals(wasBlocked);
    updateAcceptButton();
}

// Accepting needs a current row that has an entry and at least one checked box. currentRow() is -1
// without a current item. The upper bound covers a list still filled while `entries` is already
// empty: row 2 against size 0 gives disabled.
void DbLayerEntryPickDialog::updateAcceptButton()
{
    const int row = entryList->currentRow();
    const bool anyFlag = nameCheckBox->isChecked() || imageCheckBox->isChecked() || descriptionCheckBox->isChecked();
    acceptButton->setEnabled(row >= 0 && row < entries.size() && anyFlag);
}

// Repeats the button's conditions because a double click on an entry gets here without the button.
// That is also how the message about missing options is reached, since the button is disabled when
// no box is checked.
bool DbLayerEntryPickDialog::acceptCurrentEntry()
{
    const int row = entryList->currentRow();
    if (row < 0 || row >= entries.size())
        return false;
    if (!nameCheckBox->isChecked() && !imageCheckBox->isChecked() && !descriptionCheckBox->isChecked()) {
        Prompt::information(this, tr("Wähle aus Datenbank…"),
                            tr("Bitte wählen Sie mindestens eine Übernahme-Option (Name, Bild oder Beschreibung)."));
        return false;
    }
    // The entry is copied, so the result outlives a later clearing of `entries`. Entry and flags
    // are stored before accept(), because that call already notifies listeners and ends exec().
    chosenEntry = entries.at(row);
    takeName = nameCheckBox->isChecked();
    takeImage = imageCheckBox->isChecked();
    takeDescription = descriptionCheckBox->isChecked();
    QDialog::accept();
    return true;
}

// The entries listed so far belong to a database that may not be among the hits, so the list is
// emptied here and does not depend on a selection signal from the tree.
void DbLayerEntryPickDialog::showSearchHits(const QStringList &paths)
{
    clearEntryList();
    browser->showHits(paths);
}

void DbLayerEntryPickDialog::takeSearchHits(const QStringList &paths)
{
    showSearchHits(paths);
    QTreeWidget *tree = browser->tree();
    // Top-level item 0 is the heading and the hits are its children. Making the first child
    // current fires the tree's selection signal, and onTreeSelectionChanged() then loads its
    // entries. Without hits the tree is empty, hence both checks.
    if (tree->topLevelItemCount() > 0 && tree->topLevelItem(0)->childCount() > 0)
        tree->setCurrentItem(tree->topLevelItem(0)->child(0));
}

// The path is also empty when the selected item is not a database, and the entry list is then
// emptied as well.
void DbLayerEntryPickDialog::onTreeSelectionChanged()
{
    const QString path = browser->selectedPath();
    if (path.isEmpty())
        clearEntryList();
    else
        showDatabaseEntries(path);
}

// The filter shows its hits flat in the tree; an empty pattern brings the full tree back and
// leaves the entry list as it is.
void DbLayerEntryPickDialog::onFilterClicked()
{
    // Blanks around the pattern do not count, so a field holding only spaces brings back the full
    // tree.
    const QString pattern = browser->searchEdit()->text().trimmed();
    if (pattern.isEmpty()) {
        browser->reloadTree();
        return;
    }
    // The filter searches the file index, not the visible tree, so a pattern also finds databases
    // that an earlier filter had hidden. An empty index is read anew first.
    if (browser->browser().fileIndex().isEmpty())
        browser->reloadTree();
    QStringList paths;
    for (const auto &match : browser->browser().filterFileIndex(pattern))
        paths.append(match.second);
    showSearchHits(paths);
}

// The result does not come back from this call: the panel emits searchHitsChosen, which
// takeSearchHits() handles.
void DbLayerEntryPickDialog::onSearchClicked()
{
    browser->runContentSearch();
}

// Clearing a filled field already triggers onSearchTextChanged(). The explicit calls are needed
// when the field is empty beforehand, as no textChanged comes then and the hits would stay in the
// tree.
void DbLayerEntryPickDialog::onClearFilterClicked()
{
    browser->searchEdit()->clear();
    browser->reloadTree();
    clearEntryList();
}

// Only emptying the field acts at once and brings back the full tree; other text waits for the
// filter or search button or Return.
void DbLayerEntryPickDialog::onSearchTextChanged(const QString &text)
{
    if (!text.isEmpty())
        return;
    browser->reloadTree();
    clearEntryList();
}

void DbLayerEntryPickDialog::onEntrySelectionChanged()
{
    updateAcceptButton();
}

// The double click has already made the entry current, so the row is read from the list and not
// taken from the signal.
void DbLayerEntryPickDialog::onEntryDoubleClicked()
{
    acceptCurrentEntry();
}

void DbLayerEntryPickDialog::onApplyFlagsChanged()
{
    updateAcceptButton();
}

void DbLayerEntryPickDialog::onAcceptClicked()
{
    acceptCurrentEntry();
}
