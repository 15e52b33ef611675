// The table of harmonizations over real record files: rows, the live status tick, renaming,
// stopping, deleting, the parameter overview and the preview picture; the scaled picture label;
// the module's menu entry that opens one table.
#include "TestMain.h"

#include "DialogAnswerer.h"
#include "FileSizeLimit.h"
#include "FixedClock.h"
#include "LegibilityCheck.h"
#include "ScriptedPrompts.h"

#include "app/AppTheme.h"
#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/HarmonizeTableDialog.h"
#include "imageanalysis/ScaledPixmapLabel.h"
#include "imageanalysis/core/HarmonizeRecordStore.h"
#include "imageanalysis/core/HarmonizeStatus.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolButton>

#include <memory>

namespace {

// Upper limit in milliseconds for the QTRY waits, two minutes. A wait ends as soon as its
// condition holds, so this only cuts short a test that hangs; lowering it speeds up nothing in a
// passing run.
constexpr int kHangGuardMs = 120000;
// Every test pins its clock to this noon. The expected cell texts are worked out from it,
// "01.06.2026 11:00" an hour before and "02.06.2026 12:00" a day after, so a change here has to be
// carried into those strings.
const QDateTime kNow(QDate(2026, 6, 1), QTime(12, 0));

// Builds the record in memory only; store() puts it on disk. A type of 0 is listed as
// "Sofort-Harmonisierung", 1 as "Staffel-Harmonisierung". Tests change single fields between this
// call and store().
HarmonizeTableEntry record(const QString &id, const QString &name, int type, int status)
{
    HarmonizeTableEntry entry;
    entry.id = id;
    entry.name = name;
    entry.type = type;
    entry.status = status;
    entry.created = kNow.addSecs(-3600);
    entry.start = kNow.addSecs(-3600);
    // The end lies a day ahead of the pinned clock, so a running Staffel stays running unless a
    // test moves its end or the clock.
    entry.end = kNow.addDays(1);
    // The schedule carries the name a second time; renaming() checks that both copies in a
    // Staffel's file follow a new name.
    entry.schedule.name = name;
    return entry;
}

// Saved with a modification time `age` seconds back, so the listing order is known.
bool store(const HarmonizeTableEntry &entry, int age = 0)
{
    // Saving comes first: the file has to exist with its final content before its time is set,
    // since a later write would replace the stamp.
    if (!saveHarmonizeRecord(entry, nullptr))
        return false;
    QFile file(harmonizeRecordFilePath(entry));
    // setFileTime() needs an open file, and Append opens it without cutting off the JSON just
    // written. The stamp counts back from the system clock, not from kNow; only the distance
    // between ages matters, so an age of 100 is listed ahead of 400.
    return file.open(QIODevice::Append)
        && file.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime);
}

// Reads the file itself instead of asking the dialog, so a test sees what was really saved. A file
// that does not open gives an empty object, whose values read as empty strings and fail the
// comparison.
QJsonObject stored(const HarmonizeTableEntry &entry)
{
    QFile file(harmonizeRecordFilePath(entry));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The status is drawn by a label inside a cell widget, so it has to be looked up among that
// widget's children. Returns null for a row without such a widget; callers that read the text
// straight away rely on the row being there.
QLabel *statusLabel(const HarmonizeTableDialog &dialog, int row)
{
    QWidget *cell = dialog.recordTable()->cellWidget(row, HarmonizeTableDialog::StatusColumn);
    return cell ? cell->findChild<QLabel *>() : nullptr;
}

QString cellText(const HarmonizeTableDialog &dialog, int row, int column)
{
    const QTableWidgetItem *item = dialog.recordTable()->item(row, column);
    return item ? item->text() : QStringLiteral("<none>");
}

bool writePicture(const QString &path, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(20, 120, 200));
    // QImage::save() does not create folders, so the path is made first. This also serves the
    // picture that screenshotPreview() places in a sibling folder.
    return QDir().mkpath(QFileInfo(path).path()) && image.save(path, "PNG");
}

} // namespace

// Qt Test finds the tests as private slots. A slot ending in _data fills the table from which the
// slot of the same name fetches its row, so the column names and types in both have to agree.
class TestHarmonizeTable : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and again before each data row. The tests
    // count on finding only the records they stored themselves, for instance when they compare row
    // counts or take row 0.
    void init() { TestHome::reset(); }

    void rowsShowEveryRecord();
    void statusTextsStandOut_data();
    void statusTextsStandOut();
    void namesAndStatusesShowWhole_data();
    void namesAndStatusesShowWhole();
    void staffelEndPassingWhileOpen();
    void renaming_data();
    void renaming();
    void stopAsksFirst();
    void unstoredChangesAreUndone_data();
    void unstoredChangesAreUndone();
    void deleting();
    void statusLabelShowsParameters_data();
    void statusLabelShowsParameters();
    void screenshotPreview_data();
    void screenshotPreview();
    void refreshEntryRereadsOneRecord();
    void scaledPixmapLabel();
    void moduleMenuOpensOneTable();
};

