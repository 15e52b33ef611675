// The print workspace of the main window: the selection table and its column switches, the
// option panel, the workspace modes with the edited copy, the PDF export and the letterhead
// setup on its settings page; and the roads onto paper, from the result table through the
// filing area and from a stored sending with its protocol.
#include "../clients/KlientFixture.h"
#include "DialogAnswerer.h"
#include "FileSizeLimit.h"
#include "FixedClock.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "app/core/GlobalValues.h"
#include "documents/Print_Setup.h"
#include "documents/TextEdit.h"
#include "documents/core/PrintTemplates.h"
#include "mainwindow/Camera.h"
#include "sending/Senden.h"
#include "sending/core/SendungJson.h"
#include "mainwindow/CameraForm.h"
#include "ui_Senden.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace {

// Only number and names are set; a test that needs an address, a salutation or a birth date fills
// those fields itself afterwards, as aSendingPrintsForItsOwnClient does. The names are read as
// UTF-8, so the umlaut in "Müller" survives the way through const char.
KlientStruct client(int number, const char *vorname, const char *nachname)
{
    KlientStruct k;
    k.nummer = number;
    k.vorname = QString::fromUtf8(vorname);
    k.nachname = QString::fromUtf8(nachname);
    return k;
}

// Leaves the print flags of the entry untouched. selectionTable relies on their defaults being on,
// as it expects ticked boxes before it switches anything off.
DatenbankForm entry(const QString &text)
{
    DatenbankForm form;
    form.text = text;
    form.datenbankName = QStringLiteral("Test.pro");
    return form;
}

// Row 0 of the selection table holds the switches for whole columns, so the entry with list index
// n sits in row n + 1. The box is looked up below the cell's widget, not as that widget itself. A
// cell without a widget, or without a box in it, gives null.
QCheckBox *boxAt(Camera *camera, int row, int column)
{
    QWidget *cell = camera->form()->tableWidget_printSelection->cellWidget(row, column);
    return cell ? cell->findChild<QCheckBox *>() : nullptr;
}

// The text must match the label in full, and the first hit in the order of findChildren wins.
// Passing a narrower parent, such as tabWidget_print in fromTheResultsOntoPaper, keeps a button of
// the same text elsewhere in the window out of the search.
QPushButton *buttonNamed(QWidget *within, const QString &text)
{
    for (QPushButton *button : within->findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Writes straight into the print list and so goes round the result table and the filing area. The
// table and the preview therefore have to be rebuilt by hand here, after the list is complete, or
// they would still show the former entries.
void fillPrintList(Camera *camera, const QStringList &texts)
{
    camera->printList().clear();
    for (const QString &text : texts)
        camera->printList().append(entry(text));
    camera->createTableWidgetSelectionPrintTable();
    camera->createPrintPreview();
}

// Blocks until the tool ends, for two minutes at most, and returns only its standard output. A
// tool that cannot be started yields an empty string, which the callers notice as an expected text
// that is not there.
QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(120000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The "-" sends the text to standard output, where runTool picks it up, instead of into a text
// file beside the PDF.
QString pdfText(const QString &path)
{
    return runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
}

// The check box of a row in a table whose first column holds one (result table, filing area).
QCheckBox *rowBox(QTableWidget *table, int row)
{
    QWidget *cell = table->cellWidget(row, 0);
    return cell ? cell->findChild<QCheckBox *>() : nullptr;
}

// Unlike entry(), this one also carries a description and an intensity. The database name has its
// suffix on purpose: the print is expected to say "Datenbank: Kraeuter", and
// fromTheResultsOntoPaper checks that "Kraeuter.pro" does not appear.
DatenbankForm result(const char *text, const char *beschreibung)
{
    DatenbankForm form;
    form.text = QString::fromUtf8(text);
    form.beschreibung = QString::fromUtf8(beschreibung);
    form.datenbankName = QStringLiteral("Kraeuter.pro");
    form.intensity = 80;
    return form;
}

// The texts the print must show and must not show. The text of a PDF page breaks its lines
// where the layout does and writes ligatures ("ff") as one character, so white space is made
// single and ligatures are taken apart.
void verifyPdf(const QString &path, const QStringList &present, const QStringList &absent = {})
{
    // KC normalization also composes letters, so a "u" followed by a separate diaeresis becomes
    // the same "ü" as in the expected texts. simplified() turns line breaks and the form feed
    // between pages into single spaces, so a phrase is found even where a line or page ends within
    // it.
    const QString text = pdfText(path).normalized(QString::NormalizationForm_KC).simplified();
    // A failing QVERIFY2 leaves only this helper. The test is marked as failed, but the calling
    // test function goes on with its next line.
    for (const QString &part : present)
        QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" missing in: ") + text));
    for (const QString &part : absent)
        QVERIFY2(!text.contains(part), qPrintable(part + QStringLiteral(" found in: ") + text));
}

} // namespace

