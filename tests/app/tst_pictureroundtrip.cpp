// Pictures as ordinary cameras, phones and scanners make them (a noisy 48-megapixel photo, a
// 6000 x 4000 scan of 70 MB, 2.7 MB phone photos) go through every place that stores them and
// come back through the program's own readers: what was stored is read back and shown, or the
// store is refused at once with a German reason. A stored file that its reader refuses is named
// to the practitioner once.
#include "../clients/KlientFixture.h"
#include "../imageanalysis/DefaultPresetFixture.h"
#include "ScriptedPrompts.h"
#include "TestHome.h"
#include "TestMain.h"

#include "app/ChosenPicture.h"
#include "app/StoredFileNotice.h"
#include "app/core/AppIdentity.h"
#include "app/core/DataFilePath.h"
#include "capture/ExternDevices.h"
#include "capture/SingleDevice.h"
#include "capture/core/DeviceFile.h"
#include "clients/core/ClientTimeline.h"
#include "documents/Print_Setup.h"
#include "documents/core/PrintTemplates.h"
#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/PaletteEditor.h"
#include "imageanalysis/core/HarmonizeRecordStore.h"
#include "imageanalysis/core/RadbildFile.h"
#include "imageanalysis/core/SystemFile.h"
#include "sending/Senden.h"
#include "sending/core/SendungFiles.h"
#include "sending/core/SendungJson.h"
#include "widgets/ClickableLabel.h"
#include "ui_Senden.h"
#include "ui_ExternDevices.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace KlientFixture;

namespace {

// A photo-like picture: a gradient under noise in every channel, so that it compresses as a
// camera's JPEG does. The same seed gives the same picture.
QImage noisyPicture(int width, int height, int noise, quint32 seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 state = seed;
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const int g = y * 200 / height;
        for (int x = 0; x < width; ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const int n = int(state % unsigned(noise));
            line[x] = qRgb((x * 200 / width + n) & 0xff, (g + (n >> 1)) & 0xff, (100 + n) & 0xff);
        }
    }
    return image;
}

qint64 longerSide(const QImage &image)
{
    return qMax(image.width(), image.height());
}

QString storedProfilePicture()
{
    return clientsFolder() + QStringLiteral("/Bauer_Eva/Profil_Picture.png");
}

} // namespace

class TestPictureRoundTrip : public QObject
{
    Q_OBJECT

    QString m_folder;  // beside the data folder: kept over each test's fresh home
    QString m_photo;  // 8000 x 6000 JPEG
    QString m_scan;   // 6000 x 4000 PNG, about 70 MB
    QString m_phone;  // 4000 x 3000 JPEG, about 2.7 MB
    QString m_tiff;   // 3000 x 2000 TIFF
    std::unique_ptr<Klient> klient;

    QString picture(const char *name) const { return m_folder + QLatin1Char('/') + QString::fromLatin1(name); }

private slots:
    void initTestCase()
    {
        registerApplicationIdentity();
        disableDefaultAnalysePreset();
        m_folder = TestHome::root() + QStringLiteral("/Bilder");
        QVERIFY(QDir().mkpath(m_folder));
        // Made once for the whole run: every case reads the same files.
        m_photo = picture("Kamera_48MP.jpg");
        QVERIFY(noisyPicture(8000, 6000, 48, 1).save(m_photo, "JPEG", 90));
        m_scan = picture("Scan_6000x4000.png");
        // Stored without compression, as scanners often do: 72 MB.
        QVERIFY(noisyPicture(6000, 4000, 8, 2).save(m_scan, "PNG", 100));
        QVERIFY(QFileInfo(m_scan).size() > DataFilePath::kSizeLimit);
        m_phone = picture("Handy.jpg");
        QVERIFY(noisyPicture(4000, 3000, 96, 3).save(m_phone, "JPEG", 92));
        QVERIFY2(QFileInfo(m_phone).size() > 2600 * 1024, qPrintable(QString::number(QFileInfo(m_phone).size())));
        m_tiff = picture("Scan.tif");
        QVERIFY(noisyPicture(3000, 2000, 16, 4).save(m_tiff, "TIFF"));
    }

    void init()
    {
        TestHome::reset();
        StoredFileNotice::forget();
        QVERIFY(makeRegister({insertRow(1, QStringLiteral("Eva"), QStringLiteral("Bauer")),
                              insertRow(2, QStringLiteral("Tom"), QStringLiteral("Adler"))}));
    }

    void cleanup() { klient.reset(); }

