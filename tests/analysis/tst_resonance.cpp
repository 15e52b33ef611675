// The resonance analysis, the automatic choice of databases with its range dialog, the
// repetition for the follow-up window and the frames of the analysis animation.
#include "../databases/ProFixture.h"
#include "DialogAnswerer.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "analysis/RangeDialog.h"
#include "analysis/core/AutomaticChoice.h"
#include "analysis/core/ResonanceScale.h"
#include "app/core/AppPaths.h"
#include "app/core/GlobalValues.h"
#include "app/core/Random.h"
#include "mainwindow/Camera.h"
#include "mainwindow/CameraForm.h"

#include <QDir>
#include <QJsonDocument>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

KlientStruct erika()
{
    KlientStruct client;
    client.nummer = 1;
    client.vorname = QStringLiteral("Erika");
    client.nachname = QStringLiteral("Muster");
    return client;
}

QImage picture()
{
    QImage image(40, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            image.setPixel(x, y, qRgb(x * 6, y * 6, (x * y) % 256));
    return image;
}

std::unique_ptr<Camera> windowWithClient()
{
    auto camera = constructMainWindow();
    camera->setThinkingAnimationDuration(0);
    chooseClient(camera.get(), erika());
    return camera;
}

void writeDatabases(int count)
{
    const QString root = AppPaths::ensureFolder(AppPaths::Folder::Databases);
    for (int i = 0; i < count; ++i)
        ProFixture::writeDatabase(root + QStringLiteral("/D%1.pro").arg(i), QStringLiteral("table1"), {{"Eintrag", "", ""}});
}

// The range dialog answered with these values.
void answerRange(DialogAnswerer &dialogs, int von, int bis)
{
    // The answer is stored first and runs when processDatenbankenAutomatik() opens its dialog. The
    // boxes are found by position, von first. As each box can move the other, von is set once more
    // after bis: 5 and 5 from the starting 3 and 8 goes over 5/8 to 5/5.
    dialogs.answer([von, bis](QDialog *dialog) {
        const QList<QSpinBox *> boxes = dialog->findChildren<QSpinBox *>();
        boxes.at(0)->setValue(von);
        boxes.at(1)->setValue(bis);
        boxes.at(0)->setValue(von);
        DialogAnswerer::clickButtonIn(dialog, QStringLiteral("OK"));
    });
}

} // namespace

