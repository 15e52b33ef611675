// The number series and the picking modes against results recorded once: every value, every
// chosen entry and its order, for many seeds, candidate lists and settings. A practitioner's
// analysis must come out the same for the same picture and draws, so any change of these
// results, however small, fails here.
#include "TestMain.h"

#include "analysis/core/ResultPicking.h"
#include "imageanalysis/core/ImageSeededValues.h"

#include <QCryptographicHash>
#include <QImage>
#include <QRandomGenerator>

using namespace ResultPicking;

namespace {

// Folds numbers and texts into one short fingerprint.
class Fingerprint
{
public:
    // Every number is widened to eight bytes before it is hashed, in the machine's byte order, so
    // the caller's integer type leaves no trace: int 5 and quint32 5 add the same bytes.
    Fingerprint &operator<<(qint64 v)
    {
        m_hash.addData(QByteArrayView(reinterpret_cast<const char *>(&v), sizeof v));
        return *this;
    }
    // The length goes in ahead of the characters, so neighbouring texts cannot run into each
    // other: "ab", "c" and "a", "bc" give different prints.
    Fingerprint &operator<<(const QString &s)
    {
        *this << qint64(s.size());
        m_hash.addData(QByteArrayView(reinterpret_cast<const char *>(s.constData()), s.size() * 2));
        return *this;
    }
    QByteArray hex() const { return m_hash.result().toHex().left(16); }

private:
    QCryptographicHash m_hash{QCryptographicHash::Sha1};
};

struct Database
{
    int number;
    int entries;
    int repeatEvery;  // texts repeat within the database every so many entries; 0: all differ
};

// Candidates of the listed databases; `dealt` mixes them in a fixed shuffled order instead of
// keeping each database together.
QList<DatenbankForm> candidateList(const QList<Database> &databases, bool dealt)
{
    QList<DatenbankForm> rows;
    for (const Database &db : databases) {
        for (int i = 0; i < db.entries; ++i) {
            DatenbankForm row;
            row.datenbankNummer = db.number;
            row.datenbankName = QStringLiteral("db%1.pro").arg(db.number);
            row.datenbankPfad = QStringLiteral("/daten/db%1.pro").arg(db.number);
            // With repeatEvery 7, entries 0, 7 and 14 all read "Eintrag 0", while the description
            // below still counts i, so rows with equal texts can be told apart in the fingerprint.
            row.text = QStringLiteral("Eintrag %1").arg(db.repeatEvery > 0 ? i % db.repeatEvery : i);
            row.beschreibung = QStringLiteral("Beschreibung %1-%2").arg(db.number).arg(i);
            row.fotoName = QStringLiteral("foto%1.png").arg(i);
            row.sourceRowId = 2 + i;
            rows << row;
        }
    }
    if (dealt) {
        QRandomGenerator shuffle(3);
        for (qsizetype i = rows.size() - 1; i > 0; --i)
            rows.swapItemsAt(i, qsizetype(shuffle.bounded(quint32(i + 1))));
    }
    return rows;
}

struct Layout
{
    const char *name;
    QList<Database> databases;
    bool dealt;
    // Given by hand, not counted from `databases`: the first layout lists five databases and
    // counts six, the second lists four and counts three.
    int databaseCount;  // ticked databases as the run counts them
};

const QList<Layout> &layouts()
{
    // The position of a layout here selects its recorded fingerprints, so reordering or inserting
    // one shifts the table in pickingModes_data().
    static const QList<Layout> all{
        // Database 2 lost all its entries to an entry choice; database 4 repeats its texts.
        {"six databases, one emptied", {{0, 700, 0}, {1, 1, 0}, {3, 1200, 0}, {4, 35, 7}, {5, 900, 0}}, false, 6},
        {"dealt, numbers with gaps", {{1, 400, 0}, {4, 800, 0}, {5, 3, 2}, {9, 600, 50}}, true, 3},
        {"five candidates", {{0, 2, 0}, {1, 3, 0}}, false, 2},
    };
    return all;
}

struct SettingsCase
{
    const char *name;
    Settings settings;
};

const QList<SettingsCase> &settingsCases()
{
    static const QList<SettingsCase> all{
        {"10..20, plus-minus 10, 5 levels", {10, 20, 10, true, 5, 0}},
        {"0..40, 100, no levels", {0, 40, 100, false, 0, 0}},
        {"1..6, plus-minus 100, 12 levels", {1, 6, 100, true, 12, 0}},
    };
    return all;
}

// The counts of rows and of level percentages go in before their elements, and rows go in list
// order, so a swapped pair of different rows or a percentage moved to the next row changes the
// print.
void addRows(Fingerprint &print, const QList<DatenbankForm> &rows)
{
    print << qint64(rows.size());
    for (const DatenbankForm &row : rows) {
        print << qint64(row.datenbankNummer) << qint64(row.sourceRowId) << qint64(row.intensity) << qint64(row.wertigkeit)
              << row.text << row.beschreibung << row.datenbankName << row.datenbankPfad << row.fotoName
              << qint64(row.ebenenProzente.size());
        for (quint32 percent : row.ebenenProzente)
            print << qint64(percent);
    }
}

// The mode's own draw followed by its final order, as callers may also run them one by one.
Outcome drawThenOrder(Mode mode, const QList<quint32> &series, const QList<DatenbankForm> &candidates,
                      const Settings &settings)
{
    switch (mode) {
    case Mode::WholeSelection: {
        Outcome outcome = gesamtDatenbankModusMatrix(series, candidates, settings);
        // Ordering replaces the rows alone; `stop` and `numbersUsed` stay as the draw left them.
        outcome.rows = handleDoppelteUndSort_gesamtModus(outcome.rows);
        return outcome;
    }
    case Mode::EachDatabase: {
        Outcome outcome = jedeDatenbankModusMatrix(series, candidates, settings);
        outcome.rows = handleDoppelteUndSort_einzelModus(outcome.rows);
        return outcome;
    }
    case Mode::DatabaseFairness:
        break;
    }
    Outcome outcome = datenbankFairness(series, candidates, settings);
    outcome.rows = handleDoppelteUndSort_DBFairnessModus(outcome.rows);
    return outcome;
}

// Returns the fingerprint over 80 seeds or, when a cross-check fails, a readable sentence. The
// sentence cannot equal a recorded fingerprint, so the comparison in pickingModes() fails and
// shows it.
QByteArray pickFingerprint(Mode mode, const QList<DatenbankForm> &candidates, Settings settings, int databaseCount)
{
    settings.databaseCount = databaseCount;
    QSet<int> numbers;
    for (const DatenbankForm &row : candidates)
        numbers.insert(row.datenbankNummer);
    // The set gives an independent count, since equal numbers collapse in it. With dealt
    // candidates a database's rows lie scattered, so counting the changes from row to row would
    // give too many.
    if (distinctDatabases(candidates) != numbers.size())
        return QByteArray("distinctDatabases() miscounts");
    // The wanted results are capped by the candidates there are: an upper bound of 40 with five
    // candidates asks for a series for 5. The databases counted are those with candidates, not
    // databaseCount.
    const int length = seriesLength(mode, qMin(int(candidates.size()), settings.upper), int(numbers.size()));
    Fingerprint print;
    for (quint32 seed = 1; seed <= 80; ++seed) {
        // The last seeds get a third of the series, so the modes run out of numbers.
        const int take = seed > 60 ? length / 3 : length;
        // Each seed starts its own generator, so a seed's series does not depend on earlier ones.
        // Seeds 61 to 80 take length / 3 rounded down, for example 33 numbers of 100.
        QRandomGenerator generator(seed);
        QList<quint32> series;
        for (int i = 0; i < take; ++i)
            series << generator.generate();
        const Outcome outcome = pick(mode, series, candidates, settings);
        print << qint64(seed) << qint64(outcome.stop) << qint64(outcome.numbersUsed);
        addRows(print, outcome.rows);

        const Outcome stepwise = drawThenOrder(mode, series, candidates, settings);
        // `print` runs on through all the seeds, so the two paths are compared through fresh
        // prints of this seed's rows.
        Fingerprint picked, stepped;
        addRows(picked, outcome.rows);
        addRows(stepped, stepwise.rows);
        if (stepwise.stop != outcome.stop || stepwise.numbersUsed != outcome.numbersUsed || stepped.hex() != picked.hex())
            return QByteArray("draw then order differs from pick at seed ") + QByteArray::number(seed);
    }
    return print.hex();
}

// A picture of the given format with random pixels, some of them partly transparent.
QImage picture(QImage::Format format, int width, int height)
{
    // All formats start from the same ARGB32 pixels and are converted at the end, so differences
    // between formats come from the conversion and the reading.
    QImage argb(width, height, QImage::Format_ARGB32);
    QRandomGenerator random(17);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const quint32 v = random.generate();
            // About one pixel in eight, those whose low three bits are 0, has its top bit cleared
            // and so an alpha of at most 127; the others become opaque. 0x80000008 turns into
            // 0x00000008, 0x12345601 into 0xff345601.
            argb.setPixel(x, y, (v & 7) == 0 ? (v & 0x7fffffffu) : (v | 0xff000000u));
        }
    }
    return argb.convertToFormat(format);
}

} // namespace

