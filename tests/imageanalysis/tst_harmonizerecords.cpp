// The store of harmonization records: ids, the record file read and written key by key, the
// status shown at a time and written back on load, listing, renaming and deleting.
#include "TestMain.h"

#include "FixedClock.h"
#include "imageanalysis/core/HarmonizeRecordStore.h"
#include "imageanalysis/core/HarmonizeStatus.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <unistd.h>

namespace {

// Writes the JSON straight to disk instead of through saveHarmonizeRecord, so a test can choose a
// file name that differs from the id or a value the store would not write. The QFile closes on
// return, so the content is on disk before the caller loads it. If the file cannot be opened, the
// path comes back empty.
QString writeRecordFile(const QString &name, const QJsonObject &object)
{
    QDir().mkpath(harmonizeRecordsFolder());
    const QString path = harmonizeRecordsFolder() + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(QJsonDocument(object).toJson());
    return path;
}

// Reads the raw JSON and not through loadHarmonizeRecord, which may itself rewrite the status. A
// file that is missing or does not parse gives an empty object, so a comparison with an expected
// value fails.
QJsonObject readRecordFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The base record that most tests copy and alter. Its fileName stays unset, so the store names the
// file after the id. Its end, 30 March 2026, lies before the June clock used by the status tests.
HarmonizeTableEntry staffelEntry()
{
    HarmonizeTableEntry entry;
    entry.id = QStringLiteral("20260301_100000_123_0a1b2c3d");
    entry.name = QStringLiteral("Frühjahr");
    entry.type = 1;
    entry.status = HarmonizeStatus::StaffelRunning;
    entry.created = QDateTime(QDate(2026, 3, 1), QTime(10, 0));
    entry.start = QDateTime(QDate(2026, 3, 2), QTime(8, 0));
    entry.end = QDateTime(QDate(2026, 3, 30), QTime(20, 0));
    // The name has to begin with the id and an underscore and end in a picture suffix, or deleting
    // the record would leave the preview behind.
    entry.screenshotFile = entry.id + QStringLiteral("_preview.png");
    entry.projectPath = QStringLiteral("/home/u/Vorlage.glimora");
    entry.schedule.name = entry.name;
    entry.schedule.start = entry.start;
    entry.schedule.end = entry.end;
    entry.schedule.daily = false;
    // The pattern is not symmetric, so days read back shifted or in reverse order would not
    // compare equal.
    entry.schedule.weekdays = {true, false, true, false, true, false, false};
    entry.schedule.allDay = false;
    // The first range runs past midnight and also comes before the morning range. Swapping its
    // ends or sorting the list would break the check for 22:00 to 02:00 in first place.
    entry.schedule.timeRanges = {{QTime(22, 0), QTime(2, 0)}, {QTime(9, 30), QTime(11, 0)}};
    return entry;
}

} // namespace

