// Tick boxes and headers keep their contrast: the main window's style sheet makes tables and
// headers transparent, which the platform style used to paint black (black tick boxes in the
// database tree, black headers with dark text).
#include "../databases/ProFixture.h"
#include "MainWindowFixture.h"
#include "TestMain.h"

#include "app/AppTheme.h"
#include "app/core/AppPaths.h"
#include "app/core/GlobalValues.h"
#include "LegibilityCheck.h"
#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/PaletteEditor.h"
#include "imageanalysis/core/SystemFile.h"
#include "mainwindow/Camera.h"
#include "sending/Senden.h"
#include "mainwindow/CameraForm.h"
#include "ui_Senden.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTabWidget>
#include <QToolButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

// Counts the pixels whose distance from the colour is strictly greater than the minimum. An empty
// image gives 0, so a test that demands some number of pixels fails on a picture that was never
// drawn.
int pixelsFarFrom(const QImage &image, QRgb colour, int minimum)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += LegibilityCheck::colourDistance(image.pixel(x, y), colour) > minimum ? 1 : 0;
    return count;
}

// Compares two images pixel by pixel from their top left corners and counts the clear differences.
// Where the sizes differ, only the area both images have is compared; the rest does not count as
// different.
int differingPixels(const QImage &a, const QImage &b, int minimum)
{
    int count = 0;
    for (int y = 0; y < qMin(a.height(), b.height()); ++y)
        for (int x = 0; x < qMin(a.width(), b.width()); ++x)
            count += LegibilityCheck::colourDistance(a.pixel(x, y), b.pixel(x, y)) > minimum ? 1 : 0;
    return count;
}

// The main window with a client, on a tab of the analysis page.
std::unique_ptr<Camera> windowOnAnalysisTab(QWidget *Ui_Camera::*tab)
{
    // The tab is passed as a pointer to a member of the form, because the form does not exist
    // until the window has been built. It is resolved against this window's form at the end.
    auto camera = constructMainWindow();
    KlientStruct client;
    client.nummer = 1;
    client.vorname = QStringLiteral("Erika");
    client.nachname = QStringLiteral("Muster");
    chooseClient(camera.get(), client);
    Ui_Camera *form = camera->form();
    form->toolButton_Analyse->click();
    form->tabWidget_analyseBereich->setCurrentWidget(form->*tab);
    return camera;
}

} // namespace

