// The dialog "Punkte automatisch platzieren": the point count, the tabs and their layout, the
// radionic request for the whole picture, grid and detected points taken over, a missing
// picture, and the first-use hint.
#include "TestMain.h"

#include "DialogAnswerer.h"
#include "ScriptedPrompts.h"

#include "app/core/AppPaths.h"
#include "imageanalysis/AutoPunktDialog.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// The dialog has to use this same key in the same ini file: firstUseHint() writes false under it
// and expects true once the box has been ticked, so a renamed key shows up there.
const char kHintKey[] = "Bildanalyse/AutoPunkteHintSuppressed";

// Writes through a short-lived QSettings object. Other QSettings objects on the same file in this
// process see the value at once, so a dialog built after this call already finds it.
void setHintSuppressed(bool suppressed)
{
    QSettings settings(AppPaths::settingsFilePath(), QSettings::IniFormat);
    settings.setValue(QLatin1String(kHintKey), suppressed);
}

// A key that was never written gives an invalid QVariant, which toBool() turns into false: the
// hint then counts as not suppressed.
bool hintSuppressed()
{
    return QSettings(AppPaths::settingsFilePath(), QSettings::IniFormat).value(QLatin1String(kHintKey)).toBool();
}

QImage filled(QSize size, QColor colour)
{
    // A new QImage has uninitialised pixels, so the fill is needed before a detection result can
    // be repeatable.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// 800 x 800 grey with the first 3001 blocks of 10 x 10 pixels (row by row) in pure red.
QImage redBlocks3001()
{
    QImage image = filled(QSize(800, 800), QColor(128, 128, 128));
    QPainter painter(&image);
    // 37 rows of 80 blocks are 2960; the 41 blocks of the next row bring the total to 3001. The
    // last of them covers x 400 to 409 and y 370 to 379, so its centre is (405, 375), which
    // detectedPoints_data() expects as the last point.
    painter.fillRect(QRect(0, 0, 800, 370), Qt::red);  // 37 rows of 80 blocks
    painter.fillRect(QRect(0, 370, 410, 10), Qt::red); // 41 blocks more
    return image;
}

// Finds a child at any depth by object name and type, and returns null if either differs. The
// object names of the dialog's widgets are therefore part of what these tests fix: renaming one in
// the dialog means renaming it here.
template<typename T>
T *part(const QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

// Builds the full status text of the radionic tab. It is compared as a whole, including the dash
// and the German quotation marks, so a change of wording in the dialog has to be made here as
// well.
QString pointHint(int count)
{
    return QStringLiteral("Es werden bis zu %1 Punkt(e) gesetzt – nach „Daten erheben“ im Bildquellen-Dialog.")
        .arg(count);
}

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot with the suffix _data fills
// the table for the slot of the same name, which then runs once per row, so both names have to
// change together.
class TestAutoPunktDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void pointCount_data();
    void pointCount();
    void tabsAndLayout();
    void wholePictureRequest();
    void gridPointsTakenOver_data();
    void gridPointsTakenOver();
    void detectedPoints_data();
    void detectedPoints();
    void withoutPicture();
    void firstUseHint();
};

// Qt Test calls this before each test function and each data row, so no row sees settings left by
// another. With the hint suppressed the dialog opens without a message box that would wait for an
// answer; firstUseHint() switches it on again for itself.
void TestAutoPunktDialog::init()
{
    TestHome::reset();
    setHintSuppressed(true);
}

void TestAutoPunktDialog::pointCount_data()
{
    // The two ends are treated differently: values below 1 are not raised to 1 but replaced by 12,
    // while values that are too large are cut to 999.
    QTest::addColumn<int>("defaultCount");
    QTest::addColumn<int>("shown");

    QTest::newRow("0 gives 12") << 0 << 12;
    QTest::newRow("negative gives 12") << -3 << 12;
    QTest::newRow("1 stays") << 1 << 1;
    QTest::newRow("40 stays") << 40 << 40;
    QTest::newRow("1500 gives 999") << 1500 << 999;
}

void TestAutoPunktDialog::pointCount()
{
    QFETCH(int, defaultCount);
    QFETCH(int, shown);

    // The dialog is not shown here, so the count has to be in the spin box as soon as the
    // constructor returns.
    AutoPunktDialog dialog(filled(QSize(200, 200), Qt::white), nullptr, defaultCount);
    QCOMPARE(part<QSpinBox>(&dialog, "spinBox_pointCount")->value(), shown);
}

void TestAutoPunktDialog::tabsAndLayout()
{
    AutoPunktDialog dialog(filled(QSize(1000, 1000), Qt::white), nullptr, 12);
    // isVisible() is false for a child as long as its window is hidden, so without show() the
    // visibility checks below would say nothing about the tabs.
    dialog.show();
    auto *tabs = part<QTabWidget>(&dialog, "tabWidget_autoPoints");
    auto *preview = part<QScrollArea>(&dialog, "scrollArea_preview");
    auto *refresh = part<QPushButton>(&dialog, "pushButton_updatePreview");
    auto *accept = part<QPushButton>(&dialog, "pushButton_acceptPoints");
    auto *status = part<QLabel>(&dialog, "label_status");
    auto *layout = qobject_cast<QBoxLayout *>(dialog.layout());
    // Checks the pointers together before the first one is used, since a missing widget would
    // otherwise end the run in a null access instead of a reported failure.
    QVERIFY(tabs && preview && refresh && accept && status && layout);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Punkte automatisch platzieren"));
    // The two blanks on either side belong to the tab text and are compared too.
    QCOMPARE(tabs->tabText(0), QStringLiteral("  Radionische Erkennung  "));
    QCOMPARE(tabs->tabText(1), QStringLiteral("  Raster  "));
    QCOMPARE(tabs->tabText(2), QStringLiteral("  Farben und Formen  "));

    // Start: radionic tab, region drawing chosen, nothing to take over, no preview area.
    QCOMPARE(tabs->currentIndex(), 0);
    QVERIFY(part<QRadioButton>(&dialog, "radioButton_drawRegion")->isChecked());
    // Waits with the event loop running, because the first status text need not be there directly
    // after show(). The later plain QCOMPARE after setValue(7) is stricter: on this tab the text
    // has to follow the count at once.
    QTRY_COMPARE(status->text(), pointHint(12));
    QVERIFY(!accept->isEnabled());
    QVERIFY(!preview->isVisible());
    QVERIFY(!refresh->isVisible());
    // While the preview area is hidden the tabs hold the only stretch of the two, so they take the
    // free height. The grid tab swaps the two values, and going back must swap them again.
    QCOMPARE(layout->stretch(layout->indexOf(tabs)), 1);
    QCOMPARE(layout->stretch(layout->indexOf(preview)), 0);
    part<QSpinBox>(&dialog, "spinBox_pointCount")->setValue(7);
    QCOMPARE(status->text(), pointHint(7));

    // The grid tab shows the preview area, which takes the stretch; the preview follows the
    // settings after the pause.
    tabs->setCurrentIndex(1);
    QVERIFY(preview->isVisible());
    QVERIFY(refresh->isVisible());
    QCOMPARE(layout->stretch(layout->indexOf(tabs)), 0);
    QCOMPARE(layout->stretch(layout->indexOf(preview)), 1);
    // 1000 pixels at the initial spacing of 100 give 10 columns and 10 rows, hence 100 points.
    QTRY_COMPARE(status->text(), QStringLiteral("100 Punkt(e) gefunden"));
    QVERIFY(accept->isEnabled());
    // With a spacing of 250 and no offset the positions are 0, 250, 500 and 750 on each axis, so 4
    // x 4 = 16 points.
    part<QSpinBox>(&dialog, "spinBox_gridSpacing")->setValue(250);
    QTRY_COMPARE(status->text(), QStringLiteral("16 Punkt(e) gefunden"));

    // A spacing of 5 limits both offsets to 4 and lowers a larger one.
    auto *offsetX = part<QSpinBox>(&dialog, "spinBox_gridOffsetX");
    auto *offsetY = part<QSpinBox>(&dialog, "spinBox_gridOffsetY");
    // The spin box limits 300 to the maximum it has at this moment. What counts is that the value
    // lies above 4 before the spacing drops, so that the lowering can be seen.
    offsetX->setValue(300);
    part<QSpinBox>(&dialog, "spinBox_gridSpacing")->setValue(5);
    // Compared without waiting: the limits have to change together with the spacing and not only
    // when the delayed preview runs. The maximum is the spacing minus one, here 5 - 1 = 4.
    QCOMPARE(offsetX->maximum(), 4);
    QCOMPARE(offsetY->maximum(), 4);
    QCOMPARE(offsetX->value(), 4);

    // Back on the radionic tab: no preview area, no points to take over.
    tabs->setCurrentIndex(0);
    QVERIFY(!preview->isVisible());
    QVERIFY(!refresh->isVisible());
    QCOMPARE(layout->stretch(layout->indexOf(tabs)), 1);
    // The 7 entered before the visit to the grid tab is still the count, so switching tabs does
    // not reset it.
    QTRY_COMPARE(status->text(), pointHint(7));
    QVERIFY(!accept->isEnabled());
    // The grid preview had found points before. They must be gone after the switch, or they could
    // be taken over from a tab that has none of its own.
    QVERIFY(dialog.foundPoints().isEmpty());
}

void TestAutoPunktDialog::wholePictureRequest()
{
    AutoPunktDialog dialog(filled(QSize(640, 480), Qt::white), nullptr, 25);
    // The spy has to exist before exec(), as it records only signals emitted after its creation.
    QSignalSpy requests(&dialog, &AutoPunktDialog::radionicPlacementRequested);
    bool viewHidden = false;
    DialogAnswerer answerer;
    // exec() blocks until the dialog closes, so the steps are registered first and run on the open
    // dialog. The result is carried out in viewHidden because a failing QVERIFY inside the lambda
    // would only leave the lambda.
    answerer.answer([&viewHidden](QDialog *shown) {
        part<QRadioButton>(shown, "radioButton_wholeImage")->click();
        viewHidden = !part<QGraphicsView>(shown, "graphicsView_radionic")->isVisible()
                     && !part<QPushButton>(shown, "pushButton_clearPolygon")->isEnabled();
        // If the button is not found, reject() still ends exec(), and the test then fails on the
        // number of requests instead of hanging.
        if (!DialogAnswerer::clickButtonIn(shown, QStringLiteral("Radionik: Kamera öffnen")))
            shown->reject();
    });

    // Rejected is the expected result of the successful path too, as a request hands over no
    // points. Only the spy tells it apart from a plain cancel.
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(viewHidden);
    QCOMPARE(requests.size(), 1);
    // An empty polygon together with true in the second argument stands for the whole picture; the
    // third argument is the point count given to the constructor.
    QVERIFY(requests.at(0).at(0).value<QPolygonF>().isEmpty());
    QCOMPARE(requests.at(0).at(1).toBool(), true);
    QCOMPARE(requests.at(0).at(2).toInt(), 25);
    QVERIFY(dialog.acceptedPoints().isEmpty());
}

void TestAutoPunktDialog::gridPointsTakenOver_data()
{
    QTest::addColumn<int>("offsetX");
    QTest::addColumn<int>("offsetY");
    QTest::addColumn<int>("spacingAfterPreview");
    QTest::addColumn<QPointF>("first");
    QTest::addColumn<QPointF>("last");

    // Offsets larger than the spacing wrap around: with 150 at a spacing of 100 the first column
    // is at 150 - 100 = 50 and the last at 950. That is 10 columns again, so the rows share the
    // count of 100.
    QTest::newRow("1000 x 1000 at 100") << 0 << 0 << 0 << QPointF(0, 0) << QPointF(900, 900);
    // The offsets keep their first maximum of 499 until the spacing changes.
    QTest::newRow("offsets 150 and 30") << 150 << 30 << 0 << QPointF(50, 30) << QPointF(950, 930);
    // A spacing of 200 would give 5 x 5 = 25 points, so the expected 100 shows that the points of
    // the last preview are handed over.
    QTest::newRow("a change not yet previewed is not taken")
        << 0 << 0 << 200 << QPointF(0, 0) << QPointF(900, 900);
}

void TestAutoPunktDialog::gridPointsTakenOver()
{
    QFETCH(int, offsetX);
    QFETCH(int, offsetY);
    QFETCH(int, spacingAfterPreview);
    QFETCH(QPointF, first);
    QFETCH(QPointF, last);

    AutoPunktDialog dialog(filled(QSize(1000, 1000), Qt::white), nullptr, 12);
    QSignalSpy requests(&dialog, &AutoPunktDialog::radionicPlacementRequested);
    DialogAnswerer answerer;
    answerer.answer([&](QDialog *shown) {
        part<QTabWidget>(shown, "tabWidget_autoPoints")->setCurrentIndex(1);
        part<QSpinBox>(shown, "spinBox_gridOffsetX")->setValue(offsetX);
        part<QSpinBox>(shown, "spinBox_gridOffsetY")->setValue(offsetY);
        // Fixes the points for the offsets just set, without waiting for the delayed update. The
        // order matters: the spacing change below has to come after this click to count as not
        // previewed.
        DialogAnswerer::clickButtonIn(shown, QStringLiteral("Vorschau aktualisieren"));
        if (spacingAfterPreview > 0)
            part<QSpinBox>(shown, "spinBox_gridSpacing")->setValue(spacingAfterPreview);
        if (!DialogAnswerer::clickButtonIn(shown, QStringLiteral("Als Punkte übernehmen")))
            shown->reject();
    });

    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.acceptedPoints().size(), 100);
    QCOMPARE(dialog.acceptedPoints().first(), first);
    QCOMPARE(dialog.acceptedPoints().last(), last);
    // Taking over grid points must not start a radionic request as well.
    QCOMPARE(requests.size(), 0);
}

