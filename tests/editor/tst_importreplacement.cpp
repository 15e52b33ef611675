// The last step of the spreadsheet import, the imported database replacing an existing one,
// with the program killed at each step of it: a whole database always lies at the target. What
// a killed import leaves beside the databases is removed before the next import.
//
// The kill: KillAfterName stops a child process as soon as a file of the name it is told has
// appeared.
#include "EditorFixture.h"
#include "FileSizeLimit.h"
#include "KillAfterName.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/core/FileWriting.h"
#include "editor/core/ImportReplacement.h"
#include "editor/core/XlsxSheetWriter.h"
#include "ui_Editor.h"

#include <QFile>

using namespace EditorFixture;

namespace {

void writeWorkbook(const QString &path)
{
    XlsxSheetWriter writer(path, QStringLiteral("Blatt"));
    writer.writeText(0, 0, QStringLiteral("Info"));
    writer.writeText(1, 0, QStringLiteral("Salbei"));
    writer.writeText(1, 1, QStringLiteral("7"));
    QVERIFY(writer.commit());
}

QVariantList importedRows(const QString &path)
{
    return column(path, QStringLiteral("SELECT ID || '|' || column1 || '|' || column2 FROM main"));
}

// Every file of the databases folder, hidden ones included.
QStringList databaseFiles()
{
    return QDir(root()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

// Imports the workbook (first argument) under the name of the existing database (second
// argument), answering yes to overwriting it; killed on the way by the name in the environment.
QIVO_CHILD_SCENARIO(importOverExisting)
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    Editor editor;
    ScriptedPrompts prompts;
    prompts.setLenient(true);
    prompts.expectFile(QString::fromLocal8Bit(argv[1]))
        .expectInput(QString::fromLocal8Bit(argv[2]))
        .expectMessage(QStringLiteral("überschreiben"), QMessageBox::Yes);
    editor.form()->toolButton_excelImport->click();
    std::printf("IMPORT ENDED\n");
    return 0;
}

class TestImportReplacement : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        TestHome::reset();
        QDir().mkpath(root());
    }

    // Killed right after the old database got its backup, or right after the new one took its
    // place: the old database or the new one lies whole at the target, never none.
    void killedImportLeavesAWholeDatabase_data()
    {
        QTest::addColumn<QString>("killedAfter");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("the backup") << "/X.pro.bak" << false;
        QTest::newRow("the replacement") << "/X.pro" << true;
    }
    void killedImportLeavesAWholeDatabase()
    {
        QFETCH(QString, killedAfter);
        QFETCH(bool, replaced);
        const QString book = TestHome::root() + QStringLiteral("/mappe.xlsx");
        writeWorkbook(book);
        const QString path = writeDatabase(QStringLiteral("X.pro"));
        const QByteArray old = ProFixture::fileBytes(path);

        QProcessEnvironment kill;
        kill.insert(QString::fromLatin1(kKillAfterNameVariable), killedAfter);
        const ChildResult child = ChildProcess::run(QStringLiteral("importOverExisting"), TestHome::root(),
                                                    {book, QStringLiteral("X")}, kill);
        QVERIFY2(child.crashed(), child.out.constData());
        QVERIFY(!child.out.contains("IMPORT ENDED"));

        if (replaced)
            QCOMPARE(importedRows(path), (QVariantList{"1|Info|", "2|Salbei|7"}));
        else
            QCOMPARE(ProFixture::fileBytes(path), old);
        QCOMPARE(ProFixture::fileBytes(path + QStringLiteral(".bak")), old);

        // The next import removes what the killed one left, and only that.
        const QStringList left = databaseFiles();
        const QString spare = root() + QStringLiteral("/.notiz.pro.tmp");
        QVERIFY(QFile(spare).open(QIODevice::WriteOnly));
        Editor editor;
        ScriptedPrompts prompts;
        prompts.expectFile(QString());
        editor.form()->toolButton_excelImport->click();
        QStringList leftovers;
        for (const QString &name : left)
            if (ImportReplacement::isLeftoverName(name))
                leftovers << name;
        // Killed before the replacement, the finished temporary database is left.
        QCOMPARE(leftovers.size(), replaced ? 0 : 1);
        QStringList kept = left;
        for (const QString &name : leftovers)
            kept.removeOne(name);
        kept << QStringLiteral(".notiz.pro.tmp");
        kept.sort();
        QCOMPARE(databaseFiles(), kept);
        QCOMPARE(kept, (QStringList{".notiz.pro.tmp", "X.pro", "X.pro.bak"}));
    }

