// The filing-area document and its readers, the row transfer snapshot, the names and files of
// drafts, archives and recovery copies, and the name rules of the filing-area state.
#include "../databases/ProFixture.h"
#include "MessageLog.h"
#include "TestMain.h"

#include "analysis/core/AnalysisRecords.h"
#include "app/core/AppPaths.h"
#include "clients/core/ClientClipboardFiles.h"
#include "clients/core/TimelineJsonRow.h"
#include "databases/core/EntryPictures.h"
#include "mainwindow/core/AblageFiles.h"
#include "mainwindow/core/AblageJson.h"
#include "mainwindow/core/AblageState.h"
#include "mainwindow/core/AblageTransferSnapshot.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>

namespace {

// Fixed down to the millisecond, because the stored "datum" is compared as the full text
// "2025-03-14T09:26:53.589".
const QDateTime kWritten(QDate(2025, 3, 14), QTime(9, 26, 53, 589));

// The path lies under the test home that init() resets, so a test that reads from this database
// has to call writeProWithPicture() first.
QString proPath()
{
    return TestHome::root() + QStringLiteral("/Arznei.pro");
}

// A remedy database whose entry 17 holds a 120 by 80 red picture.
void writeProWithPicture()
{
    QList<QStringList> entries;
    for (int i = 2; i <= 20; ++i)
        entries << QStringList{QStringLiteral("Eintrag %1").arg(i), QString(), QString()};
    ProFixture::writeDatabase(proPath(), QStringLiteral("eintraege"), entries);
    ProFixture::Db db(proPath());
    // QVERIFY returns from the function it stands in. A failure here marks the running test as
    // failed but does not stop it: the caller carries on without the picture.
    QVERIFY(db.exec(QStringLiteral("UPDATE eintraege SET bilder = ? WHERE ID = 17"),
                    {ProFixture::encoded(ProFixture::filledImage(120, 80, Qt::red), "PNG")}));
}

// The even colour has no transparency, so such a picture is expected to be stored as JPEG. Its
// blue also tells it apart from the red picture in the database.
QPixmap opaquePicture(int w, int h)
{
    return QPixmap::fromImage(ProFixture::filledImage(w, h, QColor(20, 120, 200)));
}

// Most of the 60 by 40 area stays transparent around a green square. JPEG has no alpha channel, so
// this picture has to be stored as PNG to keep its look.
QPixmap translucentPicture()
{
    QImage image(60, 40, QImage::Format_ARGB32);
    // A QImage made from a size starts with undefined pixels; without this fill the area around
    // the square could hold anything.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(10, 10, 20, 20, Qt::green);
    return QPixmap::fromImage(image);
}

// Every field the document stores, set to something other than its default.
DatenbankForm fullRow(const QString &text)
{
    DatenbankForm form;
    form.text = text;
    // Three percentages against two levels: the two lists are stored separately, and neither is
    // cut or padded to the length of the other.
    form.ebenenProzente = {40, 35, 25};
    form.ebenenSystem.ebenen = {{QStringLiteral("A"), QStringLiteral("#ff0000")},
                                {QStringLiteral("B"), QStringLiteral("#00ff00")}};
    // Negative, so that a sign lost on the way would show.
    form.intensity = -7;
    // Description and focus are built from the text, so a value that ends up in the wrong row
    // fails the comparison.
    form.beschreibung = QStringLiteral("Beschreibung von ") + text;
    form.sendeText = QStringLiteral("Sendetext");
    form.datenbankName = QStringLiteral("Arznei");
    form.potenz = QStringLiteral("D12");
    form.fokus = QStringLiteral("Fokus ") + text;
    return form;
}

// Tells the format by the leading bytes of the decoded data, not by any label in the document.
// Other data gives "?", which then shows up as the actual value in the failed comparison.
QByteArray imageFormatOf(const QString &base64)
{
    const QByteArray bytes = QByteArray::fromBase64(base64.toLatin1());
    if (bytes.startsWith("\x89PNG"))
        return "PNG";
    if (bytes.startsWith("\xFF\xD8"))
        return "JPEG";
    return "?";
}

// Wraps row objects in the envelope the readers expect: part "00001" with "destination" and
// "target" inside. Without a second argument the target is an empty object.
QJsonObject document(const QJsonObject &destination, const QJsonObject &target = {})
{
    return QJsonObject{{QStringLiteral("00001"), QJsonObject{{QStringLiteral("destination"), destination},
                                                             {QStringLiteral("target"), target}}}};
}

// Sends the object through JSON text and back, so the tests compare what a file would deliver and
// not the values as they were held in memory.
QJsonObject parsed(const QJsonObject &object)
{
    return QJsonDocument::fromJson(QJsonDocument(object).toJson()).object();
}

void touch(const QString &path, const QDateTime &modified)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{}");
    // The bytes must reach the file before its time is set. Left in the buffer, they would be
    // written on closing and move the modification time to now.
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

} // namespace

