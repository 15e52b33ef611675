// The cloud sync without a network: server addresses and query encoding, reply tokens, where
// downloads go and how they replace files, and the comparison of the cloud list with this
// device.
#include "../mainwindow/MessageLog.h"
#include "../databases/ProFixture.h"
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "app/core/GlobalValues.h"
#include "network/core/DownloadStore.h"
#include "network/core/ServerProtocol.h"
#include "network/core/ServerSettings.h"
#include "network/core/SyncComparison.h"
#include "network/core/SyncFile.h"
#include "network/core/TransferReport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace {

// Creates the missing parent folders, writes the bytes and, if a time in SyncFile's text form is
// given, dates the file to it. The result tells whether the content was written; an empty time
// leaves the time of writing.
bool writeFile(const QString &path, const QByteArray &data, const QString &time = QString())
{
    // QFile creates a file but not the folders above it, so paths such as
    // "/Databases/Sub/Kraeuter.pro" need this first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // The flush has to come before the time is set: bytes still in QFile's buffer would go out on
    // closing and move the modification time to now.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.flush())
        return false;
    if (!time.isEmpty())
        file.setFileTime(SyncFile::parseTime(time), QFileDevice::FileModificationTime);
    return true;
}

// A file that cannot be opened yields "<missing>", so a comparison tells it apart from an empty
// file and shows the marker in the failure text.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Builds a cloud entry in memory. Its path is relative, without a leading slash, which is how
// compareOwnFiles() recognises whose path a result carries. The baseName stays unset.
SyncFile cloud(const QString &name, const QString &time, const QString &type = QString())
{
    SyncFile f;
    f.fileName = name;
    f.lastModified = time;
    f.type = type;
    f.path = QStringLiteral("Qivo_KVY_Server/SyncFiles/u1/") + name;
    return f;
}

// The counterpart of cloud() for this device: nothing is written to disk, and the absolute path
// with its leading slash marks the entry as local.
SyncFile local(const QString &name, const QString &time)
{
    SyncFile f;
    f.fileName = name;
    f.lastModified = time;
    f.path = QStringLiteral("/data/Qivo/Databases/") + name;
    return f;
}

// Flattens each row into one string so that a whole table is compared, order included, in one
// QCOMPARE. The fields are name, action, location, comparison, type label, colour and box; an
// empty comparison shows as two bars in a row, as in "S.pro|remove|Local||Database|#0d0a0b|box".
QStringList describe(const QList<SyncComparison::Row> &rows)
{
    QStringList out;
    for (const SyncComparison::Row &row : rows)
        out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                   .arg(row.file.fileName, row.file.action, row.file.location, row.file.comparison, row.file.typeLabel,
                        row.colour, row.onDevice ? QStringLiteral("device") : QStringLiteral("box"));
    return out;
}

// Limits the size of files this process may write while it lives (a full disk, for the test).
class FileSizeLimit
{
public:
    // While the object lives, a write past the given number of bytes fails with an error. Both the
    // limit and the signal handling belong to the whole process, so the object should enclose only
    // the calls under test.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        // By default SIGXFSZ ends the process. It is ignored before the limit drops, so a write
        // that is too large returns an error to the caller.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        // Starting from the previous values keeps the hard limit as it was. Only the soft limit is
        // lowered, because a process without privileges could not raise a lowered hard limit
        // again.
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the constructor in reverse order: the limit goes back first, so there is no moment at
    // which the low limit meets the default, fatal signal handling.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_previous{};
    // Holds what std::signal() returned, the handler in force before, for the destructor to put
    // back.
    void (*m_handler)(int) = nullptr;
};

} // namespace