// Each test builds its own window on the data that init() lays out afresh, then measures either
// the pixels of a grabbed picture or the geometry of widgets. Pictures come in device pixels while
// widget rectangles are in logical ones, so rectangles are multiplied by the picture's ratio
// before cutting. The type scale belongs to the whole application and is the one setting a test
// must put back.
class TestLegibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As at a start of the program: the application's own style sheet is in place.
        applyAppTypography(qApp, 1.0);
    }

    // Runs before every test and before every row of a data-driven test, so no window meets the
    // files of an earlier one. The two databases are written before a test builds its window;
    // tickBoxesOfTheDatabaseTree() looks them up by file name.
    void init()
    {
        TestHome::reset();
        skipFirstDataSet();
        const QString root = AppPaths::ensureFolder(AppPaths::Folder::Databases);
        for (const char *name : {"/Alpha.pro", "/Beta.pro"})
            ProFixture::writeDatabase(root + QLatin1String(name), QStringLiteral("table1"), {{"Arnika", "eins", ""}});
    }

    // A ticked database looks different from an unticked one, and an unticked box stands out
    // from the tree.
    void tickBoxesOfTheDatabaseTree()
    {
        const auto camera = windowOnAnalysisTab(&Ui_Camera::tab_Datenbanken);
        QVERIFY(QTest::qWaitForWindowExposed(camera.get()));
        QTreeWidget *tree = camera->form()->treeWidget;
        tree->expandAll();
        // value(0) gives null when the name is not found, where indexing an empty list would be
        // out of range. The check below turns that into a failure of the test.
        QTreeWidgetItem *ticked = tree->findItems(QStringLiteral("Alpha.pro"), Qt::MatchExactly | Qt::MatchRecursive).value(0);
        QTreeWidgetItem *unticked = tree->findItems(QStringLiteral("Beta.pro"), Qt::MatchExactly | Qt::MatchRecursive).value(0);
        QVERIFY(ticked && unticked);
        // Both states are set outright, so the comparison does not depend on how the tree starts
        // out.
        ticked->setCheckState(0, Qt::Checked);
        unticked->setCheckState(0, Qt::Unchecked);
        // A highlighted row would colour one of the two cut-outs and be counted as a difference
        // made by the tick.
        tree->clearSelection();
        tree->setCurrentItem(nullptr);

        const QImage view = tree->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal ratio = view.devicePixelRatio();
        // The tick box leads each row.
        const auto boxArea = [&](QTreeWidgetItem *item) {
            const QRect row = tree->visualItemRect(item);
            // The cut-out is as high as the row and four pixels wider than that. A row 20 high
            // gives 24 x 20, which at a ratio of 2 becomes 48 x 40 pixels of the picture.
            const QRect area(row.left(), row.top(), row.height() + 4, row.height());
            return view.copy(QRect((area.topLeft() * ratio), area.size() * ratio));
        };
        const QImage on = boxArea(ticked);
        const QImage off = boxArea(unticked);
        // The tick must change at least 20 pixels strongly. The empty box is then measured against
        // the most frequent colour of its own cut-out, which stands for the tree's background, and
        // needs only 10 pixels at a lower distance.
        QVERIFY2(differingPixels(on, off, 120) >= 20, "the tick does not show");
        QVERIFY2(pixelsFarFrom(off, LegibilityCheck::dominantColour(off), 60) >= 10, "the box does not stand out from the tree");
    }

    // The text of the result table's header stands out from the header.
    void headerOfTheResultTable()
    {
        const auto camera = windowOnAnalysisTab(&Ui_Camera::tab_Auswertung);
        QVERIFY(QTest::qWaitForWindowExposed(camera.get()));
        Ui_Camera *form = camera->form();
        QHeaderView *header = form->tableWidgetResult->horizontalHeader();
        QVERIFY(header->isVisible());
        // The column is fixed by number, and the comparison of its title makes the test fail here
        // if the columns are rearranged, before another title is measured by mistake.
        const int column = 5;
        QCOMPARE(form->tableWidgetResult->horizontalHeaderItem(column)->text(), QStringLiteral("Ergebnis"));
        const QImage image = header->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal ratio = image.devicePixelRatio();
        // The position within the header's viewport takes sideways scrolling into account, which
        // is what the grabbed picture shows.
        const QRect section(header->sectionViewportPosition(column), 0, header->sectionSize(column), header->height());
        const QImage area = image.copy(QRect(section.topLeft() * ratio, section.size() * ratio));
        // The most frequent colour of the section is taken as its background, on the footing that
        // the letters cover fewer pixels than the space around them. Light text on black would
        // pass the contrast check too, so the brightness is checked separately.
        const QRgb background = LegibilityCheck::dominantColour(area);
        QVERIFY2(pixelsFarFrom(area, background, 200) >= 15, "the header text does not stand out");
        // A light header, like the table under it.
        QVERIFY(qGray(background) > 180);
    }

    // Every title of the result table and of the filing table reads in full with a page of rows
    // in it (and so a scroll bar beside it): at the window's default size, wider and narrower,
    // after the practitioner widened a column of set width, and after the practitioner chose
    // larger type with the window open.
    void titlesWholeBesideTheirRows_data()
    {
        QTest::addColumn<bool>("filing");  // the filing table, else the result table
        QTest::addColumn<int>("width");  // 0: the window's default width
        QTest::addColumn<int>("widened");  // how much wider the column "Google" is dragged
        QTest::addColumn<double>("type");  // the type scale chosen once the window is open
        // Five cases for each of the two tables make ten rows. Each case after the first changes
        // one thing against the default: the width, the dragged column or the type scale.
        for (const bool filing : {false, true}) {
            const char *table = filing ? "Ablage" : "Auswertung";
            QTest::addRow("%s, Vorgabegröße", table) << filing << 0 << 0 << 1.0;
            QTest::addRow("%s, schmal", table) << filing << 800 << 0 << 1.0;
            QTest::addRow("%s, breit", table) << filing << 1920 << 0 << 1.0;
            QTest::addRow("%s, Vorgabegröße, Spalte breiter gezogen", table) << filing << 0 << 300 << 1.0;
            QTest::addRow("%s, Vorgabegröße, größere Schrift", table) << filing << 0 << 0 << 1.5;
        }
    }

    void titlesWholeBesideTheirRows()
    {
        QFETCH(bool, filing);
        QFETCH(int, width);
        QFETCH(int, widened);
        QFETCH(double, type);
        const auto camera = windowOnAnalysisTab(&Ui_Camera::tab_Auswertung);
        // A width of 0 keeps the width the window was built with; the height stays the same in all
        // cases.
        const QSize size(width > 0 ? width : camera->width(), camera->height());
        camera->show();
        // A maximized or full-screen window does not keep to a geometry set on it, so the normal
        // state is restored first.
        camera->setWindowState(Qt::WindowNoState);
        camera->setGeometry(QRect(QPoint(0, 0), size));
        QVERIFY(QTest::qWaitForWindowExposed(camera.get()));
        QList<DatenbankForm> rows;
        // Thirty rows are meant to overflow the table, so that the scroll bar takes its share of
        // the width beside the titles.
        for (int i = 1; i <= 30; ++i) {
            DatenbankForm row;
            row.text = QStringLiteral("Ergebnis %1").arg(i);
            rows << row;
        }
        QTableWidget *table = nullptr;
        if (filing) {
            camera->form()->toolButton_Ablage->click();
            camera->form()->tabWidgetAblage->setCurrentIndex(0);
            // The list is replaced before the table is built from it. The result table below
            // follows the same order with the global list.
            camera->ablage().ablageList = rows;
            camera->createTableWidgetAblage();
            table = camera->form()->tableWidgetAblage;
        } else {
            GlobalValues::currentResultList() = rows;
            camera->createTableWidgetResult();
            table = camera->form()->tableWidgetResult;
        }
        // The table may fill and lay itself out after the call, so the test waits up to a minute
        // for the scroll bar before it measures anything.
        QTRY_VERIFY_WITH_TIMEOUT(table->verticalScrollBar()->isVisible(), 60000);
        if (widened > 0) {
            // Both tables must have "Google" in column 16, or the drag would widen some other
            // column. A section 100 wide becomes 400 with the 300 of the data row.
            QCOMPARE(table->horizontalHeaderItem(16)->text(), QStringLiteral("Google"));
            table->horizontalHeader()->resizeSection(16, table->columnWidth(16) + widened);
        }
        // A failing check leaves the method at once, so the guard is set up before the scale
        // changes. It brings the scale back to 1.0 on every way out, and later tests start with
        // normal type.
        const auto typeBack = qScopeGuard([] { applyAppTypography(qApp, 1.0); });
        if (type != 1.0)
            applyAppTypography(qApp, type);
        // Layout work triggered by the new column width or the larger type is still waiting in the
        // event queue and must be done before the titles are measured.
        QCoreApplication::processEvents();
        QStringList cut;
        // The check runs over the whole window, but only failures reported for a header count
        // here. All of them are gathered so that one message lists every title that is cut.
        for (const LegibilityCheck::Failure &failure : LegibilityCheck::check(QStringLiteral("Tabelle"), camera.get()))
            if (failure.objectName == QLatin1String("QHeaderView"))
                cut << failure.toString();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        // Every titled column is there to be scrolled to, none squeezed away.
        QHeaderView *header = table->horizontalHeader();
        for (int column = 0; column < table->columnCount(); ++column)
            if (!table->isColumnHidden(column) && !table->horizontalHeaderItem(column)->text().isEmpty())
                QVERIFY2(header->sectionSize(column) > 0, qPrintable(table->horizontalHeaderItem(column)->text()));
    }

    // The filing table's scroll bar, on the white of its tab, shows a handle that stands out from
    // its track and an arrow on each of its buttons.
    void scrollBarOfTheFilingTable()
    {
        const auto camera = windowOnAnalysisTab(&Ui_Camera::tab_Auswertung);
        camera->show();
        camera->setWindowState(Qt::WindowNoState);
        camera->setGeometry(QRect(QPoint(0, 0), QSize(1920, 1080)));
        QVERIFY(QTest::qWaitForWindowExposed(camera.get()));
        camera->form()->toolButton_Ablage->click();
        camera->form()->tabWidgetAblage->setCurrentIndex(0);
        QList<DatenbankForm> rows(30);
        for (int i = 0; i < rows.size(); ++i)
            rows[i].text = QStringLiteral("Ergebnis %1").arg(i + 1);
        camera->ablage().ablageList = rows;
        camera->createTableWidgetAblage();
        QScrollBar *bar = camera->form()->tableWidgetAblage->verticalScrollBar();
        // Visibility alone is not enough: the range must be above 0 too, or there would be no
        // middle to scroll to.
        QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible() && bar->maximum() > 0, 60000);
        // In the middle of the range neither end is reached, so there is track on both sides of
        // the handle and both arrows still have somewhere to go.
        bar->setValue(bar->maximum() / 2);
        QCoreApplication::processEvents();

        const QImage picture = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal ratio = picture.devicePixelRatio();
        // The scroll bar's own method for filling this option is protected, so the values are
        // copied by hand. Range, position and page step decide where the style puts the handle and
        // how long it is.
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = Qt::Vertical;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.pageStep = bar->pageStep();
        option.singleStep = bar->singleStep();
        const auto part = [&](QStyle::SubControl control) {
            // The style returns the part's rectangle in the scroll bar's logical coordinates,
            // which are scaled to the picture before the cut.
            const QRect area = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, control, bar);
            return picture.copy(QRect(area.topLeft() * ratio, area.size() * ratio));
        };
        const QImage handle = part(QStyle::SC_ScrollBarSlider);
        // The groove is the whole stretch in which the handle moves, the handle included. Its most
        // frequent colour is the track's as long as the handle covers the smaller part of it.
        const QImage track = part(QStyle::SC_ScrollBarGroove);
        QVERIFY(!handle.isNull() && !track.isNull());
        QVERIFY2(LegibilityCheck::colourDistance(LegibilityCheck::dominantColour(handle),
                                                 LegibilityCheck::dominantColour(track)) > 60,
                 "the handle does not stand out from the track");
        // Both buttons are measured the same way: at least 8 pixels must stand out strongly from
        // the button's most frequent colour, so a button drawn without its arrow fails.
        for (const QStyle::SubControl button : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine}) {
            const QImage arrow = part(button);
            QVERIFY(!arrow.isNull());
            QVERIFY2(pixelsFarFrom(arrow, LegibilityCheck::dominantColour(arrow), 120) >= 8, "an arrow does not show");
        }
    }

    // The palette editor's "…" button of every colour row shows whole inside its cell.
    void paletteEditorButtonsWhole()
    {
        QList<ColorSystemEntry> steps;
        // The six steps cover 0 to 100 without gaps: the first ends at 16.67, where the second
        // begins. The hues run from 0 to 250 and so stay below the limit of 360.
        for (int i = 0; i < 6; ++i)
            steps.append({i * 100.0 / 6, (i + 1) * 100.0 / 6, QColor::fromHsv(i * 50, 200, 200), QStringLiteral("Stufe")});
        QString error;
        // The file is saved before the window and the editor are built. If saving fails, the
        // message it returned becomes the message of the test.
        QVERIFY2(saveSystemFile(QDir(symbolFarbSystemeFolder()).filePath(QStringLiteral("Sechs.json")),
                                QStringLiteral("Sechs"), QStringLiteral("color"), steps, {}, 100, &error),
                 qPrintable(error));
        const auto camera = constructMainWindow();
        // The editor is declared after the window and is therefore destroyed before it, while the
        // widget it was given still exists.
        PaletteEditor editor(camera->bildanalyseModulWidget());
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        auto *table = editor.findChild<QTableWidget *>(QStringLiteral("tableWidget_color"));
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 6);
        int seen = 0;
        for (int row = 0; row < table->rowCount(); ++row) {
            // This rectangle is in viewport coordinates. A row that is only partly in view is
            // skipped as well, since a button cut off by scrolling would say nothing about the
            // cell.
            const QRect cell = table->visualRect(table->model()->index(row, 2));
            if (!table->viewport()->rect().contains(cell))
                continue;  // scrolled out of view
            ++seen;
            auto *button = table->cellWidget(row, 2)->findChild<QPushButton *>();
            QVERIFY(button && button->isVisible());
            // The button sits inside the cell's widget, so its position is mapped to the viewport
            // before it can be compared with the cell.
            const QRect shown(button->mapTo(table->viewport(), QPoint(0, 0)), button->size());
            QVERIFY2(cell.contains(shown), qPrintable(QStringLiteral("row %1: button %2,%3 %4x%5 in cell %6,%7 %8x%9")
                                                          .arg(row).arg(shown.x()).arg(shown.y()).arg(shown.width())
                                                          .arg(shown.height()).arg(cell.x()).arg(cell.y())
                                                          .arg(cell.width()).arg(cell.height())));
            // A button squeezed to fit would still lie inside its cell. Comparing it with its
            // minimum size hint catches that case.
            const QSize needed = button->minimumSizeHint();
            QVERIFY2(button->width() >= needed.width() && button->height() >= needed.height(),
                     qPrintable(QStringLiteral("row %1: %2x%3, needs %4x%5").arg(row).arg(button->width())
                                    .arg(button->height()).arg(needed.width()).arg(needed.height())));
        }
        // Skipped rows must not let the test pass unseen, so at least three of the six have to be
        // fully in view.
        QVERIFY(seen >= 3);
    }

    // The level legend of the configuration tab shows every level's name with its words whole,
    // at the screen's full size and at the window's default size, with nine levels.
    void levelLegendWordsWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        // An empty size stands for the size the window was built with.
        QTest::newRow("Vorgabegröße") << QSize();
    }

    void levelLegendWordsWhole()
    {
        QFETCH(QSize, size);
        const auto camera = windowOnAnalysisTab(&Ui_Camera::tab_Konfiguration);
        camera->show();
        camera->setWindowState(Qt::WindowNoState);
        camera->setGeometry(QRect(QPoint(0, 0), size.isEmpty() ? camera->size() : size));
        QVERIFY(QTest::qWaitForWindowExposed(camera.get()));
        SingleEbeneStruct system;
        system.name = QStringLiteral("Neun");
        // The names include one long single word and one of two words, so the labels are tried
        // both on width and on wrapping.
        for (const char *name : {"körperlich", "emotional", "mental", "spirituell", "seelisch", "genetisch",
                                 "morphogenetisch", "karmisch", "Physischer Körper"})
            system.ebenen.append({QString::fromUtf8(name), QStringLiteral("#3f08ad")});
        camera->legendeErzeugen(system);
        QWidget *legend = camera->form()->widget_legendResult;
        // Waits until the legend holds exactly nine labels, one for each level.
        QTRY_COMPARE(legend->findChildren<QLabel *>().size(), 9);
        QCoreApplication::processEvents();
        const QList<QLabel *> labels = legend->findChildren<QLabel *>();
        // Labels and levels are matched by index, so the labels must be found in the order of the
        // levels; the comparison of the texts confirms it.
        for (int i = 0; i < labels.size(); ++i) {
            QLabel *label = labels.at(i);
            const QString name = system.ebenen.at(i).first;
            QCOMPARE(label->text(), name);
            QVERIFY(label->isVisible());
            // A label's geometry is relative to its parent, so this comparison holds for labels
            // that are direct children of the legend.
            QVERIFY2(legend->rect().contains(label->geometry()), qPrintable(name + QStringLiteral(" outside the legend")));
            const QFontMetrics metrics(label->font());
            // A name may wrap between its words but not within one. "Physischer Körper" may take
            // two lines, so each word by itself has to fit the label's width.
            for (const QString &word : name.split(QLatin1Char(' ')))
                QVERIFY2(metrics.horizontalAdvance(word) <= label->contentsRect().width(),
                         qPrintable(QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                                        .arg(name, word).arg(metrics.horizontalAdvance(word))
                                        .arg(label->contentsRect().width())));
            // With wrapping, the height a name needs depends on the width its label was given. A
            // label lower than that would lose a line.
            QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(name + QStringLiteral(" cut")));
            // Starting at i + 1 compares each pair once, 36 pairs for nine labels.
            for (int j = i + 1; j < labels.size(); ++j)
                QVERIFY(!label->geometry().intersects(labels.at(j)->geometry()));
        }
    }

    // The calendar that a date field of the sending window opens shows its last week whole.
    void calendarPopupRowsWhole()
    {
        const auto camera = constructMainWindow();
        camera->show();
        QVERIFY(QTest::qWaitForWindowExposed(camera.get()));
        camera->form()->toolButton_Projektion->click();
        Ui_Senden *form = camera->sendenWidget()->form();
        form->tabWidget_Senden->setCurrentWidget(form->tab_configuration);
        form->toolButton_immediate->click();
        // A click toggles the box, so it is clicked only when it is not ticked yet.
        if (!form->checkBox_later->isChecked())
            form->checkBox_later->click();
        QDateTimeEdit *edit = form->dateTimeEdit;
        QTRY_VERIFY(edit->isVisible() && edit->isEnabled());
        // The button that opens the calendar is at the right edge of the field, so the click lands
        // 8 pixels in from that edge, at half height.
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 8, edit->height() / 2));
        QCalendarWidget *calendar = edit->calendarWidget();
        QTRY_VERIFY(calendar->isVisible());
        QCoreApplication::processEvents();
        auto *view = calendar->findChild<QTableView *>();
        QVERIFY(view);
        const int last = view->model()->rowCount() - 1;
        // The lower edge is worked out anew on each attempt, because the calendar may still be
        // laying itself out. A last row that starts at 180 and is 30 high ends at 210, and the
        // viewport must be at least that high.
        const auto bottom = [view, last] { return view->rowViewportPosition(last) + view->rowHeight(last); };
        QTRY_VERIFY2(bottom() <= view->viewport()->height(),
                     qPrintable(QStringLiteral("the last week ends at %1, the calendar shows %2")
                                    .arg(bottom()).arg(view->viewport()->height())));
        // The week rows may fit their own view while the popup around it is too small, so the view
        // must also lie wholly within the popup window.
        QVERIFY(calendar->window()->rect().contains(QRect(view->mapTo(calendar->window(), QPoint(0, 0)), view->size())));
        // The popup is a window of its own and is closed before the main window goes at the end of
        // the test.
        calendar->window()->close();
    }
};

QIVO_TEST_MAIN(TestLegibility)
#include "tst_legibility.moc"
