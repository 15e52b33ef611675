// The small shared widgets: date and time chooser, clickable picture label, rate field,
// component choice, the check-box table headers and the names of table cells under widgets.
#include "TestMain.h"

#include "FixedClock.h"

#include "widgets/ButtonGroupDeleteAndRate.h"
#include "widgets/CellWidgetItem.h"
#include "widgets/CheckBoxHeader.h"
#include "widgets/ClickableLabel.h"
#include "widgets/CustomDialog.h"
#include "widgets/DateTimeChooser.h"
#include "widgets/HeaderView.h"
#include "widgets/WrappedLabelHeight.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A fixed moment with seconds that are not zero, so a chooser that dropped them on the way would
// fail the comparisons.
const QDateTime kBuilt(QDate(2024, 3, 5), QTime(14, 30, 15));

// Runs a local event loop that the chooser's signal ends, as the client window waits for it;
// `action` runs once the loop is running. Returns false when the loop had to be ended by the
// safety timer.
bool waitForChooser(DateTimeChooser &chooser, std::function<void()> action)
{
    // The connection is made before the action is scheduled, so the signal cannot be missed.
    QEventLoop loop;
    QObject::connect(&chooser, &DateTimeChooser::dateAndTimeChoosen, &loop, &QEventLoop::quit);
    // A timer of 0 fires once the loop handles events. With the chooser as context the action is
    // dropped if the chooser goes first.
    QTimer::singleShot(0, &chooser, action);
    // quit() ends the loop with 0, this timer with 1, which is how the caller tells them apart.
    // The loop is the context, so the timer's lambda cannot run after the function has returned
    // and its reference to the loop is void.
    QTimer::singleShot(10000, &loop, [&loop] { loop.exit(1); });
    return loop.exec() == 0;
}

// Searches the children at every depth and goes by the exact caption, so "&OK" would not be found;
// returns null when no button matches.
QPushButton *okButton(QWidget *w)
{
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->text() == QLatin1String("OK"))
            return b;
    return nullptr;
}

// Sends the press without a release, because the widgets tested with it are expected to react to
// the press itself.
void pressOn(QWidget *w, Qt::MouseButton button, QPoint at = QPoint(5, 5))
{
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(at), w->mapToGlobal(QPointF(at)), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// The name a screen reader reads for the table's cell (the table is read afresh: the offscreen
// platform runs no accessibility bridge).
QString cellName(QTableWidget *table, int row, int column)
{
    // Qt keeps the interface it has made for a widget and hands the same one out again. Deleting
    // it by its id makes the next query build a new one, so a name read earlier cannot linger.
    if (QAccessibleInterface *old = QAccessible::queryAccessibleInterface(table))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(table);
    // A table without a reader or a cell gives a null pointer here, which becomes a text of its
    // own below, so the comparison fails with a readable message instead of a crash.
    QAccessibleInterface *cell = reader && reader->tableInterface() ? reader->tableInterface()->cellAt(row, column) : nullptr;
    return cell ? cell->text(QAccessible::Name) : QStringLiteral("<keine Zelle>");
}

// A cell's widget as the program makes them: the control centred in a holder.
QWidget *held(QWidget *control)
{
    // The holder has no parent yet; the caller hands it on to be placed in the table. addWidget()
    // makes the control its child, so the two are deleted together. Because of the holder, the
    // name has to be found in a child and not in the cell's widget itself.
    auto *cell = new QWidget;
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control);
    return cell;
}

} // namespace

