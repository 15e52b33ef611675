// A database that a connection holds is never replaced under it. Every step of the program that
// replaces a database file (the sync's download, the database download, the spreadsheet
// import, a new database written over an old one) meets another program in the middle of a
// write, one that has the database open in WAL mode, and one that holds it locked: the step is
// refused and says the database is in use, and the other program's writes land in the
// database under its name, whole. A database the program itself has open in its editor is
// closed before a download replaces it and opened again afterwards, showing the new content.
#include "../editor/EditorFixture.h"
#include "HeldDatabase.h"
#include "HttpStub.h"
#include "NetworkFixture.h"
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "app/core/FileWriting.h"
#include "databases/core/NewDatabaseFile.h"
#include "editor/core/ImportReplacement.h"
#include "editor/core/ManifestModel.h"
#include "network/NetworkManagerDownloadUniversal.h"
#include "network/core/DownloadStore.h"

#include <QDir>
#include <QSignalSpy>
#include <QSqlQuery>

#include <functional>
#include <memory>

using HttpStubResponse = HttpStub::Response;

namespace {

QString databases()
{
    return AppPaths::folder(AppPaths::Folder::Databases);
}

// Another program's connection to the database, in one of the ways it may hold it.
class OtherProgram
{
public:
    enum Hold { Writing, WalOpen, Locked };

    OtherProgram(const QString &path, Hold hold)
        : m_hold(hold)
    {
        if (hold == Locked) {
            m_locked = std::make_unique<HeldDatabase>(path);
            m_held = m_locked->isHeld();
            return;
        }
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        db.setDatabaseName(path);
        m_held = db.open();
        if (hold == WalOpen)
            m_held = m_held && run(QStringLiteral("PRAGMA journal_mode=WAL")) && insert(QStringLiteral("vom Halter 1"));
        else
            m_held = m_held && run(QStringLiteral("BEGIN")) && insert(QStringLiteral("vom Halter 1"));
        m_held = m_held && QFileInfo::exists(path + (hold == WalOpen ? QStringLiteral("-wal") : QStringLiteral("-journal")));
    }
    ~OtherProgram() { close(); }

    bool isHeld() const { return m_held; }

    // Goes on after the step and closes: the write under way is committed, another row is
    // written in WAL mode, the lock is given back. False when a statement failed.
    bool finish()
    {
        bool done = true;
        if (m_hold == Writing)
            done = run(QStringLiteral("COMMIT"));
        else if (m_hold == WalOpen)
            done = insert(QStringLiteral("vom Halter 2"));
        close();
        return done;
    }

    // The rows the other program wrote, as the database under its name holds them.
    QStringList expectedRows() const
    {
        if (m_hold == Locked)
            return {};
        if (m_hold == Writing)
            return {QStringLiteral("vom Halter 1")};
        return {QStringLiteral("vom Halter 1"), QStringLiteral("vom Halter 2")};
    }

private:
    static constexpr const char kName[] = "AnderesProgrammSchreibt";

    bool run(const QString &sql)
    {
        QSqlQuery query(QSqlDatabase::database(QLatin1String(kName), false));
        const bool ok = query.exec(sql);
        if (!ok)
            qWarning() << "the other program's statement failed:" << sql << query.lastError().text();
        return ok;
    }
    bool insert(const QString &text) { return run(QStringLiteral("INSERT INTO main (column1) VALUES ('%1')").arg(text)); }
    void close()
    {
        m_locked.reset();
        if (!QSqlDatabase::contains(QLatin1String(kName)))
            return;
        {
            QSqlDatabase db = QSqlDatabase::database(QLatin1String(kName), false);
            db.close();
        }
        QSqlDatabase::removeDatabase(QLatin1String(kName));
    }

