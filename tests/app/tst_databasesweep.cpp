// Every write of the program into an SQLite database, driven through its window on a database
// that refuses writes: a full disk (a file-size limit: the tests run as root, whom no file mode
// stops), a read-only database file (every open of it for writing refused, as a read-only file
// mode does for a practitioner, so that SQLite opens it read-only), a read-only folder (the file
// stays writable, but no new file can be made beside it, so SQLite cannot make its journal:
// every creation of a file in the folder is refused, as a folder without write permission does)
// and another program holding the file (a second connection in BEGIN EXCLUSIVE while the
// practitioner's step runs). For each, the practitioner sees one German message that names
// what was not stored and why (the folder where the folder refuses, the file where the file
// refuses, the other program where it holds the file), the window shows what the file holds
// afterwards, and nothing says that it was saved.
//
// The readers of databases meet the other program too: each says that the file is in use,
// never that it is damaged, empty or without a table.
//
// Beside it a scan of the sources finds the statements and model calls that write into a
// database; each is named below with the case that drives it, or with the reason why none
// does. A write the list does not name fails the scan.
#include "TestMain.h"

#include "../clients/KlientFixture.h"
#include "../databases/ProFixture.h"
#include "../editor/EditorFixture.h"
#include "DialogAnswerer.h"
#include "FileSizeLimit.h"
#include "HeldDatabase.h"
#include "MainWindowFixture.h"
#include "OpenProbe.h"
#include "ScriptedPrompts.h"

#include "analysis/core/AnalysisRun.h"
#include "app/core/AppPaths.h"
#include "app/core/DatabaseLock.h"
#include "app/core/FileWriting.h"
#include "clients/core/ClientDatabasePaths.h"
#include "databases/DBChecker.h"
#include "databases/GlobaleSuche.h"
#include "editor/core/XlsxSheetWriter.h"
#include "imageanalysis/DbLayerEntryPickDialog.h"
#include "imageanalysis/core/DbLayerDatabaseBrowser.h"
#include "imageanalysis/core/DbLayerDraw.h"
#include "network/core/DownloadedDatabase.h"
#include "mainwindow/Camera.h"
#include "ui_Editor.h"

#include <QCheckBox>
#include <QDataWidgetMapper>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>

#include <cerrno>
#include <functional>
#include <optional>

namespace {

enum class Refusal { FullDisk, ReadOnly, ReadOnlyFolder, InUse };

// The refusal of one row of the sweep: which it is, the file it concerns, and what the case
// expects its message to name.
class Refused
{
public:
    explicit Refused(Refusal refusal) : m_refusal(refusal) {}

    Refusal refusal() const { return m_refusal; }
    // The reason the message gives, as FileWriting words it for the file writes; the folder it
    // names for a read-only folder.
    QString reason() const
    {
        switch (m_refusal) {
        case Refusal::FullDisk:
            return FileWriting::reasonText(EFBIG);  // the file-size limit
        case Refusal::ReadOnly:
            return QStringLiteral("die Datenbankdatei ist schreibgeschützt");
        case Refusal::ReadOnlyFolder:
            return QStringLiteral("der Ordner „%1“ ist schreibgeschützt")
                .arg(QDir::toNativeSeparators(QFileInfo(m_path).absolutePath()));
        case Refusal::InUse:
            return QStringLiteral("von einem anderen Programm verwendet");
        }
        return QString();
    }
    // The database file of a row: a read-only row makes it read-only, a read-only-folder row
    // its folder; called before the window opens it.
    void guard(const QString &path)
    {
        m_path = path;
        if (m_refusal == Refusal::ReadOnly)
            QVERIFY2(OpenProbe::refuseWrites(path), qPrintable(path));
        if (m_refusal == Refusal::ReadOnlyFolder)
            QVERIFY2(OpenProbe::refuseNewFilesIn(QFileInfo(path).absolutePath()), qPrintable(path));
    }
    // Expects the message of the refusal. The message for a file in use may offer to try again;
    // it is closed without trying.
    ScriptedPrompts &expect(ScriptedPrompts &prompts) const
    {
        return m_refusal == Refusal::InUse ? prompts.expectMessageClosed(reason()) : prompts.expectMessage(reason());
    }
    // Runs the practitioner's step, on a full disk for a full-disk row and while another
    // program holds the file for an in-use row; then no label of a window may say that
    // something was saved.
    void act(const std::function<void()> &step)
    {
        {
            std::optional<FileSizeLimit> full;
            if (m_refusal == Refusal::FullDisk)
                full.emplace(rlim_t(fullDiskBytes));
            std::optional<HeldDatabase> other;
            if (m_refusal == Refusal::InUse) {
                other.emplace(m_path);
                QVERIFY2(other->isHeld(), qPrintable(m_path));
            }
            step();
        }
        QCoreApplication::processEvents();
        for (QWidget *widget : QApplication::allWidgets()) {
            auto *label = qobject_cast<QLabel *>(widget);
            if (label && label->isVisible() && saysStored(label->text()))
                m_storedTexts << label->text();
        }
    }
    // A message shown in the window itself rather than in a box.
    void shownInWindow(const QString &text) { m_windowMessages << text; }

    QStringList what;  // what the message names as not stored, in one of these words
    // A limit of the file size that refuses the step's writes: the first page of a database
    // by default; a case that needs SQLite to write its journal raises it.
    int fullDiskBytes = 100;

    const QStringList &windowMessages() const { return m_windowMessages; }
    const QStringList &storedTexts() const { return m_storedTexts; }

