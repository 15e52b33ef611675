// The pool dialog of the database layer with its database browser: the tree and the file-name
// filter, the content search with its progress dialog, chooser and take-over, editing the pool,
// and the panel button that opens the dialog and keeps or clears the drawn results.
#include "TestMain.h"

#include "DbLayerFixture.h"
#include "DialogAnswerer.h"
#include "ScriptedPrompts.h"

#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/DbLayerSelectDialog.h"
#include "imageanalysis/core/DbLayerDatabaseBrowser.h"
#include "imageanalysis/core/DbLayerReadConnection.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QBuffer>
#include <QCheckBox>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

using DbLayerFixture::Row;

namespace {

// Fixtures are written below the same folder the dialog browses, so paths built here can be
// compared as plain strings with those in the tree and the pool.
QString root()
{
    return DbLayerDatabaseBrowser::defaultRoot();
}

// Joins with a slash and normalises nothing, so the relative part must be spelled as on disk,
// "Sub/Foo.PRO" with its capitals.
QString db(const QString &relative)
{
    return root() + QLatin1Char('/') + relative;
}

DbLayerPoolEntry poolEntry(const QString &path, const QString &name, int resultCount)
{
    return DbLayerPoolEntry{path, name, resultCount};
}

QStringList poolPaths(const QList<DbLayerPoolEntry> &pool)
{
    QStringList paths;
    for (const DbLayerPoolEntry &entry : pool)
        paths.append(entry.path);
    return paths;
}

QTreeWidget *treeOf(QWidget *dialog)
{
    return dialog->findChild<QTreeWidget *>(QStringLiteral("tree_dlgDbSelect"));
}

QListWidget *poolListOf(QWidget *dialog)
{
    return dialog->findChild<QListWidget *>(QStringLiteral("listWidget_dlgDbPool"));
}

QPushButton *buttonOf(QWidget *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(QString::fromLatin1(name));
}

QTreeWidgetItem *itemWithPath(QTreeWidget *tree, const QString &path)
{
    // The comparison is on the stored path string, not on the file behind it: the symbolic link is
    // found under its own path, not under its target's. Items without a path read as an empty
    // string, so an empty path would match the first of those.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toString() == path)
            return *it;
    }
    return nullptr;
}

QTreeWidgetItem *itemWithText(QTreeWidget *tree, const QString &text)
{
    // Takes the first match at any depth. "x.pro" occurs twice in the full tree, so this suits
    // only texts that are unique there, such as "Sub"; itemWithPath() tells the two files apart.
    const QList<QTreeWidgetItem *> items = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return items.isEmpty() ? nullptr : items.first();
}

void selectDatabase(QWidget *dialog, const QString &path)
{
    QTreeWidgetItem *item = itemWithPath(treeOf(dialog), path);
    // A failed check leaves only this helper. The calling test runs on, but is already marked as
    // failed.
    QVERIFY2(item, qPrintable(path));
    // Making a selectable item current also selects it, which is what drives the preview and the
    // add button.
    treeOf(dialog)->setCurrentItem(item);
}

// Text and path of every item, one line each, indented by depth.
QStringList outline(QTreeWidget *tree)
{
    QStringList lines;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // Depth is the number of ancestors: x.pro inside Sub has two, Sub and the root, and is
        // indented by four blanks.
        int depth = 0;
        for (QTreeWidgetItem *parent = (*it)->parent(); parent; parent = parent->parent())
            ++depth;
        // A role that is not set differs from one that is set but empty. The root and the filter's
        // heading print their text alone, while a folder prints "Leer = " with nothing behind it.
        const QVariant path = (*it)->data(0, Qt::UserRole);
        QString line = QString(depth * 2, QLatin1Char(' ')) + (*it)->text(0);
        if (path.isValid())
            line += QStringLiteral(" = ")
                    + (path.toString().isEmpty() ? QString() : QDir(root()).relativeFilePath(path.toString()));
        lines.append(line);
    }
    return lines;
}

// Types the text into the search field and clicks the button.
void search(QWidget *dialog, const QString &text, const char *button)
{
    // The text must be set before the click, since the button works on the field's content. For a
    // content search the click returns only after the progress dialog and the chooser are gone, so
    // callers can check the pool directly afterwards.
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_dlgDbSearch"))->setText(text);
    buttonOf(dialog, button)->click();
}

