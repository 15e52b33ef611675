// The database editor's file work: the organizer's operations on the folder tree, new empty
// databases and databases of numbers, with the name check all of them share.
#include "EditorFixture.h"
#include "FileSizeLimit.h"
#include "KeyboardCheck.h"
#include "LegibilityCheck.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/AppTheme.h"
#include "app/KeyboardFocus.h"
#include "editor/core/OrganizerPaths.h"
#include "ui_Editor.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTimer>

#include <optional>

using namespace EditorFixture;

namespace {

const QString kForbidden = QStringLiteral("<>:\"/\\|?*#&%$\u00a7{}");

// Makes the path absolute before searching below the organizer's root. The tests look an item up
// anew for each operation instead of keeping the pointer, because an operation refreshes the trees
// and may replace their items.
QTreeWidgetItem *organizerItem(Editor &editor, const QString &path)
{
    return editor.findItemByPath(editor.organizerRoot(), QFileInfo(path).absoluteFilePath());
}

// Leaves out hidden files and system entries such as links to devices. Tests that look for
// half-written leftovers therefore call entryList themselves with QDir::Hidden and QDir::System. A
// folder without entries gives an empty list.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

// The texts of the context menu on the item, and of its move submenu ("> " before each).
QStringList contextMenuTexts(Editor &editor, QTreeWidgetItem *item)
{
    QStringList texts;
    // Has to be queued before showContextMenu: texts is returned right after that call, so the
    // lambda must run inside it, in the event loop of the open menu. Capturing the local by
    // reference works for the same reason.
    QTimer::singleShot(0, &editor, [&texts] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // Without an open popup the list stays empty, and the caller's comparison fails instead of
        // the lambda crashing on a null menu.
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            texts << action->text();
            if (action->menu()) {
                for (QAction *sub : action->menu()->actions()) {
                    if (!sub->isSeparator())
                        texts << QStringLiteral("> ") + sub->text();
                }
            }
        }
        // Closing the menu ends its event loop and lets showContextMenu return; a menu left open
        // would keep the test waiting.
        menu->close();
    });
    QTreeWidget *tree = editor.form()->treeWidget_fileOperations;
    // The click point is the middle of the item's row in the tree's viewport. The row needs a real
    // position for that, so the caller first shows the editor and switches to the organizer page.
    editor.showContextMenu(tree->visualItemRect(item).center());
    return texts;
}

} // namespace

