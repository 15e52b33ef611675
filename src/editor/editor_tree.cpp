// The two folder trees of the database editor: the editor tree of the table page (all folders
// and files; a click opens a database) and the organizer tree (folders and .pro files), their
// filling, single additions, look-ups and check states, and the drop of files.
#include "editor/Editor.h"

#include "app/core/AppTypography.h"
#include "ui_Editor.h"

#include "app/core/FolderWalk.h"
#include "app/core/OutsideText.h"

#include <QDir>
#include <QHeaderView>
#include <QFileInfo>
#include <QMimeData>
#include <QSet>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace {

QIcon editorFolderIcon()
{
    static const QIcon icon(QStringLiteral(":/icons/tree_folder.svg"));
    return icon;
}

QIcon editorDocumentIcon()
{
    static const QIcon icon(QStringLiteral(":/icons/editor_document.svg"));
    return icon;
}

QTreeWidgetItem *newEditorTreeItem(QTreeWidgetItem *parent, const QString &text, const QIcon &icon,
                                   const QString &path)
{
    auto *item = new QTreeWidgetItem(parent);
    item->setText(0, text);
    item->setToolTip(0, OutsideText::toolTip(text));
    item->setIcon(0, icon);
    item->setData(0, Qt::UserRole, path);
    return item;
}

void removeEditorTreeChildren(QTreeWidgetItem *item)
{
    const QList<QTreeWidgetItem *> children = item->takeChildren();
    qDeleteAll(children);
}

// Fills the item with the folders (recursively) and the files of `path` that `keepFile` accepts.
template<typename Keep>
void fillEditorTree(FolderWalk &walk, QTreeWidgetItem *parentItem, const QString &path, const Keep &keepFile)
{
    removeEditorTreeChildren(parentItem);
    const QFileInfoList entries =
        walk.entries(path, QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    QFileInfoList folders;
    QFileInfoList files;
    for (const QFileInfo &entry : entries) {
        if (entry.isDir())
            folders << entry;
        else if (keepFile(entry))
            files << entry;
    }
    for (const QFileInfo &folder : std::as_const(folders)) {
        QTreeWidgetItem *item =
            newEditorTreeItem(parentItem, folder.fileName(), editorFolderIcon(), folder.absoluteFilePath());
        fillEditorTree(walk, item, folder.absoluteFilePath(), keepFile);
    }
    for (const QFileInfo &file : std::as_const(files))
        newEditorTreeItem(parentItem, file.fileName(), editorDocumentIcon(), file.absoluteFilePath());
}

// A link to a folder is followed only inside the tree and only once (see FolderWalk).
template<typename Keep>
void fillEditorTree(QTreeWidgetItem *parentItem, const QString &path, const Keep &keepFile)
{
    FolderWalk walk(path);
    fillEditorTree(walk, parentItem, path, keepFile);
}

QString editorItemPath(const QTreeWidgetItem *item)
{
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

// Indentation, branch, icon and the item's margins beside an item's name; -1 for the root.
int roomBeforeName(const QTreeWidget *tree, const QTreeWidgetItem *item)
{
    int depth = 0;
    for (const QTreeWidgetItem *up = item->parent(); up; up = up->parent())
        ++depth;
    return depth == 0 ? -1 : (depth + (tree->rootIsDecorated() ? 1 : 0)) * tree->indentation() + tree->iconSize().width() + 16;
}

// The tree's frame and the room of its vertical scroll bar.
int treeChrome(const QTreeWidget *tree)
{
    return 2 * tree->frameWidth() + tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree);
}

// The width that shows every name below the root whole, and the tree's title; the root's long
// path may be shortened.
int treeNamesWidth(QTreeWidget *tree)
{
    const QFontMetrics metrics(tree->font());
    int widest = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const int before = roomBeforeName(tree, *it);
        if (before >= 0)
            widest = qMax(widest, before + metrics.horizontalAdvance((*it)->text(0)));
    }
    widest = qMax(widest, tree->header()->isHidden() ? 0 : tree->header()->sectionSizeHint(0));
    return widest + treeChrome(tree);
}

} // namespace

void Editor::fitTreeWidth()
{
    treeWidthPending = false;
    if (!ui)
        return;
    // The databases and folders below the root count; the root's long path may be shortened.
    QTreeWidget *tree = ui->treeWidget;
    const QFontMetrics metrics(tree->font());
    const int chrome = treeChrome(tree);
    const int need = treeNamesWidth(tree);
    // At a larger type the database's table beside it keeps more of the room: its description
    // column stays in view, unless the tree's names would then be shortened to the same text.
    const auto namesStayApart = [&](int treeWidth) {
        QSet<QString> shown;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const QTreeWidgetItem *item = *it;
            const int before = roomBeforeName(tree, item);
            if (before < 0)
                continue;
            const int room = treeWidth - chrome - before - 2 * metrics.averageCharWidth();
            const QString text = metrics.elidedText(item->text(0), tree->textElideMode(), qMax(room, 0));
            // Names are told apart within their folder (with a little to spare for the view's
            // own margins around the text).
            const QString key = QString::number(quintptr(item->parent())) + QLatin1Char('/') + text;
            if (shown.contains(key))
                return false;
            shown.insert(key);
        }
        return true;
    };
    int width = qMin(need, this->width() / 3);
    if (detectFontScale() > 1.001 && namesStayApart(qMin(need, this->width() / 4)))
        width = qMin(need, this->width() / 4);
    if (tree->minimumWidth() != width)
        tree->setMinimumWidth(width);
}