// Each test builds its own files under the test home. A slot ending in _data supplies the rows for
// the slot of the same name without that ending, which then runs once per row.
class TestAblageDocument : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and again before every data row, so the files
    // of one row cannot change the counts of the next.
    void init() { TestHome::reset(); }

    // Every stored field comes back; writing the rows read back gives the same rows object.
    void documentRoundTrip()
    {
        writeProWithPicture();
        // One row for each way a picture is stored: row 0 as PNG, row 1 as a reduced JPEG, row 2
        // through its source in the remedy database.
        QList<DatenbankForm> rows{fullRow(QStringLiteral("Arnika")), fullRow(QStringLiteral("Kamille")),
                                  fullRow(QStringLiteral("Salbei"))};
        rows[0].picture = translucentPicture();
        rows[1].picture = opaquePicture(1600, 1200);
        // Row number 0 does not count as a source: the key has to be missing from the written row,
        // and the picture is embedded instead.
        rows[1].sourceRowId = 0;
        rows[2].datenbankPfad = proPath();
        rows[2].sourceRowId = 17;
        // The third row has a picture in memory as well, which must not be written because its
        // source is recorded. It is blue, so the red thumbnail read back later can only have come
        // from the database.
        rows[2].picture = opaquePicture(300, 200);
        // The two texts are emptied to check that an empty text is written as an empty text and
        // does not come back as something else.
        rows[2].beschreibung.clear();
        rows[2].sendeText.clear();

        const QJsonObject written =
            parsed(AnalysisRecords::buildAnalysisDocument(rows, kWritten, QImage(), QString(), QString(), QString(), QPixmap()));
        // QJsonObject returns its keys sorted, so the expected key lists in this test are
        // alphabetical whatever the order of writing.
        QCOMPARE(written.keys(), QStringList{QStringLiteral("00001")});
        const QJsonObject part = written.value(QStringLiteral("00001")).toObject();
        QCOMPARE(part.keys(), (QStringList{"datum", "destination", "focus", "target"}));
        QCOMPARE(part.value(QStringLiteral("datum")).toString(), QStringLiteral("2025-03-14T09:26:53.589"));
        const QJsonObject destination = part.value(QStringLiteral("destination")).toObject();
        // The five-digit padding makes the alphabetical order of the keys equal to the row order;
        // unpadded, row 10 would sort before row 2.
        QCOMPARE(destination.keys(), (QStringList{"zeile00000", "zeile00001", "zeile00002"}));

        const QJsonObject first = destination.value(QStringLiteral("zeile00000")).toObject();
        // The exact list also shows what is left out: a row without a source carries neither
        // "sourceRowId" nor "datenbankPfad".
        QCOMPARE(first.keys(), (QStringList{"beschreibung", "datenbankName", "ebenenProzente", "fokus", "intensity",
                                            "picture", "potenz", "sendeText", "singleEbenenList", "text"}));
        QCOMPARE(imageFormatOf(first.value(QStringLiteral("picture")).toString()), QByteArray("PNG"));
        // In the document a level is an object with a single member, the name as key and the value
        // as text. The transfer snapshot uses another shape for the same levels.
        QCOMPARE(first.value(QStringLiteral("singleEbenenList")).toArray(),
                 (QJsonArray{QJsonObject{{"A", "#ff0000"}}, QJsonObject{{"B", "#00ff00"}}}));
        QCOMPARE(first.value(QStringLiteral("ebenenProzente")).toArray(), (QJsonArray{40, 35, 25}));
        const QJsonObject second = destination.value(QStringLiteral("zeile00001")).toObject();
        QVERIFY(!second.contains(QStringLiteral("sourceRowId")));
        QCOMPARE(imageFormatOf(second.value(QStringLiteral("picture")).toString()), QByteArray("JPEG"));
        QPixmap stored;
        QVERIFY(stored.loadFromData(QByteArray::fromBase64(second.value(QStringLiteral("picture")).toString().toLatin1())));
        // The 1600 by 1200 picture is halved for storage with its proportions kept, while the 60
        // by 40 picture of the first row keeps its size.
        QCOMPARE(stored.size(), QSize(800, 600));
        // A row of a remedy database keeps its source instead of its picture.
        const QJsonObject third = destination.value(QStringLiteral("zeile00002")).toObject();
        QCOMPARE(third.value(QStringLiteral("sourceRowId")).toInt(), 17);
        QCOMPARE(third.value(QStringLiteral("datenbankPfad")).toString(), proPath());
        QVERIFY(!third.contains(QStringLiteral("picture")));
        // Compared as a QJsonValue and not through toString(): a missing key would also give an
        // empty text there, while here an undefined value differs from an empty string.
        QCOMPARE(third.value(QStringLiteral("sendeText")), QJsonValue(QString()));
        QCOMPARE(third.value(QStringLiteral("beschreibung")), QJsonValue(QString()));
        // Without a client and a focus text: the client line "_", the focus line "Fokus:\n".
        QCOMPARE(part.value(QStringLiteral("target")).toObject(),
                 (QJsonObject{{"zeile0", QJsonObject{{"text", "_"}}}}));
        QCOMPARE(part.value(QStringLiteral("focus")).toObject(),
                 (QJsonObject{{"zeile0", QJsonObject{{"text", "Fokus:\n"}}}}));

        const QList<DatenbankForm> read = AblageJson::destinationRows(written);
        QCOMPARE(read.size(), 3);
        // The rows read are compared with the rows in memory. Pictures are checked for presence
        // here, since scaling, JPEG encoding and the thumbnail change their pixels; the sizes
        // follow below.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(read.at(i).text, rows.at(i).text);
            QCOMPARE(read.at(i).ebenenProzente, rows.at(i).ebenenProzente);
            QCOMPARE(read.at(i).ebenenSystem.ebenen, rows.at(i).ebenenSystem.ebenen);
            QCOMPARE(read.at(i).intensity, rows.at(i).intensity);
            QCOMPARE(read.at(i).beschreibung, rows.at(i).beschreibung);
            QCOMPARE(read.at(i).sendeText, rows.at(i).sendeText);
            QCOMPARE(read.at(i).datenbankName, rows.at(i).datenbankName);
            QCOMPARE(read.at(i).potenz, rows.at(i).potenz);
            QCOMPARE(read.at(i).fokus, rows.at(i).fokus);
            QVERIFY(!read.at(i).picture.isNull());
        }
        QCOMPARE(read.at(0).picture.size(), QSize(60, 40));
        QCOMPARE(read.at(2).sourceRowId, 17);
        QCOMPARE(read.at(2).datenbankPfad, proPath());
        // The entry's picture comes from the database as a 48 by 48 thumbnail.
        QCOMPARE(read.at(2).picture.size(), QSize(48, 32));
        // The 120 by 80 picture is scaled by 0.4 to 48 by 32, so (24, 16) is its middle. Red there
        // proves that the database entry was read.
        QCOMPARE(read.at(2).picture.toImage().pixelColor(24, 16), QColor(Qt::red));

        // Uses the rows just read, with the same time, so that differences can come from reading
        // and writing alone.
        const QJsonObject again =
            parsed(AnalysisRecords::buildAnalysisDocument(read, kWritten, QImage(), QString(), QString(), QString(), QPixmap()));
        const QJsonObject destinationAgain = again.value(QStringLiteral("00001")).toObject().value(QStringLiteral("destination")).toObject();
        QCOMPARE(destinationAgain.keys(), destination.keys());
        // Goes through the keys of the first writing; the key lists were compared just before, so
        // no additional row can slip by unnoticed.
        for (const QString &key : destination.keys()) {
            QJsonObject before = destination.value(key).toObject();
            QJsonObject after = destinationAgain.value(key).toObject();
            // Pictures are encoded again; their presence is what must stay.
            QCOMPARE(after.contains(QStringLiteral("picture")), before.contains(QStringLiteral("picture")));
            before.remove(QStringLiteral("picture"));
            after.remove(QStringLiteral("picture"));
            QCOMPARE(after, before);
        }
        // The row with a thumbnail from the database is still written with its source only.
        QVERIFY(!destinationAgain.value(QStringLiteral("zeile00002")).toObject().contains(QStringLiteral("picture")));
    }

    void readerRules()
    {
        // Anything but an object under "00001" gives no rows.
        QVERIFY(AblageJson::destinationRows(QJsonObject{{"00001", "Text"}}).isEmpty());
        // An array is refused like a text, and the target reader follows the same rule as the
        // destination reader.
        QVERIFY(AblageJson::destinationRows(QJsonObject{{"00001", QJsonArray{1}}}).isEmpty());
        QVERIFY(AblageJson::targetRows(QJsonObject{{"00001", QJsonArray{1}}}).isEmpty());
        QVERIFY(AblageJson::destinationRows(QJsonObject{}).isEmpty());

        // Written out of order, read in row order; placeholders stay out; level flags follow
        // the levels.
        const QJsonObject destination{
            {"zeile00002", QJsonObject{{"text", "C"}, {"sendeText", ""}, {"intensity", 2.5}}},
            {"zeile00000", QJsonObject{{"text", "A"}, {"sendeText", "DB_SendeText"}, {"beschreibung", "DB_Beschreibung"},
                                       {"ebenenProzente", QJsonArray{60, 40}}, {"singleEbenenList", QJsonArray{}}}},
            {"zeile00001", QJsonObject{{"text", 5}, {"ebenenProzente", QJsonArray{60, "x"}},
                                       {"singleEbenenList", QJsonArray{QJsonObject{{"b", "2"}, {"a", "1"}}}},
                                       {"sourceRowId", 17}, {"datenbankPfad", TestHome::root() + "/fehlt.pro"}}},
        };
        const QList<DatenbankForm> rows = AblageJson::destinationRows(document(destination));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).text, QStringLiteral("A"));
        QVERIFY(rows.at(0).sendeText.isEmpty());
        QVERIFY(rows.at(0).beschreibung.isEmpty());
        // An empty level list switches off the four flags for circle diagram, bar diagram, levels
        // and legend. The flags for picture and rate do not depend on levels and stay on.
        QVERIFY(!rows.at(0).isKreisDiagrammForPrint && !rows.at(0).isBalkenDiagrammForPrint && !rows.at(0).isEbenenForPrint
                && !rows.at(0).isLegendeForPrint);
        QVERIFY(rows.at(0).isBildForPrint && rows.at(0).isRateForPrint);
        // The number 5 stored as a text is not converted to "5"; a value of the wrong type reads
        // as an empty text.
        QVERIFY(rows.at(1).text.isEmpty());
        // An unreadable percentage becomes 0 and is not dropped, so the entries after it would
        // keep their positions.
        QCOMPARE(rows.at(1).ebenenProzente, (QList<quint32>{60, 0}));
        // One object with two members gives two levels. They come in key order, "a" before "b",
        // although "b" was written first, because QJsonObject sorts its keys.
        QCOMPARE(rows.at(1).ebenenSystem.ebenen,
                 (QList<QPair<QString, QString>>{{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("2")}}));
        QVERIFY(rows.at(1).isKreisDiagrammForPrint && rows.at(1).isLegendeForPrint);
        // A database that is not there is not created.
        QVERIFY(rows.at(1).picture.isNull());
        QVERIFY(!QFile::exists(TestHome::root() + "/fehlt.pro"));
        QCOMPARE(rows.at(2).text, QStringLiteral("C"));
        // The stored 2.5 is neither rounded nor cut to 2: a number that is not whole reads as 0.
        QCOMPARE(rows.at(2).intensity, 0);
        QVERIFY(rows.at(2).sendeText.isEmpty());

        // A path from a file opens only a remedy database: another file is not read.
        writeProWithPicture();
        // A byte-for-byte copy of the remedy database under another ending. Since the contents are
        // the same, the two rows below can differ only because of the path.
        const QString disguised = TestHome::root() + QStringLiteral("/Arznei.sqlite");
        QVERIFY(QFile::copy(proPath(), disguised));
        const QList<DatenbankForm> sourced = AblageJson::destinationRows(
            document({{"zeile00000", QJsonObject{{"sourceRowId", 17}, {"datenbankPfad", disguised}}},
                      {"zeile00001", QJsonObject{{"sourceRowId", 17}, {"datenbankPfad", proPath()}}}}));
        QVERIFY(sourced.at(0).picture.isNull());
        QCOMPARE(sourced.at(1).picture.size(), QSize(48, 32));
        // The client window's previews read their rows' pictures the same way.
        QCOMPARE(TimelineJsonRow::fromJson(QJsonObject{{"sourceRowId", 17}, {"datenbankPfad", proPath()}}).picture.size(),
                 QSize(48, 32));

        // The target rows carry PNG pictures.
        const QByteArray png = ProFixture::encoded(ProFixture::filledImage(10, 10, Qt::blue), "PNG");
        // Target rows are keyed "zeile0" without padding, unlike the "zeile00000" of the
        // destination rows.
        const QList<DatenbankForm> targets = AblageJson::targetRows(
            document({}, {{"zeile0", QJsonObject{{"text", "Muster"}, {"picture", QString::fromLatin1(png.toBase64())}}}}));
        QCOMPARE(targets.size(), 1);
        QCOMPARE(targets.at(0).text, QStringLiteral("Muster"));
        QCOMPARE(targets.at(0).picture.size(), QSize(10, 10));

        // The saved-data table's reader leaves the print flags alone.
        const DatenbankForm saved = AblageJson::savedDataRow(QJsonObject{{"text", "S"}, {"ebenenProzente", QJsonArray{1}}});
        // The row has percentages but no level list. destinationRows() would switch this flag off
        // for missing levels; here it keeps its default.
        QVERIFY(saved.isKreisDiagrammForPrint);
    }

    void snapshotKeepsEveryField()
    {
        // Starts from the fields the document stores and adds those that only the snapshot
        // carries, such as the print flags and the intensity range.
        DatenbankForm form = fullRow(QStringLiteral("Arnika"));
        form.datenbankNummer = 4;
        form.quelle = QStringLiteral("Quelle");
        form.externerLink = QStringLiteral("https://example.org/a");
        form.fotoName = QStringLiteral("arnika.png");
        form.wertigkeit = 3;
        form.intensityIsPlusMinus = false;
        // Has to lie between 1 and 1000, the limits restore() enforces; a value outside would come
        // back changed and break the comparison.
        form.intensityRange = 250;
        form.rate = QStringLiteral("123456");
        // Deliberately a file that does not exist, so that restore() has to give up the source row
        // while keeping the path.
        form.datenbankPfad = QStringLiteral("/gibt/es/nicht.pro");
        form.sourceRowId = 17;
        form.ebenenSystem.name = QStringLiteral("Chakren");
        form.ebenenSystem.beschreibung = QStringLiteral("Sieben");
        form.isBildForPrint = false;
        form.isRateForPrint = false;
        form.isBildanalyseResult = true;
        form.picture = opaquePicture(30, 30);

        const QJsonObject snapshot = AblageTransferSnapshot::create(form);
        // Pins the number of members: a field added to the snapshot or taken out of it fails here
        // until the number is adjusted.
        QCOMPARE(snapshot.size(), 36);
        QCOMPARE(snapshot.value(QStringLiteral("version")).toInt(), 1);
        // The snapshot notes merely that there was a picture. The picture itself has to come from
        // the sending row or from the source database when restoring.
        QCOMPARE(snapshot.value(QStringLiteral("hasBild")).toBool(), true);
        // Here a level is an object with "name" and "wert", not the single name-to-value member
        // used in the document.
        QCOMPARE(snapshot.value(QStringLiteral("singleEbenen")).toArray().at(1).toObject(),
                 (QJsonObject{{"name", "B"}, {"wert", "#00ff00"}}));

        // Through a sending file and back, with the sending row's picture.
        DatenbankForm sendingRow;
        sendingRow.picture = form.picture;
        DatenbankForm restored;
        QVERIFY(AblageTransferSnapshot::restore(parsed(snapshot), sendingRow, &restored));
        // The picture is there, its database is not: the row no longer names a source row.
        QJsonObject expected = snapshot;
        expected.insert(QStringLiteral("sourceRowId"), -1);
        // Taking a second snapshot of the restored row compares all its stored fields at once; the
        // source row is the one permitted difference.
        QCOMPARE(AblageTransferSnapshot::create(restored), expected);
        QCOMPARE(restored.picture.size(), QSize(30, 30));
        QCOMPARE(restored.datenbankPfad, form.datenbankPfad);
    }

    void snapshotRestoreRules_data()
    {
        QTest::addColumn<QJsonObject>("changes");  // members set (a null value removes one)
        // Names an entry of the table of actual values that snapshotRestoreRules() builds; both
        // sides must use the same spelling.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("expected");

        const auto row = [](const char *name, const QJsonObject &changes, const char *field, const QVariant &expected) {
            QTest::newRow(name) << changes << QString::fromLatin1(field) << expected;
        };
        // Numbers outside 1 to 1000 are moved to the nearer limit: 0 and -5 become 1, and 5000
        // becomes 1000.
        row("range 0", {{"intensityRange", 0}}, "intensityRange", 1);
        row("range -5", {{"intensityRange", -5}}, "intensityRange", 1);
        row("range 1", {{"intensityRange", 1}}, "intensityRange", 1);
        row("range 5000", {{"intensityRange", 5000}}, "intensityRange", 1000);
        // A missing range, like one stored as a text, gives the default 10. It is neither the
        // limit 1 nor the 50 the row had before.
        row("range missing", {{"intensityRange", QJsonValue()}}, "intensityRange", 10);
        row("range a text", {{"intensityRange", "7"}}, "intensityRange", 10);
        row("source row missing", {{"sourceRowId", QJsonValue()}}, "sourceRowId", -1);
        row("image analysis flag missing", {{"isBildanalyseResult", QJsonValue()}}, "isBildanalyseResult", false);
        row("print flag missing", {{"isLegendeForPrint", QJsonValue()}}, "isLegendeForPrint", true);
        // The number 0 does not count as false. With the wrong type the flag falls back to its
        // default, which is true.
        row("print flag a number", {{"isRateForPrint", 0}}, "isRateForPrint", true);
        row("plus-minus missing", {{"intensityIsPlusMinus", QJsonValue()}}, "intensityIsPlusMinus", true);
        row("text a number", {{"text", 3}}, "text", QString());
        QJsonArray long1500;
        for (int i = 0; i < 1500; ++i)
            long1500.append(i);
        // The expected value is a count: of the 1500 percentages 1000 remain, which bounds what a
        // damaged file can bring in.
        row("1500 percentages", {{"ebenenProzente", long1500}}, "ebenenProzente", 1000);
        row("a text percentage", {{"ebenenProzente", QJsonArray{"x", 5}}}, "firstPercentage", 0);
    }

    void snapshotRestoreRules()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(QString, field);
        QFETCH(QVariant, expected);
        // Each field is set to something other than the default expected of it, for example the
        // source row to 4 against -1. A default after restoring thus cannot be mistaken for the
        // original value.
        DatenbankForm form;
        form.intensityRange = 50;
        form.sourceRowId = 4;
        form.isLegendeForPrint = false;
        form.isRateForPrint = false;
        form.isBildanalyseResult = true;
        form.intensityIsPlusMinus = false;
        form.text = QStringLiteral("Arnika");
        form.ebenenProzente = {9};
        QJsonObject snapshot = AblageTransferSnapshot::create(form);
        // A null value stands for removing the member, so one table covers both missing members
        // and members of the wrong type.
        for (const QString &key : changes.keys()) {
            if (changes.value(key).isNull())
                snapshot.remove(key);
            else
                snapshot.insert(key, changes.value(key));
        }
        DatenbankForm restored;
        // Faulty single members never make restore() fail in these rows; it succeeds and puts
        // defaults in their place.
        QVERIFY(AblageTransferSnapshot::restore(snapshot, DatenbankForm(), &restored));
        // All fields are collected for every row and one is picked by name. Sizes and percentages
        // are cast to int to match the expected type, and the fallback 99 keeps an empty
        // percentage list from passing as a first value of 0.
        const QHash<QString, QVariant> actual{
            {"intensityRange", restored.intensityRange},
            {"sourceRowId", restored.sourceRowId},
            {"isBildanalyseResult", restored.isBildanalyseResult},
            {"isLegendeForPrint", restored.isLegendeForPrint},
            {"isRateForPrint", restored.isRateForPrint},
            {"intensityIsPlusMinus", restored.intensityIsPlusMinus},
            {"text", restored.text},
            {"ebenenProzente", int(restored.ebenenProzente.size())},
            {"firstPercentage", int(restored.ebenenProzente.value(0, 99))},
        };
        QCOMPARE(actual.value(field), expected);
    }

    void snapshotVersionAndPicture()
    {
        // The text serves as a marker: a refused snapshot must leave the target row as it was, not
        // half filled.
        DatenbankForm target;
        target.text = QStringLiteral("unverändert");
        QJsonObject snapshot = AblageTransferSnapshot::create(DatenbankForm());
        // Three versions are refused: a higher number, a missing one and the text "1". The type
        // counts as well as the value.
        for (const QJsonValue &version : {QJsonValue(2), QJsonValue(), QJsonValue(QStringLiteral("1"))}) {
            if (version.isNull())
                snapshot.remove(QStringLiteral("version"));
            else
                snapshot.insert(QStringLiteral("version"), version);
            QVERIFY(!AblageTransferSnapshot::restore(snapshot, DatenbankForm(), &target));
            QCOMPARE(target.text, QStringLiteral("unverändert"));
        }
        // A valid snapshot is still refused when there is no row to write to, and the null pointer
        // is not followed.
        QVERIFY(!AblageTransferSnapshot::restore(AblageTransferSnapshot::create(DatenbankForm()), DatenbankForm(), nullptr));

        // Without a picture of its own the row stays without one, whatever the sending row has.
        DatenbankForm sendingRow;
        sendingRow.picture = opaquePicture(10, 10);
        // The snapshot's own note that there was no picture takes precedence, so the sending row's
        // picture is not handed to a row that had none.
        QVERIFY(AblageTransferSnapshot::restore(AblageTransferSnapshot::create(DatenbankForm()), sendingRow, &target));
        QVERIFY(target.picture.isNull());
        QCOMPARE(target.isKreisDiagrammForPrint, true);

        // A picture was there, the sending row has none and there is no source: none, and the
        // source row stays as read.
        DatenbankForm withPicture;
        withPicture.picture = opaquePicture(10, 10);
        withPicture.sourceRowId = 5;
        QVERIFY(AblageTransferSnapshot::restore(AblageTransferSnapshot::create(withPicture), DatenbankForm(), &target));
        QVERIFY(target.picture.isNull());
        // Unlike in snapshotKeepsEveryField(), the row number is kept here: it is set to -1 there
        // because the picture was available while its database was not.
        QCOMPARE(target.sourceRowId, 5);

        // The sending row has none, the source database has it: the full picture comes back.
        writeProWithPicture();
        withPicture.datenbankPfad = proPath();
        withPicture.sourceRowId = 17;
        QVERIFY(AblageTransferSnapshot::restore(AblageTransferSnapshot::create(withPicture), DatenbankForm(), &target));
        // Restoring brings back the entry in its full 120 by 80 pixels, whereas reading a document
        // gives the 48 by 32 thumbnail.
        QCOMPARE(target.picture.size(), QSize(120, 80));
        QCOMPARE(target.sourceRowId, 17);
    }

    void scheduleRecordForThePrintProtocol_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("logged");
        // The parts are weekday, month, day, time and year; the shown form puts the day before the
        // month and the time last.
        QTest::newRow("older five-part form") << QStringLiteral("Sa. Dezember 12 15:49:39 2026")
                                              << QStringLiteral("Sa. 12. Dezember 2026, 15:49:39") << QString();
        // The stored form has no weekday, so "Fr." has to be worked out from the date.
        QTest::newRow("form the sending window writes")
            << QStringLiteral("14.03.2025 09:26:53") << QStringLiteral("Fr. 14. März 2025, 09:26:53") << QString();
        // A month name that is not known gives an empty text and a log message, not a partly
        // converted date. The next row does the same for a missing weekday, which leaves four
        // parts.
        QTest::newRow("unknown month") << QStringLiteral("Sa. Dezbr 12 15:49:39 2026") << QString()
                                       << QStringLiteral("Invalid month name!");
        QTest::newRow("four parts") << QStringLiteral("Dezember 12 15:49:39 2026") << QString()
                                    << QStringLiteral("Invalid date format!");
    }

    void scheduleRecordForThePrintProtocol()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, logged);
        // Set up before the record is read, so that messages from the conversion can be counted at
        // the end.
        MessageLog log;
        // Start and end carry the same stored text, so each conversion happens twice. "later"
        // holds a text in place of a truth value on purpose.
        const QJsonObject sending{
            {"sendeDaten", QJsonObject{{"startSendung", stored},
                                       {"endeSendung", stored},
                                       {"klient_nachname", "Muster"},
                                       {"durationSeconds", 3600},
                                       {"later", "ja"},
                                       {"now", true},
                                       {"nameSendung", "Abend"},
                                       {"zeitErstellungSendung", "14.03.2025 09:00:00"}}}};
        const DatenbankForm read = AblageJson::sendeDatenRecord(sending);
        // A copy carries the same schedule; changing the copy's entry fields leaves it alone.
        DatenbankForm copy = read;
        copy.text = QStringLiteral("Kamille");
        QList<DatenbankForm> list{copy};
        list.prepend(DatenbankForm());
        // The copy now stands at index 1, because an empty row was put in front of it.
        const SendeDaten &record = list.at(1).schedule();
        QCOMPARE(record.startSendung, shown);
        QCOMPARE(record.endeSendung, shown);
        QCOMPARE(record.klient_nachname, QStringLiteral("Muster"));
        QCOMPARE(record.durationSeconds, 3600);
        // The text "ja" is not a truth value and reads as false.
        QCOMPARE(record.later, false);
        QCOMPARE(record.now, true);
        QCOMPARE(record.nameSendung, QStringLiteral("Abend"));
        // The creation time is passed on as stored; the conversion to the long form applies to
        // start and end.
        QCOMPARE(record.zeitErstellungSendung, QStringLiteral("14.03.2025 09:00:00"));
        QCOMPARE(read.schedule().nameSendung, QStringLiteral("Abend"));
        // Rows without the record read as an empty one.
        QVERIFY(!list.at(0).sendeDaten);
        // schedule() can be called on a row without a record and gives empty texts and zeros, so
        // callers need no check beforehand.
        QCOMPARE(list.at(0).schedule().nameSendung, QString());
        QCOMPARE(list.at(0).schedule().durationSeconds, 0);
        // Two messages, one for the start and one for the end of the same sending.
        if (!logged.isEmpty())
            QCOMPARE(log.count(logged), 2);
        QCOMPARE(AblageJson::sendeDatenRecord(QJsonObject{{"sendeDaten", "x"}}).schedule().nameSendung, QString());
    }

    void fileNames()
    {
        // An evening hour with single-digit minute and second, which shows the 24-hour form and
        // the padding in "21-05-09".
        const QDateTime time(QDate(2025, 3, 14), QTime(21, 5, 9));
        // Slash and colon cannot stand in file names on every platform; each becomes an
        // underscore.
        QCOMPARE(AblageFiles::autosaveFileName(QStringLiteral("a/b:c"), time),
                 QStringLiteral("2025_03_14___21-05-09___Ablage_QiVO_a_b_c.json"));
        // A name of blanks alone is replaced by "Aktuelle Ablage", so the file name never ends in
        // nothing.
        QCOMPARE(AblageFiles::autosaveFileName(QStringLiteral("  "), time),
                 QStringLiteral("2025_03_14___21-05-09___Ablage_QiVO_Aktuelle Ablage.json"));
        // The suggestion comes without ".json", and comma and space stay as typed.
        QCOMPARE(AblageFiles::suggestedArchiveBaseName(QStringLiteral("Muster, Erika"), time),
                 QStringLiteral("2025_03_14___21-05-09___Ablage_QiVO_Muster, Erika"));

        // Stricter than the autosave name: the umlaut and the space also become underscores. The
        // number in front keeps clients apart whose names turn into the same text.
        QCOMPARE(draftClientStorageKey(12, QStringLiteral("Müller"), QStringLiteral("Anna Maria")),
                 QStringLiteral("12_M_ller_Anna_Maria"));
        // Each empty name part is replaced by "client", so the key keeps its three parts.
        QCOMPARE(draftClientStorageKey(0, QString(), QString()), QStringLiteral("0_client_client"));
        QCOMPARE(QFileInfo(AblageFiles::draftFilePath(QStringLiteral("12_M_ller_Anna_Maria"))).fileName(),
                 QStringLiteral("12_M_ller_Anna_Maria.json"));

        // Names typed for an archive stay one file inside their folder.
        const QString folder = AppPaths::folder(AppPaths::Folder::Ablagen);
        // An empty path means refusal. Separators, a drive-like prefix, the two dot names and a
        // blank name are all refused, not repaired as in the autosave name.
        for (const char *refused : {"../x", "a/b", "a\\b", "..", ".", "c:x", "  "})
            QVERIFY2(AblageFiles::archivePath(folder, QString::fromLatin1(refused)).isEmpty(), refused);
        // Blanks around the name are cut off, and the ending is added here.
        QCOMPARE(AblageFiles::archivePath(folder, QStringLiteral(" Ablage 1 ")), folder + QStringLiteral("/Ablage 1.json"));
    }

    // The recovery folder keeps its 30 newest files.
    void trimmingTheRecoveryFolder_data()
    {
        QTest::addColumn<int>("files");
        // Five files above the limit, so exactly the five oldest have to go.
        QTest::newRow("35") << 35;
        // Exactly at the limit nothing may be deleted.
        QTest::newRow("30") << 30;
    }

    void trimmingTheRecoveryFolder()
    {
        QFETCH(int, files);
        const QString folder = AppPaths::ensureFolder(AppPaths::Folder::AblagenRecovery);
        // The files are dated one minute apart, far enough that a file system with coarse times
        // still keeps their order.
        const QDateTime base(QDate(2025, 1, 1), QTime(8, 0));
        // Names run against the age, so the order of names cannot stand in for the times.
        for (int i = 0; i < files; ++i)
            touch(folder + QStringLiteral("/%1.json").arg(files - i, 2, 10, QLatin1Char('0')), base.addSecs(60 * i));
        // With 35 files the oldest is "35.json" and the newest "01.json". The first five written,
        // "35.json" down to "31.json", are therefore the ones to delete.
        const AblageFiles::TrimResult result = AblageFiles::trimFolder(folder, 30);
        // The count is taken before trimming, so it is 35 in the first row although 30 files
        // remain.
        QCOMPARE(result.fileCount, files);
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 30);
        QStringList deleted;
        for (const QString &path : result.deleted)
            deleted << QFileInfo(path).fileName();
        // Sorted so that the comparison does not depend on the order in which the files were
        // deleted.
        deleted.sort();
        QCOMPARE(deleted, files == 35 ? (QStringList{"31.json", "32.json", "33.json", "34.json", "35.json"}) : QStringList());
        // A missing folder is reported through the result and is not an error to stop on.
        QVERIFY(!AblageFiles::trimFolder(folder + QStringLiteral("/fehlt"), 30).folderExists);
    }

    // A draft that cannot be read as a document is moved aside, not lost.
    void brokenDraftIsKeptAside()
    {
        const QString key = QStringLiteral("3_Muster_Erika");
        AppPaths::ensureFolder(AppPaths::Folder::AblagenAutosave);
        // The text breaks off inside a key, as after an interrupted write, so it cannot be parsed.
        ProFixture::writeBytes(AblageFiles::draftFilePath(key), "{\"00001\": {\"destination\": {\"zeile0");
        // Reading has a side effect here: the broken file is moved, and the result tells where it
        // went.
        const AblageFiles::DraftRead read = AblageFiles::readDraft(key);
        QCOMPARE(read.outcome, AblageFiles::DraftRead::Broken);
        QVERIFY(!QFile::exists(AblageFiles::draftFilePath(key)));
        // The bytes are kept exactly as they were, so whatever is left of the draft can still be
        // recovered by hand.
        QCOMPARE(ProFixture::fileBytes(read.asidePath), QByteArray("{\"00001\": {\"destination\": {\"zeile0"));
        QCOMPARE(QFileInfo(read.asidePath).absolutePath(), AppPaths::folder(AppPaths::Folder::AblagenAutosave));

        // Only the older layout holds a draft: it is read from there.
        ProFixture::writeBytes(AblageFiles::olderDraftFilePath(key), "{\"00001\": {}}");
        // The current path has been empty since the broken file was moved, which is what lets the
        // read fall through to the older layout.
        const AblageFiles::DraftRead older = AblageFiles::readDraft(key);
        QCOMPARE(older.outcome, AblageFiles::DraftRead::Parsed);
        QCOMPARE(older.path, AblageFiles::olderDraftFilePath(key));
        // Removal covers the older layout too; otherwise a discarded draft would come back from
        // there at the next read.
        AblageFiles::removeDraftFiles(key);
        QVERIFY(!QFile::exists(AblageFiles::olderDraftFilePath(key)));
        // The file moved aside still lies in the folder but is not taken for a draft.
        QCOMPARE(AblageFiles::readDraft(key).outcome, AblageFiles::DraftRead::Missing);
    }

    void stateNames()
    {
        // Numbering starts at 2, since the existing name counts as the first.
        QCOMPARE(AblageState::uniqueName(QStringLiteral("Muster, Erika"), {QStringLiteral("Muster, Erika")}),
                 QStringLiteral("Muster, Erika (2)"));
        // "A (2)" is taken as well, so the next free number is used.
        QCOMPARE(AblageState::uniqueName(QStringLiteral("A"), {QStringLiteral("A"), QStringLiteral("A (2)")}),
                 QStringLiteral("A (3)"));
        // The proposal goes one beyond the 3 found in an existing name; a number already in use
        // would give two filing areas with the same one.
        QCOMPARE(AblageState::proposedClientChangeName({QStringLiteral("Ablage 3"), QStringLiteral("Notizen")},
                                                       QStringLiteral("Muster"), QStringLiteral("Erika")),
                 QStringLiteral("Ablage 4_Muster_Erika"));
        // No name carries a number here; the 3 is one more than the two existing names.
        QCOMPARE(AblageState::proposedClientChangeName({QStringLiteral("Notizen"), QStringLiteral("Mehr")},
                                                       QStringLiteral("Muster"), QStringLiteral("Erika")),
                 QStringLiteral("Ablage 3_Muster_Erika"));

        // Without a name neither the copy nor the flag has any effect.
        AblageState state;
        state.ablageList = {fullRow(QStringLiteral("A"))};
        state.syncCurrent(QString(), QString());
        // The draft key is filled in but the name is empty, and the empty name alone is enough for
        // the call to be ignored.
        state.setDirty(QString(), QStringLiteral("1_M_E"), true);
        QVERIFY(state.ablageListsByName.isEmpty() && state.ablageListsByDraftKey.isEmpty());
        QVERIFY(!state.hasUnsavedChanges() && state.ablageDirtyByDraftKey.isEmpty());
        // The reverse case: a name without a draft key is accepted. B is marked before A, so the
        // list below shows that the names come back sorted.
        state.setDirty(QStringLiteral("B"), QString(), true);
        state.setDirty(QStringLiteral("A"), QString(), true);
        QCOMPARE(state.unsavedNames(), (QStringList{"A", "B"}));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the code moc generates for it has to be
// included below, after the class definition; without it the program would not link.
QIVO_TEST_MAIN(TestAblageDocument)
#include "tst_ablagedocument.moc"
