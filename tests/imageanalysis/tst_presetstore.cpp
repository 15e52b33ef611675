// Analysis preset files: reading with defaults, writing and reading back, file names, renaming
// and deleting, the built-in presets and their installation, the listing, and the database pool
// a preset brings.
#include "FileStamps.h"
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "imageanalysis/core/AnalysePresetPool.h"
#include "imageanalysis/core/AnalysePresetStore.h"
#include "imageanalysis/core/SystemFile.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <csignal>
#include <sys/resource.h>

// Exercises reading, writing, listing, renaming and installing of preset files, and the database
// pool taken from a preset. Tests build an AnalysePreset in memory, pass it through the store
// functions and compare the result with operator==, or compare raw file bytes where the exact
// content matters. The files live below the home that init() resets before each run, so a test
// starts without the presets of the one before. Helpers supply a nearly default preset, one filled
// with unusual values, and a limit on file size that makes a write fail. The metatype declaration
// lets the data tables carry whole presets as columns.
Q_DECLARE_METATYPE(AnalysePreset)

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so tests that care
// about the difference also ask QFile::exists.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The parent folder is created first because a reset home need not contain it. A failing QVERIFY
// or QCOMPARE returns from this helper only; the calling test goes on with the failure recorded.
// The file is closed on return, so the bytes can be read back straight away.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// JSON written with single quotes for legibility.
QByteArray json(QByteArray text)
{
    // Every single quote is replaced, so a text passed in cannot contain an apostrophe of its own:
    // {'vgK': 6.0} becomes {"vgK": 6.0}.
    return text.replace('\'', '"');
}

// Starts from a default preset, so a table row states just the fields in which the expected result
// departs from the defaults.
AnalysePreset modified(const std::function<void(AnalysePreset &)> &change)
{
    AnalysePreset preset;
    change(preset);
    return preset;
}

// A preset that differs from the defaults in every kind of field.
AnalysePreset richPreset()
{
    AnalysePreset p;
    p.version = 3;
    p.analyseZoom = 76;
    p.valueCorrection = -12;
    p.displayRangeVon = 2.5;
    p.displayRangeBis = 6;
    p.displayMode = QStringLiteral("database");
    p.showLegend = true;
    p.legendTitle = QStringLiteral("Übersicht");
    p.legendFontSize = 19;
    p.legendPreview = false;
    p.legendColorFromSystem = false;
    p.legendBackgroundColor = QColor(QStringLiteral("#FF0000"));
    p.legendBackgroundAlphaPercent = 40;
    // Zero is a real position here, not "unplaced". The round trip checks that it is written to
    // the file rather than dropped.
    p.legendScenePosX = 0;
    p.legendScenePosY = 5;
    p.showLabels = false;
    p.backgroundMode = QStringLiteral("transparent");
    p.colorizeLines = false;
    p.colorizeLabel = true;
    p.showValues = true;
    p.valueDisplayMode = 3;
    p.valueDisplayInteger = false;
    p.valueVisualizationMode = 2;
    p.regionSelectionMode = 1;
    p.inspectorFontSize = 31;
    p.inspectorValueFontSize = 18;
    p.inspectorSymbolSize = 41.5;
    p.vgEnabled = true;
    p.vgMethod = 1;
    p.vgStrength = 55;
    p.vgSigmaLevel = 3;
    p.vgK = 6;
    p.mgEnabled = false;
    p.mgStrength = 70;
    p.dtTransform = 5;
    p.dtParam = 33;
    p.dtTopN = 3;
    p.harmonizeDatabaseRegionsOnly = true;
    // The second entry has no name, and the counts 7 and 2 differ, so the round trip shows that
    // the file keeps each entry's own count.
    p.dbDatabases = {{QStringLiteral("/data/Bachblueten.pro"), QStringLiteral("Bachblüten"), 7},
                     {QStringLiteral("/data/Organe.pro"), QString(), 2}};
    p.dbRegionTargetCount = 4;
    // One of the two overlay flags has to stay on: a file with both off is read as both on, and
    // the preset would no longer come back equal.
    p.dbShowEntryImages = false;
    p.dbShowEntryText = true;
    p.dbMergeLabelsWithResults = false;
    // The first picture starts with a byte that is not valid UTF-8, so it survives in JSON only
    // through an encoding such as Base64. The explicit length of 6 counts the byte 0x89, the three
    // letters, CR and LF.
    p.dbPreviewImages = {QByteArray("\x89PNG\r\n", 6), QByteArray("zweites Bild")};
    // Region 0 is a valid region, and its position at the origin must be kept like the other one.
    p.dbOverlayPositions = {{0, QPointF(0, 0)}, {3, QPointF(120.25, -7.5)}};
    // Has to lie between 1.0 and 4.0, because the reader limits the factor to that range and a
    // value outside would not read back equal.
    p.dbAutoLayoutOutwardFactor = 2.7;
    return p;
}

