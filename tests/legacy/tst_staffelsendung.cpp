// The staggered-sending tab widget: its form, the sending data of the immediate, staggered,
// continuous and copy pages, their refusals, the day rules and the suggested names.
#include "FixedClock.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "legacy/StaffelSendung.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTranslator>

namespace {

// Drives StaffelSendung through its named child widgets, as a user would, and compares the
// arguments of signalSendung with the values expected. The tests, cancelButtonsClose apart, pin
// the clock before they build a Staffel, because the names and start fields already hold the
// clock's time once the form is set up. A refusal is announced to ScriptedPrompts before the click
// that causes it; afterwards no signal may have been counted. The _data slots feed their rows to
// the test of the same name. The tests share no state of their own beyond the constant kTen.
const QDateTime kTen(QDate(2025, 3, 1), QTime(10, 0, 0));

// Looks a child up by type and object name. A widget that is renamed or changes its type ends the
// whole run in qFatal with that name, instead of a null pointer crashing somewhere later. The
// parent keeps ownership. T may be a base class: Staffel::click asks for QAbstractButton and so
// serves push buttons and check boxes alike.
template<class T>
T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

// The text form expected under startSendung, endeSendung and zeitErstellungSendung. For a local
// time Qt::TextDate names no UTC offset, so the string alone does not fix an instant; moment()
// gives the form that does.
QString text(const QDateTime &dateTime)
{
    return dateTime.toString(Qt::TextDate);
}

// The moment stored beside a time: ISO 8601 with its UTC offset.
QString moment(const QDateTime &dateTime)
{
    // Qt::ISODate writes no offset for a plain local time, so the value is first turned into one
    // with a fixed offset equal to its own. The instant stays the same: in a zone one hour ahead
    // of UTC kTen reads 2025-03-01T10:00:00+01:00, and at offset zero it ends in Z.
    return dateTime.toOffsetFromUtc(dateTime.offsetFromUtc()).toString(Qt::ISODate);
}

// The widget with its signal watched.
struct Staffel
{
    // Declared before the spy, because members are built in this order and the spy needs a
    // finished widget to connect to.
    StaffelSendung widget;
    // Keeps the arguments of each emission: index 0 is the data object, 1 the name, 2 the kind.
    // data(), name() and kind() rely on this order.
    QSignalSpy sent{&widget, &StaffelSendung::signalSendung};

    // The form has to be on show from the start, since the tests tell an accepted or cancelled
    // form from a refused one by isVisible(). Without show() the checks for closing would pass
    // without proving anything.
    Staffel() { widget.show(); }
    template<class T>
    T *get(const char *name) { return child<T>(&widget, name); }
    // Works as a user's click does: a disabled button ignores it, a check box toggles. The
    // connected slots have run by the time it returns, so the result can be checked on the next
    // line.
    void click(const char *button) { get<QAbstractButton>(button)->click(); }
    // Reads the first emission only. Something must have been sent before, as first() on an empty
    // spy is out of range, and a second sending from the same form would not be seen here.
    QJsonObject data() const { return sent.first().at(0).toJsonObject(); }
    QString name() const { return sent.first().at(1).toString(); }
    QString kind() const { return sent.first().at(2).toString(); }
};

} // namespace

