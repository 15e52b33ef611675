// Tools of the rich-text editor: the library of text blocks and the formatting controls.
#include "DialogAnswerer.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "documents/TextBlock.h"
#include "documents/TextEdit.h"
#include "documents/TextFormatControls.h"
#include "ui_TextBlock.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QToolButton>

namespace {

// Kept at file scope because a Qt message handler is a plain function pointer and cannot carry an
// object along; LogCapture empties the list and reads it.
QStringList g_messages;

// Drops the message type and the context and does not call the previous handler, so nothing
// captured here reaches the usual log output.
void collectMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_messages << message;
}

// Collects every log message while it lives.
class LogCapture
{
public:
    // Installing returns the handler that was active, which is kept for the destructor. The list
    // is shared, so a second capture started while one lives would empty the first one's messages.
    LogCapture() : m_previous(qInstallMessageHandler(collectMessage)) { g_messages.clear(); }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    QString all() const { return g_messages.join(QLatin1Char('\n')); }

private:
    QtMessageHandler m_previous;
};

// Answers the new-block dialog with a name and a text.
void answerNewBlock(DialogAnswerer &answerer, const QString &name, const QString &text)
{
    // Registers the answer for a dialog that opens later, so it has to be called before the click
    // that opens it. The lambda copies both strings because it runs after this function has
    // returned and its reference parameters are gone.
    answerer.answer([name, text](QDialog *dialog) {
        // The widgets are found by object name; a renamed one makes findChild return null, and the
        // call on it would crash the test.
        dialog->findChild<QLineEdit *>(QStringLiteral("lineEditBlockName"))->setText(name);
        dialog->findChild<QTextEdit *>(QStringLiteral("textBrowserBlockText"))->setPlainText(text);
        // QVERIFY leaves the lambda alone: a missing button marks the test as failed, but the
        // caller carries on.
        QVERIFY(DialogAnswerer::clickButtonIn(dialog, QStringLiteral("Sichern")));
    });
}

// Reads the names from the model behind the list view, thus what the user sees and not what lies
// in the folder. Sorting makes comparisons independent of the order of the rows.
QStringList listed(TextBlock &blocks)
{
    QStringList names;
    QAbstractItemModel *model = blocks.form()->listView->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data().toString();
    names.sort();
    return names;
}

// Returns the first row whose display text equals the name, extension included, such as
// "Anrede.html". An unknown name gives an invalid index, which the callers pass on unchecked.
QModelIndex entry(TextBlock &blocks, const QString &name)
{
    QAbstractItemModel *model = blocks.form()->listView->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == name)
            return model->index(row, 0);
    }
    return {};
}

