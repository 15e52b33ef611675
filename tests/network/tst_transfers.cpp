// The transfer workers and the sending upload against the loopback server: the requests as
// they arrive byte for byte, https and its certificate check, where downloads are written and
// how a failed or broken transfer ends, and that the account key never reaches the log.
#include "../mainwindow/MessageLog.h"
#include "FileSizeLimit.h"
#include "HttpStub.h"
#include "NetworkFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "network/NetworkManagerDownloadDatabases.h"
#include "network/NetworkManagerDownloadUniversal.h"
#include "network/NetworkManagerUploadDatabases.h"
#include "network/NetworkManagerUploadUniversal.h"
#include "network/SendungAnServer.h"
#include "network/core/DownloadReceiver.h"
#include "network/core/DownloadStore.h"
#include "network/core/DownloadedDatabase.h"
#include "network/core/ReplyDeadline.h"
#include "network/core/ReplyLimit.h"
#include "network/core/ServerFileName.h"
#include "network/core/ServerProtocol.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSysInfo>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <atomic>

using HttpStubResponse = HttpStub::Response;
using NetworkFixture::kAccountKey;
using NetworkFixture::proBytes;

namespace {

bool writeFile(const QString &path, const QByteArray &data, const QString &time = QString())
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.flush())
        return false;
    if (!time.isEmpty())
        file.setFileTime(SyncFile::parseTime(time), QFileDevice::FileModificationTime);
    return true;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

SyncFile cloudFile(const QString &name, const QString &time = QStringLiteral("2024-05-06 07:08:09"))
{
    SyncFile f;
    f.fileName = name;
    f.lastModified = time;
    f.path = QStringLiteral("Qivo_KVY_Server/SyncFiles/u1/") + name;
    return f;
}

SyncFile localFile(const QString &path)
{
    SyncFile f;
    f.fileName = QFileInfo(path).fileName();
    f.path = path;
    return f;
}

QString databases()
{
    return AppPaths::folder(AppPaths::Folder::Databases);
}

using Fields = QList<QPair<QString, QString>>;

QStringList partNames(const QList<HttpStub::FormPart> &parts)
{
    QStringList names;
    for (const HttpStub::FormPart &part : parts)
        names << QString::fromLatin1(part.name);
    return names;
}

// A remedy database of some 40 MB: besides its entry it holds a table of large blobs.
QByteArray largeProBytes()
{
    const QString path = QDir::tempPath() + QStringLiteral("/served-large-") + QUuid::createUuid().toString(QUuid::Id128)
                         + QStringLiteral(".pro");
    ProFixture::writeDatabase(path, QStringLiteral("main"), {{QStringLiteral("Gross"), QStringLiteral("B"), QStringLiteral("T")}});
    {
        ProFixture::Db db(path);
        db.exec(QStringLiteral("CREATE TABLE ballast (data BLOB)"));
        db.exec(QStringLiteral("BEGIN"));
        for (int i = 0; i < 40; ++i)
            db.exec(QStringLiteral("INSERT INTO ballast VALUES (randomblob(1048576))"));
        db.exec(QStringLiteral("COMMIT"));
    }
    const QByteArray bytes = ProFixture::fileBytes(path);
    QFile::remove(path);
    return bytes;
}

// The bytes packed as a gzip stream (the gzip tool of the system).
QByteArray gzip(const QByteArray &bytes)
{
    QProcess packer;
    packer.start(QStringLiteral("gzip"), {QStringLiteral("-c"), QStringLiteral("-9")});
    if (!packer.waitForStarted())
        return {};
    packer.write(bytes);
    packer.closeWriteChannel();
    packer.waitForFinished(120000);
    return packer.readAllStandardOutput();
}

// Runs a download worker over the files to its end (finished or canceled).
QStringList download(const QList<SyncFile> &files, const QString &key = QString::fromLatin1(kAccountKey))
{
    NetworkManagerDownloadUniversal worker;
    worker.setRegKey(key);
    QSignalSpy finished(&worker, &NetworkManagerDownloadUniversal::finished);
    worker.enqueueFiles(files);
    if (!finished.wait(120000))
        qWarning() << "download run did not finish";
    return worker.failures();
}

// A file of `size` bytes that takes no room on the disk: a mark at its start and its end,
// nothing written between.
bool writeSparseFile(const QString &path, qint64 size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("HEAD-MARK") == 9 && file.resize(size)
           && file.seek(size - 9) && file.write("TAIL-MARK") == 9 && file.flush();
}

// A line of /proc/self/status in KiB ("VmRSS", "VmHWM").
qint64 memoryKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(QByteArray(field) + ':'))
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Starts the peak of the resident memory (VmHWM) afresh from what is resident now.
bool resetMemoryPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// Runs an upload worker over the files to its end.
void upload(const QList<SyncFile> &files)
{
    NetworkManagerUploadUniversal worker;
    worker.setRegKey(QString::fromLatin1(kAccountKey));
    QSignalSpy finished(&worker, &NetworkManagerUploadUniversal::finished);
    worker.enqueueFiles(files);
    QVERIFY(finished.wait(120000));
}

// The user presses the progress dialog's cancel button.
void pressCancel(QProgressDialog *dialog)
{
    QPushButton *button = dialog->findChild<QPushButton *>();
    QVERIFY(button);
    button->click();
}

} // namespace

