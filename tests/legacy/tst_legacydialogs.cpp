// The manual-send dialog, the video-settings dialog, the countdown and endless progress rows
// and the number generator, each on its own.
#include "LegacyFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "legacy/FortschrittObjekt.h"
#include "legacy/ManualSend.h"
#include "legacy/NummernGenerator.h"
#include "legacy/PermanentMissionItem.h"
#include "legacy/VideoSettings_02.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMediaRecorder>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QTextBrowser>
#include <QTimeEdit>
#include <QTranslator>

using LegacyFixture::databasePath;
using LegacyFixture::sendBox;

namespace {

// Looks up a descendant widget by its object name, at any depth, so the tests depend on the names
// given in the dialogs. The result is never null, and the callers dereference it at once.
template<class T>
T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    // QVERIFY would need to return from a void function, so a missing widget ends the whole run
    // through qFatal instead. A renamed widget therefore stops every later test too.
    if (!found)
        qFatal("no child %s", name);
    return found;
}

// A manual-send dialog on screen with the widgets the tests read. The dialog must stay the first
// member: the spy and the three lookups are initialised from it in declaration order, and they go
// before it on destruction.
struct Manual
{
    ManualSend dialog;
    QSignalSpy ok{&dialog, &ManualSend::OkClicked};
    QListWidget *files = child<QListWidget>(&dialog, "listWidget_Files");
    QTableWidget *table = child<QTableWidget>(&dialog, "tableWidget_inhaltDatenbank");
    QListWidget *taken = child<QListWidget>(&dialog, "listWidget");

    // Shown at once, because the tests send real mouse clicks and later check that OK and Cancel
    // hide the dialog.
    Manual() { dialog.show(); }
    // Calls the dialog's handler directly instead of clicking in the list. A name that is not
    // listed yields a null item, so pass only names the dialog shows.
    void load(const QString &file) { dialog.itemClicked(files->findItems(file, Qt::MatchExactly).value(0)); }
    void click(const char *button) { child<QPushButton>(&dialog, button)->click(); }
    QString cell(int row, int column) const
    {
        const QTableWidgetItem *item = table->item(row, column);
        return item ? item->text() : QStringLiteral("<none>");
    }
    // A click on the free area left of the check box in the first cell.
    void clickFirstCell(int row)
    {
        // Only for rows that have a cell widget; row 0 and rows without a box would give a null
        // pointer here. The point is one pixel from the left edge at half height, so the click
        // lands on the cell and not on the box.
        QWidget *cell = table->cellWidget(row, 0);
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(1, cell->height() / 2));
    }
};

// The connections whose names contain the dialog's prefix. An empty list after a load shows that
// the dialog has removed its connection again.
QStringList manualConnections()
{
    return QSqlDatabase::connectionNames().filter(QStringLiteral("QivoManualSend_"));
}

// Reads one argument of the first emission: 0 holds the names, 1 the texts. It needs at least one
// recorded emission.
QStringList spyList(const QSignalSpy &spy, int argument)
{
    return spy.first().at(argument).toStringList();
}

} // namespace

