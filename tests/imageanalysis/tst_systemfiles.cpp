// Colour and symbol system files: reading and writing, the systems folder with its listing,
// stored paths, installing and splitting files, the pictures of symbol steps, and the built-in
// palettes and systems of the resources.
#include "FifoProbe.h"
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "app/core/DataFilePath.h"
#include "capture/core/DeviceFile.h"
#include "imageanalysis/SymbolPixmap.h"
#include "imageanalysis/core/AnalysePresetStore.h"
#include "imageanalysis/core/RadbildFile.h"
#include "imageanalysis/core/SystemFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <iterator>
#include <memory>

namespace {

// A file that cannot be opened reads as an empty array, exactly like a file of no bytes. Two equal
// results therefore do not prove that either file exists.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders first and replaces whatever the file held. The QVERIFY inside only
// leaves this helper when it fails: the failure is recorded, but the calling test runs on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The picture is encoded in memory, so no test needs a picture file on disk. Callers that store
// the result in a symbol step turn it into base64 themselves.
QByteArray pngBytes(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The colour the analysis view gives a percent: the first step, in list order, that holds it.
QColor firstStepColour(const QList<ColorSystemEntry> &steps, double percent)
{
    // Both bounds count as inside, so a bound shared by two steps belongs to the earlier one: with
    // steps 0..50 and 50..100, a percent of 50 gives the colour of the first.
    for (const ColorSystemEntry &step : steps) {
        if (step.von <= percent && percent <= step.bis)
            return step.color;
    }
    // A percent that no step holds gives an invalid colour. Its name() is "#000000", so a
    // comparison by name still fails visibly unless black was expected.
    return QColor();
}

// JSON written with single quotes for legibility.
QByteArray json(QByteArray text)
{
    // Every single quote is replaced, also one inside a value, so the test texts must not contain
    // an apostrophe. The text is taken by value and the caller's array stays as it was.
    return text.replace('\'', '"');
}

// A combined file of the old form: both step lists in one file.
QByteArray combinedSystem(const char *name)
{
    // The text is parsed and written out again, which gives the same bytes for the same name each
    // time. The tests rely on that when they compare a backup byte for byte with a second call.
    // The name goes into the JSON unescaped, so it must hold no quotes or backslashes.
    return QJsonDocument::fromJson(json(QByteArray("{'type': 'color', 'harmonizeTargetNorm': 50, "
                                                   "'colorEntries': [{'von': 0, 'bis': 100, 'color': '#112233', "
                                                   "'description': 'Alles'}], 'symbolEntries': [{'von': 0, "
                                                   "'bis': 100, 'imagePath': ':/symbols/bildanalyse/optimal.svg'}], "
                                                   "'name': '")
                                        + name + "'}"))
        .toJson();
}

// Ends with a slash, so file names are appended directly. Where a folder without it is wanted, the
// last character is chopped off.
const QString kPalettes = QStringLiteral(":/symbols/bildanalyse/palettes/");

} // namespace

// Most tests put files into the systems folder, call one function of the reader, writer, listing
// or splitter, and then compare both the returned value and what is left on disk. Tests with a
// twin ending in _data run once for each row of that twin.
class TestSystemFiles : public QObject
{
    Q_OBJECT

private:
    // Asking for the folder also creates it, as folderIsCreated() checks. Tests can therefore hand
    // a path built from it to the writer without making the folder first.
    QString folder() const { return symbolFarbSystemeFolder(); }

private slots:
    // Runs before each test function and again before each data row, so no file of one row can be
    // seen by the next. folderIsCreated() depends on this, because it expects the systems folder
    // to be absent at its start.
    void init() { TestHome::reset(); }

    // --- Reading -----------------------------------------------------------------------------

    void readRules_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("norm");
        QTest::addColumn<int>("colorSteps");
        QTest::addColumn<int>("symbolSteps");

        QTest::newRow("empty object") << QByteArray("{}") << "" << "color" << 100.0 << 0 << 0;
        QTest::newRow("array counts as empty object") << json("[1, 2]") << "" << "color" << 100.0 << 0 << 0;
        // The norm is limited to 0..100 on reading: 150 becomes 100, and -5 in the next row
        // becomes 0. A value that is no number takes the default of 100 instead.
        QTest::newRow("norm 150") << json("{'harmonizeTargetNorm': 150}") << "" << "color" << 100.0 << 0 << 0;
        QTest::newRow("norm -5") << json("{'harmonizeTargetNorm': -5}") << "" << "color" << 0.0 << 0 << 0;
        QTest::newRow("norm as text") << json("{'harmonizeTargetNorm': 'x'}") << "" << "color" << 100.0 << 0 << 0;
        QTest::newRow("name not a text") << json("{'name': 5, 'type': 7}") << "" << "color" << 100.0 << 0 << 0;
        // Both elements count, the empty object and the bare number 3, hence two symbol steps.
        // Without a "type" the presence of symbol steps alone makes this a symbol system.
        QTest::newRow("symbols without type read as symbol")
            << json("{'name': 'S', 'symbolEntries': [{}, 3]}") << "S" << "symbol" << 100.0 << 0 << 2;
        // The reader passes the type text on as written, without matching its case. The folder
        // listing behaves differently: in listingReadsHeadersOnly() the same "Symbol" is reported
        // as "color".
        QTest::newRow("capital Symbol is kept")
            << json("{'type': 'Symbol'}") << "" << "Symbol" << 100.0 << 0 << 0;
        // Symbol steps win over a stated colour type only while there are no colour steps. With
        // both lists filled, as in the next row, the type stays "color" and both lists are kept,
        // which is the form that the splitting works on.
        QTest::newRow("symbols override a colour type")
            << json("{'type': 'color', 'symbolEntries': [{}]}") << "" << "symbol" << 100.0 << 0 << 1;
        QTest::newRow("combined file keeps both")
            << json("{'type': 'color', 'colorEntries': [{}], 'symbolEntries': [{}]}") << "" << "color"
            << 100.0 << 1 << 1;
        // A step list of the wrong JSON type counts as empty and does not spoil the rest: the norm
        // of 50 in the same object is still read.
        QTest::newRow("step list not an array")
            << json("{'colorEntries': {'von': 1}, 'harmonizeTargetNorm': 50}") << "" << "color" << 50.0
            << 0 << 0;
    }

