// The value assignment through a colour or symbol system: the dialog's list, value, slider and
// previews, and the module operation behind a region's "Farbsystem…" and "Symbolsystem…".
#include "DialogAnswerer.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "imageanalysis/AnalysePaletteAssignDialog.h"
#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/core/SystemFile.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QBuffer>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <memory>

namespace {

// Five clearly different colours, so that a swatch or an icon tells which step it belongs to.
const QList<QColor> kStepColours{QColor(255, 0, 0), QColor(255, 128, 0), QColor(255, 255, 0), QColor(0, 200, 0),
                                 QColor(0, 0, 255)};

// Steps from (von, bis) pairs, coloured in order, without descriptions.
QList<ColorSystemEntry> colourSteps(const QList<QPointF> &ranges)
{
    // A point's x is the lower and its y the upper bound. Colours repeat after the fifth step, so
    // a sixth would be red again.
    QList<ColorSystemEntry> steps;
    for (int i = 0; i < ranges.size(); ++i)
        steps.append({ranges.at(i).x(), ranges.at(i).y(), kStepColours.at(i % kStepColours.size()), QString()});
    return steps;
}

// Neighbouring steps share a bound: 20 belongs to the first and the second. Values such as 50,
// 33.3 and 87.5 lie inside a single step and leave no doubt.
const QList<QPointF> kFiveSteps{{0, 20}, {20, 40}, {40, 60}, {60, 80}, {80, 100}};

// A picture as the system entries hold it, PNG in base64. At 30 × 30 it is smaller than the
// preview, which therefore has to scale it.
QByteArray pngBase64()
{
    QImage image(30, 30, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toBase64();
}

// The dialog's widgets, owned by the dialog and valid only as long as it lives. A colour dialog
// leaves symbol null; a symbol dialog leaves spin, slider and swatch null.
struct AssignWidgets
{
    QListWidget *list = nullptr;
    QDoubleSpinBox *spin = nullptr;
    QSlider *slider = nullptr;
    QLabel *swatch = nullptr;
    QLabel *symbol = nullptr;
    QPushButton *ok = nullptr;
};

// Finds the widgets by type, and the two previews by object name since both are labels. The dialog
// must have a button box, because its OK button is fetched without a check.
AssignWidgets widgetsOf(QDialog *dialog)
{
    AssignWidgets w;
    w.list = dialog->findChild<QListWidget *>();
    w.spin = dialog->findChild<QDoubleSpinBox *>();
    w.slider = dialog->findChild<QSlider *>();
    w.swatch = dialog->findChild<QLabel *>(QStringLiteral("previewSwatch"));
    w.symbol = dialog->findChild<QLabel *>(QStringLiteral("previewSymbol"));
    w.ok = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    return w;
}

// Reads the pixmap itself, not the label on screen, so the dialog need not be shown. It works for
// colour dialogs only, where the swatch is not null.
QColor swatchColour(const AssignWidgets &w)
{
    return w.swatch->pixmap().toImage().pixelColor(24, 24);
}

// Chooses the entry of the next popup menu with that text (none: dismisses it) and keeps its
// entries.
class MenuChooser : public QObject
{
public:
    // Filtering on the application object catches a menu whichever widget opens it. The chooser
    // has to exist before the call that opens the menu and stops listening when it goes out of
    // scope.
    explicit MenuChooser(const QString &choice = QString()) : m_choice(choice) { qApp->installEventFilter(this); }
    ~MenuChooser() override { qApp->removeEventFilter(this); }
    QStringList entries() const { return m_entries; }
    bool shown() const { return m_shown; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Acts on the first QMenu shown and then no more, so each expected menu needs a chooser of
        // its own. The event itself passes on, so the menu opens as usual.
        auto *menu = qobject_cast<QMenu *>(watched);
        if (!menu || event->type() != QEvent::Show || m_shown)
            return false;
        m_shown = true;
        // The loop runs to the end even after a match, because all texts are recorded; of two
        // entries with the same text the later one is taken.
        QPointer<QAction> chosen;
        for (QAction *action : menu->actions()) {
            m_entries << action->text();
            if (action->text() == m_choice)
                chosen = action;
        }
        QPointer<QMenu> guarded(menu);
        // While the Show event is being delivered the menu is not yet ready for keys, so the
        // choice waits for the event loop. The menu is the timer's context: if it is deleted
        // first, the call is dropped.
        QTimer::singleShot(0, menu, [guarded, chosen] {
            if (guarded && chosen)
                guarded->setActiveAction(chosen);
            // Checked again, because activating an entry runs code that may delete the menu.
            // Return then triggers the active entry; if no entry matched, closing the menu
            // dismisses it.
            if (guarded && chosen)
                QTest::keyClick(guarded, Qt::Key_Return);
            else if (guarded)
                guarded->close();
        });
        return false;
    }

private:
    QString m_choice;
    QStringList m_entries;
    bool m_shown = false;
};

QString systemsFile(const QString &fileName)
{
    return QDir(symbolFarbSystemeFolder()).filePath(fileName);
}

// Saves a system into the folder that init() has made. If saving fails, the reason given by
// saveSystemFile() becomes the failure message.
void writeSystem(const QString &fileName, const QString &name, const QString &type,
                 const QList<ColorSystemEntry> &colours, const QList<SymbolSystemEntry> &symbols = {})
{
    QString error;
    QVERIFY2(saveSystemFile(systemsFile(fileName), name, type, colours, symbols, 100, &error), qPrintable(error));
}

// An analysis view with two point regions; with a picture and values when asked for.
std::unique_ptr<BildanalyseModul> analysisModule(bool withValues)
{
    auto module = std::make_unique<BildanalyseModul>(1, nullptr);
    for (int i = 0; i < 2; ++i) {
        // A geometry of one point makes the region a point region; the two lie at (10, 10) and
        // (20, 10).
        RegionData region;
        region.geometry = {QPointF(10 + 10 * i, 10)};
        module->templateData().regions.append(region);
    }
    if (withValues) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::gray);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        module->templateData().imageData = png.toBase64();
        // One value per region, in tenths: 300 and 700 stand for 30.0 and 70.0.
        module->setAnalysisValuesFromCamera({300, 700});
    }
    return module;
}

} // namespace