QList<QCheckBox *> chooserBoxes(QDialog *chooser)
{
    // The order of this list defines the positions that chooseHits() unticks.
    return chooser->findChildren<QCheckBox *>();
}

// A chooser answer that records the offered paths, unticks those at the given positions and
// clicks the button.
std::function<void(QDialog *)> chooseHits(QStringList *offered, const QList<int> &untick, const QString &button)
{
    // The answer runs later, inside the search, so the list behind the pointer has to outlive it;
    // positions and button text are copied. Paths are appended, never cleared, so a caller that
    // reads the list after a further search must empty it first.
    return [offered, untick, button](QDialog *chooser) {
        const QList<QCheckBox *> boxes = chooserBoxes(chooser);
        for (QCheckBox *box : boxes) {
            // Every hit starts out ticked, so accepting without a change takes them all. The tool
            // tip carries the full path because two hits can share a file name.
            QVERIFY(box->isChecked());
            QCOMPARE(box->toolTip(), box->property("dbPath").toString());
            offered->append(box->property("dbPath").toString());
        }
        // Unticking comes after recording, so the list also holds the hits that are dropped: with
        // {0} and two hits, the one taken over is offered.at(1).
        for (int index : untick)
            boxes.at(index)->setChecked(false);
        QVERIFY(DialogAnswerer::clickButtonIn(chooser, button));
    };
}

QList<QDialog *> openDialogsBelow(QWidget *owner)
{
    // Searches all levels and also finds hidden dialogs, so an empty result means that they were
    // deleted, not merely closed.
    return owner->findChildren<QDialog *>();
}

} // namespace

// The databases are written once in initTestCase() and only read afterwards, so the tests do not
// depend on each other's order. Each one builds its own dialog or module and with it its own pool.
class TestDbLayerDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void treeAndFileNameFilter_data();
    void treeAndFileNameFilter();
    void returnInTheSearchFieldFiltersAndAccepts();
    void contentSearchOutcomes_data();
    void contentSearchOutcomes();
    void progressDialogCancels_data();
    void progressDialogCancels();
    void searchHitsTakeOver();
    void editingThePool();
    void panelButtonKeepsOrClearsResults_data();
    void panelButtonKeepsOrClearsResults();
};

void TestDbLayerDialogs::initTestCase()
{
    // The two plants sit in separate rows and "Geheimwort" only in the information row. The
    // content search must join words neither across rows nor with that extra row.
    DbLayerFixture::writeTable(db("x.pro"), QStringLiteral("main"),
                               {{0, QStringLiteral("Calendula"), QString(), QString(), {}},
                                {0, QStringLiteral("Arnica"), QStringLiteral("Prellungen"), QString(), {}}},
                               QStringLiteral("Infozeile Geheimwort"));
    // Shares its file name with the database in the root and also contains Arnica, which makes two
    // hits that only their paths tell apart.
    DbLayerFixture::writeNamed(db("Sub/x.pro"), {QStringLiteral("Arnica montana")});
    // Collects the awkward cases in one file: a capital extension, a quote in the table name, an
    // entry named NULL and a name padded with blanks. The preview is expected to drop the NULL and
    // trim the padding.
    DbLayerFixture::writeTable(db("Sub/Foo.PRO"), QStringLiteral("a\"b"),
                               {{0, QStringLiteral("Lavendel"), QStringLiteral("Schlaf"), QString(), {}},
                                {0, QStringLiteral("NULL"), QString(), QString(), {}},
                                {0, QStringLiteral("  Melisse "), QString(), QString(), {}}});
    DbLayerFixture::writeNamed(db("Alpha.pro"), {QStringLiteral("Kamille")});
    // The link is a second path to Foo.PRO. The tree and the search treat it as a database of its
    // own, bringing the total to five, while the pool recognises it as the same file.
    QVERIFY(QFile::link(db("Sub/Foo.PRO"), db("Verweis.pro")));
    // An empty folder still appears in the tree, whereas the text file below must appear nowhere.
    QVERIFY(QDir().mkpath(db("Leer")));
    ProFixture::writeBytes(db("notiz.txt"), "keine Datenbank");
}