    // Whether a text tells that something was stored.
    static bool saysStored(const QString &text)
    {
        static const QRegularExpression stored(
            QStringLiteral("(?<!nicht )(?<!nichts )gespeichert|(?<!not )saved|erfolgreich|successful"),
            QRegularExpression::CaseInsensitiveOption);
        return stored.match(text).hasMatch();
    }

private:
    Refusal m_refusal;
    QString m_path;
    QStringList m_windowMessages;
    QStringList m_storedTexts;
};

// Words that must not reach the practitioner: SQLite's and Qt's English, and Qt's German text
// for a failed statement that names no reason.
const char *const kForeignWords[] = {
    "Datensatz konnte nicht abgeholt", "Unable to", "disk I/O error", "readonly database", "database or disk is full",
    "ZIP_",
};

QString databases()
{
    return AppPaths::folder(AppPaths::Folder::Databases);
}

QString sqlText(const QString &path, const QString &sql)
{
    const QVariantList values = EditorFixture::column(path, sql);
    return values.isEmpty() ? QStringLiteral("<keine Zeile>") : values.first().toString();
}

int sqlCount(const QString &path, const QString &table)
{
    return sqlText(path, QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
}

// The files of the databases folder, hidden ones too.
QStringList databaseFiles()
{
    return QDir(databases()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QString writePicture()
{
    const QString path = TestHome::root() + QStringLiteral("/bild.png");
    ProFixture::filledImage(64, 48, Qt::darkGreen).save(path);
    return path;
}

// Types a text into a cell of the view and leaves it with Return, as the practitioner does.
void typeInto(QTableView *view, const QModelIndex &index, const QString &text)
{
    view->setCurrentIndex(index);
    view->edit(index);
    QPointer<QLineEdit> input = view->viewport()->findChild<QLineEdit *>();
    QVERIFY(input);
    input->setText(text);
    QTest::keyClick(input, Qt::Key_Return);
    // The view commits the edit, and closes its field, once the key's event is handled.
    QTRY_VERIFY(!input || !input->isVisible());
}

// --- Database editor ---------------------------------------------------------------------------

QString editorDatabase()
{
    return EditorFixture::writeDatabase(QStringLiteral("Kräuter.pro"));
}

struct OpenEditor
{
    explicit OpenEditor(const QString &path)
    {
        editor.resize(1400, 900);
        editor.show();
        opened = EditorFixture::openInEditor(editor, path);
    }
    Editor editor;
    bool opened = false;
    Ui::Editor *form() const { return editor.form(); }
};

void editorCell(Refused &refused, ScriptedPrompts &prompts)
{
    const QString path = editorDatabase();
    refused.guard(path);
    OpenEditor open(path);
    QVERIFY(open.opened);
    refused.what = {QStringLiteral("„Description“ in „Arnika“")};
    refused.expect(prompts);
    const QModelIndex cell = open.editor.tableModel()->index(1, 2);
    refused.act([&] { typeInto(open.form()->tableView, cell, QStringLiteral("geändert")); });
    QCOMPARE(sqlText(path, QStringLiteral("SELECT column2 FROM table1 WHERE ID = 2")), QStringLiteral("eins"));
    QCOMPARE(open.editor.tableModel()->index(1, 2).data().toString(), QStringLiteral("eins"));
    QVERIFY(open.form()->label_savedAutomatic->text().isEmpty());
}

void editorInformation(Refused &refused, ScriptedPrompts &prompts)
{
    const QString path = editorDatabase();
    refused.guard(path);
    OpenEditor open(path);
    QVERIFY(open.opened);
    refused.what = {QStringLiteral("Datenbankinformation „Name“")};
    refused.expect(prompts);
    open.form()->toolButton_globalDatabaseInformation->click();
    open.form()->lineEdit_DBname->setText(QStringLiteral("Neuer Name"));
    QDataWidgetMapper *mapper = open.editor.findChild<QDataWidgetMapper *>();
    refused.act([&] { emit mapper->itemDelegate()->commitData(open.form()->lineEdit_DBname); });
    QCOMPARE(sqlText(path, QStringLiteral("SELECT column1 FROM table1 WHERE ID = 1")), QStringLiteral("Info"));
    QCOMPARE(open.form()->lineEdit_DBname->text(), QStringLiteral("Info"));
    QVERIFY(open.form()->label_savedAutomatic->text().isEmpty());
}

// The picture of an entry stored, removed, and the database's picture stored.
void editorPicture(Refused &refused, ScriptedPrompts &prompts, bool remove, bool ofDatabase)
{
    const QString path = editorDatabase();
    const QByteArray stored = ProFixture::encoded(ProFixture::filledImage(30, 20, Qt::red), "JPG");
    if (remove)
        QVERIFY(ProFixture::Db(path).exec(
            QStringLiteral("UPDATE table1 SET bilder = ?, filename = 'rot.jpg' WHERE ID = 2"), {stored}));
    const QString picture = writePicture();
    refused.guard(path);
    OpenEditor open(path);
    QVERIFY(open.opened);
    open.form()->tableView->setCurrentIndex(open.editor.tableModel()->index(1, 1));
    refused.what = {ofDatabase ? QStringLiteral("Bild der Datenbank") : QStringLiteral("Bild von „Arnika“")};
    if (!remove)
        prompts.expectFile(picture);
    refused.expect(prompts);
    refused.act([&] {
        if (remove)
            open.form()->toolButtonRemovePicture->click();
        else if (ofDatabase)
            open.editor.loadPicAction_globalDBPicture();
        else
            open.editor.on_loadPicActionTriggered();
    });
    const int id = ofDatabase ? 1 : 2;
    const QString storedNow = QStringLiteral("SELECT bilder FROM table1 WHERE ID = %1").arg(id);
    QCOMPARE(EditorFixture::column(path, storedNow).value(0).toByteArray(), remove ? stored : QByteArray());
    QLabel *shown = ofDatabase ? open.form()->label_DB_picture : open.form()->label_Picture;
    QCOMPARE(shown->pixmap().isNull(), !remove);
}

void editorNewRow(Refused &refused, ScriptedPrompts &prompts)
{
    const QString path = editorDatabase();
    refused.guard(path);
    OpenEditor open(path);
    QVERIFY(open.opened);
    refused.what = {QStringLiteral("neue Zeile")};
    refused.expect(prompts);
    refused.act([&] { open.form()->addRowButton->click(); });
    QCOMPARE(sqlCount(path, QStringLiteral("table1")), 3);
    QCOMPARE(open.editor.tableModel()->rowCount(), 3);
    QVERIFY(open.form()->label_savedAutomatic->text().isEmpty());
}

void editorDeleteRow(Refused &refused, ScriptedPrompts &prompts)
{
    const QString path = editorDatabase();
    refused.guard(path);
    OpenEditor open(path);
    QVERIFY(open.opened);
    open.form()->tableView->selectRow(2);
    refused.what = {QStringLiteral("„Kamille“")};
    refused.expect(prompts);
    refused.act([&] { open.form()->deleteRowButton->click(); });
    QCOMPARE(sqlCount(path, QStringLiteral("table1")), 3);
    QCOMPARE(open.editor.tableModel()->rowCount(), 3);
    QCOMPARE(open.editor.tableModel()->index(2, 1).data().toString(), QStringLiteral("Kamille"));
}

// A database without the picture columns gets them when the editor opens it.
void editorColumnsOnOpening(Refused &refused, ScriptedPrompts &prompts)
{
    const QString path = EditorFixture::at(QStringLiteral("Alt.pro"));
    {
        ProFixture::Db db(path);
        QVERIFY(db.exec(QStringLiteral("CREATE TABLE table1 (ID INTEGER PRIMARY KEY AUTOINCREMENT, column1 TEXT, "
                                       "column2 TEXT, column3 TEXT, column4 TEXT, column5 TEXT)")));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO table1 (column1) VALUES ('Info'), ('Arnika')")));
    }
    refused.guard(path);
    Editor editor;
    refused.what = {QStringLiteral("Spalte filename"), QStringLiteral("Die Datenbank wurde nicht geöffnet")};
    refused.expect(prompts);
    refused.act([&] { QVERIFY(!EditorFixture::openInEditor(editor, path)); });
    QVERIFY(!editor.tableModel());
    QCOMPARE(EditorFixture::column(path, QStringLiteral("SELECT name FROM pragma_table_info('table1')")).size(), 6);
}

void editorNewDatabase(Refused &refused, ScriptedPrompts &prompts)
{
    OpenEditor open(editorDatabase());
    refused.what = {QStringLiteral("database could not be created")};
    prompts.expectInput(QStringLiteral("Neu")).expectMessage(refused.reason());
    refused.act([&] { open.editor.newDatabaseButtonclicked(); });
    QCOMPARE(databaseFiles(), QStringList{"Kräuter.pro"});
}

void editorNumberDatabase(Refused &refused, ScriptedPrompts &prompts)
{
    const QString path = EditorFixture::writeDatabase(QStringLiteral("Zahlen.pro"));
    const QByteArray before = ProFixture::fileBytes(path);
    OpenEditor open(path);
    open.form()->spinBox_numbers_begin->setValue(1);
    open.form()->spinBox_numbers_end->setValue(50);
    open.form()->lineEdit_db_name->setText(QStringLiteral("Zahlen"));
    refused.what = {QStringLiteral("Generation failed")};
    prompts.expectMessage(QStringLiteral("Do you want to overwrite?"), QMessageBox::Yes).expectMessage(refused.reason());
    refused.act([&] { open.form()->pushButton_generiere->click(); });
    QCOMPARE(ProFixture::fileBytes(path), before);
    QCOMPARE(databaseFiles(), QStringList{"Zahlen.pro"});
    QCOMPARE(open.editor.tableModel()->rowCount(), 3);  // the old database is open again
}

// The rows of the sheet are more than SQLite keeps in memory: it writes them out while it
// imports, so the disk refuses a row, which the message names.
void editorSpreadsheetImport(Refused &refused, ScriptedPrompts &prompts)
{
    const QString book = TestHome::root() + QStringLiteral("/liste.xlsx");
    {
        XlsxSheetWriter writer(book, QStringLiteral("Blatt"));
        for (int row = 0; row < 200; ++row)
            QVERIFY(writer.writeText(row, 0, QStringLiteral("Eintrag %1 ").arg(row) + QString(20000, QLatin1Char('x'))));
        QVERIFY(writer.commit());
    }
    OpenEditor open(editorDatabase());
    refused.what = {QStringLiteral("Zeile")};
    refused.fullDiskBytes = 4096;  // the journal's header passes, the rows' pages do not
    prompts.expectFile(book).expectInput(QStringLiteral("Liste")).expectMessage(refused.reason());
    refused.act([&] { open.form()->toolButton_excelImport->click(); });
    QCOMPARE(databaseFiles(), QStringList{"Kräuter.pro"});
}

// --- Database checker --------------------------------------------------------------------------

void checkerRepair(Refused &refused, ScriptedPrompts &prompts)
{
    const QString path = EditorFixture::at(QStringLiteral("OhneBild.pro"));
    {
        ProFixture::Db db(path);
        QVERIFY(db.exec(QStringLiteral("CREATE TABLE main (ID INTEGER PRIMARY KEY, column1 TEXT)")));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO main (column1) VALUES ('Info'), ('Kamille')")));
    }
    refused.guard(path);
    DBChecker checker;
    checker.show();
    checker.scanDatabases(databases());
    QCheckBox *box = nullptr;
    for (QCheckBox *candidate : checker.findChildren<QCheckBox *>()) {
        if (candidate->text().startsWith(QStringLiteral("OhneBild.pro")))
            box = candidate;
    }
    QVERIFY(box);
    box->setChecked(true);
    QPushButton *repair = nullptr;
    for (QPushButton *button : checker.findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("Repair selected"))
            repair = button;
    }
    QVERIFY(repair);
    refused.what = {QStringLiteral("Could not repair:\nOhneBild.pro")};
    refused.expect(prompts);
    refused.act([&] { repair->click(); });
    QCOMPARE(EditorFixture::column(path, QStringLiteral("SELECT name FROM pragma_table_info('main')")).size(), 2);
    // Listed again: to repair, or, while another program holds it, as locked.
    bool listed = false;
    for (QCheckBox *candidate : checker.findChildren<QCheckBox *>())
        listed = listed || candidate->text().startsWith(QStringLiteral("OhneBild.pro"));
    for (QLabel *candidate : checker.findChildren<QLabel *>())
        listed = listed || (refused.refusal() == Refusal::InUse && candidate->text().startsWith(QStringLiteral("OhneBild.pro")));
    QVERIFY(listed);
}

// --- Client register ---------------------------------------------------------------------------

QTableView *clientView(Klient &klient)
{
    return klient.findChild<QTableView *>(QStringLiteral("tableView"));
}

// The view's index of a client's column.
QModelIndex clientCell(Klient &klient, const QString &vorname, int column)
{
    const QAbstractItemModel *model = clientView(klient)->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 2).data().toString() == vorname)
            return model->index(row, column);
    }
    return {};
}

