// Widget-free parts of the camera: the dark-frame rule, the device list without duplicates and
// its default, the still file names and the filing of a still in a client's folder, and the
// permission seam.
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "capture/core/CameraDeviceInfo.h"
#include "capture/core/CameraPermission.h"
#include "capture/core/FrameCheck.h"
#include "capture/core/StillFiles.h"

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
};

QIVO_TEST_MAIN(TestCaptureCore)
#include "tst_capturecore.moc"
