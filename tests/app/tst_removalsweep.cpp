// Every removal and rename of the program that something else follows (a row, a sending's state,
// a client's copy, a register entry, a tree), driven through its window on a folder that refuses
// the change as a folder without write permission does for a practitioner (the tests run as
// root, whom no file mode stops; the open probe refuses new files, removals and renames in it).
// For each, the practitioner sees a message that names the cause, what follows the step follows
// what the disk did, and nothing is said to be done. Storing a sending whose client folder
// refuses its copy is the same step the other way round.
//
// Beside it a scan of the sources finds the calls that remove or rename a file or folder: each
// goes through the routines that give the cause (FileWriting::removeEntry, removeTree,
// renameEntry) or is named below with the reason its outcome needs no word.
#include "TestMain.h"

#include "../clients/KlientFixture.h"
#include "../editor/EditorFixture.h"
#include "DialogAnswerer.h"
#include "FixedClock.h"
#include "OpenProbe.h"
#include "ScriptedPrompts.h"

#include "app/core/AppPaths.h"
#include "app/core/FileWriting.h"
#include "clients/core/ClientFolders.h"
#include "sending/Senden.h"
#include "sending/SendungsTabellenObjekt.h"
#include "sending/core/SendungFiles.h"
#include "sending/core/SendungJson.h"
#include "ui_Senden.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QListWidget>
#include <QRegularExpression>

#include <cerrno>

using namespace KlientFixture;

