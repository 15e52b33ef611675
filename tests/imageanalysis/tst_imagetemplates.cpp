// Image templates outside the module: the template file (versions, migration, defaults,
// colours, pictures), the template folders with the built-in templates, and the template
// settings dialog.
#include "DialogAnswerer.h"
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "imageanalysis/GlimoraSettingsDialog.h"
#include "imageanalysis/core/RadbildFile.h"
#include "imageanalysis/core/TemplateInstaller.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QPushButton>
#include <QSettings>
#include <QUuid>

namespace {

// Rejected versions must give exactly this text. Other failures are checked only for a non-empty
// reason or for a different one.
const QString kVersionError = QStringLiteral("Invalid or missing version in Glimora project file");

QByteArray jsonOf(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Bytes that do not parse, or whose root is an array, give an empty object, so lookups on the
// result fail a comparison instead of crashing.
QJsonObject objectOf(const QByteArray &bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

// A file that cannot be opened reads as empty bytes, the same as an empty file. Callers therefore
// compare with known content.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Missing parent folders are created first, so tests can name nested paths directly. The local
// QFile closes on return, which puts the bytes on disk before the caller loads the path.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // QVERIFY leaves just this helper when it fails: the test is marked as failed, but the caller
    // goes on running.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// QUuid::fromString() accepts the form with braces too, which has 38 characters. The length of 36
// (32 digits and 4 hyphens) rules that form out, and the comparison with toLower() rules out
// capital digits.
bool isBraceLessUuid(const QString &id)
{
    return id.size() == 36 && !QUuid::fromString(id).isNull() && id == id.toLower();
}

// Labels come in the order of the regions in the template, so a comparison with a list checks
// order as well as names.
QStringList regionLabels(const RadbildData &data)
{
    QStringList labels;
    for (const RegionData &region : data.regions)
        labels << region.label;
    return labels;
}

} // namespace

class TestImageTemplates : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row. Tests rely on it: the
    // settings test expects no settings file, and the folder test expects neither template folder
    // to exist.
    void init() { TestHome::reset(); }

    // --- The template file -------------------------------------------------------------------

    void versionRules_data()
    {
        // Each row gives raw file bytes, the version expected after parsing and the expected
        // reason. An empty error means the file is accepted.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("version");  // 0: rejected
        QTest::addColumn<QString>("error");

        // Versions below 12 are raised to 12, but only the older of these two inputs gets a
        // project id on the way: version 5 receives a new one, version 9 stays without.
        QTest::newRow("version 5 gains an id") << QByteArray(R"({"version": 5})") << 12 << QString();
        QTest::newRow("version 9 keeps no id") << QByteArray(R"({"version": 9})") << 12 << QString();
        // A version above 12 is accepted and not lowered, so a file from a newer format keeps its
        // number.
        QTest::newRow("version 20 stays") << QByteArray(R"({"version": 20})") << 20 << QString();
        // The version must be a whole positive JSON number. 12.5 is not rounded and the string
        // "12" is not converted; both count as invalid, just like a missing key, 0 or -3.
        QTest::newRow("fractional") << QByteArray(R"({"version": 12.5})") << 0 << kVersionError;
        QTest::newRow("text") << QByteArray(R"({"version": "12"})") << 0 << kVersionError;
        QTest::newRow("missing") << QByteArray(R"({"regions": []})") << 0 << kVersionError;
        QTest::newRow("zero") << QByteArray(R"({"version": 0})") << 0 << kVersionError;
        QTest::newRow("negative") << QByteArray(R"({"version": -3})") << 0 << kVersionError;
        // The root must be an object; a valid version inside an array element is not looked for.
        QTest::newRow("array") << QByteArray(R"([{"version": 12}])") << 0 << kVersionError;
        QTest::newRow("CRLF") << QByteArray("{\r\n    \"version\": 12\r\n}\r\n") << 12 << QString();
    }

    void versionRules()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, version);
        QFETCH(QString, error);

        // A previous text in the reason shows that success clears it, since the accepted rows
        // expect an empty string here.
        QString reason = QStringLiteral("stale");
        const RadbildData data = parseRadbildData(bytes, &reason);
        QCOMPARE(data.version, version);
        QCOMPARE(reason, error);

