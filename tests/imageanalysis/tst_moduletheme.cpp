// The module's light theme, rendered offscreen and sampled, its typography for each UI font
// scale, and the text selection that spin boxes never show.
#include "TestMain.h"

#include "app/AppTheme.h"
#include "app/core/AppTypography.h"
#include "LegibilityCheck.h"
#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/GlimoraSettingsDialog.h"
#include "imageanalysis/HarmonizeStaffelDialog.h"
#include "imageanalysis/HarmonizeTableDialog.h"
#include "imageanalysis/HarmonizeTargetDialog.h"
#include "imageanalysis/PaletteEditor.h"
#include "imageanalysis/core/ModuleFormSheet.h"
#include "imageanalysis/core/ModuleSheetScope.h"
#include "imageanalysis/SpinBoxLineEditSelectionFilter.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QGraphicsView>
#include <QImage>
#include <QKeyEvent>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleOptionButton>

#include <memory>

namespace {

// Upper limit for the QTRY waits below. They return as soon as their condition holds, so the two
// minutes are spent only when a selection stays.
constexpr int kHangGuardMs = 120000;

// Grabbing renders the whole widget with its children, and the point counts from the widget's top
// left corner. A point outside the image yields an invalid colour, whose name reads "#000000".
QColor pixel(QWidget *widget, QPoint at)
{
    return widget->grab().toImage().pixelColor(at);
}

// The darkest pixel: the text colour of a widget whose text is darker than its face.
QColor darkestPixel(QWidget *widget)
{
    // The comparison is strict and starts from white, so a blank white widget returns white, and
    // of equally light pixels the first in reading order is kept.
    const QImage image = widget->grab().toImage();
    QColor darkest(Qt::white);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).lightness() < darkest.lightness())
                darkest = image.pixelColor(x, y);
    return darkest;
}

// The centre of a radio button's indicator.
QColor indicatorCentre(QRadioButton *radio)
{
    // The style is asked where it puts the circle, so the sampled point follows the indicator size
    // and padding a style sheet sets instead of relying on fixed coordinates.
    QStyleOptionButton option;
    option.initFrom(radio);
    const QRect indicator = radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
    return pixel(radio, indicator.center());
}

// Snapshot of the module's own sheet and those of its descendants. The position in the key keeps
// unnamed or equally named widgets apart, and an added, removed or reordered child also makes two
// snapshots differ. "<module>" cannot collide, since the other keys begin with a digit.
QMap<QString, QString> allSheets(QWidget *module)
{
    QMap<QString, QString> sheets;
    sheets.insert(QStringLiteral("<module>"), module->styleSheet());
    const auto children = module->findChildren<QWidget *>();
    for (int i = 0; i < children.size(); ++i)
        sheets.insert(QStringLiteral("%1 %2").arg(i).arg(children.at(i)->objectName()), children.at(i)->styleSheet());
    return sheets;
}

// The size a sheet closes with, as text: "color: red; font-size: 11.0pt;" gives "11.0". The
// pattern is anchored at the end, so a size further up is not found, and a sheet without a closing
// size gives an empty string.
QString endingSize(const QString &sheet)
{
    static const QRegularExpression size(QStringLiteral("font-size: ([0-9.]+)pt;$"));
    return size.match(sheet).captured(1);
}

} // namespace

