// The seeded draw of the database layer over real database files, checked against an
// independent Mersenne twister.
#include "TestMain.h"

#include "DbLayerFixture.h"

#include "app/core/Clock.h"
#include "imageanalysis/core/DbLayerDraw.h"

#include <QTemporaryDir>

#include <random>

namespace {

QStringList entryNames(const QList<DbLayerEntry> &entries)
{
    QStringList result;
    for (const DbLayerEntry &entry : entries)
        result.append(entry.name);
    return result;
}

// The names run from 0 to count - 1, so numbered("C", 2) gives C0 and C1. The database files and
// the predicted contents both come from here, because a shuffle can only be predicted from the
// order it starts with.
QStringList numbered(const QString &prefix, int count)
{
    QStringList result;
    for (int i = 0; i < count; ++i)
        result.append(prefix + QString::number(i));
    return result;
}

// The draw written out once more with the standard library: partial shuffles of each
// database's names, a shuffle of the database order, merged in turn, cycled over the regions.
QStringList predictedNames(quint32 seed, const QList<QStringList> &databases, int n, int regionCount)
{
    // The twister is filled through a seed sequence of one 32-bit word. Passing the seed straight
    // to std::mt19937 would give another state and other numbers.
    std::seed_seq sequence{seed};
    std::mt19937 twister(sequence);
    // Scales one 32-bit output to 0..m-1 by keeping the upper half of the product: output
    // 0x80000000 with m 10 gives 5. A call uses exactly one output, even for m = 1, so the number
    // of calls is part of the prediction.
    const auto bounded = [&twister](quint32 m) { return quint32((quint64(twister()) * m) >> 32); };
    QList<QStringList> lists;
    for (QStringList names : databases) {
        const int c = names.size();
        // An empty list is left out before any number is taken, and it gets no place in the later
        // shuffle of the database order.
        if (c == 0)
            continue;
        const int k = std::min(n, c);
        // Position i takes a name from the tail i..c-1, so no name comes twice, and the shuffle
        // stops after k steps. With n 5 and two names k is 2, which uses two outputs.
        for (int i = 0; i < k; ++i)
            names.swapItemsAt(i, i + int(bounded(quint32(c - i))));
        lists.append(names.mid(0, k));
    }
    for (int i = 0; i + 1 < lists.size(); ++i)
        lists.swapItemsAt(i, i + int(bounded(quint32(lists.size() - i))));
    QStringList merged;
    // Here n limits the merged list as a whole, not the share of one database. Lists of 2, 5 and 5
    // names with n 5 give three names in round 0 and two in round 1.
    for (int round = 0; merged.size() < n; ++round) {
        const qsizetype before = merged.size();
        for (const QStringList &list : lists) {
            if (round < list.size() && merged.size() < n)
                merged.append(list.at(round));
        }
        // A round that adds nothing means that the lists are used up. Without this exit the loop
        // would not end when the databases together hold fewer than n names.
        if (merged.size() == before)
            break;
    }
    QStringList assigned;
    for (int i = 0; i < regionCount && !merged.isEmpty(); ++i)
        assigned.append(merged.at(i % merged.size()));
    return assigned;
}

} // namespace

// Compares drawDbLayerResults with predictedNames and checks its parts on their own: the seed, the
// choice of regions and the percent value. The database files are written once and only read
// afterwards, so the tests do not depend on their order.
class TestDbLayerDraw : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void seedFromMappedValues();
    void drawPredictedByIndependentTwister_data();
    void drawPredictedByIndependentTwister();
    void topRegionsGetTheFirstEntries();
    void regionChoice_data();
    void regionChoice();
    void valuePercent_data();
    void valuePercent();
    void entriesCycleOverRegions();
    void nothingToDrawFrom();

private:
    DbLayerPoolEntry database(const QString &name) const;

    QTemporaryDir m_dir;
    // Region 1 has no value. The four values also fix the seed 3893865463 that the predictions
    // use, so changing one means working out that number anew.
    const QList<int> m_values = {500, -1, 900, 700};
};

// The counts have to agree with those in drawPredictedByIndependentTwister, which rebuilds the
// contents without reading the files. C is smaller than the largest n, Leer.pro has no entries,
// and fehlt.pro is not written at all.
void TestDbLayerDraw::initTestCase()
{
    DbLayerFixture::writeNamed(m_dir.filePath("A.pro"), numbered("A", 10));
    DbLayerFixture::writeNamed(m_dir.filePath("B.pro"), numbered("B", 10));
    DbLayerFixture::writeNamed(m_dir.filePath("C.pro"), numbered("C", 2));
    DbLayerFixture::writeNamed(m_dir.filePath("D.pro"), numbered("D", 7));
    DbLayerFixture::writeNamed(m_dir.filePath("Leer.pro"), {});
}

