// Pictures as ordinary cameras, phones and scanners make them (a noisy 48-megapixel photo, a
// 6000 x 4000 scan of 70 MB, 2.7 MB phone photos) go through every place that stores them and
// come back through the program's own readers: what was stored is read back and shown, or the
// store is refused at once with a German reason. A stored file that its reader refuses is named
// to the practitioner once. A picture file cut short, or of a kind no reader here takes, is
// refused with its reason on every road that takes a chosen picture, and every picture dialog
// offers every kind the program reads. Storing a chosen photo runs aside and can be cancelled.
#include "../capture/CameraFixture.h"
#include "../clients/KlientFixture.h"
#include "../editor/EditorFixture.h"
#include "../imageanalysis/DefaultPresetFixture.h"
#include "ScriptedPrompts.h"
#include "TestHome.h"
#include "TestMain.h"

#include "app/ChosenPicture.h"
#include "app/StoredFileNotice.h"
#include "app/WorkAside.h"
#include "app/core/AppIdentity.h"
#include "app/core/DataFilePath.h"
#include "app/core/PictureKind.h"
#include "capture/BildanalyseCaptureDialog.h"
#include "capture/ExternDevices.h"
#include "capture/SingleDevice.h"
#include "capture/core/DeviceFile.h"
#include "clients/core/ClientTimeline.h"
#include "documents/Print_Setup.h"
#include "documents/core/PrintTemplates.h"
#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/FreeTextGraphicsItem.h"
#include "imageanalysis/HarmonizeDialogControls.h"
#include "imageanalysis/PaletteEditor.h"
#include "imageanalysis/core/HarmonizeRecordStore.h"
#include "imageanalysis/core/RadbildFile.h"
#include "imageanalysis/core/SystemFile.h"
#include "imageanalysis/core/TemplatePictures.h"
#include "sending/Senden.h"
#include "sending/core/SendungFiles.h"
#include "sending/core/SendungJson.h"
#include "widgets/ChooseCustomBackground.h"
#include "widgets/ClickableLabel.h"
#include "mainwindow/CameraForm.h"
#include "ui_Editor.h"
#include "ui_Senden.h"
#include "ui_ExternDevices.h"

#include <QComboBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <functional>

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

QByteArray encoded(const QImage &image, const char *format, int quality = -1, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    return writer.write(image) ? bytes : QByteArray();
}