// Qt Test runs each private slot as a test, except init and the _data slots, which feed rows to
// the slot of the same name. A test writes databases into a fresh home, builds an Editor, queues
// the answers to its dialogs in ScriptedPrompts and then calls a slot or clicks a button. The
// outcome is judged by the folder's entries, the files' bytes, SQL on the result and the count of
// the editor's signals. Answers must be queued before the action, because the dialogs are answered
// while it runs.
class TestEditorFiles : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and before each data row, so no database of one run is seen by the
    // next. The database folder is made after the reset, so it belongs to the new home and tests
    // expecting no entries start from an existing, empty folder.
    void init()
    {
        TestHome::reset();
        QDir().mkpath(root());
    }

    // --- Organizer --------------------------------------------------------------------------------

    void duplicatesTakeTheNextFreeName()
    {
        writeDatabase(QStringLiteral("Kräuter.pro"));
        writeDatabase(QStringLiteral("a.b.pro"));
        QDir().mkpath(at(QStringLiteral("Stand 1.2")));
        ProFixture::writeBytes(at(QStringLiteral("Stand 1.2/notiz.txt")), "Notiz");
        Editor editor;
        QSignalSpy changed(&editor, &Editor::signalEditor_filesChanged);
        // setContextMenuItem takes the place of the right click: the operation that follows works
        // on that item. The item is searched by name on each call, since the previous copy has
        // already changed the tree.
        const auto duplicate = [&editor](const QString &name) {
            editor.setContextMenuItem(organizerItem(editor, at(name)));
            editor.duplicateFileOrFolder();
        };
        // The same source is copied three times. The first copy takes "-kopie"; the second finds
        // that name in use and takes "-kopie02", the third "-kopie03". The first copy carries no
        // number, so counting starts at 02.
        for (int i = 0; i < 3; ++i)
            duplicate(QStringLiteral("Kräuter.pro"));
        duplicate(QStringLiteral("a.b.pro"));
        duplicate(QStringLiteral("Stand 1.2"));
        // The suffix goes before the first dot: a.b.pro becomes a-kopie.b.pro, and the folder
        // "Stand 1.2" gives "Stand 1-kopie". The order of the list follows the character codes:
        // upper case comes before lower case, "-" before ".", and "." before "0", which puts
        // Kräuter-kopie.pro ahead of Kräuter-kopie02.pro.
        QCOMPARE(entriesOf(root()), (QStringList{"Kräuter-kopie.pro", "Kräuter-kopie02.pro", "Kräuter-kopie03.pro",
                                                 "Kräuter.pro", "Stand 1-kopie", "Stand 1.2", "a-kopie.b.pro", "a.b.pro"}));
        QCOMPARE(entriesOf(at(QStringLiteral("Stand 1-kopie"))), QStringList{"notiz.txt"});
        QCOMPARE(ProFixture::fileBytes(at(QStringLiteral("Kräuter-kopie03.pro"))),
                 ProFixture::fileBytes(at(QStringLiteral("Kräuter.pro"))));
        // Three copies of Kräuter.pro, one of a.b.pro and one of the folder: each operation
        // reports its change once, a folder with content included.
        QCOMPARE(changed.count(), 5);
        QVERIFY(organizerItem(editor, at(QStringLiteral("Kräuter-kopie03.pro"))));

        // Past 99 the number simply grows; a file without a dot keeps a trailing one.
        QCOMPARE(QFileInfo(OrganizerPaths::duplicateTarget(at(QStringLiteral("liste")))).fileName(),
                 QStringLiteral("liste-kopie."));
    }

    void namesWithForbiddenLettersAreRefused()
    {
        QDir().mkpath(at(QStringLiteral("Archiv")));
        const QString path = writeDatabase(QStringLiteral("Alpha.pro"));
        Editor editor;
        ScriptedPrompts prompts;
        // An expected input holds the text to type, whether the dialog is accepted, and the label
        // it must show. The expectations are used up in order, so each bad name is followed by the
        // refusal it has to cause: "a#b" for the rename, "x{y" for the new folder.
        prompts.expectInput(QStringLiteral("a#b"), true, QStringLiteral("Neuer Name:"))
            .expectMessage(QStringLiteral("Ungültiger Text"))
            .expectInput(QStringLiteral("x{y"), true, QStringLiteral("Ordnername:"))
            .expectMessage(QStringLiteral("Ungültiger Text"));
        editor.setContextMenuItem(organizerItem(editor, path));
        editor.renameFileOrFolder();
        editor.setContextMenuItem(organizerItem(editor, at(QStringLiteral("Archiv"))));
        editor.createNewFolder();
        QCOMPARE(entriesOf(root()), (QStringList{"Alpha.pro", "Archiv"}));
        QCOMPARE(entriesOf(at(QStringLiteral("Archiv"))), QStringList());
        // shown() records inputs as well as messages: entry 0 is the rename dialog and entry 1 its
        // refusal. The text is compared in full, with the list of letters at its end.
        QCOMPARE(prompts.shown().at(1).text,
                 QStringLiteral("Der Dateiname enthält Zeichen, die in auf verschiedenen Systemen zu Problemen führen "
                                "könnten.\n\nBitte nutzen Sie folgende Zeichen nicht:\n\n")
                     + kForbidden);
    }

    // The steps build on each other and the signal count runs on through them: two calls for a new
    // folder, then a rename make 3. Beta.pro becomes Delta.pro, moves into Archiv and disappears
    // with that folder, so that Neu alone is left at the end.
    void fileOperations()
    {
        QDir().mkpath(at(QStringLiteral("Archiv/Alt")));
        const QString beta = writeDatabase(QStringLiteral("Beta.pro"));
        writeDatabase(QStringLiteral("Archiv/Gamma.pro"));
        Editor editor;
        QSignalSpy changed(&editor, &Editor::signalEditor_filesChanged);
        ScriptedPrompts prompts;

        // A new folder in the root; a cancelled one still refreshes the trees.
        prompts.expectInput(QStringLiteral("Neu"), true, QStringLiteral("Ordnername:")).expectInput(QString(), false);
        editor.setContextMenuItem(editor.organizerRoot());
        editor.createNewFolder();
        QVERIFY(QFileInfo(at(QStringLiteral("Neu"))).isDir());
        editor.setContextMenuItem(editor.organizerRoot());
        editor.createNewFolder();
        // Both calls count, the one that made the folder and the one whose dialog was cancelled.
        QCOMPARE(changed.count(), 2);
        QVERIFY(organizerItem(editor, at(QStringLiteral("Neu"))));

        // Rename: the whole new name is what the user types.
        prompts.expectInput(QStringLiteral("Delta.pro"), true, QStringLiteral("Neuer Name:"));
        editor.setContextMenuItem(organizerItem(editor, beta));
        editor.renameFileOrFolder();
        QVERIFY(QFileInfo::exists(at(QStringLiteral("Delta.pro"))));
        QCOMPARE(changed.count(), 3);

        // Move into a folder, and into the folder it already lies in.
        editor.moveTo(organizerItem(editor, at(QStringLiteral("Delta.pro"))), at(QStringLiteral("Archiv")));
        QVERIFY(QFileInfo::exists(at(QStringLiteral("Archiv/Delta.pro"))));
        prompts.expectMessage(QStringLiteral("demselben Namen im Ziel"));
        // The file already lies in Archiv, so the target name is taken by the file itself. The
        // move must end in the message and leave the file and its tree item in place.
        editor.moveTo(organizerItem(editor, at(QStringLiteral("Archiv/Delta.pro"))), at(QStringLiteral("Archiv")));
        QVERIFY(organizerItem(editor, at(QStringLiteral("Archiv/Delta.pro"))));

        // Delete asks first; a folder goes with its content.
        prompts.expectMessage(QStringLiteral("wirklich löschen"), QMessageBox::No)
            .expectMessage(QStringLiteral("wirklich löschen"), QMessageBox::Yes);
        // The first round is answered with No and must leave the folder with Gamma.pro. The second
        // is answered with Yes and takes Archiv with its subfolder Alt, Gamma.pro and the moved
        // Delta.pro.
        editor.setContextMenuItem(organizerItem(editor, at(QStringLiteral("Archiv"))));
        editor.deleteFileOrFolder();
        QVERIFY(QFileInfo::exists(at(QStringLiteral("Archiv/Gamma.pro"))));
        editor.setContextMenuItem(organizerItem(editor, at(QStringLiteral("Archiv"))));
        editor.deleteFileOrFolder();
        QCOMPARE(entriesOf(root()), QStringList{"Neu"});
        // The editor's page and the organizer each have a tree of their own; both must follow a
        // change made through the organizer.
        QCOMPARE(childTexts(editor.editorRoot()), QStringList{"Neu"});
        QCOMPARE(childTexts(editor.organizerRoot()), QStringList{"Neu"});
    }

    // The organizer's help stands beside the tree where the page has room for both, else below
    // it, so that names alike at both ends are told apart at the largest type on a laptop's
    // width, and the tree keeps half the height at least; the page's least width stays within the
    // editor's, also after a type chosen while the page was hidden; the keyboard reaches the
    // page's controls with the focus in view.
    void helpGivesWayToTheNames_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("beside");
        // The last column is the expected place of the help: true for beside the tree, false for
        // below it. The wide window at normal type has room for both; the narrow one at one and a
        // half times the type has not.
        QTest::newRow("1600 px, 100 %") << QSize(1600, 700) << 1.0 << true;
        QTest::newRow("960 px, 150 %") << QSize(960, 640) << 1.5 << false;
    }

    void helpGivesWayToTheNames()
    {
        QFETCH(QSize, size);
        QFETCH(double, scale);
        QFETCH(bool, beside);
        // The type size belongs to the application, not to this editor, so it must go back to 1.0
        // even when a failed check leaves the function early. Otherwise later tests would run at
        // the row's scale. The guard is declared before the editor and so runs after the editor is
        // gone.
        const auto typeBack = qScopeGuard([] { applyAppTypography(qApp, 1.0); });
        // The three names differ in the band number in the middle and share the text on both sides
        // of it, so a tree that shortens them can make them look the same.
        for (const char *band : {"1", "2", "3"})
            writeDatabase(QStringLiteral("Homöopathie – Konstitutionsmittel nach Kent, Band %1 – Auswahl der Mittel.pro")
                              .arg(QLatin1String(band)));
        applyAppTypography(qApp, 1.0);
        // The program's keyboard rules, as from its start.
        KeyboardFocus::install(qApp);
        Editor editor;
        editor.resize(size);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        Ui::Editor *form = editor.form();
        // The organizer is laid out once at normal type and then hidden behind the editor page,
        // where the scale changes. Showing it again checks that the page takes over a size chosen
        // while it was not visible.
        form->toolButton_chooseOrganizer->click();
        QApplication::processEvents();
        form->toolButton_chooseEditor->click();
        applyAppTypography(qApp, scale);
        form->toolButton_chooseOrganizer->click();
        QWidget *page = form->stackedWidget_datenbankEditorPage4;
        QTreeWidget *tree = form->treeWidget_fileOperations;
        QWidget *help = form->widget_textDatabaseOrganizer;
        // One layout pass can post requests for another, so the queue is emptied several times
        // before any geometry is read.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        QStringList failures;
        // The legibility check looks at the whole window, but this test counts just the failures
        // reported for the tree. The failures of the keyboard check below all count. Both kinds
        // are gathered first, so one run prints them together.
        for (const LegibilityCheck::Failure &failure : LegibilityCheck::check(QStringLiteral("Organizer"), &editor))
            if (failure.objectName == tree->objectName())
                failures << failure.toString();
        KeyboardCheck keyboard;
        for (const LegibilityCheck::Failure &failure : keyboard.check(QStringLiteral("Organizer"), &editor))
            failures << failure.toString();
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        // QRect::right() is left plus width minus one: a tree 500 px wide at 0 ends at 499, and a
        // help starting at 500 counts as beside it. This check and the next expect opposite
        // results, so each row demands exactly one of the two places.
        QCOMPARE(help->geometry().left() >= tree->geometry().right(), beside);
        QCOMPARE(help->geometry().top() >= tree->geometry().bottom(), !beside);
        // Below, the tree keeps at least half the height.
        if (!beside)
            QVERIFY2(tree->height() >= help->height(), qPrintable(QStringLiteral("Baum %1 px hoch, Hilfe %2").arg(tree->height()).arg(help->height())));
        // A page that needs more width than it was given would be cut off or would force the
        // window wider. The next check asks the same of the whole editor against the size set at
        // the start.
        QVERIFY2(page->minimumSizeHint().width() <= page->width(),
                 qPrintable(QStringLiteral("%1 px, hat %2").arg(page->minimumSizeHint().width()).arg(page->width())));
        QVERIFY(editor.minimumSizeHint().width() <= size.width());
    }

    // Tab follows the organizer's page as it reads: the tree, its help text (which scrolls) and
    // the help's two buttons below the text.
    void tabFollowsTheOrganizersReadingOrder()
    {
        Editor editor;
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        Ui::Editor *form = editor.form();
        form->toolButton_chooseOrganizer->click();
        QWidget *text = form->widget_textDatabaseOrganizer->findChild<QScrollArea *>();
        QVERIFY(text);
        const QList<QWidget *> reading{form->treeWidget_fileOperations, text, form->pushButton_checkDatabases,
                                       form->pushButton_OpenFolder};
        QList<QWidget *> chain;
        QWidget *widget = reading.constFirst();
        // The focus chain is a ring, so the walk starts at the tree and ends when it comes back
        // there. Widgets outside the expected list are passed over. One that Tab does not reach is
        // not added, which makes the chain differ from the reading order.
        do {
            if (reading.contains(widget) && (widget->focusPolicy() & Qt::TabFocus))
                chain << widget;
            widget = widget->nextInFocusChain();
        } while (widget && widget != reading.constFirst());
        QStringList names;
        // Names for the failure text; a widget without an object name is shown by its class.
        for (const QWidget *in : std::as_const(chain))
            names << (in->objectName().isEmpty() ? QString::fromLatin1(in->metaObject()->className()) : in->objectName());
        QVERIFY2(chain == reading, qPrintable(names.join(QStringLiteral(", "))));
    }

    void contextMenuOffersWhatFits()
    {
        QDir().mkpath(at(QStringLiteral("Archiv/Alt")));
        QDir().mkpath(at(QStringLiteral("Neu")));
        writeDatabase(QStringLiteral("Alpha.pro"));
        Editor editor;
        editor.resize(1000, 700);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.form()->toolButton_chooseOrganizer->click();

        const QStringList onFolder = contextMenuTexts(editor, organizerItem(editor, at(QStringLiteral("Archiv"))));
        QCOMPARE(onFolder, (QStringList{"Neuer Ordner", "Umbenennen", "Duplizieren", "Verschieben nach...",
                                        "> " + root(), "> " + at(QStringLiteral("Archiv/Alt")),
                                        "> " + at(QStringLiteral("Neu")), "Löschen"}));
        // A file cannot hold a folder, so "Neuer Ordner" is missing from its menu, while Archiv is
        // offered as a place to move it to. The root, checked next, does offer a new folder.
        const QStringList onFile = contextMenuTexts(editor, organizerItem(editor, at(QStringLiteral("Alpha.pro"))));
        QVERIFY(!onFile.contains(QStringLiteral("Neuer Ordner")));
        QVERIFY(onFile.contains(QStringLiteral("> ") + at(QStringLiteral("Archiv"))));
        QVERIFY(contextMenuTexts(editor, editor.organizerRoot()).contains(QStringLiteral("Neuer Ordner")));
    }

    void theRootIsNeverChanged()
    {
        writeDatabase(QStringLiteral("Alpha.pro"));
        Editor editor;
        // No answers are scripted in this test: rename, copy, delete and move are expected to end
        // on the root item before they ask anything. They must not report a change either, unlike
        // the cancelled new folder in fileOperations, which does.
        QSignalSpy changed(&editor, &Editor::signalEditor_filesChanged);
        const QStringList before = entriesOf(root());
        editor.setContextMenuItem(editor.organizerRoot());
        editor.renameFileOrFolder();
        editor.duplicateFileOrFolder();
        editor.deleteFileOrFolder();
        editor.moveTo(editor.organizerRoot(), at(QStringLiteral("Alpha.pro")));
        QCOMPARE(entriesOf(root()), before);
        QVERIFY(QDir(root()).exists());
        QCOMPARE(changed.count(), 0);
    }

    void theOpenDatabaseStaysWhereItIs()
    {
        QDir().mkpath(at(QStringLiteral("Archiv")));
        const QString path = writeDatabase(QStringLiteral("Sub/Alpha.pro"));
        Editor editor;
        QVERIFY(openInEditor(editor, path));
        ScriptedPrompts prompts;
        // Each refusal names its cause.
        const QString open = QStringLiteral(": die Datenbank ist im Editor geöffnet.");
        // Nine prompts for five operations: renaming the file and renaming its folder take an
        // input and a refusal each, the move shows a refusal alone, and the two deletions ask
        // first and refuse after the Yes.
        prompts.expectInput(QStringLiteral("Omega.pro"))
            .expectMessage(QStringLiteral("Umbenennen fehlgeschlagen") + open)
            .expectInput(QStringLiteral("Sub2"))
            .expectMessage(QStringLiteral("Umbenennen fehlgeschlagen") + open)
            .expectMessage(QStringLiteral("Beim Verschieben der Datei oder des Ordners ist ein Fehler aufgetreten") + open)
            .expectMessage(QStringLiteral("wirklich löschen"), QMessageBox::Yes)
            .expectMessage(QStringLiteral("Löschen fehlgeschlagen") + open)
            .expectMessage(QStringLiteral("wirklich löschen"), QMessageBox::Yes)
            .expectMessage(QStringLiteral("Löschen fehlgeschlagen") + open);

        editor.setContextMenuItem(organizerItem(editor, path));
        editor.renameFileOrFolder();
        // Sub itself is not open, but it holds the open file, and renaming or deleting it would
        // take the file's path away. It is therefore refused with the same cause.
        editor.setContextMenuItem(organizerItem(editor, at(QStringLiteral("Sub"))));
        editor.renameFileOrFolder();
        editor.moveTo(organizerItem(editor, path), at(QStringLiteral("Archiv")));
        editor.setContextMenuItem(organizerItem(editor, path));
        editor.deleteFileOrFolder();
        editor.setContextMenuItem(organizerItem(editor, at(QStringLiteral("Sub"))));
        editor.deleteFileOrFolder();
        QCOMPARE(entriesOf(at(QStringLiteral("Sub"))), QStringList{"Alpha.pro"});
        QCOMPARE(entriesOf(at(QStringLiteral("Archiv"))), QStringList());

        // Edits still reach the file; a copy is fine.
        QVERIFY(editor.tableModel()->setData(editor.tableModel()->index(1, 1), QStringLiteral("Arnika C30")));
        // Model row 1 is the record with ID 2, because row 0 is the information row with ID 1, and
        // model column 1 is column1. The value is read from the file, which proves that the
        // refused operations left the editor's connection working.
        QCOMPARE(column(path, QStringLiteral("SELECT column1 FROM table1 WHERE ID = 2")), QVariantList{"Arnika C30"});
        editor.setContextMenuItem(organizerItem(editor, path));
        editor.duplicateFileOrFolder();
        QVERIFY(QFileInfo::exists(at(QStringLiteral("Sub/Alpha-kopie.pro"))));
    }

    // --- New database -------------------------------------------------------------------------------

    void newDatabaseInTheRoot()
    {
        // Gives the tree a file inside a subfolder to select below: child(0) of the root is Archiv
        // and its child(0) is Beta.pro.
        QDir().mkpath(at(QStringLiteral("Archiv")));
        writeDatabase(QStringLiteral("Archiv/Beta.pro"));
        Editor editor;
        // Whatever is chosen in the tree, the new file goes into the root.
        editor.form()->treeWidget->setCurrentItem(editor.editorRoot()->child(0)->child(0));
        QSignalSpy added(&editor, &Editor::signalEditor_databaseFileAdded);
        ScriptedPrompts prompts;
        // The name is typed with blanks on both sides; the file is expected as Kräuter.pro,
        // trimmed and with the ending added. Answering "Ja" makes the editor switch to the new
        // database, which the connection name checks further down.
        prompts.expectInput(QStringLiteral("  Kräuter  "), true, QStringLiteral("Categories name:"))
            .expectMessageChoosing(QStringLiteral("Möchten Sie in die neue Datenbank wechseln?"), QStringLiteral("Ja"));
        editor.form()->newCategoryButton->click();

        const QString path = at(QStringLiteral("Kräuter.pro"));
        QCOMPARE(added.count(), 1);
        QCOMPARE(added.at(0).at(0).toString(), path);
        QCOMPARE(column(path, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                             "'sqlite_%'")),
                 QVariantList{"table1"});
        // In SQLite a NULL in a || chain makes the whole result NULL. The value "1::text"
        // therefore proves that the seven joined columns hold empty texts and not NULL, and that
        // the picture column is text, not a blob.
        QCOMPARE(column(path, QStringLiteral("SELECT ID || ':' || column1 || column2 || column3 || column4 || column5 || "
                                             "filename || bilder || ':' || typeof(bilder) FROM table1")),
                 QVariantList{"1::text"});
        QCOMPARE(editor.connectionName(), QStringLiteral("EditorConnection_") + path);
        QCOMPARE(editor.tableModel()->rowCount(), 1);
        QVERIFY(editor.findItemByPath(editor.editorRoot(), path));
        QVERIFY(organizerItem(editor, path));
        QCOMPARE(editor.form()->label_currentDatabase->toolTip(), QFileInfo(path).canonicalFilePath());
    }

    void newDatabaseNamesAreChecked_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("ampersand") << "a&b" << "Ungültiger Text";
        QTest::newRow("section sign") << "Teil §1" << "Ungültiger Text";
        QTest::newRow("dot") << "." << "Ungültiger Text";
        // The typed name has no ending; it collides because ".pro" is added before the check and
        // Alpha.pro is written at the start of each row.
        QTest::newRow("existing") << "Alpha" << "File exists!\n\nPlease choose another name.";
    }

    void newDatabaseNamesAreChecked()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        const QString alpha = writeDatabase(QStringLiteral("Alpha.pro"));
        const QByteArray before = ProFixture::fileBytes(alpha);
        Editor editor;
        QSignalSpy added(&editor, &Editor::signalEditor_databaseFileAdded);
        ScriptedPrompts prompts;
        prompts.expectInput(name).expectMessage(message);
        editor.newDatabaseButtonclicked();
        QCOMPARE(entriesOf(root()), QStringList{"Alpha.pro"});
        QCOMPARE(ProFixture::fileBytes(alpha), before);
        QCOMPARE(added.count(), 0);
    }

    // A new database is built beside its name: what lies under the name (here a link to a
    // device) stays, and nothing else is left.
    void failedNewDatabaseLeavesNoFile()
    {
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), at(QStringLiteral("Voll.pro"))));
        Editor editor;
        QSignalSpy added(&editor, &Editor::signalEditor_databaseFileAdded);
        ScriptedPrompts prompts;
        prompts.expectInput(QStringLiteral("Voll")).expectMessage(QStringLiteral("The database could not be created."));
        editor.newDatabaseButtonclicked();
        QVERIFY(prompts.shown().last().text.contains(QStringLiteral("es gibt schon eine Datei dieses Namens")));
        // Hidden and System are needed here: a temporary file may begin with a dot, and an entry
        // that leads to a device is listed just with System.
        QCOMPARE(QDir(root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden),
                 QStringList{"Voll.pro"});
        QVERIFY(QFileInfo(at(QStringLiteral("Voll.pro"))).isSymLink());
        QCOMPARE(added.count(), 0);
        QVERIFY(editor.connectionName().isEmpty());
    }

    // --- Number database ------------------------------------------------------------------------------

    void numberDatabase()
    {
        // Another database is open while the numbers are written. Comparing its bytes before and
        // after shows that the generator writes into its own file and not through the editor's
        // open connection.
        const QString other = writeDatabase(QStringLiteral("Alpha.pro"));
        Editor editor;
        QVERIFY(openInEditor(editor, other));
        const QByteArray otherBefore = ProFixture::fileBytes(other);
        Ui::Editor *form = editor.form();
        QCOMPARE(form->spinBox_numbers_end->maximum(), 10000000);
        form->lineEdit_db_name->setText(QStringLiteral("Raten"));
        form->spinBox_numbers_begin->setValue(1);
        form->spinBox_numbers_end->setValue(3);
        form->lineEdit_textPreNumber->setText(QStringLiteral("Rate"));
        QSignalSpy changed(&editor, &Editor::signalEditor_filesChanged);
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Generation successful."));
        form->pushButton_generiere->click();

        const QString path = at(QStringLiteral("Raten.pro"));
        // The range 1 to 3 gives three entries after the information row. Text, number and
        // following text are joined by blanks, so an empty last field leaves "Rate 1 " with a
        // blank at its end. ifnull keeps a NULL in column2 from wiping out the whole line and
        // tells it apart from the empty text in row 1.
        QCOMPARE(column(path, QStringLiteral("SELECT ID || '|' || column1 || '|' || ifnull(column2, 'NULL') FROM main")),
                 (QVariantList{"1||", "2|Rate 1 |NULL", "3|Rate 2 |NULL", "4|Rate 3 |NULL"}));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(editor.connectionName(), QStringLiteral("EditorConnection_") + path);
        QCOMPARE(editor.tableModel()->rowCount(), 4);
        QCOMPARE(ProFixture::fileBytes(other), otherBefore);

        // Apostrophes are kept; an existing file is replaced after a Yes, even when it is open.
        form->lineEdit_textPreNumber->setText(QStringLiteral("O'Neil"));
        form->lineEdit_textPostNumber->setText(QStringLiteral("kg"));
        form->spinBox_numbers_end->setValue(2);
        prompts.expectMessage(QStringLiteral("already exists"), QMessageBox::Yes)
            .expectMessage(QStringLiteral("Generation successful."));
        form->pushButton_generiere->click();
        // The range now ends at 2, so the replaced file holds two numbers. ID > 1 skips the
        // information row, which the row count of 3 below includes again.
        QCOMPARE(column(path, QStringLiteral("SELECT column1 FROM main WHERE ID > 1")),
                 (QVariantList{"O'Neil 1 kg", "O'Neil 2 kg"}));
        QCOMPARE(editor.tableModel()->rowCount(), 3);
    }

    void numberDatabaseInputsAreChecked_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("message");
        // A range needs at least two numbers: 5 to 5 is refused just as 9 to 2 is. The later rows
        // have a valid range, so the name alone causes their refusal.
        QTest::newRow("one number") << "Zahlen" << 5 << 5 << "Wrong range.";
        QTest::newRow("downwards") << "Zahlen" << 9 << 2 << "Wrong range.";
        QTest::newRow("no name") << "" << 1 << 3 << "Please type database name.";
        QTest::newRow("parent folder") << "../x" << 1 << 3 << "Ungültiger Text";
        QTest::newRow("subfolder") << "a/b" << 1 << 3 << "Ungültiger Text";
        QTest::newRow("dot dot") << ".." << 1 << 3 << "Ungültiger Text";
    }

    void numberDatabaseInputsAreChecked()
    {
        QFETCH(QString, name);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QString, message);
        Editor editor;
        Ui::Editor *form = editor.form();
        form->lineEdit_db_name->setText(name);
        form->spinBox_numbers_begin->setValue(first);
        form->spinBox_numbers_end->setValue(last);
        QSignalSpy computed(&editor, &Editor::signal_calculationOfNumbersReady);
        ScriptedPrompts prompts;
        prompts.expectMessage(message);
        form->pushButton_generiere->click();
        // The refusal has to come before the numbers are computed. The check of the data folder
        // below would show a file that "../x" had placed beside the database folder.
        QCOMPARE(computed.count(), 0);
        QCOMPARE(entriesOf(root()), QStringList());
        QCOMPARE(entriesOf(TestHome::dataFolder()), QStringList{"Databases"});

        // The writer refuses such names too, whoever calls it.
        if (name.contains(QLatin1Char('/'))) {
            prompts.expectMessage(QStringLiteral("Ungültiger Text"));
            editor.slot_NummernDatenbankBerechnen({QStringLiteral(" 1 ")}, name);
            QCOMPARE(entriesOf(TestHome::dataFolder()), QStringList{"Databases"});
        }
    }

    // The database a number database is to replace stays whole until the new one is written:
    // on a full disk, and when no database but a link to a device lies under the name.
    void failedNumberDatabaseKeepsWhatWasThere_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("full disk, an older database") << false;
        QTest::newRow("a link to a device") << true;
    }

    void failedNumberDatabaseKeepsWhatWasThere()
    {
        QFETCH(bool, link);
        const QString path = at(QStringLiteral("Voll.pro"));
        if (link)
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
        else
            writeDatabase(QStringLiteral("Voll.pro"));
        const QByteArray before = ProFixture::fileBytes(path);
        Editor editor;
        // A link to a device is no database that could be opened, so just the other row starts
        // with an open one. The same row alone is asked whether to overwrite.
        QVERIFY(link || openInEditor(editor, path));
        ScriptedPrompts prompts;
        if (!link)
            prompts.expectMessage(QStringLiteral("Do you want to overwrite?"), QMessageBox::Yes);
        prompts.expectMessage(link ? QStringLiteral("es gibt schon eine Datei dieses Namens")
                                   : QStringLiteral("die Datei ist zu groß"));
        {
            // The limit covers the writer's call alone and is lifted at the end of the block,
            // before results are read. 100 bytes is less than the smallest SQLite page of 512, so
            // not even the first page of the new database can be written.
            std::optional<FileSizeLimit> full;
            if (!link)
                full.emplace(100);
            editor.slot_NummernDatenbankBerechnen({QStringLiteral(" 1 "), QStringLiteral(" 2 ")}, QStringLiteral("Voll"));
        }
        QVERIFY(prompts.shown().last().text.startsWith(QStringLiteral("Generation failed. The database was not created.")));
        QCOMPARE(QDir(root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden),
                 QStringList{"Voll.pro"});
        QCOMPARE(QFileInfo(path).isSymLink(), link);
        QCOMPARE(ProFixture::fileBytes(path), before);
        // The database that was open is open again.
        QCOMPARE(editor.connectionName().isEmpty(), link);
    }

    void cancelledNumberDatabaseLeavesNoFile()
    {
        Editor editor;
        QSignalSpy changed(&editor, &Editor::signalEditor_filesChanged);
        // Queued ahead of the call that blocks; it runs when the writer first handles events and
        // finds the progress dialog among the editor's children. If there were none, nothing would
        // be cancelled and the expected message would not come.
        QTimer::singleShot(0, &editor, [&editor] {
            if (auto *progress = editor.findChild<QProgressDialog *>())
                progress->cancel();
        });
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Generation cancelled. The database was not created."));
        editor.slot_NummernDatenbankBerechnen({QStringLiteral(" 1 "), QStringLiteral(" 2 ")}, QStringLiteral("Abbruch"));
        QCOMPARE(entriesOf(root()), QStringList());
        QCOMPARE(changed.count(), 0);
        QVERIFY(editor.connectionName().isEmpty());
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here as well; without it the meta object would be missing when the test is linked.
QIVO_TEST_MAIN(TestEditorFiles)
#include "tst_editorfiles.moc"
