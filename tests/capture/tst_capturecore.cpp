// Widget-free parts of the camera: the dark-frame rule, the device list without duplicates and
// its default, the still file names and the filing of a still in a client's folder, the
// permission seam, the radionic candidate grid and the picture-seeded choice among it, the
// picture of an object description and the size of the picture-source dialog.
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "capture/core/CameraDeviceInfo.h"
#include "capture/core/CameraPermission.h"
#include "capture/core/CaptureDialogSize.h"
#include "capture/core/DescriptionImage.h"
#include "capture/core/FrameCheck.h"
#include "capture/core/RadionicPoints.h"
#include "capture/core/StillFiles.h"
#include "imageanalysis/core/ImageSeededValues.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

// A picture whose channel mean over a 24 x 24 copy is `mean` (every channel the same).
QImage uniform(int width, int height, int mean)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(mean, mean, mean));
    return image;
}

CameraDeviceInfo dev(const char *id, const char *description)
{
    return CameraDeviceInfo{QByteArray(id), QString::fromLatin1(description)};
}

// The grid points (x, y) for the given columns and rows, row by row.
QList<QPointF> gridOf(const QList<int> &xs, const QList<int> &ys)
{
    QList<QPointF> points;
    for (const int y : ys)
        for (const int x : xs)
            points.append(QPointF(x, y));
    return points;
}

QList<QPointF> candidates(int count)
{
    QList<QPointF> points;
    for (int i = 0; i < count; ++i)
        points.append(QPointF(i, 0));
    return points;
}

// A number source that answers from a script (the last answer repeats) and records how many
// values each request asked for.
struct ScriptedValues
{
    QList<QList<int>> answers;
    QList<int> requests;

    SeededValueSource source()
    {
        return [this](const QImage &, int count) {
            requests.append(count);
            return answers.isEmpty() ? QList<int>() : answers.at(qMin(requests.size(), answers.size()) - 1);
        };
    }
};

// The bounding rectangle of the pixels that are not white; empty for a white picture.
QRect inkBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