// Qt Test feeds the rows of a slot ending in _data to the slot of the same name without the
// suffix. The tests build their own widgets, so what one can pass on to the next is
// application-wide state such as the font; a test that changes it has to mind the following ones.
class TestModuleTheme : public QObject
{
    Q_OBJECT

private slots:
    // The two sheets of the form on their own, without the typography.
    void formSheetsPaintTheLightTheme()
    {
        // The form sits in a plain QWidget instead of the module, so no typography pass rewrites a
        // sheet before the colours are sampled.
        QWidget host;
        host.setStyleSheet(moduleFormSheet());
        Ui::BildanalyseModul form;
        form.setupUi(&host);
        host.resize(1400, 1800);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        // The switcher bar is neutral before a view has been chosen.
        QCOMPARE(pixel(form.frame_viewSwitcher, QPoint(3, 3)).name(), QStringLiteral("#fafbfc"));
        // Qt does not evaluate property selectors again when a dynamic property changes. Without
        // the unpolish and polish that follow, the bar would keep its neutral #fafbfc.
        form.frame_viewSwitcher->setProperty("viewMode", QStringLiteral("analyse"));
        form.frame_viewSwitcher->style()->unpolish(form.frame_viewSwitcher);
        form.frame_viewSwitcher->style()->polish(form.frame_viewSwitcher);
        QCOMPARE(pixel(form.frame_viewSwitcher, QPoint(3, 3)).name(), QStringLiteral("#fff2d9"));

        // The action buttons turn grey when disabled.
        form.pushButton_runAnalysis->setEnabled(false);
        QCOMPARE(pixel(form.pushButton_runAnalysis, QPoint(8, form.pushButton_runAnalysis->height() / 2)).name(),
                 QStringLiteral("#eef1f4"));
        // The darkest pixel can stand for the text because the grey of the text, #8c959f, is
        // darker than the disabled face, #eef1f4.
        QCOMPARE(darkestPixel(form.pushButton_runAnalysis).name(), QStringLiteral("#8c959f"));

        // The preset button's own sheet takes the border and the face; the module sheet still
        // gives it 6 px of padding and a 24 px minimum content height.
        QPushButton *preset = form.pushButton_analysePresetManage;
        // A loud backdrop, so that anything the button itself painted at the sampled points would
        // stand out against it.
        form.groupBox_analysePresets->setStyleSheet(QStringLiteral("background-color: #ff00ff;"));
        // Without its icon the button has no picture at the centre, which is one of the points
        // sampled.
        preset->setIcon(QIcon());
        // The group box is grabbed, not the button, so that the picture includes what lies behind
        // the button. geometry() is relative to the button's parent and so fits as the crop while
        // the group box is that parent.
        const QImage face = form.groupBox_analysePresets->grab(preset->geometry()).toImage();
        // Corner, middle of the left edge, middle of the top edge and centre: a border would show
        // at the first three, a face at the last.
        for (const QPoint at : {QPoint(0, 0), QPoint(0, face.height() / 2), QPoint(face.width() / 2, 0),
                                QPoint(face.width() / 2, face.height() / 2)})
            QCOMPARE(face.pixelColor(at).name(), QStringLiteral("#ff00ff"));
        QStyleOptionButton option;
        option.initFrom(preset);
        // The contents rectangle is what border and padding leave over. With no border its left
        // and top offsets are the padding alone, 6 each.
        const QRect contents = preset->style()->subElementRect(QStyle::SE_PushButtonContents, &option, preset);
        QCOMPARE(contents.left(), 6);
        QCOMPARE(contents.top(), 6);
        // 24 px of content plus 6 px of padding above and below, 36 in all.
        QCOMPARE(preset->sizeHint().height(), 24 + 2 * 6);
    }

    // The sheets name the radio circles as SVG resources: drawn, and the unchecked circle when
    // the section is closed.
    void radioIndicatorsAreDrawnFromTheSvgIcons()
    {
        BildanalyseModul module(1, nullptr);
        module.resize(1400, 1800);
        module.show();
        QVERIFY(QTest::qWaitForWindowExposed(&module));
        QRadioButton *colour = module.form()->radioButton_displayModeColor;
        QVERIFY(colour->isChecked());
        // A checkable group box enables its children only while it is checked, and a disabled
        // radio would be drawn with the other circle.
        module.form()->groupBox_analysePalette->setChecked(true);
        // Blue is the dot of the checked radio; the white centre expected next belongs to the
        // empty circle of its neighbour.
        QCOMPARE(indicatorCentre(colour).name(), QStringLiteral("#0969da"));
        QCOMPARE(indicatorCentre(module.form()->radioButton_displayModeSymbol).name(), QStringLiteral("#ffffff"));
        // A closed section hides its content; while it is still in sight, its disabled radio
        // shows the unchecked circle.
        {
            // QGroupBox disables its children itself, but what else follows a toggle hangs on the
            // signal. With the signal blocked the radio becomes disabled and stays visible, so it
            // can still be sampled.
            const QSignalBlocker quiet(module.form()->groupBox_analysePalette);
            module.form()->groupBox_analysePalette->setChecked(false);
        }
        QVERIFY(!colour->isEnabled());
        QCOMPARE(indicatorCentre(colour).name(), QStringLiteral("#ffffff"));
    }

