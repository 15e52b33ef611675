// Closing the main window: a close during a capture waits for it; without unsaved filing areas
// the draft, the autosave and the settings are written in that order; the dialog about unsaved
// areas and its three ways out, Escape included.
#include "../capture/CameraFixture.h"
#include "DialogAnswerer.h"
#include "FixedClock.h"
#include "MessageLog.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/core/AppIdentity.h"
#include "app/core/AppPaths.h"
#include "app/core/GlobalValues.h"
#include "mainwindow/core/AblageFiles.h"
#include "mainwindow/core/AblageJson.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>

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
        QTest::newRow("save with nothing checked") << QStringLiteral("Ausgewählte Ablagen speichern") << true << true;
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
        if (button.isEmpty())
            dialogs.answer([](QDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        else
            dialogs.clickButton(button);
        QCOMPARE(camera->close(), closes);
        QCOMPARE(dialogs.shownTitles(), QStringList{QStringLiteral("Nicht gespeicherte Dokumente")});
        QCOMPARE(camera->isVisible(), !closes);
        QVERIFY(camera->isEnabled());
        QCOMPARE(settingsWritten(), settings);
        QCOMPARE(log.count(QStringLiteral("Entwurf gespeichert:")), 0);
        QCOMPARE(log.count(QStringLiteral("in saveSelectedDocuments")),
                 button == QStringLiteral("Ausgewählte Ablagen speichern") ? 1 : 0);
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
        QStringList presets;
        QList<bool> enabled;
        DialogAnswerer dialogs;
        dialogs.answer([&](QDialog *dialog) {
            for (const QLineEdit *edit : dialog->findChildren<QLineEdit *>()) {
                presets << edit->text();
                enabled << edit->isEnabled();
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
                                       QStringLiteral("2025-03-14__09_26_Ablage B")}));
        QCOMPARE(enabled, (QList<bool>{false, false}));
        QCOMPARE(jsonFilesIn(AppPaths::Folder::Ablagen), QStringList{QStringLiteral("2025-03-14__09_26_Ablage B.json")});
        QCOMPARE(rowsOfFile(AppPaths::folder(AppPaths::Folder::Ablagen) + QStringLiteral("/2025-03-14__09_26_Ablage B.json")),
                 QStringList{QStringLiteral("Arnika")});
        QCOMPARE(dialogs.shownTitles(), (QStringList{QStringLiteral("Nicht gespeicherte Dokumente"), QStringLiteral("Speichern")}));
        QVERIFY(camera->createListOfAllUnsavedAblageTables() == QStringList{QStringLiteral("Ablage A")});
    }
};

QIVO_TEST_MAIN(TestClosing)
#include "tst_closing.moc"
