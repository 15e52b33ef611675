// The result table builds the items, cell widgets and entry picture of a row when the row comes
// into view, styled by the table, from widgets made while the run reads its databases or once
// the table has been shown; the tool bar's check box still reaches every row.
#include "../databases/ProFixture.h"
#include "FifoProbe.h"
#include "MainWindowFixture.h"
#include "TableRows.h"
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "app/core/GlobalValues.h"
#include "mainwindow/Camera.h"
#include "mainwindow/CameraForm.h"
#include "widgets/RangeSlider.h"

#include <QAccessible>
#include <QCheckBox>
#include <QHeaderView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QProgressBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

// 40 entries, each with a red picture.
void writeDatabase(const QString &path)
{
    ProFixture::Db db(path);
    QVERIFY(db.exec(QString::fromLatin1(ProFixture::kCompleteTable).arg(QStringLiteral("table1"))));
    QVERIFY(db.exec(QStringLiteral("BEGIN")));
    QVERIFY(db.exec(QStringLiteral("INSERT INTO table1 (column1, column2) VALUES ('DB_Name', 'Info')")));
    const QByteArray picture = ProFixture::encoded(ProFixture::filledImage(60, 60, Qt::red), "PNG");
    for (int i = 0; i < 40; ++i)
        QVERIFY(db.exec(QStringLiteral("INSERT INTO table1 (column1, column2, bilder) VALUES (?, ?, ?)"),
                        {QStringLiteral("Eintrag %1").arg(i), QStringLiteral("Beschreibung %1").arg(i), picture}));
    QVERIFY(db.exec(QStringLiteral("COMMIT")));
}

// 40 entries whose texts, like the database's description, look like markup.
void writeDatabaseOfTexts(const QString &path, const QString &text)
{
    ProFixture::Db db(path);
    QVERIFY(db.exec(QString::fromLatin1(ProFixture::kCompleteTable).arg(QStringLiteral("table1"))));
    QVERIFY(db.exec(QStringLiteral("BEGIN")));
    QVERIFY(db.exec(QStringLiteral("INSERT INTO table1 (column1, column2) VALUES ('DB_Name', ?)"), {text}));
    for (int i = 0; i < 40; ++i)
        QVERIFY(db.exec(QStringLiteral("INSERT INTO table1 (column1, column2) VALUES (?, ?)"),
                        {text + QString::number(i), text}));
    QVERIFY(db.exec(QStringLiteral("COMMIT")));
}

bool rowsInViewAreBuilt(const QTableWidget *table)
{
    const QList<int> rows = rowsInView(table);
    return !rows.isEmpty() && std::all_of(rows.cbegin(), rows.cend(), [table](int row) {
        return table->item(row, 9) && table->cellWidget(row, 0) && table->cellWidget(row, 4) && table->cellWidget(row, 5)
            && table->cellWidget(row, 6) && table->cellWidget(row, 15) && table->cellWidget(row, 16);
    });
}

// The colour in the middle of a row's picture cell.
QColor pictureColour(const QTableWidget *table, int row)
{
    const QLabel *label = table->cellWidget(row, 4)->findChild<QLabel *>();
    const QImage image = label->pixmap().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Row widgets made ahead that no row has taken: hidden text cells in the viewport.
int spareRowWidgets(const QTableWidget *table)
{
    int spare = 0;
    for (const QScrollArea *cell : table->viewport()->findChildren<QScrollArea *>(QStringLiteral("rowTextCell"),
                                                                                    Qt::FindDirectChildrenOnly))
        spare += cell->isHidden() ? 1 : 0;
    return spare;
}

// What the viewport shows over the tick box of the top row in view besides that box's own cell.
QStringList widgetsOverFirstTickBox(const QTableWidget *table)
{
    const int row = table->rowAt(0);
    const QWidget *own = table->cellWidget(row, 0);
    const QRect box = table->visualRect(table->model()->index(row, 0));
    QStringList over;
    for (const QWidget *child : table->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child != own && child->isVisible() && child->geometry().intersects(box))
            over << child->objectName();
    }
    return over;
}