void TestAutoPunktDialog::detectedPoints_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<int>("minDistance");
    QTest::addColumn<int>("count");
    QTest::addColumn<QPointF>("first");
    QTest::addColumn<QPointF>("last");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("colour");

    // The two empty points are placeholders; detectedPoints() returns before comparing them when
    // the count is 0.
    QTest::newRow("uniform grey: none") << filled(QSize(400, 400), QColor(128, 128, 128)) << "color" << 80 << 30
                                        << 0 << QPointF() << QPointF()
                                        << "Keine Punkte gefunden – Empfindlichkeit erhöhen oder Blockgröße verringern"
                                        << "#d73a49";
    // Examined at width 800: blocks of 40 detection pixels, centres at 80k + 40 source pixels.
    QTest::newRow("1600 pixels wide") << filled(QSize(1600, 800), Qt::red) << "saturation" << 80 << 30 << 200
                                      << QPointF(40, 40) << QPointF(1560, 760) << "200 Punkt(e) gefunden"
                                      << "#0969da";
    // The minimum distance of 5 is below the 10 pixels between neighbouring centres, and all 3001
    // red blocks are expected as points. The long list is kept in full; only the status text and
    // its colour change.
    QTest::newRow("3001 points") << redBlocks3001() << "saturation" << 10 << 5 << 3001 << QPointF(5, 5)
                                 << QPointF(405, 375)
                                 << "3001 Punkte gefunden – viele Punkte, ggf. Empfindlichkeit verringern"
                                 << "#bf8700";
}

