// Each of the unreached sending dialogs as a window of its own, driven only through its
// controls: mouse clicks and typing, the mobile upload reaching the loopback server.
#include "../network/NetworkFixture.h"
#include "FixedClock.h"
#include "HttpStub.h"
#include "LegacyFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "legacy/FortschrittObjekt.h"
#include "legacy/ManualSend.h"
#include "legacy/NummernGenerator.h"
#include "legacy/PermanentMissionItem.h"
#include "legacy/StaffelSendung.h"
#include "legacy/VideoSettings_02.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMediaRecorder>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTimeEdit>

namespace {

// The clock in the first test stands at this moment, so an end date can be compared as exact text:
// 14 days later is 16 June 2025, 08:15.
const QDateTime kMorning(QDate(2025, 6, 2), QTime(8, 15, 0));

// Searches the whole object tree below parent and needs both the type T and the object name to
// match. A renamed control ends the run through qFatal, so callers use the result without a null
// check.
template<class T>
T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

// Presses and releases at the centre of the widget, in its own coordinates. Unlike
// QPushButton::click(), this goes through the widget's mouse handling.
void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Replaces the content of a line edit, spin box or plain-text field by typing.
void retype(QWidget *field, const QString &text)
{
    // Select-all and Delete have to come before the typing. Without them the new characters would
    // mix with whatever the field already shows, for example the start value of a spin box.
    click(field);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// The click goes to the tab bar because tabRect() is given in the bar's coordinates, not those of
// the tab widget. A failed QCOMPARE by default leaves only this helper: the test is marked as
// failed, but its caller goes on with the wrong page.
void openTab(QTabWidget *tabs, int index)
{
    QTabBar *bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QCOMPARE(tabs->currentIndex(), index);
}

} // namespace

// The tests share no window: each builds its own, puts a QSignalSpy on the reporting signal, waits
// until the window is exposed, and then works the controls. Results are read from the signal
// arguments and from whether the window has closed.
class TestLegacyWindows : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function, so the reset is done before any window of
    // that test exists.
    void init() { TestHome::reset(); }

    void immediateAndStaggeredByHand()
    {
        // Declared before both windows and therefore destroyed after them, so the time is fixed
        // for as long as either of them lives.
        const FixedClock clock(kMorning);
        {
            // The inner block destroys this window and its spy before the second part starts,
            // which then begins with an untouched window and a signal count of zero.
            StaffelSendung window;
            QSignalSpy sent(&window, &StaffelSendung::signalSendung);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            openTab(&window, 0);
            retype(child<QSpinBox>(&window, "spinBox_sofortSendungMinuten"), QStringLiteral("45"));
            retype(child<QLineEdit>(&window, "lineEdit_nameBroadcastDirekt"), QStringLiteral("Morgens"));
            click(child<QPushButton>(&window, "pushButton_sendSofortSenden"));
            QCOMPARE(sent.count(), 1);
            QCOMPARE(sent.first().at(1).toString(), QStringLiteral("Morgens"));
            // The minutes typed above arrive as seconds: 45 * 60 = 2700.
            QCOMPARE(sent.first().at(0).toJsonObject().value(QStringLiteral("durationSeconds")).toInt(), 2700);
            QVERIFY(!window.isVisible());
        }
        StaffelSendung window;
        QSignalSpy sent(&window, &StaffelSendung::signalSendung);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        openTab(&window, 1);
        click(child<QCheckBox>(&window, "checkBox_Mi_Staffel"));
        click(child<QCheckBox>(&window, "checkBox_Sa_Staffel"));
        // Choosing single weekdays must leave the daily box off.
        QVERIFY(!child<QCheckBox>(&window, "checkBox_daylyBroadcast_Staffel")->isChecked());
        retype(child<QSpinBox>(&window, "spinBox_days_Staffel"), QStringLiteral("14"));
        click(child<QPushButton>(&window, "pushButton_sendStaffelSendung"));
        QCOMPARE(sent.count(), 1);
        const QJsonObject data = sent.first().at(0).toJsonObject();
        // The keys in the sent object drop the _Staffel ending of the check box names. For Monday,
        // toBool() also gives false when the key is absent, so that comparison accepts both a
        // stored false and a missing entry.
        QCOMPARE(data.value(QStringLiteral("checkBox_Mi")).toBool(), true);
        QCOMPARE(data.value(QStringLiteral("checkBox_Sa")).toBool(), true);
        QCOMPARE(data.value(QStringLiteral("checkBox_Mo")).toBool(), false);
        QCOMPARE(data.value(QStringLiteral("endeSendung")).toString(), kMorning.addDays(14).toString(Qt::TextDate));
    }