void Editor::scheduleTreeWidth()
{
    if (treeWidthPending)
        return;
    treeWidthPending = true;
    QTimer::singleShot(0, this, &Editor::fitTreeWidth);
}

void Editor::arrangeOrganizer()
{
    organizerArrangementPending = false;
    if (!ui)
        return;
    QWidget *page = ui->stackedWidget_datenbankEditorPage4;
    // A hidden page has no width of its own yet: it is arranged once it is shown.
    if (!page->isVisible())
        return;
    QBoxLayout *row = ui->horizontalLayout_9;
    QWidget *help = ui->widget_textDatabaseOrganizer;
    // The room the row has inside the page: neither a least nor a set width of the tree's, so
    // that the page's least width stays that of its parts whatever the names and the type.
    const QMargins outer = page->layout()->contentsMargins();
    const QMargins inner = row->contentsMargins();
    const int room = page->width() - outer.left() - outer.right() - inner.left() - inner.right();
    help->ensurePolished();
    const int helpWidth = help->sizeHint().width();
    // The tree's names whole, with a little to spare for the view's own margins around them.
    QTreeWidget *tree = ui->treeWidget_fileOperations;
    const int treeWidth = treeNamesWidth(tree) + 2 * QFontMetrics(tree->font()).averageCharWidth();
    const bool beside = room >= treeWidth + row->spacing() + helpWidth;
    const QBoxLayout::Direction direction = beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (row->direction() != direction)
        row->setDirection(direction);
    // Beside, the help keeps the width it asks for and the tree takes the rest; below, both
    // take the page's width, and the tree at least half the height: the help scrolls in the
    // rest.
    const QWidget *toolBar = ui->widget_toolBarDBEditor_2;
    const int above = toolBar->isVisibleTo(page) ? toolBar->height() + page->layout()->spacing() : 0;
    const int roomHeight = page->height() - outer.top() - outer.bottom() - above - inner.top() - inner.bottom();
    const QSize helpMaximum = beside ? QSize(helpWidth, QWIDGETSIZE_MAX)
                                     : QSize(QWIDGETSIZE_MAX, std::max(help->minimumSizeHint().height(),
                                                                       (roomHeight - row->spacing()) / 2));
    if (help->maximumSize() != helpMaximum)
        help->setMaximumSize(helpMaximum);
}

void Editor::scheduleOrganizerArrangement()
{
    if (organizerArrangementPending)
        return;
    organizerArrangementPending = true;
    QTimer::singleShot(0, this, &Editor::arrangeOrganizer);
}

void Editor::populateTreeWidget(QTreeWidgetItem *parentItem, const QString &path)
{
    if (!parentItem)
        return;
    fillEditorTree(parentItem, path, [](const QFileInfo &) { return true; });
}

void Editor::populateTreeWidgetFolderOperations(QTreeWidgetItem *parentItem, const QString &path)
{
    if (!parentItem)
        return;
    fillEditorTree(parentItem, path,
                   [](const QFileInfo &file) { return file.fileName().endsWith(QLatin1String(".pro"), Qt::CaseSensitive); });
}

void Editor::aktualisiereTreeWidgetFileOperations()
{
    ui->treeWidget_fileOperations->clear();
    fileOperationsTreeRoot = new QTreeWidgetItem(ui->treeWidget_fileOperations);
    fileOperationsTreeRoot->setText(0, databasesPath);
    fileOperationsTreeRoot->setToolTip(0, OutsideText::toolTip(databasesPath));
    fileOperationsTreeRoot->setIcon(0, editorFolderIcon());
    populateTreeWidget(fileOperationsTreeRoot, databasesPath);
    populateTreeWidgetFolderOperations(fileOperationsTreeRoot, databasesPath);
    fileOperationsTreeRoot->setExpanded(true);
}

void Editor::refillBothTrees()
{
    populateTreeWidget(editorTreeRoot, databasesPath);
    populateTreeWidgetFolderOperations(fileOperationsTreeRoot, databasesPath);
}

void Editor::refillTreesAndOpen(const QString &path)
{
    refillBothTrees();
    emit signalEditor_filesChanged();
    // By path: a file of the same name in a subfolder is another database.
    const QFileInfo info(path);
    QTreeWidgetItem *item = findItemByPath(editorTreeRoot, info.absoluteFilePath());
    if (!item && !info.canonicalFilePath().isEmpty())
        item = findItemByPath(editorTreeRoot, info.canonicalFilePath());
    if (item)
        itemClicked(item, 0);
}