void TestDbLayerDialogs::treeAndFileNameFilter_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("tree");

    const QString hits = QStringLiteral("Treffer in der Suche:");
    QTest::newRow("asterisk lists all")
        << "*"
        << QStringList{hits, "  Alpha.pro = Alpha.pro", "  Foo.PRO = Sub/Foo.PRO", "  Verweis.pro = Verweis.pro",
                       "  x.pro = x.pro", "  x.pro = Sub/x.pro"};
    // The blanks around the pattern are ignored. Both files are listed by bare name, the one in
    // the root first.
    QTest::newRow("same name in two folders") << " x.pro " << QStringList{hits, "  x.pro = x.pro", "  x.pro = Sub/x.pro"};
    // A part of the name is enough and case does not matter: "foo" finds Foo.PRO.
    QTest::newRow("capital extension") << "foo" << QStringList{hits, "  Foo.PRO = Sub/Foo.PRO"};
    // Without a match the tree is entirely empty; even the heading is missing.
    QTest::newRow("nothing matches") << "zzz*" << QStringList{};
}

// The full tree, then the filter's flat list; clearing the field brings the full tree back.
void TestDbLayerDialogs::treeAndFileNameFilter()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, tree);

    DbLayerSelectDialog dialog({}, 3);
    QTreeWidget *view = treeOf(&dialog);
    // Within a folder the subfolders come before the files. The empty folder is listed, the text
    // file is not.
    const QStringList fullTree{root(),         "  Leer = ",          "  Sub = ",
                               "    Foo.PRO = Sub/Foo.PRO",  "    x.pro = Sub/x.pro", "  Alpha.pro = Alpha.pro",
                               "  Verweis.pro = Verweis.pro", "  x.pro = x.pro"};
    // The root's text is the folder path; its own path role is not set.
    QCOMPARE(outline(view), fullTree);
    QVERIFY(view->selectedItems().isEmpty());
    // Folders are enabled but not selectable, so they can be opened but never become the selection
    // that gets added.
    QCOMPARE(view->topLevelItem(0)->flags(), Qt::ItemIsEnabled);
    QCOMPARE(itemWithText(view, "Sub")->flags(), Qt::ItemIsEnabled);
    QCOMPARE(itemWithText(view, "Alpha.pro")->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);

    search(&dialog, pattern, "btn_dlgDbFilter");
    QCOMPARE(outline(view), tree);
    QVERIFY(view->selectedItems().isEmpty());

    // Filtering again filters the index of the full tree, not the shown result.
    search(&dialog, QStringLiteral("alpha"), "btn_dlgDbFilter");
    // The "zzz*" row makes the difference here: it leaves an empty tree, in which a filter on the
    // shown items could not find Alpha.pro.
    QCOMPARE(view->topLevelItem(0)->childCount(), 1);

    // Two ways lead back to the full tree: this button, which also empties the field, and emptying
    // the field directly, as done further down without any click.
    buttonOf(&dialog, "btn_dlgDbClearFilter")->click();
    QVERIFY(dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_dlgDbSearch"))->text().isEmpty());
    QCOMPARE(outline(view).size(), fullTree.size());
    search(&dialog, pattern, "btn_dlgDbFilter");
    dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_dlgDbSearch"))->clear();
    QCOMPARE(outline(view).size(), fullTree.size());
}