// Qt Test runs each private slot as a test and each row of a _data slot as a run of its own.
// Within a test the form is often used for several steps, so the order of the clicks matters
// there, but no test depends on another.
class TestStaffelSendung : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and again before each data row, so rows are kept apart from one
    // another as well.
    void init() { TestHome::reset(); }

    // Checks the form before any input. Later tests build on these starting values: 20 minutes
    // give the 1200 seconds of immediateNow, 30 seconds the end of the copy, and 7 days the end in
    // staggeredDefaultsPass.
    void formAfterSetup()
    {
        const FixedClock clock(kTen);
        Staffel s;
        QCOMPARE(s.widget.count(), 5);
        // The last page is in front, so the other tests press buttons on pages that are not
        // showing. That works because click() needs an enabled button, not a visible one.
        QCOMPARE(s.widget.currentIndex(), 4);
        QCOMPARE(s.widget.tabText(4), QStringLiteral("Send to mobile"));
        QCOMPARE(s.widget.windowTitle(), QStringLiteral("Select broadcast type..."));
        QCOMPARE(s.get<QSpinBox>("spinBox_sofortSendungMinuten")->value(), 20);
        QCOMPARE(s.get<QSpinBox>("spinBox_copySeconds")->value(), 30);
        QCOMPARE(s.get<QSpinBox>("spinBox_days_Staffel")->value(), 7);
        QCOMPARE(s.get<QSpinBox>("spinBox_intenitaetStaffel")->minimum(), 1);
        // The loop shares one check, so the button's name is passed along as the failure text.
        for (const char *start : {"pushButton_sendSofortSenden", "pushButton_sendStaffelSendung",
                                  "pushButton_startDauerSendung", "pushButton_start_copyRemedies"})
            QVERIFY2(s.get<QPushButton>(start)->isDefault(), start);

        // Suggested names without a client end with the time, not in "_"; the copy name carries
        // no client.
        QCOMPARE(s.get<QLineEdit>("lineEdit_nameBroadcastDirekt")->text(), QStringLiteral("Sofort-Sendung_01_03_2025_10_00"));
        QCOMPARE(s.get<QLineEdit>("lineEdit_nameSendungStaffel")->text(), QStringLiteral("Staffel-Sendung_01_03_2025_10_00"));
        QCOMPARE(s.get<QLineEdit>("lineEdit_nameDauersendung")->text(), QStringLiteral("Dauer-Sendung_01_03_2025_10_00"));
        QCOMPARE(s.get<QLineEdit>("lineEdit_nameCopy")->text(), QStringLiteral("Kopie_01_03_2025_10_00"));

        // The mobile page: a code in Arial 18 with wide letters, the note with an empty client.
        QLabel *code = s.get<QLabel>("label_showCode");
        // Only the length of the code is compared, not its letters.
        QCOMPARE(code->text().size(), 10);
        QCOMPARE(code->font().family(), QStringLiteral("Arial"));
        QCOMPARE(code->font().pointSize(), 18);
        QCOMPARE(code->font().letterSpacingType(), QFont::AbsoluteSpacing);
        QCOMPARE(code->font().letterSpacing(), 7.0);
        QCOMPARE(s.get<QPlainTextEdit>("plainTextEdit")->toPlainText(),
                 QStringLiteral("Sendung an Mobilger\u00e4t \n01.03.2025 10:00Uhr \n, "));

        // The staggered start follows the clock; its end lies seven calendar days later.
        QCOMPARE(s.get<QDateTimeEdit>("dateTimeEdit_Staffel")->dateTime(), kTen);
        // addDays steps through the calendar, so the end keeps the time of day, 8 March at 10:00,
        // even where a clock change falls in between; adding 7 * 86400 seconds would not.
        QCOMPARE(s.get<QDateTimeEdit>("dateTimeEdit_end_Staffel")->dateTime(), kTen.addDays(7));
        // The later start is proposed one hour ahead, at 11:00, but its field stays locked while
        // "Now" is ticked.
        QCOMPARE(s.get<QDateTimeEdit>("dateTimeEdit_Staffel_2")->dateTime(), kTen.addSecs(3600));
        QVERIFY(!s.get<QDateTimeEdit>("dateTimeEdit_Staffel_2")->isEnabled());
        QVERIFY(!s.get<QDateTimeEdit>("dateTimeEdit")->isEnabled());
    }

    // A client reported later changes neither the names nor the note.
    void clientReportedLaterChangesNothing()
    {
        const FixedClock clock(kTen);
        Staffel s;
        KlientStruct klient;
        klient.vorname = QStringLiteral("Anna");
        klient.nachname = QStringLiteral("Berg");
        // Only a client handed over this way is known to the form. The names were made without one
        // at set-up and must stay as they are.
        s.widget.onKlientAktuellUpdated(klient);
        QCOMPARE(s.get<QLineEdit>("lineEdit_nameDauersendung")->text(), QStringLiteral("Dauer-Sendung_01_03_2025_10_00"));
        QVERIFY(s.get<QPlainTextEdit>("plainTextEdit")->toPlainText().endsWith(QLatin1String("\n, ")));
        // Filling the mobile page anew brings the client in, which shows that the report was kept
        // although nothing visible changed.
        s.widget.set_UI_mobilBroadcast();
        QVERIFY(s.get<QPlainTextEdit>("plainTextEdit")->toPlainText().endsWith(QLatin1String("\nBerg, Anna")));
    }

    // A sending "now" starts five seconds after the click: 10:00:00 gives 10:00:05, and 23:59:58
    // gives 00:00:03 on the next day, so the date has to roll over together with the time.
    void immediateNow_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("start");
        QTest::newRow("ten o'clock") << kTen << QDateTime(QDate(2025, 3, 1), QTime(10, 0, 5));
        QTest::newRow("over midnight") << QDateTime(QDate(2025, 3, 1), QTime(23, 59, 58))
                                       << QDateTime(QDate(2025, 3, 2), QTime(0, 0, 3));
    }

    // Compares the whole JSON object, so a key that is missing, added or of another type fails as
    // well. The types differ on purpose: durationSeconds is a number, while intensitaet is a
    // string.
    void immediateNow()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, start);
        const FixedClock clock(now);
        Staffel s;
        s.click("pushButton_sendSofortSenden");
        QCOMPARE(s.sent.count(), 1);
        QJsonObject expected;
        expected.insert(QStringLiteral("startSendung"), text(start));
        // The 20 minutes count from the delayed start, not from the click: 10:00:05 leads to
        // 10:20:05.
        expected.insert(QStringLiteral("endeSendung"), text(start.addSecs(1200)));
        expected.insert(QStringLiteral("durationSeconds"), 1200);
        // Read from the field, because the suggested name contains the time of the row and differs
        // between the two rows.
        expected.insert(QStringLiteral("nameSendung"), s.get<QLineEdit>("lineEdit_nameBroadcastDirekt")->text());
        expected.insert(QStringLiteral("typ"), QStringLiteral("Sofort-Sendung"));
        expected.insert(QStringLiteral("now"), true);
        expected.insert(QStringLiteral("later"), false);
        expected.insert(QStringLiteral("zeitErstellungSendung"), text(now));
        expected.insert(QStringLiteral("intensitaet"), QStringLiteral("100"));
        expected.insert(QStringLiteral("startSendungMoment"), moment(start));
        expected.insert(QStringLiteral("endeSendungMoment"), moment(start.addSecs(1200)));
        expected.insert(QStringLiteral("zeitErstellungSendungMoment"), moment(now));
        QCOMPARE(s.data(), expected);
        QCOMPARE(s.kind(), QStringLiteral("Sofort-Sendung"));
        QCOMPARE(s.name(), expected.value(QStringLiteral("nameSendung")).toString());
        QVERIFY(!s.widget.isVisible());
    }

    // One form goes through both cases: the refused start must leave it usable, and the corrected
    // start then passes.
    void immediateLater()
    {
        FixedClock clock(kTen);
        Staffel s;
        QDateTimeEdit *edit = s.get<QDateTimeEdit>("dateTimeEdit");
        s.click("checkBox_later");
        QVERIFY(!s.get<QCheckBox>("checkBox_now")->isChecked());
        QVERIFY(edit->isEnabled());

        // A minute ago: refused, and the field shows the present again.
        edit->setDateTime(kTen.addSecs(-60));
        // Moves the clock so that the refreshed field can be told from its value at set-up: it has
        // to show 10:00:07, not 10:00:00.
        clock.advanceSecs(7);
        {
            // The block ends the scripted prompt before the second click, which is expected to
            // pass without a message.
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Start is in the past."));
            s.click("pushButton_sendSofortSenden");
        }
        QCOMPARE(s.sent.count(), 0);
        QCOMPARE(edit->dateTime(), clock.now());

        const QDateTime start(QDate(2025, 3, 1), QTime(12, 30));
        edit->setDateTime(start);
        // One hour plus the 20 minutes still standing from set-up make 3600 + 1200 seconds, so
        // 12:30 leads to 13:50. A chosen start is sent exactly as entered, without the five
        // seconds of "now".
        s.get<QSpinBox>("spinBox_sofortSendungStunden")->setValue(1);
        s.click("pushButton_sendSofortSenden");
        QCOMPARE(s.sent.count(), 1);
        QCOMPARE(s.data().value(QStringLiteral("startSendung")).toString(), text(start));
        QCOMPARE(s.data().value(QStringLiteral("endeSendung")).toString(), text(start.addSecs(3600 + 1200)));
        QCOMPARE(s.data().value(QStringLiteral("later")).toBool(), true);
        QCOMPARE(s.data().value(QStringLiteral("now")).toBool(), false);
    }

    // Each block builds its own form, so the count of zero belongs to its own click alone.
    void immediateRefusals()
    {
        const FixedClock clock(kTen);
        {
            Staffel s;
            s.get<QSpinBox>("spinBox_sofortSendungMinuten")->setValue(0);
            s.get<QLineEdit>("lineEdit_nameBroadcastDirekt")->clear();  // the duration is checked first
            // Two inputs are wrong but only one message is announced: the checks stop at the first
            // refusal.
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Duration of broadcast is zero."));
            s.click("pushButton_sendSofortSenden");
            QCOMPARE(s.sent.count(), 0);
            QVERIFY(s.widget.isVisible());
        }
        {
            Staffel s;
            s.get<QLineEdit>("lineEdit_nameBroadcastDirekt")->clear();
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Please give a name."));
            s.click("pushButton_sendSofortSenden");
            QCOMPARE(s.sent.count(), 0);
        }
    }

    // Sends the form untouched. The start is the clock's time itself, without the five seconds of
    // the immediate page, and the end follows seven calendar days later.
    void staggeredDefaultsPass()
    {
        const FixedClock clock(kTen);
        Staffel s;
        s.click("pushButton_sendStaffelSendung");
        QCOMPARE(s.sent.count(), 1);
        QCOMPARE(s.kind(), QStringLiteral("Staffel-Sendung"));
        const QJsonObject data = s.data();
        QCOMPARE(data.value(QStringLiteral("startSendung")).toString(), text(kTen));
        QCOMPARE(data.value(QStringLiteral("endeSendung")).toString(), text(kTen.addDays(7)));
        QCOMPARE(data.value(QStringLiteral("checkBox_daylyBroadcast")).toBool(), true);
        QCOMPARE(data.value(QStringLiteral("checkBox_24Stunden")).toBool(), true);
        // The daily window is part of the data even while "24 hours" is ticked, and then begins at
        // midnight.
        QCOMPARE(data.value(QStringLiteral("taeglicheZeit_von")).toString(), QStringLiteral("00:00:00"));
        QCOMPARE(data.value(QStringLiteral("intensitaet")).toString(), QStringLiteral("100"));
        QCOMPARE(data.value(QStringLiteral("typ")).toString(), QStringLiteral("Staffel-Sendung"));
        // The moments beside the creation, the start and the end.
        QCOMPARE(data.keys().size(), 22);
        QCOMPARE(data.value(QStringLiteral("startSendungMoment")).toString(), moment(kTen));
        QVERIFY(!s.widget.isVisible());
    }

    // Each row describes one way to fill the form together with the one message it must bring, or
    // none. Apart from the fault under test a row is valid, so the message can be traced to a
    // single rule.
    void staggeredChecks_data()
    {
        QTest::addColumn<bool>("later");
        QTest::addColumn<int>("laterAhead");     // seconds from now to the later start
        QTest::addColumn<QList<int>>("duration");  // years, days, hours, minutes
        QTest::addColumn<QTime>("from");         // invalid: "24hours" stays ticked
        QTest::addColumn<QTime>("to");
        QTest::addColumn<int>("clockMoves");     // seconds the clock moves on before the start
        QTest::addColumn<QString>("message");    // empty: passes

        const QList<int> oneMinute{0, 0, 0, 1};
        // The duration is long enough here, so only the start can fail. A start 5 seconds ahead is
        // still refused while the next row's 15 seconds pass, so the limit lies between the two.
        QTest::newRow("later 5 s ahead") << true << 5 << oneMinute << QTime() << QTime() << 0
                                         << "Start is in the past.";
        QTest::newRow("later 15 s ahead, 1 minute") << true << 15 << oneMinute << QTime() << QTime() << 0 << "";
        QTest::newRow("all zero") << false << 0 << QList<int>{0, 0, 0, 0} << QTime() << QTime() << 0 << "Time is zero. ";
        // The end stands at 10:01:00 when the clock jumps five seconds, which leaves 55 seconds,
        // fewer than the 60 the message names.
        QTest::newRow("end under a minute away") << false << 0 << oneMinute << QTime() << QTime() << 5
                                                 << "Time is too short. Should be >60s. ";
        // Midnight is a valid QTime and differs from the invalid QTime() that leaves the daily
        // window alone, so this row does reach the check of the window's length.
        QTest::newRow("daily 00:00 to 00:00") << false << 0 << QList<int>{0, 7, 0, 0} << QTime(0, 0) << QTime(0, 0)
                                              << 0 << "Daily duration is zero.";
        // A window may not run over midnight: 14:00 to 09:00 is refused instead of being read as
        // ending the next morning.
        QTest::newRow("daily 14:00 to 09:00") << false << 0 << QList<int>{0, 7, 0, 0} << QTime(14, 0) << QTime(9, 0)
                                              << 0 << "Daily durations end is before start.";
        // Mixes the units: from 1 March 2025 10:00, one year, two hours and thirty minutes lead to
        // 1 March 2026 12:30.
        QTest::newRow("daily 09:00 to 14:00") << false << 0 << QList<int>{1, 0, 2, 30} << QTime(9, 0) << QTime(14, 0)
                                              << 0 << "";
    }

    // Fills the form as the row says, moves the clock, sends, and then checks either the refusal
    // or the start, end and daily window sent.
    void staggeredChecks()
    {
        QFETCH(bool, later);
        QFETCH(int, laterAhead);
        QFETCH(QList<int>, duration);
        QFETCH(QTime, from);
        QFETCH(QTime, to);
        QFETCH(int, clockMoves);
        QFETCH(QString, message);
        FixedClock clock(kTen);
        Staffel s;
        const QDateTime start = later ? kTen.addSecs(laterAhead) : kTen;
        if (later) {
            s.click("checkBox_later_Staffel");
            QVERIFY(!s.get<QCheckBox>("checkBox_now_Staffel")->isChecked());
            QVERIFY(s.get<QDateTimeEdit>("dateTimeEdit_Staffel_2")->isEnabled());
            s.get<QDateTimeEdit>("dateTimeEdit_Staffel_2")->setDateTime(start);
        }
        const char *boxes[] = {"spinBox_years_Staffel", "spinBox_days_Staffel", "spinBox_hours_Staffel",
                               "spinBox_minutes_Staffel"};
        // The names in boxes follow the order of the values in duration. All four boxes are set,
        // zeros included, because the seven days from set-up would otherwise be added: {0, 0, 0,
        // 1} has to mean one minute.
        for (int i = 0; i < 4; ++i)
            s.get<QSpinBox>(boxes[i])->setValue(duration.at(i));
        if (from.isValid()) {
            s.click("checkBox_taeglicherZeitraum_Staffel");
            QVERIFY(!s.get<QCheckBox>("checkBox_24Stunden_Staffel")->isChecked());
            s.get<QTimeEdit>("timeEdit_taeglicheDauer_von_Staffel")->setTime(from);
            s.get<QTimeEdit>("timeEdit_taeglicheDauer_bis_Staffel")->setTime(to);
        }
        // Moved only after the fields are filled, so the row tests the time left at the click and
        // not the time left at entry.
        clock.advanceSecs(clockMoves);
        {
            ScriptedPrompts prompts;
            if (!message.isEmpty())
                prompts.expectMessage(message);
            s.click("pushButton_sendStaffelSendung");
        }
        if (!message.isEmpty()) {
            QCOMPARE(s.sent.count(), 0);
            QVERIFY(s.widget.isVisible());
            // A refused row has sent nothing, so data() below would have nothing to read.
            return;
        }
        QCOMPARE(s.sent.count(), 1);
        // Years and days are calendar steps; only hours and minutes become seconds. {1, 0, 2, 30}
        // adds one year and then 9000 seconds.
        const QDateTime end = start.addYears(duration.at(0)).addDays(duration.at(1)).addSecs(
            duration.at(2) * 3600 + duration.at(3) * 60);
        QCOMPARE(s.data().value(QStringLiteral("startSendung")).toString(), text(start));
        QCOMPARE(s.data().value(QStringLiteral("endeSendung")).toString(), text(end));
        if (from.isValid()) {
            QCOMPARE(s.data().value(QStringLiteral("checkBox_taeglicherZeitraum")).toBool(), true);
            // The text form of a QTime includes the seconds, so 09:00 is expected as 09:00:00.
            QCOMPARE(s.data().value(QStringLiteral("taeglicheZeit_von")).toString(), from.toString(Qt::TextDate));
            QCOMPARE(s.data().value(QStringLiteral("taeglicheZeit_bis")).toString(), to.toString(Qt::TextDate));
        }
    }

    // Exactly one start option is ticked, and the date field of the ticked one can be edited,
    // whichever box was clicked.
    void startOptionsPair()
    {
        const FixedClock clock(kTen);
        Staffel s;
        QCheckBox *now = s.get<QCheckBox>("checkBox_now_Staffel");
        QCheckBox *later = s.get<QCheckBox>("checkBox_later_Staffel");
        QDateTimeEdit *nowField = s.get<QDateTimeEdit>("dateTimeEdit_Staffel");
        QDateTimeEdit *laterField = s.get<QDateTimeEdit>("dateTimeEdit_Staffel_2");
        QDateTimeEdit *end = s.get<QDateTimeEdit>("dateTimeEdit_end_Staffel");
        // Four digits: "Now" ticked, "Later" ticked, field of "Now" enabled, field of "Later"
        // enabled. 1010 is "Now" and 0101 is "Later"; 1001 would mean that a box and its field are
        // out of step.
        auto state = [&] {
            return QStringLiteral("%1%2%3%4").arg(int(now->isChecked())).arg(int(later->isChecked()))
                .arg(int(nowField->isEnabled())).arg(int(laterField->isEnabled()));
        };
        QCOMPARE(state(), QStringLiteral("1010"));
        later->click();
        QCOMPARE(state(), QStringLiteral("0101"));
        // The end is measured from the start in force. "Later" stands at 11:00, so the end moves
        // to 11:00 a week on and returns to 10:00 with "Now".
        QCOMPARE(end->dateTime(), kTen.addSecs(3600).addDays(7));
        // This click unticks the box that is on. The other one has to take over, or the form would
        // be left without a start.
        later->click();
        QCOMPARE(state(), QStringLiteral("1010"));
        QCOMPARE(end->dateTime(), kTen.addDays(7));
        now->click();
        QCOMPARE(state(), QStringLiteral("0101"));
        now->click();
        QCOMPARE(state(), QStringLiteral("1010"));

        QCheckBox *immediateNow = s.get<QCheckBox>("checkBox_now");
        // The other two pairs are tested with the same awkward case, a click on the box that is
        // already ticked.
        immediateNow->click();
        QVERIFY(s.get<QCheckBox>("checkBox_later")->isChecked());
        QVERIFY(s.get<QDateTimeEdit>("dateTimeEdit")->isEnabled());
        QCheckBox *allDay = s.get<QCheckBox>("checkBox_24Stunden_Staffel");
        allDay->click();
        QVERIFY(s.get<QCheckBox>("checkBox_taeglicherZeitraum_Staffel")->isChecked());
    }

    // The start field of "Now" and the end follow the clock once a second.
    void staggeredFollowsTheClock()
    {
        FixedClock clock(kTen);
        Staffel s;
        clock.advanceSecs(3600);
        // Moving the test clock changes no field by itself. The macro runs the event loop until
        // the form's own timer has read the new time; the long limit only ends a hang.
        QTRY_COMPARE_WITH_TIMEOUT(s.get<QDateTimeEdit>("dateTimeEdit_Staffel")->dateTime(), kTen.addSecs(3600), 120000);
        // Compared without a wait of its own, so the end has to be brought up to date together
        // with the start.
        QCOMPARE(s.get<QDateTimeEdit>("dateTimeEdit_end_Staffel")->dateTime(), kTen.addSecs(3600).addDays(7));
    }

    // Walks one form through the ties between "Dayly broadcast", "Selected days" and the seven
    // weekday boxes. Each step starts from the state the step before has left, so steps cannot be
    // moved or dropped singly.
    void dayRules()
    {
        const FixedClock clock(kTen);
        Staffel s;
        QCheckBox *daily = s.get<QCheckBox>("checkBox_daylyBroadcast_Staffel");
        QCheckBox *selected = s.get<QCheckBox>("checkBox_selectedDays_Staffel");
        // Monday comes first and Sunday last, so an index here is also the position in the pattern
        // of ticked(): days.at(2) is Wednesday, the third character.
        const QList<QCheckBox *> days{s.get<QCheckBox>("checkBox_Mo_Staffel"), s.get<QCheckBox>("checkBox_Di_Staffel"),
                                      s.get<QCheckBox>("checkBox_Mi_Staffel"), s.get<QCheckBox>("checkBox_Do_Staffel"),
                                      s.get<QCheckBox>("checkBox_Frei_Staffel"), s.get<QCheckBox>("checkBox_Sa_Staffel"),
                                      s.get<QCheckBox>("checkBox_So_Staffel")};
        // One character a day, x for ticked and a dot for unticked, so a single comparison also
        // shows days that should not have changed.
        auto ticked = [&] {
            QString pattern;
            for (QCheckBox *day : days)
                pattern += day->isChecked() ? QLatin1Char('x') : QLatin1Char('.');
            return pattern;
        };

        days.at(2)->click();  // Wednesday
        QVERIFY(selected->isChecked());
        QVERIFY(!daily->isChecked());
        QCOMPARE(ticked(), QStringLiteral("..x...."));
        // Unticks the only chosen day. With no day left the form falls back to daily instead of
        // keeping an empty selection.
        days.at(2)->click();
        QVERIFY(daily->isChecked());
        QVERIFY(!selected->isChecked());

        daily->click();  // unticks "Dayly broadcast": every weekday
        QVERIFY(!daily->isChecked());
        QVERIFY(selected->isChecked());
        QCOMPARE(ticked(), QStringLiteral("xxxxxxx"));
        // Friday goes and six days remain, which is still a selection, so "Selected days" stays
        // on.
        days.at(4)->click();
        QCOMPARE(ticked(), QStringLiteral("xxxx.xx"));
        QVERIFY(selected->isChecked());

        selected->click();  // unticks "Selected days": back to daily
        QVERIFY(daily->isChecked());
        QCOMPARE(ticked(), QStringLiteral("......."));
        // The way in from the other box: ticking "Selected days" while no day is chosen ticks all
        // seven, just as unticking "Dayly broadcast" does.
        selected->click();
        QVERIFY(!daily->isChecked());
        QCOMPARE(ticked(), QStringLiteral("xxxxxxx"));
        daily->click();
        QVERIFY(daily->isChecked());
        QVERIFY(!selected->isChecked());
        QCOMPARE(ticked(), QStringLiteral("......."));

        // Starts from daily with no day ticked, so these two clicks leave exactly Monday and
        // Sunday for the data to repeat.
        days.at(0)->click();
        days.at(6)->click();
        s.click("pushButton_sendStaffelSendung");
        const QJsonObject data = s.data();
        QCOMPARE(data.value(QStringLiteral("checkBox_selectedDays")).toBool(), true);
        QCOMPARE(data.value(QStringLiteral("checkBox_daylyBroadcast")).toBool(), false);
        // The keys in the data lack the ending _Staffel that the object names of the boxes carry.
        QCOMPARE(data.value(QStringLiteral("checkBox_Mo")).toBool(), true);
        QCOMPARE(data.value(QStringLiteral("checkBox_Mi")).toBool(), false);
        QCOMPARE(data.value(QStringLiteral("checkBox_So")).toBool(), true);
    }

    // Both pages send fewer keys than the 22 of a staggered sending. Comparing whole objects makes
    // sure that none of the others slips in.
    void continuousAndCopy()
    {
        const FixedClock clock(kTen);
        {
            Staffel s;
            // Set to 40 so that the string in the data can be traced to this page's own box.
            s.get<QSpinBox>("spinBox_intensitaetDirectSend_2")->setValue(40);
            s.click("pushButton_startDauerSendung");
            QCOMPARE(s.kind(), QStringLiteral("Dauer-Sendung"));
            QJsonObject expected;
            expected.insert(QStringLiteral("typ"), QStringLiteral("Dauer-Sendung"));
            // Taken from the second argument of the signal, so the name inside the data and the
            // name sent beside it have to agree.
            expected.insert(QStringLiteral("nameSendung"), s.name());
            // A continuous sending still carries an end, the fixed date 31 December 2900 at
            // midnight.
            expected.insert(QStringLiteral("endeSendung"), text(QDateTime(QDate(2900, 12, 31), QTime(0, 0))));
            expected.insert(QStringLiteral("zeitErstellungSendung"), text(kTen));
            expected.insert(QStringLiteral("intensitaet"), QStringLiteral("40"));
            expected.insert(QStringLiteral("startSendung"), text(kTen));
            // The moments beside the creation and the start; the end of a permanent sending
            // names none.
            expected.insert(QStringLiteral("startSendungMoment"), moment(kTen));
            expected.insert(QStringLiteral("zeitErstellungSendungMoment"), moment(kTen));
            QCOMPARE(s.data(), expected);
        }
        {
            Staffel s;
            s.click("pushButton_start_copyRemedies");
            QCOMPARE(s.kind(), QStringLiteral("Kopie"));
            QJsonObject expected;
            expected.insert(QStringLiteral("startSendung"), text(kTen));
            // The copy starts at the clock's own time and lasts the 30 seconds from set-up:
            // 10:00:00 to 10:00:30.
            expected.insert(QStringLiteral("endeSendung"), text(kTen.addSecs(30)));
            expected.insert(QStringLiteral("durationSeconds"), 30);
            expected.insert(QStringLiteral("typ"), QStringLiteral("Kopie"));
            expected.insert(QStringLiteral("nameSendung"), QStringLiteral("Kopie_01_03_2025_10_00"));
            expected.insert(QStringLiteral("zeitErstellungSendung"), text(kTen));
            expected.insert(QStringLiteral("intensitaet"), QStringLiteral("100"));
            // Builds the keys startSendungMoment and zeitErstellungSendungMoment, which share one
            // value here; the end differs and is added by itself.
            for (const char *key : {"startSendung", "zeitErstellungSendung"})
                expected.insert(QLatin1String(key) + QStringLiteral("Moment"), moment(kTen));
            expected.insert(QStringLiteral("endeSendungMoment"), moment(kTen.addSecs(30)));
            QCOMPARE(s.data(), expected);
        }
    }

    // The immediate page is left out because immediateRefusals already covers its empty name.
    void emptyNamesAreRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("button");
        QTest::newRow("staggered") << "lineEdit_nameSendungStaffel" << "pushButton_sendStaffelSendung";
        QTest::newRow("continuous") << "lineEdit_nameDauersendung" << "pushButton_startDauerSendung";
        QTest::newRow("copy") << "lineEdit_nameCopy" << "pushButton_start_copyRemedies";
    }

    void emptyNamesAreRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, button);
        const FixedClock clock(kTen);
        Staffel s;
        // The temporary byte array lives until the end of this statement, so the pointer is valid
        // during the lookup. Kept in a variable first, the pointer would dangle.
        s.get<QLineEdit>(field.toLatin1().constData())->clear();
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Please give a name."));
        s.click(button.toLatin1().constData());
        QCOMPARE(s.sent.count(), 0);
        QVERIFY(s.widget.isVisible());
    }

    void germanTexts()
    {
        const FixedClock clock(kTen);
        QTranslator german;
        // Despite its ending _en this resource holds the German texts, as the checks below show. A
        // failed load leaves the test before anything is installed.
        QVERIFY(german.load(QStringLiteral(":/qivo_en.qm")));
        QCoreApplication::installTranslator(&german);
        {
            // The form is built while the translator is installed and is gone before it is
            // removed. Installing hands over no ownership: the translator is a local and must
            // outlive its use here.
            Staffel s;
            QCOMPARE(s.widget.tabText(0), QStringLiteral("Sofort-Sendung "));
            QCOMPARE(s.widget.tabText(4), QStringLiteral("Senden an Mobilfunkger\u00e4t"));
            QCOMPARE(s.get<QCheckBox>("checkBox_now")->text(), QStringLiteral("Jetzt sofort"));
            QCOMPARE(s.get<QCheckBox>("checkBox_Di_Staffel")->text(), QStringLiteral("Di"));
            s.get<QLineEdit>("lineEdit_nameCopy")->clear();
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Bitte einen Namen eingeben."));
            s.click("pushButton_start_copyRemedies");
        }
        QCoreApplication::removeTranslator(&german);
    }

    // No clock is pinned, since no time is compared. Each button gets a new form because the click
    // closes it.
    void cancelButtonsClose()
    {
        // pushButton_contBroadcast has to close without sending too, whatever its name suggests;
        // the continuous sending is started by pushButton_startDauerSendung.
        for (const char *cancel : {"pushButton_cancelSofortSenden", "pushButton_cancelStaffelSendung",
                                   "pushButton_contBroadcast", "pushButton_cancelCopyRemedies", "pushButton_cancel"}) {
            Staffel s;
            s.click(cancel);
            QVERIFY2(!s.widget.isVisible(), cancel);
            QCOMPARE(s.sent.count(), 0);
        }
    }
};

// The class with Q_OBJECT stands in a .cpp, so the output of moc has to be included after it;
// without that its meta-object would be missing at link time.
QIVO_TEST_MAIN(TestStaffelSendung)
#include "tst_staffelsendung.moc"