// Newest file first; dates, type labels, the status label with its colour, the stop button only
// for what still runs; only the name is editable.
void TestHarmonizeTable::rowsShowEveryRecord()
{
    // Declared ahead of the dialogs, so the pinned time holds from their construction until after
    // their destruction.
    FixedClock clock(kNow);
    {
        // With no record stored yet the table is empty but has its title and headers. The block
        // ends this dialog before the records are written, and a second one then lists them.
        HarmonizeTableDialog empty;
        QCOMPARE(empty.recordTable()->rowCount(), 0);
        QCOMPARE(empty.windowTitle(), QStringLiteral("Glimora-Harmonisierungen"));
        QCOMPARE(empty.recordTable()->columnCount(), 9);
        QCOMPARE(empty.recordTable()->horizontalHeaderItem(HarmonizeTableDialog::StatusColumn)->text(),
                 QStringLiteral("Status"));
    }

    HarmonizeTableEntry aborted = record("r-aborted", "Abbruch", 0, HarmonizeStatus::Aborted);
    HarmonizeTableEntry finished = record("r-finished", "Fertig", 0, HarmonizeStatus::Finished);
    HarmonizeTableEntry staffel = record("r-staffel", "Staffel", 1, HarmonizeStatus::StaffelRunning);
    HarmonizeTableEntry running = record("r-running", "Läuft", 0, HarmonizeStatus::Running);
    // An invalid start has to come out as an empty cell, which is checked for row 0 below.
    running.start = QDateTime();
    // The ages run against the order of creation: 400 s for "Abbruch" down to 100 s for "Läuft".
    // Newest first therefore puts "Läuft" in row 0 and "Abbruch" in row 3, the order of the
    // expected rows.
    QVERIFY(store(aborted, 400) && store(finished, 300) && store(staffel, 200) && store(running, 100));

    HarmonizeTableDialog dialog;
    QTableWidget *table = dialog.recordTable();
    QCOMPARE(table->rowCount(), 4);
    struct Row
    {
        QString name, type, status, colour;
        bool stoppable;
    };
    const QList<Row> rows = {
        {"Läuft", "Sofort-Harmonisierung", "Harmonisierung läuft", "#f07167", true},
        {"Staffel", "Staffel-Harmonisierung", "Staffel-Harmonisierung läuft", "#ff9b42", true},
        {"Fertig", "Sofort-Harmonisierung", "Harmonisierung beendet", "#758e4f", false},
        {"Abbruch", "Sofort-Harmonisierung", "Abgebrochen", "#a7a0a0", false},
    };
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(cellText(dialog, i, HarmonizeTableDialog::NameColumn), rows.at(i).name);
        QCOMPARE(cellText(dialog, i, HarmonizeTableDialog::TypeColumn), rows.at(i).type);
        QLabel *label = statusLabel(dialog, i);
        // QVERIFY leaves the test on failure, so a missing label is reported here and not
        // dereferenced in the lines after it.
        QVERIFY(label);
        QCOMPARE(label->text(), rows.at(i).status);
        // The comparison is case-sensitive, so the style sheet has to spell the colour in
        // lower-case hex as the expected rows do.
        QVERIFY2(label->styleSheet().contains(rows.at(i).colour), qPrintable(label->styleSheet()));
        QCOMPARE(dialog.rowButton(i, HarmonizeTableDialog::StopColumn)->isEnabled(), rows.at(i).stoppable);
        QVERIFY(dialog.rowButton(i, HarmonizeTableDialog::PreviewColumn)->isEnabled());
        QVERIFY(dialog.rowButton(i, HarmonizeTableDialog::DeleteColumn)->isEnabled());
        // These are the columns checked for table items. Each item carries the record's id under
        // Qt::UserRole, and it must match shownEntries() at the same index, which ties a row to
        // its record.
        for (int column : {0, 1, 2, 3, 5}) {
            QTableWidgetItem *item = table->item(i, column);
            QCOMPARE(item->data(Qt::UserRole).toString(), dialog.shownEntries().at(i).id);
            QCOMPARE(bool(item->flags() & Qt::ItemIsEditable), column == HarmonizeTableDialog::NameColumn);
        }
    }
    // One hour before the pinned noon is 11:00, and one day after it is the 2nd at 12:00.
    QCOMPARE(cellText(dialog, 0, HarmonizeTableDialog::CreatedColumn), QStringLiteral("01.06.2026 11:00"));
    QCOMPARE(cellText(dialog, 0, HarmonizeTableDialog::StartColumn), QString());
    QCOMPARE(cellText(dialog, 0, HarmonizeTableDialog::EndColumn), QStringLiteral("02.06.2026 12:00"));
    // The icons load; no text stands in for them.
    QVERIFY(!dialog.rowButton(0, HarmonizeTableDialog::DeleteColumn)->icon().isNull());
    QCOMPARE(table->horizontalHeader()->sectionSize(HarmonizeTableDialog::StopColumn), 60);
}

void TestHarmonizeTable::statusTextsStandOut_data()
{
    // The column is an int, and the values are cast to int below, because QFETCH needs exactly the
    // type the column was declared with.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("running") << int(HarmonizeStatus::Running) << QStringLiteral("Harmonisierung läuft");
    QTest::newRow("staffel") << int(HarmonizeStatus::StaffelRunning) << QStringLiteral("Staffel-Harmonisierung läuft");
    QTest::newRow("finished") << int(HarmonizeStatus::Finished) << QStringLiteral("Harmonisierung beendet");
    QTest::newRow("aborted") << int(HarmonizeStatus::Aborted) << QStringLiteral("Abgebrochen");
}

