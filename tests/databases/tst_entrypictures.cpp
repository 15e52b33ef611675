// Entry pictures: loading on demand, thumbnails, the placeholder and the JSON picture form.
#include "TestMain.h"

#include "ProFixture.h"

#include "app/core/AppPaths.h"
#include "databases/core/EntryPictures.h"
#include "databases/core/ProPictureReader.h"

#include <future>

using ProFixture::Db;

namespace {

QString dbPath(const QString &name)
{
    return AppPaths::folder(AppPaths::Folder::Databases) + QLatin1Char('/') + name;
}

// A database whose table has a quote in its name: row 1 (information row) with `infoPicture`,
// row 2 with `entryPicture`, row 7 with none.
QString pictureDatabase(const QByteArray &infoPicture, const QByteArray &entryPicture,
                        const QString &name = QStringLiteral("Bilder.pro"))
{
    const QString path = dbPath(name);
    Db db(path);
    const QString table = QStringLiteral("\"Bild\"\"er\"");
    db.exec(QString::fromLatin1(ProFixture::kCompleteTable).arg(table));
    const QString insert = QStringLiteral("INSERT INTO %1 (ID, column1, bilder) VALUES (?, ?, ?)").arg(table);
    db.exec(insert, {1, QStringLiteral("Info"), infoPicture.isNull() ? QVariant(QStringLiteral("DB_Bild")) : QVariant(infoPicture)});
    db.exec(insert, {2, QStringLiteral("Kamille"), entryPicture.isNull() ? QVariant() : QVariant(entryPicture)});
    db.exec(insert, {7, QStringLiteral("Minze"), QVariant()});
    return path;
}

QByteArray decodedBase64(const QString &text)
{
    return QByteArray::fromBase64(text.toLatin1());
}

} // namespace