    Hold m_hold;
    bool m_held = false;
    std::unique_ptr<HeldDatabase> m_locked;
};

// The entries of the database below its information row; "<nicht ganz>" when it is not whole.
QStringList entries(const QString &path)
{
    ProFixture::Db db(path);
    if (db.column(QStringLiteral("PRAGMA integrity_check")) != QVariantList{QStringLiteral("ok")})
        return {QStringLiteral("<nicht ganz>")};
    QStringList rows;
    for (const QVariant &row : db.column(QStringLiteral("SELECT column1 FROM main WHERE ID > 1 ORDER BY ID")))
        rows << row.toString();
    return rows;
}

// A step that replaces Databases/Edelsteine.pro; the reason it gives, empty when it replaced it.
using Step = std::function<QString(HttpStub &stub)>;

QString syncDownload(HttpStub &stub)
{
    const QByteArray served = NetworkFixture::proBytes(QStringLiteral("aus der Cloud"));
    stub.setHandler([served](const HttpStub::Request &) { return HttpStubResponse{200, served}; });
    SyncFile file;
    file.fileName = QStringLiteral("Edelsteine.pro");
    file.lastModified = QStringLiteral("2024-05-06 07:08:09");
    file.path = QStringLiteral("Qivo_KVY_Server/SyncFiles/u1/Edelsteine.pro");
    NetworkManagerDownloadUniversal worker;
    QSignalSpy finished(&worker, &NetworkManagerDownloadUniversal::finished);
    worker.enqueueFiles({file});
    if (!finished.wait(120000))
        return QStringLiteral("<no end>");
    return worker.failures().join(QLatin1Char('\n'));
}

QString databaseDownload(HttpStub &)
{
    QString problem;
    const bool saved = DownloadStore::saveDatabase(databases(), QStringLiteral("Edelsteine.pro"),
                                                   NetworkFixture::proBytes(QStringLiteral("aus der Cloud")),
                                                   QStringLiteral("2024-05-06 07:08:09"), &problem);
    return saved ? QString() : (problem.isEmpty() ? QStringLiteral("<refused without a reason>") : problem);
}

QString spreadsheetImport(HttpStub &)
{
    const QString target = databases() + QStringLiteral("/Edelsteine.pro");
    const QString temporary = FileWriting::temporaryPathFor(target);
    ProFixture::writeDatabase(temporary, QStringLiteral("main"), {{QStringLiteral("importiert"), QString(), QString()}});
    const ImportReplacement::Outcome outcome = ImportReplacement::replace(temporary, target);
    return outcome.failure;
}

QString newDatabaseOverIt(HttpStub &)
{
    NewDatabaseFile file(databases() + QStringLiteral("/Edelsteine.pro"), QStringLiteral("NeueDatenbank"));
    if (!file.open())
        return QStringLiteral("<not opened> ") + file.reason();
    {
        QSqlQuery query(file.database());
        query.exec(QStringLiteral("CREATE TABLE main (ID INTEGER PRIMARY KEY, column1 TEXT)"));
    }
    return file.commit(NewDatabaseFile::Existing::Replace) ? QString() : file.reason();
}

struct Writer
{
    const char *name;
    Step step;
    const char *told;  // what the refusal says
};

const QList<Writer> &writers()
{
    static const QList<Writer> list = {
        {"sync download", syncDownload,
         "Edelsteine.pro: die Datenbank wird gerade von einem anderen Programm verwendet; bitte später erneut abgleichen"},
        {"database download", databaseDownload,
         "die Datenbank wird gerade von einem anderen Programm verwendet; bitte später erneut abgleichen"},
        {"spreadsheet import", spreadsheetImport, "von einem anderen Programm verwendet"},
        {"new database over it", newDatabaseOverIt, "von einem anderen Programm verwendet"},
    };
    return list;
}

} // namespace

class TestDatabaseInUse : public QObject
{
    Q_OBJECT

    HttpStub *stub = nullptr;

private slots:
    void init()
    {
        TestHome::reset();
        stub = new HttpStub(this);
        QVERIFY(stub->listen());
        NetworkFixture::useStub(*stub);
    }

    void cleanup()
    {
        delete stub;
        stub = nullptr;
    }

    void heldDatabaseIsNotReplaced_data()
    {
        QTest::addColumn<int>("writer");
        QTest::addColumn<int>("hold");
        const char *holds[] = {"in a write", "open in WAL mode", "locked"};
        for (int w = 0; w < writers().size(); ++w) {
            for (int h = 0; h < 3; ++h)
                QTest::addRow("%s, %s", writers().at(w).name, holds[h]) << w << h;
        }
    }
    void heldDatabaseIsNotReplaced()
    {
        QFETCH(int, writer);
        QFETCH(int, hold);
        const QString path = databases() + QStringLiteral("/Edelsteine.pro");
        ProFixture::writeDatabase(path, QStringLiteral("main"), {{QStringLiteral("Bergkristall"), QString(), QString()}});

        OtherProgram other(path, OtherProgram::Hold(hold));
        QVERIFY(other.isHeld());
        const QString told = writers().at(writer).step(*stub);
        QVERIFY2(told.contains(QString::fromUtf8(writers().at(writer).told)), qPrintable(told));
        QVERIFY(other.finish());

        // The other program's writes are in the database under its name, which is whole; no
        // copy of it was made, and no journal is left anywhere.
        QCOMPARE(entries(path), QStringList{QStringLiteral("Bergkristall")} + other.expectedRows());
        QCOMPARE(QDir(databases()).entryList(QDir::Files | QDir::Hidden), QStringList{"Edelsteine.pro"});
    }

    // A database open in the program's editor is closed before a download replaces it and
    // opened again afterwards: the editor shows the downloaded entries and writes into the
    // downloaded file.
    void databaseOpenInTheEditorIsClosedAndOpenedAgain()
    {
        const QString path = EditorFixture::writeDatabase(QStringLiteral("Edelsteine.pro"),
                                                          {{QStringLiteral("Bergkristall"), QStringLiteral("alt")}});
        Editor editor;
        QVERIFY(EditorFixture::openInEditor(editor, path));
        QCOMPARE(editor.tableModel()->index(1, 1).data().toString(), QStringLiteral("Bergkristall"));

        QCOMPARE(syncDownload(*stub), QString());
        QVERIFY(!editor.connectionName().isEmpty());
        ManifestModel *model = editor.tableModel();
        QVERIFY(model);
        QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("aus der Cloud"));
        QVERIFY(model->setData(model->index(1, 2), QStringLiteral("im Editor geändert")));
        QCOMPARE(EditorFixture::column(path, QStringLiteral("SELECT column2 FROM main WHERE column1 = 'aus der Cloud'")),
                 QVariantList{QStringLiteral("im Editor geändert")});
    }
};

QIVO_TEST_MAIN(TestDatabaseInUse)
#include "tst_databaseinuse.moc"
