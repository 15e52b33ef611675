// Closing the main window: a close during a capture waits for it; without unsaved filing areas
// the draft, the autosave and the settings are written in that order; the dialog about unsaved
// areas and its three ways out, Escape included; a failed save or an unstored draft keeps the
// program open; the image analysis's unsaved template is asked about.
#include "../capture/CameraFixture.h"
#include "DialogAnswerer.h"
#include "FixedClock.h"
#include "MessageLog.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/core/AppIdentity.h"
#include "app/core/AppPaths.h"
#include "app/core/GlobalValues.h"
#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/core/TemplateInstaller.h"
#include "mainwindow/core/UnstoredDrafts.h"
#include "mainwindow/core/AblageFiles.h"
#include "mainwindow/core/AblageJson.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QFile>
#include <QJsonDocument>
#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>

using namespace CameraFixture;

namespace {

KlientStruct erika()
{
    KlientStruct client;
    client.nummer = 1;
    client.vorname = QStringLiteral("Erika");
    client.nachname = QStringLiteral("Muster");
    return client;
}

DatenbankForm row(const QString &text)
{
    DatenbankForm form;
    form.text = text;
    return form;
}

// A window ready to close at once (no visible hold of the exit progress).
std::unique_ptr<Camera> window()
{
    auto camera = startWindow();
    camera->setExitHoldInterval(0);
    camera->show();
    return camera;
}

bool settingsWritten()
{
    return QFile::exists(AppPaths::settingsFilePath());
}

// The rows of a filing-area file.
QStringList rowsOfFile(const QString &path)
{
    QFile file(path);
    QStringList texts;
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    for (const DatenbankForm &form : AblageJson::destinationRows(QJsonDocument::fromJson(file.readAll()).object()))
        texts << form.text;
    return texts;
}

QStringList jsonFilesIn(AppPaths::Folder folder)
{
    return QDir(AppPaths::folder(folder)).entryList({QStringLiteral("*.json")}, QDir::Files);
}

} // namespace