class TestTransfers : public QObject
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
        DownloadReceiver::setLimit(qint64(1) << 30);
        ReplyLimit::setAnswerLimit(qint64(1) << 20);
        ReplyDeadline::setAnswerDeadlineMs(60000);
        ReplyDeadline::setMinimumRate(qint64(60) << 10, 60000);
        ServerProtocol::setTransferTimeoutMs(30000);
        delete stub;
        stub = nullptr;
    }

    // The download of a file: the query fields in order, the account key through Latin-1; the existing file is
    // archived and replaced with the cloud's time, a second download archives to the next number.
    void downloadRequestArchiveAndTime()
    {
        const QByteArray first = proBytes(QStringLiteral("NEW-1"));
        const QByteArray second = proBytes(QStringLiteral("NEW-2"));
        QByteArray content = first;
        stub->setHandler([&content](const HttpStub::Request &) { return HttpStubResponse{200, content}; });
        QVERIFY(writeFile(databases() + "/Name.pro", "OLD", "2020-01-01 10:00:00"));

        QVERIFY(download({cloudFile("Name.pro")}, QStringLiteral("K\u00fc\u20acy")).isEmpty());
        QCOMPARE(stub->requests().size(), 1);
        const HttpStub::Request &request = stub->requests().first();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, QByteArray("/qivo_sync_myFiles01.php"));
        QCOMPARE(request.queryFields(), (Fields{{"Order", "download"},
                                                {"fileName", "Name.pro"},
                                                {"regKey", QStringLiteral("K\ufffd?y")},
                                                {"path", "Qivo_KVY_Server/SyncFiles/u1/Name.pro"}}));
        QVERIFY(request.header("Cookie").isEmpty());
        QVERIFY(request.header("Authorization").isEmpty());
        QVERIFY(request.body.isEmpty());

        QCOMPARE(readFile(databases() + "/Name.pro"), first);
        QCOMPARE(readFile(databases() + "/Name_pro.archive_local_1"), QByteArray("OLD"));
        QCOMPARE(SyncFile::formatTime(QFileInfo(databases() + "/Name.pro").lastModified()), QStringLiteral("2024-05-06 07:08:09"));

        content = second;
        QVERIFY(download({cloudFile("Name.pro", "2024-05-07 07:08:09")}).isEmpty());
        QCOMPARE(readFile(databases() + "/Name.pro"), second);
        QCOMPARE(readFile(databases() + "/Name_pro.archive_local_1"), QByteArray("OLD"));
        QCOMPARE(readFile(databases() + "/Name_pro.archive_local_2"), first);
    }

    // Each name goes to its folders; a name the server may not give (one that would leave the
    // data folder, one with markup characters, one of no kind the sync knows) is not asked for
    // and is named among the failures; a refusal is told from a file that merely contains the
    // refusal text.
    void downloadTargetsAndRefusals()
    {
        stub->setHandler([](const HttpStub::Request &r) {
            const QString name = r.field(QStringLiteral("fileName"));
            if (name == QLatin1String("Refused.pro"))
                return HttpStubResponse{200, "download-failed"};
            return HttpStubResponse{200, "{\"Text\": \"content of " + name.toUtf8() + " with download-failed inside\"}"};
        });
        NetworkManagerDownloadUniversal worker;
        worker.setRegKey(QString::fromLatin1(kAccountKey));
        QSignalSpy finished(&worker, &NetworkManagerDownloadUniversal::finished);
        QSignalSpy refused(&worker, &NetworkManagerDownloadUniversal::signal_download_done);
        const QString markup = QStringLiteral("<table><tr><td>Kr\u00e4uter.pro");
        worker.enqueueFiles({cloudFile("2024_QiVO_Analyse.json"), cloudFile("../../../.profile"), cloudFile(markup),
                             cloudFile("Refused.pro"), cloudFile("plan.json"), cloudFile("bild.png")});
        QVERIFY(finished.wait(120000));

        const QString data = AppPaths::dataFolder();
        QCOMPARE(readFile(data + "/Tests/2024_QiVO_Analyse.json"),
                 QByteArray("{\"Text\": \"content of 2024_QiVO_Analyse.json with download-failed inside\"}"));
        QVERIFY(QFileInfo::exists(data + "/Clients/Anonym_Scan/2024_QiVO_Analyse.json"));
        QVERIFY(QFileInfo::exists(data + "/Destination_Target_Files/plan.json"));
        QVERIFY(QFileInfo::exists(data + "/Clients/Anonym_Scan/plan.json"));
        QVERIFY(!QFileInfo::exists(databases() + "/Refused.pro"));
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.first().first().toString(), QStringLiteral("downloadFailed"));
        QVERIFY(!QFileInfo::exists(TestHome::root() + "/.profile"));
        QVERIFY(!QFileInfo::exists(TestHome::documents() + "/.profile"));
        QVERIFY(!QFileInfo::exists(databases() + "/" + markup));
        QCOMPARE(stub->requests().size(), 3);
        const QStringList failures = worker.failures();
        QCOMPARE(failures.size(), 4);
        QVERIFY(failures.at(0).startsWith(QStringLiteral("../../../.profile: ")));
        QVERIFY(failures.at(1).startsWith(markup + QStringLiteral(": der Dateiname enthält unzulässige Zeichen")));
        QVERIFY(failures.at(2).startsWith(QStringLiteral("Refused.pro: ")));
        QVERIFY(failures.at(3).startsWith(QStringLiteral("bild.png: die Dateiendung")));
    }

    // A name no folder rule places (neither ".pro" nor ".json" in it, as an archive of a
    // database) is not asked for and is told as not saved, with the reason; nothing of it lands
    // anywhere. A body given to the worker for such a name is not counted as saved either.
    void unplacedFilesToldNotSaved()
    {
        const QByteArray database = proBytes(QStringLiteral("archiviert"));
        stub->setHandler([&database](const HttpStub::Request &) { return HttpStubResponse{200, database}; });
        NetworkManagerDownloadUniversal worker;
        worker.setRegKey(QString::fromLatin1(kAccountKey));
        QSignalSpy finished(&worker, &NetworkManagerDownloadUniversal::finished);
        worker.enqueueFiles({cloudFile("Z.archive"), cloudFile("Zz_pro.archive_local_3"), cloudFile("Da.pro")});
        QVERIFY(finished.wait(120000));
        worker.saveDownloadedFile(cloudFile("Kurs_pro.archive_local_1"), database);

        QCOMPARE(stub->requests().size(), 1);
        QCOMPARE(stub->requests().first().field(QStringLiteral("fileName")), QStringLiteral("Da.pro"));
        const QStringList failures = worker.failures();
        QCOMPARE(failures.size(), 3);
        const QStringList names{"Z.archive", "Zz_pro.archive_local_3", "Kurs_pro.archive_local_1"};
        for (int i = 0; i < names.size(); ++i)
            QVERIFY2(failures.at(i).startsWith(names.at(i) + QStringLiteral(": nicht gespeichert: keine Ablageregel")),
                     qPrintable(failures.at(i)));
        QDirIterator files(AppPaths::dataFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        QStringList found;
        while (files.hasNext())
            found << QFileInfo(files.next()).fileName();
        QVERIFY2(found.filter(QStringLiteral("archive")).isEmpty(), qPrintable(found.join(QLatin1Char(' '))));
        QVERIFY(found.contains(QStringLiteral("Da.pro")));
    }

    // Copies of a database that came broken (an HTML login page) and were kept beside it go
    // once the database arrives whole; those of another database stay.
    void brokenCopiesGoOnceTheFileArrivesWhole()
    {
        const QByteArray loginPage = "<html><body><form>Anmelden</form></body></html>";
        const QByteArray whole = proBytes(QStringLiteral("ganz"));
        QByteArray served = loginPage;
        stub->setHandler([&served](const HttpStub::Request &) { return HttpStubResponse{200, served}; });
        QVERIFY(download({cloudFile("Kraeuter.pro"), cloudFile("Andere.pro")}).size() == 2);
        QVERIFY(download({cloudFile("Kraeuter.pro")}).size() == 1);
        QCOMPARE(QDir(databases()).entryList(QDir::Files),
                 (QStringList{"Andere_pro.download_failed_1", "Kraeuter_pro.download_failed_1", "Kraeuter_pro.download_failed_2"}));

        served = whole;
        QVERIFY(download({cloudFile("Kraeuter.pro")}).isEmpty());
        QCOMPARE(QDir(databases()).entryList(QDir::Files), (QStringList{"Andere_pro.download_failed_1", "Kraeuter.pro"}));
        QCOMPARE(readFile(databases() + "/Kraeuter.pro"), whole);
    }

    // A refused login (401) ends the run at once, as a server that cannot be reached does:
    // every further file would be refused the same way. The report says so and names the
    // files not tried.
    void refusedLoginEndsTheRun_data()
    {
        QTest::addColumn<bool>("uploading");
        QTest::newRow("download") << false;
        QTest::newRow("upload") << true;
    }
    void refusedLoginEndsTheRun()
    {
        QFETCH(bool, uploading);
        stub->setHandler([](const HttpStub::Request &) { return HttpStubResponse{401, "<html>Login</html>"}; });
        QList<SyncFile> files;
        for (int i = 0; i < 10; ++i) {
            const QString name = QStringLiteral("Datei%1.pro").arg(i);
            if (uploading) {
                QVERIFY(writeFile(databases() + "/" + name, "x"));
                files << localFile(databases() + "/" + name);
            } else {
                files << cloudFile(name);
            }
        }
        QString told;
        if (uploading) {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Der Server verweigert die Anmeldung"));
            upload(files);
            told = prompts.shownTexts().value(0);
        } else {
            NetworkManagerDownloadUniversal worker;
            QSignalSpy finished(&worker, &NetworkManagerDownloadUniversal::finished);
            worker.enqueueFiles(files);
            QVERIFY(finished.wait(120000));
            told = worker.report().text(worker.fileCount());
        }
        QCOMPARE(stub->requests().size(), 1);
        QVERIFY2(told.startsWith(QStringLiteral("Der Server verweigert die Anmeldung: der Server meldet Fehler 401")),
                 qPrintable(told));
        QVERIFY2(told.contains(uploading ? QStringLiteral("10 von 10 Dateien wurden nicht hochgeladen")
                                         : QStringLiteral("10 von 10 Dateien wurden nicht heruntergeladen")),
                 qPrintable(told));
    }

    // A cancel of a long run tells how many files were not tried besides those that failed.
    void cancelTellsHowManyWereNotTried()
    {
        const QByteArray fine = proBytes(QStringLiteral("fine"));
        stub->setHandler([&fine](const HttpStub::Request &r) {
            const int number = r.field(QStringLiteral("fileName")).mid(5, 2).toInt();
            if (number < 2)
                return HttpStubResponse{200, fine};
            if (number < 4)
                return HttpStubResponse{404, "nicht da"};
            return HttpStubResponse{200, {}, HttpStubResponse::Hold};
        });
        QList<SyncFile> files;
        for (int i = 0; i < 50; ++i)
            files << cloudFile(QStringLiteral("Datei%1.pro").arg(i, 2, 10, QLatin1Char('0')));
        NetworkManagerDownloadUniversal worker;
        QSignalSpy canceled(&worker, &NetworkManagerDownloadUniversal::canceled);
        worker.enqueueFiles(files);
        QTRY_COMPARE_WITH_TIMEOUT(stub->heldCount(), 1, 120000);
        pressCancel(worker.dialog());
        QCOMPARE(canceled.count(), 1);
        const QString told = worker.report().text(worker.fileCount());
        QVERIFY2(told.startsWith(QStringLiteral("Der Download wurde abgebrochen: 48 von 50 Dateien wurden nicht "
                                                "heruntergeladen, 46 davon nicht versucht.")),
                 qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("Bei 2 Dateien schlug die Übertragung fehl:\nder Server meldet Fehler 404")),
                 qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("Datei02.pro")) && told.contains(QStringLiteral("Datei03.pro")), qPrintable(told));
        // The file under way and those after it, each in the detail.
        const QString details = worker.report().details();
        for (const char *name : {"Datei04.pro", "Datei05.pro", "Datei49.pro"})
            QVERIFY2(details.contains(QLatin1String(name) + QStringLiteral(": nicht versucht")), qPrintable(details));
        stub->releaseHeld({200, fine});
    }

    // A failed transfer does not stop the run; a transfer that breaks off leaves the old file.
    void failedTransfersGoOnAndKeepOldFiles()
    {
        const QByteArray fine = proBytes(QStringLiteral("fine"));
        stub->setHandler([&fine](const HttpStub::Request &r) {
            const QString name = r.field(QStringLiteral("fileName"));
            if (name == QLatin1String("Missing.pro"))
                return HttpStubResponse{404, "not here"};
            if (name == QLatin1String("Broken.pro"))
                return HttpStubResponse{200, QByteArray(4096, 'b'), HttpStubResponse::Truncate};
            return HttpStubResponse{200, fine};
        });
        QVERIFY(writeFile(databases() + "/Broken.pro", "GOOD", "2020-01-01 10:00:00"));
        const QStringList failures = download({cloudFile("Missing.pro"), cloudFile("Broken.pro"), cloudFile("Fine.pro")});
        QCOMPARE(readFile(databases() + "/Fine.pro"), fine);
        QCOMPARE(readFile(databases() + "/Broken.pro"), QByteArray("GOOD"));
        QVERIFY(!QFileInfo::exists(databases() + "/Missing.pro"));
        QCOMPARE(QDir(databases()).entryList(QDir::Files), (QStringList{"Broken.pro", "Fine.pro"}));
        QCOMPARE(failures.size(), 2);
        QVERIFY(failures.at(0).startsWith(QStringLiteral("Missing.pro: ")));
        QVERIFY(failures.at(1).startsWith(QStringLiteral("Broken.pro: ")));
    }

    // A downloaded database replaces the user's only when it is whole: a reply cut without
    // length framing, a file that is no database, one without entry table and one that fails
    // the integrity check are kept aside, the user's database stays, and the failure says why.
    void brokenDatabaseDownloads_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("mode");
        const QByteArray whole = proBytes(QStringLiteral("Eintrag"));
        QTest::newRow("cut without length") << whole.left(26) << int(HttpStubResponse::Unframed);
        QTest::newRow("cut at half") << whole.left(whole.size() / 2) << int(HttpStubResponse::Unframed);
        QTest::newRow("not a database") << QByteArray("<html>Wartungsarbeiten</html>") << int(HttpStubResponse::Answer);
        QTest::newRow("empty") << QByteArray() << int(HttpStubResponse::Answer);
        const QString path = QDir::tempPath() + QStringLiteral("/no-entries.pro");
        {
            ProFixture::Db db(path);
            QVERIFY(db.exec(QStringLiteral("CREATE TABLE other (x TEXT)")));
        }
        QTest::newRow("no entry table") << ProFixture::fileBytes(path) << int(HttpStubResponse::Answer);
        QFile::remove(path);
        // Every page after the first with a broken page header: the file opens, its content
        // does not.
        QByteArray damaged = whole;
        const int pageSize = (quint8(whole.at(16)) << 8) | quint8(whole.at(17));
        QVERIFY(pageSize >= 512);
        for (qsizetype page = pageSize; page < damaged.size(); page += pageSize)
            damaged[page] = char(0x7f);
        QTest::newRow("damaged page") << damaged << int(HttpStubResponse::Answer);
    }
    void brokenDatabaseDownloads()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, mode);
        const QByteArray own = proBytes(QStringLiteral("Eigene"));
        QVERIFY(writeFile(databases() + "/Name.pro", own));
        stub->setHandler([&body, mode](const HttpStub::Request &) {
            return HttpStubResponse{200, body, HttpStubResponse::Mode(mode)};
        });
        const QStringList failures = download({cloudFile("Name.pro")});
        QCOMPARE(readFile(databases() + "/Name.pro"), own);
        QCOMPARE(failures.size(), 1);
        QVERIFY2(failures.first().startsWith(QStringLiteral("Name.pro: ")), qPrintable(failures.first()));
        QVERIFY2(failures.first().contains(QStringLiteral("Name_pro.download_failed_1")), qPrintable(failures.first()));
        QCOMPARE(readFile(databases() + "/Name_pro.download_failed_1"), body);
        QCOMPARE(QDir(databases()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"Name.pro", "Name_pro.download_failed_1"}));

        // The database download checks the same.
        NetworkManagerDownloadDatabases worker;
        QSignalSpy finished(&worker, &NetworkManagerDownloadDatabases::finished);
        worker.enqueueFiles({cloudFile("Name.pro")});
        QVERIFY(finished.wait(120000));
        QCOMPARE(readFile(databases() + "/Name.pro"), own);
        QCOMPARE(readFile(databases() + "/Name_pro.download_failed_2"), body);
    }

    // When the old database cannot be moved aside under an archive name (here: the name is
    // too long for the file system), nothing is overwritten.
    void databaseWithoutArchiveNameStays()
    {
        const QByteArray served = proBytes(QStringLiteral("neu"));
        stub->setHandler([&served](const HttpStub::Request &) { return HttpStubResponse{200, served}; });
        const QString name = QString(245, QLatin1Char('k')) + QStringLiteral(".pro");
        QVERIFY(writeFile(databases() + "/" + name, "OLD"));
        const QStringList failures = download({cloudFile(name)});
        QCOMPARE(readFile(databases() + "/" + name), QByteArray("OLD"));
        QCOMPARE(failures.size(), 1);
        {
            NetworkManagerDownloadDatabases worker;
            QSignalSpy finished(&worker, &NetworkManagerDownloadDatabases::finished);
            worker.enqueueFiles({cloudFile(name)});
            QVERIFY(finished.wait(120000));
        }
        QCOMPARE(readFile(databases() + "/" + name), QByteArray("OLD"));
        QCOMPARE(QDir(databases()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    }

    // A large database is written as it arrives and checked whole off the window's thread:
    // while its check runs, the window's events go on; then it lands whole. Both download
    // roads.
    void largeDatabaseCheckedOffTheWindowThread_data()
    {
        QTest::addColumn<bool>("databaseScript");
        QTest::newRow("file download") << false;
        QTest::newRow("database download") << true;
    }
    void largeDatabaseCheckedOffTheWindowThread()
    {
        QFETCH(bool, databaseScript);
        const QByteArray served = largeProBytes();
        QVERIFY(served.size() > 40 * 1024 * 1024);
        stub->setHandler([&served](const HttpStub::Request &) { return HttpStubResponse{200, served}; });
        std::atomic<bool> entered {false};
        QSemaphore released;
        std::atomic<bool> offWindowThread {false};
        DownloadedDatabase::setCheckObserver([&] {
            offWindowThread = QThread::currentThread() != QCoreApplication::instance()->thread();
            entered = true;
            released.tryAcquire(1, 120000);  // guards against a hang only
        });
        const auto observed = qScopeGuard([&released] {
            released.release();
            DownloadedDatabase::setCheckObserver({});
        });

        std::unique_ptr<QObject> worker;
        std::unique_ptr<QSignalSpy> finished;
        if (databaseScript) {
            auto *databases = new NetworkManagerDownloadDatabases;
            worker.reset(databases);
            finished = std::make_unique<QSignalSpy>(databases, &NetworkManagerDownloadDatabases::finished);
            databases->enqueueFiles({cloudFile("Gross.pro")});
        } else {
            auto *files = new NetworkManagerDownloadUniversal;
            worker.reset(files);
            finished = std::make_unique<QSignalSpy>(files, &NetworkManagerDownloadUniversal::finished);
            files->enqueueFiles({cloudFile("Gross.pro")});
        }
        // The check waits for us; the window's events must still be delivered.
        QTRY_VERIFY_WITH_TIMEOUT(entered.load(), 120000);
        QVERIFY(offWindowThread);
        bool delivered = false;
        QTimer::singleShot(0, worker.get(), [&delivered] { delivered = true; });
        QTRY_VERIFY_WITH_TIMEOUT(delivered, 120000);
        QCOMPARE(finished->count(), 0);
        released.release();
        QVERIFY(finished->count() == 1 || finished->wait(120000));
        QVERIFY(readFile(databases() + "/Gross.pro") == served);
        worker.reset();
        QDirIterator left(AppPaths::dataFolder(), {QStringLiteral(".download-*")}, QDir::Files | QDir::Hidden,
                          QDirIterator::Subdirectories);
        QVERIFY(!left.hasNext());
    }

    // In the plain-http mode a redirect is followed on the same server only; one to another
    // server (here another port) ends the transfer as failed, and nothing reaches that server.
    void redirectsInPlainHttp()
    {
        HttpStub elsewhere;
        QVERIFY(elsewhere.listen());
        elsewhere.setHandler([](const HttpStub::Request &) { return HttpStubResponse{200, "elsewhere"}; });
        const QByteArray away = "http://127.0.0.1:" + QByteArray::number(elsewhere.port()) + "/qivo_sync_myFiles01.php";
        stub->setHandler([&away](const HttpStub::Request &r) {
            if (r.path == "/moved")
                return HttpStubResponse{200, "[\"moved here\"]"};
            HttpStubResponse redirect{302, {}};
            const bool leaves = r.field(QStringLiteral("fileName")) == QLatin1String("Away.json");
            redirect.headers = {{"Location", leaves ? away : QByteArray("/moved")}};
            return redirect;
        });
        const QStringList failures = download({cloudFile("Away.json"), cloudFile("Same.json")});
        const QString sendings = AppPaths::folder(AppPaths::Folder::DestinationTargetFiles);
        QVERIFY(elsewhere.requests().isEmpty());
        QVERIFY(!QFileInfo::exists(sendings + "/Away.json"));
        QCOMPARE(readFile(sendings + "/Same.json"), QByteArray("[\"moved here\"]"));
        QCOMPARE(failures.size(), 1);
        QVERIFY(failures.first().startsWith(QStringLiteral("Away.json: ")));
    }

    // A download is bounded: an announced length above the limit is refused, a body without
    // length that passes it is stopped; nothing is saved and no received part is left behind.
    // A body at the limit is saved.
    void downloadLimits_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("saved");
        // Sendings: JSON documents of that size.
        const auto sending = [](int size) { return "[\"" + QByteArray(size - 4, 'x') + "\"]"; };
        QTest::newRow("announced above the limit") << sending(5000) << int(HttpStubResponse::Answer) << false;
        QTest::newRow("unannounced past the limit") << sending(5000) << int(HttpStubResponse::Unframed) << false;
        QTest::newRow("at the limit") << sending(1000) << int(HttpStubResponse::Unframed) << true;
    }
    void downloadLimits()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, mode);
        QFETCH(bool, saved);
        DownloadReceiver::setLimit(1000);
        stub->setHandler([&body, mode](const HttpStub::Request &) { return HttpStubResponse{200, body, HttpStubResponse::Mode(mode)}; });
        const QString sendings = AppPaths::folder(AppPaths::Folder::DestinationTargetFiles);
        QVERIFY(writeFile(sendings + "/Plan.json", "OLD"));
        const QStringList failures = download({cloudFile("Plan.json")});
        if (saved) {
            QVERIFY(failures.isEmpty());
            QCOMPARE(readFile(sendings + "/Plan.json"), body);
        } else {
            QCOMPARE(failures.size(), 1);
            QVERIFY2(failures.first().contains(QStringLiteral("größer als erlaubt")), qPrintable(failures.first()));
            QCOMPARE(readFile(sendings + "/Plan.json"), QByteArray("OLD"));
            QVERIFY(!QFileInfo::exists(AppPaths::dataFolder() + "/Clients/Anonym_Scan/Plan.json"));
        }
        QDirIterator left(AppPaths::dataFolder(), {QStringLiteral(".download-*")}, QDir::Files | QDir::Hidden,
                          QDirIterator::Subdirectories);
        QVERIFY(!left.hasNext());
    }

    // A transfer that makes no progress for the time-out ends as failed with its message, and
    // the run goes on with the next file.
    void downloadTimeOut()
    {
        ServerProtocol::setTransferTimeoutMs(300);
        const QByteArray fine = proBytes(QStringLiteral("fine"));
        stub->setHandler([&fine](const HttpStub::Request &r) {
            if (r.field(QStringLiteral("fileName")) == QLatin1String("Silent.pro"))
                return HttpStubResponse{200, {}, HttpStubResponse::Hold};
            return HttpStubResponse{200, fine};
        });
        const QStringList failures = download({cloudFile("Silent.pro"), cloudFile("Fine.pro")});
        QCOMPARE(failures.size(), 1);
        QVERIFY2(failures.first().startsWith(QStringLiteral("Silent.pro: Zeitüberschreitung")), qPrintable(failures.first()));
        QCOMPARE(readFile(databases() + "/Fine.pro"), fine);
        QVERIFY(!QFileInfo::exists(databases() + "/Silent.pro"));
    }

    // Cancel: canceled() and no finished(); nothing further is asked for.
    void cancelledDownload()
    {
        stub->setHandler([](const HttpStub::Request &) { return HttpStubResponse{200, {}, HttpStubResponse::Hold}; });
        NetworkManagerDownloadUniversal worker;
        QSignalSpy finished(&worker, &NetworkManagerDownloadUniversal::finished);
        QSignalSpy canceled(&worker, &NetworkManagerDownloadUniversal::canceled);
        worker.enqueueFiles({cloudFile("A.pro"), cloudFile("B.pro")});
        QTRY_COMPARE_WITH_TIMEOUT(stub->heldCount(), 1, 120000);
        pressCancel(worker.dialog());
        QCOMPARE(canceled.count(), 1);
        // The file in flight is stopped with the run: nothing of it lands, no failure is told.
        stub->releaseHeld({200, proBytes(QStringLiteral("late"))});
        QVERIFY(!QFileInfo::exists(databases() + "/A.pro"));
        QCOMPARE(stub->requests().size(), 1);
        QCOMPARE(finished.count(), 0);
        QVERIFY(worker.failures().isEmpty());
    }

    // An empty list: finished() on the next turn, no request.
    void emptyDownloadList()
    {
        NetworkManagerDownloadUniversal worker;
        QSignalSpy finished(&worker, &NetworkManagerDownloadUniversal::finished);
        worker.enqueueFiles({});
        QCOMPARE(finished.count(), 0);
        QVERIFY(finished.wait(120000));
        QVERIFY(stub->requests().isEmpty());
    }

    // The download of a database: the database script, saved into Databases with its own archive names; its cancel
    // ends the run.
    void databaseDownload()
    {
        const QByteArray served = proBytes(QStringLiteral("DB"));
        stub->setHandler([&served](const HttpStub::Request &) { return HttpStubResponse{200, served}; });
        QVERIFY(writeFile(databases() + "/Kraeuter.pro", "OLD"));
        {
            NetworkManagerDownloadDatabases worker;
            worker.setRegKey(QString::fromLatin1(kAccountKey));
            QSignalSpy finished(&worker, &NetworkManagerDownloadDatabases::finished);
            worker.enqueueFiles({cloudFile("Kraeuter.pro")});
            QVERIFY(finished.wait(120000));
        }
        const HttpStub::Request &request = stub->requests().first();
        QCOMPARE(request.path, QByteArray("/qivo_KVY_syncMyDatabases02.php"));
        QCOMPARE(request.queryFields(), (Fields{{"Order", "download"}, {"fileName", "Kraeuter.pro"}}));
        QCOMPARE(readFile(databases() + "/Kraeuter.pro"), served);
        QCOMPARE(readFile(databases() + "/Kraeuter_1.db_archive"), QByteArray("OLD"));

        stub->setHandler([](const HttpStub::Request &) { return HttpStubResponse{200, {}, HttpStubResponse::Hold}; });
        NetworkManagerDownloadDatabases worker;
        QSignalSpy finished(&worker, &NetworkManagerDownloadDatabases::finished);
        worker.enqueueFiles({cloudFile("A.pro"), cloudFile("B.pro")});
        QTRY_COMPARE_WITH_TIMEOUT(stub->heldCount(), 1, 120000);
        pressCancel(worker.dialog());
        QVERIFY(finished.count() == 1 || finished.wait(120000));
        QCOMPARE(stub->requests().size(), 2);  // the first run's request and A.pro
    }

    // The upload of a file: the ten parts of the upload body in order, with their headers and encodings.
    void uploadBody()
    {
        const QString name = QStringLiteral("Kr\u00e4uter\u20ac.pro");
        const QByteArray content("SQLite format 3\0\x01\x02 binary", 24);
        QVERIFY(writeFile(databases() + "/" + name, content, "2024-03-04 05:06:07"));
        qputenv("USER", "uploader");
        NetworkManagerUploadUniversal worker;
        worker.setRegKey(QStringLiteral("KEY-\u00fc\u20ac"));
        QSignalSpy finished(&worker, &NetworkManagerUploadUniversal::finished);
        worker.enqueueFiles({localFile(databases() + "/" + name)});
        QVERIFY(finished.wait(120000));

        QCOMPARE(stub->requests().size(), 1);
        const HttpStub::Request &request = stub->requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/qivo_sync_myFiles01.php"));
        QVERIFY(request.query.isEmpty());
        QVERIFY(request.header("Content-Type").startsWith("multipart/form-data; boundary="));
        QVERIFY(request.header("Cookie").isEmpty());
        QVERIFY(request.header("Authorization").isEmpty());
        const QList<HttpStub::FormPart> parts = HttpStub::formParts(request);
        QCOMPARE(partNames(parts), (QStringList{"fileNameUpload", "qivoApp", "Version", "Language", "SendungDatabase",
                                                "regKey", "DocumentsFolder", "UserName", "CPU", "lastModified"}));
        const QList<QByteArray> bodies{name.toUtf8(),
                                       "qivo_desktop",
                                       "5.2.11",
                                       QLocale::system().name().toLatin1(),
                                       content,
                                       "KEY-\xfc?",
                                       AppPaths::documentsLocation().toLatin1(),
                                       "uploader",
                                       QSysInfo::currentCpuArchitecture().toLatin1(),
                                       "2024-03-04 05:06:07"};
        for (int i = 0; i < parts.size(); ++i) {
            QCOMPARE(parts.at(i).body, bodies.at(i));
            QCOMPARE(parts.at(i).header("Content-Disposition"), "form-data; name=\"" + parts.at(i).name + "\"");
            const QByteArray type = i == 0 ? QByteArray("Content-Type: text/html; charset=UTF-8")
                                    : i == 4 ? QByteArray("application/json")
                                             : QByteArray();
            QCOMPARE(parts.at(i).header("Content-Type"), type);
        }
    }

    // A file that cannot be read is not sent as empty content; a failed upload does not stop
    // the run; both are named in the one message at its end.
    void uploadSkipsUnreadableAndShowsFailures()
    {
        stub->setHandler([](const HttpStub::Request &r) {
            const QList<HttpStub::FormPart> parts = HttpStub::formParts(r);
            return parts.value(0).body == "Fails.pro" ? HttpStubResponse{500, "boom"} : HttpStubResponse{200, "ok"};
        });
        QVERIFY(writeFile(databases() + "/Fails.pro", "f"));
        QVERIFY(writeFile(databases() + "/Fine.pro", "g"));
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("2 von 3 Dateien konnten nicht hochgeladen werden"));
        NetworkManagerUploadUniversal worker;
        QSignalSpy finished(&worker, &NetworkManagerUploadUniversal::finished);
        worker.enqueueFiles({localFile(databases() + "/Fails.pro"), localFile(databases() + "/Gone.pro"),
                             localFile(databases() + "/Fine.pro")});
        QVERIFY(finished.wait(120000));
        QCOMPARE(stub->requests().size(), 2);
        QCOMPARE(HttpStub::formParts(stub->requests().at(1)).value(0).body, QByteArray("Fine.pro"));
        QCOMPARE(prompts.pending(), 0);
        const QString told = prompts.shownTexts().value(0);
        QVERIFY2(told.contains(QStringLiteral("Fails.pro: der Server meldet Fehler 500")) && told.contains(QStringLiteral("Gone.pro: ")),
                 qPrintable(told));
    }

    // A name the server's list would refuse is never uploaded: it could not come back. The run
    // names it with the reason when it ends; the other files go up.
    void uploadRefusesNamesThatCannotComeBack()
    {
        const QStringList refused{QStringLiteral("Bach: Bl\u00fcten.pro"), QStringLiteral("Was ist das?.pro"),
                                  QString(151, QLatin1Char('l')) + QStringLiteral(".pro"),
                                  QStringLiteral("Edelsteine\u00a0.pro")};
        QList<SyncFile> files;
        for (const QString &name : refused) {
            QVERIFY(writeFile(databases() + "/" + name, "r"));
            files << localFile(databases() + "/" + name);
        }
        QVERIFY(writeFile(databases() + "/Gut.pro", "g"));
        files << localFile(databases() + "/Gut.pro");
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("nicht hochgeladen werden"));
        upload(files);
        QCOMPARE(stub->requests().size(), 1);
        QCOMPARE(HttpStub::formParts(stub->requests().first()).value(0).body, QByteArray("Gut.pro"));
        const QString told = prompts.shownTexts().value(0);
        for (const QString &name : refused) {
            QVERIFY2(told.contains(ServerFileName::shown(name.left(20))), qPrintable(told));
            QVERIFY2(told.contains(ServerFileName::refusal(name)), qPrintable(told));
        }
    }

    // A large file goes up as it is read: the program's memory does not grow by the file's
    // size (a sparse file, so the test takes no room on the disk), and the server receives the
    // file whole, from its first byte to its last, followed by the parts after it.
    void largeUploadStreamed()
    {
        const qint64 size = qint64(256) << 20;
        QVERIFY(writeSparseFile(databases() + "/Gross.pro", size));
        stub->setBodyKeepLimit(64 * 1024);
        QVERIFY(resetMemoryPeak());
        const qint64 before = memoryKiB("VmRSS");
        upload({localFile(databases() + "/Gross.pro")});
        const qint64 peak = memoryKiB("VmHWM");
        QCOMPARE(stub->requests().size(), 1);
        const HttpStub::Request &request = stub->requests().first();
        QVERIFY(request.bodySize > size);
        QCOMPARE(request.bodySize, request.header("Content-Length").toLongLong());
        QVERIFY(request.body.contains("name=\"fileNameUpload\"") && request.body.contains("HEAD-MARK"));
        QVERIFY(request.bodyTail.contains("TAIL-MARK") && request.bodyTail.contains("name=\"lastModified\""));
        QVERIFY2(before > 0 && peak - before < 64 * 1024,
                 qPrintable(QStringLiteral("resident before %1 KiB, peak %2 KiB").arg(before).arg(peak)));
    }

    // A file removed or changed after it was queued, before its turn or while it is sent, is
    // not sent (the server never receives a whole request with it) and is named with the
    // reason when the run ends.
    void uploadOfFilesChangedOrGone_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("reason");
        QTest::newRow("changed before its turn") << "changed" << "geändert, seit sie zum Hochladen vorgemerkt wurde";
        QTest::newRow("removed before its turn") << "removed" << "nicht mehr vorhanden";
        QTest::newRow("changed while it is sent") << "sending" << "während des Hochladens geändert";
    }
    void uploadOfFilesChangedOrGone()
    {
        QFETCH(QString, change);
        QFETCH(QString, reason);
        const QString victim = databases() + "/Opfer.pro";
        QList<SyncFile> files;
        const auto touch = [victim] {
            QFile file(victim);
            return file.open(QIODevice::ReadWrite)
                   && file.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime);
        };
        // The handler's state lives as long as the upload; the connection ends with this test.
        bool touched = false;
        QObject whileSending;
        if (change == QLatin1String("sending")) {
            QVERIFY(writeSparseFile(victim, qint64(64) << 20));
            stub->setBodyKeepLimit(64 * 1024);
            // Once the first bytes of the file have arrived, the file changes.
            connect(stub, &HttpStub::bodyBytesArrived, &whileSending, [&touched, touch] {
                if (!touched)
                    touched = touch();
            });
        } else {
            QVERIFY(writeFile(databases() + "/Erste.pro", "first"));
            QVERIFY(writeFile(victim, "queued", "2024-01-01 10:00:00"));
            files << localFile(databases() + "/Erste.pro");
            // While the first upload waits at the server, the second file changes or goes.
            stub->setHandler([this, change, victim](const HttpStub::Request &) {
                if (change == QLatin1String("changed"))
                    writeFile(victim, "changed after it was queued", "2024-01-01 10:00:00");
                else
                    QFile::remove(victim);
                QTimer::singleShot(0, stub, [this] { stub->releaseHeld({200, "ok"}); });
                return HttpStubResponse{200, {}, HttpStubResponse::Hold};
            });
        }
        files << localFile(victim);
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("nicht hochgeladen werden"));
        upload(files);
        for (const HttpStub::Request &request : stub->requests())
            QVERIFY(!request.body.contains("Opfer.pro"));
        const QString told = prompts.shownTexts().value(0);
        QVERIFY2(told.contains(QStringLiteral("Opfer.pro: ")) && told.contains(reason), qPrintable(told));
    }

    // The progress shows bytes: an upload run over the bytes of all its files (two files of
    // the same size: half way when the first has gone), a download over the bytes of the file
    // under way (one large file coming in pieces: the bar moves before its end).
    void progressInBytes_data()
    {
        QTest::addColumn<bool>("uploading");
        QTest::newRow("upload") << true;
        QTest::newRow("download") << false;
    }
    void progressInBytes()
    {
        QFETCH(bool, uploading);
        const qint64 size = 100000;
        std::unique_ptr<QObject> worker;
        QProgressDialog *dialog = nullptr;
        if (uploading) {
            stub->setHandler([](const HttpStub::Request &) { return HttpStubResponse{200, {}, HttpStubResponse::Hold}; });
            QVERIFY(writeFile(databases() + "/A.pro", QByteArray(size, 'a')));
            QVERIFY(writeFile(databases() + "/B.pro", QByteArray(size, 'b')));
            auto *uploader = new NetworkManagerUploadUniversal;
            worker.reset(uploader);
            dialog = uploader->dialog();
            uploader->enqueueFiles({localFile(databases() + "/A.pro"), localFile(databases() + "/B.pro")});
            QTRY_COMPARE_WITH_TIMEOUT(stub->heldCount(), 1, 120000);
        } else {
            // The file comes in pieces, as a large file does.
            stub->setHandler([size](const HttpStub::Request &) {
                HttpStubResponse pieces{200, QByteArray(2 * size, 'x'), HttpStubResponse::Trickle};
                pieces.trickleBytes = 2000;
                pieces.trickleIntervalMs = 20;
                return pieces;
            });
            auto *downloader = new NetworkManagerDownloadUniversal;
            worker.reset(downloader);
            dialog = downloader->dialog();
            downloader->enqueueFiles({cloudFile("Gross.pro")});
        }
        // The whole run's bytes; the file's bytes, of which some have come (the network
        // layer tells them in steps).
        const auto halfWay = [&] {
            return uploading ? dialog->maximum() == 2 * size && dialog->value() == size
                             : dialog->maximum() == 2 * size && dialog->value() > 0 && dialog->value() < 2 * size;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(halfWay(), qPrintable(QStringLiteral("%1 of %2").arg(dialog->value()).arg(dialog->maximum())),
                                  120000);
        ScriptedPrompts prompts;
        pressCancel(dialog);
        worker.reset();
    }

    // An answer that trickles (one byte after another, never stopping for long) ends: the code
    // check and the answer to an upload by the deadline, a download for its rate, each with a
    // German reason; the runs go on to their ends.
    void trickledAnswersEnd_data()
    {
        QTest::addColumn<QString>("request");
        QTest::newRow("code check") << "code check";
        QTest::newRow("answer to an upload") << "upload";
        QTest::newRow("file download") << "file download";
        QTest::newRow("database download") << "database download";
    }
    void trickledAnswersEnd()
    {
        QFETCH(QString, request);
        ReplyDeadline::setAnswerDeadlineMs(300);
        ReplyDeadline::setMinimumRate(1000, 300);
        stub->setHandler([](const HttpStub::Request &) {
            HttpStubResponse trickle{200, "error-name-used #0%" + QByteArray(500, ' '), HttpStubResponse::Trickle};
            trickle.trickleIntervalMs = 20;
            return trickle;
        });
        ScriptedPrompts prompts;
        if (request == QLatin1String("code check")) {
            prompts.expectMessage(QStringLiteral("Network-Error: Zeitüberschreitung: der Server hat nicht innerhalb von "
                                                 "0,3 s zu Ende geantwortet"));
            SendungAnServer sender;
            QSignalSpy checked(&sender, &SendungAnServer::signal_checkedIfNameExists_done);
            QSignalSpy failed(&sender, &SendungAnServer::signal_uploadFailed);
            sender.checkIfNameExists(QStringLiteral("C1"));
            QCOMPARE(checked.count(), 0);
            QCOMPARE(failed.count(), 1);
        } else if (request == QLatin1String("upload")) {
            prompts.expectMessage(QStringLiteral("Zeitüberschreitung: der Server hat nicht innerhalb von 0,3 s"));
            QVERIFY(writeFile(databases() + "/Up.pro", "u"));
            upload({localFile(databases() + "/Up.pro")});
        } else if (request == QLatin1String("file download")) {
            const QStringList failures = download({cloudFile("Langsam.pro")});
            QCOMPARE(failures.size(), 1);
            QVERIFY2(failures.first().startsWith(QStringLiteral("Langsam.pro: die Übertragung ist zu langsam")),
                     qPrintable(failures.first()));
        } else {
            MessageLog log;
            NetworkManagerDownloadDatabases worker;
            QSignalSpy finished(&worker, &NetworkManagerDownloadDatabases::finished);
            worker.enqueueFiles({cloudFile("Langsam.pro")});
            QVERIFY(finished.wait(120000));
            QVERIFY(log.count(QStringLiteral("die Übertragung ist zu langsam")) > 0);
        }
        QVERIFY(!QFileInfo::exists(databases() + "/Langsam.pro"));
        QCOMPARE(prompts.pending(), 0);
    }

    // The upload of a database: the database script's first part, the content from Databases, the time of the path.
    void databaseUpload()
    {
        QVERIFY(writeFile(databases() + "/Kraeuter.pro", "DBCONTENT"));
        QVERIFY(writeFile(AppPaths::dataFolder() + "/Tests/elsewhere.pro", "x", "2023-02-03 04:05:06"));
        SyncFile file;
        file.fileName = QStringLiteral("Kraeuter.pro");
        file.path = AppPaths::dataFolder() + "/Tests/elsewhere.pro";
        NetworkManagerUploadDatabases worker;
        worker.setRegKey(QString::fromLatin1(kAccountKey));
        QSignalSpy finished(&worker, &NetworkManagerUploadDatabases::finished);
        worker.enqueueFiles({file});
        QVERIFY(finished.wait(120000));
        const HttpStub::Request &request = stub->requests().first();
        QCOMPARE(request.path, QByteArray("/qivo_KVY_syncMyDatabases02.php"));
        const QList<HttpStub::FormPart> parts = HttpStub::formParts(request);
        QCOMPARE(partNames(parts).first(), QStringLiteral("fileNameDatabase"));
        QCOMPARE(parts.at(4).body, QByteArray("DBCONTENT"));
        QCOMPARE(parts.at(5).body, QByteArray(kAccountKey));
        QCOMPARE(parts.at(9).body, QByteArray("2023-02-03 04:05:06"));
    }

    void nameCheck_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("number");
        QTest::newRow("used, with number") << QByteArray("error-name-used #12%") << 12;
        QTest::newRow("used, no number") << QByteArray("error-name-used") << 0;
        QTest::newRow("free") << QByteArray() << 0;
        QTest::newRow("free, a line break") << QByteArray("\r\n") << 0;
        QTest::newRow("used, number 0") << QByteArray("error-name-used #0%") << 0;
    }

    // The check whether a code for the mobile app is taken: the query and the number it reports.
    void nameCheck()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, number);
        stub->setHandler([answer](const HttpStub::Request &) { return HttpStubResponse{200, answer}; });
        SendungAnServer sender;
        QSignalSpy checked(&sender, &SendungAnServer::signal_checkedIfNameExists_done);
        sender.checkIfNameExists(QStringLiteral("AB+12 3"));
        QCOMPARE(checked.count(), 1);
        QCOMPARE(checked.first().first().toInt(), number);
        const HttpStub::Request &request = stub->requests().first();
        QCOMPARE(request.path, QByteArray("/qivo_KVY_sendung_an_server01.php"));
        QCOMPARE(request.queryFields(), (Fields{{"Order", "checkIfNameExists"}, {"Sendung_Schluessel", "AB+12 3"}}));
    }

    // A check that fails is a failure, never "code free".
    void nameCheckFailure()
    {
        stub->setHandler([](const HttpStub::Request &) { return HttpStubResponse{500, "error"}; });
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Network-Error: "));
        SendungAnServer sender;
        QSignalSpy checked(&sender, &SendungAnServer::signal_checkedIfNameExists_done);
        QSignalSpy failed(&sender, &SendungAnServer::signal_uploadFailed);
        sender.checkIfNameExists(QStringLiteral("AB12"));
        QCOMPARE(checked.count(), 0);
        QCOMPARE(failed.count(), 1);
    }

    // An answer to the code check that is neither the server's marker nor empty (a maintenance
    // page, "OK", a number alone) tells nothing about the code: a failure that shows what the
    // server said, as plain text and shortened, never "free".
    void nameCheckNotUnderstood_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("maintenance page")
            << QByteArray("<html><head><style>h1 { color: red; }</style></head>\n<body><h1>Wartungsarbeiten</h1>\n"
                          "<p>Bitte sp\xc3\xa4ter</p></body></html>")
            << QStringLiteral("Wartungsarbeiten Bitte sp\u00e4ter");
        QTest::newRow("OK") << QByteArray("OK") << "OK";
        QTest::newRow("number alone") << QByteArray("#7%") << "#7%";
        QTest::newRow("long") << QByteArray(5000, 'a') << QString(200, QLatin1Char('a')) + QChar(0x2026);
    }
    void nameCheckNotUnderstood()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, shown);
        stub->setHandler([answer](const HttpStub::Request &) { return HttpStubResponse{200, answer}; });
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Der Code konnte nicht geprüft werden"));
        SendungAnServer sender;
        QSignalSpy checked(&sender, &SendungAnServer::signal_checkedIfNameExists_done);
        QSignalSpy failed(&sender, &SendungAnServer::signal_uploadFailed);
        sender.checkIfNameExists(QStringLiteral("AB12"));
        QCOMPARE(checked.count(), 0);
        QCOMPARE(failed.count(), 1);
        QVERIFY2(prompts.shownTexts().value(0).endsWith(QStringLiteral("\n\n") + shown), qPrintable(prompts.shownTexts().value(0)));
        QCOMPARE(prompts.shown().value(0).icon, QMessageBox::Warning);
    }

    // The upload of a sending for the mobile app: the nine parts in order; the server's answer goes back whole, an empty one as well.
    void sendingUpload()
    {
        QByteArray answer = "New record created successfully";
        stub->setHandler([&answer](const HttpStub::Request &) { return HttpStubResponse{200, answer}; });
        qputenv("USER", "");
        qputenv("USERNAME", "winuser");
        ServerSettings server = ServerSettings::read();
        server.accountKey = QStringLiteral("SER-\u00e9\u20ac");
        server.write();
        SendungAnServer sender;
        QSignalSpy done(&sender, &SendungAnServer::signal_uploadSendung_done);
        QSignalSpy failed(&sender, &SendungAnServer::signal_uploadFailed);
        sender.uploadSendung(QStringLiteral("CODE\u00e41"), QByteArray("\x00\x01enciphered", 12));
        QCOMPARE(done.count(), 1);
        QCOMPARE(done.first().first().toString(), QStringLiteral("New record created successfully"));
        QCOMPARE(failed.count(), 0);

        const HttpStub::Request &request = stub->requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/qivo_KVY_sendung_an_server01.php"));
        const QList<HttpStub::FormPart> parts = HttpStub::formParts(request);
        QCOMPARE(partNames(parts), (QStringList{"Sendung_Schluessel", "qivoApp", "Version", "Language", "SendungJson",
                                                "Serial", "DocumentsFolder", "UserName", "CPU"}));
        QCOMPARE(parts.at(0).body, QByteArray("CODE\xe4" "1"));
        QCOMPARE(parts.at(4).body, QByteArray("\x00\x01enciphered", 12));
        QCOMPARE(parts.at(4).header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(parts.at(5).body, QByteArray("SER-\xe9?"));
        QCOMPARE(parts.at(7).body, QByteArray("winuser"));
        for (int i = 0; i < parts.size(); ++i) {
            if (i != 4)
                QVERIFY(parts.at(i).header("Content-Type").isEmpty());
        }

        answer.clear();
        sender.uploadSendung(QStringLiteral("C2"), "x");
        QCOMPARE(done.count(), 2);
        QVERIFY(done.last().first().toString().isEmpty());
    }

    // No answer within the time limit: the request is aborted, one failure and one message.
    void sendingUploadTimeout()
    {
        stub->setHandler([](const HttpStub::Request &) { return HttpStubResponse{200, {}, HttpStubResponse::Hold}; });
        // The user of the upload shows its failure: the upload itself shows nothing.
        ScriptedPrompts prompts;
        SendungAnServer sender;
        QCOMPARE(sender.uploadTimeoutMs(), 10000);
        sender.setUploadTimeoutMs(300);
        QSignalSpy done(&sender, &SendungAnServer::signal_uploadSendung_done);
        QSignalSpy failed(&sender, &SendungAnServer::signal_uploadFailed);
        sender.uploadSendung(QStringLiteral("C1"), "x");
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().first().toString(),
                 QStringLiteral("Die Sendung wurde nicht hochgeladen: der Server hat nicht innerhalb von 0,3 s geantwortet."));
        stub->releaseHeld({200, "New record created successfully"});
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(done.count(), 0);
        QCOMPARE(prompts.shown().size(), 0);
    }

    // The server's short answers (the code check, the upload of a sending, the upload of a
    // file) are bounded: one far larger than the limit, announced or not, is ended and
    // reported as a failure with its reason, never taken as the answer.
    void shortAnswersBounded_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<int>("mode");
        for (const char *request : {"code check", "sending upload", "file upload"}) {
            QTest::addRow("%s, announced", request) << QString::fromLatin1(request) << int(HttpStubResponse::Answer);
            QTest::addRow("%s, growing", request) << QString::fromLatin1(request) << int(HttpStubResponse::Unframed);
        }
    }
    void shortAnswersBounded()
    {
        QFETCH(QString, request);
        QFETCH(int, mode);
        ReplyLimit::setAnswerLimit(1024);
        const QByteArray answer = "error-name-used #12% New record created successfully" + QByteArray(64 * 1024, ' ');
        stub->setHandler([&answer, mode](const HttpStub::Request &) { return HttpStubResponse{200, answer, HttpStubResponse::Mode(mode)}; });
        ScriptedPrompts prompts;
        // The upload of a sending leaves the message to its user.
        if (request != QLatin1String("sending upload"))
            prompts.expectMessage(QStringLiteral("größer als erlaubt"));
        if (request == QLatin1String("file upload")) {
            QVERIFY(writeFile(databases() + "/Up.pro", "u"));
            NetworkManagerUploadUniversal worker;
            QSignalSpy finished(&worker, &NetworkManagerUploadUniversal::finished);
            worker.enqueueFiles({localFile(databases() + "/Up.pro")});
            QVERIFY(finished.wait(120000));
        } else {
            SendungAnServer sender;
            QSignalSpy checked(&sender, &SendungAnServer::signal_checkedIfNameExists_done);
            QSignalSpy done(&sender, &SendungAnServer::signal_uploadSendung_done);
            QSignalSpy failed(&sender, &SendungAnServer::signal_uploadFailed);
            if (request == QLatin1String("code check"))
                sender.checkIfNameExists(QStringLiteral("C1"));
            else
                sender.uploadSendung(QStringLiteral("C1"), "x");
            QCOMPARE(checked.count() + done.count(), 0);
            QCOMPARE(failed.count(), 1);
            QVERIFY2(failed.first().first().toString().contains(QStringLiteral("größer als erlaubt")),
                     qPrintable(failed.first().first().toString()));
        }
        QCOMPARE(prompts.pending(), 0);
    }

    // https for every mode but the plain-http word; the certificate is checked, never waved through.
    void httpsWithTrustedCertificate_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("https mode") << "kalpe3";
        QTest::newRow("http word in capitals") << "KALPE8";
        QTest::newRow("empty") << "";
    }

    void httpsWithTrustedCertificate()
    {
        QFETCH(QString, mode);
        HttpStub tls;
        QVERIFY(tls.listenTls(NetworkFixture::certificate(), NetworkFixture::key()));
        tls.setHandler([](const HttpStub::Request &) { return HttpStubResponse{200, "error-name-used #3%"}; });
        NetworkFixture::useStub(tls, mode);
        const NetworkFixture::TrustedCertificate trust(NetworkFixture::certificate());
        SendungAnServer sender;
        QSignalSpy checked(&sender, &SendungAnServer::signal_checkedIfNameExists_done);
        sender.checkIfNameExists(QStringLiteral("C"));
        QCOMPARE(checked.count(), 1);
        QCOMPARE(checked.first().first().toInt(), 3);
        QCOMPARE(tls.requests().size(), 1);
    }

    void untrustedCertificateFails()
    {
        HttpStub tls;
        QVERIFY(tls.listenTls(NetworkFixture::certificate("other"), NetworkFixture::key("other")));
        NetworkFixture::useStub(tls, QStringLiteral("kalpe3"));
        const NetworkFixture::TrustedCertificate trust(NetworkFixture::certificate());  // a different one
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Network-Error: "));
        SendungAnServer sender;
        QSignalSpy checked(&sender, &SendungAnServer::signal_checkedIfNameExists_done);
        QSignalSpy failed(&sender, &SendungAnServer::signal_uploadFailed);
        sender.checkIfNameExists(QStringLiteral("C"));
        QCOMPARE(checked.count(), 0);
        QCOMPARE(failed.count(), 1);
        QVERIFY(tls.requests().isEmpty());
    }

    // The account key travels, but neither the log nor a message shows it.
    void accountKeyStaysOutOfLogAndMessages()
    {
        const QString secret = QStringLiteral("SECRET-ab12");
        stub->setHandler([](const HttpStub::Request &) { return HttpStubResponse{404, "no"}; });
        QVERIFY(writeFile(databases() + "/Up.pro", "u"));
        MessageLog log;
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Not Found"));
        const QStringList failures = download({cloudFile("A.pro")}, secret);
        {
            NetworkManagerUploadUniversal worker;
            worker.setRegKey(secret);
            QSignalSpy finished(&worker, &NetworkManagerUploadUniversal::finished);
            worker.enqueueFiles({localFile(databases() + "/Up.pro")});
            QVERIFY(finished.wait(120000));
        }
        QCOMPARE(stub->requests().size(), 2);
        QCOMPARE(stub->requests().first().field(QStringLiteral("regKey")), secret);
        QCOMPARE(failures.size(), 1);
        QVERIFY2(!failures.first().contains(secret), qPrintable(failures.first()));
        QVERIFY2(failures.first().contains(QStringLiteral("der Server meldet Fehler 404")), qPrintable(failures.first()));
        QVERIFY(log.count(QStringLiteral("key gesetzt")) == 1);
        for (const QString &message : log.messages())
            QVERIFY2(!message.contains(secret), qPrintable(message));
        for (const QString &text : prompts.shownTexts())
            QVERIFY2(!text.contains(secret), qPrintable(text));
    }

    // A download replaces a file only when it is whole for its kind. A sending cut inside a
    // string (the answer's length smaller than the file, or no length and an early close) and
    // an analysis answered with an error page are kept aside under a name of their own and
    // told; the good file and the client folder's copy stay as they were, no archive copy is
    // left.
    void incompleteDownloadsReplaceNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("mode");
        QTest::addColumn<qint64>("announced");
        const QByteArray sending = "{\"Sendung\": {\"Name\": \"Meine Sendung\", \"Text\": \"" + QByteArray(3000, 's') + "\"}}";
        QTest::newRow("sending, a length shorter than the file")
            << "Meine_Sendung.json" << sending << int(HttpStubResponse::Announce) << qint64(sending.size() / 2);
        QTest::newRow("sending, no length and an early close")
            << "Meine_Sendung.json" << sending.left(sending.size() / 2) << int(HttpStubResponse::Unframed) << qint64(0);
        QTest::newRow("analysis, an error page") << "2024_01_02___10-11-12___Muster___QiVO_Analyse.json"
                                                 << QByteArray("<html><body><h1>Wartung</h1></body></html>")
                                                 << int(HttpStubResponse::Answer) << qint64(0);
    }
    void incompleteDownloadsReplaceNothing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, body);
        QFETCH(int, mode);
        QFETCH(qint64, announced);
        const QString folder = AppPaths::dataFolder() + QLatin1Char('/') + DownloadStore::targetFolders(name).first();
        const QString clientCopy = AppPaths::dataFolder() + QStringLiteral("/Clients/Anonym_Scan/") + name;
        const QByteArray good = "{\"Sendung\": \"gut\"}";
        QVERIFY(writeFile(folder + name, good, "2020-01-01 10:00:00"));
        QVERIFY(writeFile(clientCopy, good, "2020-01-01 10:00:00"));
        stub->setHandler([&body, mode, announced](const HttpStub::Request &) {
            HttpStubResponse answer{200, body, HttpStubResponse::Mode(mode)};
            answer.announced = announced;
            return answer;
        });
        const QStringList failures = download({cloudFile(name)});
        QCOMPARE(readFile(folder + name), good);
        QCOMPARE(readFile(clientCopy), good);
        QCOMPARE(failures.size(), 1);
        const QString kept = QString(name).replace(QLatin1Char('.'), QLatin1Char('_')) + QStringLiteral(".download_failed_1");
        QVERIFY2(failures.first().startsWith(name + QStringLiteral(": ")) && failures.first().contains(kept),
                 qPrintable(failures.first()));
        QVERIFY(QFileInfo::exists(folder + kept));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), (QStringList{name, kept}));
        QCOMPARE(QDir(QFileInfo(clientCopy).path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    }

    // A body that unpacks to far more than it weighs (a gzip bomb) ends the file with a reason
    // that says why; the old file stays.
    void gzipBombToldWithItsReason()
    {
        const QString sendings = AppPaths::folder(AppPaths::Folder::DestinationTargetFiles);
        QVERIFY(writeFile(sendings + "/Plan.json", "[\"alt\"]"));
        // 24 MB of spaces inside a JSON string, packed to some 24 KB.
        const QByteArray packed = gzip("[\"" + QByteArray(24 << 20, ' ') + "\"]");
        stub->setHandler([&packed](const HttpStub::Request &) {
            HttpStubResponse answer{200, packed};
            answer.headers = {{"Content-Encoding", "gzip"}};
            return answer;
        });
        const QStringList failures = download({cloudFile("Plan.json")});
        QCOMPARE(failures.size(), 1);
        QVERIFY2(failures.first().startsWith(QStringLiteral("Plan.json: die gepackte Antwort des Servers ließ sich nicht "
                                                             "entpacken: ")),
                 qPrintable(failures.first()));
        QVERIFY2(!failures.first().endsWith(QLatin1Char(':')) && !failures.first().contains(QStringLiteral("Decompression")),
                 qPrintable(failures.first()));
        QCOMPARE(readFile(sendings + "/Plan.json"), QByteArray("[\"alt\"]"));
    }

    // A full disk while a file comes in: the reason names the file being downloaded, not the
    // hidden file it is received into; the old file stays.
    void fullDiskNamesTheDownloadedFile()
    {
        const QString sendings = AppPaths::folder(AppPaths::Folder::DestinationTargetFiles);
        QVERIFY(writeFile(sendings + "/Plan.json", "[\"alt\"]"));
        const QByteArray body = "[\"" + QByteArray(512 * 1024, 'x') + "\"]";
        stub->setHandler([&body](const HttpStub::Request &) { return HttpStubResponse{200, body}; });
        QStringList failures;
        {
            const FileSizeLimit full(64 * 1024);
            failures = download({cloudFile("Plan.json")});
        }
        QCOMPARE(failures.size(), 1);
        QVERIFY2(!failures.first().contains(QStringLiteral(".download-")), qPrintable(failures.first()));
        QVERIFY2(failures.first().contains(QDir::toNativeSeparators(sendings + "/Plan.json")), qPrintable(failures.first()));
        QCOMPARE(readFile(sendings + "/Plan.json"), QByteArray("[\"alt\"]"));
    }

    // The progress label counts the files of a run as they come, the failed ones too.
    void progressLabelCountsFailedFiles_data()
    {
        QTest::addColumn<bool>("uploading");
        QTest::newRow("download") << false;
        QTest::newRow("upload") << true;
    }
    void progressLabelCountsFailedFiles()
    {
        QFETCH(bool, uploading);
        stub->setHandler([](const HttpStub::Request &) { return HttpStubResponse{404, "no"}; });
        QStringList labels;
        ScriptedPrompts prompts;
        std::unique_ptr<QObject> worker;
        QProgressDialog *dialog = nullptr;
        std::unique_ptr<QSignalSpy> finished;
        if (uploading) {
            prompts.expectMessage(QStringLiteral("3 von 3 Dateien konnten nicht hochgeladen werden"));
            QList<SyncFile> files;
            for (const char *name : {"A.pro", "B.pro", "C.pro"}) {
                QVERIFY(writeFile(databases() + "/" + name, "x"));
                files << localFile(databases() + "/" + name);
            }
            auto *uploader = new NetworkManagerUploadUniversal;
            worker.reset(uploader);
            dialog = uploader->dialog();
            finished = std::make_unique<QSignalSpy>(uploader, &NetworkManagerUploadUniversal::finished);
            connect(stub, &HttpStub::requestReceived, this, [&labels, dialog] { labels << dialog->labelText(); });
            uploader->enqueueFiles(files);
        } else {
            auto *downloader = new NetworkManagerDownloadUniversal;
            worker.reset(downloader);
            dialog = downloader->dialog();
            finished = std::make_unique<QSignalSpy>(downloader, &NetworkManagerDownloadUniversal::finished);
            connect(stub, &HttpStub::requestReceived, this, [&labels, dialog] { labels << dialog->labelText(); });
            downloader->enqueueFiles({cloudFile("A.pro"), cloudFile("B.pro"), cloudFile("C.pro")});
        }
        QVERIFY(finished->wait(120000));
        const QString word = uploading ? QStringLiteral("Upload") : QStringLiteral("Download");
        QCOMPARE(labels.size(), 3);
        for (int i = 0; i < 3; ++i)
            QVERIFY2(labels.at(i).startsWith(QStringLiteral("%1 %2 von 3").arg(word).arg(i + 1)), qPrintable(labels.at(i)));
        QCOMPARE(prompts.pending(), 0);
    }

    // After the last byte, while a file is checked and placed, the dialog says so and its bar
    // does not fall back to empty.
    void placingAfterTheLastByteIsShown()
    {
        const QByteArray served = proBytes(QStringLiteral("Gross"));
        stub->setHandler([&served](const HttpStub::Request &) { return HttpStubResponse{200, served}; });
        std::atomic<bool> entered {false};
        QSemaphore released;
        DownloadedDatabase::setCheckObserver([&] {
            entered = true;
            released.tryAcquire(1, 120000);  // guards against a hang only
        });
        const auto observed = qScopeGuard([&released] {
            released.release();
            DownloadedDatabase::setCheckObserver({});
        });
        NetworkManagerDownloadUniversal worker;
        QSignalSpy finished(&worker, &NetworkManagerDownloadUniversal::finished);
        worker.enqueueFiles({cloudFile("Gross.pro")});
        QTRY_VERIFY_WITH_TIMEOUT(entered.load(), 120000);
        QProgressDialog *dialog = worker.dialog();
        QVERIFY2(dialog->labelText().contains(QStringLiteral("wird abgelegt")), qPrintable(dialog->labelText()));
        QVERIFY2(dialog->value() >= dialog->minimum(), qPrintable(QString::number(dialog->value())));
        released.release();
        QVERIFY(finished.count() == 1 || finished.wait(120000));
        QCOMPARE(readFile(databases() + "/Gross.pro"), served);
    }

    // Failed uploads are told once, at the end of the run, each with its file's name.
    void failedUploadsToldOnceWithTheirNames()
    {
        stub->setHandler([](const HttpStub::Request &) { return HttpStubResponse{500, "boom"}; });
        QList<SyncFile> files;
        for (const char *name : {"Eins.pro", "Zwei.pro", "Drei.pro"}) {
            QVERIFY(writeFile(databases() + "/" + name, "x"));
            files << localFile(databases() + "/" + name);
        }
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("3 von 3 Dateien konnten nicht hochgeladen werden"));
        upload(files);
        QCOMPARE(stub->requests().size(), 3);
        QCOMPARE(prompts.shown().size(), 1);
        const QString told = prompts.shownTexts().value(0);
        QVERIFY2(told.contains(QStringLiteral("der Server meldet Fehler 500")), qPrintable(told));
        for (const char *name : {"Eins.pro", "Zwei.pro", "Drei.pro"})
            QVERIFY2(told.contains(QLatin1String(name)), qPrintable(told));
    }

    // An upload answered with one of the protocol's refusal words or with an HTML page did not
    // go up: it is told with the file's name and a German reason, and not logged as a success.
    // Any other answer counts as accepted.
    void uploadRefusalsAreFailures_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("reason");
        QTest::newRow("too large") << QByteArray("error-file-too-large") << "zu groß";
        QTest::newRow("wrong files") << QByteArray("error-wrong-files") << "Dateiart";
        QTest::newRow("no php files") << QByteArray("error-no-php-files") << "Dateiart";
        QTest::newRow("day limit") << QByteArray("error-ip") << "Höchstzahl der Uploads";
        QTest::newRow("name used") << QByteArray("error-name-used") << "schon vergeben";
        QTest::newRow("web page") << QByteArray("<!DOCTYPE html>\n<html><body><h1>Wartungsarbeiten</h1></body></html>")
                                  << "Webseite statt einer Bestätigung: Wartungsarbeiten";
        QTest::newRow("an answer the protocol does not name") << QByteArray("Datei gespeichert") << "";
    }
    void uploadRefusalsAreFailures()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, reason);
        stub->setHandler([&answer](const HttpStub::Request &) { return HttpStubResponse{200, answer}; });
        QVERIFY(writeFile(databases() + "/Hoch.pro", "x"));
        MessageLog log;
        ScriptedPrompts prompts;
        if (!reason.isEmpty())
            prompts.expectMessage(QStringLiteral("Hoch.pro: "));
        upload({localFile(databases() + "/Hoch.pro")});
        QCOMPARE(prompts.pending(), 0);
        if (reason.isEmpty()) {
            QVERIFY(prompts.shown().isEmpty());
            QCOMPARE(log.count(QStringLiteral("Succeeded Server upload")), 1);
        } else {
            QVERIFY2(prompts.shownTexts().value(0).contains(reason), qPrintable(prompts.shownTexts().value(0)));
            QCOMPARE(log.count(QStringLiteral("Succeeded Server upload")), 0);
        }
    }

    // A server error is told in German with its status code and the server's reason phrase
    // shortened (here 6,000 characters long), without the server's address in the first line:
    // in the code check's box, the mobile upload's failure, a download's failure and the
    // upload's message.
    void serverErrorsInGerman_data()
    {
        QTest::addColumn<QString>("request");
        for (const char *request : {"code check", "mobile upload", "download", "upload"})
            QTest::newRow(request) << QString::fromLatin1(request);
    }
    void serverErrorsInGerman()
    {
        QFETCH(QString, request);
        stub->setHandler([](const HttpStub::Request &) { return NetworkFixture::unavailable(); });
        ScriptedPrompts prompts;
        QString told;
        if (request == QLatin1String("code check")) {
            prompts.expectMessage(QStringLiteral("Network-Error: "));
            SendungAnServer sender;
            sender.checkIfNameExists(QStringLiteral("C1"));
            told = prompts.shownTexts().value(0);
        } else if (request == QLatin1String("mobile upload")) {
            SendungAnServer sender;
            QSignalSpy failed(&sender, &SendungAnServer::signal_uploadFailed);
            sender.uploadSendung(QStringLiteral("C1"), "x");
            QCOMPARE(failed.count(), 1);
            told = failed.first().first().toString();
        } else if (request == QLatin1String("download")) {
            told = download({cloudFile("A.pro")}).value(0);
        } else {
            prompts.expectMessage(QStringLiteral("nicht hochgeladen werden"));
            QVERIFY(writeFile(databases() + "/Up.pro", "u"));
            upload({localFile(databases() + "/Up.pro")});
            told = prompts.shownTexts().value(0);
        }
        NetworkFixture::verifyServerErrorText(told);
        QCOMPARE(prompts.pending(), 0);
    }

    // A database that SQLite keeps partly beside its file goes up as SQLite sees it: one
    // another program holds open in WAL mode with its changes in the WAL (the file alone has
    // 51 of its 551 rows), every row included. One that another program is writing into right
    // now is told to be in use and not sent.
    void databaseWithJournalUploadedAsSqliteSeesIt_data()
    {
        QTest::addColumn<bool>("writing");
        QTest::newRow("WAL of another program") << false;
        QTest::newRow("a write under way") << true;
    }
    void databaseWithJournalUploadedAsSqliteSeesIt()
    {
        QFETCH(bool, writing);
        const QString path = databases() + "/Offen.pro";
        QList<QStringList> entries;
        for (int i = 0; i < 50; ++i)
            entries << QStringList{QStringLiteral("E%1").arg(i), QStringLiteral("b"), QStringLiteral("t")};
        ProFixture::writeDatabase(path, QStringLiteral("main"), entries);
        ProFixture::Db other(path);
        QSqlQuery pragma(other.db());
        if (!writing) {
            QVERIFY(pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL")) && pragma.next());
            QCOMPARE(pragma.value(0).toString(), QStringLiteral("wal"));
            QVERIFY(pragma.exec(QStringLiteral("PRAGMA wal_autocheckpoint=0")));
        }
        QVERIFY(other.exec(writing ? QStringLiteral("BEGIN EXCLUSIVE") : QStringLiteral("BEGIN")));
        for (int i = 0; i < 500; ++i)
            QVERIFY(other.exec(QStringLiteral("INSERT INTO main (column1) VALUES (?)"), {QStringLiteral("W%1").arg(i)}));
        if (!writing)
            QVERIFY(other.exec(QStringLiteral("COMMIT")));
        QVERIFY(QFileInfo::exists(path + (writing ? "-journal" : "-wal")));
        ScriptedPrompts prompts;
        if (writing)
            prompts.expectMessage(QStringLiteral("von einem anderen Programm verwendet"));
        upload({localFile(path)});
        QCOMPARE(prompts.pending(), 0);
        if (writing) {
            QVERIFY(stub->requests().isEmpty());
            QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
            return;
        }
        QCOMPARE(stub->requests().size(), 1);
        const QString received = TestHome::root() + QStringLiteral("/received.pro");
        QVERIFY(writeFile(received, HttpStub::formParts(stub->requests().first()).value(4).body));
        ProFixture::Db copy(received);
        QCOMPARE(copy.column(QStringLiteral("SELECT count(*) FROM main")).value(0).toInt(), 551);
        // Nothing of the copy is left in the data folder.
        QDirIterator left(AppPaths::dataFolder(), {QStringLiteral(".download-*")}, QDir::Files | QDir::Hidden,
                          QDirIterator::Subdirectories);
        QVERIFY(!left.hasNext());
    }
};

QIVO_TEST_MAIN(TestTransfers)
#include "tst_transfers.moc"
