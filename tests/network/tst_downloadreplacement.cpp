// A downloaded file replacing the local one of its name, with the program killed at each step
// of it: a whole file always lies at the target, and the archive copy keeps the old one. A
// database whose last write was stopped half-way keeps that write's journal out of the
// downloaded database.
//
// The kill: KillAfterName stops a child process as soon as a file of the name it is told has
// appeared.
#include "../databases/ProFixture.h"
#include "KillAfterName.h"
#include "TestMain.h"

#include "network/core/DownloadStore.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

QString databasesFolder()
{
    return TestHome::dataFolder() + QStringLiteral("/Databases");
}

// A database with the entries `names`, each with the description "alt" or as given.
QString writeDatabase(const QString &path, const QStringList &names, const QString &description)
{
    QList<QStringList> entries;
    for (const QString &name : names)
        entries << QStringList{name, description, QString()};
    ProFixture::writeDatabase(path, QStringLiteral("main"), entries);
    return path;
}

QStringList manyNames()
{
    QStringList names;
    for (int i = 1; i <= 40; ++i)
        names << QStringLiteral("Mittel %1").arg(i);
    return names;
}

// "<column1>|<column2>" of every entry, the information row left out; empty when the file does
// not open whole.
QStringList entries(const QString &path)
{
    ProFixture::Db db(path);
    if (db.column(QStringLiteral("PRAGMA integrity_check")) != QVariantList{QStringLiteral("ok")})
        return {QStringLiteral("nicht ganz")};
    QStringList rows;
    for (const QVariant &row : db.column(QStringLiteral("SELECT column1 || '|' || column2 FROM main WHERE ID > 1 ORDER BY ID")))
        rows << row.toString();
    return rows;
}

QStringList rowsOf(const QStringList &names, const QString &description)
{
    QStringList rows;
    for (const QString &name : names)
        rows << name + QLatin1Char('|') + description;
    return rows;
}

bool save(bool databaseWorker, const QString &received, QString *problem = nullptr)
{
    const QString name = QStringLiteral("Kraeuter.pro");
    return databaseWorker
               ? DownloadStore::saveReceivedDatabase(databasesFolder(), name, received, QStringLiteral("2024-03-01 10:00:00"),
                                                     problem)
               : DownloadStore::saveReceivedIntoFolder(databasesFolder(), name, received, true,
                                                       QStringLiteral("2024-03-01 10:00:00"), problem);
}

} // namespace

// Saves the received database (second argument) as Kraeuter.pro through the database worker's
// step ("database") or the file worker's (anything else); killed on the way by the name in the
// environment.
QIVO_CHILD_SCENARIO(saveDownload)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const bool saved = save(QByteArray(argv[1]) == "database", QString::fromLocal8Bit(argv[2]));
    std::printf("SAVE ENDED %d\n", saved ? 1 : 0);
    return 0;
}

class TestDownloadReplacement : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        TestHome::reset();
        QDir().mkpath(databasesFolder());
    }

    // Killed right after the archive copy of the old file appeared, or right after the new file
    // took its place: the old file or the new one lies whole at the target, never none.
    void killedDownloadLeavesAWholeFile_data()
    {
        QTest::addColumn<bool>("databaseWorker");
        QTest::addColumn<QString>("killedAfter");
        QTest::addColumn<QString>("archive");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("file worker, the archive copy")
            << false << "/Kraeuter_pro.archive_local_1" << "Kraeuter_pro.archive_local_1" << false;
        QTest::newRow("file worker, the replacement")
            << false << "/Kraeuter.pro" << "Kraeuter_pro.archive_local_1" << true;
        QTest::newRow("database worker, the archive copy")
            << true << "/Kraeuter_1.db_archive" << "Kraeuter_1.db_archive" << false;
        QTest::newRow("database worker, the replacement") << true << "/Kraeuter.pro" << "Kraeuter_1.db_archive" << true;
    }
    void killedDownloadLeavesAWholeFile()
    {
        QFETCH(bool, databaseWorker);
        QFETCH(QString, killedAfter);
        QFETCH(QString, archive);
        QFETCH(bool, replaced);
        const QString target = writeDatabase(databasesFolder() + QStringLiteral("/Kraeuter.pro"), {"Arnika"}, "alt");
        const QByteArray old = ProFixture::fileBytes(target);
        const QString received =
            writeDatabase(TestHome::dataFolder() + QStringLiteral("/empfangen.pro"), {"Salbei"}, "neu");

        QProcessEnvironment kill;
        kill.insert(QString::fromLatin1(kKillAfterNameVariable), killedAfter);
        const ChildResult child = ChildProcess::run(QStringLiteral("saveDownload"), TestHome::root(),
                                                    {databaseWorker ? "database" : "file", received}, kill);
        QVERIFY2(child.crashed(), child.out.constData());

        if (replaced)
            QCOMPARE(entries(target), (QStringList{"Salbei|neu"}));
        else
            QCOMPARE(ProFixture::fileBytes(target), old);
        QCOMPARE(ProFixture::fileBytes(databasesFolder() + QLatin1Char('/') + archive), old);
    }

    // The local database's last write was stopped half-way: its journal goes back into it
    // before it is archived, and no journal stays beside the downloaded database, which opens
    // whole with its own entries.
    void stoppedWriteStaysWithTheOldDatabase_data()
    {
        QTest::addColumn<bool>("databaseWorker");
        QTest::addColumn<QString>("archive");
        QTest::newRow("file worker") << false << "Kraeuter_pro.archive_local_1";
        QTest::newRow("database worker") << true << "Kraeuter_1.db_archive";
    }
    void stoppedWriteStaysWithTheOldDatabase()
    {
        QFETCH(bool, databaseWorker);
        QFETCH(QString, archive);
        const QString target = writeDatabase(databasesFolder() + QStringLiteral("/Kraeuter.pro"), manyNames(), "alt");
        QVERIFY(ProFixture::leaveStoppedWrite(target, QStringLiteral("main")));
        QVERIFY(QFile::exists(target + QStringLiteral("-journal")));
        const QString received =
            writeDatabase(TestHome::dataFolder() + QStringLiteral("/empfangen.pro"), {"Salbei", "Thymian"}, "neu");

        QString problem;
        QVERIFY2(save(databaseWorker, received, &problem), qPrintable(problem));

        QCOMPARE(QDir(databasesFolder()).entryList({"*-journal", "*-wal"}, QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(entries(target), (QStringList{"Salbei|neu", "Thymian|neu"}));
        QCOMPARE(entries(databasesFolder() + QLatin1Char('/') + archive), rowsOf(manyNames(), "alt"));
    }
};

QIVO_TEST_MAIN(TestDownloadReplacement)
#include "tst_downloadreplacement.moc"
