// The range slider: setters and their signals, clicks and drags, and what it paints.
#include "TestMain.h"

#include "widgets/RangeSlider.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Records the slider's signals in the order they arrive.
struct SignalLog
{
    // The lambdas keep a pointer to this log, while the connections live as long as the slider.
    // The log must therefore not be copied or moved, and the slider must not signal after the log
    // is gone.
    explicit SignalLog(RangeSlider *slider)
    {
        QObject::connect(slider, &RangeSlider::lowerValueChanged, slider,
                         [this](int v) { entries << QStringLiteral("lower %1").arg(v); });
        QObject::connect(slider, &RangeSlider::upperValueChanged, slider,
                         [this](int v) { entries << QStringLiteral("upper %1").arg(v); });
        QObject::connect(slider, &RangeSlider::rangeChanged, slider,
                         [this](int a, int b) { entries << QStringLiteral("range %1 %2").arg(a).arg(b); });
    }
    // Texts such as "lower 20" or "range 0 20". Comparing the whole list checks the number, the
    // order and the arguments of the signals in one go.
    QStringList entries;
};

// `button` is the one that caused the event, `buttons` are those held down after it. sendEvent()
// delivers at once, so a test may read the slider's values right after the call.
void sendMouse(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

void press(QWidget *w, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseButtonPress, at, button, button);
}

