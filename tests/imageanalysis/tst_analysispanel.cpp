// The analysis panel beside the analysis view: the inspector over the targeted regions and the
// default size for new points, its reset, fitting the picture into the view, and the display
// options with their redraws and the question whether the analysis still fits.
#include "DefaultPresetFixture.h"
#include "DialogAnswerer.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/QivoApplication.h"
#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QBuffer>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGraphicsEllipseItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QWheelEvent>

#include <memory>

namespace {

// Returns a one-colour picture as PNG in base64, the form openAnalysis puts into imageData. It is
// made in memory, so the tests need no picture file and can ask for an odd size such as 2 x 2.
QByteArray pictureData(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 190, 170));
    QByteArray png;
    // The buffer writes into png through the pointer; png is declared first and so outlives it.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The format has to be named: a buffer has no file name whose suffix could tell it.
    image.save(&buffer, "PNG");
    return png.toBase64();
}

// The analysis view over a picture with one point region per symbol size, red below 50 %,
// green from 50 %.
std::unique_ptr<BildanalyseModul> openAnalysis(const QList<double> &symbolSizes, QSize picture = QSize(600, 400))
{
    // The template data is filled directly and the scene rebuilt afterwards, so the scene is drawn
    // from the finished picture, regions and colours. The caller owns the module; everything a
    // test fetches from it dies with it.
    auto module = std::make_unique<BildanalyseModul>(1, nullptr);
    RadbildData &data = module->templateData();
    data.imageData = pictureData(picture.width(), picture.height());
    for (int i = 0; i < symbolSizes.size(); ++i) {
        RegionData region;
        // The points stand 100 units apart from x = 50: three sizes give regions at x = 50, 150
        // and 250. Index 0 is labelled R1, index 2 is labelled R3.
        region.geometry = {QPointF(50 + 100 * i, 100)};
        region.label = QStringLiteral("R%1").arg(i + 1);
        region.symbolSize = symbolSizes.at(i);
        data.regions.append(region);
    }
    // The two ranges meet at 50, so no value between 0 and 100 is left without a colour. The
    // redraw test reads a region's value back from which of the two colours it got.
    data.colorEntries = {{0, 50, QColor(Qt::red), QString()}, {50, 100, QColor(Qt::green), QString()}};
    module->rebuildAnalyseScene();
    // The regions section of the panel is open, as when the practitioner works in it.
    module->form()->groupBox_analyseRegionen->setChecked(true);
    return module;
}

// Selects exactly these regions in the region list, as the practitioner does.
void selectRegions(BildanalyseModul &module, const QList<int> &regions)
{
    // The regions are found by the index stored in the entry, not by row number, so the helper
    // does not rely on the order of the list. Clearing comes first because setSelected adds to
    // what is already selected. An index without an entry selects nothing.
    QListWidget *list = module.form()->listWidget_analyseRegions;
    list->clearSelection();
    for (int row = 0; row < list->count(); ++row) {
        if (regions.contains(list->item(row)->data(Qt::UserRole).toInt()))
            list->item(row)->setSelected(true);
    }
}

// A preset list with one saved preset chosen.
void choosePreset(Ui::BildanalyseModul *ui)
{
    // The blocker keeps the filling and the choice from reaching the module as a change of preset.
    // It ends with the function, so later changes to the box signal again. Index 1 is what the
    // tests start from: a fall back to index 0 shows that an option change left the preset.
    const QSignalBlocker blocker(ui->comboBox_analysePreset);
    ui->comboBox_analysePreset->clear();
    ui->comboBox_analysePreset->addItems({QStringLiteral("(Aktuelle Einstellungen)"), QStringLiteral("Klassisch")});
    ui->comboBox_analysePreset->setCurrentIndex(1);
}

QList<QGraphicsItem *> markerItems(QGraphicsScene *scene)
{
    // A marker is recognised by its height 10 together with a region index under Qt::UserRole + 1.
    // Items of another height or without that tag, such as the picture, are left out. The list
    // holds the item pointers themselves, so two calls can be compared to see whether the scene
    // was redrawn.
    QList<QGraphicsItem *> markers;
    for (QGraphicsItem *item : scene->items()) {
        if (item->zValue() == 10 && item->data(Qt::UserRole + 1).isValid())
            markers.append(item);
    }
    return markers;
}

