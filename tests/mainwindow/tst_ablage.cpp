// The filing area in the main window: drafts written after a burst of edits, emptied, kept
// across client switches and kept aside when broken; the recovery folder trimmed at start;
// archives; rows taken in from results, content tables, the image analysis and sendings; the
// potency; the hand-over to the send area; and the whole road from an analysis to a sending.
#include "../clients/KlientFixture.h"
#include "../databases/ProFixture.h"
#include "DialogAnswerer.h"
#include "FakeCamera.h"
#include "FileSizeLimit.h"
#include "FixedClock.h"
#include "MainWindowFixture.h"
#include "MessageLog.h"
#include "ScriptedPrompts.h"
#include "TableRows.h"
#include "TestMain.h"

#include "analysis/core/AnalysisRecords.h"
#include "app/core/AppIdentity.h"
#include "app/core/AppPaths.h"
#include "app/AppTheme.h"
#include "app/core/AppTypography.h"
#include "app/core/GlobalValues.h"
#include "capture/ExtraKamera.h"
#include "clients/Klient.h"
#include "mainwindow/Camera.h"
#include "mainwindow/CustomTextEdit.h"
#include "mainwindow/core/AblageFiles.h"
#include "mainwindow/core/AblageJson.h"
#include "mainwindow/core/AblageTransferSnapshot.h"
#include "mainwindow/core/CameraSettings.h"
#include "mainwindow/core/UnstoredDrafts.h"
#include "sending/Senden.h"
#include "mainwindow/CameraForm.h"
#include "widgets/RangeSlider.h"
#include "widgets/ShortenedLabel.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTextCursor>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace {

// Runs the main window in a test home and follows the rows of a filing area from where they are
// taken in, through Camera's list and table, to the client's draft file, the archives, the send
// area and the print list. A test mostly builds the window, chooses a client, puts rows in, and
// then compares the list in memory with the JSON on disk. ScriptedPrompts and DialogAnswerer are
// set up before the step that opens a message or dialog, because they answer while that step is
// still running.
constexpr int kWait = 120000;  // guards against a hang only

// All three values matter, since the name of a draft file is made from them, as in
// 2_Berg_Bert.json. The names are read as UTF-8, so umlauts in a literal survive.
KlientStruct client(int nummer, const char *vorname, const char *nachname)
{
    KlientStruct klient;
    klient.nummer = nummer;
    klient.vorname = QString::fromUtf8(vorname);
    klient.nachname = QString::fromUtf8(nachname);
    return klient;
}

// Has the same number and names as the first register row that init makes. If they drifted apart,
// a client chosen by this struct and the one in the register would no longer share a draft file.
KlientStruct erika()
{
    return client(1, "Erika", "Muster");
}

// Matches the second register row of init in the same way and serves as the client to switch to.
KlientStruct bert()
{
    return client(2, "Bert", "Berg");
}

// Sets only the text and leaves the other fields at the defaults of DatenbankForm, so the text
// alone tells such rows apart in the comparisons.
DatenbankForm row(const QString &text)
{
    DatenbankForm form;
    form.text = text;
    return form;
}

// Reduces rows to their texts in list order, so one comparison covers number, order and duplicates
// together.
QStringList textsOf(const QList<DatenbankForm> &rows)
{
    QStringList texts;
    for (const DatenbankForm &form : rows)
        texts << form.text;
    return texts;
}

// Reads a file back through the program's own reader. A file that is missing or cannot be opened
// gives an empty list, so a test for a removed draft has to ask for the file itself.
QList<DatenbankForm> rowsOfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return AblageJson::destinationRows(QJsonDocument::fromJson(file.readAll()).object());
}

// Sorted by name, so first() is a definite file. Only names ending in .json count; a draft put
// aside as .json.unlesbar-... is left out and has to be looked for with its own filter.
QStringList filesIn(AppPaths::Folder folder)
{
    return QDir(AppPaths::folder(folder)).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
}

// Takes both steps, the client's key and the path, from the program, so the tests look at the same
// file that Camera writes.
QString draftOf(const KlientStruct &klient)
{
    return AblageFiles::draftFilePath(Camera::draftClientStorageKey(klient));
}

// Lays a draft down as if an earlier run had left it, usually before the window is built. The
// folder is made first, since writeDocument is given only a path. A failing QCOMPARE here leaves
// the helper, not the test: the test is marked as failed but goes on.
void writeDraft(const QString &path, const QStringList &texts)
{
    QList<DatenbankForm> rows;
    for (const QString &text : texts)
        rows << row(text);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QCOMPARE(AblageFiles::writeDocument(path, AnalysisRecords::buildAnalysisDocument(rows, QDateTime::currentDateTime(),
                                                                                       QImage(), QString(), QString(),
                                                                                       QString(), QPixmap())),
             AblageFiles::WriteStep::Done);
}

// Gives null for a row without widgets, which is normal in a long table, where rows are built when
// they come into view. A caller that uses the result directly needs the row to be built first.
QCheckBox *rowBox(QTableWidget *table, int row)
{
    QWidget *cell = table->cellWidget(row, 0);
    return cell ? cell->findChild<QCheckBox *>() : nullptr;
}

// Follows the same rule as rowBox. The tests use column 4 for the picture, 15 for the potency and
// 17 for deleting.
QPushButton *cellButton(QTableWidget *table, int row, int column)
{
    QWidget *cell = table->cellWidget(row, column);
    return cell ? cell->findChild<QPushButton *>() : nullptr;
}

// The current filing area shown in its table, as the program's edits leave it.
void showRows(Camera *camera, const QList<DatenbankForm> &rows)
{
    // The list is replaced first, then the table is built from it, and only then is the area
    // marked, so the save takes the new rows. Marking with true asks for the draft at once instead
    // of leaving it to the timer. Once setDraftWriteAsideRows makes a list count as large, the
    // write can still be under way when this returns.
    camera->ablage().ablageList = rows;
    camera->createTableWidgetAblage();
    camera->markCurrentAblageModified(true);
}

// An empty range would satisfy all_of, so a table that has no rows in view yet must be ruled out
// first; otherwise a wait on this function could end before anything was laid out. The widget in
// column 0 stands for the whole row.
bool rowsInViewAreBuilt(const QTableWidget *table)
{
    const QList<int> rows = rowsInView(table);
    return !rows.isEmpty() && std::all_of(rows.cbegin(), rows.cend(), [table](int r) { return table->cellWidget(r, 0); });
}

// Calls `seen` for each event of `type` that `watched` gets.
class EventProbe : public QObject
{
public:
    // Qt drops the filter when the probe is destroyed, so a probe may live on the stack of a test.
    // Anything the callback captures by reference has to live at least as long.
    EventProbe(QObject *watched, QEvent::Type type, std::function<void()> seen)
        : m_type(type)
        , m_seen(std::move(seen))
    {
        watched->installEventFilter(this);
    }

protected:
    // Runs before the watched object gets the event. On a paint event the callback therefore sees
    // the state that is about to be painted, not the state after it.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            m_seen();
        // Passes the event on. With true the watched object would never receive it, and a probed
        // table would not paint at all.
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_seen;
};

// Turns the content into text for contains() and for readable failures. Bytes that are not valid
// UTF-8 would be replaced, so an equality of two results is exact only for text such as the JSON
// files compared here.
QString bytesOf(const QString &path)
{
    return QString::fromUtf8(ProFixture::fileBytes(path));
}

} // namespace