    // The old database's last write was stopped half-way: its journal goes back into it before
    // it is backed up, and no journal stays beside the imported database, which opens whole
    // with the workbook's rows.
    void stoppedWriteStaysWithTheOldDatabase()
    {
        const QString book = TestHome::root() + QStringLiteral("/mappe.xlsx");
        writeWorkbook(book);
        QList<QStringList> entries;
        QVariantList oldRows;
        for (int i = 1; i <= 40; ++i) {
            entries << QStringList{QStringLiteral("Mittel %1").arg(i), QStringLiteral("alt")};
            oldRows << QStringLiteral("Mittel %1|alt").arg(i);
        }
        const QString path = writeDatabase(QStringLiteral("X.pro"), entries, QStringLiteral("main"));
        QVERIFY(ProFixture::leaveStoppedWrite(path, QStringLiteral("main")));

        Editor editor;
        ScriptedPrompts prompts;
        prompts.expectFile(book)
            .expectInput(QStringLiteral("X"))
            .expectMessage(QStringLiteral("überschreiben"), QMessageBox::Yes)
            .expectMessage(QStringLiteral("erfolgreich importiert"));
        editor.form()->toolButton_excelImport->click();
        QCOMPARE(prompts.pending(), 0);

        QCOMPARE(QDir(root()).entryList({"*-journal", "*-wal"}, QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(column(path, QStringLiteral("PRAGMA integrity_check")), QVariantList{"ok"});
        QCOMPARE(importedRows(path), (QVariantList{"1|Info|", "2|Salbei|7"}));
        const QString backup = path + QStringLiteral(".bak");
        QCOMPARE(column(backup, QStringLiteral("PRAGMA integrity_check")), QVariantList{"ok"});
        QCOMPARE(column(backup, QStringLiteral("SELECT column1 || '|' || column2 FROM main WHERE ID > 1 ORDER BY ID")),
                 oldRows);
    }

    // The names of an import's temporary databases, and names that only look alike.
    void leftoverNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("leftover");
        const QString made = QFileInfo(FileWriting::temporaryPathFor(root() + QStringLiteral("/Kräuter Öl.pro"))).fileName();
        QTest::newRow("temporary database") << made << true;
        QTest::newRow("its journal") << made + QStringLiteral("-journal") << true;
        QTest::newRow("a database") << "Kräuter.pro" << false;
        QTest::newRow("a backup") << "Kräuter.pro.bak" << false;
        QTest::newRow("hidden database") << ".Kräuter.pro" << false;
        QTest::newRow("other temporary file") << ".Mappe.xlsx.0123456789ab.tmp" << false;
        QTest::newRow("longer suffix") << ".Kräuter.pro.0123456789ab.tmp.alt" << false;
        QTest::newRow("not hidden") << "Kräuter.pro.0123456789ab.tmp" << false;
    }
    void leftoverNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, leftover);
        QCOMPARE(ImportReplacement::isLeftoverName(name), leftover);
    }

    // A backup that cannot be written leaves the database and removes the import.
    void failedBackupChangesNothing()
    {
        const QString path = writeDatabase(QStringLiteral("X.pro"));
        const QByteArray old = ProFixture::fileBytes(path);
        // A folder of the backup's name cannot be removed: the backup takes a stamped name,
        // below which nothing can be written here.
        const QString temporary = FileWriting::temporaryPathFor(path);
        QVERIFY(QFile::copy(path, temporary));
        QVERIFY(QDir().mkpath(path + QStringLiteral(".bak/voll")));
        QVERIFY(QFile(path + QStringLiteral(".bak/voll/datei")).open(QIODevice::WriteOnly));
        ImportReplacement::Outcome outcome;
        {
            FileSizeLimit limit(100);
            outcome = ImportReplacement::replace(temporary, path);
        }
        QVERIFY(outcome.backupFailed);
        QVERIFY2(outcome.failure.endsWith(QStringLiteral("die Datei ist zu groß")), qPrintable(outcome.failure));
        QVERIFY(outcome.backup.startsWith(path + QStringLiteral(".bak_")));
        QCOMPARE(ProFixture::fileBytes(path), old);
        QVERIFY(!QFile::exists(temporary));
        QVERIFY(!QFile::exists(outcome.backup));
    }
};

QIVO_TEST_MAIN(TestImportReplacement)
#include "tst_importreplacement.moc"
