// The value scale of the image analysis and the chain from raw region values to mapped values:
// manual groups, image-guided grouping over the template picture, distribution transforms.
#include "TestMain.h"

#include "imageanalysis/core/AnalysisValueScale.h"
#include "imageanalysis/core/ImageGuidedGrouping.h"
#include "imageanalysis/core/RadbildData.h"
#include "imageanalysis/core/TemplatePictureStats.h"
#include "imageanalysis/core/ValuePipeline.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

// Feeds small, hand-computable inputs through the value pipeline and the helpers beneath it, and
// compares exact per mille results, with a tolerance only for region statistics. Values pass
// through manual groups, then the picture stage, then the distribution transform, and -1 marks a
// region without value. Builder functions produce options, regions and pictures, so a row states
// only what it varies. Most slots take their rows from a matching data slot. The cache test
// changes one template step by step, so its checks depend on their order. The metatype
// declarations let the option and region structs serve as test columns.
Q_DECLARE_METATYPE(ValuePipelineOptions)
Q_DECLARE_METATYPE(RegionData)

namespace {

// Options with every stage off; rows switch on what they test.
ValuePipelineOptions noStages()
{
    // The three switches are set explicitly, so a row does not depend on the defaults of the
    // options struct. The strengths and parameters keep their defaults, as a switched-off stage
    // does not use them.
    ValuePipelineOptions options;
    options.mgEnabled = false;
    options.vgEnabled = false;
    options.dtTransform = 0;
    return options;
}

// dtParam holds tenths for gamma: 20 acts as exponent 2.0, so 500 becomes 0.5 squared, or 250.
// dtTopN doubles as the K of rank spreading.
ValuePipelineOptions transform(int dtTransform, int dtParam = 20, int dtTopN = 1)
{
    ValuePipelineOptions options = noStages();
    options.dtTransform = dtTransform;
    options.dtParam = dtParam;
    options.dtTopN = dtTopN;
    return options;
}

// The strength is a percentage here, 0 to 100, while the grouping functions called directly
// further down take 0.0 to 1.0.
ValuePipelineOptions groups(int strength)
{
    ValuePipelineOptions options = noStages();
    options.mgEnabled = true;
    options.mgStrength = strength;
    return options;
}

// Type 0 is a point region: the geometry holds just the centre, and the sampled area comes from
// symbolSize.
RegionData pointRegion(QPointF centre, double symbolSize = 20)
{
    RegionData region;
    region.type = 0;
    region.geometry = {centre};
    region.symbolSize = symbolSize;
    return region;
}

// Type 1 is a polygon given by its corners. Fewer than three corners enclose no area, which the
// statistics rows use as an invalid case.
RegionData segmentRegion(const QList<QPointF> &corners)
{
    RegionData region;
    region.type = 1;
    region.geometry = corners;
    return region;
}

// ARGB32 gives each pixel its own 32-bit colour, so exact channel values can be expected and
// setPixel can take a qRgb value.
QImage filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// 200 x 100: red on the left half, blue on the right.
QImage redBluePicture()
{
    QImage image = filled(QSize(200, 100), Qt::red);
    QPainter painter(&image);
    painter.fillRect(QRect(100, 0, 100, 100), Qt::blue);
    return image;
}

// Two regions on the red half, then two on the blue half.
QList<RegionData> redBlueRegions()
{
    // The inner points at x 70 and 130 lie 30 pixels from the colour border at 100. With symbol
    // size 20 each region therefore sees one pure colour, and its statistics match those of its
    // neighbour on the same half exactly.
    return {pointRegion({30, 50}), pointRegion({70, 50}), pointRegion({130, 50}), pointRegion({170, 50})};
}

// Template pictures are embedded as Base64 text, so the PNG bytes are encoded before they go into
// imageData or the decoder. PNG is lossless, which keeps the channel means exact after decoding.
QByteArray pngBase64(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toBase64();
}

} // namespace

