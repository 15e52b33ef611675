// Shell utilities and window events of the main window: names that become file names, the
// repair of misread UTF-8, coloured buttons and their disabled look, emptying layouts, the
// check boxes of table cells, the menu bar without a title-bar area and the window's show.
#include "DialogAnswerer.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "mainwindow/Camera.h"
#include "mainwindow/DruckOptionLabelCheckboxFilter.h"
#include "mainwindow/core/ShellText.h"
#include "mainwindow/CameraForm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// A cell widget as the program's tables build them: a check box inside a container.
QWidget *checkBoxCell()
{
    // The container comes back without a parent, so the caller owns it until setCellWidget hands
    // it to the table. The layout makes the container the check box's parent, which is why
    // findChild on the cell widget reaches the box later.
    auto *container = new QWidget;
    auto *layout = new QHBoxLayout(container);
    layout->addWidget(new QCheckBox);
    return container;
}
} // namespace

// QtTest runs the private slots in order of declaration, and a slot ending in _data supplies the
// rows for its namesake. The text, button and layout helpers are static and tested on bare values;
// the tests of events, styles and window state each construct their own main window.
class TestShellUtilities : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and again before each data row, so no row sees files left by
    // the one before it.
    void init() { TestHome::reset(); }

    void sanitizeFileNamePart_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Each run of unsuitable characters becomes one underscore and the ends are trimmed: the
        // umlaut gives one, comma and blank together give one, and the outer blanks vanish.
        QTest::newRow("names with umlaut and comma") << QStringLiteral("  Müller, Anna ") << QStringLiteral("M_ller_Anna");
        QTest::newRow("inner blanks") << QStringLiteral("a  b") << QStringLiteral("a_b");
        QTest::newRow("outer underscores") << QStringLiteral("__x__") << QStringLiteral("x");
        // When trimming leaves nothing, a fixed word stands in, so the file name never has an
        // empty part.
        QTest::newRow("nothing left") << QStringLiteral("!!!") << QStringLiteral("client");
        QTest::newRow("empty") << QString() << QStringLiteral("client");
        QTest::newRow("hyphen kept") << QStringLiteral("Jean-Luc") << QStringLiteral("Jean-Luc");
        // The leading dots and slash form one run that is trimmed away, so the result can neither
        // climb a folder nor open a new one.
        QTest::newRow("path parts") << QStringLiteral("../a/b") << QStringLiteral("a_b");
    }
    void sanitizeFileNamePart()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(Camera::sanitizeFileNamePart(text), expected);
    }

    void problematicLetters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        QTest::newRow("plus passes") << QStringLiteral("Plan A+B") << false;
        QTest::newRow("number sign") << QStringLiteral("Plan #1") << true;
        QTest::newRow("section sign") << QStringLiteral("a\u00a7b") << true;
        QTest::newRow("slash") << QStringLiteral("a/b") << true;
        QTest::newRow("brace") << QStringLiteral("x}") << true;
        QTest::newRow("umlaut passes") << QStringLiteral("Grüße") << false;
    }
    void problematicLetters()
    {
        QFETCH(QString, text);
        QFETCH(bool, refused);
        const auto camera = constructMainWindow();
        // Set up before the call, because the check itself shows the warning for a refused text.
        ScriptedPrompts prompts;
        if (refused)
            prompts.expectMessage(QStringLiteral("Bitte nutzen Sie folgende Zeichen nicht:\n\n<>:\"/\\|?*#&%$\u00a7{}"));
        QCOMPARE(camera->areProblematicLettersInPath(text), refused);
        if (refused) {
            QCOMPARE(prompts.shown().size(), 1);
            QCOMPARE(prompts.shown().first().title, QStringLiteral("Ungültiger Text"));
            QCOMPARE(prompts.shown().first().icon, QMessageBox::Warning);
        }
    }

    void fixMisdecodedUtf8_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The letter ä is C3 A4 in UTF-8; read as Latin-1, the two bytes become two characters.
        // The repair turns them back into bytes and decodes these as UTF-8.
        QTest::newRow("misread umlaut") << QStringLiteral("K\u00c3\u00a4se") << QStringLiteral("Käse");
        QTest::newRow("misread sharp s") << QStringLiteral("Gr\u00c3\u00bc\u00c3\u009fe") << QStringLiteral("Grüße");
        QTest::newRow("correct text") << QStringLiteral("Zum Besten des Ganzen. Übertragung") << QStringLiteral("Zum Besten des Ganzen. Übertragung");
        // A text with a real "Ã" is no misread UTF-8 and keeps its letters.
        QTest::newRow("real capital A tilde") << QStringLiteral("S\u00c3O PAULO") << QStringLiteral("S\u00c3O PAULO");
        // Decoding C3 83 C2 A4 once gives C3 A4 as characters, which still looks misread. Such a
        // half-repaired result is dropped and the input comes back unchanged.
        QTest::newRow("still holds A tilde") << QStringLiteral("\u00c3\u0083\u00c2\u00a4") << QStringLiteral("\u00c3\u0083\u00c2\u00a4");
    }
    void fixMisdecodedUtf8()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(Camera::fixMisdecodedUtf8(text), expected);
    }

    void createButtonColours()
    {
        const std::unique_ptr<QPushButton> button(Camera::createButton(QStringLiteral("Ok"), QColor(QStringLiteral("#D0F0C0"))));
        QCOMPARE(button->text(), QStringLiteral("Ok"));
        // Without a parent the caller is the sole owner, which the unique_ptr above relies on.
        QVERIFY(!button->parent());
        const QString style = button->styleSheet();
        // QColor::name() writes lower-case hex, so the sheet holds #d0f0c0 although the colour was
        // given in capitals.
        QVERIFY(style.startsWith(QStringLiteral("QPushButton { background-color: #d0f0c0; font-size: 13px;")));
        // darker(150) divides the brightness by 1.5, here green from 240 to 160. The expected
        // colour is computed the same way, so rounding cannot make the two differ.
        QVERIFY(style.endsWith(QStringLiteral("QPushButton:hover { background-color: %1; }")
                                   .arg(QColor(QStringLiteral("#D0F0C0")).darker(150).name())));
    }

    void disabledLookGivesTheOwnStyleBack()
    {
        const auto camera = constructMainWindow();
        QPushButton button;
        button.setStyleSheet(QStringLiteral("QPushButton { color: red; }"));
        camera->applyButtonEnabledState(&button, false);
        QVERIFY(!button.isEnabled());
        QVERIFY(button.styleSheet().contains(QStringLiteral("background-color: #d6d6d6")));
        // The second disabling matters: if it saved the grey sheet as the button's own, enabling
        // would bring back grey instead of red.
        camera->applyButtonEnabledState(&button, false);
        camera->applyButtonEnabledState(&button, true);
        QVERIFY(button.isEnabled());
        QCOMPARE(button.styleSheet(), QStringLiteral("QPushButton { color: red; }"));
    }

    void clearLayoutEmptiesNestedLayouts()
    {
        QWidget holder;
        auto *outer = new QVBoxLayout(&holder);
        QPointer<QLabel> first = new QLabel(QStringLiteral("a"));
        outer->addWidget(first);
        auto *inner = new QHBoxLayout;
        QPointer<QLabel> nested = new QLabel(QStringLiteral("b"));
        // Once the inner layout joins the outer one, this label becomes a child of the holder.
        // Deleting the inner layout alone would therefore leave the label alive.
        inner->addWidget(nested);
        outer->addLayout(inner);
        // A stretch is an item with neither widget nor layout, so the clearing meets all three
        // kinds of item.
        outer->addStretch();
        // The labels must be gone when the call returns: no event loop runs before the checks, so
        // a deferred deletion would leave the pointers set.
        Camera::clearLayout(outer);
        QCOMPARE(outer->count(), 0);
        QVERIFY(first.isNull());
        QVERIFY(nested.isNull());
        Camera::clearLayout(outer);  // an empty layout stays empty
        QCOMPARE(outer->count(), 0);
    }

    void checkBoxInCellToggles()
    {
        const auto camera = constructMainWindow();
        camera->show();
        QTableWidget *table = camera->form()->tableWidget_ablageWertVonDatenbankInhalt;
        table->setColumnCount(3);
        table->setRowCount(2);
        for (int column = 0; column < 3; ++column)
            table->setCellWidget(1, column, checkBoxCell());
        table->resize(400, 200);
        // Lets the pending resize and layout events run, so that the cell rectangles read below
        // are final.
        QCoreApplication::processEvents();
        const auto boxAt = [table](int column) { return table->cellWidget(1, column)->findChild<QCheckBox *>(); };

        // The window's event filter: a left click in the first column toggles, elsewhere not.
        const QPoint first = table->visualRect(table->model()->index(1, 0)).center();
        // visualRect answers in viewport coordinates, the ones that both the simulated click and
        // toggleCheckBoxInCell expect.
        const QPoint second = table->visualRect(table->model()->index(1, 1)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, first);
        QVERIFY(boxAt(0)->isChecked());
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, second);
        QVERIFY(!boxAt(1)->isChecked());

        // The print selection takes columns 1 to 10 from row 0.
        QVERIFY(camera->toggleCheckBoxInCell(table, second, 1, 10, 0));
        // The click before left this box unchecked, so one toggle checks it. The column range may
        // reach past the table's three columns.
        QVERIFY(boxAt(1)->isChecked());
        // The same point lies in row 1, above the first permitted row 2, so nothing is toggled.
        QVERIFY(!camera->toggleCheckBoxInCell(table, second, 1, 10, 2));
        // Here the ranges admit every cell, but the point lies outside the viewport and hits none.
        QVERIFY(!camera->toggleCheckBoxInCell(table, QPoint(-5, -5), 0, 10, 0));
    }

    void printOptionLabelTogglesItsBox()
    {
        QCheckBox box;
        QLabel label(QStringLiteral("Gitterlinien"));
        DruckOptionLabelCheckboxFilter filter(&box);
        label.installEventFilter(&filter);
        QTest::mouseClick(&label, Qt::LeftButton);
        QVERIFY(box.isChecked());
        // The box is already checked, so a filter that also reacted to the right button would
        // uncheck it.
        QTest::mouseClick(&label, Qt::RightButton);
        QVERIFY(box.isChecked());
    }

    // Qt before 6.9 cannot draw into the title bar: the menu bar keeps its own white look.
    void menuBarWithoutTitleBarArea()
    {
        const auto camera = constructMainWindow();
        QMenuBar *bar = camera->form()->menubar;
        QVERIFY(bar->styleSheet().startsWith(QStringLiteral("QMenuBar { background-color: #ffffff;")));
        camera->updateWindowMenuBarStyle();
        QCOMPARE(bar->minimumHeight(), bar->sizeHint().height());
        QCOMPARE(camera->menuBarLeftPadding(), 0);
        QVERIFY(!bar->isNativeMenuBar());
        // The menu entries' rectangle lies in the menu bar's row.
        const QRect items = camera->windowMenuItemsRect();
        QVERIFY(!items.isEmpty());
        // The rectangle is in window coordinates, so the bar's top edge is mapped into the window
        // before the two are compared.
        QVERIFY(items.top() >= bar->mapTo(camera.get(), QPoint(0, 0)).y());
    }

    void showingMaximisesAgain()
    {
        const auto camera = constructMainWindow();
        QVERIFY(camera->isMaximized());
        camera->showNormal();
        QVERIFY(!camera->isMaximized());
        camera->hide();
        // A plain show after showNormal would keep the normal size; the window's own handling of
        // being shown has to maximise it again.
        camera->show();
        QVERIFY(camera->isMaximized());
    }

    void glimoraLabelsSurviveTheLanguage()
    {
        const auto camera = constructMainWindow();
        camera->form()->actionDeutsch->trigger();
        // Gives queued work of the language change its turn before the labels are read, since a
        // late retranslation could still overwrite them.
        QCoreApplication::processEvents();
        QCOMPARE(camera->form()->pushButton_pixelAnalyse->text(), QStringLiteral("Glimora\nBild-Analyse"));
        // Tab indexes start at 0, so index 4 is the tab numbered 5.
        QCOMPARE(camera->form()->tabWidget_analyseBereich->tabText(4), QStringLiteral("5 Glimora"));
        camera->form()->actionEnglish->trigger();
    }

    void core()
    {
        // The count matches the warning's list: nine characters from < to *, four from # to $,
        // then the section sign and two braces.
        QCOMPARE(ShellText::problematicLetters().size(), 16);
        QVERIFY(!ShellText::containsProblematicLetter(QStringLiteral("Leber-Galle (2)")));
        QCOMPARE(Camera::documentsQivoFolder(), TestHome::dataFolder());
    }
};

QIVO_TEST_MAIN(TestShellUtilities)
#include "tst_shellutilities.moc"