// Each status keeps its colour, and its text stands out from it by 3:1 as drawn.
void TestHarmonizeTable::statusTextsStandOut()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    FixedClock clock(kNow);
    // The type stays 0 even for the Staffel status: the label's text follows the status alone.
    QVERIFY(store(record(QStringLiteral("r-1"), QStringLiteral("Eins"), 0, status)));
    HarmonizeTableDialog dialog;
    dialog.show();
    // The label is grabbed as drawn further down, so the window has to be up and laid out first.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLabel *label = statusLabel(dialog, 0);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QColor colour;
    // The expected fill comes from the same function that names the status, so this test compares
    // drawing with definition. The hex values themselves are pinned in rowsShowEveryRecord().
    harmonizeStatusLabel(status, nullptr, &colour);
    // Within the rounded corners: only the label's own fill and text.
    const QImage drawn = label->grab().toImage().copy(label->rect().adjusted(6, 6, -6, -6));
    // The fill covers more of the cut-out than the letters do, so the most frequent colour is the
    // background.
    const QRgb behind = LegibilityCheck::dominantColour(drawn);
    // A small distance is allowed between the drawn fill and the defined colour; a label drawn in
    // another status's colour should land well beyond it.
    QVERIFY2(LegibilityCheck::colourDistance(behind, colour.rgb()) < 12, qPrintable(QColor(behind).name()));
    // Smoothed letter edges mix text and fill and have weak contrast, so only the strongest pixel
    // counts. The search starts at 1.0, the ratio of two equal colours; a label without visible
    // text stays there and fails.
    double best = 1.0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            best = std::max(best, LegibilityCheck::contrastRatio(drawn.pixel(x, y), behind));
    QVERIFY2(best >= LegibilityCheck::kMinimumContrast, qPrintable(QStringLiteral("%1:1").arg(best, 0, 'f', 2)));
}

void TestHarmonizeTable::namesAndStatusesShowWhole_data()
{
    QTest::addColumn<double>("type");
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("150 %") << 1.5;
}

// At its own size, with the program's type at 100 % and at its largest, the table shows every
// name, every column's title and every status label's text whole (sideways scrolled where the
// screen is narrower than the table).
void TestHarmonizeTable::namesAndStatusesShowWhole()
{
    QFETCH(double, type);
    // Font and style sheet are kept before the type size changes, since both belong to the whole
    // application and are shared with the tests that follow.
    const QFont font = QApplication::font();
    const QString sheet = qApp->styleSheet();
    applyAppTypography(qApp, type);
    // The guard runs on every way out, also when a QVERIFY returns early. It first goes back to a
    // scale of 1.0 and then puts the saved sheet and font over whatever that call set. Being
    // declared before the dialog, it acts after the dialog is gone.
    const auto restore = qScopeGuard([font, sheet] {
        applyAppTypography(qApp, 1.0);
        qApp->setStyleSheet(sheet);
        QApplication::setFont(font);
    });
    FixedClock clock(kNow);
    QVERIFY(store(record("r-aborted", "Verdauung nach dem Essen", 0, HarmonizeStatus::Aborted), 400));
    QVERIFY(store(record("r-finished", "Schlafqualität", 1, HarmonizeStatus::Finished), 300));
    // The longest name together with the longest status text, the pair most likely to be cut at
    // 150 %.
    QVERIFY(store(record("r-staffel", "Stoffwechsel und Entgiftung über Leber und Niere", 1,
                         HarmonizeStatus::StaffelRunning), 200));
    QVERIFY(store(record("r-running", "Leber und Galle", 0, HarmonizeStatus::Running), 100));
    HarmonizeTableDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Gathers the texts that do not fit and reports them together, so one run names them all.
    // Findings under other rules of the check are passed over here.
    QStringList cut;
    for (const LegibilityCheck::Failure &failure : LegibilityCheck::check(QStringLiteral("Harmonisierungen"), &dialog))
        if (failure.rule == QLatin1String("passt nicht"))
            cut << failure.toString();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

// The tick derives the status from the clock: a Staffel whose end passes turns finished in the
// row and in its file, its stop button goes off; an old immediate run is left as it is.
void TestHarmonizeTable::staffelEndPassingWhileOpen()
{
    FixedClock clock(kNow);
    HarmonizeTableEntry staffel = record("r-staffel", "Staffel", 1, HarmonizeStatus::StaffelRunning);
    // The end is 30 s ahead, so the jump of 31 s below just passes it.
    staffel.end = kNow.addSecs(30);
    HarmonizeTableEntry running = record("r-running", "Alt", 0, HarmonizeStatus::Running);
    // This end already passed a day ago (86400 s), yet the record is of the immediate type, and
    // its status must stay "running" in the row and in the file.
    running.end = kNow.addSecs(-86400);
    // An age of 10 against 20 puts the Staffel in row 0 and the old run in row 1.
    QVERIFY(store(staffel, 10) && store(running, 20));

    HarmonizeTableDialog dialog;
    dialog.show();
    QCOMPARE(dialog.rowForEntryId("r-staffel"), 0);
    QCOMPARE(statusLabel(dialog, 0)->text(), QStringLiteral("Staffel-Harmonisierung läuft"));
    QVERIFY(dialog.rowButton(0, HarmonizeTableDialog::StopColumn)->isEnabled());

    // This moves only the pinned clock. The dialog notices at its next tick, which comes through
    // the event loop, hence the wait on the next line.
    clock.advanceSecs(31);
    QTRY_COMPARE_WITH_TIMEOUT(statusLabel(dialog, 0)->text(), QStringLiteral("Harmonisierung beendet"), kHangGuardMs);
    QVERIFY(statusLabel(dialog, 0)->styleSheet().contains("#758e4f"));
    QVERIFY(!dialog.rowButton(0, HarmonizeTableDialog::StopColumn)->isEnabled());
    // Read without a further wait: by the time the label shows the new text, the status has to be
    // in the file and in shownEntries() too.
    QCOMPARE(stored(staffel).value("status").toString(), QStringLiteral("finished"));
    QCOMPARE(dialog.shownEntries().at(0).status, int(HarmonizeStatus::Finished));
    QCOMPARE(statusLabel(dialog, 1)->text(), QStringLiteral("Harmonisierung läuft"));
    QCOMPARE(stored(running).value("status").toString(), QStringLiteral("running"));
}

void TestHarmonizeTable::renaming_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cell");    // the cell afterwards
    QTest::addColumn<QString>("stored");  // the name in the file afterwards
    // A name of blanks is empty once trimmed: the cell goes back to "Alt" and the file keeps it.
    QTest::newRow("blanks only") << 0 << "   " << "Alt" << "Alt";
    // Trimmed, " Alt " equals the present name, so it counts as no change and the cell drops the
    // typed blanks.
    QTest::newRow("same name") << 0 << " Alt " << "Alt" << "Alt";
    // An accepted name is trimmed for the file only: the cell keeps "  Neu  " as typed, while the
    // record holds "Neu".
    QTest::newRow("new name") << 0 << "  Neu  " << "  Neu  " << "Neu";
    QTest::newRow("staffel") << 1 << "Sommer " << "Sommer " << "Sommer";
}

