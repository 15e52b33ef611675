/*
 * Lets the user find databases in a tree, by file name or by content, and reports the choice
 * through signals. The tree shows either the folder structure or a flat hit list, and both are
 * filled from scratch with the tree's signals blocked. Database rows carry their path in
 * Qt::UserRole, which selection and double-click read back. The content search runs inside one
 * call, with a progress dialog kept alive by event processing, and then offers its hits in a
 * chooser. The reading of databases is left to m_browser.
 */
#include "imageanalysis/DbLayerBrowserPanel.h"

#include "app/core/OutsideText.h"

#include "app/Prompt.h"
#include "app/core/DatabaseLock.h"
#include "mainwindow/TreeIcons.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

QIcon browserDocumentIcon()
{
    // Loaded on the first call rather than at program start, because a QIcon needs the application
    // object; later rows share it.
    static const QIcon icon(QStringLiteral(":/icons/editor_document.svg"));
    return icon;
}

const char *const kChooserStyleSheet =
    "QDialog { background-color: #f6f8fa; color: #24292f; }"
    "QLabel { color: #24292f; }"
    "QCheckBox { color: #24292f; }"
    "QCheckBox::indicator { width: 16px; height: 16px; margin-right: 6px; }"
    "QCheckBox::indicator:unchecked { border: 1.5px solid #d1d9e0; border-radius: 3px; background-color: #ffffff; }"
    "QCheckBox::indicator:checked { image: url(:/resources/images/tick_checked.png); border: 1.5px solid #0969da; border-radius: 3px; background-color: #0969da; }";

} // namespace

// Being a QObject child of owner, the panel is deleted together with it, as are the widgets built
// here.
DbLayerBrowserPanel::DbLayerBrowserPanel(const DbLayerBrowserNames &names, QWidget *owner)
    : QObject(owner),
      m_names(names),
      m_owner(owner),
      m_browser(names.searchConnectionPrefix, names.previewConnectionPrefix)
{
    buildWidgets(owner);
}

DbLayerBrowserPanel::~DbLayerBrowserPanel() = default;

// The search bar, tree and preview become children of owner, not of the panel, and are not put
// into a layout here. The three buttons are only created; their clicks are not connected in this
// method.
void DbLayerBrowserPanel::buildWidgets(QWidget *owner)
{
    m_searchBar = new QWidget(owner);
    m_searchBar->setObjectName(QStringLiteral("searchBarWidget"));
    m_searchBar->setAttribute(Qt::WA_StyledBackground);
    auto *bar = new QHBoxLayout(m_searchBar);
    bar->setContentsMargins(8, 6, 8, 6);
    bar->setSpacing(6);

    m_searchEdit = new QLineEdit(m_searchBar);
    m_searchEdit->setObjectName(m_names.searchEdit);
    m_searchEdit->setPlaceholderText(tr("Datenbankname oder Suchbegriff …"));
    m_searchEdit->setClearButtonEnabled(true);
    bar->addWidget(m_searchEdit, 1);

    const auto addButton = [this, bar](const QString &objectName, const QString &text, const QString &toolTip) {
        auto *button = new QPushButton(text, m_searchBar);
        button->setObjectName(objectName);
        button->setToolTip(toolTip);
        bar->addWidget(button, 0);
        return button;
    };
    m_filterButton = addButton(m_names.filterButton, tr("Filter"), tr("Dateiname-Filter anwenden (Platzhalter * möglich)"));
    m_searchButton = addButton(m_names.searchButton, tr("Suche"),
                               tr("Inhalt aller Datenbanken nach dem Suchbegriff durchsuchen (mind. 3 Zeichen)"));
    m_clearFilterButton = addButton(m_names.clearFilterButton, tr("Auswahl löschen"),
                                    tr("Suchfeld leeren und vollständige Baumansicht wiederherstellen"));

    m_tree = new QTreeWidget(owner);
    m_tree->setObjectName(m_names.tree);
    m_tree->setColumnCount(1);
    m_tree->setHeaderHidden(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setIconSize(QSize(16, 16));
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &DbLayerBrowserPanel::selectionChanged);
    // Folder rows have no path, so a double-click on one emits nothing.
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        const QString path = item ? item->data(0, Qt::UserRole).toString() : QString();
        if (!path.isEmpty())
            emit databaseActivated(path);
    });

    // An empty object name means that this panel has no preview, which is why clearPreview and
    // showPreview test the pointer first.
    if (!m_names.preview.isEmpty()) {
        m_preview = new QTextEdit(owner);
        m_preview->setObjectName(m_names.preview);
        m_preview->setReadOnly(true);
        m_preview->setPlaceholderText(tr("Einträge der ausgewählten Datenbank …"));
        m_preview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
}

