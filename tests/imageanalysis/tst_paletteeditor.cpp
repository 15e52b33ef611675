// The palette editor: its tables of value steps, loading a saved system with its harmonisation
// target, saving over it or under a new name (asked before a file is replaced, never over a
// system the program puts back), symbol pictures and colours, and the two ways the
// image-analysis module opens it.
#include "DialogAnswerer.h"
#include "LegibilityCheck.h"
#include "ScriptedPrompts.h"
#include "app/AppTheme.h"
#include "TestHome.h"
#include "TestMain.h"

#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/PaletteEditor.h"
#include "imageanalysis/SymbolPreviewPixmap.h"
#include "imageanalysis/core/SystemFile.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTableWidget>

namespace {

// Builds the full path of a file in the systems folder. The tests compare it as a string with
// loadedSystemPath() and with the path quoted in the messages, so it has to match the editor's own
// spelling.
QString systemsFile(const QString &fileName)
{
    return QDir(symbolFarbSystemeFolder()).filePath(fileName);
}

// Puts a system on disk through the program's own writer, so the editor reads what a real save
// would have produced. A failing QVERIFY2 leaves just this helper: the failure is recorded, but
// the calling test runs on.
void writeSystem(const QString &fileName, const QString &name, const QString &type, double norm,
                 const QList<ColorSystemEntry> &colours = {}, const QList<SymbolSystemEntry> &symbols = {})
{
    QString error;
    QVERIFY2(saveSystemFile(systemsFile(fileName), name, type, colours, symbols, norm, &error), qPrintable(error));
}

// Two adjoining steps that cover 0 to 100. The tests mostly edit the upper limit 50 of the first
// one, so a value of 50 read back later means that the step was not changed.
const QList<ColorSystemEntry> kTwoColours{{0, 50, QColor(Qt::blue), QStringLiteral("tief")},
                                          {50, 100, QColor(Qt::red), QStringLiteral("hoch")}};

// Encodes a one-coloured picture in memory. The fill gives the pixels defined values, since a new
// QImage leaves them uninitialised; what the tests look at is the width and height, which show how
// a preview was scaled.
QByteArray pngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Writes a file into the test home and returns its full path, or an empty string if it cannot be
// opened. The QFile closes when the function returns, so the bytes are written out before the
// caller hands the path on.
QString writeFile(const QString &fileName, const QByteArray &bytes)
{
    const QString path = QDir(TestHome::root()).filePath(fileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(bytes);
    return path;
}

// Finds a widget by object name and type at any depth below the parent. A missing one ends the
// whole test program with its name, so callers can use the pointer without a check; QVERIFY would
// not compile here, as it returns without a value.
template<typename T>
T *child(QWidget *parent, const char *name)
{
    T *widget = parent->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

QTableWidget *colourTable(PaletteEditor &editor)
{
    return child<QTableWidget>(&editor, "tableWidget_color");
}

QTableWidget *symbolTable(PaletteEditor &editor)
{
    return child<QTableWidget>(&editor, "tableWidget_symbol");
}

// Presses a button by its object name. The click is handled before this returns, including any
// dialog it opens, so the answers have to be scripted beforehand. A disabled button would ignore
// the click.
void click(PaletteEditor &editor, const char *button)
{
    child<QPushButton>(&editor, button)->click();
}

// Joins the texts of columns 0 and 1 for each row, as in "0-20". These are the texts on display,
// which can differ from the stored values while typed text is still showing.
QStringList rangeTexts(QTableWidget *table)
{
    QStringList texts;
    for (int r = 0; r < table->rowCount(); ++r)
        texts << table->item(r, 0)->text() + QLatin1Char('-') + table->item(r, 1)->text();
    return texts;
}

QStringList comboTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Column 2 holds a container widget with a button and a label inside. Both are looked up again on
// each call, so no pointer is kept while the table is being filled again.
QPushButton *cellButton(QTableWidget *table, int row)
{
    return table->cellWidget(row, 2)->findChild<QPushButton *>();
}

QLabel *cellLabel(QTableWidget *table, int row)
{
    return table->cellWidget(row, 2)->findChild<QLabel *>();
}

} // namespace

// Drives the real editor and module through their widgets, then checks the tables, the editor's
// lists and the files on disk. Prompts and dialogs are scripted before the action that opens them,
// because that action does not return until they are answered.
class TestPaletteEditor : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, so no test sees the systems another one
    // saved.
    void init()
    {
        // The flags are static and outlive a module. Without the reset, a test that needs the
        // shipped systems put into the emptied folder would depend on which tests ran before it.
        BildanalyseModul::resetSystemListRunFlags();
        QDir(symbolFarbSystemeFolder()).removeRecursively();
        // The folder is created again, so the editor meets an existing but empty one. This fails
        // if a regular file has taken the folder's name.
        QVERIFY(QDir().mkpath(symbolFarbSystemeFolder()));
    }

    // At the largest type the chosen system shows its whole name beside its preview, and the
    // buttons beside it keep their texts.
    void savedSystemShowsWholeAtLargestType()
    {
        applyAppTypography(qApp, 1.5);
        // The type size is set on the whole application. The guard puts it back even when a failed
        // check returns early, which would otherwise leave the later tests at 1.5.
        const auto restore = qScopeGuard([] { applyAppTypography(qApp, 1.0); });
        writeSystem(QStringLiteral("sechs.json"), QStringLiteral("6-Farben"), QStringLiteral("color"), 100, kTwoColours);
        PaletteEditor editor;
        editor.show();
        // The layout gets its real sizes once the window is shown, so the legibility check has to
        // wait for that.
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QCOMPARE(child<QComboBox>(&editor, "comboBox_savedSystem")->currentText(), QStringLiteral("6-Farben (Farbe)"));
        QStringList cut;
        // The check covers the whole editor, but just the rule "passt nicht" on these widgets
        // counts here. The prefix "pushButton_saveSystem" also takes in "pushButton_saveSystemAs".
        for (const LegibilityCheck::Failure &failure : LegibilityCheck::check(QStringLiteral("Paletten-Editor"), &editor))
            if (failure.rule == QLatin1String("passt nicht")
                && (failure.objectName.startsWith(QLatin1String("comboBox_savedSystem"))
                    || failure.objectName.startsWith(QLatin1String("pushButton_saveSystem"))))
                cut << failure.toString();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // An empty folder: nothing to overwrite; six added rows cover the scale and then stay at 100.
    void emptyFolderAndAddedRows()
    {
        PaletteEditor editor;
        auto *saved = child<QComboBox>(&editor, "comboBox_savedSystem");
        // With nothing saved the box still holds one entry, the placeholder, so its count does not
        // tell whether a system exists.
        QCOMPARE(comboTexts(saved), QStringList{QStringLiteral("(Keine gespeicherten Systeme)")});
        QCOMPARE(child<QComboBox>(&editor, "comboBox_harmonizeTarget")->currentText(),
                 QStringLiteral("100 – Vitalität (hoch = ideal)"));
        QCOMPARE(editor.windowTitle(), QStringLiteral("Symbol- und Farbpaletten"));
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Bitte wählen Sie oben zuerst ein gespeichertes System aus, das "
                                                 "überschrieben werden soll."));
            click(editor, "pushButton_saveSystem");
        }
        // Nothing is current: removing does nothing.
        click(editor, "pushButton_colorRemove");
        // Each new row starts where the last one ends and is 20 wide: the fifth gives 80-100, and
        // the sixth, which would run from 100 to 120, is cut to 100-100.
        for (int i = 0; i < 6; ++i)
            click(editor, "pushButton_colorAdd");
        QCOMPARE(rangeTexts(colourTable(editor)),
                 (QStringList{"0-20", "20-40", "40-60", "60-80", "80-100", "100-100"}));
        for (const ColorSystemEntry &step : editor.editedColorEntries())
            QCOMPARE(step.color, QColor(128, 128, 128));
        // The label shows the colour through its style sheet; 128 is 80 in hexadecimal, hence
        // #808080 for the grey of a new row.
        QVERIFY(cellLabel(colourTable(editor), 5)->styleSheet().contains(QStringLiteral("#808080")));
        // The button carries its row, counted from zero, as a property. It has to agree with the
        // row the button sits in, or a pick would land on another step.
        QCOMPARE(cellButton(colourTable(editor), 3)->property("row").toInt(), 3);

