// The follow-up value sliders: snapping, committing with Enter, and what they paint.
#include "TestMain.h"

#include "widgets/FollowupSlider.h"
#include "widgets/FollowupSliderHorizontal.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QStyleOptionSlider>

namespace {

// The paint tests compare this colour exactly, with no tolerance, so their sample points must fall
// on the handle's plain fill, away from its rim and from the white number.
const QRgb kHandle = qRgb(51, 153, 255);

// The colour of a pixel, opaque.
QRgb pixel(const QImage &image, int x, int y)
{
    // image.pixel() carries the alpha as well, which would take part in a comparison; qRgb() sets
    // it to 255, so red, green and blue alone decide.
    const QRgb p = image.pixel(x, y);
    return qRgb(qRed(p), qGreen(p), qBlue(p));
}

// Sends a key press; returns whether the slider accepted it.
bool sendKey(QWidget *w, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    // Qt events start out accepted. With the flag cleared first, true means that a handler
    // accepted the key, and as the sliders here have no parent to pass it on to, that handler is
    // the slider's.
    event.setAccepted(false);
    QApplication::sendEvent(w, &event);
    return event.isAccepted();
}

// Enter or Return commits the value and is accepted; other keys move the slider by 10.
template<class Slider>
void checkEnterCommits(int key, int upKey)
{
    // QVERIFY and QCOMPARE return from this helper only, not from the test function that called
    // it, so callers should do nothing after the call that relies on its success.
    Slider slider;
    QSignalSpy committed(&slider, &Slider::valueCommitted);
    // 70 is already a step of 10, so the horizontal slider's snapping leaves it alone and both
    // classes can share the expected numbers.
    slider.setValue(70);
    QVERIFY(sendKey(&slider, key));
    QCOMPARE(committed.count(), 1);
    QCOMPARE(committed.at(0).at(0).toInt(), 70);
    QCOMPARE(slider.value(), 70);

    sendKey(&slider, upKey);
    QCOMPARE(slider.value(), 80);
    sendKey(&slider, Qt::Key_PageDown);
    QCOMPARE(slider.value(), 70);
    // Still the one commit from Enter: moving the value with the arrow or Page keys must not
    // commit it.
    QCOMPARE(committed.count(), 1);
}

// Exposes the slider's own style option.
struct VerticalProbe : FollowupSlider
{
    using FollowupSlider::initStyleOption;
};

} // namespace

// Qt Test runs the private slots as test functions, and a slot with the suffix _data fills the
// rows for its namesake. The slots build their own sliders, so none depends on what another left
// behind.
class TestFollowupSliders : public QObject
{
    Q_OBJECT

private slots:
    void bothStartOnTheStepRange()
    {
        FollowupSliderHorizontal horizontal;
        FollowupSlider vertical;
        // The casts to the common base give the braced list one element type; without them it
        // could not be deduced.
        for (QSlider *slider : {static_cast<QSlider *>(&horizontal), static_cast<QSlider *>(&vertical)}) {
            QCOMPARE(slider->minimum(), 0);
            QCOMPARE(slider->maximum(), 100);
            QCOMPARE(slider->singleStep(), 10);
            QCOMPARE(slider->pageStep(), 10);
            QCOMPARE(slider->tickInterval(), 10);
            QCOMPARE(slider->focusPolicy(), Qt::StrongFocus);
        }
        QCOMPARE(horizontal.tickPosition(), QSlider::TicksBelow);
        QCOMPARE(vertical.tickPosition(), QSlider::TicksBothSides);
        QCOMPARE(horizontal.sizeHint().height(), 110);
        QCOMPARE(horizontal.minimumHeight(), 110);
    }