// Return applies the filter; the field passes the key on to "Fertig", the default button.
void TestDbLayerDialogs::returnInTheSearchFieldFiltersAndAccepts()
{
    // The pool starts with one entry so that the last check can show that Return adds nothing from
    // the filtered list.
    DbLayerSelectDialog dialog({poolEntry(db("x.pro"), "x", 3)}, 3);
    DialogAnswerer answers;
    // Queued before exec(), which blocks until the dialog is closed.
    answers.answer([](QDialog *shown) {
        auto *field = shown->findChild<QLineEdit *>(QStringLiteral("lineEdit_dlgDbSearch"));
        field->setText(QStringLiteral("alpha"));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    // The dialog object outlives its closing, so the filtered tree can still be read and shows
    // that the filter ran before the accept.
    QCOMPARE(outline(treeOf(&dialog)), (QStringList{"Treffer in der Suche:", "  Alpha.pro = Alpha.pro"}));
    QCOMPARE(poolPaths(dialog.pool()), QStringList{db("x.pro")});
}

void TestDbLayerDialogs::contentSearchOutcomes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("hits");

    // Blanks at the ends are removed before the length is checked: three blanks count as empty,
    // and "   a" counts as one character, not four.
    QTest::newRow("empty") << "   " << "Bitte geben Sie einen Suchbegriff ein." << QStringList{};
    QTest::newRow("blanks and a letter") << "   a" << "Die Suche sollte mindestens 3 Zeichen enthalten." << QStringList{};
    // Both words occur in x.pro, but in different rows; a hit needs all of them in one row.
    QTest::newRow("words over two rows")
        << "Calendula Arnica" << "Keine Datenbank enthält die gesuchte Zeichenkette." << QStringList{};
    QTest::newRow("information row") << "Geheimwort" << "Keine Datenbank enthält die gesuchte Zeichenkette."
                                     << QStringList{};
    // The file name counts towards each row: "Calendula" comes from the row and "x.pro" from the
    // name.
    QTest::newRow("one row and the file name") << "Calendula x.pro" << QString() << QStringList{"x.pro"};
    // Lower case finds "Melisse" inside the quoted table, once through the file and once through
    // the link, since the search does not merge the two.
    QTest::newRow("table name needing quotes, symbolic link") << "melisse" << QString()
                                                             << QStringList{"Sub/Foo.PRO", "Verweis.pro"};
    // Expected paths are in sorted order, where the capital S of "Sub/x.pro" comes before the
    // small x.
    QTest::newRow("two x.pro") << "arnica" << QString() << QStringList{"Sub/x.pro", "x.pro"};
}

// Messages go through the prompt seam; hits are offered in the chooser, here rejected, so
// nothing is handed over. No connection and no window outlives the search.
void TestDbLayerDialogs::contentSearchOutcomes()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QStringList, hits);

    DbLayerSelectDialog dialog({}, 3);
    // Taken after the dialog is built, so the comparison at the end concerns only connections
    // opened by the search.
    const QStringList connections = QSqlDatabase::connectionNames();
    ScriptedPrompts prompts;
    // A row expects either a message or a chooser, so just one of the two is scripted.
    if (!message.isEmpty())
        prompts.expectMessage(message);
    DialogAnswerer answers;
    QStringList offered;
    if (!hits.isEmpty())
        answers.answer(chooseHits(&offered, {}, QStringLiteral("Abbrechen")));

    search(&dialog, text, "btn_dlgDbSearch");
    if (!message.isEmpty())
        QCOMPARE(prompts.shown().constLast().title, QStringLiteral("Datenbanksuche"));
    for (QString &path : offered)
        path = QDir(root()).relativeFilePath(path);
    // Sorted because the order in which the chooser offers its hits is not part of this test.
    offered.sort();
    QCOMPARE(offered, hits);
    if (!hits.isEmpty())
        QCOMPARE(answers.shownTitles(), QStringList{"Datenbanksuche"});
    QVERIFY(dialog.pool().isEmpty());
    QVERIFY(openDialogsBelow(&dialog).isEmpty());
    QCOMPARE(QSqlDatabase::connectionNames(), connections);
}

void TestDbLayerDialogs::progressDialogCancels_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Abbruch") << "Abbruch";
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("window closed") << "close";
}

