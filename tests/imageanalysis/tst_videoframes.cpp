// The harmonization video's frames from the analysis view: the byte stream a stand-in encoder
// receives at each tick, nothing once it has ended, and a bounded queue when it stops reading.
#include "TestMain.h"

#include "../mainwindow/MessageLog.h"

#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/core/HarmonizeVideoEncoder.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// A template whose picture is one colour, shown in the analysis view.
void showPicture(BildanalyseModul &module, const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    RadbildData data;
    data.imageData = png.toBase64();
    module.templateData() = data;
    module.rebuildAnalyseScene();
}

constexpr int kWidth = 101;  // not a multiple of four: the rows carry no padding
constexpr int kHeight = 50;
constexpr qint64 kFrameBytes = qint64(kWidth) * kHeight * 3;

} // namespace

class TestVideoFrames : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestHome::reset(); }

    void framesReachTheEncoder()
    {
        QCOMPARE(kFrameBytes, 15150);
        BildanalyseModul module(1, nullptr);
        // A scene four times as wide as high: white bands above and below the picture.
        showPicture(module, QSize(400, 100), Qt::red);
        QTemporaryDir folder;
        const QString output = folder.filePath(QStringLiteral("frames.raw"));
        QProcess encoder;
        encoder.setStandardOutputFile(output);
        encoder.start(QStringLiteral("cat"), QStringList());
        QVERIFY(encoder.waitForStarted(60000));

        // Without an encoder a tick does nothing.
        module.writeHarmonizeVideoFrame();
        module.setHarmonizeVideoEncoder(&encoder, QSize(kWidth, kHeight));
        for (int tick = 1; tick <= 3; ++tick) {
            module.writeHarmonizeVideoFrame();
            QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(output).size(), tick * kFrameBytes, 60000);
        }
        encoder.closeWriteChannel();
        QVERIFY(encoder.waitForFinished(60000));
        module.writeHarmonizeVideoFrame();
        QCOMPARE(encoder.bytesToWrite(), 0);
        QCOMPARE(QFileInfo(output).size(), 3 * kFrameBytes);

        QFile file(output);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray frame = file.read(kFrameBytes);
        const auto pixel = [&frame](int x, int y) {
            const qint64 at = (qint64(y) * kWidth + x) * 3;
            return QColor(quint8(frame.at(at)), quint8(frame.at(at + 1)), quint8(frame.at(at + 2)));
        };
        // 101 x 25 of picture, centred: rows 0 to 11 and 38 to 49 are white.
        for (const QPoint at : {QPoint(0, 0), QPoint(100, 11), QPoint(50, 38), QPoint(100, 49)})
            QCOMPARE(pixel(at.x(), at.y()), QColor(Qt::white));
        for (const QPoint at : {QPoint(0, 14), QPoint(50, 25), QPoint(100, 35)})
            QCOMPARE(pixel(at.x(), at.y()), QColor(Qt::red));
    }

    // An encoder that stops reading: the frames it does not take are skipped and logged, and no
    // more than the frame queue's bound waits in memory.
    void stalledEncoderKeepsMemoryBounded()
    {
        BildanalyseModul module(1, nullptr);
        showPicture(module, QSize(kWidth, kHeight), Qt::blue);
        QProcess encoder;
        encoder.start(QStringLiteral("sleep"), {QStringLiteral("600")});
        QVERIFY(encoder.waitForStarted(60000));
        module.setHarmonizeVideoEncoder(&encoder, QSize(kWidth, kHeight));
        MessageLog log;
        for (int tick = 0; tick < 60; ++tick) {
            module.writeHarmonizeVideoFrame();
            QCoreApplication::processEvents();
        }
        QVERIFY2(encoder.bytesToWrite() <= HarmonizeVideoEncoder::kMaxQueuedFrames * kFrameBytes,
                 qPrintable(QString::number(encoder.bytesToWrite())));
        QVERIFY(log.count(QStringLiteral("Bild übersprungen")) >= 1);
        encoder.kill();
        QVERIFY(encoder.waitForFinished(60000));
    }
};

QIVO_TEST_MAIN(TestVideoFrames)
#include "tst_videoframes.moc"