// Returns an empty string when nothing is selected. Folder and heading rows cannot be selected,
// since their flags leave out Qt::ItemIsSelectable.
QString DbLayerBrowserPanel::selectedPath() const
{
    const QList<QTreeWidgetItem *> selected = m_tree->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->data(0, Qt::UserRole).toString();
}

// The path stored here is what marks a row as a database for selectedPath and the double-click
// handler, so a new kind of row without a file must leave it empty.
QTreeWidgetItem *DbLayerBrowserPanel::addDatabaseItem(QTreeWidgetItem *parent, const QString &fileName,
                                                      const QString &path)
{
    auto *item = new QTreeWidgetItem(parent);
    item->setText(0, fileName);
    item->setData(0, Qt::UserRole, path);
    item->setIcon(0, browserDocumentIcon());
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

// Calls itself for the children of a folder, so the rows nest as deeply as the nodes do and keep
// their order.
void DbLayerBrowserPanel::addNodes(QTreeWidgetItem *parent, const QList<DbBrowserTreeNode> &nodes)
{
    for (const DbBrowserTreeNode &node : nodes) {
        if (node.isDatabase()) {
            addDatabaseItem(parent, node.name, node.path);
            continue;
        }
        auto *folder = new QTreeWidgetItem(parent);
        folder->setText(0, node.name);
        folder->setData(0, Qt::UserRole, QString());
        folder->setIcon(0, treeFolderIcon());
        folder->setFlags(Qt::ItemIsEnabled);
        addNodes(folder, node.children);
    }
}

void DbLayerBrowserPanel::reloadTree()
{
    const QList<DbBrowserTreeNode> nodes = m_browser.reloadTree();
    // Clearing the tree would otherwise report a selection change while it is half built. The
    // selection is lost without selectionChanged being emitted, so whoever shows something for it
    // has to refresh that separately. The earlier blocking state is put back at the end, so a
    // caller's own block survives.
    const bool wasBlocked = m_tree->blockSignals(true);
    m_tree->clear();
    auto *root = new QTreeWidgetItem(m_tree);
    root->setText(0, m_browser.root());
    root->setIcon(0, treeFolderIcon());
    root->setFlags(Qt::ItemIsEnabled);
    root->setExpanded(true);
    addNodes(root, nodes);
    root->setExpanded(true);
    m_tree->blockSignals(wasBlocked);
}

// Replaces the tree's content with a heading row for the hits. Callers block the tree's signals
// beforehand and pass the returned row to endHitList once it is filled.
QTreeWidgetItem *DbLayerBrowserPanel::beginHitList()
{
    m_tree->clear();
    auto *root = new QTreeWidgetItem(m_tree);
    root->setText(0, tr("Treffer in der Suche:"));
    root->setIcon(0, treeFolderIcon());
    root->setFlags(Qt::ItemIsEnabled);
    root->setExpanded(true);
    return root;
}

// Without hits the heading goes too, leaving an empty tree. Deleting the item also takes it out of
// the tree, so the pointer must not be used after this call.
void DbLayerBrowserPanel::endHitList(QTreeWidgetItem *root)
{
    if (root->childCount() == 0)
        delete root;
}

void DbLayerBrowserPanel::applyFileNameFilter(const QString &pattern)
{
    // Without a pattern the folder tree comes back instead of a flat list.
    if (pattern.isEmpty()) {
        reloadTree();
        return;
    }
    const QList<QPair<QString, QString>> matches = m_browser.filterFileIndex(pattern);
    const bool wasBlocked = m_tree->blockSignals(true);
    QTreeWidgetItem *root = beginHitList();
    for (const auto &match : matches)
        addDatabaseItem(root, match.first, match.second);
    endHitList(root);
    m_tree->blockSignals(wasBlocked);
}

void DbLayerBrowserPanel::showHits(const QStringList &paths)
{
    const bool wasBlocked = m_tree->blockSignals(true);
    QTreeWidgetItem *root = beginHitList();
    for (const QString &path : paths) {
        // An empty path would give a selectable row that opens nothing.
        if (path.isEmpty())
            continue;
        addDatabaseItem(root, QFileInfo(path).fileName(), path)->setToolTip(0, OutsideText::toolTip(path));
    }
    endHitList(root);
    m_tree->blockSignals(wasBlocked);
}

void DbLayerBrowserPanel::runContentSearch()
{
    const QString text = m_searchEdit->text().trimmed();

    // Every way of leaving the progress dialog (its button, Esc, the window's close button)
    // rejects it and so cancels; otherwise the loop would run on behind a closed dialog and a
    // second search could start inside the first.
    bool cancelled = false;
    // Declared after the cancelled flag and therefore destroyed before it, so the dialog's
    // rejected handler cannot write to a flag that is gone.
    std::unique_ptr<QDialog> progress;
    QProgressBar *bar = nullptr;
    QLabel *statusLabel = nullptr;
    QLabel *fileLabel = nullptr;

    DbContentSearchObserver observer;
    // The callback captures this function's locals by reference, so the observer may only be used
    // while this call is running.
    observer.step = [&](int index, int count, const QString &path) {
        // The dialog is made on the first step, so a search that ends before it reports a database
        // shows none.
        if (!progress) {
            progress = std::make_unique<QDialog>(m_owner);
            progress->setWindowTitle(tr("Datenbanksuche"));
            progress->setModal(true);
            progress->setMinimumWidth(480);
            progress->setMaximumWidth(480);
            auto *layout = new QVBoxLayout(progress.get());
            statusLabel = new QLabel(tr("Datenbanken werden durchsucht …"), progress.get());
            layout->addWidget(statusLabel);
            bar = new QProgressBar(progress.get());
            bar->setRange(0, count);
            layout->addWidget(bar);
            fileLabel = new QLabel(progress.get());
            fileLabel->setWordWrap(false);
            // The label's text does not count towards the layout's width, so a long file name
            // cannot push against the dialog's fixed 480 pixels.
            fileLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            layout->addWidget(fileLabel);
            auto *cancelButton = new QPushButton(tr("Abbruch"), progress.get());
            layout->addWidget(cancelButton);
            connect(cancelButton, &QPushButton::clicked, progress.get(), &QDialog::reject);
            connect(progress.get(), &QDialog::rejected, progress.get(), [&cancelled] { cancelled = true; });
            m_progress = progress.get();
            progress->show();
        }
        // The index counts from 0: for the third of 8 databases the bar stands at 2 while the text
        // says 3 of 8. The bar is filled only after the search has returned.
        bar->setValue(index);
        statusLabel->setText(tr("Datenbank %1 von %2").arg(index + 1).arg(count));
        // Keeps 8 pixels spare but never goes below 120: a label 400 pixels wide gives 392, one of
        // 100 gives 120 instead of 92.
        const int width = std::max(fileLabel->width() - 8, 120);
        const QString fileName = QFontMetrics(fileLabel->font())
                                     .elidedText(QFileInfo(path).fileName(), Qt::ElideMiddle, width);
        fileLabel->setText(QStringLiteral("%1 / %2\n\n%3").arg(index + 1).arg(count).arg(fileName));
        // The search blocks the event loop, so this is where the dialog gets repainted and a click
        // on its button arrives. Other pending events run here as well, so slots may be called in
        // the middle of the search.
        QCoreApplication::processEvents();
    };
    observer.cancelled = [&cancelled] { return cancelled; };

    const DbContentSearchOutcome outcome = m_browser.runContentSearch(text, observer);
    // The bar is still null if no step was reported.
    if (bar)
        bar->setValue(bar->maximum());
    // A database another program held was not searched: a missing hit there is no answer.
    if (outcome.status != DbContentSearchOutcome::Cancelled && !outcome.inUse.isEmpty())
        Prompt::warning(m_owner, tr("Datenbanksuche"),
                        tr("Diese Datenbanken wurden nicht durchsucht.") + QStringLiteral("\n\n")
                            + DatabaseLock::inUseListText(outcome.inUse));

    switch (outcome.status) {
    case DbContentSearchOutcome::Cancelled:
        break;
    case DbContentSearchOutcome::Hits: {
        // An empty list means that the chooser was cancelled or that no box was left ticked; in
        // both cases no signal is emitted.
        const QStringList chosen = chooseSearchHits(outcome.hits);
        if (!chosen.isEmpty())
            emit searchHitsChosen(chosen);
        break;
    }
    default:
        Prompt::information(m_owner, tr("Datenbanksuche"), outcome.message());
        break;
    }
    // The dialog is deleted when this function ends, so the member must let go of it first.
    m_progress = nullptr;
}

// Returns the ticked paths in the order of the hits: with three hits and the second unticked, the
// first and the third. The boxes belong to the local dialog and have to be read before it goes out
// of scope.
QStringList DbLayerBrowserPanel::chooseSearchHits(const QStringList &hits)
{
    QDialog chooser(m_owner);
    chooser.setWindowTitle(tr("Datenbanksuche"));
    chooser.setMinimumSize(480, 360);
    chooser.setStyleSheet(QString::fromLatin1(kChooserStyleSheet));

    auto *layout = new QVBoxLayout(&chooser);
    auto *label = new QLabel(m_names.chooserText, &chooser);
    label->setWordWrap(true);
    layout->addWidget(label);

    auto *scroll = new QScrollArea(&chooser);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget(scroll);
    auto *list = new QVBoxLayout(content);
    list->setContentsMargins(4, 4, 4, 4);
    QList<QCheckBox *> boxes;
    for (const QString &hit : hits) {
        auto *box = new QCheckBox(QFileInfo(hit).fileName(), content);
        box->setToolTip(OutsideText::toolTip(hit));
        box->setChecked(true);
        // The box shows only the file name, which can occur in several folders, so the full path
        // travels with it.
        box->setProperty("dbPath", hit);
        list->addWidget(box);
        boxes.append(box);
    }
    list->addStretch();
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancelButton = new QPushButton(tr("Abbrechen"), &chooser);
    auto *acceptButton = new QPushButton(tr("Übernehmen"), &chooser);
    buttons->addWidget(cancelButton);
    buttons->addWidget(acceptButton);
    layout->addLayout(buttons);
    connect(acceptButton, &QPushButton::clicked, &chooser, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, &chooser, &QDialog::reject);

    QStringList chosen;
    if (chooser.exec() != QDialog::Accepted)
        return chosen;
    for (const QCheckBox *box : std::as_const(boxes)) {
        if (box->isChecked())
            chosen.append(box->property("dbPath").toString());
    }
    return chosen;
}

void DbLayerBrowserPanel::clearPreview()
{
    if (m_preview)
        m_preview->clear();
}

// The old text is removed first, so a database without entries leaves the placeholder visible
// instead of the previous names. The inUse flag tells a database that is held elsewhere from one
// that is merely empty, and its notice takes precedence over the names.
void DbLayerBrowserPanel::showPreview(const QString &path)
{
    if (!m_preview)
        return;
    m_preview->clear();
    bool inUse = false;
    const QStringList names = m_browser.previewEntryNames(path, &inUse);
    if (inUse)
        m_preview->setPlainText(DatabaseLock::inUseText(path));
    else if (!names.isEmpty())
        m_preview->setPlainText(names.join(QLatin1Char('\n')));
}
