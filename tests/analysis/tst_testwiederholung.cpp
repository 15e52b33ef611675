// The follow-up window on a 1920 by 1080 screen: its form and geometry, the list of analyses
// and archives, loading, the client area and focus text, the electronic repetition, values
// set by hand, results added by hand, writes that fail, the results table and the charts.
#include "DialogAnswerer.h"
#include "FixedClock.h"
#include "FollowUpFixture.h"
#include "LegibilityCheck.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "analysis/TestWiederholung.h"
#include "app/AppTheme.h"
#include "app/core/AppTypography.h"
#include "clients/core/ClientFolders.h"
#include "ui_TestWiederholung.h"

#include <QCheckBox>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineSeries>
#include <QListWidget>
#include <QPieSeries>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTranslator>
#include <QValueAxis>

#include <memory>

using FollowUpFixture::analysisOf;

namespace {

// Drives a real TestWiederholung window over JSON files in a test home and compares three places
// afterwards: the file on disk, the window's document in memory and its widgets. A typical slot
// writes an analysis, builds the window, waits with FollowUpFixture::listed and then acts, because
// the list is filled only some time after the constructor returns. Answers to message boxes and
// dialogs must be queued before the click that opens them, since such a click does not return
// until they are closed. FixedClock sets the day on which a new follow-up test is dated.
// BlockedFolder makes writes fail for the length of a scope.
const QDateTime kAnalysisTime(QDate(2024, 3, 1), QTime(9, 30, 15, 250));
// One week after the analysis, so a value stored under this clock falls on a day without a test.
// The 5 milliseconds show that the stored date pads its fraction: it is expected to end in
// 11:00:00.005.
const QDateTime kLater(QDate(2024, 3, 8), QTime(11, 0, 0, 5));
// The stamp matches kAnalysisTime to the second, and the client part matches the last name Müller
// and first name Hans from which clientCopyFollows builds the copy's path. Change one of them and
// the others have to follow.
const QString kAnalysisName = QStringLiteral("2024_03_01___09-30-15___Müller_Hans___QiVO_Analyse.json");

// Returns the path of the written file. Writing under the default name again replaces the file a
// window already lists; several tests do that and then call itemClicked to load the new content.
// `modified` matters where more than one file is listed, because it decides the order and which
// file the window opens first.
QString writeAnalysis(const QJsonObject &document, const QString &name = kAnalysisName,
                      const QDateTime &modified = QDateTime())
{
    return FollowUpFixture::write(AppPaths::Folder::Tests, name, document, modified);
}

// The document with `followUps` follow-up tests on the days after the analysis.
QJsonObject withFollowUps(int rows, int followUps)
{
    // The values tell the tests apart: each row of follow-up i holds 5 * i, so with two follow-ups
    // the first column reads 5 and the second 10.
    QJsonObject document = analysisOf(rows, kAnalysisTime);
    // Counting starts at 1 so that the first follow-up is dated 02.03.2024, not on the analysis's
    // own day. The dates therefore head separate columns.
    for (int i = 1; i <= followUps; ++i)
        FollowUpFixture::addFollowUp(document, QList<int>(rows, 5 * i), kAnalysisTime.addDays(i));
    return document;
}

// The box sits inside a container widget in column 0, hence the search among the children. The
// result is null when the cell has no widget. Fetch it anew for each use instead of keeping it: a
// rebuild of the table, as after an edited name, brings new boxes.
QCheckBox *rowBox(TestWiederholung &window, int row)
{
    QWidget *cell = window.form()->tableWidget->cellWidget(row, 0);
    return cell ? cell->findChild<QCheckBox *>() : nullptr;
}

// A missing header item gives "-" and not an empty string, so the list keeps one entry per column
// and an absent item can be told from one without text, such as the header of column 0.
QStringList headerTexts(QTableWidget *table)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts << (table->horizontalHeaderItem(column) ? table->horizontalHeaderItem(column)->text() : QStringLiteral("-"));
    return texts;
}

// Reads a column from top to bottom. As in headerTexts, "-" stands for a cell without an item,
// which keeps list index and table row the same.
QStringList columnTexts(QTableWidget *table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << (table->item(row, column) ? table->item(row, column)->text() : QStringLiteral("-"));
    return texts;
}

// Where the pie's shown texts are: its labels and its title.
QList<QRectF> pieLabelRects(TestWiederholung &window)
{
    // Scene coordinates are used throughout, so the rectangles can be compared with each other and
    // with the chart's own sceneBoundingRect.
    QList<QRectF> rects;
    const QList<QGraphicsItem *> items = window.pieChartWidget()->scene()->items();
    for (const QGraphicsItem *item : items) {
        QString text;
        if (const auto *rich = dynamic_cast<const QGraphicsTextItem *>(item))
            text = rich->toPlainText();
        else if (const auto *simple = dynamic_cast<const QGraphicsSimpleTextItem *>(item))
            text = simple->text();
        // Hidden or empty text items cover nothing and would spoil the count: pieLabelsApart waits
        // for exactly seven texts, six labels and the title.
        if (item->isVisible() && !text.isEmpty())
            rects << item->sceneBoundingRect();
    }
    return rects;
}

// Gives the stored intensities of one test in row order. QJsonObject iterates by sorted key and
// the row keys are padded with zeros, so zeile00002 comes before zeile00010. A row without a
// numeric intensity yields -1; a test that does not exist yields an empty list, which makes
// comparisons with expected values fail.
QList<int> intensities(const QJsonObject &document, const QString &key)
{
    QList<int> values;
    const QJsonObject destination = document.value(key).toObject().value(QStringLiteral("destination")).toObject();
    for (const QJsonValue &row : destination)
        values << row.toObject().value(QStringLiteral("intensity")).toInt(-1);
    return values;
}

// The folder is replaced by a regular file while this lives, so nothing below it can be written.
class BlockedFolder
{
public:
    // Renaming keeps the folder's content untouched for the destructor to bring back. The QFile is
    // closed when the constructor ends and leaves an empty file under the folder's name, so
    // opening a path below it must fail.
    explicit BlockedFolder(const QString &folder) : m_folder(folder), m_aside(folder + QStringLiteral(".beiseite"))
    {
        QVERIFY(QDir().rename(m_folder, m_aside));
        QFile file(m_folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The order matters: the placeholder file has to go first, because the rename cannot succeed
    // while its target name is taken. Tests that compare a file's bytes with an earlier state do
    // so after the scope has ended, when its path can be reached again.
    ~BlockedFolder()
    {
        QFile::remove(m_folder);
        QDir().rename(m_aside, m_folder);
    }

private:
    QString m_folder;
    QString m_aside;
};

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data fills a table first, and the slot of the same name without the ending then runs once per
// row, reading it with QFETCH.
class TestTestWiederholung : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function and before every data row. Without the reset,
    // files from an earlier test would show up in the next window's list and change which one is
    // newest.
    void init() { TestHome::reset(); }

    // Checks the window before any analysis is loaded, so the clicks at the end reach their
    // refusals and cancelled prompts and write nothing.
    void formAndGeometry()
    {
        // ctest runs this test on an offscreen screen of 1920 by 1080 pixels.
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1920, 1080));
        TestWiederholung window;
        QVERIFY(FollowUpFixture::listed(window));
        // The window takes nine tenths of the screen and is centred: 1920 * 0.9 = 1728 and 1080 *
        // 0.9 = 972, which leaves (1920 - 1728) / 2 = 96 and (1080 - 972) / 2 = 54 at the edges.
        // The control area's 432 pixels are a quarter of 1728.
        QCOMPARE(window.geometry(), QRect(96, 54, 1728, 972));
        QCOMPARE(window.form()->widget_bedienElemente->width(), 432);
        QCOMPARE(window.objectName(), QStringLiteral("TestWiederholung"));
        QCOMPARE(window.windowTitle(), QStringLiteral("repeat analyses"));

        // The charts share the electronic page's row with the repeat button.
        QHBoxLayout *row = window.form()->horizontalLayout_2;
        // The positions depend on the form's own items coming first in the row; the item at index
        // 1 is the spacer checked below. An item put into the form's layout before the charts
        // would shift both numbers.
        QCOMPARE(row->indexOf(window.lineChartWidget()), 3);
        QCOMPARE(row->indexOf(window.pieChartWidget()), 4);
        QCOMPARE(window.pieChartWidget()->maximumWidth(), 400);
        QCOMPARE(row->itemAt(1)->spacerItem()->sizeHint(), QSize(1, 1));

        // The print button shows only its icon; the tool tip says what it does.
        QVERIFY(window.form()->pushButton_print->text().isEmpty());
        QCOMPARE(window.form()->pushButton_print->toolTip(), QStringLiteral("Ergebnisse drucken"));