// Every way out of the progress dialog ends the search at once: no chooser (the answerer would
// fail on it), no message, nothing handed over.
void TestDbLayerDialogs::progressDialogCancels()
{
    QFETCH(QString, how);

    DbLayerSelectDialog dialog({}, 3);
    ScriptedPrompts prompts;
    DialogAnswerer answers;
    bool seen = false;
    // Armed before the search because the click below does not return until the search is over.
    // The timer fires once events are processed during it, while the first database is still
    // pending: value 0 and "1 von 5".
    QTimer::singleShot(0, &dialog, [&] {
        const QList<QDialog *> open = openDialogsBelow(&dialog);
        QCOMPARE(open.size(), 1);
        QDialog *progress = open.first();
        QVERIFY(progress->isVisible() && progress->isModal());
        QCOMPARE(progress->windowTitle(), QStringLiteral("Datenbanksuche"));
        // The five databases include the link; the text file and the empty folder are not counted.
        QCOMPARE(progress->findChild<QProgressBar *>()->maximum(), 5);
        QCOMPARE(progress->findChild<QProgressBar *>()->value(), 0);
        QVERIFY(progress->findChildren<QLabel *>().first()->text().startsWith(QStringLiteral("Datenbank 1 von 5")));
        // Set only after the checks above. A failed check leaves just this lambda, and the flag,
        // still false, then fails the test outside.
        seen = true;
        if (how == QLatin1String("Abbruch"))
            QVERIFY(DialogAnswerer::clickButtonIn(progress, how));
        else if (how == QLatin1String("Esc"))
            QTest::keyClick(progress, Qt::Key_Escape);
        else
            progress->close();
    });
    // Three letters are just enough for a search, and "pro" occurs in every database's file name.
    // A search that ran on despite the cancel would therefore have hits to offer.
    search(&dialog, QStringLiteral("pro"), "btn_dlgDbSearch");
    QVERIFY(seen);
    QVERIFY(dialog.pool().isEmpty());
    QVERIFY(openDialogsBelow(&dialog).isEmpty());
    QVERIFY(prompts.shown().isEmpty());
}

// The hits the practitioner keeps: added without a question into an empty pool; otherwise
// kept and added, or put in place of the pool, or nothing on "Abbrechen" and Esc.
void TestDbLayerDialogs::searchHitsTakeOver()
{
    DbLayerSelectDialog dialog({}, 4);
    ScriptedPrompts prompts;
    DialogAnswerer answers;
    QStringList offered;
    const QString question = QStringLiteral("Im Pool sind bereits Datenbanken ausgewählt.");

    // No question is scripted here, because an empty pool takes the hits directly.
    answers.answer(chooseHits(&offered, {}, QStringLiteral("Übernehmen")));
    search(&dialog, QStringLiteral("arnica"), "btn_dlgDbSearch");
    QCOMPARE(offered.size(), 2);
    QCOMPARE(poolPaths(dialog.pool()), offered);
    // New entries get the count passed to the dialog's constructor.
    QCOMPARE(dialog.pool().at(0).resultCount, 4);
    QCOMPARE(poolListOf(&dialog)->count(), 2);
    // Copied because the recording list is cleared and refilled by the following searches.
    const QStringList hits = offered;

    // Hits all in the pool, kept and added: the pool stays.
    offered.clear();
    answers.answer(chooseHits(&offered, {}, QStringLiteral("Übernehmen")));
    prompts.expectMessageChoosing(question, QStringLiteral("Beibehalten und hinzufügen"));
    search(&dialog, QStringLiteral("arnica"), "btn_dlgDbSearch");
    // Paths already in the pool are skipped rather than added twice, so the two entries keep their
    // number and order.
    QCOMPARE(poolPaths(dialog.pool()), hits);
    QCOMPARE(prompts.shown().constLast().buttons,
             (QStringList{"Beibehalten und hinzufügen", "Ersetzen", "Abbrechen"}));
    QCOMPARE(prompts.shown().constLast().icon, QMessageBox::Question);

    // Kept and added: the new hits come after the old entries.
    offered.clear();
    answers.answer(chooseHits(&offered, {}, QStringLiteral("Übernehmen")));
    prompts.expectMessageChoosing(question, QStringLiteral("Beibehalten und hinzufügen"));
    search(&dialog, QStringLiteral("Kamille"), "btn_dlgDbSearch");
    QCOMPARE(poolPaths(dialog.pool()), hits + QStringList{db("Alpha.pro")});

    // "Ersetzen" keeps exactly the ticked hits.
    offered.clear();
    // Two hits are offered and the first is unticked, so one remains to replace the three entries
    // now in the pool.
    answers.answer(chooseHits(&offered, {0}, QStringLiteral("Übernehmen")));
    prompts.expectMessageChoosing(question, QStringLiteral("Ersetzen"));
    search(&dialog, QStringLiteral("arnica"), "btn_dlgDbSearch");
    QCOMPARE(poolPaths(dialog.pool()), QStringList{offered.at(1)});
    QCOMPARE(poolListOf(&dialog)->count(), 1);
    const QStringList kept = poolPaths(dialog.pool());

    // The question answered "Abbrechen" or closed, the chooser rejected or emptied: no change.
    answers.answer(chooseHits(&offered, {}, QStringLiteral("Übernehmen")));
    // From here on the recorded paths are no longer read, so the list is not cleared between the
    // searches.
    prompts.expectMessageChoosing(question, QStringLiteral("Abbrechen"));
    search(&dialog, QStringLiteral("Kamille"), "btn_dlgDbSearch");
    answers.answer(chooseHits(&offered, {}, QStringLiteral("Übernehmen")));
    // Closing the question without a button counts as "Abbrechen".
    prompts.expectMessageClosed(question);
    search(&dialog, QStringLiteral("Kamille"), "btn_dlgDbSearch");
    // A rejected chooser ends the search before the question about the pool, so no message is
    // scripted.
    answers.reject();
    search(&dialog, QStringLiteral("Kamille"), "btn_dlgDbSearch");
    // "Kamille" has a single hit, so unticking position 0 leaves nothing. Accepting an empty
    // choice asks no question and does not clear the pool.
    answers.answer(chooseHits(&offered, {0}, QStringLiteral("Übernehmen")));
    search(&dialog, QStringLiteral("Kamille"), "btn_dlgDbSearch");
    QCOMPARE(poolPaths(dialog.pool()), kept);
    // Nothing left over means that each scripted question and chooser really appeared; otherwise
    // an unchanged pool would prove little.
    QCOMPARE(prompts.pending(), 0);
    QCOMPARE(answers.pending(), 0);
    QVERIFY(openDialogsBelow(&dialog).isEmpty());
}