        // Through a file: a rejected file leaves the open template as it was.
        const QString path = TestHome::root() + QStringLiteral("/t.glimora");
        writeBytes(path, bytes);
        RadbildData open;
        open.displayName = QStringLiteral("open");
        QCOMPARE(loadRadbildFile(path, open, &reason), version > 0);
        // The accepted rows contain no display name, so an empty name afterwards proves that
        // loading replaces the whole template instead of merging into it. On rejection the name
        // "open" survives.
        QCOMPARE(open.displayName, version > 0 ? QString() : QStringLiteral("open"));

        if (QByteArray(QTest::currentDataTag()) == "version 5 gains an id") {
            // The generated id differs from run to run, so its form is checked and not its value.
            QVERIFY(isBraceLessUuid(data.projectId));
        } else {
            QVERIFY(data.projectId.isEmpty());
        }
    }

    // Loading must be all or nothing for files that are missing or cut off: it returns false,
    // gives a reason and does not touch the template passed in.
    void brokenFilesLeaveTheTemplate()
    {
        RadbildData open;
        open.displayName = QStringLiteral("open");
        QString reason;
        QVERIFY(!loadRadbildFile(TestHome::root() + QStringLiteral("/missing.glimora"), open, &reason));
        QVERIFY(!reason.isEmpty());
        QCOMPARE(open.displayName, QStringLiteral("open"));

        const QString path = TestHome::root() + QStringLiteral("/broken.glimora");
        // The object is never closed, so this fails as JSON before the version can count, although
        // a valid version 12 is written there.
        writeBytes(path, "{\"version\": 12,");
        QVERIFY(!loadRadbildFile(path, open, &reason));
        QVERIFY(!reason.isEmpty());
        // A syntax error has its own reason; reporting it as a bad version would send the user
        // looking in the wrong place.
        QVERIFY(reason != kVersionError);
        QCOMPARE(open.displayName, QStringLiteral("open"));
    }

    // Migrating from version 10 sets the display mode back to "color" and hides the legend, while
    // the content, here the regions and the project id, is carried over.
    void migrationResetsTheAnalysisStateFromVersion10()
    {
        RadbildData data;
        data.version = 10;
        data.projectId = QStringLiteral("kept");
        data.displayMode = QStringLiteral("symbol");
        data.showLegend = true;
        data.regions.append(RegionData());
        const RadbildData migrated = migrateRadbildData(data);
        QCOMPARE(migrated.version, 12);
        QCOMPARE(migrated.projectId, QStringLiteral("kept"));
        QCOMPARE(migrated.displayMode, QStringLiteral("color"));
        QVERIFY(!migrated.showLegend);
        QCOMPARE(migrated.regions.size(), 1);

        // The limit lies between 10 and 11: the same data marked as version 11 keeps its display
        // mode "symbol".
        data.version = 11;
        QCOMPARE(migrateRadbildData(data).displayMode, QStringLiteral("symbol"));
    }

    void elementsReadTheirDefaults()
    {
        // One file gathers incomplete, wrongly typed and contradictory elements. Reading it must
        // succeed, with a default in place of each unusable value checked below.
        const QJsonObject file{
            {"version", 12},
            {"nextGroupId", 0},
            {"groups", QJsonArray{QJsonObject{{"id", 3}}, 7}},
            {"sharedAnnotations", QJsonArray{QJsonObject{{"id", 2}}}},
            {"regions",
             QJsonArray{QJsonObject{{"type", "Segment"}, {"geometry", QJsonArray{QJsonArray{1, 2}, QJsonArray{3}}}},
                        QJsonObject{{"type", "segment"}, {"fontSize", 14.5}, {"labelColor", "no colour"}},
                        QJsonObject{{"backgroundLineColor", "#000080"}},
                        QJsonObject{{"backgroundLineColor", "#000080"}, {"backgroundColor", "#ffffff"}}}},
            {"freeTexts", QJsonArray{QJsonObject{{"imageWidth", 50}, {"imageBeforeText", false}}}}};
        const RadbildData data = parseRadbildData(jsonOf(file));
        // The stored 0 is raised to 1, the lowest number for the next group.
        QCOMPARE(data.nextGroupId, 1);
        QCOMPARE(data.groups.size(), 2);
        QCOMPARE(data.groups.at(0).color, QColor(0, 120, 215));
        QCOMPARE(data.groups.at(1).id, -1);  // not an object: all defaults
        // Default font sizes depend on the element: 30 for shared annotations, 12 for regions and
        // 20 for free texts.
        QCOMPARE(data.sharedAnnotations.at(0).fontSize, 30);

        const RegionData &capital = data.regions.at(0);
        // Type names are compared with their case: "Segment" is unknown and falls back to 0, a
        // point, while "segment" in the next region gives 1.
        QCOMPARE(capital.type, 0);
        // A point needs two numbers. [1, 2] is kept and [3] is dropped, without the rest of the
        // geometry being lost.
        QCOMPARE(capital.geometry, QList<QPointF>{QPointF(1, 2)});
        QCOMPARE(capital.fontSize, 12);
        // -1 stands for no group and no shared annotation, so a region without these keys is not
        // attached to anything.
        QCOMPARE(capital.groupId, -1);
        QCOMPARE(capital.sharedAnnotationId, -1);
        QCOMPARE(capital.annotationStyle, QStringLiteral("orthogonal"));
        QCOMPARE(capital.symbolSize, 20.0);
        QCOMPARE(capital.opacity, 50);
        QCOMPARE(data.regions.at(1).type, 1);
        QCOMPARE(data.regions.at(1).fontSize, 12);  // fractional counts as missing
        // Text that is not a colour gives an invalid QColor, the same state as a label colour that
        // was never set.
        QVERIFY(!data.regions.at(1).labelColor.isValid());

        const QColor navy(0, 0, 128);
        // The combined key backgroundLineColor supplies both colours when it stands alone. If
        // backgroundColor is present as well, it wins for the background: region 3 is white with a
        // navy line.
        QCOMPARE(data.regions.at(2).backgroundColor, navy);
        QCOMPARE(data.regions.at(2).lineColor, navy);
        QCOMPARE(data.regions.at(3).backgroundColor, QColor(Qt::white));
        QCOMPARE(data.regions.at(3).lineColor, navy);

        // Picture settings of a free text count only with a picture.
        QCOMPARE(data.freeTexts.at(0).fontSize, 20);
        // The file says 50 and false, but the element has no picture, so the defaults 200 and true
        // apply.
        QCOMPARE(data.freeTexts.at(0).imageWidth, 200);
        QVERIFY(data.freeTexts.at(0).imageBeforeText);
    }

    void keysLeftOutAtTheirDefault()
    {
        RadbildData data;
        data.version = 12;
        RegionData region;
        // A group id of 0 is treated as no group when writing, while the 4 of the second region is
        // written. The pair shows both sides of that rule.
        region.groupId = 0;
        region.backgroundColor = QColor(10, 20, 30, 100);
        data.regions = {region, RegionData()};
        data.regions[1].groupId = 4;
        data.freeTexts.append(FreeTextData());
        const QJsonObject object = objectOf(radbildToJsonBytes(data));

        // QJsonObject returns its keys sorted, so the list can be compared directly. The image
        // path is written even when empty; empty groups, their counter and the empty display name
        // are left out.
        QCOMPARE(object.keys(), (QStringList{"freeTexts", "imagePath", "regions", "version"}));
        const QJsonObject first = object.value("regions").toArray().at(0).toObject();
        QVERIFY(!first.contains("groupId"));
        QVERIFY(!first.contains("sharedAnnotationId"));
        QVERIFY(!first.contains("labelColor"));
        QVERIFY(!first.contains("backgroundLineColor"));
        // 10, 20 and 30 become 0a, 14 and 1e. The alpha of 100 has no place in the six digits, so
        // a region's transparency does not live in this colour.
        QCOMPARE(first.value("backgroundColor").toString(), QStringLiteral("#0a141e"));  // alpha dropped
        QCOMPARE(first.value("type").toString(), QStringLiteral("point"));
        QCOMPARE(object.value("regions").toArray().at(1).toObject().value("groupId").toInt(), 4);
        const QJsonObject freeText = object.value("freeTexts").toArray().at(0).toObject();
        // These three keys are written for a free text even at their defaults. The picture
        // settings are missing because this one has no picture.
        QCOMPARE(freeText.keys(), (QStringList{"fontSize", "scenePos", "text"}));

        // Read back, a left-out group id is no group; no groups give the first group id 1.
        const RadbildData back = parseRadbildData(radbildToJsonBytes(data));
        QCOMPARE(back.regions.at(0).groupId, -1);
        QCOMPARE(back.nextGroupId, 1);
    }

    void roundTripKeepsPicturesAndFreeTextAlpha()
    {
        // Pictures are held in the template as Base64 text, not as raw image bytes. The same text
        // serves as background and as free text picture, which must both return unchanged.
        const QByteArray picture = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";
        RadbildData data;
        data.version = 12;
        data.projectId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        data.displayName = QStringLiteral("Leber & Galle");
        data.imagePath = QStringLiteral("/bilder/leber.png");
        data.imageData = picture;
        RegionGroup group;
        // Ids and counters fit together: group 2 with next id 3, shared annotation 1 with next id
        // 2. The region below refers to both by id.
        group.id = 2;
        group.name = QStringLiteral("Bauch");
        group.color = QColor(200, 10, 10);
        data.groups = {group};
        data.nextGroupId = 3;
        SharedAnnotation shared;
        shared.id = 1;
        shared.label = QStringLiteral("Niere");
        shared.labelPos = QPointF(10.5, -3);
        shared.lineColor = QColor(1, 2, 3);
        data.sharedAnnotations = {shared};
        data.nextSharedAnnotationId = 2;
        RegionData region;
        region.type = 1;
        region.geometry = {QPointF(1, 1), QPointF(5, 1), QPointF(3, 4)};
        region.label = QStringLiteral("Leber");
        region.groupId = 2;
        region.sharedAnnotationId = 1;
        region.scaleMax = 80.5;
        data.regions = {region};
        FreeTextData freeText;
        freeText.text = QStringLiteral("Titel");
        // Free texts keep the alpha of their background, unlike regions. 128 is 80 in hexadecimal
        // and stands in front of the colour, which gives #80000000.
        freeText.backgroundColor = QColor(0, 0, 0, 128);
        freeText.labelColor = QColor(Qt::white);
        freeText.rotation = -12.5;
        freeText.opacity = 0.6;
        // A picture must be present here, otherwise the width of 90 and the two flags after it
        // would not count on reading.
        freeText.imageData = picture;
        freeText.imageWidth = 90;
        freeText.imageBeforeText = false;
        freeText.imageOnly = true;
        data.freeTexts = {freeText};
        data.displayMode = QStringLiteral("database");  // analysis state, never written

        const QString path = TestHome::root() + QStringLiteral("/Leber.glimora");
        QString reason = QStringLiteral("stale");
        QVERIFY(saveRadbildFile(path, data, &reason));
        QVERIFY(reason.isEmpty());
        const QByteArray bytes = readBytes(path);
        // The file holds exactly what the serialiser returns, so tests may check either of them
        // for the format.
        QCOMPARE(bytes, radbildToJsonBytes(data));
        QVERIFY(bytes.contains("\n    \"displayName\""));  // indented by four spaces
        QVERIFY(!bytes.contains("displayMode"));
        QCOMPARE(objectOf(bytes).value("freeTexts").toArray().at(0).toObject().value("backgroundColor").toString(),
                 QStringLiteral("#80000000"));

        RadbildData back;
        QVERIFY(loadRadbildFile(path, back, &reason));
        QCOMPARE(back.imageData, picture);
        QCOMPARE(back.freeTexts.at(0).imageData, picture);
        QCOMPARE(back.freeTexts.at(0).backgroundColor, QColor(0, 0, 0, 128));
        QCOMPARE(back.freeTexts.at(0).rotation, -12.5);
        QCOMPARE(back.freeTexts.at(0).opacity, 0.6);
        QCOMPARE(back.freeTexts.at(0).imageWidth, 90);
        QVERIFY(!back.freeTexts.at(0).imageBeforeText);
        QVERIFY(back.freeTexts.at(0).imageOnly);
        // Since the display mode is not in the file, loading gives the default "color" and not the
        // "database" set before saving.
        QCOMPARE(back.displayMode, QStringLiteral("color"));
        // Writing the loaded template again must give identical bytes. This covers the fields not
        // compared one by one above, such as groups, shared annotations and region geometry.
        QCOMPARE(radbildToJsonBytes(back), bytes);
    }

    // Saving fails in two ways: the data is refused, or the path cannot be written. Both return
    // false and set a reason.
    void savingRefusesAndReports()
    {
        RadbildData invalid;
        invalid.version = 0;
        QString reason;
        const QString path = TestHome::root() + QStringLiteral("/invalid.glimora");
        QVERIFY(!saveRadbildFile(path, invalid, &reason));
        QCOMPARE(reason, QStringLiteral("RadbildData invalid"));
        // Version 0 is refused without leaving a file behind, not even an empty one.
        QVERIFY(!QFile::exists(path));

        // A folder below a regular file cannot be written.
        writeBytes(TestHome::root() + QStringLiteral("/plain"), "x");
        QVERIFY(!saveRadbildFile(TestHome::root() + QStringLiteral("/plain/t.glimora"), RadbildData(), &reason));
        QVERIFY(!reason.isEmpty());
    }

    void suffixes_data()
    {
        // The expected path belongs to ensureGlimoraExtension(), the flag to
        // isGlimoraTemplateFile() on the path as given. "C:/x/Leber" therefore gains a suffix but
        // is itself no template file.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("normalised");
        QTest::addColumn<bool>("isTemplate");
        QTest::newRow("none") << "C:/x/Leber" << "C:/x/Leber.glimora" << false;
        // The old suffix is recognised in any case and replaced; only the last one counts, so
        // a.b.radbild keeps its "a.b". The current suffix keeps its spelling, and a foreign one
        // such as .json is neither replaced nor extended.
        QTest::newRow("old upper case") << "C:/x/Leber.RADBILD" << "C:/x/Leber.glimora" << true;
        QTest::newRow("old with dots") << "C:/x/a.b.radbild" << "C:/x/a.b.glimora" << true;
        QTest::newRow("other") << "C:/x/Leber.json" << "C:/x/Leber.json" << false;
        QTest::newRow("current") << "/home/a/Leber.Glimora" << "/home/a/Leber.Glimora" << true;
        // An empty path stays empty instead of becoming a bare ".glimora", so it can still be
        // recognised as no path.
        QTest::newRow("empty") << "" << "" << false;
    }

    void suffixes()
    {
        QFETCH(QString, path);
        QFETCH(QString, normalised);
        QFETCH(bool, isTemplate);
        QCOMPARE(ensureGlimoraExtension(path), normalised);
        QCOMPARE(isGlimoraTemplateFile(path), isTemplate);
    }

    // --- Folders and built-in templates -------------------------------------------------------

    void builtinTemplatesAreInstalledOnce()
    {
        const QString folder = AppPaths::dataFolder() + QStringLiteral("/Radionikbilder");
        const QString woman = folder + QStringLiteral("/Mensch_Frau_Innere_Organe_01.glimora");
        const QString dog = folder + QStringLiteral("/Hund_Mannlich_Innere_Organe.glimora");
        installBuiltinTemplates();
        // QDir sorts by name, hence the dog first. Comparing the complete list also shows that
        // nothing else was put into the folder.
        QCOMPARE(QDir(folder).entryList(QDir::Files),
                 (QStringList{"Hund_Mannlich_Innere_Organe.glimora", "Mensch_Frau_Innere_Organe_01.glimora"}));

        RadbildData data;
        QVERIFY(loadRadbildFile(woman, data));
        QCOMPARE(data.version, 12);
        QVERIFY(isBraceLessUuid(data.projectId));
        // The order is part of the check: adding, removing or reordering regions in the built-in
        // file needs a change here too.
        QCOMPARE(regionLabels(data),
                 (QStringList{"Gehirn", "Schilddrüse", "Leber", "Magen", "Dickdarm", "Uterus", "Harnblase",
                              "Wirbelsäule", "Dünndarm", "Galle", "Bauchspeicheldrüse", "Milz", "Niere li.",
                              "Niere re.", "Lunge re.", "Lunge li.", "Herz", "Ovarien re.", "Ovarien li."}));
        QStringList shared;
        for (const SharedAnnotation &annotation : data.sharedAnnotations)
            shared << annotation.label;
        // Three shared annotations have names; the fourth has an empty label and must not be
        // dropped on loading.
        QCOMPARE(shared, (QStringList{"Lunge", "Ovarien", "Niere", ""}));
        QCOMPARE(data.freeTexts.size(), 3);
        QCOMPARE(data.freeTexts.at(2).text, QStringLiteral("Frau - Innere Organe"));
        QVERIFY(data.freeTexts.at(0).imageOnly);
        QCOMPARE(data.freeTexts.at(0).opacity, 0.6);
        QVERIFY(!QImage::fromData(QByteArray::fromBase64(data.freeTexts.at(0).imageData), "PNG").isNull());
        QCOMPARE(data.freeTexts.at(1).text, QStringLiteral("QiVO - Devoraredozediz"));
        QCOMPARE(data.freeTexts.at(1).labelColor, QColor(Qt::white));
        QCOMPARE(data.freeTexts.at(1).opacity, 0.6);
        // The template has to contain both kinds of region. The conditional below picks one of the
        // two flags and sets it, so type 1 marks segments and the rest points.
        bool points = false;
        bool segments = false;
        for (const RegionData &region : data.regions) {
            (region.type == 1 ? segments : points) = true;
            QVERIFY(!region.geometry.isEmpty());
        }
        QVERIFY(points && segments);
        const QImage background = QImage::fromData(QByteArray::fromBase64(data.imageData), "PNG");
        QVERIFY(!background.isNull());
        // Region geometry is given in pixels of the background picture, so a point outside its
        // rectangle would lie beside the picture.
        for (const RegionData &region : data.regions) {
            for (const QPointF &point : region.geometry)
                QVERIFY(QRectF(background.rect()).contains(point));
        }

        // The same variable is used again: loading replaces its content, so nothing of the first
        // template remains in the lists compared below.
        QVERIFY(loadRadbildFile(dog, data));
        QCOMPARE(data.freeTexts.at(2).text, QStringLiteral("Hund - Innere Organe"));
        QCOMPARE(regionLabels(data),
                 (QStringList{"Gebiss", "Gehirn", "Herz", "Lunge", "Leber", "Magen", "Milz", "Niere", "Dünndarm",
                              "Dickdarm", "Luftröhre", "Geschlechtsorgane", "Speiseröhre", "Wirbelsäule", "Harnblase",
                              "Bauchspeicheldrüse", "Galle"}));

        // An edited template stays; a deleted one comes back.
        writeBytes(dog, "edited");
        QVERIFY(QFile::remove(woman));
        installBuiltinTemplates();
        // "edited" is not a valid template, yet it stays. The installer goes by the existence of
        // the file, not by its content.
        QCOMPARE(readBytes(dog), QByteArray("edited"));
        // The restored copy matches the resource byte for byte; it is not parsed and written anew,
        // which could change its layout or id.
        QCOMPARE(readBytes(woman), readBytes(QStringLiteral(":/glimoratemplates/Mensch_Frau_Innere_Organe_01.glimora")));
        // A resource that does not exist is reported with false and leaves no empty target, which
        // later runs would take for an installed template.
        QVERIFY(!installBuiltinTemplate(QStringLiteral(":/glimoratemplates/none.glimora"), QStringLiteral("none.glimora")));
        QVERIFY(!QFile::exists(folder + QStringLiteral("/none.glimora")));
    }

    void dialogsStartInTheFolderThatHoldsTemplates()
    {
        const QString own = AppPaths::dataFolder() + QStringLiteral("/Glimora");
        const QString older = AppPaths::dataFolder() + QStringLiteral("/Radionikbilder");
        QCOMPARE(glimoraTemplatesFolder(), own);  // neither exists yet
        // Asking for the folder also creates it, so a file dialog can open there at once.
        QVERIFY(QDir(own).exists());

        installBuiltinTemplates();
        // The newer folder exists by now but is empty, so the older one with the built-in
        // templates is preferred.
        QCOMPARE(glimoraTemplatesFolder(), older);
        QVERIFY(QDir().mkpath(own + QStringLiteral("/sub")));
        QCOMPARE(glimoraTemplatesFolder(), older);  // a subfolder does not count
        writeBytes(own + QStringLiteral("/Mein.glimora"), "{}");
        // With files in both folders the newer one wins. "{}" has no version and would not load,
        // but its content plays no part in the choice.
        QCOMPARE(glimoraTemplatesFolder(), own);
    }

    // --- Settings dialog ----------------------------------------------------------------------

    void settingsDialogStoresOnlyOnOk()
    {
        // Without a settings file both options are off.
        QVERIFY(!GlimoraSettingsDialog::autoSaveAnalysisScreenshotToClientFolder());
        QVERIFY(!GlimoraSettingsDialog::autoSaveHarmonizeBeforeAfterToClientFolder());
        QCOMPARE(GlimoraSettingsDialog::settingsPath(), AppPaths::dataFolder() + QStringLiteral("/Settings/qivoSettings.conf"));

        // Opens the dialog once, sets the screenshot box to `tick` and presses the named button.
        // The answer has to be registered before exec(), which blocks until the dialog is closed.
        const auto run = [](bool tick, const QString &button) {
            DialogAnswerer answerer;
            answerer.answer([tick, button](QDialog *dialog) {
                auto *settings = qobject_cast<GlimoraSettingsDialog *>(dialog);
                QVERIFY(settings);
                QCOMPARE(dialog->windowTitle(), QStringLiteral("Glimora-Einstellungen"));
                // This box is never ticked through the dialog, so it has to be off at each opening
                // here.
                QVERIFY(!settings->harmonizeBeforeAfterBox()->isChecked());
                settings->analysisScreenshotBox()->setChecked(tick);
                QVERIFY(DialogAnswerer::clickButtonIn(dialog, button));
            });
            GlimoraSettingsDialog dialog;
            dialog.exec();
        };
        run(true, QStringLiteral("Cancel"));
        // Cancel after ticking the box must not even create the file, let alone store the tick.
        QVERIFY(!QFile::exists(GlimoraSettingsDialog::settingsPath()));
        run(true, QStringLiteral("OK"));
        QVERIFY(GlimoraSettingsDialog::autoSaveAnalysisScreenshotToClientFolder());
        QSettings stored(GlimoraSettingsDialog::settingsPath(), QSettings::IniFormat);
        // OK writes both options, including the unticked one. It is compared as text because an
        // INI file stores booleans as "true" or "false".
        QCOMPARE(stored.value("Bildanalyse/AutoSaveHarmonizeBeforeAfterToClientFolder").toString(), QStringLiteral("false"));

        // Values written by hand count as well.
        stored.setValue("Bildanalyse/AutoSaveHarmonizeBeforeAfterToClientFolder", QStringLiteral("1"));
        // sync() writes the changed value out before the dialog class reads the settings through
        // its own access.
        stored.sync();
        QVERIFY(GlimoraSettingsDialog::autoSaveHarmonizeBeforeAfterToClientFolder());
        GlimoraSettingsDialog reopened;
        // The boxes are filled when the dialog is constructed, so their state can be read without
        // showing it.
        QVERIFY(reopened.analysisScreenshotBox()->isChecked());
        QVERIFY(reopened.harmonizeBeforeAfterBox()->isChecked());
    }
};

QIVO_TEST_MAIN(TestImageTemplates)
#include "tst_imagetemplates.moc"