// Qt Test runs a slot whose name ends in _data first and then calls the slot without that ending
// once for each row. Renaming one of a pair without the other would leave the test without its
// rows.
class TestValuePipeline : public QObject
{
    Q_OBJECT

private slots:
    void valueScale();
    void referenceOfChosenSystems_data();
    void referenceOfChosenSystems();
    void pipeline_data();
    void pipeline();
    void pipelineSkipsStagesWithoutOneValuePerRegion();
    void regionStatistics_data();
    void regionStatistics();
    void imageGuidedGrouping_data();
    void imageGuidedGrouping();
    void picturesAndStatisticsAreKeptBetweenRuns();
    void templatePictureSources();
};

void TestValuePipeline::valueScale()
{
    // Per mille from percent, halves away from zero.
    const QList<QPair<double, int>> permille = {
        {12.25, 123}, {100, 1000}, {0.04, 0}, {0.05, 1}, {33.33, 333}, {33.35, 334},
        {150, 1000}, {-5, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}};
    // The list covers both sides of rounding: 12.25 % is 122.5 per mille and gives 123, while 0.04
    // % is 0.4 and gives 0. Values beyond 0 to 100 % are clamped, and NaN has to end as 0 instead
    // of reaching an integer conversion.
    for (const auto &[percent, expected] : permille)
        QCOMPARE(valueToPermille(percent), expected);

    // Camera numbers read modulo 1001 as unsigned; the value correction shifts before clamping.
    QCOMPARE(permilleOfValue(5000), 996);
    // 5000 minus 4 times 1001 leaves 996. As an unsigned 32-bit number, -2 is 4294967294, whose
    // remainder modulo 1001 is 618; a signed remainder would give -2.
    QCOMPARE(permilleOfValue(-2), 618);
    // The second argument is a correction in per mille, added after the modulo reading: 500 plus
    // 100 is 600, thus 60.0 %. The corrections of 1000 and -1000 reach the two ends of the scale.
    QCOMPARE(mapRawValueToPercent(500, 0), 50.0);
    QCOMPARE(mapRawValueToPercent(5000, 0), 99.6);
    QCOMPARE(mapRawValueToPercent(0, 1000), 100.0);
    QCOMPARE(mapRawValueToPercent(1000, -1000), 0.0);
    QCOMPARE(mapRawValueToPercent(500, 100), 60.0);

    // The suffix is recognised only with the middle dot and in capitals; a lower-case ending or a
    // plain hyphen leaves the name as it is.
    QCOMPARE(stripBipolarSuffix(QStringLiteral("Ampel \u00B7 BIPOLAR")), QStringLiteral("Ampel"));
    QCOMPARE(stripBipolarSuffix(QStringLiteral("Ampel \u00B7 bipolar")), QStringLiteral("Ampel \u00B7 bipolar"));
    QCOMPARE(stripBipolarSuffix(QStringLiteral("Ampel - BIPOLAR")), QStringLiteral("Ampel - BIPOLAR"));

    const QByteArray picture("iVBOR");
    // Complete means a picture that is not empty and exactly as many values as regions, with at
    // least one region. Equal counts of zero do not pass, nor do surplus values.
    QVERIFY(hasCompleteAnalysisValues(picture, 3, 3));
    QVERIFY(!hasCompleteAnalysisValues(picture, 3, 2));
    QVERIFY(!hasCompleteAnalysisValues(picture, 3, 4));
    QVERIFY(!hasCompleteAnalysisValues(QByteArray(), 3, 3));
    QVERIFY(!hasCompleteAnalysisValues(picture, 0, 0));
}