class TestRecordedPicks : public QObject
{
    Q_OBJECT

private slots:
    void pickingModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("settingsCase");
        QTest::addColumn<QByteArray>("expected");
        // One recorded fingerprint per mode, candidate list and settings, in that order.
        static const char *const recorded[] = {
            "5ff5c1ee4823b8fe", "f3120de238c5beca", "839333a508c5d6c0",
            "bd0ce2ad259f4fde", "64f8b70839485834", "4c0ef6d0b53490dc",
            "1af20fafd672b6c1", "38e9311c3f65a710", "6dfccc5bdb5f7e2d",
            "41cdad0dc63b5e5a", "a3dab69d40ac549e", "cfc6aee6ba6c8a87",
            "61c84c5ad9b9819f", "0eeb63bf568e9415", "2cee0ddc3a8858b3",
            "186b4ca36ef39f37", "306688131a249865", "a82a85ffdb981beb",
            "ac800d0b388d917d", "998b620ebc592db7", "0629672c145b01ea",
            "ede4b3eddbbbe781", "6a6e3004ef13b04b", "d3f5f8ea5a8e4a55",
            "2196cd4b6bc85d37", "7edae1af3292fcd3", "e0d40e27a75e9ee9",
        };
        static const char *const modeNames[] = {"whole selection", "each database", "fairness"};
        // The loops must nest as the table is laid out, since r simply counts up: r = 9 * mode + 3
        // * layout + s. Fairness with the dealt layout and the third settings gives 18 + 3 + 2 =
        // 23, the last entry of the eighth line.
        int r = 0;
        for (int mode = 0; mode < 3; ++mode) {
            for (int layout = 0; layout < layouts().size(); ++layout) {
                for (int s = 0; s < settingsCases().size(); ++s) {
                    QTest::addRow("%s; %s; %s", modeNames[mode], layouts().at(layout).name,
                                  settingsCases().at(s).name)
                        << mode << layout << s << QByteArray(recorded[r++]);
                }
            }
        }
    }

    void pickingModes()
    {
        QFETCH(int, mode);
        QFETCH(int, layout);
        QFETCH(int, settingsCase);
        QFETCH(QByteArray, expected);
        const Layout &l = layouts().at(layout);
        const QByteArray got = pickFingerprint(Mode(mode), candidateList(l.databases, l.dealt),
                                               settingsCases().at(settingsCase).settings, l.databaseCount);
        QCOMPARE(got, expected);
    }

    void drawHelpers()
    {
        Fingerprint print;
        // The seeds include both ends of the unsigned range; cast to int for the last helper,
        // 0x80000000 becomes the smallest int and 0xffffffff becomes -1.
        for (quint32 seed : {0u, 1u, 77u, 0x80000000u, 0xffffffffu}) {
            for (int levels : {1, 2, 7, 226, 227, 228, 300})
                for (int percent : randomEbenenList(seed, levels))
                    print << qint64(percent);
            for (const auto &[databases, results] : {std::pair{1, 5}, {3, 20}, {93, 20}, {4, 227}, {5, 500}})
                for (int quota : randomDatenbankenFairnessList(seed, databases, results))
                    print << qint64(quota);
            // Bounds below zero and a pair with von above bis are recorded as well, so the results
            // for them are pinned too.
            for (const auto &[von, bis] : {std::pair{1, 6}, {0, 40}, {10, 20}, {-5, 5}, {7, 3}})
                print << qint64(getSeededRandomNumber(von, bis, int(seed)));
        }
        QCOMPARE(print.hex(), QByteArray("3fcb1ffb4a3518d8"));
    }

    void numberSeries_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<QByteArray>("expected");
        // The five rows that share a print show that alpha does not enter the series.
        // Premultiplying rounds the colours of partly transparent pixels, and the indexed format
        // has room for 256 colours among 851 pixels, so these two differ.
        QTest::newRow("RGB32") << picture(QImage::Format_RGB32, 37, 23) << QByteArray("39a2129550dfe0cf");
        QTest::newRow("ARGB32") << picture(QImage::Format_ARGB32, 37, 23) << QByteArray("39a2129550dfe0cf");
        QTest::newRow("ARGB32 premultiplied") << picture(QImage::Format_ARGB32_Premultiplied, 37, 23) << QByteArray("af9a46698a84fdd2");
        QTest::newRow("RGBA8888") << picture(QImage::Format_RGBA8888, 37, 23) << QByteArray("39a2129550dfe0cf");
        QTest::newRow("RGBX8888") << picture(QImage::Format_RGBX8888, 37, 23) << QByteArray("39a2129550dfe0cf");
        QTest::newRow("RGB888") << picture(QImage::Format_RGB888, 37, 23) << QByteArray("39a2129550dfe0cf");
        QTest::newRow("indexed") << picture(QImage::Format_Indexed8, 37, 23) << QByteArray("4e1414d0eeba484a");
        QTest::newRow("RGB32, 2 wide") << picture(QImage::Format_RGB32, 2, 9) << QByteArray("2a17a800e42f5dee");
        QTest::newRow("RGB32, 64 x 48") << picture(QImage::Format_RGB32, 64, 48) << QByteArray("90d89c107ab27717");
    }

    void numberSeries()
    {
        QFETCH(QImage, image);
        QFETCH(QByteArray, expected);
        Fingerprint print;
        for (int count : {1, 5, 22, 23, 24, 61, 300, 2000}) {
            // Draws over the whole 32-bit range, so the sums wrap around.
            QRandomGenerator draws{quint32(count)};
            // The callback leaves its argument unused and hands back raw 32-bit draws. Its
            // generator is seeded with the count, so each length has a series of its own, whatever
            // ran before.
            const QList<int> values =
                generateImageSeededValues(image, count, [&draws](quint32) { return draws.generate(); });
            print << qint64(values.size());
            for (int v : values)
                print << qint64(v);
        }
        QCOMPARE(print.hex(), expected);
    }
};

QIVO_TEST_MAIN(TestRecordedPicks)
#include "tst_recordedpicks.moc"