QString presetFolderFile(const QString &fileName)
{
    return analysePresetFolder() + QLatin1Char('/') + fileName;
}

// Lowers the largest file size this process may write until it goes out of scope.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // By default SIGXFSZ ends the process when a write goes past the limit. Ignored, the
        // signal lets the write fail with an error that the store can report. The destructor
        // restores the limit but leaves the signal ignored.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        // The copy keeps the hard limit and lowers only the soft one. An unprivileged process may
        // raise its soft limit again up to the hard limit, which the destructor relies on.
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_previous); }
    bool isActive() const { return m_active; }

private:
    rlimit m_previous{};
    bool m_active = false;
};

} // namespace

// QtTest runs the private slots in the order of their declaration, and a slot ending in _data
// fills the table for the slot of the same name. As the class is defined in a source file, the
// generated moc file has to be included after it, at the end.
class TestPresetStore : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and again before every row of a data table, so rows do not
    // see each other's files either.
    void init() { TestHome::reset(); }

    void emptyObjectReadsDefaults();
    void readsKeys_data();
    void readsKeys();
    void anyBytesAreSafe();
    void savedPresetReadsBackEqual();
    void failedWriteKeepsOldFile();
    void sanitizedFileNames_data();
    void sanitizedFileNames();
    void displayNames();
    void renameAndDelete();
    void builtinPresets();
    void freshFolderListsBuiltins();
    void installKeepsCopiesUnlessRestoring();
    void restoringWritesOnlyChangedPresets();
    void presetPool_data();
    void presetPool();
    void poolDatabasesMustBeProFiles();
};

void TestPresetStore::emptyObjectReadsDefaults()
{
    // Starting with a text in the string shows that a successful parse clears it, not merely that
    // it writes nothing.
    QString error = QStringLiteral("stale");
    const AnalysePreset preset = parseAnalysePreset("{}", &error);
    QVERIFY(error.isEmpty());
    QVERIFY(preset == AnalysePreset());
    // The comparison above would still hold if a default changed in the type itself; these lines
    // pin the actual values.
    QCOMPARE(preset.displayMode, QStringLiteral("color"));
    QCOMPARE(preset.showLegend, false);
    QCOMPARE(preset.showLabels, true);
    QCOMPARE(preset.mgEnabled, true);
    QCOMPARE(preset.dbAutoLayoutOutwardFactor, 1.5);
    // An invalid QColor stands for "no colour set", which is different from black.
    QVERIFY(!preset.legendBackgroundColor.isValid());
}