QString registerText(const QString &sql)
{
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("Klienten"));
    return ClientDbFixture::scalar(db, sql).toString();
}

// A register in the current layout with Eva Bauer and the scan client, and the window on it.
std::unique_ptr<Klient> openRegister(Refused &refused, bool olderLayout = false)
{
    const QStringList rows{KlientFixture::insertRow(1, QStringLiteral("Eva"), QStringLiteral("Bauer")),
                           KlientFixture::insertRow(2, QStringLiteral("Scan"), QStringLiteral("Anonym"))};
    if (olderLayout) {
        // Without the column "last_used": the register needs a repair.
        if (!ClientDbFixture::run(clientDatabaseFilePath(), QStringList{ClientDbFixture::olderTableSql()} << rows))
            return nullptr;
    } else if (!KlientFixture::makeRegister(rows)) {
        return nullptr;
    }
    QDir().mkpath(KlientFixture::clientsFolder() + QStringLiteral("/Bauer_Eva"));
    refused.guard(clientDatabaseFilePath());
    if (QTest::currentTestFailed())
        return nullptr;
    return KlientFixture::openWindow();
}

void clientField(Refused &refused, ScriptedPrompts &prompts)
{
    auto klient = openRegister(refused);
    QVERIFY(klient && klient->clientModel());
    refused.what = {QStringLiteral("von Eva Bauer")};
    refused.expect(prompts);
    const QModelIndex salutation = clientCell(*klient, QStringLiteral("Eva"), 1);
    refused.act([&] { typeInto(clientView(*klient), salutation, QStringLiteral("Frau")); });
    QCOMPARE(registerText(QStringLiteral("SELECT coalesce(\"Anrede\", '') FROM \"Klienten\" WHERE \"Nummer\" = 1")),
             QString());
    QCOMPARE(clientCell(*klient, QStringLiteral("Eva"), 1).data().toString(), QString());
}