void TestAutoPunktDialog::detectedPoints()
{
    QFETCH(QImage, picture);
    QFETCH(QString, method);
    QFETCH(int, blockSize);
    QFETCH(int, minDistance);
    QFETCH(int, count);
    QFETCH(QPointF, first);
    QFETCH(QPointF, last);
    QFETCH(QString, status);
    QFETCH(QString, colour);

    AutoPunktDialog dialog(picture, nullptr, 12);
    dialog.show();
    part<QTabWidget>(&dialog, "tabWidget_autoPoints")->setCurrentIndex(2);
    auto *methods = part<QComboBox>(&dialog, "comboBox_method");
    // Selects by the stored method name, so the order and the visible texts of the entries may
    // change. An unknown name gives -1, which clears the selection.
    methods->setCurrentIndex(methods->findData(method));
    part<QSpinBox>(&dialog, "spinBox_blockSize")->setValue(blockSize);
    part<QSpinBox>(&dialog, "spinBox_minDistance")->setValue(minDistance);
    QVERIFY(DialogAnswerer::clickButtonIn(&dialog, QStringLiteral("Vorschau aktualisieren")));

    auto *statusLabel = part<QLabel>(&dialog, "label_status");
    // There is no waiting here: a click on the refresh button has to finish the detection and the
    // status text before it returns.
    QCOMPARE(statusLabel->text(), status);
    QCOMPARE(statusLabel->styleSheet(), QStringLiteral("font-weight: 600; color: %1; font-size: 13px;").arg(colour));
    auto *preview = part<QLabel>(&dialog, "label_preview");
    // The label has exactly the size of its pixmap, so the limits of 700 and 500 checked next hold
    // for the drawn preview as well.
    QCOMPARE(preview->size(), preview->pixmap().size());
    QVERIFY(preview->width() <= 700 && preview->height() <= 500);

    auto *accept = part<QPushButton>(&dialog, "pushButton_acceptPoints");
    QCOMPARE(accept->isEnabled(), count > 0);
    if (count == 0)
        return;
    // The dialog was opened with show(), not exec(), so the click returns here and result() can be
    // read directly.
    accept->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.acceptedPoints().size(), count);
    QCOMPARE(dialog.acceptedPoints().first(), first);
    QCOMPARE(dialog.acceptedPoints().last(), last);
}

