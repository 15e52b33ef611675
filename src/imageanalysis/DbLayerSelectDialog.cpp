/*
 * Lets the user put together the list of chosen databases on a working copy of the pool. The
 * browser panel supplies search bar, tree and preview; this dialog places them in its own layout
 * and connects their signals to its slots. A change goes into m_pool first, and refreshPoolList
 * then rebuilds the visible list in the same order, so a list row is also an index into m_pool.
 * Hits of a content search arrive by signal and pass takeOverSearchHits before they are added.
 */
#include "imageanalysis/DbLayerSelectDialog.h"

#include "app/core/OutsideText.h"

#include "app/Prompt.h"
#include "imageanalysis/DbLayerBrowserPanel.h"
#include "imageanalysis/core/DbLayerPoolEditing.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Builds the sheet from pairs of selector and declarations. Most selectors go by object name, so a
// name changed in the constructor or in buildUi must be changed here too; otherwise the widget
// loses its look without any error.
QString poolDialogStyleSheet()
{
    const QStringList plainButtons = {
        QStringLiteral("QPushButton#btn_dlgDbFilter"), QStringLiteral("QPushButton#btn_dlgDbSearch"),
        QStringLiteral("QPushButton#btn_dlgDbClearFilter"), QStringLiteral("QPushButton#btn_dlgDbAdd"),
        QStringLiteral("QPushButton#btn_dlgDbRemove"), QStringLiteral("QPushButton#btn_dlgDbReject"),
    };
    // The state has to stand on each selector, because in a comma list it counts just for the one
    // it is attached to. ":hover" gives "QPushButton#btn_dlgDbFilter:hover,
    // QPushButton#btn_dlgDbSearch:hover" and so on; an empty state gives the selectors for the
    // normal look.
    const auto withState = [&plainButtons](const QString &state) {
        QStringList selectors;
        for (const QString &button : plainButtons)
            selectors.append(button + state);
        return selectors.join(QStringLiteral(", "));
    };
    const QList<QPair<QString, QString>> rules = {
        {QStringLiteral("DbLayerSelectDialog"), QStringLiteral("background-color: #f6f8fa;")},
        {QStringLiteral("#searchBarWidget"),
         QStringLiteral("background-color: #f0f2f5; border: 1px solid #d1d9e0; border-radius: 8px;")},
        {QStringLiteral("QLineEdit#lineEdit_dlgDbSearch"),
         QStringLiteral("background-color: #ffffff; border: 1px solid #d1d9e0; border-radius: 5px; padding: 3px 6px; "
                        "color: #24292f;")},
        {QStringLiteral("QLineEdit#lineEdit_dlgDbSearch:focus"), QStringLiteral("border-color: #0969da;")},
        {withState(QString()),
         QStringLiteral("background-color: #ffffff; border: 1.5px solid #d1d9e0; border-radius: 6px; padding: 4px "
                        "10px; color: #24292f;")},
        {withState(QStringLiteral(":hover")), QStringLiteral("background-color: #f3f4f6;")},
        {withState(QStringLiteral(":pressed")), QStringLiteral("background-color: #e9eaec;")},
        {QStringLiteral("QPushButton#btn_dlgDbAccept"),
         QStringLiteral("background-color: #2da44e; border: 1.5px solid #218a3a; border-radius: 6px; padding: 4px "
                        "16px; color: #ffffff; font-weight: 600;")},
        {QStringLiteral("QPushButton#btn_dlgDbAccept:hover"), QStringLiteral("background-color: #218a3a;")},
        {QStringLiteral("QPushButton#btn_dlgDbAccept:pressed"), QStringLiteral("background-color: #1a6f2e;")},
        {QStringLiteral("QTreeWidget#tree_dlgDbSelect"),
         QStringLiteral("background-color: #ffffff; border: 1px solid #d1d9e0; border-radius: 8px; color: #24292f; "
                        "outline: none;")},
        {QStringLiteral("QTreeWidget#tree_dlgDbSelect::item:selected"),
         QStringLiteral("background-color: #dbeafe; color: #1d4ed8; border-radius: 4px;")},
        {QStringLiteral("QTreeWidget#tree_dlgDbSelect::item:hover:!selected"),
         QStringLiteral("background-color: #f3f4f6;")},
        {QStringLiteral("QListWidget#listWidget_dlgDbPool"),
         QStringLiteral("background-color: #ffffff; border: 1px solid #d1d9e0; border-radius: 6px; color: #24292f; "
                        "outline: none;")},
        {QStringLiteral("QListWidget#listWidget_dlgDbPool::item:selected"),
         QStringLiteral("background-color: #dbeafe; color: #1d4ed8; border-radius: 3px;")},
        {QStringLiteral("QTextEdit#textEdit_dlgDbEntries"),
         QStringLiteral("background-color: #ffffff; border: 1px solid #d1d9e0; border-radius: 6px; color: #24292f;")},
        {QStringLiteral("QLabel#label_dlgDbPool"), QStringLiteral("color: #57606a; font-size: 11px;")},
        {QStringLiteral("#rightPanelWidget"), QStringLiteral("background-color: #f6f8fa;")},
    };
    QString sheet;
    // One pair becomes, for example, "#rightPanelWidget { background-color: #f6f8fa; }".
    for (const auto &rule : rules)
        sheet += rule.first + QStringLiteral(" { ") + rule.second + QStringLiteral(" }");
    return sheet;
}

} // namespace