void clientName(Refused &refused, ScriptedPrompts &prompts)
{
    auto klient = openRegister(refused);
    QVERIFY(klient && klient->clientModel());
    refused.what = {QStringLiteral("new name could not be stored")};
    refused.expect(prompts);
    const QModelIndex vorname = clientCell(*klient, QStringLiteral("Eva"), 2);
    refused.act([&] { typeInto(clientView(*klient), vorname, QStringLiteral("Evi")); });
    QCOMPARE(registerText(QStringLiteral("SELECT \"Vorname\" FROM \"Klienten\" WHERE \"Nummer\" = 1")),
             QStringLiteral("Eva"));
    QVERIFY(clientCell(*klient, QStringLiteral("Eva"), 2).isValid());
    QVERIFY(QFileInfo(KlientFixture::clientsFolder() + QStringLiteral("/Bauer_Eva")).isDir());
    QVERIFY(!QFileInfo::exists(KlientFixture::clientsFolder() + QStringLiteral("/Bauer_Evi")));
}

void clientNew(Refused &refused, ScriptedPrompts &prompts)
{
    auto klient = openRegister(refused);
    QVERIFY(klient && klient->clientModel());
    DialogAnswerer dialogs;
    dialogs.answer([](QDialog *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("lineEditVorname"))->setText(QStringLiteral("Ida"));
        dialog->findChild<QLineEdit *>(QStringLiteral("lineEditNachname"))->setText(QStringLiteral("Zander"));
        DialogAnswerer::clickButtonIn(dialog, QStringLiteral("Hinzufügen"));
    });
    refused.what = {QStringLiteral("Der Klient „Ida Zander“ wurde nicht angelegt")};
    refused.expect(prompts);
    refused.act([&] { klient->findChild<QPushButton *>(QStringLiteral("pushButton_addClient"))->click(); });
    QCOMPARE(registerText(QStringLiteral("SELECT count(*) FROM \"Klienten\"")), QStringLiteral("2"));
    QCOMPARE(klient->clientModel()->rowCount(), 2);
}

void clientDelete(Refused &refused, ScriptedPrompts &prompts)
{
    auto klient = openRegister(refused);
    QVERIFY(klient && klient->clientModel());
    clientView(*klient)->selectRow(clientCell(*klient, QStringLiteral("Eva"), 0).row());
    refused.what = {QStringLiteral("„Eva Bauer“")};
    prompts.expectMessage(QStringLiteral("Really delete this client?"));
    refused.expect(prompts);
    refused.act([&] { klient->findChild<QPushButton *>(QStringLiteral("pushButton_deleteClient"))->click(); });
    QCOMPARE(registerText(QStringLiteral("SELECT count(*) FROM \"Klienten\"")), QStringLiteral("2"));
    QCOMPARE(klient->clientModel()->rowCount(), 2);
    QVERIFY(clientCell(*klient, QStringLiteral("Eva"), 0).isValid());
    QVERIFY(QFileInfo(KlientFixture::clientsFolder() + QStringLiteral("/Bauer_Eva")).isDir());
}

void clientActivated(Refused &refused, ScriptedPrompts &prompts)
{
    auto klient = openRegister(refused);
    QVERIFY(klient && klient->clientModel());
    clientView(*klient)->setCurrentIndex(clientCell(*klient, QStringLiteral("Eva"), 0));
    refused.what = {QStringLiteral("von Eva Bauer")};
    refused.expect(prompts);
    refused.act([&] { klient->findChild<QPushButton *>(QStringLiteral("pushButton_useThisClient"))->click(); });
    const int column = klient->clientModel()->fieldIndex(QStringLiteral("last_used"));
    QCOMPARE(registerText(QStringLiteral("SELECT coalesce(\"last_used\", '') FROM \"Klienten\" WHERE \"Nummer\" = 1")),
             QString());
    QCOMPARE(clientCell(*klient, QStringLiteral("Eva"), column).data().toString(), QString());
}

