// The configuration and send-list tabs of the sending window and its reactions: the send-kind
// pages as the form builds them, the now/later pairs and the clock, the column layout and the
// paging of the send list, the installation and copy popups, the buttons of a send-list row,
// and the time chooser.
#include "FixedClock.h"
#include "LegibilityCheck.h"
#include "ScriptedPrompts.h"
#include "SendenFixture.h"
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "sending/Senden.h"
#include "sending/TimeChooserSend.h"
#include "sending/core/ConsoleProgressBar.h"
#include "sending/core/SendungJson.h"
#include "ui_Senden.h"
#include "widgets/ClickableLabel.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTimeEdit>
#include <QSignalSpy>
#include <QTranslator>

#include <functional>
#include <memory>

using namespace SendenFixture;

namespace {

// Many literals below are worked out from this moment, a Friday: "14_03_2025__09-26" in default
// names, "Freitag" in the previews, "09:26:45" as the end of a 45 second copy. Changing it means
// changing those texts too.
const QDateTime kMorning(QDate(2025, 3, 14), QTime(9, 26));

// The default names carry this client as last name, then first name, so tests that call
// setKlientAktuell(erika()) expect names ending in "_Muster_Erika".
KlientStruct erika()
{
    KlientStruct client;
    client.nummer = 1;
    client.vorname = QStringLiteral("Erika");
    client.nachname = QStringLiteral("Muster");
    return client;
}

// The sending's name is used unchanged as the file name, so "K1" is looked for as "K1.json" in the
// folder of stored sendings.
QString storedPath(const QString &name)
{
    return AppPaths::folder(AppPaths::Folder::DestinationTargetFiles) + QLatin1Char('/') + name + QStringLiteral(".json");
}

// Puts a one-row sending straight into the folder of stored sendings, without going through the
// window. A window has to be created after the call to list the file on its first page. A failed
// QVERIFY in here leaves only this helper; the calling test goes on.
void writeSending(const QString &name, const QString &text)
{
    QJsonObject document =
        SendungJson::projectDocument(QJsonObject{{"zeile00000", QJsonObject{{"text", text}}}}, QJsonObject());
    // The name inside the document is kept equal to the file name, as the rows of the send list
    // are looked up by name.
    document.insert(QStringLiteral("sendeDaten"), QJsonObject{{"typ", "Sicherung"}, {"nameSendung", name}});
    QDir().mkpath(AppPaths::folder(AppPaths::Folder::DestinationTargetFiles));
    QFile file(storedPath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(document).toJson());
}

// Opens the settings file anew on each call and returns -1 when no width is stored for the column.
// That makes "nothing written yet" something a test can check, apart from any real width.
int storedWidth(int column)
{
    const QSettings settings(AppPaths::settingsFilePath(), QSettings::IniFormat);
    return settings.value(QStringLiteral("Senden/SendeTabelle/ColumnWidth_%1").arg(column), -1).toInt();
}

// Fires the clock's timeout by hand instead of waiting for the real timer. With the direct
// connection the call is made at once, so a test can compare the fields on the next line.
void tick(Senden *senden)
{
    QVERIFY(QMetaObject::invokeMethod(senden->clockTimer(), "timeout", Qt::DirectConnection));
}

// The percentage is found by its text, as the label has no name of its own to search for. Before
// the first step no text ends in "%", so the result is null; the copy popup is checked for exactly
// that.
QLabel *percentLabel(QProgressDialog *popup)
{
    for (QLabel *label : popup->findChildren<QLabel *>()) {
        if (label->text().endsWith(QLatin1Char('%')))
            return label;
    }
    return nullptr;
}

// Acts on the next time chooser as soon as it is shown.
class TimeChooserAnswer : public QObject
{
public:
    // The filter sits on the application because the chooser does not exist yet: it is created
    // inside giveMeAnDateTime(), which returns only after the chooser is answered. The answer
    // therefore has to be set up before that call.
    explicit TimeChooserAnswer(std::function<void(TimeChooserSend *)> action) : m_action(std::move(action))
    {
        qApp->installEventFilter(this);
    }
    ~TimeChooserAnswer() override { qApp->removeEventFilter(this); }

protected:
    // Serves one chooser only. The action is put off to the next turn of the event loop so that
    // the show event is finished before the boxes are set and the window closes. The timer is
    // bound to the chooser and the pointer is guarded, so nothing runs on a chooser already
    // destroyed. Returning false lets every event travel on as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *chooser = qobject_cast<TimeChooserSend *>(watched);
        if (chooser && event->type() == QEvent::Show && m_action) {
            QPointer<TimeChooserSend> guarded(chooser);
            QTimer::singleShot(0, chooser, [guarded, action = std::move(m_action)] {
                if (guarded)
                    action(guarded);
            });
            // A std::function that was moved from is not guaranteed to be empty, so it is cleared
            // explicitly; otherwise a second show event could pass the check above.
            m_action = nullptr;
        }
        return false;
    }

private:
    std::function<void(TimeChooserSend *)> m_action;
};

// Every daily range has one "fromTime" field, and that field's parent is taken as the row. The
// list follows the order of the child widgets, with the first range at index 0. A removed row is
// still found until its widget is really gone, so checks after a removal have to wait.
QList<QWidget *> rangeRows(Ui_Senden *form)
{
    QList<QWidget *> rows;
    for (QTimeEdit *from : form->widget_staffelTimeRangesHost->findChildren<QTimeEdit *>(QStringLiteral("fromTime")))
        rows << from->parentWidget();
    return rows;
}

// The two ends are set one after the other, so handlers can see the new start together with the
// old end for a moment. Check the page only after both are set.
void setRange(QWidget *row, QTime from, QTime to)
{
    row->findChild<QTimeEdit *>(QStringLiteral("fromTime"))->setTime(from);
    row->findChild<QTimeEdit *>(QStringLiteral("toTime"))->setTime(to);
}

// Asks isHidden() and not isVisible(): the window is not shown in the test that uses this, and
// then isVisible() would be false for every hint. Both the hint's state and its exact wording have
// to fit.
bool overlapShown(QWidget *row)
{
    const QLabel *hint = row->findChild<QLabel *>(QStringLiteral("overlapHint"));
    return !hint->isHidden() && hint->text() == QStringLiteral("\u00dcberschneidung mit anderem Bereich.");
}

QString dayText(const QDate &date)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(date, QStringLiteral("dddd, dd. MMMM yyyy"));
}

} // namespace

// Each test, and each row of a data-driven test, runs on a window of its own in a freshly reset
// home, so no stored sending or column width passes from one to the next.
class TestSendenPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<Senden> senden;
    // Borrowed from the window and not owned; it is valid only between init() and cleanup().
    Ui_Senden *form = nullptr;