// The tests share the folder of system files on disk and the module's static flags, so both are
// put back to a known state before each of them.
class TestPaletteAssign : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function, and for tests with data before every row.
    void init()
    {
        BildanalyseModul::resetSystemListRunFlags();
        // Removing the folder takes away the systems an earlier test wrote, and the folder itself
        // with them, so it has to be made again.
        QDir(symbolFarbSystemeFolder()).removeRecursively();
        QVERIFY(QDir().mkpath(symbolFarbSystemeFolder()));
    }

    // The value, the slider, the selected step and the swatch follow one another.
    void colourDialogFollowsTheValue()
    {
        QList<ColorSystemEntry> steps = colourSteps(kFiveSteps);
        // A description of blanks counts as none, so the step falls back to its number, "Stufe 1";
        // the next one loses the blanks around "niedrig".
        steps[0].description = QStringLiteral("   ");
        steps[1].description = QStringLiteral(" niedrig ");
        AnalysePaletteAssignDialog dialog(false, steps, {}, 50.0, nullptr);
        const AssignWidgets w = widgetsOf(&dialog);
        QVERIFY(w.spin && w.slider && w.swatch && !w.symbol);
        QCOMPARE(w.list->item(0)->text(), QStringLiteral("Stufe 1  (0–20)"));
        QCOMPARE(w.list->item(1)->text(), QStringLiteral("niedrig  (20–40)"));
        // The list item carries the index of its step.
        QCOMPARE(w.list->item(4)->data(Qt::UserRole).toInt(), 4);
        QCOMPARE(w.list->item(2)->icon().pixmap(40, 40).toImage().pixelColor(20, 20), kStepColours.at(2));
        QCOMPARE(w.ok->text(), QStringLiteral("Übernehmen"));
        QVERIFY(w.ok->isDefault() && w.ok->isEnabled());
        QCOMPARE(w.spin->value(), 50.0);
        // The slider counts in tenths so that it can reach one decimal: 50.0 is 500.
        QCOMPARE(w.slider->value(), 500);
        QCOMPARE(w.list->currentRow(), 2);
        QCOMPARE(swatchColour(w), kStepColours.at(2));

        // Choosing a step sets the value to its middle: 20 to 40 gives 30.0, and the slider 300.
        w.list->setCurrentRow(1);
        QCOMPARE(dialog.value(), 30.0);
        QCOMPARE(w.spin->value(), 30.0);
        QCOMPARE(w.slider->value(), 300);
        // 33.3 lies within 20 to 40, so the row stays and the value is not pulled back to the
        // middle.
        w.slider->setValue(333);
        QCOMPARE(dialog.value(), 33.3);
        QCOMPARE(w.spin->value(), 33.3);
        QCOMPARE(w.list->currentRow(), 1);
        QCOMPARE(swatchColour(w), kStepColours.at(1));
        // 87.5 moves the selection to the step from 80 to 100. That change of row must not act
        // like a click, which would turn the value into 90.
        w.spin->setValue(87.5);
        QCOMPARE(w.slider->value(), 875);
        QCOMPARE(w.list->currentRow(), 4);
        QCOMPARE(swatchColour(w), kStepColours.at(4));
    }

    void colourDialogCases_data()
    {
        QTest::addColumn<QList<QPointF>>("ranges");
        QTest::addColumn<double>("initial");
        QTest::addColumn<int>("clickRow");  // -1: none
        QTest::addColumn<double>("spin");   // -1: untouched
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("row");
        QTest::addColumn<QColor>("swatch");
        // A click on 40 to 60 gives its middle, 50. The first step reaches up to 50 as well,
        // bounds included, and the first match wins, so the selection jumps to row 0.
        QTest::newRow("overlap jumps to the first step")
            << QList<QPointF>{{0, 50}, {40, 60}} << 10.0 << 1 << -1.0 << 50.0 << 0 << kStepColours.at(0);
        // 10 selects the first step. 30 then lies between 20 and 40 in no step: the row stays as
        // it was, and only the grey swatch shows that nothing matches.
        QTest::newRow("gap keeps the row, grey swatch")
            << QList<QPointF>{{0, 20}, {40, 60}} << 10.0 << -1 << 30.0 << 30.0 << 0 << QColor(128, 128, 128);
        // Equal bounds make a step of one value, whose middle is that value, 100.
        QTest::newRow("single-value step")
            << QList<QPointF>{{0, 99}, {100, 100}} << 10.0 << 1 << -1.0 << 100.0 << 1 << kStepColours.at(1);
        // 250 is brought down to the upper limit, 100, which falls into the last step.
        QTest::newRow("initial value clamped")
            << kFiveSteps << 250.0 << -1 << -1.0 << 100.0 << 4 << kStepColours.at(4);
        // Unlike in the gap above, no row was selected before, so there is none to keep and the
        // row is -1. The value 50 stays.
        QTest::newRow("initial value in no step")
            << QList<QPointF>{{0, 20}} << 50.0 << -1 << -1.0 << 50.0 << -1 << QColor(128, 128, 128);
    }

    void colourDialogCases()
    {
        QFETCH(QList<QPointF>, ranges);
        QFETCH(double, initial);
        QFETCH(int, clickRow);
        QFETCH(double, spin);
        QFETCH(double, value);
        QFETCH(int, row);
        QFETCH(QColor, swatch);
        AnalysePaletteAssignDialog dialog(false, colourSteps(ranges), {}, initial, nullptr);
        const AssignWidgets w = widgetsOf(&dialog);
        // Here -1 means that the widget is left untouched. No row uses both the click and the spin
        // box, so their order has no effect.
        if (clickRow >= 0)
            w.list->setCurrentRow(clickRow);
        if (spin >= 0)
            w.spin->setValue(spin);
        QCOMPARE(dialog.value(), value);
        QCOMPARE(w.list->currentRow(), row);
        QCOMPARE(swatchColour(w), swatch);
    }

    void symbolDialog_data()
    {
        QTest::addColumn<double>("initial");
        QTest::addColumn<QList<QPointF>>("ranges");
        QTest::addColumn<int>("row");
        QTest::addColumn<double>("value");
        // 72 lies beyond 70 and in no step, so the first symbol is selected and the value becomes
        // its middle, 25. A colour dialog would keep the value and select nothing.
        QTest::newRow("72 in no step") << 72.0 << QList<QPointF>{{0, 50}, {50, 70}} << 0 << 25.0;
        // 50 belongs to both steps; the first one wins, and with it 25.
        QTest::newRow("50 on a shared bound") << 50.0 << QList<QPointF>{{0, 50}, {50, 100}} << 0 << 25.0;
        // The second step contains 80, and its middle, 75, replaces the value on opening.
        QTest::newRow("second step") << 80.0 << QList<QPointF>{{0, 50}, {50, 100}} << 1 << 75.0;
    }

    // A symbol stands for its step's middle; the value follows the selected symbol alone.
    void symbolDialog()
    {
        QFETCH(double, initial);
        QFETCH(QList<QPointF>, ranges);
        QFETCH(int, row);
        QFETCH(double, value);
        QList<SymbolSystemEntry> steps;
        for (const QPointF &range : ranges)
            steps.append({range.x(), range.y(), QString(), QByteArray(), QString()});
        // Only the second step gets a picture and a description. The first shows what stands in
        // for them: a numbered label and a light grey icon.
        steps[1].imageData = pngBase64();
        steps[1].description = QStringLiteral("Stern");
        AnalysePaletteAssignDialog dialog(true, {}, steps, initial, nullptr);
        const AssignWidgets w = widgetsOf(&dialog);
        QVERIFY(w.symbol && !w.spin && !w.slider && !w.swatch);
        QCOMPARE(w.list->currentRow(), row);
        QCOMPARE(dialog.value(), value);
        QCOMPARE(w.list->item(0)->text(), QStringLiteral("Symbol 1  (%1–%2)").arg(ranges[0].x()).arg(ranges[0].y()));
        QCOMPARE(w.list->item(0)->icon().pixmap(40, 40).toImage().pixelColor(20, 20), QColor(220, 220, 220));
        // Only the first word is compared, because the step's range follows it.
        QCOMPARE(w.list->item(1)->text().section(QLatin1Char(' '), 0, 0), QStringLiteral("Stern"));
        // No picture shows a dash; a picture shows at 64 × 64.
        w.list->setCurrentRow(0);
        QCOMPARE(w.symbol->text(), QStringLiteral("–"));
        w.list->setCurrentRow(1);
        QVERIFY(w.symbol->text().isEmpty());
        // The 30 × 30 picture is scaled up to the size of the preview.
        QCOMPARE(w.symbol->pixmap().size(), QSize(64, 64));
        // The expected value comes from the dialog's own function for the middle of a step: 50 to
        // 70 gives 60, 50 to 100 gives 75.
        QCOMPARE(dialog.value(), AnalysePaletteAssignDialog::entryRangeValue(ranges[1].x(), ranges[1].y()));
    }

    // A double click takes the step at once; an empty list cannot be accepted.
    void doubleClickAndEmptyList()
    {
        AnalysePaletteAssignDialog dialog(false, colourSteps(kFiveSteps), {}, 50.0, nullptr);
        DialogAnswerer answerer;
        // Registered before exec(), which blocks until the dialog closes. The clicks need a dialog
        // on screen, since only then does the item's rectangle lie where it is drawn.
        answerer.answer([](QDialog *shown) {
            QListWidget *list = shown->findChild<QListWidget *>();
            const QRect rect = list->visualItemRect(list->item(3));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        });
        // No one presses OK: the double click alone accepts. The fourth step runs from 60 to 80,
        // which makes the value 70.
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(dialog.value(), 70.0);

        AnalysePaletteAssignDialog empty(true, {}, {}, 40.0, nullptr);
        const AssignWidgets w = widgetsOf(&empty);
        QVERIFY(!w.ok->isEnabled());
        // With no step to take a middle from, the initial value stays as it was given.
        QCOMPARE(empty.value(), 40.0);
        QVERIFY(w.symbol->pixmap().isNull() && w.symbol->text().isEmpty());
    }

    // A region without a value: the chosen system becomes the current one, the dialog opens at
    // 50 and 33.3 is stored as 333 for that region alone.
    void assignmentStoresTheValue()
    {
        writeSystem(QStringLiteral("Stufen.json"), QStringLiteral("Stufen"), QStringLiteral("color"),
                    colourSteps(kFiveSteps));
        auto module = analysisModule(false);
        {
            // Menu and dialog answers are set up before the call, which blocks until both are
            // closed. The inner scope ends the chooser's work before the next one starts.
            MenuChooser menu(QStringLiteral("Stufen"));
            DialogAnswerer dialogs;
            dialogs.answer([](QDialog *dialog) {
                const AssignWidgets w = widgetsOf(dialog);
                QCOMPARE(w.spin->value(), 50.0);
                QCOMPARE(w.slider->value(), 500);
                QCOMPARE(w.list->currentRow(), 2);
                w.slider->setValue(333);
                w.ok->click();
            });
            // The first argument is the region's index, the second the display mode, where 0
            // stands for colour and 1 for symbol.
            module->runPaletteAssignDialog(1, 0);
            // "Ampel" is offered although this test does not write it: the menu lists more than
            // the file saved above.
            QVERIFY(menu.entries().contains(QStringLiteral("Ampel")));
        }
        QCOMPARE(module->rawAnalysisValues().value(1), 333);
        QCOMPARE(module->analysisValues().value(1), 333);
        QVERIFY(!module->regionHasValue(0));
        // The chosen system's steps are taken over into the template, not just its name.
        QCOMPARE(module->templateData().colorEntries, colourSteps(kFiveSteps));
        QCOMPARE(module->form()->comboBox_analyseColorSystem->currentText(), QStringLiteral("Stufen"));

        // The region's own value is offered next time; Cancel keeps it.
        {
            MenuChooser menu(QStringLiteral("Stufen"));
            DialogAnswerer dialogs;
            dialogs.answer([](QDialog *dialog) {
                // The stored 333 comes back as 33.3 instead of the default of 50.
                QCOMPARE(widgetsOf(dialog).spin->value(), 33.3);
                dialog->reject();
            });
            module->runPaletteAssignDialog(1, 0);
        }
        QCOMPARE(module->rawAnalysisValues().value(1), 333);
        // A dismissed menu ends it; a region outside the list does nothing.
        {
            // Without a choice the chooser closes the menu. No dialog answer is prepared, as none
            // may open afterwards.
            MenuChooser menu;
            module->runPaletteAssignDialog(0, 0);
            QVERIFY(menu.shown());
        }
        MenuChooser menu;
        // There are two regions, 0 and 1, so index 2 is out of range and the call returns before a
        // menu appears.
        module->runPaletteAssignDialog(2, 0);
        QVERIFY(!menu.shown());
    }

    // A system without steps of its kind is refused with a warning.
    void systemWithoutSteps()
    {
        writeSystem(QStringLiteral("Leer.json"), QStringLiteral("Leer"), QStringLiteral("color"), {});
        auto module = analysisModule(false);
        MenuChooser menu(QStringLiteral("Leer"));
        ScriptedPrompts prompts;
        // The expected message has to be announced before the call that shows it.
        prompts.expectMessage(QStringLiteral("Das gewählte System enthält keine Einträge."));
        module->runPaletteAssignDialog(0, 0);
        QCOMPARE(prompts.shown().value(0).title, QStringLiteral("Farbsystem"));
        QVERIFY(!module->regionHasValue(0));
    }

    // Another display mode with values shown asks first; refusing changes nothing, confirming
    // drops the values and switches. Without values it switches without asking.
    void modeSwitchAsksWhileValuesShow()
    {
        // Two steps that share the bound 50, which decides the row the dialog opens with below.
        writeSystem(QStringLiteral("Zeichen.json"), QStringLiteral("Zeichen"), QStringLiteral("symbol"), {},
                    {{0, 50, QString(), QByteArray(), QStringLiteral("klein")},
                     {50, 100, QString(), QByteArray(), QStringLiteral("groß")}});
        auto module = analysisModule(true);
        {
            DialogAnswerer dialogs;
            dialogs.clickButton(QStringLiteral("Abbruch"));
            // No menu chooser is set up here: refusing the question has to end the call before a
            // menu opens.
            module->runPaletteAssignDialog(0, 2);
        }
        QVERIFY(module->form()->radioButton_displayModeColor->isChecked());
        QCOMPARE(module->rawAnalysisValues(), (QList<int>{300, 700}));
        {
            DialogAnswerer dialogs;
            // The answers are used in the order given, first for the question and then for the
            // assignment dialog; the menu comes between the two.
            dialogs.clickButton(QStringLiteral("Wechseln und Werte zurücksetzen"));
            dialogs.answer([](QDialog *dialog) {
                const AssignWidgets w = widgetsOf(dialog);
                // The old 700 is gone, so the dialog starts from 50. That is the bound both steps
                // share, and the first one is selected.
                QCOMPARE(w.list->currentRow(), 0);
                w.list->setCurrentRow(1);
                w.ok->click();
            });
            MenuChooser menu(QStringLiteral("Zeichen"));
            module->runPaletteAssignDialog(1, 1);
            // "Ampel" is a colour system and is not offered while symbols are being assigned.
            QVERIFY(!menu.entries().contains(QStringLiteral("Ampel")));
        }
        QVERIFY(module->form()->radioButton_displayModeSymbol->isChecked());
        QCOMPARE(module->templateData().displayMode, QStringLiteral("symbol"));
        // -1 marks a region without a value. The old 300 was dropped with the switch, while region
        // 1 has the middle of its new step, 75.0, stored as 750.
        QCOMPARE(module->rawAnalysisValues().value(0), -1);
        QCOMPARE(module->rawAnalysisValues().value(1), 750);

        auto fresh = analysisModule(false);
        {
            MenuChooser menu;
            DialogAnswerer dialogs;  // a question would fail here
            fresh->runPaletteAssignDialog(0, 1);
            QVERIFY(menu.entries().contains(QStringLiteral("Zeichen")));
        }
        // The menu was dismissed, yet the mode has changed: the switch comes before the menu and
        // is not taken back.
        QVERIFY(fresh->form()->radioButton_displayModeSymbol->isChecked());
    }
};

QIVO_TEST_MAIN(TestPaletteAssign)
#include "tst_paletteassign.moc"