    void typographyFollowsTheScale_data()
    {
        // The first three sizes are text because they are looked for inside style sheets, where
        // "10.0" and "10" differ; fontSize is a number because it is compared with QFont's point
        // size.
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("normal");
        QTest::addColumn<QString>("bold");
        QTest::addColumn<QString>("large");
        QTest::addColumn<double>("fontSize");
        QTest::newRow("1.0") << 1.0 << "10.0" << "11.0" << "12.0" << 10.0;
        QTest::newRow("1.25") << 1.25 << "12.5" << "14.0" << "15.0" << 12.5;
        QTest::newRow("0.75") << 0.75 << "7.5" << "8.5" << "9.0" << 7.5;
        // The sizes fit 10 pt times the scale, with bold at 1.1 and large at 1.2 times that, each
        // to the nearest half point: 11.0, then 12.1 to 12.0 and 13.2 to 13.0.
        QTest::newRow("1.1") << 1.1 << "11.0" << "12.0" << "13.0" << 11.0;
        // Scales outside 0.75 to 1.5 are brought to the nearer limit, so 2.0 gives 10 × 1.5 = 15.0
        // and the next row's 0.5 gives 7.5.
        QTest::newRow("2.0 as 1.5") << 2.0 << "15.0" << "16.5" << "18.0" << 15.0;
        QTest::newRow("0.5 as 0.75") << 0.5 << "7.5" << "8.5" << "9.0" << 7.5;
    }

    void typographyFollowsTheScale()
    {
        QFETCH(double, scale);
        QFETCH(QString, normal);
        QFETCH(QString, bold);
        QFETCH(QString, large);
        QFETCH(double, fontSize);
        // A fresh module for each row, so the pass starts from the sheets as built and not from
        // those an earlier scale left.
        BildanalyseModul module;
        Ui::BildanalyseModul *ui = module.form();
        module.applyModuleTypography(scale);

        QCOMPARE(module.font().pointSizeF(), fontSize);
        // A plain child sheet and a bold one.
        QCOMPARE(ui->label_legendTitle->styleSheet(), QStringLiteral("color: #24292f; font-size: %1pt;").arg(normal));
        QCOMPARE(ui->label_analyseWerteAnzeigeTitle->styleSheet(),
                 QStringLiteral("font-weight: 600;  color: #24292f; font-size: %1pt;").arg(bold));
        QVERIFY(ui->pushButton_analysePaletteEditor->styleSheet().contains(
            QStringLiteral("font-size: %1pt; font-weight: 600;").arg(large)));
        // The rule has to close the sheet, line break included. Passing both texts to one arg()
        // call fills them in together, so a percent sign in the family name could not be taken for
        // a placeholder.
        QVERIFY(ui->frame_viewSwitcher->styleSheet().endsWith(
            QStringLiteral("QPushButton, QToolButton, QLabel { font-size: %1pt !important; font-family: '%2'; }\n")
                .arg(normal, uiFontFamily())));
        // The module sheet: the form's sheet, the fixed button block, the generated font rules,
        // kept to the parts of the module's form.
        const QString sheet = module.styleSheet();
        QVERIFY(sheet.startsWith(ModuleSheetScope::scoped(moduleFormSheet())));
        // Order matters here: between rules of equal weight a style sheet lets the later one win,
        // so the generated font rules have to follow the button block.
        QVERIFY(sheet.indexOf(QStringLiteral("QWidget#BildanalyseModul #tabAnalyseProjektion QPushButton { background-color: #ffffff;"))
                < sheet.indexOf(QStringLiteral("QWidget#BildanalyseModul #tabAnalyseProjektion QLabel { font-family:")));
        QVERIFY(sheet.contains(QStringLiteral("font-size: %1pt !important").arg(normal)));
        QCOMPARE(ui->label_dbLayerRegionen->font().pointSizeF(), fontSize);
        // The list needs one common element type; QSpinBox and QDoubleSpinBox meet in
        // QAbstractSpinBox.
        for (QAbstractSpinBox *box : {static_cast<QAbstractSpinBox *>(ui->spinBox_dbLayerResultCount),
                                      static_cast<QAbstractSpinBox *>(ui->spinBox_dbLayerRegionCount),
                                      static_cast<QAbstractSpinBox *>(ui->doubleSpinBox_dbLayerAutoLayoutOutward)}) {
            QVERIFY2(box->width() >= 88, qPrintable(box->objectName()));
            // Equal bounds mean a fixed width, which a layout can neither stretch nor shrink.
            // Together with the check above, it stays at 88 px or more even at the smallest scale.
            QCOMPARE(box->minimumWidth(), box->maximumWidth());
        }
    }