void clientRegisterRepair(Refused &refused, ScriptedPrompts &prompts)
{
    auto klient = openRegister(refused, true);
    QVERIFY(klient && klient->clientModel());
    refused.what = {QStringLiteral("The client database was not changed")};
    prompts.expectMessageChoosing(QStringLiteral("QiVO will update the client database."),
                                  QStringLiteral("Start the change now"));
    DialogAnswerer dialogs;
    dialogs.answer([&refused](QDialog *dialog) {
        dialog->findChild<QPushButton *>(QStringLiteral("runCheckButton"))->click();
        QPushButton *start = dialog->findChild<QPushButton *>(QStringLiteral("startChangeButton"));
        if (start && start->isEnabled())
            refused.act([start] { start->click(); });
        if (QLabel *banner = dialog->findChild<QLabel *>(QStringLiteral("resultBanner")))
            refused.shownInWindow(banner->text());
        dialog->reject();
    });
    klient->showDatabaseMaintenanceDialog();
    QVERIFY(klient->clientModel());
    QCOMPARE(registerText(QStringLiteral("SELECT count(*) FROM pragma_table_info('Klienten') WHERE name = 'last_used'")),
             QStringLiteral("0"));
}

// --- Global search -----------------------------------------------------------------------------

struct MarkedSearch
{
    MarkedSearch()
    {
        ProFixture::writeDatabase(databases() + QStringLiteral("/Pflanzen.pro"), QStringLiteral("table1"),
                                  {{"Kamille", "beruhigend", "Ruhe"}, {"Salbei", "", "Halsweh"}});
        search.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(QStringLiteral("Kamille"));
        search.starteSuche();
        QAbstractItemModel *model =
            search.findChild<QTableView *>(QStringLiteral("tableWidget_resultatGlobaleSuche"))->model();
        marked = model->rowCount() == 1 && model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    }
    GlobaleSuche search;
    bool marked = false;
};

void searchNewDatabase(Refused &refused, ScriptedPrompts &prompts)
{
    MarkedSearch marked;
    QVERIFY(marked.marked);
    refused.what = {QStringLiteral("new database"), QStringLiteral("neue Datenbank")};
    prompts.expectInput(QStringLiteral("Auswahl")).expectMessage(refused.reason());
    refused.act([&] { QVERIFY(!marked.search.createNewDatabaseAndFill()); });
    QCOMPARE(databaseFiles(), QStringList{"Pflanzen.pro"});
}

void searchAnalysisDatabase(Refused &refused, ScriptedPrompts &prompts)
{
    MarkedSearch marked;
    QVERIFY(marked.marked);
    QSignalSpy analysis(&marked.search, &GlobaleSuche::signalInSearch_doAnalysisInCamera);
    refused.what = {QStringLiteral("new database"), QStringLiteral("neue Datenbank")};
    prompts.expectMessage(QStringLiteral("Do an analysis with the marked results?"), QMessageBox::Yes)
        .expectInput(QStringLiteral("Analyse"))
        .expectMessage(refused.reason());
    refused.act([&] { marked.search.onAnalysisChoosen(); });
    QCOMPARE(databaseFiles(), QStringList{"Pflanzen.pro"});
    QCOMPARE(analysis.count(), 0);
}

void searchAppend(Refused &refused, ScriptedPrompts &prompts)
{
    MarkedSearch marked;
    QVERIFY(marked.marked);
    const QString own = databases() + QStringLiteral("/Eigene.pro");
    ProFixture::writeDatabase(own, QStringLiteral("table1"), {{"Eins", "", ""}});
    refused.guard(own);
    refused.what = {QStringLiteral("Eintrag 1 von 1")};
    refused.expect(prompts.expectFile(own));
    refused.act([&] { QVERIFY(!marked.search.appendToExistingDatabase()); });
    QCOMPARE(sqlCount(own, QStringLiteral("table1")), 2);
}

// --- Filing area -------------------------------------------------------------------------------

std::unique_ptr<Camera> filingWindow()
{
    skipFirstDataSet();
    auto camera = constructMainWindow();
    for (const char *text : {"Eins", "Zwei"}) {
        DatenbankForm form;
        form.text = QString::fromLatin1(text);
        camera->ablage().ablageList << form;
    }
    return camera;
}

void filingNewDatabase(Refused &refused, ScriptedPrompts &prompts)
{
    auto camera = filingWindow();
    const QStringList before = databaseFiles();
    refused.what = {QStringLiteral("neue Datenbank")};
    prompts.expectInput(QStringLiteral("Aus der Ablage")).expectMessage(refused.reason());
    refused.act([&] { QVERIFY(!camera->createNewDatabaseAndFill()); });
    QCOMPARE(databaseFiles(), before);
}

void filingAppend(Refused &refused, ScriptedPrompts &prompts)
{
    const QString own = databases() + QStringLiteral("/Farben.pro");
    ProFixture::writeDatabase(own, QStringLiteral("table1"), {{"Rot", "", ""}});
    refused.guard(own);
    auto camera = filingWindow();
    refused.what = {QStringLiteral("0 von 2")};
    refused.expect(prompts.expectFile(own));
    refused.act([&] { QVERIFY(!camera->appendToExistingDatabase()); });
    QCOMPARE(sqlCount(own, QStringLiteral("table1")), 2);
}

// --- Readers of a database another program holds ----------------------------------------------

// What one reader shows of a database that another program holds: the texts the practitioner
// sees (messages, and the reader's words where it hands them on).
struct ReadCase
{
    const char *name;
    // Makes the database, holds it as another program does, reads it; the texts go into `shown`.
    std::function<void(ScriptedPrompts &, QStringList &shown, const std::function<void(const QString &)> &hold)> run;
};

const QString &heldName()
{
    static const QString name = QStringLiteral("Kräuter.pro");
    return name;
}

void readEditorOpening(ScriptedPrompts &prompts, QStringList &, const std::function<void(const QString &)> &hold)
{
    const QString path = editorDatabase();
    hold(path);
    prompts.expectMessageClosed(QStringLiteral("von einem anderen Programm verwendet"));
    Editor editor;
    QVERIFY(!EditorFixture::openInEditor(editor, path));
    QVERIFY(!editor.tableModel());
}