    // 34 and 35 lie on either side of the rounding border, so halves must go up; 4 and 95 check
    // that rounding reaches both ends of the range, and 70 that a step stays put.
    void horizontalSnapsToSteps_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("expected");
        QTest::newRow("34") << 34 << 30;
        QTest::newRow("35") << 35 << 40;
        QTest::newRow("4") << 4 << 0;
        QTest::newRow("95") << 95 << 100;
        QTest::newRow("70") << 70 << 70;
    }

    void horizontalSnapsToSteps()
    {
        QFETCH(int, set);
        QFETCH(int, expected);
        FollowupSliderHorizontal slider;
        // The spy is connected after construction, so signals from the constructor are not
        // counted. A slider that corrected itself with a second, signalling setValue() would be
        // caught by a count of 2.
        QSignalSpy spy(&slider, &QSlider::valueChanged);
        slider.setValue(set);
        QCOMPARE(slider.value(), expected);
        // One value signal: the snapping adds none of its own.
        QCOMPARE(spy.count(), 1);
    }

    void enterCommitsTheValue_data()
    {
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<int>("key");
        // The cast matters: the column was declared as int, and Qt Test rejects a row whose value
        // has another type, such as the key enumeration.
        QTest::newRow("horizontal return") << true << int(Qt::Key_Return);
        QTest::newRow("horizontal enter") << true << int(Qt::Key_Enter);
        QTest::newRow("vertical return") << false << int(Qt::Key_Return);
        QTest::newRow("vertical enter") << false << int(Qt::Key_Enter);
    }

    void enterCommitsTheValue()
    {
        QFETCH(bool, horizontal);
        QFETCH(int, key);
        // A template argument must be known at compile time, hence the branch. Each orientation
        // gets the arrow along its own axis as the key that raises the value.
        if (horizontal)
            checkEnterCommits<FollowupSliderHorizontal>(key, Qt::Key_Right);
        else
            checkEnterCommits<FollowupSlider>(key, Qt::Key_Up);
    }

    void horizontalPaintsTrackTicksAndHandle()
    {
        FollowupSliderHorizontal slider;
        slider.resize(400, 110);
        slider.setValue(50);
        // Track 44..355 (width 312) and 34..45; value 50 sits at 44 + 156 = 200.
        QCOMPARE(slider.positionOf(50), 200);
        QCOMPARE(slider.positionOf(10), 75);  // 44 + 31.2
        // 44 + 312 = 356, one pixel past the last track pixel, because the full width of 312
        // stands for the range.
        QCOMPARE(slider.positionOf(100), 356);

        const QImage image = slider.grab().toImage();
        QCOMPARE(pixel(image, 100, 40), qRgb(220, 220, 220));  // track
        QCOMPARE(pixel(image, 75, 57), qRgb(180, 180, 180));   // tick of 10, 49..65
        QCOMPARE(pixel(image, 356, 60), qRgb(180, 180, 180));  // tick of 100
        // 28 pixels above the centre is inside the radius of 36, yet clear of the number; the next
        // sample, 30 to the left, is chosen the same way.
        QCOMPARE(pixel(image, 200, 12), kHandle);               // handle, radius 36 around (200, 40)
        QCOMPARE(pixel(image, 170, 40), kHandle);
        // The corner pixel stands for the background, so the palette's colour need not be known.
        QCOMPARE(pixel(image, 100, 12), pixel(image, 0, 0));   // nothing above the track

        // The value is written in white inside the handle.
        bool white = false;
        // Where the digits fall depends on the font, so a box around the centre is searched for
        // one fully white pixel.
        for (int y = 28; y < 52 && !white; ++y)
            for (int x = 185; x < 215 && !white; ++x)
                white = pixel(image, x, y) == qRgb(255, 255, 255);
        QVERIFY(white);

        // Step labels in dark grey below the ticks (from 45 + 34 = 79 on).
        bool label = false;
        // The limit of 140 keeps out the tick grey of 180. The handle's red of 51 would pass, but
        // the handle ends at 40 + 36 = 76, above the first row searched.
        for (int y = 79; y < 110 && !label; ++y)
            for (int x = 190; x < 210 && !label; ++x)
                label = qRed(pixel(image, x, y)) < 140;
        QVERIFY(label);
    }

    void horizontalWithEqualMinimumAndMaximumPaintsAtTheStart()
    {
        FollowupSliderHorizontal slider;
        slider.resize(400, 110);
        slider.setRange(50, 50);
        QCOMPARE(slider.value(), 50);
        // The range has no length to divide by, so the position has to fall back to the track's
        // start.
        QCOMPARE(slider.positionOf(50), 44);
        const QImage image = slider.grab().toImage();
        QCOMPARE(pixel(image, 44, 12), kHandle);
        QCOMPARE(pixel(image, 200, 40), qRgb(220, 220, 220));
        // No tick away from the start (the one tick hides under the handle), and the one
        // label sits at the left.
        QCOMPARE(pixel(image, 138, 57), pixel(image, 0, 0));  // where 30 would be
        const auto darkIn = [&image](int fromX, int toX) {
            for (int y = 79; y < 110; ++y)
                for (int x = fromX; x < toX; ++x)
                    if (qRed(pixel(image, x, y)) < 140)
                        return true;
            return false;
        };
        QVERIFY(darkIn(8, 70));
        QVERIFY(!darkIn(90, 400));
    }

    void verticalPaintsHandleAtTheStylePosition()
    {
        VerticalProbe slider;
        slider.resize(80, 300);
        slider.setValue(30);
        QStyleOptionSlider option;
        slider.initStyleOption(&option);
        // The place of the handle is asked from the style, so the samples follow whichever style
        // is active instead of relying on fixed coordinates.
        const QPoint c = slider.style()
                             ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider)
                             .center();
        const QImage image = slider.grab().toImage();
        QCOMPARE(pixel(image, c.x(), c.y() - 11), kHandle);
        QCOMPARE(pixel(image, c.x() - 11, c.y() + 1), kHandle);
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the moc output has to be included after
// it.
QIVO_TEST_MAIN(TestFollowupSliders)
#include "tst_followupsliders.moc"