private slots:
    // The home is reset before the window is built, as a new window already reads stored column
    // widths and sendings. This window is built under the real clock: a test that fixes the clock
    // afterwards needs a tick() to bring the fields in line.
    void init()
    {
        TestHome::reset();
        senden = std::make_unique<Senden>();
        form = senden->form();
    }

    // Destroys the window while the application still runs. The form pointer is stale from here
    // until the next init().
    void cleanup() { senden.reset(); }

    // The send-kind pages and the send list as the form builds them.
    void formOfTheTabs()
    {
        for (QToolButton *button : {form->toolButton_immediate, form->toolButton_staggered, form->toolButton_continous,
                                    form->toolButton_sendMobile}) {
            // Auto-exclusive buttons exclude each other only among siblings, so the common parent
            // checked next is part of the rule that one send kind is chosen at a time.
            QVERIFY(button->isCheckable() && button->autoExclusive());
            QCOMPARE(button->parentWidget(), form->widget_6);
        }
        struct Range
        {
            QSpinBox *box;
            int maximum;
        };
        for (const Range &range : {Range{form->spinBox_sofortSendungTage, 10000}, Range{form->spinBox_sofortSendungStunden, 10000},
                                   Range{form->spinBox_sofortSendungMinuten, 10000}, Range{form->spinBox_intensitaetDirectSend, 100},
                                   Range{form->spinBox_copySeconds, 10000}, Range{form->spinBox_years_Staffel, 10000},
                                   Range{form->spinBox_months_Staffel, 10000}, Range{form->spinBox_weeks_Staffel, 10000},
                                   Range{form->spinBox_days_Staffel, 10000}}) {
            // All of these boxes start at 0. The intensity alone ends at 100; the durations go up
            // to 10000.
            QCOMPARE(range.box->minimum(), 0);
            QCOMPARE(range.box->maximum(), range.maximum);
        }
        // The copy page keeps its fixed positions: its containers are in no layout.
        QVERIFY(!form->stackedWidget_SendeArtenPage4_copy->layout());
        QCOMPARE(form->layoutWidget_17->geometry(), QRect(240, 90, 267, 34));
        QVERIFY(form->pushButton_start_copyRemedies->isDefault());
        // The staggered start fields and the list of daily ranges.
        QVERIFY(form->dateTimeEdit_Staffel->isReadOnly());
        QCOMPARE(form->dateTimeEdit_Staffel->buttonSymbols(), QAbstractSpinBox::NoButtons);
        QVERIFY(form->dateTimeEdit_Staffel_2->calendarPopup());
        QCOMPARE(form->scrollArea_staffelTimeRanges->maximumHeight(), 140);
        // The send list: whole single rows, no sorting, the list above the monitor 5 : 1.
        QTableWidget *list = form->tableWidget_sendeTabelle;
        QVERIFY(list->verticalHeader()->isHidden());
        QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(!list->isSortingEnabled());
        QVERIFY(!list->horizontalHeader()->isSortIndicatorShown());
        QCOMPARE(form->verticalLayout_6->stretch(1), 5);
        QCOMPARE(form->verticalLayout_6->stretch(2), 1);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(form->horizontalLayout_4->stretch(i), 1);

        // Texts typed in German into the form read the same in both languages.
        const auto germanTexts = [](Ui_Senden *f) {
            // Takes the form as a parameter so that the same texts can be read from the window of
            // init() and from the translated one.
            return QStringList{f->label_sofortEndCaption->text(), f->checkBox_now_Staffel->text(), f->label_20->text(),
                               f->label_7->text(), f->label_24_staffel->text(), f->pushButton_staffelAddTimeRange->text(),
                               f->pushButton_staffelRemoveTimeRange->text()};
        };
        const QStringList expected{"Ende", "Heute", "2.  Gesamt-Dauer", "3.  T\u00e4gliche Dauer", "4.  Name der Sendung",
                                   "Bereich hinzuf\u00fcgen", "Bereich entfernen"};
        QCOMPARE(germanTexts(form), expected);
        QTranslator german;
        // Whatever the file name suggests, this translation is expected to deliver German: the
        // last two checks look for "Sofort-Sendung " and "Tage" in a window built with it.
        QVERIFY(german.load(QStringLiteral(":/qivo_en.qm")));
        QCoreApplication::installTranslator(&german);
        // Built after the translator is installed, so that its form takes its texts through the
        // translation from the start.
        Senden translated;
        QCOMPARE(germanTexts(translated.form()), expected);
        QCOMPARE(translated.form()->toolButton_immediate->text(), QStringLiteral("Sofort-Sendung "));
        QCOMPARE(translated.form()->label_22_staffel->text(), QStringLiteral("Tage"));
        QCoreApplication::removeTranslator(&german);
    }

    // The now/later pairs stay a choice of one, and the clock moves only the fields of "now".
    void nowLaterAndTheClock()
    {
        // The window of init() was built before the clock was fixed, so its fields still hold real
        // time. The tick that follows moves them to kMorning.
        FixedClock clock(kMorning);
        tick(senden.get());
        QCOMPARE(form->dateTimeEdit->date(), kMorning.date());
        QCOMPARE(form->timeEdit_sofortLater->time(), kMorning.time());

        form->checkBox_later->click();
        QVERIFY(form->checkBox_later->isChecked() && !form->checkBox_now->isChecked());
        QVERIFY(form->dateTimeEdit->isEnabled() && form->timeEdit_sofortLater->isEnabled());
        form->checkBox_later->click();  // the ticked box stays ticked
        QVERIFY(form->checkBox_later->isChecked() && !form->checkBox_now->isChecked());

        form->dateTimeEdit_Staffel_2->setTime(QTime(10, 30));
        form->checkBox_later_Staffel->click();
        QVERIFY(!form->dateTimeEdit_Staffel->isEnabled() && form->dateTimeEdit_Staffel_2->isEnabled());
        // After the switch the field shows tomorrow by the fixed clock, 15 March, together with
        // the 10:30 set before the click.
        QCOMPARE(form->dateTimeEdit_Staffel_2->dateTime(), QDateTime(kMorning.date().addDays(1), QTime(10, 30)));

        // A day later: "later" keeps its fields; the staggered start of "today" follows the clock.
        clock.advanceSecs(26 * 3600);
        // The clock now reads 15 March, 11:26. As 26 hours change both the day and the time of
        // day, a "later" field that wrongly followed would be caught by either comparison.
        tick(senden.get());
        QCOMPARE(form->dateTimeEdit->date(), kMorning.date());
        QCOMPARE(form->timeEdit_sofortLater->time(), kMorning.time());
        QCOMPARE(form->dateTimeEdit_Staffel->date(), clock.now().date());

        form->checkBox_now_Staffel->click();
        QVERIFY(form->dateTimeEdit_Staffel->isEnabled() && !form->dateTimeEdit_Staffel_2->isEnabled());
        // Going back to "today" only disables the later field. Its date and time are kept for the
        // next time the user picks it.
        QCOMPARE(form->dateTimeEdit_Staffel_2->dateTime(), QDateTime(kMorning.date().addDays(1), QTime(10, 30)));
        form->checkBox_now->click();
        tick(senden.get());
        // The immediate date had stayed on 14 March while "later" was ticked; with "now" ticked
        // again, the tick brings it to 15 March.
        QCOMPARE(form->dateTimeEdit->date(), clock.now().date());
        QVERIFY(!form->dateTimeEdit->isEnabled());
    }

    // The pages show the current date from the start, before the clock first ticks.
    void datesBeforeTheFirstTick()
    {
        // Here the clock is fixed before the window is built, the reverse of the test above, so
        // the right dates can only come from the construction itself.
        FixedClock clock(kMorning);
        Senden fresh;
        Ui_Senden *f = fresh.form();
        QCOMPARE(f->dateTimeEdit_Staffel->date(), kMorning.date());
        // The shown text is compared as well as the date value, using the field's own locale and
        // format, so that a field with the right value but an outdated display fails.
        QCOMPARE(f->dateTimeEdit_Staffel->text(),
                 f->dateTimeEdit_Staffel->locale().toString(kMorning.date(), f->dateTimeEdit_Staffel->displayFormat()));
        QCOMPARE(f->dateTimeEdit->date(), kMorning.date());
        QCOMPARE(f->timeEdit_sofortLater->time(), kMorning.time());
    }

    // Only the send list's tab asks for a column layout.
    void layoutUpdatesOnTheSendListTab()
    {
        // An update asked for while the window was built may still be waiting. It has to run out
        // first, or the check after the tab change could not tell the two apart.
        QTRY_VERIFY(!senden->isSendeTabelleLayoutUpdatePending());
        form->tabWidget_Senden->setCurrentWidget(form->tab_configuration);
        QVERIFY(!senden->isSendeTabelleLayoutUpdatePending());
        form->tabWidget_Senden->setCurrentWidget(form->tab_sendeTabelle_2);
        // Read directly after the tab change, before the event loop runs: the update is requested
        // at once but carried out later. That is why this check does not wait and the next one
        // does.
        QVERIFY(senden->isSendeTabelleLayoutUpdatePending());
        QTRY_VERIFY(!senden->isSendeTabelleLayoutUpdatePending());
        form->tabWidget_Senden->setCurrentWidget(form->tab_editor);
        QVERIFY(!senden->isSendeTabelleLayoutUpdatePending());
    }

    void smallHelpersOfTheSchedulingPages()
    {
        QCOMPARE(Senden::startEndText(QDateTime(QDate(2025, 3, 14), QTime(9, 26)), QLocale(QLocale::German, QLocale::Germany)),
                 QStringLiteral("Freitag,\n14. M\u00e4rz 2025,\n09:26 Uhr"));
        // The start is put into two fields, and both have to change without a signal. Handlers
        // told between the two steps would see a start made of the new date and the old time.
        QSignalSpy dates(form->dateTimeEdit, &QDateTimeEdit::dateChanged);
        QSignalSpy times(form->timeEdit_sofortLater, &QTimeEdit::timeChanged);
        senden->putSofortLaterStart(QDateTime(QDate(2031, 1, 2), QTime(7, 45)));
        QCOMPARE(form->dateTimeEdit->date(), QDate(2031, 1, 2));
        QCOMPARE(form->timeEdit_sofortLater->time(), QTime(7, 45));
        QCOMPARE(dates.size() + times.size(), 0);
        // Silence may last only for the call. A field left with blocked signals would no longer
        // report what the user changes.
        QVERIFY(!form->dateTimeEdit->signalsBlocked());
    }

    // A stored sending opens its popup; each step counts up to 96 % and the last one ends it and
    // refreshes the monitor, but only for the sending that is selected.
    void installationAndCopyPopups()
    {
        senden->setKlientAktuell(erika());
        // Mimics a stored sending of the given kind: it first adds one remedy row as content, then
        // calls the slot that files the sending and opens the popup. The kind alone decides which
        // popup appears: the copy popup for "Kopie", the field popup for staggered and permanent
        // sendings, none for an immediate one.
        const auto store = [this](const QString &name, const QString &typ) {
            senden->addBildTextRateRow(QStringLiteral("destination"), QPixmap(), QStringLiteral("Arnika"), {}, {});
            senden->slot_SendenGewaehltInStaffel(QJsonObject{{"typ", typ}, {"nameSendung", name}}, name, typ);
        };
        store(QStringLiteral("s1"), QStringLiteral("Staffel-Sendung"));
        QPointer<QProgressDialog> popup = senden->fieldLoadingPopup();
        QVERIFY(popup);
        QVERIFY(!senden->copyPopup());
        // Thirty steps at one per second make the popup last about half a minute. The tests set
        // the value by hand and call the step themselves so as not to wait for that.
        QCOMPARE(popup->maximum(), 30);
        QCOMPARE(popup->windowModality(), Qt::ApplicationModal);
        QVERIFY(senden->popupTimer()->isActive());
        QCOMPARE(senden->popupTimer()->interval(), 1000);

        QTableWidget *list = form->tableWidget_sendeTabelle;
        const int row = senden->findRowInSendeTabelle(QStringLiteral("s1"));
        QVERIFY(row >= 0);
        list->selectRow(row);
        QCOMPARE(form->tableWidget_destination_Tabelle->rowCount(), 1);
        // Selecting the row had filled the monitor with the sending's one remedy. Emptying it here
        // means that a row found after the last step proves the refresh.
        form->tableWidget_destination_Tabelle->setRowCount(0);

        // The step raises the value first and then shows it: 14 becomes 15, and 15 of 30 is 50 %.
        popup->setValue(14);
        senden->progressPopupStep(QStringLiteral("s1"), false);
        QLabel *label = percentLabel(popup);
        QVERIFY(label);
        QVERIFY(label->text().startsWith(QStringLiteral("\nThe broadcast is being installed as a radionic field.")));
        QVERIFY(label->text().endsWith(QStringLiteral("\n\n50%")));
        QVERIFY(senden->fieldLoadingPopup());
        // 28 becomes 29, and 29 of 30 is 96.7 %, cut to 96. This is already the last step, so the
        // popup closes without ever showing 100 %.
        popup->setValue(28);
        senden->progressPopupStep(QStringLiteral("s1"), false);
        // The label may still be read although the popup has ended: the window lets go of its
        // pointer and hides the dialog at once, but the dialog is deleted only when the event loop
        // runs. The QTRY_VERIFY further down waits for that.
        QVERIFY(label->text().endsWith(QStringLiteral("\n\n96%")));
        QVERIFY(!popup->isVisible());
        QVERIFY(!senden->popupTimer()->isActive());
        QVERIFY(!senden->fieldLoadingPopup());
        QCOMPARE(form->tableWidget_destination_Tabelle->rowCount(), 1);
        QTRY_VERIFY(!popup);

        // A copy that is not the selected sending: its end leaves the monitor alone.
        store(QStringLiteral("s2"), QStringLiteral("Kopie"));
        QVERIFY(senden->copyPopup());
        QVERIFY(percentLabel(senden->copyPopup()) == nullptr);
        // The selection goes back to "s1" on purpose while the copy "s2" is still running, so that
        // the ending sending and the selected one differ.
        list->selectRow(senden->findRowInSendeTabelle(QStringLiteral("s1")));
        QVERIFY(senden->isSendungSelectedInSendeTabelle(QStringLiteral("s1")));
        form->tableWidget_destination_Tabelle->setRowCount(0);
        senden->copyPopup()->setValue(28);
        // The pointer is taken before the step, because copyPopup() returns null once the last
        // step is done and the label still has to be read.
        QPointer<QProgressDialog> copy = senden->copyPopup();
        senden->progressPopupStep(QStringLiteral("s2"), true);
        QVERIFY(percentLabel(copy)->text().startsWith(QStringLiteral("\nCopying process running.")));
        QVERIFY(!senden->copyPopup());
        QCOMPARE(form->tableWidget_destination_Tabelle->rowCount(), 0);

        // "Abort" ends the popup at its next step.
        store(QStringLiteral("s3"), QStringLiteral("Dauer-Sendung"));
        popup = senden->fieldLoadingPopup();
        QVERIFY(popup);
        // The click only marks the popup as cancelled; the window keeps it until the step that
        // follows, which reports the abort and stops the timer.
        popup->findChild<QPushButton *>()->click();
        QVERIFY(senden->fieldLoadingPopup());
        {
            ScriptedPrompts prompts;
            // The message has to be expected before the step, since the step itself shows it.
            prompts.expectMessage(QStringLiteral("Broadcast aborted."));
            senden->progressPopupStep(QStringLiteral("s3"), false);
        }
        QVERIFY(!senden->fieldLoadingPopup());
        QVERIFY(!senden->popupTimer()->isActive());
        QVERIFY(!popup->isVisible());

        // An immediate sending shows no popup.
        store(QStringLiteral("s4"), QStringLiteral("Sofort-Sendung"));
        QVERIFY(!senden->fieldLoadingPopup() && !senden->copyPopup());
    }

    // The popups of the send kinds keep their kind's colour, and their texts stand out from it
    // by 3:1 as drawn.
    void popupTextsStandOut_data()
    {
        // Each row pairs a send kind with the background colour its popup has to keep. A colour
        // changed in the application has to be changed here as well.
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("staggered") << QStringLiteral("Staffel-Sendung") << QColor(255, 155, 66);
        QTest::newRow("permanent") << QStringLiteral("Dauer-Sendung") << QColor(173, 122, 153);
        QTest::newRow("copy") << QStringLiteral("Kopie") << QColor(0x5b, 0xc0, 0xeb);
    }

    void popupTextsStandOut()
    {
        QFETCH(QString, typ);
        QFETCH(QColor, colour);
        senden->setKlientAktuell(erika());
        senden->addBildTextRateRow(QStringLiteral("destination"), QPixmap(), QStringLiteral("Arnika"), {}, {});
        senden->slot_SendenGewaehltInStaffel(QJsonObject{{"typ", typ}, {"nameSendung", "s1"}}, QStringLiteral("s1"), typ);
        QProgressDialog *popup = typ == QLatin1String("Kopie") ? senden->copyPopup() : senden->fieldLoadingPopup();
        QVERIFY(popup);
        popup->show();
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        QLabel *label = popup->findChild<QLabel *>();
        QVERIFY(label);
        // The label is judged from its drawn pixels and not from its style sheet, so colours that
        // come from a palette or a parent widget count too.
        const QImage drawn = label->grab().toImage();
        const QRgb behind = LegibilityCheck::dominantColour(drawn);
        // A small distance is allowed between the drawn background and the expected colour, so the
        // two need not match bit for bit. On failure the colour found is printed.
        QVERIFY2(LegibilityCheck::colourDistance(behind, colour.rgb()) < 12, qPrintable(QColor(behind).name()));
        // Looks for the strongest contrast of any pixel against the background. The smoothed edges
        // of letters are always weaker than their full strokes, so the maximum stands for the text
        // colour. 1.0 is the ratio of two equal colours and so the lowest possible start.
        double best = 1.0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                best = std::max(best, LegibilityCheck::contrastRatio(drawn.pixel(x, y), behind));
        QVERIFY2(best >= LegibilityCheck::kMinimumContrast, qPrintable(QStringLiteral("%1:1").arg(best, 0, 'f', 2)));
        popup->close();
    }

    // The name column never ends narrower than 200 pixels or the free width; widths are stored
    // once the drag has settled.
    void sendListColumnWidths()
    {
        // The free width depends on the real size of the list, so the window gets a fixed size, is
        // shown and finishes its pending layout before anything is measured.
        senden->resize(1000, 700);
        senden->show();
        QVERIFY(QTest::qWaitForWindowExposed(senden.get()));
        form->tabWidget_Senden->setCurrentWidget(form->tab_sendeTabelle_2);
        QTRY_VERIFY(!senden->isSendeTabelleLayoutUpdatePending());
        QTableWidget *list = form->tableWidget_sendeTabelle;
        QHeaderView *header = list->horizontalHeader();
        QVERIFY(list->columnWidth(2) >= senden->sendeTabelleAvailableTextWidth());

        // Fifty pixels are too few for the name column, which has to jump back to the larger of
        // 200 and the free width. The header does this during the call, so the next comparison
        // needs no wait.
        header->resizeSection(2, 50);
        const int snapped = qMax(200, senden->sendeTabelleAvailableTextWidth());
        QCOMPARE(list->columnWidth(2), snapped);
        // The width is written with a delay, so the test waits for it. The minute is only an upper
        // limit; the wait ends as soon as the value is there. What gets stored is the corrected
        // width, not the 50 asked for.
        QTRY_COMPARE_WITH_TIMEOUT(storedWidth(2), snapped, 60000);

        // Reports column 1 as resized from 0 to 80. The settings are read before the event loop
        // can run again, so a width written during the call itself would show up here.
        senden->onSendeTableHeaderSectionResized(1, 0, 80);
        QCOMPARE(storedWidth(1), -1);

        // Unlike the name column, this one may be as narrow as 40. The space it gives up raises
        // the free width, and the name column has to grow along to fill it.
        header->resizeSection(5, 40);
        QTRY_COMPARE_WITH_TIMEOUT(storedWidth(5), 40, 60000);
        QVERIFY(senden->sendeTabelleAvailableTextWidth() > snapped);
        QCOMPARE(list->columnWidth(2), senden->sendeTabelleAvailableTextWidth());

        // A new window starts with the stored widths.
        Senden again;
        QCOMPARE(again.form()->tableWidget_sendeTabelle->columnWidth(5), 40);
    }

    // Pages of forty stored sendings; the next one comes when the list is scrolled to its end.
    void sendListPaging()
    {
        // The 45 files have to exist before the new window is built; the one from init() was
        // created with an empty home. With pages of 40 the second page holds the remaining five.
        for (int i = 0; i < 45; ++i)
            writeSending(QStringLiteral("Sendung %1").arg(i), QStringLiteral("Text %1").arg(i));
        Senden paged;
        paged.resize(1000, 500);
        paged.show();
        QVERIFY(QTest::qWaitForWindowExposed(&paged));
        paged.form()->tabWidget_Senden->setCurrentWidget(paged.form()->tab_sendeTabelle_2);
        QTableWidget *list = paged.form()->tableWidget_sendeTabelle;
        QCOMPARE(list->rowCount(), 40);
        QScrollBar *bar = list->verticalScrollBar();
        // Waits until the list is laid out and can scroll by more than one step. Otherwise "one
        // before the end" and "the end" would not be two different positions to move to.
        QTRY_VERIFY(bar->maximum() > 1);
        // One step before the end must not load anything; only the end itself does. The next page
        // is loaded within setValue(), so the row count can be compared straight away.
        bar->setValue(bar->maximum() - 1);
        QCOMPARE(list->rowCount(), 40);
        bar->setValue(bar->maximum());
        QCOMPARE(list->rowCount(), 45);
        QCOMPARE(paged.findRowInSendeTabelle(QStringLiteral("Sendung 44")) >= 0, true);
        // All sendings are listed by now, so reaching the end again must neither add rows nor
        // repeat any.
        bar->setValue(bar->maximum());
        QCOMPARE(list->rowCount(), 45);
    }

    // The buttons of a send-list row, the filing choices, the deletion of client files and a
    // failed upload.
    void sendListRowReactions()
    {
        writeSending(QStringLiteral("Abend"), QStringLiteral("Arnika"));
        QPushButton preview;
        // The button carries the path of its sending in this property, which is all the preview
        // needs to find the file. The file name without its ending appears in the dialog's title.
        preview.setProperty("fileNameString", storedPath(QStringLiteral("Abend")));
        senden->showSendungPreviewOfButton(&preview);
        auto *dialog = senden->findChild<QDialog *>();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Broadcast preview: Abend"));
        QList<QTableWidget *> tables = dialog->findChildren<QTableWidget *>();
        QCOMPARE(tables.size(), 2);
        // One row, because writeSending() stores exactly one "zeile" entry.
        QCOMPARE(tables.first()->rowCount(), 1);
        // Hidden so that the two calls below would be noticed if they brought it up again: a
        // button without a path and a null button both have to be ignored.
        dialog->hide();
        QPushButton empty;
        senden->showSendungPreviewOfButton(&empty);
        senden->showSendungPreviewOfButton(nullptr);
        QVERIFY(!dialog->isVisible());

        // No file is needed at this path: the choice only has to hand it on unchanged with its
        // signal.
        const QString path = QStringLiteral("/x/Abend.json");
        // Pairs every filing choice with the signal it has to send. Each has to send it exactly
        // once and close the options dialog as accepted.
        const struct
        {
            Senden::FilingChoice choice;
            void (Senden::*signal)(QString);
        } choices[] = {
            {Senden::FilingChoice::OriginalFilingData, &Senden::signalSendung_TransferSendungInAktuelleAblage},
            {Senden::FilingChoice::SendingContent, &Senden::signalSendung_TransferSendungsinhaltInAktuelleAblage},
            {Senden::FilingChoice::Print, &Senden::signalSendung_TransferSendungInDruck},
            {Senden::FilingChoice::PrintWithProtocol, &Senden::signalSendung_TransferSendungInDruckProtokoll},
        };
        for (const auto &entry : choices) {
            QSignalSpy spy(senden.get(), entry.signal);
            QDialog options;
            senden->filingChoiceTaken(entry.choice, path, &options);
            QCOMPARE(spy.size(), 1);
            QCOMPARE(spy.first().first().toString(), path);
            QCOMPARE(options.result(), int(QDialog::Accepted));
        }

        QStringList files;
        for (const char *name : {"a.json", "b.json"}) {
            files << TestHome::root() + QLatin1Char('/') + QLatin1String(name);
            QFile file(files.last());
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // Each item carries the full path of its file as text and belongs to the list, which
        // deletes it. Only the ticked "b.json" may disappear from the disk; the unticked "a.json"
        // has to stay.
        QListWidget list;
        for (const QString &file : files)
            (new QListWidgetItem(file, &list))->setCheckState(Qt::Unchecked);
        list.item(1)->setCheckState(Qt::Checked);
        QDialog deletion;
        senden->deleteCheckedClientFiles(&list, &deletion);
        QVERIFY(QFile::exists(files.at(0)));
        QVERIFY(!QFile::exists(files.at(1)));
        QCOMPARE(deletion.result(), int(QDialog::Accepted));

        ScriptedPrompts prompts;
        // The reason for the failure is passed on as the message text, while the title "Upload
        // failed" comes from the window.
        prompts.expectMessage(QStringLiteral("Zeitüberschreitung"));
        senden->showUploadFailed(QStringLiteral("Zeitüberschreitung"));
        QCOMPARE(prompts.shown().first().title, QStringLiteral("Upload failed"));
    }

    void timeChooser()
    {
        TimeChooserSend chooser;
        QVERIFY(chooser.isVisible());
        // Both values are above the range and are cut to the highest allowed: 30 becomes 23 and 75
        // becomes 59.
        chooser.hourBox->setValue(30);
        chooser.minuteBox->setValue(75);
        QCOMPARE(chooser.hourBox->value(), 23);
        QCOMPARE(chooser.minuteBox->value(), 59);
        QSignalSpy chosen(&chooser, &TimeChooserSend::timeChoosen);
        chooser.okButton->click();
        QCOMPARE(chosen.size(), 1);
        // The choice is reported as minutes since midnight: 23 * 60 + 59 = 1439.
        QCOMPARE(chosen.first().first().toInt(), 1439);
        QVERIFY(!chooser.isVisible());

        // The sending window waits for the chooser's OK, or for its window to be closed.
        {
            TimeChooserAnswer answer([](TimeChooserSend *c) {
                c->hourBox->setValue(2);
                c->minuteBox->setValue(5);
                c->okButton->click();
            });
            // The call returns only after the answer above has clicked OK: 2 * 60 + 5 = 125.
            QCOMPARE(senden->giveMeAnDateTime(), 125);
        }
        {
            TimeChooserAnswer answer([](TimeChooserSend *c) { c->close(); });
            // Closing the window also has to end the wait, with 0 as the result; without that the
            // call would never return.
            QCOMPARE(senden->giveMeAnDateTime(), 0);
        }
        // Neither way of ending may leave a chooser behind as an open window.
        QVERIFY(!topLevel<TimeChooserSend>());
    }

    // The immediate page: start and end previews and the default name follow the clock; a name
    // the user typed keeps his text, only its date and time parts move.
    void immediatePageFollowsTheClock()
    {
        FixedClock clock(kMorning);
        senden->setKlientAktuell(erika());
        tick(senden.get());
        // Weekday and month are German whatever the machine's language.
        QCOMPARE(form->label_sofortStartTime->text(), QStringLiteral("Freitag,\n14. M\u00e4rz 2025,\n09:26 Uhr"));
        const QLocale locale(QLocale::German, QLocale::Germany);
        QCOMPARE(form->label_sofortStartTime->text(), Senden::startEndText(kMorning, locale));
        // The default duration is 1200 seconds, twenty minutes, so the end shown for 09:26 is
        // 09:46.
        QCOMPARE(form->label_sofortEndTime->text(), Senden::startEndText(kMorning.addSecs(1200), locale));
        QLineEdit *name = form->lineEdit_nameBroadcastDirekt;
        QCOMPARE(name->text(), QStringLiteral("Sofort-Sendung_14_03_2025__09-26_Muster_Erika"));
        // The end time is drawn 1.6 times as large as the text of label_12, to one decimal place.
        // With a base of 10 points the style sheet says 16.0pt. Deriving it from a label keeps the
        // check independent of the machine's font size.
        const double base = form->label_12->font().pointSizeF();
        QCOMPARE(form->label_sofortEndTime->styleSheet(),
                 QStringLiteral("QLabel { font-size: %1pt; font-weight: 700; color: #24292f; background: transparent; }")
                     .arg(base * 1.6, 0, 'f', 1));

        clock.advanceSecs(60);
        tick(senden.get());
        QCOMPARE(name->text(), QStringLiteral("Sofort-Sendung_14_03_2025__09-27_Muster_Erika"));
        // One minute has passed, so the end moves along: 60 + 1200 = 1260 seconds after kMorning.
        QCOMPARE(form->label_sofortEndTime->text(), Senden::startEndText(kMorning.addSecs(1260), locale));

        name->selectAll();
        // Typed key by key and not set with setText(), because only real input makes the field
        // report an edit by the user, which is what sets an own name apart from a default one.
        QTest::keyClicks(name, QStringLiteral("Mein_14_03_2025__09-27_Test"));
        clock.advanceSecs(24 * 3600 + 120);
        tick(senden.get());
        // One day and two minutes on from 14 March, 09:27 gives 15 March, 09:29. Only the date and
        // time within the text are replaced; "Mein" and "Test" stay.
        QCOMPARE(name->text(), QStringLiteral("Mein_15_03_2025__09-29_Test"));

        form->spinBox_sofortSendungTage->setValue(1);
        form->spinBox_sofortSendungStunden->setValue(2);
        // One day and two hours are 86400 + 7200 = 93600 seconds; with the twenty minutes still
        // set by default that makes 94800. The preview and the record have to agree on it.
        QCOMPARE(form->label_sofortEndTime->text(), Senden::startEndText(clock.now().addSecs(94800), locale));
        const QJsonObject record = senden->direktDatenInJsonPacken();
        QCOMPARE(record.value("durationSeconds").toInteger(), 94800);
        QCOMPARE(record.value("nameSendung").toString(), QStringLiteral("Mein_15_03_2025__09-29_Test"));
        QCOMPARE(record.value("startSendung").toString(), clock.now().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
        QCOMPARE(record.value("klient_vorname").toString(), QStringLiteral("Erika"));
        QVERIFY(record.value("now").toBool() && !record.value("later").toBool());
    }

    // A later start in the past is moved, and the user told once per distinct start.
    void immediateLaterStartInThePast()
    {
        // The forty seconds matter: they show that a passed minute is rounded up to 09:27 and that
        // 09:26 still counts as the present.
        FixedClock clock(kMorning.addSecs(40));  // 09:26:40
        tick(senden.get());
        form->checkBox_later->click();
        ScriptedPrompts prompts;
        form->timeEdit_sofortLater->setTime(QTime(10, 0));
        const QDate today = kMorning.date();

        // Yesterday at 10:00 becomes tomorrow at 10:00.
        prompts.expectMessage(QStringLiteral("Die gew\u00e4hlte Startzeit liegt in der Vergangenheit.\nDer Start wurde "
                                             "gesetzt auf: ")
                              + dayText(today.addDays(1)) + QStringLiteral(", 10:00 Uhr."));
        // A start on a past day always goes to tomorrow, even though 10:00 today would still lie
        // ahead of 09:26. The time of day is kept.
        form->dateTimeEdit->setDate(today.addDays(-1));
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown().first().title, QStringLiteral("Startzeit"));
        QCOMPARE(form->dateTimeEdit->date(), today.addDays(1));
        QCOMPARE(form->timeEdit_sofortLater->time(), QTime(10, 0));
        // The same past start again: moved without a second warning.
        form->dateTimeEdit->setDate(today.addDays(-1));
        // Being moved must not depend on the warning: the date is corrected again while the number
        // of messages stays at one.
        QCOMPARE(form->dateTimeEdit->date(), today.addDays(1));
        QCOMPARE(prompts.shown().size(), 1);

        // A start in the future clears the memory; today at a passed minute moves to the next
        // whole minute after now.
        form->dateTimeEdit->setDate(today);
        // Part of the message is enough for the match, so only the corrected time is given here.
        prompts.expectMessage(QStringLiteral(", 09:27 Uhr."));
        form->timeEdit_sofortLater->setTime(QTime(9, 0));
        QCOMPARE(form->timeEdit_sofortLater->time(), QTime(9, 27));
        QCOMPARE(form->dateTimeEdit->date(), today);
        // The current minute is not in the past.
        form->timeEdit_sofortLater->setTime(QTime(9, 26));
        // The start is compared by the minute. 09:26:00 is forty seconds gone at 09:26:40, yet it
        // is left as it is.
        QCOMPARE(form->timeEdit_sofortLater->time(), QTime(9, 26));
        // The false result means that nothing had to be moved, so this call must not add a message
        // either.
        QVERIFY(!senden->correctSofortLaterStartIfInPast());
        QCOMPARE(prompts.shown().size(), 2);
        QCOMPARE(senden->sofortScheduledStart(), QDateTime(today, QTime(9, 26)));
    }

    // The staggered page at several times of day, its window rows and their overlap hints.
    void staggeredPage()
    {
        const QDate day(2026, 3, 12);
        FixedClock clock(QDateTime(day, QTime(10, 0)));
        senden->setKlientAktuell(erika());
        // A new page has one range, 08:00 to 20:00, and runs for seven days. At 10:00 that range
        // is open, so the preview shows a start right now and an end at 20:00 seven days on, while
        // the default name takes the beginning of the range, "08-00".
        tick(senden.get());
        const QLocale locale(QLocale::German, QLocale::Germany);
        QCOMPARE(form->label_staffelStartTime->text(), QStringLiteral("Donnerstag,\n12. M\u00e4rz 2026,\n10:00 Uhr"));
        QCOMPARE(form->dateTimeEdit_Staffel->text().section(QLatin1Char(','), 0, 0), QStringLiteral("Donnerstag"));
        QCOMPARE(form->label_staffelEndTime->text(), Senden::startEndText(QDateTime(day.addDays(7), QTime(20, 0)), locale));
        QVERIFY(form->label_staffelNextDayHint->isHidden());
        QCOMPARE(form->lineEdit_nameSendungStaffel->text(), QStringLiteral("Staffel-Sendung_12_03_2026__08-00_Muster_Erika"));

        // At 21:00 the range has closed for the day. Start, end and the date in the default name
        // all move on by one day, and the hint explains why.
        clock.set(QDateTime(day, QTime(21, 0)));
        tick(senden.get());
        QVERIFY(!form->label_staffelNextDayHint->isHidden());
        QCOMPARE(form->label_staffelNextDayHint->text(),
                 QStringLiteral("Das heutige Zeitfenster ist vorbei. Start morgen zur Beginnzeit."));
        QCOMPARE(senden->staffelScheduledStart(), QDateTime(day.addDays(1), QTime(8, 0)));
        QCOMPARE(form->label_staffelEndTime->text(), Senden::startEndText(QDateTime(day.addDays(8), QTime(20, 0)), locale));
        QCOMPARE(form->lineEdit_nameSendungStaffel->text(), QStringLiteral("Staffel-Sendung_13_03_2026__08-00_Muster_Erika"));

        // Back before the range opens: the hint has to disappear again, as the start falls on
        // today.
        clock.set(QDateTime(day, QTime(7, 0)));
        tick(senden.get());
        QVERIFY(form->label_staffelNextDayHint->isHidden());
        // The last remaining range cannot be removed, so the button is disabled until a second row
        // is added.
        QVERIFY(!form->pushButton_staffelRemoveTimeRange->isEnabled());
        form->pushButton_staffelAddTimeRange->click();
        QVERIFY(form->pushButton_staffelRemoveTimeRange->isEnabled());
        QList<QWidget *> rows = rangeRows(form);
        QCOMPARE(rows.size(), 2);
        // The rows are out of order on purpose. The start comes from the earliest beginning, 08:00
        // in the second row, and the end from the latest closing time, 12:00 in the first,
        // whatever their place on the page.
        setRange(rows.at(0), QTime(10, 0), QTime(12, 0));
        setRange(rows.at(1), QTime(8, 0), QTime(9, 0));
        QCOMPARE(senden->staffelScheduledStart(), QDateTime(day, QTime(8, 0)));
        QCOMPARE(senden->staffelScheduledEnd(), QDateTime(day.addDays(7), QTime(12, 0)));
        QCOMPARE(form->lineEdit_nameSendungStaffel->text(), QStringLiteral("Staffel-Sendung_12_03_2026__08-00_Muster_Erika"));
        QVERIFY(!overlapShown(rows.at(0)) && !overlapShown(rows.at(1)));

        // 11:00 to 14:00 shares an hour with 10:00 to 12:00, and both rows have to say so, not
        // just the one last changed.
        setRange(rows.at(1), QTime(11, 0), QTime(14, 0));
        QVERIFY(overlapShown(rows.at(0)) && overlapShown(rows.at(1)));
        // Ranges that only touch, one ending at 12:00 and the other beginning then, do not
        // overlap.
        setRange(rows.at(1), QTime(12, 0), QTime(14, 0));
        QVERIFY(!overlapShown(rows.at(0)) && !overlapShown(rows.at(1)));
        // A range whose end is before its beginning runs past midnight. 22:00 to 02:00 therefore
        // meets 01:00 to 03:00 between 01:00 and 02:00.
        setRange(rows.at(0), QTime(22, 0), QTime(2, 0));
        setRange(rows.at(1), QTime(1, 0), QTime(3, 0));
        QVERIFY(overlapShown(rows.at(0)) && overlapShown(rows.at(1)));

        // The record keeps the rows in page order; the first row gives the older keys.
        const QJsonObject record = senden->staffelDatenInJsonPacken();
        QCOMPARE(Senden::staffelTimeRangesText(record, QStringLiteral(" ")), QStringLiteral("22:00\u201302:00 01:00\u201303:00"));
        QCOMPARE(record.value("taeglicheZeit_von").toString(), QStringLiteral("12.03.2026 22:00:00"));
        QCOMPARE(record.value("startSendung").toString(), QStringLiteral("12.03.2026 07:00:00"));
        // The end falls on the seventh day after the start, at the later of the two closing times,
        // 03:00 and not 02:00. The start in the record is the clock's present moment, 07:00.
        QCOMPARE(record.value("endeSendung").toString(), QStringLiteral("19.03.2026 03:00:00"));

        form->pushButton_staffelAddTimeRange->click();
        QCOMPARE(rangeRows(form).size(), 3);
        // Guards the newest row, because the remove button has to take away the last one. The
        // widget may be deleted after the click returns, hence the wait.
        QPointer<QWidget> third = rangeRows(form).last();
        form->pushButton_staffelRemoveTimeRange->click();
        QTRY_VERIFY(!third);
        QCOMPARE(rangeRows(form).size(), 2);
        form->pushButton_staffelRemoveTimeRange->click();
        QTRY_COMPARE(rangeRows(form).size(), 1);
        QVERIFY(!form->pushButton_staffelRemoveTimeRange->isEnabled());
        // A click on a disabled button has no effect, so the single row stays.
        form->pushButton_staffelRemoveTimeRange->click();
        QCOMPARE(rangeRows(form).size(), 1);
    }

    // A chosen start date whose start has passed moves to tomorrow; the user is told once per
    // chosen date. The comparison with now includes the seconds.
    void staggeredLaterDateInThePast()
    {
        const QDate day(2026, 3, 12);
        FixedClock clock(QDateTime(day, QTime(10, 0)));
        tick(senden.get());
        ScriptedPrompts prompts;
        form->checkBox_later_Staffel->click();
        QCOMPARE(form->dateTimeEdit_Staffel_2->date(), day.addDays(1));
        QCOMPARE(senden->staffelScheduledStart(), QDateTime(day.addDays(1), QTime(8, 0)));

        prompts.expectMessage(QStringLiteral("Das Datum wurde auf den n\u00e4chsten Tag gesetzt: ") + dayText(day.addDays(1)));
        // The range begins at 08:00 and it is 10:00, so today's start has passed and the date goes
        // to tomorrow. Choosing the same day again is corrected without a message.
        form->dateTimeEdit_Staffel_2->setDate(day);
        QCOMPARE(form->dateTimeEdit_Staffel_2->date(), day.addDays(1));
        form->dateTimeEdit_Staffel_2->setDate(day);
        QCOMPARE(form->dateTimeEdit_Staffel_2->date(), day.addDays(1));
        QCOMPARE(prompts.shown().size(), 1);

        // On 13 March at 08:00:30 that day's start is only thirty seconds gone, which is enough to
        // move it. The field already shows 13 March, and setting an equal date would not count as
        // a change, so it is first sent to the 14th and then back.
        clock.set(QDateTime(day.addDays(1), QTime(8, 0, 30)));
        form->dateTimeEdit_Staffel_2->setDate(day.addDays(2));
        prompts.expectMessage(dayText(day.addDays(2)));
        form->dateTimeEdit_Staffel_2->setDate(day.addDays(1));
        QCOMPARE(form->dateTimeEdit_Staffel_2->date(), day.addDays(2));
        QCOMPARE(prompts.shown().size(), 2);
    }

    // The permanent and copy names are renewed with every tab change; the copy page stores a
    // copy sending under its name.
    void permanentAndCopyPages()
    {
        FixedClock clock(kMorning);
        // No client yet: the default name ends with its time, not in "_".
        QVERIFY(form->lineEdit_nameBroadcastDirekt->text().startsWith(QStringLiteral("Sofort-Sendung_")));
        QVERIFY(!form->lineEdit_nameBroadcastDirekt->text().endsWith(QLatin1Char('_')));
        senden->setKlientAktuell(erika());
        // An own name is set on purpose: unlike on the immediate page, the change of tab replaces
        // it with a fresh default. These names include the seconds, "09-26-00", and the copy's
        // name leaves out the client.
        form->lineEdit_nameDauersendung->setText(QStringLiteral("eigener Name"));
        form->tabWidget_Senden->setCurrentWidget(form->tab_configuration);
        QCOMPARE(form->lineEdit_nameDauersendung->text(), QStringLiteral("Dauer-Sendung_14_03_2025__09-26-00_Muster_Erika"));
        QCOMPARE(form->lineEdit_nameCopy->text(), QStringLiteral("Kopie_14_03_2025__09-26-00"));
        const QJsonObject permanent = senden->dauerDatenInJsonPacken();
        // A permanent sending has no real end, so its record carries this far-off date in the
        // usual format.
        QCOMPARE(permanent.value("endeSendung").toString(), QStringLiteral("31.12.2900 00:00:00"));
        QCOMPARE(permanent.value("nameSendung").toString(), form->lineEdit_nameDauersendung->text());

        ScriptedPrompts prompts;
        QSignalSpy started(senden.get(), &Senden::signalSendung);
        // Without a name the start is refused with a message, and no sending may be announced.
        form->lineEdit_nameCopy->clear();
        prompts.expectMessage(QStringLiteral("Please give a name."));
        form->pushButton_start_copyRemedies->click();
        QCOMPARE(started.size(), 0);
        form->pushButton_cancelCopyRemedies->click();

        // The copy gets a remedy row as its content before it is started.
        senden->addBildTextRateRow(QStringLiteral("destination"), QPixmap(), QStringLiteral("Arnika"), {}, {});
        form->lineEdit_nameCopy->setText(QStringLiteral("K1"));
        form->spinBox_copySeconds->setValue(45);
        form->pushButton_start_copyRemedies->click();
        QCOMPARE(started.size(), 1);
        // The signal carries the name as its second argument and the kind as its third, as the
        // indices count from 0.
        QCOMPARE(started.first().at(1).toString(), QStringLiteral("K1"));
        QCOMPARE(started.first().at(2).toString(), QStringLiteral("Kopie"));
        QFile stored(storedPath(QStringLiteral("K1")));
        QVERIFY(stored.open(QIODevice::ReadOnly));
        const QJsonObject daten = QJsonDocument::fromJson(stored.readAll()).object().value("sendeDaten").toObject();
        QCOMPARE(daten.value("typ").toString(), QStringLiteral("Kopie"));
        QCOMPARE(daten.value("durationSeconds").toInteger(), 45);
        // The end is the start plus the chosen seconds: 09:26:00 plus 45. The file is read back
        // from disk, so this checks what was really stored and not just what was announced.
        QCOMPARE(daten.value("endeSendung").toString(), QStringLiteral("14.03.2025 09:26:45"));
        QVERIFY(senden->findRowInSendeTabelle(QStringLiteral("K1")) >= 0);
    }

    void germanAlphabet()
    {
        // Umlauts become two letters and the sharp s becomes "ss". The "&" is dropped but the
        // spaces around it stay, which leaves two in a row.
        QCOMPARE(senden->filterToGermanAlphabet(QStringLiteral("Gr\u00f6\u00dfe & Ma\u00df")), QStringLiteral("Groesse  Mass"));
        // Capitals are spelled out in capitals and digits are kept. The hyphen, the underscore and
        // the accented letter have no replacement and disappear.
        QCOMPARE(senden->filterToGermanAlphabet(QStringLiteral("\u1e9e\u00c4\u00d6\u00dc\u00e4\u00fc-9_x\u00e9")),
                 QStringLiteral("SSAEOEUEaeue9x"));
    }

    void consoleProgressLine_data()
    {
        // The expected lines are compared byte by byte, including the carriage return that lets
        // each line overwrite the one before and the blanks that follow the label. The bar is
        // fifty characters wide at full length.
        QTest::addColumn<qint64>("current");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QByteArray>("line");
        // 102 of 200 is 51 %: half of that, cut to 25, is the number of "#". The arrow and 24
        // blanks fill the bar up to fifty characters.
        QTest::newRow("51 %") << qint64(102) << qint64(200)
                              << QByteArray("\r[" + QByteArray(25, '#') + ">" + QByteArray(24, ' ') + "]  51% Lauf     ");
        QTest::newRow("100 %") << qint64(7) << qint64(7) << QByteArray("\r[" + QByteArray(50, '#') + "] 100% Lauf     ");
        // More than the total is not capped: 3 of 2 gives 150 % and a bar of 75 characters.
        QTest::newRow("above 100 %") << qint64(3) << qint64(2)
                                     << QByteArray("\r[" + QByteArray(75, '#') + "] 150% Lauf     ");
        // With a total of 0 no percentage can be worked out, so a short marker takes the place of
        // the bar.
        QTest::newRow("unknown total") << qint64(5) << qint64(0) << QByteArray("\r[###    ]      Lauf      ");
    }
    void consoleProgressLine()
    {
        QFETCH(qint64, current);
        QFETCH(qint64, total);
        QFETCH(QByteArray, line);
        ConsoleProgressBar bar;
        bar.setLabel(QStringLiteral("Lauf"));
        bar.setProgress(current, total);
        // The line is built from the label and the progress given before, so both have to be set
        // by now.
        bar.printLine();
        QCOMPARE(bar.line(), line);
        // Ending the run drops the progress but keeps the label, so the same object can be used
        // for another run.
        bar.finish();
        // Back to the moving marker, at its left edge.
        QCOMPARE(bar.line(), QByteArray("\r[###   ]      Lauf      "));
    }
};

// The class with its Q_OBJECT stands in a source file and not in a header, so the generated code
// has to be included below, after the class is complete.
QIVO_TEST_MAIN(TestSendenPages)
#include "tst_sendenpages.moc"