void TestPresetStore::readsKeys_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<AnalysePreset>("expected");

    // The factor is limited to 1.0 to 4.0 on reading: 0.2 is raised to 1.0, and 9 in the next row
    // is lowered to 4.0.
    QTest::newRow("factor 0.2") << json("{'dbAutoLayoutOutwardFactor': 0.2}")
                                << modified([](AnalysePreset &p) { p.dbAutoLayoutOutwardFactor = 1.0; });
    QTest::newRow("factor 9") << json("{'dbAutoLayoutOutwardFactor': 9}")
                              << modified([](AnalysePreset &p) { p.dbAutoLayoutOutwardFactor = 4.0; });
    // Both flags off would leave the overlay with neither picture nor text, so this combination
    // falls back to the defaults. The next row shows that a single flag may be off.
    QTest::newRow("both overlay flags off read on")
        << json("{'dbShowEntryImages': false, 'dbShowEntryText': false}") << AnalysePreset();
    QTest::newRow("one overlay flag off stays off")
        << json("{'dbShowEntryText': false}") << modified([](AnalysePreset &p) { p.dbShowEntryText = false; });
    // 72.5 has a fraction and '19' is a string, so both keys keep their defaults. 6.0 is accepted
    // as 6, since JSON does not separate whole numbers from others.
    QTest::newRow("fraction and text in whole-number keys")
        << json("{'analyseZoom': 72.5, 'legendFontSize': '19', 'vgK': 6.0}")
        << modified([](AnalysePreset &p) { p.vgK = 6; });
    // Nothing is converted between types: the number 1 does not become true, nor the text '30' a
    // size. Each such key keeps its default.
    QTest::newRow("wrong types") << json("{'showLegend': 1, 'displayMode': 2, 'inspectorSymbolSize': '30'}")
                                 << AnalysePreset();
    // The reader does not check the mode against a list and does not fold case; "Color" stays
    // different from "color".
    QTest::newRow("unknown display mode kept") << json("{'displayMode': 'Color'}")
                                               << modified([](AnalysePreset &p) { p.displayMode = QStringLiteral("Color"); });
    QTest::newRow("colour name in capitals")
        << json("{'legendBackgroundColor': '#FF0000'}")
        << modified([](AnalysePreset &p) { p.legendBackgroundColor = QColor(255, 0, 0); });
    QTest::newRow("unparsable colour") << json("{'legendBackgroundColor': 'kein'}") << AnalysePreset();
    // Of the four entries two survive. The first has no region and the third a negative one, so
    // both are dropped. Region 0 without coordinates gets 0, 0, and region 2 keeps 1.5, -3.
    QTest::newRow("overlay positions")
        << json("{'dbOverlayPositions': [{'x': 4, 'y': 5}, {'region': 0}, {'region': -2, 'x': 1}, "
                "{'region': 2, 'x': 1.5, 'y': -3}]}")
        << modified([](AnalysePreset &p) { p.dbOverlayPositions = {{0, QPointF(0, 0)}, {2, QPointF(1.5, -3)}}; });
    QTest::newRow("databases as an object") << json("{'dbDatabases': {}, 'dbPreviewImages': {}}") << AnalysePreset();
    // The 7 is no object but still yields a default entry, so the list keeps its length of two.
    // The count 250 is not limited here; that happens later in analysePresetPool.
    QTest::newRow("databases, one no object, count kept")
        << json("{'dbDatabases': [{'path': '/a.pro', 'name': 'A', 'resultCount': 250}, 7]}")
        << modified([](AnalysePreset &p) {
               p.dbDatabases = {{QStringLiteral("/a.pro"), QStringLiteral("A"), 250}, DbLayerPoolEntry()};
           });
    // The text is decoded from Base64. The number 5 becomes an empty picture instead of being
    // skipped, so later pictures keep their index.
    QTest::newRow("preview pictures from Base64") << json("{'dbPreviewImages': ['aGFsbG8=', 5]}")
                                                  << modified([](AnalysePreset &p) {
                                                         p.dbPreviewImages = {QByteArray("hallo"), QByteArray()};
                                                     });
}

void TestPresetStore::readsKeys()
{
    QFETCH(QByteArray, text);
    QFETCH(AnalysePreset, expected);
    QString error;
    const AnalysePreset preset = parseAnalysePreset(text, &error);
    // Holds for every row: a key of the wrong type or out of range is no error, it only falls back
    // or is limited. An error is reserved for text that cannot be parsed.
    QVERIFY(error.isEmpty());
    QVERIFY(preset == expected);
}

void TestPresetStore::anyBytesAreSafe()
{
    const QByteArray valid = analysePresetFileBytes(QStringLiteral("Voll"), richPreset());
    // Cuts the file after 0, 7, 14 and so on bytes. Each cut has to report an error and give plain
    // defaults, never a preset filled halfway; length 0 shows that empty input is an error as
    // well.
    for (qsizetype length = 0; length < valid.size(); length += 7) {
        QString error;
        const AnalysePreset preset = parseAnalysePreset(valid.left(length), &error);
        QVERIFY2(!error.isEmpty(), qPrintable(QString::number(length)));
        QVERIFY(preset == AnalysePreset());
    }
    QString error;
    // Valid JSON whose top level is an array counts as a preset without keys: defaults, and no
    // error.
    QVERIFY(parseAnalysePreset("[1, 2]", &error) == AnalysePreset());
    QVERIFY(error.isEmpty());
    // The length is given because the third byte is zero; without it the array would end after two
    // bytes.
    QVERIFY(parseAnalysePreset(QByteArray("\xff\xfe\x00{", 4), &error) == AnalysePreset());
    QVERIFY(!error.isEmpty());

    error = QStringLiteral("stale");
    // A missing file gives the defaults like broken text does, so only the error tells a caller
    // that nothing was loaded.
    QVERIFY(loadAnalysePresetFile(presetFolderFile(QStringLiteral("fehlt.json")), &error) == AnalysePreset());
    QVERIFY(!error.isEmpty());
}