    void readRules()
    {
        QFETCH(QByteArray, bytes);
        // The text starts out filled, so the check below proves that a successful read clears it
        // and does not merely leave it alone.
        QString error = QStringLiteral("stale");
        const SavedSystem system = parseSystemFile(bytes, &error);
        QCOMPARE(error, QString());
        QTEST(system.name, "name");
        QTEST(system.type, "type");
        QTEST(system.harmonizeTargetNorm, "norm");
        QTEST(int(system.colorEntries.size()), "colorSteps");
        QTEST(int(system.symbolEntries.size()), "symbolSteps");
    }

    void stepFields()
    {
        const SavedSystem system = parseSystemFile(json(
            "{'colorEntries': [{'von': 10, 'bis': 20, 'color': '#ABCDEF', 'description': 'a'}, "
            "{'color': ''}, {'color': 'keinefarbe'}, {'color': 'teal'}, {'von': '1', 'bis': null}, 5], "
            "'symbolEntries': [{'von': 1, 'bis': 2, 'imagePath': 'p.svg', 'imageData': 'QUJD', 'description': 's'}, "
            "{'imagePath': 3, 'imageData': ''}]}"));
        // Elements that are unusable are kept as default steps and not dropped, so five objects
        // and the number 5 give six steps, and each step keeps its index in the file.
        QCOMPARE(system.colorEntries.size(), 6);
        QCOMPARE(system.colorEntries[0], (ColorSystemEntry{10, 20, QColor(0xab, 0xcd, 0xef), QStringLiteral("a")}));
        QCOMPARE(system.colorEntries[1].color, QColor(0, 255, 0));  // empty text keeps the green
        QVERIFY(!system.colorEntries[2].color.isValid());           // an unknown name does not
        QCOMPARE(system.colorEntries[3].color, QColor(0, 128, 128));
        QCOMPARE(system.colorEntries[4], ColorSystemEntry());       // wrong types take defaults
        QCOMPARE(system.colorEntries[5], ColorSystemEntry());       // so does a non-object
        // The embedded picture stays the base64 text of the file. It is not decoded on reading,
        // and symbolEntryPixmap() gets it in this form.
        QCOMPARE(system.symbolEntries[0],
                 (SymbolSystemEntry{1, 2, QStringLiteral("p.svg"), "QUJD", QStringLiteral("s")}));
        // A path that is a number and an empty picture text both fall back to the defaults, so the
        // whole step equals an untouched one.
        QCOMPARE(system.symbolEntries[1], SymbolSystemEntry());
    }

