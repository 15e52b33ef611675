// Analysis templates: database selections with their picked entries stored and restored,
// focus and send texts, the names the stores refuse, and the pop-up menu.
#include "../databases/ProFixture.h"
#include "FifoProbe.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "analysis/core/AnalysisTemplates.h"
#include "app/core/AppPaths.h"
#include "mainwindow/Camera.h"
#include "mainwindow/CustomTextEdit.h"
#include "mainwindow/CameraForm.h"

#include <QApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

using AnalysisTemplates::Store;

namespace {

KlientStruct erika()
{
    KlientStruct client;
    client.nummer = 1;
    client.vorname = QStringLiteral("Erika");
    client.nachname = QStringLiteral("Muster");
    return client;
}

// The four databases have the same content: twenty entries, E0 to E19. The row IDs picked in the
// tests (3, 4 and 17) therefore lie within each of them, and picking two rows leaves a database
// partly selected.
void writeFixture()
{
    const QString root = AppPaths::ensureFolder(AppPaths::Folder::Databases);
    for (const char *name : {"A.pro", "B.pro", "C.pro", "D.pro"}) {
        QList<QStringList> entries;
        for (int i = 0; i < 20; ++i)
            entries << QStringList{QStringLiteral("E%1").arg(i), QString(), QString()};
        ProFixture::writeDatabase(root + QLatin1Char('/') + QString::fromLatin1(name), QStringLiteral("table1"), entries);
    }
}

// Searches the whole tree by exact text in column 0 and takes the first match. Without a match
// value(0) yields a null pointer, which the callers dereference at once, so the text must name an
// item that is in the tree.
QTreeWidgetItem *item(Camera *camera, const QString &text)
{
    return camera->form()->treeWidget->findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0);
}

// Takes the path from the item's Qt::UserRole data instead of building it from the folder, so
// comparisons use the exact form the tree holds. That matters because a plain path member of a
// template is matched by its literal form.
QString pathOf(Camera *camera, const QString &text)
{
    return item(camera, text)->data(0, Qt::UserRole).toString();
}

// Reads the store's file directly instead of through AnalysisTemplates::load(), so the tests check
// what really is on disk. A file that cannot be opened, broken JSON and a root that is no object
// all come back as an empty object.
QJsonObject fileObject(Store store)
{
    QFile file(AnalysisTemplates::filePath(store));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

std::unique_ptr<Camera> windowWithClient()
{
    auto camera = constructMainWindow();
    chooseClient(camera.get(), erika());
    return camera;
}

} // namespace

// Qt Test runs the private slots as test functions. A slot ending in _data supplies the rows for
// the slot of the same name, and init() runs before each test function and again before each of
// its rows.
class TestAnalysisTemplates : public QObject
{
    Q_OBJECT

private slots:
    // The databases are written after the reset so that they lie in the fresh home folder. Each
    // test builds its window afterwards and expects to find their items in the tree.
    void init()
    {
        TestHome::reset();
        skipFirstDataSet();
        writeFixture();
    }