QColor markerColour(QGraphicsScene *scene, int region)
{
    // Looks for the disc of one region and gives its fill. Markers that are no ellipses are passed
    // over. Without a disc the colour is invalid and equals neither red nor green, so a missing
    // marker fails the comparison.
    for (QGraphicsItem *item : markerItems(scene)) {
        auto *disc = qgraphicsitem_cast<QGraphicsEllipseItem *>(item);
        if (disc && item->data(Qt::UserRole + 1).toInt() == region)
            return disc->brush().color();
    }
    return QColor();
}

QTimer *pendingRedrawTimer(BildanalyseModul &module)
{
    // The delayed redraw is recognised by its traits: running, single shot, 120 ms. A null result
    // means none is pending. It has to be called while the timer runs; a changed delay in the
    // module needs the same change here.
    for (QTimer *timer : module.findChildren<QTimer *>()) {
        if (timer->isActive() && timer->isSingleShot() && timer->interval() == 120)
            return timer;
    }
    return nullptr;
}

} // namespace

// The test functions share no state: each opens its own module, so they can be run singly. The
// functions ending in _data fill the table from which the function of the same name is run once
// per row.
class TestAnalysisPanel : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test function and so holds for every module opened below.
    void initTestCase() { disableDefaultAnalysePreset(); }
    // What the inspector shows for the targeted regions in each display mode.
    void inspectorShows_data()
    {
        // The first three columns set up the view, the others are what the inspector has to show.
        // inspectorShows fetches them by these names, so a renamed column must be renamed there
        // too.
        QTest::addColumn<QList<double>>("sizes");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("symbolCaption");
        QTest::addColumn<QString>("symbolText");
        QTest::addColumn<QString>("valueCaption");
        QTest::addColumn<int>("valueSize");
        QTest::addColumn<bool>("fontsEnabled");
        QTest::addColumn<bool>("resetEnabled");

        // The title counts from one, so index 2 reads "Region 3". Its 40 differs from the default
        // 25, hence the reset is offered.
        QTest::newRow("one target at index 2")
            << QList<double>{25, 25, 40} << QList<int>{2} << 0 << "Region 3 bearbeiten" << "Punkt-Größe:" << "40"
            << "Größe Zahlenwert:" << 25 << true << true;
        // The sizes differ by 0.05, so they count as equal and the box shows 20 instead of the
        // dash. Mode 1 changes the caption to "Symbolgröße:".
        QTest::newRow("sizes within 0.1 count as one")
            << QList<double>{20, 20.05} << QList<int>{0, 1} << 1 << "2 Regionen bearbeiten" << "Symbolgröße:" << "20"
            << "Größe Zahlenwert:" << 25 << true << true;
        // A difference of 1 is too much for one number. The reset stays available, as neither size
        // is the default 25.
        QTest::newRow("different sizes show a dash")
            << QList<double>{20, 21} << QList<int>{0, 1} << 0 << "2 Regionen bearbeiten" << "Punkt-Größe:" << "—"
            << "Größe Zahlenwert:" << 25 << true << true;
        // The tolerance also holds against the default: 25.04 is only 0.04 away from 25, so there
        // is nothing to reset.
        QTest::newRow("at the default the reset rests")
            << QList<double>{25, 25.04} << QList<int>{0, 1} << 0 << "2 Regionen bearbeiten" << "Punkt-Größe:" << "25"
            << "Größe Zahlenwert:" << 25 << true << false;
        // The region's 40 must not show up here: without a target the box belongs to the default
        // of 25, while the font boxes and the reset have nothing to work on.
        QTest::newRow("nothing targeted: the default for new points")
            << QList<double>{40} << QList<int>{} << 0
            << "Keine Region ausgewählt — Standardgröße für neue Punkte, oder Region im Bild/Liste wählen."
            << "Standard-Punkt-Größe:" << "25" << "Größe Zahlenwert:" << 25 << false << false;
        // The region is created with 25 but expected at 50: the change to mode 2 brings it to the
        // size of that mode. 50 is also the default there, so the reset rests. The value font
        // starts at 20 here instead of 25.
        QTest::newRow("database mode names pictures and results")
            << QList<double>{25} << QList<int>{0} << 2 << "Region 1 bearbeiten" << "Bildgröße:" << "50"
            << "Größe Resultat:" << 20 << true << false;
        // As in the first mode without a target, but with the caption and the default of 50 that
        // belong to mode 2.
        QTest::newRow("database mode without a target")
            << QList<double>{25} << QList<int>{} << 2
            << "Keine Region ausgewählt — Standardgröße für neue Punkte, oder Region im Bild/Liste wählen."
            << "Standard-Bildgröße:" << "50" << "Größe Resultat:" << 20 << false << false;
    }

    void inspectorShows()
    {
        QFETCH(QList<double>, sizes);
        QFETCH(QList<int>, selected);
        QFETCH(int, mode);
        QFETCH(QString, title);
        QFETCH(QString, symbolCaption);
        QFETCH(QString, symbolText);
        QFETCH(QString, valueCaption);
        QFETCH(int, valueSize);
        QFETCH(bool, fontsEnabled);
        QFETCH(bool, resetEnabled);

        const auto module = openAnalysis(sizes);
        Ui::BildanalyseModul *ui = module->form();
        // Mode 0 is the one the view opens in and needs no switch. The mode is set before the
        // selection, because it changes sizes that the inspector then has to show.
        if (mode != 0)
            module->setDisplayMode(mode, false);
        selectRegions(*module, selected);

        QCOMPARE(ui->label_analyseInspectorHint->text(), title);
        QCOMPARE(ui->label_analyseInspectorSymbolSize->text(), symbolCaption);
        // The text is compared and not the value, since the dash for differing sizes exists only
        // as text.
        QCOMPARE(ui->doubleSpinBox_analyseInspectorSymbolSize->text(), symbolText);
        // Holds for every row, also without a target: the box then sets the default size for new
        // points.
        QVERIFY(ui->doubleSpinBox_analyseInspectorSymbolSize->isEnabled());
        // Unlike the caption of the value font, this one is the same in all modes.
        QCOMPARE(ui->label_analyseInspectorFontSize->text(), QStringLiteral("Größe Beschriftung:"));
        QCOMPARE(ui->label_analyseInspectorValueFontSize->text(), valueCaption);
        QCOMPARE(ui->spinBox_analyseInspectorFontSize->value(), 20);
        QCOMPARE(ui->spinBox_analyseInspectorValueFontSize->value(), valueSize);
        QCOMPARE(ui->spinBox_analyseInspectorFontSize->isEnabled(), fontsEnabled);
        QCOMPARE(ui->spinBox_analyseInspectorValueFontSize->isEnabled(), fontsEnabled);
        QCOMPARE(ui->label_analyseInspectorValueFontSize->isEnabled(), fontsEnabled);
        QCOMPARE(ui->pushButton_analyseSymbolSizeReset->isEnabled(), resetEnabled);
    }

    // Font sizes become overrides of this analysis for every target at once; the template
    // stays as it is.
    void fontSizesForAllTargets()
    {
        const auto module = openAnalysis({25, 25, 25});
        Ui::BildanalyseModul *ui = module->form();
        selectRegions(*module, {0});
        ui->spinBox_analyseInspectorFontSize->setValue(30);
        // Only region 0 was targeted, so it alone has 30 now and region 1 is still at 20. That
        // makes the next selection a mixed one.
        QCOMPARE(module->effectiveLabelFontSize(0), 30);
        selectRegions(*module, {0, 1});
        // The two differ: the box shows the plain default.
        QCOMPARE(ui->spinBox_analyseInspectorFontSize->value(), 20);
        // Showing the default for a mixed selection must not write it back: region 0 still has 30
        // although the box says 20.
        QCOMPARE(module->effectiveLabelFontSize(0), 30);
        // 40 differs from the 20 on display, which matters because a spin box signals nothing when
        // it is set to the value it already has.
        ui->spinBox_analyseInspectorFontSize->setValue(40);
        ui->spinBox_analyseInspectorValueFontSize->setValue(12);
        for (int region : {0, 1}) {
            QCOMPARE(module->effectiveLabelFontSize(region), 40);
            QCOMPARE(module->effectiveRegionValueFontSize(region), 12);
        }
        // Region 2 was never targeted and keeps both defaults, 20 for the label and 25 for the
        // value.
        QCOMPARE(module->effectiveLabelFontSize(2), 20);
        QCOMPARE(module->effectiveRegionValueFontSize(2), 25);
        // The overrides belong to the analysis, so the template must not count as modified.
        QVERIFY(!module->isProjectModified());
        // A single target shows its own overrides again instead of the defaults.
        selectRegions(*module, {1});
        QCOMPARE(ui->spinBox_analyseInspectorFontSize->value(), 40);
        QCOMPARE(ui->spinBox_analyseInspectorValueFontSize->value(), 12);
    }

    // Symbol sizes go into the template, bounded to 1..200; the reset brings the targets back
    // to the default and marks the template only when something changed.
    void symbolSizesAndReset()
    {
        const auto module = openAnalysis({25, 25, 30});
        Ui::BildanalyseModul *ui = module->form();
        // Both targets are already at 25. The slot is called directly because the button is
        // disabled in this state, as inspectorShows checks.
        selectRegions(*module, {0, 1});
        module->onAnalyseSymbolSizeResetToDefault();
        QVERIFY(!module->isProjectModified());

        // 250 lies above the upper bound and arrives as 200 in both targets; region 2 is not
        // selected and stays at 30.
        ui->doubleSpinBox_analyseInspectorSymbolSize->setValue(250);
        QCOMPARE(module->templateData().regions.at(0).symbolSize, 200.0);
        QCOMPARE(module->templateData().regions.at(1).symbolSize, 200.0);
        QCOMPARE(module->templateData().regions.at(2).symbolSize, 30.0);
        QVERIFY(module->isProjectModified());
        QVERIFY(ui->pushButton_analyseSymbolSizeReset->isEnabled());

        // A differing selection shows the dash; a value typed over it reaches every target.
        selectRegions(*module, {1, 2});
        // Regions 1 and 2 now have 200 and 30, so there is no common size to show.
        QCOMPARE(ui->doubleSpinBox_analyseInspectorSymbolSize->text(), QStringLiteral("—"));
        ui->doubleSpinBox_analyseInspectorSymbolSize->setValue(12);
        QCOMPARE(module->templateData().regions.at(1).symbolSize, 12.0);
        QCOMPARE(module->templateData().regions.at(2).symbolSize, 12.0);
        // Both targets have 12 now, so the dash gives way to the number without a new selection.
        QCOMPARE(ui->doubleSpinBox_analyseInspectorSymbolSize->text(), QStringLiteral("12"));

        ui->pushButton_analyseSymbolSizeReset->click();
        // Region 0 is no longer a target and keeps its 200; regions 1 and 2 go from 12 to 25.
        QCOMPARE(module->templateData().regions.at(0).symbolSize, 200.0);
        QCOMPARE(module->templateData().regions.at(1).symbolSize, 25.0);
        QCOMPARE(module->templateData().regions.at(2).symbolSize, 25.0);
        // With the targets at the default the button goes off again.
        QVERIFY(!ui->pushButton_analyseSymbolSizeReset->isEnabled());
    }

    // With nothing targeted the box sets the default for new points; regions still at the old
    // default, at 25 or at 14 follow it, others keep their size.
    void defaultSizeForNewPoints()
    {
        // One region for each case: 25 is the old default, 14 follows although it is not, 40
        // stays, and 25.04 counts as 25.
        const auto module = openAnalysis({25, 14, 40, 25.04});
        Ui::BildanalyseModul *ui = module->form();
        // The precondition of the whole test: with a target the box would write the size of that
        // region and leave the default alone.
        QVERIFY(module->regionsForInspector().isEmpty());
        ui->doubleSpinBox_analyseInspectorSymbolSize->setValue(30);
        QCOMPARE(module->defaultPointSymbolSize(), 30.0);
        // Reads the template anew at each call, so the same lambda serves after every step.
        const auto sizes = [&module] {
            QList<double> list;
            for (const RegionData &region : module->templateData().regions)
                list.append(region.symbolSize);
            return list;
        };
        QCOMPARE(sizes(), (QList<double>{30, 30, 40, 30}));
        QVERIFY(module->isProjectModified());
        // The old default is 30 by now, and the three regions that followed before are at 30, so
        // they move on to 35. The region of 40 matched no old default in any step.
        module->setDefaultSymbolSize(35);
        QCOMPARE(sizes(), (QList<double>{35, 35, 40, 35}));
        // 0 lies below the lower bound and is stored as 1. The box shows the bounded value too,
        // and the following regions take it over.
        module->setDefaultSymbolSize(0);
        QCOMPARE(module->defaultPointSymbolSize(), 1.0);
        QCOMPARE(ui->doubleSpinBox_analyseInspectorSymbolSize->value(), 1.0);
        QCOMPARE(sizes(), (QList<double>{1, 1, 40, 1}));
    }

    // A wheel turn over a box of the panel scrolls the panel while the box has not been clicked;
    // it changes neither the box's setting nor the focus. A box with the focus turns its value.
    void wheelOverPanelBoxes_data()
    {
        // The box is given by its object name, so combo box and spin box can go through the same
        // steps.
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("focused");
        QTest::newRow("Auswahl") << QStringLiteral("comboBox_analyseRegionSelection") << false;
        QTest::newRow("Zahl") << QStringLiteral("doubleSpinBox_analyseInspectorSymbolSize") << false;
        QTest::newRow("Auswahl mit Fokus") << QStringLiteral("comboBox_analyseRegionSelection") << true;
        QTest::newRow("Zahl mit Fokus") << QStringLiteral("doubleSpinBox_analyseInspectorSymbolSize") << true;
    }

    void wheelOverPanelBoxes()
    {
        QFETCH(QString, box);
        QFETCH(bool, focused);
        const auto module = openAnalysis({25, 25});
        // The window is kept low so that the panel is taller than its scroll area; otherwise there
        // would be nothing to scroll.
        module->resize(1000, 420);
        module->show();
        module->activateWindow();
        // A widget gets the keyboard focus only in an active window, so the focused rows depend on
        // this wait.
        QVERIFY(QTest::qWaitForWindowActive(module.get()));
        QScrollBar *scroll = module->form()->scrollArea_analyseSettings->verticalScrollBar();
        // The range of the scroll bar comes from the layout, which may be finished only after some
        // events; hence the repeated check.
        QTRY_VERIFY(scroll->maximum() > 0);
        auto *control = module->findChild<QWidget *>(box);
        QVERIFY(control && control->isEnabled());
        // Scrolls before the position is recorded below, so that only the wheel turn can make a
        // difference to it.
        module->form()->scrollArea_analyseSettings->ensureWidgetVisible(control);
        if (focused) {
            control->setFocus();
            QTRY_VERIFY(control->hasFocus());
        }
        // Gives both kinds of box one number to compare: the index of a combo box or the value of
        // a spin box.
        const auto value = [control] {
            if (auto *combo = qobject_cast<QComboBox *>(control))
                return double(combo->currentIndex());
            return qobject_cast<QDoubleSpinBox *>(control)->value();
        };
        const double before = value();
        const int scrolled = scroll->value();
        // Where the pointer is: the edit field of a spin box, the combo box itself. A turn sent
        // by the test does not travel on from the field to its box as the system's does: the
        // focused box gets it itself.
        QWidget *under = qobject_cast<QAbstractSpinBox *>(control) && !focused ? control->findChild<QLineEdit *>()
                                                                                : control;
        const QPointF at = QRectF(under->rect()).center();
        // An angle of -120 is one notch towards the user. It moves a combo box to the next entry,
        // lowers a spin box by a step and scrolls an area down.
        QWheelEvent turn(at, under->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        // The event is delivered before the call returns and passes through the application
        // object, so its rule for the wheel takes part.
        QApplication::sendEvent(under, &turn);
        // Exactly one of the two may move: the value of a focused box or the position of the
        // panel.
        QCOMPARE(value() != before, focused);
        QCOMPARE(scroll->value() != scrolled, !focused);
        QCOMPARE(control->hasFocus(), focused);
    }

    // A picture that would need more than 400 % fills the view; the slider stops at 400.
    void fitTinyPicture()
    {
        const auto module = openAnalysis({25}, QSize(2, 2));
        Ui::BildanalyseModul *ui = module->form();
        // Starts from 100, so the 400 below can only come from the button.
        ui->slider_analyseZoom->setValue(100);
        ui->pushButton_analyseFitInView->click();
        QCOMPARE(ui->slider_analyseZoom->value(), 400);
        QCOMPARE(ui->label_analyseZoomPercent->text(), QStringLiteral("400 %"));
        // m11 is the horizontal scale, with 4.0 standing for 400 %. The picture is really drawn
        // larger than the slider can say.
        QVERIFY(ui->graphicsView_analyse->transform().m11() > 4.0);
    }

    // Every option changed by hand puts the preset choice back to the current settings.
    void optionChangeLeavesThePreset_data()
    {
        // The number picks the case in the switch of optionChangeLeavesThePreset; both have to be
        // kept in step.
        QTest::addColumn<int>("option");
        QTest::newRow("colour lines") << 0;
        QTest::newRow("colour label texts") << 1;
        QTest::newRow("show labels") << 2;
        QTest::newRow("show values") << 3;
        QTest::newRow("symbol size of a region") << 4;
        QTest::newRow("display range") << 5;
        QTest::newRow("value visualisation") << 6;
        QTest::newRow("display mode") << 7;
    }

    void optionChangeLeavesThePreset()
    {
        QFETCH(int, option);
        const auto module = openAnalysis({25, 25});
        Ui::BildanalyseModul *ui = module->form();
        // Values have to be shown for the visualisation case, since a visualisation is stored as
        // none while they are hidden. It is itself an option change and therefore comes before the
        // preset is chosen.
        ui->checkBox_showValues->setChecked(true);
        choosePreset(ui);
        switch (option) {
        case 0:
            ui->checkBox_analyseColorizeLines->toggle();
            break;
        case 1:
            ui->checkBox_analyseColorizeLabel->toggle();
            break;
        case 2:
            ui->checkBox_showLabels->toggle();
            break;
        case 3:
            ui->checkBox_showValues->toggle();
            break;
        case 4:
            selectRegions(*module, {1});
            // Chosen again after the selection, so that the final check rests on the size change
            // alone.
            choosePreset(ui);
            ui->doubleSpinBox_analyseInspectorSymbolSize->setValue(60);
            break;
        case 5:
            ui->doubleSpinBox_analyseDisplayRangeVon->setValue(10);
            QCOMPARE(module->displayRangeFrom(), 10.0);
            break;
        case 6:
            // Takes an index other than the current one, as setting the same index would signal
            // nothing: from 1 it goes to 2, from anything else to 1.
            ui->comboBox_analyseValueVisualization->setCurrentIndex(ui->comboBox_analyseValueVisualization->currentIndex() == 1 ? 2 : 1);
            break;
        case 7:
            ui->radioButton_displayModeSymbol->setChecked(true);
            // The radio button has to reach both the running mode and the name stored in the
            // template.
            QCOMPARE(module->analyseDisplayMode(), 1);
            QCOMPARE(module->templateData().displayMode, QStringLiteral("symbol"));
            break;
        }
        QCOMPARE(ui->comboBox_analysePreset->currentIndex(), 0);
    }

    // Refusing the database mode puts the previous radio back and draws nothing.
    void databaseModeRefused()
    {
        const auto module = openAnalysis({25, 25});
        Ui::BildanalyseModul *ui = module->form();
        module->setAnalysisValuesFromCamera({100, 900});
        // Keeps the pointers of the two markers. Finding the same ones in the same order at the
        // end shows that nothing was drawn anew.
        const QList<QGraphicsItem *> before = markerItems(module->analyseGraphicsScene());
        QCOMPARE(before.size(), 2);
        DialogAnswerer answers;
        // The answer is laid down before the radio button is switched, because the question
        // appears while setChecked is still running.
        answers.clickButton(QStringLiteral("Abbruch"));
        ui->radioButton_displayModeDatabase->setChecked(true);
        QCOMPARE(answers.shownTitles(), QStringList{QStringLiteral("Wechsel in Datenbank-Analyse")});
        QVERIFY(ui->radioButton_displayModeColor->isChecked());
        QCOMPARE(module->analyseDisplayMode(), 0);
        QCOMPARE(module->templateData().displayMode, QStringLiteral("color"));
        QCOMPARE(module->analysisValues(), (QList<int>{100, 900}));
        QCOMPARE(markerItems(module->analyseGraphicsScene()), before);
    }

    // Dragging the correction redraws once, 120 ms after the last move; releasing the slider
    // redraws at once.
    void valueCorrectionRedraws()
    {
        const auto module = openAnalysis({25, 25});
        QGraphicsScene *scene = module->analyseGraphicsScene();
        QSlider *slider = module->form()->slider_analyseValueCorrection;
        // 0 makes region 0 red and 1000 makes region 1 green; each is moved to the other colour
        // once below.
        module->setAnalysisValuesFromCamera({0, 1000});
        QCOMPARE(markerColour(scene, 0), QColor(Qt::red));

        slider->setValue(500);
        // Taken while the first move is pending. The pointer is kept, since the same timer is
        // watched for the rest of the test.
        QTimer *timer = pendingRedrawTimer(*module);
        QVERIFY(timer);
        QSignalSpy redraws(timer, &QTimer::timeout);
        // A second move within the delay must start it anew and not add a second redraw.
        slider->setValue(1000);
        // The old colour is still there: the new correction has been set but not drawn.
        QCOMPARE(markerColour(scene, 0), QColor(Qt::red));
        // The 60 seconds are only a limit for slow machines; the wait ends with the first timeout.
        QVERIFY(redraws.wait(60000));
        QCOMPARE(redraws.count(), 1);
        QVERIFY(!timer->isActive());
        QCOMPARE(markerColour(scene, 0), QColor(Qt::green));

        // Now region 1 has to change: 1000 corrected by -1000 falls into the red range.
        slider->setValue(-1000);
        QVERIFY(timer->isActive());
        QCOMPARE(markerColour(scene, 1), QColor(Qt::green));
        // Setting the value in code releases nothing, so the signal is sent by hand.
        emit slider->sliderReleased();
        QVERIFY(!timer->isActive());
        QCOMPARE(markerColour(scene, 1), QColor(Qt::red));
        // Still one timeout: this redraw came straight from the release, and the stopped timer
        // cannot add another.
        QCOMPARE(redraws.count(), 1);
    }

    // Stored bounds of the pipeline and visualisation choices.
    void storedBounds()
    {
        const auto module = openAnalysis({25, 25});
        Ui::BildanalyseModul *ui = module->form();
        // Values outside 1 to 20 are brought to the nearer bound: 25 becomes 20 and 0 becomes 1.
        module->onDtTopNChanged(25);
        QCOMPARE(module->distributionTopN(), 20);
        module->onDtTopNChanged(0);
        QCOMPARE(module->distributionTopN(), 1);

        // A visualisation needs values that exist and are shown; without these two lines the items
        // checked below would be missing.
        ui->checkBox_showValues->setChecked(true);
        module->setAnalysisValuesFromCamera({100, 900});
        module->onAnalyseValueVisualizationChanged(1);
        QCOMPARE(module->valueVisualization(), 1);
        QVERIFY(!module->valueVisualizationSceneItems().isEmpty());
        // Other than the count above, an unknown choice is not brought to the nearest one: 3 and
        // -1 both end at 0, and the items drawn for 1 go away.
        module->onAnalyseValueVisualizationChanged(3);
        QCOMPARE(module->valueVisualization(), 0);
        QVERIFY(module->valueVisualizationSceneItems().isEmpty());
        module->onAnalyseValueVisualizationChanged(-1);
        QCOMPARE(module->valueVisualization(), 0);

        // With the values hidden a visualisation is stored as none and drawn nowhere.
        ui->checkBox_showValues->setChecked(false);
        module->onAnalyseValueVisualizationChanged(2);
        QCOMPARE(module->valueVisualization(), 0);
        QVERIFY(module->valueVisualizationSceneItems().isEmpty());
    }

    // A change of how values are read asks whether the analysis still fits; "Abbruch" puts
    // back preset, range, transform and mode of the moment the values came.
    void orientationQuestion_data()
    {
        // The first column picks the case in makeChange, the second is the text of the button that
        // gets pressed.
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("answer");
        QTest::newRow("transform, cancelled") << 0 << "Abbruch";
        QTest::newRow("range from, cancelled") << 1 << "Abbruch";
        QTest::newRow("range to, cancelled") << 2 << "Abbruch";
        QTest::newRow("display mode, cancelled") << 3 << "Abbruch";
        QTest::newRow("transform, kept") << 0 << "Weiter mit vorhandenen Daten";
        QTest::newRow("range to, values reset") << 2 << "Analyse-Daten zurücksetzen";
    }

    void orientationQuestion()
    {
        QFETCH(int, change);
        QFETCH(QString, answer);
        const auto module = openAnalysis({25, 25});
        Ui::BildanalyseModul *ui = module->form();
        // The preset is chosen before the values come, because cancelling goes back to the state
        // of that moment.
        choosePreset(ui);
        module->setAnalysisValuesFromCamera({100, 900});

        // Makes the same kind of change twice with different results, so that each one signals.
        // Step 1 sets the lower bound to 10 or the upper to 90, step 2 sets 20 or 80; the mode is
        // symbol for an odd step and colour for an even one.
        const auto makeChange = [ui](int which, int step) {
            switch (which) {
            case 0:
                ui->comboBox_dtMethode->setCurrentIndex(step);
                break;
            case 1:
                ui->doubleSpinBox_analyseDisplayRangeVon->setValue(10 * step);
                break;
            case 2:
                ui->doubleSpinBox_analyseDisplayRangeBis->setValue(100 - 10 * step);
                break;
            case 3:
                (step % 2 ? ui->radioButton_displayModeSymbol : ui->radioButton_displayModeColor)->setChecked(true);
                break;
            }
        };
        {
            // The block ends the life of this answerer before the second one is created further
            // down.
            DialogAnswerer answers;
            answers.clickButton(answer);
            makeChange(change, 1);
            QCOMPARE(answers.shownTitles(), QStringList{QStringLiteral("Analyse-Ausrichtung geändert")});
        }
        if (answer == QStringLiteral("Abbruch")) {
            // The whole state is checked in each cancelled row, not just the option that was
            // changed, as cancelling puts back all of it.
            QCOMPARE(ui->comboBox_analysePreset->currentText(), QStringLiteral("Klassisch"));
            QCOMPARE(ui->comboBox_dtMethode->currentIndex(), 0);
            QCOMPARE(module->displayRangeFrom(), 0.0);
            QCOMPARE(module->displayRangeTo(), 100.0);
            QCOMPARE(ui->doubleSpinBox_analyseDisplayRangeBis->value(), 100.0);
            QVERIFY(ui->radioButton_displayModeColor->isChecked());
            QCOMPARE(module->analyseDisplayMode(), 0);
            QCOMPARE(module->templateData().displayMode, QStringLiteral("color"));
            QCOMPARE(module->analysisValues(), (QList<int>{100, 900}));
            // Cancelling does not count as an answer for these values.
            QVERIFY(!module->isOrientationChangeAnswered());
            return;
        }
        QVERIFY(module->isOrientationChangeAnswered());
        // Kept or reset, the change itself stands, and so the preset choice goes back to the
        // current settings.
        QCOMPARE(ui->comboBox_analysePreset->currentIndex(), 0);
        const bool reset = answer == QStringLiteral("Analyse-Daten zurücksetzen");
        // The two remaining answers differ here: keeping leaves the values in place, resetting
        // empties them.
        QCOMPARE(module->analysisValues().isEmpty(), reset);
        // Answered once for these values: the next change asks nothing.
        DialogAnswerer none;
        makeChange(change, 2);
        QVERIFY(none.shownTitles().isEmpty());
    }

    // Without values a range change is stored, draws nothing and asks nothing.
    void rangeWithoutValues()
    {
        const auto module = openAnalysis({25});
        DialogAnswerer none;
        module->form()->doubleSpinBox_analyseDisplayRangeBis->setValue(40);
        QCOMPARE(module->displayRangeTo(), 40.0);
        // Markers stand for values, so a region alone must not bring any into the scene.
        QVERIFY(markerItems(module->analyseGraphicsScene()).isEmpty());
        QVERIFY(none.shownTitles().isEmpty());
    }
};

// As the program: the application object's event hook, with its rule for the wheel.
QIVO_TEST_MAIN_WITH(QivoApplication, TestAnalysisPanel)
#include "tst_analysispanel.moc"