// A move has no causing button, but reports the left one as held, as in a real drag.
void dragTo(QWidget *w, QPoint at)
{
    sendMouse(w, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
}

// The left button is the cause here, and none is held any more.
void release(QWidget *w, QPoint at)
{
    sendMouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// A horizontal slider with both handles, 238 wide: the usable length is 200, so a value v of
// the range 0..100 puts the lower handle at 2v + 1 and the upper one at 2v + 19.
std::unique_ptr<RangeSlider> bothHandles(Qt::Orientation orientation = Qt::Horizontal)
{
    // The length adds up as 1 + 18 + 200 + 18 + 1 = 238: a pixel at either end, two handles of 18
    // and the usable 200. The value 50 thus puts the lower handle at 101 and the upper one at 119.
    // The vertical slider has the same length along its axis, so the same numbers hold for it.
    auto slider = std::make_unique<RangeSlider>(orientation, RangeSlider::BothHandles);
    slider->resize(orientation == Qt::Horizontal ? QSize(238, 28) : QSize(28, 238));
    return slider;
}

// The colour of a pixel, opaque.
QRgb pixel(const QImage &image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return qRgb(qRed(p), qGreen(p), qBlue(p));
}

} // namespace

// The tests send events straight to a slider that is not shown, except for the keyboard test,
// which needs a real active window because it follows the focus.
class TestRangeSlider : public QObject
{
    Q_OBJECT

private slots:
    void startsWithFullRange()
    {
        RangeSlider slider;
        QCOMPARE(slider.GetMinimum(), 0);
        QCOMPARE(slider.GetMaximum(), 100);
        QCOMPARE(slider.GetLowerValue(), 0);
        QCOMPARE(slider.GetUpperValue(), 100);
        // 38 is two handles of 18 and a pixel at either end, which leaves a usable length of 0.
        // The vertical slider is expected to report the same size, with width and height not
        // exchanged.
        QCOMPARE(slider.minimumSizeHint(), QSize(38, 18));
        QCOMPARE(RangeSlider(Qt::Vertical, RangeSlider::BothHandles).minimumSizeHint(), QSize(38, 18));
    }

    void settersClampAndSignal_data()
    {
        // A call is written as a setter's name and its numbers, parted by blanks; the test
        // function below takes it apart and makes the real call.
        QTest::addColumn<QStringList>("calls");
        // The trailing underscore is needed because `signals` is a macro in Qt.
        QTest::addColumn<QStringList>("signals_");
        QTest::addColumn<QList<int>>("state");  // minimum, maximum, lower, upper

        // Setting one end puts both values back to the ends of the range, and the two value
        // signals come before the range signal.
        QTest::newRow("maximum 20") << QStringList{"setMaximum 20"}
                                    << QStringList{"lower 0", "upper 20", "range 0 20"} << QList<int>{0, 20, 0, 20};
        // -5 lies below the minimum 0, so the two ends change places and the range becomes -5..0
        // instead of being refused.
        QTest::newRow("negative maximum swaps") << QStringList{"setMaximum -5"}
                                                << QStringList{"lower -5", "upper 0", "range -5 0"}
                                                << QList<int>{-5, 0, -5, 0};
        // The first call leaves 0..20. The new minimum 50 is above 20, so the old maximum becomes
        // the minimum: 20..50.
        QTest::newRow("minimum above maximum swaps")
            << QStringList{"setMaximum 20", "setMinimum 50"}
            << QStringList{"lower 0", "upper 20", "range 0 20", "lower 20", "upper 50", "range 20 50"}
            << QList<int>{20, 50, 20, 50};
        // 500 is cut to the maximum 100. The upper value is already there, so both end up equal,
        // and just the lower one signals.
        QTest::newRow("lower above maximum") << QStringList{"setLowerValue 500"} << QStringList{"lower 100"}
                                             << QList<int>{0, 100, 100, 100};
        QTest::newRow("upper below minimum") << QStringList{"setUpperValue -3"} << QStringList{"upper 0"}
                                             << QList<int>{0, 100, 0, 0};
        // The setters hold a value within the range but not against the other value, so lower 80
        // with upper 50 is allowed here. It is dragging and the keys that stop at the other
        // handle.
        QTest::newRow("values are not ordered") << QStringList{"setUpperValue 50", "setLowerValue 80"}
                                                << QStringList{"upper 50", "lower 80"} << QList<int>{0, 100, 80, 50};
        QTest::newRow("same value still signals") << QStringList{"setLowerValue 0"} << QStringList{"lower 0"}
                                                  << QList<int>{0, 100, 0, 100};
        // SetRange reports two range changes: first the new minimum with the old maximum (0..100),
        // then the new maximum (0..20). Both reset the values, so the 30 set before is lost.
        QTest::newRow("range resets values")
            << QStringList{"setLowerValue 30", "SetRange 0 20"}
            << QStringList{"lower 30", "lower 0", "upper 100", "range 0 100", "lower 0", "upper 20", "range 0 20"}
            << QList<int>{0, 20, 0, 20};
        // The same two steps pass through 7..100 before they reach 7..7, which is why "upper 100"
        // shows up on the way.
        QTest::newRow("minimum equals maximum") << QStringList{"SetRange 7 7"}
                                                << QStringList{"lower 7", "upper 100", "range 7 100", "lower 7",
                                                               "upper 7", "range 7 7"}
                                                << QList<int>{7, 7, 7, 7};
    }

    void settersClampAndSignal()
    {
        QFETCH(QStringList, calls);
        QFETCH(QStringList, signals_);
        QFETCH(QList<int>, state);
        RangeSlider slider(Qt::Horizontal, RangeSlider::BothHandles);
        SignalLog log(&slider);
        for (const QString &call : calls) {
            const QStringList parts = call.split(' ');
            // value() gives an empty string where an argument is absent, and toInt() turns that
            // into 0, so a short call does not run past the list.
            const int a = parts.value(1).toInt();
            // A name without a branch here is passed over silently, so a new setter in the table
            // needs a branch of its own.
            if (parts[0] == "setMaximum")
                slider.setMaximum(a);
            else if (parts[0] == "setMinimum")
                slider.setMinimum(a);
            else if (parts[0] == "setLowerValue")
                slider.setLowerValue(a);
            else if (parts[0] == "setUpperValue")
                slider.setUpperValue(a);
            else if (parts[0] == "SetRange")
                slider.SetRange(a, parts.value(2).toInt());
        }
        QCOMPARE(log.entries, signals_);
        // The extra parentheses keep the commas in the braces from being taken for further macro
        // arguments.
        QCOMPARE((QList<int>{slider.GetMinimum(), slider.GetMaximum(), slider.GetLowerValue(), slider.GetUpperValue()}),
                 state);
    }

    void clickBesideHandleSteps_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("lower");
        QTest::addColumn<int>("upper");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("expectedLower");
        QTest::addColumn<int>("expectedUpper");

        // Range 0..20: lower handle at 10v + 1, upper at 10v + 19.
        QTest::newRow("left of lower, tenth") << 20 << 10 << 18 << QPoint(50, 14) << 8 << 18;
        // The step is a tenth of the range, here 2. The lower handle covers 11..29, the click at 5
        // lies left of it, and 1 - 2 = -1 is held at the minimum 0.
        QTest::newRow("never below minimum") << 20 << 1 << 18 << QPoint(5, 14) << 0 << 18;
        // The upper handle covers 119..137. The click at 200 is beyond it, so the upper value goes
        // one step towards the click, from 10 to 12.
        QTest::newRow("right of upper") << 20 << 2 << 10 << QPoint(200, 14) << 2 << 12;
        // The handles cover 21..39 and 179..197. 45 is nearer to the lower one, which steps
        // towards the click from 2 to 4.
        QTest::newRow("between, near lower") << 20 << 2 << 16 << QPoint(45, 14) << 4 << 16;
        // With the same handles 170 is nearer to the upper one, so that one steps down from 16 to
        // 14.
        QTest::newRow("between, near upper") << 20 << 2 << 16 << QPoint(170, 14) << 2 << 14;
        // The lower handle covers 101..119, so 105 grabs it; pressing and releasing without a move
        // changes nothing.
        QTest::newRow("on a handle") << 20 << 10 << 18 << QPoint(105, 14) << 10 << 18;
        // The next three clicks are at 50 along the slider, where a click at mid-height steps the
        // lower value to 8. Across the slider, the positions 0, 1 and 27 of its 28 pixels must not
        // react.
        QTest::newRow("cross position 0") << 20 << 10 << 18 << QPoint(50, 0) << 10 << 18;
        QTest::newRow("cross position 1") << 20 << 10 << 18 << QPoint(50, 1) << 10 << 18;
        QTest::newRow("cross length - 1") << 20 << 10 << 18 << QPoint(50, 27) << 10 << 18;
        // Range 0..9: lower handle at 200v/9 + 1; the step is at least 1.
        QTest::newRow("small interval steps by one") << 9 << 5 << 9 << QPoint(20, 14) << 4 << 9;
    }

    void clickBesideHandleSteps()
    {
        QFETCH(int, maximum);
        QFETCH(int, lower);
        QFETCH(int, upper);
        QFETCH(QPoint, at);
        auto slider = bothHandles();
        // The range has to come first, because setting it puts both values back to its ends.
        slider->SetRange(0, maximum);
        slider->setLowerValue(lower);
        slider->setUpperValue(upper);
        press(slider.get(), at);
        release(slider.get(), at);
        // QTEST compares with the named column of the current row, so the expected values need no
        // QFETCH.
        QTEST(slider->GetLowerValue(), "expectedLower");
        QTEST(slider->GetUpperValue(), "expectedUpper");
    }

    void onlyTheLeftButtonActs()
    {
        auto slider = bothHandles();
        // The lower handle now covers 101..119, which puts the press at 20 beside it. With the
        // left button it would step the value down by 10.
        slider->setLowerValue(50);
        press(slider.get(), QPoint(20, 14), Qt::RightButton);
        QCOMPARE(slider->GetLowerValue(), 50);
    }

    void dragsFollowTheMouseAndPinAtTheOtherHandle()
    {
        auto slider = bothHandles();
        // Lower handle at 1..19: grab it at its centre and drag the centre to 110.
        press(slider.get(), QPoint(10, 14));
        dragTo(slider.get(), QPoint(110, 14));
        // The centre moved from 10 to 110, 100 of the 200 usable pixels, which is half of the
        // range 0..100.
        QCOMPARE(slider->GetLowerValue(), 50);
        // Past the upper handle (at 219) the lower value pins to the upper value.
        dragTo(slider.get(), QPoint(215, 14));
        // The mouse alone would give (215 - 10) / 200 * 100 = 102.5; the value stops at the upper
        // one, 100.
        QCOMPARE(slider->GetLowerValue(), 100);
        release(slider.get(), QPoint(215, 14));

        slider->setLowerValue(50);
        // Upper handle at 219..237: drag it to centre 178 gives (178 - 28) / 200 * 100 = 75.
        press(slider.get(), QPoint(228, 14));
        dragTo(slider.get(), QPoint(178, 14));
        QCOMPARE(slider->GetUpperValue(), 75);
        // Below the lower handle (at 101) it pins to the lower value.
        dragTo(slider.get(), QPoint(60, 14));
        // The position works out as (60 - 28) / 200 * 100 = 16, below the lower value, so 50 is
        // taken.
        QCOMPARE(slider->GetUpperValue(), 50);
        release(slider.get(), QPoint(60, 14));

        // After the release a move does nothing.
        dragTo(slider.get(), QPoint(200, 14));
        // dragTo() still reports the left button as held, so the slider must have ended the drag
        // itself at the release and cannot go by the buttons of the move event.
        QCOMPARE(slider->GetUpperValue(), 50);
        QCOMPARE(slider->GetLowerValue(), 50);
    }

    void overlappingSquaresTakeTheUpperHandle()
    {
        auto slider = bothHandles();
        slider->setLowerValue(50);
        slider->setUpperValue(50);
        // Lower square 101..119, upper square 119..137: the shared edge belongs to both.
        press(slider.get(), QPoint(119, 14));
        dragTo(slider.get(), QPoint(169, 14));
        QCOMPARE(slider->GetLowerValue(), 50);
        // This tells which handle was taken. The lower one would have been stopped at the upper
        // value, leaving both at 50. The exact value is left open, because the press was on the
        // edge and not in the centre.
        QVERIFY(slider->GetUpperValue() > 50);
    }

    void equalMinimumAndMaximumIsSafe()
    {
        auto slider = bothHandles();
        // The range has no length, so neither painting nor dragging can scale by it.
        slider->SetRange(5, 5);
        const QImage image = slider->grab().toImage();
        QVERIFY(!image.isNull());
        // Both handles stand at the start: the lower one at 1, the upper one at 19.
        QCOMPARE(pixel(image, 10, 14), qRgb(250, 250, 250));
        QCOMPARE(pixel(image, 28, 14), qRgb(250, 250, 250));
        press(slider.get(), QPoint(10, 14));
        dragTo(slider.get(), QPoint(150, 14));
        release(slider.get(), QPoint(150, 14));
        // A click beside the handles has no room to step in either; both values stay at 5.
        press(slider.get(), QPoint(200, 14));
        QCOMPARE(slider->GetLowerValue(), 5);
        QCOMPARE(slider->GetUpperValue(), 5);

        // Too short for a track: dragging does nothing.
        slider->SetRange(0, 100);
        // 30 pixels are less than the 38 that the two handles and the margins take, so the usable
        // length would be negative and no position can be turned into a value.
        slider->resize(30, 28);
        press(slider.get(), QPoint(10, 14));
        dragTo(slider.get(), QPoint(25, 14));
        QCOMPARE(slider->GetLowerValue(), 0);
    }

    void paintsTrackHandlesAndSpan_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::newRow("horizontal") << int(Qt::Horizontal);
        QTest::newRow("vertical") << int(Qt::Vertical);
    }

    void paintsTrackHandlesAndSpan()
    {
        QFETCH(int, orientation);
        const bool horizontal = orientation == Qt::Horizontal;
        auto slider = bothHandles(Qt::Orientation(orientation));
        slider->setLowerValue(25);  // lower square 51..69
        slider->setUpperValue(75);  // upper square 169..187
        // Turns a place along and across the slider into a point, so one list of samples serves
        // both orientations.
        const auto at = [&](int along, int across) { return horizontal ? QPoint(along, across) : QPoint(across, along); };
        const auto colourAt = [&](const QImage &image, int along, int across) {
            const QPoint p = at(along, across);
            return pixel(image, p.x(), p.y());
        };

        QImage image = slider->grab().toImage();
        QCOMPARE(colourAt(image, 20, 13), qRgb(208, 208, 208));   // track before the lower handle
        QCOMPARE(colourAt(image, 60, 14), qRgb(250, 250, 250));   // lower handle
        // 120 lies between the handles, which end at 69 and begin at 169. The samples on the track
        // are taken at 13 across, those on the handles at 14, their middle.
        QCOMPARE(colourAt(image, 120, 13), qRgb(30, 144, 255));   // selected span
        QCOMPARE(colourAt(image, 178, 14), qRgb(250, 250, 250));  // upper handle
        QCOMPARE(colourAt(image, 220, 13), qRgb(208, 208, 208));  // track after the upper handle
        // 8 across misses the track, so the pixel must equal the corner, which stands for the
        // background.
        QCOMPARE(colourAt(image, 120, 8), pixel(image, 0, 0));    // beside the track

        slider->setEnabled(false);
        image = slider->grab().toImage();
        // A disabled slider shows the span in grey, and the colour must come back once it is
        // enabled again.
        QCOMPARE(colourAt(image, 120, 13), QColor(Qt::darkGray).rgb());
        slider->setEnabled(true);
        image = slider->grab().toImage();
        QCOMPARE(colourAt(image, 120, 13), qRgb(30, 144, 255));
    }

    // By keyboard: the arrow keys move the current handle by one, the Page keys by a tenth of
    // the range, Home and End to the ends, never past the other handle. Tab goes from the lower
    // handle to the upper one before it leaves the slider, Shift+Tab back; the current handle
    // shows while the slider has the focus, and a screen reader reads both values.
    void keyboardMovesTheCurrentHandle()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *before = new QPushButton(QStringLiteral("Vorher"), &window);
        auto *slider = new RangeSlider(Qt::Horizontal, RangeSlider::BothHandles, &window);
        auto *after = new QPushButton(QStringLiteral("Nachher"), &window);
        // Qt's default tab order follows the creation of the widgets, not their place in the
        // layout, so the button before, the slider and the button after must be created in this
        // order.
        for (QWidget *widget : {static_cast<QWidget *>(before), static_cast<QWidget *>(slider), static_cast<QWidget *>(after)})
            layout->addWidget(widget);
        slider->setMinimumHeight(28);
        slider->SetRange(0, 20);
        slider->SetLowerValue(1);
        slider->SetUpperValue(6);
        // Attached after the range and values are set, so the log holds just what the keys cause.
        SignalLog log(slider);
        window.show();
        // Keyboard focus needs an active window; without this wait focusWidget() could still be
        // null.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // With the focus on the button the picture taken next shows the slider without its mark
        // for the current handle, to compare with later.
        before->setFocus(Qt::OtherFocusReason);
        const QImage unfocused = slider->grab().toImage();
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), slider);
        QCOMPARE(slider->currentHandle(), RangeSlider::LowerHandle);
        QVERIFY(slider->grab().toImage() != unfocused);

        // Hides the free function of the same name inside this test. It sends the key and returns
        // both values as "lower upper", so a step that moves the wrong handle shows as well.
        const auto press = [slider](Qt::Key key) {
            QTest::keyClick(slider, key);
            return QStringLiteral("%1 %2").arg(slider->GetLowerValue()).arg(slider->GetUpperValue());
        };
        QCOMPARE(press(Qt::Key_Right), QStringLiteral("2 6"));
        // A tenth of the range 0..20 is 2, so 2 becomes 4.
        QCOMPARE(press(Qt::Key_PageUp), QStringLiteral("4 6"));
        QCOMPARE(press(Qt::Key_End), QStringLiteral("6 6"));  // stops at the upper handle
        QCOMPARE(press(Qt::Key_Down), QStringLiteral("5 6"));
        QCOMPARE(press(Qt::Key_Home), QStringLiteral("0 6"));
        // Already at the minimum, so the value stays.
        QCOMPARE(press(Qt::Key_Left), QStringLiteral("0 6"));
        QCOMPARE(log.entries.last(), QStringLiteral("lower 0"));

        // The slider uses up the first Tab to change the handle, so the focus stays where it is.
        QTest::keyClick(slider, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), slider);
        QCOMPARE(slider->currentHandle(), RangeSlider::UpperHandle);
        QCOMPARE(press(Qt::Key_Up), QStringLiteral("0 7"));
        // 7 - 2 = 5, still clear of the lower value 0.
        QCOMPARE(press(Qt::Key_PageDown), QStringLiteral("0 5"));
        // For the upper handle End means the maximum, as no other handle stands in its way.
        QCOMPARE(press(Qt::Key_End), QStringLiteral("0 20"));
        QCOMPARE(log.entries.last(), QStringLiteral("upper 20"));
        QCOMPARE(slider->accessibleDescription(), QStringLiteral("0 bis 20"));

        QTest::keyClick(slider, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after);
        // Key_Backtab is the key code Qt uses for Shift+Tab. Coming back this way lands on the
        // upper handle, so that one more Shift+Tab reaches the lower one before the slider is
        // left.
        QTest::keyClick(after, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), slider);
        QCOMPARE(slider->currentHandle(), RangeSlider::UpperHandle);
        QTest::keyClick(slider, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), slider);
        QCOMPARE(slider->currentHandle(), RangeSlider::LowerHandle);
        QTest::keyClick(slider, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), before);
    }
};

QIVO_TEST_MAIN(TestRangeSlider)
#include "tst_rangeslider.moc"