class TestResonance : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        TestHome::reset();
        skipFirstDataSet();
        Random::reset();
    }
    // Qt Test calls this even after a failed test, so a seed set by one test does not reach the
    // next.
    void cleanup() { Random::reset(); }

    void aPictureWithoutNumbersAddsNoRow()
    {
        const auto camera = windowWithClient();
        GlobalValues::captureMode() = QStringLiteral("resonanzAnalyse");
        // One pixel is too little to yield numbers. The expected message is registered before the
        // call because it appears while resonanzAnalyse() runs. The checks after it cover list,
        // table and folder: a rejected picture leaves no trace in these three.
        QImage tiny(1, 1, QImage::Format_RGB32);
        tiny.fill(Qt::gray);
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Das Bild konnte nicht ausgewertet werden."));
        camera->resonanzAnalyse(0, tiny);
        QVERIFY(GlobalValues::currentResultList().isEmpty());
        QCOMPARE(camera->form()->tableWidgetResult->rowCount(), 0);
        QVERIFY(QDir(AppPaths::folder(AppPaths::Folder::Tests)).isEmpty());
    }

    void resonanceRowsCollect()
    {
        const auto camera = windowWithClient();
        GlobalValues::captureMode() = QStringLiteral("resonanzAnalyse");
        camera->form()->textEdit->setPlainText(QStringLiteral("Leber"));
        camera->resonanzAnalyse(0, picture());
        camera->resonanzAnalyse(0, picture());
        const QList<DatenbankForm> &rows = GlobalValues::currentResultList();
        QCOMPARE(rows.size(), 2);
        // Accepts exactly the eleven steps 0, 10 to 90 and 100, so "5%" or "110%" fails; the
        // brackets hold the text of the focus field.
        QRegularExpression pattern(QStringLiteral("^(100|[1-9]0|0)% Resonanz \\(Leber\\)$"));
        for (const DatenbankForm &row : rows) {
            QVERIFY2(pattern.match(row.text).hasMatch(), qPrintable(row.text));
            QCOMPARE(row.intensity, 0);
        }
        QCOMPARE(camera->form()->tableWidgetResult->rowCount(), 2);
        QCOMPARE(camera->form()->comboBox_AnalysenAuswertungen->count(), 0);  // no entry in the list of analyses
        // The analysis file holds the whole list.
        const QStringList files = QDir(AppPaths::folder(AppPaths::Folder::Tests)).entryList({QStringLiteral("*.json")});
        QVERIFY(!files.isEmpty());
        // entryList() sorts by name by default, so last() takes the file with the highest name;
        // its list must already contain both rows.
        QFile file(AppPaths::folder(AppPaths::Folder::Tests) + QLatin1Char('/') + files.last());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject document = QJsonDocument::fromJson(file.readAll()).object();
        QCOMPARE(document.value(QStringLiteral("00001")).toObject().value(QStringLiteral("destination")).toObject().size(), 2);
        // The pop-up shows the scale and the focus text.
        const QList<QLabel *> popups = camera->findChildren<QLabel *>();
        // The pop-up is a child of the window but a top-level widget of its own, so isWindow()
        // keeps the labels inside the main window out of the search.
        bool shown = false;
        for (const QLabel *label : popups)
            shown = shown || (label->isWindow() && label->text().endsWith(QStringLiteral("\n\n[ Leber ]")));
        QVERIFY(shown);
    }

    void resonanceScale()
    {
        QCOMPARE(ResonanceScale::texts().size(), 11);
        QCOMPARE(ResonanceScale::texts().last(), QStringLiteral("100% Resonanz"));
        QCOMPARE(ResonanceScale::position({}), -1);
        // Negative values are read as unsigned: -1 becomes 4294967295, which leaves 3 on dividing
        // by 11, the step "30% Resonanz".
        QCOMPARE(ResonanceScale::position({-1}), int(0xFFFFFFFFu % 11u));
        QCOMPARE(ResonanceScale::rowText(3, QString()), QStringLiteral("30% Resonanz ()"));
        QCOMPARE(ResonanceScale::rowText(7, QStringLiteral("Leber")), QStringLiteral("70% Resonanz (Leber)"));
        QCOMPARE(ResonanceScale::popupText(3, QString()), QStringLiteral("30% Resonanz\n\n0% = Keine Resonanz\n100% = maximale Resonanz"));
    }

    void automaticCountDraws_data()
    {
        QTest::addColumn<int>("von");
        QTest::addColumn<int>("bis");
        QTest::addColumn<quint32>("draw");
        QTest::addColumn<int>("count");
        QTest::newRow("zero range") << 0 << 0 << quint32(12345) << 0;
        QTest::newRow("one value") << 5 << 5 << quint32(99) << 5;
        // The range 3 to 8 has 8 - 3 + 1 = 6 values, so draw 10 gives 3 + 4 = 7.
        QTest::newRow("positive") << 3 << 8 << quint32(10) << 3 + 10 % 6;
        // 0xFFFFFFF6 is -10 as a signed number; its magnitude counts, so the result is 7 again.
        QTest::newRow("negative draw") << 3 << 8 << quint32(0xFFFFFFF6u) << 3 + 10 % 6;
        // The magnitude 2147483648 does not fit an int, hence the long long here; the remainder by
        // 101 is 34.
        QTest::newRow("most negative") << 0 << 100 << quint32(0x80000000u) << int(2147483648LL % 101);
    }
    void automaticCountDraws()
    {
        QFETCH(int, von);
        QFETCH(int, bis);
        QFETCH(quint32, draw);
        QFETCH(int, count);
        QCOMPARE(AutomaticChoice::drawCount(von, bis, draw), count);
    }

    // Any draw lands in the range the practitioner gave.
    void automaticCountStaysInItsRange()
    {
        Random::setSeed(7);
        for (int i = 0; i < 500; ++i) {
            const int count = AutomaticChoice::drawCount(3, 8, Random::generate());
            QVERIFY(count >= 3 && count <= 8);
        }
        // A number beyond the list wraps round: 2 gives entry 0 and 5 gives entry 1, and -1 lands
        // on entry 1 too. Repeats stay in the result.
        QCOMPARE(AutomaticChoice::chooseFiles({-1, 2, 5}, {QStringLiteral("a"), QStringLiteral("b")}),
                 (QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("b")}));
        QVERIFY(AutomaticChoice::chooseFiles({1}, {}).isEmpty());
    }

    void automaticChoiceTicksDatabases()
    {
        // The files have to exist before the window is built: the tree is searched for D0.pro
        // straight afterwards, and first() needs a hit.
        writeDatabases(2);
        const auto camera = windowWithClient();
        GlobalValues::captureMode() = QStringLiteral("zauberstab");
        // This tick comes from before the run. Should both draws fall on D1, the check of ticked
        // names against the message below holds only if the run has removed it.
        camera->form()->treeWidget->findItems(QStringLiteral("D0.pro"), Qt::MatchExactly | Qt::MatchRecursive)
            .first()
            ->setCheckState(0, Qt::Checked);
        DialogAnswerer dialogs;
        // von and bis of 5 fix the drawn count at 5, yet the message names 2, so the count is
        // limited by the files available.
        answerRange(dialogs, 5, 5);
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Es wurden folgende 2 Datenbanken automatisch gefunden und markiert:\n\nD"));
        camera->processDatenbankenAutomatik(0, picture());
        // Two draws among two files: every ticked database is one of them.
        const QStringList ticked = camera->getAllCheckedProFiles();
        QVERIFY(!ticked.isEmpty() && ticked.size() <= 2);
        const QString message = prompts.shown().first().text;
        // The message has one line per draw, so a file drawn twice appears twice, while the tree
        // has it ticked once; that is why `ticked` may hold a single path.
        QCOMPARE(message.count(QStringLiteral(".pro\n")), 2);
        for (const QString &path : ticked)
            QVERIFY(message.contains(QFileInfo(path).fileName()));
        QCOMPARE(GlobalValues::captureMode(), QStringLiteral("zauberstab"));
    }

    void automaticChoiceStops()
    {
        const auto camera = windowWithClient();
        DialogAnswerer dialogs;
        ScriptedPrompts prompts;
        // Nothing to choose from.
        answerRange(dialogs, 1, 2);
        prompts.expectMessage(QStringLiteral("Keine Kategorien verfügbar."));
        camera->processDatenbankenAutomatik(0, picture());
        // "Abbruch" ends it at once.
        dialogs.clickButton(QStringLiteral("Abbruch"));
        camera->processDatenbankenAutomatik(0, picture());
        // The scripted prompts still hold the one message from the first call, so a size of 1
        // shows that cancelling adds none.
        QCOMPARE(prompts.shown().size(), 1);
    }

    void zeroDrawnDatabases()
    {
        writeDatabases(1);
        const auto camera = windowWithClient();
        // von 0 and bis 1 draws 0 for an even draw.
        int seed = 0;
        for (;; ++seed) {
            Random::setSeed(quint32(seed));
            if (AutomaticChoice::drawCount(0, 1, Random::generate()) == 0)
                break;
        }
        // The search used up the first draw of this seed, so it is set again; the analysis must
        // take its count from the first draw after seeding.
        Random::setSeed(quint32(seed));
        DialogAnswerer dialogs;
        answerRange(dialogs, 0, 1);
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Keine Ergebnisse"));
        camera->processDatenbankenAutomatik(0, picture());
        QVERIFY(camera->getAllCheckedProFiles().isEmpty());
    }

    void rangeDialogCouplesItsBoxes()
    {
        RangeDialog dialog;
        QCOMPARE(dialog.von(), 3);
        QCOMPARE(dialog.bis(), 8);
        QCOMPARE(dialog.vonSpinBox()->minimum(), 0);
        QCOMPARE(dialog.bisSpinBox()->minimum(), 1);
        // Pushing von above bis lifts bis along, and lowering bis under von pulls von down, so von
        // <= bis holds after either change. Setting bis to its present 4 again moves nothing.
        dialog.vonSpinBox()->setValue(12);
        QCOMPARE(dialog.bis(), 12);
        dialog.bisSpinBox()->setValue(4);
        QCOMPARE(dialog.von(), 4);
        dialog.bisSpinBox()->setValue(4);
        QCOMPARE(dialog.von(), 4);
    }

    void repetitionForTheFollowUpWindow()
    {
        const auto camera = windowWithClient();
        {
            ScriptedPrompts prompts;  // no camera: a warning, the count is kept
            prompts.expectMessage(QStringLiteral("Keine Kamera bzw. Bildaufnahme verfügbar."));
            camera->slotCameraEmpfaengtTestWiederholen(12);
            QCOMPARE(prompts.shown().first().title, QStringLiteral("Kamera nicht bereit"));
        }
        // The refused capture still leaves the count and the mode behind, and
        // processTestWiederholung() below works from them: it delivers 12 values.
        QCOMPARE(camera->testRepetitionCount(), 12);
        QCOMPARE(GlobalValues::captureMode(), QStringLiteral("testwiederholung"));
        // The spy must be connected before the call, because the signal comes while
        // processTestWiederholung() runs: its count is checked right after, with no wait.
        QSignalSpy finished(camera.get(), &Camera::signalWhenProcessTestWiederholungFinished);
        camera->processTestWiederholung(0, picture());
        QCOMPARE(finished.count(), 1);
        const QList<int> values = finished.first().first().value<QList<int>>();
        QCOMPARE(values.size(), 12);
        for (int value : values)
            QVERIFY(value >= 0 && value <= 99);
        QCOMPARE(GlobalValues::lastAnalysisImage().size(), QSize(40, 40));
    }

    void thinkingFrames()
    {
        QImage black(4, 4, QImage::Format_RGB32);
        black.fill(Qt::black);
        // A black pixel shows the overlay alone: 180 times the progress, so 0.3 gives 54 and 0.8
        // gives 144. Values above 1 are held at 1, so 7 gives 180.
        QCOMPARE(qRed(Camera::makeThinkingFrame(black, 0.3).pixel(1, 1)), 54);
        QCOMPARE(qRed(Camera::makeThinkingFrame(black, 0.8).pixel(1, 1)), 144);
        QCOMPARE(qRed(Camera::makeThinkingFrame(black, 7).pixel(1, 1)), 180);
        QVERIFY(Camera::makeThinkingFrame(QImage(), 0.5).isNull());
    }

    void progressOverlay()
    {
        const auto camera = windowWithClient();
        camera->showBildanalyseProgressOverlay();
        auto *overlay = camera->findChild<QWidget *>(QStringLiteral("analysisProgressOverlay"));
        QVERIFY(overlay);
        QCOMPARE(overlay->findChild<QLabel *>(QStringLiteral("analysisProgressLabel"))->text(),
                 QStringLiteral("Bild-Analyse läuft..."));
        QCOMPARE(overlay->geometry(), camera->rect());
        // A second show replaces the first.
        camera->showBildanalyseProgressOverlay(QStringLiteral("Punkte werden gesetzt"));
        // The replaced overlay goes through a deferred delete, which Qt carries out from the event
        // loop; the test has none running here, so the event is delivered by hand. Otherwise the
        // search below could still find the old one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<QWidget *> overlays = camera->findChildren<QWidget *>(QStringLiteral("analysisProgressOverlay"));
        QCOMPARE(overlays.size(), 1);
        QCOMPARE(overlays.first()->findChild<QLabel *>(QStringLiteral("analysisProgressLabel"))->text(),
                 QStringLiteral("Punkte werden gesetzt"));
    }
};

QIVO_TEST_MAIN(TestResonance)
#include "tst_resonance.moc"
