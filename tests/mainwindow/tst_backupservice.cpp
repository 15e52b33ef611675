// The backup service: the due rules of the reminder and the set-up offer on a fixed clock,
// the settings dialog with its checks, the start-up sequence with the offer and the reminder,
// and the menu action and start-up timer that reach them.
#include "BackupFixture.h"
#include "DialogAnswerer.h"
#include "FixedClock.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "mainwindow/BackupSettingsDialog.h"
#include "mainwindow/Camera.h"
#include "mainwindow/core/BackupSchedule.h"
#include "mainwindow/core/CameraSettings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QSettings>
#include <QTimer>

using namespace BackupFixture;

namespace {

// Checks the backup reminder and the set-up offer at three levels: the date rules from data
// tables, the settings dialog on its own, and a whole main window that runs its start-up prompts.
// The window tests first script the answers to messages and dialogs and then make the call that
// shows them, because the answers are given while that call is still running. Time stands at kNow,
// 14 March 2027 at 09:00, unless a test moves the clock. Most outcomes are read back from the
// settings file, so they show what the next start would find.
const QDateTime kNow(QDate(2027, 3, 14), QTime(9, 0));

// Reads the file again on each call, so a comparison shows what has been written by then and not
// what the window holds in memory. Call it again after another prompt instead of keeping an
// earlier result.
CameraSettings stored()
{
    return CameraSettings::read(AppPaths::settingsFilePath());
}

// Fills the dialog and presses one of its buttons.
std::function<void(QDialog *)> fillAndPress(bool enabled, const QString &interval, const QString &target,
                                            const QString &button)
{
    // The capture is by value because the lambda runs after fillAndPress() has returned; with
    // captured references the temporary strings passed by the callers would be gone by then.
    return [=](QDialog *dialog) {
        dialog->findChild<QCheckBox *>(QStringLiteral("checkBox_backupEnabled"))->setChecked(enabled);
        auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("comboBox_backupInterval"));
        // The interval is chosen by its stored key ("daily", "weekly", "monthly") and not by the
        // visible German text. A key the box does not hold gives index -1, which clears the
        // selection.
        combo->setCurrentIndex(combo->findData(interval));
        dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_backupTargetFolder"))->setText(target);
        // qFail() only records the failure and does not leave the function, so the dialog is
        // rejected as well; otherwise it would stay open and the test would wait in it.
        if (!DialogAnswerer::clickButtonIn(dialog, button)) {
            QTest::qFail(qPrintable(QStringLiteral("no button \"%1\"").arg(button)), __FILE__, __LINE__);
            dialog->reject();
        }
    };
}

} // namespace