// The bounding boxes of a grabbed bar's chunk (pixels of `chunk` colour) and of its number (the
// other pixels that are not see-through).
std::pair<QRect, QRect> chunkAndNumber(const QImage &image, const QColor &chunk)
{
    QRect filled;
    QRect number;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() == 0)
                continue;
            const int distance = std::abs(pixel.red() - chunk.red()) + std::abs(pixel.green() - chunk.green())
                                 + std::abs(pixel.blue() - chunk.blue());
            (distance < 30 ? filled : number) |= QRect(x, y, 1, 1);
        }
    }
    return {filled, number};
}

// Everything in a built row's widgets that belongs to its entry.
void verifyRowShowsItsEntry(const QTableWidget *table, int row, int intensityMaximum, bool plusMinus)
{
    const DatenbankForm &entry = GlobalValues::currentResultList().at(row);
    QCOMPARE(table->item(row, 9)->text(), QString::number(row));
    QCOMPARE(table->item(row, 7)->text(), entry.intensity > 0 ? QString::number(entry.intensity) : QString());
    QCOMPARE(table->item(row, 11)->text(), entry.datenbankName);
    QCOMPARE(table->item(row, 12)->text(), entry.beschreibung);
    QCOMPARE(table->item(row, 13)->text(), entry.sendeText);
    QCOMPARE(table->item(row, 14)->text(), entry.fokus);
    const auto *picture = table->cellWidget(row, 4)->findChild<QPushButton *>(QStringLiteral("rowPictureButton"));
    QVERIFY(picture);
    QCOMPARE(picture->property("rowIndex").toInt(), row);
    QCOMPARE(pictureColour(table, row), QColor(Qt::red));
    const auto *text = qobject_cast<QScrollArea *>(table->cellWidget(row, 5));
    QVERIFY(text);
    QCOMPARE(qobject_cast<QLabel *>(text->widget())->text(), entry.text);
    for (int column : {15, 16}) {
        const auto *button = table->cellWidget(row, column)->findChild<QPushButton *>();
        QCOMPARE(button->property("resultListIndex").toInt(), row);
        QCOMPARE(button->property("datenbankEintrag").toString(), entry.text);
    }
    const QWidget *intensity = table->cellWidget(row, 6);
    const auto *positive = intensity->findChild<QProgressBar *>(QStringLiteral("positiveIntensity"));
    const auto *negative = intensity->findChild<QProgressBar *>(QStringLiteral("negativeIntensity"));
    QVERIFY(positive);
    QCOMPARE(negative != nullptr, plusMinus);
    QCOMPARE(positive->maximum(), intensityMaximum);
    const QProgressBar *shown = entry.intensity < 0 ? negative : positive;
    QVERIFY(shown);
    QVERIFY(shown->isTextVisible());
    QCOMPARE(shown->format(), QString::number(entry.intensity));
    QCOMPARE(shown->value(), qMin(std::abs(entry.intensity), intensityMaximum));
    if (const QProgressBar *other = shown == positive ? negative : positive) {
        QCOMPARE(other->value(), 0);
        QVERIFY(!other->isTextVisible());
    }
}

// A main window with a client and the 40-entry database ticked, set for 20 results.
std::unique_ptr<Camera> windowWithTwentyResults()
{
    writeDatabase(AppPaths::ensureFolder(AppPaths::Folder::Databases) + QStringLiteral("/Rot.pro"));
    auto camera = constructMainWindow();
    KlientStruct client;
    client.nummer = 3;
    client.nachname = QStringLiteral("Muster");
    client.vorname = QStringLiteral("Erika");
    chooseClient(camera.get(), client);
    const QList<QTreeWidgetItem *> items = camera->form()->treeWidget->findItems(
        QStringLiteral("Rot.pro"), Qt::MatchExactly | Qt::MatchRecursive);
    if (items.size() != 1)
        return nullptr;
    items.first()->setCheckState(0, Qt::Checked);
    camera->resultRangeSliderWidget()->SetUpperValue(20);
    camera->resultRangeSliderWidget()->SetLowerValue(20);
    return camera;
}

} // namespace