void Editor::addDatabaseFileToTrees(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return;
    const QString filePath = info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    const QString name = info.fileName();

    for (QTreeWidget *tree : {ui->treeWidget, ui->treeWidget_fileOperations}) {
        const bool updates = tree->updatesEnabled();
        tree->setUpdatesEnabled(false);
        {
            const QSignalBlocker blocker(tree);
            QTreeWidgetItem *root = tree == ui->treeWidget ? editorTreeRoot : fileOperationsTreeRoot;
            QTreeWidgetItem *folder = ensureEditorFolderChain(root, filePath);
            if (folder && !findItemByPath(folder, filePath))
                newEditorTreeItem(folder, name, editorDocumentIcon(), filePath);
        }
        tree->setUpdatesEnabled(updates);
    }
}

QTreeWidgetItem *Editor::ensureEditorFolderChain(QTreeWidgetItem *root, const QString &fileAbsolutePath)
{
    if (!root)
        return nullptr;
    const QString base = QFileInfo(databasesPath).canonicalFilePath();
    const QString folder = QFileInfo(fileAbsolutePath).absoluteDir().canonicalPath();
    if (base.isEmpty() || folder.isEmpty() || base == folder)
        return root;
    const QStringList parts = QDir(base).relativeFilePath(folder).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QTreeWidgetItem *current = root;
    QString currentPath = base;
    for (const QString &part : parts) {
        currentPath += QLatin1Char('/') + part;
        QTreeWidgetItem *next = findItemByPath(current, currentPath);
        if (!next)
            next = newEditorTreeItem(current, part, editorFolderIcon(), currentPath);
        current = next;
    }
    return current;
}

QTreeWidgetItem *Editor::findItemByPath(QTreeWidgetItem *parentItem, const QString &path)
{
    if (!parentItem)
        return nullptr;
    if (editorItemPath(parentItem) == path)
        return parentItem;
    for (int i = 0; i < parentItem->childCount(); ++i) {
        if (QTreeWidgetItem *found = findItemByPath(parentItem->child(i), path))
            return found;
    }
    return nullptr;
}

void Editor::itemClicked(QTreeWidgetItem *item, int)
{
    const QString path = editorItemPath(item);
    qDebug() << "gewählte DB in Editor: " << path;
    if (path.contains(QLatin1String(".pro"), Qt::CaseSensitive))
        switchToDatabase(path);
}

// --- Check states -------------------------------------------------------------------------------

void Editor::itemChanged(QTreeWidgetItem *item, int column)
{
    if (column == 0 && item)
        checkAllChildren(item, item->checkState(0));
}

void Editor::checkAllChildren(QTreeWidgetItem *item, Qt::CheckState state)
{
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem *child = item->child(i);
        child->setCheckState(0, state);
        checkAllChildren(child, state);
    }
}

void Editor::checkOrUncheckAllProFiles(QTreeWidgetItem *item, Qt::CheckState state)
{
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem *child = item->child(i);
        if (child->childCount() > 0)
            checkOrUncheckAllProFiles(child, state);
        else if (child->text(0).endsWith(QLatin1String(".pro"), Qt::CaseSensitive))
            child->setCheckState(0, state);
    }
}

void Editor::checkAllProFiles()
{
    checkOrUncheckAllProFiles(ui->treeWidget->invisibleRootItem(), Qt::Checked);
}

void Editor::uncheckAllProFiles()
{
    checkOrUncheckAllProFiles(ui->treeWidget->invisibleRootItem(), Qt::Unchecked);
}

void Editor::collectCheckedProFiles(QTreeWidgetItem *item, QStringList &checkedProFiles)
{
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem *child = item->child(i);
        if (child->childCount() > 0)
            collectCheckedProFiles(child, checkedProFiles);
        else if (child->text(0).endsWith(QLatin1String(".pro"), Qt::CaseSensitive)
                 && child->checkState(0) == Qt::Checked)
            checkedProFiles << child->text(0);
    }
}

QStringList Editor::getAllCheckedProFiles()
{
    QStringList files;
    collectCheckedProFiles(ui->treeWidget->invisibleRootItem(), files);
    return files;
}

// --- Drag and drop ------------------------------------------------------------------------------

void Editor::dragEnterEvent(QDragEnterEvent *event)
{
    qDebug() << "dragEnterEvent";
    if (event->mimeData()->hasFormat(QStringLiteral("text/uri-list")))
        event->acceptProposedAction();
}

void Editor::dragMoveEvent(QDragMoveEvent *event)
{
    qDebug() << "dragMoveEvent";
    if (event->mimeData()->hasFormat(QStringLiteral("text/uri-list")))
        event->acceptProposedAction();
}

void Editor::dropEvent(QDropEvent *event)
{
    qDebug() << "dropEvent";
    const QMimeData *mime = event->mimeData();
    if (!mime->hasUrls())
        return;
    for (const QUrl &url : mime->urls()) {
        auto *item = new QTreeWidgetItem(ui->treeWidget_fileOperations);
        item->setText(0, url.toLocalFile());
    }
    event->acceptProposedAction();
}