void readRegisterOpening(ScriptedPrompts &prompts, QStringList &, const std::function<void(const QString &)> &hold)
{
    QVERIFY(KlientFixture::makeRegister({KlientFixture::insertRow(1, QStringLiteral("Eva"), QStringLiteral("Bauer"))}));
    hold(clientDatabaseFilePath());
    prompts.expectMessageClosed(QStringLiteral("von einem anderen Programm verwendet"));
    auto klient = KlientFixture::openWindow();
    QVERIFY(!klient->clientModel());
}

void readAnalysis(ScriptedPrompts &, QStringList &shown, const std::function<void(const QString &)> &hold)
{
    const QString other = databases() + QStringLiteral("/Farben.pro");
    ProFixture::writeDatabase(other, QStringLiteral("table1"), {{"Rot", "", ""}, {"Blau", "", ""}});
    const QString path = editorDatabase();
    hold(path);
    AnalysisRequest request;
    request.databases = {other, path};
    request.loadPictures = false;
    const AnalysisOutcome outcome = runAnalysis(request, ProFixture::filledImage(32, 32, Qt::darkGreen));
    QCOMPARE(outcome.stop, AnalysisStop::DatabaseInUse);
    QVERIFY(outcome.results.isEmpty());
    shown << analysisStopText(outcome);
}

void readSearchIndex(ScriptedPrompts &prompts, QStringList &, const std::function<void(const QString &)> &hold)
{
    ProFixture::writeDatabase(databases() + QStringLiteral("/Pflanzen.pro"), QStringLiteral("table1"),
                              {{"Kamille", "beruhigend", "Ruhe"}});
    const QString path = editorDatabase();
    hold(path);
    GlobaleSuche search;
    search.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(QStringLiteral("Kamille"));
    prompts.expectMessage(QStringLiteral("von einem anderen Programm verwendet"));
    search.starteSuche();
    // The others are searched.
    QCOMPARE(search.findChild<QTableView *>(QStringLiteral("tableWidget_resultatGlobaleSuche"))->model()->rowCount(), 1);
}

void readLayerEntries(ScriptedPrompts &prompts, QStringList &, const std::function<void(const QString &)> &hold)
{
    const QString path = editorDatabase();
    hold(path);
    DbLayerEntryPickDialog dialog;
    prompts.expectMessage(QStringLiteral("von einem anderen Programm verwendet"));
    dialog.showDatabaseEntries(path);
    QVERIFY(dialog.listedEntries().isEmpty());
}

void readLayerDraw(ScriptedPrompts &, QStringList &shown, const std::function<void(const QString &)> &hold)
{
    const QString path = editorDatabase();
    hold(path);
    DbLayerDrawInput input;
    input.pool = {DbLayerPoolEntry{path, QFileInfo(path).fileName(), 3}};
    input.mappedValues = {500, 700};
    input.regionCount = 2;
    const DbLayerDrawResult drawn = drawDbLayerResults(input);
    // Nothing drawn without the held database: the same values would give other entries later.
    QVERIFY(!drawn.applied);
    QCOMPARE(drawn.inUse, QStringList{path});
    shown << DatabaseLock::inUseListText(drawn.inUse);
}

void readTreePreview(ScriptedPrompts &prompts, QStringList &, const std::function<void(const QString &)> &hold)
{
    skipFirstDataSet();
    auto camera = constructMainWindow();
    const QString path = editorDatabase();
    hold(path);
    prompts.expectMessage(QStringLiteral("von einem anderen Programm verwendet"));
    camera->showDatabaseBeschreibungInMainWindow(path);
}

void readTreeContentSearch(ScriptedPrompts &prompts, QStringList &, const std::function<void(const QString &)> &hold)
{
    skipFirstDataSet();
    auto camera = constructMainWindow();
    ProFixture::writeDatabase(databases() + QStringLiteral("/Pflanzen.pro"), QStringLiteral("table1"),
                              {{"Kamille", "beruhigend", "Ruhe"}});
    const QString path = editorDatabase();
    hold(path);
    // The held database was not searched: told, and not taken for one without the word.
    prompts.expectMessage(QStringLiteral("nicht durchsucht"));
    QCOMPARE(camera->searchDatabasesForText(camera.get(), QStringLiteral("Kamille")),
             QStringList{databases() + QStringLiteral("/Pflanzen.pro")});
}

void readLayerContentSearch(ScriptedPrompts &, QStringList &shown, const std::function<void(const QString &)> &hold)
{
    const QString path = editorDatabase();
    hold(path);
    DbLayerDatabaseBrowser browser(QStringLiteral("SweepSearch_"), QStringLiteral("SweepPreview_"), databases());
    const DbContentSearchOutcome outcome = browser.runContentSearch(QStringLiteral("Kamille"), {});
    QCOMPARE(outcome.inUse, QStringList{path});
    bool inUse = false;
    QVERIFY(browser.previewEntryNames(path, &inUse).isEmpty());
    QVERIFY(inUse);
    shown << DatabaseLock::inUseListText(outcome.inUse);
}

void readDownloadCheck(ScriptedPrompts &, QStringList &shown, const std::function<void(const QString &)> &hold)
{
    const QString path = editorDatabase();
    hold(path);
    shown << DownloadedDatabase::problem(path) + QStringLiteral(" (%1)").arg(heldName());
}

const QList<ReadCase> &readCases()
{
    static const QList<ReadCase> list = {
        {"editor opening", readEditorOpening},
        {"register opening", readRegisterOpening},
        {"analysis", readAnalysis},
        {"search index", readSearchIndex},
        {"layer entries", readLayerEntries},
        {"layer draw", readLayerDraw},
        {"analysis tree preview", readTreePreview},
        {"analysis tree content search", readTreeContentSearch},
        {"layer content search and preview", readLayerContentSearch},
        {"download check", readDownloadCheck},
    };
    return list;
}

// --- The cases ---------------------------------------------------------------------------------

struct Case
{
    const char *name;
    std::function<void(Refused &, ScriptedPrompts &)> run;
    // Also on a read-only database file, in a read-only folder and in use by another program:
    // the step writes into a file that exists. A new database has no file before it is made,
    // which nobody else can hold; the folder it is made in is the full disk's case.
    bool existing;
};

