// The database editor's window and its table page: start state, pages, column widths, the
// refill after a checker run, opening databases (schema migration, refusals), editing entries
// and the information row, table names from the file, and the pictures of entries and
// databases.
#include "EditorFixture.h"
#include "HeldDatabase.h"
#include "RetryAfterRelease.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/AppTheme.h"
#include "databases/DBChecker.h"
#include "editor/core/ManifestModel.h"
#include "ui_Editor.h"

#include <QCheckBox>
#include <QDataWidgetMapper>
#include <QHeaderView>
#include <QImageReader>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QSignalSpy>

using namespace EditorFixture;
using ProFixture::Db;

namespace {

// These strings travel both ways: the editor sends one with editorFordertBildBeiCameraAn when it
// asks for a camera picture, and getFotoFromCamera takes it back with the picture to choose
// between the current entry and the information row. A changed spelling here has to match the
// editor's own.
const QString kEntryMode = QStringLiteral("fotoFuerDatenbankEintrag");
const QString kDatabaseMode = QStringLiteral("fotoFuerDatenbankGlobal");

// Makes the view's row current, as a click on it does.
void chooseRow(Editor &editor, int row)
{
    // Rows count from 0 and row 0 is the information row, so in a freshly written database row n
    // holds ID n + 1: chooseRow(editor, 1) picks ID 2. Column 1 is used because column 0 is
    // hidden.
    QTableView *view = editor.form()->tableView;
    view->setCurrentIndex(view->model()->index(row, 1));
}

// Gives the first value of the first result row. The marker for an empty result matters because
// NULL and an empty text both turn into "", and a missing row would otherwise look like an empty
// field.
QString sqlText(const QString &path, const QString &sql)
{
    const QVariantList values = column(path, sql);
    return values.isEmpty() ? QStringLiteral("<no row>") : values.first().toString();
}

// Width and height of a stored picture, and whether its bytes are JPEG.
struct Stored
{
    QSize size;
    bool jpeg = false;
};

// The table name goes into the SQL as it stands, so a caller with an odd name must pass it already
// quoted. An ID without a row gives the default Stored; a row whose picture is NULL gives an empty
// byte array and thus a size of 0 x 0.
Stored storedPicture(const QString &path, const QString &table, int id)
{
    const QVariantList values = column(path, QStringLiteral("SELECT bilder FROM %1 WHERE ID = %2").arg(table).arg(id));
    Stored stored;
    if (values.isEmpty())
        return stored;
    const QByteArray bytes = values.first().toByteArray();
    // FF D8 opens every JPEG stream. The size alone would not tell the format, since
    // QImage::fromData also decodes PNG and others.
    stored.jpeg = bytes.startsWith("\xFF\xD8");
    stored.size = QImage::fromData(bytes).size();
    return stored;
}

} // namespace

