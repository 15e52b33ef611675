// The widget-free parts of an analysis: the image-seeded number series, the picking modes, the
// level files, the result sort and the web-search address.
#include "TestMain.h"

#include "analysis/core/AnalysisSelection.h"
#include "analysis/core/LevelSystemFiles.h"
#include "analysis/core/ResultPicking.h"
#include "analysis/core/ResultSort.h"
#include "app/core/AppPaths.h"
#include "app/core/SeededOutputs.h"
#include "databases/core/ReadingThreads.h"
#include "imageanalysis/core/ImageSeededValues.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>
#include <QUrlQuery>

#include <limits>

using namespace ResultPicking;

namespace {

// Draws taken in order from a fixed list.
SeededValueDraw fixedDraws(QList<quint32> draws, int *used = nullptr)
{
    // Position and list sit behind shared pointers because the returned callable may be copied,
    // and all copies must go on from the same place.
    auto list = std::make_shared<QList<quint32>>(std::move(draws));
    auto index = std::make_shared<int>(0);
    return [list, index, used](quint32) {
        // The bound that is asked for is ignored. Past the end of the list the draw is 0, and the
        // index still counts up, so `used` also reports draws beyond the list.
        const quint32 value = *index < list->size() ? list->at(*index) : 0;
        ++*index;
        if (used)
            *used = *index;
        return value;
    };
}

// The reference for a single seed: the first output of a freshly seeded generator, read as signed.
// The bits stay the same, so outputs from 0x80000000 up become negative.
qint32 firstOutput(quint32 seed)
{
    QRandomGenerator generator(seed);
    return qint32(generator.generate());
}

// Entry d of the list is the number of rows for database d, and 0 leaves that number without rows.
// The texts are unique over the whole pool, which lets a test recognise a row drawn twice; the row
// ids start again at 2 in each database.
QList<DatenbankForm> candidates(const QList<int> &perDatabase)
{
    QList<DatenbankForm> rows;
    for (int d = 0; d < perDatabase.size(); ++d) {
        for (int i = 0; i < perDatabase.at(d); ++i) {
            DatenbankForm row;
            row.datenbankNummer = d;
            row.text = QStringLiteral("db%1-entry%2").arg(d).arg(i);
            row.sourceRowId = 2 + i;
            rows << row;
        }
    }
    return rows;
}

// The reference for several outputs of one seed. Equal seeds give equal series, and a shorter
// series is the beginning of a longer one.
QList<quint32> series(int length, quint32 seed)
{
    QRandomGenerator generator(seed);
    QList<quint32> values;
    for (int i = 0; i < length; ++i)
        values << generator.generate();
    return values;
}

} // namespace