    // Whatever the bytes, the reader returns: garbage gives the parser's text and an empty type.
    void garbageGivesErrorText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut object") << json("{'name': 'A', 'colorEntries': [{'von': ");
        // The length is passed explicitly because the first byte is zero: taken as a C string, the
        // array would be empty and this row would repeat the one named "empty".
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe\x89PNG\r\n\x1a\n", 11);
        // One hundred thousand open brackets would exhaust the stack of a reader that recursed
        // without a limit. An error text is expected here as for any other broken input.
        QTest::newRow("deep nesting") << QByteArray(100000, '[');
        // A complete object followed by other text is refused as a whole; the valid part in front
        // is not taken.
        QTest::newRow("trailing garbage") << QByteArray("{} x");
    }

    void garbageGivesErrorText()
    {
        QFETCH(QByteArray, bytes);
        QString error;
        const SavedSystem system = parseSystemFile(bytes, &error);
        QVERIFY(!error.isEmpty());
        // Compared with an untouched system, so nothing read before the error may leak out. In the
        // row "cut object" the name "A" has already been passed when the text ends, yet the result
        // must have no name.
        QCOMPARE(system, SavedSystem());

        // The same bytes now go through a file, to show that loading and listing treat them as
        // parsing does. The listing has only this one file to look at, so its result must be
        // empty.
        const QString path = folder() + QStringLiteral("/garbage.json");
        writeBytes(path, bytes);
        QCOMPARE(loadSystemFile(path, &error), SavedSystem());
        QVERIFY(!error.isEmpty());
        // Passed over, and named with its reason.
        QCOMPARE(listSavedSystems(&error), QList<SavedSystemInfo>());
        QVERIFY2(error.startsWith(QStringLiteral("Die Datei „garbage.json“ wird nicht gelesen: ")), qPrintable(error));
    }

    void mangledFilesNeverCrash()
    {
        const QByteArray original = readBytes(kPalettes + QStringLiteral("Engel_Daemonen.json"));
        QVERIFY(!original.isEmpty());
        // The fixed seed makes the sequence of damaged files the same in each run, so a failing
        // round can be repeated.
        QRandomGenerator random(28);
        for (int round = 0; round < 2000; ++round) {
            // The upper limit of bounded() is exclusive. Adding one lets the cut length run from 0
            // to the full size, so the uncut file can occur too.
            QByteArray bytes = original.left(int(random.bounded(original.size() + 1)));
            // Zero to three bytes are overwritten at random places. The check for emptiness is
            // needed because a cut to length 0 leaves no byte that could be indexed.
            for (int flips = int(random.bounded(4)); flips > 0 && !bytes.isEmpty(); --flips)
                bytes[int(random.bounded(bytes.size()))] = char(random.bounded(256));
            QString error;
            const SavedSystem system = parseSystemFile(bytes, &error);
            // A round may end in either of two ways: an error with an untouched system, or no
            // error with whatever steps survived. Damage that leaves valid JSON is no failure.
            if (!error.isEmpty())
                QCOMPARE(system, SavedSystem());
            // Rounds 0, 10, 20 and so on, 200 of the 2000, also draw the pictures of the damaged
            // steps. The result is dropped, since a null pixmap is acceptable and only getting
            // through counts.
            if (round % 10 == 0) {
                for (const SymbolSystemEntry &entry : system.symbolEntries)
                    symbolEntryPixmap(entry, QSize(16, 16));
            }
        }
    }

    // The empty type tells a failed load from a readable file without content: "{}" gives the type
    // "color", as the first row of readRules_data() shows. The norm is 100 in both cases.
    void missingFileGivesFileError()
    {
        QString error;
        const SavedSystem system = loadSystemFile(folder() + QStringLiteral("/fehlt.json"), &error);
        QVERIFY(!error.isEmpty());
        QCOMPARE(system.type, QString());
        QCOMPARE(system.harmonizeTargetNorm, 100.0);
    }

    // The data files read whole (templates, presets, colour and symbol systems, the device
    // register): a FIFO in place of one is never opened, a file at its kind's limit never read
    // (a sparse file of no disk space); the reason names the file. Lists pass such a file over.
    void dataFilesPastTheRuleAreNotRead_data()
    {
        // Four kinds with two obstacles each, and one row for splitting, make nine rows. The
        // column "kind" selects both the path and the reader in the test.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("fifo");
        for (const char *kind : {"template", "preset", "system", "device"}) {
            QTest::addRow("%s: FIFO", kind) << QString::fromLatin1(kind) << true;
            QTest::addRow("%s: at the limit", kind) << QString::fromLatin1(kind) << false;
        }
        QTest::newRow("system split onto a FIFO") << QStringLiteral("split") << true;
    }
    // Runs in three stages: choose the path and size limit of the kind, put a FIFO or an oversized
    // file there, then call the reader of that kind. Adding a kind means extending both chains of
    // conditions, as the last branch of each takes every unknown kind for "split".
    void dataFilesPastTheRuleAreNotRead()
    {
        QFETCH(QString, kind);
        QFETCH(bool, fifo);
        QString path;
        // Holds for every kind but the template, which has a limit of its own and replaces this
        // value in its branch.
        qint64 limit = DataFilePath::kSettingsFileSizeLimit;
        if (kind == QLatin1String("template")) {
            path = TestHome::dataFolder() + QStringLiteral("/Radionikbilder/Feind.glimora");
            limit = DataFilePath::kTemplateSizeLimit;
        } else if (kind == QLatin1String("preset")) {
            path = analysePresetFolder() + QStringLiteral("/Feind.json");
        } else if (kind == QLatin1String("system")) {
            path = folder() + QStringLiteral("/Feind.json");
        } else if (kind == QLatin1String("device")) {
            path = DeviceFile::filePath();
        } else {
            // Here the obstacle is not the file being read but the target of its colour half. The
            // combined file itself is sound, so the split gets as far as finding the name
            // Alt_Farbe.json taken.
            writeBytes(folder() + QStringLiteral("/Alt.json"), combinedSystem("Alt"));
            path = folder() + QStringLiteral("/Alt_Farbe.json");
        }
        // A FIFO can only be made in a folder that exists. writeBytes() would create the folder
        // itself, but the FIFO rows do not pass through it.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        // Declared outside the condition so that the probe lives until the end of the test, where
        // it is asked whether anyone opened the FIFO. In the other rows it stays null.
        std::unique_ptr<FifoProbe> probe;
        if (fifo) {
            probe = std::make_unique<FifoProbe>(path);
            QVERIFY(probe->isValid());
        } else {
            writeBytes(path, "{\"name\": \"Feind\", \"type\": \"color\", \"version\": 12}");
            // Lengthens the file to exactly the limit and not one byte more. Its refusal shows
            // that the limit itself is already too large and that only smaller files are read.
            QVERIFY(QFile::resize(path, limit));
        }

        QString error;
        if (kind == QLatin1String("template")) {
            RadbildData data;
            QVERIFY(!loadRadbildFile(path, data, &error));
        } else if (kind == QLatin1String("preset")) {
            loadAnalysePresetFile(path, &error);
            QVERIFY(listAnalysePresets(analysePresetFolder()).isEmpty());
        } else if (kind == QLatin1String("system")) {
            loadSystemFile(path, &error);
            QVERIFY(listSavedSystems(folder()).isEmpty());
        } else if (kind == QLatin1String("device")) {
            QList<SingleDeviceStruct> devices;
            QVERIFY(!DeviceFile::read(path, &devices, &error));
            QVERIFY(devices.isEmpty());
        } else {
            // Nothing is counted as split, because the colour half has no free name. The message
            // says that the file already exists, not that it is not read, which is why this kind
            // is left out of the common check below.
            QCOMPARE(migrateLegacySystemFiles(&error), 0);
            QVERIFY2(error.contains(QStringLiteral("Alt_Farbe.json existiert bereits")), qPrintable(error));
        }
        if (kind != QLatin1String("split"))
            QVERIFY2(error.contains(QStringLiteral("wird nicht gelesen")) && error.contains(QFileInfo(path).fileName()),
                     qPrintable(error));
        // Must come after all readers and listings have run, since the probe can only report
        // openings that have happened by then.
        if (probe)
            QVERIFY(!probe->wasOpened());
    }

    // --- Writing -----------------------------------------------------------------------------

    void writtenSystemReadsBackEqual_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("color") << QStringLiteral("color");
        QTest::newRow("symbol") << QStringLiteral("symbol");
    }

    // The umlaut in the name, the fractional bound 33.33, the empty description and the step
    // without a picture are the values most easily lost on the way through JSON. All have to come
    // back equal.
    void writtenSystemReadsBackEqual()
    {
        QFETCH(QString, type);
        SavedSystem system;
        system.name = QStringLiteral("Mein System ä");
        system.type = type;
        system.harmonizeTargetNorm = 50;
        if (type == QLatin1String("color")) {
            system.colorEntries = {{0, 33.33, QColor(QStringLiteral("#ef4444")), QStringLiteral("Tief")},
                                   {33.33, 100, QColor(1, 2, 3), QString()}};
        } else {
            system.symbolEntries = {{0, 50, QStringLiteral(":/symbols/bildanalyse/optimal.svg"),
                                     pngBytes(QSize(3, 2)).toBase64(), QStringLiteral("Gut")},
                                    {50, 100, QString(), QByteArray(), QString()}};
        }
        const QString path = folder() + QStringLiteral("/Mein.json");
        QString error = QStringLiteral("stale");
        QVERIFY(saveSystemFile(path, system.name, system.type, system.colorEntries, system.symbolEntries,
                               system.harmonizeTargetNorm, &error));
        QCOMPARE(error, QString());
        // Whole systems can be compared because only the list that matches the type was filled.
        // The writer drops the other list, so a system with both filled would not read back equal.
        QCOMPARE(loadSystemFile(path, &error), system);
        QCOMPARE(error, QString());

        // Only the list of the system's kind is written, with the version and sorted keys.
        const QJsonObject object = QJsonDocument::fromJson(readBytes(path)).object();
        QCOMPARE(object.value("version").toInt(), 1);
        QCOMPARE(object.contains("colorEntries"), type == QLatin1String("color"));
        QCOMPARE(object.contains("symbolEntries"), type != QLatin1String("color"));
        // Pins the indented layout with four blanks, so that the files stay readable in a text
        // editor.
        QVERIFY(readBytes(path).startsWith("{\n    \""));
    }

    void writerRules()
    {
        // The alpha of 10 is there to be lost: the colour is written as "#ff0000", without
        // transparency, as the last check of this test shows.
        const QList<ColorSystemEntry> colors = {{0, 100, QColor(255, 0, 0, 10), QString()}};
        const QList<SymbolSystemEntry> symbols = {{0, 100, QString(), QByteArray(), QString()}};
        // A type that is not exactly "color" writes the symbol steps; the norm is clamped.
        QJsonObject object = systemToJson(QStringLiteral("N"), QStringLiteral("Color"), colors, symbols, 120);
        // A norm of 120 is written as 100, and further down -3 is written as 0. The writer keeps
        // the same range as the reader, so a stored norm does not change when it is read back.
        QCOMPARE(object.value("harmonizeTargetNorm").toDouble(), 100.0);
        QVERIFY(!object.contains("colorEntries"));
        // An empty picture and an empty description leave no key behind, while the path is written
        // even when it is empty. Comparing whole objects also catches any additional key.
        QCOMPARE(object.value("symbolEntries").toArray().first().toObject(),
                 (QJsonObject{{"von", 0}, {"bis", 100}, {"imagePath", ""}}));
        object = systemToJson(QStringLiteral("N"), QStringLiteral("color"), colors, symbols, -3);
        QCOMPARE(object.value("harmonizeTargetNorm").toDouble(), 0.0);
        QCOMPARE(object.value("colorEntries").toArray().first().toObject(),
                 (QJsonObject{{"von", 0}, {"bis", 100}, {"color", "#ff0000"}}));
    }

    void failedWriteKeepsOldFile()
    {
        const QString old = folder() + QStringLiteral("/Alt.json");
        QVERIFY(saveSystemFile(old, QStringLiteral("Alt"), QStringLiteral("color"), {ColorSystemEntry()}, {}, 100));
        const QByteArray before = readBytes(old);

        QString error;
        // Uses the existing file Alt.json as if it were a folder. Such a path cannot be created
        // whatever rights the user has, so the failure does not depend on file permissions.
        QVERIFY(!saveSystemFile(old + QStringLiteral("/Neu.json"), QStringLiteral("Neu"), QStringLiteral("color"),
                                {}, {}, 100, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readBytes(old), before);
        // Hidden files are included so that a temporary file left over from the failed write would
        // be noticed as well.
        QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"Alt.json"});
    }