namespace {

// What a folder without write permission gives as the reason.
QString refused()
{
    return FileWriting::reasonText(EACCES);
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The folder of the client "Erika Muster", with a file in it.
QString erikasFolder()
{
    return clientsFolder() + QStringLiteral("/Muster_Erika");
}

KlientStruct erika()
{
    KlientStruct client;
    client.nummer = 1;
    client.vorname = QStringLiteral("Erika");
    client.nachname = QStringLiteral("Muster");
    return client;
}

// --- Sendings ---------------------------------------------------------------------------------

QString storedPath(const QString &name)
{
    return AppPaths::folder(AppPaths::Folder::DestinationTargetFiles) + QLatin1Char('/') + name + QStringLiteral(".json");
}

QString clientCopy(const QString &name)
{
    return SendungFiles::clientCopyPath(QStringLiteral("Muster"), QStringLiteral("Erika"), name);
}

// A sending "Heute" for Erika that runs now (the clock stands within it), stored with its copy
// in her folder; returns the bytes of both.
QByteArray storeRunningSending()
{
    const QJsonObject daten{{"typ", "Sofort-Sendung"},
                            {"nameSendung", "Heute"},
                            {"zeitErstellungSendung", "12.03.2026 09:00:00"},
                            {"startSendung", "12.03.2026 09:00:00"},
                            {"endeSendung", "12.03.2026 11:00:00"},
                            {"klient_nachname", "Muster"},
                            {"klient_vorname", "Erika"}};
    QJsonObject rows;
    rows.insert(SendungJson::rowKey(0), QJsonObject{{"text", "Arnika"}, {"rate", "100"}});
    QJsonObject document = SendungJson::projectDocument(rows, {});
    document.insert(QStringLiteral("sendeDaten"), daten);
    const QByteArray bytes = QJsonDocument(document).toJson();
    ClientDbFixture::writeFile(storedPath(QStringLiteral("Heute")), bytes);
    ClientDbFixture::writeFile(clientCopy(QStringLiteral("Heute")), bytes);
    return bytes;
}

// "Löschen" on the send list's row of a running sending whose folder refuses the removal: the
// box names the cause, and the row, the sending's state, its stored file and the client's
// copy stay as they were.
void deleteSending(ScriptedPrompts &prompts, const QString &choice)
{
    FixedClock clock(QDateTime(QDate(2026, 3, 12), QTime(9, 30)));
    const QByteArray bytes = storeRunningSending();
    Senden senden;
    senden.setKlientAktuell(erika());
    QTableWidget *list = senden.form()->tableWidget_sendeTabelle;
    QCOMPARE(list->rowCount(), 1);
    auto *row = qobject_cast<SendungsTabellenObjekt *>(list->cellWidget(0, 5));
    QVERIFY(row && row->active);
    QVERIFY(OpenProbe::refuseChangesIn(AppPaths::folder(AppPaths::Folder::DestinationTargetFiles)));

    prompts.expectMessageChoosing(QStringLiteral("Delete the sending \"Heute\"?"), choice)
        .expectMessage(QStringLiteral("Qivo was not able to delete this file: ") + refused());
    QPushButton *remove = list->cellWidget(0, 12)->findChild<QPushButton *>();
    remove->click();
    QCOMPARE(list->rowCount(), 1);
    QCOMPARE(list->cellWidget(0, 5), row);
    QVERIFY(row->active);
    QVERIFY(remove->isEnabled());
    QCOMPARE(bytesOf(storedPath(QStringLiteral("Heute"))), bytes);
    QCOMPARE(bytesOf(clientCopy(QStringLiteral("Heute"))), bytes);
}

// The files of a sending in the client area ("Löschen" of the list of files that hold its
// name): a file its folder keeps is named with the cause.
void deleteClientAreaFiles(ScriptedPrompts &prompts)
{
    const QString file = erikasFolder() + QStringLiteral("/Heute___QiVO_Send.json");
    ClientDbFixture::writeFile(file, "{}");
    Senden senden;
    QVERIFY(OpenProbe::refuseChangesIn(erikasFolder()));
    DialogAnswerer dialogs;
    dialogs.answer([](QDialog *dialog) {
        auto *files = dialog->findChild<QListWidget *>();
        QCOMPARE(files->count(), 1);
        files->item(0)->setCheckState(Qt::Checked);
        QVERIFY(DialogAnswerer::clickButtonIn(dialog, QStringLiteral("Löschen")));
    });
    prompts.expectMessage(QStringLiteral("Diese Dateien wurden nicht gelöscht:\n") + QDir::toNativeSeparators(file)
                          + QStringLiteral(": ") + refused());
    senden.deleteFileInClientArea(QStringLiteral("Heute"));
    QCOMPARE(dialogs.pending(), 0);
    QVERIFY(QFileInfo::exists(file));
}

// Storing a sending for Erika whose folder takes no new file: nothing is stored, and the box
// names the cause.
void storeSendingWithoutCopy(ScriptedPrompts &prompts)
{
    QVERIFY(QDir().mkpath(erikasFolder()));
    Senden senden;
    senden.setKlientAktuell(erika());
    senden.addBildTextRateRow(QStringLiteral("destination"), QPixmap(), QStringLiteral("Arnika"), {}, {});
    QVERIFY(OpenProbe::refuseChangesIn(erikasFolder()));
    prompts.expectMessage(QStringLiteral("The copy in the client's folder could not be written.\n\nThe sending was not "
                                         "stored.\n\nDie Datei „")
                          + QDir::toNativeSeparators(clientCopy(QStringLiteral("Neu")))
                          + QStringLiteral("“ konnte nicht gespeichert werden: ") + refused());
    const QJsonObject daten{{"typ", "Sofort-Sendung"}, {"nameSendung", "Neu"}, {"klient_nachname", "Muster"},
                            {"klient_vorname", "Erika"}};
    senden.slot_SendenGewaehltInStaffel(daten, QStringLiteral("Neu"), QStringLiteral("Sofort-Sendung"));
    QVERIFY(!QFileInfo::exists(storedPath(QStringLiteral("Neu"))));
    QVERIFY(!QFileInfo::exists(clientCopy(QStringLiteral("Neu"))));
    QCOMPARE(senden.form()->tableWidget_sendeTabelle->rowCount(), 0);
}

// --- Clients ----------------------------------------------------------------------------------

// A register of Erika (with a file in her folder) and the anonymous client, in its window.
std::unique_ptr<Klient> clientWindow()
{
    if (!makeRegister({insertRow(1, QStringLiteral("Erika"), QStringLiteral("Muster")),
                       insertRow(2, QStringLiteral("Scan"), QStringLiteral("Anonym"))}))
        return nullptr;
    ClientDbFixture::writeFile(erikasFolder() + QStringLiteral("/2024_01_01___10-00-00___QiVO_Text.html"), "text");
    return openWindow();
}

int registeredClients()
{
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("Klienten"));
    return ClientDbFixture::scalar(db, QStringLiteral("SELECT count(*) FROM \"Klienten\"")).toInt();
}

QString storedVorname()
{
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("Klienten"));
    return ClientDbFixture::scalar(db, QStringLiteral("SELECT \"Vorname\" FROM \"Klienten\" WHERE \"Nummer\" = 1")).toString();
}

QModelIndex erikasRow(Klient &klient, int column)
{
    QTableView *view = klient.findChild<QTableView *>(QStringLiteral("tableView"));
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        if (view->model()->index(row, 0).data().toInt() == 1)
            return view->model()->index(row, column);
    }
    return {};
}