// Runs after each test function even when a check has failed, so the clock source set in
// seedFromMappedValues does not reach the next test.
void TestDbLayerDraw::cleanup()
{
    Clock::reset();
}

DbLayerPoolEntry TestDbLayerDraw::database(const QString &name) const
{
    DbLayerPoolEntry entry;
    entry.path = m_dir.filePath(name + ".pro");
    entry.name = name;
    return entry;
}

void TestDbLayerDraw::seedFromMappedValues()
{
    // The number can be followed by hand: start with h = 0x12345678 and for each value take h *
    // 1664525 + value + 1013904223 in 32 bits. 500 gives 1967335787, -1 gives 4274761677, 900
    // gives 2144834124 and 700 gives 3893865463.
    QCOMPARE(dbLayerDrawSeed(m_values), 3893865463u);
    // Without values the clock's milliseconds, cut to 32 bits, are the seed.
    const qint64 ms = (qint64(5) << 32) + 123456789;
    Clock::setSource([ms] { return QDateTime::fromMSecsSinceEpoch(ms); });
    QCOMPARE(dbLayerDrawSeed({}), 123456789u);
    // A list holding only -1 is not an empty list, so the clock is not used. -1 enters as
    // 0xFFFFFFFF and the sum wraps to 1967335286.
    QCOMPARE(dbLayerDrawSeed({-1}), quint32(0xFFFFFFFFu + 0x12345678u * 1664525u + 1013904223u));
}

void TestDbLayerDraw::drawPredictedByIndependentTwister_data()
{
    QTest::addColumn<QStringList>("pool");
    QTest::addColumn<int>("n");

    QTest::newRow("two databases, n 3") << QStringList{"A", "B"} << 3;
    QTest::newRow("four databases, n 1") << QStringList{"A", "B", "C", "D"} << 1;
    QTest::newRow("n above a small database") << QStringList{"C", "D", "A"} << 5;
    QTest::newRow("empty and missing databases consume nothing") << QStringList{"Leer", "fehlt", "A", "B"} << 3;
}

void TestDbLayerDraw::drawPredictedByIndependentTwister()
{
    QFETCH(QStringList, pool);
    QFETCH(int, n);

    DbLayerDrawInput input;
    input.resultsPerDatabase = n;
    input.mappedValues = m_values;
    input.regionCount = m_values.size();
    QList<QStringList> contents;
    for (const QString &name : pool) {
        input.pool.append(database(name));
        const int count = name == "A" || name == "B" ? 10 : name == "C" ? 2 : name == "D" ? 7 : 0;
        contents.append(numbered(name, count));
    }

    const DbLayerDrawResult result = drawDbLayerResults(input);
    QVERIFY(result.applied);
    QCOMPARE(result.regions, (QList<int>{0, 1, 2, 3}));
    QCOMPARE(entryNames(result.entries), predictedNames(3893865463u, contents, n, 4));
    for (const DbLayerEntry &entry : result.entries)
        QCOMPARE(entry.databasePath, m_dir.filePath(entry.name.left(1) + ".pro"));

    // The same values over the same files draw the same lists again.
    const DbLayerDrawResult again = drawDbLayerResults(input);
    QCOMPARE(entryNames(again.entries), entryNames(result.entries));
    QCOMPARE(again.regions, result.regions);
}

void TestDbLayerDraw::topRegionsGetTheFirstEntries()
{
    DbLayerDrawInput input;
    input.pool = {database("A"), database("B")};
    input.mappedValues = m_values;
    input.regionCount = 4;
    input.regionTargetCount = 2;

    const DbLayerDrawResult result = drawDbLayerResults(input);
    const QStringList merged = predictedNames(3893865463u, {numbered("A", 10), numbered("B", 10)}, 3, 3);
    // Values 900 and 700 beat 500, and the best region comes first, so region 2 gets the first
    // merged name. resultsPerDatabase is left at its default here, and the prediction counts on 3.
    QCOMPARE(result.regions, (QList<int>{2, 3}));
    QCOMPARE(entryNames(result.entries), merged.mid(0, 2));

    input.mappedValues = {-1, -1, -1, -1};
    const DbLayerDrawResult none = drawDbLayerResults(input);
    QVERIFY(none.applied && none.hasEntries);  // drawn, but no region chosen
    QVERIFY(none.regions.isEmpty());
    QVERIFY(none.entries.isEmpty());
}