class TestClosing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerApplicationIdentity(); }
    void init() { resetHome(); }

    void aCloseDuringACaptureWaitsForIt()
    {
        FakeCameraInstall fake([](FakeCameraSession *s) {
            oneCamera(s);
            s->autoDeliver = false;
        });
        const auto camera = window();
        // The construction writes start keys of its own (the image analysis's).
        QFile::remove(AppPaths::settingsFilePath());
        GlobalValues::captureMode() = QStringLiteral("capture_pixmap_return");
        camera->takeImage();
        QVERIFY(camera->isCaptureInProgress());

        MessageLog log;
        QVERIFY(!camera->close());
        QVERIFY(camera->isVisible());
        QVERIFY(!camera->isEnabled());
        QVERIFY(camera->isExitPendingAfterCapture());
        QCOMPARE(log.count(QStringLiteral("closeEvent: capture in progress, postponing exit.")), 1);
        QVERIFY(!settingsWritten());

        // The saved picture completes the close with the normal steps.
        fake.session()->deliverCaptures();
        QVERIFY(!camera->isVisible());
        QVERIFY(!camera->isExitPendingAfterCapture());
        QCOMPARE(log.count(QStringLiteral("closeEvent: no unsaved docs, closing directly.")), 1);
        QVERIFY(settingsWritten());
    }

    // A capture that ends without carrying out the postponed close gives the window back.
    void aFailedCaptureDoesNotLeaveTheWindowDisabled()
    {
        FakeCameraInstall fake([](FakeCameraSession *s) {
            oneCamera(s);
            s->autoDeliver = false;
        });
        const auto camera = window();
        // The construction writes start keys of its own (the image analysis's).
        QFile::remove(AppPaths::settingsFilePath());
        GlobalValues::captureMode() = QStringLiteral("capture_pixmap_return");
        camera->takeImage();
        QVERIFY(!camera->close());
        QVERIFY(!camera->isEnabled());

        // While the picture is on its way the window waits.
        camera->checkPendingExit();
        QVERIFY(!camera->isEnabled());

        // A second still that cannot start ends the capture state without closing.
        fake.session()->refuseCapture = QStringLiteral("belegt");
        ScriptedPrompts prompts;
        prompts.setLenient(true);
        camera->takeImage();
        QVERIFY(!camera->isCaptureInProgress());
        camera->checkPendingExit();
        QVERIFY(camera->isEnabled());
        QVERIFY(!camera->isExitPendingAfterCapture());
        QVERIFY(camera->isVisible());
    }

    void normalExitWritesDraftAutosaveAndSettingsInOrder()
    {
        FixedClock clock(QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53)));
        const auto camera = window();
        chooseClient(camera.get(), erika());
        camera->ablage().ablageList << row(QStringLiteral("Arnika")) << row(QStringLiteral("Salbei"));
        QFile::remove(AppPaths::settingsFilePath());

        // The steps in the order the log reports them, each with whether the settings exist.
        QStringList steps;
        MessageLog log;
        log.onMessage([&steps](const QString &message) {
            if (message.startsWith(QLatin1String("Entwurf gespeichert:")))
                steps << QStringLiteral("draft settings:%1").arg(settingsWritten());
            else if (message.startsWith(QLatin1String("Datei erfolgreich gespeichert! ")))
                steps << QStringLiteral("autosave settings:%1").arg(settingsWritten());
        });
        QVERIFY(camera->close());
        QCOMPARE(steps, (QStringList{QStringLiteral("draft settings:0"), QStringLiteral("autosave settings:0")}));
        QVERIFY(settingsWritten());
        QVERIFY(!camera->isVisible());

        const QStringList rows{QStringLiteral("Arnika"), QStringLiteral("Salbei")};
        QCOMPARE(rowsOfFile(AblageFiles::draftFilePath(QStringLiteral("1_Muster_Erika"))), rows);
        const QStringList recovery = jsonFilesIn(AppPaths::Folder::AblagenRecovery);
        QCOMPARE(recovery.size(), 1);
        QVERIFY(recovery.first().endsWith(QLatin1String("___Ablage_QiVO_Muster, Erika.json")));
        QCOMPARE(rowsOfFile(AppPaths::folder(AppPaths::Folder::AblagenRecovery) + '/' + recovery.first()), rows);
        QCOMPARE(jsonFilesIn(AppPaths::Folder::Ablagen), recovery);
    }

    void withoutClientOnlyTheSettingsAreWritten()
    {
        const auto camera = window();
        QFile::remove(AppPaths::settingsFilePath());
        MessageLog log;
        QVERIFY(camera->close());
        QCOMPARE(log.count(QStringLiteral("Entwurf gespeichert:")), 0);
        QVERIFY(jsonFilesIn(AppPaths::Folder::Ablagen).isEmpty());
        QVERIFY(jsonFilesIn(AppPaths::Folder::AblagenRecovery).isEmpty());
        QVERIFY(settingsWritten());
    }

    void closeDialogWays_data()
    {
        QTest::addColumn<QString>("button");  // empty: Escape
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("settings");
        QTest::newRow("Escape keeps the window and the work") << QString() << false << false;
        QTest::newRow("Abbruch") << QStringLiteral("Abbruch") << false << false;
        // Nothing ticked saves nothing: the dialog says so and stays for a choice (here Abbruch).
        QTest::newRow("save with nothing checked") << QStringLiteral("Ausgewählte Ablagen speichern") << false << false;
        QTest::newRow("exit without saving") << QStringLiteral("Ohne Speichern Verlassen") << true << true;
    }
    void closeDialogWays()
    {
        QFETCH(QString, button);
        QFETCH(bool, closes);
        QFETCH(bool, settings);
        const auto camera = window();
        chooseClient(camera.get(), erika());
        camera->ablage().ablageList << row(QStringLiteral("Arnika"));
        camera->changeStatusTableAblageToDirty(true);
        QFile::remove(AppPaths::settingsFilePath());
        MessageLog log;

        DialogAnswerer dialogs;
        ScriptedPrompts prompts;
        const bool nothingTicked = button == QStringLiteral("Ausgewählte Ablagen speichern");
        if (button.isEmpty()) {
            dialogs.answer([](QDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        } else if (nothingTicked) {
            prompts.expectMessage(QStringLiteral("Es ist keine Ablage angehakt."));
            dialogs.answer([](QDialog *dialog) {
                QVERIFY(DialogAnswerer::clickButtonIn(dialog, QStringLiteral("Ausgewählte Ablagen speichern")));
                QVERIFY(dialog->isVisible());
                QVERIFY(DialogAnswerer::clickButtonIn(dialog, QStringLiteral("Abbruch")));
            });
        } else {
            dialogs.clickButton(button);
        }
        QCOMPARE(camera->close(), closes);
        QCOMPARE(dialogs.shownTitles(), QStringList{QStringLiteral("Nicht gespeicherte Dokumente")});
        QCOMPARE(camera->isVisible(), !closes);
        QVERIFY(camera->isEnabled());
        QCOMPARE(settingsWritten(), settings);
        QCOMPARE(log.count(QStringLiteral("Entwurf gespeichert:")), 0);
        QCOMPARE(log.count(QStringLiteral("in saveSelectedDocuments")), 0);
        QVERIFY(jsonFilesIn(AppPaths::Folder::Ablagen).isEmpty());

        if (!closes) {
            // Nothing was lost: the area is still unsaved, and the next close asks again.
            QCOMPARE(camera->createListOfAllUnsavedAblageTables(), QStringList{QStringLiteral("Muster, Erika")});
            DialogAnswerer again;
            again.clickButton(QStringLiteral("Abbruch"));
            QVERIFY(!camera->close());
            QCOMPARE(again.shownTitles().size(), 1);
        }
    }

    void eachUnsavedAreaGetsARow()
    {
        FixedClock clock(QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53)));
        const auto camera = window();
        camera->ablage().ablageDirtyByName.insert(QStringLiteral("Ablage A"), true);
        camera->ablage().ablageDirtyByName.insert(QStringLiteral("Ablage B"), true);
        camera->ablage().ablageListsByName.insert(QStringLiteral("Ablage B"), {row(QStringLiteral("Arnika"))});
        camera->ablage().ablageDirtyByName.insert(QStringLiteral("Lüdenscheidt, Erika"), true);
        // At the largest type the proposed file names are read whole.
        const QFont type = QApplication::font();
        QFont largest = type;
        largest.setPointSizeF(type.pointSizeF() * 1.5);
        QApplication::setFont(largest);
        const auto restoreType = qScopeGuard([type] { QApplication::setFont(type); });
        QStringList presets;
        QList<bool> enabled;
        QStringList cut;
        DialogAnswerer dialogs;
        dialogs.answer([&](QDialog *dialog) {
            for (const QLineEdit *edit : dialog->findChildren<QLineEdit *>()) {
                presets << edit->text();
                enabled << edit->isEnabled();
                if (edit->contentsRect().width() < edit->fontMetrics().horizontalAdvance(edit->text()))
                    cut << edit->text();
            }
            // Checking an area lets its file name be edited, and saves it under that name.
            const QList<QCheckBox *> boxes = dialog->findChildren<QCheckBox *>();
            boxes.at(1)->setChecked(true);
            DialogAnswerer::clickButtonIn(dialog, QStringLiteral("Ausgewählte Ablagen speichern"));
        });
        // Each saved area is offered for a client's folder too.
        dialogs.clickButton(QStringLiteral("Nein"));
        QVERIFY(camera->close());
        QCOMPARE(presets, (QStringList{QStringLiteral("2025-03-14__09_26_Ablage A"),
                                       QStringLiteral("2025-03-14__09_26_Ablage B"),
                                       QStringLiteral("2025-03-14__09_26_Lüdenscheidt, Erika")}));
        QCOMPARE(enabled, (QList<bool>{false, false, false}));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
        QCOMPARE(jsonFilesIn(AppPaths::Folder::Ablagen), QStringList{QStringLiteral("2025-03-14__09_26_Ablage B.json")});
        QCOMPARE(rowsOfFile(AppPaths::folder(AppPaths::Folder::Ablagen) + QStringLiteral("/2025-03-14__09_26_Ablage B.json")),
                 QStringList{QStringLiteral("Arnika")});
        QCOMPARE(dialogs.shownTitles(), (QStringList{QStringLiteral("Nicht gespeicherte Dokumente"), QStringLiteral("Speichern")}));
        QCOMPARE(camera->createListOfAllUnsavedAblageTables(),
                 (QStringList{QStringLiteral("Ablage A"), QStringLiteral("Lüdenscheidt, Erika")}));
    }

    // A save on the way out that fails (the filing folder would lie below a regular file) keeps
    // the program open, the area unsaved and its rows on screen; nothing is said to be saved.
    void aFailedSaveOnTheWayOutKeepsTheProgramOpen()
    {
        const auto camera = window();
        chooseClient(camera.get(), erika());
        camera->ablage().ablageList << row(QStringLiteral("Arnika"));
        camera->changeStatusTableAblageToDirty(true);
        const QString folder = AppPaths::folder(AppPaths::Folder::Ablagen);
        QDir(folder).removeRecursively();
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QFile::remove(AppPaths::settingsFilePath());

        DialogAnswerer dialogs;
        dialogs.answer([](QDialog *dialog) {
            dialog->findChild<QCheckBox *>()->setChecked(true);
            QVERIFY(DialogAnswerer::clickButtonIn(dialog, QStringLiteral("Ausgewählte Ablagen speichern")));
        });
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Konnte den Ordner nicht erstellen"))
            .expectMessage(QStringLiteral("Qivo bleibt geöffnet, damit nichts verloren geht."));
        QVERIFY(!camera->close());
        QVERIFY(camera->isVisible());
        QVERIFY(camera->isEnabled());
        QVERIFY(!settingsWritten());
        QCOMPARE(camera->createListOfAllUnsavedAblageTables(), QStringList{QStringLiteral("Muster, Erika")});
        QCOMPARE(camera->ablage().ablageList.size(), 1);
        QCOMPARE(camera->ablage().ablageList.first().text, QStringLiteral("Arnika"));
    }

    // A client draft that cannot be stored when the program closes (the disk full) would be
    // lost: the practitioner is asked, and the program stays open unless told to go.
    void anUnstoredDraftOnTheWayOutIsAskedAbout_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("closes");
        QTest::newRow("stay") << QStringLiteral("Qivo geöffnet lassen") << false;
        QTest::newRow("quit") << QStringLiteral("Ohne Speichern beenden") << true;
    }
    void anUnstoredDraftOnTheWayOutIsAskedAbout()
    {
        QFETCH(QString, choice);
        QFETCH(bool, closes);
        const auto camera = window();
        chooseClient(camera.get(), erika());
        camera->ablage().ablageList << row(QStringLiteral("Arnika"));
        // The draft is written while the window closes; its folder lies below a regular file.
        const QString folder = AppPaths::folder(AppPaths::Folder::AblagenAutosave);
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(QFileInfo(folder).absolutePath()));
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QFile::remove(AppPaths::settingsFilePath());

        ScriptedPrompts prompts;
        prompts.expectMessageChoosing(QStringLiteral("Wenn Qivo jetzt beendet wird, geht sie verloren."), choice);
        QCOMPARE(camera->close(), closes);
        QCOMPARE(prompts.shown().size(), 1);
        QVERIFY(prompts.shown().first().text.contains(QDir::toNativeSeparators(folder)));
        QCOMPARE(camera->isVisible(), !closes);
        QCOMPARE(settingsWritten(), closes);
        QCOMPARE(camera->ablage().ablageList.size(), 1);
        if (!closes)
            QVERIFY(camera->unstoredDrafts()->contains(QStringLiteral("1_Muster_Erika")));
    }

    // A changed template of the image analysis is asked about as the filing areas are: saved
    // (into a file of its own), let go, or the close cancelled with the template kept.
    void anUnsavedTemplateIsAskedAbout_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("save") << int(QMessageBox::Save) << true;
        QTest::newRow("discard") << int(QMessageBox::Discard) << true;
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << false;
        QTest::newRow("closed by Escape") << int(QMessageBox::NoButton) << false;
    }
    void anUnsavedTemplateIsAskedAbout()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        const auto camera = window();
        BildanalyseModul *module = camera->bildanalyseModulWidget();
        QVERIFY(module);
        const QString picture = TestHome::root() + QStringLiteral("/hintergrund.png");
        QImage background(64, 48, QImage::Format_RGB32);
        background.fill(Qt::darkGreen);
        QVERIFY(background.save(picture));
        ScriptedPrompts prompts;
        prompts.expectFile(picture);
        module->onImportFromFile();
        QTRY_VERIFY_WITH_TIMEOUT(module->isProjectModified(), 60000);
        QFile::remove(AppPaths::settingsFilePath());

        const QString asked = QStringLiteral("Möchten Sie sie speichern, bevor Sie Qivo beenden?");
        const QString target = glimoraTemplatesFolder() + QStringLiteral("/Mein Bild.glimora");
        if (answer == QMessageBox::NoButton)
            prompts.expectMessageClosed(asked);
        else
            prompts.expectMessage(asked, QMessageBox::StandardButton(answer));
        if (answer == QMessageBox::Save)
            prompts.expectInput(QStringLiteral("Mein Bild")).expectFile(target);
        QCOMPARE(camera->close(), closes);
        QCOMPARE(prompts.pending(), 0);
        QCOMPARE(camera->isVisible(), !closes);
        QCOMPARE(settingsWritten(), closes);
        QCOMPARE(QFileInfo::exists(target), answer == QMessageBox::Save);
        QCOMPARE(module->isProjectModified(), answer != QMessageBox::Save);
    }
};

QIVO_TEST_MAIN(TestClosing)
#include "tst_closing.moc"
