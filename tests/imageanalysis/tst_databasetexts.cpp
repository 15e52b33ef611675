// Keys and short texts of the remedy-database entries placed on regions of an image analysis,
// and the regions whose database overlays show something.
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "imageanalysis/core/DatabaseEntryTexts.h"

// Lets the type travel through QVariant, which addColumn() and QFETCH need. The macro has to stand
// at global scope, hence before the unnamed namespace.
Q_DECLARE_METATYPE(DbResultDisplay)

namespace {

DbLayerEntry entry(const QString &name, const QString &description, const QByteArray &picture = {})
{
    DbLayerEntry result;
    result.name = name;
    result.description = description;
    result.picture = picture;
    return result;
}

// The starting point for the rows of regionsWithOverlayContent_data(), each of which changes one
// field. With regionCount 6 the valid regions are 0 to 5. The switches for pictures and texts keep
// their defaults, which the first row expects to be on.
DbResultDisplay mergedDatabaseDisplay()
{
    DbResultDisplay display;
    display.displayMode = 2;
    display.mergeLabelsWithResults = true;
    display.showLabels = true;
    display.regionCount = 6;
    return display;
}

} // namespace

class TestDatabaseTexts : public QObject
{
    Q_OBJECT

private slots:
    void databaseKeys_data();
    void databaseKeys();
    void titlesWithDatabaseKey();
    void headlines_data();
    void headlines();
    void entryTitlesAndDetails();
    void regionsWithOverlayContent_data();
    void regionsWithOverlayContent();
    void overlayLayoutAnchors();
};

void TestDatabaseTexts::databaseKeys_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("key");

    const QString root = QStringLiteral("/data/Qivo/Databases");
    // Inside the root the key is the relative path without the ending, so files of the same name
    // in different subfolders keep different keys.
    QTest::newRow("subfolder of the root") << root + "/Sub/Kräuter.pro" << "Sub/Kräuter";
    QTest::newRow("in the root") << root + "/Kräuter.pro" << "Kräuter";
    QTest::newRow("outside the root, any case") << "/elsewhere/Kräuter.PRO" << "Kräuter";
    // This file lies one level above the root. A relative path would start with "..", so the plain
    // file name is used instead.
    QTest::newRow("beside the root") << "/data/Qivo/Kräuter.pro" << "Kräuter";
    // Only an ending .pro is removed, in any case; one in the middle of the name stays.
    QTest::newRow("a backup keeps its whole name") << root + "/x.pro.bak" << "x.pro.bak";
}

void TestDatabaseTexts::databaseKeys()
{
    QFETCH(QString, file);
    QFETCH(QString, key);
    QCOMPARE(databaseKeyForProFile(QStringLiteral("/data/Qivo/Databases"), file), key);
}

void TestDatabaseTexts::titlesWithDatabaseKey()
{
    // appendDatabaseSuffix() takes no root, so the file has to lie below the real databases folder
    // of the application for the key to contain "Sub/".
    const QString file = AppPaths::folder(AppPaths::Folder::Databases) + QStringLiteral("/Sub/Kräuter.pro");
    // The title is trimmed before the key is added; the last argument chooses a line break instead
    // of a blank between them.
    QCOMPARE(appendDatabaseSuffix(file, QStringLiteral("  Arnika "), false), QStringLiteral("Arnika (Sub/Kräuter)"));
    QCOMPARE(appendDatabaseSuffix(file, QStringLiteral("Arnika"), true), QStringLiteral("Arnika\n(Sub/Kräuter)"));
    QCOMPARE(appendDatabaseSuffix(QStringLiteral("/elsewhere/Bach.pro"), QStringLiteral("Arnika"), false),
             QStringLiteral("Arnika (Bach)"));
    // A blank title gives an empty text and not a key in brackets on its own.
    QCOMPARE(appendDatabaseSuffix(file, QStringLiteral("   "), false), QString());
}

void TestDatabaseTexts::headlines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("headline");

    // Exactly 80 characters, so in longPart + ", Rest" the comma has index 80 and still cuts. One
    // more letter moves it to 81, and the text stays whole.
    const QString longPart(80, QLatin1Char('a'));
    QTest::newRow("before a dash") << " Arnika - Bergwohlverleih " << "Arnika";
    QTest::newRow("before a comma") << "Arnika, Bergwohlverleih" << "Arnika";
    // The dash takes precedence although the comma comes first; cutting at the comma would leave
    // only "Arnika".
    QTest::newRow("the first dash, before a comma") << "Arnika, Berg - Wohlverleih" << "Arnika, Berg";
    // Cutting at index 0 would leave an empty headline, so a separator at the very start is
    // ignored.
    QTest::newRow("a leading comma keeps the text") << ",Arnika" << ",Arnika";
    // Trimming comes first and removes the blank before the dash. What is left no longer contains
    // a dash with blanks on both sides, so nothing is cut.
    QTest::newRow("a leading dash is trimmed to no dash") << " - Arnika" << "- Arnika";
    QTest::newRow("comma at 80") << longPart + ", Rest" << longPart;
    QTest::newRow("comma after 80") << longPart + "b, Rest" << longPart + "b, Rest";
    QTest::newRow("blank") << "   " << "";
}

void TestDatabaseTexts::headlines()
{
    QFETCH(QString, text);
    QFETCH(QString, headline);
    QCOMPARE(dbEntryHeadline(text), headline);
}