// The test functions share one set of database files and the dialog's store of taken-over entries,
// which outlives each dialog. A test that changes the files writes them again, and one that takes
// entries over ends with OK or Cancel, or the next test starts with leftovers.
class TestLegacyDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests, not before each. The reset comes first, since the databases are
    // written into the home folder it prepares.
    void initTestCase()
    {
        TestHome::reset();
        LegacyFixture::writeDatabases();
    }

    void manualSendListsAndLoads()
    {
        // Kept for the comparison after the load: showing a database, including the repaired name,
        // must not change a byte of its file.
        const QByteArray before = ProFixture::fileBytes(databasePath(QStringLiteral("Beta Mittel.pro")));
        Manual m;
        // The folder holds three files, and "notes.txt" is left out. The order ignores case: by
        // character code "Beta" would come before "alpha".
        QCOMPARE(m.files->count(), 2);
        QCOMPARE(m.files->item(0)->text(), QStringLiteral("alpha.pro"));
        QCOMPARE(m.files->item(1)->text(), QStringLiteral("Beta Mittel.pro"));

        m.load(QStringLiteral("Beta Mittel.pro"));
        // One information row and four entries make five rows, so entry n stands in table row n.
        QCOMPARE(m.table->rowCount(), 5);
        QCOMPARE(m.table->columnCount(), 3);
        QCOMPARE(m.table->horizontalHeaderItem(0)->text(), QStringLiteral("Send"));
        QCOMPARE(m.table->horizontalHeaderItem(0)->toolTip(), QStringLiteral("Check to send."));
        QCOMPARE(m.table->horizontalHeaderItem(2)->text(), QStringLiteral("Text to be sent"));
        QCOMPARE(m.table->columnWidth(0), 24);
        QCOMPARE(m.table->columnWidth(1), 250);
        QVERIFY(m.table->verticalHeader()->isHidden());
        // Row 0 stands for the information row: empty, without a box.
        QCOMPARE(m.cell(0, 1), QStringLiteral("<none>"));
        QVERIFY(!m.table->cellWidget(0, 0));
        const QStringList names{"Arnika", "Belladonna", "K\u00fcmmel", "Dulcamara"};
        const QStringList texts{"Arnika-Text", "Bella-Text", "K\u00fcmmel-Text", "Dulc-Text"};
        for (int row = 1; row <= 4; ++row) {
            QCOMPARE(m.cell(row, 1), names.at(row - 1));
            QCOMPARE(m.table->item(row, 1)->toolTip(), names.at(row - 1));
            QCOMPARE(m.cell(row, 2), texts.at(row - 1));
            QVERIFY(sendBox(m.table, row));
            QVERIFY(!sendBox(m.table, row)->isChecked());
        }
        QVERIFY(manualConnections().isEmpty());
        QCOMPARE(ProFixture::fileBytes(databasePath(QStringLiteral("Beta Mittel.pro"))), before);

        // A file gone since the listing gives an empty table and is not created.
        QVERIFY(QFile::remove(databasePath(QStringLiteral("alpha.pro"))));
        // The list still has the entry because it was filled before the file was removed. The
        // table held five rows until now, so a count of 0 also shows that the old content is
        // cleared.
        m.load(QStringLiteral("alpha.pro"));
        QCOMPARE(m.table->rowCount(), 0);
        QVERIFY(!QFileInfo::exists(databasePath(QStringLiteral("alpha.pro"))));
        QVERIFY(manualConnections().isEmpty());
        // Brings back "alpha.pro", which the next test loads.
        LegacyFixture::writeDatabases();
    }

    // Rows from the first name of one blank on get no box; a box of an earlier file stays.
    void manualSendOneBlankName()
    {
        Manual m;
        m.load(QStringLiteral("alpha.pro"));
        QCOMPARE(m.table->rowCount(), 5);
        QVERIFY(sendBox(m.table, 1));
        QVERIFY(sendBox(m.table, 2));
        // The blank name is the third entry, so boxes end after row 2. Row 4 has a proper name and
        // still gets none, though its name and text are shown.
        QVERIFY(!sendBox(m.table, 3));
        QVERIFY(!sendBox(m.table, 4));
        QCOMPARE(m.cell(3, 1), QStringLiteral(" "));
        QCOMPARE(m.cell(4, 1), QStringLiteral("A4"));
        QCOMPARE(m.cell(4, 2), QStringLiteral("T4"));

        // "Beta Mittel.pro" puts boxes in rows 1 to 4, and both files fill five rows. Loading
        // "alpha.pro" again in the same dialog leaves the box in row 4, which a fresh dialog would
        // not have.
        m.load(QStringLiteral("Beta Mittel.pro"));
        m.load(QStringLiteral("alpha.pro"));
        QVERIFY(sendBox(m.table, 4));
    }

    void manualSendTakeoverAndOk()
    {
        Manual m;
        m.load(QStringLiteral("Beta Mittel.pro"));
        // A click beside the box ticks it just like one on the box. Row 3 is clicked twice and so
        // ends unticked.
        m.clickFirstCell(2);
        QVERIFY(sendBox(m.table, 2)->isChecked());
        m.clickFirstCell(3);
        m.clickFirstCell(3);
        QVERIFY(!sendBox(m.table, 3)->isChecked());
        // The name column has no such effect: a click there must leave the row's box alone.
        // visualRect is in viewport coordinates, hence the click goes to the viewport.
        QTest::mouseClick(m.table->viewport(), Qt::LeftButton, {}, m.table->visualRect(m.table->model()->index(1, 1)).center());
        QVERIFY(!sendBox(m.table, 1)->isChecked());
        sendBox(m.table, 4)->setChecked(true);

        // Takes the ticked rows in table order, 2 and then 4, and unticks them so that a second
        // press adds nothing.
        m.click("pushButton_takeover");
        QCOMPARE(m.taken->count(), 2);
        QCOMPARE(m.taken->item(0)->text(), QStringLiteral("Belladonna"));
        QCOMPARE(m.taken->item(1)->text(), QStringLiteral("Dulcamara"));
        QVERIFY(!sendBox(m.table, 2)->isChecked());
        QVERIFY(!sendBox(m.table, 4)->isChecked());

        // OK sends two parallel lists, where text i belongs to name i, and then hides the dialog.
        m.click("pushButton_Ok");
        QCOMPARE(m.ok.count(), 1);
        QCOMPARE(spyList(m.ok, 0), (QStringList{"Belladonna", "Dulcamara"}));
        QCOMPARE(spyList(m.ok, 1), (QStringList{"Bella-Text", "Dulc-Text"}));
        QVERIFY(!m.dialog.isVisible());

        // A new dialog sends empty lists, so the OK above has also emptied the shared store. OK
        // without entries still emits once.
        Manual empty;
        empty.click("pushButton_Ok");
        QCOMPARE(empty.ok.count(), 1);
        QVERIFY(spyList(empty.ok, 0).isEmpty());
        QVERIFY(spyList(empty.ok, 1).isEmpty());
    }

    // What was taken over outlives its dialog until OK or Cancel; edited cells count.
    void manualSendSharedAcrossDialogs()
    {
        {
            Manual m;
            m.load(QStringLiteral("Beta Mittel.pro"));
            // Edited before the takeover. This table no longer exists when the next dialog sends
            // "edited", so the text has to be kept with the entry and not read from the file
            // again.
            m.table->item(1, 2)->setText(QStringLiteral("edited"));
            sendBox(m.table, 1)->setChecked(true);
            m.click("pushButton_takeover");
            // Closing the window is neither OK nor Cancel, so the entry stays in the store.
            m.dialog.close();
        }
        {
            // No file is loaded here; name and text can only come from the dialog before.
            Manual m;
            m.click("pushButton_Ok");
            QCOMPARE(spyList(m.ok, 0), QStringList{QStringLiteral("Arnika")});
            QCOMPARE(spyList(m.ok, 1), QStringList{QStringLiteral("edited")});
        }
        {
            Manual m;
            m.load(QStringLiteral("Beta Mittel.pro"));
            sendBox(m.table, 3)->setChecked(true);
            m.click("pushButton_takeover");
            m.click("pushButton_takeover");  // nothing ticked any more
            QCOMPARE(m.taken->count(), 1);
            m.click("pushButton_cancel");
            QVERIFY(!m.dialog.isVisible());
        }
        // The empty list shows that Cancel dropped the entry taken over above, and this OK leaves
        // nothing behind for later tests.
        Manual m;
        m.click("pushButton_Ok");
        QVERIFY(spyList(m.ok, 0).isEmpty());
    }

    void videoSettingsPreselect_data()
    {
        QTest::addColumn<int>("sampleRate");
        QTest::addColumn<QSize>("resolution");
        QTest::addColumn<qreal>("frameRate");
        QTest::addColumn<QStringList>("shown");  // sample rate, resolution, frame rate
        QTest::newRow("all listed") << 44100 << QSize(1280, 720) << qreal(30) << QStringList{"44100", "1280x720", "30.00"};
        // 11025, 800x600 and 29.97 have no entry, so the boxes show "Default". The dialog must
        // still report 11025 and 800x600 as chosen, since that entry hands back what the recorder
        // holds.
        QTest::newRow("none listed") << 11025 << QSize(800, 600) << qreal(29.97) << QStringList{"Default", "Default", "Default"};
        QTest::newRow("unset") << 0 << QSize() << qreal(0) << QStringList{"Default", "Default", "Default"};
        QTest::newRow("others listed") << 8000 << QSize(1920, 1080) << qreal(24) << QStringList{"8000", "1920x1080", "24.00"};
    }

    void videoSettingsPreselect()
    {
        QFETCH(int, sampleRate);
        QFETCH(QSize, resolution);
        QFETCH(qreal, frameRate);
        QFETCH(QStringList, shown);
        QMediaRecorder recorder;
        // The recorder is set up before the dialog is built, because the dialog takes its
        // preselection from it during construction.
        recorder.setAudioSampleRate(sampleRate);
        recorder.setVideoResolution(resolution);
        recorder.setVideoFrameRate(frameRate);
        recorder.setQuality(QMediaRecorder::HighQuality);
        VideoSettings_02 dialog(&recorder);
        QCOMPARE(child<QComboBox>(&dialog, "audioSampleRateBox")->currentText(), shown.at(0));
        QCOMPARE(child<QComboBox>(&dialog, "videoResolutionBox")->currentText(), shown.at(1));
        QCOMPARE(child<QComboBox>(&dialog, "videoFramerateBox")->currentText(), shown.at(2));
        QCOMPARE(child<QSlider>(&dialog, "audioQualitySlider")->value(), int(QMediaRecorder::HighQuality));
        QCOMPARE(dialog.chosenVideoQuality(), int(QMediaRecorder::HighQuality));
        // The default entries stand for the recorder's own values.
        QCOMPARE(dialog.chosenSampleRate(), sampleRate);
        QCOMPARE(dialog.chosenResolution(), resolution);
        QCOMPARE(dialog.chosenFrameRate(), recorder.videoFrameRate());
        QCOMPARE(dialog.chosenContainer(), QString());
    }

    void videoSettingsChoose()
    {
        QMediaRecorder recorder;
        // A rate other than 0, so that the default entry's answer further down is recognisably the
        // recorder's 22050 and not just an unset value.
        recorder.setAudioSampleRate(22050);
        VideoSettings_02 dialog(&recorder);
        QComboBox *rate = child<QComboBox>(&dialog, "audioSampleRateBox");
        QComboBox *frames = child<QComboBox>(&dialog, "videoFramerateBox");
        // The counts include the default entry at index 0.
        QCOMPARE(rate->count(), 7);
        QCOMPARE(child<QComboBox>(&dialog, "videoResolutionBox")->count(), 4);
        QCOMPARE(frames->count(), 6);
        QCOMPARE(child<QComboBox>(&dialog, "audioCodecBox")->itemText(0), QStringLiteral("Default audio codec"));

        dialog.chooseSampleRate(48000);
        QCOMPARE(dialog.chosenSampleRate(), 48000);
        dialog.chooseSampleRate(12345);  // no such item: unchanged
        QCOMPARE(rate->currentText(), QStringLiteral("48000"));
        // 0 is the way back to the default entry, unlike an unlisted rate such as 12345, which
        // leaves the selection alone.
        dialog.chooseSampleRate(0);
        QCOMPARE(rate->currentIndex(), 0);
        QCOMPARE(dialog.chosenSampleRate(), 22050);

        // Rates are matched with a small tolerance: a difference of about 1e-13 still finds 25.00,
        // while 29.97 is too far from 30.
        dialog.chooseFrameRate(25.0000000000001);
        QCOMPARE(frames->currentText(), QStringLiteral("25.00"));
        QCOMPARE(dialog.chosenFrameRate(), 25.0);
        dialog.chooseFrameRate(29.97);  // no such item: unchanged
        QCOMPARE(frames->currentText(), QStringLiteral("25.00"));
        // A negative rate selects the default entry, as 0 does for the sample rate and an invalid
        // size for the resolution.
        dialog.chooseFrameRate(-1);
        QCOMPARE(frames->currentIndex(), 0);
        QCOMPARE(dialog.chosenFrameRate(), recorder.videoFrameRate());

        dialog.chooseResolution(QSize(640, 480));
        QCOMPARE(dialog.chosenResolution(), QSize(640, 480));
        dialog.chooseResolution(QSize());
        QCOMPARE(child<QComboBox>(&dialog, "videoResolutionBox")->currentIndex(), 0);

        dialog.chooseContainer(QStringLiteral("mp4"));
        QCOMPARE(child<QComboBox>(&dialog, "containerFormatBox")->currentIndex(), 0);
        // Different values for the two sliders, so that mixing them up would show.
        dialog.chooseAudioQuality(1);
        dialog.chooseVideoQuality(4);
        QCOMPARE(dialog.chosenAudioQuality(), 1);
        QCOMPARE(dialog.chosenVideoQuality(), 4);
        QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Video Settings"));
    }

    void countdown_data()
    {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QList<QTime>>("shown");  // after the start and after each further step
        QTest::addColumn<int>("timeOutAfter");    // index into shown, -1: none
        // Starting already takes off the first second, so three seconds show 2, 1, 0 and time out
        // at index 2.
        QTest::newRow("three seconds") << QTime(0, 0, 3) << QList<QTime>{QTime(0, 0, 2), QTime(0, 0, 1), QTime(0, 0, 0)} << 2;
        QTest::newRow("one second") << QTime(0, 0, 1) << QList<QTime>{QTime(0, 0, 0)} << 0;
        // One second before midnight is 23:59:59. The countdown starts at zero, steps past it and
        // never reports a timeout.
        QTest::newRow("zero wraps") << QTime(0, 0, 0) << QList<QTime>{QTime(23, 59, 59), QTime(23, 59, 58)} << -1;
    }

    void countdown()
    {
        QFETCH(QTime, start);
        QFETCH(QList<QTime>, shown);
        QFETCH(int, timeOutAfter);
        FortschrittObjekt row;
        QSignalSpy timedOut(&row, &FortschrittObjekt::timeOutFortschritt);
        QCOMPARE(row.objectName(), QStringLiteral("FortschrittObjekt"));
        row.timeEdit->setTime(start);
        row.startCountdown();
        // Step 0 checks what startCountdown did by itself; each later step calls timerUpdate
        // directly, so the test does not wait for real seconds.
        for (int step = 0; step < shown.size(); ++step) {
            if (step > 0)
                row.timerUpdate();
            QCOMPARE(row.timeEdit->time(), shown.at(step));
            // From the timeout on the count stays at 1. The second condition is needed for -1,
            // which each step would otherwise exceed: 0 >= -1 holds, yet no signal is expected.
            QCOMPARE(timedOut.count(), step >= timeOutAfter && timeOutAfter >= 0 ? 1 : 0);
        }
        if (timeOutAfter >= 0) {
            // The signal carries the row itself, which tells a receiver with several rows which
            // one has finished.
            QCOMPARE(timedOut.first().first().value<FortschrittObjekt *>(), &row);
            // A finished row shows 100 of 100 whatever its start time, here one or three seconds,
            // and turns grey.
            QCOMPARE(row.progressBar->maximum(), 100);
            QCOMPARE(row.progressBar->value(), 100);
            QCOMPARE(row.styleSheet(), QStringLiteral("color: lightgray;"));
        } else {
            QVERIFY(row.styleSheet().isEmpty());
        }
    }

    void countdownProgress()
    {
        FortschrittObjekt row;
        row.timeEdit->setTime(QTime(1, 2, 3));
        row.startCountdown();
        // 1 hour, 2 minutes and 3 seconds are 3600 + 120 + 3 = 3723 seconds, one bar unit for
        // each.
        QCOMPARE(row.progressBar->maximum(), 3723);
        QVERIFY(!row.progressBar->isTextVisible());
        const int first = row.progressBar->value();
        row.timerUpdate();
        QCOMPARE(row.progressBar->value(), first + 1);
        // Two seconds below the start: one from startCountdown, to 1:02:02, and one from
        // timerUpdate.
        QCOMPARE(row.timeEdit->time(), QTime(1, 2, 1));
    }

    void endlessRow()
    {
        PermanentMissionItem row;
        // A new row stands at 1. 98 steps bring it to 99 and the next one to 0 instead of 100, so
        // the bar runs through 0 to 99 again and again.
        QCOMPARE(row.progressBar->value(), 1);
        for (int i = 0; i < 98; ++i)
            row.timer();
        QCOMPARE(row.progressBar->value(), 99);
        row.timer();
        QCOMPARE(row.progressBar->value(), 0);
        row.timer();
        QCOMPARE(row.progressBar->value(), 1);

        // The text is taken as rich text, so the tags do not appear in the plain text.
        row.setMissionText(QStringLiteral("<b>Arnika</b> D12"));
        QCOMPARE(row.textBrowser->toPlainText(), QStringLiteral("Arnika D12"));
        QPixmap picture(300, 150);
        picture.fill(Qt::red);
        row.setMissionPicture(picture);
        // The picture is scaled to a third of the row's width with its 2:1 shape kept: a row 600
        // wide would give 200 x 100.
        const int side = row.width() / 3;
        QCOMPARE(row.label->pixmap().size(), QSize(side, side / 2));
    }

    void deleteButtonsReportTheRow()
    {
        FortschrittObjekt countdown;
        QSignalSpy deleteCountdown(&countdown, &FortschrittObjekt::pushButtonDeleteFortschritt);
        countdown.pushButtonDelete->click();
        QCOMPARE(deleteCountdown.count(), 1);
        QCOMPARE(deleteCountdown.first().first().value<FortschrittObjekt *>(), &countdown);
        // The test never calls show(), and the click does not hide the row: the button only
        // reports, and removing the row is left to the receiver.
        QVERIFY(countdown.isVisible());
        QVERIFY(!countdown.pushButtonDelete->icon().isNull());

        PermanentMissionItem mission;
        QSignalSpy deleteMission(&mission, &PermanentMissionItem::pushButtonDeleteMission);
        mission.pushButtonDelete->click();
        QCOMPARE(deleteMission.count(), 1);
        QCOMPARE(deleteMission.first().first().value<PermanentMissionItem *>(), &mission);
        QVERIFY(mission.isVisible());
        QCOMPARE(mission.pushButtonDelete->iconSize(), QSize(20, 20));
    }

    void numberGenerator_data()
    {
        QTest::addColumn<int>("begin");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("message");  // empty: the series is emitted
        QTest::addColumn<QStringList>("series");

        QTest::newRow("1..3") << 1 << 3 << "Test" << "Nr" << "A" << "" << QStringList{"Nr 1 A", "Nr 2 A", "Nr 3 A"};
        // Prefix, number and suffix are joined with blanks that stay when an affix is empty, hence
        // " 0 ".
        QTest::newRow("0..1 without affixes") << 0 << 1 << "Test" << "" << "" << "" << QStringList{" 0 ", " 1 "};
        // Only an empty name is refused. Blanks pass and are handed on untrimmed.
        QTest::newRow("name of blanks") << 9 << 10 << "  " << "R" << "" << "" << QStringList{"R 9 ", "R 10 "};
        // The end must be greater than the begin, so even a series of one number is refused.
        QTest::newRow("5..5") << 5 << 5 << "Test" << "" << "" << "Wrong range." << QStringList();
        QTest::newRow("7..3") << 7 << 3 << "Test" << "" << "" << "Wrong range." << QStringList();
        // Both range and name are wrong here; the range message shows that the range is checked
        // first.
        QTest::newRow("5..5 without name") << 5 << 5 << "" << "" << "" << "Wrong range." << QStringList();
        QTest::newRow("without name") << 1 << 3 << "" << "" << "" << "Please type database name." << QStringList();
        QTest::newRow("section sign") << 1 << 3 << "Te\u00a7t" << "" << "" << "Ung\u00fcltiger Text" << QStringList();
        QTest::newRow("slash") << 1 << 3 << "a/b" << "" << "" << "Ung\u00fcltiger Text" << QStringList();
    }

    void numberGenerator()
    {
        QFETCH(int, begin);
        QFETCH(int, end);
        QFETCH(QString, name);
        QFETCH(QString, prefix);
        QFETCH(QString, suffix);
        QFETCH(QString, message);
        QFETCH(QStringList, series);
        NummernGenerator generator;
        QSignalSpy ready(&generator, &NummernGenerator::signal_calculationOfNumbersReady);
        child<QSpinBox>(&generator, "spinBox_numbers_begin")->setValue(begin);
        child<QSpinBox>(&generator, "spinBox_numbers_end")->setValue(end);
        child<QLineEdit>(&generator, "lineEdit_db_name")->setText(name);
        child<QLineEdit>(&generator, "lineEdit_textPreNumber")->setText(prefix);
        child<QLineEdit>(&generator, "lineEdit_textPostNumber")->setText(suffix);
        // The expected message has to be registered before the click, because it appears while
        // click() is still running.
        ScriptedPrompts prompts;
        if (!message.isEmpty())
            prompts.expectMessage(message);
        child<QPushButton>(&generator, "pushButton_generiere")->click();
        // A refused input gives exactly one message and no series. The test returns here, since
        // the checks below read the first emission.
        if (!message.isEmpty()) {
            QCOMPARE(prompts.shown().size(), 1);
            QCOMPARE(ready.count(), 0);
            return;
        }
        QCOMPARE(ready.count(), 1);
        QCOMPARE(ready.first().at(0).toStringList(), series);
        QCOMPARE(ready.first().at(1).toString(), name);
    }

    void germanTexts()
    {
        QTranslator german;
        // Despite its file name, this catalogue supplies the German texts; the English ones are
        // those shown without a translator.
        QVERIFY(german.load(QStringLiteral(":/qivo_en.qm")));
        QCoreApplication::installTranslator(&german);
        {
            // The widgets are created after the translator is installed, and the block destroys
            // them before it is removed.
            Manual m;
            QCOMPARE(m.dialog.windowTitle(), QStringLiteral("Manuelle Auswahl von Datenbankeintr\u00e4gen"));
            m.load(QStringLiteral("Beta Mittel.pro"));
            QCOMPARE(m.table->horizontalHeaderItem(2)->text(), QStringLiteral("Zu sendender Text"));
            QMediaRecorder recorder;
            VideoSettings_02 video(&recorder);
            QCOMPARE(video.windowTitle(), QStringLiteral("Video-Einstellungen"));
            QCOMPARE(child<QComboBox>(&video, "audioSampleRateBox")->itemText(0), QStringLiteral("Standard"));
            NummernGenerator generator;
            QCOMPARE(child<QPushButton>(&generator, "pushButton_generiere")->text(), QStringLiteral("Generieren"));
            ScriptedPrompts prompts;
            // An untouched generator has an invalid range and no name, so the range message comes
            // first here too.
            prompts.expectMessage(QStringLiteral("Ung\u00fcltiger Bereich."));
            child<QPushButton>(&generator, "pushButton_generiere")->click();
        }
        QCoreApplication::removeTranslator(&german);
    }

    void numberGeneratorNameCheck()
    {
        NummernGenerator generator;
        ScriptedPrompts prompts;
        // Umlauts, blanks and digits are allowed, and an accepted name brings up no message.
        QVERIFY(!generator.areProblematicLettersInPath(QStringLiteral("Bachbl\u00fcten 2")));
        QVERIFY(prompts.shown().isEmpty());
        prompts.expectMessage(QStringLiteral("Ung\u00fcltiger Text"));
        // True means that the name is refused, and the check itself shows the warning, whose text
        // ends with the list of forbidden characters.
        QVERIFY(generator.areProblematicLettersInPath(QStringLiteral("Liste {alt}")));
        QCOMPARE(prompts.shown().first().icon, QMessageBox::Warning);
        QVERIFY(prompts.shown().first().text.endsWith(QStringLiteral("<>:\"/\\|?*#&%$\u00a7{}")));
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
QIVO_TEST_MAIN(TestLegacyDialogs)
#include "tst_legacydialogs.moc"