// Takes raw bytes instead of a QString so that a test can choose the encoding on disk, even one
// that contradicts the charset declared in the HTML.
void writeBlock(const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(TextBlock::blockFolder());
    // Nothing is put between folder and name, so blockFolder() has to end with a separator.
    QFile file(TextBlock::blockFolder() + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An editor-like host of the formatting controls.
struct FormatHost
{
    // Has to stay the first member: members are initialised in the order of declaration, and the
    // tool bar, the field and the controls take its address. As their parent it also deletes them.
    QWidget owner;
    QToolBar *toolBar = new QToolBar(&owner);
    QTextEdit *field = new QTextEdit(&owner);
    TextFormatControls *controls = new TextFormatControls(field, toolBar, &owner);

    FormatHost() { controls->syncWithField(); }

    // Places the cursor inside the first word, without selection.
    void cursorInFirstWord()
    {
        // The cursor is a copy, so moving it does nothing to the field until it is set back.
        // setPosition moves the anchor too, which leaves no selection. The text needs at least two
        // characters.
        QTextCursor cursor(field->document());
        cursor.setPosition(2);
        field->setTextCursor(cursor);
    }
    // charFormat() describes the character before the position. In "Hallo Welt", position 3
    // therefore tests the first "l" and position 8 the "e" of "Welt".
    QTextCharFormat formatAt(int position) const
    {
        QTextCursor cursor(field->document());
        cursor.setPosition(position);
        return cursor.charFormat();
    }
};

} // namespace

// Drives the widgets the way a user would, through their buttons, actions and signals, and then
// checks the results on disk, in the document or in the state of the controls. The block tests
// start from files in the block folder or create them through the dialog; the formatting tests
// build a FormatHost each, put the cursor into a word or paragraph and read the formats back.
class TestEditorTools : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and again before each data row, so no test may
    // count on files left by another.
    void init() { TestHome::reset(); }

    // --- Text blocks --------------------------------------------------------------------------

    void anEmptyLibrary()
    {
        TextBlock blocks;
        QCOMPARE(blocks.windowTitle(), QStringLiteral("TextBlock"));
        QCOMPARE(blocks.windowModality(), Qt::ApplicationModal);
        // The folder has to exist once the library is open, even though no block was ever saved.
        QVERIFY(QDir(AppPaths::dataFolder() + QStringLiteral("/Templates/Textblocks")).exists());
        QVERIFY(listed(blocks).isEmpty());
        ScriptedPrompts prompts;
        // One message for each of the two clicks below. They are registered first because the
        // message comes up while click() is still running.
        prompts.expectMessage(QStringLiteral("No block selected.")).expectMessage(QStringLiteral("No block selected."));
        blocks.form()->toolButton_uebernahme->click();
        blocks.form()->deleteRowButton_textblock->click();
    }

    void blocksAreCreatedPreviewedAndDeleted()
    {
        TextBlock blocks;
        DialogAnswerer answerer;
        LogCapture log;
        answerNewBlock(answerer, QStringLiteral("Anrede"), QStringLiteral("Sehr geehrte Frau Muster,"));
        blocks.form()->addRowButton_textblock->click();
        // The dialog was given "Anrede"; the extension is added by the library and shows in the
        // list.
        QCOMPARE(listed(blocks), QStringList{"Anrede.html"});
        const QString path = TextBlock::blockFolder() + QStringLiteral("Anrede.html");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray stored = file.readAll();
        // Closed so that the same QFile can be opened again further down and read from its start.
        file.close();
        QVERIFY(stored.contains("Sehr geehrte Frau Muster,"));

        // The same name again keeps the first block.
        answerNewBlock(answerer, QStringLiteral("Anrede"), QStringLiteral("Hallo"));
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("A block with this name already exists."));
            // The dialog still opens and needs its answer, since the clash shows only after a name
            // was entered.
            blocks.form()->addRowButton_textblock->click();
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), stored);
        file.close();

        const QModelIndex anrede = entry(blocks, QStringLiteral("Anrede.html"));
        // The preview hangs on the clicked signal, so emitting it spares the test a mouse
        // position. The signal by itself does not make the row current; that is done separately
        // before deleting.
        emit blocks.form()->listView->clicked(anrede);
        QCOMPARE(blocks.form()->textBrowser->toPlainText(), QStringLiteral("Sehr geehrte Frau Muster,"));
        // The log may name the block but must not contain its text.
        QVERIFY(log.all().contains(QStringLiteral("Anrede")));
        QVERIFY(!log.all().contains(QStringLiteral("Sehr geehrte")));

        blocks.form()->listView->setCurrentIndex(anrede);
        {
            ScriptedPrompts prompts;
            // Answering No must leave the file in place; the same click is then repeated with Yes.
            prompts.expectMessage(QStringLiteral("Are you sure you want to delete"), QMessageBox::No);
            blocks.form()->deleteRowButton_textblock->click();
        }
        QVERIFY(QFile::exists(path));
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Are you sure you want to delete"), QMessageBox::Yes)
                .expectMessage(QStringLiteral("Block deleted successfully."));
            blocks.form()->deleteRowButton_textblock->click();
            // Index 0 is the question; the success message follows it.
            QCOMPARE(prompts.shown().at(0).title, QStringLiteral("Delete Block"));
        }
        QVERIFY(!QFile::exists(path));
        QVERIFY(listed(blocks).isEmpty());
        // The preview still held the deleted block's text and has to be emptied along with the
        // list.
        QVERIFY(blocks.form()->textBrowser->toPlainText().isEmpty());
    }

    void namesThatLeaveTheFolderAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        // The block folder is Textblocks inside Templates, so this name with ".html" added would
        // end up as Templates/Briefkopf_Header.html, outside the library. The test looks for
        // exactly that file.
        QTest::newRow("slash") << "../Briefkopf_Header";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("colon") << "C:x";
        // The two dot names contain no separator, so a search for forbidden characters such as the
        // slash would not catch them.
        QTest::newRow("dot") << ".";
        QTest::newRow("dot dot") << "..";
    }

    void namesThatLeaveTheFolderAreRefused()
    {
        QFETCH(QString, name);
        TextBlock blocks;
        DialogAnswerer answerer;
        answerNewBlock(answerer, name, QStringLiteral("Text"));
        ScriptedPrompts prompts;
        // Matches a fragment of the message, which has to appear for every row, the dot names
        // included.
        prompts.expectMessage(QStringLiteral("must not contain"));
        blocks.form()->addRowButton_textblock->click();
        QVERIFY(QDir(TextBlock::blockFolder()).isEmpty());
        QVERIFY(!QFile::exists(AppPaths::folder(AppPaths::Folder::Templates) + QStringLiteral("/Briefkopf_Header.html")));
        // The counterpart: a dot inside a name, a space and an umlaut are allowed.
        QVERIFY(TextBlock::isValidBlockName(QStringLiteral("Dr. Müller")));
    }

    void takingOverHandsTheBlockToTheEditor()
    {
        // Declared UTF-8 but written in an 8-bit code page: read with the 8-bit code page.
        writeBlock(QStringLiteral("Gruss.html"),
                   "<html><head><meta charset=\"utf-8\"></head><body><p>Gr\xfc\xdf" "e</p></body></html>");
        // Created on the heap because the window deletes itself after the takeover; the QPointer
        // turns null when that happens.
        auto *blocks = new TextBlock;
        QPointer<TextBlock> guard(blocks);
        QSignalSpy handed(blocks, &TextBlock::aendereWasInTextEdit);
        const QModelIndex gruss = entry(*blocks, QStringLiteral("Gruss.html"));
        emit blocks->form()->listView->clicked(gruss);
        // The bytes 0xfc 0xdf are not valid UTF-8, so trusting the declared charset would lose
        // both letters. Read as 8-bit text they give "üß".
        QCOMPARE(blocks->form()->textBrowser->toPlainText(), QStringLiteral("Grüße"));
        // Return takes over the current row, which the emitted click did not set.
        blocks->form()->listView->setCurrentIndex(gruss);
        blocks->show();
        QTest::keyClick(blocks->form()->listView, Qt::Key_Return);
        // The first signal carries the block, the second is the empty text sent on closing. A
        // receiver must therefore cope with an empty text after a real one.
        QCOMPARE(handed.size(), 2);
        QVERIFY(handed.at(0).at(0).toString().contains(QStringLiteral("Grüße")));
        QVERIFY(handed.at(1).at(0).toString().isEmpty());
        // The deletion needs the event loop, which QTRY_VERIFY keeps running while it waits.
        QTRY_VERIFY(guard.isNull());

        // Closing otherwise hands over nothing but the empty text.
        auto *other = new TextBlock;
        QSignalSpy closing(other, &TextBlock::aendereWasInTextEdit);
        other->show();
        other->form()->quitButton->click();
        // Without this check the loop below would pass even if no signal came at all.
        QVERIFY(!closing.isEmpty());
        for (const QList<QVariant> &arguments : closing)
            QVERIFY(arguments.at(0).toString().isEmpty());
    }

    void theEditorInsertsTheBlockAtItsCursor()
    {
        // The literal is split after \x9f because the following "e" is a hexadecimal digit and
        // would be read as part of the escape.
        writeBlock(QStringLiteral("Gruss.html"), "<p>Mit freundlichen Gr\xc3\xbc\xc3\x9f" "en</p>");
        TextEdit editor;
        editor.textField()->setPlainText(QStringLiteral("Anfang|Ende"));
        QTextCursor cursor(editor.document());
        // "Anfang|" has seven characters, so the cursor stands right behind the bar and the block
        // has to land between the bar and "Ende".
        cursor.setPosition(7);
        editor.textField()->setTextCursor(cursor);
        editor.textBlockClicked();
        TextBlock *library = nullptr;
        // textBlockClicked() hands back no pointer to the window it opens, so the test searches
        // the top-level widgets; the visibility check passes over any hidden library.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<TextBlock *>(widget); found && found->isVisible())
                library = found;
        }
        QVERIFY(library);
        QPointer<TextBlock> guard(library);
        library->form()->listView->setCurrentIndex(entry(*library, QStringLiteral("Gruss.html")));
        QTest::keyClick(library->form()->listView, Qt::Key_Return);
        QTRY_VERIFY(guard.isNull());
        // Start and end are checked apart, which leaves open whether the inserted HTML brings a
        // paragraph break before "Ende".
        QVERIFY2(editor.document()->toPlainText().startsWith(QStringLiteral("Anfang|Mit freundlichen Grüßen")),
                 qPrintable(editor.document()->toPlainText()));
        QVERIFY(editor.document()->toPlainText().endsWith(QStringLiteral("Ende")));

        // The editor carries the formatting controls on its tool bar.
        QVERIFY(editor.formattingControls());
        QVERIFY(editor.toolBar()->actions().contains(editor.formattingControls()->boldAction()));
    }

    // --- Formatting controls ------------------------------------------------------------------

    void toolBarOrder()
    {
        FormatHost host;
        QStringList texts;
        for (QAction *action : host.toolBar->actions())
            texts << action->text();
        // Compares the first eight entries only; what follows them on the tool bar is not covered
        // here. The ampersands belong to the action texts, as they mark the mnemonics.
        QCOMPARE(texts.mid(0, 8), (QStringList{"&Bold", "&Italic", "&Underline", "&Left", "C&enter", "&Right",
                                               "&Justify", "&Color..."}));
        QCOMPARE(host.controls->boldAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));
        QCOMPARE(host.controls->alignJustifyAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+J")));
        QCOMPARE(host.controls->sizeList()->objectName(), QStringLiteral("comboSize"));
        // Nine entries mean indexes 0 to 8; listStyles() uses 0, 1 and 8.
        QCOMPARE(host.controls->styleList()->count(), 9);
        QVERIFY(host.controls->alignLeftAction()->isChecked());

        // Laid out in a tool bar, each list shows its text whole: "Standard", the family of the
        // text, a two-digit size.
        host.toolBar->resize(1200, 40);
        host.owner.show();
        // The sizes of the lists are settled only once the window is laid out and shown, so they
        // are measured after this.
        QVERIFY(QTest::qWaitForWindowExposed(&host.owner));
        const QList<QPair<QComboBox *, QString>> lists{
            {host.controls->styleList(), QStringLiteral("Standard")},
            {host.controls->fontList(), host.field->currentFont().family().left(12)},
            {host.controls->sizeList(), QStringLiteral("72")}};
        for (const auto &[list, text] : lists) {
            QStyleOptionComboBox option;
            // initFrom() fills in what every widget has, such as rectangle and font metrics.
            // Whether the box is editable is particular to combo boxes and has to be set by hand,
            // or the style may compute a different edit field.
            option.initFrom(list);
            option.editable = list->isEditable();
            // The edit field leaves out frame and arrow, so it is the width that the text really
            // gets.
            const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                              QStyle::SC_ComboBoxEditField, list);
            QVERIFY2(field.width() >= list->fontMetrics().horizontalAdvance(text), qPrintable(text));
        }
    }

    void boldTakesTheWordUnderTheCursor()
    {
        FormatHost host;
        host.field->setPlainText(QStringLiteral("Hallo Welt"));
        host.cursorInFirstWord();
        // Nothing is selected, so the action has to widen its effect to the word around the cursor
        // and stop at the space: "Hallo" turns bold, "Welt" does not.
        host.controls->boldAction()->trigger();
        QCOMPARE(host.formatAt(3).fontWeight(), int(QFont::Bold));
        QVERIFY(host.formatAt(8).fontWeight() != QFont::Bold);
        // The cursor must still be at position 2 and the typing format must be bold as well, hence
        // "HaXllo" with a bold X.
        QTest::keyClicks(host.field, QStringLiteral("X"));
        QCOMPARE(host.formatAt(3).fontWeight(), int(QFont::Bold));  // the typed X
        QCOMPARE(host.field->document()->toPlainText(), QStringLiteral("HaXllo Welt"));

        // The controls follow the cursor into plain text.
        QTextCursor cursor(host.field->document());
        // With the X typed, position 9 lies inside "Welt", behind its "e".
        cursor.setPosition(9);
        host.field->setTextCursor(cursor);
        QVERIFY(!host.controls->boldAction()->isChecked());
    }

    void sizes_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<double>("pointSize");  // 0: unchanged
        // Zero and text that is no number must leave the size alone; 0.0 in the second column
        // stands for that.
        QTest::newRow("zero") << "0" << 0.0;
        QTest::newRow("no number") << "gross" << 0.0;
        QTest::newRow("half points") << "10.5" << 10.5;
    }

    void sizes()
    {
        QFETCH(QString, entered);
        QFETCH(double, pointSize);
        FormatHost host;
        host.field->setPlainText(QStringLiteral("Hallo Welt"));
        host.cursorInFirstWord();
        // Read before the call, since the field's own size depends on its defaults and cannot be
        // written into the table.
        const double before = host.formatAt(3).fontPointSize();
        host.controls->textSize(entered);
        QCOMPARE(host.formatAt(3).fontPointSize(), pointSize > 0 ? pointSize : before);
    }

    void listStyles()
    {
        FormatHost host;
        host.field->setPlainText(QStringLiteral("Punkt"));
        QTextCursor cursor = host.field->textCursor();
        QTextBlockFormat indented;
        // A starting indent of 2 shows what becomes of an indented paragraph when it turns into a
        // list.
        indented.setIndent(2);
        cursor.setBlockFormat(indented);
        host.field->setTextCursor(cursor);
        emit host.controls->styleList()->activated(1);
        QTextList *list = host.field->textCursor().currentList();
        QVERIFY(list);
        QCOMPARE(list->format().style(), QTextListFormat::ListDisc);
        // The list takes the paragraph's indent plus one, 2 + 1 = 3, and the paragraph's own
        // indent drops to 0. If it stayed at 2, the two would add up and push the text too far in.
        QCOMPARE(list->format().indent(), 3);
        QCOMPARE(host.field->textCursor().blockFormat().indent(), 0);

        emit host.controls->styleList()->activated(8);
        QCOMPARE(host.field->textCursor().currentList()->format().style(), QTextListFormat::ListUpperRoman);
        // Changing the style of an existing list keeps its indent. Computed afresh from the
        // paragraph, which now has 0, it would come out as 1.
        QCOMPARE(host.field->textCursor().currentList()->format().indent(), 3);
        // Entry 0 takes the paragraph out of its list.
        emit host.controls->styleList()->activated(0);
        QVERIFY(!host.field->textCursor().currentList());
    }

    void fontsAndColours()
    {
        FormatHost host;
        host.field->setPlainText(QStringLiteral("Hallo Welt"));
        host.cursorInFirstWord();

        QTextCharFormat missing;
        missing.setFontFamilies({QStringLiteral("Keine Solche Schrift")});
        // Has to be registered before the call that logs; the test fails if the message does not
        // come.
        QTest::ignoreMessage(QtDebugMsg, "Font not found");
        host.controls->currentCharFormatChanged(missing);
        // An unknown family leaves the list without a choice instead of showing some other font.
        QCOMPARE(host.controls->fontList()->currentIndex(), -1);

        // Icons cannot be compared by content, so both states are rendered to images.
        const QImage before = host.controls->colorAction()->icon().pixmap(16, 16).toImage();
        {
            ScriptedPrompts prompts;
            prompts.expectInput(QVariant(), false);  // the colour dialog cancelled
            host.controls->colorAction()->trigger();
        }
        QCOMPARE(host.controls->colorAction()->icon().pixmap(16, 16).toImage(), before);
        {
            ScriptedPrompts prompts;
            prompts.expectInput(QColor(200, 0, 0));
            host.controls->colorAction()->trigger();
        }
        QCOMPARE(host.formatAt(3).foreground().color(), QColor(200, 0, 0));
        // Pixel (8, 8) is the middle of the 16 x 16 icon, away from any border.
        QCOMPARE(host.controls->colorAction()->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(200, 0, 0));

        host.field->setPlainText(QStringLiteral("Erste Zeile\nZweite Zeile"));
        host.cursorInFirstWord();
        // Without a selection, the alignment applies to the paragraph of the cursor alone; the
        // second line stays left aligned.
        host.controls->alignRightAction()->trigger();
        // AlignAbsolute keeps the text at the right edge even in a right-to-left layout, where a
        // plain AlignRight would be mirrored.
        QCOMPARE(host.field->alignment(), Qt::AlignRight | Qt::AlignAbsolute);
        host.field->moveCursor(QTextCursor::End);
        // Moving the cursor is enough to switch the checked button, from the second paragraph's
        // left to the first one's right.
        QVERIFY(host.controls->alignLeftAction()->isChecked());
        host.field->moveCursor(QTextCursor::Start);
        QVERIFY(host.controls->alignRightAction()->isChecked());
    }
};

// Q_OBJECT stands in a .cpp file here, so the moc output has to be included after the class.
QIVO_TEST_MAIN(TestEditorTools)
#include "tst_editortools.moc"
