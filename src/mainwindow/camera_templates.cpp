// Named presets of the analysis page: database selections of the analysis tree, focus texts
// and send texts, each offered in a small pop-up menu; and the tree functions that tick
// databases by name or path.
#include "mainwindow/Camera.h"
#include "mainwindow/TreeItemRoles.h"

#include "app/Prompt.h"
#include "app/core/AppTypography.h"
#include "mainwindow/CustomTextEdit.h"
#include "mainwindow/TreeIcons.h"
#include "mainwindow/CameraForm.h"

#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QJsonObject>
#include <QMenu>
#include <QTreeWidget>

using AnalysisTemplates::Store;

namespace {

// The suffix test keeps an empty folder, which has no children either, from passing as a database.
// It is case-sensitive.
bool isProLeaf(const QTreeWidgetItem *item)
{
    return item->childCount() == 0 && item->text(0).endsWith(QLatin1String(".pro"));
}

// Writes a template store; a failure is told to the practitioner, the old file stays.
void writeTemplateStore(QWidget *parent, Store store, const QJsonObject &file, const QString &failureLog)
{
    QString error;
    if (!AnalysisTemplates::write(store, file, failureLog, &error))
        Prompt::warning(parent, Camera::tr("Vorlage"),
                        Camera::tr("Die Vorlage konnte nicht gespeichert werden.") + QLatin1Char('\n') + error);
}
} // namespace

// Builds the menu from the names stored at this moment and returns it without a parent. The caller
// must pass it to popUpTemplateMenu(), which deletes it.
QMenu *Camera::createTemplateMenu(Store store, const std::function<void(const QString &)> &load,
                                  const std::function<void()> &save, const std::function<void(const QString &)> &remove)
{
    const QStringList names = AnalysisTemplates::load(store).keys();
    auto *menu = new QMenu;
    menu->setFont(scaledUiFont9(0));
    // The callbacks are copied into the connections because the menu is used after this function
    // has returned; references to the parameters would be dangling by then.
    for (const QString &name : names)
        connect(menu->addAction(name), &QAction::triggered, this, [load, name] { load(name); });
    // A plain entry that serves as a dividing line; nothing is connected to it, so choosing it
    // just closes the menu.
    menu->addAction(QStringLiteral("- - - - - - - - -"));
    connect(menu->addAction(tr("Save template")), &QAction::triggered, this, [save] { save(); });
    QMenu *deleting = menu->addMenu(tr("Delete template"));
    for (const QString &name : names)
        connect(deleting->addAction(name), &QAction::triggered, this, [remove, name] { remove(name); });
    return menu;
}

// Shows the menu and waits until it is closed, so the chosen action has run by the time this
// returns. Takes over the menu and deletes it.
void Camera::popUpTemplateMenu(QMenu *menu)
{
    QEventLoop loop;
    connect(menu, &QMenu::aboutToHide, &loop, &QEventLoop::quit);
    menu->popup(QCursor::pos() - QPoint(150, 0));
    // If the menu is not visible here, aboutToHide will not come any more and the loop would never
    // end.
    if (menu->isVisible())
        loop.exec();
    // The chosen action is delivered after the menu hid itself.
    QCoreApplication::processEvents();
    // Deleted from the event loop and not at once, so an action still being delivered does not
    // lose its menu.
    menu->deleteLater();
}

void Camera::on_toolButton_openTemplateMenu_clicked()
{
    popUpTemplateMenu(createTemplateMenu(
        Store::Databases, [this](const QString &name) { on_templateChoosenToLoad(name); },
        [this] { on_saveTemplateTriggered(); }, [this](const QString &name) { on_deleteTemplateTriggered(name); }));
}

void Camera::on_loadTemplateTriggered()
{
    const QStringList names = AnalysisTemplates::load(Store::Databases).keys();
    auto *menu = new QMenu;
    menu->setFont(scaledUiFont9(0));
    for (const QString &name : names)
        menu->addAction(name);
    popUpTemplateMenu(menu);
}

// Stores the ticked databases under a name the user gives; the name of the home folder is offered
// as a default. The ticks are collected before the dialog opens, so the template holds the
// selection as it was at that moment.
void Camera::on_saveTemplateTriggered()
{
    const QStringList paths = getAllCheckedProFiles();
    bool ok = false;
    const QString name = Prompt::getText(this, tr("Name of template"), tr("Please name the DB selection:"),
                                         QLineEdit::Normal, QDir::home().dirName(), &ok);
    if (!ok || name.isEmpty() || areProblematicLettersInPath(name))
        return;
    // The store is one object holding all templates. It is read, changed and written back whole,
    // so the other templates are kept.
    QJsonObject file = AnalysisTemplates::load(Store::Databases);
    QJsonObject selection;
    for (int i = 0; i < paths.size(); ++i) {
        const QString &path = paths.at(i);
        const bool subset = hasAnalysisEntrySubset(path);
        // Members are keyed "0", "1", "2" and so on. A database with just some entries chosen also
        // carries their row ids; for a whole one the set is empty.
        selection.insert(QString::number(i),
                         AnalysisTemplates::databaseMember(path, subset, subset ? analysisEntrySubset(path) : QSet<int>()));
    }
    // An existing template of the same name is replaced without a question.
    file.insert(name, selection);
    writeTemplateStore(this, Store::Databases, file, QStringLiteral("Couldn't open save file.15"));
}