void TestValuePipeline::referenceOfChosenSystems_data()
{
    QTest::addColumn<int>("displayMode");
    QTest::addColumn<QString>("colourPath");
    QTest::addColumn<QString>("symbolPath");
    QTest::addColumn<double>("expected");

    // Known systems: "bipolar" 50, "plain" 100, "zero" 0; "broken" cannot be read.
    QTest::newRow("colour mode: colour system first") << 0 << "bipolar" << "plain" << 50.0;
    QTest::newRow("symbol mode: symbol system first") << 1 << "bipolar" << "plain" << 100.0;
    // The 0.0 matters: it is a valid reference, so the fallback must test for a negative reading
    // and not for zero. Otherwise this row would move on to "bipolar" and return 50.
    QTest::newRow("database mode reads like colour mode") << 2 << "zero" << "bipolar" << 0.0;
    QTest::newRow("unreadable colour system: the symbol system") << 0 << "broken" << "bipolar" << 50.0;
    // Without any readable system the reference is 100, whether the paths are empty or name
    // something unreadable.
    QTest::newRow("nothing chosen") << 0 << "" << "" << 100.0;
    QTest::newRow("nothing readable") << 1 << "broken" << "" << 100.0;
}

void TestValuePipeline::referenceOfChosenSystems()
{
    QFETCH(int, displayMode);
    QFETCH(QString, colourPath);
    QFETCH(QString, symbolPath);
    QFETCH(double, expected);

    const QHash<QString, double> known = {{QStringLiteral("bipolar"), 50.0},
                                          {QStringLiteral("plain"), 100.0},
                                          {QStringLiteral("zero"), 0.0}};
    // Unknown paths, including the empty one, read as -1, which is how a reader reports failure.
    // The hash is captured by reference and lives until the comparison is done.
    auto reference = [&known](const QString &path) { return known.value(path, -1.0); };
    QCOMPARE(activeSystemReferenceValue(displayMode, colourPath, symbolPath, reference), expected);
}

