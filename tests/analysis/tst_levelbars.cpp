// The level split of a result row: the bar in the level column, the legend of the
// configuration tab with its colours and line breaks, and the pie chart of a row.
#include "DialogAnswerer.h"
#include "MainWindowFixture.h"
#include "TestMain.h"

#include "analysis/EbenenBarDelegate.h"
#include "analysis/core/LevelBarGeometry.h"
#include "app/core/GlobalValues.h"
#include "mainwindow/Camera.h"
#include "mainwindow/CameraForm.h"

#include <QLabel>
#include <QPainter>
#include <QTableWidget>

namespace {

// Three levels whose order matters: shares, segments and legend labels are matched to levels by
// position, so the first share belongs to the light "Luft", the second to the dark "Erde" and the
// third to "Feuer".
SingleEbeneStruct elements()
{
    SingleEbeneStruct system;
    system.name = QStringLiteral("Elemente");
    system.ebenen = {{QStringLiteral("Luft"), QStringLiteral("#d9ffff")},
                     {QStringLiteral("Erde"), QStringLiteral("#506732")},
                     {QStringLiteral("Feuer"), QStringLiteral("#ff0000")}};
    return system;
}

// The level cell of a one-row table painted by the delegate into a white picture.
QImage paintCell(const QList<int> &percentages, const SingleEbeneStruct &system, const QRect &cell)
{
    // Nine columns, because the level cell is column 8. The delegate finds its input on the item
    // itself: the percentages under Qt::UserRole, the level system under Qt::UserRole + 1.
    QTableWidget table(1, 9);
    auto *item = new QTableWidgetItem;
    item->setData(Qt::UserRole, QVariant::fromValue(percentages));
    item->setData(Qt::UserRole + 1, QVariant::fromValue(system));
    table.setItem(0, 8, item);
    EbenenBarDelegate delegate;
    QStyleOptionViewItem option;
    option.initFrom(table.viewport());
    option.rect = cell;
    // A fixed text colour keeps the painted picture independent of the palette that initFrom()
    // took from the viewport.
    option.palette.setColor(QPalette::Text, Qt::black);
    // right() and bottom() of a QRect are inclusive, so a margin of nine pixels stays beyond the
    // cell: QRect(5, 0, 111, 40) gives a picture of 125 by 49.
    QImage image(cell.right() + 10, cell.bottom() + 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    delegate.paint(&painter, option, table.model()->index(0, 8));
    return image;
}

} // namespace

// Works from the inside out: the bare geometry first, then the pixels the delegate paints from it,
// then the legend and the chart in a complete main window. init() resets the test home before each
// function and each data row, so no case sees the files of another.
class TestLevelBars : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestHome::reset(); }

    void segmentPositions()
    {
        const QRect bar(10, 0, 101, 10);
        // The bar covers x 10 to 110. The running totals 50, 80 and 100 % put the last pixels of
        // the segments at 60, 90 and 110, so the widths 51, 30 and 20 add up to 101 without gap or
        // overlap.
        QCOMPARE(LevelBarGeometry::segments(bar, {50, 30, 20}, 3),
                 (QList<QRect>{QRect(10, 0, 51, 10), QRect(61, 0, 30, 10), QRect(91, 0, 20, 10)}));
        QCOMPARE(LevelBarGeometry::segments(bar, {100}, 1), QList<QRect>{QRect(10, 0, 101, 10)});
        // A level of 0 % keeps a place of one pixel that the next segment covers.
        QCOMPARE(LevelBarGeometry::segments(bar, {0, 100}, 2), (QList<QRect>{QRect(10, 0, 1, 10), QRect(10, 0, 101, 10)}));
        // More shares than levels: as many segments as levels.
        QCOMPARE(LevelBarGeometry::segments(bar, {50, 30, 20}, 2).size(), 2);
        // Without a positive share there is nothing to divide, and the result is empty just as for
        // an empty list.
        QVERIFY(LevelBarGeometry::segments(bar, {0, -5}, 2).isEmpty());
        QVERIFY(LevelBarGeometry::segments(bar, {}, 2).isEmpty());
    }

    void barHeights_data()
    {
        QTest::addColumn<int>("cellHeight");
        QTest::addColumn<QRect>("bar");
        // The expected values fit half of what remains of the cell after 20 pixels, centred and
        // rounded down: 60 gives (60 - 20) / 2 = 20 at y 20, and 27 gives 3 at y 12.
        QTest::newRow("30 high") << 30 << QRect(10, 12, 101, 5);
        QTest::newRow("27 high") << 27 << QRect(10, 12, 101, 3);
        QTest::newRow("60 high") << 60 << QRect(10, 20, 101, 20);
    }
    void barHeights()
    {
        QFETCH(int, cellHeight);
        QFETCH(QRect, bar);
        // The cell starts at x 5 and is 111 wide; five pixels stay free on either side, which
        // leaves 101 from x 10.
        QCOMPARE(LevelBarGeometry::barRect(QRect(5, 0, 111, cellHeight)), bar);
    }

    void delegatePaintsTheSegments()
    {
        const QImage image = paintCell({50, 30, 20}, elements(), QRect(5, 0, 111, 40));
        const int y = 20;  // the middle row of the bar (15..24)
        const auto at = [&](int x) { return QColor(image.pixel(x, y)).name(); };
        QCOMPARE(at(12), QStringLiteral("#d9ffff"));
        // 60 and 61, like 90 and 91 below, are the neighbouring pixels at a segment border, so a
        // shift by a single pixel shows up here.
        QCOMPARE(at(60), QStringLiteral("#d9ffff"));
        QCOMPARE(at(61), QStringLiteral("#506732"));
        QCOMPARE(at(90), QStringLiteral("#506732"));
        QCOMPARE(at(91), QStringLiteral("#ff0000"));
        QCOMPARE(at(108), QStringLiteral("#ff0000"));
        // Outside the bar the cell stays as it was.
        QCOMPARE(QColor(image.pixel(60, 5)).name(), QStringLiteral("#ffffff"));

        EbenenBarDelegate delegate;
        QTableWidget table(1, 9);
        QStyleOptionViewItem option;
        QVERIFY(delegate.sizeHint(option, table.model()->index(0, 8)).height() >= 44);
    }

    void aRowWithoutLevelSystemSaysSo()
    {
        const QImage missing = paintCell({50, 50}, SingleEbeneStruct(), QRect(5, 0, 300, 40));
        // Black text, centred, and no level colour.
        int left = 1000, right = -1, dark = 0;
        // Finds the outermost dark columns of the text. The start values lie outside the picture
        // on the wrong side, so the first dark pixel replaces both.
        for (int y = 0; y < missing.height(); ++y) {
            for (int x = 0; x < missing.width(); ++x) {
                if (qGray(missing.pixel(x, y)) < 100) {
                    ++dark;
                    left = qMin(left, x);
                    right = qMax(right, x);
                }
            }
        }
        QVERIFY(dark > 30);
        // The cell is 300 wide from x 5, so its middle is 5 + 150 = 155. The tolerance allows for
        // glyphs that do not fill their advance evenly.
        QVERIFY(qAbs((left + right) / 2 - 155) < 8);

        QImage expected(missing.size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
            // paintCell() takes its font from a table, so the expected text needs a table's font
            // too. The inner block ends the painter before the pictures are compared.
            QTableWidget table;
            QPainter painter(&expected);
            painter.setFont(table.font());
            painter.setPen(Qt::black);
            // Eight pixels are kept free on both sides of the cell: 5 + 8 = 13 and 300 - 16 = 284.
            painter.drawText(QRect(13, 0, 284, 40), Qt::AlignCenter, QStringLiteral("Ebenensystem fehlt"));
        }
        QCOMPARE(missing, expected);

        // A row without percentages shows only its background.
        const QImage empty = paintCell({}, elements(), QRect(5, 0, 111, 40));
        QImage white(empty.size(), QImage::Format_RGB32);
        white.fill(Qt::white);
        QCOMPARE(empty, white);
    }

    void legendColours()
    {
        QCOMPARE(LevelBarGeometry::legendTextColour(QColor(QStringLiteral("#d9ffff"))), QColor(10, 10, 10));
        QCOMPARE(LevelBarGeometry::legendTextColour(QColor(QStringLiteral("#506732"))), QColor(230, 230, 230));
        // Whichever stands out more: light text on the red of "emotional" would reach only 2.9:1.
        QCOMPARE(LevelBarGeometry::legendTextColour(QColor(QStringLiteral("#f14942"))), QColor(10, 10, 10));
        QCOMPARE(LevelBarGeometry::legendTextColour(QColor(QStringLiteral("#3f08ad"))), QColor(230, 230, 230));
        QCOMPARE(LevelBarGeometry::legendStyleSheet(QStringLiteral("#506732")),
                 QStringLiteral("QLabel { background-color : #506732; color : #e6e6e6; border: 1px solid #506732; }"));

        const auto camera = constructMainWindow();
        camera->legendeErzeugen(elements());
        const QList<QLabel *> labels = camera->form()->widget_legendResult->findChildren<QLabel *>();
        QCOMPARE(labels.size(), 3);
        QCOMPARE(labels.at(0)->text(), QStringLiteral("Luft"));
        // "background-color : " contains the searched words as well, but the fill here is #d9ffff,
        // so only the text colour can match. QColor(10, 10, 10) is #0a0a0a, and 230 is e6.
        QVERIFY(labels.at(0)->styleSheet().contains(QStringLiteral("color : #0a0a0a")));
        QVERIFY(labels.at(1)->styleSheet().contains(QStringLiteral("color : #e6e6e6")));
        QCOMPARE(labels.at(0)->font().pointSize(), 8);

        // The same levels again keep their labels; another colour or name gives new ones.
        camera->legendeErzeugen(elements());
        // Compares the label pointers, not their texts: an unchanged system must leave the
        // existing widgets in place.
        QCOMPARE(camera->form()->widget_legendResult->findChildren<QLabel *>(), labels);
        SingleEbeneStruct changed = elements();
        changed.ebenen[1].second = QStringLiteral("#f0f0f0");
        camera->legendeErzeugen(changed);
        QList<QLabel *> rebuilt = camera->form()->widget_legendResult->findChildren<QLabel *>();
        // Counted without returning to the event loop, so the old labels must already be gone from
        // the widget; labels merely waiting for deletion would still be found and make six.
        QCOMPARE(rebuilt.size(), 3);
        QVERIFY(rebuilt.at(1)->styleSheet().contains(QStringLiteral("color : #0a0a0a")));
        changed.ebenen[2].first = QStringLiteral("Wasser");
        camera->legendeErzeugen(changed);
        rebuilt = camera->form()->widget_legendResult->findChildren<QLabel *>();
        QCOMPARE(rebuilt.size(), 3);
        QCOMPARE(rebuilt.at(2)->text(), QStringLiteral("Wasser"));
        camera->legendeErzeugen(elements());

        const QPixmap picture = camera->legendeErzeugenPixmap(elements());
        QVERIFY(!picture.isNull());
        QVERIFY(picture.width() > picture.height());
    }

    void pieChartOfARow()
    {
        const auto camera = constructMainWindow();
        QTableWidget *table = camera->form()->tableWidgetResult;
        table->setRowCount(2);
        camera->setEbenenItemInTable(table, 0, {60, 40}, elements());
        SingleEbeneStruct none;
        // This row has percentages but a system without levels, the case that must not open a
        // chart.
        camera->setEbenenItemInTable(table, 1, {60, 40}, none);
        QCOMPARE(table->item(0, 8)->toolTip(), QStringLiteral("Klicken für Kreisdiagramm"));

        QSize shown;
        DialogAnswerer dialogs;
        // Registered before the click, since the dialog is answered while the click is being
        // handled. The lambda writes into a local variable by reference, which is read right
        // after.
        dialogs.answer([&shown](QDialog *dialog) {
            shown = dialog->findChild<QLabel *>(QStringLiteral("ebenenPieChartPicture"))->pixmap().size();
            dialog->close();
        });
        // Empties the legend first, so the three labels found later can only come from the click.
        camera->legendeErzeugen(SingleEbeneStruct());
        emit table->cellClicked(0, 8);
        QCOMPARE(shown, QSize(800, 600));
        // Emitting cellClicked moves no selection by itself, unlike a real mouse click; the row is
        // current because the handler selects it.
        QCOMPARE(table->currentRow(), 0);
        // The legend now shows the row's level system.
        QCOMPARE(camera->form()->widget_legendResult->findChildren<QLabel *>().size(), 3);

        // Without a level system, or outside the table, no chart opens.
        camera->openEbenenPieChartFromTableCell(table, 1);
        camera->openEbenenPieChartFromTableCell(table, 5);
        camera->openEbenenPieChartFromTableCell(nullptr, 0);
        // The one title belongs to the click above; the three direct calls added none.
        QCOMPARE(dialogs.shownTitles().size(), 1);
    }
};

QIVO_TEST_MAIN(TestLevelBars)
#include "tst_levelbars.moc"