    void databaseTemplateStoresAndRestoresTicksAndPicks()
    {
        const auto camera = windowWithClient();
        for (const char *name : {"A.pro", "B.pro", "C.pro"})
            item(camera.get(), QString::fromLatin1(name))->setCheckState(0, Qt::Checked);
        // The picks are given out of order on purpose: the file must list them ascending, as 3,
        // 17.
        camera->setAnalysisEntrySubset(pathOf(camera.get(), QStringLiteral("B.pro")), {17, 3});
        camera->applyAnalysisCheckedProPathsToTree();

        {
            ScriptedPrompts prompts;
            prompts.expectInput(QStringLiteral("Drei"), true, QStringLiteral("Bitte benennen Sie die Datenbankauswahl:"));
            camera->on_saveTemplateTriggered();
            QCOMPARE(prompts.shown().first().title, QStringLiteral("Name der Vorlage"));
            // The proposed name is the last component of the home directory's path.
            QCOMPARE(prompts.shown().first().initial, QDir::home().dirName());
        }
        // A template is an object keyed by position: "0" for A, "1" for B, "2" for C. A database
        // taken whole is a plain path string, one with picked entries an object with "path" and
        // "rowIds".
        const QJsonObject stored = fileObject(Store::Databases).value(QStringLiteral("Drei")).toObject();
        QCOMPARE(stored.keys(), (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
        QCOMPARE(stored.value(QStringLiteral("0")).toString(), pathOf(camera.get(), QStringLiteral("A.pro")));
        const QJsonObject picked = stored.value(QStringLiteral("1")).toObject();
        // The member with picks stores the canonical path, with links and dot segments resolved,
        // whereas the plain members keep the tree's path unchanged.
        QCOMPARE(picked.value(QStringLiteral("path")).toString(),
                 QFileInfo(pathOf(camera.get(), QStringLiteral("B.pro"))).canonicalFilePath());
        QCOMPARE(picked.value(QStringLiteral("rowIds")).toArray(), (QJsonArray{3, 17}));
        QCOMPARE(stored.value(QStringLiteral("2")).toString(), pathOf(camera.get(), QStringLiteral("C.pro")));

        // Another selection, then the template back: its ticks and picks return, D is unticked.
        camera->uncheckAllDatabasesInTree();
        // D is not in the template. Ticking it first shows that loading replaces the current
        // selection and does not merely add to it.
        item(camera.get(), QStringLiteral("D.pro"))->setCheckState(0, Qt::Checked);
        camera->on_templateChoosenToLoad(QStringLiteral("Drei"));
        QCOMPARE(item(camera.get(), QStringLiteral("A.pro"))->checkState(0), Qt::Checked);
        QTreeWidgetItem *b = item(camera.get(), QStringLiteral("B.pro"));
        QCOMPARE(b->checkState(0), Qt::PartiallyChecked);
        // Qt::UserRole + 1 holds the number of picked entries, here 2 for the rows 3 and 17.
        QCOMPARE(b->data(0, Qt::UserRole + 1).toInt(), 2);
        QCOMPARE(camera->analysisEntrySubset(pathOf(camera.get(), QStringLiteral("B.pro"))), (QSet<int>{3, 17}));
        QCOMPARE(item(camera.get(), QStringLiteral("C.pro"))->checkState(0), Qt::Checked);
        QCOMPARE(item(camera.get(), QStringLiteral("D.pro"))->checkState(0), Qt::Unchecked);
        // A and C are ticked and B is partly ticked. A partly ticked database counts as checked,
        // hence 3.
        QCOMPARE(camera->getAllCheckedProFiles().size(), 3);

        // A path member that differs only in its form does not match; a member with row IDs does.
        QJsonObject other;
        other.insert(QStringLiteral("0"), AppPaths::folder(AppPaths::Folder::Databases) + QStringLiteral("/./A.pro"));
        // The path goes up from the Databases folder and back into it, so it names the same C.pro
        // in another form. Of the row IDs 4, -1 and 2.5 just the 4 may survive: negative and
        // fractional values are dropped.
        other.insert(QStringLiteral("1"), QJsonObject{{QStringLiteral("path"), AppPaths::folder(AppPaths::Folder::Databases)
                                                                                    + QStringLiteral("/../Databases/C.pro")},
                                                      {QStringLiteral("rowIds"), QJsonArray{4, -1, 2.5}}});
        QJsonObject file = fileObject(Store::Databases);
        file.insert(QStringLiteral("Formen"), other);
        QVERIFY(AnalysisTemplates::write(Store::Databases, file, QStringLiteral("x")));
        camera->on_templateChoosenToLoad(QStringLiteral("Formen"));
        // A was still ticked from the template loaded before. Unchecked therefore shows both that
        // loading cleared it and that the "/./" form did not tick it again.
        QCOMPARE(item(camera.get(), QStringLiteral("A.pro"))->checkState(0), Qt::Unchecked);
        QCOMPARE(item(camera.get(), QStringLiteral("C.pro"))->checkState(0), Qt::PartiallyChecked);
        QCOMPARE(camera->analysisEntrySubset(pathOf(camera.get(), QStringLiteral("C.pro"))), QSet<int>{4});
    }

    void savingReplacesAndDeletingKeepsTheRest()
    {
        const auto camera = windowWithClient();
        item(camera.get(), QStringLiteral("A.pro"))->setCheckState(0, Qt::Checked);
        ScriptedPrompts prompts;
        // The answers are used up in this order by the three saves below. The third repeats the
        // first name, and no question about replacing is scripted.
        prompts.expectInput(QStringLiteral("Eins")).expectInput(QStringLiteral("Zwei")).expectInput(QStringLiteral("Eins"));
        camera->on_saveTemplateTriggered();
        camera->on_saveTemplateTriggered();
        item(camera.get(), QStringLiteral("B.pro"))->setCheckState(0, Qt::Checked);
        camera->on_saveTemplateTriggered();
        QCOMPARE(fileObject(Store::Databases).keys(), (QStringList{QStringLiteral("Eins"), QStringLiteral("Zwei")}));
        // The second save under "Eins" has A and B ticked, so the template holds two members. One
        // member would mean that the first version had been kept.
        QCOMPARE(fileObject(Store::Databases).value(QStringLiteral("Eins")).toObject().size(), 2);
        const QJsonObject before = fileObject(Store::Databases);
        // Deleting a name that is not stored must leave the whole object equal to what it was
        // before.
        camera->on_deleteTemplateTriggered(QStringLiteral("Gibt es nicht"));
        QCOMPARE(fileObject(Store::Databases), before);
        camera->on_deleteTemplateTriggered(QStringLiteral("Eins"));
        QCOMPARE(fileObject(Store::Databases).keys(), QStringList{QStringLiteral("Zwei")});
        // A name that is not stored loads nothing and says so in the log only.
        camera->on_templateChoosenToLoad(QStringLiteral("Eins"));
    }

    void refusedNames_data()
    {
        // The store travels through the data table as an int and is cast back to Store in the test
        // body.
        QTest::addColumn<int>("store");
        QTest::addColumn<bool>("refused");
        QTest::newRow("database template") << int(Store::Databases) << true;
        QTest::newRow("send-text template") << int(Store::SendTexts) << true;
        QTest::newRow("focus-text template") << int(Store::FocusTexts) << false;
    }
    void refusedNames()
    {
        QFETCH(int, store);
        QFETCH(bool, refused);
        const auto camera = windowWithClient();
        ScriptedPrompts prompts;
        // The slash is the character in question: two of the stores refuse it in a name, the focus
        // texts accept it.
        prompts.expectInput(QStringLiteral("Leber/Galle"));
        if (refused)
            prompts.expectMessage(QStringLiteral("Bitte nutzen Sie folgende Zeichen nicht"));
        // Each store has its own save slot. The database slot takes its content from the tree,
        // while the two text slots are handed the text to store.
        switch (Store(store)) {
        case Store::Databases:
            camera->on_saveTemplateTriggered();
            break;
        case Store::FocusTexts:
            camera->on_saveTemplateTriggeredFocus(QStringLiteral("Leber und Galle"));
            break;
        case Store::SendTexts:
            camera->on_saveTemplateTriggeredSenden(QStringLiteral("Leber und Galle"));
            break;
        }
        // A refused name must not reach the file, and an accepted one must be there. The
        // comparison with !refused covers both cases.
        QCOMPARE(fileObject(Store(store)).contains(QStringLiteral("Leber/Galle")), !refused);
    }

    void focusAndSendTexts()
    {
        const auto camera = windowWithClient();
        // 250 characters are more than the proposed name may take: the prompt offers the first
        // 100, while the stored text keeps its full length.
        const QString longText = QString(250, QLatin1Char('x'));
        {
            ScriptedPrompts prompts;
            prompts.expectInput(QStringLiteral("Lang"), true, QStringLiteral("Vorlage benennen"));
            camera->on_saveTemplateTriggeredFocus(longText);
            QCOMPARE(prompts.shown().first().initial, QString(100, QLatin1Char('x')));
        }
        QCOMPARE(fileObject(Store::FocusTexts).value(QStringLiteral("Lang")).toString(), longText);
        camera->form()->textEdit->setPlainText(QStringLiteral("Fokus: "));
        // setPlainText() leaves the cursor at the start. Without this move the template, which
        // goes in at the cursor, would land before "Fokus: ".
        camera->form()->textEdit->moveCursor(QTextCursor::End);
        camera->on_templateChoosenToLoadFocus(QStringLiteral("Lang"), camera->form()->textEdit);
        QCOMPARE(camera->form()->textEdit->toPlainText(), QStringLiteral("Fokus: ") + longText);
        camera->on_deleteTemplateTriggeredFocus(QStringLiteral("Lang"));
        QVERIFY(fileObject(Store::FocusTexts).isEmpty());

        QVERIFY(AnalysisTemplates::write(Store::SendTexts, {{QStringLiteral("Gruss"), QStringLiteral("Alles Gute")}},
                                         QStringLiteral("x")));
        CustomTextEdit cell;
        cell.setPlainText(QStringLiteral("Text: "));
        cell.moveCursor(QTextCursor::End);
        // A spy records just the signals emitted after its construction, so it has to exist before
        // the template is loaded.
        QSignalSpy lost(&cell, &CustomTextEdit::focusLost);
        camera->on_templateChoosenToLoadSenden(QStringLiteral("Gruss"), &cell);
        QCOMPARE(cell.toPlainText(), QStringLiteral("Text: Alles Gute"));
        // The cell is never shown and so cannot lose real keyboard focus. The one signal comes
        // from loading the template, which announces the changed text the way leaving the cell
        // would.
        QCOMPARE(lost.count(), 1);
        // A name missing from the store inserts nothing.
        camera->on_templateChoosenToLoadSenden(QStringLiteral("Fehlt"), &cell);
        QCOMPARE(cell.toPlainText(), QStringLiteral("Text: Alles Gute"));
    }

    // A template that cannot be written is reported with its file. A regular file stands where
    // the template folder goes.
    void aTemplateThatCannotBeWrittenIsReported()
    {
        const auto camera = windowWithClient();
        const QString folder = AppPaths::folder(AppPaths::Folder::Templates);
        // The directory has to go first, since a file cannot be created under a name a directory
        // still holds. The window is built before that, while the folder is still usable.
        QDir(folder).removeRecursively();
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ScriptedPrompts prompts;
        prompts.expectInput(QStringLiteral("Leber"), true, QStringLiteral("Vorlage benennen"))
            .expectMessage(QStringLiteral("Die Vorlage konnte nicht gespeichert werden."));
        camera->on_saveTemplateTriggeredFocus(QStringLiteral("Leber und Galle"));
        // The message shows the path with the platform's own separators, so the expected path is
        // converted the same way before the search.
        QVERIFY(prompts.shown().last().text.contains(
            QDir::toNativeSeparators(AnalysisTemplates::filePath(Store::FocusTexts))));
    }

    // A store's file that is there but is not read (a FIFO, a file past the settings limit)
    // reads as empty and is never replaced by a save: the templates in it are not lost.
    void aStoreNotReadIsNeverReplaced_data()
    {
        QTest::addColumn<int>("store");
        QTest::addColumn<bool>("fifo");
        // Two forms times three stores give six rows.
        for (const bool fifo : {true, false}) {
            const char *form = fifo ? "FIFO" : "übergroß";
            QTest::addRow("Datenbanken, %s", form) << int(Store::Databases) << fifo;
            QTest::addRow("Fokustexte, %s", form) << int(Store::FocusTexts) << fifo;
            QTest::addRow("Sendetexte, %s", form) << int(Store::SendTexts) << fifo;
        }
    }

    void aStoreNotReadIsNeverReplaced()
    {
        QFETCH(int, store);
        QFETCH(bool, fifo);
        const QString path = AnalysisTemplates::filePath(Store(store));
        // The path must be free before a FIFO can be created there, and its folder must exist for
        // either form.
        QFile::remove(path);
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Declared outside the branch so that the probe lives until the last check. It stays null
        // in the rows with the oversized file.
        std::unique_ptr<FifoProbe> probe;
        const qint64 size = 40LL * 1024 * 1024;
        if (fifo) {
            probe = std::make_unique<FifoProbe>(path);
            QVERIFY(probe->isValid());
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // resize() brings the file to 40 MiB, 41,943,040 bytes, without the test having to
            // write that much data.
            QVERIFY(file.resize(size));
        }
        QVERIFY(AnalysisTemplates::load(Store(store)).isEmpty());
        QString error;
        // The write has to fail although the new object itself is valid: what counts is the state
        // of the file already there. The error text must name that file.
        QVERIFY(!AnalysisTemplates::write(Store(store), {{QStringLiteral("Neu"), QStringLiteral("Text")}},
                                          QStringLiteral("Couldn't open save file."), &error));
        QVERIFY(error.contains(QDir::toNativeSeparators(path)));
        const QFileInfo info(path);
        // The conditional binds more loosely than &&, so a FIFO must still exist and still not be
        // a regular file, while the large file must have kept its size.
        QVERIFY(fifo ? info.exists() && !info.isFile() : info.size() == size);
        // Opening a FIFO for reading normally blocks until a writer appears. The store must
        // therefore recognise it without opening it, or the program could hang.
        if (probe)
            QVERIFY(!probe->wasOpened());
    }

    void theMenuOffersNamesSaveAndDelete()
    {
        const auto camera = windowWithClient();
        // "Zwei" is passed first, but QJsonObject keeps its keys sorted, so the menu is expected
        // to offer "Eins" before "Zwei".
        QVERIFY(AnalysisTemplates::write(Store::FocusTexts,
                                         {{QStringLiteral("Zwei"), QStringLiteral("zwei")}, {QStringLiteral("Eins"), QStringLiteral("eins")}},
                                         QStringLiteral("x")));
        camera->form()->textEdit->clear();
        // Done before the click, since click() has no effect on a disabled button.
        camera->applyAnalysisUiPolicy(AnalysisForm::Radionic, AnalysisStep::Configuration);
        QStringList entries;
        QStringList deletions;
        // The click below does not return while the menu is open. The timer must therefore be set
        // beforehand; it fires inside the menu's event loop and works the menu from there.
        QTimer::singleShot(0, this, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (QAction *action : menu->actions())
                entries << action->text();
            // The last entry, "Vorlage löschen", carries a submenu with one action for each stored
            // name.
            for (QAction *action : menu->actions().last()->menu()->actions())
                deletions << action->text();
            // trigger() runs the action without closing the menu. The close() after it ends the
            // menu's event loop and lets click() return.
            menu->actions().first()->trigger();
            menu->close();
        });
        camera->form()->pushButton_vorlageFocus->click();
        QCOMPARE(entries, (QStringList{QStringLiteral("Eins"), QStringLiteral("Zwei"), QStringLiteral("- - - - - - - - -"),
                                       QStringLiteral("Vorlage speichern"), QStringLiteral("Vorlage löschen")}));
        QCOMPARE(deletions, (QStringList{QStringLiteral("Eins"), QStringLiteral("Zwei")}));
        // The editor was cleared before, so it holds exactly the text of the first entry, "Eins".
        QCOMPARE(camera->form()->textEdit->toPlainText(), QStringLiteral("eins"));
    }

    void treeTicksByNameAndPath()
    {
        const auto camera = windowWithClient();
        QTreeWidgetItem *root = camera->form()->treeWidget->invisibleRootItem();
        // The return value tells whether an item was found. Names are compared with case, so
        // "b.pro" finds nothing.
        QVERIFY(camera->checkItemInTree(root, QStringLiteral("B.pro")));
        QVERIFY(!camera->checkItemInTree(root, QStringLiteral("b.pro")));
        QCOMPARE(item(camera.get(), QStringLiteral("B.pro"))->checkState(0), Qt::Checked);
        // Unlike a plain path member in a template, this lookup accepts another form of the same
        // path: "/../Databases/C.pro" still finds C.
        QVERIFY(camera->checkItemInTreeByProPath(root, AppPaths::folder(AppPaths::Folder::Databases)
                                                           + QStringLiteral("/../Databases/C.pro")));
        QCOMPARE(item(camera.get(), QStringLiteral("C.pro"))->checkState(0), Qt::Checked);
        // An empty path and a path no item stands for both return false.
        QVERIFY(!camera->checkItemInTreeByProPath(root, QString()));
        QVERIFY(!camera->checkItemInTreeByProPath(root, QStringLiteral("/nirgends/X.pro")));
        // Starting at the invisible root reaches the top-level items and what lies beneath them.
        camera->checkProItemsRecursive(root, Qt::Unchecked);
        QCOMPARE(item(camera.get(), QStringLiteral("B.pro"))->checkState(0), Qt::Unchecked);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included at the
// end, after the class definition it refers to.
QIVO_TEST_MAIN(TestAnalysisTemplates)
#include "tst_analysistemplates.moc"