void Camera::on_templateChoosenToLoad(const QString &name)
{
    const QJsonObject file = AnalysisTemplates::load(Store::Databases);
    // An unknown name leaves the current ticks alone; going on with an empty selection would walk
    // the tree as if nothing had been chosen.
    if (!file.contains(name)) {
        qWarning().noquote() << "Template not found: " + name;
        return;
    }
    const QJsonObject selection = file.value(name).toObject();
    checkItemsFromTemplate(ui->treeWidget->invisibleRootItem(), selection, selection.keys());
}

// An unknown name removes nothing, but the store is still written.
void Camera::on_deleteTemplateTriggered(const QString &name)
{
    QJsonObject file = AnalysisTemplates::load(Store::Databases);
    file.remove(name);
    writeTemplateStore(this, Store::Databases, file, QStringLiteral("Couldn't open save file.16"));
}

// Sets the tree to the template instead of adding to it: leaves that match no member are unticked.
// Folders are just walked through, their own state is not set here.
void Camera::checkItemsFromTemplate(QTreeWidgetItem *parent, const QJsonObject &templateObject,
                                    const QStringList &memberNames)
{
    if (!parent)
        return;
    const QList<AnalysisTemplates::Member> members = AnalysisTemplates::readMembers(templateObject, memberNames);
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem *child = parent->child(i);
        if (child->childCount() > 0) {
            checkItemsFromTemplate(child, templateObject, memberNames);
            continue;
        }
        const QString path = child->data(0, kPathRole).toString();
        const AnalysisTemplates::Member *member = AnalysisTemplates::matchingMember(members, path);
        if (!member) {
            child->setCheckState(0, Qt::Unchecked);
            continue;
        }
        // No row ids means the whole database was chosen, so it gets a full tick. With ids it gets
        // the partial state and the ids are stored as its subset.
        if (member->rowIds.isEmpty()) {
            child->setCheckState(0, Qt::Checked);
        } else {
            // The subset is exchanged before the check state changes, so whatever reacts to the
            // item's change already finds the new row ids.
            clearAnalysisEntrySubset(path);
            const QString key = canonicalProPathKey(path);
            if (!key.isEmpty())
                setAnalysisEntrySubset(key, member->rowIds);
            // Setting a state the item already has emits no change, so the new count would not be
            // noticed. For an item that was already partial, three row ids therefore write the
            // count 3 directly.
            const bool wasPartial = child->checkState(0) == Qt::PartiallyChecked;
            child->setCheckState(0, Qt::PartiallyChecked);
            if (wasPartial)
                child->setData(0, kCountRole, int(member->rowIds.size()));
        }
        qDebug().noquote() << "Item matched and checked: " + path;
    }
}

// Searches depth first and stops at the first database whose visible name is equal, so of two
// files with the same name in different folders the first is ticked. The result tells whether one
// was found.
bool Camera::checkItemInTree(QTreeWidgetItem *parent, const QString &databaseName)
{
    if (!parent)
        return false;
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem *child = parent->child(i);
        if (child->childCount() > 0) {
            if (checkItemInTree(child, databaseName))
                return true;
        } else if (isProLeaf(child) && child->text(0) == databaseName) {
            child->setCheckState(0, Qt::Checked);
            ui->treeWidget->scrollToItem(child);
            return true;
        }
    }
    return false;
}

// Compares canonical keys, so different spellings of one path can meet, and equal names in
// different folders stay apart. An empty key finds nothing, as otherwise items without a path
// could match it.
bool Camera::checkItemInTreeByProPath(QTreeWidgetItem *parent, const QString &path)
{
    const QString key = canonicalProPathKey(path);
    if (key.isEmpty() || !parent)
        return false;
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem *child = parent->child(i);
        if (child->childCount() > 0) {
            if (checkItemInTreeByProPath(child, path))
                return true;
        } else if (isProLeaf(child) && canonicalProPathKey(child->data(0, kPathRole).toString()) == key) {
            child->setCheckState(0, Qt::Checked);
            return true;
        }
    }
    return false;
}

// Adds ticks and removes none; paths that are not in the tree are passed over.
void Camera::checkProPathsInTree(const QStringList &paths)
{
    QTreeWidget *tree = ui->treeWidget;
    // Signals are held back so that handlers do not run for each tick. The one call after the loop
    // brings the stored selection in line with the tree while they are still blocked.
    const bool blocked = tree->blockSignals(true);
    for (const QString &path : paths)
        checkItemInTreeByProPath(tree->invisibleRootItem(), path);
    syncAnalysisCheckedProPathsFromTree();
    // Restores the former state instead of simply unblocking, so a caller that had blocked the
    // signals keeps them blocked.
    tree->blockSignals(blocked);
}