void TestDbLayerDialogs::editingThePool()
{
    // The entries cover a file that does not exist and a name unlike the file's. Their count of 7
    // differs from the dialog's 5, which shows that opening the dialog rewrites no entry.
    const QList<DbLayerPoolEntry> given{poolEntry(QStringLiteral("/nirgends/weg.pro"), "Weg", 7),
                                        poolEntry(db("x.pro"), "Eigener Name", 7),
                                        poolEntry(db("Alpha.pro"), "A", 7)};
    DbLayerSelectDialog dialog(given, 5);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Datenbanken hinzufügen / entfernen"));
    QListWidget *list = poolListOf(&dialog);
    QPushButton *add = buttonOf(&dialog, "btn_dlgDbAdd");
    QPushButton *remove = buttonOf(&dialog, "btn_dlgDbRemove");
    auto *preview = dialog.findChild<QTextEdit *>(QStringLiteral("textEdit_dlgDbEntries"));
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(1)->text(), QStringLiteral("Eigener Name"));
    QCOMPARE(list->item(0)->data(Qt::UserRole).toString(), QStringLiteral("/nirgends/weg.pro"));
    QCOMPARE(list->item(0)->toolTip(), QStringLiteral("/nirgends/weg.pro"));
    // Before the first change of selection the button is enabled, so the click below does reach
    // the dialog with nothing selected.
    QVERIFY(add->isEnabled());
    QVERIFY(preview->toPlainText().isEmpty());

    // Nothing selected: nothing added.
    add->click();
    QCOMPARE(dialog.pool(), given);

    // A selected database shows its entry names and is added with its path below the root as
    // name and the dialog's count.
    const auto previewCounter = [] {
        // Asking for a name uses up a number, and the part behind the underscore is that number.
        // If the first call yields n, one preview takes n + 1 and the next call yields n + 2.
        return DbLayerReadConnection::nextName(QStringLiteral("DbLayerSelectPreview_")).section(QLatin1Char('_'), 1).toInt();
    };
    const int counter = previewCounter();
    selectDatabase(&dialog, db("Sub/Foo.PRO"));
    QCOMPARE(preview->toPlainText(), QStringLiteral("Lavendel\nMelisse"));
    // A difference of two therefore means that selecting the database opened exactly one preview
    // connection; a second would make it three.
    QCOMPARE(previewCounter(), counter + 2);
    add->click();
    QCOMPARE(dialog.pool().size(), 4);
    // The name is the path below the root without the extension, so files of the same name in
    // different folders stay distinguishable in the list.
    QCOMPARE(dialog.pool().last(), poolEntry(db("Sub/Foo.PRO"), "Sub/Foo", 5));
    QCOMPARE(list->currentRow(), 3);
    QCOMPARE(list->item(3)->text(), QStringLiteral("Sub/Foo"));

    // Added twice: one entry, its row made current.
    list->setCurrentRow(0);
    // The current row was moved away first, so that its jump back to row 3 can be seen.
    add->click();
    QCOMPARE(dialog.pool().size(), 4);
    QCOMPARE(list->currentRow(), 3);

    // A symbolic link to a pooled file adds nothing and leaves the current row.
    list->setCurrentRow(1);
    // The link's path is not in the pool, so comparing path strings alone would let it in as a
    // fifth entry.
    selectDatabase(&dialog, db("Verweis.pro"));
    add->click();
    QCOMPARE(dialog.pool().size(), 4);
    QCOMPARE(list->currentRow(), 1);

    // A double click adds a database, never a folder.
    QTreeWidget *tree = treeOf(&dialog);
    // The signal is emitted directly, which needs neither a visible window nor a mouse position.
    emit tree->itemDoubleClicked(itemWithText(tree, "Sub"), 0);
    QCOMPARE(dialog.pool().size(), 4);
    QTreeWidgetItem *subX = itemWithPath(tree, db("Sub/x.pro"));
    // A real double click selects the item first, so the test does the same before it emits the
    // signal.
    tree->setCurrentItem(subX);
    emit tree->itemDoubleClicked(subX, 0);
    QCOMPARE(dialog.pool().last(), poolEntry(db("Sub/x.pro"), "Sub/x", 5));

    // Removing takes the current row; without one nothing happens.
    list->setCurrentRow(0);
    // Row 0 is the entry whose file is missing; it can be removed like the others, taking the pool
    // from five to four.
    remove->click();
    QCOMPARE(dialog.pool().first().name, QStringLiteral("Eigener Name"));
    QCOMPARE(list->count(), 4);
    list->setCurrentRow(-1);
    remove->click();
    QCOMPARE(dialog.pool().size(), 4);

    // No selection: adding is disabled and the preview empty.
    tree->clearSelection();
    // Clearing the selection leaves the current item as it is, so button and preview must follow
    // the selection, not the current item.
    QVERIFY(!add->isEnabled());
    QVERIFY(preview->toPlainText().isEmpty());
}