// Deleting Erika while the clients folder refuses the removal of her folder: she stays in the
// register with her folder, and the box names the folder and the cause.
void deleteClient(ScriptedPrompts &prompts)
{
    auto klient = clientWindow();
    QVERIFY(klient);
    QVERIFY(OpenProbe::refuseChangesIn(clientsFolder()));
    QTableView *view = klient->findChild<QTableView *>(QStringLiteral("tableView"));
    view->selectRow(erikasRow(*klient, 0).row());
    prompts.expectMessage(QStringLiteral("Really delete this client?"), QMessageBox::Ok)
        .expectMessage(QStringLiteral("Der Klient „Erika Muster“ wurde nicht gelöscht: der Ordner „")
                       + QDir::toNativeSeparators(erikasFolder()) + QStringLiteral("“ lässt sich nicht entfernen: ")
                       + refused());
    klient->findChild<QPushButton *>(QStringLiteral("pushButton_deleteClient"))->click();
    QCOMPARE(registeredClients(), 2);
    QVERIFY(erikasRow(*klient, 0).isValid());
    QVERIFY(QFileInfo::exists(erikasFolder() + QStringLiteral("/2024_01_01___10-00-00___QiVO_Text.html")));
    QCOMPARE(QDir(clientsFolder()).entryList({QStringLiteral("*geloescht*")}, QDir::AllEntries | QDir::Hidden),
             QStringList());
}

// Renaming Erika while the clients folder refuses to move her folder: the register keeps her
// name, the folder stays, and the box names the cause.
void renameClient(ScriptedPrompts &prompts)
{
    auto klient = clientWindow();
    QVERIFY(klient);
    QVERIFY(OpenProbe::refuseChangesIn(clientsFolder()));
    prompts.expectMessage(QStringLiteral("The client cannot be renamed: this could not be moved (") + refused()
                          + QStringLiteral("):\n") + QDir::toNativeSeparators(erikasFolder()));
    QTableView *view = klient->findChild<QTableView *>(QStringLiteral("tableView"));
    QVERIFY(!view->model()->setData(erikasRow(*klient, 2), QStringLiteral("Erna")));
    QCOMPARE(storedVorname(), QStringLiteral("Erika"));
    QCOMPARE(erikasRow(*klient, 2).data().toString(), QStringLiteral("Erika"));
    QVERIFY(QFileInfo::exists(erikasFolder() + QStringLiteral("/2024_01_01___10-00-00___QiVO_Text.html")));
}

// A file of Erika's timeline that her folder keeps: the box names the cause, the timeline
// still shows the file.
void deleteTimelineFile(ScriptedPrompts &prompts)
{
    auto klient = clientWindow();
    QVERIFY(klient);
    klient->selectClientRowByNumber(1);
    const int row = timelineRow(*klient, QStringLiteral("2024_01_01___10-00-00___QiVO_Text.html"));
    QVERIFY(row >= 0);
    timeline(*klient)->setCurrentCell(row, 0);
    QVERIFY(OpenProbe::refuseChangesIn(erikasFolder()));
    prompts.expectMessage(QStringLiteral("Delete this file?"), QMessageBox::Ok)
        .expectMessage(QStringLiteral("Qivo was not able to delete this file: ") + refused());
    klient->findChild<QPushButton *>(QStringLiteral("pushButton_minusTimeline"))->click();
    QVERIFY(QFileInfo::exists(erikasFolder() + QStringLiteral("/2024_01_01___10-00-00___QiVO_Text.html")));
    QVERIFY(timelineRow(*klient, QStringLiteral("2024_01_01___10-00-00___QiVO_Text.html")) >= 0);
}

// --- Databases --------------------------------------------------------------------------------

QTreeWidgetItem *organizerItem(Editor &editor, const QString &path)
{
    return editor.findItemByPath(editor.organizerRoot(), QFileInfo(path).absoluteFilePath());
}

// Deleting and renaming a database in the editor's organizer while its folder refuses: the
// boxes name the cause, the file and its item stay.
void organizeDatabase(ScriptedPrompts &prompts)
{
    QVERIFY(QDir().mkpath(EditorFixture::at(QStringLiteral("Archiv"))));
    const QString path = EditorFixture::writeDatabase(QStringLiteral("Archiv/Gamma.pro"));
    const QByteArray bytes = bytesOf(path);
    Editor editor;
    QVERIFY(OpenProbe::refuseChangesIn(EditorFixture::at(QStringLiteral("Archiv"))));
    prompts.expectMessage(QStringLiteral("wirklich löschen"), QMessageBox::Yes)
        .expectMessage(QStringLiteral("Löschen fehlgeschlagen: ") + refused())
        .expectInput(QStringLiteral("Delta.pro"))
        .expectMessage(QStringLiteral("Umbenennen fehlgeschlagen: ") + refused());
    editor.setContextMenuItem(organizerItem(editor, path));
    editor.deleteFileOrFolder();
    editor.setContextMenuItem(organizerItem(editor, path));
    editor.renameFileOrFolder();
    QCOMPARE(bytesOf(path), bytes);
    QVERIFY(organizerItem(editor, path));
    QVERIFY(!QFileInfo::exists(EditorFixture::at(QStringLiteral("Archiv/Delta.pro"))));
}