void TestPresetStore::savedPresetReadsBackEqual()
{
    const QString path = presetFolderFile(QStringLiteral("Voll.json"));
    const AnalysePreset preset = richPreset();
    QString error = QStringLiteral("stale");
    // The display name is passed next to the preset and stored under "name" in the file. It takes
    // no part in the comparison of two presets.
    QVERIFY(saveAnalysePresetFile(path, QStringLiteral("Voll"), preset, &error));
    QVERIFY(error.isEmpty());
    QVERIFY(loadAnalysePresetFile(path, &error) == preset);
    QVERIFY(error.isEmpty());

    const QByteArray bytes = readBytes(path);
    QCOMPARE(bytes, analysePresetFileBytes(QStringLiteral("Voll"), preset));
    // Pins the layout of the file: one key per line, indented by four spaces, whole numbers
    // without a decimal point.
    QVERIFY(bytes.contains("\n    \"analyseZoom\": 76,\n"));
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    QCOMPARE(object.value(QStringLiteral("name")).toString(), QStringLiteral("Voll"));
    // The colour is written in lower case although it was set from "#FF0000"; the reader accepts
    // both.
    QCOMPARE(object.value(QStringLiteral("legendBackgroundColor")).toString(), QStringLiteral("#ff0000"));
    // With -1 as the fallback, a missing key would give -1. Getting 0.0 proves that the zero
    // position was written.
    QCOMPARE(object.value(QStringLiteral("legendScenePosX")).toDouble(-1), 0.0);
    QCOMPARE(object.value(QStringLiteral("legendScenePosY")).toDouble(), 5.0);

    // Keys left out: the unplaced legend, positions without region; an unset colour is empty.
    const QJsonObject plain = analysePresetToJson(AnalysePreset());
    QVERIFY(!plain.contains(QStringLiteral("legendScenePosX")));
    QVERIFY(!plain.contains(QStringLiteral("dbOverlayPositions")));
    QVERIFY(!plain.contains(QStringLiteral("name")));
    // The fallback "x" would show up if the key were missing, so this proves that the key exists
    // and holds an empty string.
    QCOMPARE(plain.value(QStringLiteral("legendBackgroundColor")).toString(QStringLiteral("x")), QString());
    QCOMPARE(plain.value(QStringLiteral("dbDatabases")).toArray().size(), 0);
    QVERIFY(parseAnalysePreset(QJsonDocument(plain).toJson()) == AnalysePreset());
}