    void childSheetsAndFonts()
    {
        BildanalyseModul module;
        // The label is a child of the module, which makes it reachable for the typography pass and
        // deletes it together with the module. The sheet has to be set before the pass runs.
        auto child = [&module](const QString &sheet) {
            auto *label = new QLabel(QStringLiteral("Text"), &module);
            label->setStyleSheet(sheet);
            return label;
        };
        // The closing semicolon is left out on purpose: the pass has to add one before it appends
        // the size, or the two declarations would run together.
        QLabel *colourOnly = child(QStringLiteral("color: #57606a"));
        QLabel *boldNine = child(QStringLiteral("font-weight: 600; font-size: 9pt;"));
        QLabel *nineOnly = child(QStringLiteral("font-size: 9pt;"));
        QLabel *empty = child(QString());
        // Bold without a blank after the colon and without a size of its own: it has to be
        // recognised as bold all the same and get 11.0 instead of 10.0.
        QLabel *boldNoSize = child(QStringLiteral("font-weight:600; color: red;"));
        auto *view = new QGraphicsView(&module);

        module.applyModuleTypography(1.0);
        QCOMPARE(colourOnly->styleSheet(), QStringLiteral("color: #57606a; font-size: 10.0pt;"));
        QCOMPARE(boldNine->styleSheet(), QStringLiteral("font-weight: 600; font-size: 11.0pt;"));
        QCOMPARE(nineOnly->styleSheet(), QStringLiteral("font-size: 10.0pt;"));
        QCOMPARE(boldNoSize->styleSheet(), QStringLiteral("font-weight:600; color: red; font-size: 11.0pt;"));
        QVERIFY(empty->styleSheet().isEmpty());
        // A widget without a sheet gets its size through setFont(), which sets this attribute, so
        // its sheet can stay empty.
        QVERIFY(empty->testAttribute(Qt::WA_SetFont));
        QCOMPARE(empty->font().pointSizeF(), 10.0);
        // Graphics views are left out of the pass, be it one added from outside or the form's own:
        // the clear attribute shows that no font was set on them.
        QVERIFY(!view->testAttribute(Qt::WA_SetFont));
        QVERIFY(!module.form()->graphicsView_analyse->testAttribute(Qt::WA_SetFont));

        // A braced sheet keeps its rules; the size appended after them is Qt's to ignore.
        QCOMPARE(endingSize(module.form()->groupBox_legende->styleSheet()), QStringLiteral("11.0"));
        QVERIFY(module.form()->groupBox_legende->styleSheet().startsWith(QStringLiteral("QGroupBox#groupBox_legende {")));
    }