class TestAnalysisCore : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before each test function and again before each data row, so files written
    // by one do not reach the next.
    void init() { TestHome::reset(); }

    void seededValuesWorkedExample()
    {
        // 4 x 2 picture, one value: the band reads (1,0), (2,0), (1,1), (2,1).
        QImage image(4, 2, QImage::Format_RGB32);
        image.fill(qRgb(200, 200, 200));  // columns 0 and 3 never count
        image.setPixel(1, 0, qRgb(1, 2, 3));
        image.setPixel(2, 0, qRgb(10, 0, 0));
        image.setPixel(1, 1, qRgb(0, 20, 0));
        image.setPixel(2, 1, qRgb(0, 0, 255));
        const quint32 offset = 7, start = 100;
        int used = 0;
        const QList<int> values = generateImageSeededValues(image, 1, fixedDraws({offset, start, 99}, &used));
        // Each pixel adds the offset, its position in the band and the sum of its three channels
        // to the band's start: 100 + 13 + 18 + 29 + 265 = 425. The reading order matters for the
        // position only, which counts on from row 0 to row 1.
        const quint32 seed = start + (offset + 6) + (offset + 1 + 10) + (offset + 2 + 20) + (offset + 3 + 255);
        QCOMPARE(values, QList<int>{firstOutput(seed)});
        QCOMPARE(used, 3);  // offset, the band's start, the next offset

        // Only the band's own pixels count: the outer columns and the unread last row do not.
        QImage tall(4, 3, QImage::Format_RGB32);
        // Three rows for two values give bands of 3 / 2 = 1 row. Each band reads two black pixels,
        // which add nothing but their positions 0 and 1, so the seeds are 5 + 1 and 9 + 1. One
        // white pixel wrongly read would add 765.
        tall.fill(Qt::black);
        tall.setPixel(0, 0, qRgb(255, 255, 255));
        tall.setPixel(3, 1, qRgb(255, 255, 255));
        tall.setPixel(1, 2, qRgb(255, 255, 255));  // row 2 lies past 2 bands of height 1
        const QList<int> twoBands = generateImageSeededValues(tall, 2, fixedDraws({0, 5, 0, 9, 0}));
        QCOMPARE(twoBands, (QList<int>{firstOutput(5 + 0 + 1), firstOutput(9 + 0 + 1)}));
    }

    void seededOutputsMatchTheGenerator()
    {
        // Edge seeds and many drawn ones, and counts around the last output that the seeded
        // state gives without regenerating it.
        QList<quint32> seeds{0u, 1u, 2u, 0x7fffffffu, 0x80000000u, 0xffffffffu};
        QRandomGenerator draw(2024);
        for (int i = 0; i < 3000; ++i)
            seeds << draw.generate();
        for (const quint32 seed : std::as_const(seeds))
            QCOMPARE(SeededOutputs::first(seed), quint32(firstOutput(seed)));
        // The generator is a Mersenne Twister of 624 words that mixes each word with the one 397
        // places on. The first 624 - 397 = 227 outputs therefore need seeded words alone, and the
        // 228th is the first to need a regenerated one. 700 goes past the whole state, and 0 must
        // give an empty list.
        for (const int count : {0, 1, 12, 226, 227, 228, 700}) {
            for (const quint32 seed : {0u, 99u, 0xffffffffu})
                QCOMPARE(SeededOutputs::first(seed, count), series(count, seed));
        }
    }

    void seedsSideBySideMatchTheGenerator_data()
    {
        QTest::addColumn<int>("lanes");
        QTest::newRow("one at a time") << 1;
        QTest::newRow("8 lanes") << 8;
        QTest::newRow("16 lanes") << 16;
    }

    void seedsSideBySideMatchTheGenerator()
    {
        QFETCH(int, lanes);
        // The lane limit outlives this test. The guard is set before the limit changes, because a
        // failed QCOMPARE or a QSKIP leaves the function early.
        const auto cleanup = qScopeGuard([] { SeededOutputs::setLaneLimit(0); });
        SeededOutputs::setLaneLimit(lanes);
        // The limit is an upper bound, so a narrower processor reports fewer lanes. The skip ends
        // this data row alone, and the others still run.
        if (SeededOutputs::lanes() != lanes)
            QSKIP("the processor has no vector registers this wide");
        QList<quint32> seeds{0u, 1u, 0x7fffffffu, 0x80000000u, 0xffffffffu};
        // Seeding by the lane count gives each data row other seeds, yet the same ones on every
        // run. The edge seeds stand first, so the small seed counts include some of them too.
        QRandomGenerator draw(lanes);
        while (seeds.size() < 37)
            seeds << draw.generate();
        // Seed counts that fill the lanes, leave some empty, or are a single seed.
        for (const int seedCount : {1, 7, 8, 16, 17, 37}) {
            // These counts lie on both sides of the 227 outputs that need no regenerated state, as
            // in seededOutputsMatchTheGenerator.
            for (const int perSeed : {1, 5, 227, 228}) {
                QList<quint32> outputs(seedCount * perSeed, 0u);
                // The caller provides room for seedCount * perSeed outputs. They are stored seed
                // by seed, not lane by lane: with 5 per seed, the outputs of seed 2 are at 10 to
                // 14.
                SeededOutputs::firstOfEach(seeds.constData(), seedCount, perSeed, outputs.data());
                for (int s = 0; s < seedCount; ++s)
                    QCOMPARE(outputs.mid(s * perSeed, perSeed), series(perSeed, seeds.at(s)));
            }
        }
    }

    void longSeriesIsTheSameOnAnyNumberOfThreads()
    {
        // 1,000 values from a picture of 40 rows: 40 bands of one row; the later bands read no
        // pixel, so each of their values is seeded by its start draw alone.
        QImage image(16, 40, QImage::Format_RGB32);
        QRandomGenerator pixels(5);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, pixels.generate());
        }
        const int count = 1000;
        QList<quint32> draws;
        QRandomGenerator drawn(11);
        // Each value takes two draws, its offset and its start, and one more offset is drawn at
        // the end, which makes 2 * 1000 + 1 = 2001. A shorter list would be filled up with zeros
        // by fixedDraws.
        for (int i = 0; i < 2 * count + 1; ++i)
            draws << drawn.bounded(quint32(count + 1));
        // The thread count is shared by the whole process, so the guard below puts it back even
        // when a comparison fails.
        const int threads = ReadingThreads::count();
        const auto cleanup = qScopeGuard([threads] { ReadingThreads::setCount(threads); });
        // The run on one thread is the reference for the others.
        ReadingThreads::setCount(1);
        const QList<int> single = generateImageSeededValues(image, count, fixedDraws(draws));
        QCOMPARE(single.size(), count);
        // The draws alternate between offset and start, so the start of value i is at 2 * i + 1.
        // Value 40, the first without a row of its own, is seeded by draw 81 unchanged.
        for (int i = image.height(); i < count; ++i)
            QCOMPARE(single.at(i), firstOutput(draws.at(2 * i + 1)));
        for (const int n : {3, 8}) {
            ReadingThreads::setCount(n);
            // fixedDraws is made anew for each run, because its position moves on as it is used.
            // The order of the draws must not depend on the threads either, or the values would
            // differ here.
            QCOMPARE(generateImageSeededValues(image, count, fixedDraws(draws)), single);
        }
    }

    // Long candidate lists are grouped by database on the reading threads. Databases that run
    // over the seams between the threads' parts, begin or end on one, or come back further on
    // give the same groups and picks on any number of threads.
    void longListsPickTheSameOnAnyNumberOfThreads()
    {
        // 40,000 rows: with 8 parts the seams lie every 5,000 rows.
        const QList<DatenbankForm> together = candidates({7000, 1, 7999, 10000, 15000});
        // In `together`, database 0 runs over the seam at 5,000, database 1 is the single row
        // 7,000, database 2 ends at the seam at 15,000, and database 3 fills the rows from there
        // up to the seam at 25,000. `mixed` adds rows that return to databases 3 and 1 in turn, so
        // a database is no longer one unbroken run.
        QList<DatenbankForm> mixed = together;
        for (int i = 0; i < 300; ++i) {
            DatenbankForm row;
            row.datenbankNummer = i % 2 ? 1 : 3;
            row.text = QStringLiteral("again%1").arg(i);
            row.sourceRowId = 2 + i;
            mixed << row;
        }
        Settings settings;
        settings.lower = 5;
        settings.upper = 20;
        settings.intensityMaximum = 10;
        settings.levelCount = 3;
        settings.databaseCount = 5;
        const int threads = ReadingThreads::count();
        const auto cleanup = qScopeGuard([threads] { ReadingThreads::setCount(threads); });
        // The cast gives both pointers the same type; without it the braced list has no common
        // element type and does not compile.
        for (const QList<DatenbankForm> *list : {&together, static_cast<const QList<DatenbankForm> *>(&mixed)}) {
            ReadingThreads::setCount(1);
            // A database that comes back further on counts once, so both lists have 5.
            QCOMPARE(distinctDatabases(*list), 5);
            QList<Outcome> single;
            for (const Mode mode : {Mode::WholeSelection, Mode::EachDatabase, Mode::DatabaseFairness}) {
                // With a bound of 20 and 5 databases the series has 3 * 20 + 1 = 61 numbers, or 5
                // * 61 = 305 where each database is picked for itself. The fixed seed 7 gives all
                // thread counts the same numbers.
                single << pick(mode, series(seriesLength(mode, 20, 5), 7), *list, settings);
                // Two empty results would compare equal and prove nothing.
                QVERIFY(!single.last().rows.isEmpty());
            }
            for (const int n : {3, 8}) {
                ReadingThreads::setCount(n);
                QCOMPARE(distinctDatabases(*list), 5);
                // Index into `single`, which was filled in the same order of modes.
                int m = 0;
                for (const Mode mode : {Mode::WholeSelection, Mode::EachDatabase, Mode::DatabaseFairness}) {
                    const Outcome outcome = pick(mode, series(seriesLength(mode, 20, 5), 7), *list, settings);
                    QCOMPARE(outcome.rows, single.at(m).rows);
                    // Equal rows are not enough: the same amount of the series must have been used
                    // as well.
                    QCOMPARE(outcome.numbersUsed, single.at(m).numbersUsed);
                    ++m;
                }
            }
        }
    }

    void seededValuesEmptyCases_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("expected");
        // The pixels are not set, because the test compares the number of values and not the
        // values.
        const QImage picture(8, 8, QImage::Format_RGB32);
        QTest::newRow("no picture") << QImage() << 3 << 0;
        QTest::newRow("width 1") << QImage(1, 10, QImage::Format_RGB32) << 3 << 0;
        QTest::newRow("count 0") << picture << 0 << 0;
        QTest::newRow("count negative") << picture << -4 << 0;
        // Without its two outer columns this picture has no pixel to read, but it still gives all
        // four values, each seeded by its start. Width 1 gives none.
        QTest::newRow("width 2 reads nothing") << QImage(2, 5, QImage::Format_RGB32) << 4 << 4;
        // There are fewer rows than values: the bands past the last row read nothing and still
        // give a value, as in longSeriesIsTheSameOnAnyNumberOfThreads.
        QTest::newRow("height 1, three bands") << QImage(5, 1, QImage::Format_RGB32) << 3 << 3;
    }

    void seededValuesEmptyCases()
    {
        QFETCH(QImage, image);
        QFETCH(int, count);
        QFETCH(int, expected);
        QCOMPARE(generateImageSeededValues(image, count).size(), expected);
    }

    void seriesCoversTheSignedRange()
    {
        QImage image(64, 64, QImage::Format_RGB32);
        // A single colour gives all bands the same pixel sum, so the values differ through their
        // draws alone.
        image.fill(Qt::darkGreen);
        const QList<int> values = generateImageSeededValues(image, 64);
        QCOMPARE(values.size(), 64);
        QVERIFY(std::any_of(values.cbegin(), values.cend(), [](int v) { return v < 0; }));
        QVERIFY(std::any_of(values.cbegin(), values.cend(), [](int v) { return v > 0; }));
    }

    void seededNumberStaysInRange_data()
    {
        QTest::addColumn<int>("von");
        QTest::addColumn<int>("bis");
        QTest::newRow("5..10") << 5 << 10;
        QTest::newRow("0..0") << 0 << 0;
        QTest::newRow("1..999") << 1 << 999;
        QTest::newRow("reversed") << 7 << 3;
    }

    void seededNumberStaysInRange()
    {
        QFETCH(int, von);
        QFETCH(int, bis);
        // A reversed range shrinks to its lower bound: for 7 and 3 the highest allowed value is 7,
        // so 7 is the one accepted result.
        const int high = qMax(von, bis);
        for (const int seed : {0, 1, 42, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
            const int n = getSeededRandomNumber(von, bis, seed);
            QVERIFY2(n >= von && n <= high, qPrintable(QString::number(n)));
        }
        // The one output without a positive counterpart.
        const int n = boundedFromOutput(von, bis, 0x80000000u);
        QVERIFY(n >= von && n <= high);
        // The output is read as signed, -13, and its magnitude is taken modulo the 10 - 5 + 1 = 6
        // numbers of the range: 13 % 6 = 1, which gives 6. Taken as unsigned, 4294967283 % 6 = 3
        // would give 8.
        QCOMPARE(boundedFromOutput(5, 10, quint32(-13)), 5 + 13 % 6);
    }

    void levelSplitAndQuotas()
    {
        for (const int levels : {0, 1, 5, 12}) {
            const QList<int> split = randomEbenenList(1234, levels);
            QCOMPARE(split.size(), levels);
            // The levels share at most 100 percent and need not use it up. With no level the list
            // is empty and the sum 0.
            QVERIFY(std::accumulate(split.cbegin(), split.cend(), 0) <= 100);
            QCOMPARE(randomEbenenList(1234, levels), split);
        }
        // A single level has nothing to share with and gets the whole 100, whatever the seed.
        QCOMPARE(randomEbenenList(7, 1), QList<int>{100});
        const QList<int> quotas = randomDatenbankenFairnessList(99, 4, 11);
        QCOMPARE(quotas.size(), 4);
        // Unlike the level percentages, the quotas must add up to exactly the number of results
        // asked for.
        QCOMPARE(std::accumulate(quotas.cbegin(), quotas.cend(), 0), 11);
        QCOMPARE(randomDatenbankenFairnessList(99, 0, 11), QList<int>());
    }

    void pickingModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("perDatabase");
        QTest::addColumn<int>("lower");
        QTest::addColumn<int>("upper");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<bool>("plusMinus");
        QTest::addColumn<int>("levels");
        QTest::addColumn<int>("minResults");
        QTest::addColumn<int>("maxResults");

        // The last two columns bound the number of rows a pick may return. They are equal where
        // lower and upper are equal and the outcome does not depend on the draws.
        QTest::newRow("whole, 3 of 10") << 0 << QList<int>{10} << 3 << 3 << 10 << true << 5 << 3 << 3;
        QTest::newRow("whole, 3 of 2") << 0 << QList<int>{2} << 3 << 3 << 10 << false << 0 << 2 << 2;
        QTest::newRow("whole, range 1..6") << 0 << QList<int>{4, 9} << 1 << 6 << 100 << true << 7 << 1 << 6;
        // Each database gives up to 5 rows but no more than it holds: 4 + 0 + 5 = 9.
        QTest::newRow("each, 4/0/7, 5") << 1 << QList<int>{4, 0, 7} << 5 << 5 << 10 << true << 3 << 9 << 9;
        QTest::newRow("each, 2 databases 1..3") << 1 << QList<int>{6, 6} << 1 << 3 << 100 << false << 2 << 2 << 6;
        QTest::newRow("fairness, 3 databases") << 2 << QList<int>{5, 5, 5} << 4 << 4 << 10 << true << 4 << 1 << 4;
        QTest::newRow("fairness, one small database") << 2 << QList<int>{2} << 6 << 6 << 100 << true << 1 << 2 << 2;
    }

    void pickingModes()
    {
        QFETCH(int, mode);
        QFETCH(QList<int>, perDatabase);
        QFETCH(int, lower);
        QFETCH(int, upper);
        QFETCH(int, maximum);
        QFETCH(bool, plusMinus);
        QFETCH(int, levels);
        QFETCH(int, minResults);
        QFETCH(int, maxResults);

        const QList<DatenbankForm> pool = candidates(perDatabase);
        // Only databases with candidates count towards the series length. For 4/0/7 that is 2,
        // while settings.databaseCount further down is 3, as it includes the empty one.
        int databases = 0;
        for (int count : perDatabase)
            databases += count > 0 ? 1 : 0;
        const int bound = qMin(int(pool.size()), upper);
        const int length = seriesLength(Mode(mode), bound, databases);
        // For 4/0/7 with upper 5 the bound is min(11, 5) = 5, and the length is 2 * (3 * 5 + 1) =
        // 32. For 3 of 10 in the whole selection it is 3 * 3 + 1 = 10.
        QCOMPARE(length, mode == 1 ? qMax(1, databases) * (3 * bound + 1) : 3 * bound + 1);

        Settings settings;
        settings.lower = lower;
        settings.upper = upper;
        settings.intensityMaximum = maximum;
        settings.plusMinusIntensity = plusMinus;
        settings.levelCount = levels;
        settings.databaseCount = int(perDatabase.size());

        // Forty series per data row, as one seed could meet the bounds by chance.
        for (quint32 seed = 1; seed <= 40; ++seed) {
            const QList<quint32> numbers = series(length, seed);
            const Outcome outcome = pick(Mode(mode), numbers, pool, settings);
            QVERIFY(outcome.stop == Stop::None);
            QVERIFY2(outcome.rows.size() >= minResults && outcome.rows.size() <= maxResults,
                     qPrintable(QString::number(outcome.rows.size())));
            QVERIFY(outcome.numbersUsed <= numbers.size());
            QSet<QString> seen;
            QMap<int, int> perDb;
            for (const DatenbankForm &row : outcome.rows) {
                QVERIFY2(!seen.contains(row.text), "a candidate was drawn twice");
                seen.insert(row.text);
                ++perDb[row.datenbankNummer];
                QCOMPARE(row.wertigkeit, 1);
                // The maximum itself is not reached: with 10, intensities run from 1 to 9, or from
                // -9 to 9 with signs.
                const int low = plusMinus ? -(maximum - 1) : 1;
                QVERIFY(row.intensity >= low && row.intensity <= maximum - 1);
                QCOMPARE(row.ebenenProzente.size(), levels);
                QVERIFY(std::accumulate(row.ebenenProzente.cbegin(), row.ebenenProzente.cend(), 0u) <= 100u);
            }
            // The keys of perDb are database numbers, and candidates() numbers databases by their
            // place in perDatabase, so a key can be used as an index there.
            if (mode == 1) {
                for (auto it = perDb.cbegin(); it != perDb.cend(); ++it)
                    QVERIFY(it.value() <= qMin(upper, perDatabase.at(it.key())));
                // Databases stand together, each ordered by intensity.
                for (int i = 1; i < outcome.rows.size(); ++i)
                    QVERIFY(outcome.rows.at(i - 1).datenbankNummer <= outcome.rows.at(i).datenbankNummer);
            } else {
                // The other modes give one list over all databases, from the highest intensity
                // down; equal neighbours are allowed.
                for (int i = 1; i < outcome.rows.size(); ++i)
                    QVERIFY(outcome.rows.at(i - 1).intensity >= outcome.rows.at(i).intensity);
            }
            // The same series gives the same results in the same order.
            const Outcome again = pick(Mode(mode), numbers, pool, settings);
            QCOMPARE(again.rows, outcome.rows);
        }
    }

    void zeroResultsAndExhaustedSeries()
    {
        Settings settings;
        settings.lower = 0;
        settings.upper = 0;
        settings.databaseCount = 1;
        const QList<DatenbankForm> pool = candidates({3});
        // An upper limit of 0 stops all three modes with a reason of its own, although candidates
        // are there.
        QVERIFY(pick(Mode::WholeSelection, series(4, 1), pool, settings).stop == Stop::ZeroResults);
        QVERIFY(pick(Mode::DatabaseFairness, series(4, 1), pool, settings).stop == Stop::ZeroResults);
        QVERIFY(pick(Mode::EachDatabase, series(4, 1), pool, settings).stop == Stop::ZeroResults);
        settings.lower = settings.upper = 2;
        // With 3 candidates and an upper limit of 2, one database needs 3 * 2 + 1 = 7 numbers. Two
        // are too few to pick a row, and a full series without candidates ends the same way.
        QVERIFY(pick(Mode::EachDatabase, series(2, 1), pool, settings).stop == Stop::NoEntriesRead);
        QVERIFY(pick(Mode::EachDatabase, series(7, 1), {}, settings).stop == Stop::NoEntriesRead);
    }

    void eachDatabaseMergesRepeats()
    {
        QList<DatenbankForm> raw;
        const auto row = [](int db, const char *text, int intensity) {
            DatenbankForm r;
            r.datenbankNummer = db;
            r.text = QString::fromLatin1(text);
            r.intensity = intensity;
            r.wertigkeit = 1;
            // The id repeats the intensity, so the test can tell which of several merged rows was
            // kept.
            r.sourceRowId = intensity;
            return r;
        };
        raw << row(0, "Arnika", 3) << row(0, "Kamille", 8) << row(0, "Arnika", 5) << row(1, "Salbei", 2)
            << row(1, "Arnika", 9) << row(1, "Salbei", -4) << row(1, "Salbei", 1);
        // Rows merge when both database and text agree: Salbei occurs three times in database 1
        // and becomes one row with 3 hits, while Arnika there stays apart from Arnika in database
        // 0. A merged row gets intensity 100, a single one keeps its own, and each database is
        // ordered from the highest down.
        const QList<DatenbankForm> merged = handleDoppelteUndSort_einzelModus(raw);
        QStringList texts;
        QList<int> hits, intensities, ids;
        for (const DatenbankForm &r : merged) {
            texts << r.text;
            hits << r.wertigkeit;
            intensities << r.intensity;
            ids << r.sourceRowId;
        }
        QCOMPARE(texts, (QStringList{"Arnika", "Kamille", "Salbei", "Arnika"}));
        QCOMPARE(hits, (QList<int>{2, 1, 3, 1}));
        QCOMPARE(intensities, (QList<int>{100, 8, 100, 9}));
        QCOMPARE(ids.first(), 5);  // the last of the repeated rows stays
    }

    void sortingIsStableAndKeyed_data()
    {
        QTest::addColumn<int>("criterion");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("name up") << 1 << true << QStringList{"b1", "b2", "a"};
        // Descending order keeps equal names in their first order, b1 before b2. Sorting upwards
        // and then reversing the list would swap them.
        QTest::newRow("name down") << 1 << false << QStringList{"a", "b1", "b2"};
        QTest::newRow("intensity up") << 2 << true << QStringList{"a", "b1", "b2"};
        QTest::newRow("database down") << 3 << false << QStringList{"b2", "b1", "a"};
        // A criterion outside the known ones leaves the list as it was.
        QTest::newRow("outside 1..6") << 9 << true << QStringList{"b1", "a", "b2"};
    }

    void sortingIsStableAndKeyed()
    {
        QFETCH(int, criterion);
        QFETCH(bool, ascending);
        QFETCH(QStringList, order);
        QList<DatenbankForm> list(3);
        // "B" sorts before "a" by code units; b1 and b2 share the name "B".
        list[0].text = QStringLiteral("B"), list[0].intensity = 5, list[0].datenbankName = QStringLiteral("x"), list[0].fokus = QStringLiteral("b1");
        list[1].text = QStringLiteral("a"), list[1].intensity = -3, list[1].datenbankName = QStringLiteral("w"), list[1].fokus = QStringLiteral("a");
        list[2].text = QStringLiteral("B"), list[2].intensity = 5, list[2].datenbankName = QStringLiteral("y"), list[2].fokus = QStringLiteral("b2");
        sortiereListe(list, SortierKriterium(criterion), ascending);
        QStringList got;
        for (const DatenbankForm &f : list)
            got << f.fokus;
        QCOMPARE(got, order);
    }

    void webSearchAddress_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("plain") << QStringLiteral("Arnika");
        // Each of these characters has a meaning in an address: & and = divide the query, # begins
        // the fragment, % begins an escape, and + may be read as a space. Unescaped, the entry
        // would arrive cut or changed.
        QTest::newRow("delimiters") << QStringLiteral("A&B=C+D #1 100% ?x");
        QTest::newRow("umlauts") << QStringLiteral("Johanniskraut Öl");
    }

    void webSearchAddress()
    {
        QFETCH(QString, entry);
        const QUrl url = webSearchUrl(QStringLiteral("search.example"), entry);
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        QCOMPARE(url.host(), QStringLiteral("search.example"));
        QCOMPARE(url.path(), QStringLiteral("/search"));
        const QUrlQuery query(url);
        // Exactly two items: an & that was not escaped would have split the entry into more.
        QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 2);
        QCOMPARE(query.queryItemValue(QStringLiteral("as_q"), QUrl::FullyDecoded), entry);
        QCOMPARE(query.queryItemValue(QStringLiteral("hl")), QStringLiteral("de"));
        QVERIFY(url.fragment().isEmpty());
        QCOMPARE(webSearchUrl(QString(), entry).host(), defaultWebSearchHost());
    }

    void levelSystemFiles()
    {
        const QString folder = AppPaths::ensureFolder(AppPaths::Folder::Levels);
        QVERIFY(!folder.isEmpty());
        // The file is closed when the lambda returns, so its bytes are on disk before a loader
        // reads them. A failed QVERIFY in here leaves the lambda, not the test function.
        const auto write = [&](const QString &name, const QByteArray &json) {
            QFile file(folder + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(json);
        };
        // Levels stop at the first missing key; unnamed levels are dropped.
        write(QStringLiteral("Elemente.json"),
              "{\"name\":\"Elemente\",\"beschreibung\":\"Erde, Feuer\",\"0\":{\"nameEbene\":\"Erde\",\"colorEbene\":\"#506732\"}, \"1\":{\"nameEbene\":\"\",\"colorEbene\":\"Color\"},\"2\":{\"nameEbene\":\"Luft\",\"colorEbene\":\"Color\"}, \"3\":{\"nameEbene\":\"Wasser\",\"colorEbene\":\"#1872c1\"},\"5\":{\"nameEbene\":\"Fern\",\"colorEbene\":\"#000000\"}}");
        write(QStringLiteral("broken.json"), "{not json");
        write(QStringLiteral("notes.txt"), "x");
        // Files that do not end in .json are left out, while the content is not looked at, so the
        // broken file is listed. The order ignores case; by code units "Elemente" would come
        // first.
        QCOMPARE(LevelSystemFiles::listLevelSystemFiles(), (QStringList{"broken.json", "Elemente.json"}));

        SingleEbeneStruct system;
        QCOMPARE(LevelSystemFiles::loadLevelSystem(QStringLiteral("Elemente.json"), &system),
                 LevelSystemFiles::LoadResult::Loaded);
        QCOMPARE(system.name, QStringLiteral("Elemente"));
        QCOMPARE(system.beschreibung, QStringLiteral("Erde, Feuer"));
        // Level 1 has no name and is dropped without ending the list. Key 4 is missing, so "Fern"
        // at key 5 is not reached.
        QCOMPARE(system.ebenen, (QList<QPair<QString, QString>>{{"Erde", "#506732"}, {"Luft", "Color"}, {"Wasser", "#1872c1"}}));

        // A file that opens but holds no valid JSON counts as loaded, with nothing in it. `system`
        // still holds the levels read before, so this also shows that old content is cleared.
        QCOMPARE(LevelSystemFiles::loadLevelSystem(QStringLiteral("broken.json"), &system),
                 LevelSystemFiles::LoadResult::Loaded);
        QVERIFY(system.name.isEmpty() && system.ebenen.isEmpty());
        QCOMPARE(LevelSystemFiles::loadLevelSystem(QStringLiteral("missing.json"), &system),
                 LevelSystemFiles::LoadResult::CannotOpen);

        // Names that would leave the folder are refused with a reason.
        QDir(folder).mkpath(QStringLiteral("../outside"));
        // The file really exists outside the folder, so the refusal below comes from the name and
        // not from a file that cannot be opened.
        write(QStringLiteral("../outside/evil.json"), "{\"name\":\"evil\"}");
        for (const QString &name : {QStringLiteral("../outside/evil.json"), QStringLiteral(".."), QStringLiteral("a\\b.json")}) {
            QString error;
            QCOMPARE(LevelSystemFiles::loadLevelSystem(name, &system, &error), LevelSystemFiles::LoadResult::Refused);
            QVERIFY(!error.isEmpty());
        }
    }

    void entrySubsetsFilterRows()
    {
        const QString folder = AppPaths::ensureFolder(AppPaths::Folder::Databases);
        const QString a = folder + QStringLiteral("/a.pro"), b = folder + QStringLiteral("/b.pro");
        // Qt resolves a canonical path for existing files only, so a.pro is created, empty. b.pro
        // gets no entry subset and is not needed on disk.
        QFile(a).open(QIODevice::WriteOnly);
        QList<DatenbankForm> rows;
        for (const QString &path : {a, b}) {
            for (int id = 2; id <= 4; ++id) {
                DatenbankForm r;
                r.datenbankPfad = path;
                r.sourceRowId = id;
                rows << r;
            }
        }
        AnalysisSelection selection;
        // Without a subset a database passes whole: 2 files with the ids 2 to 4 make 6 rows.
        QCOMPARE(selection.filterRows(rows).size(), 6);
        // Stored under the canonical key, found through any form of the path.
        selection.setEntrySubset(folder + QStringLiteral("/../Databases/a.pro"), {3, 4});
        QVERIFY(selection.hasEntrySubset(a));
        QCOMPARE(selection.entrySubset(a), (QSet<int>{3, 4}));
        const QList<DatenbankForm> kept = selection.filterRows(rows);
        // a.pro keeps the ids 3 and 4, and b.pro all three of its rows, 2 + 3 = 5. The order
        // stays, so index 2 is the first row of b.pro.
        QCOMPARE(kept.size(), 5);
        QCOMPARE(kept.at(0).sourceRowId, 3);
        QCOMPARE(kept.at(2).datenbankPfad, b);
        // An empty set removes the subset, so the database passes whole again; it does not mean
        // that no entry is chosen.
        selection.setEntrySubset(a, {});
        QVERIFY(!selection.hasEntrySubset(a));
    }
};

// The test class is declared in this source file, so its moc code has to be included here as well,
// after the class.
QIVO_TEST_MAIN(TestAnalysisCore)
#include "tst_analysiscore.moc"