void TestValuePipeline::pipeline_data()
{
    QTest::addColumn<ValuePipelineOptions>("options");
    QTest::addColumn<QList<int>>("raw");
    QTest::addColumn<QList<int>>("groupIds");  // empty: a template without groups
    QTest::addColumn<QList<int>>("expected");

    const QList<int> none;
    QTest::newRow("all off: mapped equals raw, camera numbers included")
        << noStages() << QList<int>{5000, -7, 1000, -1} << none << QList<int>{5000, -7, 1000, -1};

    // Per mille is treated as a fraction: 0.5 squared is 0.25, while 0 and 1 map to themselves.
    QTest::newRow("gamma 20") << transform(1, 20) << QList<int>{500, 1000, 0} << none
                              << QList<int>{250, 1000, 0};
    QTest::newRow("gamma passes a region without value") << transform(1, 20) << QList<int>{500, -1} << none
                                                         << QList<int>{250, -1};
    // 1501 modulo 1001 is 500, so the result equals that of a plain 500. The transform works on
    // the reading and not on the raw number.
    QTest::newRow("gamma reads camera numbers") << transform(1, 20) << QList<int>{1501} << none
                                                << QList<int>{250};

    // Softmax shares sum to one, so three equal values get a third each, 333 per mille after
    // dropping the fraction. In the next row the region with -1 takes no share; counting it would
    // lower the others.
    QTest::newRow("softmax of three equal") << transform(2, 20) << QList<int>{400, 400, 400} << none
                                            << QList<int>{333, 333, 333};
    QTest::newRow("softmax leaves out a region without value")
        << transform(2, 20) << QList<int>{400, -1, 400, 400} << none << QList<int>{333, -1, 333, 333};

    // Values below the N largest shrink to a twentieth instead of vanishing: 800 becomes 40 and
    // 100 becomes 5.
    QTest::newRow("top-N 1") << transform(3, 20, 1) << QList<int>{900, 800, 100} << none
                             << QList<int>{900, 40, 5};
    QTest::newRow("top-N not smaller than the count keeps all above 0")
        << transform(3, 20, 5) << QList<int>{900, 0, 100} << none << QList<int>{900, 0, 100};
    // With N 2 the valued regions 900 and 800 are kept and 100 drops to 5. The -1 neither uses up
    // a place nor gets scaled.
    QTest::newRow("top-N counts only valued regions")
        << transform(3, 20, 2) << QList<int>{900, -1, 800, 100} << none << QList<int>{900, -1, 800, 5};

    // Without spread no value can exceed the mean, so all are damped to a tenth instead of being
    // divided by a zero sigma.
    QTest::newRow("z-score with sigma 0: a tenth") << transform(4, 20) << QList<int>{500, 500, 500} << none
                                                   << QList<int>{50, 50, 50};
    // The mean is 200 and sigma, dividing by the count, is 400. One sigma above the mean is 600,
    // which 1000 exceeds; two sigma would put the limit at 1000 itself, and the value would not be
    // above it.
    QTest::newRow("z-score keeps a value above mean + k sigma")
        << transform(4, 10) << QList<int>{1000, 0, 0, 0, 0} << none << QList<int>{1000, 0, 0, 0, 0};
    QTest::newRow("z-score leaves out a region without value")
        << transform(4, 20) << QList<int>{600, 600, -1} << none << QList<int>{60, 60, -1};

    // The four largest values are spread over the centres of four equal slots of 250, at 125, 375,
    // 625 and 875. The largest gets the lowest position: 100 gives 125 and 70 gives 875. Regions
    // outside the top K become -1, even though they had a value.
    QTest::newRow("rank spreading K 4 of 10")
        << transform(5, 20, 4) << QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100} << none
        << QList<int>{-1, -1, -1, -1, -1, -1, 875, 625, 375, 125};
    // Only two regions have a value, so K falls from 3 to 2 and the slot centres are 250 and 750.
    // Keeping K at 3 would give 166 and 500.
    QTest::newRow("rank spreading: K counts only valued regions")
        << transform(5, 20, 3) << QList<int>{-1, 300, 200} << none << QList<int>{-1, 250, 750};
    QTest::newRow("rank spreading: nothing valued") << transform(5, 20, 3) << QList<int>{-1, -1} << none
                                                    << QList<int>{-1, -1};

    // The group mean is (100 + 300) / 2; the -1 is neither averaged in nor overwritten, although
    // its region belongs to the group.
    QTest::newRow("one group at strength 100, a region without value")
        << groups(100) << QList<int>{100, -1, 300} << QList<int>{1, 1, 1} << QList<int>{200, -1, 200};
    // A group of one is its own mean. The ungrouped region keeps its raw 7000 and is not rewritten
    // to its reading, 994.
    QTest::newRow("two groups and an ungrouped region")
        << groups(100) << QList<int>{100, 300, 500, 7000} << QList<int>{1, 1, 2, -1}
        << QList<int>{200, 200, 500, 7000};
    // The mean is 200.5. Half way there, 100 gives 150.25 and 301 gives 250.75; the second would
    // become 251 if rounded, so it proves the truncation.
    QTest::newRow("strength 50 truncates") << groups(50) << QList<int>{100, 301} << QList<int>{3, 3}
                                           << QList<int>{150, 250};
    // Strength 0 does not mean off: the group stage still writes back the reading, here 996 for
    // 5000. Only disabling the stage or leaving a region ungrouped preserves the raw number.
    QTest::newRow("strength 0 rewrites grouped entries to their reading")
        << groups(0) << QList<int>{5000, 300} << QList<int>{1, 1} << QList<int>{996, 300};
    QTest::newRow("groups off") << noStages() << QList<int>{100, 300} << QList<int>{1, 1}
                                << QList<int>{100, 300};
    QTest::newRow("a template without groups") << groups(100) << QList<int>{100, 300} << none
                                               << QList<int>{100, 300};

    ValuePipelineOptions groupsThenGamma = groups(100);
    groupsThenGamma.dtTransform = 1;
    // The order shows in the result: the mean 200 squared gives 40. Gamma first would give 10 and
    // 90, whose mean is 50.
    QTest::newRow("groups before the transform") << groupsThenGamma << QList<int>{100, 300}
                                                 << QList<int>{1, 1} << QList<int>{40, 40};
}