    // The module's sheet stays with its own widgets: a dialog or message box it parents looks as
    // it does under a parent without that sheet, its buttons with their frame and size. The module
    // sits where the main window puts it, on the analysis page, whose push buttons lie flat.
    void dialogsKeepTheApplicationsLook_data()
    {
        // The name is both the title of the row and the key by which the test chooses the dialog.
        // A name it doesn't compare with falls through to the message box, as "Meldung" does, so a
        // new dialog needs a branch there as well.
        QTest::addColumn<QString>("dialog");
        for (const char *name : {"Paletten-Editor", "Glimora-Einstellungen", "Harmonisierungen", "Harmonisierung starten",
                                 "Staffel-Harmonisierung", "Meldung"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }

    void dialogsKeepTheApplicationsLook()
    {
        QFETCH(QString, dialog);
        // Sets the application's typography to the normal scale before any widget is built, so the
        // rows don't depend on the font an earlier test left.
        applyAppTypography(qApp, 1.0);
        // Builds the dialog on the heap as a child of the given module; the caller takes it over
        // and deletes it before the module goes.
        const auto open = [&dialog](BildanalyseModul *parent) -> QWidget * {
            if (dialog == QLatin1String("Paletten-Editor"))
                return new PaletteEditor(parent);
            if (dialog == QLatin1String("Glimora-Einstellungen"))
                return new GlimoraSettingsDialog(parent);
            if (dialog == QLatin1String("Harmonisierungen"))
                return new HarmonizeTableDialog(parent);
            if (dialog == QLatin1String("Harmonisierung starten"))
                return new HarmonizeTargetDialog(parent);
            if (dialog == QLatin1String("Staffel-Harmonisierung"))
                return new HarmonizeStaffelDialog(QStringLiteral("Frau"), parent);
            return new QMessageBox(QMessageBox::Question, QStringLiteral("Harmonisierung"),
                                   QStringLiteral("Harmonisierung beenden?"), QMessageBox::Yes | QMessageBox::No, parent);
        };
        // The same dialog under the module and under a module without its sheet.
        QWidget pages[2];
        BildanalyseModul *modules[2];
        for (int i = 0; i < 2; ++i) {
            // A style sheet also reaches the dialogs parented below its widget. Both pages
            // therefore get the same object name and the same container sheet, so that whatever
            // comes from above the module affects both sides alike.
            pages[i].setObjectName(QStringLiteral("page_00_analyse"));
            auto *container = new QWidget(&pages[i]);
            container->setStyleSheet(QStringLiteral("background-color: #f6f8fa;"));
            modules[i] = new BildanalyseModul(container);
        }
        // Cleared after the build, so the module's own sheet is the one thing in which the two
        // sides differ.
        modules[1]->setStyleSheet(QString());
        QList<QSize> sizes[2];
        QStringList frameless;
        int index = 0;
        for (BildanalyseModul *parent : modules) {
            std::unique_ptr<QWidget> shown(open(parent));
            shown->show();
            QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
            // The size hint is compared, not the actual size, because it comes from style, font
            // and text and not from the space a layout had to give away.
            for (QPushButton *button : shown->findChildren<QPushButton *>())
                if (button->isVisible())
                    sizes[index] << button->sizeHint();
            // Frames are checked only under the module that has its sheet. Other findings of the
            // legibility check are dropped, since they don't bear on the frames.
            if (index == 0)
                for (const LegibilityCheck::Failure &failure : LegibilityCheck::check(dialog, shown.get()))
                    if (failure.rule == QLatin1String("kein Rahmen"))
                        frameless << failure.toString();
            ++index;
        }
        // Two empty lists would compare equal, so the comparison counts only if visible buttons
        // were found.
        QVERIFY(!sizes[0].isEmpty());
        QCOMPARE(sizes[0], sizes[1]);
        QVERIFY2(frameless.isEmpty(), qPrintable(frameless.join(QLatin1Char('\n'))));
    }

    void aSecondPassChangesNothing()
    {
        BildanalyseModul module;
        module.applyModuleTypography(1.25);
        const QMap<QString, QString> first = allSheets(&module);
        module.applyModuleTypography(1.25);
        QCOMPARE(allSheets(&module), first);
        // One size after two passes: the second replaces the rule of the first instead of adding
        // another.
        QCOMPARE(module.form()->frame_viewSwitcher->styleSheet().count(QStringLiteral("font-size")), 1);
        // Another scale in between and back again.
        module.applyModuleTypography(0.75);
        module.applyModuleTypography();  // the scale in force: the application font's
        module.applyModuleTypography(1.25);
        // Going through 0.75 and back must not leave rounding behind: bold text passes through 8.5
        // and has to return to exactly 14.0.
        QCOMPARE(allSheets(&module), first);
    }

    void applicationFontChangeReappliesTheScale()
    {
        // Kept to be put back at the end, because the application font outlives this test.
        const QFont original = QApplication::font();
        BildanalyseModul module;
        QFont font = original;
        // An application font of 13 pt stands for scale 1: 13 × 1.25 = 16.25 pt gives 12.5 in the
        // sheets, and 13 pt then brings them back to 10.0. Nothing here calls the typography pass,
        // so the module has to react to the font change itself, and before setFont() returns.
        for (const auto &[pointSize, expected] : {std::pair(13.0 * 1.25, "12.5"), std::pair(13.0, "10.0")}) {
            font.setPointSizeF(pointSize);
            QApplication::setFont(font);
            QCOMPARE(endingSize(module.form()->label_legendTitle->styleSheet()), QString::fromLatin1(expected));
        }
        QCOMPARE(module.font().pointSizeF(), 10.0);
        QApplication::setFont(original);
    }

    // The module built at the largest type and the module built at the normal one and brought
    // to the largest type afterwards look the same: every sheet and every font, the module's
    // own included, shown or not.
    void typeSetBeforeOrAfterTheBuildLooksTheSame()
    {
        const QFont original = QApplication::font();
        // A failing check leaves the function at once; the guard puts the font back on that path
        // too.
        const auto restore = qScopeGuard([&original] { QApplication::setFont(original); });
        // One line of text per widget: class, name, sheet and resolved font. The module is put in
        // front because findChildren() returns descendants only.
        const auto looks = [](BildanalyseModul &module) {
            QStringList all;
            const auto widgets = QList<QWidget *>{&module} + module.findChildren<QWidget *>();
            for (QWidget *widget : widgets)
                all << QStringLiteral("%1 %2 | %3 | %4")
                           .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
                                widget->styleSheet(), widget->font().toString());
            return all;
        };
        QFont largest = original;
        // Has to be built before the application font changes, the other module after it. The
        // order of these lines is the difference under test.
        BildanalyseModul builtFirst(1, nullptr);
        largest.setPointSizeF(13.0 * 1.5);
        QApplication::setFont(largest);
        BildanalyseModul builtAtTheType(1, nullptr);
        // Showing makes Qt polish the widgets, which is when style sheets take effect on their
        // fonts; both modules get there in the same way.
        for (BildanalyseModul *module : {&builtFirst, &builtAtTheType}) {
            module->resize(1400, 1000);
            module->show();
            QVERIFY(QTest::qWaitForWindowExposed(module));
        }
        QCOMPARE(builtAtTheType.font().pointSizeF(), 15.0);
        const QStringList first = looks(builtFirst);
        const QStringList second = looks(builtAtTheType);
        // Equal counts come first, so that the index into the second list stays in range.
        // Comparing line by line then names the widget that differs.
        QCOMPARE(first.size(), second.size());
        for (qsizetype i = 0; i < first.size(); ++i)
            QCOMPARE(first.at(i), second.at(i));
    }

    void spinBoxSelectionIsClearedByTheFilter_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("deselects");
        // The key column is read for key presses only and is 0 elsewhere. The last two rows are
        // the counterparts: moving the cursor left or pressing the mouse must leave a selection
        // alone, or the user could not select text by hand.
        QTest::newRow("mouse release") << int(QEvent::MouseButtonRelease) << 0 << true;
        QTest::newRow("focus in") << int(QEvent::FocusIn) << 0 << true;
        QTest::newRow("key up") << int(QEvent::KeyPress) << int(Qt::Key_Up) << true;
        QTest::newRow("key down") << int(QEvent::KeyPress) << int(Qt::Key_Down) << true;
        QTest::newRow("key left") << int(QEvent::KeyPress) << int(Qt::Key_Left) << false;
        QTest::newRow("mouse press") << int(QEvent::MouseButtonPress) << 0 << false;
    }

