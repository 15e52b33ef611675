// Recovery dialog, share fallback, taking automatic saves back, and the start-up splash guard.
#include "TestMain.h"

#include "DialogAnswerer.h"
#include "FifoProbe.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "UrlCapture.h"

#include "app/RecoveryDialog.h"
#include "app/SharingHelper.h"
#include "app/StartupSplashGuard.h"
#include "app/core/AppPaths.h"
#include "app/core/CrashReportText.h"
#include "mainwindow/Camera.h"

#include <QClipboard>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QUrlQuery>

namespace {

// Puts saves, crash reports and logs into the test home, then drives the recovery dialog, the
// report text, file sharing and the main window, and checks what each makes of them. The files are
// written before the dialog or report that reads them is built. Results are taken from signals,
// the clipboard, the shareable file and the URLs that UrlCapture holds. The last test needs no
// files: it watches when a splash window is hidden.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // On failure QVERIFY runs a plain return, so this helper has to stay void. It leaves only the
    // helper, and the calling test goes on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QString recoveryPath(const QString &name)
{
    return AppPaths::folder(AppPaths::Folder::AblagenRecovery) + "/" + name;
}

// Finds a button by its exact visible text and returns null if none matches. A button that changes
// its text is no longer found under the old one, so a test that needs it twice keeps the pointer.
QPushButton *button(QWidget *w, const QString &text)
{
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

QString queryValue(const QUrl &url, const QString &key)
{
    // FullyDecoded turns escapes such as %0A back into characters, so the value can be compared
    // with plain text that has line breaks.
    return QUrlQuery(url).queryItemValue(key, QUrl::FullyDecoded);
}

} // namespace

class TestRecovery : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestHome::reset(); }

    void listsOnlyAutomaticSaves()
    {
        // Of the six files two are listed. The marker counts in capitals only, and both kinds of
        // save need the .json ending, so the lower-case name, the two .txt files and the unmarked
        // name stay out.
        writeFile(recoveryPath("Ablage_AUTOMATISCHE_SICHERUNG_1.json"), "{}");
        writeFile(recoveryPath("ablage_automatische_sicherung.json"), "{}");
        writeFile(recoveryPath("AUTOMATISCHE_SICHERUNG.txt"), "{}");
        writeFile(recoveryPath("other.json"), "{}");
        // The filing area's recovery copies.
        writeFile(recoveryPath("2025_03_14___09-26-53___Ablage_QiVO_Muster, Erika.json"), "{}");
        writeFile(recoveryPath("2025_03_14___09-26-53___Ablage_QiVO_Muster, Erika.txt"), "{}");
        RecoveryDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Qivo – Absturzbericht & Wiederherstellung"));
        auto *list = dialog.findChild<QListWidget *>();
        QVERIFY(list);
        QCOMPARE(list->count(), 2);
        // Sorting makes the indexes below independent of the order in which the dialog fills its
        // list; "2025" comes before "Ablage".
        list->sortItems();
        QCOMPARE(list->item(0)->text(), QStringLiteral("2025_03_14___09-26-53___Ablage_QiVO_Muster, Erika.json"));
        QCOMPARE(list->item(1)->text(), QStringLiteral("Ablage_AUTOMATISCHE_SICHERUNG_1.json"));
        // The row shows the bare file name, while its user data holds the absolute path, which is
        // what the dialog later hands over.
        QCOMPARE(list->item(1)->data(Qt::UserRole).toString(),
                 QFileInfo(recoveryPath("Ablage_AUTOMATISCHE_SICHERUNG_1.json")).absoluteFilePath());
        QCOMPARE(list->item(1)->checkState(), Qt::Unchecked);
    }

    void loadingHandsOverTickedSaves()
    {
        writeFile(recoveryPath("a_AUTOMATISCHE_SICHERUNG.json"), "{}");
        writeFile(recoveryPath("b_AUTOMATISCHE_SICHERUNG.json"), "{}");
        RecoveryDialog dialog;
        QSignalSpy spy(&dialog, &RecoveryDialog::recoveryFilesSelected);
        auto *list = dialog.findChild<QListWidget *>();
        QCOMPARE(list->count(), 2);
        list->item(1)->setCheckState(Qt::Checked);
        button(&dialog, "Sicherungen laden")->click();
        QCOMPARE(spy.count(), 1);
        // The expected path is read from the ticked row itself, so the test holds whichever of the
        // two saves is listed second.
        QCOMPARE(spy.at(0).at(0).toStringList(), QStringList{list->item(1)->data(Qt::UserRole).toString()});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void loadingWithNothingTickedEmitsEmptyList()
    {
        RecoveryDialog dialog;
        QSignalSpy spy(&dialog, &RecoveryDialog::recoveryFilesSelected);
        button(&dialog, "Sicherungen laden")->click();
        // The signal comes even with nothing ticked, so a receiver has to cope with an empty list.
        QCOMPARE(spy.count(), 1);
        QVERIFY(spy.at(0).at(0).toStringList().isEmpty());
    }

    void reportTextHoldsCrashLogAndLogTail()
    {
        {
            // This dialog is built while neither a crash log nor a log exists: the report must
            // then leave out both headings instead of showing empty sections.
            RecoveryDialog dialog;
            QVERIFY(dialog.reportText().startsWith("=== Qivo Absturzbericht ===\nErstellt: "));
            // The version is spelled out here and in the mail subject checked by
            // sendFallsBackToMail, so both change with the program's version.
            QVERIFY(dialog.reportText().contains("\nVersion:  5.2.11\n"));
            QVERIFY(dialog.reportText().contains("\nSupport:  Font-Check: Inter verfügbar="));
            QVERIFY(dialog.reportText().contains("--- Font-Diagnostik ---\nUI-Fontfamilie (AppTypography): "));
            QVERIFY(!dialog.reportText().contains("--- Crash-Log ---"));
            QVERIFY(!dialog.reportText().contains("--- Letzte Log-Eintraege ---"));
        }
        writeFile(AppPaths::crashReportPath(), "=== QIVO CRASH REPORT ===\nmarker");
        QByteArray log;
        for (int i = 1; i <= 200; ++i)
            log += "line " + QByteArray::number(i) + "\n";
        writeFile(AppPaths::logFilePath(), log);
        RecoveryDialog dialog;
        const QString text = dialog.reportText();
        QVERIFY(text.contains("--- Crash-Log ---\n=== QIVO CRASH REPORT ===\nmarker\n\n"));
        // The last 150 pieces: lines 52 to 200 and the empty piece after the last line end.
        QVERIFY(text.contains("--- Letzte Log-Eintraege ---\nline 52\nline 53\n"));
        // The first line break comes from joining the empty last piece, the second closes the
        // section.
        QVERIFY(text.endsWith("line 200\n\n"));
        QVERIFY(!text.contains("line 51\n"));
    }

    // A FIFO in place of the crash log or the log is left out of the report, never opened.
    void reportTextLeavesOutAFifo()
    {
        // A FIFO can only be created in a folder that exists, and nothing has made this one yet in
        // the test.
        QDir().mkpath(QFileInfo(AppPaths::crashReportPath()).absolutePath());
        FifoProbe crash(AppPaths::crashReportPath());
        FifoProbe logFile(AppPaths::logFilePath());
        QVERIFY(crash.isValid() && logFile.isValid());
        // Opening a FIFO for reading normally blocks until someone writes to it, so a report that
        // tried would hang here. The probes are asked afterwards, once the text is built.
        const QString text = buildCrashReportText();
        QVERIFY(!text.contains("--- Crash-Log ---"));
        QVERIFY(!text.contains("--- Letzte Log-Eintraege ---"));
        QVERIFY(!crash.wasOpened());
        QVERIFY(!logFile.wasOpened());
    }

    void copyPutsReportOnClipboard()
    {
        RecoveryDialog dialog;
        QPushButton *copy = button(&dialog, "In Zwischenablage kopieren");
        QVERIFY(copy);
        copy->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), dialog.reportText());
        QCOMPARE(copy->text(), QStringLiteral("Kopiert!"));
        // A second click finds the button already renamed; the text must stay as it is and not be
        // taken for the original label.
        copy->click();
        QCOMPARE(copy->text(), QStringLiteral("Kopiert!"));
    }

    void sendOffersTheWrittenFile()
    {
        UrlCapture urls;
        // Emptied first, so that text left by an earlier test cannot satisfy the clipboard check
        // below.
        QGuiApplication::clipboard()->clear();
        RecoveryDialog dialog;
        button(&dialog, "Bericht per E-Mail senden")->click();
        QFile shared(AppPaths::shareableCrashReportPath());
        QVERIFY(shared.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(shared.readAll()), dialog.reportText());
        QCOMPARE(QGuiApplication::clipboard()->text(), dialog.reportText());
        // Exactly one URL is opened, the folder that holds the written file. A mail link beside it
        // would fail the comparison.
        QCOMPARE(urls.urls(), QList<QUrl>{QUrl::fromLocalFile(AppPaths::folder(AppPaths::Folder::Settings))});
    }

    void sendFallsBackToMail()
    {
        // The shareable file cannot be written: a folder stands in its place.
        QDir().mkpath(AppPaths::shareableCrashReportPath());
        QByteArray log;
        // The 100 lines of 53 characters make 5300, well past the 1685 that fit in a mail, and
        // they are few enough for the report to keep them all.
        for (int i = 0; i < 100; ++i)
            log += "a long enough log line to exceed the mail body limit\n";
        writeFile(AppPaths::logFilePath(), log);
        UrlCapture urls;
        QGuiApplication::clipboard()->clear();
        RecoveryDialog dialog;
        button(&dialog, "Bericht per E-Mail senden")->click();
        // With no file to offer, the mail link is the only URL opened and the settings folder
        // stays closed.
        QCOMPARE(urls.urls().size(), 1);
        const QUrl mail = urls.urls().first();
        QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
        QCOMPARE(mail.path(), supportMailAddress());
        QCOMPARE(queryValue(mail, "subject"), QStringLiteral("Qivo Absturzbericht v5.2.11"));
        const QString body = queryValue(mail, "body");
        QVERIFY(body.startsWith("Bitte beschreiben Sie kurz, was Sie vor dem Absturz getan haben:\n\n\n\n"
                                "--- Absturzbericht (automatisch erstellt) ---\n\n=== Qivo Absturzbericht ===\n"));
        QVERIFY(body.endsWith("\n\n[... Report gekuerzt – vollstaendiger Bericht in der Zwischenablage]"));
        // The sum is 115 characters of introduction, 1685 of report and 70 of closing note.
        QCOMPARE(body.size(), 1870);
        // The clipboard holds the uncut report, which the closing note of the mail refers the
        // reader to.
        QCOMPARE(QGuiApplication::clipboard()->text(), dialog.reportText());
    }

    void mailBodyLengthRule()
    {
        const QString intro = QStringLiteral("Bitte beschreiben Sie kurz, was Sie vor dem Absturz getan haben:\n\n\n\n"
                                             "--- Absturzbericht (automatisch erstellt) ---\n\n");
        QCOMPARE(intro.size(), 115);
        // Introduction and report may reach 1800 characters together: 115 + 1685 just fits and
        // goes out whole.
        const CrashMailBody whole = crashMailBody(QString(1685, 'r'));
        QVERIFY(!whole.cut);
        QCOMPARE(whole.body, intro + QString(1685, 'r'));
        // One character more makes 1801. The report is then cut back to 1685 and the note added on
        // top, so a cut body is longer than the longest whole one.
        const CrashMailBody cut = crashMailBody(QString(1686, 'r'));
        QVERIFY(cut.cut);
        QCOMPARE(cut.body.size(), 1870);
        QVERIFY(cut.body.startsWith(intro + QString(1685, 'r') + "\n\n[... Report gekuerzt"));
    }

    void showFilesOpensSettingsFolder()
    {
        UrlCapture urls;
        RecoveryDialog dialog;
        button(&dialog, "Dateien anzeigen")->click();
        QCOMPARE(urls.urls(), QList<QUrl>{QUrl::fromLocalFile(AppPaths::folder(AppPaths::Folder::Settings))});
    }

    void shareFileFallsBackToFolder()
    {
        UrlCapture urls;
        SharingHelper::shareFile(QString(), nullptr);
        SharingHelper::shareFile(TestHome::root() + "/missing.txt", nullptr);
        // Checked before the third call because the captured URLs add up: an empty path and a
        // missing file must each open nothing.
        QVERIFY(urls.urls().isEmpty());
        writeFile(TestHome::root() + "/share/report.txt", "x");
        SharingHelper::shareFile(TestHome::root() + "/share/report.txt", nullptr);
        // What opens is the folder around the file, not the file.
        QCOMPARE(urls.urls(), QList<QUrl>{QUrl::fromLocalFile(TestHome::root() + "/share")});
    }

    void mainWindowTakesSavesBackAndNamesUnreadable()
    {
        // Saves 1 and 3 are readable, 4 is not JSON and 2 is never written. Both good ones use the
        // same keys, so the result also shows that a later save adds its row and does not
        // overwrite the earlier one.
        writeFile(recoveryPath("1_AUTOMATISCHE_SICHERUNG.json"),
                  R"({"00001": {"destination": {"zeile00000": {"text": "A"}}}})");
        writeFile(recoveryPath("3_AUTOMATISCHE_SICHERUNG.json"),
                  R"({"00001": {"destination": {"zeile00000": {"text": "B"}}}})");
        writeFile(recoveryPath("4_AUTOMATISCHE_SICHERUNG.json"), "not json");
        // The prompts have to be scripted before the window is built, since the first message
        // already appears during its construction. The other two belong to handleRecoveryFiles.
        ScriptedPrompts prompts;
        // The client window of the main window installs the client database first.
        prompts.expectMessage("Die Klientendatenbank wurde eingerichtet.")
            .expectMessage("2_AUTOMATISCHE_SICHERUNG.json")
            .expectMessage(QStringLiteral("Die ausgew\u00e4hlten Wiederherstellungen wurden in die aktuelle Ablage \u00fcbernommen."));
        Camera camera;
        QVERIFY(waitForConstruction(&camera));
        camera.handleRecoveryFiles({recoveryPath("1_AUTOMATISCHE_SICHERUNG.json"),
                                    recoveryPath("2_AUTOMATISCHE_SICHERUNG.json"),
                                    recoveryPath("3_AUTOMATISCHE_SICHERUNG.json"),
                                    recoveryPath("4_AUTOMATISCHE_SICHERUNG.json")});
        // The rows follow the order of the paths handed over, and the unreadable file between them
        // does not stop the ones after it.
        QCOMPARE(camera.ablage().ablageList.size(), 2);
        QCOMPARE(camera.ablage().ablageList.at(0).text, QStringLiteral("A"));
        QCOMPARE(camera.ablage().ablageList.at(1).text, QStringLiteral("B"));
        // One warning names both failures: the script matched it by file 2, and this line looks
        // for file 4 in the same text.
        QVERIFY(prompts.shown().at(1).text.contains("4_AUTOMATISCHE_SICHERUNG.json"));
        QCOMPARE(prompts.shown().at(1).icon, QMessageBox::Warning);
        QCOMPARE(prompts.shown().at(2).title, QStringLiteral("Info"));
    }

    // The first dialog closes the splash for good: the splash stays on top of every window, so
    // a box shown while it is up would lie under it.
    void splashGivesWayToDialogs()
    {
        QWidget splash;
        splash.show();
        StartupSplashGuard guard(&splash);
        // Installed on the application, the filter sees the events of every window, so the dialogs
        // need not know of the guard.
        qApp->installEventFilter(&guard);
        QDialog first;
        QDialog second;
        QWidget plainWindow;
        // An ordinary window leaves the splash up; only a dialog takes it down.
        plainWindow.show();
        QVERIFY(splash.isVisible());
        first.show();
        QVERIFY(splash.isHidden());
        second.show();
        // The dialogs overlap and close one after the other, so the splash would show up here if
        // the guard brought it back after either the first or the last one.
        first.hide();
        QVERIFY(splash.isHidden());
        second.hide();
        QVERIFY(splash.isHidden());
        first.show();
        first.hide();
        QVERIFY(splash.isHidden());
        // Taken off while the guard still exists, so it gets no events from the windows destroyed
        // at the end of the test.
        qApp->removeEventFilter(&guard);
    }
};

QIVO_TEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