// The tests drive the real main window through its widgets and then read the result from three
// places: the print list, the rebuilt document and the text of written PDF files. init() runs
// before each test function and each data row, and a test that needs a window constructs its own,
// so no test may count on what an earlier one left behind.
class TestPrintWorkspace : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first init() and so before any window is constructed or any settings
    // file is opened.
    void initTestCase() { registerApplicationIdentity(); }
    // The register gets one client, number 1, Eva Müller. The tests that choose client(1, "Eva",
    // "Müller") thus work with somebody the register knows.
    void init()
    {
        TestHome::reset();
        QVERIFY(KlientFixture::makeRegister({KlientFixture::insertRow(1, QStringLiteral("Eva"), QStringLiteral("Müller"))}));
    }

    // Follows the table from the empty list through filling, removing an entry, switching a whole
    // column and clicking beside a box. After each step the print list is compared as well as the
    // table, since the two are separate and either could lag behind.
    void selectionTable()
    {
        const auto camera = constructMainWindow();
        QTableWidget *table = camera->form()->tableWidget_printSelection;
        // An empty list: only the row of column boxes, all ticked, and the hint how results
        // come here above the preview.
        QCOMPARE(table->rowCount(), 1);
        // Of the eleven columns only 1 to 9 carry boxes: column 0 shows the text of the result and
        // column 10 holds the button that removes the entry.
        for (int column = 1; column <= 9; ++column)
            QVERIFY(boxAt(camera.get(), 0, column) && boxAt(camera.get(), 0, column)->isChecked());
        // The short titles name their part of the print in full as tool tip.
        QStringList wholeTitles;
        for (int column = 0; column < table->columnCount(); ++column)
            wholeTitles << table->horizontalHeaderItem(column)->toolTip();
        QCOMPARE(wholeTitles, (QStringList{"Ergebnis", "Bild", "Intensität", "Datenbankname", "Beschreibung", "Sendetext",
                                           "Fokustext", "Kreisdiagramm", "Balkendiagramm", "Legende", "Entfernen"}));
        auto *hint = camera->findChild<QLabel *>(QStringLiteral("label_printEmptyHint"));
        QVERIFY(hint);
        QVERIFY(!hint->isHidden());
        QVERIFY2(hint->text().contains(QStringLiteral("„Übernahme Druck“")), qPrintable(hint->text()));

        fillPrintList(camera.get(), {QStringLiteral("Eins"), QStringLiteral("Zwei"), QStringLiteral("Drei")});
        QVERIFY(hint->isHidden());
        // Three entries and the row of column boxes make four rows; "Zwei" has list index 1 and
        // therefore stands in row 2.
        QCOMPARE(table->rowCount(), 4);
        QCOMPARE(table->item(2, 0)->text(), QStringLiteral("Zwei"));

        // Removing the first entry renumbers the rest.
        auto *remove = table->cellWidget(1, 10)->findChild<QPushButton *>();
        remove->click();
        QCOMPARE(camera->printListEntries().size(), 2);
        QCOMPARE(table->rowCount(), 3);
        // Each box finds its entry through this property. After "Eins" is gone, rows 1 and 2 must
        // carry 0 and 1. With the former values 1 and 2 left in place, unticking the box in row 1
        // would clear the flag of "Drei" instead of "Zwei", which the lines below would notice.
        QCOMPARE(boxAt(camera.get(), 1, 4)->property("druckListIndex").toInt(), 0);
        QCOMPARE(boxAt(camera.get(), 2, 4)->property("druckListIndex").toInt(), 1);
        boxAt(camera.get(), 1, 4)->setChecked(false);
        QVERIFY(!camera->printListEntries().at(0).isBeschreibungForPrint);
        QCOMPARE(camera->printListEntries().at(0).text, QStringLiteral("Zwei"));
        QVERIFY(camera->printListEntries().at(1).isBeschreibungForPrint);

        // A whole column switched off: every flag cleared, the document rebuilt at most twice.
        fillPrintList(camera.get(), QStringList(12, QStringLiteral("Mehr")));
        auto *preview = camera->findChild<QPrintPreviewWidget *>();
        QVERIFY(preview);
        // The spy starts after the list is filled, so the rebuilds caused by filling are not
        // counted. With twelve entries, one rebuild for each box that the column switch unticks
        // would give twelve or more; at least one is needed for the preview to follow the change.
        QSignalSpy rebuilds(preview, &QPrintPreviewWidget::paintRequested);
        boxAt(camera.get(), 0, 1)->setChecked(false);
        QVERIFY(rebuilds.count() >= 1 && rebuilds.count() <= 2);
        // The flags in the list decide what is printed and the boxes only show them, so both are
        // checked.
        for (const DatenbankForm &form : camera->printListEntries())
            QVERIFY(!form.isBildForPrint);
        for (int row = 1; row < table->rowCount(); ++row)
            QVERIFY(!boxAt(camera.get(), row, 1)->isChecked());

        // A click beside a box inside its cell toggles it; column 0 does not.
        const QRect cell = table->visualRect(table->model()->index(1, 2));
        QVERIFY(boxAt(camera.get(), 1, 2)->isChecked());
        // The click goes to the viewport because visualRect gives its coordinates relative to it.
        // Two pixels in from the corner of the cell is beside the box, so the toggle has to come
        // from the table's handling of the cell and not from the box itself.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(2, 2));
        QVERIFY(!boxAt(camera.get(), 1, 2)->isChecked());
        QVERIFY(!camera->printListEntries().at(0).isIntensitaetForPrint);
    }

    // Works on one window from start to end, so the steps build on each other: once "Datum" is
    // switched off, it stays off for the rest of the test.
    void options()
    {
        const auto camera = constructMainWindow();
        QListWidget *list = camera->form()->listWidget_druckOptions;
        // Names the options in the order of the list, which getCheckedOptions keeps. The first
        // comparison also fixes that all four are ticked when nothing has been stored.
        const QStringList all{QStringLiteral("Klientenadresse einfügen"), QStringLiteral("Klientennamen in Überschrift"),
                              QStringLiteral("Datum einfügen"), QStringLiteral("Blöcke bei Platzmangel auf neue Seite")};
        QCOMPARE(camera->getCheckedOptions(list), all);

        // A click on a label toggles its box once and rebuilds the document.
        auto *preview = camera->findChild<QPrintPreviewWidget *>();
        QSignalSpy rebuilds(preview, &QPrintPreviewWidget::paintRequested);
        QLabel *datum = nullptr;
        // The visible label says just "Datum", while the entry in the list is called "Datum
        // einfügen". Clicking the one and reading the other shows that the panel and the list stay
        // in step.
        for (QLabel *label : camera->findChildren<QLabel *>())
            if (label->text() == QStringLiteral("Datum"))
                datum = label;
        QVERIFY(datum);
        QTest::mouseClick(datum, Qt::LeftButton);
        // Index 2, the date, has dropped out and the other three keep their order. A click that
        // reached both the label and the box would toggle twice and leave all four ticked.
        QCOMPARE(camera->getCheckedOptions(list),
                 (QStringList{all.at(0), all.at(1), all.at(3)}));
        QCOMPARE(rebuilds.count(), 1);
        // Only the left button toggles, so three options remain ticked.
        QTest::mouseClick(datum, Qt::RightButton);
        QCOMPARE(camera->getCheckedOptions(list).size(), 3);

        // The separator choice is stored under the current keys.
        QRadioButton *zeilen = nullptr;
        for (QRadioButton *radio : camera->findChildren<QRadioButton *>())
            if (radio->text() == QStringLiteral("Zeilen"))
                zeilen = radio;
        QVERIFY(zeilen);
        zeilen->click();
        // A QSettings object sees what another one in the same process has set for the same file,
        // so the choice can be read back right after the click. The group has to match the one the
        // window writes to.
        QSettings stored(camera->settingsFilePath(), QSettings::IniFormat);
        stored.beginGroup(QStringLiteral("Camera"));
        // "Zeilen" is stored as a pair: grid lines on, separators between entries off. Despite its
        // name, the grid line key therefore belongs to "Zeilen" and not to the choice "Gitter".
        QCOMPARE(stored.value(QStringLiteral("druckOptionGitterlinienAnzeigen")).toBool(), true);
        QCOMPARE(stored.value(QStringLiteral("druckOptionTrennerZwischenPosten")).toBool(), false);

        // The protocol options with their ticks at start.
        QCOMPARE(camera->getCheckedOptions(camera->form()->listWidget_protokollOptions),
                 (QStringList{"Start", "Ende", "Sendedauer", "Name der Sendung", "Typ", "System",
                              "Status: Abgeschlossen"}));

        // "Druckbereich leeren": "Nein" keeps the list, "Ja" empties it.
        fillPrintList(camera.get(), {QStringLiteral("Eins")});
        ScriptedPrompts prompts;
        // The answer has to be lined up before the click, because click() returns only after the
        // question has been dealt with.
        prompts.expectMessageChoosing(QStringLiteral("Wirklich löschen?"), QStringLiteral("Nein"));
        buttonNamed(camera.get(), QStringLiteral("Druckbereich leeren"))->click();
        QCOMPARE(camera->printListEntries().size(), 1);
        prompts.expectMessageChoosing(QStringLiteral("Wirklich löschen?"), QStringLiteral("Ja"));
        auto *hint = camera->findChild<QLabel *>(QStringLiteral("label_printEmptyHint"));
        // Checked before the click as well, so that the last line of the test proves a change and
        // not just a state.
        QVERIFY(hint->isHidden());
        buttonNamed(camera.get(), QStringLiteral("Druckbereich leeren"))->click();
        QVERIFY(camera->printListEntries().isEmpty());
        QCOMPARE(camera->form()->tableWidget_printSelection->rowCount(), 1);
        QVERIFY(!hint->isHidden());
    }

    // Tab goes through the print page as it reads: along the row of its buttons, and from the
    // options' list on into the options beside it.
    void tabFollowsThePrintPage()
    {
        // Collects the widgets that take Tab focus in the order of the focus chain and then
        // compares positions in that list. Hidden and disabled widgets are collected too, because
        // only the focus policy is asked.
        const auto camera = constructMainWindow();
        QList<QWidget *> stops;
        QWidget *widget = camera.get();
        // The focus chain is a ring, so the walk ends when it is back at the window it started
        // from.
        do {
            if (widget->focusPolicy() & Qt::TabFocus)
                stops << widget;
            widget = widget->nextInFocusChain();
        } while (widget && widget != camera.get());
        QList<int> row;
        for (const char *text : {"Auswahl", "Bearbeiten", "Seitenvorschau", "PDF exportieren", "Drucken"}) {
            QPushButton *button = buttonNamed(camera.get(), QString::fromUtf8(text));
            QVERIFY2(button, text);
            row << int(stops.indexOf(button));
        }
        QStringList places;
        for (int place : std::as_const(row))
            places << QString::number(place);
        for (int i = 1; i < row.size(); ++i)
            QVERIFY2(row.at(i) == row.at(i - 1) + 1, qPrintable(QStringLiteral("Stellen in der Tab-Folge: ") + places.join(QStringLiteral(", "))));
        QWidget *list = camera->form()->listWidget_druckOptions;
        // indexOf gives -1 for a list that is not a Tab stop, which makes afterList 0. The check
        // for more than 0 catches that, and the one against the size keeps at() within the range.
        const int afterList = int(stops.indexOf(list)) + 1;
        QVERIFY(afterList > 0 && afterList < stops.size());
        auto *panel = camera->findChild<QWidget *>(QStringLiteral("druckOptionsCheckBoxPanel"));
        QVERIFY(panel);
        QVERIFY2(panel->isAncestorOf(stops.at(afterList)), qPrintable(stops.at(afterList)->objectName()));
    }

    // Each row puts raw keys into the settings before the window is constructed and names the
    // radio button that must then be chosen. With nothing stored the choice is "Gitter".
    void storedSeparatorChoice_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nothing stored") << QVariantMap{} << "Gitter";
        // Settings that hold only the old keys are still understood: grid lines on and separators
        // off mean "Zeilen", the same pair that options() finds under the current keys.
        QTest::newRow("old keys only") << QVariantMap{{"gitterLinienAnzeigen", true}, {"trennerZwischenPosten", false}}
                                       << "Zeilen";
        // The old pair alone would give "Zeilen", as in the row above. One current key of the
        // print options is enough to have the old ones ignored, even though it says nothing about
        // separators, so the choice falls back to "Gitter".
        QTest::newRow("a current key hides the old ones")
            << QVariantMap{{"gitterLinienAnzeigen", true}, {"trennerZwischenPosten", false},
                           {"druckOptionBlockweiseSeitenumbrueche", false}}
            << "Gitter";
        // The two flags exclude each other in the window. When both are stored as true, "Gitter"
        // wins, and the last comparison of the test checks that they are not both true once
        // loaded.
        QTest::newRow("both current keys") << QVariantMap{{"druckOptionGitterlinienAnzeigen", true},
                                                          {"druckOptionTrennerZwischenPosten", true}}
                                           << "Gitter";
        QTest::newRow("none") << QVariantMap{{"druckOptionGitterlinienAnzeigen", false},
                                             {"druckOptionTrennerZwischenPosten", false}}
                              << "Keine";
    }

    void storedSeparatorChoice()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(QString, shown);
        {
            // The block ends the life of this object before the window is constructed, and its
            // destructor writes the values out to the file.
            QSettings settings(AppPaths::settingsFilePath(), QSettings::IniFormat);
            settings.beginGroup(QStringLiteral("Camera"));
            for (auto it = stored.cbegin(); it != stored.cend(); ++it)
                settings.setValue(it.key(), it.value());
        }
        const auto camera = constructMainWindow();
        QString checked;
        // The window has other groups of radio buttons, so only the three known texts count. If
        // none of them is chosen, the string stays empty and the comparison fails.
        for (QRadioButton *radio : camera->findChildren<QRadioButton *>())
            if (radio->isChecked() && QStringList{"Keine", "Zeilen", "Gitter"}.contains(radio->text()))
                checked = radio->text();
        QCOMPARE(checked, shown);
        // Holds for every data row: whatever was stored, the loaded settings do not have both
        // flags on.
        QCOMPARE(camera->settingsValues().gitterLinienAnzeigen && camera->settingsValues().trennerZwischenPosten, false);
    }

    // A PDF on a full disk, exported or printed by the print dialog into a file: the old file
    // keeps its bytes, nothing is left beside it, and a box names the file and the reason.
    void pdfOnAFullDisk_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("export") << "PDF exportieren";
        QTest::newRow("print into a file") << "Drucken";
    }
    // Runs once for the export and once for the print dialog writing into a file, with the same
    // expectations for both: first a write that fails over an existing file, then one that
    // succeeds at the same place.
    void pdfOnAFullDisk()
    {
        QFETCH(QString, button);
        const auto camera = constructMainWindow();
        fillPrintList(camera.get(), {QStringLiteral("Arnica"), QStringLiteral("Calendula")});
        // A folder of its own lets the directory listing below show any leftover beside the
        // target.
        const QString folder = TestHome::root() + QStringLiteral("/Ausgabe");
        const QString target = folder + QStringLiteral("/Druck.pdf");
        QVERIFY(QDir().mkpath(folder));
        {
            // The object goes out of scope before the export starts, which closes the file and
            // brings its three bytes to disk.
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("alt") == 3);
        }
        ScriptedPrompts prompts;
        // The two buttons ask for the target in different dialogs. The lambda hides that
        // difference and is called again for the second, successful run.
        const auto expectTarget = [&] {
            if (button == QLatin1String("Drucken"))
                prompts.expectPrintToPdf(target, QStringLiteral("Dokument drucken"));
            else
                prompts.expectFile(target, QStringLiteral("PDF exportieren"));
        };
        expectTarget();
        prompts.expectMessage(QStringLiteral("Die PDF-Datei konnte nicht gespeichert werden."));
        {
            // The limit is in force only inside this block, so that the checks and the second run
            // are not affected by it. It has to stay below the size of the finished PDF, otherwise
            // the write would succeed and the expected message would not come.
            FileSizeLimit full(2000);
            buttonNamed(camera.get(), button)->click();
        }
        QCOMPARE(prompts.pending(), 0);
        // The target is asked for before anything is written, so the last prompt shown is the
        // error message.
        const QString shown = prompts.shown().last().text;
        QVERIFY2(shown.contains(QDir::toNativeSeparators(target)) && shown.endsWith(QStringLiteral("die Datei ist zu groß")),
                 qPrintable(shown));
        QFile old(target);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("alt"));
        // Hidden files are listed too, so a temporary file with a leading dot would also be found.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"Druck.pdf"});

        // With room again the PDF is written whole.
        expectTarget();
        buttonNamed(camera.get(), button)->click();
        verifyPdf(target, {QStringLiteral("Arnica"), QStringLiteral("Calendula")});
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"Druck.pdf"});
    }

    // The proposed PDF name writes the client's name as it is, umlauts and accents kept; only
    // what a file name cannot hold is replaced.
    void pdfNameKeepsTheClientsLetters_data()
    {
        // The expected names follow one pattern: the date, the last name, the first name and a
        // fixed ending, joined by underscores. Spaces become underscores as well, while commas,
        // full stops and hyphens stay: "von Berg, geb. Alt" turns into "von_Berg,_geb._Alt".
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<QString>("nachname");
        QTest::addColumn<QString>("name");
        QTest::newRow("Umlaute") << "Jörg" << "Fuchs-Kühn" << "2025_03_05_Fuchs-Kühn_Jörg_RadionikAnalyse.pdf";
        QTest::newRow("Akzente, Komma, Leerzeichen")
            << "Renée" << "von Berg, geb. Alt" << "2025_03_05_von_Berg,_geb._Alt_Renée_RadionikAnalyse.pdf";
        // A run of forbidden characters gives one underscore, and none is left at the end: in
        // "A/B:C*<D>" the "*<" becomes a single "_" and the closing ">" vanishes, which leaves
        // "A_B_C_D". In the same way "Max?" becomes "Max".
        QTest::newRow("Zeichen, die kein Dateiname hält")
            << "Max?" << "A/B:C*<D>" << "2025_03_05_A_B_C_D_Max_RadionikAnalyse.pdf";
        // A name made only of blanks counts as empty, so both parts are replaced, each by its own
        // "Anonym".
        QTest::newRow("ohne Namen") << " " << "" << "2025_03_05_Anonym_Anonym_RadionikAnalyse.pdf";
    }

    void pdfNameKeepsTheClientsLetters()
    {
        QFETCH(QString, vorname);
        QFETCH(QString, nachname);
        QFETCH(QString, name);
        // The names come from the data row as QString, while client() takes const char, so they
        // are put in afterwards.
        KlientStruct chosen = client(1, "Eva", "Muster");
        chosen.vorname = vorname;
        chosen.nachname = nachname;
        // The name is a static function of client and date; the test needs neither a window nor a
        // fixed clock.
        QCOMPARE(Camera::printPdfNameFor(chosen, QDate(2025, 3, 5)), name);
    }

    // Goes through the whole life of the edited copy: it is made on entering the edit mode,
    // exported with its changes, kept when the user stays, and dropped when the user goes back to
    // the selection.
    void editedDocumentPrintsAsEdited()
    {
        // The proposed file name begins with the current date, so the clock has to stand still at
        // 5 March 2025 for the names compared below.
        FixedClock clock(QDateTime(QDate(2025, 3, 5), QTime(9, 0)));
        const auto camera = constructMainWindow();
        chooseClient(camera.get(), client(1, "Eva", "Müller"));
        fillPrintList(camera.get(), {QStringLiteral("Arnica")});
        Ui_Camera *form = camera->form();
        TextEdit *editor = form->textEdit_containerPrintPreview;
        QCOMPARE(camera->proposedPrintPdfName(), QStringLiteral("2025_03_05_Müller_Eva_RadionikAnalyse.pdf"));

        form->pushButton_finalPrint->click();
        QCOMPARE(camera->currentPrintWorkspaceMode(), Camera::EditMode);
        QVERIFY(form->pushButton_finalPrint->isChecked());
        QVERIFY(!form->tableWidget_printSelection->isEnabled());
        // In edit mode the editor works on a document of its own, so typing there does not reach
        // the document that is built from the selection.
        QVERIFY(editor->document() != camera->currentPrintDocument());
        QVERIFY(editor->document()->toPlainText().contains(QStringLiteral("Arnica")));
        editor->textField()->moveCursor(QTextCursor::End);
        editor->textField()->insertPlainText(QStringLiteral("Handschriftlich ergänzt"));
        // Pressing "Bearbeiten" again keeps the edit.
        form->pushButton_finalPrint->click();
        QVERIFY(editor->document()->toPlainText().contains(QStringLiteral("Handschriftlich")));

        ScriptedPrompts prompts;
        // The name is given without a suffix on purpose. The export has to add it, and the text is
        // read from "bearbeitet.pdf" below.
        const QString target = TestHome::root() + QStringLiteral("/bearbeitet");
        prompts.expectFile(target, QStringLiteral("PDF exportieren"));
        buttonNamed(camera.get(), QStringLiteral("PDF exportieren"))->click();
        // The dialog opens in the documents folder with the proposed name, although the scripted
        // answer then chooses another place.
        QCOMPARE(prompts.shown().first().initial,
                 TestHome::documents() + QStringLiteral("/2025_03_05_Müller_Eva_RadionikAnalyse.pdf"));
        const QString text = pdfText(target + QStringLiteral(".pdf"));
        QVERIFY2(text.contains(QStringLiteral("Handschriftlich ergänzt")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Arnica")));

        // Back to the selection with a modified copy: staying keeps the edits.
        prompts.expectMessageChoosing(QStringLiteral("Bearbeitung verwerfen?"), QStringLiteral("Im Bearbeiten bleiben"));
        // Called directly to see the return value: false says that the change was refused. The
        // mode and the pressed state of the button must then still be those of editing. The second
        // attempt goes through the button "Auswahl", as a user would.
        QVERIFY(!camera->setPrintWorkspaceMode(Camera::SelectionMode));
        QCOMPARE(camera->currentPrintWorkspaceMode(), Camera::EditMode);
        QVERIFY(form->pushButton_finalPrint->isChecked());
        prompts.expectMessageChoosing(QStringLiteral("Bearbeitung verwerfen?"), QStringLiteral("Zur Auswahl wechseln"));
        buttonNamed(camera.get(), QStringLiteral("Auswahl"))->click();
        QCOMPARE(camera->currentPrintWorkspaceMode(), Camera::SelectionMode);
        QVERIFY(form->tableWidget_printSelection->isEnabled());

        // Unedited, the way back asks nothing and the next edit starts from a fresh copy.
        form->pushButton_finalPrint->click();
        QVERIFY(!editor->document()->toPlainText().contains(QStringLiteral("Handschriftlich")));
        buttonNamed(camera.get(), QStringLiteral("Auswahl"))->click();
        QCOMPARE(camera->currentPrintWorkspaceMode(), Camera::SelectionMode);
        QCOMPARE(prompts.pending(), 0);
    }

    // The page preview opens wide enough for its whole tool bar, as far as the screen allows,
    // and no wider than the screen.
    void pagePreviewShowsItsWholeToolBar()
    {
        const auto camera = constructMainWindow();
        chooseClient(camera.get(), client(1, "Eva", "Müller"));
        fillPrintList(camera.get(), {QStringLiteral("Arnica")});
        int width = 0;
        int wanted = 0;
        int available = 0;
        // Starts as true so that the last check fails if the callback does not get as far as
        // measuring. With both widths still 0 the condition there holds, and the true left in
        // place is reported.
        bool overflowShown = true;
        DialogAnswerer dialogs;
        // The dialog is modal, so it can be measured only from this callback while
        // showPrintPagePreviewDialog is still running. The values are kept in the variables
        // outside, because the dialog has been closed by the time they are compared.
        dialogs.answer([&](QDialog *dialog) {
            auto *bar = dialog->findChild<QToolBar *>();
            QVERIFY(bar);
            // The size hint and the state of the extension button mean something only after the
            // bar has been shown and laid out.
            QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), 120000);
            width = dialog->width();
            wanted = bar->sizeHint().width();
            available = dialog->screen()->availableGeometry().width();
            // This is the object name Qt itself gives to the arrow at the end of a tool bar. It
            // becomes visible when not all actions fit.
            auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
            overflowShown = more && more->isVisible();
            dialog->reject();
        });
        camera->showPrintPagePreviewDialog();
        QCOMPARE(dialogs.shownTitles(), QStringList{QStringLiteral("Seitenvorschau")});
        // The smaller of the two widths is enough: a bar that wants 900 pixels on a screen with
        // 800 only needs a dialog of 800. On such a screen the extension arrow is allowed, hence
        // the condition before the last check.
        QVERIFY2(width >= qMin(wanted, available), qPrintable(QStringLiteral("%1 < %2").arg(width).arg(wanted)));
        QVERIFY(width <= available);
        if (wanted <= available)
            QVERIFY(!overflowShown);
    }

    // One save must reach three places: the settings of the main window, the send area with its
    // own logo width, and the print document, which has to carry the new title without any further
    // step by the user.
    void letterheadSetupRebuildsThePreview()
    {
        const auto camera = constructMainWindow();
        Ui_Camera *form = camera->form();
        buttonNamed(camera.get(), QStringLiteral("Druckeinstellungen"))->click();
        QCOMPARE(form->tabWidget_print->currentWidget(), form->tab_15);
        Print_Setup *setup = camera->printSetupWidget();
        setup->findChild<QTextEdit *>(QStringLiteral("textEdit_Ueberschrift"))->setPlainText(QStringLiteral("Mein Bericht"));
        setup->findChild<QSpinBox *>(QStringLiteral("spinBox_pixelWidth"))->setValue(320);
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Druckeinstellungen wurden gespeichert."));
        setup->findChild<QPushButton *>(QStringLiteral("pushButton_saveFuss"))->click();
        QCOMPARE(camera->settingsValues().widthLogoPrint, 320);
        QCOMPARE(camera->sendenWidget()->logoPrintWidth(), 320);
        QVERIFY(camera->currentPrintDocument()->toPlainText().contains(QStringLiteral("Mein Bericht")));

        buttonNamed(camera.get(), QStringLiteral("< Zurück zum Druckbereich"))->click();
        QCOMPARE(form->tabWidget_print->currentWidget(), form->tab_11);
        QCOMPARE(camera->currentPrintWorkspaceMode(), Camera::SelectionMode);
        // Checked again after the way back, so that returning to the print page does not bring up
        // a document with the former title.
        QVERIFY(camera->currentPrintDocument()->toPlainText().contains(QStringLiteral("Mein Bericht")));
    }

    // From the result table onto paper: three results of the client into the filing area, two
    // of them ticked and taken into print, the welcome page's print button to the workspace,
    // exported as PDF from its preview, printed after "Bearbeiten" with an added line, and
    // printed again with the title saved in the letterhead setup. The letterhead is the first
    // data set's.
    void fromTheResultsOntoPaper()
    {
        FixedClock clock(QDateTime(QDate(2025, 3, 5), QTime(9, 0)));
        const auto camera = constructMainWindow();
        Ui_Camera *form = camera->form();
        chooseClient(camera.get(), client(1, "Eva", "Müller"));
        // The results are put where a search would leave them, and the table is then built from
        // that list.
        GlobalValues::currentResultList() = {result("Arnika", "Bei Prellungen"), result("Salbei", "Bei Halsweh"),
                                             result("Melisse", "Zur Beruhigung")};
        camera->createTableWidgetResult();
        for (int r = 0; r < 3; ++r)
            rowBox(form->tableWidgetResult, r)->setChecked(true);
        form->toolButton_takeoverToClipboard->click();
        QCOMPARE(form->tableWidgetAblage->rowCount(), 3);

        // The middle row stays unticked. "Salbei" is thus the counter-check that only ticked rows
        // reach the print, both in the document and in the PDF.
        rowBox(form->tableWidgetAblage, 0)->setChecked(true);
        rowBox(form->tableWidgetAblage, 2)->setChecked(true);
        form->toolButton_UebernahmeInDruck->click();
        form->toolButton_Welcome->click();
        form->toolButton_gotoPrint->click();
        QCOMPARE(form->stackedWidget_main->currentWidget(), form->page_07_Werkzeuge);
        QCOMPARE(form->tabWidget_Werkzeuge->currentWidget(), form->tab_10_druck);
        QTableWidget *table = form->tableWidget_printSelection;
        // Two entries and the row of column boxes.
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("Arnika"));
        QCOMPARE(table->item(2, 0)->text(), QStringLiteral("Melisse"));
        // Every column header is shown whole ("Senden" is wider than the check-box columns).
        QCOMPARE(table->horizontalHeaderItem(5)->text(), QStringLiteral("Senden"));
        for (int column = 1; column < table->columnCount(); ++column)
            QVERIFY2(table->horizontalHeader()->sectionSize(column) >= table->horizontalHeader()->sectionSizeHint(column),
                     qPrintable(table->horizontalHeaderItem(column)->text()));
        QCOMPARE(form->pushButton_finalPrint->text(), QStringLiteral("Bearbeiten"));
        auto *preview = camera->findChild<QPrintPreviewWidget *>();
        // The preview shares its place with the editor in a stacked widget. Being the current page
        // there means that the user sees the preview and not the edited copy.
        QCOMPARE(qobject_cast<QStackedWidget *>(preview->parentWidget())->currentWidget(), preview);
        QVERIFY(preview->pageCount() >= 1);
        const QString shown = camera->currentPrintDocument()->toPlainText();
        QVERIFY(shown.contains(QStringLiteral("Arnika")) && shown.contains(QStringLiteral("Melisse")));
        QVERIFY(!shown.contains(QStringLiteral("Salbei")));

        const QStringList letterhead{QStringLiteral("Praxis für Radionik"), QStringLiteral("12345 Musterstadt"),
                                     QStringLiteral("Eva Müller")};
        // These texts must be on every paper this test produces, so the list is used again for the
        // export, the edited print and the last print. The database stands there without its
        // suffix.
        const QStringList rows{QStringLiteral("Ergebnis: Arnika"), QStringLiteral("Bei Prellungen"),
                               QStringLiteral("Ergebnis: Melisse"), QStringLiteral("Zur Beruhigung"),
                               QStringLiteral("Datenbank: Kraeuter")};
        ScriptedPrompts prompts;
        const QString exported = TestHome::root() + QStringLiteral("/Export.pdf");
        prompts.expectFile(exported, QStringLiteral("PDF exportieren"));
        buttonNamed(form->tabWidget_print, QStringLiteral("PDF exportieren"))->click();
        verifyPdf(exported, letterhead + rows + QStringList{QStringLiteral("Radionische Analyse von Eva Müller")},
                  {QStringLiteral("Salbei"), QStringLiteral("Kraeuter.pro")});

        // "Bearbeiten", a line added, "Drucken": the print dialog's printer writes a PDF file.
        form->pushButton_finalPrint->click();
        TextEdit *editor = form->textEdit_containerPrintPreview;
        editor->textField()->moveCursor(QTextCursor::End);
        editor->textField()->insertPlainText(QStringLiteral("Gute Besserung"));
        const QString printed = TestHome::root() + QStringLiteral("/Druck.pdf");
        prompts.expectPrintToPdf(printed, QStringLiteral("Dokument drucken"));
        buttonNamed(form->tabWidget_print, QStringLiteral("Drucken"))->click();
        verifyPdf(printed, letterhead + rows + QStringList{QStringLiteral("Gute Besserung")});
        // pdfinfo adds the name of the paper format in brackets to the page size when it
        // recognises it.
        QVERIFY(runTool(QStringLiteral("pdfinfo"), {printed}).contains(QStringLiteral("(A4)")));

        // A cancelled print dialog prints nothing.
        QFile::remove(printed);
        // An empty path stands for a cancelled dialog. The earlier file was deleted just before,
        // so that one found afterwards could only come from this attempt.
        prompts.expectPrintToPdf(QString(), QStringLiteral("Dokument drucken"));
        buttonNamed(form->tabWidget_print, QStringLiteral("Drucken"))->click();
        QVERIFY(!QFile::exists(printed));

        // Back to the selection, a new title saved in the letterhead setup, printed again.
        prompts.expectMessageChoosing(QStringLiteral("Bearbeitung verwerfen?"), QStringLiteral("Zur Auswahl wechseln"));
        // The edited copy holds the added line, so the way back asks first. Discarding it is what
        // keeps "Gute Besserung" out of the last print.
        buttonNamed(form->tabWidget_print, QStringLiteral("Auswahl"))->click();
        buttonNamed(form->tabWidget_print, QStringLiteral("Druckeinstellungen"))->click();
        Print_Setup *setup = camera->printSetupWidget();
        setup->findChild<QTextEdit *>(QStringLiteral("textEdit_Ueberschrift"))->setPlainText(QStringLiteral("Bericht für"));
        prompts.expectMessage(QStringLiteral("Druckeinstellungen wurden gespeichert."));
        setup->findChild<QPushButton *>(QStringLiteral("pushButton_saveFuss"))->click();
        buttonNamed(form->tabWidget_print, QStringLiteral("< Zurück zum Druckbereich"))->click();
        // The title line is put together from the stored title, "von" and the client's name. The
        // new title ends in "für", which is why both words follow each other here.
        QVERIFY(camera->currentPrintDocument()->toPlainText().contains(QStringLiteral("Bericht für von Eva Müller")));
        prompts.expectPrintToPdf(printed, QStringLiteral("Dokument drucken"));
        buttonNamed(form->tabWidget_print, QStringLiteral("Drucken"))->click();
        verifyPdf(printed, letterhead + rows + QStringList{QStringLiteral("Bericht für von Eva Müller")},
                  {QStringLiteral("Gute Besserung"), QStringLiteral("Radionische Analyse")});
        QCOMPARE(prompts.pending(), 0);
    }

    // A sending stored by the send area, taken into print with its protocol from its row in the
    // send list, printed: its rows, its client and its protocol on the page.
    void aStoredSendingOntoPaper()
    {
        // Fixes the moment at which the sending is started and stored, so the run does not depend
        // on the real date.
        FixedClock clock(QDateTime(QDate(2026, 3, 12), QTime(20, 30)));
        const auto camera = constructMainWindow();
        Ui_Camera *form = camera->form();
        Senden *senden = camera->sendenWidget();
        Ui_Senden *page = senden->form();
        chooseClient(camera.get(), client(1, "Eva", "Müller"));
        camera->ablage().ablageList = {result("Arnika", "Bei Prellungen"), result("Salbei", "Bei Halsweh")};
        camera->createTableWidgetAblage();
        rowBox(form->tableWidgetAblage, 0)->setChecked(true);
        rowBox(form->tableWidgetAblage, 1)->setChecked(true);
        {
            // A separate answerer for the take-over dialog, limited to this block. The one for the
            // options dialog further down starts with an empty list of answers.
            DialogAnswerer dialogs;
            dialogs.clickButton(QStringLiteral("Übernehmen"));
            form->toolButton_UebernahmeInSendebereich->click();
            QCOMPARE(dialogs.pending(), 0);
        }
        page->tabWidget_Senden->setCurrentIndex(1);
        page->toolButton_staggered->click();
        // The name is read before the start because the stored file is named after it, and the
        // printed protocol must show the same one.
        const QString name = page->lineEdit_nameSendungStaffel->text();
        page->pushButton_startBroadcasting->click();
        const QString stored = AppPaths::folder(AppPaths::Folder::DestinationTargetFiles) + QLatin1Char('/') + name
                               + QStringLiteral(".json");
        QVERIFY(QFile::exists(stored));
        // The row is looked up by the path of the file instead of being assumed, so the test does
        // not depend on the order of the send list. A negative result means that the sending is
        // not in the table.
        const int row = senden->findRowInSendeTabelleByPath(stored);
        QVERIFY(row >= 0);

        DialogAnswerer options;
        options.clickButton(QStringLiteral("Übernahme in Druck mit Protokoll"));
        // Column 9 holds the button that opens the options of the sending. The answer was lined up
        // beforehand because that dialog appears during the click.
        page->tableWidget_sendeTabelle->cellWidget(row, 9)->findChild<QPushButton *>()->click();
        QCOMPARE(options.pending(), 0);
        QCOMPARE(form->tabWidget_Werkzeuge->currentWidget(), form->tab_10_druck);
        QCOMPARE(form->tableWidget_printSelection->rowCount(), 3);

        ScriptedPrompts prompts;
        const QString printed = TestHome::root() + QStringLiteral("/Sendung.pdf");
        prompts.expectPrintToPdf(printed, QStringLiteral("Dokument drucken"));
        buttonNamed(form->tabWidget_print, QStringLiteral("Drucken"))->click();
        verifyPdf(printed, {QStringLiteral("Praxis für Radionik"), QStringLiteral("Radionische Analyse von Eva Müller"),
                            QStringLiteral("Ergebnis: Arnika"), QStringLiteral("Bei Prellungen"),
                            QStringLiteral("Ergebnis: Salbei"), QStringLiteral("Sendungs-Protokoll"),
                            QStringLiteral("Name der Sendung: ") + name, QStringLiteral("Abgeschlossen")});
    }

    // Starts from a file written by hand and emits the send area's signals directly, so the
    // take-over into print is tested without the send list and its dialog.
    void sendingTakenIntoPrint()
    {
        const auto camera = constructMainWindow();
        ZeilenForm first;
        first.text = QStringLiteral("Bachblüte");
        ZeilenForm second;
        second.text = QStringLiteral("Kristall");
        // The project document holds the table rows; the data of the sending itself goes beside
        // them under "sendeDaten". The protocol and the client of the print are read from there.
        QJsonObject document = SendungJson::projectDocument(SendungJson::tableObject({first, second}), {});
        // 119 seconds are one second short of two minutes. The protocol is expected to show "1
        // Minuten", so whole minutes are counted and not rounded up.
        document.insert(QStringLiteral("sendeDaten"),
                        QJsonObject{{"klient_vorname", "Tom"}, {"klient_nachname", "Adler"},
                                    {"durationSeconds", 119}, {"nameSendung", "Abend"}});
        const QString path = TestHome::root() + QStringLiteral("/Abend___QiVO_Send.json");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(document).toJson());
        file.close();

        emit camera->sendenWidget()->signalSendung_TransferSendungInDruckProtokoll(path);
        QCOMPARE(camera->printListEntries().size(), 2);
        QCOMPARE(camera->printListEntries().at(0).text, QStringLiteral("Bachblüte"));
        QVERIFY(camera->isPrintWithProtocol());
        QVERIFY(!camera->form()->listWidget_protokollOptions->isHidden());
        QCOMPARE(camera->form()->tabWidget_Werkzeuge->currentIndex(), 5);
        QString text = camera->currentPrintDocument()->toPlainText();
        QVERIFY(text.contains(QStringLiteral("Dauer der Sendung:")));
        QVERIFY(text.contains(QStringLiteral("1 Minuten")));
        QVERIFY(text.contains(QStringLiteral("Abgeschlossen")));
        // No client has been chosen in this test, and the register only knows Eva Müller, so the
        // name can come only from the file.
        QVERIFY(text.contains(QStringLiteral("von Tom Adler")));

        // Without protocol the sending still prints for its own client, only the protocol is gone.
        emit camera->sendenWidget()->signalSendung_TransferSendungInDruck(path);
        QVERIFY(!camera->isPrintWithProtocol());
        QVERIFY(camera->form()->listWidget_protokollOptions->isHidden());
        text = camera->currentPrintDocument()->toPlainText();
        QVERIFY(!text.contains(QStringLiteral("Sendungs-Protokoll")));
        QVERIFY(text.contains(QStringLiteral("von Tom Adler")));

        // An unreadable file changes nothing.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Couldn't open save file")));
        emit camera->sendenWidget()->signalSendung_TransferSendungInDruck(path + QStringLiteral(".fehlt"));
        // Still two entries: a take-over replaces the rows in the print instead of adding to them,
        // and the attempt that failed left them alone.
        QCOMPARE(camera->printListEntries().size(), 2);
    }

    // A sending handed over to print, with or without its protocol, prints for the client it was
    // stored for, whoever is chosen: that client's address (with the salutation the register
    // knows for it) and name in the title. One stored for no client names nobody. As soon as the
    // print holds other content, the chosen client prints again.
    void aSendingPrintsForItsOwnClient_data()
    {
        QTest::addColumn<bool>("withProtocol");
        QTest::newRow("ohne Protokoll") << false;
        QTest::newRow("mit Protokoll") << true;
    }

    // The chosen client and the client of the sending differ in every detail, so each line on the
    // paper shows which of the two it came from. The steps run on one window: a sending for Erika,
    // one for nobody, then two ways of ending the print of a sending.
    void aSendingPrintsForItsOwnClient()
    {
        QFETCH(bool, withProtocol);
        const auto camera = constructMainWindow();
        Ui_Camera *form = camera->form();
        Senden *senden = camera->sendenWidget();
        KlientStruct bert = client(2, "Bert", "Berg");
        bert.anrede = QStringLiteral("Herr");
        bert.strasse = QStringLiteral("Bergweg 9");
        bert.postleitzahl = QStringLiteral("54321");
        bert.wohnort = QStringLiteral("Bergdorf");
        chooseClient(camera.get(), bert);
        KlientStruct erika = client(3, "Erika", "Muster");
        erika.anrede = QStringLiteral("Frau");
        erika.geburtsdatum = QStringLiteral("01.02.1970");
        // The list knows Erika's salutation and birth date but no address, while the file below
        // has her address and no salutation. "Frau" can therefore come only from the list and
        // "Hauptstr. 1" only from the file.
        senden->setKlientenListe({erika, bert});

        ZeilenForm row;
        row.text = QStringLiteral("Bachblüte");
        // Writes a sending with one row, hands it over by the signal that fits the data row, and
        // returns the text of the rebuilt print document. If the file cannot be written, the empty
        // text makes the checks after it fail.
        const auto handOver = [&](const QString &name, const QJsonObject &daten) {
            QJsonObject document = SendungJson::projectDocument(SendungJson::tableObject({row}), {});
            document.insert(QStringLiteral("sendeDaten"), daten);
            const QString path = TestHome::root() + QLatin1Char('/') + name + QStringLiteral("___QiVO_Send.json");
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                return QString();
            file.write(QJsonDocument(document).toJson());
            file.close();
            if (withProtocol)
                emit senden->signalSendung_TransferSendungInDruckProtokoll(path);
            else
                emit senden->signalSendung_TransferSendungInDruck(path);
            return camera->currentPrintDocument()->toPlainText();
        };
        // Splits the text into trimmed lines for comparing whole lines. This matters for the
        // title: "Radionische Analyse" as a complete line is not the same as "Radionische Analyse
        // von Erika Muster", which a plain search would also accept.
        const auto lines = [](const QString &text) {
            QStringList trimmed;
            for (const QString &line : text.split(QLatin1Char('\n')))
                trimmed << line.trimmed();
            return trimmed;
        };
        const QStringList bertsAddress{QStringLiteral("Herr"), QStringLiteral("Bert Berg"), QStringLiteral("Bergweg 9"),
                                       QStringLiteral("54321 Bergdorf")};

        QString text = handOver(QStringLiteral("Erika"),
                                QJsonObject{{"klient_nachname", "Muster"}, {"klient_vorname", "Erika"},
                                            {"klient_geburt", "01.02.1970"}, {"klient_plz", "12345"},
                                            {"klient_strasse", "Hauptstr. 1"}, {"klient_wohnort", "Musterstadt"},
                                            {"nameSendung", "Erika"}});
        QCOMPARE(camera->isPrintWithProtocol(), withProtocol);
        QStringList shown = lines(text);
        for (const QString &expected : {QStringLiteral("Frau"), QStringLiteral("Erika Muster"),
                                        QStringLiteral("Hauptstr. 1"), QStringLiteral("12345 Musterstadt"),
                                        QStringLiteral("Radionische Analyse von Erika Muster")})
            QVERIFY2(shown.contains(expected), qPrintable(expected + QStringLiteral(" missing in:\n") + text));
        for (const QString &unexpected : {QStringLiteral("Bert"), QStringLiteral("Bergweg"), QStringLiteral("Bergdorf")})
            QVERIFY2(!text.contains(unexpected), qPrintable(unexpected + QStringLiteral(" in:\n") + text));

        // Stored for no client: no address and no name, the chosen client's neither.
        text = handOver(QStringLiteral("Niemand"), QJsonObject{{"klient_nachname", ""}, {"klient_vorname", " "},
                                                              {"nameSendung", "Niemand"}});
        shown = lines(text);
        // The first name in the file is a single blank, which must count as no name. The title
        // then stands alone, without "von" after it.
        QVERIFY2(shown.contains(QStringLiteral("Radionische Analyse")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral(" von ")), qPrintable(text));
        for (const QString &unexpected : QStringList{QStringLiteral("Bert"), QStringLiteral("Bergweg"),
                                                     QStringLiteral("Bergdorf"), QStringLiteral("Erika"),
                                                     QStringLiteral("Hauptstr")})
            QVERIFY2(!text.contains(unexpected), qPrintable(unexpected + QStringLiteral(" in:\n") + text));

        // Filing rows taken in beside the sending's rows: the print is the chosen client's again.
        handOver(QStringLiteral("Erika"), QJsonObject{{"klient_nachname", "Muster"}, {"klient_vorname", "Erika"},
                                                      {"klient_strasse", "Hauptstr. 1"}});
        camera->ablage().ablageList = {result("Arnika", "Bei Prellungen")};
        camera->createTableWidgetAblage();
        rowBox(form->tableWidgetAblage, 0)->setChecked(true);
        form->toolButton_UebernahmeInDruck->click();
        // One row of the sending and one from the filing area. Here the rows are added to those
        // already in the print, unlike a take-over of another sending, which replaces them.
        QCOMPARE(camera->printListEntries().size(), 2);
        QVERIFY(!camera->isPrintWithProtocol());
        text = camera->currentPrintDocument()->toPlainText();
        shown = lines(text);
        for (const QString &expected : bertsAddress + QStringList{QStringLiteral("Radionische Analyse von Bert Berg")})
            QVERIFY2(shown.contains(expected), qPrintable(expected + QStringLiteral(" missing in:\n") + text));
        QVERIFY2(!text.contains(QStringLiteral("Hauptstr. 1")), qPrintable(text));

        // Another filing-area entry chosen empties the print and ends the sending's print there too.
        handOver(QStringLiteral("Erika"), QJsonObject{{"klient_nachname", "Muster"}, {"klient_vorname", "Erika"},
                                                      {"klient_strasse", "Hauptstr. 1"}});
        // The list must be known under its name before the combo box changes to it, because
        // setting the index sets off the switch to the other filing area.
        camera->ablage().ablageListsByName.insert(QStringLiteral("Zweite Ablage"), {});
        form->comboBox_Ablagen->addItem(QStringLiteral("Zweite Ablage"));
        form->comboBox_Ablagen->setCurrentIndex(form->comboBox_Ablagen->count() - 1);
        QVERIFY(camera->printListEntries().isEmpty());
        QVERIFY(!camera->isPrintWithProtocol());
        // The print list is empty now. The document is rebuilt explicitly so that the address is
        // checked on a fresh one: it must be Bert's again even without any rows.
        camera->createPrintPreview();
        text = camera->currentPrintDocument()->toPlainText();
        shown = lines(text);
        for (const QString &expected : bertsAddress)
            QVERIFY2(shown.contains(expected), qPrintable(expected + QStringLiteral(" missing in:\n") + text));
        QVERIFY2(!text.contains(QStringLiteral("Sendungs-Protokoll")), qPrintable(text));
    }

    // Staggered sendings store no duration: the protocol shows the time from start to end. A
    // permanent sending has no end and shows no duration.
    void protocolDurationOfStaggeredAndPermanent()
    {
        const auto camera = constructMainWindow();
        ZeilenForm row;
        row.text = QStringLiteral("Bachblüte");
        // Every call overwrites the same file, hands it over with its protocol and returns the
        // text of the print. As above, a file that cannot be opened gives an empty text.
        const auto protocolFor = [&camera, &row](const QJsonObject &daten) {
            QJsonObject document = SendungJson::projectDocument(SendungJson::tableObject({row}), {});
            document.insert(QStringLiteral("sendeDaten"), daten);
            const QString path = TestHome::root() + QStringLiteral("/Staffel___QiVO_Send.json");
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                return QString();
            file.write(QJsonDocument(document).toJson());
            file.close();
            emit camera->sendenWidget()->signalSendung_TransferSendungInDruckProtokoll(path);
            return camera->currentPrintDocument()->toPlainText();
        };
        // From 6 January 08:00 to 13 January 02:00 are 6 days and 18 hours, that is 162 hours or
        // 9720 minutes.
        QString text = protocolFor(QJsonObject{{"typ", "Staffel-Sendung"},
                                               {"startSendung", "06.01.2026 08:00:00"},
                                               {"endeSendung", "13.01.2026 02:00:00"}});
        QVERIFY2(text.contains(QStringLiteral("Dauer der Sendung:")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("9720 Minuten")), qPrintable(text));

        // The end in the year 2900 only marks a sending without end. It must not be used for a
        // duration, so the protocol is there but the line for the duration is left out.
        text = protocolFor(QJsonObject{{"typ", "Dauer-Sendung"},
                                       {"startSendung", "06.01.2026 08:00:00"},
                                       {"endeSendung", "31.12.2900 00:00:00"}});
        QVERIFY2(text.contains(QStringLiteral("Sendungs-Protokoll")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Dauer der Sendung:")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Minuten")));
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the code
// generated by moc has to be included here, after the class.
QIVO_TEST_MAIN(TestPrintWorkspace)
#include "tst_printworkspace.moc"