    void spinBoxSelectionIsClearedByTheFilter()
    {
        QFETCH(int, type);
        QFETCH(int, key);
        QFETCH(bool, deselects);
        QSpinBox box;
        box.setValue(42);
        auto *lineEdit = box.findChild<QLineEdit *>();
        QVERIFY(lineEdit);
        // The filter is a child of the box and goes with it; the line edit is what it deselects.
        auto *filter = new SpinBoxLineEditSelectionFilter(lineEdit, &box);
        box.installEventFilter(filter);
        lineEdit->selectAll();
        QVERIFY(lineEdit->hasSelectedText());

        // Each type gets its proper event class, because a filter may cast the event by its type;
        // a plain QEvent would make such a cast invalid.
        std::unique_ptr<QEvent> event;
        if (type == QEvent::KeyPress)
            event = std::make_unique<QKeyEvent>(QEvent::KeyPress, key, Qt::NoModifier);
        else if (type == QEvent::FocusIn)
            event = std::make_unique<QFocusEvent>(QEvent::FocusIn);
        else
            event = std::make_unique<QMouseEvent>(QEvent::Type(type), QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                                                  Qt::LeftButton, Qt::NoModifier);
        // The filter lets every event through.
        QVERIFY(!filter->eventFilter(&box, event.get()));
        // The selection is still there right after the call. The filter runs before the box
        // handles the event, and handling it may select the text again, so the clearing is posted
        // for later.
        QVERIFY(lineEdit->hasSelectedText());
        // Delivers the posted clearing at once, without waiting in an event loop.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(!lineEdit->hasSelectedText(), deselects);
    }

