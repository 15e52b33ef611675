// The follow-up analysis from the main window: a radionic analysis through the (fake) camera
// leaves its file in Tests; the follow-up button opens the window on it, and a repetition
// takes a still whose values become the file's first follow-up test.
#include "../capture/CameraFixture.h"
#include "../clients/KlientFixture.h"
#include "../databases/ProFixture.h"
#include "FixedClock.h"
#include "FollowUpFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "analysis/TestWiederholung.h"
#include "app/core/AppIdentity.h"
#include "app/core/GlobalValues.h"
#include "mainwindow/CameraForm.h"
#include "ui_TestWiederholung.h"

#include <QPointer>
#include <QTreeWidget>

using namespace CameraFixture;

namespace {

// The milliseconds matter: the test date stored a day later is compared down to them, as
// 2025-03-15T09:26:53.589.
const QDateTime kRunTime(QDate(2025, 3, 14), QTime(9, 26, 53, 589));

} // namespace

// Drives one analysis from the main window through to its repetition, checking the stored JSON and
// the table against each other at each stage. The file left by the first still supplies the row
// count and row keys that the follow-up must match, so nothing here fixes how many rows an
// analysis yields. The steps build on one another: client and database first, then the analysis,
// then the follow-up window, and its closing last.
class TestFollowUpRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerApplicationIdentity(); }
    void init() { resetHome(); }

    void repetitionThroughTheMainWindow()
    {
        QVERIFY(KlientFixture::makeRegister({KlientFixture::insertRow(1, QStringLiteral("Erika"), QStringLiteral("Muster"))}));
        ProFixture::writeDatabase(AppPaths::ensureFolder(AppPaths::Folder::Databases) + QStringLiteral("/Alpha.pro"),
                                  QStringLiteral("table1"),
                                  {{"Arnika", "eins", ""}, {"Kamille", "zwei", ""}, {"Salbei", "drei", ""},
                                   {"Thymian", "vier", ""}});
        FixedClock clock(kRunTime);
        // Declared before the main window, so the window is destroyed first and the fake camera
        // and clock outlast it.
        FakeCameraInstall fake(&oneCamera);
        const auto camera = startWindow();
        camera->setThinkingAnimationDuration(0);
        {
            // The block ends this script's life before the second ScriptedPrompts is created
            // further down.
            ScriptedPrompts confirmation;
            confirmation.expectMessageChoosing(QStringLiteral("Erika Muster wurde als aktueller Klient gewählt."),
                                               QStringLiteral("OK"));
            camera->klientWindow()->useClientByNumber(1);
        }
        // Without Qt::MatchRecursive only top-level items would be searched.
        const QList<QTreeWidgetItem *> alpha =
            camera->form()->treeWidget->findItems(QStringLiteral("Alpha.pro"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(alpha.size(), 1);
        alpha.first()->setCheckState(0, Qt::Checked);

        // The radionic analysis of a still leaves its file in Tests.
        camera->takeImage();
        fake.session()->deliverCaptures();
        const QString tests = AppPaths::folder(AppPaths::Folder::Tests);
        // Polls while events are processed and goes on as soon as the file is there; two minutes
        // is only the upper limit.
        QTRY_COMPARE_WITH_TIMEOUT(QDir(tests).entryList({QStringLiteral("*.json")}, QDir::Files).size(), 1, 120000);
        const QString path = tests + QLatin1Char('/') + QDir(tests).entryList({QStringLiteral("*.json")}, QDir::Files).first();
        // Read before the repetition, as the reference for showing that the original analysis
        // stays unchanged.
        const QJsonObject analysis = FollowUpFixture::read(path);
        const int rows = int(FollowUpDocument::analysisRowKeys(analysis).size());
        // With no rows, the loop over the values below would pass without checking anything.
        QVERIFY(rows > 0);

        // The main window's follow-up button opens the window on it.
        camera->form()->pushButton_Testwiederholung->click();
        QCOMPARE(GlobalValues::followUpWidgets().size(), 1);
        // QPointer turns null when the window is deleted, which the end of the test relies on.
        QPointer<TestWiederholung> window = qobject_cast<TestWiederholung *>(GlobalValues::followUpWidgets().first());
        QVERIFY(window);
        QVERIFY(FollowUpFixture::listed(*window));
        QCOMPARE(window->filePath(), path);
        QCOMPARE(window->form()->label_clientName->text(), QStringLiteral("Erika Muster"));
        QTableWidget *table = window->form()->tableWidget;
        QCOMPARE(table->rowCount(), rows);
        QCOMPARE(table->columnCount(), 4);

        // Repeating it a day later: a still, and one value 0..99 per row in a new test.
        clock.set(kRunTime.addDays(1));
        // The expected question is set up before the click, because click() runs the connected
        // slots before it returns.
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Diese Analyse wiederholen?"));  // the main window speaks German
        window->form()->pushButton_neuerTest->click();
        QCOMPARE(camera->testRepetitionCount(), rows);
        // The first still was the analysis, the second is this repetition.
        QCOMPARE(fake.session()->stillsStarted, 2);
        fake.session()->deliverCaptures();
        QTRY_COMPARE_WITH_TIMEOUT(table->columnCount(), 5, 120000);

        const QJsonObject stored = FollowUpFixture::read(path);
        // QJsonObject returns its keys sorted, so the digits come before "followTest_00001".
        QCOMPARE(stored.keys(), (QStringList{"00001", "followTest_00001"}));
        QCOMPARE(stored.value(QStringLiteral("00001")), analysis.value(QStringLiteral("00001")));
        const QJsonObject test = stored.value(QStringLiteral("followTest_00001")).toObject();
        QCOMPARE(test.value(QStringLiteral("datum")).toString(), QStringLiteral("2025-03-15T09:26:53.589"));
        const QJsonObject destination = test.value(QStringLiteral("destination")).toObject();
        QCOMPARE(destination.keys(), FollowUpDocument::analysisRowKeys(analysis));
        // Entries are walked in key order, so entry number row has to belong to table row number
        // row.
        for (int row = 0; row < rows; ++row) {
            const QJsonObject entry = (destination.begin() + row).value().toObject();
            QCOMPARE(entry.keys(), QStringList{"intensity"});
            // The default of -1 makes a missing or non-numeric intensity fail the range check; 0
            // would pass as a valid value.
            const int value = entry.value(QStringLiteral("intensity")).toInt(-1);
            QVERIFY2(value >= 0 && value <= 99, qPrintable(QString::number(value)));
            // Columns 0 to 3 were there before, so the new test is column 4.
            QCOMPARE(table->item(row, 4)->text(), QString::number(value));
        }
        QCOMPARE(table->horizontalHeaderItem(4)->text(), QStringLiteral("15.03.2025"));

        // Closing hands back to the main window, which deletes the window.
        window->close();
        // Waits with events running, since the window need not be gone yet when close() returns.
        QTRY_VERIFY(window.isNull());
        QVERIFY(GlobalValues::followUpWidgets().isEmpty());
        QCOMPARE(GlobalValues::captureMode(), QStringLiteral("analyse"));
    }
};

QIVO_TEST_MAIN(TestFollowUpRoad)
#include "tst_testwiederholung_road.moc"