void TestHarmonizeTable::renaming()
{
    QFETCH(int, type);
    QFETCH(QString, typed);
    FixedClock clock(kNow);
    const HarmonizeTableEntry entry = record("r1", "Alt", type, type == 1 ? 1 : 0);
    QVERIFY(store(entry));
    HarmonizeTableDialog dialog;
    // Setting the item's text raises the table's change signal just as a finished edit does. The
    // dialog handles it before setText() returns, so the checks below need no wait.
    dialog.recordTable()->item(0, HarmonizeTableDialog::NameColumn)->setText(typed);
    QTEST(cellText(dialog, 0, HarmonizeTableDialog::NameColumn), "cell");
    const QJsonObject json = stored(entry);
    QTEST(json.value("name").toString(), "stored");
    // A Staffel's file holds the name at the top level and again in its "staffel" object; a rename
    // that updates only one would leave them apart.
    if (type == 1)
        QTEST(json.value("staffel").toObject().value("name").toString(), "stored");
    QTEST(dialog.shownEntries().first().name, "stored");
}

// "No" changes nothing; "Yes" asks the module to stop, then marks the record aborted, also
// when nothing with that id runs.
void TestHarmonizeTable::stopAsksFirst()
{
    FixedClock clock(kNow);
    const HarmonizeTableEntry entry = record("r-run", "Morgens", 0, HarmonizeStatus::Running);
    QVERIFY(store(entry));
    HarmonizeTableDialog dialog;
    QSignalSpy stops(&dialog, &HarmonizeTableDialog::stopRequested);
    ScriptedPrompts prompts;

    // The answer is lined up before the click, because the question waits for one as soon as it
    // opens.
    prompts.expectMessage(QStringLiteral("Harmonisierung „Morgens“ wirklich abbrechen?"), QMessageBox::No);
    dialog.rowButton(0, HarmonizeTableDialog::StopColumn)->click();
    // The button acts only after its click has been handled, so the test waits until the question
    // has been answered before it looks at the results.
    QTRY_COMPARE_WITH_TIMEOUT(prompts.pending(), 0, kHangGuardMs);
    QCOMPARE(prompts.shown().last().title, QStringLiteral("Stopp"));
    // After "No" neither the signal nor the file may show a trace of the stop.
    QCOMPARE(stops.count(), 0);
    QCOMPARE(stored(entry).value("status").toString(), QStringLiteral("running"));

    // The module's answer to the request finds the record still running and reads it anew.
    connect(&dialog, &HarmonizeTableDialog::stopRequested, &dialog, [&dialog](const QString &id) {
        // Pins the order inside a stop: the signal goes out while the record still counts as
        // running, and the table marks it aborted afterwards.
        QCOMPARE(dialog.shownEntries().at(dialog.rowForEntryId(id)).status, int(HarmonizeStatus::Running));
        // Rereading from within the signal replaces the entry while the stop is still under way.
        // The stop has to go on with the record as it is then and still end in "Abgebrochen", as
        // checked below.
        dialog.refreshEntry(id);
    });
    prompts.expectMessage(QStringLiteral("wirklich abbrechen?"), QMessageBox::Yes);
    dialog.rowButton(0, HarmonizeTableDialog::StopColumn)->click();
    QTRY_COMPARE_WITH_TIMEOUT(stops.count(), 1, kHangGuardMs);
    QCOMPARE(stops.first().first().toString(), QStringLiteral("r-run"));
    QCOMPARE(statusLabel(dialog, 0)->text(), QStringLiteral("Abgebrochen"));
    QVERIFY(!dialog.rowButton(0, HarmonizeTableDialog::StopColumn)->isEnabled());
    QCOMPARE(stored(entry).value("status").toString(), QStringLiteral("aborted"));
}

