// The sending page as the practitioner reaches it from the main window: a stored sending in the
// chosen client's timeline opens in the editor, is saved again under a new name, and a stored
// sending shows up in the filing page's saved data and the client's timeline; the add menus,
// the device chooser, the send kinds and a camera picture for a picture cell.
#include "../capture/CameraFixture.h"
#include "../clients/KlientFixture.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "SendenFixture.h"
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "capture/ExternDevicesVorschau.h"
#include "capture/ExtraKamera.h"
#include "mainwindow/Camera.h"
#include "ui_ExternDevicesVorschau.h"
#include "widgets/ClickableLabel.h"
#include "sending/Senden.h"
#include "sending/SendungsTabellenObjekt.h"
#include "documents/TextEdit.h"
#include "widgets/ButtonGroupDeleteAndRate.h"
#include "FixedClock.h"
#include "sending/core/RateFromText.h"
#include "sending/core/SendungJson.h"
#include "mainwindow/CameraForm.h"
#include "ui_Senden.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

// Number and names match the register row the tests insert with insertRow(1, "Erika", "Muster")
// and the folder that clientFolder() gives, so all three have to change together. The address
// fields stay empty here; the composing test fills them in on its own copy.
KlientStruct erika()
{
    KlientStruct client;
    client.nummer = 1;
    client.vorname = QStringLiteral("Erika");
    client.nachname = QStringLiteral("Muster");
    return client;
}

// The folder is named surname first, Muster_Erika for the client of erika(). Files put here before
// the main window is built are the ones the tests later look up in her timeline.
QString clientFolder()
{
    return AppPaths::folder(AppPaths::Folder::Clients) + QStringLiteral("/Muster_Erika");
}

// Reads the rate shown in column 3 of each row, in row order. Every row must already have its cell
// widget with a line edit inside, as neither is checked for null.
QStringList rates(QTableWidget *table)
{
    QStringList out;
    for (int row = 0; row < table->rowCount(); ++row)
        out << table->cellWidget(row, 3)->findChild<QLineEdit *>()->text();
    return out;
}

// Works out the rates to expect from the texts alone: comments are cut away first, then the rate
// is calculated from the rest. "Ruhe ## nur abends" is thus expected to have the rate of its text
// without the comment, whatever rate the stored file carried.
QStringList ratesOf(const QStringList &rowTexts)
{
    QStringList out;
    for (const QString &text : rowTexts)
        out << RateFromText::calculateRateText(RateFromText::removeComments(text));
    return out;
}

// Goes through the program's own reader, rowsFromTableObject, instead of walking the JSON keys, so
// the texts come in the order in which the program itself would take the rows.
QStringList storedTexts(const QJsonObject &rows)
{
    QStringList out;
    for (const ZeilenForm &row : SendungJson::rowsFromTableObject(rows))
        out << row.text;
    return out;
}

// A file that can't be opened, or that holds no JSON object, gives an empty object. A missing file
// therefore shows up as a failed comparison in the caller and not as a crash.
QJsonObject readJson(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

// Finds the button in column 3 of the timeline entry with this file name. The result is null when
// there is no such entry or when its button hasn't appeared after the wait, so callers check it
// before use.
QPushButton *timelineButton(Klient *klient, const QString &fileName)
{
    QTableWidget *timeline = KlientFixture::timeline(*klient);
    const int row = KlientFixture::timelineRow(*klient, fileName);
    if (row < 0)
        return nullptr;
    // The hand-over buttons are made for the rows in view: the client page is shown.
    if (auto *camera = qobject_cast<Camera *>(klient->window())) {
        camera->show();
        camera->form()->toolButton_Klient_Mainmenu->click();
    }
    // The row has to be scrolled into view first, because its button is made only then. The wait
    // of up to 60 seconds ends as soon as the cell widget is there; its result isn't used, since
    // the cell is read again below and a null one is passed on.
    timeline->scrollToItem(timeline->item(row, 0));
    QTest::qWaitFor([&] { return timeline->cellWidget(row, 3) != nullptr; }, 60000);
    QWidget *cell = timeline->cellWidget(row, 3);
    return cell ? cell->findChild<QPushButton *>() : nullptr;
}

// Creates the folder when needed. A failed QVERIFY leaves only this helper: the test is marked as
// failed, but its caller goes on. The file is closed on return, so its content is complete before
// a main window built afterwards reads it.
void writeJsonFile(const QString &path, const QJsonObject &document)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(document).toJson());
}