// Qt Test runs the private slots as tests. A slot ending in "_data" fills the table for the slot
// of the same name without that ending, which then runs once per row and reads its columns with
// QFETCH; the column names and types in both must agree.
class TestNetworkCore : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each row of a table, so rows do not
    // depend on one another. serverSettingsDefaults() relies on it: scriptAddress() has written
    // other hosts before it runs.
    void init()
    {
        TestHome::reset();
        // transferMode() hands out a reference to a value shared by the process, so a mode
        // assigned by one row would otherwise last into the next.
        GlobalValues::transferMode() = QStringLiteral("kalpe3");
    }

    // The rows pin down when plain http is used: only if the mode is exactly "kalpe8" and the host
    // is loopback. Any other combination here gives https.
    void scriptAddress_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("url");
        // An empty host makes scriptAddress() write no settings, so the address comes from the
        // default host.
        QTest::newRow("no settings") << "kalpe3" << QString() << 0 << "https://qivo.example/qivo_sync_myFiles01.php";
        QTest::newRow("https mode, loopback") << "kalpe3" << "127.0.0.1" << 8080 << "https://127.0.0.1:8080/qivo_sync_myFiles01.php";
        QTest::newRow("http word, loopback") << "kalpe8" << "127.0.0.1" << 8080 << "http://127.0.0.1:8080/qivo_sync_myFiles01.php";
        // The mode word alone is not enough: for a host other than loopback the address stays
        // https. Port 0 stands for "none given", and the address then has no port part.
        QTest::newRow("http word, other host") << "kalpe8" << "files.example.org" << 0 << "https://files.example.org/qivo_sync_myFiles01.php";
        // The mode is compared with its letter case, so "KALPE8" is not the http word and https
        // remains.
        QTest::newRow("http word in capitals") << "KALPE8" << "127.0.0.1" << 8080 << "https://127.0.0.1:8080/qivo_sync_myFiles01.php";
        QTest::newRow("empty mode") << "" << "127.0.0.1" << 8080 << "https://127.0.0.1:8080/qivo_sync_myFiles01.php";
    }

    void scriptAddress()
    {
        QFETCH(QString, mode);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, url);
        // The settings are written before scriptUrl() is called, since the address is built from
        // what is stored, not from the local object.
        if (!host.isEmpty()) {
            ServerSettings server;
            server.host = host;
            // The table's 0 becomes -1, the value with which QUrl means "no port"; a real port
            // such as 8080 passes unchanged.
            server.port = port > 0 ? port : -1;
            server.write();
        }
        GlobalValues::transferMode() = mode;
        QCOMPARE(ServerProtocol::scriptUrl(ServerProtocol::Script::Files).toString(), url);
        // The other two scripts are compared by path alone, because scheme, host and port vary
        // with the row and are already covered by the full address above.
        QCOMPARE(ServerProtocol::scriptUrl(ServerProtocol::Script::Databases).path(),
                 QStringLiteral("/qivo_KVY_syncMyDatabases02.php"));
        QCOMPARE(ServerProtocol::scriptUrl(ServerProtocol::Script::Sending).path(),
                 QStringLiteral("/qivo_KVY_sendung_an_server01.php"));
    }

    // With nothing stored, reading gives usable defaults rather than empty fields: a host, the
    // port -1 that leaves the port out of the address, and an empty account key.
    void serverSettingsDefaults()
    {
        const ServerSettings s = ServerSettings::read();
        QCOMPARE(s.host, QStringLiteral("qivo.example"));
        QCOMPARE(s.port, -1);
        QVERIFY(s.accountKey.isEmpty());
    }

    // Fields keep their order; delimiters and non-ASCII characters inside values travel
    // percent-encoded, so a "+" is not read as a blank and "&" starts no new field.
    void queryFieldsInOrderAndEncoded()
    {
        // The fields are passed as a list of pairs because their order matters. The second value
        // mixes a plus, a blank, an ampersand, an equals sign and a non-ASCII letter to try each
        // kind of escape at once.
        const QUrl url = ServerProtocol::queryUrl(
            ServerProtocol::Script::Files,
            {{QStringLiteral("Order"), QStringLiteral("download")},
             {QStringLiteral("fileName"), QStringLiteral("a+b c&d=e\u00fc.pro")},
             {QStringLiteral("regKey"), QStringLiteral("K#1/2?")}});
        // FullyEncoded is needed to see what is sent; QUrl's default form decodes some escapes for
        // display. In the expected text "+" is %2B, the blank %20, "&" %26, "=" %3D, and "ü" its
        // two UTF-8 bytes %C3%BC.
        QCOMPARE(url.query(QUrl::FullyEncoded),
                 QStringLiteral("Order=download&fileName=a%2Bb%20c%26d%3De%C3%BC.pro&regKey=K%231%2F2%3F"));
    }

    // The number is what stands between "#" and the next "%", with blanks trimmed. Without a "#",
    // or with text that is not a number, the result is 0, so 0 means that the answer carries no
    // usable number.
    void nameCheckNumber_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("number");
        QTest::newRow("number between # and %") << "error-name-used #12%" << 12;
        QTest::newRow("blanks around the number") << "error-name-used # 7 %" << 7;
        QTest::newRow("no # and no %") << "error-name-used" << 0;
        // The end mark is looked for after the "#". The earlier "%" behind the 5 is passed over,
        // and with none following, the text runs to the end and gives 9.
        QTest::newRow("% before #") << "error-name-used 5% #9" << 9;
        QTest::newRow("no %: to the end") << "error-name-used #31" << 31;
        QTest::newRow("not a number") << "error-name-used #x1%" << 0;
    }

    void nameCheckNumber()
    {
        QFETCH(QString, answer);
        QFETCH(int, number);
        QCOMPARE(ServerProtocol::nameCheckNumber(answer), number);
    }

    // A reply counts as a refusal when, leading blanks aside, it starts with the token. The token
    // further inside is content, so a file or list that merely mentions it must still be accepted.
    void downloadRefusal_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("refused");
        QTest::newRow("the token") << QByteArray("download-failed") << true;
        QTest::newRow("token with blanks") << QByteArray("\n download-failed \r\n") << true;
        QTest::newRow("token and reason") << QByteArray("download-failed: no such file") << true;
        // The length is given because the text contains a zero byte; without it QByteArray would
        // stop after "SQLite format 3" and the token would never be in the body. The 40 bytes are
        // 15 + 1 for the header and its zero, then 5 + 15 + 4 for the rest.
        QTest::newRow("content containing the token") << QByteArray("SQLite format 3\0 ... download-failed ...", 40) << false;
        QTest::newRow("list naming such a file") << QByteArray("[{\"fileName\":\"download-failed.pro\"}]") << false;
        // An empty body is no refusal by this check; a caller that cannot use empty content has to
        // test for that separately.
        QTest::newRow("empty") << QByteArray() << false;
    }

    void downloadRefusal()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, refused);
        QCOMPARE(ServerProtocol::isDownloadRefusal(body), refused);
    }

    // A name can match more than one rule, and its folders add up. The JSON names here go to
    // "Clients/Anonym_Scan/" and to one further folder that depends on whether the name marks an
    // analysis.
    void targetFolders_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("folders");
        QTest::newRow("database") << "Kraeuter.pro" << QStringList{"Databases/"};
        QTest::newRow("analysis") << "2024_QiVO_Analyse.json" << QStringList{"Tests/", "Clients/Anonym_Scan/"};
        QTest::newRow("sending") << "plan.json" << QStringList{"Destination_Target_Files/", "Clients/Anonym_Scan/"};
        // ".pro" is found inside ".protokoll", so the database rule applies besides the one for
        // JSON, and "Databases/" comes first in the list.
        QTest::newRow("both rules") << "Sendung.protokoll.json"
                                    << QStringList{"Databases/", "Destination_Target_Files/", "Clients/Anonym_Scan/"};
        // A kind that no rule knows gets an empty list, meaning no folder at all, not a default
        // one.
        QTest::newRow("picture") << "bild.png" << QStringList{};
    }

    void targetFolders()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, folders);
        // QStringList compares element by element, so the order of the folders is part of the
        // expected result.
        QCOMPARE(DownloadStore::targetFolders(name), folders);
    }

    // Each row varies one property of a name. Refused names mostly keep a valid ".pro" ending, so
    // that the refusal comes from the property in question and not from the extension.
    void acceptableNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "Kraeuter.pro" << true;
        // Two dots are harmless inside a name: without a separator they do not lead to a parent
        // folder.
        QTest::newRow("dots inside") << "a..b.pro" << true;
        QTest::newRow("climbing") << "../../../.profile" << false;
        QTest::newRow("parent") << ".." << false;
        QTest::newRow("absolute") << "/etc/x.pro" << false;
        QTest::newRow("backslash") << "..\\x.pro" << false;
        QTest::newRow("control character") << "x\n.pro" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("hidden") << ".htaccess" << false;
        // The ending is a known one here, so it is the leading dot alone that gets the name
        // refused.
        QTest::newRow("hidden database") << ".Kraeuter.pro" << false;
        // The override character reverses the display of what follows: "fdp.pro" would be shown as
        // "orp.pdf", and a database would look like a PDF.
        QTest::newRow("right-to-left override") << QStringLiteral("Rechnung\u202Efdp.pro") << false;
        QTest::newRow("right-to-left isolate") << QStringLiteral("a\u2067b.pro") << false;
        QTest::newRow("right-to-left mark") << QStringLiteral("a\u200Fb.pro") << false;
        // Letters of a right-to-left script are accepted as such; the rows above refuse the
        // invisible direction marks, not the script.
        QTest::newRow("letters of other scripts") << QStringLiteral("Kr\u00e4uter_\u05d0.pro") << true;
        // Look-alikes: invisible format characters and spaces other than the plain one make a
        // name that reads like another.
        QTest::newRow("plain space") << QStringLiteral("Bach Bl\u00fcten.pro") << true;
        QTest::newRow("zero-width space") << QStringLiteral("Edelsteine\u200b.pro") << false;
        QTest::newRow("zero-width joiner") << QStringLiteral("Edel\u200dsteine.pro") << false;
        QTest::newRow("soft hyphen") << QStringLiteral("Edel\u00adsteine.pro") << false;
        QTest::newRow("byte order mark") << QStringLiteral("\ufeffEdelsteine.pro") << false;
        QTest::newRow("no-break space") << QStringLiteral("Edelsteine\u00a0.pro") << false;
        QTest::newRow("narrow no-break space") << QStringLiteral("Edel\u202fsteine.pro") << false;
        QTest::newRow("ideographic space") << QStringLiteral("Edelsteine\u3000.pro") << false;
        QTest::newRow("line separator") << QStringLiteral("Edel\u2028steine.pro") << false;
        // Joiners that are ordinary text where they stand: between the letters of a script
        // that uses them, and inside an emoji. Elsewhere they stay look-alikes.
        QTest::newRow("non-joiner in Persian") << QStringLiteral("\u0645\u06cc\u200c\u062e\u0648\u0627\u0647\u0645.pro") << true;
        QTest::newRow("vowel separator in Mongolian") << QStringLiteral("\u1828\u180e\u1820\u1837.pro") << true;
        QTest::newRow("joiners of an emoji") << QStringLiteral("Familie \U0001F468\u200d\U0001F469\u200d\U0001F467.pro") << true;
        // A variation selector, U+FE0F, stands between the first emoji and the joiner, so looking
        // at the character directly before the joiner is not enough to recognise the emoji.
        QTest::newRow("joiner of an emoji with its style") << QStringLiteral("\U0001F3F3\ufe0f\u200d\U0001F308 Liste.pro") << true;
        QTest::newRow("non-joiner between Latin letters") << QStringLiteral("Edel\u200csteine.pro") << false;
        // A joiner needs a fitting neighbour on both sides. Here nothing precedes it; in the next
        // two rows a dot or a space follows it.
        QTest::newRow("non-joiner at the start") << QStringLiteral("\u200c\u0645\u06cc.pro") << false;
        QTest::newRow("joiner before the extension") << QStringLiteral("\u0645\u06cc\u200d.pro") << false;
        QTest::newRow("joiner beside a space") << QStringLiteral("\u0645\u06cc\u200d \u062e.pro") << false;
        // Not portable: markup and the characters other systems keep out of file names.
        QTest::newRow("markup") << "<table><tr><td>Liste.pro" << false;
        QTest::newRow("quotes") << "Liste \"neu\".pro" << false;
        // addRow() formats the row name, so each mark is reported as a row of its own when it
        // fails.
        for (const char *mark : {":", "|", "?", "*"})
            QTest::addRow("mark %s", mark) << QStringLiteral("a%1b.pro").arg(QLatin1String(mark)) << false;
        QTest::newRow("tab") << "a\tb.pro" << false;
        // The limit counts the whole name: 146 letters and the 4 characters of ".pro" make 150,
        // which is accepted; one more letter makes 151 and is refused.
        QTest::newRow("at the length") << QString(146, QLatin1Char('k')) + ".pro" << true;
        QTest::newRow("past the length") << QString(147, QLatin1Char('k')) + ".pro" << false;
        // Only 144 characters, so within the limit above, but U+20AC takes 3 bytes in UTF-8: 140 ×
        // 3 + 4 = 424 bytes, more than the 255 allowed.
        QTest::newRow("past 255 bytes") << QString(140, QChar(0x20AC)) + ".pro" << false;
        // The extension of a kind of file the sync knows.
        QTest::newRow("analysis") << "2024_01_02___10-11-12___Muster_Max___QiVO_Analyse.json" << true;
        QTest::newRow("sending named with .pro inside") << "Sendung.protokoll.json" << true;
        QTest::newRow("archive") << "Kurs_pro.archive_local_1" << true;
        QTest::newRow("archived database") << "x.pro.archive" << true;
        QTest::newRow("picture") << "bild.png" << false;
        // The end of the name decides. A ".pro" in the middle does not make a file a database,
        // just as "Sendung.protokoll.json" above is accepted for its ".json".
        QTest::newRow("database with a further extension") << "Liste.pro.exe" << false;
        // The extension is compared with its letter case, which matches scanLocalFiles(), where a
        // file ending in ".PRO" is not synced either.
        QTest::newRow("extension in capitals") << "LISTE.PRO" << false;
        QTest::newRow("no extension") << "Liste" << false;
    }

    void acceptableNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QCOMPARE(DownloadStore::isAcceptableName(name), accepted);
    }

    // The archive name is taken from the file's name alone; a taken number is passed over.
    void archiveNames()
    {
        // QTemporaryDir replaces the six X with random characters and removes the folder with its
        // files at the end. An empty folder is needed, because the names depend on which numbers
        // are taken.
        QTemporaryDir dir(TestHome::root() + QStringLiteral("/archive_folder.XXXXXX"));
        const QString folder = dir.path();
        // The dot before the extension becomes an underscore, so "Name.pro" turns into "Name_pro"
        // and no longer ends like a live database; then comes the first free number.
        QCOMPARE(DownloadStore::archiveName(folder + "/Name.pro"), QStringLiteral("Name_pro.archive_local_1"));
        QVERIFY(writeFile(folder + "/Name_pro.archive_local_1", "old"));
        QCOMPARE(DownloadStore::archiveName(folder + "/Name.pro"), QStringLiteral("Name_pro.archive_local_2"));
        // A name that is already an archive is counted up instead of getting a second suffix: 3
        // becomes 4. The next line shows that all digits are read as one number, 12 becoming 13
        // and not 2.
        QCOMPARE(DownloadStore::archiveName(folder + "/Name_pro.archive_local_3"), QStringLiteral("Name_pro.archive_local_4"));
        QCOMPARE(DownloadStore::archiveName(folder + "/Name_pro.archive_local_12"), QStringLiteral("Name_pro.archive_local_13"));

        // This naming takes a base name without extension. If it has no digits at its end,
        // numbering starts at 1 after an underscore.
        QCOMPARE(DownloadStore::databaseArchiveName(folder, "Kraeuter"), QStringLiteral("Kraeuter_1.db_archive"));
        // Digits at the end are taken as the running number, even if they are a year: "Liste2024"
        // splits into "Liste" and 2024, and 2024 + 1 gives "Liste_2025".
        QCOMPARE(DownloadStore::databaseArchiveName(folder, "Liste2024"), QStringLiteral("Liste_2025.db_archive"));
        // Only the digits are split off, not the underscore before them. "Kraeuter_" plus the new
        // "_2" therefore has two underscores.
        QCOMPARE(DownloadStore::databaseArchiveName(folder, "Kraeuter_1"), QStringLiteral("Kraeuter__2.db_archive"));
        QCOMPARE(DownloadStore::databaseArchiveName(folder, "Abc"), QStringLiteral("Abc_1.db_archive"));
        // With number 1 now on disk, the same call as before has to move on to 2, so that no
        // earlier archive is overwritten.
        QVERIFY(writeFile(folder + "/Kraeuter_1.db_archive", "old"));
        QCOMPARE(DownloadStore::databaseArchiveName(folder, "Kraeuter"), QStringLiteral("Kraeuter_2.db_archive"));
    }

    // An existing file is moved aside and replaced; the new file has the cloud's time; a second
    // download archives to the next number.
    void saveReplacesAndArchives()
    {
        // Databases are saved only whole: the downloads here are small real ones.
        const auto database = [](const QString &entry) {
            // The database is built in the temp folder, outside the data folder, read into memory
            // and removed. The entry text differs per call, so the resulting bytes can be told
            // apart in the comparisons below.
            const QString path = QDir::tempPath() + QStringLiteral("/served-") + entry + QStringLiteral(".pro");
            ProFixture::writeDatabase(path, QStringLiteral("main"), {{entry, QStringLiteral("b"), QStringLiteral("t")}});
            const QByteArray bytes = ProFixture::fileBytes(path);
            QFile::remove(path);
            return bytes;
        };
        const QByteArray second = database(QStringLiteral("second"));
        const QByteArray third = database(QStringLiteral("third"));
        const QByteArray other = database(QStringLiteral("x"));
        const QByteArray fourth = database(QStringLiteral("fourth"));
        const QString folder = AppPaths::folder(AppPaths::Folder::Databases);
        // The file already in place is plain text, not a database: what is moved aside is archived
        // as it stands, whatever it contains.
        QVERIFY(writeFile(folder + "/Name.pro", "first", "2020-01-01 10:00:00"));
        QVERIFY(DownloadStore::saveIntoFolder(folder, "Name.pro", second, "2024-05-06 07:08:09"));
        QCOMPARE(readFile(folder + "/Name.pro"), second);
        QCOMPARE(readFile(folder + "/Name_pro.archive_local_1"), QByteArray("first"));
        // The modification time has to be the one passed in, because compareOwnFiles() decides by
        // time; with the time of writing, a fresh download would look newer than its cloud
        // original.
        QCOMPARE(SyncFile::formatTime(QFileInfo(folder + "/Name.pro").lastModified()), QStringLiteral("2024-05-06 07:08:09"));

        QVERIFY(DownloadStore::saveIntoFolder(folder, "Name.pro", third, "2024-05-07 07:08:09"));
        QCOMPARE(readFile(folder + "/Name.pro"), third);
        // The first archive must still hold "first". The second download moves its predecessor to
        // number 2 and leaves number 1 alone.
        QCOMPARE(readFile(folder + "/Name_pro.archive_local_1"), QByteArray("first"));
        QCOMPARE(readFile(folder + "/Name_pro.archive_local_2"), second);

        // A time that does not fit leaves the time of writing; the file is still saved.
        QVERIFY(DownloadStore::saveIntoFolder(folder, "Other.pro", other, "07.08.2024"));
        QCOMPARE(readFile(folder + "/Other.pro"), other);

        // The database download names its archives differently.
        QVERIFY(DownloadStore::saveDatabase(folder, "Name.pro", fourth, "2024-05-08 07:08:09"));
        QCOMPARE(readFile(folder + "/Name.pro"), fourth);
        // The base name "Name" has no digits, so the number is 1. The existing "archive_local"
        // files belong to another series and do not count. The archive holds the third download,
        // the file in place until then.
        QCOMPARE(readFile(folder + "/Name_1.db_archive"), third);
    }

    // Both ways of saving must refuse a name that climbs out of the folder. The return value alone
    // is not enough, so the places outside the folder are checked for stray files as well.
    void saveRefusesNamesLeavingTheFolder()
    {
        const QString folder = AppPaths::folder(AppPaths::Folder::Databases);
        QVERIFY(!DownloadStore::saveIntoFolder(folder, "../../../.profile", "evil", "2024-05-06 07:08:09"));
        QVERIFY(!DownloadStore::saveDatabase(folder, "../x.pro", "evil", "2024-05-06 07:08:09"));
        QVERIFY(!QFileInfo::exists(TestHome::root() + "/.profile"));
        QVERIFY(!QFileInfo::exists(AppPaths::dataFolder() + "/x.pro"));
    }

    // A write that breaks off (here: the disk is full) leaves the good file where it was.
    void brokenWriteKeepsTheOldFile()
    {
        const QString folder = AppPaths::folder(AppPaths::Folder::Databases);
        QVERIFY(writeFile(folder + "/Name.pro", "good", "2020-01-01 10:00:00"));
        // 64 KiB is far above the 1024 bytes that the limit below allows for one file.
        const QByteArray big(64 * 1024, 'n');
        bool saved = true;
        // The results are kept in variables declared outside the block, so that they can be
        // checked after the limit is gone.
        bool savedDatabase = true;
        {
            // The block ends the limit before the checks run; their output and the reading of
            // files then work under normal conditions.
            const FileSizeLimit limit(1024);
            saved = DownloadStore::saveIntoFolder(folder, "Name.pro", big, "2024-05-06 07:08:09");
            savedDatabase = DownloadStore::saveDatabase(folder, "Name.pro", big, "2024-05-06 07:08:09");
        }
        QVERIFY(!saved);
        QVERIFY(!savedDatabase);
        QCOMPARE(readFile(folder + "/Name.pro"), QByteArray("good"));
        // The old time has to survive too: a good file that was moved away and put back with a new
        // date would count as newer than the cloud's.
        QCOMPARE(SyncFile::formatTime(QFileInfo(folder + "/Name.pro").lastModified()), QStringLiteral("2020-01-01 10:00:00"));
        // The folder holds this one file and nothing else, so a failed save leaves behind neither
        // a partial file nor an archive.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"Name.pro"});
    }

    // Feeds one body through different prefixes and flags. An unknown field such as "extra" is
    // ignored, and an entry without a path is dropped because it belongs under no prefix.
    void parseCloudList()
    {
        MessageLog log;
        const QByteArray body = R"([
            {"fileName":"A.pro","lastModified":"2024-01-01 10:00:00","type":"t","path":"Qivo_KVY_Server/SyncFiles/u/A.pro","extra":1},
            {"fileName":"B_pro.archive_local_1","lastModified":"2024-01-01 10:00:00","path":"Qivo_KVY_Server/SyncFiles/u/B_pro.archive_local_1"},
            {"fileName":"plan.json","lastModified":"2024-01-01 10:00:00","path":"Qivo_KVY_Server/SyncFiles/u/plan.json"},
            {"fileName":"C.pro","lastModified":"2024-01-01 10:00:00","path":"Qivo_KVY_Server/CommunityDatabases/C.pro"},
            {"fileName":"NoPath.pro","lastModified":"2024-01-01 10:00:00"},
            {"fileName":"Two.dots.pro","path":"Qivo_KVY_Server/SyncFiles/u/Two.dots.pro"}
        ])";
        const QList<SyncFile> own = SyncComparison::parseCloudFileList(SyncComparison::ownFilesPrefix(), body, true);
        // Left are A.pro, the archive and Two.dots.pro. The path of plan.json holds neither ".pro"
        // nor "_pro", C.pro lies under the community prefix, and NoPath.pro has no path.
        QCOMPARE(own.size(), 3);
        QCOMPARE(own.at(0).fileName, QStringLiteral("A.pro"));
        QCOMPARE(own.at(0).type, QStringLiteral("t"));
        QCOMPARE(own.at(1).fileName, QStringLiteral("B_pro.archive_local_1"));
        // The base name ends at the first dot, so "Two.dots.pro" gives "Two" and not "Two.dots".
        QCOMPARE(own.at(2).baseName, QStringLiteral("Two"));
        // A missing time does not cost the entry its place. It stays empty and parses to an
        // invalid date, which comparing code must be ready for.
        QVERIFY(own.at(2).lastModified.isEmpty());
        QVERIFY(!own.at(2).lastModifiedTime().isValid());
        QCOMPARE(SyncComparison::parseCloudFileList(SyncComparison::communityPrefix(), body, true).size(), 1);
        // With false as the last argument the result is empty even for a good body.
        QVERIFY(SyncComparison::parseCloudFileList(SyncComparison::ownFilesPrefix(), body, false).isEmpty());
        // Valid JSON that is not an array also gives an empty list. It logs no parse failure, as
        // the count of exactly 1 below shows.
        QVERIFY(SyncComparison::parseCloudFileList(SyncComparison::ownFilesPrefix(), "{\"a\":1}", true).isEmpty());

        QVERIFY(SyncComparison::parseCloudFileList(SyncComparison::ownFilesPrefix(), "not json", true).isEmpty());
        // Text that is not JSON gives an empty list and one message, with the reason, the position
        // and the text itself, so the cause can be found in the log.
        QCOMPARE(log.count(QStringLiteral("fromJson failed: ")), 1);
        QCOMPARE(log.count(QStringLiteral("die Datei ist kein gültiges JSON (Zeichen ")), 1);
        QCOMPARE(log.count(QStringLiteral("not json")), 1);
    }

    // Names the server may not give are left out, each with a log line, the others stay; an
    // entry that is listed nowhere anyway is not counted.
    void cloudListRefusesNames()
    {
        MessageLog log;
        // 34 times 7 characters plus "x.pro" make 243, long enough to be cut when it is quoted.
        const QString nested = QStringLiteral("<table>").repeated(34) + QStringLiteral("x.pro");
        const auto listed = [](const QString &name, const char *path) {
            // Quotes inside the name are escaped so that the body stays valid JSON; otherwise the
            // whole list would be unreadable and the single name would not be tested.
            return QStringLiteral("{\"fileName\":\"%1\",\"lastModified\":\"2024-01-01 10:00:00\",\"path\":\"%2\"}")
                .arg(QString(name).replace(QLatin1Char('"'), QLatin1String("\\\"")), QLatin1String(path))
                .toUtf8();
        };
        // Six entries with three outcomes: A.pro and C.pro are kept; the nested markup, the quoted
        // name and the picture are refused. The picture gets as far as the name check because its
        // folder "u_pro" satisfies the path filter. "<b>.pro" lies under no known prefix and is
        // dropped without being counted.
        const QByteArray body = '[' + QList<QByteArray>{listed("A.pro", "Qivo_KVY_Server/SyncFiles/u/A.pro"),
                                                        listed(nested, "Qivo_KVY_Server/SyncFiles/u/x.pro"),
                                                        listed("B \"neu\".pro", "Qivo_KVY_Server/CommunityDatabases/B.pro"),
                                                        listed("bild.png", "Qivo_KVY_Server/SyncFiles/u_pro/bild.png"),
                                                        listed("<b>.pro", "Elsewhere/x.pro"),
                                                        listed("C.pro", "Qivo_KVY_Server/CommunityDatabases/C.pro")}
                                            .join(',')
                                + ']';
        const SyncComparison::CloudList list = SyncComparison::readCloudList(body);
        QVERIFY(list.readable);
        QStringList names;
        for (const SyncFile &file : list.entries)
            names << file.fileName;
        QCOMPARE(names, (QStringList{"A.pro", "C.pro"}));
        // Refused names are kept in the order of the list, apart from the accepted entries, so
        // that a caller can report them.
        QCOMPARE(list.refused.size(), 3);
        QCOMPARE(list.refused.first().size(), 61);  // cut for quoting
        QCOMPARE(list.refused.at(1), QStringLiteral("B \"neu\".pro"));
        // One log line per refused name; the entry from "Elsewhere" would make it 4 if it were
        // counted.
        QCOMPARE(log.count(QStringLiteral("Refused file name from the server:")), 3);
        // The list is read and checked once, then split by prefix: under the community prefix only
        // C.pro remains. With false the result is empty, as with parseCloudFileList().
        QCOMPARE(SyncComparison::entriesUnder(list, SyncComparison::communityPrefix(), true).size(), 1);
        QVERIFY(SyncComparison::entriesUnder(list, SyncComparison::communityPrefix(), false).isEmpty());
    }

    // The scan takes "*.pro" in any letter case, every file (also two of one key), no hidden
    // files.
    void scanLocalFiles()
    {
        const QString data = AppPaths::dataFolder();
        // Lies one level deeper than the others, to show that the scan goes into subfolders.
        QVERIFY(writeFile(data + "/Databases/Sub/Kraeuter.pro", "x", "2024-01-01 10:00:00"));
        // Has the same key as "Kraeuter.pro" above, in another folder. Both must be reported;
        // choosing between them is left to compareOwnFiles().
        QVERIFY(writeFile(data + "/Tests/kraeuter.pro", "y"));
        QVERIFY(writeFile(data + "/Tests/Upper.PRO", "z"));
        QVERIFY(writeFile(data + "/Destination_Target_Files/Plan.pro", "p"));
        QVERIFY(writeFile(data + "/Databases/.hidden.pro", "h"));
        QVERIFY(writeFile(data + "/Databases/notes.txt", "t"));
        // The name would fit, but "Clients" is not among the folders that are scanned.
        QVERIFY(writeFile(data + "/Clients/Other.pro", "c"));

        const QList<SyncFile> files = SyncComparison::scanLocalFiles(data, true);
        QStringList names;
        for (const SyncFile &f : files)
            names << f.fileName;
        // Sorting makes the check independent of the order in which folders are read. The
        // comparison is by character code, so capitals come before small letters and
        // "kraeuter.pro" is last.
        names.sort();
        // Upper.PRO is found, but only paths holding ".pro" or "_pro" are synced.
        QCOMPARE(names, (QStringList{"Kraeuter.pro", "Plan.pro", "kraeuter.pro"}));
        for (const SyncFile &f : files) {
            if (f.fileName == QLatin1String("Kraeuter.pro")) {
                QCOMPARE(f.path, data + "/Databases/Sub/Kraeuter.pro");
                QCOMPARE(f.lastModified, QStringLiteral("2024-01-01 10:00:00"));
                QCOMPARE(f.baseName, QStringLiteral("Kraeuter"));
            }
        }
        // As with the cloud list, false as the last argument gives an empty result although files
        // are there.
        QVERIFY(SyncComparison::scanLocalFiles(data, false).isEmpty());
    }

    // An empty name means that the side has no such file. "list" says where the entry must land,
    // and "shownPath" whether it carries the cloud's path or this device's.
    void compareOwnFiles_data()
    {
        QTest::addColumn<QString>("cloudName");
        QTest::addColumn<QString>("cloudTime");
        QTest::addColumn<QString>("localName");
        QTest::addColumn<QString>("localTime");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("shownPath");
        QTest::newRow("cloud only") << "A.pro" << "2024-01-01 10:00:00" << "" << "" << "download" << "Cloud only" << "Cloud" << "cloud";
        QTest::newRow("local only") << "" << "" << "A.pro" << "2024-01-01 10:00:00" << "upload" << "Local only" << "Local" << "local";
        // A single second decides; there is no tolerance. The entry for the download keeps the
        // cloud's path, the one for the upload below the local path.
        QTest::newRow("newer in cloud by 1 s") << "A.pro" << "2024-01-01 10:00:01" << "A.pro" << "2024-01-01 10:00:00"
                                               << "download" << "Newer version in cloud" << "Cloud / Local" << "cloud";
        QTest::newRow("newer here by 1 s") << "A.pro" << "2024-01-01 10:00:00" << "A.pro" << "2024-01-01 10:00:01"
                                           << "upload" << "Newer version on this device" << "Cloud / Local" << "local";
        QTest::newRow("equal times") << "A.pro" << "2024-01-01 10:00:00" << "A.pro" << "2024-01-01 10:00:00" << "synced"
                                     << "Synchron" << "Cloud / Local" << "cloud";
        // Names that differ only in letter case are one file, so this is a pair with equal times
        // and not one download plus one upload.
        QTest::newRow("letter case") << "Bericht.pro" << "2024-01-01 10:00:00" << "bericht.pro" << "2024-01-01 10:00:00"
                                     << "synced" << "Synchron" << "Cloud / Local" << "cloud";
        // If one time cannot be read, neither side counts as newer. The pair is shown as
        // "Synchron" and nothing is transferred on a guess.
        QTest::newRow("unreadable time") << "A.pro" << "01.01.2024" << "A.pro" << "2024-01-01 10:00:00" << "synced"
                                         << "Synchron" << "Cloud / Local" << "cloud";
    }

    void compareOwnFiles()
    {
        QFETCH(QString, cloudName);
        QFETCH(QString, cloudTime);
        QFETCH(QString, localName);
        QFETCH(QString, localTime);
        QFETCH(QString, list);
        QFETCH(QString, state);
        QFETCH(QString, location);
        QFETCH(QString, shownPath);
        QList<SyncFile> cloudList;
        QList<SyncFile> localList;
        if (!cloudName.isEmpty())
            cloudList << cloud(cloudName, cloudTime);
        if (!localName.isEmpty())
            localList << local(localName, localTime);
        const SyncComparison::OwnFiles own = SyncComparison::compareOwnFiles(cloudList, localList);
        const QList<SyncFile> &chosen = list == QLatin1String("download") ? own.downloadCandidates
                                        : list == QLatin1String("upload") ? own.uploadCandidates
                                                                          : own.syncedFiles;
        // Together with the size check below, this shows that the file is in the expected list and
        // in no other.
        QCOMPARE(own.downloadCandidates.size() + own.uploadCandidates.size() + own.syncedFiles.size(), 1);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().comparison, state);
        QCOMPARE(chosen.first().location, location);
        // local() builds absolute paths and cloud() relative ones, so the leading slash tells
        // which side the entry was taken from.
        QCOMPARE(chosen.first().path.startsWith('/'), shownPath == QLatin1String("local"));
        // The entry in cloudFiles must carry the same state as the chosen one, since ownFileRows()
        // shows it in the table for removing. Rows that end in an upload are left out of this
        // check.
        if (!cloudList.isEmpty() && list != QLatin1String("upload"))
            QCOMPARE(own.cloudFiles.first().comparison, state);
    }

    // Files of one key (names differing only in letter case or composition) are one file for
    // the cloud: one of them is compared, and every other keeps its place in the lists with a
    // state that says why it is not synced. The one compared is the one whose exact name the
    // cloud has, else the composed spelling, else the first by name.
    void filesOfOneKey_data()
    {
        // Both spellings look alike on screen: one has "ü" as a single character, the other "u"
        // followed by the combining U+0308. As strings, and so as file names, they differ.
        const QString nfc = QStringLiteral("Bl\u00fcten.pro");
        const QString nfd = QStringLiteral("Blu\u0308ten.pro");
        QTest::addColumn<QStringList>("cloudNames");
        QTest::addColumn<QStringList>("localNames");
        QTest::addColumn<QStringList>("uploads");
        QTest::addColumn<QStringList>("downloads");
        QTest::addColumn<QStringList>("left");
        // Two keys with two files each. For the first the composed spelling wins; for the second
        // both are composed, so the first by name does, "Liste.pro" before "liste.pro" because
        // capitals sort first.
        QTest::newRow("two spellings here, none in the cloud")
            << QStringList() << QStringList{nfd, nfc, "liste.pro", "Liste.pro"} << QStringList{nfc, "Liste.pro"}
            << QStringList() << QStringList{nfd, "liste.pro"};
        // The exact name in the cloud outranks the composed spelling, so the decomposed file is
        // compared here and the composed one is left over.
        QTest::newRow("the cloud has the decomposed one")
            << QStringList{nfd} << QStringList{nfc, nfd} << QStringList() << QStringList{nfd} << QStringList{nfc};
        QTest::newRow("the cloud has the small one") << QStringList{"liste.pro"} << QStringList{"Liste.pro", "liste.pro"}
                                                     << QStringList() << QStringList{"liste.pro"} << QStringList{"Liste.pro"};
    }
    void filesOfOneKey()
    {
        QFETCH(QStringList, cloudNames);
        QFETCH(QStringList, localNames);
        QFETCH(QStringList, uploads);
        QFETCH(QStringList, downloads);
        QFETCH(QStringList, left);
        QList<SyncFile> cloudList;
        // Five seconds later than the local files below, so a pair that matches is a download.
        for (const QString &name : cloudNames)
            cloudList << cloud(name, QStringLiteral("2024-01-01 10:00:05"));
        const QString data = AppPaths::dataFolder();
        // Real files are needed here, unlike in compareOwnFiles(), because the scan is part of the
        // test.
        for (const QString &name : localNames)
            QVERIFY(writeFile(data + "/Databases/" + name, name.toUtf8(), "2024-01-01 10:00:00"));
        const QList<SyncFile> localList = SyncComparison::scanLocalFiles(data, true);
        // Holds only if the file system keeps both spellings and both letter cases as separate
        // files; this check shows that before the comparison is judged.
        QCOMPARE(localList.size(), localNames.size());
        const SyncComparison::OwnFiles own = SyncComparison::compareOwnFiles(cloudList, localList);
        const auto names = [](const QList<SyncFile> &files) {
            QStringList out;
            for (const SyncFile &file : files)
                out << file.fileName;
            // Both sides are sorted before comparing, so the test is about which files are listed
            // and not about their order. The expected downloads need no sorting, as no row has
            // more than one.
            out.sort();
            return out;
        };
        QStringList expectedUploads = uploads;
        expectedUploads.sort();
        QCOMPARE(names(own.uploadCandidates), expectedUploads);
        QCOMPARE(names(own.downloadCandidates), downloads);
        QStringList expectedLeft = left;
        expectedLeft.sort();
        QCOMPARE(names(own.notUploadable), expectedLeft);
        // The state must name the file that was compared instead, with its folder, so that the
        // user can find the one in the way.
        for (const SyncFile &file : own.notUploadable)
            QVERIFY2(file.comparison.startsWith(QStringLiteral("Nicht hochladbar: gleicher Name wie „Databases/")),
                     qPrintable(file.comparison));
    }

    // Each own file lands in the table its kind and list choose, with its colour and box.
    void ownFileRows()
    {
        const QString factory = SyncComparison::factoryType();
        // S.pro exists on both sides with equal times, L.pro only here, the other four only in the
        // cloud. That gives four downloads, one upload and one synced file.
        const SyncComparison::OwnFiles own = SyncComparison::compareOwnFiles(
            {cloud("x.pro.archive", "2024-01-01 10:00:00"), cloud("QiVO_Analyse_2024.json", "2024-01-01 10:00:00"),
             cloud("plan.json", "2024-01-01 10:00:00"), cloud("F.pro", "2024-01-01 10:00:00", factory),
             cloud("S.pro", "2024-01-01 10:00:00")},
            {local("S.pro", "2024-01-01 10:00:00"), local("L.pro", "2024-01-01 10:00:00")});
        const QStringList rows = describe(SyncComparison::ownFileRows(own.downloadCandidates, own.uploadCandidates,
                                                                      own.cloudFiles, {local("S.pro", "2024-01-01 10:00:00"), local("L.pro", "2024-01-01 10:00:00")},
                                                                      own.syncedFiles));
        // The order is that of the tables: downloads, the upload, removal in the cloud, removal
        // here, then synced files, 4 + 1 + 5 + 2 + 1 = 13 rows. The kind decides the first action:
        // an archive gets "archive" and the factory type "factoryDatabase", while the others stay
        // "download". Local rows for removing have no comparison, because the local list is passed
        // in as it was before comparing.
        const QStringList expected{
            "x.pro.archive|archive|Cloud|Cloud only|archive|#0d0a0b|box",
            "QiVO_Analyse_2024.json|download|Cloud|Cloud only|Analysis|#0d0a0b|box",
            "plan.json|download|Cloud|Cloud only|Broadcast|#0d0a0b|box",
            "F.pro|factoryDatabase|Cloud|Cloud only|Database|#0d0a0b|box",
            "L.pro|upload|Local|Local only|Database|#0d0a0b|box",
            "x.pro.archive|remove|Cloud|Cloud only|archive|#0d0a0b|box",
            "QiVO_Analyse_2024.json|remove|Cloud|Cloud only|Analysis|#0d0a0b|box",
            "plan.json|remove|Cloud|Cloud only|Broadcast|#0d0a0b|box",
            "F.pro|remove|Cloud|Cloud only|Database|#0d0a0b|box",
            "S.pro|remove|Cloud|Synchron|Database|#0d0a0b|box",
            "S.pro|remove|Local||Database|#0d0a0b|box",
            "L.pro|remove|Local||Database|#0d0a0b|box",
            "S.pro|download|Cloud / Local|Synchron|Database|#4A9E4A|device",
        };
        QCOMPARE(rows, expected);
    }

    void databaseRows()
    {
        // Like cloud(), but with the prefix as a parameter, since the paths of factory and
        // community databases differ.
        auto db = [](const QString &name, const QString &time, const QString &prefix) {
            SyncFile f;
            f.fileName = name;
            f.lastModified = time;
            f.path = prefix + QStringLiteral("/") + name;
            return f;
        };
        const QString fp = SyncComparison::factoryDatabasesPrefix();
        // Two of the names differ from the cloud's in letter case and must still be matched.
        // "older.pro" is 5 seconds newer than the cloud's copy.
        const QList<SyncFile> localFiles{local("newer.pro", "2024-01-01 10:00:00"), local("Same.pro", "2024-01-01 10:00:00"),
                                         local("older.pro", "2024-01-01 10:00:05")};
        // A local copy that is newer counts as "Synchron" here, whereas compareOwnFiles() would
        // offer it for upload. Rows still to be fetched come first and each group is ordered by
        // name: "Same.pro" is passed first and comes last.
        QCOMPARE(describe(SyncComparison::factoryDatabaseRows(
                     {db("Same.pro", "2024-01-01 10:00:00", fp), db("Newer.pro", "2024-01-01 10:00:01", fp),
                      db("Only.pro", "2024-01-01 10:00:00", fp), db("Older.pro", "2024-01-01 10:00:00", fp)},
                     localFiles)),
                 (QStringList{"Newer.pro|factoryDatabase|Cloud / Local|Newer version in cloud|Database|#0d0a0b|box",
                              "Only.pro|factoryDatabase|Cloud|Cloud only|Database|#0d0a0b|box",
                              "Older.pro|factoryDatabase|Cloud / Local|Synchron|Database|#4A9E4A|device",
                              "Same.pro|factoryDatabase|Cloud / Local|Synchron|Database|#4A9E4A|device"}));

        // Two entries of one community database: the later one counts.
        const QString cp = SyncComparison::communityPrefix();
        // The local time lies between the two cloud times. Measured against the earlier entry the
        // file would be up to date; only the later one gives "Newer version in cloud", so the
        // result shows which entry was used.
        const QList<SyncComparison::Row> community = SyncComparison::communityDatabaseRows(
            {db("Kraut.pro", "2024-01-01 09:00:00", cp), db("kraut.pro", "2024-01-02 09:00:00", cp)},
            {local("Kraut.pro", "2024-01-01 12:00:00")});
        QCOMPARE(describe(community),
                 QStringList{"kraut.pro|communityDatabase|Cloud / Local|Newer version in cloud|Database|#0d0a0b|box"});
        QCOMPARE(community.first().file.lastModified, QStringLiteral("2024-01-02 09:00:00"));
    }
    // The message of a run quotes each file so that it can be told apart and read: a long name
    // keeps its end (files numbered alike), a joiner that is ordinary text stays, an invisible
    // mark shows as "?", and a cut never halves a character.
    void transferReportNames_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("quoted");
        // The names built from this differ only in the number at their end, so a quote that kept
        // just the beginning would show the same text for both.
        const QString stem = QStringLiteral("Sammlung der Bl\u00fctenessenzen aus dem Kurs im Fr\u00fchjahr, Teil ");
        QTest::newRow("long names numbered alike") << QStringList{stem + "01.pro", stem + "02.pro"}
                                                    << QStringList{"Teil 01.pro", "Teil 02.pro"};
        const QString persian = QStringLiteral("\u0645\u06cc\u200c\u062e\u0648\u0627\u0647\u0645.pro");
        QTest::newRow("non-joiner in Persian") << QStringList{persian} << QStringList{persian};
        QTest::newRow("zero-width space") << QStringList{QStringLiteral("Edel\u200bsteine.pro")}
                                          << QStringList{"Edel?steine.pro"};
        // Lies outside the basic plane and takes two UTF-16 units in a QString, so a cut by index
        // can fall between them.
        const QString face = QStringLiteral("\U0001F600");
        // 33 + 2 + 30 + 2 + 20 + 4 = 91 units, with an emoji near each place where the name is
        // cut. The expected parts stop short of the emoji, so it may be kept or dropped, but only
        // whole.
        QTest::newRow("emoji where the name is cut")
            << QStringList{QString(33, QLatin1Char('A')) + face + QString(30, QLatin1Char('B')) + face
                           + QString(20, QLatin1Char('C')) + ".pro"}
            << QStringList{QString(33, QLatin1Char('A')), QString(20, QLatin1Char('C')) + ".pro"};
    }
    void transferReportNames()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, quoted);
        TransferReport report(TransferReport::Direction::Upload);
        // All names fail for the same reason, so they have to be distinguishable by their quoted
        // names alone.
        for (const QString &name : names)
            report.addFailure(name, QStringLiteral("der Server meldet Fehler 404"));
        const QString text = report.text(names.size());
        // Only parts of the message are looked for, so its other wording can change without
        // touching this test; a failure prints the whole text.
        for (const QString &part : quoted)
            QVERIFY2(text.contains(part), qPrintable(text));
        // Whole characters only: a lone half of one does not survive UTF-8.
        QCOMPARE(QString::fromUtf8(text.toUtf8()), text);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the generated .moc file has to be included
// below it; without that its meta-object would be undefined when linking.
QIVO_TEST_MAIN(TestNetworkCore)
#include "tst_networkcore.moc"