        // Symbol rows count the same way; the current row goes.
        for (int i = 0; i < 3; ++i)
            click(editor, "pushButton_symbolAdd");
        // Of 0-20, 20-40 and 40-60 the middle row is removed. The neighbours keep their limits, so
        // a gap from 20 to 40 stays.
        symbolTable(editor)->setCurrentCell(1, 0);
        click(editor, "pushButton_symbolRemove");
        QCOMPARE(rangeTexts(symbolTable(editor)), (QStringList{"0-20", "40-60"}));
        QCOMPARE(cellLabel(symbolTable(editor), 0)->text(), QStringLiteral("(keins)"));
    }

    void typedCellsCommit_data()
    {
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<double>("storedVon");
        QTest::addColumn<double>("storedBis");
        // The C locale has no decimal comma, so "12,5" is no number at all and the lower limit
        // becomes 0, not 12 or 12.5.
        QTest::newRow("comma reads 0") << "12,5" << "30" << 0.0 << 30.0;
        QTest::newRow("point") << "12.5" << "20.50" << 12.5 << 20.5;
        QTest::newRow("clamped") << "-5" << "150" << 0.0 << 100.0;
        // Unreadable text falls to the outer end of its own side: the lower limit becomes 0 and
        // the upper one 100, so the step then covers the whole scale.
        QTest::newRow("unreadable") << "abc" << "" << 0.0 << 100.0;
        // Limits in the wrong order are stored as typed; they are neither swapped nor reported.
        QTest::newRow("reversed kept") << "60" << "40" << 60.0 << 40.0;
        QTest::newRow("nan") << "nan" << "inf" << 0.0 << 100.0;
    }

    // Typed numbers are read in the C locale and kept within 0..100, without a message; the
    // table shows the typed text until it is filled again.
    void typedCellsCommit()
    {
        QFETCH(QString, von);
        QFETCH(QString, bis);
        QFETCH(double, storedVon);
        QFETCH(double, storedBis);
        PaletteEditor editor;
        // The steps start at 10 to 20, values that no data row expects, so a limit that was not
        // taken over from the cell shows up as a mismatch.
        editor.setColorEntries({{10, 20, QColor(Qt::red), QStringLiteral("a")}});
        editor.setSymbolEntries({{10, 20, QStringLiteral("/x.png"), QByteArray("QUJD"), QStringLiteral("s")}});
        for (QTableWidget *table : {colourTable(editor), symbolTable(editor)}) {
            table->item(0, 0)->setText(von);
            table->item(0, 1)->setText(bis);
            table->item(0, 3)->setText(QStringLiteral(" Text "));
        }
        // value(0) gives a default step when the list is empty, so a lost row ends in a failed
        // comparison and not in an access out of range.
        const ColorSystemEntry colour = editor.editedColorEntries().value(0);
        QCOMPARE(colour.von, storedVon);
        QCOMPARE(colour.bis, storedBis);
        QCOMPARE(colour.color, QColor(Qt::red));
        // Descriptions keep their outer spaces, unlike the limits, which are turned into numbers.
        QCOMPARE(colour.description, QStringLiteral(" Text "));
        const SymbolSystemEntry symbol = editor.editedSymbolEntries().value(0);
        QCOMPARE(symbol.von, storedVon);
        QCOMPARE(symbol.bis, storedBis);
        // Editing the limits must not touch the picture: its path and data are not shown as cell
        // text, so they have to be carried over from the step the row was filled with.
        QCOMPARE(symbol.imagePath, QStringLiteral("/x.png"));
        QCOMPARE(symbol.imageData, QByteArray("QUJD"));
        QCOMPARE(colourTable(editor)->item(0, 0)->text(), von);
        // Adding a row fills the table again from the stored steps. The cell then shows the number
        // in place of the typed text: "-5" turns into "0" and "abc" does too.
        click(editor, "pushButton_colorAdd");
        QCOMPARE(colourTable(editor)->item(0, 0)->text(), QString::number(storedVon, 'g', 6));
    }

    void listingAndTarget_data()
    {
        QTest::addColumn<double>("norm");
        QTest::addColumn<bool>("bipolar");
        QTest::addColumn<int>("targetEntry");
        // Entry 0 is the target 100 and entry 1 the target 50. A system counts as bipolar close to
        // 50: 50.4 still does, 50.5 no longer does, though both choose entry 1.
        QTest::newRow("50.4") << 50.4 << true << 1;
        QTest::newRow("50.5") << 50.5 << false << 1;
        // 75 lies 25 from both targets and goes to 100. 74.9 is 24.9 from 50 and 25.1 from 100, so
        // it goes to 50; 130 lies beyond both and takes the nearer 100.
        QTest::newRow("75 ties to 100") << 75.0 << false << 0;
        QTest::newRow("74.9") << 74.9 << false << 1;
        QTest::newRow("130") << 130.0 << false << 0;
    }

    // The listing names each system with its kind, marks bipolar ones, and loads the first at
    // once, choosing the nearest harmonisation target.
    void listingAndTarget()
    {
        QFETCH(double, norm);
        QFETCH(bool, bipolar);
        QFETCH(int, targetEntry);
        writeSystem(QStringLiteral("A.json"), QStringLiteral("Erstes"), QStringLiteral("color"), norm, kTwoColours);
        // The second system has another kind and the target 100, so switching to it has to change
        // the page, the tables and, for the rows that chose entry 1, the target too.
        writeSystem(QStringLiteral("B.json"), QStringLiteral("Zweites"), QStringLiteral("symbol"), 100,
                    {}, {{0, 100, QString(), QByteArray(), QStringLiteral("x")}});
        PaletteEditor editor;
        auto *saved = child<QComboBox>(&editor, "comboBox_savedSystem");
        QCOMPARE(comboTexts(saved), (QStringList{bipolar ? QStringLiteral("Erstes (Farbe) · BIPOLAR")
                                                         : QStringLiteral("Erstes (Farbe)"),
                                                 QStringLiteral("Zweites (Symbol)")}));
        QCOMPARE(saved->itemData(0, Qt::ToolTipRole).toString().startsWith(QStringLiteral("Bipolares System.")),
                 bipolar);
        QCOMPARE(saved->iconSize(), QSize(64, 28));
        QVERIFY(!saved->itemIcon(0).isNull());
        QCOMPARE(editor.editedColorEntries(), kTwoColours);
        QCOMPARE(child<QComboBox>(&editor, "comboBox_harmonizeTarget")->currentIndex(), targetEntry);
        QCOMPARE(editor.systemType(), QStringLiteral("color"));

        // A symbol system empties the colour steps and shows its own page.
        saved->setCurrentIndex(1);
        QCOMPARE(editor.systemType(), QStringLiteral("symbol"));
        auto *pages = child<QStackedWidget>(&editor, "stackedWidget");
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("page_symbol"));
        QCOMPARE(symbolTable(editor)->rowCount(), 1);
        QVERIFY(editor.editedColorEntries().isEmpty());
        QCOMPARE(child<QComboBox>(&editor, "comboBox_harmonizeTarget")->currentIndex(), 0);
        // Setting the type switches the page but loads nothing: the colour steps emptied by the
        // symbol system do not come back.
        editor.setSystemType(QStringLiteral("color"));
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("page_color"));
        QCOMPARE(colourTable(editor)->rowCount(), 0);
        // "database" is a display mode of templates but not a kind the editor can edit, so the
        // type stays at "color".
        editor.setSystemType(QStringLiteral("database"));
        QCOMPARE(editor.systemType(), QStringLiteral("color"));
    }

    // A file that cannot be read keeps the tables and the loaded system as they were.
    void unreadableSystemKeepsTheTables()
    {
        writeSystem(QStringLiteral("A.json"), QStringLiteral("Gut"), QStringLiteral("color"), 100, kTwoColours);
        writeSystem(QStringLiteral("B.json"), QStringLiteral("Weg"), QStringLiteral("color"), 100, kTwoColours);
        PaletteEditor editor;
        // The file goes after the editor has listed it, so the entry is still there to choose
        // while its file is missing. Removed earlier, it would not have been listed at all.
        QVERIFY(QFile::remove(systemsFile(QStringLiteral("B.json"))));
        ScriptedPrompts prompts;
        // The expected text is just the start of the message; the reason for the failure follows
        // it.
        prompts.expectMessage(QStringLiteral("Laden fehlgeschlagen: "));
        child<QComboBox>(&editor, "comboBox_savedSystem")->setCurrentIndex(1);
        // The box now points at B, but the loaded path still names A. "System speichern" goes by
        // the loaded system, so keeping the path protects the link between the tables and their
        // file.
        QCOMPARE(editor.loadedSystemPath(), systemsFile(QStringLiteral("A.json")));
        QCOMPARE(editor.editedColorEntries(), kTwoColours);
    }

    // "System speichern" writes the tables into the loaded file and shows it as read back;
    // a failed write names the writer's error and leaves the file alone.
    void saveOverwritesTheLoadedSystem()
    {
        writeSystem(QStringLiteral("A.json"), QStringLiteral("Erstes"), QStringLiteral("color"), 50, kTwoColours);
        PaletteEditor editor;
        QTableWidget *table = colourTable(editor);
        table->item(0, 1)->setText(QStringLiteral("20.50"));
        child<QComboBox>(&editor, "comboBox_system")->setCurrentIndex(1);  // the listed type is written
        const QString path = systemsFile(QStringLiteral("A.json"));
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("System wurde gespeichert unter:\n") + path);
            click(editor, "pushButton_saveSystem");
        }
        QString error;
        const SavedSystem stored = loadSystemFile(path, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(stored.type, QStringLiteral("color"));
        QCOMPARE(stored.name, QStringLiteral("Erstes"));
        // The target 50 was taken from the file at loading and has to survive the save; falling
        // back to 100 would stop the system from being bipolar.
        QCOMPARE(stored.harmonizeTargetNorm, 50.0);
        QCOMPARE(stored.colorEntries.value(0).bis, 20.5);
        // The typed "20.50" has become "20.5", which shows that the table was filled again from
        // the saved file.
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("20.5"));

        // The folder turns into a regular file: the write fails with the file's own error text.
        const QString folder = symbolFarbSystemeFolder();
        // The order matters: QFile::rename does not replace an existing target, so the folder has
        // to be gone first. With a regular file in its place, no path below it can be opened for
        // writing.
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(!writeFile(QStringLiteral("blocker"), "x").isEmpty());
        QVERIFY(QFile::rename(QDir(TestHome::root()).filePath(QStringLiteral("blocker")), folder));
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Speichern fehlgeschlagen: "));
        click(editor, "pushButton_saveSystem");
        QCOMPARE(prompts.shown().size(), 1);
        // The message has to be longer than its fixed start, which means that an error text was
        // added. The wording is left open, since it comes from the system.
        QVERIFY(prompts.shown().first().text.size() > QStringLiteral("Speichern fehlgeschlagen: ").size());
        // Left in place, the regular file would survive the clean-up in init(), which removes
        // folders, and mkpath() would then fail for the next test.
        QVERIFY(QFile::remove(folder));
    }

    // "System speichern unter…" makes a file name of the entered name and lists the new system.
    void saveAsUnderANewName()
    {
        PaletteEditor editor;
        click(editor, "pushButton_colorAdd");
        {
            ScriptedPrompts prompts;
            // The false stands for a cancelled input. Nothing is loaded here, so the proposed name
            // is the default one for colour systems.
            prompts.expectInput(QString(), false, QStringLiteral("Name des Systems:"));
            click(editor, "pushButton_saveSystemAs");
            QCOMPARE(prompts.shown().first().initial, QStringLiteral("Mein Farbsystem"));
        }
        QVERIFY(listSavedSystems().isEmpty());
        // The slash and the colon each become an underscore in the file name while the space
        // stays, giving "Haut_Organe_ neu.json". The name stored inside the file keeps the
        // characters as entered.
        const QString name = QStringLiteral("Haut/Organe: neu");
        const QString path = systemsFile(QStringLiteral("Haut_Organe_ neu.json"));
        {
            ScriptedPrompts prompts;
            prompts.expectInput(name);
            prompts.expectMessage(QStringLiteral("System wurde gespeichert unter:\n") + path);
            click(editor, "pushButton_saveSystemAs");
        }
        QString error;
        const SavedSystem stored = loadSystemFile(path, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(stored.name, name);
        QCOMPARE(stored.type, QStringLiteral("color"));
        QCOMPARE(stored.colorEntries.size(), 1);
        auto *saved = child<QComboBox>(&editor, "comboBox_savedSystem");
        // After the save the list is filled again with the new system chosen and loaded, so a
        // following "System speichern" would write to this file.
        QCOMPARE(saved->currentText(), QStringLiteral("Haut/Organe: neu (Farbe)"));
        QCOMPARE(editor.loadedSystemPath(), path);

        // The loaded system's name is proposed next time.
        ScriptedPrompts prompts;
        prompts.expectInput(QString(), false);
        click(editor, "pushButton_saveSystemAs");
        QCOMPARE(prompts.shown().first().initial, name);
    }

    // "System speichern unter…" onto a saved system asks first: "Nein" asks for another name
    // and leaves the file, "Ja" replaces it.
    void saveAsAsksBeforeReplacing()
    {
        writeSystem(QStringLiteral("A.json"), QStringLiteral("A"), QStringLiteral("color"), 100, kTwoColours);
        writeSystem(QStringLiteral("B.json"), QStringLiteral("B"), QStringLiteral("color"), 100, kTwoColours);
        const QString path = systemsFile(QStringLiteral("A.json"));
        PaletteEditor editor;
        QCOMPARE(editor.loadedSystemPath(), path);
        // The loaded system A gets the upper limit 30 in the table. Where 30 turns up on disk
        // later shows which file was written.
        colourTable(editor)->item(0, 1)->setText(QStringLiteral("30"));
        {
            ScriptedPrompts prompts;
            prompts.expectInput(QStringLiteral("B"), true, QStringLiteral("Name des Systems:"));
            prompts.expectMessage(QStringLiteral("Die Datei „B.json“ existiert bereits.\n\nMöchten Sie sie ersetzen?"),
                                  QMessageBox::No);
            // After "Nein" the name is asked for again, with "B" still filled in. Cancelling this
            // second input ends the save; without it the dialog would go on asking.
            prompts.expectInput(QString(), false, QStringLiteral("Name des Systems:"));
            click(editor, "pushButton_saveSystemAs");
            QCOMPARE(prompts.shown().last().initial, QStringLiteral("B"));
        }
        QString error;
        // Still 50 on disk: neither the refusal nor the cancelled input has written anything.
        QCOMPARE(loadSystemFile(systemsFile(QStringLiteral("B.json")), &error).colorEntries.value(0).bis, 50.0);
        {
            // The edit to 30 is still in the table after the cancelled attempt, so this second try
            // can write it without typing it again.
            ScriptedPrompts prompts;
            prompts.expectInput(QStringLiteral("B"));
            prompts.expectMessage(QStringLiteral("existiert bereits"), QMessageBox::Yes);
            prompts.expectMessage(QStringLiteral("System wurde gespeichert unter:\n") + systemsFile(QStringLiteral("B.json")));
            click(editor, "pushButton_saveSystemAs");
        }
        QCOMPARE(loadSystemFile(systemsFile(QStringLiteral("B.json")), &error).colorEntries.value(0).bis, 30.0);
        // Saving under another name leaves the file the steps came from as it was, with 50.
        QCOMPARE(loadSystemFile(path, &error).colorEntries.value(0).bis, 50.0);
    }

    // A shipped system is put back by the program: "System speichern" on one never says saved
    // what the next refill of the lists undoes, but asks for a name of its own, refusing the
    // names of shipped systems; the system so saved stays through the refills of the lists.
    void shippedSystemIsSavedUnderANameOfItsOwn()
    {
        BildanalyseModul module(1, nullptr);
        // init() has emptied the folder; this refill puts the shipped systems into it, among them
        // the one opened next.
        module.refreshSystemLists();
        const QString shipped = systemsFile(QStringLiteral("6-Farben.json"));
        QFile file(shipped);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The whole content is kept, so that any write to the shipped file shows up later, even
        // one that changes no value. The file is closed so the same object can be opened again.
        const QByteArray shippedBytes = file.readAll();
        file.close();
        PaletteEditor editor;
        auto *saved = child<QComboBox>(&editor, "comboBox_savedSystem");
        // The position among the shipped systems is not fixed, so the entry is found by its path.
        // The list and the box share their order, which lets the index serve for both.
        int index = -1;
        for (int i = 0; i < editor.listedSystems().size(); ++i) {
            if (editor.listedSystems().at(i).filePath == shipped)
                index = i;
        }
        QVERIFY(index >= 0);
        saved->setCurrentIndex(index);
        QCOMPARE(editor.loadedSystemPath(), shipped);
        const QString shippedName = editor.listedSystems().at(index).name;
        colourTable(editor)->item(0, 1)->setText(QStringLiteral("7"));
        const QString own = systemsFile(QStringLiteral("Meine Farben.json"));
        {
            ScriptedPrompts prompts;
            // The first answer is the name of a shipped system, which is refused with a message,
            // and the input comes again. The second is free and no such file exists yet, so no
            // question about replacing comes up.
            prompts.expectInput(QStringLiteral("6-Farben"), true, QStringLiteral("wird mit Qivo geliefert"));
            prompts.expectMessage(QStringLiteral("Unter dem Namen „6-Farben“ liefert Qivo ein eigenes System"));
            prompts.expectInput(QStringLiteral("Meine Farben"), true, QStringLiteral("wird mit Qivo geliefert"));
            prompts.expectMessage(QStringLiteral("System wurde gespeichert unter:\n") + own);
            click(editor, "pushButton_saveSystem");
            QCOMPARE(prompts.shown().first().initial, shippedName + QStringLiteral(" (eigene)"));
        }
        QCOMPARE(editor.loadedSystemPath(), own);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), shippedBytes);
        file.close();
        // The lists refilled, also as at the next start: the own system keeps its change.
        BildanalyseModul::resetSystemListRunFlags();
        module.refreshSystemLists();
        QString error;
        const SavedSystem stored = loadSystemFile(own, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(stored.colorEntries.value(0).bis, 7.0);
        // findText() returns -1 for a missing text. Asking for more than 0 also rules out the
        // first entry of the box.
        QVERIFY(module.form()->comboBox_analyseColorSystem->findText(QStringLiteral("Meine Farben")) > 0);
    }

    // "Laden" keeps the chosen picture at the size symbols are drawn at; a file that holds no
    // picture or an unreadable path is reported and changes nothing.
    void symbolPictures()
    {
        PaletteEditor editor;
        click(editor, "pushButton_symbolAdd");
        QTableWidget *table = symbolTable(editor);
        // At 80 by 40 the picture is larger than its preview, so the test can tell the stored
        // picture from the scaled one: the data keeps 80 by 40, the label shows 40 by 20.
        const QByteArray png = pngBytes(80, 40);
        const QString picture = writeFile(QStringLiteral("symbol.png"), png);
        const QString text = writeFile(QStringLiteral("notes.txt"), "keine Grafik");
        {
            ScriptedPrompts prompts;
            prompts.expectFile(picture, QStringLiteral("Symbolbild wählen"));
            cellButton(table, 0)->click();
        }
        const QByteArray stored = QByteArray::fromBase64(editor.editedSymbolEntries().value(0).imageData);
        QCOMPARE(QImage::fromData(stored).size(), QSize(80, 40));
        QCOMPARE(editor.editedSymbolEntries().value(0).imagePath, picture);
        QCOMPARE(cellLabel(table, 0)->pixmap().size(), QSize(40, 20));
        {
            ScriptedPrompts prompts;
            prompts.expectFile(QDir(TestHome::root()).filePath(QStringLiteral("fehlt.png")));
            prompts.expectMessage(QStringLiteral("Datei konnte nicht gelesen werden."));
            cellButton(table, 0)->click();
        }
        // The path would be the first thing to change if the step were altered before the file was
        // read.
        QCOMPARE(editor.editedSymbolEntries().value(0).imagePath, picture);
        {
            ScriptedPrompts prompts;
            prompts.expectFile(text);
            prompts.expectMessage(QStringLiteral("Datei konnte nicht gelesen werden.\nDie Datei „notes.txt“ wird nicht "
                                                 "gelesen: sie enthält kein lesbares Bild."));
            cellButton(table, 0)->click();
        }
        // The text file could be opened but not decoded. Both the stored bytes and the preview
        // have to stay, or the step would show one picture and save another.
        QCOMPARE(QByteArray::fromBase64(editor.editedSymbolEntries().value(0).imageData), stored);
        QCOMPARE(cellLabel(table, 0)->pixmap().size(), QSize(40, 20));
    }

    // Embedded data comes before the path. A bare file name is written by the test itself, while a
    // path starting with a slash is used as it stands.
    void symbolPreviewRule_data()
    {
        QTest::addColumn<QByteArray>("imageData");
        QTest::addColumn<QString>("imagePath");
        QTest::addColumn<QSize>("size");  // empty: null
        const QString png = QStringLiteral("picture.png");
        const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                               "<rect width=\"10\" height=\"10\" fill=\"red\"/></svg>";
        // Pictures are fitted into 64 by 64 with their proportions kept: 80 by 40 shrinks to 64 by
        // 32, the 10 by 10 SVG grows to fill the square, and the 20 by 40 file grows to 32 by 64.
        QTest::newRow("embedded raster") << pngBytes(80, 40).toBase64() << QString() << QSize(64, 32);
        QTest::newRow("embedded svg") << svg.toBase64() << QString() << QSize(64, 64);
        QTest::newRow("broken bytes fall back to the path") << QByteArray("bm9uZQ==") << png << QSize(32, 64);
        QTest::newRow("broken bytes, no path") << QByteArray("bm9uZQ==") << QString() << QSize();
        QTest::newRow("missing file") << QByteArray() << QStringLiteral("/nicht/da.png") << QSize();
    }

    // The picture of a symbol step as both dialogs show it.
    void symbolPreviewRule()
    {
        QFETCH(QByteArray, imageData);
        QFETCH(QString, imagePath);
        QFETCH(QSize, size);
        // Turns the bare name from the data row into a real file of 20 by 40. Its shape differs
        // from the embedded picture's, so the size of the result tells which source was used.
        if (!imagePath.isEmpty() && !imagePath.startsWith(QLatin1Char('/')))
            imagePath = writeFile(imagePath, pngBytes(20, 40));
        const QPixmap pixmap = symbolPreviewPixmap({0, 100, imagePath, imageData, QString()}, QSize(64, 64));
        // A default QSize is -1 by -1, while a null pixmap reports 0 by 0, so the empty
        // expectation is translated before comparing.
        QCOMPARE(pixmap.size(), size.isEmpty() ? QSize(0, 0) : size);
    }

    // "…" picks a colour for its row; cancelling keeps it.
    void colourPick()
    {
        PaletteEditor editor;
        editor.setColorEntries(kTwoColours);
        {
            ScriptedPrompts prompts;
            // A cancelled pick hands back an invalid colour. Storing it would wipe the step's
            // colour, so the steps are compared as a whole.
            prompts.expectInput(QColor(), false, QStringLiteral("Farbe wählen"));
            cellButton(colourTable(editor), 1)->click();
        }
        QCOMPARE(editor.editedColorEntries(), kTwoColours);
        ScriptedPrompts prompts;
        prompts.expectInput(QColor(0x12, 0x34, 0x56), true, QStringLiteral("Farbe wählen"));
        cellButton(colourTable(editor), 1)->click();
        QCOMPARE(editor.editedColorEntries().value(1).color, QColor(0x12, 0x34, 0x56));
        // The pick belongs to row 1; row 0 keeps its blue.
        QCOMPARE(editor.editedColorEntries().value(0).color, QColor(Qt::blue));
        QVERIFY(cellLabel(colourTable(editor), 1)->styleSheet().contains(QStringLiteral("#123456")));
    }

    // OK while a description is still being typed keeps the typed text.
    void acceptEndsCellEditing()
    {
        PaletteEditor editor;
        editor.setColorEntries(kTwoColours);
        editor.show();
        QTableWidget *table = colourTable(editor);
        table->setCurrentCell(0, 3);
        table->editItem(table->item(0, 3));
        // While a cell is being edited, its text lives in a line edit inside the table's viewport
        // and reaches the item when the editing ends.
        auto *line = table->viewport()->findChild<QLineEdit *>();
        QVERIFY(line);
        line->setText(QStringLiteral("neu getippt"));
        // Confirms that the typed text is still pending here, so that the check after accept()
        // really tests that closing the dialog commits it.
        QCOMPARE(table->item(0, 3)->text(), QStringLiteral("tief"));
        editor.accept();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QCOMPARE(editor.editedColorEntries().value(0).description, QStringLiteral("neu getippt"));
    }

    // From the analysis view the editor only changes files; the module lists them again after OK.
    void analysisViewOpensForFiles()
    {
        writeSystem(QStringLiteral("AAA.json"), QStringLiteral("AAA Farbe"), QStringLiteral("color"), 100, kTwoColours);
        BildanalyseModul module(1, nullptr);
        module.setDisplayMode(1, false);
        // A copy of the template's steps. The dialog loads other colour steps, and comparing with
        // this copy afterwards shows that they did not leak into the template.
        const QList<ColorSystemEntry> stepsBefore = module.templateData().colorEntries;
        DialogAnswerer dialogs;
        // The answer is set up before the module opens the dialog and runs while it is open, so
        // the prompts of the nested save have to be scripted inside it.
        dialogs.answer([](QDialog *dialog) {
            auto *editor = qobject_cast<PaletteEditor *>(dialog);
            QVERIFY(editor);
            // The first listed system, a colour one, is loaded; the symbol page shows, empty.
            QCOMPARE(editor->listedSystems().first().type, QStringLiteral("color"));
            QCOMPARE(editor->loadedSystemPath(), editor->listedSystems().first().filePath);
            QCOMPARE(child<QStackedWidget>(editor, "stackedWidget")->currentWidget()->objectName(),
                     QStringLiteral("page_symbol"));
            QCOMPARE(symbolTable(*editor)->rowCount(), 0);
            click(*editor, "pushButton_symbolAdd");
            ScriptedPrompts prompts;
            prompts.expectInput(QStringLiteral("Neu Symbol"));
            prompts.expectMessage(QStringLiteral("System wurde gespeichert"));
            click(*editor, "pushButton_saveSystemAs");
            dialog->accept();
        });
        module.onAnalysePaletteEditorClicked();
        // The symbol system was saved while the dialog was open; finding it here shows that the
        // box was filled again after OK.
        QVERIFY(module.form()->comboBox_analyseSymbolSystem->findText(QStringLiteral("Neu Symbol")) > 0);
        QCOMPARE(module.templateData().colorEntries, stepsBefore);
    }

    // From the editor view the editor works on the template's own steps and hands them back.
    void editorViewEditsTheTemplateSteps()
    {
        // The folder holds a colour system with other steps. The editor must not load it over the
        // template's own, which the check for "grün" inside the dialog shows.
        writeSystem(QStringLiteral("AAA.json"), QStringLiteral("AAA Farbe"), QStringLiteral("color"), 100, kTwoColours);
        BildanalyseModul module(0, nullptr);
        module.templateData().displayMode = QStringLiteral("symbol");
        module.templateData().colorEntries = {{0, 30, QColor(Qt::green), QStringLiteral("grün")}};
        module.templateData().symbolEntries = {{0, 100, QString(), QByteArray(), QStringLiteral("eins")}};
        const QList<ColorSystemEntry> colours = module.templateData().colorEntries;
        // Cancelling comes first because it must leave the template as it was. Once accepted, the
        // limit is 40 and the mode "color", and the expectations for a cancelled run could no
        // longer hold.
        for (const bool accept : {false, true}) {
            DialogAnswerer dialogs;
            dialogs.answer([accept](QDialog *dialog) {
                auto *editor = qobject_cast<PaletteEditor *>(dialog);
                QVERIFY(editor);
                QCOMPARE(editor->systemType(), QStringLiteral("symbol"));
                QCOMPARE(colourTable(*editor)->item(0, 3)->text(), QStringLiteral("grün"));
                symbolTable(*editor)->item(0, 1)->setText(QStringLiteral("40"));
                // Switches the type to colour after editing a symbol step. On OK both arrive, the
                // limit 40 and the mode "color", so the steps on the page no longer shown are
                // handed back too.
                child<QComboBox>(editor, "comboBox_system")->setCurrentIndex(0);
                accept ? dialog->accept() : dialog->reject();
            });
            module.onPaletteEditorClicked();
            QCOMPARE(module.templateData().symbolEntries.value(0).bis, accept ? 40.0 : 100.0);
            QCOMPARE(module.templateData().displayMode, accept ? QStringLiteral("color") : QStringLiteral("symbol"));
            QCOMPARE(module.templateData().colorEntries, colours);
        }
        // A "database" template keeps the type the construction chose.
        module.templateData().displayMode = QStringLiteral("database");
        DialogAnswerer dialogs;
        // Accepts without any edit. Even so, the template's mode changes from "database" to
        // "color", because the editor's type is written back on OK.
        dialogs.answer([](QDialog *dialog) { dialog->accept(); });
        module.onPaletteEditorClicked();
        QCOMPARE(module.templateData().displayMode, QStringLiteral("color"));
        QCOMPARE(module.templateData().colorEntries, colours);
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// below it, where the full class is known.
QIVO_TEST_MAIN(TestPaletteEditor)
#include "tst_paletteeditor.moc"