// A stored sending with one destination row; written in order of creation.
QJsonObject storedSending(const QJsonObject &daten)
{
    // The first argument holds the destination rows, the second the target rows; each side gets a
    // single row under the key zeile00000.
    QJsonObject document = SendungJson::projectDocument(
        QJsonObject{{"zeile00000", QJsonObject{{"text", "Arnika"}, {"rate", "123"}}}},
        QJsonObject{{"zeile00000", QJsonObject{{"text", "Erika Muster"}, {"rate", "456"}}}});
    // The sending's own data sits at the top level of the document, beside the project with the
    // rows and not inside it.
    document.insert(QStringLiteral("sendeDaten"), daten);
    return document;
}

// The stored files carry their times as text with seconds, for example 12.03.2026 09:00:30. The
// seconds count: the immediate sending in the send list test starts on a half minute.
QString stamp(const QDateTime &time)
{
    return time.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

} // namespace

// Each test but the second prepares files on disk, then builds the main window and works through
// its buttons, tables and menus; the second lets the window itself produce the stored sending.
// What is written before constructMainWindow() is what the window finds at its start, so that
// order must be kept.
class TestSendingPage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function, which is why each one writes its own register
    // and stored files and none builds on what another left behind.
    void init() { TestHome::reset(); }

    // Takes one document through the whole circle: file in the client's folder, timeline button,
    // editor, saved file. The stored rates 1, 2 and 3 are never expected again; what counts, in
    // the editor and for the row read back from the file, are the rates calculated from the texts.
    void aStoredSendingFromTheTimelineIsSavedAgain()
    {
        QVERIFY(KlientFixture::makeRegister({KlientFixture::insertRow(1, QStringLiteral("Erika"), QStringLiteral("Muster"))}));
        QPixmap leaf(60, 30);
        leaf.fill(Qt::darkGreen);
        // The painter is a temporary that ends with this statement, so the picture is finished
        // before it is encoded in the next one.
        QPainter(&leaf).fillRect(0, 0, 30, 30, Qt::yellow);
        const QJsonObject destinationRows{
            {"zeile00000", QJsonObject{{"text", "Arnika"}, {"rate", "1"}, {"picture", SendungJson::pictureToBase64(leaf)}}},
            {"zeile00001", QJsonObject{{"text", "Ruhe ## nur abends"}, {"rate", "2"}}}};
        const QJsonObject targetRows{{"zeile00000", QJsonObject{{"text", "Frau\nErika Muster"}, {"rate", "3"}}}};
        QJsonObject document = SendungJson::projectDocument(destinationRows, targetRows);
        document.insert(QStringLiteral("sendeDaten"), QJsonObject{{"typ", "Sofort-Sendung"}, {"nameSendung", "alt"}});
        QVERIFY(QDir().mkpath(clientFolder()));
        const QString fileName = QStringLiteral("2025_03_14___09-00-00___QiVO_Send.json");
        {
            // The inner block closes the file, and so writes out its buffer, before the main
            // window is built and reads the folder.
            QFile file(clientFolder() + QLatin1Char('/') + fileName);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QJsonDocument(document).toJson());
        }

        const auto camera = constructMainWindow();
        chooseClient(camera.get(), erika());
        camera->klientWindow()->selectClientRowByNumber(1);
        QPushButton *send = timelineButton(camera->klientWindow(), fileName);
        QVERIFY(send);

        // The answer is lined up before the click, because the click itself brings up the question
        // and needs it answered to go on to the editor.
        ScriptedPrompts prompts;
        prompts.expectMessageChoosing(QStringLiteral("Was m\u00f6chten Sie"), QStringLiteral("\u00dcbernahme in Sendebereich"));
        send->click();
        Ui_Camera *main = camera->form();
        QCOMPARE(main->stackedWidget_main->currentWidget(), main->page_01_senden);
        Senden *senden = camera->sendenWidget();
        Ui_Senden *form = senden->form();
        QCOMPARE(form->tabWidget_Senden->currentWidget(), form->tab_editor);
        const QStringList destinationTexts{"Arnika", "Ruhe ## nur abends"};
        const QStringList targetTexts{"Frau\nErika Muster"};
        QCOMPARE(SendenFixture::texts(form->tableWidgetResult), destinationTexts);
        QCOMPARE(rates(form->tableWidgetResult), ratesOf(destinationTexts));
        QCOMPARE(SendenFixture::texts(form->tableWidget_target), targetTexts);
        QCOMPARE(rates(form->tableWidget_target), ratesOf(targetTexts));

        // Saving asks for a name first and reports success afterwards, and the prompts are lined
        // up in that order. The name typed here becomes the file name, t2.json.
        prompts.expectInput(QStringLiteral("t2"));
        prompts.expectMessage(QStringLiteral("Speichern erfolgreich!"));
        form->toolButton_saveDestinationTable->click();
        const QJsonObject saved = readJson(AppPaths::folder(AppPaths::Folder::DestinationTargetFiles) + QStringLiteral("/t2.json"));
        // The rows lie under the project key 00001, with one table object for each side;
        // sendeDaten is read from the top level further down.
        const QJsonObject project = saved.value("00001").toObject();
        QCOMPARE(storedTexts(project.value("destination").toObject()), destinationTexts);
        QCOMPARE(storedTexts(project.value("target").toObject()), targetTexts);
        // The text keeps its comment in the file, while the rate beside it is the one of the text
        // without the comment. The stored rate 2 has been replaced.
        QCOMPARE(project.value("destination").toObject().value("zeile00001").toObject().value("rate").toString(),
                 ratesOf(destinationTexts).at(1));
        // The picture was stored at 60 x 30 and comes back at 800 x 400: enlarged, with its
        // proportion of 2 to 1 kept.
        QCOMPARE(SendungJson::rowsFromTableObject(project.value("destination").toObject()).first().picture.size(),
                 QSize(800, 400));
        // The document came in as "Sofort-Sendung"; saving the editor's tables marks the new file
        // as a backup instead of carrying the old type over.
        QCOMPARE(saved.value("sendeDaten").toObject().value("typ").toString(), QStringLiteral("Sicherung"));
    }

    // A stored sending's client copy rebuilds the filing page's saved data and the timeline.
    void aStoredSendingAppearsInSavedDataAndTimeline()
    {
        QVERIFY(KlientFixture::makeRegister({KlientFixture::insertRow(1, QStringLiteral("Erika"), QStringLiteral("Muster"))}));
        const auto camera = constructMainWindow();
        chooseClient(camera.get(), erika());
        camera->klientWindow()->selectClientRowByNumber(1);
        Ui_Camera *main = camera->form();
        main->toolButton_loadSavedBroadcasts->click();
        // The entry must be missing at first, or finding it later would prove nothing.
        // MatchRecursive is needed because findItems otherwise looks at top-level items only.
        QVERIFY(main->treeWidget_loadSavedData->findItems(QStringLiteral("s9.json"), Qt::MatchRecursive).isEmpty());

        Senden *senden = camera->sendenWidget();
        senden->addBildTextRateRow(QStringLiteral("destination"), QPixmap(), QStringLiteral("Arnika"), {}, {});
        // The slot is called directly with the kind and the name, so the page of the send kind and
        // its fields play no part here.
        senden->slot_SendenGewaehltInStaffel(QJsonObject{{"typ", "Sofort-Sendung"}}, QStringLiteral("s9"),
                                             QStringLiteral("Sofort-Sendung"));
        // The tree is polled, so an entry that arrives only after some turns of the event loop
        // still counts. Exactly one is expected, since a rebuild that added it twice would be
        // wrong as well. The timeline shows the same sending under its longer name,
        // s9___QiVO_Send.json.
        QTRY_COMPARE(main->treeWidget_loadSavedData->findItems(QStringLiteral("s9.json"), Qt::MatchRecursive).size(), 1);
        QVERIFY(KlientFixture::timelineRow(*camera->klientWindow(), QStringLiteral("s9___QiVO_Send.json")) >= 0);
    }

    // From the sidebar to a composed sending: the current client and ticked devices as targets,
    // the send kinds with their pages, and a still of the camera in a row's picture cell. The
    // main window starts in German.
    void composingASendingFromTheMainWindow()
    {
        using namespace SendenFixture;
        QVERIFY(KlientFixture::makeRegister({KlientFixture::insertRow(1, QStringLiteral("Erika"), QStringLiteral("Muster"))}));
        writeDevices({device(QStringLiteral("Pyramide"), QStringLiteral("111")),
                      device(QStringLiteral("Strahler"), QStringLiteral("222"), true)});
        // Declared before the main window and therefore destroyed after it, so the fake camera is
        // in place for the window's whole life.
        FakeCameraInstall fake(&CameraFixture::oneCamera);
        const auto camera = constructMainWindow();
        CameraFixture::settle();
        KlientStruct client = erika();
        client.anrede = QStringLiteral("Frau");
        client.strasse = QStringLiteral("Weg 1");
        client.postleitzahl = QStringLiteral("12345");
        client.wohnort = QStringLiteral("Ort");
        chooseClient(camera.get(), client);

        Ui_Camera *main = camera->form();
        main->toolButton_Projektion->click();
        QCOMPARE(main->stackedWidget_main->currentWidget(), main->page_01_senden);
        Ui_Senden *form = camera->sendenWidget()->form();
        QTableWidget *target = form->tableWidget_target;
        {
            // The answerer has to exist before the click that opens the menu. Its block ends it
            // before the next menu is answered with another entry.
            MenuAnswerer menu(QStringLiteral("Aktuellen Klienten hinzuf\u00fcgen"));
            form->toolButton_addTargetSenden->click();
            QVERIFY(menu.answered());
        }
        QCOMPARE(texts(target), QStringList{"Frau\nErika Muster\nWeg 1\n\n12345 Ort"});
        {
            MenuAnswerer menu(QStringLiteral("Ger\u00e4t hinzuf\u00fcgen"));
            form->toolButton_addTargetSenden->click();
        }
        ExternDevicesVorschau *chooser = topLevel<ExternDevicesVorschau>();
        QVERIFY(chooser);
        QCOMPARE(chooser->form()->tableWidget_vorschau->rowCount(), 2);
        // Only the second device, Strahler, is ticked. The target table then has two rows, the
        // client and this device; a third would mean that the unticked Pyramide came along.
        chooser->form()->tableWidget_vorschau->cellWidget(1, 0)->findChild<QCheckBox *>()->setChecked(true);
        chooser->form()->pushButton_okay->click();
        QCOMPARE(target->rowCount(), 2);
        const QString strahler = QStringLiteral("Strahler\n\n# Eingang\n\n");
        QCOMPARE(texts(target).at(1), strahler);
        QCOMPARE(rateOf(target, 1), rate(strahler));

        // The send button leads to the send kinds; each button shows its page.
        form->toolButtonSend->click();
        QCOMPARE(form->tabWidget_Senden->currentWidget(), form->tab_configuration);
        QCOMPARE(form->stackedWidget_SendeArten->currentWidget(), form->stackedWidget_SendeArtenPage1);
        // The immediate kind comes last on purpose: its page is already showing, so clicking it
        // first would prove nothing. At the end the page has to change back from that of the
        // mobile kind.
        const QList<QPair<QToolButton *, QWidget *>> kinds = {
            {form->toolButton_staggered, form->stackedWidget_SendeArtenPage2},
            {form->toolButton_continous, form->stackedWidget_SendeArtenPage3_dauer},
            {form->toolButton_sendMobile, form->stackedWidget_SendeArtenPage5},
            {form->toolButton_immediate, form->stackedWidget_SendeArtenPage1}};
        for (const auto &[button, page] : kinds) {
            button->click();
            QVERIFY(button->isChecked());
            QCOMPARE(form->stackedWidget_SendeArten->currentWidget(), page);
        }

        // The client row's picture cell asks the camera; the still lands in that cell.
        form->tabWidget_Senden->setCurrentWidget(form->tab_editor);
        ClickableLabel *cell = target->cellWidget(0, 1)->findChild<ClickableLabel *>();
        {
            MenuAnswerer menu(QStringLiteral("Bild mit Kamera machen"));
            emit cell->clicked(cell);
            QVERIFY(menu.answered());
        }
        QVERIFY(camera->extraKameraWindow());
        // The button only asks for a picture; the fake session hands it over when
        // deliverCaptures() is called. The still is recognised by its size, and the device's row
        // is checked too, so a picture landing in the wrong row is noticed.
        camera->extraKameraWindow()->photoButton->click();
        fake.session()->deliverCaptures();
        QCOMPARE(cell->picture().size(), fake.session()->still.size());
        QVERIFY(target->cellWidget(1, 1)->findChild<ClickableLabel *>()->picture().size() != fake.session()->still.size());
    }

    // The practitioner's day with stored sendings, from the main window and by a fixed clock:
    // the send list shows them newest first as live rows that follow the clock, a held rate
    // button takes the last rate shown, and the letter of a staggered sending names its daily
    // windows and its end.
    void storedSendingsRunInTheSendList()
    {
        using namespace SendenFixture;
        const QDate day(2026, 3, 12);
        // The program's time stands at 9:00 until the test moves it. Against it, Dauer_C is
        // already running, Staffel_B waits for its first window at 10:00 and Sofort_A starts in 30
        // seconds.
        FixedClock clock(QDateTime(day, QTime(9, 0)));
        QVERIFY(KlientFixture::makeRegister({KlientFixture::insertRow(1, QStringLiteral("Erika"), QStringLiteral("Muster"))}));
        const QString stored = AppPaths::folder(AppPaths::Folder::DestinationTargetFiles);
        writeJsonFile(stored + QStringLiteral("/Dauer_C.json"),
                      storedSending({{"typ", "Dauer-Sendung"}, {"nameSendung", "Dauer_C"},
                                     {"zeitErstellungSendung", stamp(QDateTime(day, QTime(7, 0)))},
                                     {"startSendung", stamp(QDateTime(day, QTime(7, 0)))},
                                     {"endeSendung", "31.12.2900 00:00:00"}, {"intensitaet", "100"}}));
        // Every weekday is ticked and the whole-day box is off, so only the two daily windows,
        // 10:00 to 12:00 and 18:00 to 20:00, decide when this sending is active up to its end a
        // week later.
        const QJsonObject staggered = storedSending(
            {{"typ", "Staffel-Sendung"}, {"nameSendung", "Staffel_B"},
             {"zeitErstellungSendung", stamp(QDateTime(day, QTime(8, 0)))},
             {"startSendung", stamp(QDateTime(day, QTime(10, 0)))},
             {"endeSendung", stamp(QDateTime(day.addDays(7), QTime(20, 0)))}, {"intensitaet", "100"},
             {"checkBox_Mo", true}, {"checkBox_Di", true}, {"checkBox_Mi", true}, {"checkBox_Do", true},
             {"checkBox_Fr", true}, {"checkBox_Sa", true}, {"checkBox_So", true}, {"checkBox_24Stunden", false},
             {"checkBox_taeglicherZeitraum", true},
             {"timeRanges", QJsonArray{QJsonObject{{"from", "10:00"}, {"to", "12:00"}},
                                       QJsonObject{{"from", "18:00"}, {"to", "20:00"}}}},
             {"taeglicheZeit_von", stamp(QDateTime(day, QTime(10, 0)))},
             {"taeglicheZeit_bis", stamp(QDateTime(day, QTime(12, 0)))}});
        writeJsonFile(stored + QStringLiteral("/Staffel_B.json"), staggered);
        const QString letterFile = clientFolder() + QStringLiteral("/Staffel_B___QiVO_Send.json");
        // The same document is stored twice: the copy among the stored sendings feeds the send
        // list, the one in the client's folder gives the timeline entry whose letter is opened at
        // the end.
        writeJsonFile(letterFile, staggered);
        writeJsonFile(stored + QStringLiteral("/Sofort_A.json"),
                      storedSending({{"typ", "Sofort-Sendung"}, {"nameSendung", "Sofort_A"},
                                     {"zeitErstellungSendung", stamp(QDateTime(day, QTime(8, 59)))},
                                     {"startSendung", stamp(QDateTime(day, QTime(9, 0, 30)))},
                                     {"endeSendung", stamp(QDateTime(day, QTime(9, 20, 30)))},
                                     {"durationSeconds", 1200}, {"intensitaet", "100"}}));

        const auto camera = constructMainWindow();
        QVERIFY(QTest::qWaitForWindowActive(camera.get()));
        chooseClient(camera.get(), erika());
        Ui_Camera *main = camera->form();
        main->toolButton_Projektion->click();
        QCOMPARE(main->stackedWidget_main->currentWidget(), main->page_01_senden);
        Senden *senden = camera->sendenWidget();
        Ui_Senden *form = senden->form();
        form->tabWidget_Senden->setCurrentWidget(form->tab_sendeTabelle_2);
        QTableWidget *list = form->tableWidget_sendeTabelle;
        QStringList names;
        for (int row = 0; row < list->rowCount(); ++row)
            names << list->item(row, 2)->text();
        // The creation times are 8:59, 8:00 and 7:00. The files were written in the opposite
        // order, so the list has to turn them round.
        QCOMPARE(names, (QStringList{"Sofort_A", "Staffel_B", "Dauer_C"}));

        // Looks the row up by name on each call, so it stays right if rows move. The live row
        // object sits in column 5; a cell holding anything else gives null.
        const auto rowOf = [&](const QString &name) {
            return qobject_cast<SendungsTabellenObjekt *>(list->cellWidget(senden->findRowInSendeTabelle(name), 5));
        };
        // Fires the row's timer by hand. The direct connection has the row update before the call
        // returns, so the checks that follow need no real waiting and see exactly the time the
        // clock was set to.
        const auto tick = [](SendungsTabellenObjekt *row) {
            QVERIFY(QMetaObject::invokeMethod(row->statusTimer, "timeout", Qt::DirectConnection));
        };
        SendungsTabellenObjekt *immediate = rowOf(QStringLiteral("Sofort_A"));
        QVERIFY(immediate);
        QCOMPARE(immediate->textLabel->text(), QStringLiteral("Warten auf Start "));
        QVERIFY(immediate->statusTimer->isActive());
        QCOMPARE(rowOf(QStringLiteral("Staffel_B"))->textLabel->text(), QStringLiteral("Warten auf Staffelstart"));
        QCOMPARE(rowOf(QStringLiteral("Dauer_C"))->textLabel->text(), QStringLiteral("\u00dcbertragung l\u00e4uft... "));

        // 330 seconds take the clock to 9:05:30, which is 300 seconds after the start at 9:00:30.
        // Of the 1200 seconds in all, that makes 25 %.
        clock.advanceSecs(330);  // 5 minutes into the sending
        tick(immediate);
        QCOMPARE(immediate->textLabel->text(), QStringLiteral("\u00dcbertragung aktiv... 25%"));
        QPushButton *stop = list->cellWidget(senden->findRowInSendeTabelle(QStringLiteral("Sofort_A")), 11)
                                ->findChild<QPushButton *>();
        QVERIFY(stop->isEnabled());
        // The progress label belongs to the selected row, so the row is selected first and then
        // ticked once more for the label to take up its value.
        list->selectRow(senden->findRowInSendeTabelle(QStringLiteral("Sofort_A")));
        tick(immediate);
        QCOMPARE(form->label_progressBar->text(), QStringLiteral("25 %"));
        QCOMPARE(immediate->styleSheet(), QStringLiteral("background: rgb(240,113,103);"));  // the kind's colour
        // Another 900 seconds reach 9:20:30, the stored end to the second: the end itself already
        // counts as finished. The row then stops its own timer and its stop button goes dead.
        clock.advanceSecs(900);
        tick(immediate);
        QCOMPARE(immediate->textLabel->text(), QStringLiteral("Beendet"));
        QCOMPARE(immediate->styleSheet(), QStringLiteral("background: rgb(117,142,79);"));
        QVERIFY(!immediate->statusTimer->isActive());
        QVERIFY(!stop->isEnabled());
        clock.advanceSecs(3600);  // 10:20: the staggered sending relays
        tick(rowOf(QStringLiteral("Staffel_B")));
        QVERIFY(rowOf(QStringLiteral("Staffel_B"))->textLabel->text().startsWith(QStringLiteral("Staffelsendung ")));

        // A rate button of the editor held down and released.
        form->tabWidget_Senden->setCurrentWidget(form->tab_editor);
        senden->addBildTextRateRow(QStringLiteral("destination"), QPixmap(), QStringLiteral("Arnika"), {}, {});
        QTableWidget *destination = form->tableWidgetResult;
        auto *rateButton = destination->cellWidget(0, 3)->findChild<ButtonGroupDeleteAndRate *>()->randomButton();
        QString shownAtRelease;
        {
            HeldButton held(rateButton);
            // A guarded pointer, as the popup may be deleted when the button is let go; it then
            // turns null instead of dangling.
            QPointer<QLabel> popup = senden->rateGenerator().popupLabel();
            QVERIFY(popup && popup->isVisible());
            const QString first = popup->text();
            // Waits for at least one change, so the rate taken on release can be told from the
            // first one shown.
            QTRY_VERIFY(popup->text() != first);
            // Reads the popup at the moment of release. If it were already gone, the text would
            // stay empty and the check below would fail.
            held.release([&] { shownAtRelease = popup ? popup->text() : QString(); });
        }
        QVERIFY(!shownAtRelease.isEmpty());
        QCOMPARE(rateOf(destination, 0), shownAtRelease);

        // The letter of the staggered sending from the client's timeline.
        camera->klientWindow()->selectClientRowByNumber(1);
        QPushButton *timelineEntry = timelineButton(camera->klientWindow(), QStringLiteral("Staffel_B___QiVO_Send.json"));
        QVERIFY(timelineEntry);
        // The button only tells which timeline entry is meant. The slot is called by name with it,
        // which opens the letter without clicking the button and its question about what to do.
        QVERIFY(QMetaObject::invokeMethod(camera->klientWindow(), "on_printClicked", Q_ARG(QPushButton *, timelineEntry)));
        TextEdit *letter = topLevel<TextEdit>();
        QVERIFY(letter);
        const QString text = letter->document()->toPlainText();
        // The end is the start day, 12.03.2026, plus seven days. Both windows must be named, so a
        // letter that gave only the first would fail; the times are joined by an en dash, not a
        // hyphen.
        for (const QString &expected : {QStringLiteral("Name: Staffel_B"), QStringLiteral("Typ: Staffel-Sendung"),
                                        QStringLiteral("Ende: 19.03.2026 20:00:00"),
                                        QStringLiteral("T\u00e4glicher Zeitraum:"), QStringLiteral("10:00\u201312:00"),
                                        QStringLiteral("18:00\u201320:00")})
            QVERIFY2(text.contains(expected), qPrintable(expected));
        // The letter's text has been copied by now, so the window can go before the main window is
        // destroyed at the end of the test.
        delete letter;
    }
};

QIVO_TEST_MAIN(TestSendingPage)
#include "tst_sendingpage.moc"