void TestValuePipeline::pipeline()
{
    QFETCH(ValuePipelineOptions, options);
    QFETCH(QList<int>, raw);
    QFETCH(QList<int>, groupIds);
    QFETCH(QList<int>, expected);

    ValuePipelineInput input;
    // The count is taken from the raw list, so every row here meets the condition of one value per
    // region that the group stage needs.
    input.regionCount = int(raw.size());
    input.templateHasGroups = !groupIds.isEmpty();
    // Group id -1 means ungrouped. Even without groups the list gets one entry per value, so that
    // it can be indexed by region.
    input.regionGroupIds = groupIds.isEmpty() ? QList<int>(raw.size(), -1) : groupIds;
    QCOMPARE(runValuePipeline(raw, options, input), expected);
}

void TestValuePipeline::pipelineSkipsStagesWithoutOneValuePerRegion()
{
    // Groups and picture act only with one value per region; the transform still runs.
    ValuePipelineOptions options = groups(100);
    options.vgEnabled = true;
    options.vgStrength = 100;
    options.dtTransform = 1;
    // Identical valid statistics make the picture stage treat all three regions as alike. The
    // input holds only a pointer to this list, so the list must outlive the runs below.
    const QList<RegionImageStats> stats(3, RegionImageStats{0.5, 0.5, 0.5, 0, true});
    ValuePipelineInput input;
    input.regionCount = 3;
    input.templateHasGroups = true;
    input.regionGroupIds = {1, 1, 1};
    input.regionStats = &stats;
    // Two values for three regions: gamma alone turns 100 into 10 and 300 into 90. Had the groups
    // acted on the partial list, both results would be 40.
    QCOMPARE(runValuePipeline({100, 300}, options, input), (QList<int>{10, 90}));

    // With one value per region both act: the groups pull to 200, the picture keeps it there.
    QCOMPARE(runValuePipeline({100, 300, 200}, options, input), (QList<int>{40, 40, 40}));
    QCOMPARE(runValuePipeline({}, options, input), QList<int>());
}

void TestValuePipeline::regionStatistics_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<RegionData>("region");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("meanR");
    QTest::addColumn<double>("meanB");
    QTest::addColumn<double>("texture");

    // Around pixel (50, 50): black out to distance 3, a white ring out to 8.5, black beyond.
    QImage rings = filled(QSize(100, 100), Qt::black);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            // Comparing squared distances avoids roots: 9 is radius 3 and 72 is just under 8.5
            // squared. The white ring thus covers the rest of a radius 8 disc, while a radius 2
            // disc would see only black and give a mean of 0.
            const int d2 = (x - 50) * (x - 50) + (y - 50) * (y - 50);
            if (d2 > 9 && d2 <= 72)
                rings.setPixel(x, y, qRgb(255, 255, 255));
        }
    }
    // A disc of radius 8 (not 2) around the point: 29 black and 168 white grid points.
    QTest::newRow("symbol size 4 samples radius 8") << rings << pointRegion({50, 50}, 4) << true
                                                     << 168.0 / 197 << 168.0 / 197
                                                     << std::sqrt(168.0 / 197 - std::pow(168.0 / 197, 2));

    QImage halves = filled(QSize(100, 100), Qt::black);
    // The temporary painter is destroyed at the end of the statement, so painting is finished
    // before the row stores the picture.
    QPainter(&halves).fillRect(QRect(50, 0, 50, 100), Qt::white);
    // Larger than the picture: every fifth pixel, ten black and ten white columns.
    QTest::newRow("segment over black and white halves")
        << halves << segmentRegion({{-10, -10}, {110, -10}, {110, 110}, {-10, 110}}) << true << 0.5 << 0.5
        << 0.5;

    // The triangle in the next row spans y 10.2 to 10.8 and contains no whole pixel row. Falling
    // back to its bounding rectangle still yields a usable blue sample.
    const QImage blue = filled(QSize(60, 40), Qt::blue);
    QTest::newRow("thin segment without inner grid point takes its whole rectangle")
        << blue << segmentRegion({{10, 10.2}, {30, 10.5}, {10, 10.8}}) << true << 0.0 << 1.0 << 0.0;
    // An invalid statistic carries neutral values, 0.5 for the channel means and 0 for texture, so
    // the rows check these along with the flag.
    QTest::newRow("point region outside the picture") << blue << pointRegion({-100, -100}) << false
                                                      << 0.5 << 0.5 << 0.0;
    QTest::newRow("point region without point") << blue << RegionData() << false << 0.5 << 0.5 << 0.0;
    QTest::newRow("segment of two corners") << blue << segmentRegion({{1, 1}, {20, 20}}) << false << 0.5
                                            << 0.5 << 0.0;
    QTest::newRow("null picture") << QImage() << pointRegion({5, 5}) << false << 0.5 << 0.5 << 0.0;
}