void TestAutoPunktDialog::withoutPicture()
{
    AutoPunktDialog dialog(QImage(), nullptr, 12);
    dialog.show();
    auto *status = part<QLabel>(&dialog, "label_status");
    // Without a picture this message takes the place of the point count hint on the radionic tab.
    QTRY_COMPARE(status->text(), QStringLiteral("Kein Bild vorhanden"));
    QVERIFY(part<QGraphicsView>(&dialog, "graphicsView_radionic")->scene()->items().isEmpty());

    part<QTabWidget>(&dialog, "tabWidget_autoPoints")->setCurrentIndex(1);
    // The refresh button can still be pressed without a picture and has to end in the same
    // message, with nothing to take over.
    QVERIFY(DialogAnswerer::clickButtonIn(&dialog, QStringLiteral("Vorschau aktualisieren")));
    QCOMPARE(status->text(), QStringLiteral("Kein Bild vorhanden"));
    QVERIFY(!part<QPushButton>(&dialog, "pushButton_acceptPoints")->isEnabled());
}

void TestAutoPunktDialog::firstUseHint()
{
    setHintSuppressed(false);
    const QImage picture = filled(QSize(300, 200), Qt::white);
    // Two boxes are scripted, one per opening in the loop: the first is closed with OK alone, the
    // second is ticked before OK.
    ScriptedPrompts prompts;

    // Shown on every opening until it is ticked off.
    prompts.expectMessageChoosing(QStringLiteral("Auto-Punkte"), QStringLiteral("OK"))
        .expectMessageTicking(QStringLiteral("Auto-Punkte"), QStringLiteral("OK"));
    for (int opening = 0; opening < 2; ++opening) {
        AutoPunktDialog dialog(picture, nullptr, 12);
        dialog.show();
        // Read directly after show(), so the box has to be answered within it. The setting is
        // still false after the first opening and true after the second, which shows that OK alone
        // does not suppress the hint.
        QCOMPARE(hintSuppressed(), opening == 1);
    }
    // Nothing pending means that both scripted boxes really appeared.
    QCOMPARE(prompts.pending(), 0);
    const ScriptedPrompts::Record shown = prompts.shown().first();
    QCOMPARE(shown.icon, QMessageBox::Information);
    QCOMPARE(shown.buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(shown.text.contains(QStringLiteral("Die <b>Radionische Ermittlung</b> der Punkte")));

    // Ticked off: no box any more.
    AutoPunktDialog dialog(picture, nullptr, 12);
    dialog.show();
    // Still two records: the third opening added none.
    QCOMPARE(prompts.shown().size(), 2);
}

QIVO_TEST_MAIN(TestAutoPunktDialog)
#include "tst_autopunktdialog.moc"