class TestSmallWidgets : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and, where there is a data table, before each
    // row.
    void init() { TestHome::reset(); }

    // --- date and time chooser ---

    void chooserOkReturnsTheTimeItWasBuilt()
    {
        // The clock has to be set before the chooser is built, because the time of building is the
        // one that counts.
        FixedClock clock(kBuilt);
        DateTimeChooser chooser;
        // The chooser shows itself; nothing here calls show().
        QVERIFY(chooser.isVisible());
        QCOMPARE(chooser.windowTitle(), QStringLiteral("Datum und Zeit"));
        QVERIFY(!chooser.chosenDateTime.isValid());
        // OK must still give the time of building, so the chooser may not read the clock again
        // when it is confirmed.
        clock.advanceSecs(3600);  // OK is pressed an hour later

        QSignalSpy spy(&chooser, &DateTimeChooser::dateAndTimeChoosen);
        QVERIFY(waitForChooser(chooser, [&chooser] { okButton(&chooser)->click(); }));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toDateTime(), kBuilt);
        // The choice is handed over twice, as the signal's argument and in the member, and the two
        // must agree.
        QCOMPARE(chooser.chosenDateTime, kBuilt);
        QVERIFY(!chooser.isVisible());
    }

    void chooserConfirmsAChangedTime()
    {
        FixedClock clock(kBuilt);
        DateTimeChooser chooser;
        QSignalSpy spy(&chooser, &DateTimeChooser::dateAndTimeChoosen);
        auto *calendar = chooser.findChild<QCalendarWidget *>();
        auto *timeEdit = chooser.findChild<QTimeEdit *>();
        calendar->setSelectedDate(QDate(2024, 3, 9));
        timeEdit->setTime(QTime(8, 5));
        // Finishing the edit (Enter or leaving the field) keeps the window open.
        emit timeEdit->editingFinished();
        QVERIFY(chooser.isVisible());
        QCOMPARE(spy.count(), 0);
        // click() runs the connected slots before it returns, so no event loop is needed to see
        // the signal.
        okButton(&chooser)->click();
        QCOMPARE(spy.count(), 1);
        // The date comes from the calendar and the time from the field. Its seconds are 0 now: the
        // 15 of the building time do not survive the change.
        QCOMPARE(chooser.chosenDateTime, QDateTime(QDate(2024, 3, 9), QTime(8, 5)));
    }

    void chooserClosedOtherwiseEndsTheWaitAsCancel()
    {
        FixedClock clock(kBuilt);
        DateTimeChooser chooser;
        QSignalSpy spy(&chooser, &DateTimeChooser::dateAndTimeChoosen);
        // Closing has to send the signal as well; otherwise the waiting loop would run on until
        // the safety timer ends it after ten seconds.
        QVERIFY(waitForChooser(chooser, [&chooser] { chooser.close(); }));
        QCOMPARE(spy.count(), 1);
        // An invalid date and time is how a waiting caller recognises a cancelled choice.
        QVERIFY(!spy.at(0).at(0).toDateTime().isValid());
        QVERIFY(!chooser.chosenDateTime.isValid());
        QVERIFY(!chooser.isVisible());

        // OK sends one signal only, although it closes the window as well.
        chooser.show();
        spy.clear();
        okButton(&chooser)->click();
        // OK closes the window, and closing alone reports a cancel. A second signal here would
        // follow the chosen time with an invalid one.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toDateTime(), kBuilt);
    }

    // --- clickable picture label ---

    void labelKeepsThePictureAspectRatio_data()
    {
        QTest::addColumn<QSize>("label");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QMargins>("margins");
        // The picture is scaled to the label's width: 300 by 100 becomes 150 by 50, and the
        // remaining 100 pixels are split above and below. Margins are given as left, top, right,
        // bottom.
        QTest::newRow("wide picture") << QSize(150, 150) << QSize(300, 100) << QMargins(0, 50, 0, 50);
        // Here the height decides: 100 by 300 becomes 50 by 150, which leaves 50 on the left and
        // on the right.
        QTest::newRow("tall picture") << QSize(150, 150) << QSize(100, 300) << QMargins(50, 0, 50, 0);
        QTest::newRow("same ratio") << QSize(150, 100) << QSize(300, 200) << QMargins(0, 0, 0, 0);
        // The height 150 * 3 / 7 = 64.28 is cut to 64 first, and (150 - 64) / 2 = 43. Cutting just
        // the final 42.86 would give 42.
        QTest::newRow("truncating") << QSize(150, 150) << QSize(7, 3) << QMargins(0, 43, 0, 43);
    }

    void labelKeepsThePictureAspectRatio()
    {
        QFETCH(QSize, label);
        QFETCH(QSize, picture);
        ClickableLabel clickable;
        // The margins are worked out from the label's size, so it has to be set before the
        // picture.
        clickable.resize(label);
        QPixmap pm(picture);
        pm.fill(Qt::red);
        QSignalSpy loaded(&clickable, &ClickableLabel::newPixmapLoaded);
        clickable.setPixmap(pm);
        QTEST(clickable.contentsMargins(), "margins");
        QCOMPARE(loaded.count(), 1);
        // The picture is kept at its full size; the label shapes the space with its margins and
        // does not store a scaled copy.
        QCOMPARE(clickable.picture().size(), picture);
        QCOMPARE(clickable.pixmap().size(), picture);
    }

    void labelFollowsResizeAndIgnoresNullPictures()
    {
        ClickableLabel clickable;
        clickable.resize(150, 150);
        QPixmap pm(300, 100);
        pm.fill(Qt::blue);
        clickable.setPixmap(pm);
        clickable.resize(300, 300);
        // Qt holds back the resize event of a hidden widget until it is shown, so the test
        // delivers one itself.
        QResizeEvent resize(QSize(300, 300), QSize(150, 150));
        QApplication::sendEvent(&clickable, &resize);
        // The picture now fills the width of 300 at its own height of 100, so 200 pixels are left,
        // 100 above and 100 below.
        QCOMPARE(clickable.contentsMargins(), QMargins(0, 100, 0, 100));

        QSignalSpy loaded(&clickable, &ClickableLabel::newPixmapLoaded);
        // A null picture has no ratio to work with: the margins stay as they were, while the label
        // is emptied and the signal is still sent.
        clickable.setPixmap(QPixmap());
        QCOMPARE(clickable.contentsMargins(), QMargins(0, 100, 0, 100));
        QVERIFY(clickable.pixmap().isNull());
        QCOMPARE(loaded.count(), 1);
    }

    void labelReportsEveryPress()
    {
        ClickableLabel clickable;
        clickable.resize(50, 50);
        QSignalSpy clicked(&clickable, &ClickableLabel::clicked);
        pressOn(&clickable, Qt::LeftButton);
        pressOn(&clickable, Qt::RightButton);
        // Left and right press count alike, and no release is needed.
        QCOMPARE(clicked.count(), 2);
        // The signal carries the label itself, so a receiver of several labels can tell which one
        // was pressed.
        QCOMPARE(clicked.at(1).at(0).value<ClickableLabel *>(), &clickable);
    }

    // --- rate field with random button ---

    void rateButtonReportsPressAndRelease()
    {
        ButtonGroupDeleteAndRate group;
        QCOMPARE(group.rateLineEdit->text(), QStringLiteral("Rate"));
        QVERIFY(group.tableName.isEmpty());
        QCOMPARE(group.randomButton()->text(), QStringLiteral("random"));

        // One list for three signals, so that their order is checked too. A signal naming a
        // different widget would appear as "other".
        QStringList order;
        connect(&group, &ButtonGroupDeleteAndRate::buttonGroupButtonRatePressed, this,
                [&](ButtonGroupDeleteAndRate *w) { order << (w == &group ? "pressed" : "other"); });
        connect(&group, &ButtonGroupDeleteAndRate::buttonGroupButtonRateReleased, this,
                [&](ButtonGroupDeleteAndRate *w) { order << (w == &group ? "released" : "other"); });
        connect(&group, &ButtonGroupDeleteAndRate::buttonGroupButtonDeleteClicked, this,
                [&](ButtonGroupDeleteAndRate *w) { order << (w == &group ? "delete" : "other"); });
        // Press and release are sent apart because the group has a signal for each of them.
        QTest::mousePress(group.randomButton(), Qt::LeftButton);
        QTest::mouseRelease(group.randomButton(), Qt::LeftButton);
        // No button is pressed for this one: the method is called directly and the signal has to
        // follow.
        group.emitSignalButtonDeleteClicked();
        QCOMPARE(order, (QStringList{"pressed", "released", "delete"}));
    }

    // --- component choice ---

    void componentChoiceEmitsTickedNamesInOrder()
    {
        CustomDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Takeover of components"));
        // The constructor does not finish the dialog: the names, controls, layout and connections
        // are set up by four calls, and both tests of the choice keep this order before show().
        dialog.fillComponentList({"Header", "Results", "Footer"});
        dialog.buildControls();
        dialog.buildLayout();
        dialog.connectControls();
        dialog.show();

        QListWidget *list = dialog.componentList();
        QCOMPARE(list->count(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(list->item(i)->checkState(), Qt::Checked);
            // A new entry is ticked but has no background yet; the colours come with the first
            // change of its tick.
            QCOMPARE(list->item(i)->background().style(), Qt::NoBrush);
        }
        // Unticking and ticking again passes through both colours; the second unticking leaves
        // "Results" out of the answer that is checked below.
        list->item(1)->setCheckState(Qt::Unchecked);
        QCOMPARE(list->item(1)->background().color(), QColor("#ffffff"));
        list->item(1)->setCheckState(Qt::Checked);
        QCOMPARE(list->item(1)->background().color(), QColor("#BFDEEF"));
        list->item(1)->setCheckState(Qt::Unchecked);

        QSignalSpy spy(&dialog, &CustomDialog::signal_listComponentsForPrint);
        dialog.okButton()->click();
        QCOMPARE(spy.count(), 1);
        // The names come in the order of the list, not in the order in which they were ticked.
        QCOMPARE(spy.at(0).at(0).toStringList(), (QStringList{"Header", "Footer"}));
        QVERIFY(!dialog.isVisible());
    }

    void componentChoiceAbortEmitsNothing()
    {
        CustomDialog dialog;
        dialog.fillComponentList({"Header"});
        dialog.buildControls();
        dialog.buildLayout();
        dialog.connectControls();
        dialog.show();
        QSignalSpy spy(&dialog, &CustomDialog::signal_listComponentsForPrint);
        dialog.abortButton()->click();
        // Abort closes the dialog without a signal, so a receiver hears nothing at all.
        QCOMPARE(spy.count(), 0);
        QVERIFY(!dialog.isVisible());

        // Nothing ticked: OK sends an empty list.
        dialog.show();
        dialog.componentList()->item(0)->setCheckState(Qt::Unchecked);
        dialog.okButton()->click();
        // The count is 1 because the abort before added none. An empty list is thus a valid answer
        // and differs from an abort, which sends no signal.
        QCOMPARE(spy.count(), 1);
        QVERIFY(spy.at(0).at(0).toStringList().isEmpty());
    }

    // --- check-box table headers ---

    void headerViewReportsItsBoxAsColumnZero()
    {
        HeaderView header(Qt::Horizontal);
        QCheckBox *box = header.checkBox();
        // With two states a click switches between ticked and not ticked; a third state would
        // upset the sequence below.
        QVERIFY(!box->isTristate());
        QCOMPARE(box->checkState(), Qt::Unchecked);
        QSignalSpy spy(&header, &HeaderView::checkboxStateChanged);
        box->click();
        box->click();
        QCOMPARE(spy.count(), 2);
        // The first argument is the column, 0 for the box in this header, and the second the new
        // state.
        QCOMPARE(spy.at(0).at(0).toInt(), 0);
        QCOMPARE(spy.at(0).at(1).value<Qt::CheckState>(), Qt::Checked);
        QCOMPARE(spy.at(1).at(1).value<Qt::CheckState>(), Qt::Unchecked);
    }

    void checkBoxHeaderTogglesOnEveryPress()
    {
        QTableView table;
        QStandardItemModel model(2, 3);
        table.setModel(&model);
        // A custom header has to be set on the table; from then on the table uses it in place of
        // its default one.
        auto *header = new CheckBoxHeader(Qt::Horizontal, &table);
        table.setHorizontalHeader(header);
        table.resize(400, 200);
        QVERIFY(header->isChecked());

        QSignalSpy spy(header, &CheckBoxHeader::checkBoxClicked);
        // Mouse events of an item view go to its viewport, so the press is sent there. 200 is well
        // away from the box, and the second press uses the right button: place and button make no
        // difference.
        pressOn(header->viewport(), Qt::LeftButton, QPoint(200, 5));
        pressOn(header->viewport(), Qt::RightButton, QPoint(10, 5));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toBool(), false);
        QCOMPARE(spy.at(1).at(0).toBool(), true);
        // It started ticked, and two presses have brought it back.
        QVERIFY(header->isChecked());

        // The indicator sits in the first section only, and follows the flag.
        table.show();
        const QImage checked = header->viewport()->grab().toImage();
        header->setChecked(false);
        const QImage unchecked = header->viewport()->grab().toImage();
        // The area in the first section that must change with the flag. The same offset in the
        // second section, taken from where that section starts, must look the same in both
        // pictures.
        const QRect indicator(1, 3, 20, 20);
        QVERIFY(checked.copy(indicator) != unchecked.copy(indicator));
        const int secondStart = header->sectionViewportPosition(1);
        const QRect second(secondStart + 1, 3, 20, 20);
        QCOMPARE(checked.copy(second), unchecked.copy(second));
        QVERIFY(checked.copy(indicator) != checked.copy(second));
    }
    // A cell under a widget is read by what the widget shows; a widget that shows no text by the
    // name given, else by its column's title.
    void cellUnderWidgetIsNamed_data()
    {
        // `kind` picks the control that the test function builds, `given` is the name passed to
        // place(), and `expected` is what a screen reader should get.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected");
        // The expected words go through the same tr() as the class, so the rows also hold when a
        // translation is loaded.
        const QString ticked = CellWidgetItem::tr("ticked");
        const QString notTicked = CellWidgetItem::tr("not ticked");
        QTest::newRow("Bild mit Namen") << "picture" << "Bild" << "Bild";
        QTest::newRow("Bild ohne Namen: Spaltentitel") << "picture" << "" << "Spalte";
        QTest::newRow("Häkchen gesetzt") << "checked" << "" << QStringLiteral("Spalte: ") + ticked;
        QTest::newRow("Häkchen leer") << "unchecked" << "" << QStringLiteral("Spalte: ") + notTicked;
        // The tooltip is set with bold markup below; the name has to be its plain text.
        QTest::newRow("Knopf ohne Text: Tooltip") << "iconButton" << "" << "Eintrag löschen";
        // The caption is "&Laden && Speichern": the single & marks the shortcut and disappears,
        // the doubled one stands for one real &.
        QTest::newRow("Knopf mit Kürzel") << "textButton" << "" << "Laden & Speichern";
        QTest::newRow("leeres Feld: Platzhalter") << "emptyField" << "" << "Name des Geräts";
        QTest::newRow("Feld mit Namen und Wert") << "namedField" << "" << "Rate: 4711";
        QTest::newRow("Text als Markup") << "richLabel" << "" << "läuft noch";
        // The parts are joined with a comma in the order of the layout. The button shows just "…",
        // so its accessible name is read instead.
        QTest::newRow("Bild und Knopf") << "pictureAndButton" << "" << "#dc2626, Farbe wählen";
    }

    void cellUnderWidgetIsNamed()
    {
        QFETCH(QString, kind);
        QFETCH(QString, given);
        QFETCH(QString, expected);
        QTableWidget table(1, 2);
        // "Spalte" is the title of column 1, where the widget goes, and so the name to fall back
        // on.
        table.setHorizontalHeaderLabels({QStringLiteral("Text"), QStringLiteral("Spalte")});
        QWidget *control = nullptr;
        if (kind == QLatin1String("picture") || kind == QLatin1String("pictureAndButton")) {
            auto *picture = new QLabel;
            QPixmap pixmap(20, 20);
            pixmap.fill(Qt::red);
            picture->setPixmap(pixmap);
            control = picture;
            if (kind == QLatin1String("pictureAndButton")) {
                picture->setAccessibleName(QStringLiteral("#dc2626"));
                auto *both = new QWidget;
                auto *layout = new QHBoxLayout(both);
                auto *pick = new QPushButton(QStringLiteral("…"));
                pick->setAccessibleName(QStringLiteral("Farbe wählen"));
                layout->addWidget(picture);
                layout->addWidget(pick);
                control = both;
            }
        } else if (kind.endsWith(QLatin1String("checked"))) {
            // "unchecked" ends in "checked" too, so both kinds arrive here and the exact
            // comparison decides on the tick.
            auto *box = new QCheckBox;
            box->setChecked(kind == QLatin1String("checked"));
            control = box;
        } else if (kind == QLatin1String("iconButton")) {
            auto *button = new QPushButton;
            button->setToolTip(QStringLiteral("<b>Eintrag</b> löschen"));
            control = button;
        } else if (kind == QLatin1String("textButton")) {
            control = new QPushButton(QStringLiteral("&Laden && Speichern"));
        } else if (kind == QLatin1String("emptyField")) {
            auto *field = new QLineEdit;
            field->setPlaceholderText(QStringLiteral("Name des Geräts"));
            control = field;
        } else if (kind == QLatin1String("namedField")) {
            auto *field = new QLineEdit(QStringLiteral("4711"));
            field->setAccessibleName(QStringLiteral("Rate"));
            control = field;
        } else if (kind == QLatin1String("richLabel")) {
            control = new QLabel(QStringLiteral("<i>läuft</i> noch"));
        }
        // Fails for a kind in the table that has no branch above.
        QVERIFY(control);
        CellWidgetItem::place(&table, 0, 1, held(control), given);
        QCOMPARE(cellName(&table, 0, 1), expected);
        // The cell paints nothing under its widget.
        QVERIFY(table.item(0, 1)->text().isEmpty());
    }

    // The name follows what the widget shows now; a row's name field names a whole row widget;
    // a cell's own item stays, and a cell of its own that names nothing is left to its maker.
    void cellNameFollowsItsWidget()
    {
        QTableWidget table(2, 2);
        auto *status = new QLabel(QStringLiteral("Wartet"));
        CellWidgetItem::place(&table, 0, 0, held(status));
        QCOMPARE(cellName(&table, 0, 0), QStringLiteral("Wartet"));
        // place() is not called again, so the name has to be worked out from the widget when it is
        // read and not once on placing.
        status->setText(QStringLiteral("Läuft"));
        QCOMPARE(cellName(&table, 0, 0), QStringLiteral("Läuft"));
        auto *box = new QCheckBox(QStringLiteral("Senden"));
        CellWidgetItem::place(&table, 0, 1, held(box));
        // The box has a text of its own, which takes the place that the column's title has for a
        // box without one.
        QCOMPARE(cellName(&table, 0, 1), QStringLiteral("Senden: ") + CellWidgetItem::tr("not ticked"));
        box->setChecked(true);
        QCOMPARE(cellName(&table, 0, 1), QStringLiteral("Senden: ") + CellWidgetItem::tr("ticked"));
        // Hidden parts are not read.
        status->hide();
        // The table is not shown in this test, so isVisible() is false for its widgets even before
        // hide(), and yet they were read above. What counts is that a part was hidden on purpose.
        QCOMPARE(cellName(&table, 0, 0), QString());

        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        auto *name = new QLineEdit(QStringLiteral("Verstärker"));
        layout->addWidget(new QLabel(QStringLiteral("Name:")));
        layout->addWidget(name);
        layout->addWidget(new QPushButton(QStringLiteral("Foto")));
        // The last argument points out the field that names the whole row, so neither "Name:" nor
        // the button's "Foto" is read.
        CellWidgetItem::place(&table, 1, 0, row, QString(), name);
        QCOMPARE(cellName(&table, 1, 0), QStringLiteral("Verstärker"));

        auto *own = new QTableWidgetItem(QStringLiteral("Abendsendung"));
        // An item may carry data that belongs to the program; replacing the item would lose it.
        own->setData(Qt::UserRole, 7);
        table.setItem(1, 1, own);
        CellWidgetItem::place(&table, 1, 1, held(new QPushButton(QStringLiteral("Vorschau"))));
        // The same pointer, so place() has kept the item, and its own text goes before the
        // button's "Vorschau".
        QCOMPARE(table.item(1, 1), own);
        QCOMPARE(cellName(&table, 1, 1), QStringLiteral("Abendsendung"));
    }

    // --- wrapped labels ---

    // A wrapped label keeps the height of its lines at the width it has, both ways: narrowed it
    // grows, widened again it gives the height back (its least height is not taken for its
    // lines'), and it never goes below the least height of its own.
    void wrappedLabelFollowsItsWidthBothWays()
    {
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        // The first line is long enough to wrap in a narrow window, and the empty lines must count
        // towards the height as well.
        auto *label = new QLabel(QStringLiteral("Müller-Lüdenscheidt von Großkopf-Ähle, Ann-Kathrin Sophie\n\n"
                                                "17.08.1964\n\n12345 Musterstadt"));
        label->setWordWrap(true);
        // The label's own least height. The checks below read the same property, so it also has to
        // hold the height that follows from the lines.
        label->setMinimumHeight(20);
        column->addWidget(label);
        // The stretch takes up the spare height of the window.
        column->addStretch(1);
        WrappedLabelHeight::keep(label);
        window.resize(600, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Works out the height of the text at a given width from the font alone, without the
        // label's layout. The 10000 is just room enough for the lines to run down.
        const auto linesAt = [label](int width) {
            return QFontMetrics(label->font())
                .boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, label->text())
                .height();
        };
        // Resizing and layout take effect through the event loop, so the QTRY macros keep checking
        // while events are handled, until the condition holds or the time is up.
        QTRY_VERIFY(label->minimumHeight() >= linesAt(label->width()));
        const int wide = label->minimumHeight();

        window.resize(140, 600);
        // Waits for the new width first; with the old width still in place the next check would
        // hold at once and prove nothing.
        QTRY_VERIFY(label->width() < 200);
        QTRY_VERIFY(label->minimumHeight() >= linesAt(label->width()));
        QVERIFY(label->minimumHeight() > wide);

        window.resize(600, 600);
        QTRY_VERIFY(label->width() > 500);
        // Must come back to exactly the first height. If the grown minimum were taken as a need of
        // the text, the label would stay tall after it is widened.
        QTRY_COMPARE(label->minimumHeight(), wide);
        QVERIFY(label->minimumHeight() >= 20);
    }
};

QIVO_TEST_MAIN(TestSmallWidgets)
#include "tst_smallwidgets.moc"