    void moduleSpinBoxesNeverShowASelection()
    {
        BildanalyseModul module;
        Ui::BildanalyseModul *ui = module.form();
        ui->groupBox_inspectorBeschriftung->setChecked(true);
        // The inspector's fields are enabled while a region is shown.
        RegionData region;
        region.geometry = {QPointF(10, 10)};
        // The starting value for the step further down, where one press of the up key has to give
        // 13.
        region.fontSize = 12;
        module.templateData().regions = {region};
        module.showInspectorForRegion(0);
        QSpinBox *box = ui->spinBox_inspectorFontSize;
        auto *lineEdit = box->findChild<QLineEdit *>();
        // The mark a spin box carries once it has been fitted with the filter.
        QVERIFY(box->property("_qivoSpinSelectionFix").toBool());
        // Until the posted clearing runs, a selection exists for a moment. White behind it and 36,
        // 41, 47, which is the #24292f of the label sheets, in front make it look like plain text,
        // in the disabled state too.
        QCOMPARE(lineEdit->palette().color(QPalette::Active, QPalette::Highlight), QColor(Qt::white));
        QCOMPARE(lineEdit->palette().color(QPalette::Disabled, QPalette::HighlightedText), QColor(36, 41, 47));

        // Stepping selects the text; it is gone once the event loop has run.
        module.show();
        // Keyboard focus and the key press below need a window that is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&module));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(box->value(), 13);
        QTRY_VERIFY_WITH_TIMEOUT(!lineEdit->hasSelectedText(), kHangGuardMs);
        // A value set by the program, and a selection made by hand.
        lineEdit->selectAll();
        // 30 differs from the 13 reached above, so the value really changes; setting an equal
        // value would emit no change signal.
        box->setValue(30);
        QTRY_VERIFY_WITH_TIMEOUT(!lineEdit->hasSelectedText(), kHangGuardMs);

        // A spin box that joins the module later is fixed by the next pass, once.
        auto *later = new QDoubleSpinBox(&module);
        module.applyModuleTypography(1.0);
        module.applyModuleTypography(1.0);
        QVERIFY(later->property("_qivoSpinSelectionFix").toBool());
        // Two passes, one filter: the second finds the box already marked and leaves it alone.
        QCOMPARE(later->findChildren<SpinBoxLineEditSelectionFilter *>().size(), 1);
        auto *laterEdit = later->findChild<QLineEdit *>();
        later->setValue(3.5);
        // The selection is made after the value was set and goes all the same, because the
        // clearing waits for the event loop.
        laterEdit->selectAll();
        QTRY_VERIFY_WITH_TIMEOUT(!laterEdit->hasSelectedText(), kHangGuardMs);
    }
};

// The test class is declared in a .cpp file, so moc's output for it has to be included after the
// class, as the next line does.
QIVO_TEST_MAIN(TestModuleTheme)
#include "tst_moduletheme.moc"