const QList<Case> &cases()
{
    static const QList<Case> list = {
        {"editor cell", editorCell, true},
        {"editor information", editorInformation, true},
        {"editor entry picture", [](Refused &r, ScriptedPrompts &p) { editorPicture(r, p, false, false); }, true},
        {"editor entry picture removed", [](Refused &r, ScriptedPrompts &p) { editorPicture(r, p, true, false); }, true},
        {"editor database picture", [](Refused &r, ScriptedPrompts &p) { editorPicture(r, p, false, true); }, true},
        {"editor new row", editorNewRow, true},
        {"editor delete row", editorDeleteRow, true},
        {"editor columns on opening", editorColumnsOnOpening, true},
        {"editor new database", editorNewDatabase, false},
        {"editor number database", editorNumberDatabase, false},
        {"editor spreadsheet import", editorSpreadsheetImport, false},
        {"checker repair", checkerRepair, true},
        {"client field", clientField, true},
        {"client name", clientName, true},
        {"client new", clientNew, true},
        {"client delete", clientDelete, true},
        {"client activated", clientActivated, true},
        {"client register repair", clientRegisterRepair, true},
        {"search new database", searchNewDatabase, false},
        {"search analysis database", searchAnalysisDatabase, false},
        {"search append", searchAppend, true},
        {"filing new database", filingNewDatabase, false},
        {"filing append", filingAppend, true},
    };
    return list;
}

bool isCase(const QString &name)
{
    for (const Case &c : cases()) {
        if (name == QLatin1String(c.name))
            return true;
    }
    return false;
}

// --- The scan ----------------------------------------------------------------------------------

// What writes into a database: a statement that changes one, a pragma that sets something,
// SQLite's own interface opened for writing; and in the files that hold an SQL table model, its
// calls that store (its edit strategy stands for the edits of the views on it).
const char *const kWriteCalls[] = {
    // A string that begins with the statement.
    "\"\\s*(INSERT\\s+INTO|UPDATE\\s+\\S+\\s+SET|DELETE\\s+FROM|CREATE\\s+(UNIQUE\\s+)?(TABLE|INDEX|VIEW|TRIGGER)|"
    "ALTER\\s+TABLE|DROP\\s+(TABLE|INDEX|VIEW|TRIGGER)|REPLACE\\s+INTO|VACUUM)\\b",
    R"(PRAGMA\s+\w+\s*(=|\(\s*\w))",
    R"(SQLITE_OPEN_READWRITE)",
};
const char *const kModelCalls =
    R"(\b(setEditStrategy|insertRecord|setRecord|submitAll|submit|removeRows?|insertRows?)\s*\()";

struct Write
{
    const char *file;  // below src/
    const char *text;  // a text of the line
    const char *sweptBy;  // the case above that drives it, or null
    const char *why;  // why no case does
};
const Write kWrites[] = {
    {"editor/editor_table.cpp", "setEditStrategy", "editor cell", nullptr},
    {"editor/editor_table.cpp", "insertRecord", "editor new row", nullptr},
    {"editor/core/EditorTableSql.cpp", "ALTER TABLE", "editor columns on opening", nullptr},
    {"editor/core/EditorTableSql.cpp", "SET filename", "editor entry picture", nullptr},
    {"editor/core/EditorTableSql.cpp", "DELETE FROM", "editor delete row", nullptr},
    {"editor/core/EditorTableSql.cpp", "create table table1", "editor new database", nullptr},
    {"editor/core/EditorTableSql.cpp", "INSERT INTO table1", "editor new database", nullptr},
    {"editor/core/NumberDatabase.cpp", "", "editor number database", nullptr},
    {"network/core/DatabaseSnapshot.cpp", "SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE", nullptr,
     "the temporary copy an upload sends, made by SQLite's backup API; its failure names the file"},
    {"network/core/DatabaseSnapshot.cpp", "sqlite3_open_v2", nullptr,
     "the copy an upload sends: the database is only read through SQLite's backup API, the copy is a temporary file and its failure names it"},
    {"editor/core/SpreadsheetImport.cpp", "", "editor spreadsheet import", nullptr},
    {"databases/core/ProDatabaseRepair.cpp", "", "checker repair", nullptr},
    {"databases/core/ProDatabaseFormat.cpp", "CREATE TABLE %1", nullptr,
     "the text of the entry table's statement, run by the writers that use it"},
    {"databases/core/SearchResultDatabase.cpp", "", "search new database", nullptr},
    {"mainwindow/camera_filingdb.cpp", "Insert into database failed", nullptr, "a line of the log"},
    {"databases/core/DatabaseJournal.cpp", "SQLITE_OPEN_READWRITE", nullptr,
     "rolls a stopped write's journal back into its database before a replacement (tst_importreplacement)"},
    {"mainwindow/core/BackupDatabase.cpp", "", nullptr,
     "the full backup's copy of a database in its working folder, made by SQLite's backup API and checked; a failure names the file and stops or warns (tst_fullbackup)"},
    {"clients/Klient.cpp", "setEditStrategy", "client field", nullptr},
    {"clients/klient_clients.cpp", "INSERT INTO", "client new", nullptr},
    {"clients/klient_clients.cpp", "removeRows", "client delete", nullptr},
    {"clients/core/ClientDatabaseRepair.cpp", "", "client register repair", nullptr},
    {"clients/core/ClientDatabaseBackup.cpp", "", "client register repair", nullptr},
    {"clients/core/ClientDatabaseFile.cpp", "PRAGMA", nullptr,
     "the journal settings of the register's connection; a file that refuses them works on in its own mode"},
    {"clients/core/ClientDatabaseSql.cpp", "PRAGMA", nullptr, "the journal settings, as above"},
};