// The order of the steps matters: the names are complete before the panel is created with them,
// the panel exists before buildUi places its widgets, and the pool list is filled only after
// buildUi has created it.
DbLayerSelectDialog::DbLayerSelectDialog(const QList<DbLayerPoolEntry> &pool, int defaultResultCount,
                                         QWidget *parent)
    : QDialog(parent), m_pool(pool), m_defaultResultCount(defaultResultCount)
{
    DbLayerBrowserNames names;
    names.searchEdit = QStringLiteral("lineEdit_dlgDbSearch");
    names.filterButton = QStringLiteral("btn_dlgDbFilter");
    names.searchButton = QStringLiteral("btn_dlgDbSearch");
    names.clearFilterButton = QStringLiteral("btn_dlgDbClearFilter");
    names.tree = QStringLiteral("tree_dlgDbSelect");
    names.preview = QStringLiteral("textEdit_dlgDbEntries");
    names.searchConnectionPrefix = QStringLiteral("DbLayerSelectSearch_");
    names.previewConnectionPrefix = QStringLiteral("DbLayerSelectPreview_");
    names.chooserText = tr("Folgende Datenbanken enthalten die von Ihnen gesuchte Zeichenkette. Wählen Sie die "
                           "aus, die der Auswahl hinzugefügt werden sollen.");
    m_browser = new DbLayerBrowserPanel(names, this);

    setWindowTitle(tr("Datenbanken hinzufügen / entfernen"));
    setMinimumSize(860, 560);
    resize(960, 640);
    // Takes the question mark button out of the title bar on Windows and leaves the other window
    // flags as they are.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(poolDialogStyleSheet());

    buildUi();
    m_browser->reloadTree();
    refreshPoolList();
}

DbLayerSelectDialog::~DbLayerSelectDialog() = default;

