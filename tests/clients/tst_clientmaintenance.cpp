// Client database maintenance: the dialog's verdicts, buttons and confirmations, and the
// maintenance runs of the client window on real database files: refused backup folders, the
// stored folder, repair and restore with the client list back afterwards.
#include "TestMain.h"

#include "DialogAnswerer.h"
#include "KlientFixture.h"
#include "LegibilityCheck.h"
#include "ScriptedPrompts.h"
#include "WindowTour.h"

#include "app/AppTheme.h"

#include "clients/ClientDatabaseMaintenanceDialog.h"
#include "clients/core/ClientBackupRoot.h"
#include "clients/core/ClientDatabaseBackup.h"
#include "documents/TextEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTextBrowser>

using namespace KlientFixture;

namespace {

// Finds a push button by its object name. The result is null when the dialog has no such child,
// and callers use it unchecked, so a renamed button crashes the test instead of failing a
// comparison.
QPushButton *button(QWidget *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(QLatin1String(name));
}

// For buttons looked up by their label instead of an object name. The text must match exactly,
// including the single "…" character, and the first match wins; null means that no button has this
// label.
QPushButton *buttonWithText(QWidget *dialog, const QString &text)
{
    for (QPushButton *b : dialog->findChildren<QPushButton *>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

// The label that reports the outcome of an action. Qt counts a child as visible only while its
// window is shown too, so a test that expects a visible banner has to show the dialog first.
QLabel *banner(QWidget *dialog)
{
    return dialog->findChild<QLabel *>(QStringLiteral("resultBanner"));
}

// The sound report that the dialog tests start from; they then turn single flags to reach other
// verdicts. The 12 rows and 2048 bytes are read back from the statistics table, so changing them
// here means changing those checks.
ClientDatabaseInspection completeReport()
{
    ClientDatabaseInspection report;
    report.completed = true;
    report.integrityOk = true;
    report.schemaCompatible = true;
    report.statistics.clientRows = 12;
    report.statistics.fileSize = 2048;
    return report;
}

// Builds n distinct number changes; for n = 3 the first fields are 1, 2, 3 and the third fields
// 10, 11, 12. The tests look at the size of the list, which the dialog turns into texts such as "3
// client number(s)".
QList<ClientNumberChange> changes(int n)
{
    QList<ClientNumberChange> list;
    for (int i = 0; i < n; ++i)
        list.append(ClientNumberChange{i + 1, 2, 10 + i, QStringLiteral("V"), QStringLiteral("N")});
    return list;
}

// Returns the label's text as it was set, markup included, so comparisons should look for a
// fragment and not for the whole text.
QString status(QWidget *dialog)
{
    return dialog->findChild<QLabel *>(QStringLiteral("statusLabel"))->text();
}

// A register whose client table page is overwritten: it opens, but fails the integrity check.
// Returns the damaged file's bytes.
QByteArray makeDamagedRegister()
{
    // If the register cannot be created, an empty array is returned and nothing is damaged.
    if (!makeRegister({insertRow(1, "Eva", "Bauer"), insertRow(2, "Scan", "Anonym")}))
        return {};
    QByteArray bytes = ClientDbFixture::readFile(clientDatabaseFilePath());
    // Overwrites bytes 4104 to 8191. The first 4096 bytes, which hold SQLite's file header and
    // schema, stay intact, so the file is still recognised as a database. The file must be at
    // least 8192 bytes long for these indexes to be in range.
    for (int i = 4096 + 8; i < 8192; ++i)
        bytes[i] = char(0xA5);
    ClientDbFixture::writeFile(clientDatabaseFilePath(), bytes);
    return bytes;
}

// The backup folders of the default backup folder whose names match `pattern`.
QStringList backupFolders(const QString &pattern)
{
    // A root folder that does not exist simply yields an empty list, so callers compare the number
    // of folders before they take the first one.
    const QString root = ClientDatabaseMigration::defaultClientBackupRoot();
    QStringList folders;
    for (const QString &name : QDir(root).entryList({pattern}, QDir::Dirs | QDir::NoDotAndDotDot))
        folders << root + QLatin1Char('/') + name;
    return folders;
}

// Reads the setting directly, past the code under test. The variant is invalid when the key was
// never written, which lets tests tell "nothing stored" from "an empty folder stored".
QVariant storedBackupRoot()
{
    return QSettings().value(QStringLiteral("ClientDatabaseMaintenance/backupRootPath"));
}

// Runs the client window's maintenance with `inside` acting in the dialog, then closes it.
void runMaintenance(Klient &klient, DialogAnswerer &dialogs, std::function<void(QDialog *)> inside)
{
    // The answer is registered before the dialog is opened. A failing QVERIFY in `inside` returns
    // from that lambda alone, so the reject still runs and the dialog does not stay open; the test
    // function itself also goes on after such a failure.
    dialogs.answer([inside](QDialog *dialog) {
        inside(dialog);
        dialog->reject();
    });
    klient.showDatabaseMaintenanceDialog();
}

} // namespace

// Two kinds of tests share this class. Some build the dialog directly with invented paths and
// reports and watch its widgets and signals; the others open the client window on real files and
// act through runMaintenance. Slots ending in _data supply the rows for the slot of the same name.
class TestClientMaintenance : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test. The settings are opened with QSettings' default
    // constructor, which relies on the application's identity being set beforehand.
    void initTestCase()
    {
        registerApplicationIdentity();
    }

    // Qt Test calls this before each test function and before each data row. Checks such as "no
    // backup folder is stored" need a start without leftovers from the row before.
    void init()
    {
        TestHome::reset();
    }

    // Runs after each test or data row, also after a failed one. Text windows are top-level
    // widgets that can outlive the client window that opened them, as in the timeline test, so
    // they are deleted here, before the database is closed.
    void cleanup()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<TextEdit *>(widget))
                delete widget;
        }
        ClientDbFixture::closeMain();
    }

    // Each row gives a report and what the dialog must make of it. The status column is a fragment
    // to be found in the label, not its full text.
    void theVerdictFollowsTheReport_data()
    {
        QTest::addColumn<ClientDatabaseInspection>("report");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("backupEnabled");
        QTest::addColumn<bool>("changeEnabled");
        QTest::addColumn<int>("statisticsRows");

        // A default report counts as not completed. The angle brackets in the error message must
        // arrive escaped as &lt;now&gt;, because the label shows markup. Without a completed check
        // there are no statistics, hence 0 rows.
        ClientDatabaseInspection incomplete;
        incomplete.errorMessage = QStringLiteral("database is locked <now>");
        QTest::newRow("not completed")
            << incomplete << "<b>The database check could not be completed.</b><br>database is locked &lt;now&gt;"
            << false << false << 0;

        // Both flags are set on purpose: needsRepair alone would enable the change button, but
        // with failed integrity both the change and the backup must be disabled.
        ClientDatabaseInspection damaged = completeReport();
        damaged.integrityOk = false;
        damaged.needsRepair = true;
        QTest::newRow("damage wins over a needed change")
            << damaged << "<b>The check is complete.</b><br><b>Serious database damage was found.</b>" << false << false
            << 13;

        // The file's integrity is fine here, yet a table with the wrong schema gets the same
        // verdict and the same disabled buttons as real damage.
        ClientDatabaseInspection incompatible = completeReport();
        incompatible.schemaCompatible = false;
        QTest::newRow("incompatible table") << incompatible << "<b>Serious database damage was found.</b>" << false
                                            << false << 13;

        // The number in the text comes from the length of the change list, three entries giving "3
        // client number(s)". This is the one row that enables the change button.
        ClientDatabaseInspection needsChange = completeReport();
        needsChange.needsRepair = true;
        needsChange.numberChanges = changes(3);
        QTest::newRow("a change with three numbers")
            << needsChange << "No client record is deleted. 3 client number(s) will be corrected." << true << true << 13;

        // Problems without needsRepair are reported but offer no change; a backup remains
        // possible.
        ClientDatabaseInspection inconsistent = completeReport();
        inconsistent.hasProblems = true;
        QTest::newRow("inconsistencies") << inconsistent << "<b>Data inconsistencies were found.</b>" << true << false
                                         << 13;

        QTest::newRow("nothing to do") << completeReport() << "<b>No change is needed.</b>" << true << false << 13;
    }

    // The two button states are checked before the report is shown as well, since a new dialog
    // allows a backup but no change. That way the later comparisons show what the report altered.
    void theVerdictFollowsTheReport()
    {
        QFETCH(ClientDatabaseInspection, report);
        QFETCH(QString, status);
        QFETCH(bool, backupEnabled);
        QFETCH(bool, changeEnabled);
        QFETCH(int, statisticsRows);

        ClientDatabaseMaintenanceDialog dialog(QStringLiteral("/db/Clients_Database.db"), QStringLiteral("/backups"));
        QVERIFY(button(&dialog, "safetyBackupButton")->isEnabled());
        QVERIFY(!button(&dialog, "startChangeButton")->isEnabled());
        dialog.showInspectionReport(report);

        QVERIFY2(dialog.findChild<QLabel *>(QStringLiteral("statusLabel"))->text().contains(status),
                 qPrintable(dialog.findChild<QLabel *>(QStringLiteral("statusLabel"))->text()));
        QCOMPARE(button(&dialog, "safetyBackupButton")->isEnabled(), backupEnabled);
        QCOMPARE(button(&dialog, "startChangeButton")->isEnabled(), changeEnabled);
        // The default button, triggered by the Enter key, follows the verdict: the change button
        // when a change is due, otherwise Close.
        QCOMPARE(button(&dialog, "startChangeButton")->isDefault(), changeEnabled);
        QCOMPARE(buttonWithText(&dialog, QStringLiteral("Close"))->isDefault(), !changeEnabled);
        QCOMPARE(button(&dialog, "runCheckButton")->text(), QStringLiteral("Run the check again"));
        auto *statistics = dialog.findChild<QTableWidget *>(QStringLiteral("statisticsTable"));
        QCOMPARE(statistics->rowCount(), statisticsRows);
        // Rows 0 to 12 make up the 13 statistics. The expected texts are built with the same
        // QLocale as the current user's, so they hold in any language; 2048 bytes with two
        // decimals in IEC units becomes 2.00 KiB in English.
        if (statisticsRows) {
            QCOMPARE(statistics->item(0, 0)->text(), QStringLiteral("Client records in the database"));
            QCOMPARE(statistics->item(0, 1)->text(), QLocale().toString(qint64(12)));
            QCOMPARE(statistics->item(11, 1)->text(), QLocale().formattedDataSize(2048, 2, QLocale::DataSizeIecFormat));
            QCOMPARE(statistics->item(12, 1)->text(), QStringLiteral("Unknown"));
        }
        QVERIFY(!banner(&dialog)->isVisible());
    }

    void theNotesAndTheRecheckBanner()
    {
        ClientDatabaseMaintenanceDialog dialog(QStringLiteral("/db/Clients_Database.db"), QStringLiteral("/backups"));
        // Needed for the banner checks below, since isVisible is false for all children of a
        // window that is not shown.
        dialog.show();
        ClientDatabaseInspection report = completeReport();
        report.problems = {QStringLiteral("p1")};
        report.notes = {QStringLiteral("n1")};
        // Takes the part of the client window: the dialog only signals that it wants a check, and
        // this answers within the same click. The report is captured by reference, so assigning to
        // it later changes what the next check delivers.
        connect(&dialog, &ClientDatabaseMaintenanceDialog::checkRequested, &dialog,
                [&dialog, &report] { dialog.showInspectionReport(report); });

        // The first check of a dialog shows its result without a banner; only a repeated one is
        // announced.
        button(&dialog, "runCheckButton")->click();
        QCOMPARE(dialog.findChild<QTextBrowser *>()->toPlainText(),
                 QStringLiteral("Found problems:\n• p1\n\nAdditional notes:\n• n1"));
        QVERIFY(!banner(&dialog)->isVisible());

        // The result may look the same as before, so from the second check on the banner has to
        // say that it is current, in green.
        button(&dialog, "runCheckButton")->click();
        QVERIFY(banner(&dialog)->isVisible());
        QCOMPARE(banner(&dialog)->text(), QStringLiteral("The check was run again. The result shown above is current."));
        QVERIFY(banner(&dialog)->styleSheet().contains(QStringLiteral("#1a7f37")));

        // A default report is an incomplete one, so this repetition must turn the banner red and
        // change its text.
        report = ClientDatabaseInspection();
        button(&dialog, "runCheckButton")->click();
        QCOMPARE(banner(&dialog)->text(), QStringLiteral("The check was run again, but it could not be completed."));
        QVERIFY(banner(&dialog)->styleSheet().contains(QStringLiteral("#a40e26")));

        // A report shown for another reason leaves the banner of that action alone.
        ClientDatabaseRepairResult repaired;
        // The repair result sets the banner and the following report must not replace it, because
        // that report did not come from a click on the check button. Two changes in the list give
        // "2 client number(s)".
        repaired.success = true;
        repaired.numberChanges = changes(2);
        dialog.showRepairResult(repaired);
        dialog.showInspectionReport(completeReport());
        QCOMPARE(banner(&dialog)->text(), QStringLiteral("The client database was backed up, updated and checked "
                                                         "successfully.\n\n2 client number(s) were repaired."));
    }

    // Follows each destructive request from click to signal. Prompts must be queued before the
    // click, because they are answered while it is being handled; the signal spies then show
    // whether a request went out and with which arguments.
    void confirmationsGateTheRequests()
    {
        ClientDatabaseMaintenanceDialog dialog(QStringLiteral("/db/Clients_Database.db"), QStringLiteral("/backups/x"));
        ClientDatabaseInspection report = completeReport();
        report.needsRepair = true;
        report.numberChanges = changes(3);
        dialog.showInspectionReport(report);
        QSignalSpy repairs(&dialog, &ClientDatabaseMaintenanceDialog::repairRequested);
        QSignalSpy restores(&dialog, &ClientDatabaseMaintenanceDialog::restoreRequested);
        QSignalSpy backups(&dialog, &ClientDatabaseMaintenanceDialog::backupRequested);
        ScriptedPrompts prompts;

        // Cancelling must leave the spy at 0. The prompt's last line repeats the size of the
        // change list, three here.
        prompts.expectMessageChoosing(QStringLiteral("QiVO will update the client database."), QStringLiteral("Cancel"));
        button(&dialog, "startChangeButton")->click();
        QCOMPARE(repairs.count(), 0);
        QVERIFY(prompts.shown().last().text.endsWith(QStringLiteral("\n3 client number(s) will be corrected.")));
        prompts.expectMessageChoosing(QStringLiteral("QiVO will update"), QStringLiteral("Start the change now"));
        button(&dialog, "startChangeButton")->click();
        QCOMPARE(repairs.count(), 1);
        // The request carries the backup folder, taken from the dialog's constructor argument
        // since the field was not edited.
        QCOMPARE(repairs.first().first().toString(), QStringLiteral("/backups/x"));

        // Backups: the unusable one cannot be restored from the list.
        ClientBackupEntry good;
        good.filePath = QStringLiteral("/backups/x/a/Clients_Database.db");
        good.usable = true;
        good.clientRows = 4;
        good.status = QStringLiteral("Usable");
        // No usable flag is set on this entry; only its path and a status text are filled in.
        ClientBackupEntry bad;
        bad.filePath = QStringLiteral("/backups/x/b/Clients_Database.db");
        bad.status = QStringLiteral("broken");
        dialog.setBackupList({good, bad});
        auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("backupTable"));
        QPushButton *restore = buttonWithText(&dialog, QStringLiteral("Restore selected backup…"));
        QCOMPARE(table->rowCount(), 2);
        // Column 2 of an unusable backup is drawn in the same red as the banner of a failed check.
        QCOMPARE(table->item(1, 2)->foreground().color(), QColor(QStringLiteral("#a40e26")));
        QVERIFY(!restore->isEnabled());
        // A selected row is not enough: the restore button also needs the entry behind the row to
        // be usable, so row 1 leaves it disabled and row 0 enables it.
        table->selectRow(1);
        QVERIFY(!restore->isEnabled());
        table->selectRow(0);
        QVERIFY(restore->isEnabled());

        // A restore asks twice. The first attempt stops at the first question and the second one
        // at the second question; the count of 0 afterwards covers both.
        prompts.expectMessageChoosing(QStringLiteral("will be replaced"), QStringLiteral("Cancel"));
        restore->click();
        prompts.expectMessageChoosing(QStringLiteral("will be replaced"), QStringLiteral("Continue"))
            .expectMessageChoosing(QStringLiteral("Do you really want"), QStringLiteral("Cancel"));
        restore->click();
        QCOMPARE(restores.count(), 0);
        prompts.expectMessageChoosing(QStringLiteral("will be replaced"), QStringLiteral("Continue"))
            .expectMessageChoosing(QStringLiteral("Do you really want"), QStringLiteral("Create safety backup and restore"));
        restore->click();
        QCOMPARE(restores.count(), 1);
        // The signal's arguments are the backup to restore first and then the folder that the
        // safety backup goes to.
        QCOMPARE(restores.first().at(0).toString(), good.filePath);
        QCOMPARE(restores.first().at(1).toString(), QStringLiteral("/backups/x"));

        // Any other file can be chosen; a refill leaves no row selected.
        prompts.expectFile(QStringLiteral("/elsewhere/old.db"), QStringLiteral("SQLite databases (*.db);;All files (*)"))
            .expectMessageChoosing(QStringLiteral("will be replaced"), QStringLiteral("Continue"))
            .expectMessageChoosing(QStringLiteral("Do you really want"), QStringLiteral("Create safety backup and restore"));
        // A file from outside the list passes through the same two questions and ends in the same
        // signal, so it is read as the spy's last entry.
        buttonWithText(&dialog, QStringLiteral("Choose another backup file…"))->click();
        QCOMPARE(restores.last().at(0).toString(), QStringLiteral("/elsewhere/old.db"));
        // Row 0 was selected and usable until now. Refilling the table must drop that selection
        // and disable the button, or a restore could refer to a row of the old list.
        dialog.setBackupList({good});
        QVERIFY(!restore->isEnabled());

        // A blank folder field: every request carries an empty folder.
        dialog.findChild<QLineEdit *>(QStringLiteral("backupRootEdit"))->setText(QStringLiteral("   "));
        // Three blanks are trimmed to an empty string and the request is still sent. Refusing it
        // is left to the receiver, which the "blank" row of refusedBackupFolders covers.
        button(&dialog, "safetyBackupButton")->click();
        QCOMPARE(backups.last().first().toString(), QString());
    }

    // The overlap rows cover the database's folder, a folder inside it and folders above it, and a
    // path that differs only in letter case. They all expect the same message.
    void refusedBackupFolders_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("message");
        const QString overlap = QStringLiteral("The backup folder must be separate from the folder tree of the active "
                                               "client database.\n\nPlease select another folder.");
        const QString missing = QStringLiteral("Please select a folder for the client database backups.");
        QTest::newRow("the settings folder") << TestHome::dataFolder() + "/Settings" << overlap;
        QTest::newRow("inside the settings folder") << TestHome::dataFolder() + "/Settings/Backups" << overlap;
        QTest::newRow("the data folder") << TestHome::dataFolder() << overlap;
        QTest::newRow("the documents folder") << TestHome::documents() << overlap;
        QTest::newRow("other letter case") << TestHome::documents() + "/qIVO/settings" << overlap;
        // A single dot and a field of blanks count as no folder chosen, not as a relative path, so
        // they get the other message.
        QTest::newRow("dot") << "." << missing;
        QTest::newRow("blank") << "   " << missing;
    }

    // A refusal must leave no trace: no new entry beside the database, no Backups folder, no
    // stored setting and no banner, just one warning.
    void refusedBackupFolders()
    {
        QFETCH(QString, folder);
        QFETCH(QString, message);
        QVERIFY(makeRegister({insertRow(1, "Eva", "Bauer"), insertRow(2, "Scan", "Anonym")}));
        ScriptedPrompts prompts;
        DialogAnswerer dialogs;
        auto klient = openWindow();
        // Taken after the window has opened, so that files created by opening it do not count as a
        // difference.
        const QStringList before = ClientDbFixture::entries(TestHome::dataFolder() + "/Settings");

        prompts.expectMessage(message);
        runMaintenance(*klient, dialogs, [&](QDialog *dialog) {
            // Setting the text from code does not emit editingFinished, so the folder first comes
            // into play when the backup button reads the field.
            dialog->findChild<QLineEdit *>(QStringLiteral("backupRootEdit"))->setText(folder);
            button(dialog, "safetyBackupButton")->click();
            QVERIFY(!banner(dialog)->isVisible());
        });
        QCOMPARE(dialogs.shownTitles(), QStringList{"Client database maintenance"});
        QCOMPARE(prompts.shown().last().title, QStringLiteral("Client database backup"));
        QCOMPARE(prompts.shown().last().icon, QMessageBox::Warning);
        QCOMPARE(ClientDbFixture::entries(TestHome::dataFolder() + "/Settings"), before);
        QVERIFY(!QFileInfo::exists(TestHome::dataFolder() + "/Backups"));
        QVERIFY(!storedBackupRoot().isValid());
        QVERIFY(klient->clientModel());  // nothing checked: the list comes back as it was
    }

    // Chooses a refused folder and then a good one within a single run, and afterwards opens the
    // maintenance again to see that the choice lasted.
    void theChosenFolderIsStoredAndUsed()
    {
        QVERIFY(makeRegister({insertRow(1, "Eva", "Bauer"), insertRow(2, "Scan", "Anonym")}));
        ScriptedPrompts prompts;
        DialogAnswerer dialogs;
        auto klient = openWindow();
        // The redundant "/./" and the trailing slash are deliberate: ".../Sicherungen/./Klienten/"
        // must be stored as ".../Sicherungen/Klienten".
        const QString elsewhere = TestHome::root() + QStringLiteral("/Sicherungen/./Klienten/");
        const QString cleaned = TestHome::root() + QStringLiteral("/Sicherungen/Klienten");

        // A folder chosen is stored at once, even one that the actions refuse.
        prompts.expectFile(TestHome::dataFolder(), QString())
            .expectMessage(QStringLiteral("must be separate"))
            .expectFile(elsewhere);
        // The clicks follow the order of the queued prompts: first folder, refusal, second folder.
        // The last backup asks nothing and reports in the banner.
        runMaintenance(*klient, dialogs, [&](QDialog *dialog) {
            buttonWithText(dialog, QStringLiteral("Change folder…"))->click();
            QCOMPARE(storedBackupRoot().toString(), TestHome::dataFolder());
            button(dialog, "safetyBackupButton")->click();
            buttonWithText(dialog, QStringLiteral("Change folder…"))->click();
            button(dialog, "safetyBackupButton")->click();
            QVERIFY2(banner(dialog)->text().startsWith(QStringLiteral("The safety backup was created and verified:")),
                     qPrintable(banner(dialog)->text()));
            // One row, as the refused attempt must not have produced a backup.
            QCOMPARE(dialog->findChild<QTableWidget *>(QStringLiteral("backupTable"))->rowCount(), 1);
        });
        QCOMPARE(storedBackupRoot().toString(), cleaned);
        QCOMPARE(ClientDbFixture::entries(cleaned).size(), 1);

        // The next run starts with it.
        runMaintenance(*klient, dialogs, [&](QDialog *dialog) {
            // The field shows the platform's separators while the setting keeps forward slashes;
            // on Windows the two texts differ.
            QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("backupRootEdit"))->text(),
                     QDir::toNativeSeparators(cleaned));
        });
        QCOMPARE(loadBackupRootPath(), cleaned);
    }

    // Refreshing the list with the folder in force, the default one or a chosen one, leaves
    // the settings store as it is; a folder typed in is stored once.
    void aRefreshWithTheFolderInForceWritesNoSettings()
    {
        QVERIFY(makeRegister({insertRow(1, "Eva", "Bauer")}));
        ScriptedPrompts prompts;
        DialogAnswerer dialogs;
        auto klient = openWindow();
        const QString store = QSettings().fileName();
        // Joins the file's modification time in milliseconds with its content, so that rewriting
        // identical settings is noticed too. A store that does not exist yet gives an empty
        // string, which is a valid state to compare.
        const auto snapshot = [&store] {
            const QFileInfo info(store);
            return info.exists() ? info.lastModified().toString(Qt::ISODateWithMs)
                                       + QString::fromUtf8(ClientDbFixture::readFile(store))
                                 : QString();
        };
        const QString elsewhere = TestHome::root() + QStringLiteral("/Sicherungen");
        runMaintenance(*klient, dialogs, [&](QDialog *dialog) {
            auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("backupTable"));
            // Gives the list one backup to show. The snapshot is taken after it, so that the
            // comparison covers the refreshes alone.
            button(dialog, "safetyBackupButton")->click();
            const QString before = snapshot();
            for (int i = 0; i < 2; ++i)
                buttonWithText(dialog, QStringLiteral("Refresh backup list"))->click();
            QCOMPARE(table->rowCount(), 1);
            QVERIFY(!storedBackupRoot().isValid());
            QCOMPARE(snapshot(), before);

            auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("backupRootEdit"));
            field->setText(elsewhere);
            // Emitted by hand because setText does not do it; a user triggers it by pressing Enter
            // or leaving the field.
            emit field->editingFinished();
            QCOMPARE(storedBackupRoot().toString(), elsewhere);
            const QString chosen = snapshot();
            // The chosen folder is now the one in force, so this refresh must not write it a
            // second time.
            buttonWithText(dialog, QStringLiteral("Refresh backup list"))->click();
            QCOMPARE(snapshot(), chosen);
        });
    }

    // Number 2 is used twice, by Tom Adler and Ida Zander. The repair keeps Tom's number and gives
    // Ida the next free one after 3, so one number is corrected and all four clients remain.
    void aRepairFromTheWindowBringsTheListBack()
    {
        QVERIFY(ClientDbFixture::run(clientDatabaseFilePath(),
                                     {ClientDbFixture::olderTableSql(), ClientDbFixture::insertSql("1", "Eva", "Bauer"),
                                      ClientDbFixture::insertSql("2", "Tom", "Adler"),
                                      ClientDbFixture::insertSql("2", "Ida", "Zander"),
                                      ClientDbFixture::insertSql("3", "Scan", "Anonym")}));
        ScriptedPrompts prompts;
        DialogAnswerer dialogs;
        auto klient = openWindow();
        QVERIFY(klient->clientModel());
        klient->useClientByNumber(1);
        // Created after client 1 was put in use, so that this first activation is not counted. The
        // single one expected later is client 1 being made active again when the list returns.
        QSignalSpy activated(klient.get(), &Klient::klientAktuellUpdated);
        QSignalSpy listChanged(klient.get(), &Klient::clientsListChanged);

        prompts.expectMessageChoosing(QStringLiteral("QiVO will update the client database."),
                                      QStringLiteral("Start the change now"));
        runMaintenance(*klient, dialogs, [&](QDialog *dialog) {
            QVERIFY(!klient->clientModel());  // the list is released while the dialog is open
            // The change button stays disabled until a report asks for a change, so the check has
            // to come first.
            button(dialog, "runCheckButton")->click();
            QVERIFY(button(dialog, "startChangeButton")->isEnabled());
            button(dialog, "startChangeButton")->click();
            QVERIFY2(banner(dialog)->text().contains(QStringLiteral("1 client number(s) were repaired.")),
                     qPrintable(banner(dialog)->text()));
            QVERIFY(!button(dialog, "startChangeButton")->isEnabled());  // the fresh check needs nothing
        });

        QVERIFY(klient->clientModel());
        QCOMPARE(klient->getClientList().size(), 4);
        QCOMPARE(klient->findClientByName("Zander", "Ida").nummer, 4);
        QCOMPARE(activated.count(), 1);
        QCOMPARE(activated.first().first().value<KlientStruct>().nachname, QStringLiteral("Bauer"));
        // At least one signal is required; how many are sent while the list is rebuilt is left
        // open.
        QVERIFY(listChanged.count() >= 1);
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("Klienten"));
        // Beyond the numbers, the repaired table must have the last_used column. The null pointer
        // means that no error text is wanted.
        QVERIFY(ClientDatabaseMigration::hasTableColumn(db, "Klienten", "last_used", nullptr));
    }

    // Backs up two clients, adds a third, and restores. The third client, in use at that moment,
    // must be gone afterwards.
    void aRestoreFromTheWindowBringsTheListBack()
    {
        QVERIFY(makeRegister({insertRow(1, "Eva", "Bauer"), insertRow(2, "Scan", "Anonym")}));
        ScriptedPrompts prompts;
        DialogAnswerer dialogs;
        auto klient = openWindow();
        // This run must come before the insertion, so that the backup holds two clients.
        runMaintenance(*klient, dialogs, [&](QDialog *dialog) { button(dialog, "safetyBackupButton")->click(); });
        QVERIFY(klient->insertClientRecord(QStringLiteral("Neu"), QStringLiteral("Kunde")));
        // The insertion above takes the first name first, whereas this call and findClientByName
        // take the surname first.
        klient->useClientByName(QStringLiteral("Kunde"), QStringLiteral("Neu"));
        QCOMPARE(klient->activeClient().nummer, 3);
        QSignalSpy activated(klient.get(), &Klient::klientAktuellUpdated);

        prompts.expectMessageChoosing(QStringLiteral("will be replaced"), QStringLiteral("Continue"))
            .expectMessageChoosing(QStringLiteral("Do you really want"), QStringLiteral("Create safety backup and restore"));
        runMaintenance(*klient, dialogs, [&](QDialog *dialog) {
            auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("backupTable"));
            QCOMPARE(table->rowCount(), 0);  // nothing is listed before it is asked for
            buttonWithText(dialog, QStringLiteral("Refresh backup list"))->click();
            QCOMPARE(table->rowCount(), 1);
            table->selectRow(0);
            buttonWithText(dialog, QStringLiteral("Restore selected backup…"))->click();
            QVERIFY2(banner(dialog)->text().startsWith(QStringLiteral("The selected backup was restored successfully.")),
                     qPrintable(banner(dialog)->text()));
            QCOMPARE(table->rowCount(), 2);  // and the safety backup of the replaced database
        });

        QVERIFY(klient->clientModel());
        QCOMPARE(klient->getClientList().size(), 2);
        // A number of 0 is how the lookup reports that no client was found.
        QCOMPARE(klient->findClientByName(QStringLiteral("Kunde"), QStringLiteral("Neu")).nummer, 0);
        // The client in use is not in the restored database: an empty record is made active.
        QCOMPARE(activated.count(), 1);
        QCOMPARE(activated.first().first().value<KlientStruct>().nummer, 0);
    }

    // A file of 8192 letters x has no SQLite header at all, unlike the damaged register of the
    // later tests. The program must neither show a list nor touch the file.
    void aDamagedDatabaseKeepsTheListHidden()
    {
        ClientDbFixture::writeFile(clientDatabaseFilePath(), QByteArray(8192, 'x'));
        ScriptedPrompts prompts;
        DialogAnswerer dialogs;
        // Queued before the window is opened, because the message appears while it is being set
        // up.
        prompts.expectMessage(QStringLiteral("The client list was not loaded."));
        auto klient = openWindow();
        QVERIFY(!klient->clientModel());

        // Closed without a check: the hidden list stays hidden, without a word.
        runMaintenance(*klient, dialogs, [](QDialog *) {});
        QVERIFY(!klient->clientModel());

        prompts.expectMessage(QStringLiteral("The client list stays hidden because the database cannot be read safely. "
                                             "The file was not changed or replaced.\n\n")
                              + QDir::toNativeSeparators(clientDatabaseFilePath()));
        // With a completed look at the file the window explains why the list stays hidden, unlike
        // the run above without a check. Neither a change nor a backup is offered for such a file.
        runMaintenance(*klient, dialogs, [](QDialog *dialog) {
            button(dialog, "runCheckButton")->click();
            QVERIFY(!button(dialog, "startChangeButton")->isEnabled());
            QVERIFY(!button(dialog, "safetyBackupButton")->isEnabled());
        });
        QCOMPARE(prompts.shown().last().title, QStringLiteral("Client database"));
        QVERIFY(!klient->clientModel());
        // Compares every byte, so even a partial write to the unreadable file would be noticed.
        QCOMPARE(ClientDbFixture::readFile(clientDatabaseFilePath()), QByteArray(8192, 'x'));
    }

    // A register that fails the integrity check: the dialog shows the damage and offers the
    // recreation; a restore first copies the damaged file beside the backups.
    void aDamagedRegisterIsCopiedBeforeARestore()
    {
        // Holds Tom Adler, while the damaged register was made with Eva Bauer, so finding Adler
        // later proves that the backup's content is in use. It lies outside the default backup
        // folder and is therefore chosen as a file.
        const QString backup = TestHome::root() + QStringLiteral("/elsewhere/good.db");
        QVERIFY(ClientDbFixture::run(backup, {ClientDbFixture::currentTableSql(), ClientDbFixture::uniqueIndexSql(),
                                              insertRow(1, "Tom", "Adler"), insertRow(2, "Scan", "Anonym")}));
        // The damage must be on disk before the window opens, since the failed loading at the
        // start is part of the test.
        const QByteArray damaged = makeDamagedRegister();
        ScriptedPrompts prompts;
        DialogAnswerer dialogs;
        prompts.expectMessage(QStringLiteral("The client list was not loaded."));
        auto klient = openWindow();

        // Three prompts are answered by one click below: the file choice and two questions. The
        // second question names the damage, unlike the one asked for a sound database.
        prompts.expectFile(backup)
            .expectMessageChoosing(QStringLiteral("will be replaced by the selected backup"), QStringLiteral("Continue"))
            .expectMessageChoosing(QStringLiteral("The active database is damaged."),
                                   QStringLiteral("Create safety backup and restore"));
        runMaintenance(*klient, dialogs, [&](QDialog *dialog) {
            button(dialog, "runCheckButton")->click();
            QVERIFY(status(dialog).contains(QStringLiteral("Serious database damage was found.")));
            QVERIFY(button(dialog, "recreateDatabaseButton")->isVisible());
            buttonWithText(dialog, QStringLiteral("Choose another backup file…"))->click();
            QVERIFY2(banner(dialog)->text().startsWith(QStringLiteral("The selected backup was restored successfully.")),
                     qPrintable(banner(dialog)->text()));
            QVERIFY(!button(dialog, "recreateDatabaseButton")->isVisible());  // the fresh check finds no damage
        });

        QVERIFY(klient->clientModel());
        QCOMPARE(klient->findClientByName(QStringLiteral("Adler"), QStringLiteral("Tom")).nummer, 1);
        const QStringList copies = backupFolders(QStringLiteral("*_pre_restore_*"));
        QCOMPARE(copies.size(), 1);
        // The copy must equal the damaged file byte for byte; it is a plain copy, not an export of
        // what could still be read.
        QCOMPARE(ClientDbFixture::readFile(copies.first() + QStringLiteral("/Clients_Database.db")), damaged);
    }

    // The way out without a backup: the damaged file is saved to a "_corrupt_" folder and a new
    // database takes its place.
    void aDamagedRegisterCanBeRecreated()
    {
        const QByteArray damaged = makeDamagedRegister();
        ScriptedPrompts prompts;
        DialogAnswerer dialogs;
        prompts.expectMessage(QStringLiteral("The client list was not loaded."));
        auto klient = openWindow();

        prompts.expectMessageChoosing(QStringLiteral("The damaged client database will be replaced by a new one."),
                                      QStringLiteral("Save and recreate"))
            .expectMessage(QStringLiteral("The client database was corrupt and has been repaired."));
        runMaintenance(*klient, dialogs, [&](QDialog *dialog) {
            QVERIFY(!button(dialog, "recreateDatabaseButton")->isVisible());  // only offered for damage
            button(dialog, "runCheckButton")->click();
            button(dialog, "recreateDatabaseButton")->click();
            QVERIFY2(banner(dialog)->text().contains(QStringLiteral("a new client database was installed")),
                     qPrintable(banner(dialog)->text()));
            // No second click on the check button is needed; after the recreation the dialog
            // already shows a fresh report.
            QVERIFY(status(dialog).contains(QStringLiteral("No change is needed.")));
        });

        // The template's sample client, and the scan client of the now completed set-up.
        QVERIFY(klient->clientModel());
        QCOMPARE(klient->getClientList().size(), 2);
        const QStringList copies = backupFolders(QStringLiteral("*_corrupt_*"));
        QCOMPARE(copies.size(), 1);
        QCOMPARE(ClientDbFixture::readFile(copies.first() + QStringLiteral("/Clients_Database.db")), damaged);
    }

    // The window starts without a list, so parts of its set-up have not run. A successful check
    // later must catch up on them, without reopening the window.
    void aListThatFailedAtStartComesBackToLife()
    {
        ClientDbFixture::writeFile(clientDatabaseFilePath(), QByteArray(8192, 'x'));
        ScriptedPrompts prompts;
        DialogAnswerer dialogs;
        prompts.expectMessage(QStringLiteral("The client list was not loaded."));
        auto klient = openWindow();
        QVERIFY(!klient->clientModel());

        // The file is put right outside the program; a check in the maintenance finds it sound.
        QSqlDatabase::database(QStringLiteral("Klienten"), false).close();
        // The connection is closed first: Windows refuses to remove an open file, and elsewhere an
        // open connection would keep reading the removed one.
        QVERIFY(QFile::remove(clientDatabaseFilePath()));
        // This register has no scan client. The numbers 1 and 2 are taken, so the one added by the
        // set-up is expected as number 3.
        QVERIFY(makeRegister({insertRow(1, "Eva", "Bauer"), insertRow(2, "Tom", "Adler")}));
        // Puts a document into Eva Bauer's folder, so that her timeline has an entry to open at
        // the end.
        ClientDbFixture::writeFile(clientsFolder() + "/Bauer_Eva/2024_01_01___10-00-00___QiVO_Text.html", "<p>x</p>");
        runMaintenance(*klient, dialogs, [](QDialog *dialog) { button(dialog, "runCheckButton")->click(); });
        QVERIFY(klient->clientModel());

        // The one-time set-up happened now: sort box, filter, scan client and timeline work.
        QCOMPARE(klient->findChild<QComboBox *>(QStringLiteral("comboBox_clientSort"))->count(), 4);
        QCOMPARE(klient->findClientByName(QStringLiteral("Anonym"), QStringLiteral("Scan")).nummer, 3);
        // The filter leaves one of the three clients. It is cleared again because client 1, Eva
        // Bauer, does not match "Tom" and her row could not be selected otherwise.
        klient->findChild<QLineEdit *>(QStringLiteral("lineEdit_searchClientTable"))->setText(QStringLiteral("Tom"));
        QCOMPARE(klient->getClientList().size(), 1);
        klient->findChild<QLineEdit *>(QStringLiteral("lineEdit_searchClientTable"))->clear();
        klient->selectClientRowByNumber(1);
        // Moving to the first cell opens the document in a text window. The pointer is tested
        // before its visibility, so a missing window fails the check instead of crashing.
        timeline(*klient)->setCurrentCell(0, 0);
        QVERIFY(klient->textWindow() && klient->textWindow()->isVisible());
    }

    // At the largest type, in a window as low as a laptop's screen leaves it, the check's page
    // scrolls: its texts stay whole and its lists and their scroll bars within reach, before
    // and after a check.
    void theCheckPageScrollsAtTheLargestType()
    {
        // The type size applies to the whole application, so the guard sets it back to 1.0 on
        // every way out, including the early return of a failed check. Otherwise later tests would
        // run with enlarged type.
        applyAppTypography(qApp, 1.5);
        const auto typeBack = qScopeGuard([] { applyAppTypography(qApp, 1.0); });
        ClientDatabaseMaintenanceDialog dialog(QStringLiteral("/db/Clients_Database.db"), QStringLiteral("/backups"));
        dialog.show();
        // The smallest size the dialog allows is the hardest case for its layout.
        dialog.resize(dialog.minimumWidth(), dialog.minimumHeight());
        QStringList failures;
        // Collects failures instead of stopping at the first, so one run reports both states.
        // Three rules count here: text that does not fit, text outside its area, and controls out
        // of reach, the last one without those whose detail mentions the screen ("Bildschirm").
        // The strings must match the checker's wording exactly.
        const auto look = [&](const QString &when) {
            // Lets the layout come to rest first; otherwise outdated positions would be measured.
            settleWindow(&dialog);
            for (const LegibilityCheck::Failure &failure : LegibilityCheck::check(when, &dialog))
                if (failure.rule == QLatin1String("passt nicht") || failure.rule == QLatin1String("außerhalb")
                    || (failure.rule == QLatin1String("außer Reichweite")
                        && !failure.detail.contains(QLatin1String("Bildschirm"))))
                    failures << failure.toString();
        };
        look(QStringLiteral("nicht geprüft"));
        ClientDatabaseInspection report = completeReport();
        // A long note fills the text area, so the second look measures the page with real content
        // and a filled table.
        report.notes = {QStringLiteral("Die Datei enthält 12 Klienten ohne Geburtsdatum.")};
        dialog.showInspectionReport(report);
        look(QStringLiteral("geprüft"));
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }
};

// The .moc file included below is needed because a class with Q_OBJECT is defined in a .cpp file;
// without it the class's meta-object code would be missing when linking.
QIVO_TEST_MAIN(TestClientMaintenance)
#include "tst_clientmaintenance.moc"
