// The dialogs before a harmonization: the target dialog with its cards, run choice, schedule,
// instructions and video settings; the schedule dialog of a staggered run; the manual target;
// and the small helpers of the module that the harmonization reads (system target, folders,
// previews, contrast).
#include "DefaultPresetFixture.h"
#include "DialogAnswerer.h"
#include "FixedClock.h"
#include "LegibilityCheck.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/AppTheme.h"
#include "app/FixedSizeGrowth.h"
#include "app/WindowFrame.h"
#include "app/core/AppPaths.h"
#include "clients/core/ClientFolders.h"
#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/HarmonizeStaffelDialog.h"
#include "imageanalysis/HarmonizeTargetCard.h"
#include "imageanalysis/HarmonizeTargetDialog.h"
#include "imageanalysis/ManualTargetDialog.h"
#include "imageanalysis/core/HarmonizeTargetPreview.h"
#include "imageanalysis/core/RegionData.h"
#include "imageanalysis/core/SystemFile.h"
#include "imageanalysis/core/TextContrast.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGraphicsScene>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>

namespace {

// Finds the first descendant of type T whose text equals the given one. Every ampersand is removed
// first, so "&Weiter" matches "Weiter" and callers need not know the shortcut letters. The match
// is exact and also takes in widgets that are hidden, so a hit proves that the widget exists, not
// that it can be seen. Without a match the result is null.
template<typename T>
T *withText(QWidget *root, const QString &text)
{
    const QList<T *> widgets = root->findChildren<T *>();
    for (T *widget : widgets) {
        QString shown = widget->text();
        shown.remove(QLatin1Char('&'));
        if (shown == text)
            return widget;
    }
    return nullptr;
}

template<typename T>
T *withTextChecked(QWidget *root, const QString &text)
{
    T *widget = withText<T>(root, text);
    if (!widget)
        QTest::qFail(qPrintable(QStringLiteral("no widget \"%1\"").arg(text)), __FILE__, __LINE__);
    return widget;
}

// These buttons are looked up by their tool tip, which must match to the letter. Null when none
// has it, and the tests click the result unchecked.
QToolButton *settingsButton(QWidget *root, const QString &toolTip)
{
    const QList<QToolButton *> buttons = root->findChildren<QToolButton *>();
    for (QToolButton *button : buttons) {
        if (button->toolTip() == toolTip)
            return button;
    }
    return nullptr;
}

// The time-range rows that the schedule dialog shows, in order.
QList<QWidget *> timeRows(QDialog *dialog)
{
    QList<QWidget *> rows;
    const QList<QTimeEdit *> fromFields = dialog->findChildren<QTimeEdit *>(QStringLiteral("fromTime"));
    for (QTimeEdit *from : fromFields) {
        // isVisibleTo tells whether the row would show if the dialog did. That matters here
        // because most tests never show the schedule dialog; isVisible would then be false for
        // each row.
        if (from->parentWidget()->isVisibleTo(dialog))
            rows << from->parentWidget();
    }
    return rows;
}

// Expects "HH:mm-HH:mm" with exactly one hyphen. The start is set before the end, so the dialog
// passes through a mixed range in between: going from 08:00-20:00 to 22:00-02:00, it holds
// 22:00-20:00 for a moment. Hints must therefore follow every change, not just the first.
void setRow(QWidget *row, const QString &range)
{
    const QStringList ends = range.split(QLatin1Char('-'));
    row->findChild<QTimeEdit *>(QStringLiteral("fromTime"))->setTime(QTime::fromString(ends.at(0), QStringLiteral("HH:mm")));
    row->findChild<QTimeEdit *>(QStringLiteral("toTime"))->setTime(QTime::fromString(ends.at(1), QStringLiteral("HH:mm")));
}

// Gives the schedule dialog these time ranges, adding rows with its own button.
void setRanges(QDialog *dialog, const QStringList &ranges)
{
    // The rows are counted anew after each click, so the loop ends only if the button really adds
    // a visible row. Nothing is removed: with fewer ranges than rows, the surplus rows keep their
    // old times.
    while (timeRows(dialog).size() < ranges.size())
        withText<QPushButton>(dialog, QStringLiteral("Bereich hinzufügen"))->click();
    // Read again after the adding, because each list is a snapshot that doesn't grow with the
    // dialog.
    const QList<QWidget *> rows = timeRows(dialog);
    for (int i = 0; i < ranges.size(); ++i)
        setRow(rows.at(i), ranges.at(i));
}

// One entry per visible row, true where its overlap hint shows. The label's visibility and its
// text have to agree: a shown hint carries the exact message, a hidden one doesn't. A row that
// breaks this makes the whole result empty, which fails the comparison, as each expected list has
// at least one entry.
QList<bool> shownHints(QDialog *dialog)
{
    QList<bool> hints;
    for (QWidget *row : timeRows(dialog)) {
        const auto *hint = row->findChild<QLabel *>(QStringLiteral("overlapHint"));
        const bool shown = hint->isVisibleTo(dialog);
        if (shown != (hint->text() == QStringLiteral("Überschneidung mit anderem Bereich.")))
            return {};
        hints << shown;
    }
    return hints;
}

// The size of 40 x 30 is what manualTarget later compares against to recognise this photo, so the
// two have to change together.
QPixmap photo()
{
    QPixmap picture(40, 30);
    picture.fill(Qt::red);
    return picture;
}

// Written anew on each call, under the same name in the home folder. The picture has to exist
// before a scripted file prompt hands out its path.
QString photoFile()
{
    const QString path = QDir::home().filePath(QStringLiteral("ziel.png"));
    photo().save(path, "PNG");
    return path;
}

// A picture's file ending with plain text inside, so loading fails on the content and not on the
// name. systemTarget uses the same file as a system file that can't be read.
QString notAPictureFile()
{
    const QString path = QDir::home().filePath(QStringLiteral("kein_bild.png"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("kein Bild");
    return path;
}

// The manual target dialog answered with a photo loaded from a file and the text.
std::function<void(QDialog *)> acceptManualTarget(const QString &text)
{
    // The text is captured by value because the function returned runs later, when the dialog
    // opens. The photo button asks for a file, so a picture must already be queued with
    // expectFile; without photo and text "Übernehmen" stays disabled and the click does nothing.
    return [text](QDialog *dialog) {
        withText<QPushButton>(dialog, QStringLiteral("Foto laden…"))->click();
        dialog->findChild<QPlainTextEdit *>()->setPlainText(text);
        withText<QPushButton>(dialog, QStringLiteral("Übernehmen"))->click();
    };
}

// The point is relative to the card's own top left corner. The button can be chosen so that a test
// can show that a right click selects nothing.
void clickCard(HarmonizeTargetCard *card, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(card, button, Qt::NoModifier, QPoint(20, 20));
}

constexpr int kHangGuardMs = 120000;

} // namespace

// Qt Test runs the private slots one by one and calls a slot ending in _data first to fill the
// rows of the test it is named after. Each test builds its own dialogs and modules. Answers and
// prompts are queued before the click that needs them, since a modal dialog holds up the test
// function until it is closed.
class TestHarmonizeDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, so the setting is in place before any module is built.
    void initTestCase()
    {
        disableDefaultAnalysePreset();
    }

    // Each row pairs the ranges to enter with the hint expected on each, in the same order, so
    // both lists need the same length.
    void staffelOverlapHints_data()
    {
        QTest::addColumn<QStringList>("ranges");
        QTest::addColumn<QList<bool>>("hints");
        // The first range runs on to 02:00 of the next day and shares 01:00 to 02:00 with the
        // second. Comparing the bare clock times, 22:00 against 03:00, would miss this.
        QTest::newRow("over midnight, overlapping") << QStringList{"22:00-02:00", "01:00-03:00"} << QList<bool>{true, true};
        // An end of 00:00 is the end of the day here, and the next range starts at that very
        // moment. Sharing a boundary is no overlap.
        QTest::newRow("touching at midnight") << QStringList{"22:00-00:00", "00:00-06:00"} << QList<bool>{false, false};
        QTest::newRow("touching at noon") << QStringList{"08:00-12:00", "12:00-16:00"} << QList<bool>{false, false};
        QTest::newRow("a second default row") << QStringList{"08:00-20:00", "08:00-20:00"} << QList<bool>{true, true};
        // The zero range lies in the middle of the other one, yet has no length to share. It also
        // shows that equal ends aren't taken as a full day, which would overlap.
        QTest::newRow("a zero range overlaps nothing") << QStringList{"10:00-10:00", "09:00-11:00"}
                                                       << QList<bool>{false, false};
        // The first two ranges don't meet. The third shares 08:30 to 09:00 with the first and
        // 10:00 to 10:30 with the second, so every pair has to be compared, not just neighbours in
        // time or in the list.
        QTest::newRow("the third links both")
            << QStringList{"08:00-09:00", "10:00-11:00", "08:30-10:30"} << QList<bool>{true, true, true};
    }

    void staffelOverlapHints()
    {
        QFETCH(QStringList, ranges);
        QFETCH(QList<bool>, hints);
        HarmonizeStaffelDialog dialog(QStringLiteral("Staffel"));
        // A new dialog starts with a single row and no hint; setRanges then adds rows from there.
        QCOMPARE(shownHints(&dialog), QList<bool>{false});
        setRanges(&dialog, ranges);
        QCOMPARE(shownHints(&dialog), hints);
    }

    // Each failing check is reported alone, in the order of the checks; the dialog stays open.
    void staffelValidation_data()
    {
        QTest::addColumn<QString>("name");
        // Counted from the dialog's start date, so the rows don't depend on the day on which the
        // test runs.
        QTest::addColumn<int>("endOffsetDays");
        QTest::addColumn<bool>("weekdays");
        QTest::addColumn<QStringList>("ranges");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank name") << "   " << 30 << true << QStringList{"08:00-20:00"} << "Bitte einen Namen eingeben.";
        // Two faults at once, but only the name is reported: the name is checked before the
        // weekdays.
        QTest::newRow("blank name and no weekday")
            << " " << 30 << false << QStringList{"08:00-20:00"} << "Bitte einen Namen eingeben.";
        QTest::newRow("end before start")
            << "S" << -1 << true << QStringList{"08:00-20:00"} << "Das Enddatum muss nach dem Startdatum liegen.";
        QTest::newRow("no weekday")
            << "S" << 30 << false << QStringList{"08:00-20:00"} << "Bitte mindestens einen Wochentag wählen.";
        // The first range alone gives four hours, yet the message is expected. A single empty
        // range is enough; the sum over all ranges doesn't make up for it.
        QTest::newRow("zero daily duration")
            << "S" << 30 << true << QStringList{"08:00-12:00", "10:00-10:00"} << "Daily duration is zero.";
    }

    void staffelValidation()
    {
        QFETCH(QString, name);
        QFETCH(int, endOffsetDays);
        QFETCH(bool, weekdays);
        QFETCH(QStringList, ranges);
        QFETCH(QString, message);
        HarmonizeStaffelDialog dialog(QStringLiteral("Staffel"));
        dialog.findChild<QLineEdit *>()->setText(name);
        // The date fields are told apart by their position: the start date has to come before the
        // end date in the dialog's order of children.
        auto *start = dialog.findChildren<QDateEdit *>().at(0);
        auto *end = dialog.findChildren<QDateEdit *>().at(1);
        end->setDate(start->date().addDays(endOffsetDays));
        // A new dialog has all seven weekdays ticked, so the other rows leave the boxes alone and
        // still get past the weekday check.
        if (!weekdays) {
            for (const char *day : {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"})
                withText<QCheckBox>(&dialog, QLatin1String(day))->setChecked(false);
        }
        setRanges(&dialog, ranges);
        {
            // The message is queued before the click that shows it, and the prompts are replaced
            // just for this block.
            ScriptedPrompts prompts;
            prompts.expectMessage(message);
            withText<QPushButton>(&dialog, QStringLiteral("Übernehmen"))->click();
            QCOMPARE(prompts.shown().size(), 1);
            QCOMPARE(prompts.shown().first().title, QStringLiteral("Staffel-Sendung"));
            QCOMPARE(prompts.shown().first().text, message);
        }
        QVERIFY(!dialog.scheduleAccepted);
        // Rejected is also the value a QDialog starts with, so this shows that the dialog was not
        // accepted, not that it was closed.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // The schedule is filled on acceptance only: its name is still empty although the field
        // may hold "S".
        QCOMPARE(dialog.schedule().name, QString());
    }

    void staffelPeriodAndAcceptedSchedule()
    {
        // Has to be in force before the dialog is built, because the default start date is taken
        // from the current day.
        FixedClock clock(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
        // An empty name falls back to a default. The unnamed dialog lives until the whole
        // comparison is done, so reading from its child is valid here.
        QCOMPARE(HarmonizeStaffelDialog(QString()).findChild<QLineEdit *>()->text(), QStringLiteral("Harmonisierung"));

        HarmonizeStaffelDialog dialog(QStringLiteral("  Frühjahr  "));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Staffel-Sendung konfigurieren"));
        auto *start = dialog.findChildren<QDateEdit *>().at(0);
        auto *end = dialog.findChildren<QDateEdit *>().at(1);
        auto *days = dialog.findChild<QSpinBox *>();
        const QDate today(2026, 3, 10);
        QCOMPARE(start->date(), today);
        QCOMPARE(days->value(), 30);
        QCOMPARE(end->date(), today.addDays(30));
        QCOMPARE(timeRows(&dialog).size(), 1);

        // The days follow the end date within 1..3650; the end date chosen stays.
        end->setDate(today);
        // No days lie between the dates, but the field's lowest value is 1. The corrected number
        // must not be written back, or the end date would jump to 11 March.
        QCOMPARE(days->value(), 1);
        QCOMPARE(end->date(), today);
        end->setDate(today.addDays(-5));
        QCOMPARE(days->value(), 1);
        QCOMPARE(end->date(), today.addDays(-5));
        end->setDate(today.addDays(4000));
        // The same at the upper limit: 4000 days are cut to 3650 and the end date keeps the full
        // 4000.
        QCOMPARE(days->value(), 3650);
        QCOMPARE(end->date(), today.addDays(4000));
        // A new start date keeps the days and moves the end date.
        start->setDate(today.addDays(2));
        QCOMPARE(days->value(), 3650);
        // The start moved by 2 days and the field holds 3650, so the end lands on day 3652. The
        // 4000 chosen before is lost here, since the days now lead.
        QCOMPARE(end->date(), today.addDays(3652));
        days->setValue(1);
        // Start on 12 March plus one day gives 13 March, that is day 3 counted from today.
        QCOMPARE(end->date(), today.addDays(3));

        // Removing takes the last row, never the only one.
        setRanges(&dialog, {"22:00-06:00", "07:00-08:00", "07:30-09:00"});
        // The night range ends at 06:00, before the others begin; those two share 07:30 to 08:00.
        QCOMPARE(shownHints(&dialog), (QList<bool>{false, true, true}));
        withText<QPushButton>(&dialog, QStringLiteral("Bereich entfernen"))->click();
        // The second row's partner is gone, so its hint has to go as well: removing a row must
        // check the remaining ones again.
        QCOMPARE(shownHints(&dialog), (QList<bool>{false, false}));
        withText<QPushButton>(&dialog, QStringLiteral("Bereich entfernen"))->click();
        // The first of these two clicks brings the rows from two to one; this one finds a single
        // row and has to leave it.
        withText<QPushButton>(&dialog, QStringLiteral("Bereich entfernen"))->click();
        QCOMPARE(timeRows(&dialog).size(), 1);

        withText<QCheckBox>(&dialog, QStringLiteral("So"))->setChecked(false);
        withText<QPushButton>(&dialog, QStringLiteral("Übernehmen"))->click();
        QVERIFY(dialog.scheduleAccepted);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const HarmonizeSchedule schedule = dialog.schedule();
        // The dialog was given the name with blanks around it; they are cut off in the schedule.
        QCOMPARE(schedule.name, QStringLiteral("Frühjahr"));
        QCOMPARE(schedule.start, QDateTime(today.addDays(2), QTime(0, 0, 0)));
        // The start is the first second of its day and the end the last second of its day, so both
        // days belong to the period as a whole.
        QCOMPARE(schedule.end, QDateTime(today.addDays(3), QTime(23, 59, 59)));
        QVERIFY(!schedule.daily);
        QVERIFY(!schedule.allDay);
        // Monday is at index 0 and Sunday at index 6, so unticking "So" clears the last entry.
        QCOMPARE(schedule.weekdays, (std::array<bool, 7>{true, true, true, true, true, true, false}));
        QCOMPARE(schedule.timeRanges.size(), 1);
        // The row left is the first one. A range over midnight is stored as entered, with its
        // start later than its end, and isn't split in two.
        QCOMPARE(schedule.timeRanges.first().from, QTime(22, 0));
        QCOMPARE(schedule.timeRanges.first().to, QTime(6, 0));
    }

    void manualTarget()
    {
        QWidget parent;
        const QString picture = photoFile();
        const QString notPicture = notAPictureFile();
        // The queue follows the order of the clicks below: a good file, then the bad one, then the
        // message about it. Changing the clicks means changing this order too.
        ScriptedPrompts prompts;
        prompts.expectFile(picture, QStringLiteral("Foto laden"));
        prompts.expectFile(notPicture);
        prompts.expectMessage(QStringLiteral("Bilddatei konnte nicht geladen werden:\n") + notPicture);
        DialogAnswerer answers;
        // Runs while showManualTargetDialog is waiting further down. A failing check inside leaves
        // just this function, not the test.
        answers.answer([](QDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Manuelle Zieldefinition"));
            QVERIFY(withText<QLabel>(dialog, QStringLiteral("Kein Foto geladen")));
            QPushButton *accept = withText<QPushButton>(dialog, QStringLiteral("Übernehmen"));
            auto *text = dialog->findChild<QPlainTextEdit *>();
            // "Übernehmen" needs a photo and a text at once. The steps try the text alone, then
            // both, then the photo with a text of mere blanks and a line break, which counts as
            // none.
            QVERIFY(!accept->isEnabled());
            text->setPlainText(QStringLiteral("Erika"));
            QVERIFY(!accept->isEnabled());
            withText<QPushButton>(dialog, QStringLiteral("Foto laden…"))->click();
            QVERIFY(accept->isEnabled());
            text->setPlainText(QStringLiteral("  \n "));
            QVERIFY(!accept->isEnabled());
            // A file that is no picture keeps the photo loaded before.
            withText<QPushButton>(dialog, QStringLiteral("Foto laden…"))->click();
            text->setPlainText(QStringLiteral("  Erika Muster\n12.03.1970  "));
            QVERIFY(accept->isEnabled());
            accept->click();
        });
        const ManualTargetInput chosen = showManualTargetDialog(&parent, QPixmap(), QString());
        QVERIFY(chosen.accepted);
        // Blanks are cut at both ends only; the line break between name and date stays.
        QCOMPARE(chosen.text, QStringLiteral("Erika Muster\n12.03.1970"));
        // This is the size of the first file's photo, so the failed second load didn't replace it.
        QCOMPARE(chosen.photo.size(), QSize(40, 30));
        // The dialog must not stay behind as a child of its parent, or each call would leave one
        // more.
        QVERIFY(parent.findChildren<QDialog *>().isEmpty());

        // Cancelled: the default input, whatever was entered.
        answers.answer([](QDialog *dialog) {
            // The dialog starts from the text passed in. Cancelling then gives back neither this
            // text nor the changed one, so a caller has to look at accepted and keep its own
            // values.
            QCOMPARE(dialog->findChild<QPlainTextEdit *>()->toPlainText(), QStringLiteral("Erika"));
            dialog->findChild<QPlainTextEdit *>()->setPlainText(QStringLiteral("Anders"));
            withText<QPushButton>(dialog, QStringLiteral("Abbrechen"))->click();
        });
        const ManualTargetInput cancelled = showManualTargetDialog(&parent, photo(), QStringLiteral("Erika"));
        QVERIFY(!cancelled.accepted);
        QVERIFY(cancelled.photo.isNull());
        QVERIFY(cancelled.text.isEmpty());
    }

    // Without client, camera and editor picture only the manual target can be chosen; it needs a
    // photo and a text, and it can be revised. An immediate run needs a name.
    void targetDialogManualTargetImmediateRun()
    {
        BildanalyseModul module(1, nullptr);
        HarmonizeTargetDialog dialog(&module);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Harmonisierungs-Ziel wählen"));
        const QList<HarmonizeTargetCard *> cards = dialog.targetCards();
        QCOMPARE(cards.size(), 4);
        const QStringList subtitles = {"Kein Klientenbild verfügbar", "Noch kein Kamerabild verfügbar",
                                       "Kein Editor-Bild verfügbar", "Foto und Beschreibung festlegen"};
        for (int i = 0; i < 4; ++i) {
            // True for the manual card alone, as nothing else has a source here. The subtitles
            // above stand in the order of the card indices.
            QCOMPARE(cards.at(i)->available, i == HarmonizeTargetDialog::ManualCard);
            QCOMPARE(cards.at(i)->subtitleLabel->text(), subtitles.at(i));
        }
        QPushButton *primary = withText<QPushButton>(&dialog, QStringLiteral("Weiter"));
        QVERIFY(!primary->isEnabled());
        clickCard(cards.at(HarmonizeTargetDialog::ClientCard));
        // The index is -1 as long as no card is chosen. A click on an unavailable card must not
        // change that.
        QCOMPARE(dialog.selectedCardIndex(), -1);

        ScriptedPrompts prompts;
        // One file is enough for the whole test: only the dialog answered by acceptManualTarget
        // loads a photo; the others are cancelled without loading one.
        prompts.expectFile(photoFile());
        DialogAnswerer answers;
        // The click on the manual card opens its dialog at once, so the answer has to be queued
        // first. Cancelled with nothing accepted before, it leaves the card unselected.
        answers.reject();
        clickCard(cards.at(HarmonizeTargetDialog::ManualCard));
        QCOMPARE(dialog.selectedCardIndex(), -1);
        QVERIFY(!primary->isEnabled());
        answers.answer(acceptManualTarget(QStringLiteral(" Erika Muster ")));
        clickCard(cards.at(HarmonizeTargetDialog::ManualCard));
        QCOMPARE(dialog.selectedCardIndex(), int(HarmonizeTargetDialog::ManualCard));
        QVERIFY(cards.at(HarmonizeTargetDialog::ManualCard)->selected);
        QCOMPARE(cards.at(HarmonizeTargetDialog::ManualCard)->subtitleLabel->text(), QStringLiteral("Erika Muster"));
        QVERIFY(primary->isEnabled());
        // Opened again, the manual dialog starts from what was accepted; cancelling keeps it.
        answers.answer([](QDialog *manual) {
            QCOMPARE(manual->findChild<QPlainTextEdit *>()->toPlainText(), QStringLiteral("Erika Muster"));
            // Enabled right after opening, which needs a photo as well as a text: both were handed
            // back to the dialog.
            QVERIFY(withText<QPushButton>(manual, QStringLiteral("Übernehmen"))->isEnabled());
            manual->reject();
        });
        clickCard(cards.at(HarmonizeTargetDialog::ManualCard));
        QCOMPARE(dialog.selectedCardIndex(), int(HarmonizeTargetDialog::ManualCard));

        auto *name = dialog.findChild<QLineEdit *>();
        QCOMPARE(name->text(), QStringLiteral("Unbenannt"));
        name->setText(QStringLiteral("   "));
        // A target is chosen, so the blank name alone blocks the way on.
        QVERIFY(!primary->isEnabled());
        name->setText(QStringLiteral("  Rücken  "));
        QVERIFY(primary->isEnabled());
        auto *duration = dialog.findChild<QSpinBox *>();
        QCOMPARE(duration->maximum(), 1000000);
        // Minutes: this 1 comes back as 60 seconds in the result.
        duration->setValue(1);
        // The same button serves both steps and just changes its text. The pointer stays valid,
        // and the next click on it accepts the dialog.
        primary->click();
        QCOMPARE(primary->text(), QStringLiteral("Sofort harmonisieren"));
        QVERIFY(withText<QPushButton>(&dialog, QStringLiteral("Zurück"))->isVisibleTo(&dialog));

        // Instructions: a text ticks its box; blanks clear it and untick it.
        QToolButton *instructions = settingsButton(&dialog, QStringLiteral("Text-Anweisungen bearbeiten"));
        QCheckBox *byText = withText<QCheckBox>(&dialog, QStringLiteral("Harmonisierungs-Anweisungen per Text"));
        // Makes an answer for a given text. The inner function copies the text because it runs
        // only once the instructions dialog opens.
        const auto enterInstructions = [](const QString &text) {
            return [text](QDialog *edit) {
                QCOMPARE(edit->windowTitle(), QStringLiteral("Harmonisierungs-Anweisungen"));
                edit->findChild<QPlainTextEdit *>()->setPlainText(text);
                withText<QPushButton>(edit, QStringLiteral("Übernehmen"))->click();
            };
        };
        answers.answer(enterInstructions(QStringLiteral("  Nur den Rücken  ")));
        instructions->click();
        QVERIFY(byText->isChecked());
        answers.answer(enterInstructions(QStringLiteral("   ")));
        instructions->click();
        QVERIFY(!byText->isChecked());
        // Ticked by hand this time, with no text stored. Cancelling the dialog below must leave
        // the tick alone, unlike confirming blanks.
        byText->setChecked(true);
        answers.answer([](QDialog *edit) {
            QVERIFY(edit->findChild<QPlainTextEdit *>()->toPlainText().isEmpty());
            edit->reject();
        });
        instructions->click();
        QVERIFY(byText->isChecked());
        // The blanks entered before cleared the text, so it is entered again for the final result.
        answers.answer(enterInstructions(QStringLiteral("  Nur den Rücken  ")));
        instructions->click();
        // The result can be read at any time; before the final click it is simply not marked as
        // accepted.
        QCOMPARE(dialog.harmonizeResult().accepted, false);
        // Sofort: the video lasts as long as the run; the estimate follows the quality.
        answers.answer([](QDialog *video) {
            QVERIFY(withText<QLabel>(video, QStringLiteral("Videodauer entspricht der Harmonisierungszeit (1 Min.).")));
            // The length follows from the run, so there are no minutes to set. The staggered run
            // offers them.
            QVERIFY(!video->findChild<QSpinBox *>());
            withText<QRadioButton>(video, QStringLiteral("Groß — hohe Auflösung, bessere Qualität"))->setChecked(true);
            withText<QPushButton>(video, QStringLiteral("Übernehmen"))->click();
        });
        settingsButton(&dialog, QStringLiteral("Videoaufnahme konfigurieren"))->click();
        QVERIFY(withText<QCheckBox>(&dialog, QStringLiteral("Harmonisierung als Video aufnehmen"))->isChecked());
        withText<QCheckBox>(&dialog, QStringLiteral("Direktive verwenden"))->setChecked(false);
        withText<QCheckBox>(&dialog, QStringLiteral("Vor Harmonisierung – Bild speichern"))->setChecked(true);

        primary->click();
        const HarmonizeDialogResult result = dialog.harmonizeResult();
        QVERIFY(result.accepted);
        QCOMPARE(result.name, QStringLiteral("Rücken"));
        // One minute was set, and in an immediate run the run time equals the duration whether or
        // not a video is recorded.
        QCOMPARE(result.durationSeconds, 60);
        QCOMPARE(result.runSeconds, 60);
        QVERIFY(!result.staggered);
        QVERIFY(result.recordVideo);
        // 1 is the large quality; the small one gives 0 in the staggered test.
        QCOMPARE(result.videoQuality, 1);
        QVERIFY(result.useTextInstructions);
        QCOMPARE(result.instructionsText, QStringLiteral("Nur den Rücken"));
        QVERIFY(!result.useDirective);
        QVERIFY(result.saveImageBefore);
        // This box and the table setting were never touched, so these two checks hold their
        // defaults.
        QVERIFY(!result.saveImageAfter);
        QVERIFY(result.manageInTable);
    }

    // A staggered run with the editor picture as target: the schedule gates "Weiter", the video
    // minutes set the video's length, and the schedule names the harmonization.
    void targetDialogStaffelRunWithVideo()
    {
        // Fixes the dates in the schedule's summary; it has to stand before the schedule dialog
        // opens.
        FixedClock clock(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
        BildanalyseModul module(1, nullptr);
        // An item in the editor's scene is what makes the editor card available, so it is added
        // before the dialog is built.
        module.editorGraphicsScene()->addRect(0, 0, 400, 200, QPen(Qt::black), QBrush(Qt::blue));
        HarmonizeTargetDialog dialog(&module);
        HarmonizeTargetCard *editorCard = dialog.targetCards().at(HarmonizeTargetDialog::EditorCard);
        QVERIFY(editorCard->available);
        QVERIFY(editorCard->subtitleLabel->isHidden());
        clickCard(editorCard, Qt::RightButton);
        QCOMPARE(dialog.selectedCardIndex(), -1);
        clickCard(editorCard);
        QCOMPARE(dialog.selectedCardIndex(), int(HarmonizeTargetDialog::EditorCard));
        QPushButton *primary = withText<QPushButton>(&dialog, QStringLiteral("Weiter"));
        QVERIFY(primary->isEnabled());

        withText<QRadioButton>(&dialog, QStringLiteral("Staffel-Harmonisierung"))->setChecked(true);
        // A card is selected and the name is filled, but a staggered run without a schedule can't
        // go on. Cancelling the schedule dialog below changes nothing about that.
        QVERIFY(!primary->isEnabled());
        QVERIFY(withText<QLabel>(&dialog, QStringLiteral("Noch nicht konfiguriert.")));
        DialogAnswerer answers;
        answers.reject();
        withText<QPushButton>(&dialog, QStringLiteral("Staffel konfigurieren…"))->click();
        QVERIFY(!primary->isEnabled());
        answers.answer([](QDialog *staffel) {
            // The schedule dialog starts with the harmonization's name; the name entered there
            // wins in the end.
            QCOMPARE(staffel->findChild<QLineEdit *>()->text(), QStringLiteral("Unbenannt"));
            staffel->findChild<QLineEdit *>()->setText(QStringLiteral("Frühling"));
            withText<QPushButton>(staffel, QStringLiteral("Übernehmen"))->click();
        });
        withText<QPushButton>(&dialog, QStringLiteral("Staffel konfigurieren…"))->click();
        // The period is the default of 30 days: 21 days from 10 March to 31 March and 9 more to 9
        // April.
        QVERIFY(withText<QLabel>(&dialog, QStringLiteral("Frühling · 10.03.2026 – 09.04.2026")));
        QVERIFY(withText<QPushButton>(&dialog, QStringLiteral("Staffel bearbeiten…")));
        QVERIFY(primary->isEnabled());
        primary->click();
        QCOMPARE(primary->text(), QStringLiteral("Staffel starten"));

        // The first confirmation ticks the video box; an unchanged one later leaves it alone.
        QCheckBox *video = withText<QCheckBox>(&dialog, QStringLiteral("Harmonisierung als Video aufnehmen"));
        QToolButton *videoSettings = settingsButton(&dialog, QStringLiteral("Videoaufnahme konfigurieren"));
        answers.answer([](QDialog *settings) {
            QCOMPARE(settings->windowTitle(), QStringLiteral("Videoaufnahme"));
            auto *minutes = settings->findChild<QSpinBox *>();
            QCOMPARE(minutes->value(), 3);
            const QString estimate = QStringLiteral("Voraussichtliche Größe: ~ %1 MB (Näherung; abhängig vom Bildinhalt)");
            // The estimate belongs to 3 minutes in small quality, about 17.9 MB a minute. The
            // large quality needs about 2.4 times as much, giving 128.7, and 5 minutes in small
            // quality give 89.4. The label has to follow each change at once, before anything is
            // confirmed.
            QVERIFY(withText<QLabel>(settings, estimate.arg(QStringLiteral("53.6"))));
            withText<QRadioButton>(settings, QStringLiteral("Groß — hohe Auflösung, bessere Qualität"))->setChecked(true);
            QVERIFY(withText<QLabel>(settings, estimate.arg(QStringLiteral("128.7"))));
            withText<QRadioButton>(settings, QStringLiteral("Klein — geringe Auflösung, Datei spart Speicher"))->setChecked(true);
            minutes->setValue(5);
            QVERIFY(withText<QLabel>(settings, estimate.arg(QStringLiteral("89.4"))));
            withText<QPushButton>(settings, QStringLiteral("Übernehmen"))->click();
        });
        videoSettings->click();
        QVERIFY(video->isChecked());
        video->setChecked(false);
        // Confirms the settings as they are. The box was unticked by hand just before and has to
        // stay so.
        answers.clickButton(QStringLiteral("Übernehmen"));
        videoSettings->click();
        QVERIFY(!video->isChecked());
        video->setChecked(true);

        primary->click();
        HarmonizeDialogResult result = dialog.harmonizeResult();
        QVERIFY(result.accepted);
        QVERIFY(result.staggered);
        // The name field of the target dialog still says "Unbenannt"; for a staggered run the
        // schedule's name replaces it.
        QCOMPARE(result.name, QStringLiteral("Frühling"));
        QCOMPARE(result.schedule.name, QStringLiteral("Frühling"));
        // The 5 video minutes set the length of a run, while the duration stays at its own default
        // of 3 minutes.
        QCOMPARE(result.runSeconds, 300);
        QCOMPARE(result.durationSeconds, 180);
        QCOMPARE(result.videoQuality, 0);
        // Without the video the run lasts the harmonization's own duration.
        video->setChecked(false);
        // The result is worked out from the controls on each call, so it changes even after the
        // dialog was accepted.
        result = dialog.harmonizeResult();
        QCOMPARE(result.runSeconds, 180);
    }

    // Run as the module runs it: destroyed afterwards, the default result when closed.
    void targetDialogRun()
    {
        BildanalyseModul module(1, nullptr);
        module.editorGraphicsScene()->addRect(0, 0, 300, 300);
        DialogAnswerer answers;
        // Closing the window counts as cancelling. The dialog is modal inside run, so this answer
        // is what lets run return.
        answers.answer([](QDialog *dialog) { dialog->close(); });
        QVERIFY(!HarmonizeTargetDialog::run(&module).accepted);
        answers.answer([](QDialog *dialog) {
            // The cast isn't checked at run time; it holds because run opens a target dialog and
            // this answer takes the first dialog that appears.
            auto *target = static_cast<HarmonizeTargetDialog *>(dialog);
            clickCard(target->targetCards().at(HarmonizeTargetDialog::EditorCard));
            withText<QPushButton>(dialog, QStringLiteral("Weiter"))->click();
            withText<QPushButton>(dialog, QStringLiteral("Sofort harmonisieren"))->click();
        });
        const HarmonizeDialogResult result = HarmonizeTargetDialog::run(&module);
        QVERIFY(result.accepted);
        // Nothing but the target was chosen, so name and duration are the dialog's defaults.
        QCOMPARE(result.name, QStringLiteral("Unbenannt"));
        QCOMPARE(result.durationSeconds, 180);
        QVERIFY(module.findChildren<QDialog *>().isEmpty());
    }

    // At the largest type on a laptop's screen the dialog fits the screen's free area, its body
    // scrolling, and keeps one size for both steps: a window manager may apply a new size late
    // or never. Held at the size it was first shown at, each step and run is whole.
    void stepsWholeInOneSizeOnALowScreen()
    {
        applyAppTypography(qApp, 1.5);
        // The type size applies to the whole application. The guard sets it back even when a check
        // leaves the test early, so that later tests run at normal size.
        const auto restore = qScopeGuard([] { applyAppTypography(qApp, 1.0); });
        BildanalyseModul module(1, nullptr);
        module.applyModuleTypography(1.5);
        module.editorGraphicsScene()->addRect(0, 0, 300, 300);
        // Collected rather than checked on the spot: a failing check inside the answer would
        // return before the dialog is closed, and one run reports every step that doesn't fit.
        QStringList failures;
        DialogAnswerer answers;
        answers.answer([&failures](QDialog *dialog) {
            auto *target = static_cast<HarmonizeTargetDialog *>(dialog);
            // As the program does for every window it shows: its controls held in pixels grown
            // to the type (laid out anew before the practitioner turns to it), and at most the
            // screen's size.
            FixedSizeGrowth::apply(dialog);
            // Handling a layout request can post further ones, so a single turn might measure a
            // layout that isn't settled yet.
            for (int turn = 0; turn < 3; ++turn) {
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
            }
            fitWindowIntoScreen(dialog);
            // The dialog's own height doesn't include the window's title bar, so room for it is
            // taken off the free height.
            const int room = dialog->screen()->availableGeometry().height() - kAssumedTitleBarHeight;
            // The smallest height the layout can take. If this is above the room, no fitting can
            // help, whatever the body scrolls.
            const int least = dialog->layout()->totalMinimumSize().height();
            if (least > room)
                failures << QStringLiteral("needs %1 px of height at the least, the screen has %2").arg(least).arg(room);
            const QSize first = dialog->size();
            dialog->setFixedSize(first);
            // The size is copied as the reference for every later step, while the failures go to
            // the outer list. The dialog was given a fixed size, so a difference means that
            // changing the step or the run set a new one.
            const auto check = [&failures, dialog, first](const QString &state) {
                if (dialog->size() != first)
                    failures << QStringLiteral("%1: %2 x %3 px instead of %4 x %5")
                                    .arg(state)
                                    .arg(dialog->width())
                                    .arg(dialog->height())
                                    .arg(first.width())
                                    .arg(first.height());
                for (const LegibilityCheck::Failure &failure : LegibilityCheck::check(state, dialog))
                    failures << failure.toString();
            };
            // A target has to be selected, otherwise "Weiter" would stay disabled and the second
            // step couldn't be reached.
            target->selectHarmonizeTargetCard(HarmonizeTargetDialog::EditorCard);
            check(QStringLiteral("Schritt 1"));
            // Tab goes from control to control, never to the scrolling body, and the body shows
            // the control in focus.
            auto *body = dialog->findChild<QScrollArea *>();
            QVERIFY(body);
            // Gives the walk with Tab a known start outside the scrolling body.
            withText<QPushButton>(dialog, QStringLiteral("Abbrechen"))->setFocus();
            for (int press = 0; press < 16; ++press) {
                QVERIFY(dialog->focusWidget());
                QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
                QWidget *focused = dialog->focusWidget();
                QVERIFY(focused);
                if (focused == body || focused == body->viewport())
                    failures << QStringLiteral("Tab stops at the scrolling body");
                else if (body->isAncestorOf(focused)) {
                    // Brought into the coordinates of the visible part, where the whole control
                    // has to lie; one cut off at the edge counts as out of view.
                    const QRect at(focused->mapTo(body->viewport(), QPoint(0, 0)), focused->size());
                    if (!body->viewport()->rect().contains(at))
                        failures << QStringLiteral("%1 in focus out of view").arg(focused->metaObject()->className());
                }
            }
            withText<QRadioButton>(dialog, QStringLiteral("Staffel-Harmonisierung"))->setChecked(true);
            check(QStringLiteral("Schritt 1 Staffel"));
            // Back to the immediate run, because a staggered run without a schedule keeps "Weiter"
            // disabled.
            withText<QRadioButton>(dialog, QStringLiteral("Sofort-Harmonisierung"))->setChecked(true);
            withText<QPushButton>(dialog, QStringLiteral("Weiter"))->click();
            QVERIFY(withText<QPushButton>(dialog, QStringLiteral("Sofort harmonisieren")));
            check(QStringLiteral("Schritt 2"));
            withText<QPushButton>(dialog, QStringLiteral("Zurück"))->click();
            withText<QRadioButton>(dialog, QStringLiteral("Staffel-Harmonisierung"))->setChecked(true);
            // Steps count from 0, so this is the second one. It is set directly because no
            // schedule was configured and the button wouldn't lead there.
            target->setHarmonizeDialogStep(1);
            QVERIFY(withText<QPushButton>(dialog, QStringLiteral("Staffel starten")));
            check(QStringLiteral("Schritt 2 Staffel"));
            dialog->reject();
        });
        QVERIFY(!HarmonizeTargetDialog::run(&module).accepted);
        // All findings appear together, one on each line.
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // The harmonization target of the chosen system on the value scale of the regions.
    void systemTarget()
    {
        const QString folder = symbolFarbSystemeFolder();
        QVERIFY(QDir().mkpath(folder));
        // One step over the whole scale is enough; the test is about the reference value, the last
        // argument of saveSystemFile.
        const ColorSystemEntry step{0, 100, QColor(Qt::green), QStringLiteral("gut")};
        QVERIFY(saveSystemFile(folder + QStringLiteral("/Bipolar.json"), QStringLiteral("Bipolar"),
                               QStringLiteral("color"), {step}, {}, 50));
        QVERIFY(saveSystemFile(folder + QStringLiteral("/Drittel.json"), QStringLiteral("Drittel"),
                               QStringLiteral("color"), {step}, {}, 33.35));
        // Lies outside the systems' folder, so it doesn't get into the lists and has to be read by
        // its path.
        const QString outside = QDir::home().filePath(QStringLiteral("aussen.json"));
        QVERIFY(saveSystemFile(outside, QStringLiteral("Aussen"), QStringLiteral("color"), {step}, {}, 20));

        BildanalyseModul module(1, nullptr);
        // Reads the lists after the files were written. The entries are found below by their full
        // path, which has to be put together in the same way as here.
        module.refreshSystemLists();
        QComboBox *colours = module.form()->comboBox_analyseColorSystem;
        colours->setCurrentIndex(0);
        QVERIFY(!module.hasActiveSystemSelection());
        // Entry 0 means that no system is chosen; the reference is then the full 1000.
        QCOMPARE(module.activeSystemReferencePermille(), 1000);
        colours->setCurrentIndex(colours->findData(folder + QStringLiteral("/Bipolar.json")));
        QVERIFY(module.hasActiveSystemSelection());
        QCOMPARE(module.activeSystemReferencePermille(), 500);
        colours->setCurrentIndex(colours->findData(folder + QStringLiteral("/Drittel.json")));
        // 33.35 on the scale up to 100 is 333.5 per mille, rounded up to 334. Cutting off the
        // fraction would give 333.
        QCOMPARE(module.activeSystemReferencePermille(), 334);

        // Not among the known systems: read from its file; unreadable or empty: none.
        QCOMPARE(module.systemReferenceValue(outside), 20.0);
        QCOMPARE(module.systemReferenceValue(notAPictureFile()), -1.0);
        QCOMPARE(module.systemReferenceValue(QString()), -1.0);

        // The answer depends on the display mode too: with entry 0 it was false above and is true
        // in this mode.
        module.setDisplayMode(2, false);
        colours->setCurrentIndex(0);
        QVERIFY(module.hasActiveSystemSelection());
    }

    void smallHelpers()
    {
        RegionData triangle;
        triangle.geometry = {QPointF(0, 0), QPointF(3, 0), QPointF(0, 3)};
        // The mean of the three corners: (0 + 3 + 0) / 3 = 1 for x and for y. A region without
        // points gives the origin instead of a division by zero.
        QCOMPARE(triangle.centroid(), QPointF(1, 1));
        QCOMPARE(RegionData().centroid(), QPointF(0, 0));

        QCOMPARE(decodeSrgbChannel(0), 0.0);
        QCOMPARE(decodeSrgbChannel(255), 1.0);
        // 10 / 255 is about 0.039, just within the straight lower part of the sRGB curve, where
        // the value is divided by 12.92. The larger values follow the power curve.
        QVERIFY(qAbs(decodeSrgbChannel(10) - 10 / 255.0 / 12.92) < 1e-12);
        // Black on white has the highest ratio, 1.05 / 0.05 = 21. The limits lie just beside it to
        // allow for rounding, and the colours are swapped in the next line because their order
        // must not matter.
        QVERIFY(hasContrastRatio(Qt::black, Qt::white, 20.99));
        QVERIFY(!hasContrastRatio(Qt::white, Qt::black, 21.01));
        // The two greys differ little: their ratio is only about 1.15.
        QVERIFY(!hasContrastRatio(QColor(120, 120, 120), QColor(130, 130, 130), 1.5));

        // A card without picture: its title when available, "Nicht verfügbar" when not.
        const QSize size(150, 110);
        const QImage unavailable = makeHarmonizeTargetPreview(QPixmap(), size, QStringLiteral("Editor"), false).toImage();
        QCOMPARE(unavailable.size(), size);
        QCOMPARE(unavailable.pixelColor(0, 0), QColor(QStringLiteral("#eef1f5")));
        // An unavailable card ignores its title and looks exactly like an available one titled
        // "Nicht verfügbar". The next comparison shows that the title really is drawn, as
        // otherwise this one would hold for any text.
        QCOMPARE(unavailable, makeHarmonizeTargetPreview(QPixmap(), size, QStringLiteral("Nicht verfügbar"), true).toImage());
        QVERIFY(unavailable != makeHarmonizeTargetPreview(QPixmap(), size, QStringLiteral("Editor"), true).toImage());
        QPixmap wide(300, 100);
        wide.fill(Qt::blue);
        // The width is the limit: 300 to 150 halves the picture, so the height becomes 50. The
        // proportions stay and the preview isn't padded to 110.
        QCOMPARE(makeHarmonizeTargetPreview(wide, size, QString(), true).size(), QSize(150, 50));

        BildanalyseModul module(1, nullptr);
        // Asking for the path is enough for the folder to exist afterwards, as the check below
        // shows; no separate call creates it.
        const QString withoutClient = module.timelineFolderPath();
        QCOMPARE(withoutClient, AppPaths::dataFolder() + QStringLiteral("/Bildanalyse_Verlaeufe/_ohne_Klient"));
        QVERIFY(QDir(withoutClient).exists());
        // The same module switches to the client's own folder at once, so the path has to be asked
        // for again after a change of client and not kept.
        module.setCurrentClient(QStringLiteral("Muster"), QStringLiteral("Erika"));
        const QString clientFolder = module.timelineFolderPath();
        QCOMPARE(clientFolder, ClientFolders::clientFolderPath(QStringLiteral("Muster"), QStringLiteral("Erika"))
                                   + QStringLiteral("/Bildanalyse_Verlaeufe"));
        QVERIFY(QDir(clientFolder).exists());
    }
};

// The test class is declared in this source file, so its moc code is included here, after the
// class, and not built from a header.
QIVO_TEST_MAIN(TestHarmonizeDialogs)
#include "tst_harmonizedialogs.moc"