// Creates the widgets and makes the connections. It must run once, after m_browser is set, since
// it asks the panel for its widgets without a check. The layouts and the splitter take over the
// panel's search bar, tree and preview as their children.
void DbLayerSelectDialog::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);
    layout->addWidget(m_browser->searchBar(), 0);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setHandleWidth(6);
    // Neither side can be dragged down to nothing, so tree and pool stay reachable.
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(m_browser->tree());

    auto *rightPanel = new QWidget(splitter);
    rightPanel->setObjectName(QStringLiteral("rightPanelWidget"));
    rightPanel->setAttribute(Qt::WA_StyledBackground);
    auto *right = new QVBoxLayout(rightPanel);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(8);
    // The preview has the only stretch in this column and takes the spare height; the pool list
    // below stays between 60 and 130 pixels.
    right->addWidget(m_browser->preview(), 1);

    m_addButton = new QPushButton(tr("Datenbank hinzufügen"), rightPanel);
    m_addButton->setObjectName(QStringLiteral("btn_dlgDbAdd"));
    m_addButton->setToolTip(tr("Markierte Datenbank in die Auswahl übernehmen"));
    right->addWidget(m_addButton, 0);

    m_poolLabel = new QLabel(tr("Ausgewählt:"), rightPanel);
    m_poolLabel->setObjectName(QStringLiteral("label_dlgDbPool"));
    right->addWidget(m_poolLabel, 0);

    m_poolList = new QListWidget(rightPanel);
    m_poolList->setObjectName(QStringLiteral("listWidget_dlgDbPool"));
    m_poolList->setMinimumHeight(60);
    m_poolList->setMaximumHeight(130);
    right->addWidget(m_poolList);

    m_removeButton = new QPushButton(tr("Datenbank entfernen"), rightPanel);
    m_removeButton->setObjectName(QStringLiteral("btn_dlgDbRemove"));
    m_removeButton->setToolTip(tr("Markierte Datenbank aus der Auswahl entfernen"));
    right->addWidget(m_removeButton, 0);

    auto *separator = new QFrame(rightPanel);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    right->addWidget(separator);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    m_rejectButton = new QPushButton(tr("Abbrechen"), rightPanel);
    m_rejectButton->setObjectName(QStringLiteral("btn_dlgDbReject"));
    m_acceptButton = new QPushButton(tr("Fertig"), rightPanel);
    m_acceptButton->setObjectName(QStringLiteral("btn_dlgDbAccept"));
    m_acceptButton->setDefault(true);
    buttons->addWidget(m_rejectButton);
    buttons->addWidget(m_acceptButton);
    right->addLayout(buttons);

    splitter->addWidget(rightPanel);
    // Spare width is shared about 3 to 2 between the tree and the right side.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);

    connect(m_browser->filterButton(), &QPushButton::clicked, this, &DbLayerSelectDialog::onFilterClicked);
    connect(m_browser->searchButton(), &QPushButton::clicked, this, &DbLayerSelectDialog::onSearchClicked);
    connect(m_browser->clearFilterButton(), &QPushButton::clicked, this, &DbLayerSelectDialog::onClearFilterClicked);
    connect(m_browser->searchEdit(), &QLineEdit::textChanged, this, &DbLayerSelectDialog::onSearchTextChanged);
    connect(m_browser->searchEdit(), &QLineEdit::returnPressed, this, &DbLayerSelectDialog::onFilterClicked);
    connect(m_browser, &DbLayerBrowserPanel::selectionChanged, this, &DbLayerSelectDialog::onTreeSelectionChanged);
    // Activating a database in the tree runs the same slot as the add button. The slot takes no
    // argument and asks the panel for the selected path itself, so both ways obey the same checks.
    connect(m_browser, &DbLayerBrowserPanel::databaseActivated, this, &DbLayerSelectDialog::onAddToPool);
    connect(m_addButton, &QPushButton::clicked, this, &DbLayerSelectDialog::onAddToPool);
    connect(m_removeButton, &QPushButton::clicked, this, &DbLayerSelectDialog::onRemoveFromPool);
    connect(m_acceptButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_rejectButton, &QPushButton::clicked, this, &QDialog::reject);
    // The end of the way that onSearchClicked starts: the chosen paths come back through this
    // signal.
    connect(m_browser, &DbLayerBrowserPanel::searchHitsChosen, this, &DbLayerSelectDialog::takeOverSearchHits);
}

// An empty path stands for a selection that cannot be added: the button is disabled and the
// preview emptied. onAddToPool tests the path again, because it can also be reached from the tree
// without the button.
void DbLayerSelectDialog::onTreeSelectionChanged()
{
    const QString path = m_browser->selectedPath();
    m_addButton->setEnabled(!path.isEmpty());
    if (path.isEmpty())
        m_browser->clearPreview();
    else
        m_browser->showPreview(path);
}

// Runs for the filter button and for Return in the search field. The text is trimmed, so " abc "
// filters like "abc", and a field of blanks passes an empty filter.
void DbLayerSelectDialog::onFilterClicked()
{
    m_browser->applyFileNameFilter(m_browser->searchEdit()->text().trimmed());
}

// No hits are returned here; the panel delivers them through searchHitsChosen, which leads to
// takeOverSearchHits.
void DbLayerSelectDialog::onSearchClicked()
{
    m_browser->runContentSearch();
}

// Clearing a filled field already reloads the tree by way of onSearchTextChanged. The direct call
// covers a field that is empty to begin with, for which Qt sends no textChanged.
void DbLayerSelectDialog::onClearFilterClicked()
{
    m_browser->searchEdit()->clear();
    m_browser->reloadTree();
}