// Every line of the sources that writes into a database and is not named above; and the
// entries above whose case is no case of the sweep.
QStringList unnamedWrites()
{
    const QString root = QStringLiteral(QIVO_SOURCE_DIR);
    QList<QRegularExpression> calls;
    for (const char *call : kWriteCalls)
        calls << QRegularExpression(QString::fromLatin1(call), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression modelCall(QString::fromLatin1(kModelCalls));
    // The model calls count in the files that name an SQL table model.
    static const QRegularExpression sqlModel(QStringLiteral("QSqlTableModel|ManifestModel|ClientTableModel"));
    QStringList lines;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString file = QDir(root).relativeFilePath(path);
        if (file.startsWith(QLatin1String("pch/")))
            continue;
        QFile source(path);
        if (!source.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        const QString text = QString::fromUtf8(source.readAll());
        const bool holdsSqlModel = sqlModel.match(text).hasMatch();
        int number = 0;
        for (const QString &raw : text.split(QLatin1Char('\n'))) {
            ++number;
            const QString line = raw.trimmed();
            if (line.startsWith(QLatin1String("//")))
                continue;
            bool writes = holdsSqlModel && modelCall.match(line).hasMatch();
            for (const QRegularExpression &call : std::as_const(calls))
                writes = writes || call.match(line).hasMatch();
            if (!writes)
                continue;
            bool named = false;
            for (const Write &write : kWrites)
                named = named || (file == QLatin1String(write.file) && line.contains(QLatin1String(write.text)));
            if (!named)
                lines << QStringLiteral("%1:%2: %3").arg(file).arg(number).arg(line);
        }
    }
    for (const Write &write : kWrites) {
        if (write.sweptBy ? !isCase(QLatin1String(write.sweptBy)) : QByteArray(write.why).isEmpty())
            lines << QStringLiteral("%1: \"%2\" names no case").arg(QLatin1String(write.file), QLatin1String(write.text));
    }
    return lines;
}

} // namespace

class TestDatabaseSweep : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerApplicationIdentity(); }

    void init()
    {
        ClientDbFixture::closeMain();
        TestHome::reset();
        QDir().mkpath(databases());
    }

    void cleanup()
    {
        OpenProbe::reset();
        ClientDbFixture::closeMain();
    }

    void everyDatabaseWriteIsSwept()
    {
        const QStringList lines = unnamedWrites();
        QVERIFY2(lines.isEmpty(), qPrintable(QStringLiteral("\n") + lines.join(QLatin1Char('\n'))));
        // The scan reads the sources: the editor's statements are among what it sees.
        QVERIFY(QFile::exists(QStringLiteral(QIVO_SOURCE_DIR "/editor/core/EditorTableSql.cpp")));
    }

    void aRefusedWriteIsNeverShownAsStored_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("refusal");
        for (int i = 0; i < cases().size(); ++i) {
            const Case &c = cases().at(i);
            QTest::addRow("%s, full disk", c.name) << i << int(Refusal::FullDisk);
            if (c.existing) {
                QTest::addRow("%s, read-only file", c.name) << i << int(Refusal::ReadOnly);
                QTest::addRow("%s, read-only folder", c.name) << i << int(Refusal::ReadOnlyFolder);
                QTest::addRow("%s, in use by another program", c.name) << i << int(Refusal::InUse);
            }
        }
    }

    void aRefusedWriteIsNeverShownAsStored()
    {
        QFETCH(int, index);
        QFETCH(int, refusal);
        Refused refused{Refusal(refusal)};
        ScriptedPrompts prompts;
        cases().at(index).run(refused, prompts);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(prompts.pending(), 0);

        // One message names what was not stored and why.
        QStringList messages = refused.windowMessages();
        for (const ScriptedPrompts::Record &record : prompts.shown()) {
            if (record.kind == ScriptedPrompts::Record::Message)
                messages << record.title + QLatin1Char('\n') + record.text;
        }
        const QStringList withReason = messages.filter(refused.reason());
        QVERIFY2(withReason.size() == 1, qPrintable(messages.join(QStringLiteral("\n---\n"))));
        bool named = false;
        for (const QString &what : std::as_const(refused.what))
            named = named || withReason.first().contains(what);
        QVERIFY2(named, qPrintable(withReason.first()));
        for (const QString &message : std::as_const(messages)) {
            for (const char *words : kForeignWords)
                QVERIFY2(!message.contains(QLatin1String(words)), qPrintable(message));
            QVERIFY2(!Refused::saysStored(message), qPrintable(message));
        }
        QVERIFY2(refused.storedTexts().isEmpty(), qPrintable(refused.storedTexts().join(QLatin1Char('\n'))));
    }

    // A reader meets a database another program holds: it says that the file is in use, names
    // it, and never calls it damaged, empty or without a table; the file stays as it was.
    void aDatabaseInUseIsNeverCalledDamagedOrEmpty_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < readCases().size(); ++i)
            QTest::addRow("%s", readCases().at(i).name) << i;
    }

    void aDatabaseInUseIsNeverCalledDamagedOrEmpty()
    {
        QFETCH(int, index);
        ScriptedPrompts prompts;
        QStringList shown;
        QString heldPath;
        QByteArray before;
        std::optional<HeldDatabase> other;
        const auto hold = [&](const QString &path) {
            heldPath = path;
            before = ProFixture::fileBytes(path);
            other.emplace(path);
            QVERIFY2(other->isHeld(), qPrintable(path));
        };
        readCases().at(index).run(prompts, shown, hold);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(prompts.pending(), 0);
        for (const ScriptedPrompts::Record &record : prompts.shown()) {
            if (record.kind == ScriptedPrompts::Record::Message)
                shown << record.title + QLatin1Char('\n') + record.text;
        }
        const QStringList inUse = shown.filter(QStringLiteral("von einem anderen Programm verwendet"));
        QVERIFY2(inUse.size() == 1, qPrintable(shown.join(QStringLiteral("\n---\n"))));
        QVERIFY2(inUse.first().contains(QFileInfo(heldPath).fileName()), qPrintable(inUse.first()));
        static const QRegularExpression wrong(
            QStringLiteral("corrupt|beschädigt|damaged|empty|leer\\b|no usable table|keine verwendbare|keine Eintragstabelle|"
                           "unvollständig|keine Datenbank|Integrität|integrity"),
            QRegularExpression::CaseInsensitiveOption);
        for (const QString &text : std::as_const(shown))
            QVERIFY2(!wrong.match(text).hasMatch(), qPrintable(text));
        other.reset();
        QCOMPARE(ProFixture::fileBytes(heldPath), before);
    }
};

QIVO_TEST_MAIN(TestDatabaseSweep)
#include "tst_databasesweep.moc"