// A name or a stop the record file does not take (a full disk) is said, and the row shows the
// record as it stays.
void TestHarmonizeTable::unstoredChangesAreUndone_data()
{
    QTest::addColumn<bool>("stop");
    QTest::newRow("new name") << false;
    QTest::newRow("stopped") << true;
}

void TestHarmonizeTable::unstoredChangesAreUndone()
{
    QFETCH(bool, stop);
    FixedClock clock(kNow);
    const HarmonizeTableEntry entry = record("r-run", "Morgens", 0, HarmonizeStatus::Running);
    QVERIFY(store(entry));
    // The exact bytes from before the attempt. The lambda closes the file again before the dialog
    // opens, and the comparison at the end shows that a failed save neither shortens nor rewrites
    // it.
    const QByteArray before = [&entry] {
        QFile file(harmonizeRecordFilePath(entry));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    HarmonizeTableDialog dialog;
    ScriptedPrompts prompts;
    if (stop)
        prompts.expectMessage(QStringLiteral("wirklich abbrechen?"), QMessageBox::Yes);
    // Expected in order: for a stop the question comes first, then this box with the cause. A
    // rename asks nothing, so there the cause is the only box.
    prompts.expectMessage(QStringLiteral("die Datei ist zu groß"));
    {
        // Set only after the record is stored and the dialog is open, so the limit meets just the
        // one save under test. It ends with this block.
        FileSizeLimit full(20);
        if (stop) {
            // The button acts once its click is handled: the question, and what follows it.
            dialog.rowButton(0, HarmonizeTableDialog::StopColumn)->click();
            // The wait belongs inside the block: the click returns before the save is tried, and
            // leaving earlier would lift the limit and let the save go through.
            QTRY_VERIFY_WITH_TIMEOUT(!prompts.shown().isEmpty(), kHangGuardMs);
        } else {
            // No wait is needed on this path, as the rename is handled within setText().
            dialog.recordTable()->item(0, HarmonizeTableDialog::NameColumn)->setText(QStringLiteral("Abends"));
        }
    }
    QCOMPARE(prompts.pending(), 0);
    QVERIFY(prompts.shown().last().text.contains(QStringLiteral("wurde nicht gespeichert")));
    // The message names the value that was not saved: the status text for a stop, the new name for
    // a rename.
    QVERIFY(prompts.shown().last().text.contains(stop ? QStringLiteral("„Abgebrochen“") : QStringLiteral("„Abends“")));
    QFile file(harmonizeRecordFilePath(entry));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // From here on both data rows run the same checks: cell, label, entry in memory and stop
    // button all have to agree with the unchanged file.
    QCOMPARE(cellText(dialog, 0, HarmonizeTableDialog::NameColumn), QStringLiteral("Morgens"));
    QCOMPARE(statusLabel(dialog, 0)->text(), QStringLiteral("Harmonisierung läuft"));
    QCOMPARE(dialog.shownEntries().first().name, QStringLiteral("Morgens"));
    QCOMPARE(dialog.shownEntries().first().status, int(HarmonizeStatus::Running));
    QVERIFY(dialog.rowButton(0, HarmonizeTableDialog::StopColumn)->isEnabled());
}

// Deleting asks, removes file and preview and reloads; a failure shows the store's text with
// its cause and keeps the row.
void TestHarmonizeTable::deleting()
{
    FixedClock clock(kNow);
    HarmonizeTableEntry keep = record("r-keep", "Bleibt", 0, HarmonizeStatus::Finished);
    HarmonizeTableEntry gone = record("r-gone", "Weg", 0, HarmonizeStatus::Running);
    gone.screenshotFile = QStringLiteral("r-gone_preview.png");
    // An age of 10 against 100 puts "Weg" in row 0, the row both delete clicks below use.
    QVERIFY(store(keep, 100) && store(gone, 10));
    // The preview has to exist on disk, or the later check that it was removed would pass without
    // any deletion.
    QVERIFY(writePicture(harmonizeRecordPreviewPath(gone), QSize(8, 8)));
    // A record whose file name is taken by a folder cannot be deleted.
    HarmonizeTableEntry stuck = record("r-stuck", "Fest", 0, HarmonizeStatus::Finished);
    QVERIFY(store(stuck, 200));
    // A folder with a .json name lies among the records and must not be listed: the table shows
    // three rows, not four.
    QDir().mkpath(harmonizeRecordsFolder() + "/ordner.json");

    HarmonizeTableDialog dialog;
    QCOMPARE(dialog.recordTable()->rowCount(), 3);
    ScriptedPrompts prompts;
    prompts.expectMessage(QStringLiteral("Eintrag „Weg“ wirklich löschen?"), QMessageBox::No);
    dialog.rowButton(0, HarmonizeTableDialog::DeleteColumn)->click();
    QTRY_COMPARE_WITH_TIMEOUT(prompts.pending(), 0, kHangGuardMs);
    QCOMPARE(dialog.recordTable()->rowCount(), 3);
    QVERIFY(QFile::exists(harmonizeRecordFilePath(gone)));

    prompts.expectMessage(QStringLiteral("Eintrag „Weg“ wirklich löschen?"), QMessageBox::Yes);
    dialog.rowButton(0, HarmonizeTableDialog::DeleteColumn)->click();
    // Three rows become two once the table has reloaded. The files are removed before that, so
    // they can be checked without another wait.
    QTRY_COMPARE_WITH_TIMEOUT(dialog.recordTable()->rowCount(), 2, kHangGuardMs);
    QVERIFY(!QFile::exists(harmonizeRecordFilePath(gone)));
    QVERIFY(!QFile::exists(harmonizeRecordPreviewPath(gone)));
    QCOMPARE(cellText(dialog, 0, HarmonizeTableDialog::NameColumn), QStringLiteral("Bleibt"));

    // The row now points at a file that is a folder.
    QVERIFY(QFile::remove(harmonizeRecordFilePath(stuck)));
    // Renaming does not replace an existing file, so the record's own file was removed first. The
    // dialog is not told and still lists "Fest" from its last load.
    QVERIFY(QDir().rename(harmonizeRecordsFolder() + "/ordner.json", harmonizeRecordFilePath(stuck)));
    // Looked up by id, since the reload moved the rows up, and kept to show afterwards that the
    // failed deletion left the row in place.
    const int row = dialog.rowForEntryId("r-stuck");
    // The box names the file and the cause; the row and the record's file stay.
    prompts.expectMessage(QStringLiteral("Eintrag „Fest“ wirklich löschen?"), QMessageBox::Yes)
        .expectMessage(QStringLiteral("Die Datei „%1“ konnte nicht gelöscht werden: an ihrer Stelle steht ein Ordner")
                           .arg(harmonizeRecordFilePath(stuck)));
    dialog.rowButton(row, HarmonizeTableDialog::DeleteColumn)->click();
    QTRY_COMPARE_WITH_TIMEOUT(prompts.pending(), 0, kHangGuardMs);
    QCOMPARE(prompts.shown().last().title, QStringLiteral("Löschen"));
    QCOMPARE(prompts.shown().last().icon, QMessageBox::Warning);
    QCOMPARE(dialog.recordTable()->rowCount(), 2);
    QCOMPARE(dialog.rowForEntryId("r-stuck"), row);
    QVERIFY(QFileInfo(harmonizeRecordFilePath(stuck)).isDir());
}

void TestHarmonizeTable::statusLabelShowsParameters_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("daily");
    QTest::addColumn<QList<bool>>("weekdays");
    QTest::addColumn<bool>("allDay");
    QTest::addColumn<QList<QTime>>("ranges");  // from, to, from, to, ...
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("absent");
    // Seven flags, one per weekday starting with Monday.
    const QList<bool> none(7, false);
    // The mark is added when a range does not end later than it starts. 22:00 to 06:00 and also
    // 08:00 to 08:00 get it; 09:00 to 10:30 does not.
    const QString night = QStringLiteral(" <span style='color:#57606a'>(über Mitternacht)</span>");
    // The overview is rich text, so the record's name "A & <B>" has to appear escaped. An
    // immediate record gets one closing sentence in place of the schedule, though its schedule
    // fields are filled here too.
    QTest::newRow("immediate") << 0 << true << none << true << QList<QTime>{}
                               << QStringList{"<b>A &amp; &lt;B&gt;</b>", "Typ: Sofort-Harmonisierung",
                                              "Status: Harmonisierung läuft", "Erstellt: 01.06.2026 11:00",
                                              "Von: 01.06.2026 11:00<br/>Bis: —",
                                              "Sofort-Harmonisierung ohne gestaffelte Wochen-/Tagesregeln."}
                               << QStringList{"Staffel-Parameter"};
    // With the daily flag set the overview says "Täglich", although no single weekday is chosen.
    QTest::newRow("daily, all day") << 1 << true << none << true << QList<QTime>{}
                                    << QStringList{"Staffel-Parameter", "Wochentage: Täglich", "Tageszeit: 24 Stunden"}
                                    << QStringList{"ohne gestaffelte"};
    QTest::newRow("days and ranges")
        << 1 << false << QList<bool>{true, false, true, false, false, false, true} << false
        << QList<QTime>{QTime(22, 0), QTime(6, 0), QTime(8, 0), QTime(8, 0), QTime(9, 0), QTime(10, 30)}
        << QStringList{"Wochentage: Montag, Mittwoch, Sonntag", "Zeitliche Bereiche:",
                       "<li>22:00 – 06:00" + night + "</li>", "<li>08:00 – 08:00" + night + "</li>",
                       "<li>09:00 – 10:30</li>"}
        << QStringList{"Tageszeit"};
    // Neither days, ranges nor the all-day flag: the overview says so in words and leaves out the
    // list, not even an empty one.
    QTest::newRow("nothing chosen") << 1 << false << none << false << QList<QTime>{}
                                    << QStringList{"Wochentage: Keine", "Tageszeit: Keine Bereiche hinterlegt"}
                                    << QStringList{"<ul"};
}

