// The entry choice of a database: the row button of the analysis tree, the dialog with its
// filter, "Alle", "Keine" and count, and what accepting it makes of the database's tick.
#include "../databases/ProFixture.h"
#include "DialogAnswerer.h"
#include "LegibilityCheck.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "analysis/AnalysisDatabaseRowDelegate.h"
#include "analysis/AnalysisEntryPickDialog.h"
#include "app/AppTheme.h"
#include "app/core/AppPaths.h"
#include "mainwindow/Camera.h"
#include "mainwindow/CameraForm.h"

#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QToolTip>
#include <QTreeWidget>

namespace {

// A client with number and name, chosen in the main window before the tests open the entry choice.
KlientStruct erika()
{
    KlientStruct client;
    client.nummer = 1;
    client.vorname = QStringLiteral("Erika");
    client.nachname = QStringLiteral("Muster");
    return client;
}

// Zehn.pro with ten entries (row IDs 2 to 11), one of them without a name, and Leer.pro.
void writeFixture()
{
    const QString root = AppPaths::ensureFolder(AppPaths::Folder::Databases);
    QList<QStringList> entries;
    // Row 1 of a database is the information row, so "Eintrag i" has row ID i + 1 and list
    // position i - 1. "Eintrag 1" has ID 2 at position 0, "Eintrag 9" ID 10 at position 8.
    for (int i = 1; i <= 9; ++i)
        entries << QStringList{QStringLiteral("Eintrag %1").arg(i), QStringLiteral("Beschreibung %1").arg(i), QString()};
    // The tenth entry, ID 11 at position 9, has only a description, which the dialog then has to
    // show in place of the name.
    entries << QStringList{QString(), QStringLiteral("Nur Beschreibung"), QString()};
    ProFixture::writeDatabase(root + QStringLiteral("/Zehn.pro"), QStringLiteral("table1"), entries);
    ProFixture::writeDatabase(root + QStringLiteral("/Leer.pro"), QStringLiteral("table1"), {});
}

// Finds a row at any depth of the tree by its exact text. The result is nullptr if there is none,
// and callers use it unchecked, so the fixture has to exist before the window is built.
QTreeWidgetItem *item(Camera *camera, const QString &text)
{
    return camera->form()->treeWidget->findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0);
}

// Looks the list up by its object name; a dialog without such a list gives nullptr.
QListWidget *list(QDialog *dialog)
{
    return dialog->findChild<QListWidget *>(QStringLiteral("analysisEntryPickList"));
}

// Answers the entry choice with exactly these rows (by position) checked.
void pickRows(DialogAnswerer &dialogs, const QList<int> &rows)
{
    // The answer is only registered here and runs once a dialog opens, after this function has
    // returned. The rows are therefore captured by value.
    dialogs.answer([rows](QDialog *dialog) {
        QListWidget *entries = list(dialog);
        // Sets each row explicitly, so the result does not depend on what the dialog had checked
        // when it opened.
        for (int i = 0; i < entries->count(); ++i)
            entries->item(i)->setCheckState(rows.contains(i) ? Qt::Checked : Qt::Unchecked);
        DialogAnswerer::clickButtonIn(dialog, QStringLiteral("Übernehmen"));
    });
}

// The program's own type and style sheet, given back when the guard goes.
auto programLook()
{
    // Font and style sheet are read before the program's look replaces them, as the guard has to
    // give these back.
    const QFont font = QApplication::font();
    const QString sheet = qApp->styleSheet();
    applyAppTypography(qApp, 1.0);
    // The caller must keep the returned guard in a variable; a discarded one would restore the old
    // look at once. Declared before the dialog, it outlives it.
    return qScopeGuard([font, sheet] {
        qApp->setStyleSheet(sheet);
        QApplication::setFont(font);
    });
}

// Row IDs 2 to 5 at positions 0 to 3, without descriptions.
QList<AnalysisPickEntry> fourEntries()
{
    QList<AnalysisPickEntry> entries;
    for (int i = 1; i <= 4; ++i)
        entries.append({i + 1, QStringLiteral("Eintrag %1").arg(i), QString()});
    return entries;
}

} // namespace