void TestValuePipeline::regionStatistics()
{
    QFETCH(QImage, picture);
    QFETCH(RegionData, region);
    QFETCH(bool, valid);
    QFETCH(double, meanR);
    QFETCH(double, meanB);
    QFETCH(double, texture);

    // The 400 is a sample limit: for the 100 x 100 halves picture a step of 5 gives 20 columns by
    // 20 rows, exactly 400 points. Another limit could change the step and the columns described
    // there.
    const RegionImageStats stats = computeRegionImageStats(picture, region, 400);
    QCOMPARE(stats.valid, valid);
    // An absolute tolerance is used because several expected values are 0, where the relative
    // comparison of QCOMPARE for doubles is of no use. The message prints the value actually
    // computed.
    QVERIFY2(qAbs(stats.meanR - meanR) < 1e-6, qPrintable(QString::number(stats.meanR)));
    QVERIFY2(qAbs(stats.meanB - meanB) < 1e-6, qPrintable(QString::number(stats.meanB)));
    QVERIFY2(qAbs(stats.texture - texture) < 1e-6, qPrintable(QString::number(stats.texture)));
}

void TestValuePipeline::imageGuidedGrouping_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QList<RegionData>>("regions");
    QTest::addColumn<int>("method");  // 0 similarity, 1 clusters
    QTest::addColumn<double>("strength");
    QTest::addColumn<int>("parameter");  // level or K
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QList<int>>("expected");

    // On a uniform picture all regions inside it look the same, so the results depend on the
    // values and the strength alone.
    const QImage grey = filled(QSize(100, 100), QColor(128, 128, 128));
    const QList<RegionData> three = {pointRegion({20, 20}), pointRegion({50, 50}), pointRegion({80, 80})};
    const QList<RegionData> two = {pointRegion({20, 20}), pointRegion({80, 80})};

    // 700 / 3 is 233.33, and the fraction is dropped.
    QTest::newRow("uniform picture, similarity at strength 1: the truncated mean")
        << grey << three << 0 << 1.0 << 2 << QList<int>{100, 200, 400} << QList<int>{233, 233, 233};
    QTest::newRow("similarity leaves out a region without value")
        << grey << three << 0 << 1.0 << 2 << QList<int>{100, -1, 300} << QList<int>{200, -1, 200};
    // Similarity at strength 0 returns the raw 5000, whereas clustering at strength 0 rewrites it
    // to 996. The two methods differ here, and callers may see either form.
    QTest::newRow("similarity at strength 0 leaves the list") << grey << two << 0 << 0.0 << 2
                                                              << QList<int>{5000, 100} << QList<int>{5000, 100};
    // The third region has no valid statistic, so it neither joins the mean of 100 and 300 nor
    // changes its own raw entry.
    QTest::newRow("a region outside the picture keeps its value")
        << grey << QList<RegionData>{pointRegion({20, 20}), pointRegion({80, 80}), pointRegion({-50, -50})}
        << 0 << 1.0 << 2 << QList<int>{100, 300, 5000} << QList<int>{200, 200, 5000};
    QTest::newRow("fine similarity keeps red and blue apart")
        << redBluePicture() << redBlueRegions() << 0 << 1.0 << 1 << QList<int>{100, 300, 500, 900}
        << QList<int>{200, 200, 700, 700};
    // Each value moves half way to the mean of its colour: 100 and 300 towards 200, 500 and 900
    // towards 700.
    QTest::newRow("similarity at half strength")
        << redBluePicture() << redBlueRegions() << 0 << 0.5 << 1 << QList<int>{100, 300, 500, 900}
        << QList<int>{150, 250, 600, 800};

    QTest::newRow("two clusters of red and blue")
        << redBluePicture() << redBlueRegions() << 1 << 1.0 << 2 << QList<int>{100, 300, 500, 900}
        << QList<int>{200, 200, 700, 700};
    // K is limited to the number of regions. Each region then forms its own cluster, and its mean
    // is its own value.
    QTest::newRow("K 4 with two regions uses 2") << redBluePicture()
                                                 << QList<RegionData>{pointRegion({30, 50}), pointRegion({170, 50})}
                                                 << 1 << 1.0 << 4 << QList<int>{100, 900}
                                                 << QList<int>{100, 900};
    // Identical statistics cannot fill two clusters; both regions must land in the same one, and
    // the empty cluster must not disturb the mean.
    QTest::newRow("equal statistics and K 2: one common mean")
        << grey << two << 1 << 1.0 << 2 << QList<int>{100, 300} << QList<int>{200, 200};
    QTest::newRow("clusters at strength 0 rewrite to the reading")
        << grey << two << 1 << 0.0 << 2 << QList<int>{5000, 100} << QList<int>{996, 100};
    QTest::newRow("clusters leave out a region without value")
        << grey << three << 1 << 1.0 << 2 << QList<int>{100, -1, 300} << QList<int>{200, -1, 200};
    QTest::newRow("null picture leaves the list") << QImage() << two << 1 << 1.0 << 2
                                                  << QList<int>{5000, 100} << QList<int>{5000, 100};
}