// Qt Test runs the private slots as tests and feeds a slot from the one with the same name plus
// "_data". The helper zipCount() is therefore in the plain private section, where it is not taken
// for a test.
class TestBackupService : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and before each data row. The two backup folders are emptied as well,
    // so that a zip count of 1 can only come from the test that has just run.
    void init()
    {
        TestHome::reset();
        QDir(targetFolder()).removeRecursively();
        QDir(TestHome::documents() + QStringLiteral("/Qivo_Backup")).removeRecursively();
    }

    // The due time is the base plus one interval, with the time of day kept to the second. The
    // month rows fix what happens when the target month is shorter or longer than the base month.
    void nextDue_data()
    {
        QTest::addColumn<QDateTime>("base");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QDateTime>("due");
        const QTime t(18, 45, 10);
        QTest::newRow("daily") << QDateTime(QDate(2027, 1, 31), t) << "daily" << QDateTime(QDate(2027, 2, 1), t);
        QTest::newRow("weekly") << QDateTime(QDate(2027, 1, 31), t) << "weekly" << QDateTime(QDate(2027, 2, 7), t);
        // One month after 31 January would be 31 February, so the date falls back to the last day
        // there is: 28 February in 2027, 29 February in 2028.
        QTest::newRow("monthly, end of January") << QDateTime(QDate(2027, 1, 31), t) << "monthly"
                                                 << QDateTime(QDate(2027, 2, 28), t);
        QTest::newRow("monthly, leap year") << QDateTime(QDate(2028, 1, 31), t) << "monthly"
                                            << QDateTime(QDate(2028, 2, 29), t);
        // The day of the month is kept, not the position at the month's end: 30 April leads to 30
        // May, not to 31 May.
        QTest::newRow("monthly, 30 to 31") << QDateTime(QDate(2027, 4, 30), t) << "monthly"
                                           << QDateTime(QDate(2027, 5, 30), t);
        // Keys are case-sensitive. "Monthly" is not "monthly", so it counts as unknown and seven
        // days are added: 31 January becomes 7 February.
        QTest::newRow("unknown key is weekly") << QDateTime(QDate(2027, 1, 31), t) << "Monthly"
                                               << QDateTime(QDate(2027, 2, 7), t);
        // Without a base there is no due time, and the result is an invalid QDateTime. What that
        // means for the reminder is decided in isReminderDue(), see the row "never backed up".
        QTest::newRow("no base") << QDateTime() << "daily" << QDateTime();
    }
    void nextDue()
    {
        QFETCH(QDateTime, base);
        QFETCH(QString, interval);
        QFETCH(QDateTime, due);
        QCOMPARE(Camera::nextBackupDueFrom(base, interval), due);
    }

    // The base is the later of the last success and the last reminder, and the reminder is due
    // from base plus interval onwards, that moment included.
    void reminderDue_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QDateTime>("success");
        QTest::addColumn<QDateTime>("reminder");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("due");
        const QDateTime jan31(QDate(2027, 1, 31), QTime(20, 0));
        const QDateTime feb28(QDate(2027, 2, 28), QTime(20, 0));
        // The switch comes first: with the service off, even a backup that was never made brings
        // no reminder.
        QTest::newRow("off") << false << "daily" << QDateTime() << QDateTime() << kNow << false;
        // With neither a success nor a reminder there is nothing to count from, and the reminder
        // is due at once.
        QTest::newRow("never backed up") << true << "weekly" << QDateTime() << QDateTime() << kNow << true;
        // 31 January 20:00 plus a month is 28 February 20:00. At 19:59:59 the answer is still no,
        // and in the next row, at 20:00:00, it is yes.
        QTest::newRow("monthly, a second early") << true << "monthly" << jan31 << QDateTime() << feb28.addSecs(-1)
                                                 << false;
        QTest::newRow("monthly, end of month") << true << "monthly" << jan31 << QDateTime() << feb28 << true;
        // The reminder of 10 February is later than the success of 31 January, so the month runs
        // until 10 March and 28 February is too early.
        QTest::newRow("a later reminder moves the base") << true << "monthly" << jan31 << jan31.addDays(10)
                                                         << feb28 << false;
        // The reminder of 26 January is older than the success, so the day counts from 31 January
        // 20:00 and has just passed on 1 February 20:00.
        QTest::newRow("an older reminder does not") << true << "daily" << jan31 << jan31.addDays(-5)
                                                    << jan31.addDays(1) << true;
        // A reminder without any success is a base too. One hour after it a daily reminder is not
        // due, unlike in the row "never backed up".
        QTest::newRow("reminder alone") << true << "daily" << QDateTime() << jan31 << jan31.addSecs(3600) << false;
    }
    void reminderDue()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, interval);
        QFETCH(QDateTime, success);
        QFETCH(QDateTime, reminder);
        QFETCH(QDateTime, now);
        QFETCH(bool, due);
        QCOMPARE(BackupSchedule::isReminderDue(enabled, interval, success, reminder, now), due);
    }

    // Only the state "deferred" looks at the time of the last offer. "pending" is offered even a
    // minute after it, while "configured" and "declined" end the offers.
    void offerRule_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QDateTime>("lastOffer");
        QTest::addColumn<bool>("offered");
        QTest::newRow("pending") << "pending" << kNow.addSecs(-60) << true;
        // (7 * 24 - 1) * 3600 is 601200 seconds, one hour short of the seven days. The next row
        // shows that exactly seven days are enough.
        QTest::newRow("deferred 6 days 23 h ago") << "deferred" << kNow.addSecs(-(7 * 24 - 1) * 3600) << false;
        QTest::newRow("deferred 7 days ago") << "deferred" << kNow.addDays(-7) << true;
        // A deferral without a stored time gives no waiting period to measure, so the offer is
        // made.
        QTest::newRow("deferred, never offered") << "deferred" << QDateTime() << true;
        QTest::newRow("configured") << "configured" << QDateTime() << false;
        QTest::newRow("declined") << "declined" << QDateTime() << false;
    }
    void offerRule()
    {
        QFETCH(QString, state);
        QFETCH(QDateTime, lastOffer);
        QFETCH(bool, offered);
        QCOMPARE(BackupSchedule::shouldOfferSetup(state, lastOffer, kNow), offered);
    }

    // "Später erinnern" defers the offer for seven days; the reminder stays silent meanwhile
    // because the service is off.
    void deferredOfferReturnsAfterSevenDays()
    {
        auto camera = constructMainWindow();
        FixedClock clock(kNow);
        {
            // Each block has its own ScriptedPrompts, so the expectations of one start-up do not
            // mix with those of the next.
            ScriptedPrompts prompts;
            prompts.expectMessageChoosing(QStringLiteral("Möchten Sie den Backup-Service einrichten?"),
                                          QStringLiteral("Später erinnern"));
            camera->handleBackupStartupPrompts();
            QCOMPARE(prompts.shown().first().title, QStringLiteral("Backup-Service"));
            QCOMPARE(prompts.shown().first().buttons,
                     (QStringList{"Backup-Service aktivieren", "Später erinnern", "Nicht aktivieren"}));
        }
        // Deferring stores the state and the time of the offer together; the seven days are
        // counted from that time.
        QCOMPARE(stored().backupOnboardingState, QStringLiteral("deferred"));
        QCOMPARE(stored().backupLastOnboardingPromptAt, kNow);

        // 21 March 08:59:59, one second before the waiting period ends. The same call at 09:00:00
        // below shows the offer again.
        clock.set(kNow.addDays(7).addSecs(-1));
        {
            ScriptedPrompts prompts;  // nothing may be shown
            camera->handleBackupStartupPrompts();
        }
        clock.set(kNow.addDays(7));
        {
            ScriptedPrompts prompts;
            prompts.expectMessageChoosing(QStringLiteral("Backup-Service einrichten"), QStringLiteral("Nicht aktivieren"));
            camera->handleBackupStartupPrompts();
        }
        QCOMPARE(stored().backupOnboardingState, QStringLiteral("declined"));
    }

    // Switching the service on from the offer: answered at once, the reminder waits for the
    // next start; after ten seconds in the offer it follows straight away.
    void reminderAfterTheOffer_data()
    {
        QTest::addColumn<int>("secondsInDialog");
        QTest::addColumn<bool>("reminded");
        QTest::newRow("answered at once") << 3 << false;
        QTest::newRow("ten seconds later") << 10 << true;
    }
    void reminderAfterTheOffer()
    {
        QFETCH(int, secondsInDialog);
        QFETCH(bool, reminded);
        auto camera = constructMainWindow();
        FixedClock clock(kNow);
        ScriptedPrompts prompts;
        prompts.expectMessageChoosing(QStringLiteral("Backup-Service einrichten"),
                                      QStringLiteral("Backup-Service aktivieren"));
        // The reminder is scripted only for the row that expects it, and after the offer, because
        // the messages are answered in the order in which they appear.
        if (reminded)
            prompts.expectMessageChoosing(QStringLiteral("Es ist Zeit für eine neue Qivo-Sicherung."),
                                          QStringLiteral("Später"));
        DialogAnswerer dialogs;
        dialogs.answer([&](QDialog *dialog) {
            // The clock moves while the dialog is open, so the code that runs after the dialog
            // sees the time spent in it.
            clock.advanceSecs(secondsInDialog);
            fillAndPress(true, QStringLiteral("monthly"), QString(), QStringLiteral("Speichern"))(dialog);
            // If the save is refused the dialog is still open here. Rejecting it lets the call
            // return, and the checks below then fail instead of the test hanging.
            if (dialog->isVisible())
                dialog->reject();
        });
        camera->handleBackupStartupPrompts();
        QCOMPARE(dialogs.shownTitles(), QStringList{QStringLiteral("Backup einrichten")});

        const CameraSettings s = stored();
        QVERIFY(s.backupEnabled);
        QCOMPARE(s.backupInterval, QStringLiteral("monthly"));
        // The target field was left empty, and the default folder below the documents was stored
        // in its place.
        QCOMPARE(s.backupTargetFolder, TestHome::documents() + QStringLiteral("/Qivo_Backup"));
        QCOMPARE(s.backupOnboardingState, QStringLiteral("configured"));
        // The time stored is that of the reminder itself, 09:00:10 in the second row. Without a
        // reminder the value stays invalid, so the next start finds no base and reminds at once.
        QCOMPARE(s.backupLastReminderAt, reminded ? kNow.addSecs(secondsInDialog) : QDateTime());
        if (reminded) {
            const QString text = prompts.shown().last().text;
            QVERIFY(text.contains(QStringLiteral("Bisher wurde noch keine vollständige Sicherung erstellt.\nIntervall: "
                                                 "monatlich\nZielordner: ")
                                  + TestHome::documents() + QStringLiteral("/Qivo_Backup")));
            QCOMPARE(prompts.shown().last().buttons, (QStringList{"Jetzt sichern", "Später", "Backup-Einstellungen"}));
        }
    }

    // A reminder answered "Später" comes back one interval after it was shown.
    void laterReminderWaitsOneInterval()
    {
        // The last success is 6 March. With "weekly" the next backup was due on 13 March, one day
        // before kNow.
        writeBackupSettings({{"enabled", true},
                             {"interval", "weekly"},
                             {"onboardingState", "configured"},
                             {"lastSuccessfulAt", kNow.addDays(-8)}});
        auto camera = constructMainWindow();
        FixedClock clock(kNow);
        QCOMPARE(camera->nextBackupDueAt(), kNow.addDays(-1));
        {
            ScriptedPrompts prompts;
            prompts.expectMessageChoosing(QStringLiteral("Letzte Sicherung: "), QStringLiteral("Später"));
            camera->handleBackupStartupPrompts();
        }
        QCOMPARE(stored().backupLastReminderAt, kNow);
        // The reminder of 14 March is now later than the success of 6 March and becomes the base,
        // so the next due time is 21 March 09:00.
        QCOMPARE(camera->nextBackupDueAt(), kNow.addDays(7));
        clock.set(kNow.addDays(7).addSecs(-1));
        {
            ScriptedPrompts prompts;
            camera->handleBackupStartupPrompts();
        }
        clock.set(kNow.addDays(7));
        QVERIFY(camera->isBackupReminderDue());
    }

    // "Jetzt sichern" runs the backup; its success moves the reminder time to the success.
    void reminderStartsTheBackup()
    {
        makeDataFolder();
        // The state "configured" keeps the offer away, and with no stored success a daily reminder
        // is due at once.
        writeBackupSettings({{"enabled", true},
                             {"interval", "daily"},
                             {"onboardingState", "configured"},
                             {"targetFolder", targetFolder()}});
        auto camera = constructMainWindow();
        FixedClock clock(kNow);
        ScriptedPrompts prompts;
        // Two messages are expected from the one call: first the reminder, then the report of the
        // backup that its answer starts.
        prompts.expectMessageChoosing(QStringLiteral("Es ist Zeit"), QStringLiteral("Jetzt sichern"));
        prompts.expectMessage(QStringLiteral("erfolgreich erstellt"));
        camera->handleBackupStartupPrompts();
        // The clock stands still, so the success and the reminder carry the same time.
        QCOMPARE(stored().backupLastSuccessfulAt, kNow);
        QCOMPARE(stored().backupLastReminderAt, kNow);
        QCOMPARE(zipCount(), 1);
    }

    // The dialog refuses a target inside the data folder and stays open; cancelling stores
    // nothing.
    void dialogRefusesTargetInsideDataFolder()
    {
        auto camera = constructMainWindow();
        const CameraSettings before = camera->settingsValues();
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Der Backup-Zielordner darf nicht innerhalb des Qivo-Datenordners "
                                             "liegen.\n\nBitte wählen Sie einen Ordner außerhalb von Dokumente/Qivo."));
        DialogAnswerer dialogs;
        // Starts as false, so the check below also fails if the dialog was never shown.
        bool stillOpen = false;
        dialogs.answer([&](QDialog *dialog) {
            fillAndPress(true, QStringLiteral("daily"), TestHome::dataFolder() + QStringLiteral("/Backups"),
                         QStringLiteral("Speichern"))(dialog);
            // Noted before reject(), which hides the dialog and would make the answer false in any
            // case.
            stillOpen = dialog->isVisible();
            dialog->reject();
        });
        QVERIFY(!camera->openBackupSettingsDialog(false));
        QVERIFY(stillOpen);
        QCOMPARE(camera->settingsValues().backupEnabled, before.backupEnabled);
        QCOMPARE(camera->settingsValues().backupTargetFolder, before.backupTargetFolder);
    }

    // "Backup jetzt starten" with the service off in set-up mode: declined is stored, then
    // the backup runs and its success makes the state "configured".
    void manualBackupFromTheDialog()
    {
        makeDataFolder();
        auto camera = constructMainWindow();
        FixedClock clock(kNow);
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("erfolgreich erstellt"));
        DialogAnswerer dialogs;
        // The target is typed with blanks around it and a "/./" at its end. The stored value below
        // must be the plain folder, so the text is trimmed and the path normalised.
        dialogs.answer(fillAndPress(false, QStringLiteral("weekly"), QStringLiteral("  ") + targetFolder() + "/./ ",
                                    QStringLiteral("Backup jetzt starten")));
        QVERIFY(camera->openBackupSettingsDialog(true));
        const CameraSettings s = stored();
        // Running a backup by hand does not switch the service on, and since no reminder was shown
        // its time stays unset.
        QVERIFY(!s.backupEnabled);
        QCOMPARE(s.backupTargetFolder, targetFolder());
        QCOMPARE(s.backupOnboardingState, QStringLiteral("configured"));
        QCOMPARE(s.backupLastSuccessfulAt, kNow);
        QVERIFY(!s.backupLastReminderAt.isValid());
        QCOMPARE(zipCount(), 1);
    }

    // Uses the dialog without a window. What it shows for unusable values is also what settings()
    // gives back, so saving would replace them.
    void dialogShowsTheStoredValues()
    {
        BackupSettingsDialog dialog(TestHome::dataFolder(), TestHome::documents() + "/Qivo_Backup");
        BackupSettings values;
        values.enabled = false;
        // An unknown interval is shown as "daily" here, while nextBackupDueFrom() treats an
        // unknown key as weekly. Keep both in mind when adding an interval.
        values.interval = QStringLiteral("yearly");
        values.lastArchivePath = QStringLiteral("/x/a.zip");
        dialog.setSettings(values);
        auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("comboBox_backupInterval"));
        QCOMPARE(combo->currentData().toString(), QStringLiteral("daily"));
        QVERIFY(!combo->isEnabled());
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_backupTargetFolder"))->text(),
                 TestHome::documents() + "/Qivo_Backup");
        // The two status lines are independent: an archive path is shown even when no success time
        // is stored.
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label_backupStatus"))->text(),
                 QStringLiteral("Bisher wurde noch keine vollständige Sicherung erstellt.\nLetztes Archiv: /x/a.zip"));
        const BackupSettings back = dialog.settings();
        QCOMPARE(back.interval, QStringLiteral("daily"));
        QCOMPARE(back.targetFolder, TestHome::documents() + "/Qivo_Backup");
    }

    // Reachability: the Settings menu's "Backup" opens the dialog in normal mode, and the
    // window's start-up timer (1200 ms, single shot) leads to the offer.
    void menuActionOpensTheDialog()
    {
        auto camera = constructMainWindow();
        auto *action = camera->findChild<QAction *>(QStringLiteral("actionBackup_Settings"));
        QVERIFY(action);
        DialogAnswerer dialogs;
        // Queued before the trigger, because the dialog opens inside trigger() and has to be
        // closed for it to return.
        dialogs.reject();
        action->trigger();
        QCOMPARE(dialogs.shownTitles(), QStringList{QStringLiteral("Backup")});
    }

    void startupTimerLeadsToTheOffer()
    {
        // The switch is on only while the window is built. Turning it off again does not stop the
        // timer already started, as the check of isActive() shows.
        BackupSchedule::setStartupPromptsEnabled(true);
        auto camera = constructMainWindow();
        BackupSchedule::setStartupPromptsEnabled(false);
        auto *timer = camera->findChild<QTimer *>(QStringLiteral("backupStartupPromptTimer"));
        QVERIFY(timer);
        QVERIFY(timer->isActive() && timer->isSingleShot());
        QCOMPARE(timer->interval(), 1200);
        FixedClock clock(kNow);
        ScriptedPrompts prompts;
        prompts.expectMessageChoosing(QStringLiteral("Backup-Service einrichten"), QStringLiteral("Nicht aktivieren"));
        // Restarts the window's own timer with no delay, so its real connection is tested without
        // waiting 1200 ms. The clock and the answer must be in place before the events are
        // processed.
        timer->start(0);
        QCoreApplication::processEvents();
        QCOMPARE(prompts.pending(), 0);
        QCOMPARE(camera->settingsValues().backupOnboardingState, QStringLiteral("declined"));
    }

private:
    // Counts finished archives directly in the target folder. A folder that does not exist gives
    // an empty list and so 0.
    static int zipCount()
    {
        return int(QDir(targetFolder()).entryList({QStringLiteral("*.zip")}, QDir::Files).size());
    }
};

// The include after this line is needed because the Q_OBJECT class is defined in a .cpp file; its
// moc code has to be compiled where the class is visible.
QIVO_TEST_MAIN(TestBackupService)
#include "tst_backupservice.moc"
