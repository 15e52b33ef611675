// The generated style sheets and the theme applied to real widgets.
#include "TestMain.h"

#include "app/AppTheme.h"
#include "app/core/AppTypography.h"
#include "app/core/ThemeStyleSheets.h"
#include "LegibilityCheck.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {
// Looks at sizes written exactly as "font-size: " plus a number plus "pt"; pixel sizes and other
// spacings are passed over. A sheet without such a size gives 0, so a caller comparing with a real
// size fails rather than passes.
double largestSize(const QString &sheet)
{
    double largest = 0;
    QRegularExpression re(QStringLiteral("font-size: ([0-9.]+)pt"));
    for (auto it = re.globalMatch(sheet); it.hasNext();)
        largest = std::max(largest, it.next().captured(1).toDouble());
    return largest;
}
} // namespace

// Pins the generated sheets as text first and then their effect on live widgets. The text tests
// call the sheet functions directly with a scale; the widget tests go through applyAppTypography,
// which changes the application itself. The font family and the application's style sheet are
// shared by the whole process, so cleanup() has to put both back between tests.
class TestTheme : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and after each data row, also when a check failed
    // and the function returned early. That is why the tests need no restoring code of their own.
    void cleanup()
    {
        // Undoes the family set in fallbackFamilyReplacesInter(); the other tests look for 'Inter'
        // by name.
        setUiFontFamily(QString());
        qApp->setStyleSheet(QString());
    }

    // A type size a sheet gives in pixels grows with the type, and so does a tick box's size;
    // other sizes in pixels stay.
    void pixelTypeSizesGrow_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("grown");
        const QString hint = QStringLiteral("QLabel { font-size: 11px; min-height: 20px; padding: 4px 0; }");
        // 11 × 1.5 = 16.5 is expected as 17, a whole pixel. The min-height and the padding in the
        // same rule must not be multiplied.
        QTest::newRow("150 %") << hint << 1.5 << QStringLiteral("QLabel { font-size: 17px; min-height: 20px; padding: 4px 0; }");
        QTest::newRow("100 %") << hint << 1.0 << hint;
        // Below 1 nothing shrinks: 11px stays 11px instead of becoming 8.25px.
        QTest::newRow("75 %") << hint << 0.75 << hint;
        // Covers a declaration without a space or a closing semicolon, and a decimal size: 13 ×
        // 1.5 = 19.5 gives 20 and 10.5 × 1.5 = 15.75 gives 16.
        QTest::newRow("zwei Regeln, ohne Leerzeichen")
            << QStringLiteral("QLabel{font-size:13px} QCheckBox { font-size: 10.5px; }") << 1.5
            << QStringLiteral("QLabel{font-size:20px} QCheckBox { font-size: 16px; }");
        QTest::newRow("Punkte") << QStringLiteral("QLabel { font-size: 9pt; }") << 1.5 << QStringLiteral("QLabel { font-size: 9pt; }");
        // The indicator's width and height go from 16 to 24, while its 1.5px border and the
        // label's min-height keep their values.
        QTest::newRow("Häkchen")
            << QStringLiteral("QCheckBox { font-size: 13px; } QCheckBox::indicator { width: 16px; height: 16px; "
                              "border: 1.5px solid #b0b0b0; } QLabel { min-height: 20px; }")
            << 1.5
            << QStringLiteral("QCheckBox { font-size: 20px; } QCheckBox::indicator { width: 24px; height: 24px; "
                              "border: 1.5px solid #b0b0b0; } QLabel { min-height: 20px; }");
        // Same declarations as for the tick box, but under a list's selector: the selector
        // decides, not the property.
        QTest::newRow("Häkchen einer Liste")
            << QStringLiteral("QListWidget::indicator { width: 16px; height: 16px; }") << 1.5
            << QStringLiteral("QListWidget::indicator { width: 16px; height: 16px; }");
        // Declarations without selector or braces, as a widget's own sheet may hold them. The type
        // grows from 11 to 17, the width stays at 30 rather than becoming 45.
        QTest::newRow("nur Angaben") << QStringLiteral("font-size: 11px; width: 30px;") << 1.5
                                     << QStringLiteral("font-size: 17px; width: 30px;");
    }

    void pixelTypeSizesGrow()
    {
        QFETCH(QString, sheet);
        QFETCH(double, scale);
        QFETCH(QString, grown);
        // Compares the whole text, so spacing and order must survive the rewriting as well.
        QCOMPARE(grownPixelFontSizes(sheet, scale), grown);
    }

    void applicationSheetAtScaleOne()
    {
        const QString sheet = applicationStyleSheet(1.0);
        QVERIFY(sheet.startsWith("QWidget#label_21 { font-family: 'Inter'; font-size: 30.0pt; }"));
        QVERIFY(sheet.contains("QWidget#label_inTableGewaehlterWert { font-family: 'Inter'; font-size: 24.0pt; }"));
        QVERIFY(sheet.contains("QDialog QLabel { font-family: 'Inter'; font-size: 10.0pt; color: #24292f; }"));
        // Input fields take the system's family, which differs between machines, so the expected
        // text is built with the same helper functions instead of a fixed name.
        QVERIFY(sheet.contains(QStringLiteral("QDialog QLineEdit { font-family: %1; font-size: 10.0pt;")
                                   .arg(cssQuotedFamily(systemUiFontFamily()))));
        QVERIFY(sheet.contains("QWidget#pushButton_neuerTest { font-family: 'Arial'; font-size: 11.0pt; }"));
        QVERIFY(sheet.contains("QMenuBar::item:pressed { color: #24292f; background-color: #d0d7de; }"));
        QVERIFY(sheet.contains("QWidget#DateTimeChooser { background-color: #ffffff; color: #24292f; }"));
        // The checks above sample a few rules; this lower bound notices when a large part of the
        // sheet goes missing.
        QVERIFY(sheet.size() > 40000);
    }

    void sheetSizesFollowTheScale()
    {
        // The largest size at scale 1 is 30pt, and 30 × 1.5 = 45. An exact match also shows that
        // no other point size in the sheet ends up larger.
        QCOMPARE(largestSize(applicationStyleSheet(1.5)), 45.0);
        const QString small = applicationStyleSheet(0.75);
        QVERIFY(small.contains("QWidget#toolButton { font-family: 'Inter'; font-size: 8.5pt; }"));
        QVERIFY(moduleStyleSheet(0.75).contains(
            "QWidget#BildanalyseModul QHeaderView::section { font-family: 'Inter'; font-size: 7.0pt !important;"));
    }

    // Scales beyond 0.75 and 1.5 must give the very same sheet as the nearest limit, for both
    // sheets.
    void outOfRangeScalesAreClamped()
    {
        QCOMPARE(applicationStyleSheet(3.0), applicationStyleSheet(1.5));
        QCOMPARE(applicationStyleSheet(0.1), applicationStyleSheet(0.75));
        QCOMPARE(moduleStyleSheet(3.0), moduleStyleSheet(1.5));
        QCOMPARE(moduleStyleSheet(0.1), moduleStyleSheet(0.75));
    }

    void fallbackFamilyReplacesInter()
    {
        // Counted before the family changes, as the reference for the check that rules naming
        // Arial are left alone.
        const int arial = int(applicationStyleSheet(1.0).count("'Arial'"));
        setUiFontFamily(QStringLiteral("Segoe UI"));
        const QString sheet = applicationStyleSheet(1.0);
        QVERIFY(!sheet.contains("'Inter'"));
        QVERIFY(sheet.startsWith("QWidget#label_21 { font-family: 'Segoe UI'; font-size: 30.0pt; }"));
        QCOMPARE(int(sheet.count("'Arial'")), arial);

        // An unescaped apostrophe would end the quoted name early and spoil the rule. The sheet
        // must contain O\'Neil; the doubled backslash here is C++ escaping.
        setUiFontFamily(QStringLiteral("O'Neil"));
        QVERIFY(applicationStyleSheet(1.0).startsWith("QWidget#label_21 { font-family: 'O\\'Neil';"));
        QVERIFY(moduleStyleSheet(1.0).contains("font-family: 'O\\'Neil';"));
    }

    void moduleSheetAtScaleOne()
    {
        const QString sheet = moduleStyleSheet(1.0);
        QVERIFY(sheet.startsWith(
            "QWidget#BildanalyseModul QLabel { font-family: 'Inter'; font-size: 10.0pt !important; }\n"));
        QVERIFY(sheet.contains("QWidget#BildanalyseModul QToolTip { font-family: 'Inter'; font-size: 11.0pt !important; }"));
        // This rule sets no family: the text is matched from the opening brace on, so a
        // font-family put before the size would fail the check.
        QVERIFY(sheet.contains("QPushButton#pushButton_analysePaletteEditorSymbol { font-size: 12.0pt !important; "
                               "font-weight: 600; }"));
        QVERIFY(sheet.contains("QLabel#label_emptyStateTitle { font-family: 'Inter'; font-size: 14.0pt !important; "
                               "font-weight: 600; }"));
        QVERIFY(sheet.contains(QStringLiteral("QWidget#BildanalyseModul QSpinBox { font-family: %1; font-size: 10.0pt "
                                              "!important; }")
                                   .arg(cssQuotedFamily(systemUiFontFamily()))));
    }

    // Qt parses the sheet and the more specific rules win where they should.
    void sheetAppliedToWidgets()
    {
        applyAppTypography(qApp, 1.0);
        QCOMPARE(QApplication::font().pointSizeF(), 13.0);
        QCOMPARE(qApp->styleSheet(), applicationStyleSheet(1.0));

        // Two labels share the name label_21 and differ just in their ancestors. The one inside
        // page_03_welcome must get that page's 18pt, the other the general 30pt.
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *welcome = new QWidget(&window);
        welcome->setObjectName("page_03_welcome");
        layout->addWidget(welcome);
        auto *inWelcome = new QLabel("a", welcome);
        inWelcome->setObjectName("label_21");
        auto *outside = new QLabel("b", &window);
        outside->setObjectName("label_21");
        layout->addWidget(outside);
        auto *search = new QLineEdit(&window);
        search->setObjectName("lineEdit_listWidgetDatenbanken");
        layout->addWidget(search);
        window.show();
        // Qt resolves style sheet fonts when a widget is polished; forcing it makes the font()
        // calls below independent of when that happens.
        for (QWidget *w : {static_cast<QWidget *>(inWelcome), static_cast<QWidget *>(outside),
                           static_cast<QWidget *>(search)})
            w->ensurePolished();
        QCOMPARE(inWelcome->font().pointSizeF(), 18.0);
        QCOMPARE(outside->font().pointSizeF(), 30.0);
        QCOMPARE(search->font().family(), systemUiFontFamily());
        QCOMPARE(search->font().pointSizeF(), 11.0);

        // An unnamed label in a dialog takes the 10pt of the "QDialog QLabel" rule, not the
        // application font's 13pt.
        QDialog dialog;
        auto *label = new QLabel("c", &dialog);
        dialog.show();
        label->ensurePolished();
        QCOMPARE(label->font().pointSizeF(), 10.0);

        // Applied again while the widgets exist: 13 × 1.2 = 15.6 for the application font and 30 ×
        // 1.2 = 36 for the label already on screen.
        applyAppTypography(qApp, 1.2);
        QCOMPARE(QApplication::font().pointSizeF(), 15.6);
        QCOMPARE(outside->font().pointSizeF(), 36.0);
    }

    // On a page whose buttons the sheet lays flat, a push button with no look of its own shows a
    // frame; a flat one stays as it was, and so does one whose own sheet gives it a look, in its
    // size and in every pixel. The reference is the same button under the flat rule alone.
    void pageButtonsShowAFrame_data()
    {
        QTest::addColumn<QString>("sheet");  // the button's own
        QTest::addColumn<bool>("flat");
        QTest::addColumn<bool>("framed");  // by the application's sheet
        QTest::newRow("ohne eigenen Stil") << QString() << false << true;
        QTest::newRow("flach") << QString() << true << false;
        QTest::newRow("eigener Rahmen ohne Polster")
            << QStringLiteral("QPushButton { border: 1px solid #8c959f; }") << false << false;
        QTest::newRow("eigene Fläche ohne Rahmen")
            << QStringLiteral("QPushButton { background-color: #d0f0c0; color: #40493b; border-radius: 4px; }") << false
            << false;
    }

    void pageButtonsShowAFrame()
    {
        QFETCH(QString, sheet);
        QFETCH(bool, flat);
        QFETCH(bool, framed);
        applyAppTypography(qApp, 1.0);
        QWidget page;
        // The page is recognised by this object name; the reference window has none and gets the
        // flat rule through its own sheet.
        page.setObjectName(QStringLiteral("page_07_Werkzeuge"));
        QWidget reference;
        reference.setStyleSheet(QStringLiteral("QPushButton { border: none; color: #24292f; }"));
        QPushButton *buttons[2];
        for (QWidget *window : {&page, &reference}) {
            window->resize(300, 120);
            auto *button = new QPushButton(QStringLiteral("Abbrechen"), window);
            button->setObjectName(QStringLiteral("button"));
            button->setFlat(flat);
            if (!sheet.isEmpty())
                button->setStyleSheet(sheet);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            buttons[window == &page ? 0 : 1] = button;
        }
        // The two windows may give their buttons different fonts. With the same font, size and
        // pixels can differ by the button's look alone.
        buttons[1]->setFont(buttons[0]->font());
        for (QPushButton *button : buttons) {
            // Each button takes its own size hint at the same position; images of unequal size
            // would never compare equal.
            button->resize(button->sizeHint());
            button->move(20, 20);
        }
        QStringList frameless;
        // The check reports on the whole page; just its findings about a missing frame or a text
        // that does not fit matter here.
        for (const LegibilityCheck::Failure &failure : LegibilityCheck::check(QStringLiteral("Seite"), &page))
            if (failure.rule == QLatin1String("kein Rahmen") || failure.rule == QLatin1String("passt nicht"))
                frameless << failure.toString();
        if (framed) {
            QVERIFY2(frameless.isEmpty(), qPrintable(frameless.join(QLatin1Char('\n'))));
            // A clean report is not enough: the button must also look different from the flat
            // reference, which shows that the frame was drawn.
            QVERIFY(buttons[0]->grab().toImage() != buttons[1]->grab().toImage());
        } else {
            QCOMPARE(buttons[0]->sizeHint(), buttons[1]->sizeHint());
            QCOMPARE(buttons[0]->grab().toImage(), buttons[1]->grab().toImage());
        }
    }
};

QIVO_TEST_MAIN(TestTheme)
#include "tst_theme.moc"