void TestValuePipeline::imageGuidedGrouping()
{
    QFETCH(QImage, picture);
    QFETCH(QList<RegionData>, regions);
    QFETCH(int, method);
    QFETCH(double, strength);
    QFETCH(int, parameter);
    QFETCH(QList<int>, values);
    QFETCH(QList<int>, expected);

    // The last argument changes meaning with the method: the similarity level for 0, the number of
    // clusters K for 1.
    const QList<int> result = method == 0 ? smoothBySimilarity(values, regions, picture, strength, parameter)
                                          : clusterByImageStats(values, regions, picture, strength, parameter);
    QCOMPARE(result, expected);
}

void TestValuePipeline::picturesAndStatisticsAreKeptBetweenRuns()
{
    RadbildData templateData;
    templateData.imageData = pngBase64(redBluePicture());
    templateData.regions = redBlueRegions();

    TemplatePictureStats cache;
    // A QImage keeps its cache key as long as its pixel data is shared and unchanged, so an equal
    // key shows that the picture was not decoded again.
    const qint64 decoded = cache.picture(templateData).cacheKey();
    QCOMPARE(cache.picture(templateData).cacheKey(), decoded);
    RadbildData copy = templateData;
    // Detaching gives the copy its own buffer with the same bytes. The cache must therefore
    // recognise the picture by content and not by the address of its data.
    copy.imageData.detach();
    QCOMPARE(cache.picture(copy).cacheKey(), decoded);

    // The pipeline with clusters on the kept statistics.
    ValuePipelineOptions options = noStages();
    options.vgEnabled = true;
    options.vgMethod = 1;
    options.vgStrength = 100;
    options.vgK = 2;
    ValuePipelineInput input;
    input.regionCount = 4;
    // All regions are ungrouped and the manual groups are off, so every change to the values comes
    // from the picture stage.
    input.regionGroupIds = QList<int>(4, -1);
    input.regionStats = cache.regionStats(templateData);
    QVERIFY(input.regionStats);
    const QList<int> raw = {100, 300, 500, 900};
    QCOMPARE(runValuePipeline(raw, options, input), (QList<int>{200, 200, 700, 700}));

    // A region moved onto the other half is sampled again; the others keep their statistic.
    templateData.regions[1].geometry = {QPointF(150, 50)};
    // The statistics are fetched again after each change to the template. Region 1 now counts as
    // blue, so 300, 500 and 900 share the mean 566.67, cut to 566, and 100 stays alone on red.
    input.regionStats = cache.regionStats(templateData);
    QCOMPARE(input.regionStats->at(1).meanB, 1.0);
    QCOMPARE(runValuePipeline(raw, options, input), (QList<int>{100, 566, 566, 566}));

    // A new picture is decoded and sampled anew.
    templateData.imageData = pngBase64(filled(QSize(200, 100), Qt::green));
    QVERIFY(cache.picture(templateData).cacheKey() != decoded);
    input.regionStats = cache.regionStats(templateData);
    QCOMPARE(input.regionStats->at(0).meanG, 1.0);
    // All four regions are now green, so despite K 2 there is one common mean: 1800 / 4 is 450.
    QCOMPARE(runValuePipeline(raw, options, input), (QList<int>{450, 450, 450, 450}));

    // A picture that does not decode skips the stage.
    templateData.imageData = QByteArray("bm90IGEgcGljdHVyZQ==");
    QVERIFY(cache.picture(templateData).isNull());
    input.regionStats = cache.regionStats(templateData);
    // Without a picture there are no statistics, and the null pointer makes the pipeline pass the
    // values through even though vgEnabled is still set.
    QVERIFY(!input.regionStats);
    QCOMPARE(runValuePipeline(raw, options, input), raw);
}