// --- The scan ---------------------------------------------------------------------------------

// Calls that remove or rename a file or folder by themselves.
const char *const kChangeCalls[] = {
    R"(QFile::(remove|rename)\s*\()",
    R"(\bQDir\([^;]*\)\.(remove|rename|rmdir|removeRecursively)\s*\()",
    R"(\.(removeRecursively|rmdir)\s*\()",
    R"(\.remove\(\s*\))",
    R"(\.rename\()",
    R"((?<![\w>])::(remove|rename|unlink|rmdir)\s*\()",
    R"(\bstd::(remove|rename)\s*\(\s*QFile)",
};

// The calls that stay, with the reason.
struct Allowed
{
    const char *file;  // below src/
    const char *call;  // a text of the line
    const char *why;
};
const Allowed kAllowed[] = {
    {"app/core/FileWriting.cpp", "", "the routines themselves"},
    {"app/Startup.cpp", "crashReportFilePath", "the crash report after the dialog showed it; one left is shown again"},
    {"app/core/SettingsFile.cpp", "working", "the settings writer's working files after a failed write"},
    {"app/core/SettingsFile.cpp", "lastRunFailurePath", "a failure note that was shown; one left is shown again"},
    {"editor/editor_organizer.cpp", "left.remove()", "what a move left behind; the reason is logged"},
    {"editor/core/ImportReplacement.cpp", "", "the import's temporary database and what an interrupted import left"},
    {"editor/core/XlsxSheetWriter.cpp", "m_temporary", "the writer's temporary file after a failed write"},
    {"mainwindow/camera_capture.cpp", "stillPath", "the still once it was filed for the client; one left is a copy"},
    {"mainwindow/core/AblageFiles.cpp", "QFile::rename(path, aside)",
     "an unreadable draft moved aside; while it stays, no save goes over it (the caller checks)"},
    {"mainwindow/core/AblageFiles.cpp", "QFile::remove(path)",
     "recovery copies past the 30 kept; what stays is returned and logged"},
    {"mainwindow/core/FullBackup.cpp", "rmdir", "an empty target folder the backup made, after a failed backup"},
    {"mainwindow/core/BackupStaging.cpp", "", "the backup's working folder, gone aside; what stays is logged and swept before the next backup"},
    {"mainwindow/core/BackupDatabase.cpp", "", "a database copy in the working folder that was not made whole"},
    {"app/core/LeftoverWrites.cpp", "QFile::remove", "files left by killed writes; one that stays is tried again at the next start"},
    {"network/NetworkManagerDownloadUniversal.cpp", "", "received bodies that were not kept"},
    {"network/NetworkManagerDownloadDatabases.cpp", "", "received bodies that were not kept"},
    {"network/NetworkManagerUploadUniversal.cpp", "m_snapshot", "the upload's snapshot after the upload"},
    {"network/core/DatabaseSnapshot.cpp", "", "a snapshot that failed"},
    {"network/core/DownloadReceiver.cpp", "m_path", "a body that was not received whole"},
    {"network/core/DownloadStore.cpp", "",
     "received bodies and aside copies; a replaced file that does not step aside is told and the download dropped"},
    {"imageanalysis/bildanalyse_templates.cpp", "oldPath",
     "the older-format file once its template is saved under the new extension; one left is an old copy"},
    {"imageanalysis/bildanalyse_systems.cpp", "retired", "retired shipped systems, which the lists no longer show"},
    {"imageanalysis/bildanalyse_systems.cpp", "symbolFarbSystemeFolder", "retired shipped systems, which the lists no longer show"},
    {"imageanalysis/core/HarmonizeVideo.cpp", "", "leftovers of earlier recordings"},
    {"imageanalysis/core/HarmonizeVideoEncoder.cpp", "", "the encoder's working file"},
    {"imageanalysis/core/HealingCourse.cpp", "", "its callers follow the result"},
    {"imageanalysis/core/AnalysePresetStore.cpp", "", "checked; the failure is told"},
    {"imageanalysis/core/SystemFile.cpp", "", "checked; the failure is told"},
    {"imageanalysis/core/HarmonizeRecordStore.cpp", "", "checked; the record's failure is told, its preview stays"},
    {"clients/klient_pictures.cpp", "file.remove()", "checked; the box names the reason"},
    {"clients/core/ClientClipboardFiles.cpp", "newFile", "a copy that did not verify"},
    {"clients/core/ClientDatabaseBackup.cpp", "", "a backup folder that failed"},
    {"clients/core/ClientDatabasePlainBackup.cpp", "", "each step checked; a failed step puts the register back"},
    {"clients/core/ClientDatabaseRepair.cpp", "", "each step checked; a failed step puts the register back"},
    {"clients/core/ClientDatabaseRestore.cpp", "", "each step checked; a failed step puts the register back"},
    {"databases/core/NewDatabaseFile.cpp", "", "a database file that was not made whole"},
    {"databases/core/ProDatabaseRepair.cpp", "", "each step checked; the repair reports it"},
    {"databases/core/DatabaseJournal.cpp", "", "journals of a copy; each is checked"},
    {"documents/Print_Setup.cpp", "logoPath", "checked; a logo that stays is told as not saved"},
    {"documents/PdfExport.cpp", "temporary", "the PDF's temporary file after a failed print"},
};