// A release of any mouse button on the status label opens the overview.
void TestHarmonizeTable::statusLabelShowsParameters()
{
    QFETCH(int, type);
    QFETCH(bool, daily);
    QFETCH(QList<bool>, weekdays);
    QFETCH(bool, allDay);
    QFETCH(QList<QTime>, ranges);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);
    FixedClock clock(kNow);
    HarmonizeTableEntry entry = record("r1", "A & <B>", type, type == 1 ? 1 : 0);
    // Without an end the overview shows a dash, the "Bis: —" expected for the immediate record.
    entry.end = QDateTime();
    entry.schedule.daily = daily;
    for (int i = 0; i < 7; ++i)
        entry.schedule.weekdays[size_t(i)] = weekdays.at(i);
    entry.schedule.allDay = allDay;
    // The flat list is read in pairs, so six times give three ranges; an empty list gives none.
    for (int i = 0; i + 1 < ranges.size(); i += 2)
        entry.schedule.timeRanges.append({ranges.at(i), ranges.at(i + 1)});
    QVERIFY(store(entry));

    HarmonizeTableDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    ScriptedPrompts prompts;
    prompts.expectMessage(QStringLiteral("Harmonisierungs-Parameter"));
    QTest::mouseClick(statusLabel(dialog, 0), Qt::RightButton);
    QTRY_COMPARE_WITH_TIMEOUT(prompts.pending(), 0, kHangGuardMs);
    const ScriptedPrompts::Record &shown = prompts.shown().last();
    QCOMPARE(shown.icon, QMessageBox::Information);
    for (const QString &part : expected)
        QVERIFY2(shown.text.contains(part), qPrintable(part + "\n" + shown.text));
    for (const QString &part : absent)
        QVERIFY2(!shown.text.contains(part), qPrintable(part + "\n" + shown.text));
}