class TestEntryPictures : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestHome::reset(); }

    void thumbnailSizes_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("expected");
        // JPEG is decoded straight to the target size, PNG is scaled keeping its aspect ratio.
        QTest::newRow("wide JPEG") << QByteArray("JPEG") << QSize(48, 48);
        QTest::newRow("wide PNG") << QByteArray("PNG") << QSize(48, 24);
    }

    void thumbnailSizes()
    {
        QFETCH(QByteArray, format);
        QFETCH(QSize, expected);
        const QByteArray bytes = ProFixture::encoded(ProFixture::filledImage(400, 200, Qt::darkGreen), format);
        const QString path = pictureDatabase(QByteArray(), bytes);
        QCOMPARE(loadProEntryPicture(path, 2, QSize(48, 48)).size(), expected);
        QCOMPARE(loadProEntryPicture(path, 2, QSize()).size(), QSize(400, 200));
        QCOMPARE(decodeProPicture(bytes, QSize(48, 48)).size(), expected);
    }

    void fallsBackToInformationRowPicture()
    {
        const QByteArray info = ProFixture::encoded(ProFixture::filledImage(60, 60, Qt::blue), "PNG");
        const QString path = pictureDatabase(info, QByteArray());
        const QImage fallback = loadProEntryPicture(path, 7, QSize()).toImage();
        QCOMPARE(fallback.size(), QSize(60, 60));
        QCOMPARE(fallback.pixelColor(5, 5), QColor(Qt::blue));

        // Without a picture in the information row there is nothing to fall back to; its text
        // placeholder "DB_Bild" decodes to no picture.
        TestHome::reset();
        const QString bare = pictureDatabase(QByteArray(), QByteArray());
        QVERIFY(loadProEntryPicture(bare, 7, QSize(48, 48)).isNull());
        QVERIFY(loadProEntryPicture(bare, 1, QSize(48, 48)).isNull());
        QVERIFY(loadProEntryPicture(bare, 0, QSize(48, 48)).isNull());
    }

    void fullResolutionOnDemand()
    {
        const QByteArray full = ProFixture::encoded(ProFixture::filledImage(300, 48, Qt::red), "PNG");
        const QString path = pictureDatabase(QByteArray(), full);
        DatenbankForm form;
        form.datenbankPfad = path;
        form.sourceRowId = 2;
        form.picture = QPixmap::fromImage(ProFixture::filledImage(300, 48, Qt::yellow));  // shorter side 48
        QCOMPARE(fullResolutionPicture(form).toImage().pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(form.picture.toImage().pixelColor(0, 0), QColor(Qt::yellow));  // unchanged

        // Row 0 is never reloaded, whatever the path says.
        QList<DatenbankForm> list{form};
        list[0].sourceRowId = 0;
        list[0].picture = QPixmap();
        loadMissingPictures(list, QSize(48, 48));
        QVERIFY(list.at(0).picture.isNull());

        list[0].sourceRowId = 2;
        loadMissingPictures(list, QSize(48, 48));
        QCOMPARE(list.at(0).picture.size(), QSize(48, 7));
        list[0].picture = QPixmap::fromImage(ProFixture::filledImage(100, 200, Qt::red));
        applyDraftThumbnails(list, draftThumbnails(picturesToShrinkForDraft(list)));
        QCOMPARE(list.at(0).picture.size(), QSize(24, 48));
        QCOMPARE(limitPixmapSize(list.at(0).picture, 0).size(), QSize(24, 48));
    }

    void base64Format_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<QByteArray>("magic");
        QTest::addColumn<QSize>("size");
        QImage opaque = ProFixture::filledImage(900, 450, QColor(200, 120, 40));
        QImage oneTranslucent = ProFixture::filledImage(20, 20, QColor(10, 200, 10), QImage::Format_ARGB32);
        oneTranslucent.setPixelColor(3, 3, QColor(10, 200, 10, 249));
        const QImage nearlyOpaque = ProFixture::filledImage(20, 20, QColor(10, 200, 10, 250), QImage::Format_ARGB32);
        QTest::newRow("opaque photo") << opaque << QByteArray("\xFF\xD8\xFF") << QSize(800, 400);
        QTest::newRow("one pixel alpha 249") << oneTranslucent << QByteArray("\x89PNG") << QSize(20, 20);
        QTest::newRow("alpha 250 everywhere") << nearlyOpaque << QByteArray("\xFF\xD8\xFF") << QSize(20, 20);
        // A picture that looks like the placeholder is stored as the placeholder itself.
        QTest::newRow("placeholder look-alike")
            << placeholderPicture().toImage().scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            << QByteArray("\x89PNG") << QSize(200, 200);
    }

    void base64Format()
    {
        QFETCH(QImage, image);
        QFETCH(QByteArray, magic);
        QFETCH(QSize, size);
        const QString text = pixmapToBase64(QPixmap::fromImage(image), 800);
        const QByteArray bytes = decodedBase64(text);
        QVERIFY(bytes.startsWith(magic));
        // The analysis file encodes its pictures on a worker thread, from the image a pixmap holds:
        // the same text.
        const QImage held = QPixmap::fromImage(image).toImage();
        QCOMPARE(std::async(std::launch::async, [held] { return imageToBase64(held, 800); }).get(), text);
        QImage back;
        QVERIFY(back.loadFromData(bytes));
        QCOMPARE(back.size(), size);
        QVERIFY(pixmapToBase64(QPixmap(), 800).isEmpty());
    }

    void placeholderRecognition()
    {
        const QPixmap placeholder = placeholderPicture();
        QCOMPARE(placeholder.size(), QSize(200, 200));
        QVERIFY(placeholder.hasAlphaChannel());
        QVERIFY(isPlaceholderPicture(placeholder));
        QVERIFY(isPlaceholderPicture(placeholder.scaled(48, 48)));
        QVERIFY(!isPlaceholderPicture(QPixmap::fromImage(ProFixture::filledImage(200, 200, Qt::darkRed))));
        QVERIFY(!isPlaceholderPicture(QPixmap()));

        const QImage centred = renderCenteredOnBackground(QPixmap::fromImage(ProFixture::filledImage(20, 10, Qt::white)),
                                                          QSize(32, 32), Qt::black);
        QCOMPARE(centred.pixelColor(16, 16), QColor(Qt::white));
        QCOMPARE(centred.pixelColor(16, 4), QColor(Qt::black));
    }

    void jsonSource()
    {
        const QByteArray png = ProFixture::encoded(ProFixture::filledImage(100, 50, Qt::green), "PNG");
        const QString path = pictureDatabase(QByteArray(), png);

        // A record with a source row stores no picture and reloads it from the file.
        DatenbankForm fromFile;
        fromFile.datenbankPfad = path;
        fromFile.sourceRowId = 2;
        fromFile.picture = QPixmap::fromImage(ProFixture::filledImage(10, 10, Qt::red));
        QJsonObject object;
        writeFormSourceToJson(object, fromFile);
        QCOMPARE(object.value(QStringLiteral("sourceRowId")).toInt(), 2);
        QVERIFY(!object.contains(QStringLiteral("picture")));
        DatenbankForm read;
        readFormSourceFromJson(object, read, QSize(48, 48));
        QCOMPARE(read.picture.size(), QSize(48, 24));

        // Without "sourceRowId" the record keeps its own; a broken "picture" is no picture and
        // no reload is tried.
        DatenbankForm kept;
        kept.sourceRowId = 9;
        readFormSourceFromJson(QJsonObject{{QStringLiteral("picture"), QStringLiteral("not base64 !")},
                                           {QStringLiteral("datenbankPfad"), path}},
                               kept, QSize(48, 48));
        QCOMPARE(kept.sourceRowId, 9);
        QVERIFY(kept.picture.isNull());
    }

    void keptReaderFollowsTheFiles()
    {
        // The result table keeps one reader from run to run: a database replaced or removed
        // meanwhile reads as it is now, and one that was missing reads once it is there.
        const auto picture = [](const QColor &colour) {
            return ProFixture::encoded(ProFixture::filledImage(40, 40, colour), "PNG");
        };
        const QString path = pictureDatabase(QByteArray(), picture(Qt::red));
        const QString later = dbPath(QStringLiteral("Spaeter.pro"));
        ProPictureReader reader;
        QCOMPARE(reader.picture(path, 2, QSize()).pixelColor(5, 5), QColor(Qt::red));
        QVERIFY(reader.picture(later, 2, QSize()).isNull());

        // Replaced by a file renamed over it, as an import or a sync writes databases.
        const QString staged = pictureDatabase(QByteArray(), picture(Qt::blue), QStringLiteral("Neu.pro"));
        {
            QFile file(staged);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5)), QFileDevice::FileModificationTime));
        }
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::rename(staged, path));
        QCOMPARE(reader.picture(path, 2, QSize()).pixelColor(5, 5), QColor(Qt::blue));
        QVERIFY(QFile::remove(path));
        QVERIFY(reader.picture(path, 2, QSize()).isNull());

        pictureDatabase(QByteArray(), picture(Qt::green), QStringLiteral("Spaeter.pro"));
        QCOMPARE(reader.picture(later, 2, QSize()).pixelColor(5, 5), QColor(Qt::green));
    }

    void severalPicturesAtOnceAsOneByOne()
    {
        // The result table reads the pictures of the rows in view together, decoded side by side:
        // each must be what reading it alone gives, the information row's picture included.
        const auto picture = [](const QColor &colour, const char *format) {
            return ProFixture::encoded(ProFixture::filledImage(60, 30, colour), format);
        };
        const QString withInfo = pictureDatabase(picture(Qt::blue, "PNG"), picture(Qt::red, "JPG"));
        const QString withoutInfo = pictureDatabase(QByteArray(), picture(Qt::green, "PNG"), QStringLiteral("Ohne.pro"));
        const QString missing = dbPath(QStringLiteral("Fehlt.pro"));
        const QList<std::pair<QString, int>> rows = {
            {withInfo, 2},    {withInfo, 7},    {withInfo, 1},  {withInfo, 0}, {withoutInfo, 7}, {withoutInfo, 2},
            {missing, 2},     {QString(), 2},   {withInfo, 99}, {withInfo, 2}, {withoutInfo, 1}, {withInfo, 7},
        };
        for (const QSize &size : {QSize(48, 48), QSize()}) {
            ProPictureReader together;
            const QList<QImage> pictures = together.pictures(rows, size);
            QCOMPARE(pictures.size(), rows.size());
            for (qsizetype i = 0; i < rows.size(); ++i) {
                ProPictureReader alone;
                QCOMPARE(pictures.at(i), alone.picture(rows.at(i).first, rows.at(i).second, size));
            }
            QCOMPARE(pictures.at(0).pixelColor(5, 5).red() > 200, true);
            QCOMPARE(pictures.at(1).pixelColor(5, 5), QColor(Qt::blue));
            QVERIFY(pictures.at(4).isNull());
            QVERIFY(pictures.at(6).isNull());
        }
    }

    void missingDatabaseIsNeverCreated()
    {
        // Paths in saved JSON may be stale or point anywhere; reading them creates nothing.
        const QString missing = dbPath(QStringLiteral("Geloescht/Alt.pro"));
        DatenbankForm form;
        readFormSourceFromJson(QJsonObject{{QStringLiteral("sourceRowId"), 3},
                                           {QStringLiteral("datenbankPfad"), missing}},
                               form, QSize(48, 48));
        QCOMPARE(form.sourceRowId, 3);
        QVERIFY(form.picture.isNull());
        QVERIFY(!QFileInfo::exists(missing));

        const QString inExistingFolder = dbPath(QStringLiteral("Alt.pro"));
        QDir().mkpath(QFileInfo(inExistingFolder).absolutePath());
        QVERIFY(loadProEntryPicture(inExistingFolder, 3, QSize()).isNull());
        QVERIFY(!QFileInfo::exists(inExistingFolder));
        // A folder is no database either.
        QVERIFY(loadProEntryPicture(AppPaths::folder(AppPaths::Folder::Databases), 3, QSize()).isNull());
    }
};

QIVO_TEST_MAIN(TestEntryPictures)
#include "tst_entrypictures.moc"