// Typing alone does not filter; that waits for Return or the button. Only an emptied field acts at
// once and brings the whole tree back.
void DbLayerSelectDialog::onSearchTextChanged(const QString &text)
{
    if (text.isEmpty())
        m_browser->reloadTree();
}

// Adds the selected database at the end of the pool. One that is already there is not added twice;
// its row is made current instead, so the user sees where it is.
void DbLayerSelectDialog::onAddToPool()
{
    const QString path = m_browser->selectedPath();
    if (path.isEmpty())
        return;
    if (poolContains(path)) {
        for (int row = 0; row < m_poolList->count(); ++row) {
            // The row is found by the path in its item data, as the visible text is the entry's
            // name and not its path.
            if (m_poolList->item(row)->data(Qt::UserRole).toString() == path) {
                m_poolList->setCurrentRow(row);
                break;
            }
        }
        return;
    }
    m_pool.append(newPoolEntry(m_browser->databaseRoot(), path, m_defaultResultCount));
    refreshPoolList();
    // The current row is set after the rebuild, because clearing the list drops it. With three
    // entries after the append, row 2 becomes current.
    m_poolList->setCurrentRow(m_poolList->count() - 1);
}

void DbLayerSelectDialog::onRemoveFromPool()
{
    // currentRow is -1 when no row is current, and then nothing is removed. Otherwise the row
    // serves directly as the index into m_pool, which holds only as long as the list is neither
    // sorted nor filtered.
    const int row = m_poolList->currentRow();
    if (row < 0 || row >= m_pool.size())
        return;
    m_pool.removeAt(row);
    refreshPoolList();
}

// Rebuilds the whole list from m_pool; the old items are deleted by clear, so no pointer to one
// may be kept across this call. The list's signals are off meanwhile, so that a listener does not
// act on a half-filled list.
void DbLayerSelectDialog::refreshPoolList()
{
    const bool wasBlocked = m_poolList->blockSignals(true);
    m_poolList->clear();
    for (const DbLayerPoolEntry &entry : std::as_const(m_pool)) {
        // Passing the list as parent appends the item and gives the list ownership of it.
        auto *item = new QListWidgetItem(entry.name, m_poolList);
        item->setData(Qt::UserRole, entry.path);
        item->setToolTip(OutsideText::toolTip(entry.path));
    }
    // Puts back the earlier state instead of plain false, so a caller that had blocked the signals
    // keeps them blocked.
    m_poolList->blockSignals(wasBlocked);
}

bool DbLayerSelectDialog::poolContains(const QString &path) const
{
    // The leading :: is needed: inside the class the name alone finds this one-argument member and
    // hides the free function.
    return ::poolContains(m_pool, path);
}

// The free function of the same name changes m_pool in place. It gets the same database root and
// default result count that onAddToPool uses for a single entry.
void DbLayerSelectDialog::addPathsToPool(const QStringList &paths, bool replace)
{
    ::addPathsToPool(m_pool, paths, replace, m_browser->databaseRoot(), m_defaultResultCount);
    refreshPoolList();
}

// An empty pool has nothing to lose, so the hits go in without a question. Otherwise the user
// decides whether they join the present entries or take their place.
void DbLayerSelectDialog::takeOverSearchHits(const QStringList &paths)
{
    bool replace = false;
    if (!m_pool.isEmpty()) {
        PromptMessage question;
        question.parent = this;
        question.icon = QMessageBox::Question;
        question.title = tr("Datenbanksuche");
        question.text = tr("Im Pool sind bereits Datenbanken ausgewählt. Sollen die bisherigen Datenbanken "
                           "beibehalten und die Suchtreffer hinzugefügt werden, oder alle bisherigen Datenbanken "
                           "entfernt und nur die Suchtreffer übernommen werden?");
        // The order of this list carries meaning, because the answer is compared with positions in
        // it: 0 keeps and adds, 1 replaces. Any other value, such as 2 for "Abbrechen", leaves the
        // pool unchanged. A button put in or moved needs the checks below adapted.
        question.customButtons = {{tr("Beibehalten und hinzufügen"), QMessageBox::AcceptRole},
                                  {tr("Ersetzen"), QMessageBox::DestructiveRole},
                                  {tr("Abbrechen"), QMessageBox::RejectRole}};
        const int answer = Prompt::message(question).customButton;
        if (answer == 1)
            replace = true;
        else if (answer != 0)
            return;
    }
    addPathsToPool(paths, replace);
}
