// The organizer page: the context menu of the organizer tree and its file operations (new
// folder, rename, duplicate, move, delete), and the name check every new name goes through.
// The database open in the table page, and every folder that holds it, is left alone: on
// Linux the editor would otherwise go on writing to a moved or deleted file.
#include "editor/Editor.h"

#include "app/core/FileWriting.h"
#include "ui_Editor.h"

#include "app/Prompt.h"
#include "app/core/OutsideText.h"
#include "editor/core/ForbiddenNameLetters.h"
#include "editor/core/OrganizerPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Runs the file operations of the organizer tree on the item that was right-clicked.
// showContextMenu keeps that item in contextMenuItem, and the menu's actions read it from there,
// or get it passed in the case of moveTo. The path an item stands for is kept under Qt::UserRole
// in column 0; an empty one means there is no file behind it. Rename, move and delete first ask
// touchesOpenDatabase, then call FileWriting, where an empty text means success and any other is
// the reason shown. Code that deletes an item must also clear contextMenuItem if it points there.
QString organizerItemPath(const QTreeWidgetItem *item)
{
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

} // namespace

// Returns true when the name is refused. The warning has been shown by then, so callers just
// return.
bool Editor::areProblematicLettersInPath(QString text)
{
    if (!containsForbiddenNameLetter(text))
        return false;
    Prompt::warning(this, QStringLiteral("Ungültiger Text"),
                    QStringLiteral("Der Dateiname enthält Zeichen, die in auf verschiedenen Systemen zu Problemen "
                                   "führen könnten.\n\nBitte nutzen Sie folgende Zeichen nicht:\n\n")
                        + forbiddenNameLetters());
    return true;
}

bool Editor::refuseDatabaseName(const QString &name)
{
    if (areProblematicLettersInPath(name))
        return true;
    // These two mean the folder itself and its parent in a path. The trimmed name is compared, so
    // " .. " is refused like "..", while "..." passes.
    if (name.trimmed() == QLatin1String(".") || name.trimmed() == QLatin1String("..")) {
        Prompt::warning(this, QStringLiteral("Ungültiger Text"),
                        QStringLiteral("Der Name \u201e%1\u201c kann nicht als Dateiname verwendet werden.").arg(name));
        return true;
    }
    return false;
}

bool Editor::touchesOpenDatabase(const QString &path) const
{
    // The connection name tells whether a database is open; the path alone does not count. The
    // order of the arguments matters: the open database is looked for at or below path, so for
    // /d/a/x.pro both /d/a/x.pro and /d/a give true.
    return !currentConnectionName.isEmpty() && OrganizerPaths::isSameOrInside(currentDatabasePath, path);
}

QString Editor::openDatabaseRefusal()
{
    // Part of a sentence: callers put it in place of %1, and the full stop follows there.
    return tr("die Datenbank ist im Editor geöffnet");
}

bool Editor::doesItemExistWithName(const QString &name, const QString &path)
{
    return QDir(path).exists(name);
}

// --- Context menu -----------------------------------------------------------------------------

void Editor::showContextMenu(const QPoint &pos)
{
    contextMenuItem = ui->treeWidget_fileOperations->itemAt(pos);
    if (!contextMenuItem)
        return;
    QMenu menu(this);
    // An item without a path is offered a new folder too, since QDir takes an empty path as the
    // working directory, which exists. createNewFolder then puts databasesPath in for the root.
    if (QDir(organizerItemPath(contextMenuItem)).exists())
        menu.addAction(tr("Neuer Ordner"), this, &Editor::createNewFolder);
    menu.addAction(tr("Umbenennen"), this, &Editor::renameFileOrFolder);
    menu.addAction(tr("Duplizieren"), this, &Editor::duplicateFileOrFolder);
    QMenu *moveToMenu = menu.addMenu(tr("Verschieben nach..."));
    populateMoveToMenu(moveToMenu);
    menu.addSeparator();
    menu.addAction(tr("Löschen"), this, &Editor::deleteFileOrFolder);
    menu.exec(ui->treeWidget_fileOperations->viewport()->mapToGlobal(pos));
}