// Gives all .pro leaves below `parent` the same state and resets their count to 0, so no number of
// chosen entries remains from an earlier partial selection.
void Camera::checkProItemsRecursive(QTreeWidgetItem *parent, Qt::CheckState state)
{
    if (!parent)
        return;
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem *child = parent->child(i);
        if (child->childCount() > 0) {
            checkProItemsRecursive(child, state);
        } else if (isProLeaf(child)) {
            child->setCheckState(0, state);
            child->setData(0, kCountRole, 0);
        }
    }
}

void Camera::on_pushButton_vorlageFocus_clicked()
{
    popUpTemplateMenu(createTemplateMenu(
        Store::FocusTexts, [this](const QString &name) { on_templateChoosenToLoadFocus(name, ui->textEdit); },
        [this] { on_saveTemplateTriggeredFocus(ui->textEdit->toPlainText()); },
        [this](const QString &name) { on_deleteTemplateTriggeredFocus(name); }));
}

// The first 100 characters of the text are offered as the name. Cancelling or an empty name stores
// nothing; a name already in use gets the new text.
void Camera::on_saveTemplateTriggeredFocus(const QString &text)
{
    bool ok = false;
    const QString name =
        Prompt::getText(this, tr("Name of template"), tr("Name the template"), QLineEdit::Normal, text.left(100), &ok);
    if (!ok || name.isEmpty())
        return;
    QJsonObject file = AnalysisTemplates::load(Store::FocusTexts);
    file.insert(name, text);
    writeTemplateStore(this, Store::FocusTexts, file, QStringLiteral("Couldn't open save file.19"));
}

// Inserts at the cursor, replacing a selection if there is one; the rest of the text stays.
void Camera::on_templateChoosenToLoadFocus(const QString &name, QTextEdit *edit)
{
    if (edit)
        edit->insertPlainText(AnalysisTemplates::load(Store::FocusTexts).value(name).toString());
}

void Camera::on_deleteTemplateTriggeredFocus(const QString &name)
{
    QJsonObject file = AnalysisTemplates::load(Store::FocusTexts);
    file.remove(name);
    writeTemplateStore(this, Store::FocusTexts, file, QStringLiteral("Couldn't open save file.20"));
}

void Camera::templateEditorButtonClicked(CustomTextEdit *edit)
{
    if (!edit)
        return;
    // The menu runs its own event loop, during which the editor may be destroyed. The guarded
    // pointer then turns null, and both loading and saving test for that.
    QPointer<CustomTextEdit> target(edit);
    popUpTemplateMenu(createTemplateMenu(
        Store::SendTexts, [this, target](const QString &name) { on_templateChoosenToLoadSenden(name, target); },
        [this, target] {
            if (target)
                on_saveTemplateTriggeredSenden(target->toPlainText());
        },
        [this](const QString &name) { on_deleteTemplateTriggeredSenden(name); }));
}

// Works like saving a focus text, but a name with characters that areProblematicLettersInPath()
// objects to is turned down as well.
void Camera::on_saveTemplateTriggeredSenden(const QString &text)
{
    bool ok = false;
    const QString name =
        Prompt::getText(this, tr("Name of template"), tr("Name the template"), QLineEdit::Normal, text.left(100), &ok);
    if (!ok || name.isEmpty() || areProblematicLettersInPath(name))
        return;
    QJsonObject file = AnalysisTemplates::load(Store::SendTexts);
    file.insert(name, text);
    writeTemplateStore(this, Store::SendTexts, file, QStringLiteral("Couldn't open save file."));
}

void Camera::on_templateChoosenToLoadSenden(const QString &name, CustomTextEdit *edit)
{
    if (!edit)
        return;
    edit->insertPlainText(AnalysisTemplates::load(Store::SendTexts).value(name).toString());
    // Inserting text from code moves no focus, so the signal is sent by hand for those who take
    // over the text when the field is left.
    emit edit->focusLost();
}

void Camera::on_deleteTemplateTriggeredSenden(const QString &name)
{
    QJsonObject file = AnalysisTemplates::load(Store::SendTexts);
    file.remove(name);
    writeTemplateStore(this, Store::SendTexts, file, QStringLiteral("Couldn't open save file."));
}

// Reads the store anew on each call, so the caller gets its own copy; changes to it reach the file
// only through a write.
QJsonObject Camera::loadTemplateJSONObject()
{
    return AnalysisTemplates::load(Store::Databases);
}

QJsonObject Camera::loadTemplateJSONObjectFocus()
{
    return AnalysisTemplates::load(Store::FocusTexts);
}

QJsonObject Camera::loadTemplateJSONObjectSenden()
{
    return AnalysisTemplates::load(Store::SendTexts);
}