void TestDbLayerDraw::regionChoice_data()
{
    QTest::addColumn<int>("regionCount");
    QTest::addColumn<int>("target");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<int>("correction");
    QTest::addColumn<QList<int>>("regions");

    QTest::newRow("T 0 with all values missing") << 3 << 0 << QList<int>{-1, -1, -1} << 0 << QList<int>{0, 1, 2};
    QTest::newRow("T equal to the regions") << 3 << 3 << QList<int>{100, 900, 500} << 0 << QList<int>{0, 1, 2};
    QTest::newRow("T above the regions") << 3 << 7 << QList<int>{100, 900, 500} << 0 << QList<int>{0, 1, 2};
    QTest::newRow("no mapped values") << 3 << 1 << QList<int>{} << 0 << QList<int>{0, 1, 2};
    QTest::newRow("top 1") << 3 << 1 << QList<int>{100, 900, 500} << 0 << QList<int>{1};
    QTest::newRow("fewer scored than T") << 4 << 3 << QList<int>{-1, 300, -1, -1} << 0 << QList<int>{1};
    QTest::newRow("values shorter than the regions") << 4 << 2 << QList<int>{200, 800} << 0 << QList<int>{1, 0};
    QTest::newRow("1001 scores 0 (modulo)") << 3 << 2 << QList<int>{1001, 1000, 10} << 0 << QList<int>{1, 2};
    // Both 900 and 950 end at 100, and the tie keeps the order of the regions. Without the upper
    // limit region 1 would come first.
    QTest::newRow("correction clamps to 100") << 3 << 2 << QList<int>{900, 950, 0} << 200 << QList<int>{0, 1};
}

void TestDbLayerDraw::regionChoice()
{
    QFETCH(int, regionCount);
    QFETCH(int, target);
    QFETCH(QList<int>, values);
    QFETCH(int, correction);
    QFETCH(QList<int>, regions);
    QCOMPARE(chooseDbLayerRegions(regionCount, target, values, correction), regions);
}

void TestDbLayerDraw::valuePercent_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("correction");
    QTest::addColumn<double>("percent");

    QTest::newRow("500") << 500 << 0 << 50.0;
    QTest::newRow("1000") << 1000 << 0 << 100.0;
    QTest::newRow("1001") << 1001 << 0 << 0.0;
    QTest::newRow("900 with correction 200") << 900 << 200 << 100.0;
    QTest::newRow("negative correction") << 100 << -300 << 0.0;
    // 0xFFFFFFFE modulo 1001 is 618, so the expected percent is 61.8.
    QTest::newRow("-2 as unsigned") << -2 << 0 << double(0xFFFFFFFEu % 1001u) / 10.0;
}

void TestDbLayerDraw::valuePercent()
{
    QFETCH(int, value);
    QFETCH(int, correction);
    QFETCH(double, percent);
    QCOMPARE(dbLayerValuePercent(value, correction), percent);
}

void TestDbLayerDraw::entriesCycleOverRegions()
{
    DbLayerDrawInput input;
    input.pool = {database("A")};
    input.resultsPerDatabase = 2;
    input.mappedValues = {1, 2, 3, 4, 5};
    input.regionCount = 5;

    const DbLayerDrawResult result = drawDbLayerResults(input);
    QCOMPARE(result.regions, (QList<int>{0, 1, 2, 3, 4}));
    const QStringList names = entryNames(result.entries);
    QCOMPARE(names.size(), 5);
    // Drawing without putting back makes the two names differ for any seed, so this test needs no
    // prediction.
    QVERIFY(names.at(0) != names.at(1));
    QCOMPARE(names, (QStringList{names.at(0), names.at(1), names.at(0), names.at(1), names.at(0)}));
}

// Keeps two outcomes apart: applied is false when the pool is empty or there are no regions, but
// true without entries when the pool has databases and none of them yields a name.
void TestDbLayerDraw::nothingToDrawFrom()
{
    DbLayerDrawInput input;
    input.mappedValues = m_values;
    input.regionCount = 4;
    const DbLayerDrawResult emptyPool = drawDbLayerResults(input);
    QVERIFY(!emptyPool.applied);  // the module keeps its earlier results

    input.pool = {database("A")};
    input.regionCount = 0;
    QVERIFY(!drawDbLayerResults(input).applied);

    input.pool = {database("Leer"), database("fehlt")};
    input.regionCount = 4;
    const DbLayerDrawResult nothing = drawDbLayerResults(input);
    QVERIFY(nothing.applied && !nothing.hasEntries);  // the results are cleared
    QVERIFY(nothing.regions.isEmpty() && nothing.entries.isEmpty());
}

QIVO_TEST_MAIN(TestDbLayerDraw)
#include "tst_dblayerdraw.moc"