// Each test builds its own Editor, and the results are mostly read back from the file with SQL as
// well as from the widgets, so that a change that only reached the model does not pass. Files have
// to be written before the Editor is constructed if its trees are to list them, because the trees
// are filled then and do not follow later changes by themselves.
class TestEditorTable : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and again before each data row, so no database
    // of one run is left for the next. The folder is made anew because the tests write into it
    // straight away.
    void init()
    {
        TestHome::reset();
        QDir().mkpath(root());
    }

    // --- Window ---------------------------------------------------------------------------------

    void startState()
    {
        writeDatabase(QStringLiteral("Alpha.pro"));
        writeDatabase(QStringLiteral("Archiv/Beta.pro"));
        ProFixture::writeBytes(at(QStringLiteral("notizen.txt")), "Notizen");
        Editor editor;
        Ui::Editor *form = editor.form();

        QCOMPARE(editor.windowTitle(), QStringLiteral("Editor"));
        QCOMPARE(form->stackedWidget_datenbankEditor->currentIndex(), 0);
        QVERIFY(form->toolButton_chooseEditor->isChecked());
        // The casts give the braced list a single element type, which the loop needs when the
        // buttons are of different classes.
        for (QWidget *button : {static_cast<QWidget *>(form->addRowButton), static_cast<QWidget *>(form->deleteRowButton),
                                static_cast<QWidget *>(form->toolButtonLoadPicture),
                                static_cast<QWidget *>(form->toolButtonRemovePicture)})
            QVERIFY(!button->isEnabled());
        // isHidden() is asked and not isVisible(): this window is never shown, so isVisible()
        // would be false for every child, whether or not the editor hid it.
        QVERIFY(form->widget_globalDatabaseInformation->isHidden());

        // Folders first; the organizer keeps .pro files only.
        QCOMPARE(editor.editorRoot()->text(0), root());
        QCOMPARE(childTexts(editor.editorRoot()), (QStringList{"Archiv", "Alpha.pro", "notizen.txt"}));
        QCOMPARE(childTexts(editor.organizerRoot()), (QStringList{"Archiv", "Alpha.pro"}));
        QCOMPARE(childTexts(editor.editorRoot()->child(0)), QStringList{"Beta.pro"});
        QVERIFY(editor.editorRoot()->isExpanded());

        // A click on a menu button shows its page; the open database stays open.
        QVERIFY(openInEditor(editor, at(QStringLiteral("Alpha.pro"))));
        form->toolButton_chooseOrganizer->click();
        QCOMPARE(form->stackedWidget_datenbankEditor->currentIndex(), 3);
        form->toolButton_chooseEditor->click();
        QCOMPARE(form->stackedWidget_datenbankEditor->currentIndex(), 0);
        QVERIFY(!editor.connectionName().isEmpty());
        QVERIFY(form->addRowButton->isEnabled());

        // Neither a folder nor a file whose path lacks ".pro" opens anything.
        const QString open = editor.connectionName();
        // By the order checked above, child 0 is the folder "Archiv" and child 2 is "notizen.txt".
        // An unchanged connection name shows that Alpha.pro was neither closed nor replaced.
        editor.itemClicked(editor.editorRoot()->child(0), 0);
        editor.itemClicked(editor.editorRoot()->child(2), 0);
        QCOMPARE(editor.connectionName(), open);
    }

    void columnWidthsFollowTheTable()
    {
        const QString path = writeDatabase(QStringLiteral("Alpha.pro"));
        Editor editor;
        QVERIFY(openInEditor(editor, path));
        QTableView *view = editor.form()->tableView;
        // 803 is chosen so that neither share comes out even: 803 / 4 = 200.75 and 803 / 8 =
        // 100.375, which must be cut down to 200 and 100.
        view->resize(803, 300);
        // A window that is not shown gets its resize event only once it is shown, so the event is
        // sent by hand and handled before sendEvent returns. The widths follow the view's 803
        // pixels, not the size named in the event.
        QResizeEvent resize(QSize(1200, 700), editor.size());
        QCoreApplication::sendEvent(&editor, &resize);
        // A quarter and an eighth of the table, but never narrower than the column's title.
        QList<int> widths;
        QList<int> expected;
        for (int column = 1; column <= 6; ++column) {
            widths << view->columnWidth(column);
            expected << qMax(column <= 3 ? 200 : 100, view->horizontalHeader()->sectionSizeHint(column));
        }
        QCOMPARE(widths, expected);
        // These two checks make sure both sides of qMax were really met: the first three columns
        // take their share, while the title of column 4 needs more than 100 and so sets the width
        // itself.
        QCOMPARE(widths.mid(0, 3), (QList<int>{200, 200, 200}));
        QVERIFY(view->horizontalHeader()->sectionSizeHint(4) > 100);
        // Column 0 is the ID and row 0 the information row. Both stay in the model, so model
        // indexes used elsewhere in these tests still count them.
        QVERIFY(view->isColumnHidden(0));
        QVERIFY(view->isRowHidden(0));
    }

    void treesRefillAfterARepairRunNotAfterAScan()
    {
        // The editor comes first and the file second, so the trees start empty and a later entry
        // can only come from a refill. The inner block closes the database before the checker gets
        // to it.
        Editor editor;
        {
            Db db(at(QStringLiteral("OhneBild.pro")));
            // The table lacks filename and bilder, which gives the checker something to repair.
            db.exec(QStringLiteral("CREATE TABLE main (ID INTEGER PRIMARY KEY, column1 TEXT, column2 TEXT, column3 TEXT, "
                                   "column4 TEXT, column5 TEXT)"));
            db.exec(QStringLiteral("INSERT INTO main (column1) VALUES ('Kamille')"));
        }
        QCOMPARE(childTexts(editor.editorRoot()), QStringList());

        editor.form()->pushButton_checkDatabases->click();
        QVERIFY(editor.dbChecker()->isVisible());
        QCOMPARE(childTexts(editor.editorRoot()), QStringList());

        // Sets every box, not just the wanted one, so that boxes which do not belong to this file
        // are unchecked for the repair.
        for (QCheckBox *box : editor.dbChecker()->findChildren<QCheckBox *>())
            box->setChecked(box->text().startsWith(QLatin1String("OhneBild.pro")));
        // The answer has to be scripted before the click, because the message comes up while the
        // click is still being handled.
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Repair finished."));
        for (QPushButton *button : editor.dbChecker()->findChildren<QPushButton *>()) {
            if (button->text() == QLatin1String("Repair selected")) {
                button->click();
                // The list was taken before the click, and the repair may rebuild the checker's
                // widgets, so the loop must not go on to the remaining pointers.
                break;
            }
        }
        // The editor's tree lists files of other kinds too, so it is only asked whether it
        // contains the database. The organizer keeps .pro files only and must show exactly this
        // one.
        QVERIFY(childTexts(editor.editorRoot()).contains(QStringLiteral("OhneBild.pro")));
        QCOMPARE(childTexts(editor.organizerRoot()), QStringList{"OhneBild.pro"});
    }

    // --- Opening ----------------------------------------------------------------------------------

    void openingAddsMissingPictureColumns_data()
    {
        // A piece of SQL put behind column5 in the CREATE TABLE statement; it brings its own
        // leading comma, so an empty text leaves the statement valid.
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("both missing") << "" << QStringList{"ID", "column1", "column2", "column3", "column4", "column5",
                                                           "filename", "bilder"};
        // SQLite compares column names without regard to case, so adding "filename" beside
        // "FileName" would fail as a duplicate. Only bilder may be added, and the existing
        // spelling has to stay.
        QTest::newRow("FileName counts") << ", FileName TEXT"
                                         << QStringList{"ID", "column1", "column2", "column3", "column4", "column5",
                                                        "FileName", "bilder"};
    }

    void openingAddsMissingPictureColumns()
    {
        QFETCH(QString, columns);
        QFETCH(QStringList, expected);
        const QString path = at(QStringLiteral("Alt.pro"));
        {
            Db db(path);
            // The blank in the table name means the added columns also depend on the editor
            // quoting the name when it alters the table.
            db.exec(QStringLiteral("CREATE TABLE \"alte Liste\" (ID INTEGER PRIMARY KEY, column1 TEXT, column2 TEXT, "
                                   "column3 TEXT, column4 TEXT, column5 TEXT%1)").arg(columns));
            db.exec(QStringLiteral("INSERT INTO \"alte Liste\" (column1) VALUES ('Info'), ('Kamille')"));
        }
        Editor editor;
        QVERIFY(openInEditor(editor, path));
        QStringList names;
        for (const QVariant &v : column(path, QStringLiteral("SELECT name FROM pragma_table_info('alte Liste')")))
            names << v.toString();
        QCOMPARE(names, expected);
        QCOMPARE(editor.tableModel()->rowCount(), 2);
        QCOMPARE(editor.tableModel()->data(editor.tableModel()->index(1, 1)).toString(), QStringLiteral("Kamille"));
    }

    void unusableFilesAreRefused_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("message");
        // The first two files exist but offer no table to edit, while the third cannot be opened
        // at all; the two messages keep these cases apart.
        QTest::newRow("only sqlite_ tables") << "system" << "Database contains no usable table.\n\nPlease choose another.";
        QTest::newRow("no SQLite file") << "text" << "Database contains no usable table.\n\nPlease choose another.";
        QTest::newRow("vanished file") << "missing" << "Database corrupt.\n\nPlease choose another.";
    }

    void unusableFilesAreRefused()
    {
        QFETCH(QString, content);
        QFETCH(QString, message);
        const QString path = at(QStringLiteral("Kaputt.pro"));
        if (content == QLatin1String("system")) {
            // sqlite_sequence stays behind when its table goes.
            Db db(path);
            db.exec(QStringLiteral("CREATE TABLE t (ID INTEGER PRIMARY KEY AUTOINCREMENT, column1 TEXT)"));
            db.exec(QStringLiteral("INSERT INTO t (column1) VALUES ('x')"));
            db.exec(QStringLiteral("DROP TABLE t"));
        } else {
            ProFixture::writeBytes(path, "kein SQLite, nur Text");
        }
        Editor editor;
        // The file is removed only after the editor has listed it, so its entry is still in the
        // tree to be clicked.
        if (content == QLatin1String("missing"))
            QFile::remove(path);
        ScriptedPrompts prompts;
        prompts.expectMessage(message);
        editor.itemClicked(editor.editorRoot()->child(0), 0);
        // value(0) yields a default entry if no prompt was shown, so the comparison fails with a
        // readable message where first() on an empty list would not be allowed.
        QCOMPARE(prompts.shown().value(0).title, QStringLiteral("QiVO"));
        QCOMPARE(prompts.shown().value(0).text, message);
        QVERIFY(editor.connectionName().isEmpty());
        QVERIFY(!editor.tableModel());
        // A refused file must not leave its named connection registered with QSqlDatabase, where
        // it would outlive the attempt.
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("EditorConnection_") + path));
        // SQLite by default creates a file that does not exist when it is opened. The vanished
        // file must stay gone, and the refused ones must stay in place.
        QCOMPARE(QFileInfo::exists(path), content != QLatin1String("missing"));
    }

    // A database another program holds is told as in use, at once and not as damaged or without
    // a table; "Wiederholen" once the other program is done opens it, or stores the edit.
    void aDatabaseInUseIsTriedAgain_data()
    {
        QTest::addColumn<bool>("opening");
        QTest::newRow("opening") << true;
        QTest::newRow("cell edit") << false;
    }

    void aDatabaseInUseIsTriedAgain()
    {
        QFETCH(bool, opening);
        const QString path = writeDatabase(QStringLiteral("Alpha.pro"));
        Editor editor;
        // For the cell edit the database is opened before it is held; otherwise the opening would
        // already run into the hold, and the edit would not be what is retried.
        if (!opening)
            QVERIFY(openInEditor(editor, path));
        HeldDatabase held(path);
        QVERIFY(held.isHeld());
        RetryAfterRelease prompts(held);
        if (opening) {
            QVERIFY(openInEditor(editor, path));
            QCOMPARE(editor.tableModel()->rowCount(), 3);
        } else {
            ManifestModel *model = editor.tableModel();
            // The same value is then looked up in the file and in the model, because the retry has
            // to bring both to the new text. Row 1, column 2 is column2 of ID 2.
            model->setData(model->index(1, 2), QStringLiteral("neu"));
            QCOMPARE(sqlText(path, QStringLiteral("SELECT column2 FROM table1 WHERE ID = 2")), QStringLiteral("neu"));
            QCOMPARE(model->index(1, 2).data().toString(), QStringLiteral("neu"));
        }
        // Exactly one question: the retry after the release must succeed without asking again, and
        // no other message may follow it.
        QCOMPARE(prompts.texts.size(), 1);
        QVERIFY2(prompts.texts.first().contains(QStringLiteral("„Alpha.pro“ wird gerade von einem anderen Programm verwendet")),
                 qPrintable(prompts.texts.first()));
    }

    // --- Editing ----------------------------------------------------------------------------------

    void editsAreWrittenAtOnce()
    {
        const QString path = writeDatabase(QStringLiteral("Alpha.pro"));
        Editor editor;
        QVERIFY(openInEditor(editor, path));
        Ui::Editor *form = editor.form();

        form->addRowButton->click();
        QCOMPARE(sqlText(path, QStringLiteral("SELECT count(*) FROM table1")), QStringLiteral("4"));
        // The whole row is packed into one text: five types, the joined contents, then the two
        // picture columns. It shows that the five texts are stored as '' and not as NULL, since a
        // NULL among them would turn the whole expression into NULL. filename and bilder, in
        // contrast, stay NULL.
        QCOMPARE(sqlText(path, QStringLiteral("SELECT typeof(column1)||typeof(column2)||typeof(column3)||typeof(column4)||"
                                              "typeof(column5)||'|'||column1||column2||column3||column4||column5||'|'||"
                                              "typeof(filename)||typeof(bilder) FROM table1 WHERE ID = 4")),
                 QStringLiteral("texttexttexttexttext||nullnull"));
        QCOMPARE(editor.tableModel()->rowCount(), 4);

        // The saved mark shows for a second after each change.
        ManifestModel *model = editor.tableModel();
        // Row 3 is the row just added, ID 4, so this also shows that a new row can be edited
        // without opening the database again.
        QVERIFY(model->setData(model->index(3, 2), QStringLiteral("neu")));
        QCOMPARE(sqlText(path, QStringLiteral("SELECT column2 FROM table1 WHERE ID = 4")), QStringLiteral("neu"));
        QVERIFY(form->label_savedAutomatic->text().contains(QLatin1String("automatically")));
        QCOMPARE(form->label_savedAutomatic->styleSheet(), QStringLiteral("background: yellow;"));
        // The wait ends as soon as the text is gone; the long limit only keeps a slow machine from
        // failing the test.
        QTRY_VERIFY_WITH_TIMEOUT(form->label_savedAutomatic->text().isEmpty(), 60000);
        QCOMPARE(form->label_savedAutomatic->styleSheet(), QStringLiteral("background: transparent;"));

        // filename is read-only in the table; its header says so.
        QVERIFY(!(model->flags(model->index(1, 6)) & Qt::ItemIsEditable));
        QVERIFY(model->flags(model->index(1, 5)) & Qt::ItemIsEditable);
        QCOMPARE(model->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Filename"));
    }

    void informationRowOnTheInformationPanel()
    {
        const QString path = at(QStringLiteral("Alpha.pro"));
        // The "ü" of "Grün" is the bytes C3 BC in UTF-8, which Windows-1252 shows as "Ã" and "¼".
        // The last argument fills the information row, the list before it the entries.
        ProFixture::writeDatabase(path, QStringLiteral("table1"), {{"GrÃ¼n", "Ã¤rgerlich", ""}},
                                  {QStringLiteral("KrÃ¤uter"), QStringLiteral("alt"), QString()});
        Editor editor;
        QVERIFY(openInEditor(editor, path));
        Ui::Editor *form = editor.form();
        // Text stored as UTF-8 read as Windows-1252 shows repaired; the file keeps it.
        QCOMPARE(editor.tableModel()->data(editor.tableModel()->index(1, 1)).toString(), QStringLiteral("Grün"));
        // The edit role is checked as well, since a cell editor is filled from it and would
        // otherwise offer the damaged text and write it back.
        QCOMPARE(editor.tableModel()->data(editor.tableModel()->index(1, 2), Qt::EditRole).toString(),
                 QStringLiteral("ärgerlich"));
        QCOMPARE(form->lineEdit_DBname->text(), QStringLiteral("Kräuter"));
        QCOMPARE(sqlText(path, QStringLiteral("SELECT column1 FROM table1 WHERE ID = 2")), QStringLiteral("GrÃ¼n"));

        form->toolButton_globalDatabaseInformation->click();
        QVERIFY(!form->widget_globalDatabaseInformation->isHidden());
        form->lineEdit_DBbeschreibung->setText(QStringLiteral("Heilkräuter"));
        form->pushButton_closeGlobalDBInformation->click();
        QVERIFY(form->widget_globalDatabaseInformation->isHidden());
        // Leaving the field commits it, as the mapper's delegate does on focus out.
        QDataWidgetMapper *mapper = editor.findChild<QDataWidgetMapper *>();
        // The window is not shown, so the field has no focus to lose, and setText alone commits
        // nothing. Sending the delegate's signal starts the mapper's own way of writing to the
        // information row, ID 1.
        emit mapper->itemDelegate()->commitData(form->lineEdit_DBbeschreibung);
        QCOMPARE(sqlText(path, QStringLiteral("SELECT column2 FROM table1 WHERE ID = 1")), QStringLiteral("Heilkräuter"));
    }

    void deletingSparesTheInformationRow()
    {
        const QString path = writeDatabase(QStringLiteral("Alpha.pro"), {{"Arnika"}, {"Kamille"}, {"Salbei"}});
        Editor editor;
        QVERIFY(openInEditor(editor, path));
        QTableView *view = editor.form()->tableView;

        // The selection covers the hidden information row too. The deletion is then refused as a
        // whole: the entries selected along with it must also remain, hence all four IDs below.
        view->selectAll();
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Row 1 cannot be deleted because it contains database infos."));
        editor.form()->deleteRowButton->click();
        QCOMPARE(column(path, QStringLiteral("SELECT ID FROM table1")), (QVariantList{1, 2, 3, 4}));

        view->clearSelection();
        // Row 2 is ID 3, "Kamille". The Rows flag widens the single index to the full row, as a
        // selection on the row would.
        view->selectionModel()->select(view->model()->index(2, 1),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        editor.form()->deleteRowButton->click();
        QCOMPARE(column(path, QStringLiteral("SELECT column1 FROM table1")),
                 (QVariantList{"Info", "Arnika", "Salbei"}));
        QCOMPARE(editor.tableModel()->rowCount(), 3);
    }

    // --- Table names from the file -------------------------------------------------------------------

    void oddTableNamesWork_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("blank") << "my table";
        QTest::newRow("double quote") << "a\"b";
    }

    void oddTableNamesWork()
    {
        QFETCH(QString, table);
        // An SQL identifier in double quotes writes a quote inside it twice: a"b becomes "a""b".
        // The replacement works on a copy because replace() changes the string it is called on,
        // and the plain name is still the test's data.
        const QString quoted = QLatin1Char('"') + QString(table).replace(QLatin1String("\""), QLatin1String("\"\""))
                             + QLatin1Char('"');
        const QString path = at(QStringLiteral("Seltsam.pro"));
        {
            Db db(path);
            // The table has neither filename nor bilder, so opening must add them under the odd
            // name before the picture below can be stored.
            db.exec(QStringLiteral("CREATE TABLE %1 (ID INTEGER PRIMARY KEY AUTOINCREMENT, column1 TEXT, column2 TEXT, "
                                   "column3 TEXT, column4 TEXT, column5 TEXT)").arg(quoted));
            db.exec(QStringLiteral("INSERT INTO %1 (column1) VALUES ('Info'), ('Arnika')").arg(quoted));
        }
        Editor editor;
        QVERIFY(openInEditor(editor, path));
        QCOMPARE(editor.tableModel()->rowCount(), 2);
        editor.form()->addRowButton->click();
        QVERIFY(editor.tableModel()->setData(editor.tableModel()->index(1, 1), QStringLiteral("Arnika D6")));
        chooseRow(editor, 1);
        editor.getFotoFromCamera(ProFixture::filledImage(40, 30, Qt::red), kEntryMode);
        // One line per row: the information row is untouched, the entry carries both the edit and
        // the name given to camera pictures, and the added row is empty. Adding, editing and
        // storing a picture thus all reached the quoted table.
        QCOMPARE(column(path, QStringLiteral("SELECT column1 || '|' || ifnull(filename, '') FROM %1").arg(quoted)),
                 (QVariantList{"Info|", "Arnika D6|Kamera", "|"}));
        QVERIFY(storedPicture(path, quoted, 2).jpeg);
    }

    void tableNameCannotReachAnotherTable()
    {
        // Put unquoted behind UPDATE, this name would itself become the statement: it would set
        // column1 in every row of t, as OR 1=1 always holds, and the -- would turn the real rest
        // into a comment. Quoted, it is just a long table name.
        const QString odd = QStringLiteral("t SET column1=:filename WHERE ID=:ID OR 1=1 --");
        const QString path = at(QStringLiteral("Falle.pro"));
        {
            Db db(path);
            db.exec(QString::fromLatin1(ProFixture::kCompleteTable).arg(QStringLiteral("\"%1\"").arg(odd)));
            db.exec(QStringLiteral("INSERT INTO \"%1\" (column1) VALUES ('Info'), ('Arnika')").arg(odd));
            // The second table is the one the name points at. It has the complete set of columns,
            // so a misdirected statement would run and leave its mark instead of failing.
            db.exec(QString::fromLatin1(ProFixture::kCompleteTable).arg(QStringLiteral("t")));
            db.exec(QStringLiteral("INSERT INTO t (column1) VALUES ('bleibt'), ('auch')"));
        }
        Editor editor;
        QVERIFY(openInEditor(editor, path));
        chooseRow(editor, 1);
        editor.getFotoFromCamera(ProFixture::filledImage(40, 30, Qt::blue), kEntryMode);

        QCOMPARE(sqlText(path, QStringLiteral("SELECT filename FROM \"%1\" WHERE ID = 2").arg(odd)), QStringLiteral("Kamera"));
        QVERIFY(storedPicture(path, QStringLiteral("\"%1\"").arg(odd), 2).jpeg);
        // column1 is compared along with both picture columns, because the name aims at column1
        // while an ordinary picture update writes the other two.
        QCOMPARE(column(path, QStringLiteral("SELECT column1 || '|' || ifnull(filename, 'NULL') || '|' || "
                                             "ifnull(length(bilder), 'NULL') FROM t")),
                 (QVariantList{"bleibt|NULL|NULL", "auch|NULL|NULL"}));
    }

    // --- Pictures ---------------------------------------------------------------------------------

    void noCurrentRowChangesNothing()
    {
        const QString path = writeDatabase(QStringLiteral("Alpha.pro"));
        Editor editor;
        QVERIFY(openInEditor(editor, path));
        // -1 stands for no current row, which is the state right after opening.
        QCOMPARE(editor.get_SQL_ID_widthTableRow(QSqlDatabase::database(editor.connectionName())), -1);
        // Taken after the opening, which may itself change the file, so the comparison at the end
        // is about the three picture actions alone. Equal bytes rule out even a write that leaves
        // the values as they were.
        const QByteArray before = ProFixture::fileBytes(path);

        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Please select a row first."))
            .expectMessage(QStringLiteral("Please select a row first."))
            .expectMessage(QStringLiteral("Please select a row first."));
        editor.form()->toolButtonRemovePicture->click();
        editor.getFotoFromCamera(ProFixture::filledImage(40, 30, Qt::red), kEntryMode);
        editor.form()->toolButtonLoadPicture->click();
        QCOMPARE(ProFixture::fileBytes(path), before);
    }

    void withoutDatabaseTheButtonsAsk()
    {
        Editor editor;
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Please open a database first."))
            .expectMessage(QStringLiteral("Please open a database first."))
            .expectMessage(QStringLiteral("Please open a database first."));
        // The slots are called directly because click() does nothing on a disabled button, and the
        // load and remove buttons are disabled while no database is open. Three messages are
        // expected for these three calls.
        editor.on_toolButtonLoadPicture_clicked();
        editor.on_toolButtonRemovePicture_clicked();
        editor.on_pushButton_DB_picture_clicked();
        // A camera picture that arrives with no database open is dropped.
        editor.getFotoFromCamera(ProFixture::filledImage(40, 30, Qt::red), kDatabaseMode);
    }

    void picturesFromFilesAreLimited_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<bool>("alpha");
        // The longer side is limited to 1024 and the ratio kept: 3000 x 1500 shrinks to 1024 x
        // 512. A picture at exactly 1024 is not scaled, and a smaller one is not enlarged.
        QTest::newRow("wide") << QSize(3000, 1500) << QSize(1024, 512) << false;
        QTest::newRow("at the limit") << QSize(1024, 1024) << QSize(1024, 1024) << false;
        QTest::newRow("transparent PNG") << QSize(200, 100) << QSize(200, 100) << true;
    }

    void picturesFromFilesAreLimited()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, stored);
        QFETCH(bool, alpha);
        const QString path = writeDatabase(QStringLiteral("Alpha.pro"));
        const QString picture = TestHome::root() + QStringLiteral("/bild.png");
        // The ARGB format carries the alpha value of 100 into the PNG. JPEG has no transparency,
        // so the stored picture must be converted and not taken over as the file's bytes.
        QImage image = ProFixture::filledImage(size.width(), size.height(), QColor(0, 128, 0, alpha ? 100 : 255),
                                               alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        QVERIFY(image.save(picture));
        Editor editor;
        QVERIFY(openInEditor(editor, path));
        chooseRow(editor, 2);
        ScriptedPrompts prompts;
        prompts.expectFile(picture, QStringLiteral("Open File"));
        editor.on_loadPicActionTriggered();

        // Row 2 is ID 3. The stored name is the bare file name without its folder, and the model
        // must show it without the database being opened again.
        const Stored result = storedPicture(path, QStringLiteral("table1"), 3);
        QVERIFY(result.jpeg);
        QCOMPARE(result.size, stored);
        QCOMPARE(sqlText(path, QStringLiteral("SELECT filename FROM table1 WHERE ID = 3")), QStringLiteral("bild.png"));
        QCOMPARE(editor.tableModel()->data(editor.tableModel()->index(2, 6)).toString(), QStringLiteral("bild.png"));
        QVERIFY(!editor.form()->label_Picture->pixmap().isNull());
    }

    void cameraPicturesAndRemoval()
    {
        const QString path = writeDatabase(QStringLiteral("Alpha.pro"));
        Editor editor;
        QVERIFY(openInEditor(editor, path));
        Ui::Editor *form = editor.form();

        chooseRow(editor, 1);
        QSignalSpy asked(&editor, &Editor::editorFordertBildBeiCameraAn);
        // Neither action takes a picture itself. Each one emits the signal with its mode, and the
        // picture arrives later through getFotoFromCamera, which the test calls in place of the
        // camera.
        editor.on_captureFromCameraActionTriggered();
        editor.captureFromCameraAction_globalDBPicture();
        QCOMPARE(asked.count(), 2);
        QCOMPARE(asked.at(0).at(0).toString(), kEntryMode);
        QCOMPARE(asked.at(1).at(0).toString(), kDatabaseMode);

        editor.getFotoFromCamera(ProFixture::filledImage(80, 60, Qt::red), kEntryMode);
        editor.getFotoFromCamera(ProFixture::filledImage(60, 80, Qt::blue), kDatabaseMode);
        editor.getFotoFromCamera(ProFixture::filledImage(60, 80, Qt::blue), QStringLiteral("fotoFuerdatenbankeintrag"));
        // The information row gets its picture with an empty filename, the entry gets "Kamera",
        // and the third row keeps NULL in both columns.
        QCOMPARE(column(path, QStringLiteral("SELECT ifnull(filename, 'NULL') || '|' || typeof(bilder) FROM table1")),
                 (QVariantList{"|blob", "Kamera|blob", "NULL|null"}));
        QCOMPARE(storedPicture(path, QStringLiteral("table1"), 1).size, QSize(60, 80));
        QVERIFY(!form->label_DB_picture->pixmap().isNull());

        // The row's picture shows when the row becomes current, and goes with the removal.
        chooseRow(editor, 2);
        // Row 2 has no picture, so the label must be emptied and not go on showing the one of the
        // row before.
        QVERIFY(form->label_Picture->pixmap().isNull());
        chooseRow(editor, 1);
        QVERIFY(!form->label_Picture->pixmap().isNull());
        form->toolButtonRemovePicture->click();
        // Removal sets filename to an empty text but bilder to NULL, giving "text", "" and "null"
        // between the bars. A row that never had a picture keeps a NULL filename instead.
        QCOMPARE(sqlText(path, QStringLiteral("SELECT typeof(filename) || '|' || filename || '|' || typeof(bilder) "
                                              "FROM table1 WHERE ID = 2")),
                 QStringLiteral("text||null"));
        QVERIFY(form->label_Picture->pixmap().isNull());

        // Reopened, the database picture shows again.
        QVERIFY(openInEditor(editor, path));
        QVERIFY(!form->label_DB_picture->pixmap().isNull());
    }

    // With an index on the names the file may list its rows in the index's order; an entry's
    // picture is still stored into, shown from and removed from the row on screen, and the
    // database's own picture stays.
    void picturesStayWithTheirRowBesideAnIndex()
    {
        // "Zeder" comes before "Arnika" so that the order of IDs and the order of names differ. By
        // name the rows run Arnika (ID 3), Info (ID 1), Zeder (ID 2), so code that took the row's
        // position in such a list would hit the database's own picture when row 1 is current.
        const QString path = writeDatabase(QStringLiteral("Alpha.pro"), {{"Zeder", "eins"}, {"Arnika", "zwei"}});
        QVERIFY(Db(path).exec(QStringLiteral("CREATE INDEX byName ON table1 (column1)")));
        Editor editor;
        QVERIFY(openInEditor(editor, path));
        Ui::Editor *form = editor.form();
        // The database's picture needs no current row. Its 60 x 80 against the entry's 80 x 60
        // lets the sizes below tell which picture lies in which row.
        editor.getFotoFromCamera(ProFixture::filledImage(60, 80, Qt::blue), kDatabaseMode);
        // ORDER BY is needed here because SQLite promises no order without it, and the index may
        // change the one it uses.
        const QString rows = QStringLiteral("SELECT ID || '|' || ifnull(filename, 'NULL') || '|' || typeof(bilder) "
                                            "FROM table1 ORDER BY ID");

        chooseRow(editor, 1);
        QCOMPARE(editor.tableModel()->data(editor.tableModel()->index(1, 1)).toString(), QStringLiteral("Zeder"));
        editor.getFotoFromCamera(ProFixture::filledImage(80, 60, Qt::red), kEntryMode);
        QCOMPARE(column(path, rows), (QVariantList{"1||blob", "2|Kamera|blob", "3|NULL|null"}));
        QCOMPARE(storedPicture(path, QStringLiteral("table1"), 1).size, QSize(60, 80));
        QCOMPARE(storedPicture(path, QStringLiteral("table1"), 2).size, QSize(80, 60));

        chooseRow(editor, 2);
        QVERIFY(form->label_Picture->pixmap().isNull());
        chooseRow(editor, 1);
        QVERIFY(!form->label_Picture->pixmap().isNull());

        form->toolButtonRemovePicture->click();
        // Only ID 2 loses its picture. ID 1 still holds a blob, and its size is checked next to
        // show that it is the same picture.
        QCOMPARE(column(path, rows), (QVariantList{"1||blob", "2||null", "3|NULL|null"}));
        QCOMPARE(storedPicture(path, QStringLiteral("table1"), 1).size, QSize(60, 80));
    }

    // A larger type chosen while a database is open, the editor on a page not shown (the
    // practitioner chooses it in the settings): back on the editor, every row shows its whole
    // text at the new type.
    void rowsFollowALargerType()
    {
        applyAppTypography(qApp, 1.0);
        // The type applies to the whole application, so it is put back for the tests that follow.
        // The guard also runs when a failed check leaves the function early.
        const auto typeBack = qScopeGuard([] { applyAppTypography(qApp, 1.0); });
        const QString path = writeDatabase(
            QStringLiteral("Alpha.pro"),
            {{"Cajeput", "Öl aus den Blättern des Kajeputbaums, bei Erkältung und zum Einreiben der Brust"},
             {"Kamille", "zwei"}});
        Editor editor;
        editor.resize(1200, 700);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QVERIFY(openInEditor(editor, path));
        QTableView *view = editor.form()->tableView;
        const auto rowsWhole = [view] {
            // sizeHintForRow is public in QAbstractItemView but protected in QTableView. The call
            // through the base pointer compiles and, being virtual, still reaches the table's
            // version.
            const QAbstractItemView *rows = view;
            // Starts at 1 because row 0 is hidden and has no height to compare.
            for (int row = 1; row < view->model()->rowCount(); ++row)
                if (view->rowHeight(row) < rows->sizeHintForRow(row))
                    return false;
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(rowsWhole(), 60000);
        // QFontInfo gives the pixel size actually used, whether the font was set in points or in
        // pixels.
        const int before = QFontInfo(view->font()).pixelSize();
        // Hiding the window stands for the page that is not shown: the type changes while the
        // table is invisible, and the rows have to be right after it is shown again.
        editor.hide();
        applyAppTypography(qApp, 1.5);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // Without a type that really grew, the rows would still fit from before and the last check
        // would prove nothing.
        QVERIFY(QFontInfo(view->font()).pixelSize() > before);
        QTRY_VERIFY_WITH_TIMEOUT(rowsWhole(), 60000);
    }
};

// The .moc file is included below because a class with Q_OBJECT is defined in this .cpp and not in
// a header, so its generated code must be compiled here.
QIVO_TEST_MAIN(TestEditorTable)
#include "tst_editortable.moc"