class TestCaptureCore : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestHome::reset(); }
    void cleanup() { CameraPermission::clearOverride(); }

    void darkFrames_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<bool>("rejected");
        QTest::newRow("null") << QImage() << true;
        QTest::newRow("1 x 100") << uniform(1, 100, 200) << true;
        QTest::newRow("100 x 1") << uniform(100, 1, 200) << true;
        QTest::newRow("black") << uniform(640, 480, 0) << true;
        QTest::newRow("mean 11") << uniform(48, 48, 11) << true;
        QTest::newRow("mean 12") << uniform(48, 48, 12) << false;
        QTest::newRow("2 x 2 grey") << uniform(2, 2, 12) << false;
        // Red 30 and nothing else: (30 + 0 + 0) / 3 = 10, dark.
        QImage red(30, 30, QImage::Format_RGB32);
        red.fill(qRgb(30, 0, 0));
        QTest::newRow("dim red") << red << true;
        // Half black, half white: mean 127.
        QImage half(48, 48, QImage::Format_RGB32);
        half.fill(Qt::black);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 48; ++x)
                half.setPixel(x, y, qRgb(255, 255, 255));
        QTest::newRow("half white") << half << false;
        // Transparent black is black once the alpha is dropped.
        QImage clear(20, 20, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        QTest::newRow("transparent") << clear << true;
    }

    void darkFrames()
    {
        QFETCH(QImage, image);
        QFETCH(bool, rejected);
        QCOMPARE(FrameCheck::isBlackOrEmptyFrame(image), rejected);
    }

    void devicesWithoutDuplicates()
    {
        const QList<CameraDeviceInfo> listed = {dev("a", "Kamera A"), dev("b", "Kamera B"), dev("a", "Kamera A (2)"),
                                                dev("c", "Kamera C"), dev("b", "Kamera B (2)")};
        const QList<CameraDeviceInfo> unique = CameraDevices::unique(listed);
        QCOMPARE(unique.size(), 3);
        QCOMPARE(unique.at(0).description, QStringLiteral("Kamera A"));
        QCOMPARE(unique.at(1).description, QStringLiteral("Kamera B"));
        QCOMPARE(unique.at(2).description, QStringLiteral("Kamera C"));

        bool fellBack = true;
        QCOMPARE(CameraDevices::chooseDefault(unique, dev("c", "anders beschrieben"), &fellBack).description,
                 QStringLiteral("Kamera C"));
        QVERIFY(!fellBack);
        QCOMPARE(CameraDevices::chooseDefault(unique, dev("x", "fehlt"), &fellBack).description, QStringLiteral("Kamera A"));
        QVERIFY(fellBack);
        QVERIFY(CameraDevices::chooseDefault({}, dev("a", "Kamera A"), &fellBack).isNull());
        QVERIFY(!fellBack);
    }

    void stillNames()
    {
        const QDateTime time(QDate(2026, 1, 12), QTime(9, 30, 15, 42));
        QCOMPARE(StillFiles::stillFileName(time), QStringLiteral("20260112_093015_042.jpg"));
        QCOMPARE(StillFiles::stillFileName(time, QStringLiteral("_zauberstab.jpg")),
                 QStringLiteral("20260112_093015_042_zauberstab.jpg"));
        QCOMPARE(StillFiles::clientCopyName(time, QStringLiteral("/x/y/20260112_093015_042.jpg")),
                 QStringLiteral("2026.01.12_09.30.15_20260112_093015_042.jpg"));
        QCOMPARE(StillFiles::stillFolder(),
                 QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + QStringLiteral("/Qivo"));
    }

    void filingIntoTheClientFolder()
    {
        const QString source = TestHome::root() + QStringLiteral("/still.jpg");
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("jpeg bytes");
        file.close();

        // The folder is made when missing.
        QString target;
        QString error;
        QVERIFY(StillFiles::copyIntoClientFolder(source, QStringLiteral("Muster"), QStringLiteral("Erika"),
                                                 QStringLiteral("a.jpg"), &target, &error));
        QCOMPARE(target, AppPaths::folder(AppPaths::Folder::Clients) + QStringLiteral("/Muster_Erika/a.jpg"));
        QVERIFY(error.isEmpty());
        QFile copy(target);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("jpeg bytes"));

        // An existing file is never replaced.
        QVERIFY(!StillFiles::copyIntoClientFolder(source, QStringLiteral("Muster"), QStringLiteral("Erika"),
                                                  QStringLiteral("a.jpg"), nullptr, &error));
        QVERIFY(!error.isEmpty());

        // Names that would leave the clients folder are refused and nothing is written.
        QVERIFY(!StillFiles::copyIntoClientFolder(source, QStringLiteral(".."), QStringLiteral("x/../.."),
                                                  QStringLiteral("b.jpg"), &target, &error));
        QVERIFY(target.isEmpty());
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(AppPaths::dataFolder() + QStringLiteral("/b.jpg")));
    }

    void permissionSeam()
    {
        // Without a platform permission API access counts as granted.
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
        QCOMPARE(CameraPermission::check(), CameraPermission::Status::Granted);
#endif
        CameraPermission::setOverride(CameraPermission::Status::Undetermined, CameraPermission::Status::Denied);
        QCOMPARE(CameraPermission::check(), CameraPermission::Status::Undetermined);
        QObject context;
        QList<CameraPermission::Status> answers;
        CameraPermission::request(&context, [&answers](CameraPermission::Status s) { answers << s; });
        QVERIFY(answers.isEmpty());  // the answer comes on the event loop
        QCoreApplication::processEvents();
        QCOMPARE(answers, QList<CameraPermission::Status>{CameraPermission::Status::Denied});

        // No answer for a context that is gone.
        auto *gone = new QObject;
        CameraPermission::request(gone, [&answers](CameraPermission::Status s) { answers << s; });
        delete gone;
        QCoreApplication::processEvents();
        QCOMPARE(answers.size(), 1);
    }

    void radionicGrid_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPolygonF>("roi");
        QTest::addColumn<bool>("wholeImage");
        QTest::addColumn<int>("step");
        QTest::addColumn<QList<QPointF>>("points");

        QList<int> axis;
        for (int v = 3; v <= 99; v += 6)
            axis.append(v);
        QTest::newRow("100 x 100 whole") << QSize(100, 100) << QPolygonF() << true << 6 << gridOf(axis, axis);
        // The polygon counts, not the whole picture; 21 is outside the rectangle up to 20.
        const QPolygonF band(QRectF(0, 0, 20, 10));
        QTest::newRow("rectangle") << QSize(100, 100) << band << false << 6 << gridOf({3, 9, 15}, {3, 9});
        QTest::newRow("whole picture ignores the roi") << QSize(10, 4) << band << true << 6 << gridOf({3, 9}, {3});
        QTest::newRow("odd step") << QSize(8, 8) << QPolygonF() << true << 5 << gridOf({2, 7}, {2, 7});
        const QPolygonF small({QPointF(4, 4), QPointF(8, 4), QPointF(8, 8), QPointF(4, 8)});
        QTest::newRow("no grid point inside") << QSize(100, 100) << small << false << 6 << QList<QPointF>();
        QTest::newRow("step 1") << QSize(100, 100) << QPolygonF() << true << 1 << QList<QPointF>();
        QTest::newRow("invalid size") << QSize() << QPolygonF() << true << 6 << QList<QPointF>();
        QTest::newRow("no height") << QSize(100, 0) << QPolygonF() << true << 6 << QList<QPointF>();
        QTest::newRow("2 corners") << QSize(100, 100) << QPolygonF({QPointF(0, 0), QPointF(50, 50)}) << false << 6
                                   << QList<QPointF>();
    }

    void radionicGrid()
    {
        QFETCH(QSize, size);
        QFETCH(QPolygonF, roi);
        QFETCH(bool, wholeImage);
        QFETCH(int, step);
        QFETCH(QList<QPointF>, points);
        const QList<QPointF> grid = buildRadionicGridPoints(size, roi, wholeImage, step);
        QCOMPARE(grid, points);
        if (QByteArray(QTest::currentDataTag()) == "100 x 100 whole") {
            QCOMPARE(grid.size(), 289);
            QCOMPARE(grid.at(1), QPointF(9, 3));
        }
    }

    // The choice asks the number source as the rule says, reads the values as unsigned
    // indexes, never takes a candidate twice and keeps the order of the draws.
    void pictureSeededChoice()
    {
        const QImage picture(8, 8, QImage::Format_RGB32);

        // Nothing to choose from, or nothing wanted: the source is not asked.
        for (const auto &[count, wanted] : QList<QPair<int, int>>{{0, 3}, {5, 0}, {5, -1}}) {
            ScriptedValues values;
            values.answers = {{0, 1, 2}};
            QVERIFY(pickImageSeededPoints(picture, candidates(count), wanted, values.source()).isEmpty());
            QVERIFY(values.requests.isEmpty());
        }

        // First passes ask for at least 32 values, else 8 per missing point.
        {
            ScriptedValues values;
            values.answers = {{0, 1, 2}};
            QCOMPARE(pickImageSeededPoints(picture, candidates(3), 2, values.source()).size(), 2);
            QCOMPARE(values.requests, QList<int>{32});
        }
        {
            ScriptedValues values;
            QList<int> ten;
            for (int i = 0; i < 10; ++i)
                ten.append(i * 7);
            values.answers = {ten};
            QCOMPARE(pickImageSeededPoints(picture, candidates(100), 10, values.source()).size(), 10);
            QCOMPARE(values.requests, QList<int>{80});
        }

        // An empty answer ends the choice after one pass.
        {
            ScriptedValues values;
            QVERIFY(pickImageSeededPoints(picture, candidates(100), 10, values.source()).isEmpty());
            QCOMPARE(values.requests, QList<int>{80});
        }

        // Taken candidates are skipped, negative values read as unsigned, the draw order kept:
        // 7 -> 2, 2 -> 2 (taken), 12 -> 2 (taken), 4 -> 4, -1 = 4294967295 -> 0.
        {
            ScriptedValues values;
            values.answers = {{7, 2, 12, 4, -1, 3}};
            const QList<QPointF> chosen = pickImageSeededPoints(picture, candidates(5), 3, values.source());
            QCOMPARE(chosen, QList<QPointF>({QPointF(2, 0), QPointF(4, 0), QPointF(0, 0)}));
        }

        // Repeating values: one point, then passes of max(32, 8 * missing) values up to 200.
        {
            ScriptedValues values;
            values.answers = {QList<int>(80, 5)};
            QCOMPARE(pickImageSeededPoints(picture, candidates(100), 10, values.source()),
                     QList<QPointF>{QPointF(5, 0)});
            QCOMPARE(values.requests.size(), 200);
            QCOMPARE(values.requests.at(0), 80);
            QCOMPARE(values.requests.at(1), 72);
        }

        // More wanted than there are candidates: each candidate once.
        {
            ScriptedValues values;
            values.answers = {{0, 0, 1, 1, 2, 2, 0}};
            const QList<QPointF> chosen = pickImageSeededPoints(picture, candidates(3), 5, values.source());
            QCOMPARE(chosen, QList<QPointF>({QPointF(0, 0), QPointF(1, 0), QPointF(2, 0)}));
            QCOMPARE(values.requests, QList<int>{32});
        }

        // The program's own number series of a real picture.
        QImage still(64, 48, QImage::Format_RGB32);
        still.fill(qRgb(90, 140, 200));
        const QList<QPointF> grid = buildRadionicGridPoints(QSize(100, 100), QPolygonF(), true, 6);
        const QList<QPointF> chosen = pickImageSeededPoints(still, grid, 10, [](const QImage &p, int n) {
            return generateImageSeededValues(p, n);
        });
        QCOMPARE(chosen.size(), 10);
        for (qsizetype i = 0; i < chosen.size(); ++i) {
            QCOMPARE(chosen.indexOf(chosen.at(i)), i);
            QVERIFY(grid.contains(chosen.at(i)));
        }
    }

    void descriptionPicture()
    {
        QVERIFY(descriptionImage(QString()).isNull());
        QVERIFY(descriptionImage(QStringLiteral("  \n\t ")).isNull());

        const QImage picture = descriptionImage(QStringLiteral("  Holztisch aus Eiche  "));
        QCOMPARE(picture.size(), QSize(960, 720));
        QCOMPARE(picture.format(), QImage::Format_RGB32);
        const QRect ink = inkBounds(picture);
        QVERIFY(!ink.isEmpty());
        // The trimmed text starts at the top left of the text area.
        QVERIFY2(ink.left() >= 48 && ink.left() < 60 && ink.top() >= 48 && ink.top() < 70,
                 qPrintable(QStringLiteral("%1,%2").arg(ink.left()).arg(ink.top())));

        // Paragraphs beyond the area are wrapped and cut off at its edges.
        QString longText;
        for (int i = 0; i < 80; ++i)
            longText += QStringLiteral("Absatz %1 mit einer Beschreibung, die länger ist als eine Zeile der Fläche und "
                                       "deshalb umbricht.\n").arg(i);
        const QRect fullInk = inkBounds(descriptionImage(longText));
        QVERIFY(QRect(48, 48, 864, 624).contains(fullInk));
        QVERIFY(fullInk.bottom() > 600);
        QVERIFY(fullInk.right() > 700);
    }

    void pictureSourceDialogSize_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("size");
        QTest::newRow("1920 x 1040") << QRect(0, 0, 1920, 1040) << QSize(500, 620);
        QTest::newRow("1024 x 560") << QRect(0, 40, 1024, 560) << QSize(409, 373);
    }

    void pictureSourceDialogSize()
    {
        QFETCH(QRect, available);
        QFETCH(QSize, size);
        QCOMPARE(captureDialogSize(available), size);
    }
};

QIVO_TEST_MAIN(TestCaptureCore)
#include "tst_capturecore.moc"
