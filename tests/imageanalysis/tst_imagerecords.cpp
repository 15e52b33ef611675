// The records of an image template and of the module's features: their defaults, a region read
// with little more than its geometry, the group ids the template hands out, the analysis state
// reset, and where the widened preset popup goes.
#include "TestMain.h"

#include "imageanalysis/core/DatabaseLayerSettings.h"
#include "imageanalysis/core/DbLayerOverlayData.h"
#include "imageanalysis/core/HarmonizeDialogResult.h"
#include "imageanalysis/core/HarmonizeTableEntry.h"
#include "imageanalysis/core/PresetPopupGeometry.h"
#include "imageanalysis/core/RadbildData.h"
#include "imageanalysis/core/RadbildFile.h"

#include <QJsonArray>
#include <QJsonObject>

using OptionalGeometry = std::optional<PresetPopupGeometry>;
// The optional lets a data row state that no geometry is expected. The alias gives the type one
// name for the macro, the column and QFETCH.
Q_DECLARE_METATYPE(OptionalGeometry)

class TestImageRecords : public QObject
{
    Q_OBJECT

private slots:
    // Pins the values a record has before anything is read or set. Code that leaves a field
    // untouched depends on them, so changing a default shows up here.
    void defaults()
    {
        const RadbildData data;
        QCOMPARE(data.version, 1);
        QCOMPARE(data.nextGroupId, 1);
        QCOMPARE(data.nextSharedAnnotationId, 1);
        QCOMPARE(data.displayMode, QStringLiteral("color"));
        QVERIFY(data.showLabels);
        QVERIFY(!data.showLegend);
        QCOMPARE(data.legendBackgroundAlpha, 235);
        // The colour starts out invalid, that is not chosen, while its alpha is kept separately
        // and already has a value.
        QVERIFY(!data.legendBackgroundColor.isValid());
        QVERIFY(data.regions.isEmpty() && data.groups.isEmpty() && data.freeTexts.isEmpty());
        QVERIFY(data.sharedAnnotations.isEmpty() && data.imageData.isEmpty());
        QCOMPARE(RegionGroup().color, QColor(0, 120, 215, 255));

        const DatabaseLayerSettings layer;
        QVERIFY(layer.showEntryImages && layer.showEntryText);
        QCOMPARE(layer.regionTargetCount, 0);
        QCOMPARE(DbLayerPoolEntry().resultCount, 3);
        const DbLayerOverlayData overlay;
        QCOMPARE(overlay.regionIndex, -1);
        QVERIFY(!overlay.size.isValid());
        QCOMPARE(overlay.entry.id, -1);

        const HarmonizeDialogResult result;
        QVERIFY(!result.accepted && !result.recordVideo && !result.saveImageBefore && !result.saveImageAfter);
        QVERIFY(result.useDirective && result.manageInTable && !result.staggered);
        QCOMPARE(result.durationSeconds, 180);
        QCOMPARE(result.runSeconds, 60);
        // Binding the reference to a member keeps the whole temporary entry alive until the end of
        // the function.
        const HarmonizeSchedule &schedule = HarmonizeTableEntry().schedule;
        QVERIFY(schedule.daily && schedule.allDay && schedule.timeRanges.isEmpty());
        // Seven days set to true are counted, so the schedule starts with the full week.
        QCOMPARE(std::count(schedule.weekdays.begin(), schedule.weekdays.end(), true), 7);
        QVERIFY(!schedule.start.isValid() && !schedule.end.isValid());
    }

    // A region object with only its kind and points takes the defaults of every other field,
    // except the font size of files written before it was stored.
    void regionReadFromItsGeometryOnly()
    {
        const QJsonArray points{QJsonArray{1, 2}, QJsonArray{30, 2}, QJsonArray{15, 40}};
        const RegionData read = regionFromJson(QJsonObject{{"type", "segment"}, {"geometry", points}});
        // 12 is the size assumed when the field is absent. It differs from the default of
        // RegionData, which is why the expected region below has to set it by hand.
        QCOMPARE(read.fontSize, 12);
        RegionData expected;
        expected.type = 1;
        expected.geometry = {QPointF(1, 2), QPointF(30, 2), QPointF(15, 40)};
        expected.fontSize = 12;
        // Comparing the JSON covers the written fields in one go, including those that may be
        // added later.
        QCOMPARE(regionToJson(read), regionToJson(expected));
        QCOMPARE(read.groupId, -1);
        QCOMPARE(read.sharedAnnotationId, -1);

        // Only "segment" has given type 1 above; another word, or an empty one, falls back to 0.
        for (const char *word : {"point", "polygon", ""})
            QCOMPARE(regionFromJson(QJsonObject{{"type", word}}).type, 0);
    }