    // --- The folder, stored paths, listing ---------------------------------------------------

    void folderIsCreated()
    {
        const QString expected = AppPaths::documentsLocation() + QStringLiteral("/Qivo/Symbol_Farb_Systeme");
        // Has to be checked before symbolFarbSystemeFolder() is called for the first time, as that
        // call creates the folder. Using folder() earlier in this test would make the check fail.
        QVERIFY(!QDir(expected).exists());
        QCOMPARE(symbolFarbSystemeFolder(), expected);
        QVERIFY(QDir(expected).exists());
    }

    void resolveStoredPaths_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");  // "<folder>" stands for the systems folder

        // Blanks are removed at both ends and also between the prefix and the name, so this
        // resolves like "builtin_palette:Ampel.json".
        QTest::newRow("palette with blanks") << " builtin_palette: Ampel.json " << "<folder>/Ampel.json";
        QTest::newRow("palette prefix alone") << "builtin_palette:" << "";
        QTest::newRow("empty") << "  " << "";
        // After the prefix only a plain file name is accepted. A parent step, a subfolder or ".."
        // gives an empty path, so that a stored text cannot point outside the systems folder.
        QTest::newRow("palette leaving the folder") << "builtin_palette:../../x.json" << "";
        // Outside Windows a backslash is an ordinary character in a file name, so it has to be
        // refused explicitly; a check for "/" alone would let this row through.
        QTest::newRow("palette with a Windows separator") << "builtin_palette:..\\x.json" << "";
        QTest::newRow("palette in a subfolder") << "builtin_palette:sub/x.json" << "";
        QTest::newRow("palette named ..") << "builtin_palette:.." << "";
        // A JSON file that is no longer at its stored place is looked for under its bare name in
        // the systems folder. The result is only a path: no Mein.json exists there in this test.
        QTest::newRow("missing json elsewhere") << "C:/alt/Mein.json" << "<folder>/Mein.json";
        // The name is cut at backslashes too, on every platform. The ending is recognised in any
        // case, and the spelling "JSON" is kept.
        QTest::newRow("missing json, Windows path") << "C:\\alt\\Mein.JSON" << "<folder>/Mein.JSON";
        QTest::newRow("missing other file") << "C:/alt/Mein.txt" << "C:/alt/Mein.txt";
        QTest::newRow("existing resource") << " :/symbols/Ampel.json" << ":/symbols/Ampel.json";
        // An existing file keeps its stored path, even though it ends in .json and lies outside
        // the systems folder. The path is returned as written, with the "/../" still in it.
        QTest::newRow("existing file") << "<folder>/../Eigen.json" << "<folder>/../Eigen.json";
    }

    void resolveStoredPaths()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        writeBytes(folder() + QStringLiteral("/../Eigen.json"), "{}");
        // The data function runs before init() of the individual rows, so the rows carry a
        // placeholder and the real folder is filled in only here, after the reset.
        stored.replace(QStringLiteral("<folder>"), folder());
        expected.replace(QStringLiteral("<folder>"), folder());
        QCOMPARE(resolveSystemPath(stored), expected);
    }

    void listingReadsHeadersOnly()
    {
        const QString dir = folder();
        // Three rules in one file: an empty name is replaced by the file name without its ending,
        // "Symbol" with a capital is listed as "color", and the norm of 150 is cut to 100.
        writeBytes(dir + "/c.json", json("{'name': '', 'type': 'Symbol', 'harmonizeTargetNorm': 150}"));
        writeBytes(dir + "/B.JSON", json("{'name': 'Bunt', 'type': 'symbol', 'harmonizeTargetNorm': 50}"));
        writeBytes(dir + "/a.json", json("{'name': 'Nur Symbole', 'symbolEntries': [{}]}"));
        writeBytes(dir + "/kaputt.json", "{");
        // This and the next two entries must not appear in the list or in the error text: another
        // ending, the ending .backup that splitting leaves behind, and a folder whose name ends in
        // .json.
        writeBytes(dir + "/notiz.txt", "{}");
        writeBytes(dir + "/d.json.backup", "{}");
        QDir().mkpath(dir + "/ordner.json");

        QString error = QStringLiteral("stale");
        const QList<SavedSystemInfo> systems = listSavedSystems(&error);
        QCOMPARE(error, QStringLiteral("Die Datei „kaputt.json“ wird nicht gelesen: die Datei ist kein gültiges JSON (Zeichen 2: "
                                       "ein Objekt ist nicht mit „}“ abgeschlossen)."));
        // Without a "type" key a file lists as colour even when it holds symbols only.
        const QList<SavedSystemInfo> expected = {
            {QDir(dir).absoluteFilePath("a.json"), "Nur Symbole", "color", 100},
            {QDir(dir).absoluteFilePath("B.JSON"), "Bunt", "symbol", 50},
            {QDir(dir).absoluteFilePath("c.json"), "c", "color", 100},
        };
        // The order is part of the check and ignores case: a.json, B.JSON, c.json. Sorting by
        // character code would put B.JSON first.
        QCOMPARE(systems, expected);
    }

    // --- Installing and splitting ------------------------------------------------------------

    void installCopiesOnlyMissingFiles()
    {
        const QString source = kPalettes + QStringLiteral("Ampel.json");
        const QString target = folder() + QStringLiteral("/Ampel.json");
        QString error = QStringLiteral("stale");
        QVERIFY(installSystemFile(source, QStringLiteral("Ampel.json"), &error));
        QCOMPARE(error, QString());
        QCOMPARE(readBytes(target), readBytes(source));

        // A file that is already there counts as success and keeps its content, even if that is no
        // valid system. A true result therefore does not mean that the target equals the source.
        writeBytes(target, "eigene Fassung");
        QVERIFY(installSystemFile(source, QStringLiteral("Ampel.json"), &error));
        QCOMPARE(readBytes(target), QByteArray("eigene Fassung"));

        QVERIFY(!installSystemFile(QStringLiteral(":/symbols/fehlt.json"), QStringLiteral("Fehlt.json"), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFileInfo::exists(folder() + QStringLiteral("/Fehlt.json")));

        // An unwritable folder: nothing is written, not even part of the file.
        const QString blocked = folder() + QStringLiteral("/Ampel.json/unten");
        // Cleared because the failure before left a text in it; otherwise the check for a message
        // would pass without this call having written one.
        error.clear();
        // This overload takes the target folder as an argument. The folder given lies below the
        // file Ampel.json, so it can never be created.
        QVERIFY(!installSystemFile(source, QStringLiteral("Ampel.json"), blocked, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"Ampel.json"});
    }

    void combinedFileIsSplitOnce()
    {
        const QString dir = folder();
        writeBytes(dir + "/Alt.json", combinedSystem("Alt"));
        // Holds colour steps only, so it is not a combined file. It must be neither counted nor
        // renamed.
        writeBytes(dir + "/Nur.json", json("{'name': 'Nur', 'colorEntries': [{}]}"));

        QString error = QStringLiteral("stale");
        // The return value counts the combined files that were split completely, not the files
        // written: one file split into two halves gives 1.
        QCOMPARE(migrateLegacySystemFiles(&error), 1);
        QCOMPARE(error, QString());
        // The original is renamed and not deleted. With the ending .backup it is no longer taken
        // for a system file, which is why the second run at the end of this test finds nothing to
        // do.
        QCOMPARE(QDir(dir).entryList(QDir::Files),
                 (QStringList{"Alt.json.backup", "Alt_Farbe.json", "Alt_Symbol.json", "Nur.json"}));
        QCOMPARE(readBytes(dir + "/Alt.json.backup"), combinedSystem("Alt"));

        const SavedSystem original = parseSystemFile(combinedSystem("Alt"));
        SavedSystem colours = loadSystemFile(dir + "/Alt_Farbe.json");
        QCOMPARE(colours.name, QStringLiteral("Alt (Farbe)"));
        QCOMPARE(colours.type, QStringLiteral("color"));
        // The norm of 50 of the combined file is carried over; the default of 100 here would mean
        // that it was lost in the split.
        QCOMPARE(colours.harmonizeTargetNorm, 50.0);
        QCOMPARE(colours.colorEntries, original.colorEntries);
        QVERIFY(colours.symbolEntries.isEmpty());
        SavedSystem symbols = loadSystemFile(dir + "/Alt_Symbol.json");
        QCOMPARE(symbols.name, QStringLiteral("Alt (Symbol)"));
        QCOMPARE(symbols.type, QStringLiteral("symbol"));
        QCOMPARE(symbols.symbolEntries, original.symbolEntries);
        QVERIFY(symbols.colorEntries.isEmpty());

        QCOMPARE(migrateLegacySystemFiles(&error), 0);
        QCOMPARE(error, QString());
    }

    void splitNeverOverwrites()
    {
        const QString dir = folder();
        // The user's own file of a split name stays, and so does the combined file.
        writeBytes(dir + "/Alt.json", combinedSystem("Alt"));
        writeBytes(dir + "/Alt_Farbe.json", "eigen");
        QString error;
        QCOMPARE(migrateLegacySystemFiles(&error), 0);
        // The message names the combined file first and then the half that failed, here the colour
        // half.
        QVERIFY2(error.startsWith(QStringLiteral("Fehler beim Migrieren von Alt.json: Farbe: ")), qPrintable(error));
        QCOMPARE(readBytes(dir + "/Alt_Farbe.json"), QByteArray("eigen"));
        QVERIFY(QFileInfo::exists(dir + "/Alt.json"));
        // Clears both names for the next part. The return values are not looked at, so it does not
        // matter whether the symbol half was written in the run before.
        QFile::remove(dir + "/Alt_Farbe.json");
        QFile::remove(dir + "/Alt_Symbol.json");

        // A rename that fails is not counted and is named; the existing backup stays. Once the
        // way is free, the split finishes with the files it wrote before.
        writeBytes(dir + "/Alt.json.backup", "alte Sicherung");
        // A second combined file in the same run shows that a failure does not stop the others:
        // Alt.json stays because its backup name is taken, while Zwei.json is split, which makes
        // the count 1.
        writeBytes(dir + "/Zwei.json", combinedSystem("Zwei"));
        QCOMPARE(migrateLegacySystemFiles(&error), 1);
        QVERIFY2(error.contains(QStringLiteral("Alt.json")) && !error.contains('\n'), qPrintable(error));
        QCOMPARE(readBytes(dir + "/Alt.json.backup"), QByteArray("alte Sicherung"));
        QVERIFY(QFileInfo::exists(dir + "/Alt.json"));
        QVERIFY(QFileInfo::exists(dir + "/Zwei.json.backup"));

        // The halves of Alt.json are still there from the run before. They hold what the split
        // would write, so they are accepted, unlike the foreign content "eigen" at the start of
        // this test.
        QFile::remove(dir + "/Alt.json.backup");
        QCOMPARE(migrateLegacySystemFiles(&error), 1);
        QCOMPARE(error, QString());
        QCOMPARE(readBytes(dir + "/Alt.json.backup"), combinedSystem("Alt"));
    }

    // --- Pictures of symbol steps ------------------------------------------------------------

    void symbolPictures()
    {
        const QString svgPath = QStringLiteral(":/symbols/bildanalyse/optimal.svg");
        const QByteArray png = pngBytes(QSize(7, 5));

        // An embedded picture keeps its own size.
        QCOMPARE(symbolEntryPixmap({0, 100, QString(), png.toBase64(), QString()}, QSize(40, 40)).size(),
                 QSize(7, 5));
        // A damaged embedded picture gives nothing, even with a good path.
        QVERIFY(symbolEntryPixmap({0, 100, svgPath, "!!!!", QString()}, QSize(40, 40)).isNull());
        // With no embedded picture the path is used. Together with the check before, this shows
        // that the path is a substitute for a missing picture only, not for a damaged one.
        QVERIFY(!symbolEntryPixmap({0, 100, svgPath, QByteArray(), QString()}, QSize(40, 40)).isNull());
        QVERIFY(symbolEntryPixmap({0, 100, QStringLiteral("/nirgends.svg"), QByteArray(), QString()},
                                  QSize(40, 40)).isNull());
        QVERIFY(symbolEntryPixmap(SymbolSystemEntry(), QSize(40, 40)).isNull());

        // The SVG renderer stretches the drawing over the requested size.
        const QPixmap drawn = renderSvgPixmap(readBytes(svgPath), QSize(30, 20));
        // The requested size is deliberately not square, so a renderer that kept the proportions
        // of the drawing and returned a smaller picture would be noticed.
        QCOMPARE(drawn.size(), QSize(30, 20));
        // The middle is fully opaque and the corner fully transparent: the drawing lies on a clear
        // background and not on a filled one.
        QCOMPARE(drawn.toImage().pixelColor(15, 10).alpha(), 255);
        QCOMPARE(drawn.toImage().pixelColor(0, 0).alpha(), 0);
        // Broken SVG text and data of another picture format both give a null pixmap, not an empty
        // one of the requested size.
        QVERIFY(renderSvgPixmap("<svg", QSize(30, 20)).isNull());
        QVERIFY(renderSvgPixmap(png, QSize(30, 20)).isNull());
    }

    // --- Built-in systems --------------------------------------------------------------------

    void builtinSystems_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("steps");
        QTest::addColumn<double>("norm");

        // One line for each palette file: the file name without ending, the name stored in it,
        // whether it holds colours, the number of its steps and its norm. File name and stored
        // name can differ, as with Bildanalyse_Zustand, which is called "Bio-Feedback Score".
        const struct { const char *file, *name; bool colour; int steps; double norm; } palettes[] = {
            {"6-Farben", "6-Farben", true, 6, 100}, {"Ampel", "Ampel", true, 3, 100},
            {"Aura_Zustand", "Aura Zustand", true, 6, 100},
            {"Bildanalyse_Zustand", "Bio-Feedback Score", false, 6, 100},
            {"Bioenergetik_Heatmap", "Bioenergetik Heatmap", true, 10, 50},
            {"Blockadegrad_Farben", "Blockadegrad", true, 7, 100}, {"Bodenqualitaet", "Bodenqualitaet", true, 6, 100},
            {"Chakra_Zustand", "Chakra Zustand", true, 7, 100},
            {"Datenvisualisierung", "Datenvisualisierung", true, 6, 100},
            {"Dringlichkeit_Farben", "Dringlichkeit", true, 7, 100}, {"Elektrosmog", "Elektrosmog", true, 5, 100},
            {"Elementar_Balance", "Elementar Balance", true, 5, 50},
            {"Emotionale_Balance", "Emotionale Balance", true, 7, 100},
            {"Engel_Daemonen", "Engel & Daemonen", false, 5, 100},
            {"Feminine_Warning", "Feminine Warning", true, 6, 100},
            {"Geopathische_Belastung", "Geopathische Belastung", true, 6, 100},
            {"Geschaeftspotenzial", "Geschaeftspotenzial", false, 7, 100},
            {"Gewebe_Zustand", "Gewebe Zustand", true, 7, 100}, {"Halvorn_Zeichen", "Halvorn-Zeichen", false, 8, 100},
            {"Handlungsempfehlung_Farben", "Handlungsempfehlung", true, 7, 100},
            {"Koerpertemperatur_Energetik", "Koerpertemperatur Energetik", true, 5, 50},
            {"Lebensmittel_Vertraeglichkeit", "Lebensmittel Vertraeglichkeit", true, 5, 100},
            {"Licht_Resonanz", "Licht & Resonanz", false, 6, 100},
            {"Meridian_Energie", "Meridian Energie", true, 5, 100},
            {"Nahrungs_Vitalenergie", "Nahrungs Vitalenergie", true, 5, 100},
            {"Organ_Vitalitaet", "Organ Vitalitaet", true, 6, 100},
            {"Pflanzenvitalitaet", "Pflanzenvitalitaet", true, 5, 100}, {"Potenzial_Farben", "Potenzial", true, 7, 100},
            {"qivo01", "qivo 01", true, 6, 100}, {"Raumenergie", "Raumenergie", true, 5, 100},
            {"Resonanz_Passung_Farben", "Resonanz Passung", true, 7, 100},
            {"Ressourcenfluss_Farben", "Ressourcenfluss", true, 7, 100},
            {"Risikobewertung", "Risikobewertung", true, 5, 100},
            {"Spirituelle_Entwicklung", "Spirituelle Entwicklung", true, 5, 100},
            {"Stabilitaet_Farben", "Stabilitaet", true, 7, 100}, {"Tessaly_Farben", "Tessaly Farben", true, 10, 100},
            {"Timing_Farben", "Timing", true, 7, 100}, {"Toxizitaet_5_Stufen", "Toxizitaet (5 Stufen)", true, 5, 100},
            {"Toxizitaet_7_Stufen", "Toxizitaet (7 Stufen)", true, 7, 100},
            {"Toxizitaet_Biochemisch", "Toxizitaet Biochemisch", true, 6, 100},
            {"Toxizitaet_Symbole_Eskalation", "Toxizitaet Symbole (Eskalation)", false, 7, 100},
            {"Toxizitaet_Symbole_GHS", "Toxizitaet Symbole (GHS)", false, 5, 100},
            {"Transformation_Farben", "Transformation", true, 7, 100},
            {"Wasserqualitaet", "Wasserqualitaet", true, 5, 100},
            {"Yin_Yang_Spektrum", "Yin-Yang-Spektrum", false, 5, 50},
        };
        QCOMPARE(std::size(palettes), size_t(45));
        // Compares the table with the resource folder itself. A palette added to or removed from
        // the resources without its line in the table fails here, so no palette goes untested.
        QCOMPARE(QDir(kPalettes).entryList(QDir::Files).size(), 45);
        for (const auto &palette : palettes) {
            QTest::newRow(palette.file) << kPalettes + QLatin1String(palette.file) + QStringLiteral(".json")
                                        << palette.name << (palette.colour ? "color" : "symbol") << palette.steps
                                        << palette.norm;
        }
        // The systems named "beside" are further copies at other resource paths, each tested on
        // its own because the copies can differ in content.
        const QString base = QStringLiteral(":/symbols/");
        QTest::newRow("Ampel beside") << base + "Ampel.json" << "Ampel" << "color" << 3 << 100.0;
        QTest::newRow("qivo01 beside") << base + "qivo01.json" << "qivo 01" << "color" << 6 << 100.0;
        QTest::newRow("Tessaly beside") << base + "tessaly/Tessaly_Farben.json" << "Tessaly Farben" << "color" << 10
                                        << 100.0;
        QTest::newRow("Zustand beside") << base + "bildanalyse/Bildanalyse_Zustand.json" << "Bio-Feedback Score"
                                        << "symbol" << 6 << 100.0;
        QTest::newRow("Feminine beside") << base + "bildanalyse/Feminine_Warning.json" << "Feminine Warning"
                                         << "color" << 6 << 100.0;
        QTest::newRow("Geschaeft beside") << base + "bildanalyse/business/Geschaeftspotenzial.json"
                                          << "Geschaeftspotenzial" << "symbol" << 7 << 100.0;
        // The stored name has an umlaut here, whereas the copy among the palettes spells it "Engel
        // & Daemonen".
        QTest::newRow("Engel beside") << base + "bildanalyse/gut_boese/Engel_Daemonen.json"
                                      << QStringLiteral("Engel & Dämonen") << "symbol" << 5 << 100.0;
        QTest::newRow("Licht beside") << base + "bildanalyse/licht_resonanz/Licht_Resonanz.json"
                                      << "Licht & Resonanz" << "symbol" << 6 << 100.0;
        QTest::newRow("Yin Yang beside") << base + "bildanalyse/yinyang/Yin_Yang_Spektrum.json"
                                         << "Yin-Yang-Spektrum" << "symbol" << 5 << 50.0;
        QTest::newRow("Stress-Wetter") << base + "bildanalyse/stress/Stress_Wetter.json" << "Stress-Wetter"
                                       << "symbol" << 7 << 100.0;
    }

    // Every built-in system reads cleanly, tiles 0..100 in ascending steps sharing their bounds,
    // describes its steps (all but "Feminine Warning") and has a picture for every symbol step.
    void builtinSystems()
    {
        QFETCH(QString, path);
        QFETCH(QString, type);
        QFETCH(int, steps);
        QString error;
        const SavedSystem system = loadSystemFile(path, &error);
        QCOMPARE(error, QString());
        QTEST(system.name, "name");
        QCOMPARE(system.type, type);
        QTEST(system.harmonizeTargetNorm, "norm");

        // Colour and symbol steps are gathered into one list so that the checks of bounds and
        // descriptions below serve both kinds.
        QList<QPair<double, double>> ranges;
        QStringList descriptions;
        for (const ColorSystemEntry &entry : system.colorEntries) {
            QVERIFY(entry.color.isValid());
            ranges.append({entry.von, entry.bis});
            descriptions.append(entry.description);
        }
        // Matches anywhere in the path, so it covers both copies of these four symbol systems.
        // They carry their pictures embedded; the other symbol systems refer to them by path only.
        const bool embeds = path.contains(QRegularExpression("Engel|Geschaeft|Licht|Yin"));
        for (const SymbolSystemEntry &entry : system.symbolEntries) {
            ranges.append({entry.von, entry.bis});
            descriptions.append(entry.description);
            // The path must exist even where the picture is embedded, as the embedded data is
            // compared with that very file below.
            QVERIFY2(QFileInfo::exists(entry.imagePath), qPrintable(entry.imagePath));
            QVERIFY(!symbolEntryPixmap(entry, QSize(32, 32)).isNull());
            if (embeds)
                QCOMPARE(QByteArray::fromBase64(entry.imageData), readBytes(entry.imagePath));
            else
                QVERIFY(entry.imageData.isEmpty());
        }
        // Has to stand before the calls of first() and last(), which need a list that is not
        // empty. QCOMPARE leaves the test when it fails, and every row expects at least three
        // steps.
        QCOMPARE(ranges.size(), steps);
        QCOMPARE(ranges.first().first, 0.0);
        QCOMPARE(ranges.last().second, 100.0);
        // Each step must have a width, and begin where the one before ends. After a step 50..66.67
        // the next must start at 66.67: a start at 67 would leave a gap in which a percent has no
        // step.
        for (int i = 0; i < ranges.size(); ++i) {
            QVERIFY(ranges[i].first < ranges[i].second);
            if (i > 0)
                QCOMPARE(ranges[i].first, ranges[i - 1].second);
        }
        // The Ampel file is compared by its full path, because only the copy directly under
        // :/symbols/ lacks descriptions; the one among the palettes has them. For the undescribed
        // files the loop below demands that every description is empty.
        const bool described = !path.contains("Feminine") && path != QLatin1String(":/symbols/Ampel.json");
        for (const QString &description : descriptions)
            QCOMPARE(!description.isEmpty(), described);
    }

    void builtinPalettesByValue()
    {
        // The second argument takes the place of the systems folder, so the stored form resolves
        // straight into the resources and no file has to be installed first.
        const SavedSystem ampel = loadSystemFile(resolveSystemPath("builtin_palette:Ampel.json", kPalettes.chopped(1)));
        // The values lie close to the first bound on either side: 33 still belongs to the first
        // step and 33.5 to the second. The 100 shows that the upper end of the last step counts as
        // inside.
        QCOMPARE(firstStepColour(ampel.colorEntries, 33).name(), QStringLiteral("#ef4444"));
        QCOMPARE(firstStepColour(ampel.colorEntries, 33.5).name(), QStringLiteral("#eab308"));
        QCOMPARE(firstStepColour(ampel.colorEntries, 100).name(), QStringLiteral("#22c55e"));

        // The third of five steps, 40..60, surrounds this system's norm of 50, so the balanced
        // state sits in the middle of the scale and not at its top.
        const SavedSystem heat = loadSystemFile(kPalettes + "Koerpertemperatur_Energetik.json");
        QCOMPARE(heat.colorEntries[2],
                 (ColorSystemEntry{40, 60, QColor(QStringLiteral("#48bb78")), QStringLiteral("Thermisch ausgeglichen")}));
        const SavedSystem state = loadSystemFile(kPalettes + "Bildanalyse_Zustand.json");
        // The fourth of six steps of equal width: 100 / 6 is about 16.67, so it runs from 50 to
        // 66.67. The bounds are stored rounded to two places.
        QCOMPARE(state.symbolEntries[3], (SymbolSystemEntry{50, 66.67, ":/symbols/bildanalyse/leichte_instabilitaet.svg",
                                                            QByteArray(), QStringLiteral("Leichte Instabilitaet")}));
    }
};

// The test class is declared in a .cpp file, so its generated meta-object code has to be included
// after it; without that include the Q_OBJECT class would not link.
QIVO_TEST_MAIN(TestSystemFiles)
#include "tst_systemfiles.moc"