void TestPresetStore::failedWriteKeepsOldFile()
{
    const QString path = presetFolderFile(QStringLiteral("Alt.json"));
    QVERIFY(saveAnalysePresetFile(path, QStringLiteral("Alt"), AnalysePreset()));
    const QByteArray before = readBytes(path);

    QString error;
    bool saved = true;
    {
        // 64 bytes are far fewer than the full preset needs, so the write fails partway. The inner
        // block lifts the limit before the checks run, as it applies to the whole process and
        // would also hit a test log written to a file.
        FileSizeLimit limit(64);
        if (!limit.isActive())
            QSKIP("the file size limit cannot be lowered here");
        saved = saveAnalysePresetFile(path, QStringLiteral("Neu"), richPreset(), &error);
    }
    QVERIFY(!saved);
    QVERIFY(!error.isEmpty());
    // Neither the old content nor the list of files may change: a failed save must not truncate
    // the target or leave a partly written file beside it.
    QCOMPARE(readBytes(path), before);
    QCOMPARE(QDir(analysePresetFolder()).entryList(QDir::Files), QStringList{QStringLiteral("Alt.json")});

    // A folder that cannot exist: below a regular file.
    error.clear();
    QVERIFY(!saveAnalysePresetFile(path + QStringLiteral("/Neu.json"), QStringLiteral("Neu"), AnalysePreset(), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(readBytes(path), before);
}

void TestPresetStore::sanitizedFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");

    // Outer blanks are trimmed, a run of blanks becomes one underscore, and each forbidden
    // character becomes an underscore of its own. So ": " gives two underscores, and "?" with two
    // blanks behind it gives two as well.
    QTest::newRow("colon, question mark, blanks") << QStringLiteral(" Mein: Preset?  neu ")
                                                  << QStringLiteral("Mein__Preset__neu");
    // Nothing is left after trimming, and an empty file name is not allowed, so a fixed word takes
    // its place.
    QTest::newRow("blanks only") << QStringLiteral("   ") << QStringLiteral("preset");
    QTest::newRow("every forbidden character") << QStringLiteral("a\\b/c*d\"e<f>g|h")
                                               << QStringLiteral("a_b_c_d_e_f_g_h");
    // Tab, line break and blank form a single run of white space and give one underscore, not
    // three.
    QTest::newRow("tabs and line breaks") << QStringLiteral("Haut\t\n Organe") << QStringLiteral("Haut_Organe");
    QTest::newRow("umlauts stay") << QStringLiteral("Gewebe Zustand (Äther)") << QStringLiteral("Gewebe_Zustand_(Äther)");
}

void TestPresetStore::sanitizedFileNames()
{
    QFETCH(QString, name);
    QFETCH(QString, fileName);
    QCOMPARE(sanitizePresetFileName(name), fileName);
}

void TestPresetStore::displayNames()
{
    // This file does not exist, so the name comes from the file name alone, with underscores
    // turned into blanks.
    QCOMPARE(readPresetDisplayName(presetFolderFile(QStringLiteral("Licht_und_Resonanz.json"))),
             QStringLiteral("Licht und Resonanz"));
    const QString named = presetFolderFile(QStringLiteral("x.json"));
    writeBytes(named, json("{'name': '  Mein Name  '}"));
    QCOMPARE(readPresetDisplayName(named), QStringLiteral("Mein Name"));

    // Without "name": the list takes the part before the first dot, the display name the
    // part before the last.
    const QString dotted = presetFolderFile(QStringLiteral("a.b.json"));
    writeBytes(dotted, "{}");
    QCOMPARE(readPresetDisplayName(dotted), QStringLiteral("a.b"));
    const QList<AnalysePresetListEntry> entries = listAnalysePresets();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.first().name, QStringLiteral("a"));
    QCOMPARE(entries.first().filePath, QFileInfo(dotted).absoluteFilePath());
    // The list returns the stored name with its outer blanks, while readPresetDisplayName above
    // trims them.
    QCOMPARE(entries.last().name, QStringLiteral("  Mein Name  "));
}