    // A picture chosen by hand is read scaled to where it is used, up to 100 megapixels and
    // 200 MB; past that, or without a picture in it, the box names the file and why.
    void aChosenPictureIsReadScaledOrRefusedWithItsReason_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("48-MP-Foto") << QStringLiteral("photo") << QSize(2048, 1536) << QString();
        QTest::newRow("Scan 72 MB") << QStringLiteral("scan") << QSize(2048, 1365) << QString();
        QTest::newRow("TIFF") << QStringLiteral("tiff") << QSize(2048, 1365) << QString();
        QTest::newRow("120 Megapixel") << QStringLiteral("huge.bmp") << QSize(0, 0)
                                       << QStringLiteral("„huge.bmp“ wird nicht gelesen: das Bild hat 120,0 Megapixel");
        QTest::newRow("über 200 MiB") << QStringLiteral("riesig.jpg") << QSize(0, 0)
                                      << QStringLiteral("„riesig.jpg“ wird nicht gelesen: sie ist 210,0 MiB groß, erlaubt "
                                                        "sind weniger als 200 MiB.");
        QTest::newRow("kein Bild") << QStringLiteral("notiz.png") << QSize(0, 0)
                                   << QStringLiteral("„notiz.png“ wird nicht gelesen: sie enthält kein lesbares Bild.");
    }

    void aChosenPictureIsReadScaledOrRefusedWithItsReason()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QFETCH(QString, refusal);
        QString path = file == QLatin1String("photo") ? m_photo
                       : file == QLatin1String("scan") ? m_scan
                       : file == QLatin1String("tiff") ? m_tiff
                                                       : TestHome::root() + QLatin1Char('/') + file;
        if (file == QLatin1String("huge.bmp")) {
            // The header of a 12000 x 10000 picture: refused before anything is decoded.
            QImage small(4, 4, QImage::Format_RGB888);
            small.fill(Qt::gray);
            QVERIFY(small.save(path, "BMP"));
            QFile bmp(path);
            QVERIFY(bmp.open(QIODevice::ReadWrite));
            const qint32 width = 12000;
            const qint32 height = 10000;
            bmp.seek(18);
            bmp.write(reinterpret_cast<const char *>(&width), 4);
            bmp.write(reinterpret_cast<const char *>(&height), 4);
        } else if (file == QLatin1String("riesig.jpg")) {
            QFile sparse(path);
            QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(210LL * 1024 * 1024));
        } else if (file == QLatin1String("notiz.png")) {
            QFile note(path);
            QVERIFY(note.open(QIODevice::WriteOnly) && note.write("kein Bild") > 0);
        }
        ScriptedPrompts prompts;
        if (!refusal.isEmpty())
            prompts.expectMessage(refusal);
        QWidget window;
        const QImage read = ChosenPicture::load(&window, path, PictureIntake::kPhotoSide);
        QCOMPARE(read.size(), size);
        QCOMPARE(prompts.pending(), 0);
    }

    // Each place that stores a picture, fed the largest ordinary picture through its own road,
    // and read back by the program's own reader.
    void everyStoredPictureReadsBack_data()
    {
        QTest::addColumn<QString>("place");
        for (const char *place : {"Klientenbild", "Zeitleiste", "Symbolsystem", "Vorlage mit Vorschau und Screenshot",
                                  "Geräteregister", "Drucklogo", "Sendung"})
            QTest::newRow(place) << QString::fromUtf8(place);
    }

    void everyStoredPictureReadsBack()
    {
        QFETCH(QString, place);
        ScriptedPrompts prompts;
        if (place == QLatin1String("Klientenbild")) {
            klient = openWindow();
            klient->selectClientRowByNumber(1);
            prompts.expectFile(m_photo);
            klient->on_pictureFromDiscActionTriggered();
            const QString stored = storedProfilePicture();
            QVERIFY(QFileInfo(stored).size() < DataFilePath::kSizeLimit);
            QCOMPARE(DataFilePath::readPicture(stored).size(), QSize(2048, 1536));
            // The next start shows the stored picture, not the placeholder.
            klient = openWindow();
            klient->selectClientRowByNumber(1);
            QCOMPARE(klient->currentClient().profilbild.size(), QSize(2048, 1536));
            QCOMPARE(klient->loadProfilePicture(QStringLiteral("Bauer"), QStringLiteral("Eva")).size(), QSize(2048, 1536));
        } else if (place == QLatin1String("Zeitleiste")) {
            klient = openWindow();
            klient->selectClientRowByNumber(1);
            const QDateTime when(QDate(2025, 5, 6), QTime(7, 8, 9));
            ChooserAnswerer chooser;
            chooser.choose(when);
            prompts.expectFile(m_photo);
            klient->on_addPicturefromDiskToTimeLine();
            const QString stored =
                clientsFolder() + QStringLiteral("/Bauer_Eva/") + ClientTimeline::pictureFileName(when);
            QVERIFY(QFileInfo(stored).size() < DataFilePath::kSizeLimit);
            QCOMPARE(klient->loadPictureFile(stored).size(), QSize(2048, 1536));
            QVERIFY(timelineRow(*klient, QFileInfo(stored).fileName()) >= 0);
        } else if (place == QLatin1String("Symbolsystem")) {
            // Ten phone photos as the symbols of a new system.
            PaletteEditor editor;
            editor.setSystemType(QStringLiteral("symbol"));
            for (int row = 0; row < 10; ++row) {
                editor.findChild<QPushButton *>(QStringLiteral("pushButton_symbolAdd"))->click();
                prompts.expectFile(m_phone, QStringLiteral("Symbolbild wählen"));
                QVERIFY(QMetaObject::invokeMethod(&editor, "onSymbolLoadImage", Q_ARG(int, row)));
            }
            prompts.expectInput(QStringLiteral("Fotos")).expectMessage(QStringLiteral("System wurde gespeichert"));
            editor.findChild<QPushButton *>(QStringLiteral("pushButton_saveSystemAs"))->click();
            QString error;
            const QList<SavedSystemInfo> listed = listSavedSystems(&error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            const auto found = std::find_if(listed.begin(), listed.end(),
                                            [](const SavedSystemInfo &info) { return info.name == QLatin1String("Fotos"); });
            QVERIFY(found != listed.end());
            const SavedSystem system = loadSystemFile(found->filePath, &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QCOMPARE(system.symbolEntries.size(), 10);
            const QImage symbol = QImage::fromData(QByteArray::fromBase64(system.symbolEntries.last().imageData));
            QCOMPARE(symbol.size(), QSize(512, 384));
        } else if (place == QLatin1String("Vorlage mit Vorschau und Screenshot")) {
            // The photo as background and again as a free picture; saved, opened again.
            BildanalyseModul module(1, nullptr);
            module.setCurrentClient(QStringLiteral("Bauer"), QStringLiteral("Eva"));
            prompts.expectFile(m_photo, QStringLiteral("Hintergrundbild auswählen"));
            module.onImportFromFile();
            QCOMPARE(module.backgroundImage().size(), QSize(2048, 1536));
            prompts.expectFile(m_photo);
            module.addFreeImage(QPointF(100, 100));
            const QString path = TestHome::root() + QStringLiteral("/Foto.glimora");
            prompts.expectInput(QStringLiteral("Foto"), true, QStringLiteral("Vorlagenname:"))
                .expectFile(path, QStringLiteral("Glimora-Vorlage speichern"));
            QVERIFY(module.saveProject(true));
            QVERIFY(QFileInfo(path).size() < DataFilePath::kTemplateSizeLimit);
            RadbildData reopened;
            QString error;
            QVERIFY2(loadRadbildFile(path, reopened, &error), qPrintable(error));
            QCOMPARE(QImage::fromData(QByteArray::fromBase64(reopened.imageData)).size(), QSize(2048, 1536));
            QCOMPARE(longerSide(QImage::fromData(QByteArray::fromBase64(reopened.freeTexts.last().imageData))),
                     qint64(PictureIntake::kFreePictureSide));
            // The preview of a harmonization and the screenshot in the client's folder.
            const QString preview = module.saveTemplatePreview(QStringLiteral("h1"));
            QVERIFY(!preview.isEmpty());
            const QImage previewPicture = DataFilePath::readPicture(harmonizeRecordsFolder() + QLatin1Char('/') + preview);
            QVERIFY(!previewPicture.isNull() && longerSide(previewPicture) <= PictureIntake::kPhotoSide);
            const QString screenshot = module.saveScreenshotToClientFolder(QStringLiteral("QiVO_Glimora"));
            QVERIFY(!screenshot.isEmpty());
            const QImage screenshotPicture = DataFilePath::readPicture(screenshot);
            QVERIFY(!screenshotPicture.isNull() && longerSide(screenshotPicture) <= PictureIntake::kPhotoSide);
        } else if (place == QLatin1String("Geräteregister")) {
            // Two camera photos of devices and a chosen 48-MP photo.
            const QImage cameraPhoto(m_phone);
            QCOMPARE(cameraPhoto.size(), QSize(4000, 3000));
            ExternDevices devices;
            for (int i = 0; i < 3; ++i)
                devices.form()->pushButton->click();
            const QList<SingleDevice *> rows = devices.rows();
            for (int i = 0; i < 2; ++i) {
                rows.at(i)->on_captureFromCameraActionTriggered(rows.at(i)->pictureLabel);
                devices.getFotoFromCamera(cameraPhoto, QStringLiteral("singleDevice"));
            }
            prompts.expectFile(m_photo);
            rows.at(2)->on_loadPicActionTriggered(rows.at(2)->pictureLabel);
            prompts.expectMessage(QStringLiteral("Settings saved."));
            devices.save();
            QList<SingleDeviceStruct> read;
            QString error;
            QVERIFY2(DeviceFile::read(DeviceFile::filePath(), &read, &error), qPrintable(error));
            QCOMPARE(read.size(), 3);
            for (const SingleDeviceStruct &device : read)
                QCOMPARE(device.picture.size(), QSize(300, 225));
        } else if (place == QLatin1String("Sendung")) {
            // Ten rows of a sending, each with a phone photo loaded into its picture cell.
            Senden senden;
            QTableWidget *rows = senden.form()->tableWidgetResult;
            for (int row = 0; row < 10; ++row) {
                senden.addBildTextRateRow(QStringLiteral("destination"), QPixmap(), QStringLiteral("Zeile %1").arg(row),
                                          QString(), {});
                prompts.expectFile(m_phone);
                senden.on_loadPicActionTriggered(rows->cellWidget(row, 1)->findChild<ClickableLabel *>());
            }
            const QJsonObject document = SendungJson::projectDocument(
                SendungJson::tableObject(senden.readUniversalTable(QStringLiteral("destination"))), QJsonObject());
            const QString path = SendungFiles::storedSendingPath(QStringLiteral("Fotos"));
            QString error;
            QVERIFY2(SendungFiles::writeDocument(path, document, &error), qPrintable(error));
            bool ok = false;
            const QJsonObject read = SendungJson::readDocument(path, &ok);
            QVERIFY(ok);
            const QList<ZeilenForm> back =
                SendungJson::rowsFromTableObject(SendungJson::projectFrame(read).value(QStringLiteral("destination")).toObject());
            QCOMPARE(back.size(), 10);
            for (const ZeilenForm &row : back)
                QCOMPARE(row.picture.size(), QSize(800, 600));
        } else {
            Print_Setup setup;
            prompts.expectFile(m_photo);
            setup.findChild<QPushButton *>(QStringLiteral("pushButton_insertLogo"))->click();
            prompts.expectMessage(QStringLiteral("Druckeinstellungen wurden gespeichert."));
            setup.findChild<QPushButton *>(QStringLiteral("pushButton_saveFuss"))->click();
            QString refusal;
            const QPixmap logo = PrintTemplates::loadLogo(&refusal);
            QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
            QCOMPARE(logo.size(), QSize(1024, 768));
        }
        QCOMPARE(prompts.pending(), 0);
    }

    // A stored file that its reader refuses is named once, with its reason, and not again at the
    // next look: not a placeholder or a list that leaves it out unsaid.
    void aRefusedStoredFileIsNamedOnce_data()
    {
        QTest::addColumn<QString>("place");
        QTest::newRow("Klientenbild") << QStringLiteral("Klientenbild");
        QTest::newRow("Symbolsystem") << QStringLiteral("Symbolsystem");
    }

    void aRefusedStoredFileIsNamedOnce()
    {
        QFETCH(QString, place);
        const bool clientPicture = place == QLatin1String("Klientenbild");
        const QString path = clientPicture ? storedProfilePicture()
                                           : symbolFarbSystemeFolder() + QStringLiteral("/Gross.json");
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile oversized(path);
        QVERIFY(oversized.open(QIODevice::WriteOnly) && oversized.resize(40LL * 1024 * 1024));
        oversized.close();
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("„%1“ wird nicht gelesen: sie ist 40,0 MiB groß, erlaubt sind weniger als "
                                             "32 MiB.")
                                  .arg(QFileInfo(path).fileName()));
        if (clientPicture) {
            klient = openWindow();
            for (int number : {1, 2, 1})
                klient->selectClientRowByNumber(number);
        } else {
            for (int i = 0; i < 2; ++i) {
                PaletteEditor editor;
                QVERIFY(editor.listedSystems().isEmpty());
            }
        }
        QCOMPARE(prompts.pending(), 0);
        QCOMPARE(prompts.shown().size(), 1);
    }

    // A large photo is decoded off the window's thread: the window's events go on meanwhile.
    void importingALargePhotoKeepsTheWindowAlive()
    {
        klient = openWindow();
        klient->selectClientRowByNumber(1);
        int ticks = 0;
        QTimer timer;
        timer.setInterval(0);
        connect(&timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
        ScriptedPrompts prompts;
        prompts.expectFile(m_photo);
        timer.start();
        klient->on_pictureFromDiscActionTriggered();
        const int during = ticks;
        timer.stop();
        QVERIFY2(during > 0, "Das Fenster stand still, während das Bild gelesen wurde.");
        QCOMPARE(DataFilePath::readPicture(storedProfilePicture()).size(), QSize(2048, 1536));
    }
};

QIVO_TEST_MAIN(TestPictureRoundTrip)
#include "tst_pictureroundtrip.moc"