void TestDbLayerDialogs::panelButtonKeepsOrClearsResults_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QStringList>("pool");
    QTest::addColumn<bool>("resultsKept");

    // The starting order of the pool is a, b, c; the rows state the order expected after the
    // dialog.
    const QString a = db("x.pro"), b = db("Alpha.pro"), c = db("Sub/Foo.PRO");
    QTest::newRow("unchanged") << "" << true << QStringList{a, b, c} << true;
    // Removing a and adding it again puts it last. The order changes but the set of databases does
    // not, so the results stay.
    QTest::newRow("reordered") << "reorder" << true << QStringList{b, c, a} << true;
    QTest::newRow("one added") << "add" << true << QStringList{a, b, c, db("Sub/x.pro")} << false;
    QTest::newRow("one removed") << "remove" << true << QStringList{b, c} << false;
    // Here the entry is removed inside the dialog, but leaving by the reject button discards the
    // edit.
    QTest::newRow("cancelled") << "remove" << false << QStringList{a, b, c} << true;
}

// The panel's button runs the dialog on the module's pool. Only "Fertig" takes the edited pool;
// the drawn results and the overlay positions go only when the pool's databases changed.
void TestDbLayerDialogs::panelButtonKeepsOrClearsResults()
{
    QFETCH(QString, change);
    QFETCH(bool, accept);
    QFETCH(QStringList, pool);
    QFETCH(bool, resultsKept);

    // The analysis view of a three-region template in the database mode.
    BildanalyseModul module(0, nullptr);
    // A reference into the module: the picture and the regions set below become the module's own
    // template.
    RadbildData &data = module.templateData();
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(qRgb(200, 200, 200));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    data.imageData = png.toBase64();
    for (int i = 0; i < 3; ++i) {
        RegionData region;
        // The points lie at x = 20, 50 and 80, y = 40, all inside the 120 by 80 picture.
        region.geometry = {QPointF(20 + 30 * i, 40)};
        region.label = QStringLiteral("R%1").arg(i + 1);
        data.regions.append(region);
    }
    module.setActiveView(1);
    module.setDisplayMode(2, false);
    QCOMPARE(module.activeView(), 1);
    QCOMPARE(module.analyseDisplayMode(), 2);
    // The third name differs from its file name, so the unchanged case can show that accepting
    // keeps a name given by hand.
    module.setDatabasePool({poolEntry(db("x.pro"), "x", 3), poolEntry(db("Alpha.pro"), "Alpha", 3),
                            poolEntry(db("Sub/Foo.PRO"), "Mein Foo", 3)});
    module.refreshDbLayerPoolList();
    DbLayerEntry drawn;
    drawn.name = QStringLiteral("Arnica");
    // One result for region 0 and, below, one overlay position, so each of the three containers
    // later holds either one element or none.
    module.setDatabaseResults({drawn}, {0});
    module.storeDbLayerOverlayPosition(0, QPointF(10, 20));

    DialogAnswerer answers;
    // Runs inside the click on the panel button further down, so the captured references are still
    // valid.
    answers.answer([&](QDialog *dialog) {
        QCOMPARE(poolListOf(dialog)->count(), 3);
        if (change == QLatin1String("reorder") || change == QLatin1String("remove")) {
            // Row 0 is x.pro. "remove" stops after this step, while "reorder" adds the same file
            // again below, which puts it at the end.
            poolListOf(dialog)->setCurrentRow(0);
            buttonOf(dialog, "btn_dlgDbRemove")->click();
        }
        if (change == QLatin1String("reorder") || change == QLatin1String("add")) {
            selectDatabase(dialog, change == QLatin1String("add") ? db("Sub/x.pro") : db("x.pro"));
            buttonOf(dialog, "btn_dlgDbAdd")->click();
        }
        buttonOf(dialog, accept ? "btn_dlgDbAccept" : "btn_dlgDbReject")->click();
    });
    // A checkable group box disables its children while unchecked, and click() on a disabled
    // button does nothing.
    module.form()->groupBox_analysePalette->setChecked(true);
    module.form()->pushButton_dbLayerManage->click();
    QCOMPARE(answers.shownTitles(), QStringList{"Datenbanken hinzufügen / entfernen"});

    QCOMPARE(poolPaths(module.databasePool()), pool);
    QListWidget *list = module.form()->listWidget_dbLayer;
    QCOMPARE(list->count(), pool.size());
    // The panel's own list must follow the module's pool row by row, in path, tool tip and name.
    for (int row = 0; row < list->count(); ++row) {
        QCOMPARE(list->item(row)->data(Qt::UserRole).toString(), pool.at(row));
        QCOMPARE(list->item(row)->toolTip(), pool.at(row));
        QCOMPARE(list->item(row)->text(), module.databasePool().at(row).name);
    }
    if (accept && change.isEmpty())
        QCOMPARE(module.databasePool().at(2).name, QStringLiteral("Mein Foo"));
    QCOMPARE(module.databaseResults().size(), resultsKept ? 1 : 0);
    QCOMPARE(module.databaseResultRegions().size(), resultsKept ? 1 : 0);
    QCOMPARE(module.databaseOverlayPositions().size(), resultsKept ? 1 : 0);
    // Emptying the containers is not enough: the items already drawn in the scene have to go as
    // well.
    if (!resultsKept) {
        const QList<QGraphicsItem *> items = module.analyseGraphicsScene()->items();
        QVERIFY(std::none_of(items.begin(), items.end(), [](QGraphicsItem *item) { return item->type() == 65547; }));
    }
}

// The class with Q_OBJECT is defined in this source file, so its moc code has to be included at
// the end for the test to link.
QIVO_TEST_MAIN(TestDbLayerDialogs)
#include "tst_dblayerdialogs.moc"