// A GIF of 16 x 16 in four colours, laid down byte by byte (Qt writes no GIF): header, colour
// table, one image of uncompressed LZW codes and the trailer.
QByteArray gifPicture()
{
    QByteArray gif("GIF89a");
    gif.append("\x10\x00\x10\x00\x81\x00\x00", 7);  // 16 x 16, a colour table of 4
    gif.append("\x00\x00\x00\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF", 12);
    gif.append("\x2C\x00\x00\x00\x00\x10\x00\x10\x00\x00", 10);
    gif.append(char(2));  // LZW minimum code size: codes of 3 bits
    // Every pixel as a code of its own after a clear code, the code size growing as the
    // table fills; simplest: a clear code before each pixel keeps codes at 3 bits.
    QByteArray data;
    quint32 bits = 0;
    int count = 0;
    const auto put = [&](int code) {
        bits |= quint32(code) << count;
        count += 3;
        while (count >= 8) {
            data.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    for (int i = 0; i < 256; ++i) {
        put(4);  // clear
        put((i / 16 + i % 16) % 4);
    }
    put(5);  // end of information
    if (count > 0)
        data.append(char(bits & 0xFF));
    for (int at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        gif.append(char(block.size()));
        gif.append(block);
    }
    gif.append(char(0));
    gif.append(';');
    return gif;
}

// The first bytes of a phone's HEIC photo, and some of its data.
QByteArray heicPicture()
{
    QByteArray heic("\x00\x00\x00\x18" "ftypheic" "\x00\x00\x00\x00" "mif1heic", 24);
    heic.append("\x00\x00\x01\x00meta", 8);
    heic.append(QByteArray(4000, char(0x5A)));
    return heic;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The bit depth a PNG file notes in its header.
int pngBitDepth(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray head = file.read(25);
    return head.size() == 25 && head.startsWith("\x89PNG") ? int(quint8(head.at(24))) : -1;
}

// Presses Cancel in the progress box of picture work as soon as it shows with `label`.
class CancelOnShow : public QObject
{
public:
    explicit CancelOnShow(const QString &label)
        : m_label(label)
    {
        qApp->installEventFilter(this);
    }
    ~CancelOnShow() override { qApp->removeEventFilter(this); }
    QStringList shown;  // the labels of every box that showed

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QProgressDialog *>(watched);
        if (!box || event->type() != QEvent::Show)
            return false;
        shown << box->labelText();
        if (box->labelText() == m_label) {
            QPushButton *cancel = box->findChild<QPushButton *>();
            if (cancel)
                cancel->click();
        }
        return false;
    }

private:
    QString m_label;
};

} // namespace

class TestPictureRoundTrip : public QObject
{
    Q_OBJECT

    QString m_folder;  // beside the data folder: kept over each test's fresh home
    QString m_photo;  // 8000 x 6000 JPEG
    QString m_scan;   // 6000 x 4000 PNG, about 70 MB
    QString m_phone;  // 4000 x 3000 JPEG, about 2.7 MB
    QString m_tiff;   // 3000 x 2000 TIFF
    QString m_cut;    // a JPEG cut off at 15 %
    QString m_heic;   // a phone's HEIC photo named .jpg
    QString m_pngNamedJpg;  // a PNG named .jpg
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
        const QByteArray jpeg = encoded(noisyPicture(1600, 1200, 48, 5), "JPEG", 85);
        m_cut = picture("Abgeschnitten.jpg");
        QVERIFY(writeFile(m_cut, jpeg.left(jpeg.size() * 15 / 100)));
        m_heic = picture("IMG_0815.jpg");
        QVERIFY(writeFile(m_heic, heicPicture()));
        m_pngNamedJpg = picture("Grafik.jpg");
        QVERIFY(writeFile(m_pngNamedJpg, encoded(noisyPicture(320, 240, 16, 6), "PNG")));
    }

    void init()
    {
        TestHome::reset();
        WorkAside::setProgressDelay(400);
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
            // The chosen client's picture is read aside.
            QTRY_COMPARE(klient->currentClient().profilbild.size(), QSize(2048, 1536));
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
            QTRY_COMPARE(prompts.pending(), 0);  // the picture is read aside
        } else {
            for (int i = 0; i < 2; ++i) {
                PaletteEditor editor;
                QVERIFY(editor.listedSystems().isEmpty());
            }
        }
        QCOMPARE(prompts.pending(), 0);
        QCOMPARE(prompts.shown().size(), 1);
    }

    // A file that ends before its picture does is refused as incomplete, whatever its kind; the
    // JPEG and BMP readers would give the part they found with the rest grey. Bytes after the
    // end of a whole picture change nothing.
    void aPictureCutShortIsToldAsIncomplete_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("whole");
        const QImage photo = noisyPicture(640, 480, 48, 7);
        const QList<std::pair<const char *, QByteArray>> kinds = {
            {"JPEG", encoded(photo, "JPEG", 85)},
            {"JPEG progressiv", encoded(photo, "JPEG", 85, true)},
            {"PNG", encoded(photo, "PNG")},
            {"WebP", encoded(photo, "WEBP", 80)},
            {"TIFF", encoded(photo, "TIFF")},
            {"BMP", encoded(photo, "BMP")},
            {"GIF", gifPicture()},
        };
        for (const auto &[kind, bytes] : kinds) {
            QVERIFY2(!bytes.isEmpty(), kind);
            QTest::addRow("%s bei 15 %%", kind) << bytes.left(bytes.size() * 15 / 100) << false;
            QTest::addRow("%s ohne die letzten Bytes", kind) << bytes.left(bytes.size() - 2) << false;
            QTest::addRow("%s mit Bytes dahinter", kind) << bytes + QByteArray(100, 'x') << true;
        }
    }

    void aPictureCutShortIsToldAsIncomplete()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, whole);
        const PictureIntake::Picture read = PictureIntake::readBytes(bytes, QStringLiteral("Foto.bin"), 0);
        if (whole) {
            QVERIFY2(!read.image.isNull(), qPrintable(read.reason));
            return;
        }
        QVERIFY(read.image.isNull());
        QVERIFY2(read.reason.startsWith(QStringLiteral("Die Datei „Foto.bin“ wird nicht gelesen: die Bilddatei ist "
                                                       "unvollständig")),
                 qPrintable(read.reason));
    }

    // A picture of a kind no reader here takes is named with its kind and the way out; a PNG
    // named .jpg is read as what it is.
    void aForeignKindIsNamed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("kind");
        QTest::newRow("HEIC") << heicPicture() << QStringLiteral("HEIC");
        QTest::newRow("AVIF") << QByteArray("\x00\x00\x00\x1C" "ftypavif" "\x00\x00\x00\x00", 16) + QByteArray(500, 'a')
                              << QStringLiteral("AVIF");
        QTest::newRow("Photoshop") << QByteArray("8BPS\x00\x01") + QByteArray(500, '\0') << QStringLiteral("Photoshop (PSD)");
        QTest::newRow("PDF") << QByteArray("%PDF-1.7\n") + QByteArray(500, ' ') << QStringLiteral("PDF");
        QTest::newRow("PNG mit .jpg") << encoded(noisyPicture(40, 30, 8, 8), "PNG") << QString();
    }

    void aForeignKindIsNamed()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, kind);
        const QString path = TestHome::root() + QStringLiteral("/Foto.jpg");
        QVERIFY(writeFile(path, bytes));
        const PictureIntake::Picture read = PictureIntake::read(path, PictureIntake::kPhotoSide);
        if (kind.isEmpty()) {
            QCOMPARE(read.image.size(), QSize(40, 30));
            return;
        }
        QVERIFY(read.image.isNull());
        QCOMPARE(read.reason, QStringLiteral("Die Datei „Foto.jpg“ wird nicht gelesen: ihr Inhalt ist im Format %1, das "
                                             "nicht unterstützt wird; bitte das Bild als JPEG exportieren und die "
                                             "JPEG-Datei wählen.")
                                  .arg(kind));
    }

    // Every road that takes a chosen picture: a file cut short and a HEIC photo are refused with
    // their reason and nothing is taken; a PNG named .jpg is taken. Each road's file dialog
    // offers every kind the program reads.
    void aCutOrForeignPictureIsRefusedOnEveryRoad_data()
    {
        QTest::addColumn<QString>("road");
        for (const char *road : {"Klientenbild", "Zeitleiste", "Vorlagenhintergrund", "Freies Bild", "Freitext-Bild",
                                 "Datenbank-Ergebnisbild", "Symbolbild", "Gerätebild", "Drucklogo", "Druckhintergrund",
                                 "Sendungszeile", "Sendungsbild", "Eintragsbild", "Datenbankbild", "Harmonisierungsfoto",
                                 "Bildquelle", "Analysebild", "Fokusbild", "Ablagezeile"})
            QTest::newRow(road) << QString::fromUtf8(road);
    }

    void aCutOrForeignPictureIsRefusedOnEveryRoad()
    {
        QFETCH(QString, road);
        // What the road does with the chosen file, and whether it holds a picture now.
        std::function<void(bool accepted, ScriptedPrompts &)> offer;
        std::function<bool()> taken;
        std::unique_ptr<QObject> owner;
        std::unique_ptr<Camera> camera;
        const QDateTime when(QDate(2025, 5, 6), QTime(7, 8, 9));
        QPixmap harmonizePhoto;
        QPixmap sendingPicture;
        QPushButton rowButton;
        std::unique_ptr<FakeCameraInstall> fakeCamera;
        QString editorPath;
        const auto startCamera = [&] {
            fakeCamera = std::make_unique<FakeCameraInstall>();
            camera = CameraFixture::startWindow();
            camera->enableAllTabsOfAnalyseTabWidget();
        };
        const auto module = [&] {
            auto *made = new BildanalyseModul(1, nullptr);
            owner.reset(made);
            return made;
        };
        if (road == QLatin1String("Klientenbild")) {
            klient = openWindow();
            klient->selectClientRowByNumber(1);
            offer = [&](bool, ScriptedPrompts &) { klient->on_pictureFromDiscActionTriggered(); };
            taken = [] { return QFileInfo::exists(storedProfilePicture()); };
        } else if (road == QLatin1String("Zeitleiste")) {
            klient = openWindow();
            klient->selectClientRowByNumber(1);
            offer = [&](bool accepted, ScriptedPrompts &) {
                ChooserAnswerer chooser;
                if (accepted)
                    chooser.choose(when);
                klient->on_addPicturefromDiskToTimeLine();
            };
            taken = [&] {
                return QFileInfo::exists(clientsFolder() + QStringLiteral("/Bauer_Eva/")
                                         + ClientTimeline::pictureFileName(when));
            };
        } else if (road == QLatin1String("Vorlagenhintergrund")) {
            BildanalyseModul *made = module();
            offer = [made](bool, ScriptedPrompts &) { made->onImportFromFile(); };
            taken = [made] { return !made->backgroundImage().isNull(); };
        } else if (road == QLatin1String("Freies Bild")) {
            BildanalyseModul *made = module();
            offer = [made](bool, ScriptedPrompts &) { made->addFreeImage(QPointF(100, 100)); };
            taken = [made] { return !made->templateData().freeTexts.isEmpty(); };
        } else if (road == QLatin1String("Freitext-Bild")) {
            BildanalyseModul *made = module();
            made->addFreeText(QPointF(50, 50));
            offer = [made](bool, ScriptedPrompts &) { made->onFreeTextImageLoad(); };
            taken = [made] { return !made->templateData().freeTexts.first().imageData.isEmpty(); };
        } else if (road == QLatin1String("Datenbank-Ergebnisbild")) {
            BildanalyseModul *made = module();
            made->templateData().imageData = encoded(noisyPicture(300, 300, 8, 9), "PNG").toBase64();
            RegionData region;
            region.type = 0;
            region.geometry = {QPointF(100, 100)};
            region.label = QStringLiteral("Leber");
            made->templateData().regions = {region};
            made->rebuildAnalyseScene();
            made->setDisplayMode(2, false);
            DbLayerEntry entry;
            entry.name = QStringLiteral("Arnika");
            made->setDatabaseResults({entry}, {0});
            offer = [made](bool, ScriptedPrompts &) { made->replaceDbResultPicture(0); };
            taken = [made] { return !made->databaseResults().first().picture.isEmpty(); };
        } else if (road == QLatin1String("Symbolbild")) {
            auto *editor = new PaletteEditor;
            owner.reset(editor);
            editor->setSystemType(QStringLiteral("symbol"));
            editor->findChild<QPushButton *>(QStringLiteral("pushButton_symbolAdd"))->click();
            offer = [editor](bool, ScriptedPrompts &) {
                QVERIFY(QMetaObject::invokeMethod(editor, "onSymbolLoadImage", Q_ARG(int, 0)));
            };
            taken = [editor] { return !editor->editedSymbolEntries().first().imageData.isEmpty(); };
        } else if (road == QLatin1String("Gerätebild")) {
            auto *device = new SingleDevice;
            owner.reset(device);
            const qint64 before = device->pictureLabel->pixmap().cacheKey();
            offer = [device](bool, ScriptedPrompts &) { device->on_loadPicActionTriggered(device->pictureLabel); };
            taken = [device, before] { return device->pictureLabel->pixmap().cacheKey() != before; };
        } else if (road == QLatin1String("Drucklogo")) {
            auto *setup = new Print_Setup;
            owner.reset(setup);
            offer = [setup](bool, ScriptedPrompts &) {
                QVERIFY(QMetaObject::invokeMethod(setup, "on_pushButton_insertLogo_clicked"));
            };
            taken = [setup] { return !setup->logoPicture().isNull(); };
        } else if (road == QLatin1String("Druckhintergrund")) {
            auto *background = new ChooseCustomBackground;
            owner.reset(background);
            offer = [background](bool, ScriptedPrompts &) {
                QVERIFY(QMetaObject::invokeMethod(background, "on_pushButton_loadBackground_clicked"));
            };
            taken = [background] {
                return !background->findChild<QLabel *>(QStringLiteral("label_showBackground"))->pixmap().isNull();
            };
        } else if (road == QLatin1String("Sendungszeile") || road == QLatin1String("Sendungsbild")) {
            auto *senden = new Senden;
            owner.reset(senden);
            if (road == QLatin1String("Sendungsbild")) {
                offer = [senden, &sendingPicture](bool, ScriptedPrompts &) { sendingPicture = senden->loadPixmap(); };
                taken = [&sendingPicture] { return !sendingPicture.isNull(); };
            } else {
                senden->addBildTextRateRow(QStringLiteral("destination"), QPixmap(), QStringLiteral("Zeile"), QString(), {});
                auto *label = senden->form()->tableWidgetResult->cellWidget(0, 1)->findChild<ClickableLabel *>();
                const qint64 before = label->pixmap().cacheKey();
                offer = [senden, label](bool, ScriptedPrompts &) { senden->on_loadPicActionTriggered(label); };
                taken = [label, before] { return label->pixmap().cacheKey() != before; };
            }
        } else if (road == QLatin1String("Eintragsbild") || road == QLatin1String("Datenbankbild")) {
            editorPath = EditorFixture::writeDatabase(QStringLiteral("Kräuter.pro"));
            auto *editor = new Editor;
            owner.reset(editor);
            editor->resize(1400, 900);
            editor->show();
            QVERIFY(EditorFixture::openInEditor(*editor, editorPath));
            editor->form()->tableView->setCurrentIndex(editor->tableModel()->index(1, 1));
            const bool ofDatabase = road == QLatin1String("Datenbankbild");
            offer = [editor, ofDatabase](bool, ScriptedPrompts &) {
                if (ofDatabase)
                    editor->loadPicAction_globalDBPicture();
                else
                    editor->on_loadPicActionTriggered();
            };
            taken = [&editorPath, ofDatabase] {
                const QString query = QStringLiteral("SELECT bilder FROM table1 WHERE ID = %1").arg(ofDatabase ? 1 : 2);
                return !EditorFixture::column(editorPath, query).value(0).toByteArray().isEmpty();
            };
        } else if (road == QLatin1String("Harmonisierungsfoto")) {
            auto *dialog = new QWidget;
            owner.reset(dialog);
            offer = [dialog, &harmonizePhoto](bool, ScriptedPrompts &) {
                loadPhotoFromFile(dialog, harmonizePhoto, [] {});
            };
            taken = [&harmonizePhoto] { return !harmonizePhoto.isNull(); };
        } else if (road == QLatin1String("Bildquelle")) {
            auto *capture = new BildanalyseCaptureDialog(nullptr, nullptr, 0);
            owner.reset(capture);
            offer = [capture](bool, ScriptedPrompts &) { capture->onLoadPicture(); };
            taken = [capture] { return capture->hasPicture(); };
        } else if (road == QLatin1String("Analysebild")) {
            startCamera();
            offer = [&](bool, ScriptedPrompts &) { camera->form()->pushButton_loadAnalysisPicture->click(); };
            taken = [&] { return camera->isAnalysisPictureChosen(); };
        } else if (road == QLatin1String("Fokusbild")) {
            startCamera();
            offer = [&](bool, ScriptedPrompts &) { camera->form()->pushButton_loadFocusPicture->click(); };
            taken = [&] { return !camera->form()->label_focusBild->isHidden(); };
        } else {
            startCamera();
            offer = [&](bool, ScriptedPrompts &) { camera->loadPictureIntoTableRow(&rowButton, nullptr, nullptr); };
            taken = [&] { return !rowButton.icon().isNull(); };
        }
        struct Case
        {
            QString path;
            QString refusal;
        };
        const QList<Case> cases = {
            {m_cut, QStringLiteral("„Abgeschnitten.jpg“ wird nicht gelesen: die Bilddatei ist unvollständig")},
            {m_heic, QStringLiteral("„IMG_0815.jpg“ wird nicht gelesen: ihr Inhalt ist im Format HEIC, das nicht "
                                    "unterstützt wird; bitte das Bild als JPEG exportieren")},
            {m_pngNamedJpg, QString()},
        };
        for (const Case &c : cases) {
            ScriptedPrompts prompts;
            const bool accepted = c.refusal.isEmpty();
            if (road == QLatin1String("Fokusbild"))
                prompts.expectMessage(QStringLiteral("Fokusbild"));
            prompts.expectFile(c.path);
            if (!accepted)
                prompts.expectMessage(c.refusal);
            offer(accepted, prompts);
            QCOMPARE(prompts.pending(), 0);
            QVERIFY2(taken() == accepted, qPrintable(QFileInfo(c.path).fileName()));
            const auto file = std::find_if(prompts.shown().begin(), prompts.shown().end(),
                                           [](const ScriptedPrompts::Record &r) { return r.kind == ScriptedPrompts::Record::File; });
            QVERIFY(file != prompts.shown().end());
            QCOMPARE(file->text, PictureKind::fileDialogFilter());
        }
    }

    // The dialogs offer every kind a reader of the program knows (WebP and TIFF among them), so
    // a name typed with any of their endings is taken by "Öffnen"; no picture dialog keeps a
    // list of its own.
    void everyPictureDialogOffersEveryReadableKind()
    {
        const QStringList offered = PictureKind::readablePatterns();
        for (const char *kind : {"*.jpg", "*.jpeg", "*.png", "*.webp", "*.tif", "*.tiff", "*.bmp", "*.gif"})
            QVERIFY2(offered.contains(QLatin1String(kind)), kind);
        const QString folder = TestHome::root() + QStringLiteral("/Auswahl");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeFile(folder + QStringLiteral("/Foto.webp"), encoded(noisyPicture(40, 30, 8, 10), "WEBP")));
        QFileDialog dialog(nullptr, QStringLiteral("Bild"), folder, PictureKind::fileDialogFilter());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.show();
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        QTest::keyClicks(name, QStringLiteral("Foto.webp"));
        auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QTRY_VERIFY(buttons->button(QDialogButtonBox::Open)->isEnabled());
        buttons->button(QDialogButtonBox::Open)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.selectedFiles(), QStringList{folder + QStringLiteral("/Foto.webp")});

        // The program's picture dialogs all take the one filter.
        const QDir sources(QStringLiteral(QIVO_SOURCE_DIR));
        QStringList ownLists;
        QDirIterator files(sources.path(), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
        const QRegularExpression ownList(QStringLiteral(R"(\(\*\.(png|jpg)\b[^)]*\*\.(jpg|jpeg|png|bmp))"));
        while (files.hasNext()) {
            const QString path = files.next();
            if (path.contains(QLatin1String("/legacy/")))
                continue;
            QFile source(path);
            QVERIFY(source.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(source.readAll());
            // A save dialog names the kinds it writes.
            if (ownList.match(text).hasMatch() && !text.contains(QLatin1String("saveFileName")))
                ownLists << sources.relativeFilePath(path);
        }
        QVERIFY2(ownLists.isEmpty(), qPrintable(ownLists.join(QLatin1Char('\n'))));
    }

    // A 16-bit scan is stored with 8 bits a channel, at a quarter of the size.
    void aDeepScanIsStoredWithEightBitsAChannel_data()
    {
        QTest::addColumn<QString>("place");
        QTest::newRow("Klientenbild") << QStringLiteral("Klientenbild");
        QTest::newRow("Zeitleiste") << QStringLiteral("Zeitleiste");
    }

    void aDeepScanIsStoredWithEightBitsAChannel()
    {
        QFETCH(QString, place);
        QImage scan(1200, 900, QImage::Format_RGBX64);
        for (int y = 0; y < scan.height(); ++y) {
            auto *line = reinterpret_cast<QRgba64 *>(scan.scanLine(y));
            for (int x = 0; x < scan.width(); ++x)
                line[x] = qRgba64(quint16(x * 54), quint16(y * 72), quint16((x * y) & 0xFFFF), 0xFFFF);
        }
        const QString path = TestHome::root() + QStringLiteral("/Scan16.png");
        QVERIFY(scan.save(path, "PNG"));
        QCOMPARE(pngBitDepth(path), 16);
        klient = openWindow();
        klient->selectClientRowByNumber(1);
        ScriptedPrompts prompts;
        prompts.expectFile(path);
        QString stored = storedProfilePicture();
        if (place == QLatin1String("Klientenbild")) {
            klient->on_pictureFromDiscActionTriggered();
        } else {
            const QDateTime when(QDate(2025, 5, 6), QTime(7, 8, 9));
            ChooserAnswerer chooser;
            chooser.choose(when);
            klient->on_addPicturefromDiskToTimeLine();
            stored = clientsFolder() + QStringLiteral("/Bauer_Eva/") + ClientTimeline::pictureFileName(when);
        }
        QCOMPARE(pngBitDepth(stored), 8);
        QCOMPARE(DataFilePath::readPicture(stored).size(), QSize(1200, 900));
        QCOMPARE(prompts.pending(), 0);
    }

    // A chosen photo is read and stored off the window's thread, with a progress box whose
    // Cancel stops either step: nothing is stored and nothing is said.
    void storingAChosenPhotoCanBeCancelled_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("step");
        for (const char *place : {"Klientenbild", "Zeitleiste"}) {
            for (const char *step : {"Das Bild wird gelesen …", "Das Bild wird gespeichert …"})
                QTest::addRow("%s: %s", place, step) << QString::fromUtf8(place) << QString::fromUtf8(step);
        }
    }

    void storingAChosenPhotoCanBeCancelled()
    {
        QFETCH(QString, place);
        QFETCH(QString, step);
        klient = openWindow();
        klient->selectClientRowByNumber(1);
        QTRY_VERIFY(!klient->currentClient().profilbild.isNull());  // read aside
        const QImage placeholder = klient->currentClient().profilbild.toImage();
        WorkAside::setProgressDelay(0);
        ScriptedPrompts prompts;
        const QDateTime when(QDate(2025, 5, 6), QTime(7, 8, 9));
        {
            CancelOnShow cancel(step);
            prompts.expectFile(m_phone);
            if (place == QLatin1String("Klientenbild")) {
                klient->on_pictureFromDiscActionTriggered();
            } else {
                ChooserAnswerer chooser;
                if (step.contains(QLatin1String("gespeichert")))
                    chooser.choose(when);
                klient->on_addPicturefromDiskToTimeLine();
            }
            QVERIFY2(cancel.shown.contains(step), qPrintable(cancel.shown.join(QLatin1Char('|'))));
        }
        QCOMPARE(prompts.pending(), 0);
        QVERIFY(!QFileInfo::exists(storedProfilePicture()));
        QVERIFY(!QFileInfo::exists(clientsFolder() + QStringLiteral("/Bauer_Eva/") + ClientTimeline::pictureFileName(when)));
        QCOMPARE(klient->currentClient().profilbild.toImage(), placeholder);
        // Without a cancel the same photo is stored.
        WorkAside::setProgressDelay(400);
        prompts.expectFile(m_phone);
        klient->on_pictureFromDiscActionTriggered();
        QCOMPARE(DataFilePath::readPicture(storedProfilePicture()).size(), QSize(2048, 1536));
    }

    // A template is read and its pictures decoded aside; the views draw the free pictures at
    // their width. Cancelled, the template shown before stays.
    void openingATemplateDecodesItsPicturesAside()
    {
        RadbildData data;
        data.version = 3;
        data.displayName = QStringLiteral("Bilder");
        data.imageData = encoded(noisyPicture(1200, 900, 8, 11), "JPEG", 85).toBase64();
        for (int i = 0; i < 5; ++i) {
            FreeTextData free;
            free.scenePos = QPointF(100 + 150 * i, 300);
            free.imageData = encoded(noisyPicture(400, 300, 32, 12 + i), "JPEG", 85).toBase64();
            free.imageWidth = 200;
            free.imageOnly = true;
            data.freeTexts.append(free);
        }
        const QString path = TestHome::root() + QStringLiteral("/Bilder.glimora");
        QString error;
        QVERIFY2(saveRadbildFile(path, data, &error), qPrintable(error));

        BildanalyseModul module(1, nullptr);
        module.templateData().displayName = QStringLiteral("Vorher");
        WorkAside::setProgressDelay(0);
        {
            CancelOnShow cancel(QStringLiteral("Die Vorlage wird geöffnet …"));
            ScriptedPrompts prompts;
            prompts.expectFile(path);
            module.onProjectOpen();
            QCOMPARE(cancel.shown, QStringList{QStringLiteral("Die Vorlage wird geöffnet …")});
            QCOMPARE(module.templateData().displayName, QStringLiteral("Vorher"));
        }
        ScriptedPrompts prompts;
        prompts.expectFile(path);
        module.onProjectOpen();
        QCOMPARE(module.templateData().freeTexts.size(), 5);
        // 200 scene pixels on a picture of 900 px at its shorter side.
        const int width = TemplatePictures::drawnWidth(200, QSizeF(1200, 900));
        QCOMPARE(width, 150);
        int drawn = 0;
        for (QGraphicsView *view : module.findChildren<QGraphicsView *>()) {
            if (!view->scene())
                continue;
            for (QGraphicsItem *item : view->scene()->items()) {
                auto *picture = dynamic_cast<QGraphicsPixmapItem *>(item);
                if (picture && picture->pixmap().size() == QSize(150, 112))
                    ++drawn;
            }
        }
        QVERIFY2(drawn >= 5, qPrintable(QString::number(drawn)));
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