    void groupIdsAreNeverGivenTwice()
    {
        RadbildData data;
        const int first = data.addRegionGroup(RegionGroup());
        const int second = data.addRegionGroup(RegionGroup());
        const int third = data.addRegionGroup(RegionGroup());
        QCOMPARE((QList<int>{first, second, third}), (QList<int>{1, 2, 3}));
        // Two regions belong to the second group and one to the third, so the removal can be seen
        // to touch only the right ones.
        data.regions.resize(3);
        data.regions[0].groupId = second;
        data.regions[1].groupId = third;
        data.regions[2].groupId = second;

        QVERIFY(data.removeRegionGroup(second));
        // The second removal finds no such group and returns false.
        QVERIFY(!data.removeRegionGroup(second));
        QCOMPARE(data.groups.size(), 2);
        // Regions of the removed group are kept but set to -1, no group, so none of them points to
        // an id that is gone.
        QCOMPARE(data.regions[0].groupId, -1);
        QCOMPARE(data.regions[1].groupId, third);
        QCOMPARE(data.regions[2].groupId, -1);
        // The counter does not go back. The next group gets 4 although 2 is free again, so an id
        // still held elsewhere cannot come to mean another group.
        QCOMPARE(data.nextGroupId, 4);
        QCOMPARE(data.addRegionGroup(RegionGroup()), 4);

        // A template whose counter lags behind its groups still gets a fresh id.
        RadbildData lagging;
        RegionGroup five;
        five.id = 5;
        lagging.groups = {five};
        // The counter still stands at 1, but the highest id present is 5, so the new group gets 6.
        QCOMPARE(lagging.addRegionGroup(RegionGroup()), 6);
        SharedAnnotation two;
        two.id = 2;
        lagging.sharedAnnotations = {two};
        QCOMPARE(lagging.addSharedAnnotation(SharedAnnotation()), 3);
        // Handing out 3 also moves the lagging counter past it, to 4.
        QCOMPARE(lagging.nextSharedAnnotationId, 4);
    }

    // An id of 0 or below is not written and so reads back as none.
    void idsBelowOneAreNotWritten()
    {
        RegionGroup group;
        group.id = 0;
        SharedAnnotation annotation;
        QVERIFY(!groupToJson(group).contains("id"));
        QVERIFY(!sharedAnnotationToJson(annotation).contains("id"));
        // The 0 is lost on the way: a missing id reads as -1, so the round trip evens out the
        // values below one.
        QCOMPARE(groupFromJson(groupToJson(group)).id, -1);
        group.id = 7;
        QCOMPARE(groupFromJson(groupToJson(group)).id, 7);
    }

    void resetAnalysisStateKeepsTheTemplateProper()
    {
        RadbildData data;
        data.version = 12;
        data.projectId = QStringLiteral("6a1f0c52-9b7e-4d3a-8e21-5f4c7b9d0e13");
        data.displayName = QStringLiteral("Rücken");
        data.imagePath = QStringLiteral("/bilder/ruecken.png");
        data.imageData = "iVBORw0KGgo=";
        RegionGroup group;
        group.name = QStringLiteral("Wirbel");
        data.addRegionGroup(group);
        SharedAnnotation annotation;
        annotation.label = QStringLiteral("Niere");
        data.addSharedAnnotation(annotation);
        RegionData region;
        region.geometry = {QPointF(4, 5)};
        // 1 is the id the new template has just given to both the group and the annotation, so the
        // regions refer to records that exist.
        region.groupId = 1;
        region.sharedAnnotationId = 1;
        data.regions = {region, region};
        FreeTextData freeText;
        freeText.text = QStringLiteral("Titel");
        data.freeTexts = {freeText};
        // Taken after the template is filled and before the analysis state is changed, so it holds
        // exactly what the reset must preserve.
        const QByteArray templateProper = radbildToJsonBytes(data);

        // Each field is moved away from its default; one left at its default would pass the checks
        // even if the reset forgot it.
        data.displayMode = QStringLiteral("database");
        data.colorEntries = {ColorSystemEntry()};
        data.symbolEntries = {SymbolSystemEntry()};
        data.showLabels = false;
        data.showLegend = true;
        data.legendTitle = QStringLiteral("Werte");
        data.legendFontSize = 14;
        data.legendPreview = false;
        data.legendColorFromSystem = false;
        data.legendBackgroundColor = QColor(10, 20, 30, 40);
        data.legendBackgroundAlpha = 40;
        data.legendScenePos = QPointF(300, 20);
        data.databaseLayer.regionTargetCount = 2;
        data.databaseLayer.regionIndexes = {1};
        data.databaseLayer.showEntryText = false;

        data.resetAnalysisState();
        // Equal bytes show that the image, regions, groups and texts survive. The fields below are
        // still checked one by one, since bytes say nothing about a field that is not written.
        QCOMPARE(radbildToJsonBytes(data), templateProper);
        // The id counters belong to the template. Set back to 1, they would no longer fit the
        // group and annotation that remain.
        QCOMPARE(data.nextGroupId, 2);
        QCOMPARE(data.nextSharedAnnotationId, 2);
        QCOMPARE(data.displayMode, QStringLiteral("color"));
        QVERIFY(data.colorEntries.isEmpty() && data.symbolEntries.isEmpty());
        QVERIFY(data.showLabels && !data.showLegend && data.legendTitle.isEmpty());
        QCOMPARE(data.legendFontSize, 0);
        QVERIFY(data.legendPreview && data.legendColorFromSystem);
        QVERIFY(!data.legendBackgroundColor.isValid());
        QCOMPARE(data.legendBackgroundAlpha, 235);
        QCOMPARE(data.legendScenePos, QPointF());
        QCOMPARE(data.databaseLayer.regionTargetCount, 0);
        QVERIFY(data.databaseLayer.regionIndexes.isEmpty() && data.databaseLayer.showEntryText);
    }