void TestHarmonizeTable::screenshotPreview_data()
{
    QTest::addColumn<QString>("screenshotFile");
    QTest::addColumn<bool>("shown");
    QTest::newRow("none") << "" << false;
    QTest::newRow("file name") << "r1_preview.png" << true;
    // FOLDER stands for the records folder and is filled in by the test itself, because Qt Test
    // runs a _data slot before init().
    QTest::newRow("absolute in the folder") << "FOLDER/r1_preview.png" << true;
    // The picture really exists at that place, so the row shows that it is turned down for where
    // it lies and not because it is missing.
    QTest::newRow("picture outside the folder") << "../Aussen/r1_preview.png" << false;
}

// The preview comes only from the records folder; without one the practitioner is told.
void TestHarmonizeTable::screenshotPreview()
{
    QFETCH(QString, screenshotFile);
    QFETCH(bool, shown);
    FixedClock clock(kNow);
    screenshotFile.replace(QStringLiteral("FOLDER"), harmonizeRecordsFolder());
    HarmonizeTableEntry entry = record("r1", "Abend", 0, HarmonizeStatus::Finished);
    entry.screenshotFile = screenshotFile;
    QVERIFY(store(entry));
    // Written through the records folder plus "..", the same relative path the record holds. The
    // row without a file name writes no picture at all.
    if (screenshotFile.startsWith(".."))
        QVERIFY(writePicture(harmonizeRecordsFolder() + "/" + screenshotFile, QSize(40, 30)));
    else if (shown)
        QVERIFY(writePicture(harmonizeRecordsFolder() + "/r1_preview.png", QSize(40, 30)));

    HarmonizeTableDialog dialog;
    ScriptedPrompts prompts;
    DialogAnswerer answerer;
    QString title;
    QSize picture;
    if (shown) {
        // The answer is set up before the click and writes into the locals above through
        // references. They outlive it, since the test waits below until no answer is pending.
        answerer.answer([&](QDialog *preview) {
            title = preview->windowTitle();
            // Takes the source picture and not the scaled one, so the expected 40 × 30 does not
            // depend on the size of the preview window. Without a label the size stays invalid and
            // the comparison fails.
            if (auto *label = preview->findChild<ScaledPixmapLabel *>())
                picture = label->sourcePixmap().size();
            preview->accept();
        });
    } else {
        prompts.expectMessage(QStringLiteral("Kein Screenshot für diesen Eintrag vorhanden."));
    }
    dialog.rowButton(0, HarmonizeTableDialog::PreviewColumn)->click();
    // Only one of the two helpers has something to do in each row; the other has nothing pending
    // from the start, so one condition serves both cases.
    QTRY_VERIFY_WITH_TIMEOUT(prompts.pending() == 0 && answerer.pending() == 0, kHangGuardMs);
    if (shown) {
        QTRY_COMPARE_WITH_TIMEOUT(picture, QSize(40, 30), kHangGuardMs);
        QCOMPARE(title, QStringLiteral("Abend"));
    } else {
        QCOMPARE(prompts.shown().last().title, QStringLiteral("Vorschau"));
    }
}