class TestResultRows : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestHome::reset(); }

    // Entry texts, a database's description and a client's name that look like markup (a
    // picture naming a FIFO outside the data folder) are shown as they are; nothing outside
    // the data folder is opened.
    void textsThatLookLikeMarkup_data()
    {
        QTest::addColumn<QString>("pattern"); // %1: the FIFO's path
        QTest::newRow("picture by path") << QStringLiteral("<img src=\"%1\">");
        QTest::newRow("picture by file address") << QStringLiteral("<img src=\"file://%1\">");
        QTest::newRow("nested tables") << QStringLiteral("<table><tr><td>").repeated(24)
                                               + QStringLiteral("<img src=\"%1\">")
                                               + QStringLiteral("</td></tr></table>").repeated(24);
        QTest::newRow("device") << QStringLiteral("<img src=\"/dev/zero\">");
    }
    void textsThatLookLikeMarkup()
    {
        QFETCH(QString, pattern);
        QTemporaryDir outside;
        QVERIFY(outside.isValid());
        FifoProbe probe(outside.filePath(QStringLiteral("probe.fifo")));
        QVERIFY(probe.isValid());
        const QString text = pattern.arg(probe.path());
        const QString database = AppPaths::ensureFolder(AppPaths::Folder::Databases) + QStringLiteral("/Markup.pro");
        writeDatabaseOfTexts(database, text);

        auto camera = constructMainWindow();
        KlientStruct client;
        client.nummer = 3;
        client.nachname = text;
        client.vorname = QStringLiteral("Erika");
        chooseClient(camera.get(), client);
        Ui_Camera *form = camera->form();
        for (QLabel *label : std::initializer_list<QLabel *>{form->label_textKlientSideBarLeft, form->label_clientDataConfiguration}) {
            QCOMPARE(label->textFormat(), Qt::PlainText);
            // The sidebar shortens a long line; its tool tip then holds the whole text.
            QVERIFY(label->text().startsWith(text)
                    || (label->toolTip().contains(QStringLiteral("Erika")) && !label->toolTip().contains(QStringLiteral("<img"))
                        && !label->toolTip().contains(QStringLiteral("<table"))));
            label->sizeHint();
        }

        camera->showDatabaseBeschreibungInMainWindow(database);
        QCOMPARE(form->textEdit_beschreibungDB->toPlainText(), text);
        form->textEdit_beschreibungDB->document()->size();

        const QList<QTreeWidgetItem *> items = form->treeWidget->findItems(
            QStringLiteral("Markup.pro"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(items.size(), 1);
        items.first()->setCheckState(0, Qt::Checked);
        camera->resultRangeSliderWidget()->SetUpperValue(5);
        camera->resultRangeSliderWidget()->SetLowerValue(5);
        camera->navigateToAnalysis(AnalysisForm::Radionic, AnalysisStep::Configuration);
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(camera->processMatrix(0, picture));
        QTableWidget *table = form->tableWidgetResult;
        form->tabWidget_analyseBereich->setCurrentIndex(camera->tabIndexForAnalysisStep(AnalysisStep::Results));
        QTRY_VERIFY_WITH_TIMEOUT(rowsInViewAreBuilt(table), 120000);
        for (int row : rowsInView(table)) {
            auto *label = table->cellWidget(row, 5)->findChild<QLabel *>(QStringLiteral("rowTextLabel"));
            QVERIFY(label);
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QVERIFY(label->text().startsWith(text));
            label->sizeHint();
        }
        QVERIFY(!probe.wasOpened());
    }

    void rowsAreBuiltWhenTheyComeIntoView()
    {
        const auto camera = windowWithTwentyResults();
        QVERIFY(camera);
        Ui_Camera *form = camera->form();

        // A run from the configuration tab, then the result tab, as a capture shows it.
        camera->navigateToAnalysis(AnalysisForm::Radionic, AnalysisStep::Configuration);
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(camera->processMatrix(0, picture));
        QCOMPARE(GlobalValues::currentResultList().size(), 20);
        QTableWidget *table = form->tableWidgetResult;
        form->tabWidget_analyseBereich->setCurrentIndex(camera->tabIndexForAnalysisStep(AnalysisStep::Results));
        QVERIFY(table->isVisible());
        QVERIFY(rowsInView(table).size() < 20);  // the fixture needs rows out of view

        // The rows in view, at the bottom and then at the top, have their widgets and pictures.
        QTRY_VERIFY_WITH_TIMEOUT(rowsInViewAreBuilt(table), 120000);
        QCOMPARE(rowsInView(table).last(), 19);
        // Widgets made ahead while the run reads aside (one each turn of its wait, so a short
        // run may leave none) wait unseen.
        QVERIFY2(widgetsOverFirstTickBox(table).isEmpty(), qPrintable(widgetsOverFirstTickBox(table).join(u',')));
        // The window's first intensity mode: up to 100, without minus.
        for (int row : rowsInView(table))
            verifyRowShowsItsEntry(table, row, 100, false);
        table->scrollToTop();
        QTRY_VERIFY_WITH_TIMEOUT(rowsInViewAreBuilt(table), 120000);
        QCOMPARE(rowsInView(table).first(), 0);
        for (int row : rowsInView(table))
            verifyRowShowsItsEntry(table, row, 100, false);
        QVERIFY2(widgetsOverFirstTickBox(table).isEmpty(), qPrintable(widgetsOverFirstTickBox(table).join(u',')));

        // A second run from the configuration tab in another intensity mode, the table's size
        // known: the widgets made ahead for it while the table is hidden stay unseen until rows
        // take them.
        const int results = form->tabWidget_analyseBereich->currentIndex();
        form->tabWidget_analyseBereich->setCurrentIndex(camera->tabIndexForAnalysisStep(AnalysisStep::Configuration));
        QVERIFY(!table->isVisible());
        form->comboBox_IntesityMode->setCurrentIndex(form->comboBox_IntesityMode->findData(10));
        picture.fill(Qt::darkMagenta);
        QVERIFY(camera->processMatrix(0, picture));
        form->tabWidget_analyseBereich->setCurrentIndex(results);
        QTRY_VERIFY_WITH_TIMEOUT(rowsInViewAreBuilt(table), 120000);
        QVERIFY2(widgetsOverFirstTickBox(table).isEmpty(), qPrintable(widgetsOverFirstTickBox(table).join(u',')));
        table->scrollToTop();
        QTRY_VERIFY_WITH_TIMEOUT(rowsInViewAreBuilt(table), 120000);

        // The cells take their look from the table's sheet: the bar of the strongest row is
        // filled in the bar colour, not in the style's own.
        auto *bar = table->cellWidget(0, 6)->findChild<QProgressBar *>(QStringLiteral("positiveIntensity"));
        QVERIFY(bar);
        QVERIFY(bar->value() > bar->maximum() / 10);
        const QImage barImage = bar->grab().toImage();
        QCOMPARE(barImage.pixelColor(1, barImage.height() / 2), QColor(0x19, 0x82, 0xc4));

        // Marking all rows marks those never shown too.
        form->checkBox->setChecked(true);
        for (int row = 0; row < 20; ++row) {
            QCOMPARE(table->item(row, 11)->text(), QStringLiteral("Rot.pro"));
            QVERIFY(table->cellWidget(row, 0));
            QVERIFY(table->cellWidget(row, 0)->findChild<QCheckBox *>()->isChecked());
        }
    }

    // The widgets made during a run's merge are filled for the row that takes them, in every
    // intensity mode; those made under another mode are not taken.
    void rowsFillTheWidgetsMadeDuringTheRun()
    {
        const auto camera = windowWithTwentyResults();
        QVERIFY(camera);
        Ui_Camera *form = camera->form();
        QTableWidget *table = form->tableWidgetResult;
        camera->navigateToAnalysis(AnalysisForm::Radionic, AnalysisStep::Results);
        QVERIFY(table->isVisible());
        QCOMPARE(spareRowWidgets(table), 0);

        const struct
        {
            int data;
            int maximum;
            bool plusMinus;
        } modes[] = {{10, 10, true}, {101, 100, false}, {100, 100, true}, {11, 10, false}, {10, 10, true}};
        QImage picture(40, 40, QImage::Format_RGB32);
        for (const auto &mode : modes) {
            const int index = form->comboBox_IntesityMode->findData(mode.data);
            QVERIFY(index >= 0);
            form->comboBox_IntesityMode->setCurrentIndex(index);
            picture.fill(QColor::fromHsv(mode.data * 3 % 360, 200, 150));
            QVERIFY(camera->processMatrix(0, picture));
            QCOMPARE(GlobalValues::currentResultList().size(), 20);
            QTRY_VERIFY_WITH_TIMEOUT(rowsInViewAreBuilt(table) && rowsInView(table).last() == 19, 120000);
            const QList<int> rows = rowsInView(table);
            QVERIFY(rows.size() < 20);
            QVERIFY2(spareRowWidgets(table) > 0, "each run should leave a row's widgets to spare");
            // Once the table is painted, the widgets of the next run's rows are made.
            QTRY_VERIFY_WITH_TIMEOUT(spareRowWidgets(table) >= rows.size(), 120000);
            for (int row : rows)
                verifyRowShowsItsEntry(table, row, mode.maximum, mode.plusMinus);
        }
        table->scrollToTop();
        QTRY_VERIFY_WITH_TIMEOUT(rowsInViewAreBuilt(table), 120000);
        for (int row : rowsInView(table))
            verifyRowShowsItsEntry(table, row, 10, true);
        QVERIFY2(widgetsOverFirstTickBox(table).isEmpty(), qPrintable(widgetsOverFirstTickBox(table).join(u',')));
    }

    // A screen reader walking the table reads each "Ergebnis" cell as its entry, also after the
    // list has been sorted anew and for rows scrolled into view later.
    void resultCellsReadTheirEntry()
    {
        const auto camera = windowWithTwentyResults();
        QVERIFY(camera);
        Ui_Camera *form = camera->form();
        QTableWidget *table = form->tableWidgetResult;
        camera->navigateToAnalysis(AnalysisForm::Radionic, AnalysisStep::Results);
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(camera->processMatrix(0, picture));
        QTRY_VERIFY_WITH_TIMEOUT(rowsInViewAreBuilt(table), 120000);
        const auto readsItsEntry = [&] {
            // The offscreen platform runs no accessibility bridge, so the table does not tell its
            // interface of the rows it replaced: the reader reads the table afresh each time.
            if (QAccessibleInterface *old = QAccessible::queryAccessibleInterface(table))
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
            QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(table);
            QVERIFY(reader && reader->tableInterface());
            for (int row : rowsInView(table)) {
                QAccessibleInterface *cell = reader->tableInterface()->cellAt(row, 5);
                QVERIFY2(cell, qPrintable(QStringLiteral("row %1").arg(row)));
                QCOMPARE(cell->text(QAccessible::Name), GlobalValues::currentResultList().at(row).text);
                QVERIFY(!cell->text(QAccessible::Name).isEmpty());
            }
        };
        readsItsEntry();
        // "Ergebnis" sorts the list by its texts; the table is built anew from it.
        emit table->horizontalHeader()->sectionClicked(5);
        QTRY_VERIFY_WITH_TIMEOUT(rowsInViewAreBuilt(table), 120000);
        readsItsEntry();
        table->scrollToTop();
        QTRY_VERIFY_WITH_TIMEOUT(rowsInViewAreBuilt(table), 120000);
        QCOMPARE(rowsInView(table).first(), 0);
        readsItsEntry();
    }

    // An entry's name in a column narrower than the name wraps to the cell's width: nothing of
    // it is pushed sideways out of the cell, where no scroll bar brings it back.
    void entryNameWrapsInANarrowCell()
    {
        const auto camera = windowWithTwentyResults();
        QVERIFY(camera);
        Ui_Camera *form = camera->form();
        camera->navigateToAnalysis(AnalysisForm::Radionic, AnalysisStep::Configuration);
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(camera->processMatrix(0, picture));
        QTableWidget *table = form->tableWidgetResult;
        form->tabWidget_analyseBereich->setCurrentIndex(camera->tabIndexForAnalysisStep(AnalysisStep::Results));
        QTRY_VERIFY_WITH_TIMEOUT(rowsInViewAreBuilt(table), 120000);
        const int row = rowsInView(table).first();
        auto *cell = qobject_cast<QScrollArea *>(table->cellWidget(row, 5));
        QVERIFY(cell);
        auto *label = cell->findChild<QLabel *>(QStringLiteral("rowTextLabel"));
        QVERIFY(label);
        const int name = label->fontMetrics().horizontalAdvance(label->text());
        cell->resize(name * 3 / 4, cell->height());
        QTRY_COMPARE(label->width(), cell->viewport()->width());
        QCOMPARE(cell->horizontalScrollBar()->maximum(), 0);
        QVERIFY(label->heightForWidth(label->width()) > label->fontMetrics().lineSpacing());
    }

    // A bar filled up to its end leaves its number free, on either side of zero.
    void barsLeaveTheirNumberFree_data()
    {
        QTest::addColumn<int>("intensity");
        QTest::newRow("94") << 94;
        QTest::newRow("95") << 95;
        QTest::newRow("full") << 100;
        QTest::newRow("minus 95") << -95;
        QTest::newRow("minus full") << -100;
    }

    void barsLeaveTheirNumberFree()
    {
        QFETCH(int, intensity);
        const auto camera = constructMainWindow();
        QComboBox *mode = camera->form()->comboBox_IntesityMode;
        mode->setCurrentIndex(mode->findData(100));  // -100 to 100
        QWidget holder;
        holder.setStyleSheet(Camera::rowCellStyleSheet());
        QWidget *cell = camera->createProgressIntensityPlusMinus(intensity);
        cell->setParent(&holder);
        cell->setGeometry(0, 0, 220, 70);
        holder.resize(220, 70);
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        auto *bar = cell->findChild<QProgressBar *>(intensity < 0 ? QStringLiteral("negativeIntensity")
                                                                         : QStringLiteral("positiveIntensity"));
        QVERIFY(bar);
        QCOMPARE(bar->format(), QString::number(intensity));
        const auto [filled, number] =
            chunkAndNumber(bar->grab().toImage(), intensity < 0 ? QColor(0xec, 0x91, 0x92) : QColor(0x19, 0x82, 0xc4));
        QVERIFY(filled.width() > bar->width() / 3);
        QVERIFY(!number.isEmpty());
        QVERIFY2(!filled.intersects(number), qPrintable(QStringLiteral("bar %1,%2 %3x%4, number %5,%6 %7x%8")
                                                            .arg(filled.x()).arg(filled.y()).arg(filled.width())
                                                            .arg(filled.height()).arg(number.x()).arg(number.y())
                                                            .arg(number.width()).arg(number.height())));
    }
};

QIVO_TEST_MAIN(TestResultRows)
#include "tst_resultrows.moc"