    void presetPopupGeometry_data()
    {
        QTest::addColumn<int>("popupWidth");
        QTest::addColumn<QRect>("popup");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<OptionalGeometry>("expected");

        // The combo box: 300 wide at (500, 200), 24 high; the popup opened below it.
        const QRect opened(500, 224, 300, 150);
        const QRect screen(0, 0, 1920, 1080);
        // The list's minimum width is expected to equal the width of the window in each row, so
        // only the height is given separately.
        auto geometry = [](QRect window, int minimumHeight) {
            return OptionalGeometry(PresetPopupGeometry{window, window.width(), minimumHeight});
        };
        // The opened height of 150 is doubled to 300, and the list gets 4 less, 296.
        QTest::newRow("narrower list keeps the combo width")
            << 180 << opened << screen << geometry(QRect(500, 224, 300, 300), 296);
        // The right edge stays at 500 + 300 = 800, so a width of 420 moves the left edge to 380.
        QTest::newRow("wider list grows to the left") << 420 << opened << screen << geometry(QRect(380, 224, 420, 300), 296);
        QTest::newRow("no width known") << 0 << opened << screen << OptionalGeometry();
        // Below the top at 224 there are 48 pixels, and 8 less makes 40. That is under the opened
        // height of 200, which is kept and neither doubled nor cut.
        QTest::newRow("40 pixels of room keep the opened height")
            << 180 << QRect(500, 224, 300, 200) << QRect(0, 0, 1920, 272) << geometry(QRect(500, 224, 300, 200), 196);
        // 432 - 224 - 8 = 200, which is less than the doubled 300 and therefore wins.
        QTest::newRow("room limits the doubled height")
            << 180 << opened << QRect(0, 0, 1920, 432) << geometry(QRect(500, 224, 300, 200), 196);
        // An empty screen rectangle sets no limit, so the height doubles freely.
        QTest::newRow("no screen") << 180 << opened << QRect() << geometry(QRect(500, 224, 300, 300), 296);
        // Height 0 cannot be doubled into anything, so the window gets 2 pixels, and the list's
        // minimum stops at 0 where 2 - 4 would be negative.
        QTest::newRow("collapsed popup") << 180 << QRect(500, 224, 300, 0) << screen << geometry(QRect(500, 224, 300, 2), 0);
    }

    void presetPopupGeometry()
    {
        QFETCH(int, popupWidth);
        QFETCH(QRect, popup);
        QFETCH(QRect, screen);
        QFETCH(OptionalGeometry, expected);
        // The leading colons are needed because the test slot has the same name and would hide the
        // free function.
        const OptionalGeometry actual = ::presetPopupGeometry(QRect(500, 200, 300, 24), popupWidth, popup, screen);
        QCOMPARE(actual.has_value(), expected.has_value());
        // Both sides are known to agree by now, so without an expected geometry there is nothing
        // to dereference.
        if (!expected)
            return;
        QCOMPARE(actual->window, expected->window);
        QCOMPARE(actual->viewMinimumWidth, expected->viewMinimumWidth);
        QCOMPARE(actual->viewMinimumHeight, expected->viewMinimumHeight);
    }
};

QIVO_TEST_MAIN(TestImageRecords)
#include "tst_imagerecords.moc"