void TestPresetStore::renameAndDelete()
{
    const QString path = presetFolderFile(QStringLiteral("Alt.json"));
    const AnalysePreset preset = richPreset();
    QVERIFY(saveAnalysePresetFile(path, QStringLiteral("Alt"), preset));

    QString error;
    // The file follows the name: colon and blank each become an underscore, so the target is
    // Neu__gut.json. The old file has to be gone afterwards and the settings unchanged.
    QVERIFY(renameAnalysePresetFile(path, QStringLiteral("Neu: gut"), &error));
    QVERIFY(error.isEmpty());
    const QString renamed = presetFolderFile(QStringLiteral("Neu__gut.json"));
    QVERIFY(!QFile::exists(path));
    QVERIFY(loadAnalysePresetFile(renamed) == preset);
    QCOMPARE(readPresetDisplayName(renamed), QStringLiteral("Neu: gut"));

    // The same file name: only the name inside changes.
    QVERIFY(renameAnalysePresetFile(renamed, QStringLiteral("Neu? gut"), &error));
    QCOMPARE(readPresetDisplayName(renamed), QStringLiteral("Neu? gut"));
    QVERIFY(loadAnalysePresetFile(renamed) == preset);

    // Onto another preset's file: refused, both files stay.
    const QString other = presetFolderFile(QStringLiteral("Anderes.json"));
    QVERIFY(saveAnalysePresetFile(other, QStringLiteral("Anderes"), AnalysePreset()));
    const QByteArray otherBytes = readBytes(other);
    QVERIFY(!renameAnalysePresetFile(renamed, QStringLiteral("Anderes"), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(QFile::exists(renamed));
    QCOMPARE(readBytes(other), otherBytes);

    QVERIFY(deleteAnalysePresetFile(renamed, &error));
    QVERIFY(error.isEmpty());
    QVERIFY(!QFile::exists(renamed));
    // Deleting a file that is already gone is reported as a failure, not passed over.
    QVERIFY(!deleteAnalysePresetFile(renamed, &error));
    QVERIFY(!error.isEmpty());
}

void TestPresetStore::builtinPresets()
{
    QStringList files = builtinAnalysePresetFileNames();
    QCOMPARE(files.size(), 28);
    // The spelling is part of the file name and is matched as it stands; the listing test expects
    // the same spelling in the display name.
    QVERIFY(files.contains(QStringLiteral("Chakra_Zusatnd.json")));

    const QString builtin = builtinAnalysePresetFolder() + QLatin1Char('/');
    QString error;
    const AnalysePreset halvorn = loadAnalysePresetFile(builtin + QStringLiteral("Halvorn_Zeichen_Limit_3.json"), &error);
    QVERIFY(error.isEmpty());
    QCOMPARE(halvorn.displayMode, QStringLiteral("symbol"));
    // The loaded preset holds the full path of the system file, below the folder that
    // symbolFarbSystemeFolder() returns.
    QCOMPARE(halvorn.colorSystemFilePath, symbolFarbSystemeFolder() + QStringLiteral("/Risikobewertung.json"));
    QCOMPARE(halvorn.symbolSystemFilePath, symbolFarbSystemeFolder() + QStringLiteral("/Halvorn_Zeichen.json"));
    QCOMPARE(halvorn.analyseZoom, 76);
    QCOMPARE(halvorn.displayRangeBis, 5.0);
    QCOMPARE(halvorn.showValues, false);
    QCOMPARE(halvorn.regionSelectionMode, 0);
    QCOMPARE(halvorn.dtTransform, 5);
    QCOMPARE(halvorn.dtTopN, 3);
    QCOMPARE(halvorn.vgSigmaLevel, 1);
    QCOMPARE(halvorn.legendScenePosX, 74.16427021161138);
    QCOMPARE(halvorn.legendScenePosY, 777.6109603906673);

    const AnalysePreset database = loadAnalysePresetFile(builtin + QStringLiteral("DB_Analyse.json"), &error);
    QVERIFY(error.isEmpty());
    QCOMPARE(database.displayMode, QStringLiteral("database"));
    QCOMPARE(database.showLegend, false);
    QCOMPARE(database.inspectorSymbolSize, 21.0);
    QVERIFY(database.dbDatabases.isEmpty());
    QCOMPARE(database.vgSigmaLevel, 2);
    // The file name alone would give "DB Analyse" with a blank. The hyphen shows that the name
    // stored in the file comes first.
    QCOMPARE(readPresetDisplayName(builtin + QStringLiteral("DB_Analyse.json")), QStringLiteral("DB-Analyse"));

    const AnalysePreset standard = loadAnalysePresetFile(builtin + QStringLiteral("Default.json"), &error);
    QCOMPARE(standard.colorSystemFilePath, symbolFarbSystemeFolder() + QStringLiteral("/Ampel.json"));
    // A preset without a symbol system has to give an empty path, not the bare folder.
    QVERIFY(standard.symbolSystemFilePath.isEmpty());
    QCOMPARE(standard.inspectorFontSize, 35);
    QCOMPARE(standard.legendFontSize, 30);
    QCOMPARE(standard.legendScenePosX, 0.0);
    QCOMPARE(standard.valueDisplayMode, 2);
}

void TestPresetStore::freshFolderListsBuiltins()
{
    const QString folder = analysePresetFolder();
    QString error;
    QVERIFY2(installBuiltinAnalysePresets(folder, true, &error), qPrintable(error));
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 28);
    // A user preset whose name reduces to a built-in's key stays behind the built-in one.
    QVERIFY(saveAnalysePresetFile(folder + QStringLiteral("/Default Kopie.json"), QStringLiteral("Default"),
                                  AnalysePreset()));

    QStringList names;
    for (const AnalysePresetListEntry &entry :
         uniqueAnalysePresetEntries(listAnalysePresets(folder, &error), builtinAnalysePresetFileNames()))
        names.append(entry.name);
    // The folder holds 29 files, 28 built-in and one of the user, but 27 names remain. The user's
    // "Default" drops out, and so does one built-in preset whose key another one already has. The
    // order ignores case: "Daten-Visualisierung" comes before "DB-Analyse".
    const QStringList expected = {
        "Aura Zustand", "Bio-Feedback Score", "Bioenergetik Heatmap", "Bodenqualitaet", "Chakra Zusatnd",
        "Daten-Visualisierung", "DB-Analyse", "Default", "Engel & Daemonen",
        "Farbsystem Ampel, Legende, Beschriftung eingefaerbt, Zahlen 1 - 100", "Feminine Warning (Symbole)",
        "Geopathische Belastung", "Geschaeftspotential", "Geschaeftspotenzial (Symbole)", "Gewebe Zustand",
        "Halvorn Zeichen - Limit 3", "Lebensmittel Vertraeglichkeit", "Licht & Resonanz", "Licht & Resonanz, Limit 3",
        "Meridian Energie", "Organ Vitalitaet", "Raumenergie", "Risikobewertung", "Spirituelle Entwicklung",
        "Toxizitaet, Symbole", "Wasserqualitaet", "Yin-Yang Spektrum"};
    QCOMPARE(names, expected);

    const QList<AnalysePresetListEntry> shown =
        uniqueAnalysePresetEntries(listAnalysePresets(folder), builtinAnalysePresetFileNames());
    // Index 7 is "Default" in the list above. The name alone would not tell which of the two files
    // won, so the path is checked.
    QCOMPARE(QFileInfo(shown.at(7).filePath).fileName(), QStringLiteral("Default.json"));
    QCOMPARE(shown.at(7).colorSystemFilePath, symbolFarbSystemeFolder() + QStringLiteral("/Ampel.json"));
    QCOMPARE(QFileInfo(shown.last().filePath).fileName(), QStringLiteral("Yin-Yang_Spektrum.json"));
}

void TestPresetStore::installKeepsCopiesUnlessRestoring()
{
    const QString folder = analysePresetFolder();
    QVERIFY(installBuiltinAnalysePresets(folder, false));
    const QString builtin = builtinAnalysePresetFolder() + QLatin1Char('/');
    const QString aura = folder + QStringLiteral("/Aura_Zustand.json");
    const QString standard = folder + QStringLiteral("/Default.json");
    // Written without json(), so the single quotes stay in the file. The checks below compare
    // bytes and do not read a preset from it.
    writeBytes(aura, "{'name': 'geaendert'}");
    writeBytes(standard, "{'name': 'eigener Default'}");

    QString error = QStringLiteral("stale");
    // An existing copy counts as success: the call returns true and clears the error, and the
    // user's text is still found in Default.json at the check further down.
    QVERIFY(installBuiltinPreset(builtin + QStringLiteral("Default.json"), QStringLiteral("Default.json"), folder, &error));
    QVERIFY(error.isEmpty());
    QVERIFY(installBuiltinAnalysePresets(folder, false));
    QCOMPARE(readBytes(aura), QByteArray("{'name': 'geaendert'}"));

    // The first filling of the list in a run restores the twelve shipped presets only.
    QVERIFY(installBuiltinAnalysePresets(folder, true));
    // Aura_Zustand.json is among the presets that are restored and gets its built-in bytes back;
    // Default.json is not and keeps the user's text even with restoring on.
    QCOMPARE(readBytes(aura), readBytes(builtin + QStringLiteral("Aura_Zustand.json")));
    QCOMPARE(readBytes(standard), QByteArray("{'name': 'eigener Default'}"));
    QCOMPARE(shippedStateAnalysePresetFileNames().size(), 12);

    // The first call answers true and the next one false. Another call placed ahead of this line
    // would use up the first answer.
    QVERIFY(takeFirstAnalysePresetListFilling());
    QVERIFY(!takeFirstAnalysePresetListFilling());

    // A missing source has to fail with a message and must not leave an empty target behind.
    QVERIFY(!installBuiltinPreset(builtin + QStringLiteral("fehlt.json"), QStringLiteral("fehlt.json"), folder, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(folder + QStringLiteral("/fehlt.json")));
}

// Each start of the program restores the shipped presets; one that holds the shipped bytes
// already is not written again (its inode and modification time stay).
void TestPresetStore::restoringWritesOnlyChangedPresets()
{
    const QString folder = analysePresetFolder();
    QVERIFY(installBuiltinAnalysePresets(folder, true));
    const QMap<QString, FileStamp> installed = fileStamps(folder);
    // Makes sure that the map really holds presets; two empty maps would be equal too and prove
    // nothing.
    QVERIFY(installed.contains(QStringLiteral("Aura_Zustand.json")));
    QVERIFY(installBuiltinAnalysePresets(folder, true));
    QCOMPARE(fileStamps(folder), installed);

    const QString aura = folder + QStringLiteral("/Aura_Zustand.json");
    writeBytes(aura, "{'name': 'geaendert'}");
    // Taken after the edit, so that any difference found later comes from the restoring alone.
    const QMap<QString, FileStamp> edited = fileStamps(folder);
    QVERIFY(installBuiltinAnalysePresets(folder, true));
    QCOMPARE(readBytes(aura), readBytes(builtinAnalysePresetFolder() + QStringLiteral("/Aura_Zustand.json")));
    QMap<QString, FileStamp> restored = fileStamps(folder);
    // take() returns the stamp and removes it from the map. What remains can then be compared with
    // the other files, which must not have been touched.
    QVERIFY(restored.take(QStringLiteral("Aura_Zustand.json")) != edited.value(QStringLiteral("Aura_Zustand.json")));
    QMap<QString, FileStamp> others = edited;
    others.remove(QStringLiteral("Aura_Zustand.json"));
    QCOMPARE(restored, others);
}

void TestPresetStore::presetPool_data()
{
    QTest::addColumn<int>("firstCount");
    QTest::addColumn<int>("resultsPerDatabase");

    // The count is limited to 1 to 99: 250 becomes 99, 0 and -4 become 1, and 12 stays.
    QTest::newRow("250") << 250 << 99;
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("-4") << -4 << 1;
    QTest::newRow("12") << 12 << 12;
}

void TestPresetStore::presetPool()
{
    QFETCH(int, firstCount);
    QFETCH(int, resultsPerDatabase);

    const QString present = AppPaths::folder(AppPaths::Folder::Databases) + QStringLiteral("/Organe.pro");
    // A short text is enough, since the pool does not need a readable database to count a file as
    // present.
    writeBytes(present, "SQLite format 3");
    AnalysePreset preset;
    preset.dbRegionTargetCount = 5;
    // The count of the first entry decides for all. In the row "12" each of the three entries ends
    // up with 12, and the stored 40 and 3 are ignored.
    preset.dbDatabases = {{present, QStringLiteral("Organe"), firstCount},
                          {QStringLiteral("/nirgends/Fehlt.pro"), QStringLiteral("Fehlt"), 40},
                          {QStringLiteral("/nirgends/OhneName.pro"), QString(), 3}};
    const AnalysePresetPool pool = analysePresetPool(preset);
    QVERIFY(pool.replacesPool);
    QCOMPARE(pool.resultsPerDatabase, resultsPerDatabase);
    QCOMPARE(pool.regionTargetCount, 5);
    QCOMPARE(pool.pool.size(), 3);
    for (const DbLayerPoolEntry &entry : pool.pool)
        QCOMPARE(entry.resultCount, resultsPerDatabase);
    // A database that cannot be found stays in the pool at its place; it is only reported in
    // addition.
    QCOMPARE(pool.pool.at(1).path, QStringLiteral("/nirgends/Fehlt.pro"));
    // The report uses the entry's name, or its path when the name is empty.
    QCOMPARE(pool.missingNames, QStringList({QStringLiteral("Fehlt"), QStringLiteral("/nirgends/OhneName.pro")}));

    // A preset without databases does not ask for the pool to be replaced.
    QVERIFY(!analysePresetPool(AnalysePreset()).replacesPool);
}

void TestPresetStore::poolDatabasesMustBeProFiles()
{
    const QString folder = AppPaths::folder(AppPaths::Folder::Databases);
    writeBytes(folder + QStringLiteral("/Gross.PRO"), "x");
    writeBytes(folder + QStringLiteral("/Notiz.txt"), "x");
    // A folder with the right ending, to show that the name alone is not enough. Gross.PRO above
    // shows that the case of the ending does not matter.
    QDir().mkpath(folder + QStringLiteral("/Ordner.pro"));

    QVERIFY(isUsablePoolDatabase(folder + QStringLiteral("/Gross.PRO")));
    QVERIFY(!isUsablePoolDatabase(folder + QStringLiteral("/Notiz.txt")));
    QVERIFY(!isUsablePoolDatabase(folder + QStringLiteral("/Ordner.pro")));
    QVERIFY(!isUsablePoolDatabase(folder + QStringLiteral("/Fehlt.pro")));
    QVERIFY(!isUsablePoolDatabase(QString()));
    // Opening a missing file with SQLite creates it by default, so this makes sure that the mere
    // question leaves no empty database behind.
    QVERIFY(!QFile::exists(folder + QStringLiteral("/Fehlt.pro")));
}

QIVO_TEST_MAIN(TestPresetStore)
#include "tst_presetstore.moc"