class TestEntryChoice : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function. The home is reset first, since resetting after writing could
    // take the databases away again.
    void init()
    {
        TestHome::reset();
        writeFixture();
    }

    // Drives the delegate with a bare model, without a main window: recognising a database row,
    // size and place of its button, the clicks it takes and its tooltip.
    void rowButton()
    {
        QStandardItemModel model;
        auto *row = new QStandardItem(QStringLiteral("Zehn.pro"));
        model.appendRow(row);
        model.appendRow(new QStandardItem(QStringLiteral("Ordner")));
        const QModelIndex index = model.index(0, 0);
        QVERIFY(AnalysisDatabaseRowDelegate::isProRow(index));
        QVERIFY(!AnalysisDatabaseRowDelegate::isProRow(model.index(1, 0)));
        // The width follows the number of digits of the count: 26 without a count, 36 for one or
        // two digits, 46 from three on. The count is read from Qt::UserRole + 1.
        for (const auto &[count, width] : {std::pair{0, 26}, {5, 36}, {99, 36}, {150, 46}, {1200, 46}}) {
            row->setData(count, Qt::UserRole + 1);
            QCOMPARE(AnalysisDatabaseRowDelegate::buttonWidth(index), width);
        }
        row->setData(5, Qt::UserRole + 1);
        QStyleOptionViewItem option;
        // QRect::right() is left + width - 1, here 299, and the centre's y is (10 + 39) / 2 = 24.
        // The button thus starts at 259, 13.
        option.rect = QRect(0, 10, 300, 30);
        // 36 wide, 22 high (30 - 6 clamped), 4 from the right edge, centred.
        QCOMPARE(AnalysisDatabaseRowDelegate::buttonRect(option, index), QRect(299 - 4 - 36, option.rect.center().y() - 11, 36, 22));

        // The button takes left clicks: only the release asks for the choice.
        AnalysisDatabaseRowDelegate delegate;
        QSignalSpy asked(&delegate, &AnalysisDatabaseRowDelegate::entryPickRequested);
        const QPointF onButton = AnalysisDatabaseRowDelegate::buttonRect(option, index).center();
        // Press and double click are reported as handled too, so the view does not act on them as
        // clicks on the row; the signal count below shows that they ask for nothing.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, onButton, onButton, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QVERIFY(delegate.editorEvent(&event, &model, option, index));
        }
        QCOMPARE(asked.count(), 1);
        // The point 20, 20 lies in the row but far left of the button's edge at 259, so the event
        // is left to the view.
        QMouseEvent elsewhere(QEvent::MouseButtonRelease, QPointF(20, 20), QPointF(20, 20), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
        QVERIFY(!delegate.editorEvent(&elsewhere, &model, option, index));
        QCOMPARE(asked.count(), 1);

        // The tooltip names the count.
        QTreeView view;
        view.setModel(&model);
        view.show();
        QHelpEvent help(QEvent::ToolTip, onButton.toPoint(), view.mapToGlobal(onButton.toPoint()));
        QVERIFY(delegate.helpEvent(&help, &view, option, index));
        QCOMPARE(QToolTip::text(), QStringLiteral("5 Einträge gewählt. Einträge wählen…"));
        // With a count of 0 the tooltip drops the sentence about chosen entries and keeps only the
        // invitation.
        row->setData(0, Qt::UserRole + 1);
        QVERIFY(delegate.helpEvent(&help, &view, option, index));
        QCOMPARE(QToolTip::text(), QStringLiteral("Einträge wählen…"));
    }

    // Takes one database through its states in sequence: a part, a smaller part, everything,
    // nothing, cancelled. Each step starts from the choice the step before has left behind.
    void pickingSomeAllOrNone()
    {
        const auto camera = constructMainWindow();
        chooseClient(camera.get(), erika());
        QTreeWidgetItem *zehn = item(camera.get(), QStringLiteral("Zehn.pro"));
        // The row keeps its file path under Qt::UserRole and the chosen count one role further.
        // The path is the key of the stored choice.
        const QString path = zehn->data(0, Qt::UserRole).toString();

        // 3 of 10: partially ticked, and the row's button shows 3.
        DialogAnswerer dialogs;
        QStringList names;
        QString count;
        // Capturing by reference works because the answer runs while openAnalysisEntryPickDialog()
        // below is still waiting for the dialog.
        dialogs.answer([&](QDialog *dialog) {
            QListWidget *entries = list(dialog);
            for (int i = 0; i < entries->count(); ++i)
                names << entries->item(i)->text();
            // Read before the ticks change, so it shows the state in which the dialog opened.
            count = dialog->findChild<QLabel *>(QStringLiteral("analysisEntryPickCount"))->text();
            for (int i = 0; i < entries->count(); ++i)
                entries->item(i)->setCheckState(i == 1 || i == 4 || i == 9 ? Qt::Checked : Qt::Unchecked);
            DialogAnswerer::clickButtonIn(dialog, QStringLiteral("Übernehmen"));
        });
        camera->openAnalysisEntryPickDialog(zehn);
        QCOMPARE(dialogs.shownTitles(), QStringList{QStringLiteral("Einträge wählen")});
        QCOMPARE(names.size(), 10);
        QCOMPARE(names.first(), QStringLiteral("Eintrag 1"));
        QCOMPARE(names.last(), QStringLiteral("Nur Beschreibung"));  // no name: the description
        QCOMPARE(count, QStringLiteral("10 von 10 ausgewählt"));      // nothing stored: all checked
        QCOMPARE(zehn->checkState(0), Qt::PartiallyChecked);
        QCOMPARE(zehn->data(0, Qt::UserRole + 1).toInt(), 3);
        // Positions 1, 4 and 9 are the row IDs 3, 6 and 11, two more than the position.
        QCOMPARE(camera->analysisEntrySubset(path), (QSet<int>{3, 6, 11}));
        QCOMPARE(AnalysisDatabaseRowDelegate::buttonWidth(camera->form()->treeWidget->indexFromItem(zehn)), 36);
        // A partial tick also counts as checked: the database still takes part.
        QCOMPARE(camera->getAllCheckedProFiles().size(), 1);

        // The stored choice comes back checked; another pick of 2 replaces it.
        QString again;
        dialogs.answer([&again](QDialog *dialog) {
            again = dialog->findChild<QLabel *>(QStringLiteral("analysisEntryPickCount"))->text();
            QListWidget *entries = list(dialog);
            // Position 4 is ID 6. The other two ticks are not touched, so 3 and 11 in the result
            // can only come from the stored choice.
            entries->item(4)->setCheckState(Qt::Unchecked);
            DialogAnswerer::clickButtonIn(dialog, QStringLiteral("Übernehmen"));
        });
        camera->openAnalysisEntryPickDialog(zehn);
        QCOMPARE(again, QStringLiteral("3 von 10 ausgewählt"));
        QCOMPARE(zehn->data(0, Qt::UserRole + 1).toInt(), 2);
        QCOMPARE(camera->analysisEntrySubset(path), (QSet<int>{3, 11}));

        // Every entry: checked, no stored choice; none: unchecked.
        pickRows(dialogs, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        camera->openAnalysisEntryPickDialog(zehn);
        QCOMPARE(zehn->checkState(0), Qt::Checked);
        // With all entries taken the tick alone says everything, so no list of IDs is kept for the
        // path.
        QVERIFY(!camera->hasAnalysisEntrySubset(path));
        // An empty list of rows unchecks everything and still accepts the dialog, unlike the
        // cancelling further down.
        pickRows(dialogs, {});
        camera->openAnalysisEntryPickDialog(zehn);
        QCOMPARE(zehn->checkState(0), Qt::Unchecked);
        QVERIFY(camera->getAllCheckedProFiles().isEmpty());

        // Cancelling changes nothing.
        dialogs.clickButton(QStringLiteral("Abbrechen"));
        camera->openAnalysisEntryPickDialog(zehn);
        QCOMPARE(zehn->checkState(0), Qt::Unchecked);
    }

    // A stored choice may name rows the database does not hold. Opening the dialog is what sorts
    // this out, whether or not the dialog is accepted.
    void storedIdsThatAreGoneCountAsAll()
    {
        const auto camera = constructMainWindow();
        chooseClient(camera.get(), erika());
        QTreeWidgetItem *zehn = item(camera.get(), QStringLiteral("Zehn.pro"));
        const QString path = zehn->data(0, Qt::UserRole).toString();
        zehn->setCheckState(0, Qt::Checked);
        // The fixture's entries have IDs 2 to 11, so neither 500 nor 501 exists.
        camera->setAnalysisEntrySubset(path, {500, 501});
        camera->applyAnalysisCheckedProPathsToTree();
        // The tree goes by the stored choice alone here and shows a partial tick, although none of
        // its IDs is in the file.
        QCOMPARE(zehn->checkState(0), Qt::PartiallyChecked);

        QString count;
        DialogAnswerer dialogs;
        dialogs.answer([&count](QDialog *dialog) {
            count = dialog->findChild<QLabel *>(QStringLiteral("analysisEntryPickCount"))->text();
            // The dialog is rejected, yet the row ends up fully checked and the stored choice is
            // gone, so neither depends on accepting.
            dialog->reject();
        });
        camera->openAnalysisEntryPickDialog(zehn);
        QCOMPARE(count, QStringLiteral("10 von 10 ausgewählt"));
        QCOMPARE(zehn->checkState(0), Qt::Checked);
        QVERIFY(!camera->hasAnalysisEntrySubset(path));
    }

    void emptyDatabaseAndReturnKey()
    {
        const auto camera = constructMainWindow();
        chooseClient(camera.get(), erika());
        {
            // The inner block limits the expected message to the empty database, ahead of the
            // dialog answers registered below.
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Diese Datenbank enthält keine Einträge."));
            camera->openAnalysisEntryPickDialog(item(camera.get(), QStringLiteral("Leer.pro")));
        }

        // Return on a database row opens the choice; Shift+Return and a folder row do not.
        QTreeWidget *tree = camera->form()->treeWidget;
        tree->setCurrentItem(item(camera.get(), QStringLiteral("Zehn.pro")));
        DialogAnswerer dialogs;
        // Exactly one answer is registered, for the single dialog that should open.
        dialogs.clickButton(QStringLiteral("Abbrechen"));
        // Sent first, with an answer already waiting: a dialog opened by mistake would be answered
        // and show up in the count.
        QTest::keyClick(tree, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(dialogs.shownTitles().size(), 0);
        QTest::keyClick(tree, Qt::Key_Return);
        QCOMPARE(dialogs.shownTitles().size(), 1);
        // The first top-level row is a folder. Enter on the number pad is a key of its own in Qt,
        // apart from Return, and comes with the keypad modifier.
        tree->setCurrentItem(tree->topLevelItem(0));
        QTest::keyClick(tree, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(dialogs.shownTitles().size(), 1);
    }

    // Works on the dialog alone, with neither tree nor file, and follows its count label through
    // each click.
    void dialogFilterAllAndNone()
    {
        QList<AnalysisPickEntry> entries;
        // Even positions are "Arnika" with IDs 2, 4 and 6, odd ones "Kamille" with 3, 5 and 7.
        for (int i = 0; i < 6; ++i)
            entries.append({i + 2, i % 2 ? QStringLiteral("Kamille %1").arg(i) : QStringLiteral("Arnika %1").arg(i),
                            QStringLiteral("Text %1").arg(i)});
        // With neither name nor description only the fallback text remains to show.
        entries.append({20, QString(), QString()});
        // The set holds the IDs checked at the start; ID 3 is "Kamille 1" at position 1.
        AnalysisEntryPickDialog dialog(QStringLiteral("Zehn.pro"), entries, {3}, false);
        dialog.show();
        QListWidget *entryList = dialog.findChild<QListWidget *>();
        auto *count = dialog.findChild<QLabel *>(QStringLiteral("analysisEntryPickCount"));
        QCOMPARE(count->text(), QStringLiteral("1 von 7 ausgewählt"));
        QCOMPARE(entryList->item(6)->text(), QStringLiteral("(ohne Name)"));
        QCOMPARE(entryList->item(0)->toolTip(), QStringLiteral("Text 0"));

        // "Alle" with a filter: visible ones checked, hidden ones unchecked.
        dialog.findChild<QLineEdit *>()->setText(QStringLiteral("arnika"));
        // The filter ignores case: "arnika" keeps "Arnika 0" and hides "Kamille 1".
        QCOMPARE(entryList->item(1)->isHidden(), true);
        DialogAnswerer::clickButtonIn(&dialog, QStringLiteral("Alle"));
        // The three "Arnika" entries count. "Kamille 1", checked until now, was hidden and lost
        // its tick, otherwise there would be four.
        QCOMPARE(count->text(), QStringLiteral("3 von 7 ausgewählt"));
        QCOMPARE(entryList->item(1)->checkState(), Qt::Unchecked);
        // A hidden checked entry is counted and taken.
        entryList->item(3)->setCheckState(Qt::Checked);
        QCOMPARE(count->text(), QStringLiteral("4 von 7 ausgewählt"));
        dialog.findChild<QLineEdit *>()->setText(QStringLiteral("kamille 5"));
        // Only "Kamille 5" is visible, and it is not checked. "Keine" leaves the four hidden ticks
        // alone, unlike "Alle", which also changes hidden entries.
        DialogAnswerer::clickButtonIn(&dialog, QStringLiteral("Keine"));
        QCOMPARE(count->text(), QStringLiteral("4 von 7 ausgewählt"));
        DialogAnswerer::clickButtonIn(&dialog, QStringLiteral("Übernehmen"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // 2, 4 and 6 come from "Alle" under the first filter, 5 from the tick set while its entry
        // was hidden.
        QCOMPARE(dialog.selectedIds(), (QSet<int>{2, 4, 5, 6}));
    }

    // Every entry reads in full beside its tick box, ticked or not, with the program's own
    // look in place.
    void entriesReadBesideTheirTickBoxes()
    {
        // In place before the dialog is built, so that the widgets take their font and style from
        // it.
        const auto restore = programLook();
        AnalysisEntryPickDialog dialog(QStringLiteral("Zehn.pro"), fourEntries(), {2, 4}, false);
        dialog.show();
        // Positions and sizes are settled only once the window is shown, so the check has to wait.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QStringList failures;
        // Collects all failures before judging, so that one run names each entry that does not
        // read.
        for (const LegibilityCheck::Failure &failure : LegibilityCheck::check(QStringLiteral("Einträge wählen"), &dialog))
            failures << failure.toString();
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // Left of a ticked box the row shows only its own background: no line of another frame
    // peeks out beside the box.
    void nothingBesideTheTickBoxes()
    {
        const auto restore = programLook();
        AnalysisEntryPickDialog dialog(QStringLiteral("Zehn.pro"), fourEntries(), {2, 4}, false);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QListWidget *entryList = list(&dialog);
        // Without a current row no highlight changes the background that the pixels are compared
        // with.
        entryList->setCurrentItem(nullptr);
        // The viewport is grabbed rather than the list, since visualItemRect() below counts from
        // the viewport's corner. RGB32 gives plain pixel values.
        const QImage view = entryList->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // On a dense screen the image has more pixels than the widget has units. At a ratio of 2,
        // a row 24 units high from 20 down covers pixels 40 to 87.
        const qreal ratio = view.devicePixelRatio();
        const QRgb tickBlue = qRgb(0x09, 0x69, 0xda);
        int ticked = 0;
        for (int row = 0; row < entryList->count(); ++row) {
            if (entryList->item(row)->checkState() != Qt::Checked)
                continue;
            ++ticked;
            const QRect rect = entryList->visualItemRect(entryList->item(row));
            const QRect area((QPointF(rect.topLeft()) * ratio).toPoint(), (QSizeF(rect.size()) * ratio).toSize());
            // The ticked box: the pixels of its blue face.
            int boxLeft = area.right() + 1;
            // The edges start outside the row on the opposite side, so the first blue pixel
            // replaces them all. Without any, boxLeft stays right of the row, which is what the
            // check after the search looks for.
            int boxTop = area.bottom() + 1;
            int boxBottom = area.top() - 1;
            // Goes through the whole row and widens the box with each pixel near enough to the
            // blue; the tolerance lets slightly blended shades count as well.
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (LegibilityCheck::colourDistance(view.pixel(x, y), tickBlue) < 60) {
                        boxLeft = qMin(boxLeft, x);
                        boxTop = qMin(boxTop, y);
                        boxBottom = qMax(boxBottom, y);
                    }
            QVERIFY2(boxLeft <= area.right(), qPrintable(QStringLiteral("row %1 shows no ticked box").arg(row)));
            // Sampled near the right edge, which the short names of these entries do not reach, so
            // it is the bare row.
            const QRgb background = view.pixel(area.right() - 2, area.center().y());
            // Only the height of the box is compared, from the row's left edge on. The column
            // directly beside the box is left out, because the box's edge may blend into it.
            for (int y = boxTop; y <= boxBottom; ++y)
                for (int x = area.left(); x < boxLeft - 1; ++x)
                    QVERIFY2(LegibilityCheck::colourDistance(view.pixel(x, y), background) < 30,
                             qPrintable(QStringLiteral("row %1: pixel %2,%3 left of the box is %4, the row %5")
                                            .arg(row)
                                            .arg(x)
                                            .arg(y)
                                            .arg(QColor(view.pixel(x, y)).name(), QColor(background).name())));
        }
        // IDs 2 and 4 are ticked. Without this count the test would also pass if no row had been
        // examined.
        QCOMPARE(ticked, 2);
    }
};

QIVO_TEST_MAIN(TestEntryChoice)
#include "tst_entrychoice.moc"