        // The form alone leaves the manual page current; the window starts electronic.
        QWidget bare;
        // A second, bare form shows what the .ui file alone gives, so the comparison proves that
        // the switch to the electronic page is made by the window class and not by the form.
        Ui::TestWiederholung form;
        form.setupUi(&bare);
        QCOMPARE(form.stackedWidget->currentWidget(), form.page_2);
        QCOMPARE(window.form()->stackedWidget->currentWidget(), window.form()->page);
        QVERIFY(window.form()->toolButton_chooseAutomatikFolge->isChecked());

        // Clicking one mode button has to uncheck the other and change the page; both directions
        // are tried, as the window starts with the electronic one checked.
        window.form()->toolButton_chooseManuellFolge->click();
        QCOMPARE(window.form()->stackedWidget->currentIndex(), 1);
        QVERIFY(!window.form()->toolButton_chooseAutomatikFolge->isChecked());
        window.form()->toolButton_chooseAutomatikFolge->click();
        QCOMPARE(window.form()->stackedWidget->currentIndex(), 0);
        QVERIFY(window.form()->toolButton_chooseAutomatikFolge->isChecked());
        QVERIFY(!window.form()->toolButton_chooseManuellFolge->isChecked());

        // The buttons bound by name reach their slots.
        for (const char *name : {"pushButton_neuerTest", "pushButton_editFocusText", "pushButton_resultat_hinzu"}) {
            // Qt connects slots named on_<object>_<signal> by looking them up as text at run time,
            // so a renamed button or slot still compiles and merely loses its connection.
            // indexOfSlot gives -1 when no such slot is declared. The clicks below then show that
            // the connections are really made.
            const QByteArray slot = QByteArray("on_") + name + "_clicked()";
            QVERIFY2(window.metaObject()->indexOfSlot(slot.constData()) >= 0, slot.constData());
        }
        // Nothing is loaded here. Editing the focus text is refused at once, whereas the
        // repetition still asks its question first, and Cancel ends it there. The last prompt is a
        // text input that is cancelled.
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Es ist keine Analyse geladen."));
        window.form()->pushButton_editFocusText->click();
        prompts.expectMessage(QStringLiteral("Repeat this analysis?"), QMessageBox::Cancel);
        window.form()->pushButton_neuerTest->click();
        prompts.expectInput(QString(), false, QStringLiteral("Resultat hinzufügen"));
        window.form()->pushButton_resultat_hinzu->click();
    }

    // Despite its name, qivo_en.qm is the translation that yields the German texts. It has to be
    // installed before the window is built, because the window takes its texts while it is set up
    // and loaded.
    void germanTexts()
    {
        QTranslator german;
        QVERIFY(german.load(QStringLiteral(":/qivo_en.qm")));
        QCoreApplication::installTranslator(&german);
        writeAnalysis(withFollowUps(2, 1));
        TestWiederholung window;
        QVERIFY(FollowUpFixture::listed(window));
        // Taken out before the comparisons, which thus show that the texts were set during
        // construction and loading and stay as they were.
        QCoreApplication::removeTranslator(&german);
        QCOMPARE(window.windowTitle(), QStringLiteral("Analysen wiederholen"));
        // mid(1, 2) skips the column of check boxes, whose header has no text.
        QCOMPARE(headerTexts(window.form()->tableWidget).mid(1, 2), (QStringList{"Resultat", "Datenbank"}));
        QCOMPARE(window.headerCheckBoxWidget()->parentWidget()->toolTip(), QStringLiteral("Mehrere Resultate auswählen."));
        QCOMPARE(window.pieChartObject()->title(), QStringLiteral("Kumulierte Intensitäten"));
        QCOMPARE(window.form()->toolButton_chooseManuellFolge->text(), QStringLiteral("Manueller Modus"));
    }

    // Tests and archives by modification time, the newest shown; a name is found again in the
    // folder its wording points to.
    void listOfAnalysesAndArchives()
    {
        // The four files have 2, 3, 4 and 5 rows, so the table's row count alone tells which one
        // is loaded. Their times alternate between the two folders, which a list that merely
        // appended one folder to the other would get wrong.
        const QDateTime base(QDate(2024, 5, 1), QTime(10, 0));
        writeAnalysis(analysisOf(2, kAnalysisTime), QStringLiteral("alt___QiVO_Analyse.json"), base);
        FollowUpFixture::write(AppPaths::Folder::Ablagen, QStringLiteral("ohne_wort.json"), analysisOf(3, kAnalysisTime),
                               base.addSecs(60));
        writeAnalysis(analysisOf(4, kAnalysisTime), QStringLiteral("mitte___QiVO_Analyse.json"), base.addSecs(120));
        const QString archive = FollowUpFixture::write(
            AppPaths::Folder::Ablagen, QStringLiteral("2024_05_01___10-00-00___Ablage_QiVO_x.json"),
            FollowUpFixture::analysis({1, 2, 3, 4, 5}, kAnalysisTime, QStringLiteral("Archiv_Anna")), base.addSecs(180));
        // The text file is newer than all four analyses, and the directory's name ends in .json.
        // If either got into the list, the order and the row of the newest entry would both be
        // off.
        FollowUpFixture::writeBytes(AppPaths::Folder::Tests, QStringLiteral("notiz.txt"), "x", base.addSecs(240));
        QVERIFY(QDir().mkpath(AppPaths::folder(AppPaths::Folder::Tests) + QStringLiteral("/ordner.json")));

        TestWiederholung window;
        QVERIFY(FollowUpFixture::listed(window));
        QListWidget *list = window.form()->listWidget;
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        QCOMPARE(names, (QStringList{"alt___QiVO_Analyse.json", "ohne_wort.json", "mitte___QiVO_Analyse.json",
                                     "2024_05_01___10-00-00___Ablage_QiVO_x.json"}));
        // Row 3 is the last of four: the list runs from oldest to newest, and the last entry is
        // selected and loaded without a click. The client's name is shown with a blank in place of
        // the underscore.
        QCOMPARE(list->currentRow(), 3);
        QCOMPARE(window.filePath(), archive);
        QCOMPARE(window.form()->label_clientName->text(), QStringLiteral("Archiv Anna"));
        QCOMPARE(window.form()->tableWidget->rowCount(), 5);

        // An archive name without the word is looked for in Tests: nothing changes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Couldn't open save file:.*Tests/ohne_wort.json"));
        window.itemClicked(list->item(1));
        QCOMPARE(window.filePath(), archive);
        QCOMPARE(window.form()->tableWidget->rowCount(), 5);

        // Changing the current row is enough to load a file; itemClicked is the other way in and
        // is called directly elsewhere. Going from 5 rows to 4 shows that the load took place.
        list->setCurrentRow(2);
        QCOMPARE(window.filePath(), AppPaths::folder(AppPaths::Folder::Tests) + QStringLiteral("/mitte___QiVO_Analyse.json"));
        QCOMPARE(window.form()->tableWidget->rowCount(), 4);
        // ignoreMessage has to come before the call that warns. It does more than hide the text:
        // the test fails if the message does not arrive, so this proves that a null item is
        // noticed and reported.
        QTest::ignoreMessage(QtWarningMsg, "no Item");
        window.itemClicked(nullptr);
    }

    // The list tells whose file each row is, before when and what it is, in the row itself (a
    // narrow list shows the client first); a screen reader reads the same, the tool tip the
    // whole name. A name of another form is shown as it is.
    void theListTellsWhoseFileItIs_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("shown");
        // The stamp 2025_03_14___09-26-53 becomes 14.03.2025 09:26, without the seconds, and the
        // underscore in the client's name becomes a blank. The kind of file comes last.
        QTest::newRow("Analyse") << "2025_03_14___09-26-53___Muster_Erika___QiVO_Analyse.json"
                                 << "Muster Erika \u2013 14.03.2025 09:26 \u2013 Analyse";
        // In an archive's name the client stands after the kind and may hold a comma, blanks and
        // umlauts, which have to be kept as they are.
        QTest::newRow("Ablage") << "2025_12_02___08-03-00___Ablage_QiVO_Fuchs-Kühn, Jörg.json"
                                << "Fuchs-Kühn, Jörg \u2013 02.12.2025 08:03 \u2013 Ablage";
        // Without a client the text begins with the date; no dash may be left over in front of it.
        QTest::newRow("Ablage ohne Namen") << "2025_12_02___08-03-00___Ablage_QiVO_.json"
                                           << "02.12.2025 08:03 \u2013 Ablage";
        QTest::newRow("ohne Zeitstempel") << "alt___QiVO_Analyse.json" << "alt___QiVO_Analyse.json";
    }

    void theListTellsWhoseFileItIs()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, shown);
        // Puts the file where the window will look for it: a name with the word Ablage is searched
        // in the archive folder, any other in Tests.
        const bool archive = fileName.contains(QLatin1String("Ablage"));
        FollowUpFixture::write(archive ? AppPaths::Folder::Ablagen : AppPaths::Folder::Tests, fileName,
                               analysisOf(3, kAnalysisTime), kLater);
        TestWiederholung window;
        QVERIFY(FollowUpFixture::listed(window));
        QListWidget *list = window.form()->listWidget;
        QCOMPARE(list->count(), 1);
        QListWidgetItem *item = list->item(0);
        // The item's text stays the raw file name because the window finds the file by it. The
        // readable form lives in the accessible text and in what the delegate paints, so it must
        // not be written into the item's text.
        QCOMPARE(item->text(), fileName);
        QCOMPARE(item->toolTip(), fileName);
        QCOMPARE(item->data(Qt::AccessibleTextRole).toString(), shown);
        // What the row draws: the same as a plain row of the shown text.
        QStandardItemModel plainModel;
        plainModel.appendRow(new QStandardItem(shown));
        QStyledItemDelegate plain;
        // Paints one row into an image through the given delegate. Both calls use the list
        // viewport's font and palette, the same rectangle and a white ground, so the two images
        // can differ only by what the delegates draw. The comparison covers the pixels and would
        // notice a wrong text as well as a wrong font or position.
        const auto draw = [list](QAbstractItemDelegate *delegate, const QModelIndex &index) {
            QStyleOptionViewItem option;
            option.initFrom(list->viewport());
            option.rect = QRect(0, 0, 900, 30);
            QImage image(option.rect.size(), QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            delegate->paint(&painter, option, index);
            return image;
        };
        QCOMPARE(draw(list->itemDelegate(), list->model()->index(0, 0)), draw(&plain, plainModel.index(0, 0)));
    }

    // The folders are read aside: the window stands at once, its list saying that it reads,
    // then it lists every file of both folders by time and loads the newest. A window closed
    // while it reads goes without a trace.
    void theListIsReadAside()
    {
        // Analysis i is dated 120 * i seconds after the base and archive i 60 seconds later, so
        // the folders alternate: t000, a000, t001, a001 and so on. Sorting by name would put all
        // archives first and is thereby ruled out. The last archive, at 120 * 149 + 60 = 17940
        // seconds, is the newest of the 300 files.
        const QDateTime base(QDate(2024, 5, 1), QTime(10, 0));
        QStringList expected;
        QString newest;
        for (int i = 0; i < 150; ++i) {
            const QString analysis = QStringLiteral("t%1___QiVO_Analyse.json").arg(i, 3, 10, QLatin1Char('0'));
            const QString archive = QStringLiteral("a%1___Ablage_QiVO.json").arg(i, 3, 10, QLatin1Char('0'));
            writeAnalysis(analysisOf(2, kAnalysisTime), analysis, base.addSecs(120 * i));
            newest = FollowUpFixture::write(AppPaths::Folder::Ablagen, archive, analysisOf(3, kAnalysisTime),
                                            base.addSecs(120 * i + 60));
            expected << analysis << archive;
        }
        {
            // Destroyed right after construction, before this test has let the event loop run. Its
            // reading must neither crash nor reach the next window, whose signal is expected
            // exactly once.
            TestWiederholung closedAtOnce;
        }

        TestWiederholung window;
        QListWidget *list = window.form()->listWidget;
        // Until the files are read, a single row without any item flags holds the place, so it can
        // be neither selected nor clicked as if it were a file. No file is loaded yet either.
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), QStringLiteral("Die Analysen werden gelesen …"));
        QCOMPARE(list->item(0)->flags(), Qt::NoItemFlags);
        QVERIFY(window.filePath().isEmpty());
        // The spy is set up before listed() waits, so it can count the signal. One emission means
        // the list is filled in one go and not in portions.
        QSignalSpy filled(&window, &TestWiederholung::analysisListFilled);
        QVERIFY(FollowUpFixture::listed(window));
        QCOMPARE(filled.count(), 1);
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        QCOMPARE(names, expected);
        // Index 299 is the last of 300. The archives have 3 rows and the analyses 2, so the row
        // count below confirms that the newest file was really loaded and not merely selected.
        QCOMPARE(list->currentRow(), 299);
        QCOMPARE(window.filePath(), newest);
        QCOMPARE(window.form()->tableWidget->rowCount(), 3);
    }

    // The filling has to be reported even when there is nothing to read, otherwise listed() would
    // wait in vain. The window then stays without path, document and rows.
    void noFoldersNoList()
    {
        ScriptedPrompts prompts;  // any message would fail the test
        TestWiederholung window;
        QVERIFY(FollowUpFixture::listed(window));
        QCOMPARE(window.form()->listWidget->count(), 0);
        QVERIFY(window.filePath().isEmpty());
        QVERIFY(window.document().isEmpty());
        QCOMPARE(window.form()->tableWidget->rowCount(), 0);
    }

    // A file that is no analysis leaves the shown one, and the next repetition lands there.
    void filesThatAreNoAnalysis_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Four ways to fail: valid JSON whose top level is an array, an object without a first
        // test, text that breaks off and does not parse, and an object whose first value is a
        // number although a later one is an object.
        QTest::newRow("array") << QByteArray("[{\"00001\": {}}]");
        QTest::newRow("empty object") << QByteArray("{}");
        QTest::newRow("garbage") << QByteArray("{\"00001\": {");
        QTest::newRow("first value no object") << QByteArray("{\"00001\": 5, \"x\": {}}");
    }

    void filesThatAreNoAnalysis()
    {
        QFETCH(QByteArray, content);
        // The good file is newer by 60 seconds and is therefore loaded at the start, which puts
        // the broken one into row 0.
        const QString shown = writeAnalysis(analysisOf(3, kAnalysisTime), kAnalysisName, kLater);
        const QString other = FollowUpFixture::writeBytes(AppPaths::Folder::Tests, QStringLiteral("kaputt___QiVO_Analyse.json"),
                                                          content, kLater.addSecs(-60));
        TestWiederholung window;
        QVERIFY(FollowUpFixture::listed(window));
        QCOMPARE(window.filePath(), shown);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Keine Analyse in"));
        window.form()->listWidget->setCurrentRow(0);
        // Selection and loaded file part ways here: the list marks the broken file while path,
        // client name and table still belong to the good one. Code that writes must therefore go
        // by filePath and not by the current list item.
        QCOMPARE(window.form()->listWidget->currentItem()->text(), QStringLiteral("kaputt___QiVO_Analyse.json"));
        QCOMPARE(window.filePath(), shown);
        QCOMPARE(window.form()->label_clientName->text(), QStringLiteral("Müller Hans"));
        QCOMPARE(window.form()->tableWidget->rowCount(), 3);

        FixedClock clock(kLater);
        // Sent while the broken file is selected. The values have to land in the shown analysis,
        // and the other file must keep its bytes.
        window.slotWhenProcessTestWiederholungFinished({1, 2, 3});
        QCOMPARE(intensities(FollowUpFixture::read(shown), QStringLiteral("followTest_00001")), (QList<int>{1, 2, 3}));
        QCOMPARE(FollowUpFixture::bytesOf(other), content);
    }

    void clientAreaAndFocusText()
    {
        QJsonObject document = analysisOf(2, kAnalysisTime);
        // QJsonObject has value semantics, so `first` is a copy. Changes to it reach the document
        // only when it is inserted again under its key; the same pattern recurs in the other tests
        // that alter nested objects.
        QJsonObject first = document.value(QStringLiteral("00001")).toObject();
        first.insert(QStringLiteral("target"),
                     QJsonObject{{"zeile0", QJsonObject{{"text", "Müller_Hans"},
                                                        {"picture", FollowUpFixture::pictureBase64(Qt::red, "JPG")}}}});
        // The stored text carries the line "Fokus:" in front. The label drops that line but must
        // keep the two blanks before "Leber", so the prefix may not be removed by trimming.
        first.insert(QStringLiteral("focus"), QJsonObject{{"zeile0", QJsonObject{{"text", "Fokus:\n  Leber\nGalle"}}}});
        document.insert(QStringLiteral("00001"), first);
        const QString path = writeAnalysis(document);

        TestWiederholung window;
        QVERIFY(FollowUpFixture::listed(window));
        Ui::TestWiederholung *form = window.form();
        QCOMPARE(form->label_clientName->text(), QStringLiteral("Müller Hans"));
        QCOMPARE(form->label_focusText->text(), QStringLiteral("  Leber\nGalle"));
        QVERIFY(form->label_focusText->wordWrap());
        QCOMPARE(form->label_focusText->alignment(), Qt::AlignLeft | Qt::AlignTop);
        // The JPG is only checked for being there, as its compression may shift colours. The PNG
        // further down is lossless, so the pixel in its middle can be compared exactly.
        QVERIFY(!form->label_clientPicture->pixmap().isNull());
        QVERIFY(form->pushButton_editFocusText->isEnabled());

        // A PNG picture shows as well.
        first.insert(QStringLiteral("target"),
                     QJsonObject{{"zeile0", QJsonObject{{"text", "Png_Paula"},
                                                        {"picture", FollowUpFixture::pictureBase64(Qt::blue, "PNG")}}}});
        document.insert(QStringLiteral("00001"), first);
        FollowUpFixture::write(AppPaths::Folder::Tests, kAnalysisName, document);
        // The file was replaced under its old name, and clicking the entry reads it again even
        // though it is already the loaded one.
        window.itemClicked(form->listWidget->item(0));
        QCOMPARE(form->label_clientName->text(), QStringLiteral("Png Paula"));
        const QImage shown = form->label_clientPicture->pixmap().toImage();
        QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::blue));

        // The edited focus text is stored with its prefix and shows unchanged after loading.
        DialogAnswerer dialogs;
        // Queued before the click, because the dialog runs inside it. The editor has to offer the
        // text without its prefix; the new text has a blank and a line break at its ends, which
        // must survive both storing and loading.
        dialogs.answer([](QDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Fokus-Text bearbeiten"));
            auto *editor = dialog->findChild<QPlainTextEdit *>();
            QCOMPARE(editor->toPlainText(), QStringLiteral("  Leber\nGalle"));
            editor->setPlainText(QStringLiteral(" Niere \n"));
            dialog->accept();
        });
        form->pushButton_editFocusText->click();
        const QJsonObject stored = FollowUpFixture::read(path);
        QCOMPARE(FollowUpDocument::focusText(stored), QStringLiteral("Fokus:\n Niere \n"));
        QCOMPARE(form->label_focusText->text(), QStringLiteral(" Niere \n"));
        window.itemClicked(form->listWidget->item(0));
        QCOMPARE(form->label_focusText->text(), QStringLiteral(" Niere \n"));

        // Cancelled: nothing changes.
        const QByteArray before = FollowUpFixture::bytesOf(path);
        // `before` was taken after the edit above, so it holds " Niere \n". A cancelled dialog has
        // to leave the file the same byte for byte.
        dialogs.reject();
        form->pushButton_editFocusText->click();
        QCOMPARE(FollowUpFixture::bytesOf(path), before);

        // A write that fails warns and keeps the edit in memory.
        {
            BlockedFolder blocked(AppPaths::folder(AppPaths::Folder::Tests));
            dialogs.answer([](QDialog *dialog) {
                dialog->findChild<QPlainTextEdit *>()->setPlainText(QStringLiteral("Milz"));
                dialog->accept();
            });
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Der geänderte Fokus-Text konnte nicht gespeichert werden."));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Couldn't open save file:"));
            form->pushButton_editFocusText->click();
            QVERIFY(prompts.shown().first().text.contains(kAnalysisName));
        }
        // Compared after the scope, when the real folder is back: memory holds the new text and
        // the file the old one. The edit is not lost, and a later successful write can still store
        // it.
        QCOMPARE(FollowUpDocument::focusText(window.document()), QStringLiteral("Fokus:\nMilz"));
        QCOMPARE(FollowUpFixture::bytesOf(path), before);
    }

    void focusTextRefusals()
    {
        QJsonObject document = analysisOf(2, kAnalysisTime);
        QJsonObject first = document.value(QStringLiteral("00001")).toObject();
        // First case: the focus object exists but has no entry to edit. In the second case below
        // the object itself is missing, and a different message is expected. Both refusals come
        // before an editor opens.
        first.insert(QStringLiteral("focus"), QJsonObject{});
        first.insert(QStringLiteral("target"), QJsonObject{});
        document.insert(QStringLiteral("00001"), first);
        writeAnalysis(document);
        TestWiederholung window;
        QVERIFY(FollowUpFixture::listed(window));
        // A target without an entry shows no name.
        QVERIFY(window.form()->label_clientName->text().isEmpty());
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Die geladene Analyse enthält keinen editierbaren Fokus-Eintrag."));
        window.form()->pushButton_editFocusText->click();

        first.remove(QStringLiteral("focus"));
        document.insert(QStringLiteral("00001"), first);
        writeAnalysis(document);
        window.itemClicked(window.form()->listWidget->item(0));
        prompts.expectMessage(QStringLiteral("Die geladene Analyse enthält keinen Fokus-Text."));
        window.form()->pushButton_editFocusText->click();
        QCOMPARE(prompts.shown().last().title, QStringLiteral("Fehler"));
    }

    void electronicRepetitionIsAsked()
    {
        // The signal carries the number of rows to be measured again, here 12. Cancel must not
        // emit it; the second click accepts the question.
        writeAnalysis(analysisOf(12, kAnalysisTime));
        TestWiederholung window;
        QVERIFY(FollowUpFixture::listed(window));
        QSignalSpy asked(&window, &TestWiederholung::signalTestWiederholungAnCamera);
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Repeat this analysis?"), QMessageBox::Cancel);
        window.form()->pushButton_neuerTest->click();
        QCOMPARE(asked.count(), 0);
        prompts.expectMessage(QStringLiteral("Repeat this analysis?"));
        window.form()->pushButton_neuerTest->click();
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.first().first().toInt(), 12);

        // Without rows the file is not valid.
        QJsonObject document = analysisOf(0, kAnalysisTime);
        // With zero rows the question is still asked and only then is the file refused, so the two
        // prompts are queued in that order. A test without any destination object has to end the
        // same way, and the signal count stays at 1.
        writeAnalysis(document);
        window.itemClicked(window.form()->listWidget->item(0));
        prompts.expectMessage(QStringLiteral("Repeat this analysis?")).expectMessage(QStringLiteral("File not valid."));
        window.form()->pushButton_neuerTest->click();
        QJsonObject first = document.value(QStringLiteral("00001")).toObject();
        first.remove(QStringLiteral("destination"));
        document.insert(QStringLiteral("00001"), first);
        writeAnalysis(document);
        window.itemClicked(window.form()->listWidget->item(0));
        prompts.expectMessage(QStringLiteral("Repeat this analysis?")).expectMessage(QStringLiteral("File not valid."));
        window.form()->pushButton_neuerTest->click();
        QCOMPARE(asked.count(), 1);
    }

    void escapeAndCloseShortcut_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        // Both ways of closing have to pass through the same path: the closing signal goes out
        // once and the window is hidden. QKeySequence::Close stands for the platform's own key
        // combination.
        QTest::newRow("escape") << QKeySequence(Qt::Key_Escape);
        QTest::newRow("close") << QKeySequence(QKeySequence::Close);
    }

    void escapeAndCloseShortcut()
    {
        QFETCH(QKeySequence, keys);
        TestWiederholung window;
        QVERIFY(FollowUpFixture::listed(window));
        window.show();
        window.activateWindow();
        // Shortcuts reach only an active window, so the keys are sent after activation has been
        // confirmed. Without the wait the result would depend on timing.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy closing(&window, &TestWiederholung::signalToIndicateThatTestwiederholungIsClosing);
        QTest::keySequence(&window, keys);
        QCOMPARE(closing.count(), 1);
        QVERIFY(!window.isVisible());
    }

    void repetitionsBecomeFollowUps()
    {
        const QString path = writeAnalysis(analysisOf(12, kAnalysisTime));
        TestWiederholung window;
        QVERIFY(FollowUpFixture::listed(window));
        FixedClock clock(kLater);
        QList<int> values;
        // The values run from 99 down to 88 and are all different, so a swapped or shifted row
        // would be noticed.
        for (int i = 0; i < 12; ++i)
            values << 99 - i;
        window.slotWhenProcessTestWiederholungFinished(values);
        QJsonObject stored = FollowUpFixture::read(path);
        // QJsonObject returns its keys sorted, and digits sort before letters, so the analysis
        // 00001 comes first and the follow-ups come after it in the order of their numbers.
        QCOMPARE(stored.keys(), (QStringList{"00001", "followTest_00001"}));
        const QJsonObject test = stored.value(QStringLiteral("followTest_00001")).toObject();
        QCOMPARE(test.value(QStringLiteral("datum")).toString(), QStringLiteral("2024-03-08T11:00:00.005"));
        const QJsonObject destination = test.value(QStringLiteral("destination")).toObject();
        QCOMPARE(destination.keys(), FollowUpDocument::analysisRowKeys(stored));
        // A follow-up row holds nothing but its intensity. Names and databases stay in the
        // analysis's rows and are found through the shared row key, which is why both sets of keys
        // must be equal.
        for (const QJsonValue &row : destination)
            QCOMPARE(row.toObject().keys(), QStringList{"intensity"});
        QCOMPARE(intensities(stored, QStringLiteral("followTest_00001")), values);
        // The analysis's own rows keep all their fields.
        QCOMPARE(stored.value(QStringLiteral("00001")), analysisOf(12, kAnalysisTime).value(QStringLiteral("00001")));
        // Five columns: the check box, the result, the database, the analysis and one follow-up.
        // Test number n, with the analysis as 0, therefore stands in column 3 + n.
        QCOMPARE(window.form()->tableWidget->columnCount(), 5);
        QCOMPARE(columnTexts(window.form()->tableWidget, 4).first(), QStringLiteral("99"));

        // A second electronic repetition at the very same time becomes a test of its own, and two
        // columns carry the same date. Values set by hand behave differently: they join a test of
        // the same day.
        window.slotWhenProcessTestWiederholungFinished(values);
        QCOMPARE(FollowUpFixture::read(path).keys(),
                 (QStringList{"00001", "followTest_00001", "followTest_00002"}));
        QCOMPARE(FollowUpFixture::bytesOf(path), FollowUpDocument::toBytes(window.document()));
        QCOMPARE(headerTexts(window.form()->tableWidget).mid(3), (QStringList{"01.03.2024", "08.03.2024", "08.03.2024"}));
    }

    void valuesSetByHand()
    {
        const QString path = writeAnalysis(analysisOf(12, kAnalysisTime));
        TestWiederholung window;
        QVERIFY(FollowUpFixture::listed(window));
        Ui::TestWiederholung *form = window.form();
        FixedClock clock(kLater);

        // No row selected: a message, the file unchanged.
        const QByteArray before = FollowUpFixture::bytesOf(path);
        form->horizontalSlider->setValue(70);
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Bitte zuerst eine Zeile in der Tabelle auswählen."));
        form->pushButton_sliderApply->click();
        QCOMPARE(prompts.shown().first().title, QStringLiteral("Hinweis"));
        QCOMPARE(FollowUpFixture::bytesOf(path), before);

        // Row 3 on a day without a test: a new test, 70 there and 1000 elsewhere.
        form->tableWidget->setCurrentCell(3, 1);
        QCOMPARE(form->label_inTableGewaehlterWert->text(), QStringLiteral("Resultat 4"));
        form->pushButton_sliderApply->click();
        // 1000 is the stored mark for a result that was not tested and is shown as "ungetestet". A
        // new test needs an entry for each row, so the eleven others get this mark.
        QList<int> expected(12, 1000);
        expected[3] = 70;
        QCOMPARE(intensities(FollowUpFixture::read(path), QStringLiteral("followTest_00001")), expected);
        QCOMPARE(columnTexts(form->tableWidget, 4).at(3), QStringLiteral("70"));
        QCOMPARE(columnTexts(form->tableWidget, 4).at(0), QStringLiteral("ungetestet"));

        // A second value that day, committed with Return, changes the same test.
        form->tableWidget->setCurrentCell(5, 1);
        form->horizontalSlider->setValue(33);  // snaps to 30
        QTest::keyClick(form->horizontalSlider, Qt::Key_Return);
        expected[5] = 30;
        const QJsonObject stored = FollowUpFixture::read(path);
        // Size 2 means the analysis and one follow-up: the second value was added to the existing
        // test, and the 70 from before is still in place.
        QCOMPARE(stored.size(), 2);
        QCOMPARE(intensities(stored, QStringLiteral("followTest_00001")), expected);
        QCOMPARE(form->tableWidget->columnCount(), 5);

        // On the analysis's own day the analysis keeps its measured values: the value goes into
        // a follow-up test of its own, which the next value of the day joins.
        clock.set(kAnalysisTime.addSecs(600));
        const QJsonObject measured = FollowUpFixture::analysis({63, 20, 30}, kAnalysisTime);
        const QString sameDay = writeAnalysis(measured, QStringLiteral("heute___QiVO_Analyse.json"));
        // The window filled its list before this file existed, so an entry is made by hand. Its
        // text is all the window needs to find the file, and the list widget given as parent owns
        // it.
        window.itemClicked(new QListWidgetItem(QStringLiteral("heute___QiVO_Analyse.json"), form->listWidget));
        form->tableWidget->setCurrentCell(0, 1);
        form->horizontalSlider->setValue(70);
        form->pushButton_sliderApply->click();
        form->tableWidget->setCurrentCell(2, 1);
        form->horizontalSlider->setValue(100);
        form->pushButton_sliderApply->click();
        const QJsonObject written = FollowUpFixture::read(sameDay);
        QCOMPARE(written.keys(), (QStringList{"00001", "followTest_00001"}));
        QCOMPARE(written.value(QStringLiteral("00001")), measured.value(QStringLiteral("00001")));
        // The first value makes a follow-up of 70, 1000, 1000; the second finds that test by its
        // day and turns it into 70, 1000, 100. The measured 63, 20, 30 stay in their own column.
        QCOMPARE(intensities(written, QStringLiteral("followTest_00001")), (QList<int>{70, 1000, 100}));
        QCOMPARE(columnTexts(form->tableWidget, 3), (QStringList{"63", "20", "30"}));
        QCOMPARE(columnTexts(form->tableWidget, 4), (QStringList{"70", "ungetestet", "100"}));
    }

    // Every write of the window gives the analysis's copy in the client's folder the bytes of
    // the file in Tests.
    void clientCopyFollows()
    {
        // The copy has to exist beforehand, as this test puts it there itself. The four kinds of
        // change follow one after the other, and after each the two files are compared byte for
        // byte.
        const QString path = writeAnalysis(analysisOf(3, kAnalysisTime));
        const QString copy = ClientFolders::clientFilePath(QStringLiteral("Müller"), QStringLiteral("Hans"), kAnalysisName);
        QVERIFY(QDir().mkpath(QFileInfo(copy).absolutePath()));
        QVERIFY(QFile::copy(path, copy));
        TestWiederholung window;
        QVERIFY(FollowUpFixture::listed(window));
        Ui::TestWiederholung *form = window.form();
        FixedClock clock(kLater);

        window.slotWhenProcessTestWiederholungFinished({1, 2, 3});
        QCOMPARE(FollowUpFixture::read(path).keys(), (QStringList{"00001", "followTest_00001"}));
        QCOMPARE(FollowUpFixture::bytesOf(copy), FollowUpFixture::bytesOf(path));

        form->tableWidget->setCurrentCell(1, 1);
        form->horizontalSlider->setValue(40);
        form->pushButton_sliderApply->click();
        // The value set by hand joins the test that the electronic repetition made on the same
        // day: 1, 2, 3 becomes 1, 40, 3.
        QCOMPARE(intensities(FollowUpFixture::read(path), QStringLiteral("followTest_00001")), (QList<int>{1, 40, 3}));
        QCOMPARE(FollowUpFixture::bytesOf(copy), FollowUpFixture::bytesOf(path));

        DialogAnswerer dialogs;
        dialogs.answer([](QDialog *dialog) {
            dialog->findChild<QPlainTextEdit *>()->setPlainText(QStringLiteral("Niere"));
            dialog->accept();
        });
        form->pushButton_editFocusText->click();
        QCOMPARE(FollowUpDocument::focusText(FollowUpFixture::read(path)), QStringLiteral("Fokus:\nNiere"));
        QCOMPARE(FollowUpFixture::bytesOf(copy), FollowUpFixture::bytesOf(path));

        ScriptedPrompts prompts;
        prompts.expectInput(QStringLiteral("Neu"));
        form->pushButton_resultat_hinzu->click();
        QCOMPARE(FollowUpDocument::analysisRowKeys(FollowUpFixture::read(copy)).size(), 4);
        QCOMPARE(FollowUpFixture::bytesOf(copy), FollowUpFixture::bytesOf(path));

        // A client folder that is gone is not made anew.
        QVERIFY(QDir(QFileInfo(copy).absolutePath()).removeRecursively());
        form->tableWidget->setCurrentCell(1, 1);
        form->horizontalSlider->setValue(90);
        form->pushButton_sliderApply->click();
        QCOMPARE(intensities(FollowUpFixture::read(path), QStringLiteral("followTest_00001")).at(1), 90);
        QVERIFY(!QFileInfo::exists(QFileInfo(copy).absolutePath()));
    }

    void resultsAddedByHand()
    {
        const QString path = writeAnalysis(withFollowUps(12, 2));
        TestWiederholung window;
        QVERIFY(FollowUpFixture::listed(window));
        Ui::TestWiederholung *form = window.form();
        ScriptedPrompts prompts;
        // The blanks around the name are there to be trimmed; "X" is what must be stored and
        // shown.
        prompts.expectInput(QStringLiteral("  X "), true, QStringLiteral("Wie soll das Resultat heißen"));
        form->pushButton_resultat_hinzu->click();
        const QJsonObject stored = FollowUpFixture::read(path);
        // Fetches the added row from one test. There were 12 rows, numbered from 0, so the new one
        // gets the key zeile00012.
        const auto row = [&stored](const char *test) {
            return stored.value(QLatin1String(test)).toObject().value(QStringLiteral("destination")).toObject()
                .value(QStringLiteral("zeile00012")).toObject();
        };
        // The whole objects are compared, so an extra field would be noticed too. The new row goes
        // into the analysis with a name and database and into both follow-ups with the untested
        // mark alone, which keeps the same rows in all tests.
        QCOMPARE(row("00001"), (QJsonObject{{"text", "X"}, {"datenbankName", "manuell"}, {"intensity", 1000}}));
        QCOMPARE(row("followTest_00001"), (QJsonObject{{"intensity", 1000}}));
        QCOMPARE(row("followTest_00002"), (QJsonObject{{"intensity", 1000}}));
        QTableWidget *table = form->tableWidget;
        QCOMPARE(table->rowCount(), 13);
        QCOMPARE(table->item(12, 1)->text(), QStringLiteral("X"));
        for (int column = 3; column < 6; ++column)
            QCOMPARE(table->item(12, column)->text(), QStringLiteral("ungetestet"));

        const QByteArray before = FollowUpFixture::bytesOf(path);
        // A name of blanks is empty after trimming and brings a message. A cancelled input is
        // dropped silently even though it carries a text. Neither may touch the file.
        prompts.expectInput(QStringLiteral("   ")).expectMessage(QStringLiteral("Bitte geben Sie einen Namen für das Resultat ein."));
        form->pushButton_resultat_hinzu->click();
        prompts.expectInput(QStringLiteral("Y"), false);
        form->pushButton_resultat_hinzu->click();
        QCOMPARE(FollowUpFixture::bytesOf(path), before);
    }

    // A failed write warns naming the file, keeps the change, and the next write saves both.
    void failedWritesAreKept()
    {
        const QString path = writeAnalysis(analysisOf(12, kAnalysisTime));
        const QByteArray before = FollowUpFixture::bytesOf(path);
        TestWiederholung window;
        QVERIFY(FollowUpFixture::listed(window));
        FixedClock clock(kLater);
        Ui::TestWiederholung *form = window.form();
        form->tableWidget->setCurrentCell(2, 1);
        form->horizontalSlider->setValue(40);
        {
            BlockedFolder blocked(AppPaths::folder(AppPaths::Folder::Tests));
            ScriptedPrompts prompts;
            prompts.expectMessage(kAnalysisName);
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Couldn't open save file.26"));
            form->pushButton_sliderApply->click();
            QCOMPARE(prompts.shown().first().icon, QMessageBox::Warning);
            // Not shown until written.
            QCOMPARE(form->tableWidget->columnCount(), 4);
        }
        QCOMPARE(FollowUpFixture::bytesOf(path), before);

        // The folder is back, and adding a result triggers the next write. It stores the whole
        // document from memory, including the 40 that could not be saved before.
        ScriptedPrompts prompts;
        prompts.expectInput(QStringLiteral("Neu"));
        form->pushButton_resultat_hinzu->click();
        const QJsonObject stored = FollowUpFixture::read(path);
        QCOMPARE(intensities(stored, QStringLiteral("followTest_00001")).at(2), 40);
        // 13 and not 12: the added result also received its row in the follow-up that existed only
        // in memory until now. With the file written, the table shows that test as its fifth
        // column.
        QCOMPARE(intensities(stored, QStringLiteral("followTest_00001")).size(), 13);
        QCOMPARE(form->tableWidget->columnCount(), 5);
    }

    void tableOfAllTests()
    {
        QJsonObject document = withFollowUps(12, 2);
        // 999 shows as a number; 1000 and a missing value as untested; a short follow-up too.
        QJsonObject first = document.value(QStringLiteral("00001")).toObject();
        QJsonObject rows = first.value(QStringLiteral("destination")).toObject();
        QJsonObject row0 = rows.value(QStringLiteral("zeile00000")).toObject();
        row0.insert(QStringLiteral("intensity"), 999);
        rows.insert(QStringLiteral("zeile00000"), row0);
        QJsonObject row1 = rows.value(QStringLiteral("zeile00001")).toObject();
        row1.remove(QStringLiteral("intensity"));
        rows.insert(QStringLiteral("zeile00001"), row1);
        QJsonObject row2 = rows.value(QStringLiteral("zeile00002")).toObject();
        row2.insert(QStringLiteral("intensity"), -3);
        rows.insert(QStringLiteral("zeile00002"), row2);
        first.insert(QStringLiteral("destination"), rows);
        document.insert(QStringLiteral("00001"), first);
        QJsonObject second = document.value(QStringLiteral("followTest_00002")).toObject();
        // The second follow-up is cut down to one row marked untested. Its other eleven rows are
        // missing altogether, and the table has to show them as "ungetestet" instead of leaving
        // the cells empty.
        QJsonObject shortRows;
        shortRows.insert(QStringLiteral("zeile00000"), QJsonObject{{"intensity", 1000}});
        second.insert(QStringLiteral("destination"), shortRows);
        document.insert(QStringLiteral("followTest_00002"), second);
        writeAnalysis(document);

        TestWiederholung window;
        QVERIFY(FollowUpFixture::listed(window));
        QTableWidget *table = window.form()->tableWidget;
        QCOMPARE(table->rowCount(), 12);
        QCOMPARE(table->columnCount(), 6);
        QCOMPARE(headerTexts(table), (QStringList{"", "Result", "Database", "01.03.2024", "02.03.2024", "03.03.2024"}));
        QCOMPARE(table->horizontalHeaderItem(0)->toolTip(), QStringLiteral("Choose multiple results."));
        QCOMPARE(table->horizontalHeaderItem(4)->toolTip(), QStringLiteral("Result"));
        QVERIFY(table->verticalHeader()->isHidden());
        // 17 pixels are wanted, but a header does not make sections smaller than its minimum,
        // which depends on the style; hence the larger of the two.
        QCOMPARE(table->rowHeight(0), std::max(17, table->verticalHeader()->minimumSectionSize()));
        QCOMPARE(table->item(0, 1)->toolTip(), QStringLiteral("Resultat 1"));
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("Datenbank 1"));
        // The table shows the stored number as it is, so 999 and -3 appear unclamped. Only 1000
        // and a missing value turn into "ungetestet". The charts treat the same numbers
        // differently.
        QCOMPARE(columnTexts(table, 3).mid(0, 4), (QStringList{"999", "ungetestet", "-3", "40"}));
        QCOMPARE(columnTexts(table, 4).at(0), QStringLiteral("5"));
        QCOMPARE(columnTexts(table, 5).mid(0, 2), (QStringList{"ungetestet", "ungetestet"}));
        QCOMPARE(table->item(0, 3)->textAlignment(), int(Qt::AlignCenter));
        for (int row = 0; row < 12; ++row)
            QVERIFY(rowBox(window, row)->isChecked());
        QVERIFY(window.headerCheckBoxWidget()->isChecked());
        QCOMPARE(window.checkedResultNames().size(), 12);

        // fillSelectedTable with three of twelve ticked: Result, Database and the three dates.
        for (int row = 3; row < 12; ++row)
            rowBox(window, row)->setChecked(false);
        QVERIFY(!window.headerCheckBoxWidget()->isChecked());
        QTableWidget copy;
        window.fillSelectedTable(&copy);
        // The copy leaves out the check box column, so it has five columns where the window has
        // six, and all its column numbers are one lower.
        QCOMPARE(copy.rowCount(), 3);
        QCOMPARE(copy.columnCount(), 5);
        QCOMPARE(headerTexts(&copy), (QStringList{"Result", "Database", "01.03.2024", "02.03.2024", "03.03.2024"}));
        QCOMPARE(columnTexts(&copy, 0), (QStringList{"Resultat 1", "Resultat 2", "Resultat 3"}));
        QCOMPARE(copy.item(0, 0)->font().pointSize(), 28);
        QCOMPARE(copy.horizontalHeaderItem(0)->font().pointSize(), 40);

        // The header box: all off, all on; a row off unchecks it, back on checks it.
        window.headerCheckBoxWidget()->setChecked(true);
        QCOMPARE(window.checkedResultNames().size(), 12);
        window.headerCheckBoxWidget()->setChecked(false);
        QVERIFY(window.checkedResultNames().isEmpty());
        window.headerCheckBoxWidget()->setChecked(true);
        QCOMPARE(window.checkedResultNames().size(), 12);
        // Checking and unchecking the header box sets all rows, but a change that comes from a row
        // may only adjust the box. Row 4 coming back checks the box again, which is possible only
        // if the other eleven kept their ticks.
        rowBox(window, 4)->setChecked(false);
        QVERIFY(!window.headerCheckBoxWidget()->isChecked());
        rowBox(window, 4)->setChecked(true);
        QVERIFY(window.headerCheckBoxWidget()->isChecked());

        // The header box follows section 0.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The box is a separate widget laid over the header and not part of its section, so it has
        // to be moved and resized whenever section 0 changes.
        table->horizontalHeader()->resizeSection(0, 40);
        QWidget *container = window.headerCheckBoxContainerWidget();
        QCOMPARE(container->geometry(), QRect(table->horizontalHeader()->sectionViewportPosition(0), 0, 40,
                                              table->horizontalHeader()->height()));

        // A table without rows leaves the box unchecked.
        writeAnalysis(analysisOf(0, kAnalysisTime), QStringLiteral("leer___QiVO_Analyse.json"));
        window.itemClicked(new QListWidgetItem(QStringLiteral("leer___QiVO_Analyse.json"), window.form()->listWidget));
        QCOMPARE(table->rowCount(), 0);
        QVERIFY(!window.headerCheckBoxWidget()->isChecked());
    }

    void cellEdits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        // Columns are the text typed, the number stored and the text shown afterwards. The mark is
        // accepted in capitals, an emptied cell means untested, and numbers beyond the range are
        // pulled to its end without a message: 150 becomes 100 and -5 becomes 0.
        QTest::newRow("n.t.") << "N.T." << 1000 << "ungetestet";
        QTest::newRow("cleared") << "" << 1000 << "ungetestet";
        QTest::newRow("above 100") << "150" << 100 << "100";
        QTest::newRow("below 0") << "-5" << 0 << "0";
        QTest::newRow("blanks") << " 70 " << 70 << "70";
    }

    void cellEdits()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        const QString path = writeAnalysis(withFollowUps(12, 2));
        TestWiederholung window;
        QVERIFY(FollowUpFixture::listed(window));
        QTableWidget *table = window.form()->tableWidget;
        // setText on the item raises the same change signal as typing into the cell. Column 4 is
        // the first follow-up. The item is fetched again for the last comparison because storing a
        // value may rebuild the table.
        table->item(2, 4)->setText(typed);
        QCOMPARE(intensities(FollowUpFixture::read(path), QStringLiteral("followTest_00001")).at(2), stored);
        QCOMPARE(table->item(2, 4)->text(), shown);
    }

    void cellEditsOfNamesAndRefusals()
    {
        const QString path = writeAnalysis(withFollowUps(12, 2));
        TestWiederholung window;
        QVERIFY(FollowUpFixture::listed(window));
        QTableWidget *table = window.form()->tableWidget;
        rowBox(window, 0)->setChecked(false);

        // A value that is no integer: a message, nothing written, the stored value back.
        const QByteArray before = FollowUpFixture::bytesOf(path);
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Bitte einen ganzzahligen Wert zwischen 0 und 100 oder 'n.t.' eingeben."));
        // Column 3 belongs to the analysis itself. 7.5 is a number but not an integer, so it is
        // refused and not rounded, and the cell goes back to the stored 20.
        table->item(1, 3)->setText(QStringLiteral("7.5"));
        QCOMPARE(prompts.shown().first().title, QStringLiteral("Ungültiger Wert"));
        QCOMPARE(FollowUpFixture::bytesOf(path), before);
        QCOMPARE(table->item(1, 3)->text(), QStringLiteral("20"));

        // A new name goes into the analysis's row; the table is rebuilt with every row ticked.
        rowBox(window, 0)->setChecked(false);
        table->item(0, 1)->setText(QStringLiteral("  Neuer Name "));
        table->item(0, 2)->setText(QStringLiteral("Eigene"));
        const QJsonObject row = FollowUpFixture::read(path).value(QStringLiteral("00001")).toObject()
                                    .value(QStringLiteral("destination")).toObject().value(QStringLiteral("zeile00000")).toObject();
        QCOMPARE(row.value(QStringLiteral("text")).toString(), QStringLiteral("Neuer Name"));
        QCOMPARE(row.value(QStringLiteral("datenbankName")).toString(), QStringLiteral("Eigene"));
        // An edited name replaces one field of the row. A field the edit does not touch, such as
        // potenz, has to stay in the file.
        QCOMPARE(row.value(QStringLiteral("potenz")).toString(), QStringLiteral("C30"));
        QVERIFY(rowBox(window, 0)->isChecked());
        QVERIFY(window.headerCheckBoxWidget()->isChecked());
        // The chart takes its series names from the edited document, so it must be redrawn
        // together with the table.
        QCOMPARE(window.lineChartObject()->series().first()->name(), QStringLiteral("Neuer Name"));
    }

    // The line chart draws what was measured: an analysis measured once shows its points, with
    // the date of the measurement; with follow-up tests the lines run through them.
    void chartShowsEveryMeasurement_data()
    {
        QTest::addColumn<int>("followUps");
        QTest::addColumn<bool>("dateShown");
        QTest::newRow("eine Messung") << 0 << true;
        QTest::newRow("mit Folgetest") << 1 << false;
    }

    void chartShowsEveryMeasurement()
    {
        QFETCH(int, followUps);
        QFETCH(bool, dateShown);
        writeAnalysis(withFollowUps(3, followUps));
        TestWiederholung window;
        QVERIFY(FollowUpFixture::listed(window));
        window.resize(1600, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QChartView *view = window.lineChartWidget();
        // The chart is laid out only some time after the window is shown; until then the plot area
        // is empty and there would be no pixels to count.
        QTRY_VERIFY(!window.lineChartObject()->plotArea().isEmpty());
        // Every result leaves pixels of its colour in the plot.
        const QImage picture = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The plot area is given in the chart's coordinates and is mapped to the scene and then to
        // the view to match the grabbed picture. The margin of 8 pixels takes in points that sit
        // on the plot's edge and reach beyond it.
        const QRect plot = view->mapFromScene(window.lineChartObject()->mapToScene(window.lineChartObject()->plotArea()))
                               .boundingRect()
                               .adjusted(-8, -8, 8, 8);
        for (QAbstractSeries *series : window.lineChartObject()->series()) {
            const QColor colour = qobject_cast<QLineSeries *>(series)->color();
            // Pixels close to the series colour are counted, not only equal ones, because smoothed
            // edges mix with the ground. The loops are limited to the picture, as the widened
            // rectangle may reach past it.
            int drawn = 0;
            for (int y = qMax(0, plot.top()); y <= qMin(picture.height() - 1, plot.bottom()); ++y)
                for (int x = qMax(0, plot.left()); x <= qMin(picture.width() - 1, plot.right()); ++x)
                    drawn += LegibilityCheck::colourDistance(picture.pixel(x, y), colour.rgb()) < 40 ? 1 : 0;
            QVERIFY2(drawn >= 12, qPrintable(series->name() + QStringLiteral(": %1 pixels").arg(drawn)));
        }
        const QString date = kAnalysisTime.date().toString(QStringLiteral("dd.MM.yyyy"));
        bool found = false;
        // Finding the date in the scene is not enough: its rectangle must lie wholly within the
        // viewport, otherwise a user would not see it.
        for (const LegibilityCheck::SceneText &text : LegibilityCheck::sceneTexts(view))
            found = found || (text.text == date && view->viewport()->rect().contains(text.inView));
        QCOMPARE(found, dateShown);
    }

    void charts()
    {
        // With the last intensity removed below, the values become 100, 100, 0, 0, 0 in the chart:
        // 150 and 999 are cut to 100, while the untested mark 1000, the negative -5 and the
        // missing value are drawn as 0.
        QJsonObject document = FollowUpFixture::analysis({150, 999, 1000, -5, 0}, kAnalysisTime);
        QJsonObject first = document.value(QStringLiteral("00001")).toObject();
        QJsonObject rows = first.value(QStringLiteral("destination")).toObject();
        QJsonObject last = rows.value(QStringLiteral("zeile00004")).toObject();
        last.remove(QStringLiteral("intensity"));
        rows.insert(QStringLiteral("zeile00004"), last);
        first.insert(QStringLiteral("destination"), rows);
        document.insert(QStringLiteral("00001"), first);
        writeAnalysis(document);

        TestWiederholung window;
        QVERIFY(FollowUpFixture::listed(window));
        QChart *line = window.lineChartObject();
        QList<int> plotted;
        for (QAbstractSeries *series : line->series()) {
            const auto *points = qobject_cast<QLineSeries *>(series);
            QCOMPARE(points->count(), 1);
            plotted << int(points->at(0).y());
        }
        QCOMPARE(plotted, (QList<int>{100, 100, 0, 0, 0}));
        QCOMPARE(line->title(), QStringLiteral("Chart"));
        const auto *x = qobject_cast<QValueAxis *>(line->axes(Qt::Horizontal).first());
        const auto *y = qobject_cast<QValueAxis *>(line->axes(Qt::Vertical).first());
        // One measurement gives one point per series, and the hidden axis still runs from 0 to 1
        // so that it has a width.
        QCOMPARE(x->min(), 0.0);
        QCOMPARE(x->max(), 1.0);
        QVERIFY(!x->isVisible());
        QCOMPARE(y->max(), 100.0);
        const auto *pie = qobject_cast<QPieSeries *>(window.pieChartObject()->series().first());
        // Results worth 0 keep their slices, so there are five, and the sum is 100 + 100 = 200.
        QCOMPARE(pie->count(), 5);
        QCOMPARE(pie->sum(), 200.0);
        QCOMPARE(window.pieChartObject()->title(), QStringLiteral("Cumulated intensities"));

        // Only ticked results are drawn; unticking all shows all.
        window.headerCheckBoxWidget()->setChecked(false);
        rowBox(window, 1)->setChecked(true);
        QCOMPARE(line->series().size(), 1);
        QCOMPARE(line->series().first()->name(), QStringLiteral("Resultat 2"));
        rowBox(window, 1)->setChecked(false);
        QCOMPARE(line->series().size(), 5);

        // Every value zero: lines at 0, no pie.
        writeAnalysis(FollowUpFixture::analysis({0, 1000, -1}, kAnalysisTime));
        window.itemClicked(window.form()->listWidget->item(0));
        QCOMPARE(line->series().size(), 3);
        QVERIFY(window.pieChartObject()->series().isEmpty());
        QVERIFY(window.renderChart(window.pieChartWidget(), 600).isNull());
        QVERIFY(window.renderChart(nullptr, 600).isNull());

        // A line chart view narrower than 800 renders at 1200 by 800 and is scaled to the width.
        window.lineChartWidget()->resize(600, 300);
        const QPixmap rendered = window.renderChart(window.lineChartWidget(), 600);
        // The size keeps the ratio of 1200 by 800, three to two. The width is nine tenths of the
        // 600 passed in: 600 * 0.9 = 540, and 540 / 1.5 = 360.
        QCOMPARE(rendered.size(), QSize(540, 360));
    }

    // At the largest type on a laptop's screen, with a legend of long result names beside it,
    // the chart of the course keeps its value axis readable: 0 to 100, none of its numbers cut.
    void courseAxisReadsWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1134x803") << QSize(1134, 803);
        // The row is named after the screen, and the window takes nine tenths of it: 1366 * 0.9 =
        // 1229 and 768 * 0.9 = 691, rounded down.
        QTest::newRow("1366x768") << QSize(1229, 691);
    }

    void courseAxisReadsWhole()
    {
        QFETCH(QSize, size);
        applyAppTypography(qApp, 1.5);
        // The type size applies to the whole application, so later tests would run with it too.
        // The guard puts it back even when a failed QVERIFY leaves the function early.
        const auto restore = qScopeGuard([] { applyAppTypography(qApp, 1.0); });
        const QStringList names{QStringLiteral("Aminosäuren Komplex Lysin Methionin"), QStringLiteral("Vitamin B12 Methylcobalamin"),
                                QStringLiteral("Leber Gallenblase Meridian"), QStringLiteral("Schwermetalle Quecksilber Amalgam"),
                                QStringLiteral("Darmflora Lactobacillus acidophilus"), QStringLiteral("Bach-Blüte Walnut")};
        QJsonObject document = FollowUpFixture::analysis({80, 65, 40, 90, 25, 55}, kAnalysisTime);
        // Three follow-ups, one week apart, give the chart a real course. The fourth result
        // reaches 100, and the first falls from 80 over 60 and 50 to 40.
        for (int i = 1; i <= 3; ++i)
            FollowUpFixture::addFollowUp(document, {70 - 10 * i, 60, 45, 100, 30, 50 + 5 * i}, kAnalysisTime.addDays(7 * i));
        QJsonObject test = document.value(QStringLiteral("00001")).toObject();
        QJsonObject destination = test.value(QStringLiteral("destination")).toObject();
        // The long names replace the short ones under the same row keys. They make the legend wide
        // and thereby press on the space left for the axis and the plot.
        for (int i = 0; i < names.size(); ++i) {
            QJsonObject row = destination.value(FollowUpDocument::rowKey(i)).toObject();
            row.insert(QStringLiteral("text"), names.at(i));
            destination.insert(FollowUpDocument::rowKey(i), row);
        }
        test.insert(QStringLiteral("destination"), destination);
        document.insert(QStringLiteral("00001"), test);
        writeAnalysis(document);

        TestWiederholung window;
        QVERIFY(FollowUpFixture::listed(window));
        window.resize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!window.lineChartObject()->series().isEmpty());
        // Collects what stands to the left of the plot at the moment of the call, so it can be
        // polled while the layout is still settling. One pixel of tolerance allows for rounding at
        // the plot's edge.
        const auto axisTexts = [&window] {
            QStringList texts;
            const QRectF plot = window.lineChartObject()->mapRectToScene(window.lineChartObject()->plotArea());
            for (const QGraphicsItem *item : window.lineChartWidget()->scene()->items()) {
                const auto *text = dynamic_cast<const QGraphicsTextItem *>(item);
                // The value axis' numbers stand left of the plot.
                if (text && text->isVisible() && text->sceneBoundingRect().right() <= plot.left() + 1)
                    texts << text->toPlainText();
            }
            texts.sort();
            return texts;
        };
        QTRY_VERIFY_WITH_TIMEOUT(!axisTexts().isEmpty(), 60000);
        // Taken once, so the checks and their failure messages speak of the same state of the
        // axis.
        const QStringList texts = axisTexts();
        QVERIFY2(texts.contains(QStringLiteral("100")) && texts.contains(QStringLiteral("0")), qPrintable(texts.join(QLatin1Char(' '))));
        // A label shortened for lack of room shows three dots or the single ellipsis character;
        // both spellings are looked for.
        for (const QString &text : texts)
            QVERIFY2(!text.contains(QStringLiteral("...")) && !text.contains(QChar(0x2026)), qPrintable(texts.join(QLatin1Char(' '))));
    }

    // Six results: the pie's labels do not cover each other nor the title and stay inside the
    // chart, also when five slices are thin and lie side by side.
    void pieLabelsApart_data()
    {
        QTest::addColumn<QList<int>>("values");
        // The values add up to 107, so the first slice takes almost nine tenths of the circle, and
        // the five others, with 1 to 4 parts each, crowd their labels into the small rest.
        QTest::newRow("five thin slices") << QList<int>{95, 2, 3, 1, 2, 4};
        QTest::newRow("thin slices between wide ones") << QList<int>{60, 1, 70, 2, 1, 80};
        QTest::newRow("equal slices") << QList<int>{50, 50, 50, 50, 50, 50};
    }

    void pieLabelsApart()
    {
        QFETCH(QList<int>, values);
        writeAnalysis(FollowUpFixture::analysis(values, kAnalysisTime));
        TestWiederholung window;
        QVERIFY(FollowUpFixture::listed(window));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Seven texts are six labels and the title. The labels are placed only after the window is
        // shown, so the test polls for them before measuring.
        QTRY_COMPARE_WITH_TIMEOUT(pieLabelRects(window).size(), 7, 60000);
        const QList<QRectF> rects = pieLabelRects(window);
        const QRectF chart = window.pieChartObject()->sceneBoundingRect();
        for (int i = 0; i < rects.size(); ++i) {
            QVERIFY2(chart.contains(rects.at(i)), qPrintable(QStringLiteral("label %1 outside the chart").arg(i)));
            // Starting at i + 1 compares each pair once and no rectangle with itself; seven texts
            // make 21 pairs. The title is among them, so a label running into it is found here as
            // well.
            for (int j = i + 1; j < rects.size(); ++j)
                QVERIFY2(!rects.at(i).intersects(rects.at(j)), qPrintable(QStringLiteral("labels %1 and %2").arg(i).arg(j)));
        }

        // A narrower chart places them again.
        window.pieChartWidget()->setMaximumWidth(260);
        QTRY_VERIFY_WITH_TIMEOUT(window.pieChartWidget()->width() <= 260, 120000);
        QTRY_COMPARE_WITH_TIMEOUT(pieLabelRects(window).size(), 7, 60000);
        const QList<QRectF> narrow = pieLabelRects(window);
        for (int i = 0; i < narrow.size(); ++i) {
            for (int j = i + 1; j < narrow.size(); ++j)
                QVERIFY(!narrow.at(i).intersects(narrow.at(j)));
        }
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the code moc generates for it has to be included
// after the class definition, which the last line does. Without it the program would not link.
QIVO_TEST_MAIN(TestTestWiederholung)
#include "tst_testwiederholung.moc"