// Each test drives the store's free functions on real files in the records folder, then checks
// both the entry in memory and the JSON on disk. Tests whose result depends on the time hold it
// still with a FixedClock.
class TestHarmonizeRecords : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row. Tests count the records in
    // the folder and reuse the same ids, so they need to start without files from an earlier row.
    void init() { TestHome::reset(); }

    void newIdsAreUnique()
    {
        // The time 10:00:05.042 becomes "100005_042" in the id, with the milliseconds padded to
        // three digits.
        FixedClock clock(QDateTime(QDate(2026, 3, 1), QTime(10, 0, 5, 42)));
        const QString id = newHarmonizeRecordId();
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{8}_\\d{6}_\\d{3}_[0-9a-f]{8}$")).match(id).hasMatch(), qPrintable(id));
        QVERIFY(id.startsWith(QStringLiteral("20260301_100005_042_")));
        // The clock has not moved, so only the eight hex digits at the end can tell the two ids
        // apart.
        QVERIFY(newHarmonizeRecordId() != id);
    }

    void roundTripKeepsEveryKey()
    {
        const HarmonizeTableEntry entry = staffelEntry();
        const QJsonObject json = harmonizeRecordToJson(entry);
        // QJsonObject returns its keys sorted, so this list is alphabetical and not in writing
        // order. A key added to the writer fails here until it is listed too.
        QCOMPARE(json.keys(), QStringList({"ende", "erstellt", "id", "name", "projectPath", "screenshotFile",
                                           "staffel", "start", "status", "typ"}));
        QCOMPARE(json.value("typ").toString(), QStringLiteral("Staffel-Harmonisierung"));
        QCOMPARE(json.value("status").toString(), QStringLiteral("staffel_running"));
        QCOMPARE(json.value("erstellt").toString(), QStringLiteral("2026-03-01T10:00:00"));
        const QJsonObject staffel = json.value("staffel").toObject();
        QCOMPARE(staffel.value("timeRanges").toArray().first().toObject(),
                 QJsonObject({{"from", "22:00"}, {"to", "02:00"}}));

        HarmonizeTableEntry back;
        QVERIFY(harmonizeRecordFromJson(json, &back));
        // Comparing the JSON of both entries covers every key written. The two checks after it
        // look at values in memory.
        QCOMPARE(harmonizeRecordToJson(back), json);
        QCOMPARE(back.schedule.weekdays, entry.schedule.weekdays);
        QCOMPARE(back.end, entry.end);

        // The schedule is still filled here; type 0 alone keeps it out of the file.
        HarmonizeTableEntry immediate = entry;
        immediate.type = 0;
        QVERIFY(!harmonizeRecordToJson(immediate).contains("staffel"));
        // An object without an id is refused, and so is a null target, which must return false and
        // not be written through.
        QVERIFY(!harmonizeRecordFromJson(QJsonObject{{"name", "x"}}, &back));
        QVERIFY(!harmonizeRecordFromJson(json, nullptr));
    }

    // Values the writer never makes still read as the format says.
    void readsLenientValues()
    {
        const QJsonObject json{
            {"id", "r1"}, {"status", "paused"}, {"typ", "STAFFEL-Lauf"}, {"ende", ""},
            {"staffel", QJsonObject{{"weekdays", QJsonArray{false, true, false}}, {"daily", "no"},
                                    {"timeRanges", QJsonArray{QJsonObject{{"from", "8 Uhr"}, {"to", ""}}}}}}};
        HarmonizeTableEntry entry;
        QVERIFY(harmonizeRecordFromJson(json, &entry));
        // A status text the reader does not know counts as finished. The type needs neither the
        // exact text nor the case the writer uses: "STAFFEL-Lauf" still gives 1.
        QCOMPARE(entry.status, int(HarmonizeStatus::Finished));
        QCOMPARE(entry.type, 1);
        QVERIFY(!entry.end.isValid());
        // The array holds three days, so they fill the first three places and the other four stay
        // true.
        QCOMPARE(entry.schedule.weekdays, (std::array<bool, 7>{false, true, false, true, true, true, true}));
        // "daily" holds a string and not a boolean, and "allDay" is missing; both come out as
        // true.
        QVERIFY(entry.schedule.daily && entry.schedule.allDay);
        QCOMPARE(entry.schedule.timeRanges.size(), 1);
        // Odd times do not drop the range: "8 Uhr" comes out as 08:00 and the empty end as 20:00.
        QCOMPARE(entry.schedule.timeRanges.first().from, QTime(8, 0));
        QCOMPARE(entry.schedule.timeRanges.first().to, QTime(20, 0));

        // No "typ": immediate, and a "staffel" object is read all the same.
        HarmonizeTableEntry untyped;
        QVERIFY(harmonizeRecordFromJson(QJsonObject{{"id", "r2"}, {"staffel", QJsonObject{{"name", "S"}}}}, &untyped));
        QCOMPARE(untyped.type, 0);
        QCOMPARE(untyped.schedule.name, QStringLiteral("S"));
        QCOMPARE(untyped.status, int(HarmonizeStatus::Finished));
    }

    // Two rules change a status, both for type 1 only. Status 1 becomes 2 once the end has passed,
    // and an unknown value such as 7 shows as 1 while the end is still ahead. Running (0),
    // finished (2) and aborted (3) stay as stored, whatever the end.
    void effectiveStatus_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("endInDays");  // 0: no end
        QTest::addColumn<int>("expected");
        QTest::newRow("staffel before end") << 1 << 1 << 2 << 1;
        QTest::newRow("staffel after end") << 1 << 1 << -2 << 2;
        QTest::newRow("staffel without end") << 1 << 1 << 0 << 1;
        QTest::newRow("old immediate running") << 0 << 0 << -300 << 0;
        QTest::newRow("staffel aborted") << 1 << 3 << 2 << 3;
        QTest::newRow("staffel running") << 1 << 0 << -2 << 0;
        QTest::newRow("finished stays") << 1 << 2 << 2 << 2;
        QTest::newRow("immediate marked staffel") << 0 << 1 << 2 << 1;
        QTest::newRow("odd value, staffel before end") << 1 << 7 << 2 << 1;
        // Only a stored 1 turns into finished, so the unknown 7 comes back unchanged once the end
        // has passed.
        QTest::newRow("odd value, staffel after end") << 1 << 7 << -2 << 7;
    }
    void effectiveStatus()
    {
        QFETCH(int, type);
        QFETCH(int, status);
        QFETCH(int, endInDays);
        const QDateTime now(QDate(2026, 6, 1), QTime(12, 0));
        HarmonizeTableEntry entry;
        entry.type = type;
        entry.status = status;
        // With 0 the end stays an invalid QDateTime, so this column cannot express a run ending
        // right now. A value of -2 gives 30 May, 12:00.
        if (endInDays != 0)
            entry.end = now.addDays(endInDays);
        QTEST(entry.effectiveStatus(now), "expected");
        // The clock is fixed only after the first check, which therefore shows that the overload
        // with a time uses its argument. The overload without one reads the clock and must agree.
        FixedClock clock(now);
        QTEST(entry.effectiveStatus(), "expected");
    }

    // A staffel whose end has passed is finished on load, in memory and in its file; the file
    // keeps its own name.
    void loadWritesDerivedStatusBack()
    {
        FixedClock clock(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
        QJsonObject past = harmonizeRecordToJson(staffelEntry());
        // The file name differs from the id on purpose. The new status has to go into the file
        // that was loaded; building the path from the id would leave a second record beside it,
        // which the exists check below rules out.
        const QString pastPath = writeRecordFile(QStringLiteral("umbenannt.json"), past);
        QJsonObject open = past;
        // An empty end means the run is open, so it stays staffel_running although the clock
        // stands in June.
        open.insert("ende", "");
        open.insert("id", "r-open");
        const QString openPath = writeRecordFile(QStringLiteral("r-open.json"), open);
        QJsonObject odd = past;
        odd.insert("status", "paused");
        odd.insert("id", "r-odd");
        const QString oddPath = writeRecordFile(QStringLiteral("r-odd.json"), odd);

        HarmonizeTableEntry entry;
        QString error;
        QVERIFY(loadHarmonizeRecord(pastPath, &entry, &error));
        QCOMPARE(entry.status, int(HarmonizeStatus::Finished));
        QCOMPARE(entry.fileName, QStringLiteral("umbenannt.json"));
        QCOMPARE(readRecordFile(pastPath).value("status").toString(), QStringLiteral("finished"));
        QVERIFY(!QFile::exists(harmonizeRecordsFolder() + "/" + entry.id + ".json"));

        QVERIFY(loadHarmonizeRecord(openPath, &entry, &error));
        QCOMPARE(entry.status, int(HarmonizeStatus::StaffelRunning));
        QVERIFY(loadHarmonizeRecord(oddPath, &entry, &error));
        QCOMPARE(entry.status, int(HarmonizeStatus::Finished));
        // The unknown text already reads as finished, so the passed end changes nothing and the
        // file keeps its own wording.
        QCOMPARE(readRecordFile(oddPath).value("status").toString(), QStringLiteral("paused"));
    }

    void loadErrors()
    {
        QString error;
        HarmonizeTableEntry entry;
        QVERIFY(!loadHarmonizeRecord(harmonizeRecordsFolder() + "/fehlt.json", &entry, &error));
        QVERIFY(!error.isEmpty());
        QDir().mkpath(harmonizeRecordsFolder());
        QFile broken(harmonizeRecordsFolder() + "/kaputt.json");
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("{ nicht json");
        broken.close();
        // Without this, the text left by the missing file would satisfy the next check even if the
        // broken file reported nothing.
        error.clear();
        QVERIFY(!loadHarmonizeRecord(broken.fileName(), &entry, &error));
        QVERIFY(!error.isEmpty());
        const QString noId = writeRecordFile(QStringLiteral("ohne-id.json"), QJsonObject{{"name", "x"}});
        QVERIFY(!loadHarmonizeRecord(noId, &entry, &error));
        QCOMPARE(error, QStringLiteral("Ungültiger Eintrag."));

        // Listing skips the files that do not load and shows the newest first.
        HarmonizeTableEntry older = staffelEntry();
        // No clock is fixed here, so the record must not depend on today's date. A Staffel past
        // its end would be written back on load, and that would renew the file time set below.
        older.type = 0;
        older.status = HarmonizeStatus::Running;
        older.id = QStringLiteral("aaa");
        QVERIFY(saveHarmonizeRecord(older, &error));
        QFile aged(harmonizeRecordsFolder() + "/aaa.json");
        // Setting the file time needs an open file, and Append opens it without emptying it as
        // WriteOnly would.
        QVERIFY(aged.open(QIODevice::Append));
        QVERIFY(aged.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
        aged.close();
        HarmonizeTableEntry newer = older;
        newer.id = QStringLiteral("bbb");
        QVERIFY(saveHarmonizeRecord(newer, &error));
        const QList<HarmonizeTableEntry> listed = listHarmonizeRecords(&error);
        // The folder holds four files at this point; kaputt.json and ohne-id.json are left out.
        QCOMPARE(listed.size(), 2);
        QCOMPARE(listed.at(0).id, QStringLiteral("bbb"));
        QCOMPARE(listed.at(1).fileName, QStringLiteral("aaa.json"));
    }

    // A regular file where the records folder belongs: saving and listing report it.
    void folderCannotBeMade()
    {
        QDir().mkpath(TestHome::dataFolder());
        // This file takes the name of a folder on the way to the records folder, so creating that
        // path has to fail.
        QFile blocker(TestHome::dataFolder() + "/Glimora");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QString error;
        QVERIFY(!saveHarmonizeRecord(staffelEntry(), &error));
        QCOMPARE(error, QStringLiteral("Ordner konnte nicht angelegt werden."));
        error.clear();
        QVERIFY(listHarmonizeRecords(&error).isEmpty());
        QCOMPARE(error, QStringLiteral("Ordner konnte nicht angelegt werden."));
    }

    void renameAndStatus()
    {
        HarmonizeTableEntry entry = staffelEntry();
        QString error;
        // Nothing was saved before, so the file read below comes from these calls alone. The name
        // is trimmed and must change in the entry and in its schedule together.
        QVERIFY(renameHarmonizeRecord(&entry, QStringLiteral("  Sommer  "), &error));
        QCOMPARE(entry.name, QStringLiteral("Sommer"));
        QCOMPARE(entry.schedule.name, QStringLiteral("Sommer"));
        QVERIFY(setHarmonizeRecordStatus(&entry, HarmonizeStatus::Aborted, &error));
        const QJsonObject stored = readRecordFile(harmonizeRecordFilePath(entry));
        QCOMPARE(stored.value("name").toString(), QStringLiteral("Sommer"));
        QCOMPARE(stored.value("staffel").toObject().value("name").toString(), QStringLiteral("Sommer"));
        QCOMPARE(stored.value("status").toString(), QStringLiteral("aborted"));
        QVERIFY(!renameHarmonizeRecord(nullptr, QStringLiteral("x"), &error));
        QVERIFY(!setHarmonizeRecordStatus(nullptr, 2, &error));
    }

    // Deleting removes the record and its preview inside the records folder, never a file a
    // record's "screenshotFile" points to elsewhere.
    void deleteStaysInsideTheFolder_data()
    {
        QTest::addColumn<QString>("screenshotFile");
        QTest::newRow("relative way out") << "../../Databases/K.pro";
        // A placeholder, because Qt Test runs the data function before init() resets the home for
        // the row. The test puts in the real path.
        QTest::newRow("absolute") << "ABSOLUTE";
    }
    void deleteStaysInsideTheFolder()
    {
        QFETCH(QString, screenshotFile);
        const QString outside = TestHome::dataFolder() + "/Databases/K.pro";
        QDir().mkpath(QFileInfo(outside).path());
        QFile file(outside);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        if (screenshotFile == QLatin1String("ABSOLUTE"))
            screenshotFile = outside;

        HarmonizeTableEntry entry = staffelEntry();
        entry.screenshotFile = screenshotFile;
        QString error;
        QVERIFY(saveHarmonizeRecord(entry, &error));
        const QString preview = harmonizeRecordPreviewPath(entry);
        // Either answer is accepted: no preview path at all, or one inside the folder.
        QVERIFY2(preview.isEmpty() || preview.startsWith(harmonizeRecordsFolder() + "/"), qPrintable(preview));
        QVERIFY(deleteHarmonizeRecord(entry, &error));
        QVERIFY(!QFile::exists(harmonizeRecordFilePath(entry)));
        QVERIFY(QFile::exists(outside));
    }

    // A record names only its own picture, "<id>_…" with a picture suffix; deleting it never
    // takes another record's file or picture, nor a file of another kind beside them.
    void deleteLeavesOtherRecords_data()
    {
        QTest::addColumn<QString>("otherId");
        QTest::addColumn<QString>("screenshotFile");  // "OTHER" stands for the other record's id
        QTest::addColumn<QString>("kept");  // the file that must stay
        const QString other = QStringLiteral("20260302_090000_000_ffee0011");
        QTest::newRow("other record's file") << other << "OTHER.json" << "OTHER.json";
        QTest::newRow("other record's preview") << other << "OTHER_preview.png" << "OTHER_preview.png";
        QTest::newRow("own name, no picture") << other << "ID_notizen.txt" << "ID_notizen.txt";
        QTest::newRow("id alone") << other << "ID" << "ID";
        // Here the other preview is "<id>_b_preview.png", which also begins with this record's id
        // and an underscore and has a picture suffix. The name pattern alone would let it be
        // deleted.
        QTest::newRow("longer id beginning with this one")
            << "ID_b" << "OTHER_preview.png" << "OTHER_preview.png";
        // Two record files share one id and one preview, so the picture has to stay for the copy
        // that remains.
        QTest::newRow("copy with the same id") << "ID" << "ID_preview.png" << "ID_preview.png";
    }
    void deleteLeavesOtherRecords()
    {
        QFETCH(QString, otherId);
        QFETCH(QString, screenshotFile);
        QFETCH(QString, kept);
        HarmonizeTableEntry entry = staffelEntry();
        // OTHER is replaced first, because its value may itself contain ID: "OTHER_preview.png"
        // with "ID_b" becomes "<id>_b_preview.png". The copy of otherId is needed since replace()
        // changes the string it is called on.
        const auto expand = [&](QString text) {
            return text.replace(QLatin1String("OTHER"), QString(otherId).replace(QLatin1String("ID"), entry.id))
                .replace(QLatin1String("ID"), entry.id);
        };
        HarmonizeTableEntry other = staffelEntry();
        other.id = expand(otherId);
        // With equal ids both records would be saved to the same file, so the copy gets its own
        // name.
        other.fileName = other.id == entry.id ? QStringLiteral("kopie.json") : QString();
        other.screenshotFile = other.id + QStringLiteral("_preview.png");
        entry.screenshotFile = expand(screenshotFile);
        QString error;
        QVERIFY(saveHarmonizeRecord(other, &error));
        QVERIFY(saveHarmonizeRecord(entry, &error));
        const QString keptPath = harmonizeRecordsFolder() + "/" + expand(kept);
        // In the first row the kept file is the other record, already saved. Opening it for
        // writing would empty it, and the reload at the end would fail.
        if (!QFile::exists(keptPath)) {
            QFile file(keptPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        QVERIFY(deleteHarmonizeRecord(entry, &error));
        QVERIFY(!QFile::exists(harmonizeRecordFilePath(entry)));
        QVERIFY2(QFile::exists(keptPath), qPrintable(keptPath));
        HarmonizeTableEntry reread;
        QVERIFY(loadHarmonizeRecord(harmonizeRecordFilePath(other), &reread, &error));
        QCOMPARE(reread.id, other.id);
    }

    void deleteRemovesPreview()
    {
        HarmonizeTableEntry entry = staffelEntry();
        QString error;
        QVERIFY(saveHarmonizeRecord(entry, &error));
        // Saving a record makes no picture, so the test puts an empty file where the store looks
        // for one.
        QFile preview(harmonizeRecordPreviewPath(entry));
        QVERIFY(preview.open(QIODevice::WriteOnly));
        preview.close();
        QVERIFY(deleteHarmonizeRecord(entry, &error));
        QVERIFY(!preview.exists());
        QVERIFY(!QFile::exists(harmonizeRecordFilePath(entry)));
        // A missing preview (and a missing record) is no failure.
        QVERIFY(deleteHarmonizeRecord(entry, &error));
    }

    // Records stored with the preview's absolute path inside the records folder still find it.
    void storedAbsolutePreviewInsideTheFolder()
    {
        HarmonizeTableEntry entry = staffelEntry();
        entry.screenshotFile = harmonizeRecordsFolder() + "/" + entry.id + "_preview.png";
        QString error;
        QVERIFY(saveHarmonizeRecord(entry, &error));
        // An absolute path is accepted only because it lies in the records folder; the same form
        // pointing elsewhere is covered by deleteStaysInsideTheFolder.
        QCOMPARE(harmonizeRecordPreviewPath(entry), entry.screenshotFile);
        QFile preview(entry.screenshotFile);
        QVERIFY(preview.open(QIODevice::WriteOnly));
        preview.close();
        QVERIFY(deleteHarmonizeRecord(entry, &error));
        QVERIFY(!preview.exists());
    }

    // A record file that cannot be removed (here a folder in its place) is reported with its
    // cause, and its preview stays.
    void deleteFailureIsReported()
    {
        HarmonizeTableEntry entry = staffelEntry();
        // This also creates the records folder, which the preview file below needs because nothing
        // has been saved.
        QVERIFY(QDir().mkpath(harmonizeRecordFilePath(entry)));
        QFile preview(harmonizeRecordPreviewPath(entry));
        QVERIFY(preview.open(QIODevice::WriteOnly));
        preview.close();
        QString error;
        QVERIFY(!deleteHarmonizeRecord(entry, &error));
        QCOMPARE(error, QStringLiteral("Die Datei „%1“ konnte nicht gelöscht werden: an ihrer Stelle steht ein Ordner")
                            .arg(harmonizeRecordFilePath(entry)));
        // The record has to be removed before its preview; in the other order, a failed delete
        // would leave a record without its picture.
        QVERIFY(preview.exists());
    }

    // Saving writes a new file and puts it in place of the old one; the old file is never cut
    // short and rewritten, so a second name (hard link) of it keeps the old record whole.
    void savingReplacesTheFileWhole()
    {
        HarmonizeTableEntry entry = staffelEntry();
        QString error;
        QVERIFY(saveHarmonizeRecord(entry, &error));
        const QString path = harmonizeRecordFilePath(entry);
        const QString kept = harmonizeRecordsFolder() + "/kept.bak";
        // Both names now point to the same file content. Rewriting in place would show "aborted"
        // under both, while putting a new file at the path leaves the old content under kept.bak.
        QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(kept).constData()) == 0);
        QVERIFY(setHarmonizeRecordStatus(&entry, HarmonizeStatus::Aborted, &error));
        QCOMPARE(readRecordFile(path).value("status").toString(), QStringLiteral("aborted"));
        QCOMPARE(readRecordFile(kept).value("status").toString(), QStringLiteral("staffel_running"));
    }
};

// The .moc include has to follow because the Q_OBJECT class is declared in this .cpp; without it
// the class's meta-object code would be missing at link time.
QIVO_TEST_MAIN(TestHarmonizeRecords)
#include "tst_harmonizerecords.moc"