    void mobileUploadByHand()
    {
        const FixedClock clock(kMorning);
        HttpStub stub;
        QVERIFY(stub.listenTls(NetworkFixture::certificate(), NetworkFixture::key()));
        // The program sends two kinds of request: a GET that asks whether the code is taken, where
        // #0 means it is free, and a POST with the sending. Each needs its own answer, or the
        // upload would not get past the check.
        stub.setHandler([](const HttpStub::Request &request) {
            return HttpStub::Response{200, request.method == "GET" ? QByteArray("error-name-used #0%")
                                                                    : QByteArray("New record created successfully")};
        });
        NetworkFixture::useStub(stub, QStringLiteral("kalpe3"));
        const NetworkFixture::TrustedCertificate trust(NetworkFixture::certificate());

        StaffelSendung window;
        QSignalSpy sent(&window, &StaffelSendung::signalSendung);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The mobile page is already the current one when the window opens, so no tab is clicked
        // here.
        QCOMPARE(window.currentIndex(), 4);
        QLabel *code = child<QLabel>(&window, "label_showCode");
        // Keeps a copy of the text. The label itself changes with the refresh, and later
        // comparisons read it again to get the new code.
        const QString first = code->text();
        click(child<QPushButton>(&window, "pushButton_refreshBroadcastKey"));
        QVERIFY(code->text() != first);
        retype(child<QPlainTextEdit>(&window, "plainTextEdit"), QStringLiteral("Abends anwenden"));
        {
            // The expected message is registered before the click, because the box opens while the
            // click is still being handled.
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Here you can provide a broadcast"));
            click(child<QPushButton>(&window, "pushButton_helpSendToMobile"));
        }
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Upload successful"));
            click(child<QPushButton>(&window, "pushButton_uploadToServer"));
        }
        // Nothing waits between the click and this count, so check, upload and message must all
        // have finished inside the click. The two requests are the GET followed by the POST.
        QCOMPARE(stub.requests().size(), 2);
        QCOMPARE(stub.requests().first().field(QStringLiteral("Sendung_Schluessel")), code->text());
        QCOMPARE(sent.count(), 1);
        QCOMPARE(sent.first().at(1).toString(), code->text());
        QCOMPARE(sent.first().at(0).toJsonObject().value(QStringLiteral("notiz")).toString(), QStringLiteral("Abends anwenden"));
        QVERIFY(!window.isVisible());
    }

    void manualSendByHand()
    {
        // The databases have to be on disk before the dialog is built and lists them.
        LegacyFixture::writeDatabases();
        ManualSend dialog;
        QSignalSpy ok(&dialog, &ManualSend::OkClicked);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QListWidget *files = child<QListWidget>(&dialog, "listWidget_Files");
        // An item view receives its mouse events in the viewport, and visualItemRect() uses
        // viewport coordinates. A click sent to the list widget itself would miss the entry. Item
        // 1 is the second file.
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(1)).center());
        QTableWidget *table = child<QTableWidget>(&dialog, "tableWidget_inhaltDatenbank");
        QCOMPARE(table->rowCount(), 5);
        // Rows count from zero, so the second and fourth of the five entries are marked. They come
        // out below as Arnika and Kümmel, in table order.
        click(LegacyFixture::sendBox(table, 1));
        click(LegacyFixture::sendBox(table, 3));
        QVERIFY(LegacyFixture::sendBox(table, 3)->isChecked());
        click(child<QPushButton>(&dialog, "pushButton_takeover"));
        QCOMPARE(child<QListWidget>(&dialog, "listWidget")->count(), 2);
        click(child<QPushButton>(&dialog, "pushButton_Ok"));
        QCOMPARE(ok.count(), 1);
        // Names and texts travel as two parallel lists matched by index: entry 0 is Arnika with
        // Arnika-Text, entry 1 Kümmel with Kümmel-Text.
        QCOMPARE(ok.first().at(0).toStringList(), (QStringList{"Arnika", "K\u00fcmmel"}));
        QCOMPARE(ok.first().at(1).toStringList(), (QStringList{"Arnika-Text", "K\u00fcmmel-Text"}));
        QVERIFY(!dialog.isVisible());
    }

    void videoSettingsByHand()
    {
        QMediaRecorder recorder;
        // Set before the dialog is built, because the dialog takes its first selection from the
        // recorder. One press of Down then moves from 44100 to the next rate, 48000; another start
        // value would lead to another result.
        recorder.setAudioSampleRate(44100);
        VideoSettings_02 dialog(&recorder);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QComboBox *rate = child<QComboBox>(&dialog, "audioSampleRateBox");
        rate->setFocus();
        QTest::keyClick(rate, Qt::Key_Down);
        QCOMPARE(rate->currentText(), QStringLiteral("48000"));
        QDialogButtonBox *buttons = child<QDialogButtonBox>(&dialog, "buttonBox");
        click(buttons->button(QDialogButtonBox::Ok));
        // result() returns a plain int, and QCOMPARE wants both sides of the same type, hence the
        // cast.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.chosenSampleRate(), 48000);
    }

    // The rows run on their own timers; the delete buttons report the rows.
    void progressRowsByHand()
    {
        FortschrittObjekt countdown;
        QSignalSpy timedOut(&countdown, &FortschrittObjekt::timeOutFortschritt);
        QSignalSpy removeCountdown(&countdown, &FortschrittObjekt::pushButtonDeleteFortschritt);
        // There is no show() call here or for the mission below: both rows have to show themselves
        // when they are constructed, or this wait fails.
        QVERIFY(QTest::qWaitForWindowExposed(&countdown));
        countdown.label->setText(QStringLiteral("Arnika"));
        countdown.timeEdit->setTime(QTime(0, 0, 2));
        countdown.startCountdown();
        // The countdown needs about two seconds. The 120000 ms are only an upper limit for slow
        // machines, since the macro keeps events running and goes on as soon as the signal has
        // arrived.
        QTRY_COMPARE_WITH_TIMEOUT(timedOut.count(), 1, 120000);
        QCOMPARE(countdown.timeEdit->time(), QTime(0, 0, 0));
        click(countdown.pushButtonDelete);
        QCOMPARE(removeCountdown.count(), 1);

        PermanentMissionItem mission;
        QSignalSpy removeMission(&mission, &PermanentMissionItem::pushButtonDeleteMission);
        QVERIFY(QTest::qWaitForWindowExposed(&mission));
        bool wrapped = false;
        // Read before the connection is made, so the first change already has a value to compare
        // with. Only a direct step from 99 to 0 counts as a wrap; any other fall of the bar is
        // ignored.
        int previous = mission.progressBar->value();
        connect(mission.progressBar, &QProgressBar::valueChanged, this, [&](int value) {
            wrapped = wrapped || (previous == 99 && value == 0);
            previous = value;
        });
        QTRY_VERIFY_WITH_TIMEOUT(wrapped, 120000);
        click(mission.pushButtonDelete);
        QCOMPARE(removeMission.count(), 1);
    }

    void numberGeneratorByHand()
    {
        NummernGenerator window;
        QSignalSpy ready(&window, &NummernGenerator::signal_calculationOfNumbersReady);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        retype(child<QLineEdit>(&window, "lineEdit_db_name"), QStringLiteral("Raten"));
        // Both limits belong to the range, so 98 to 101 gives four entries. The range crosses from
        // two to three digits to show that numbers are not padded.
        retype(child<QSpinBox>(&window, "spinBox_numbers_begin"), QStringLiteral("98"));
        retype(child<QSpinBox>(&window, "spinBox_numbers_end"), QStringLiteral("101"));
        // Typed without a space at the end: the generator itself puts one space on each side of
        // the number, giving "Rate-nr: 98 aus Buch".
        retype(child<QLineEdit>(&window, "lineEdit_textPreNumber"), QStringLiteral("Rate-nr:"));
        retype(child<QLineEdit>(&window, "lineEdit_textPostNumber"), QStringLiteral("aus Buch"));
        click(child<QPushButton>(&window, "pushButton_generiere"));
        QCOMPARE(ready.count(), 1);
        QCOMPARE(ready.first().at(0).toStringList(),
                 (QStringList{"Rate-nr: 98 aus Buch", "Rate-nr: 99 aus Buch", "Rate-nr: 100 aus Buch",
                              "Rate-nr: 101 aus Buch"}));
        QCOMPARE(ready.first().at(1).toString(), QStringLiteral("Raten"));
    }
};

// The moc include has to follow, because a class with Q_OBJECT is defined in this .cpp; without it
// the meta-object code would be missing when linking.
QIVO_TEST_MAIN(TestLegacyWindows)
#include "tst_legacywindows.moc"