void TestValuePipeline::templatePictureSources()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The file is 8 x 6 and the embedded picture 3 x 3, so the size alone tells which source was
    // used.
    const QImage red = filled(QSize(8, 6), Qt::red);
    QVERIFY(red.save(folder.filePath(QStringLiteral("bild.png"))));

    // The embedded picture comes first.
    const QImage embedded = decodeTemplatePicture(pngBase64(filled(QSize(3, 3), Qt::blue)),
                                                  folder.filePath(QStringLiteral("bild.png")));
    QCOMPARE(embedded.size(), QSize(3, 3));

    QCOMPARE(decodeTemplatePicture({}, folder.filePath(QStringLiteral("bild.png"))).size(), QSize(8, 6));
    // A bare file name is resolved against the folder in the third argument. Without that folder
    // the same name gives a null picture, as do a directory, a missing file and an empty path.
    QCOMPARE(decodeTemplatePicture({}, QStringLiteral("bild.png"), folder.path()).size(), QSize(8, 6));
    QVERIFY(decodeTemplatePicture({}, QStringLiteral("bild.png")).isNull());
    QVERIFY(decodeTemplatePicture({}, folder.path()).isNull());
    QVERIFY(decodeTemplatePicture({}, folder.filePath(QStringLiteral("fehlt.png"))).isNull());
    QVERIFY(decodeTemplatePicture({}, QString()).isNull());

    // A file of 32 MiB or more is not read.
    QFile big(folder.filePath(QStringLiteral("gross.png")));
    QVERIFY(big.open(QIODevice::WriteOnly));
    QFile small(folder.filePath(QStringLiteral("bild.png")));
    QVERIFY(small.open(QIODevice::ReadOnly));
    // The big file starts with the bytes of the readable PNG and is then extended to exactly 32
    // MiB. It is thus refused for its size and not for its content, and the limit itself already
    // counts as too large.
    big.write(small.readAll());
    QVERIFY(big.resize(32LL * 1024 * 1024));
    // Closing flushes the file and releases it before the decoder looks at it by name.
    big.close();
    QVERIFY(decodeTemplatePicture({}, big.fileName()).isNull());
}

// The class declares Q_OBJECT inside a source file, so its generated moc code has to be included
// at the end, where the class is already defined.
QIVO_TEST_MAIN(TestValuePipeline)
#include "tst_valuepipeline.moc"