void Editor::populateMoveToMenu(QMenu *moveToMenu)
{
    if (!moveToMenu || !contextMenuItem)
        return;
    QTreeWidgetItem *item = contextMenuItem;
    moveToMenu->addAction(databasesPath, this, [this, item] { moveTo(item, databasesPath); });
    moveToMenu->addSeparator();
    QStringList folders;
    collectAllFolders(ui->treeWidget_fileOperations->invisibleRootItem(), folders);
    for (const QString &folder : std::as_const(folders))
        moveToMenu->addAction(folder, this, [this, item, folder] { moveTo(item, folder); });
}

void Editor::collectAllFolders(QTreeWidgetItem *item, QStringList &folderList)
{
    if (!item)
        return;
    const QString path = organizerItemPath(item);
    // The invisible root has no path and is not listed, but its children are still walked. Files
    // are left out, and so is the item to be moved.
    if (!path.isEmpty() && QFileInfo(path).isDir() && item != contextMenuItem)
        folderList << path;
    for (int i = 0; i < item->childCount(); ++i)
        collectAllFolders(item->child(i), folderList);
}

// --- Operations -------------------------------------------------------------------------------

void Editor::createNewFolder()
{
    if (!contextMenuItem)
        return;
    bool ok = false;
    const QString name = Prompt::getText(this, QStringLiteral("Neuer Ordner"), QStringLiteral("Ordnername:"),
                                         QLineEdit::Normal, QString(), &ok);
    if (!ok || name.isEmpty()) {
        aktualisiereTreeWidgetFileOperations();
        emit signalEditor_filesChanged();
        return;
    }
    if (areProblematicLettersInPath(name))
        return;

    const QString parentPath = contextMenuItem == fileOperationsTreeRoot ? databasesPath : organizerItemPath(contextMenuItem);
    const QString fullPath = parentPath + QLatin1Char('/') + name;
    qDebug() << "fullPath: " << fullPath;
    const QFileInfo parent(parentPath);
    QString failure;
    // The first check that fails gives the message, and mkdir is reached only when all of them
    // pass. The order lets a missing parent be told apart from one without write permission.
    if (QFileInfo::exists(fullPath))
        failure = QStringLiteral("Ein Ordner mit diesem Namen existiert bereits!");
    else if (parentPath.isEmpty() || !parent.isDir())
        failure = QStringLiteral("Der übergeordnete Pfad existiert nicht!");
    else if (!parent.isWritable())
        failure = QStringLiteral("Keine Schreibberechtigung im angegebenen Pfad!");
    else if (!QDir().mkdir(fullPath))
        failure = QStringLiteral("Unbekannter Fehler beim Erstellen des Ordners.");
    if (!failure.isEmpty()) {
        Prompt::warning(this, QStringLiteral("Fehler"), failure);
        return;
    }
    // The parent item takes ownership of the new one, which is added only after the folder exists
    // on disk.
    auto *item = new QTreeWidgetItem(contextMenuItem);
    item->setText(0, name);
    item->setToolTip(0, OutsideText::toolTip(name));
    item->setIcon(0, QIcon(QStringLiteral(":/icons/tree_folder.svg")));
    item->setData(0, Qt::UserRole, fullPath);
    aktualisiereTreeWidgetFileOperations();
    emit signalEditor_filesChanged();
}

void Editor::renameFileOrFolder()
{
    if (!contextMenuItem)
        return;
    const QString oldPath = organizerItemPath(contextMenuItem);
    // The root and dropped entries name no file: there is nothing to rename.
    if (oldPath.isEmpty())
        return;
    const QFileInfo old(oldPath);
    bool ok = false;
    const QString newName =
        Prompt::getText(this, tr("Umbenennen"), tr("Neuer Name:"), QLineEdit::Normal, old.fileName(), &ok);
    if (!ok || newName.isEmpty()) {
        emit signalEditor_filesChanged();
        return;
    }
    if (areProblematicLettersInPath(newName))
        return;
    // The entry stays in its folder: /d/a/x.pro renamed to y.pro gives /d/a/y.pro. Confirming the
    // proposed name unchanged leads back to the old path, so it ends at the warning below.
    const QString newPath = old.absolutePath() + QLatin1Char('/') + newName;
    if (QFileInfo::exists(newPath)) {
        Prompt::warning(this, tr("Umbenennen"), tr("Es existiert bereits eine Datei oder ein Ordner mit diesem Namen."));
        return;
    }
    // renameEntry does not run when the open database would be touched; both branches deliver the
    // reason as text.
    const QString refused = touchesOpenDatabase(oldPath) ? openDatabaseRefusal() : FileWriting::renameEntry(oldPath, newPath);
    if (!refused.isEmpty()) {
        Prompt::warning(this, tr("Umbenennen"), tr("Umbenennen fehlgeschlagen: %1.").arg(refused));
        return;
    }
    contextMenuItem->setText(0, newName);
    contextMenuItem->setToolTip(0, OutsideText::toolTip(newName));
    // The stored path has to follow the new name, or the next operation on this item would look
    // for the old file.
    contextMenuItem->setData(0, Qt::UserRole, newPath);
    emit signalEditor_filesChanged();
}