// Every line of the sources with a call that removes or renames and is not explained above.
QStringList unexplainedChanges()
{
    const QString root = QStringLiteral(QIVO_SOURCE_DIR);
    QList<QRegularExpression> calls;
    for (const char *call : kChangeCalls)
        calls << QRegularExpression(QString::fromLatin1(call));
    QStringList lines;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString file = QDir(root).relativeFilePath(path);
        QFile source(path);
        if (!source.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        int number = 0;
        for (const QByteArray &raw : source.readAll().split('\n')) {
            ++number;
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.startsWith(QLatin1String("//")))
                continue;
            bool changes = false;
            for (const QRegularExpression &call : std::as_const(calls))
                changes = changes || call.match(line).hasMatch();
            if (!changes)
                continue;
            bool explained = false;
            for (const Allowed &allowed : kAllowed)
                explained = explained
                            || (file == QLatin1String(allowed.file) && line.contains(QLatin1String(allowed.call)));
            if (!explained)
                lines << QStringLiteral("%1:%2: %3").arg(file).arg(number).arg(line);
        }
    }
    return lines;
}

} // namespace

class TestRemovalSweep : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerApplicationIdentity(); }
    void init()
    {
        TestHome::reset();
        OpenProbe::reset();
    }
    void cleanup()
    {
        OpenProbe::reset();
        ClientDbFixture::closeMain();
    }

    void noRemovalOrRenamePastTheRoutinesInTheSources()
    {
        const QStringList unexplained = unexplainedChanges();
        QVERIFY2(unexplained.isEmpty(), qPrintable(unexplained.join(QLatin1Char('\n'))));
    }

    void everyRefusedChangeIsToldAndFollowed_data()
    {
        QTest::addColumn<QString>("site");
        for (const char *site : {"sending deleted in the broadcast area", "sending deleted in all areas",
                                 "sending files in the client area", "sending stored without its copy",
                                 "client deleted", "client renamed", "timeline file deleted",
                                 "database deleted and renamed in the organizer"})
            QTest::newRow(site) << QString::fromLatin1(site);
    }
    void everyRefusedChangeIsToldAndFollowed()
    {
        QFETCH(QString, site);
        ScriptedPrompts prompts;
        if (site == QLatin1String("sending deleted in the broadcast area"))
            deleteSending(prompts, QStringLiteral("Delete in broadcast area."));
        else if (site == QLatin1String("sending deleted in all areas"))
            deleteSending(prompts, QStringLiteral("Delete in all areas:\nbroadcast & client area."));
        else if (site == QLatin1String("sending files in the client area"))
            deleteClientAreaFiles(prompts);
        else if (site == QLatin1String("sending stored without its copy"))
            storeSendingWithoutCopy(prompts);
        else if (site == QLatin1String("client deleted"))
            deleteClient(prompts);
        else if (site == QLatin1String("client renamed"))
            renameClient(prompts);
        else if (site == QLatin1String("timeline file deleted"))
            deleteTimelineFile(prompts);
        else
            organizeDatabase(prompts);
        QCOMPARE(prompts.pending(), 0);
        // Nothing says that the step was done.
        for (const QString &text : prompts.shownTexts())
            QVERIFY2(!text.contains(QLatin1String("erfolgreich")) && !text.contains(QLatin1String("success")),
                     qPrintable(text));
    }
};

QIVO_TEST_MAIN(TestRemovalSweep)
#include "tst_removalsweep.moc"