void TestDatabaseTexts::entryTitlesAndDetails()
{
    // The rows fix the fallbacks: a blank name is replaced by the description, and a description
    // equal to the name after trimming is not repeated in the detail text.
    const struct
    {
        DbLayerEntry entry;
        QString title;
        QString detail;
    } rows[] = {
        {entry(QStringLiteral(" Arnika "), QStringLiteral(" Prellungen ")), QStringLiteral("Arnika"),
         QStringLiteral("Arnika\nPrellungen")},
        {entry(QStringLiteral("  "), QStringLiteral("Prellungen")), QStringLiteral("Prellungen"),
         QStringLiteral("Prellungen")},
        {entry(QStringLiteral("Arnika"), QString()), QStringLiteral("Arnika"), QStringLiteral("Arnika")},
        {entry(QStringLiteral("Arnika"), QStringLiteral(" Arnika")), QStringLiteral("Arnika"),
         QStringLiteral("Arnika")},
        {entry(QString(), QString()), QString(), QString()},
    };
    for (const auto &row : rows) {
        QCOMPARE(dbEntryTitle(row.entry), row.title);
        QCOMPARE(dbEntryDetailText(row.entry), row.detail);
    }

    // With a region listed twice the first position wins: 3 is at 0 and 2, and 0 is returned. An
    // unknown region or an empty list gives -1.
    QCOMPARE(dbResultIndexForRegion({3, 5, 3}, 3), 0);
    QCOMPARE(dbResultIndexForRegion({3, 5, 3}, 5), 1);
    QCOMPARE(dbResultIndexForRegion({3, 5, 3}, 7), -1);
    QCOMPARE(dbResultIndexForRegion({}, 0), -1);
}

void TestDatabaseTexts::regionsWithOverlayContent_data()
{
    QTest::addColumn<DbResultDisplay>("display");
    QTest::addColumn<QSet<int>>("withContent");
    QTest::addColumn<QSet<int>>("withPicture");

    // Results (see the test): 0 picture only, 1 title only, 2 nothing but the region's label,
    // 3 nothing at all, 9 outside the region list.
    const DbResultDisplay merged = mergedDatabaseDisplay();
    QTest::newRow("merged labels") << merged << QSet<int>{0, 1, 2} << QSet<int>{0};

    DbResultDisplay noPictures = merged;
    noPictures.showEntryImages = false;
    // Region 0 had only its picture, so it drops out of both sets.
    QTest::newRow("pictures off") << noPictures << QSet<int>{1, 2} << QSet<int>();

    DbResultDisplay noTexts = merged;
    noTexts.showEntryText = false;
    // Region 1 loses its title, but region 2 stays: its label is not part of the entry's text.
    QTest::newRow("texts off") << noTexts << QSet<int>{0, 2} << QSet<int>{0};

    DbResultDisplay labelsOff = merged;
    labelsOff.showLabels = false;
    // The two sets part here. Overlay content needs the merged labels, while the picture of region
    // 0 is reported all the same.
    QTest::newRow("labels off") << labelsOff << QSet<int>() << QSet<int>{0};

    DbResultDisplay notMerged = merged;
    notMerged.mergeLabelsWithResults = false;
    QTest::newRow("labels not merged") << notMerged << QSet<int>() << QSet<int>{0};

    DbResultDisplay colour = merged;
    colour.displayMode = 0;
    QTest::newRow("colour mode") << colour << QSet<int>() << QSet<int>();
}

void TestDatabaseTexts::regionsWithOverlayContent()
{
    QFETCH(DbResultDisplay, display);
    QFETCH(QSet<int>, withContent);
    QFETCH(QSet<int>, withPicture);

    // results and regions run in parallel, entry i belonging to region i of the list. The bytes
    // "png" are no real image, so a picture counts by being present and not by being decodable.
    const QList<DbLayerEntry> results = {entry(QString(), QString(), QByteArray("png")),
                                         entry(QStringLiteral("Arnika"), QString()),
                                         entry(QString(), QString()),
                                         entry(QStringLiteral(" "), QString()),
                                         entry(QStringLiteral("Bach"), QString(), QByteArray("png"))};
    const QList<int> regions = {0, 1, 2, 3, 9};
    // Region 9 has a label, a title and a picture, yet appears in no expected set, because it lies
    // beyond regionCount.
    auto label = [](int region) { return region == 2 || region == 9 ? QStringLiteral("Leber") : QString(); };

    QCOMPARE(regionsWithDbOverlayContent(display, results, regions, label), withContent);
    QCOMPARE(regionsWithDbPicture(display, results, regions), withPicture);
    QCOMPARE(regionsWithDbOverlayContent(display, {}, {}, label), QSet<int>());
}

// Only measured boxes give anchors, in the boxes' order, with the marker radius of their region.
void TestDatabaseTexts::overlayLayoutAnchors()
{
    const auto box = [](int region, QPointF anchor, QSizeF size, double radius, bool measured) {
        DbLayerOverlayData data;
        data.regionIndex = region;
        data.anchor = anchor;
        data.size = size;
        // The radius goes in as pictureSize and comes back as markerRadius, 12.5 for region 4.
        data.pictureSize = radius;
        data.measured = measured;
        return data;
    };
    const QList<DbOverlayLayoutAnchor> anchors =
        dbOverlayLayoutAnchors({box(4, {10, 20}, {80, 40}, 12.5, true), box(1, {5, 5}, {}, 3, false),
                                box(0, {300, 40}, {60, 30}, 0.5, true)});
    QCOMPARE(anchors.size(), 2);
    // Region 4 before region 0 shows that the anchors are not sorted by region number.
    QCOMPARE(anchors[0].region, 4);
    QCOMPARE(anchors[0].anchor, QPointF(10, 20));
    QCOMPARE(anchors[0].boxSize, QSizeF(80, 40));
    QCOMPARE(anchors[0].markerRadius, 12.5);
    QCOMPARE(anchors[1].region, 0);
    QVERIFY(dbOverlayLayoutAnchors({}).isEmpty());
}

QIVO_TEST_MAIN(TestDatabaseTexts)
#include "tst_databasetexts.moc"