void Editor::duplicateFileOrFolder()
{
    const QString source = organizerItemPath(contextMenuItem);
    if (source.isEmpty())
        return;
    const QString target = OrganizerPaths::duplicateTarget(source);
    // The two copy functions report differently: copyDir returns true on success,
    // FileWriting::copy an empty text.
    const bool copied = QFileInfo(source).isDir()
                            ? copyDir(source, target)
                            : FileWriting::copy(source, target, FileWriting::Existing::Keep).isEmpty();
    if (!copied) {
        Prompt::warning(this, tr("Fehler"), tr("Duplizieren fehlgeschlagen!"));
        return;
    }
    aktualisiereTreeWidgetFileOperations();
    emit signalEditor_filesChanged();
}

bool Editor::copyDir(const QString &srcPath, const QString &dstPath)
{
    return OrganizerPaths::copyDir(srcPath, dstPath);
}

void Editor::moveTo(QTreeWidgetItem *item, const QString &destinationPath)
{
    const QString source = organizerItemPath(item);
    if (source.isEmpty())
        return;
    const QFileInfo info(source);
    // The name is kept: /d/a/x.pro moved to /d/b becomes /d/b/x.pro. Choosing the folder it
    // already lies in gives the source itself, which the check below refuses as existing.
    const QString target = destinationPath + QLatin1Char('/') + info.fileName();
    if (QFileInfo::exists(target)) {
        Prompt::warning(this, tr("Verschieben"),
                        tr("Es existiert bereits eine Datei oder ein Ordner mit demselben Namen im Ziel. Bitte benennen "
                           "Sie die Datei oder den Ordner um und versuchen Sie es erneut."));
        return;
    }
    qDebug() << "Source Path: " << source << "Target Path: " << target << "Source exists: " << info.exists()
             << "Source is directory: " << info.isDir();
    const QString refused = touchesOpenDatabase(source) ? openDatabaseRefusal() : FileWriting::renameEntry(source, target);
    qDebug() << "Move success: " << refused.isEmpty() << refused;
    if (refused.isEmpty()) {
        // After a successful rename the source is normally gone. If a file is still found there it
        // is removed, and a failure of that is only logged: the move counts as done.
        QFile left(source);
        if (left.exists() && !left.remove())
            qDebug() << "Fehler beim Löschen der Quelldatei: " << FileWriting::readReasonText(left.errorString());
        // Cleared before the delete, or the next menu action would use a freed item.
        if (contextMenuItem == item)
            contextMenuItem = nullptr;
        delete item;
    } else {
        Prompt::warning(this, tr("Verschieben"),
                        tr("Beim Verschieben der Datei oder des Ordners ist ein Fehler aufgetreten: %1.").arg(refused));
    }
    emit signalEditor_filesChanged();
    refillBothTrees();
}

void Editor::deleteFileOrFolder()
{
    const QString path = organizerItemPath(contextMenuItem);
    if (path.isEmpty())
        return;
    if (Prompt::question(this, tr("Bestätigen"), tr("Möchten Sie die ausgewählte Datei oder den Ordner wirklich löschen?"),
                         QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    const QString refused = touchesOpenDatabase(path) ? openDatabaseRefusal() : FileWriting::removeTree(path);
    if (refused.isEmpty()) {
        // Asked before the delete, as the item cannot be read afterwards.
        const bool hadParent = contextMenuItem->parent() != nullptr;
        delete contextMenuItem;
        contextMenuItem = nullptr;
        if (hadParent)
            refillBothTrees();
    } else {
        Prompt::warning(this, tr("Fehler"), tr("Löschen fehlgeschlagen: %1.").arg(refused));
    }
    aktualisiereTreeWidgetFileOperations();
    emit signalEditor_filesChanged();
}