// Each test makes its own window. Some destroy it midway and look at the files or build a second
// one, because only that shows what has really reached the disk.
class TestAblage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerApplicationIdentity(); }

    // Runs before each test and each data row. The register comes after the reset, as it belongs
    // into the fresh home, and its two rows carry the numbers and names of erika() and bert(). If
    // the register cannot be made, Qt Test does not run the test function.
    void init()
    {
        TestHome::reset();
        skipFirstDataSet();
        QVERIFY(KlientFixture::makeRegister({KlientFixture::insertRow(1, QStringLiteral("Erika"), QStringLiteral("Muster")),
                                             KlientFixture::insertRow(2, QStringLiteral("Bert"), QStringLiteral("Berg"))}));
    }
    // The next test's register is read afresh, not through this one's open connection.
    void cleanup() { ClientDbFixture::closeMain(); }

    // A burst of edits writes one draft, 1200 ms after the last of them.
    void oneDraftAfterABurstOfEdits()
    {
        const auto camera = constructMainWindow();
        chooseClient(camera.get(), erika());
        // Opened only after the client is chosen, so the count below starts with the edits.
        MessageLog log;
        for (int i = 0; i < 5; ++i)
            camera->form()->toolButton_addRowTpClipboard->click();
        QVERIFY(camera->ablageDraftTimer()->isActive());
        QCOMPARE(camera->ablageDraftTimer()->interval(), 1200);
        // A timer fires only from the event loop, which the test runs in the next line. Up to here
        // the edits have to be waiting in memory only.
        QVERIFY(!QFile::exists(draftOf(erika())));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(draftOf(erika())), kWait);
        // The file cannot tell one write from five, but the program logs a line for each draft
        // stored. Five edits have to leave exactly one.
        QCOMPARE(log.count(QStringLiteral("Entwurf gespeichert:")), 1);
        const QList<DatenbankForm> stored = rowsOfFile(draftOf(erika()));
        QCOMPARE(stored.size(), 5);
        QCOMPARE(stored.last().text, QStringLiteral("Neuer Eintrag"));
        QCOMPARE(stored.last().intensity, 100);
        QVERIFY(!camera->isCurrentAblageDirty());
    }

    // At the largest type in a window of 1134×803 the page's title shows whose filing area it
    // is: the client's whole name, the word before it where there is room for that too.
    void theTitleShowsWhoseAreaItIs()
    {
        writeFontScale(appSettingsFilePath(), 1.5);
        applyAppTypography(qApp, 1.5);
        // The application object is shared by all tests, so the normal size has to come back even
        // when a check below leaves the test early.
        const auto restore = qScopeGuard([] { applyAppTypography(qApp, 1.0); });
        const auto camera = constructMainWindow();
        camera->show();
        camera->setGeometry(QRect(QPoint(0, 0), QSize(1134, 803)));
        QVERIFY(QTest::qWaitForWindowExposed(camera.get()));
        chooseClient(camera.get(), erika());
        camera->form()->toolButton_Ablage->click();
        ShortenedLabel *title = camera->form()->label_15;
        QCOMPARE(title->wholeText(), QStringLiteral("Ablage - Muster, Erika"));
        // wholeText() is the complete title, text() is what is left after shortening to the width.
        // The word before the name may be cut, the client's name may not.
        QTRY_VERIFY2(title->isVisible() && title->text().contains(QStringLiteral("Muster, Erika")), qPrintable(title->text()));
        // Finding the name in the text is not enough: a text wider than the label would be cut off
        // when it is painted.
        QVERIFY(title->fontMetrics().horizontalAdvance(title->text()) <= title->contentsRect().width());
    }

    // A client whose draft holds rows is offered them; emptying removes both draft files.
    void emptyingTheDraftRemovesBothFiles()
    {
        writeDraft(draftOf(erika()), {QStringLiteral("Arnika"), QStringLiteral("Salbei")});
        // The client has a second, older place for a draft. It is filled as well, so that emptying
        // only the newer one is noticed.
        const QString older = AblageFiles::olderDraftFilePath(Camera::draftClientStorageKey(erika()));
        writeDraft(older, {QStringLiteral("Alt")});
        const auto camera = constructMainWindow();
        {
            // The two messages are listed in the order they come: first the offer, answered by
            // emptying, then the confirmation. Both appear inside onKlientAktuellUpdated, which
            // returns only after they are answered.
            ScriptedPrompts prompts;
            prompts.expectMessageChoosing(QStringLiteral("Für den neu gewählten Klienten Erika Muster besteht eine Sicherung"),
                                          QStringLiteral("Leere die Ablage"));
            prompts.expectMessage(QStringLiteral("Ablage geleert"));
            camera->onKlientAktuellUpdated(erika());
        }
        QVERIFY(camera->ablage().ablageList.isEmpty());
        QCOMPARE(camera->form()->tableWidgetAblage->rowCount(), 0);
        QVERIFY(!QFile::exists(draftOf(erika())));
        QVERIFY(!QFile::exists(older));
        // Emptying does not count as an unsaved change: an empty area without a draft file is
        // already in its stored form.
        QVERIFY(!camera->isCurrentAblageDirty());
        QVERIFY(!camera->ablageBadge()->isVisible());
    }

    // Switching from A to B writes A's draft and an automatic save pair, then offers B's rows;
    // switching back brings A's rows again.
    void aClientSwitchKeepsTheWorkOfEach()
    {
        // Bert's draft exists before the window does, so the switch finds rows to offer. Three
        // rows against Erika's two let the row count and the badge tell the two areas apart.
        writeDraft(draftOf(bert()), {QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("B3")});
        FixedClock clock(QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53)));
        const auto camera = constructMainWindow();
        Ui_Camera *form = camera->form();
        chooseClient(camera.get(), erika());
        showRows(camera.get(), {row(QStringLiteral("A1")), row(QStringLiteral("A2"))});

        {
            ScriptedPrompts prompts;
            prompts.expectMessageChoosing(QStringLiteral("Für den neu gewählten Klienten Bert Berg besteht eine Sicherung"),
                                          QStringLiteral("Zeig mir die Daten"));
            camera->onKlientAktuellUpdated(bert());
        }
        // Read directly after the switch without a wait: the rows of the client being left have to
        // be stored by the time the switch returns.
        QCOMPARE(textsOf(rowsOfFile(draftOf(erika()))), (QStringList{"A1", "A2"}));
        // The name starts with the fixed time: 14 March 2025, 09:26:53 becomes
        // 2025_03_14___09-26-53, followed by surname and first name. Without the fixed clock the
        // name could not be foretold.
        const QString autosave = QStringLiteral("2025_03_14___09-26-53___Ablage_QiVO_Muster, Erika.json");
        // One file in each folder, both under the same name. A second save, or one made for Bert
        // on the way in, would show up here.
        QCOMPARE(filesIn(AppPaths::Folder::Ablagen), QStringList{autosave});
        QCOMPARE(filesIn(AppPaths::Folder::AblagenRecovery), QStringList{autosave});
        QCOMPARE(textsOf(rowsOfFile(AppPaths::folder(AppPaths::Folder::AblagenRecovery) + '/' + autosave)),
                 (QStringList{"A1", "A2"}));

        QCOMPARE(textsOf(camera->ablage().ablageList), (QStringList{"B1", "B2", "B3"}));
        // The answer "Zeig mir die Daten" also opens the filing page; no click of the test leads
        // there.
        QCOMPARE(form->stackedWidget_main->currentWidget(), form->page_08_Ablage);
        QCOMPARE(form->tableWidgetAblage->rowCount(), 3);
        QCOMPARE(camera->ablageBadge()->text(), QStringLiteral("3"));
        QCOMPARE(form->label_15->wholeText(), QStringLiteral("Ablage - Berg, Bert"));
        QCOMPARE(camera->currentAblageName(), QStringLiteral("Berg, Bert"));

        {
            ScriptedPrompts prompts;
            // "Verstanden" brings the rows in as well, as the next check shows.
            prompts.expectMessageChoosing(QStringLiteral("Für den neu gewählten Klienten Erika Muster"),
                                          QStringLiteral("Verstanden"));
            camera->onKlientAktuellUpdated(erika());
        }
        QCOMPARE(textsOf(camera->ablage().ablageList), (QStringList{"A1", "A2"}));
        // The way back must not damage the draft of the client being left, neither by writing
        // Erika's rows under his key nor by emptying his file.
        QCOMPARE(textsOf(rowsOfFile(draftOf(bert()))), (QStringList{"B1", "B2", "B3"}));
    }

    // A draft that does not read as a document is kept aside, and the client starts empty.
    void aBrokenDraftSurvives()
    {
        QDir().mkpath(QFileInfo(draftOf(bert())).absolutePath());
        // The document breaks off in the middle of its first row, so it is not valid JSON, yet the
        // text B1 can still be found in it.
        ProFixture::writeBytes(draftOf(bert()), "{\"00001\": {\"destination\": {\"zeile00000\": {\"text\": \"B1\"");
        const auto camera = constructMainWindow();
        MessageLog log;
        chooseClient(camera.get(), bert());
        QVERIFY(camera->ablage().ablageList.isEmpty());
        // The name begins with the draft's own file name, built from number, surname and first
        // name, so the file can still be matched to its client. It no longer ends in .json and is
        // not taken for a draft.
        const QStringList aside = QDir(AppPaths::folder(AppPaths::Folder::AblagenAutosave))
                                      .entryList({QStringLiteral("2_Berg_Bert.json.unlesbar-*")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        // The old bytes have to be in the file put aside, so that the work can still be recovered
        // by hand.
        QVERIFY(bytesOf(AppPaths::folder(AppPaths::Folder::AblagenAutosave) + '/' + aside.first()).contains("B1"));
        QCOMPARE(log.count(QStringLiteral("Entwurf ist kein lesbares JSON und wurde beiseitegelegt:")), 1);
    }

    // A draft that cannot be read stays: neither a client switch nor closing removes it, and
    // rows saved later put it aside first. (File modes do not stop root from reading; the draft
    // here is a link to a folder, which opens as no file but is removed like one.)
    void anUnreadableDraftIsKept()
    {
        // Unlike a broken draft, this one gives no content at all, so the program cannot know
        // whether it holds rows. It therefore must not be treated as an empty one.
        const QString draft = draftOf(bert());
        const QString target = TestHome::root() + QStringLiteral("/kein Entwurf");
        QVERIFY(QDir().mkpath(target));
        QVERIFY(QDir().mkpath(QFileInfo(draft).absolutePath()));
        QVERIFY(QFile::link(target, draft));
        {
            const auto camera = constructMainWindow();
            MessageLog log;
            chooseClient(camera.get(), bert());
            QVERIFY(camera->ablage().ablageList.isEmpty());
            QCOMPARE(log.count(QStringLiteral("Konnte Datei fuer automatische Speicherung nicht lesen:")), 1);
            // Bert's area shows no rows at this moment, and an empty area normally has its draft
            // removed. Here that would delete something which was never read, so the link has to
            // survive the switch.
            chooseClient(camera.get(), erika());
            QVERIFY(QFileInfo(draft).isSymLink());
            chooseClient(camera.get(), bert());
            // The second visit tries the file again and reports again. The failure was not stored
            // as "this client has no rows".
            QCOMPARE(log.count(QStringLiteral("Konnte Datei fuer automatische Speicherung nicht lesen:")), 2);
            // Closing goes the same way as the switch, with Bert's empty area current, and must
            // spare the link for the same reason.
            QVERIFY(camera->close());
            QVERIFY(QFileInfo(draft).isSymLink());
        }

        // The first window ended with its block, so this one knows of the draft only what its own
        // attempt to read it tells.
        const auto camera = constructMainWindow();
        chooseClient(camera.get(), bert());
        // Now there are rows to store and they need the draft's place. What lies there has to be
        // moved aside before they can be written.
        showRows(camera.get(), {row(QStringLiteral("B1"))});
        QVERIFY(camera->persistCurrentAblageDraft(false));
        QCOMPARE(textsOf(rowsOfFile(draft)), QStringList{"B1"});
        // Asks for all kinds of entries, not only files as in aBrokenDraftSurvives, because a link
        // to a folder would be left out by a filter for files.
        const QFileInfoList aside = QDir(AppPaths::folder(AppPaths::Folder::AblagenAutosave))
                                        .entryInfoList({QStringLiteral("2_Berg_Bert.json.unlesbar-*")},
                                                       QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        QCOMPARE(aside.size(), 1);
        // The link itself was moved, not what it leads to, so it still points to the same folder.
        QCOMPARE(aside.first().symLinkTarget(), target);
    }

    // A large draft is written aside: of two saves in quick succession the newer ends in the
    // file, and the area is clean only once the file holds the rows it shows. Rows changed
    // while a save is written stay unsaved.
    void largeDraftsAreWrittenAside()
    {
        const auto camera = constructMainWindow();
        chooseClient(camera.get(), erika());
        // Lowers the limit so that the two and three rows used here are already treated as a large
        // draft.
        camera->setDraftWriteAsideRows(2);
        const QString key = Camera::draftClientStorageKey(erika());
        const QString name = camera->currentAblageName();
        MessageLog log;
        // The two calls follow each other without the event loop in between, so the save of A can
        // still be in progress when B is handed over.
        showRows(camera.get(), {row(QStringLiteral("A1")), row(QStringLiteral("A2"))});
        showRows(camera.get(), {row(QStringLiteral("B1")), row(QStringLiteral("B2")), row(QStringLiteral("B3"))});
        QTRY_VERIFY_WITH_TIMEOUT(!camera->ablage().isDirty(name), kWait);
        // Whether an area is unsaved is kept twice, by the area's name and by the client's draft
        // key. Both have to be cleared, or one part of the program would still see unsaved work.
        QVERIFY(!camera->ablage().ablageDirtyByDraftKey.value(key));
        QCOMPARE(textsOf(rowsOfFile(draftOf(erika()))), (QStringList{"B1", "B2", "B3"}));
        // Two saves but one line in the log: the save that was overtaken is not reported as
        // stored.
        QCOMPARE(log.count(QStringLiteral("Entwurf gespeichert:")), 1);

        showRows(camera.get(), {row(QStringLiteral("C1")), row(QStringLiteral("C2"))});
        // Changes the list while the save of C is on its way. Marking with false leaves D to the
        // timer, so D itself is not written during this test.
        camera->ablage().ablageList = {row(QStringLiteral("D1")), row(QStringLiteral("D2"))};
        camera->markCurrentAblageModified(false);
        // Waits for the write in progress but does not save anything new. The file therefore ends
        // with C, while the area, which shows D, has to stay unsaved; clearing the mark here would
        // let D get lost.
        camera->waitForDraftWrites();
        QVERIFY(camera->ablage().isDirty(name));
        QCOMPARE(textsOf(rowsOfFile(draftOf(erika()))), (QStringList{"C1", "C2"}));
        camera->ablageDraftTimer()->stop();
    }

    // A draft still being written is complete in its file after closing the window, after a
    // switch to another client and after the window is gone without closing; so are the
    // automatic saves closing and switching write.
    void pendingDraftsReachTheirFiles_data()
    {
        // Each string picks a branch of the test below, one for each way the window can leave a
        // client while a draft is still being written.
        QTest::addColumn<QString>("how");
        QTest::newRow("closing") << QStringLiteral("closing");
        QTest::newRow("client switch") << QStringLiteral("switch");
        QTest::newRow("window gone") << QStringLiteral("gone");
        QTest::newRow("client renamed") << QStringLiteral("rename");
    }
    void pendingDraftsReachTheirFiles()
    {
        QFETCH(QString, how);
        QList<DatenbankForm> rows;
        QStringList texts;
        // Many rows over a limit of two make for a write that takes some time, so it can overlap
        // with the step under test.
        for (int i = 0; i < 300; ++i) {
            texts << QStringLiteral("Zeile %1").arg(i);
            rows << row(texts.last());
        }
        auto camera = constructMainWindow();
        // The rename goes through the client table, which belongs to the Klient object inside the
        // window.
        Klient *clients = camera->findChild<Klient *>();
        QVERIFY(clients);
        // Renamed in the client table, the client's files move along; a draft still being written
        // must reach them before.
        const KlientStruct before = how == QLatin1String("rename") ? clients->getClientList().value(0) : erika();
        // value(0) gives an empty struct when the list has no entry. The check stops the test here
        // instead of letting it run on with a nameless client.
        QVERIFY(!before.nachname.isEmpty());
        chooseClient(camera.get(), before);
        camera->setDraftWriteAsideRows(2);
        // Starts the write. The branches below follow without any wait, because a finished file
        // would prove nothing.
        showRows(camera.get(), rows);
        if (how == QLatin1String("rename")) {
            auto *table = clients->findChild<QTableView *>(QStringLiteral("tableView"));
            QAbstractItemModel *model = table->model();
            QModelIndex firstName;
            // The order of the table is not taken for granted: the number in column 0 finds the
            // client, and column 2 holds the first name to change.
            for (int r = 0; r < model->rowCount() && !firstName.isValid(); ++r)
                if (model->index(r, 0).data().toInt() == before.nummer)
                    firstName = model->index(r, 2);
            // Works like an edit in the cell. By the time it returns, the client's files have to
            // follow the new name.
            QVERIFY(model->setData(firstName, QStringLiteral("Umbenannt")));
            KlientStruct after = before;
            after.vorname = QStringLiteral("Umbenannt");
            // Work goes on under the new name.
            texts << QStringLiteral("Nach dem Umbenennen");
            rows << row(texts.last());
            // Saved after the rename, so these rows belong into the file of the new name, one row
            // more than before.
            showRows(camera.get(), rows);
            camera.reset();
            // The file of the old name must be gone. A write that finished after the move would
            // bring it back, with rows older than those under the new name.
            QVERIFY(!QFile::exists(draftOf(before)));
            QCOMPARE(textsOf(rowsOfFile(draftOf(after))), texts);
            return;
        }
        if (how == QLatin1String("closing")) {
            QVERIFY(camera->close());
            // Compared directly after close(), since closing itself has to finish the write. The
            // event loop is not run in between.
            QCOMPARE(textsOf(rowsOfFile(draftOf(erika()))), texts);
            QCOMPARE(filesIn(AppPaths::Folder::AblagenRecovery).size(), 1);
            QCOMPARE(textsOf(rowsOfFile(AppPaths::folder(AppPaths::Folder::AblagenRecovery) + '/'
                                        + filesIn(AppPaths::Folder::AblagenRecovery).first())),
                     texts);
        } else if (how == QLatin1String("switch")) {
            // The switch leaves Erika while her draft is still being written. Bert's area is empty
            // and has no draft, so he is chosen without any offer.
            chooseClient(camera.get(), bert());
            // Back to the first client: its draft is read only once it is in its file.
            ScriptedPrompts prompts;
            prompts.expectMessageChoosing(QStringLiteral("Für den neu gewählten Klienten Erika Muster"),
                                          QStringLiteral("Verstanden"));
            camera->onKlientAktuellUpdated(erika());
            QCOMPARE(textsOf(camera->ablage().ablageList), texts);
        }
        // In the row "gone" this is the step under test: the window is destroyed without having
        // been closed. For the other rows it shows that the end of the window leaves a finished
        // draft as it is.
        camera.reset();
        QCOMPARE(textsOf(rowsOfFile(draftOf(erika()))), texts);
        // Destroying the window promises the draft only. The automatic saves belong to closing and
        // switching.
        if (how == QLatin1String("gone"))
            return;
        for (const AppPaths::Folder folder : {AppPaths::Folder::Ablagen, AppPaths::Folder::AblagenRecovery}) {
            const QStringList saved = filesIn(folder);
            // One save in each folder also after the two switches of the row "switch": Bert was
            // left with an empty area, and for that no save is written.
            QCOMPARE(saved.size(), 1);
            QCOMPARE(textsOf(rowsOfFile(AppPaths::folder(folder) + '/' + saved.first())), texts);
        }
    }

    // A draft that cannot be written (its folder would lie below a regular file) keeps the area
    // unsaved and is logged, written at once or aside.
    void aFailedDraftKeepsTheAreaUnsaved_data()
    {
        // The three rows of the test lie below 500 and above 2, so the same rows take the direct
        // way in the first case and the way aside in the second.
        QTest::addColumn<int>("writeAsideRows");
        QTest::newRow("at once") << 500;
        QTest::newRow("aside") << 2;
    }
    void aFailedDraftKeepsTheAreaUnsaved()
    {
        QFETCH(int, writeAsideRows);
        const auto camera = constructMainWindow();
        chooseClient(camera.get(), erika());
        camera->setDraftWriteAsideRows(writeAsideRows);
        const QString folder = AppPaths::folder(AppPaths::Folder::AblagenAutosave);
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(QFileInfo(folder).absolutePath()));
        // A regular file now has the name of the drafts' folder. Neither the folder nor anything
        // below it can be made while it is there.
        ProFixture::writeBytes(folder, "kein Ordner");
        MessageLog log;
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Die Ablage konnte nicht automatisch gespeichert werden:\nDer Ordner „")
                              + QDir::toNativeSeparators(folder) + QStringLiteral("“ lässt sich nicht anlegen."));
        showRows(camera.get(), {row(QStringLiteral("A1")), row(QStringLiteral("A2")), row(QStringLiteral("A3"))});
        // Waited for, because a failure of a write done aside is reported only after showRows has
        // returned.
        QTRY_COMPARE_WITH_TIMEOUT(log.count(QStringLiteral("Konnte Ordner fuer automatische Speicherungen nicht erstellen:")),
                                  1, kWait);
        // The area has to count as unsaved under its name and under the draft key alike. If either
        // were cleared, closing or switching could pass over rows that exist in memory only.
        QVERIFY(camera->isCurrentAblageDirty());
        QVERIFY(camera->ablage().ablageDirtyByDraftKey.value(Camera::draftClientStorageKey(erika())));
        QCOMPARE(log.count(QStringLiteral("Entwurf gespeichert:")), 0);
        // The message can come later than the log line, so it gets a wait of its own.
        QTRY_COMPARE_WITH_TIMEOUT(prompts.pending(), 0, kWait);
    }

    // A draft that cannot be written (a full disk, or a folder below a regular file) is told
    // once, however many edits follow, and the filing page shows that the area is not stored.
    // It is tried again until it is in its file: once there is room, the draft holds every
    // edit without another one, and the notice goes. Emptied areas whose draft cannot be
    // removed stay unsaved alike.
    void aDraftThatCannotBeStoredIsToldOnceAndTriedAgain_data()
    {
        // The first column picks how storing is prevented, the second is the part of the message
        // and of the notice that has to name the cause.
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full disk") << QStringLiteral("full") << QStringLiteral("die Datei ist zu groß");
        QTest::newRow("folder below a file") << QStringLiteral("folder") << QStringLiteral("lässt sich nicht anlegen");
        QTest::newRow("emptied, draft not removable") << QStringLiteral("remove") << QStringLiteral("konnte nicht gelöscht werden");
    }
    void aDraftThatCannotBeStoredIsToldOnceAndTriedAgain()
    {
        QFETCH(QString, refusal);
        QFETCH(QString, reason);
        const auto camera = constructMainWindow();
        chooseClient(camera.get(), erika());
        // A short interval, so that several retries fall into the test.
        camera->unstoredDrafts()->setRetryInterval(20);
        showRows(camera.get(), {row(QStringLiteral("A1"))});
        // The first save still succeeds. The notice is therefore hidden to begin with, and its
        // appearance later can only come from the failure.
        QCOMPARE(textsOf(rowsOfFile(draftOf(erika()))), QStringList{"A1"});
        QLabel *notice = camera->ablageUnstoredLabel();
        QVERIFY(notice);
        // Asks whether the label itself is switched on, whatever page is in front. isVisible()
        // would be false on any other page and so could not tell a hidden notice from a hidden
        // page.
        QVERIFY(!notice->isVisibleTo(notice->parentWidget()));

        const QString folder = AppPaths::folder(AppPaths::Folder::AblagenAutosave);
        const QString draft = draftOf(erika());
        // Held in an optional so that the limit can begin in one branch and be lifted by reset()
        // in the middle of the test, before the object's scope ends.
        std::optional<FileSizeLimit> full;
        if (refusal == QLatin1String("full")) {
            // Files may not grow beyond 100 bytes, which is too little for a draft with its rows.
            full.emplace(rlim_t(100));
        } else if (refusal == QLatin1String("folder")) {
            QVERIFY(QDir(folder).removeRecursively());
            ProFixture::writeBytes(folder, "kein Ordner");
        } else {
            // A folder with an entry in the draft's place: it cannot be removed as a file.
            QVERIFY(QFile::remove(draft));
            QVERIFY(QDir().mkpath(draft + QStringLiteral("/Inhalt")));
        }
        ScriptedPrompts prompts;
        // Only one message is announced although many attempts will fail. The count of messages
        // shown is checked twice further down.
        prompts.expectMessage(QStringLiteral("Die Ablage konnte nicht automatisch gespeichert werden"));
        QStringList texts{QStringLiteral("A1")};
        // An emptied area has nothing to write. Storing it means removing its draft, and that is
        // the step which fails in this row.
        if (refusal == QLatin1String("remove")) {
            texts.clear();
            showRows(camera.get(), {});
        } else {
            // Four edits, A2 to A5, each asking for a save at once and each failing.
            for (int i = 2; i <= 5; ++i) {
                texts << QStringLiteral("A%1").arg(i);
                camera->ablage().ablageList << row(texts.last());
                camera->markCurrentAblageModified(true);
            }
        }
        QTRY_COMPARE_WITH_TIMEOUT(prompts.pending(), 0, kWait);
        QVERIFY(prompts.shown().first().text.contains(reason));
        // Later failures, the retries' among them, are not told again.
        QTRY_VERIFY_WITH_TIMEOUT(camera->unstoredDrafts()->isRetryScheduled(), kWait);
        // An edit made after the failure has been told. It has to reach the file in the end, so a
        // retry must store the area as it is then and not as it was at the first attempt.
        if (refusal != QLatin1String("remove")) {
            texts << QStringLiteral("spät");
            camera->ablage().ablageList << row(texts.last());
        }
        camera->markCurrentAblageModified(true);
        // Gives a second message the chance to appear before the messages are counted.
        QCoreApplication::processEvents();
        QCOMPARE(prompts.shown().size(), 1);
        QVERIFY(camera->isCurrentAblageDirty());
        QVERIFY(notice->isVisibleTo(notice->parentWidget()));
        QVERIFY(notice->text().contains(reason));

        // Room again: the retry stores the area without another edit.
        full.reset();
        // Only the obstacle is taken away. The area is not touched again, so nothing but a retry
        // can store it.
        if (refusal == QLatin1String("folder"))
            QVERIFY(QFile::remove(folder));
        else if (refusal == QLatin1String("remove"))
            QVERIFY(QDir(draft).removeRecursively());
        QTRY_VERIFY_WITH_TIMEOUT(camera->unstoredDrafts()->isEmpty(), kWait);
        QVERIFY(!camera->isCurrentAblageDirty());
        QVERIFY(!notice->isVisibleTo(notice->parentWidget()));
        // An area without rows has no draft file, so here success means that the path is free.
        if (texts.isEmpty())
            QVERIFY(!QFileInfo::exists(draft));
        else
            QCOMPARE(textsOf(rowsOfFile(draft)), texts);
        // The success is not told in a message either; the notice simply goes.
        QCOMPARE(prompts.shown().size(), 1);
    }

    // Return (or Enter) in a text cell ends its edit: the text is taken over as typed, without a
    // line break, and the keyboard goes on in the table.
    void returnEndsTheEditOfATextCell_data()
    {
        // Both keys are tested because Qt reports the main key and the one on the number pad under
        // different codes.
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void returnEndsTheEditOfATextCell()
    {
        QFETCH(int, key);
        const auto camera = constructMainWindow();
        Ui_Camera *form = camera->form();
        QTableWidget *table = form->tableWidgetAblage;
        chooseClient(camera.get(), erika());
        // Put in without marking the area, so the draft timer is not started here and its running
        // at the end can only come from the edit.
        camera->ablage().ablageList = {row(QStringLiteral("Gamma"))};
        camera->createTableWidgetAblage();
        camera->show();
        form->toolButton_Ablage->click();
        camera->activateWindow();
        // A widget gets the keyboard focus only in an active window, so typing before this point
        // would go nowhere.
        QVERIFY(QTest::qWaitForWindowActive(camera.get()));
        auto *edit = table->cellWidget(0, 5)->findChild<CustomTextEdit *>();
        QVERIFY(edit);
        edit->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(edit->hasFocus());
        // Puts the cursor behind the existing text, so that the typed words are added to "Gamma"
        // and not put before it.
        edit->moveCursor(QTextCursor::End);
        QTest::keyClicks(edit, QStringLiteral(" neu"));
        QTest::keyClick(edit, Qt::Key(key));
        // A key that was also handled as input would leave a line break at the end, and this exact
        // comparison would fail.
        QCOMPARE(edit->toPlainText(), QStringLiteral("Gamma neu"));
        QCOMPARE(camera->ablage().ablageList.at(0).text, QStringLiteral("Gamma neu"));
        QVERIFY(!edit->hasFocus());
        // The focus has to go to the table and not just leave the editor, or the arrow keys would
        // have no target.
        QVERIFY(table->hasFocus());
        QVERIFY(camera->ablageDraftTimer()->isActive());
    }

    // Makes 35 files, each a minute newer than the one before. Building the window trims the
    // folder, so the five oldest, 00 to 04, go and 05 is the first one left.
    void recoveryFolderKeepsItsNewest30()
    {
        const QString folder = AppPaths::ensureFolder(AppPaths::Folder::AblagenRecovery);
        const QDateTime base(QDate(2025, 1, 1), QTime(8, 0));
        for (int i = 0; i < 35; ++i) {
            QFile file(folder + QStringLiteral("/%1___Ablage_QiVO_X.json").arg(i, 2, 10, QLatin1Char('0')));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("{}");
            // Written out before the time is set. Data still in the buffer would go to the disk on
            // closing and give the file a new modification time.
            QVERIFY(file.flush());
            QVERIFY(file.setFileTime(base.addSecs(60 * i), QFileDevice::FileModificationTime));
        }
        const auto camera = constructMainWindow();
        const QStringList kept = filesIn(AppPaths::Folder::AblagenRecovery);
        QCOMPARE(kept.size(), 30);
        QCOMPARE(kept.first(), QStringLiteral("05___Ablage_QiVO_X.json"));
    }

    // The first three rows have to be refused, the last two written. The column message is also
    // the switch for announcing a prompt at all.
    void archiving_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("intoClientFolder");
        QTest::addColumn<QString>("message");  // the prompt shown, empty: none
        QTest::addColumn<bool>("written");
        // This name and the next contain a path separator. One would leave the archive folder, the
        // other would need a folder inside it.
        QTest::newRow("leaves its folder") << QStringLiteral("../x") << true << QStringLiteral("kann nicht als Dateiname verwendet werden") << false;
        QTest::newRow("a folder in the name") << QStringLiteral("a/b") << true << QStringLiteral("kann nicht als Dateiname verwendet werden") << false;
        // A blank name is turned down without any message, unlike the two names above.
        QTest::newRow("blank") << QStringLiteral("   ") << true << QString() << false;
        QTest::newRow("archive only") << QStringLiteral("Sitzung 1") << false
                                      << QStringLiteral("Datei erfolgreich gespeichert!") << true;
        // The blanks around the name have to be dropped: the files are expected as "Sitzung
        // 2.json".
        QTest::newRow("archive and client copy") << QStringLiteral(" Sitzung 2 ") << true
                                                 << QStringLiteral("Datei erfolgreich gespeichert!") << true;
    }

    // Plays the archive dialog with the name and the copy choice of the row. A refusal has to
    // leave the folder and the unsaved mark as they were. Success writes the archive, copies it to
    // the client's folder only if wanted, and leaves the area saved.
    void archiving()
    {
        QFETCH(QString, name);
        QFETCH(bool, intoClientFolder);
        QFETCH(QString, message);
        QFETCH(bool, written);
        const auto camera = constructMainWindow();
        chooseClient(camera.get(), erika());
        showRows(camera.get(), {row(QStringLiteral("Arnika")), row(QStringLiteral("Salbei"))});
        // showRows has already had the draft stored, so the area is set to unsaved by hand. Only
        // then can the end of the test show that archiving clears the mark.
        camera->changeStatusTableAblageToDirty(true);
        const QStringList archivesBefore = filesIn(AppPaths::Folder::Ablagen);

        DialogAnswerer dialogs;
        QString offered;
        QString clientShown;
        // Runs while onArchiveAblageTriggered is waiting for the dialog. What it sees goes into
        // variables captured by reference and is compared after the call, when the dialog is
        // closed.
        dialogs.answer([&](QDialog *dialog) {
            auto *edit = dialog->findChild<QLineEdit *>();
            offered = edit->text();
            edit->setText(name);
            dialog->findChild<QCheckBox *>()->setChecked(intoClientFolder);
            clientShown = dialog->findChild<QComboBox *>()->currentText();
            DialogAnswerer::clickButtonIn(dialog, QStringLiteral("OK"));
        });
        ScriptedPrompts prompts;
        if (!message.isEmpty())
            prompts.expectMessage(message);
        MessageLog log;
        camera->onArchiveAblageTriggered();
        QCOMPARE(dialogs.shownTitles(), QStringList{QStringLiteral("Ablage archivieren")});
        // The clock is not fixed in this test, so only the ending of the suggested name can be
        // compared.
        QVERIFY(offered.endsWith(QLatin1String("___Ablage_QiVO_Muster, Erika")));
        QCOMPARE(clientShown, QStringLiteral("Muster_Erika"));

        const QString base = name.trimmed();
        const QString archive = AppPaths::folder(AppPaths::Folder::Ablagen) + '/' + base + QStringLiteral(".json");
        const QString copy = AppPaths::folder(AppPaths::Folder::Clients) + QStringLiteral("/Muster_Erika/") + base
                             + QStringLiteral(".json");
        if (!written) {
            // Compared with the list taken before, so that a file under whatever other name would
            // be noticed too.
            QCOMPARE(filesIn(AppPaths::Folder::Ablagen), archivesBefore);
            // This is where the name "../x" would have put the file, one level above the archives.
            QVERIFY(!QFile::exists(TestHome::dataFolder() + QStringLiteral("/x.json")));
            QVERIFY(camera->isCurrentAblageDirty());
            return;
        }
        QCOMPARE(textsOf(rowsOfFile(archive)), (QStringList{"Arnika", "Salbei"}));
        QCOMPARE(prompts.shown().size(), 1);
        QVERIFY(prompts.shown().first().text.contains(archive));
        // Checks both directions: the copy has to be there when the box was ticked and has to be
        // missing when it was not.
        QCOMPARE(QFile::exists(copy), intoClientFolder);
        if (intoClientFolder)
            QCOMPARE(bytesOf(copy), bytesOf(archive));
        // The archive counts as saving: the area is clean and its draft is on disk.
        QVERIFY(!camera->isCurrentAblageDirty());
        // Archiving also brings the draft up to date, so the client's next visit offers the same
        // rows as the archive.
        QCOMPARE(textsOf(rowsOfFile(draftOf(erika()))), (QStringList{"Arnika", "Salbei"}));
        QCOMPARE(camera->form()->treeWidget_loadSavedData->topLevelItemCount() > 0, true);
    }

    // The empty area is refused before a dialog opens, which is why the DialogAnswerer is set up
    // only after the first attempt.
    void archivingAnEmptyAreaOrCancelling()
    {
        const auto camera = constructMainWindow();
        chooseClient(camera.get(), erika());
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Nichts zu speichern!"));
        camera->onArchiveAblageTriggered();
        showRows(camera.get(), {row(QStringLiteral("Arnika"))});
        // Cancelling the archive question is no error: nothing is written and nothing is said.
        const int shownBefore = int(prompts.shown().size());
        DialogAnswerer dialogs;
        dialogs.clickButton(QStringLiteral("Abbrechen"));
        camera->onArchiveAblageTriggered();
        QCOMPARE(prompts.shown().size(), shownBefore);
        // Holds for both attempts together: neither the refused nor the cancelled one may leave an
        // archive.
        QVERIFY(filesIn(AppPaths::Folder::Ablagen).isEmpty());
    }

    // Both client choices of the archive dialogs start at the current client, wherever it
    // stands in the register, and the copy goes into that client's folder.
    void archivingOffersTheCurrentClient_data()
    {
        // The second row is the telling one: a choice that merely started at its first entry would
        // pass for Erika and fail for Bert.
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("first in the register") << 1 << QStringLiteral("Muster_Erika");
        QTest::newRow("second in the register") << 2 << QStringLiteral("Berg_Bert");
    }

    void archivingOffersTheCurrentClient()
    {
        QFETCH(int, nummer);
        QFETCH(QString, shown);
        const auto camera = constructMainWindow();
        chooseClient(camera.get(), nummer == 1 ? erika() : bert());
        showRows(camera.get(), {row(QStringLiteral("Arnika"))});

        QStringList offered;
        QList<QStringList> items;
        DialogAnswerer dialogs;
        // The same answer for both dialogs, one after the other.
        const auto answer = [&](QDialog *dialog) {
            auto *box = dialog->findChild<QComboBox *>();
            items.append(QStringList());
            // Collects all entries, so that their number and order are compared as well as the one
            // selected.
            for (int i = 0; i < box->count(); ++i)
                items.last() << box->itemText(i);
            offered << box->currentText();
            // Only the archive dialog has a field for the name. The second dialog gets its name
            // from the call below.
            if (auto *edit = dialog->findChild<QLineEdit *>())
                edit->setText(QStringLiteral("Sitzung"));
            // The lambda serves two dialogs whose confirming buttons differ, and it tells them
            // apart by the window title.
            DialogAnswerer::clickButtonIn(dialog, dialog->windowTitle() == QStringLiteral("Speichern")
                                                      ? QStringLiteral("Ja")
                                                      : QStringLiteral("OK"));
        };
        // An answer is used for one dialog, so the same lambda is queued twice.
        dialogs.answer(answer).answer(answer);
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Datei erfolgreich gespeichert!"));
        camera->onArchiveAblageTriggered();
        // Opens the second dialog directly. The small object only serves as content, and the name
        // "Kopie" becomes the file name checked at the end.
        camera->saveJsonDocumentInClient(QStringLiteral("Kopie"), QJsonDocument(QJsonObject{{"a", 1}}));
        QCOMPARE(dialogs.shownTitles(), (QStringList{QStringLiteral("Ablage archivieren"), QStringLiteral("Speichern")}));
        // The register as the dialogs list it, with the anonymous scan client the program adds.
        const QStringList clients{QStringLiteral("Muster_Erika"), QStringLiteral("Berg_Bert"), QStringLiteral("Anonym_Scan")};
        QCOMPARE(items, (QList<QStringList>{clients, clients}));
        QCOMPARE(offered, (QStringList{shown, shown}));
        // The text shown in the box is also the name of the client's folder, so the files have to
        // lie under the client that was offered.
        const QString folder = AppPaths::folder(AppPaths::Folder::Clients) + QLatin1Char('/') + shown;
        QVERIFY(QFile::exists(folder + QStringLiteral("/Sitzung.json")));
        QVERIFY(QFile::exists(folder + QStringLiteral("/Kopie.json")));
    }

    // Ticked results go in at the end, as often as they are taken.
    void resultRowsTakenTwice()
    {
        const auto camera = constructMainWindow();
        Ui_Camera *form = camera->form();
        chooseClient(camera.get(), erika());
        // The results are held in a global list and not in the window. The test fills it and has
        // the table built from it.
        GlobalValues::currentResultList() = {row(QStringLiteral("R1")), row(QStringLiteral("R2")), row(QStringLiteral("R3"))};
        camera->createTableWidgetResult();
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Bitte wählen Sie die Resultate für die weitere Verwendung aus."));
        // Nothing is ticked yet. The click may only bring the message; a row taken over here would
        // show up as a seventh in the comparison below.
        form->toolButton_takeoverToClipboard->click();
        for (int round = 0; round < 2; ++round) {
            // The boxes have to be ticked anew in the second round, since the take-over clears
            // them. If they stayed ticked, an unnoticed second click could take the same rows
            // again.
            for (int r = 0; r < 3; ++r)
                rowBox(form->tableWidgetResult, r)->setChecked(true);
            form->toolButton_takeoverToClipboard->click();
            for (int r = 0; r < 3; ++r)
                QVERIFY(!rowBox(form->tableWidgetResult, r)->isChecked());
        }
        // Three rows in two rounds, in order: repeated entries are kept and not merged.
        const QStringList expected{"R1", "R2", "R3", "R1", "R2", "R3"};
        QCOMPARE(textsOf(camera->ablage().ablageList), expected);
        QCOMPARE(form->tableWidgetAblage->rowCount(), 6);
        // The transparent check boxes of the rows and of the filing table's header still show.
        QVERIFY(drawsSomething(rowBox(form->tableWidgetResult, 0)));
        QVERIFY(drawsSomething(rowBox(form->tableWidgetAblage, 0)));
        auto *header = form->tableWidgetAblage->findChild<QCheckBox *>(QStringLiteral("headerCheckbox_tableWidgetAblage_0"));
        // The header box is not part of any row, so it is found by its object name and may be
        // missing independently of the rows.
        QVERIFY(header);
        QVERIFY(drawsSomething(header));
        QCOMPARE(form->stackedWidget_main->currentWidget(), form->page_08_Ablage);
        QCOMPARE(camera->ablageBadge()->text(), QStringLiteral("6"));
        // The draft was written at once.
        QCOMPARE(textsOf(rowsOfFile(draftOf(erika()))), expected);
    }

    // The content tables: database entries arrive with intensity 100, saved rows with the
    // values chosen; rows without a name are skipped.
    void valuesFromTheContentTables()
    {
        const auto camera = constructMainWindow();
        Ui_Camera *form = camera->form();
        chooseClient(camera.get(), erika());

        QJsonObject rows;
        // This row fills the fields that the dialog can pass on or hold back. The blanks around "
        // Knie " are there to be removed on the way.
        QJsonObject full{{"text", "Arnika"},       {"intensity", 70},          {"sendeText", "S"},
                         {"beschreibung", "B"},     {"datenbankName", "Arznei"}, {"potenz", "D6"},
                         {"fokus", " Knie "},       {"ebenenProzente", QJsonArray{50, 50}},
                         {"singleEbenenList", QJsonArray{QJsonObject{{"A", "#f00"}}, QJsonObject{{"B", "#0f0"}}}},
                         {"picture", QString::fromLatin1(ProFixture::encoded(ProFixture::filledImage(20, 20, Qt::red), "PNG").toBase64())}};
        rows.insert(QStringLiteral("zeile00000"), full);
        // A row without a text is listed in the table but may not reach the filing area. It is
        // only counted in the log.
        rows.insert(QStringLiteral("zeile00001"), QJsonObject{{"text", ""}});
        camera->jsonToTableWidgetLoadSavedData(QStringLiteral("destination"), QJsonObject{{"destination", rows}});
        QCOMPARE(form->tableWidget_loadSavedData->rowCount(), 2);
        // Ticks the rows all at once, the nameless one included, so that skipping it is really put
        // to the test.
        form->checkBox_massenwahlDataFromStorage->setChecked(true);

        // Only "Bild".
        DialogAnswerer dialogs;
        // Leaves only "Bild" ticked. The name of the row has no say in this choice: it comes along
        // in any case.
        dialogs.answer([](QDialog *dialog) {
            for (QCheckBox *box : dialog->findChildren<QCheckBox *>())
                box->setChecked(box->text() == QLatin1String("Bild"));
            DialogAnswerer::clickButtonIn(dialog, QStringLiteral("OK"));
        });
        MessageLog log;
        form->pushButton_transferValuesFromSavedDataAblage->click();
        QCOMPARE(dialogs.shownTitles(), QStringList{QStringLiteral("Wähle Werte für Transfer")});
        QCOMPARE(camera->ablage().ablageList.size(), 1);
        const DatenbankForm picked = camera->ablage().ablageList.first();
        QCOMPARE(picked.text, QStringLiteral("Arnika"));
        QCOMPARE(picked.picture.size(), QSize(20, 20));
        // A value that was not chosen arrives empty, and the intensity then as 0, not as the 70 of
        // the stored row.
        QCOMPARE(picked.intensity, 0);
        QVERIFY(picked.sendeText.isEmpty() && picked.beschreibung.isEmpty() && picked.datenbankName.isEmpty()
                && picked.potenz.isEmpty() && picked.fokus.isEmpty() && picked.ebenenProzente.isEmpty());
        // The diagrams and levels may not be marked for printing when their data was left behind.
        // Further down, with the data chosen, the mark for the circle diagram is set.
        QVERIFY(!picked.isKreisDiagrammForPrint && !picked.isBalkenDiagrammForPrint && !picked.isEbenenForPrint
                && !picked.isLegendeForPrint);
        QCOMPARE(log.count(QStringLiteral("rowsWithoutDatenbankEintrag =")), 1);
        // The take-over clears the choice, so it has to be ticked again before each of the next
        // rounds.
        QVERIFY(!form->checkBox_massenwahlDataFromStorage->isChecked());
        QCOMPARE(form->tabWidgetAblage->currentIndex(), 0);
        QVERIFY(camera->ablageDraftTimer()->isActive());

        // Every value.
        form->checkBox_massenwahlDataFromStorage->setChecked(true);
        // Confirmed without touching a box, and still every value comes over. The boxes start
        // ticked each time, and the narrow choice of the first dialog is not remembered.
        dialogs.clickButton(QStringLiteral("OK"));
        form->pushButton_transferValuesFromSavedDataAblage->click();
        const DatenbankForm all = camera->ablage().ablageList.last();
        QCOMPARE(all.intensity, 70);
        QCOMPARE(all.fokus, QStringLiteral("Knie"));
        QCOMPARE(all.potenz, QStringLiteral("D6"));
        QCOMPARE(all.ebenenProzente, (QList<quint32>{50, 50}));
        QVERIFY(all.isKreisDiagrammForPrint);

        // Every box unticked: nothing at all.
        dialogs.answer([](QDialog *dialog) {
            for (QCheckBox *box : dialog->findChildren<QCheckBox *>())
                box->setChecked(false);
            DialogAnswerer::clickButtonIn(dialog, QStringLiteral("OK"));
        });
        form->checkBox_massenwahlDataFromStorage->setChecked(true);
        form->pushButton_transferValuesFromSavedDataAblage->click();
        // Still the two rows of the first two rounds: with no value chosen not even the name is
        // taken over.
        QCOMPARE(camera->ablage().ablageList.size(), 2);

        // The database table: intensity 100 whatever the entry had.
        const QString databases = AppPaths::ensureFolder(AppPaths::Folder::Databases);
        ProFixture::writeDatabase(databases + QStringLiteral("/Alpha.pro"), QStringLiteral("table1"),
                                  {{"Kamille", "eins", ""}, {"Salbei", "zwei", ""}});
        camera->rebuildAblageDatabaseTree();
        // The entry can lie at any depth below a folder, hence the recursive search. Exactly one
        // hit also makes sure that first() is the database just written.
        const QList<QTreeWidgetItem *> items = form->treeWidget_ablageWertVonDatenbank->findItems(
            QStringLiteral("Alpha.pro"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(items.size(), 1);
        camera->onItemClickedAblageValueFromDatabase(items.first(), 0);
        QCOMPARE(form->tableWidget_ablageWertVonDatenbankInhalt->rowCount(), 2);
        form->checkBox_massenwahlDataFromDatabase->setChecked(true);
        form->pushButton_transferValuesFromDatabaseToAblage->click();
        QCOMPARE(camera->ablage().ablageList.size(), 4);
        // Index 2 and 3 are the new rows, behind the two from the saved data.
        QCOMPARE(camera->ablage().ablageList.at(2).intensity, 100);
        QCOMPARE(camera->ablage().ablageList.at(3).intensity, 100);
        // A row from a database remembers the file it came from. rowsToPrint shows a use of this:
        // the full picture is fetched from there.
        QCOMPARE(camera->ablage().ablageList.at(2).datenbankPfad, databases + QStringLiteral("/Alpha.pro"));
        QVERIFY(!form->checkBox_massenwahlDataFromDatabase->isChecked());
    }

    // Rows of the image analysis and of the global search need a chosen client.
    void withoutAClientNothingIsTakenIn()
    {
        // No client is chosen in this new window. An area belongs to a client, so both ways in
        // have to turn the rows away instead of keeping them without an owner.
        const auto camera = constructMainWindow();
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Es ist kein Klient gewählt."));
        camera->onRequestAppendDatenbankFormsToAblage({row(QStringLiteral("Arnika"))});
        prompts.expectMessage(QStringLiteral("Es ist kein Klient gewählt."));
        camera->slotInCamera_uebernehmeResultateVonSearch({row(QStringLiteral("Arnika"))});
        QVERIFY(camera->ablage().ablageList.isEmpty());
        QCOMPARE(prompts.shown().first().title, QStringLiteral("Ablage"));
        QVERIFY(prompts.shown().first().text.contains(QStringLiteral("Dadurch wird eine Ablage geschaffen")));

        // With a client they arrive at the end, and the draft is written at once.
        chooseClient(camera.get(), erika());
        camera->onRequestAppendDatenbankFormsToAblage({row(QStringLiteral("Arnika")), row(QStringLiteral("Salbei"))});
        QCOMPARE(textsOf(rowsOfFile(draftOf(erika()))), (QStringList{"Arnika", "Salbei"}));
        QCOMPARE(camera->form()->stackedWidget_main->currentWidget(), camera->form()->page_08_Ablage);
    }

    // An aborted potency keeps the copy in the list, unsaved and unshown until the next
    // rebuild; a completed one shows it and saves the draft.
    void potency()
    {
        const auto camera = constructMainWindow();
        camera->setPotencyStepInterval(1);
        QTableWidget *table = camera->form()->tableWidgetAblage;
        chooseClient(camera.get(), erika());
        showRows(camera.get(), {row(QStringLiteral("Arnika"))});
        // Waits for the draft of showRows before the log is opened, so that this save cannot be
        // counted as one made by the potency.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(draftOf(erika())), kWait);

        MessageLog log;
        QTimer canceller;
        // The click below does not return while the progress dialog is open, so the abort has to
        // come from a timer that runs in the meantime. With an interval of 0 it tries again and
        // again until the dialog exists.
        connect(&canceller, &QTimer::timeout, this, [&camera] {
            if (auto *progress = camera->findChild<QProgressDialog *>(QStringLiteral("potencyProgress")))
                progress->cancel();
        });
        canceller.start(0);
        cellButton(table, 0, 15)->click();
        // Stopped before the second run, which has to go through to its end.
        canceller.stop();
        QCOMPARE(camera->ablage().ablageList.size(), 2);
        QVERIFY(camera->ablage().ablageList.at(1).text.startsWith(QLatin1String("Arnika ")));
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(log.count(QStringLiteral("Entwurf gespeichert:")), 0);

        cellButton(table, 0, 15)->click();
        // The original, the copy left by the abort and the completed copy. The table is built anew
        // now, so it catches up with the list and shows all three.
        QCOMPARE(camera->ablage().ablageList.size(), 3);
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(rowsOfFile(draftOf(erika())).size(), 3);
        // "Arnika " has seven characters, so mid(7) leaves just the potency that was added, and
        // that has to be one of the program's own.
        QVERIFY(GlobalValues::potencyList().contains(camera->ablage().ablageList.at(2).text.mid(7)));
    }

    // Cell edits, the delete button and sorting keep list, table and draft together.
    void editingTheTable()
    {
        const auto camera = constructMainWindow();
        QTableWidget *table = camera->form()->tableWidgetAblage;
        chooseClient(camera.get(), erika());
        DatenbankForm described = row(QStringLiteral("Beta"));
        // This text is treated as no description: column 12 shows it as empty, while the list
        // still holds it until the flush.
        described.beschreibung = QStringLiteral("DB_Beschreibung");
        described.intensity = 7;
        // The third row has only a blank as its text and therefore gets no widget in column 6. The
        // rows go in unmarked, so the area starts out clean.
        camera->ablage().ablageList = {row(QStringLiteral("Gamma")), described, row(QStringLiteral(" "))};
        camera->createTableWidgetAblage();
        QCOMPARE(table->columnCount(), 18);
        QVERIFY(table->item(1, 12)->text().isEmpty());
        QCOMPARE(table->item(1, 7)->text(), QStringLiteral("7"));
        QVERIFY(!table->cellWidget(2, 6));
        QVERIFY(table->cellWidget(1, 6));

        // A flush takes the shown (empty) description and marks the area unsaved.
        QVERIFY(!camera->isCurrentAblageDirty());
        // Copies what the table shows back into the list. Since the cell shows nothing, the stored
        // text is replaced and the area has changed.
        camera->flushCurrentAblageEditorsToModel();
        QVERIFY(camera->ablage().ablageList.at(1).beschreibung.isEmpty());
        QVERIFY(camera->isCurrentAblageDirty());

        // A screen reader reads each row's text in the "Ergebnis" cell, under the editor that
        // shows it (the offscreen platform runs no accessibility bridge: the table is read anew).
        const auto readText = [table](int row) {
            // Qt keeps the interface of a widget once it has been asked for. Deleting it makes the
            // next query build a new one, so an edited text is not answered from an old state.
            if (QAccessibleInterface *old = QAccessible::queryAccessibleInterface(table))
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
            QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(table);
            QAccessibleInterface *cell = reader && reader->tableInterface() ? reader->tableInterface()->cellAt(row, 5)
                                                                            : nullptr;
            // A missing cell gives a text that no row has, so the comparison fails with a readable
            // value instead of a crash on a null pointer.
            return cell ? cell->text(QAccessible::Name) : QStringLiteral("<keine Zelle>");
        };
        QCOMPARE(readText(0), QStringLiteral("Gamma"));
        QCOMPARE(readText(1), QStringLiteral("Beta"));

        // An edited text is stored when its editor loses the focus, and read so.
        auto *edit = table->cellWidget(0, 5)->findChild<CustomTextEdit *>();
        edit->setPlainText(QStringLiteral("Gamma neu"));
        // Setting the text does not reach the list by itself. The program takes it over on this
        // signal, which is emitted by hand because the editor never had the focus here.
        emit edit->focusLost();
        QCOMPARE(camera->ablage().ablageList.at(0).text, QStringLiteral("Gamma neu"));
        QCOMPARE(readText(0), QStringLiteral("Gamma neu"));
        QVERIFY(camera->ablageDraftTimer()->isActive());

        // The intensity by number input.
        {
            ScriptedPrompts prompts;
            // A negative intensity is a valid input and has to arrive with its sign.
            prompts.expectInput(-40, true, QStringLiteral("Intensität:"));
            emit table->cellClicked(1, 7);
        }
        QCOMPARE(camera->ablage().ablageList.at(1).intensity, -40);

        // Sorting by text: ascending, then descending.
        emit table->horizontalHeader()->sectionClicked(5);
        QCOMPARE(textsOf(camera->ablage().ablageList), (QStringList{" ", "Beta", "Gamma neu"}));
        // A second click on the same header turns the order round. The list itself is sorted and
        // not only the view, so the rows below act on the new order.
        emit table->horizontalHeader()->sectionClicked(5);
        QCOMPARE(textsOf(camera->ablage().ablageList), (QStringList{"Gamma neu", "Beta", " "}));

        // The first of three deleted: the others are renumbered and the draft is written at once.
        camera->ablageDraftTimer()->stop();
        // After the descending sort the first row is "Gamma neu", so that one goes and "Beta"
        // moves up.
        cellButton(table, 0, 17)->click();
        // The timer was stopped before the click and has to be idle still: deleting stores the
        // draft directly and leaves nothing to the delay.
        QVERIFY(!camera->ablageDraftTimer()->isActive());
        QCOMPARE(table->rowCount(), 2);
        // The editor and the buttons carry their row number as a property. If the numbers were not
        // adjusted after a deletion, the next click would act on the entry below the one meant.
        for (int r = 0; r < 2; ++r) {
            QCOMPARE(table->cellWidget(r, 5)->findChild<CustomTextEdit *>()->property("index").toInt(), r);
            QCOMPARE(cellButton(table, r, 4)->property("rowIndex").toInt(), r);
            QCOMPARE(cellButton(table, r, 15)->property("resultListIndex").toInt(), r);
        }
        QCOMPARE(textsOf(rowsOfFile(draftOf(erika()))), (QStringList{"Beta", " "}));
        QCOMPARE(camera->ablageBadge()->text(), QStringLiteral("2"));
    }

    // A long filing area builds the rows in view only. Rows scrolled into view show their own
    // texts and pictures, their buttons act on their own row, and rows never built are ticked
    // by the header box all the same.
    void rowsAreBuiltWhenTheyComeIntoView()
    {
        const auto camera = constructMainWindow();
        camera->setPotencyStepInterval(1);
        Ui_Camera *form = camera->form();
        QTableWidget *table = form->tableWidgetAblage;
        chooseClient(camera.get(), erika());
        // The colours repeat every three rows, so a picture that ends up one or two rows away from
        // its own is noticed.
        const QColor colours[] = {Qt::red, Qt::darkGreen, Qt::blue};
        QList<DatenbankForm> rows;
        for (int i = 0; i < 200; ++i) {
            DatenbankForm entry = row(QStringLiteral("Mittel %1").arg(i));
            entry.datenbankName = QStringLiteral("Datenbank %1").arg(i);
            entry.picture = QPixmap::fromImage(ProFixture::filledImage(24, 24, colours[i % 3]));
            rows << entry;
        }
        // The page is opened before the rows go in, so the table is on show while it is filled.
        // aLongHandOverShowsItsRowsAtTheFirstPaint covers the opposite order.
        form->toolButton_Ablage->click();
        showRows(camera.get(), rows);
        QVERIFY(table->isVisible());

        // Each built row shows the entry of its place in the list, and its buttons name it.
        const auto verifyRowsInView = [&] {
            const QList<DatenbankForm> &list = camera->ablage().ablageList;
            for (int r : rowsInView(table)) {
                // Compares with the list as it is at the call, not with the rows made above, so
                // the check still holds after deleting and copying.
                const DatenbankForm &entry = list.at(r);
                QCOMPARE(table->cellWidget(r, 5)->findChild<CustomTextEdit *>()->toPlainText(), entry.text);
                QCOMPARE(table->cellWidget(r, 5)->findChild<CustomTextEdit *>()->property("index").toInt(), r);
                QCOMPARE(table->item(r, 11)->text(), entry.datenbankName);
                const QPixmap picture = cellButton(table, r, 4)->findChild<QLabel *>()->pixmap();
                // Takes the pixel in the middle, away from any edge. "Mittel " has seven
                // characters, so mid(7) gives the number the entry was made with; its colour
                // follows from that number even after the row has moved: "Mittel 2" stays blue.
                QCOMPARE(picture.toImage().pixelColor(picture.width() / 2, picture.height() / 2),
                         colours[entry.text.mid(7).toInt() % 3]);
                QCOMPARE(cellButton(table, r, 4)->property("rowIndex").toInt(), r);
                QCOMPARE(cellButton(table, r, 15)->property("resultListIndex").toInt(), r);
                QCOMPARE(cellButton(table, r, 15)->property("datenbankEintrag").toString(), entry.text);
            }
        };
        QTRY_VERIFY_WITH_TIMEOUT(rowsInViewAreBuilt(table), kWait);
        // Filling the table leaves the view at its end, on row 199. That is why row 0 has no
        // widgets at this point.
        QCOMPARE(rowsInView(table).last(), 199);
        QVERIFY2(!table->cellWidget(0, 0), "rows out of view wait for their widgets");
        verifyRowsInView();
        // Scrolling only moves the view. The widgets come afterwards from the event loop, hence
        // the wait before the rows are looked at.
        table->scrollToTop();
        QTRY_VERIFY_WITH_TIMEOUT(rowsInViewAreBuilt(table), kWait);
        QCOMPARE(rowsInView(table).first(), 0);
        verifyRowsInView();

        // The delete button of the second row removes its entry; the rows below move up.
        cellButton(table, 1, 17)->click();
        QCOMPARE(camera->ablage().ablageList.size(), 199);
        // "Mittel 1" is gone and its follower has taken the second place.
        QCOMPARE(camera->ablage().ablageList.at(1).text, QStringLiteral("Mittel 2"));
        QTRY_VERIFY_WITH_TIMEOUT(rowsInViewAreBuilt(table), kWait);
        verifyRowsInView();
        // The potency button of the third row copies its entry to the end.
        cellButton(table, 2, 15)->click();
        QCOMPARE(camera->ablage().ablageList.size(), 200);
        // The third row now holds "Mittel 3", because the deletion moved the rows up. A button
        // still tied to its old row would have copied another entry.
        QVERIFY(camera->ablage().ablageList.last().text.startsWith(QLatin1String("Mittel 3 ")));
        QTRY_VERIFY_WITH_TIMEOUT(rowsInViewAreBuilt(table), kWait);
        // The view follows the new copy to the end of the table.
        QCOMPARE(rowsInView(table).last(), 199);
        verifyRowsInView();

        // Ticking all rows reaches those without widgets: all go to the print area.
        QVERIFY(!table->cellWidget(0, 0));
        // Finds the header box by name and ticks it. Rows without widgets have no box to tick, so
        // their choice has to be kept apart from the boxes.
        table->findChild<QCheckBox *>(QStringLiteral("headerCheckbox_tableWidgetAblage_0"))->setChecked(true);
        form->toolButton_UebernahmeInDruck->click();
        // All 200 rows arrive, although only those that came into view have ever had a box.
        QCOMPARE(camera->printListEntries().size(), 200);
        QCOMPARE(camera->printListEntries().first().text, QStringLiteral("Mittel 0"));
        form->toolButton_Ablage->click();
        table->scrollToTop();
        QTRY_VERIFY_WITH_TIMEOUT(rowsInViewAreBuilt(table), kWait);
        // Row 0 had no box when it was ticked and handed over. Its new box has to come up empty,
        // so the choice must have been cleared for unbuilt rows as well.
        QVERIFY(!rowBox(table, 0)->isChecked());
    }

    // A long hand-over from the global search while another page shows: the filing page,
    // opened by the practitioner's next click, paints its last rows with their widgets at once.
    void aLongHandOverShowsItsRowsAtTheFirstPaint()
    {
        const auto camera = constructMainWindow();
        Ui_Camera *form = camera->form();
        QTableWidget *table = form->tableWidgetAblage;
        chooseClient(camera.get(), erika());
        // Leads away from the filing page, so that the table is hidden while the 700 rows arrive.
        form->toolButton_Welcome->click();
        QVERIFY(!table->isVisible());
        QList<DatenbankForm> rows;
        for (int i = 0; i < 700; ++i)
            rows << row(QStringLiteral("Treffer %1").arg(i));
        camera->slotInCamera_uebernehmeResultateVonSearch(rows);
        // The number of rows is right at once, whether or not the rows already have their widgets.
        QCOMPARE(table->rowCount(), 700);

        bool painted = false;
        bool builtAtFirstPaint = false;
        EventProbe probe(table->viewport(), QEvent::Paint, [&] {
            // exchange() sets the flag and gives back its old value, so only the first paint is
            // judged. A later one might find rows that were built too late.
            if (!std::exchange(painted, true))
                builtAtFirstPaint = rowsInViewAreBuilt(table);
        });
        // Clicks from within the event loop, so that opening the page, building the rows and
        // painting follow each other as they do for a user.
        QTimer::singleShot(0, form->toolButton_Ablage, &QToolButton::click);
        QTRY_VERIFY_WITH_TIMEOUT(painted, kWait);
        // Building the rows after the first paint would show the practitioner an empty table for a
        // moment.
        QVERIFY(builtAtFirstPaint);
        QCOMPARE(rowsInView(table).last(), 699);
        QCOMPARE(table->cellWidget(699, 5)->findChild<CustomTextEdit *>()->toPlainText(), QStringLiteral("Treffer 699"));
    }

    // The picture popup: a file replaces a row's picture; a camera picture goes to the row whose
    // button asked for it, and one that arrives after that button is gone is dropped.
    void pictureOfARow()
    {
        // Installed before the window is built, with a single device that is also the platform's
        // default, so the program has nothing to choose between.
        FakeCameraInstall fake([](FakeCameraSession *session) {
            session->inputs = {FakeCameraSession::device("cam-a", QStringLiteral("Kamera A"))};
            session->platformDefault = session->inputs.first();
        });
        const auto camera = constructMainWindow();
        QTableWidget *table = camera->form()->tableWidgetAblage;
        chooseClient(camera.get(), erika());
        DatenbankForm sourced = row(QStringLiteral("Salbei"));
        // The row is linked to an entry of a database file that does not exist. The link must be
        // given up when the picture is replaced, which is checked below.
        sourced.sourceRowId = 4;
        sourced.datenbankPfad = TestHome::root() + QStringLiteral("/fehlt.pro");
        showRows(camera.get(), {row(QStringLiteral("Arnika")), sourced});
        const QString file = TestHome::root() + QStringLiteral("/Breit.png");
        QVERIFY(ProFixture::filledImage(1000, 500, Qt::darkGreen).save(file));

        DialogAnswerer dialogs;
        ScriptedPrompts prompts;
        prompts.expectFile(file, QStringLiteral("Bild öffnen"));
        // The popup stays open after a picture was loaded, so it has to be closed here, or the
        // click on the cell would not return.
        dialogs.answer([](QDialog *popup) {
            QVERIFY(DialogAnswerer::clickButtonIn(popup, QStringLiteral("Anderes Bild laden")));
            popup->reject();
        });
        cellButton(table, 1, 4)->click();
        // The picture of 1000 × 500 is reduced to fit into 800 × 800 with its proportions kept,
        // which gives 800 × 400.
        QCOMPARE(camera->ablage().ablageList.at(1).picture.size(), QSize(800, 400));
        // -1 means that the row is no longer linked to its entry. A linked row can have its
        // picture fetched from the database, as rowsToPrint shows, and the old picture would then
        // return.
        QCOMPARE(camera->ablage().ablageList.at(1).sourceRowId, -1);
        QVERIFY(camera->ablageDraftTimer()->isActive());

        dialogs.answer([](QDialog *popup) {
            QVERIFY(DialogAnswerer::clickButtonIn(popup, QStringLiteral("Bild mit Kamera machen")));
        });
        cellButton(table, 0, 4)->click();
        // The button that asked is remembered until the picture arrives, because the popup is gone
        // by then and the camera does not know the row.
        QVERIFY(camera->ablagePictureTargetButton());
        QVERIFY(camera->extraKameraWindow());
        // Asks for the picture; the fake camera hands it over only with the next line, so request
        // and arrival are two separate steps here.
        camera->extraKameraWindow()->photoButton->click();
        fake.session()->deliverCaptures();
        // boundedTo() takes the smaller value for each side, so a picture that already fits into
        // 800 × 800 is expected in its own size.
        QCOMPARE(camera->ablage().ablageList.at(0).picture.size(), fake.session()->still.size().boundedTo(QSize(800, 800)));

        // The table was rebuilt with the picture: the button that asked is gone.
        QTRY_VERIFY_WITH_TIMEOUT(!camera->ablagePictureTargetButton(), kWait);
        MessageLog log;
        // Plays a picture that comes late. Without a target button it may only be logged, since
        // guessing a row would overwrite someone's picture.
        camera->processFotoFromCameraForAblage(ProFixture::filledImage(30, 30, Qt::yellow), QStringLiteral("ablageTableCamera"));
        QCOMPARE(log.count(QStringLiteral("processFotoFromCameraForAblage: kein Ziel-Button (Ablage-Zelle)")), 1);
        QVERIFY(camera->ablage().ablageList.at(0).picture.size() != QSize(30, 30));
    }

    // Ticked rows go to the send editor with their snapshots; a sending made of them brings
    // the rows back whole.
    void handOverToTheSendArea()
    {
        const auto camera = constructMainWindow();
        Ui_Camera *form = camera->form();
        Senden *senden = camera->sendenWidget();
        chooseClient(camera.get(), erika());
        QList<DatenbankForm> rows;
        // Gives each row values of its own, so fields swapped between two rows would be seen when
        // they come back. The second row has no Sendetext.
        for (int i = 1; i <= 5; ++i) {
            DatenbankForm form5 = row(QStringLiteral("Mittel %1").arg(i));
            form5.sendeText = i == 2 ? QString() : QStringLiteral("Sendetext %1").arg(i);
            form5.beschreibung = QStringLiteral("Beschreibung %1").arg(i);
            form5.intensity = 10 * i;
            form5.potenz = QStringLiteral("D%1").arg(i);
            form5.fokus = QStringLiteral("Fokus %1").arg(i);
            form5.ebenenProzente = {60, 40};
            form5.ebenenSystem.name = QStringLiteral("Zwei");
            form5.ebenenSystem.ebenen = {{QStringLiteral("A"), QStringLiteral("#f00")}, {QStringLiteral("B"), QStringLiteral("#0f0")}};
            form5.rate = QStringLiteral("12345");
            // Switched off although there is a rate. A mark that was worked out from the data on
            // the way back, instead of being stored, would come back switched on.
            form5.isRateForPrint = false;
            rows << form5;
        }
        // Index 3 is "Mittel 4", one of the two rows that are handed over, so a picture makes the
        // whole trip as well.
        rows[3].picture = QPixmap::fromImage(ProFixture::filledImage(24, 24, Qt::blue));
        showRows(camera.get(), rows);

        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Bitte wählen Sie die Resultate aus, die gesendet werden sollen."));
        // Nothing is ticked yet, so the click may only bring the message; the dialog is not
        // opened.
        form->toolButton_UebernahmeInSendebereich->click();

        rowBox(form->tableWidgetAblage, 1)->setChecked(true);
        rowBox(form->tableWidgetAblage, 3)->setChecked(true);
        DialogAnswerer dialogs;
        QString archiveName;
        // One answer plays both attempts. The blank name leaves the dialog open, so the same
        // lambda can put the suggested name back and confirm again.
        dialogs.answer([&](QDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Daten in Ablage"));
            auto *edit = dialog->findChild<QLineEdit *>();
            // A blank name is refused while the archive is wanted.
            archiveName = edit->text();
            edit->setText(QStringLiteral("  "));
            DialogAnswerer::clickButtonIn(dialog, QStringLiteral("Übernehmen"));
            QVERIFY(dialog->isVisible());
            edit->setText(archiveName);
            DialogAnswerer::clickButtonIn(dialog, QStringLiteral("Übernehmen"));
        });
        // Set up after the dialog's answer but used within it: the message appears while the
        // dialog is open, and both happen inside the click below.
        prompts.expectMessage(QStringLiteral("Bitte geben Sie einen Namen für die Speicherung ein."));
        form->toolButton_UebernahmeInSendebereich->click();
        QCOMPARE(prompts.pending(), 0);

        // The send editor: the two rows, then the directive row in the target table.
        const QList<ZeilenForm> destination = senden->readUniversalTable(QStringLiteral("destination"));
        QCOMPARE(destination.size(), 2);
        // Name and Sendetext are joined by a line break and a blank. Without a Sendetext the joint
        // still stays, as "\n ".
        QCOMPARE(destination.at(0).text, QStringLiteral("Mittel 2\n "));
        QCOMPARE(destination.at(1).text, QStringLiteral("Mittel 4\n Sendetext 4"));
        const QList<ZeilenForm> target = senden->readUniversalTable(QStringLiteral("target"));
        QCOMPARE(target.size(), 1);
        QCOMPARE(target.first().text, CameraSettings::defaultDirective());
        QCOMPARE(form->stackedWidget_main->currentWidget(), form->page_01_senden);
        // The filing area keeps its rows, unticked; the archive holds all five.
        QCOMPARE(camera->ablage().ablageList.size(), 5);
        QVERIFY(!rowBox(form->tableWidgetAblage, 1)->isChecked() && !rowBox(form->tableWidgetAblage, 3)->isChecked());
        const QString archive = AppPaths::folder(AppPaths::Folder::Ablagen) + '/' + archiveName + QStringLiteral(".json");
        // The archive covers the whole area, all five rows, while only the two ticked ones went to
        // the send editor.
        QCOMPARE(rowsOfFile(archive).size(), 5);
        QCOMPARE(textsOf(rowsOfFile(AppPaths::folder(AppPaths::Folder::Clients) + QStringLiteral("/Muster_Erika/")
                                    + archiveName + QStringLiteral(".json"))),
                 textsOf(rows));

        // A sending file of the editor's rows, opened whole into the filing area.
        const QString sending = TestHome::root() + QStringLiteral("/Sendung.json");
        // Saves what the send editor holds now, so the file carries the snapshots that came with
        // the rows.
        ProFixture::writeBytes(sending, QJsonDocument(senden->saveLocalProjectJson()).toJson());
        camera->slotAppendSendungAnAktuelleAblage(sending);
        // Five rows were kept and two come back, behind the others.
        QCOMPARE(camera->ablage().ablageList.size(), 7);
        for (const int i : {1, 3}) {
            // The row from index 1 comes back at index 5, the one from index 3 at index 6.
            const DatenbankForm &back = camera->ablage().ablageList.at(i == 1 ? 5 : 6);
            // Compares the snapshots of both rows, so each field a snapshot holds has to survive
            // the trip. The text is the original name again, without the joined Sendetext.
            QCOMPARE(AblageTransferSnapshot::create(back), AblageTransferSnapshot::create(rows.at(i)));
        }
        QVERIFY(!camera->ablage().ablageList.at(6).picture.isNull());
        QCOMPARE(form->stackedWidget_main->currentWidget(), form->page_08_Ablage);
        // As the send editor stored them.
        camera->slotAppendSendungsinhaltAnAktuelleAblage(sending);
        // The two rows are added once more, at index 7 and 8, now as the send editor shows them:
        // the text is the joined one, and a field such as the potency, known only from the
        // snapshot, stays empty.
        QCOMPARE(camera->ablage().ablageList.at(8).text, QStringLiteral("Mittel 4\n Sendetext 4"));
        QVERIFY(camera->ablage().ablageList.at(8).potenz.isEmpty());
    }

    // Ticked rows go to the print list as they are, with their full pictures; the filing area
    // keeps them.
    void rowsToPrint()
    {
        const QString pro = TestHome::root() + QStringLiteral("/Arznei.pro");
        ProFixture::writeDatabase(pro, QStringLiteral("eintraege"), {{"Arnika", "", ""}, {"Salbei", "", ""}});
        {
            // The block closes this connection before the program opens the same file.
            ProFixture::Db db(pro);
            QVERIFY(db.exec(QStringLiteral("UPDATE eintraege SET bilder = ? WHERE ID = 3"),
                            {ProFixture::encoded(ProFixture::filledImage(200, 100, Qt::red), "PNG")}));
        }
        const auto camera = constructMainWindow();
        Ui_Camera *form = camera->form();
        chooseClient(camera.get(), erika());
        DatenbankForm salbei = row(QStringLiteral("Salbei"));
        salbei.datenbankPfad = pro;
        // Names the entry that was just given the large picture. Together with the path it is all
        // the print list has for finding it.
        salbei.sourceRowId = 3;
        // The row itself carries only a small picture of 48 × 24 with the same proportions. The
        // size found in the print list tells which of the two was taken.
        salbei.picture = QPixmap::fromImage(ProFixture::filledImage(48, 24, Qt::red));
        showRows(camera.get(), {row(QStringLiteral("Arnika")), salbei});
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Bitte wählen Sie die Resultate aus, die gedruckt werden sollen."));
        form->toolButton_UebernahmeInDruck->click();
        rowBox(form->tableWidgetAblage, 1)->setChecked(true);
        form->toolButton_UebernahmeInDruck->click();
        QCOMPARE(textsOf(camera->printListEntries()), QStringList{QStringLiteral("Salbei")});
        // 200 × 100 is the size stored in the database, not the one in the row.
        QCOMPARE(camera->printListEntries().first().picture.size(), QSize(200, 100));
        QVERIFY(!rowBox(form->tableWidgetAblage, 1)->isChecked());
        QCOMPARE(camera->ablage().ablageList.size(), 2);
        // Printing is a tab on the tools page, so both the tab and the page around it have to be
        // in front.
        QCOMPARE(form->tabWidget_Werkzeuge->currentWidget(), form->tab_10_druck);
        QCOMPARE(form->stackedWidget_main->currentWidget(), form->page_07_Werkzeuge);
    }

    // "Ablage leeren" without archive and without the directive: the area and its draft are
    // empty afterwards.
    void handOverClearingTheArea()
    {
        const auto camera = constructMainWindow();
        Ui_Camera *form = camera->form();
        chooseClient(camera.get(), erika());
        // Sets a directive that may not be handed on. In handOverToTheSendArea the default one
        // fills a row of the target table; here that table has to stay empty.
        camera->processRadionikText(QStringLiteral("Meine Direktive"), false);
        showRows(camera.get(), {row(QStringLiteral("Arnika")), row(QStringLiteral("Salbei"))});
        // Makes sure that there is a draft to begin with. Otherwise its absence at the end would
        // prove nothing.
        QVERIFY(QFile::exists(draftOf(erika())));
        rowBox(form->tableWidgetAblage, 0)->setChecked(true);
        DialogAnswerer dialogs;
        dialogs.answer([](QDialog *dialog) {
            dialog->findChild<QRadioButton *>(QStringLiteral("radioAblageClear"))->setChecked(true);
            for (QCheckBox *box : dialog->findChildren<QCheckBox *>()) {
                // Finds the box by its text and leaves the others as they are.
                if (box->text() == QLatin1String("Ablage speichern?"))
                    box->setChecked(false);
            }
            // An empty name is accepted here because no archive is wanted. With the archive on,
            // handOverToTheSendArea shows that the dialog refuses it.
            dialog->findChild<QLineEdit *>()->clear();
            DialogAnswerer::clickButtonIn(dialog, QStringLiteral("Übernehmen"));
        });
        form->toolButton_UebernahmeInSendebereich->click();
        // Only the ticked row is handed over, but the clearing takes both: "Salbei" is in neither
        // place afterwards.
        QCOMPARE(camera->sendenWidget()->readUniversalTable(QStringLiteral("destination")).size(), 1);
        QVERIFY(camera->sendenWidget()->readUniversalTable(QStringLiteral("target")).isEmpty());
        QVERIFY(camera->ablage().ablageList.isEmpty());
        QCOMPARE(form->tableWidgetAblage->rowCount(), 0);
        QVERIFY(!camera->ablageBadge()->isVisible());
        QVERIFY(!QFile::exists(draftOf(erika())));
        // With the archive switched off nothing may be written there, although the rows are being
        // cleared.
        QVERIFY(filesIn(AppPaths::Folder::Ablagen).isEmpty());
    }

    // From a picture file to a sending: a client, an analysis, two results into the filing
    // area, on to the send area; a new main window finds them as the client's draft.
    void fromAnAnalysisToTheSendArea()
    {
        const QString databases = AppPaths::ensureFolder(AppPaths::Folder::Databases);
        ProFixture::writeDatabase(databases + QStringLiteral("/Alpha.pro"), QStringLiteral("table1"),
                                  {{"Arnika", "eins", ""}, {"Kamille", "zwei", ""}, {"Salbei", "drei", ""},
                                   {"Melisse", "vier", ""}, {"Thymian", "fünf", ""}, {"Minze", "sechs", ""}});
        const QString picture = TestHome::root() + QStringLiteral("/Aufnahme.png");
        // A picture with changing colours: red grows by 7 for each column and green by 5 for each
        // row, both modulo 256, with blue fixed at 90. The pixel at column 10 and row 4 is 70, 20,
        // 90.
        QImage image(64, 40, QImage::Format_RGB32);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 64; ++x)
                image.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, 90));
        QVERIFY(image.save(picture));

        FixedClock clock(QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53)));
        FakeCameraInstall fake;
        // Outlives the first window, so the second one can be compared with what was taken over in
        // the first.
        QStringList taken;
        {
            auto camera = constructMainWindow();
            Ui_Camera *form = camera->form();
            {
                // Choosing a client from the register asks for a confirmation. The block limits
                // this script to that one call.
                ScriptedPrompts confirmation;
                confirmation.expectMessageChoosing(QStringLiteral("wurde als aktueller Klient gewählt."), QStringLiteral("OK"));
                camera->klientWindow()->useClientByNumber(1);
            }
            const QList<QTreeWidgetItem *> items =
                form->treeWidget->findItems(QStringLiteral("Alpha.pro"), Qt::MatchExactly | Qt::MatchRecursive);
            QCOMPARE(items.size(), 1);
            items.first()->setCheckState(0, Qt::Checked);
            camera->resultRangeSliderWidget()->SetLowerValue(3);
            ScriptedPrompts prompts;
            prompts.expectFile(picture);
            form->pushButton_loadAnalysisPicture->click();
            form->toolButton_pictureAnalyze->click();
            form->takeImageButton->click();
            // The steps below tick the rows 0 and 1, so at least two results are needed.
            QVERIFY(form->tableWidgetResult->rowCount() >= 2);

            // Two results ticked and taken over; the sidebar's button shows them.
            for (const int r : {0, 1}) {
                rowBox(form->tableWidgetResult, r)->setChecked(true);
                // Which entries the analysis finds is not laid down in the test. Their texts are
                // noted here and compared at each later station.
                taken << GlobalValues::currentResultList().at(r).text;
            }
            form->toolButton_takeoverToClipboard->click();
            // Goes to another page first. The take-over already opens the filing page, so the
            // sidebar's button would otherwise have nothing to show.
            form->toolButton_Welcome->click();
            form->toolButton_Ablage->click();
            QCOMPARE(form->stackedWidget_main->currentWidget(), form->page_08_Ablage);
            QCOMPARE(form->tableWidgetAblage->rowCount(), 2);
            QVERIFY(camera->ablageBadge()->isVisible());
            QCOMPARE(camera->ablageBadge()->text(), QStringLiteral("2"));
            QVERIFY(form->toolButton_Ablage->rect().contains(camera->ablageBadge()->geometry()));

            // On to the send area, archive and client copy included.
            rowBox(form->tableWidgetAblage, 0)->setChecked(true);
            rowBox(form->tableWidgetAblage, 1)->setChecked(true);
            DialogAnswerer dialogs;
            // Confirms the dialog as it opens, with its suggested name and its boxes unchanged.
            dialogs.clickButton(QStringLiteral("Übernehmen"));
            form->toolButton_UebernahmeInSendebereich->click();
            QCOMPARE(form->stackedWidget_main->currentWidget(), form->page_01_senden);
            const QList<ZeilenForm> destination = camera->sendenWidget()->readUniversalTable(QStringLiteral("destination"));
            QCOMPARE(destination.size(), 2);
            const QJsonObject project = camera->sendenWidget()->saveLocalProjectJson();
            const QJsonObject rows =
                project.value(QStringLiteral("00001")).toObject().value(QStringLiteral("destination")).toObject();
            QCOMPARE(rows.size(), 2);
            int i = 0;
            // The keys of a QJsonObject come sorted, and the row numbers in them are padded with
            // zeros, as in zeile00000. Key order is therefore row order and can be matched with
            // the index i.
            for (const QString &key : rows.keys()) {
                QVERIFY(destination.at(i).text.startsWith(taken.at(i) + QStringLiteral("\n ")));
                // The snapshot travels inside the row of the sending. It holds the plain name,
                // while the row's own text has the joint "\n " behind it.
                const QJsonObject snapshot = rows.value(key).toObject().value(QStringLiteral("_qivoAblageOriginalV1")).toObject();
                QCOMPARE(snapshot.value(QStringLiteral("version")).toInt(), 1);
                QCOMPARE(snapshot.value(QStringLiteral("text")).toString(), taken.at(i));
                QCOMPARE(snapshot.value(QStringLiteral("datenbankPfad")).toString(), databases + QStringLiteral("/Alpha.pro"));
                ++i;
            }
            const QList<ZeilenForm> target = camera->sendenWidget()->readUniversalTable(QStringLiteral("target"));
            QCOMPARE(target.size(), 1);
            QCOMPARE(target.first().text, CameraSettings::defaultDirective());
        }

        // A new main window in the same home: the client's draft holds the rows.
        const auto again = constructMainWindow();
        ScriptedPrompts prompts;
        prompts.expectMessageChoosing(QStringLiteral("Für den neu gewählten Klienten Erika Muster besteht eine Sicherung"),
                                      QStringLiteral("Zeig mir die Daten"));
        again->klientWindow()->useClientByNumber(1);
        // The rows went to the send area, but the filing area kept them, so the client's draft
        // still holds both for the next window.
        QCOMPARE(textsOf(again->ablage().ablageList), taken);
        QCOMPARE(again->form()->tableWidgetAblage->rowCount(), 2);
    }
};

// Supplies main(). The include after it brings in the output of moc, which a class with Q_OBJECT
// inside a .cpp needs.
QIVO_TEST_MAIN(TestAblage)
#include "tst_ablage.moc"