// The run changes a record's file; the table reads that one record again.
void TestHarmonizeTable::refreshEntryRereadsOneRecord()
{
    FixedClock clock(kNow);
    HarmonizeTableEntry entry = record("r1", "Mittag", 0, HarmonizeStatus::Running);
    QVERIFY(store(entry));
    HarmonizeTableDialog dialog;
    // Created after the table is filled, so it counts only what the refreshes below cause.
    QSignalSpy edits(dialog.recordTable(), &QTableWidget::cellChanged);
    entry.status = HarmonizeStatus::Finished;
    entry.name = QStringLiteral("Mittag (fertig)");
    // Saved past the dialog, as a run would do it; the row keeps the old name until it is
    // refreshed.
    QVERIFY(saveHarmonizeRecord(entry, nullptr));
    // An id the table does not hold changes nothing, and the other rows are not reread on the way.
    dialog.refreshEntry(QStringLiteral("unbekannt"));
    QCOMPARE(cellText(dialog, 0, HarmonizeTableDialog::NameColumn), QStringLiteral("Mittag"));
    dialog.refreshEntry(QStringLiteral("r1"));
    QCOMPARE(cellText(dialog, 0, HarmonizeTableDialog::NameColumn), QStringLiteral("Mittag (fertig)"));
    QCOMPARE(statusLabel(dialog, 0)->text(), QStringLiteral("Harmonisierung beendet"));
    QVERIFY(!dialog.rowButton(0, HarmonizeTableDialog::StopColumn)->isEnabled());
    // Refreshing must not raise cellChanged: that is the signal an edit of the name raises, and it
    // would be taken for a rename typed by the user.
    QCOMPARE(edits.count(), 0);
    // A record file that went away leaves the row as it was.
    QVERIFY(QFile::remove(harmonizeRecordFilePath(entry)));
    dialog.refreshEntry(QStringLiteral("r1"));
    QCOMPARE(cellText(dialog, 0, HarmonizeTableDialog::NameColumn), QStringLiteral("Mittag (fertig)"));
}

void TestHarmonizeTable::scaledPixmapLabel()
{
    ScaledPixmapLabel label;
    // Lifts any minimum size, so that the width of 1 below can take effect.
    label.setMinimumSize(0, 0);
    label.resize(1, 300);
    // A visible widget gets its resize event at once, a hidden one only when shown. The label is
    // therefore shown before its pixmap is checked after a resize.
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label) || label.isVisible());
    QPixmap source(400, 100);
    source.fill(Qt::red);
    label.setSourcePixmap(source);
    // Fitted to a width of 1, a picture of 400 × 100 would be a quarter of a pixel high. Nothing
    // can be drawn at that size, so the label holds no pixmap.
    QVERIFY(label.pixmap().isNull());
    label.resize(200, 300);
    // The width decides: 200 / 400 is 0.5, less than 300 / 100, which gives 200 × 50. The label
    // scales from the kept source here, since it had no pixmap before the resize.
    QCOMPARE(label.pixmap().size(), QSize(200, 50));
    // A null source clears the picture instead of leaving the last one standing.
    label.setSourcePixmap(QPixmap());
    QVERIFY(label.pixmap().isNull());
}

// "Harmonisierungen…" makes one table, the module's child, and shows the records as they are
// at every opening.
void TestHarmonizeTable::moduleMenuOpensOneTable()
{
    FixedClock clock(kNow);
    QVERIFY(store(record("r1", "Erste", 0, HarmonizeStatus::Finished)));
    BildanalyseModul module(0, nullptr);
    auto *more = module.findChild<QToolButton *>(QStringLiteral("toolButton_bildanalyseMore"));
    QVERIFY(more && more->menu());
    QAction *open = nullptr;
    // The entry is found by its shown text, so the ellipsis has to be the single character used in
    // the menu.
    for (QAction *action : more->menu()->actions()) {
        if (action->text() == QStringLiteral("Harmonisierungen…"))
            open = action;
    }
    QVERIFY(open);
    // The table is made at the first opening, not together with the module.
    QVERIFY(!module.harmonizeTable());
    open->trigger();
    // A QPointer turns null if the dialog is destroyed, so the checks after closing show that it
    // was only hidden.
    QPointer<HarmonizeTableDialog> table = module.harmonizeTable();
    QVERIFY(table);
    QCOMPARE(table->parentWidget(), &module);
    QVERIFY(table->isVisible());
    QVERIFY(!table->isModal());
    QCOMPARE(table->recordTable()->rowCount(), 1);

    // Searching direct children only keeps the lookup out of the table's cells, which have buttons
    // of their own.
    table->findChild<QPushButton *>(QString(), Qt::FindDirectChildrenOnly)->click();  // "Schließen"
    QVERIFY(!table->isVisible());
    // Stored while the table is hidden; the second opening has to show the same dialog with the
    // list read anew, now two rows.
    QVERIFY(store(record("r2", "Zweite", 0, HarmonizeStatus::Finished)));
    open->trigger();
    QCOMPARE(module.harmonizeTable(), table.data());
    QVERIFY(table->isVisible());
    QCOMPARE(table->recordTable()->rowCount(), 2);

    // A stop for a record that does not run leaves the module alone; the table marks it.
    ScriptedPrompts prompts;
    prompts.expectMessage(QStringLiteral("wirklich abbrechen?"), QMessageBox::Yes);
    // The row is taken before the record is stored again. That gives the file a newer time, but
    // refreshEntry() rereads the record in its place without sorting, so the number still fits for
    // the click and the last check.
    const int row = table->rowForEntryId("r1");
    QVERIFY(store(record("r1", "Erste", 0, HarmonizeStatus::Running)));
    table->refreshEntry("r1");
    table->rowButton(row, HarmonizeTableDialog::StopColumn)->click();
    QTRY_COMPARE_WITH_TIMEOUT(prompts.pending(), 0, kHangGuardMs);
    QCOMPARE(table->shownEntries().at(row).status, int(HarmonizeStatus::Aborted));
}

// The test class is declared in this source file, so the code moc generates for it has to be
// included here too, after the class.
QIVO_TEST_MAIN(TestHarmonizeTable)
#include "tst_harmonizetable.moc"
