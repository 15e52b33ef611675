// Starting a sending from the configuration tab and the actions of a send-list row: the start
// checks of every kind with their messages, a staggered start with its two files, its row and
// its popup, stopping and aborting (an unreadable file is left as it is), deleting the clicked
// row among rows of the same name, the filing options, the preview and the printed sending.
#include "DialogAnswerer.h"
#include "EnglishTextCheck.h"
#include "FixedClock.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/AppTheme.h"
#include "app/core/AppPaths.h"
#include "clients/core/ClientFolders.h"
#include "documents/TextEdit.h"
#include "sending/Senden.h"
#include "sending/SendungsTabellenObjekt.h"
#include "sending/core/SendungJson.h"
#include "ui_Senden.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimeEdit>
#include <QToolButton>
#include <QTranslator>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The client that openWindow() makes current. Her names give the folder "Muster_Erika" that
// clientCopy() spells out, so a change here must be made there too. The salutation is left unset
// on purpose of no other test than the one on printing, which sets "Frau" on its own copy.
KlientStruct erika()
{
    KlientStruct client;
    client.nummer = 1;
    client.vorname = QStringLiteral("Erika");
    client.nachname = QStringLiteral("Muster");
    client.geburtsdatum = QStringLiteral("01.02.1970");
    client.strasse = QStringLiteral("Hauptstr. 1");
    client.postleitzahl = QStringLiteral("12345");
    client.wohnort = QStringLiteral("Musterstadt");
    return client;
}

// A second client who shares no name, street, town or birth date with Erika, so a line of his on
// her letter shows that the wrong client was printed.
KlientStruct bert()
{
    KlientStruct client;
    client.nummer = 2;
    client.anrede = QStringLiteral("Herr");
    client.vorname = QStringLiteral("Bert");
    client.nachname = QStringLiteral("Berg");
    client.geburtsdatum = QStringLiteral("03.04.1980");
    client.strasse = QStringLiteral("Bergweg 9");
    client.postleitzahl = QStringLiteral("54321");
    client.wohnort = QStringLiteral("Bergdorf");
    return client;
}

// Asked from AppPaths at each call, so the helpers look where the program itself stores.
QString storedFolder()
{
    return AppPaths::folder(AppPaths::Folder::DestinationTargetFiles);
}

// Also compared as plain text with the path a list row keeps, so the separator and the ".json"
// ending must be spelled just as the program spells them.
QString storedPath(const QString &fileName)
{
    return storedFolder() + QLatin1Char('/') + fileName + QStringLiteral(".json");
}

// Fits Erika only, since the folder is fixed as last name, "_", first name. For the name "Jetzt"
// it gives ".../Muster_Erika/Jetzt___QiVO_Send.json".
QString clientCopy(const QString &name)
{
    return ClientFolders::clientsRoot() + QStringLiteral("/Muster_Erika/") + name + QStringLiteral("___QiVO_Send.json");
}

// Names only, sorted, so a test can compare the whole list at once. A folder that does not exist
// gives an empty list as well.
QStringList storedFiles()
{
    return QDir(storedFolder()).entryList(QDir::Files, QDir::Name);
}

// A file that cannot be opened gives empty bytes, just like an empty file. Comparing two files
// this way therefore proves something only when one of them is known to have content.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A missing or broken file becomes an empty object. Two such files would compare equal, so the
// callers also check single values of the document.
QJsonObject jsonOf(const QString &path)
{
    return QJsonDocument::fromJson(bytesOf(path)).object();
}

// Makes the folders on the way and replaces what the file held. QVERIFY leaves only this helper
// when it fails: the failure is recorded, but the calling test runs on. The file is closed by its
// destructor, so the bytes can be read as soon as the call returns.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A stored sending in Destination_Target_Files under `fileName`.
void writeStored(const QString &fileName, const QJsonObject &daten, const QJsonObject &destination = {},
                 const QJsonObject &target = {})
{
    // SendungJson lays out the two tables, so the fixture has the same shape as the program's own
    // files. The sending's own data go in beside them under "sendeDaten"; left-out tables are
    // passed as empty objects.
    QJsonObject document = SendungJson::projectDocument(destination, target);
    document.insert(QStringLiteral("sendeDaten"), daten);
    writeBytes(storedPath(fileName), QJsonDocument(document).toJson());
}

// Builds a table in the stored form, one entry for each text, with rates counting up from 100 as
// strings. rows({"Arnika", "Belladonna"}) gives the entry "zeile00000" the rate "100" and the next
// one "101".
QJsonObject rows(const QStringList &texts)
{
    QJsonObject table;
    for (int i = 0; i < texts.size(); ++i)
        table.insert(SendungJson::rowKey(i), QJsonObject{{"text", texts.at(i)}, {"rate", QString::number(100 + i)}});
    return table;
}

// The button sits inside the cell's widget, so it is searched for as a child. Row and column must
// hold a cell widget, since the result of cellWidget() is used unchecked. The tests use column 8
// for the preview, 9 for filing, 10 for printing, 11 for stopping and 12 for deleting.
QPushButton *rowButton(QTableWidget *list, int row, int column)
{
    return list->cellWidget(row, column)->findChild<QPushButton *>();
}

// In column 5 the cell widget is itself the row's status object, with its label and its active
// flag. The cast gives null if something else sits there.
SendungsTabellenObjekt *rowObject(QTableWidget *list, int row)
{
    return qobject_cast<SendungsTabellenObjekt *>(list->cellWidget(row, 5));
}

// The name item in column 2 carries the file's path as user data. This is what tells apart two
// rows that show the same name.
QString rowPath(QTableWidget *list, int row)
{
    return list->item(row, 2)->data(Qt::UserRole).toString();
}

// Reads the destination table only, through the program's own reader, in the order that reader
// returns the rows.
QStringList tableTextsOf(const QJsonObject &document)
{
    QStringList texts;
    for (const ZeilenForm &row :
         SendungJson::rowsFromTableObject(document.value("00001").toObject().value("destination").toObject()))
        texts << row.text;
    return texts;
}

// Emits the timer's timeout by hand, so the popup moves one step without the test waiting for real
// time. The direct connection makes the call run at once, and its effect can be checked on the
// next line.
void tickPopup(Senden *senden)
{
    QVERIFY(QMetaObject::invokeMethod(senden->popupTimer(), "timeout", Qt::DirectConnection));
}

// The percentage is the last line of a label's text, so a label ending in "\n93%" gives "93%".
// With no label ending in "%" the result is empty, which fails the comparison in the caller.
QString popupPercent(QProgressDialog *popup)
{
    for (QLabel *label : popup->findChildren<QLabel *>()) {
        if (label->text().endsWith(QLatin1Char('%')))
            return label->text().section(QLatin1Char('\n'), -1);
    }
    return {};
}

// Returns the first visible editor among the top-level windows. A closed editor is skipped, so a
// test must close one letter before it looks for the next, or it may read the old text again.
TextEdit *shownEditor()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *editor = qobject_cast<TextEdit *>(widget); editor && editor->isVisible())
            return editor;
    }
    return nullptr;
}

} // namespace

// Each test function starts with a reset home folder and a new window from init(). Files written
// by a test appear in the send list only once openWindow() has been called again, which is why
// many tests write first and open afterwards.
class TestSendActions : public QObject
{
    Q_OBJECT

    std::unique_ptr<Senden> senden;
    // Renewed by openWindow() together with the window. Tables and buttons fetched through it
    // belong to the window of that moment and must be fetched again after the next openWindow().
    Ui_Senden *form = nullptr;

    // A new window over the files stored so far, with Erika as the current client.
    void openWindow()
    {
        // The old window goes before the new one is built. Assigning straight away would construct
        // the new window first, and for a moment two windows would work on the same stored files.
        senden.reset();
        senden = std::make_unique<Senden>();
        form = senden->form();
        senden->setKlientAktuell(erika());
    }

    // One entry in each table is enough to pass the check for empty tables. It appends, and a
    // successful start empties both tables, so it has to be called again before each further start
    // in the same window.
    void fillEditor()
    {
        senden->addBildTextRateRow(QStringLiteral("destination"), QPixmap(), QStringLiteral("Arnika"), {}, {});
        senden->addBildTextRateRow(QStringLiteral("target"), QPixmap(), QStringLiteral("Erika Muster"), {}, {});
    }

private slots:
    // The home folder is reset before the window is opened, because the window fills its send list
    // from the files it finds there.
    void init()
    {
        TestHome::reset();
        openWindow();
    }

    // Letter editors are top-level windows of their own and can outlast the sending window, so
    // they are closed separately. An editor left open would be found by shownEditor() in the next
    // test. The list of windows is a copy, so closing one does not disturb the loop.
    void cleanup()
    {
        senden.reset();
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<TextEdit *>(widget))
                widget->close();
        }
    }

    // Each kind refuses its missing or wrong inputs with its message, in the order of the checks;
    // nothing is stored and no row added.
    void startRefusals()
    {
        // 19:59:30 leaves 30 seconds of the daily window that ends at 20:00, less than the 60
        // seconds the staggered start asks for.
        FixedClock clock(QDateTime(QDate(2026, 3, 12), QTime(19, 59, 30)));
        // With all four durations at zero the sending cannot go on to another day, so only the
        // rest of today's window counts.
        const auto zeroStaffel = [](Ui_Senden *f) {
            for (QSpinBox *box : {f->spinBox_years_Staffel, f->spinBox_months_Staffel, f->spinBox_weeks_Staffel,
                                  f->spinBox_days_Staffel})
                box->setValue(0);
        };
        // The cases are data and one loop runs them. They lean on the order of the checks: where
        // two inputs are wrong at once, the message expected is that of the check that comes
        // first.
        const struct
        {
            const char *label;
            bool filled;
            // A pointer to a member and not to a button, because each case opens a new window and
            // the button exists only from then on.
            QToolButton *Ui_Senden::*kind;
            // Gets the form and the clock handed in, since the form changes from case to case. It
            // may be empty, and the loop then skips it.
            std::function<void(Ui_Senden *, FixedClock &)> setup;
            QString message;
        } cases[] = {
            {"empty tables", false, &Ui_Senden::toolButton_staggered, nullptr,
             QStringLiteral("Nothing to broadcast.\n\nPlease fill the tables with content.")},
            {"immediate, zero duration before the empty name", true, &Ui_Senden::toolButton_immediate,
             [](Ui_Senden *f, FixedClock &) {
                 // Both the duration and the name are wrong here, and only the duration may be
                 // reported. The next case sets one hour, which lets the start get as far as the
                 // check of the name.
                 f->spinBox_sofortSendungTage->setValue(0);
                 f->spinBox_sofortSendungStunden->setValue(0);
                 f->spinBox_sofortSendungMinuten->setValue(0);
                 f->lineEdit_nameBroadcastDirekt->clear();
             },
             QStringLiteral("Duration of broadcast is zero.")},
            {"immediate, no name", true, &Ui_Senden::toolButton_immediate,
             [](Ui_Senden *f, FixedClock &) {
                 f->spinBox_sofortSendungStunden->setValue(1);
                 f->lineEdit_nameBroadcastDirekt->clear();
             },
             QStringLiteral("Please give a name.")},
            {"immediate, forbidden character", true, &Ui_Senden::toolButton_immediate,
             [](Ui_Senden *f, FixedClock &) {
                 // A valid duration again, so that the section sign in the name is the only thing
                 // left to refuse.
                 f->spinBox_sofortSendungStunden->setValue(1);
                 f->lineEdit_nameBroadcastDirekt->setText(QStringLiteral("Abend \u00a7 1"));
             },
             QStringLiteral("Ung\u00fcltiger Text")},
            {"staggered, no name", true, &Ui_Senden::toolButton_staggered,
             [](Ui_Senden *f, FixedClock &) { f->lineEdit_nameSendungStaffel->clear(); },
             QStringLiteral("Please give a name.")},
            {"staggered, 30 seconds left of today's window", true, &Ui_Senden::toolButton_staggered,
             [zeroStaffel](Ui_Senden *f, FixedClock &) { zeroStaffel(f); },
             QStringLiteral("Time is too short. Should be >60s. ")},
            {"staggered, empty daily window", true, &Ui_Senden::toolButton_staggered,
             [zeroStaffel](Ui_Senden *f, FixedClock &c) {
                 // At 07:00 and with a duration of one day, the shortage of time from the case
                 // before plays no part. What remains is the daily window from 09:00 to 09:00,
                 // which has no length.
                 c.set(QDateTime(QDate(2026, 3, 12), QTime(7, 0)));
                 zeroStaffel(f);
                 f->spinBox_days_Staffel->setValue(1);
                 // The range's fields are found by object name inside their host. Going up to the
                 // parent of the first "fromTime" keeps the two fields set below in the same
                 // range.
                 QWidget *range = f->widget_staffelTimeRangesHost->findChild<QTimeEdit *>(QStringLiteral("fromTime"))
                                      ->parentWidget();
                 range->findChild<QTimeEdit *>(QStringLiteral("fromTime"))->setTime(QTime(9, 0));
                 range->findChild<QTimeEdit *>(QStringLiteral("toTime"))->setTime(QTime(9, 0));
             },
             QStringLiteral("Daily duration is zero.")},
            {"permanent, no name", true, &Ui_Senden::toolButton_continous,
             [](Ui_Senden *f, FixedClock &) { f->lineEdit_nameDauersendung->clear(); },
             QStringLiteral("Please give a name.")},
            {"mobile, no name on the permanent page", true, &Ui_Senden::toolButton_sendMobile,
             [](Ui_Senden *f, FixedClock &) { f->lineEdit_nameDauersendung->clear(); },
             QStringLiteral("Please give a name.")},
        };
        // A new window for each case, so no name, duration or chosen kind carries over from the
        // case before.
        for (const auto &entry : cases) {
            openWindow();
            if (entry.filled)
                fillEditor();
            (form->*entry.kind)->click();
            if (entry.setup)
                entry.setup(form, clock);
            {
                // Two checks belong together: no pending prompt means that the expected message
                // came, and a count of one means that the start stopped there and no later check
                // spoke as well.
                ScriptedPrompts prompts;
                prompts.expectMessage(entry.message);
                form->pushButton_startBroadcasting->click();
                QVERIFY2(prompts.pending() == 0, entry.label);
                QCOMPARE(prompts.shown().size(), 1);
            }
            QVERIFY2(storedFiles().isEmpty(), entry.label);
            QCOMPARE(form->tableWidget_sendeTabelle->rowCount(), 0);
            // One case moves the clock to 07:00, so the time is put back for the case that
            // follows.
            clock.set(QDateTime(QDate(2026, 3, 12), QTime(19, 59, 30)));
        }
    }

    // A staggered start after today's window writes the sending and its client copy, adds one
    // row, shows the send list and the orange popup up to 96 %; the same name again adds nothing.
    // Stopping it marks the file aborted now, and the row keeps that look in a new list.
    void staggeredStartAndStop()
    {
        // 20:30 lies after the end of today's window at 20:00, so the start moves to the next
        // morning, 13.03.2026 08:00:00.
        FixedClock clock(QDateTime(QDate(2026, 3, 12), QTime(20, 30)));
        fillEditor();
        form->toolButton_staggered->click();
        // Space, hyphen, underscore and umlauts are all allowed in a name and must reach the file
        // names unchanged.
        const QString name = QStringLiteral("Abend Sendung-f\u00fcr_\u00c4rger");
        form->lineEdit_nameSendungStaffel->setText(name);
        form->pushButton_startBroadcasting->click();

        QCOMPARE(storedFiles(), QStringList{name + QStringLiteral(".json")});
        const QJsonObject stored = jsonOf(storedPath(name));
        // The client's copy is compared as a whole document, tables included, and not only by its
        // sending data.
        QCOMPARE(jsonOf(clientCopy(name)), stored);
        const QJsonObject daten = stored.value("sendeDaten").toObject();
        QCOMPARE(daten.value("typ").toString(), QStringLiteral("Staffel-Sendung"));
        QCOMPARE(daten.value("startSendung").toString(), QStringLiteral("13.03.2026 08:00:00"));
        QCOMPARE(SendungJson::rowsFromTableObject(stored.value("00001").toObject().value("destination").toObject())
                     .first()
                     .text,
                 QStringLiteral("Arnika"));
        QTableWidget *list = form->tableWidget_sendeTabelle;
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(list->item(0, 2)->text(), name);
        QCOMPARE(form->tabWidget_Senden->currentIndex(), 2);
        // A successful start empties both editor tables, which is why they are filled again before
        // the second attempt below.
        QCOMPARE(form->tableWidgetResult->rowCount() + form->tableWidget_target->rowCount(), 0);

        // A guarded pointer, because the window lets go of the popup during the ticks below and
        // the dialog may then be destroyed.
        QPointer<QProgressDialog> popup = senden->fieldLoadingPopup();
        QVERIFY(popup);
        QVERIFY(popup->styleSheet().contains(QColor(255, 155, 66).name()));
        // The loop makes 28 ticks and leaves 93 %, and the 29th tick gives 96 %, as 28/30 and
        // 29/30 cut to whole numbers would. At 96 % the window drops its popup and stops the
        // timer, while the dialog can still be asked for its last text.
        for (int step = 1; step < 29; ++step)
            tickPopup(senden.get());
        QCOMPARE(popupPercent(popup), QStringLiteral("93%"));
        QVERIFY(senden->fieldLoadingPopup());
        tickPopup(senden.get());
        QCOMPARE(popupPercent(popup), QStringLiteral("96%"));
        QVERIFY(!senden->fieldLoadingPopup());
        QVERIFY(!senden->popupTimer()->isActive());

        // The same name again: the writer refuses it, no row, still the send list.
        fillEditor();
        // The first start moved on to the send list at index 2. The name is entered after going
        // back, so that a name proposed on the way cannot replace it.
        form->tabWidget_Senden->setCurrentIndex(1);
        form->lineEdit_nameSendungStaffel->setText(name);
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("File exists!\n\nPlease choose another name."));
            form->pushButton_startBroadcasting->click();
        }
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(form->tabWidget_Senden->currentIndex(), 2);
        // The two files still match byte for byte, so the refused start has not changed one of
        // them alone.
        QCOMPARE(bytesOf(clientCopy(name)), bytesOf(storedPath(name)));

        // Stop, answered No: nothing changes.
        const QByteArray before = bytesOf(storedPath(name));
        // The same button serves for both answers: after No it must still be enabled, after Yes it
        // must not.
        QPushButton *stop = rowButton(list, 0, 11);
        {
            // The scripted answer lives only in this block, so it cannot be used up by a prompt
            // that comes later in the test.
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Stop broadcasting?"), QMessageBox::No);
            stop->click();
            QVERIFY(prompts.shown().first().text.contains(QStringLiteral("You can't undo this.")));
        }
        QCOMPARE(bytesOf(storedPath(name)), before);
        QVERIFY(stop->isEnabled());

        // Yes: aborted now, the button disabled, the row grey with "Aborted".
        clock.set(QDateTime(QDate(2026, 3, 13), QTime(9, 15, 7)));
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Stop broadcasting?"), QMessageBox::Yes);
            stop->click();
        }
        const QJsonObject aborted = jsonOf(storedPath(name)).value("sendeDaten").toObject();
        QCOMPARE(aborted.value("status").toString(), QStringLiteral("Aborted"));
        QCOMPARE(aborted.value("endeSendung").toString(), QStringLiteral("13.03.2026 09:15:07"));
        // Neither of these two keys may end up in the stored file when the row writes the sending
        // back.
        QVERIFY(!aborted.contains("path") && !aborted.contains("fileName"));
        // Stopping replaces the end and leaves the start as it was: 08:00:00 is kept although the
        // sending is stopped at 09:15:07.
        QCOMPARE(aborted.value("startSendung"), daten.value("startSendung"));
        QVERIFY(!stop->isEnabled());
        QCOMPARE(rowObject(list, 0)->textLabel->text(), QStringLiteral("Aborted"));
        QVERIFY(!rowObject(list, 0)->active);
        // The client's copy no longer keeps the plan either.
        QCOMPARE(jsonOf(clientCopy(name)).value("sendeDaten").toObject(), aborted);

        // The new list is built from the files alone, so this shows that the aborted state was
        // stored and not merely shown. The variables "list" and "stop" belong to the old window
        // from here on.
        openWindow();
        QCOMPARE(rowObject(form->tableWidget_sendeTabelle, 0)->textLabel->text(), QStringLiteral("Aborted"));
    }

    // An immediate start shows no popup; "Abort" in a permanent sending's popup marks it aborted.
    void immediateStartAndAbortedInstallation()
    {
        // At 10:00 the immediate sending has its two hours ahead of it and stays a running row
        // while the second sending is aborted. That makes it the one that must not be touched.
        FixedClock clock(QDateTime(QDate(2026, 3, 12), QTime(10, 0)));
        fillEditor();
        form->spinBox_sofortSendungStunden->setValue(2);
        form->lineEdit_nameBroadcastDirekt->setText(QStringLiteral("Jetzt"));
        form->pushButton_startBroadcasting->click();
        QCOMPARE(jsonOf(storedPath(QStringLiteral("Jetzt"))).value("sendeDaten").toObject().value("typ").toString(),
                 QStringLiteral("Sofort-Sendung"));
        // Neither the loading popup nor the copy popup may appear for an immediate start.
        QVERIFY(!senden->fieldLoadingPopup() && !senden->copyPopup());
        QCOMPARE(form->tableWidget_sendeTabelle->rowCount(), 1);

        // The second start runs in the same window, so the tables emptied by the first one need
        // entries again. The buttons are clicked by code, which works even when their tab is not
        // the one in front.
        fillEditor();
        form->toolButton_continous->click();
        form->lineEdit_nameDauersendung->setText(QStringLiteral("Immer"));
        form->pushButton_startBroadcasting->click();
        QProgressDialog *popup = senden->fieldLoadingPopup();
        QVERIFY(popup);
        QVERIFY(popup->styleSheet().contains(QColor(173, 122, 153).name()));
        // The click alone does not yet abort anything; the next tick notices it. The clock is
        // therefore moved on by 3 seconds in between, and the stored end of 10:00:03 proves that
        // the moment of the tick is taken.
        popup->findChild<QPushButton *>()->click();
        clock.advanceSecs(3);
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Broadcast aborted."));
            tickPopup(senden.get());
        }
        QVERIFY(!senden->fieldLoadingPopup());
        const QJsonObject daten = jsonOf(storedPath(QStringLiteral("Immer"))).value("sendeDaten").toObject();
        QCOMPARE(daten.value("status").toString(), QStringLiteral("Aborted"));
        QCOMPARE(daten.value("endeSendung").toString(), QStringLiteral("12.03.2026 10:00:03"));
        QCOMPARE(jsonOf(clientCopy(QStringLiteral("Immer"))).value("sendeDaten").toObject(), daten);
        QTableWidget *list = form->tableWidget_sendeTabelle;
        // The row is looked up by its path, so the test does not depend on the order of the list.
        const int row = senden->findRowInSendeTabelleByPath(storedPath(QStringLiteral("Immer")));
        QVERIFY(row >= 0);
        QCOMPARE(rowObject(list, row)->textLabel->text(), QStringLiteral("Aborted"));
        QVERIFY(!rowButton(list, row, 11)->isEnabled());
        // With two rows, 1 - row is the other one: 0 gives 1 and 1 gives 0. Aborting one sending
        // must leave the other's stop button in use.
        QVERIFY(rowButton(list, 1 - row, 11)->isEnabled());
    }

    // A sending file that no longer reads is left byte for byte; the row still stops.
    void stopOnAnUnreadableFile()
    {
        // Begun at 08:00 and planned to end in the year 2900, the sending is running at 10:00, so
        // its row can be stopped.
        writeStored(QStringLiteral("Kaputt"), {{"typ", "Dauer-Sendung"}, {"nameSendung", "Kaputt"},
                                               {"startSendung", "12.03.2026 08:00:00"},
                                               {"endeSendung", "31.12.2900 00:00:00"}});
        FixedClock clock(QDateTime(QDate(2026, 3, 12), QTime(10, 0)));
        openWindow();
        QTableWidget *list = form->tableWidget_sendeTabelle;
        QCOMPARE(list->rowCount(), 1);
        // JSON that breaks off in the middle of a string. It replaces the good file only after the
        // window has listed it, because the row has to exist before its file becomes unreadable.
        const QByteArray broken("{\"sendeDaten\": {\"typ\": \"Dauer-");
        writeBytes(storedPath(QStringLiteral("Kaputt")), broken);
        QPushButton *stop = rowButton(list, 0, 11);
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Stop broadcasting?"), QMessageBox::Yes);
            // The prompts are expected in this order: first the question, then the message that
            // the file could not be written.
            prompts.expectMessage(QStringLiteral("Couldn't save file!"));
            stop->click();
        }
        // Writing a new document from what the row knows would lose whatever could still be saved
        // by hand from the broken file, so not one byte may differ.
        QCOMPARE(bytesOf(storedPath(QStringLiteral("Kaputt"))), broken);
        QVERIFY(!stop->isEnabled());
        QCOMPARE(rowObject(list, 0)->textLabel->text(), QStringLiteral("Aborted"));
    }

    // Without a chosen client every kind starts: the sending is stored in the send list's folder
    // only, listed and running, and said to be stored; the configuration tab says that it goes
    // to no client.
    void startWithoutAClient_data()
    {
        // The number selects which fields are filled and which button starts the sending. The type
        // is the text expected in the file and in the list, and it also makes the name different
        // for each row of data.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typ");
        QTest::newRow("immediate") << 0 << "Sofort-Sendung";
        QTest::newRow("staggered") << 1 << "Staffel-Sendung";
        QTest::newRow("permanent") << 2 << "Dauer-Sendung";
        QTest::newRow("copy") << 3 << "Kopie";
    }

    void startWithoutAClient()
    {
        QFETCH(int, kind);
        QFETCH(QString, typ);
        // At 20:30 the staggered sending begins only the next morning, yet its row must count as
        // active like the others.
        FixedClock clock(QDateTime(QDate(2026, 3, 12), QTime(20, 30)));
        // The label is searched for by name under the window and is not taken from the form.
        // isHidden() reads the label's own state, so it gives the right answer even while the
        // window is not on the screen; isVisible() would be false there in either case.
        auto *hint = senden->findChild<QLabel *>(QStringLiteral("label_sendungOhneKlient"));
        QVERIFY(hint);
        QVERIFY(hint->isHidden());
        // openWindow() has chosen Erika, so the client must be cleared here. The order also shows
        // that the hint appears on the change and not only when a window is built.
        senden->setKlientAktuell(KlientStruct());
        QVERIFY(!hint->isHidden());
        QVERIFY(form->tab_configuration->isAncestorOf(hint));
        QVERIFY(hint->text().contains(QStringLiteral("geht an keinen Klienten")));

        fillEditor();
        const QString name = QStringLiteral("Ohne Klient ") + typ;
        // The immediate kind is already chosen in a new window, so its case clicks no kind button.
        // The copy has its own name field and its own start button.
        switch (kind) {
        case 0:
            form->spinBox_sofortSendungStunden->setValue(2);
            form->lineEdit_nameBroadcastDirekt->setText(name);
            break;
        case 1:
            form->toolButton_staggered->click();
            form->lineEdit_nameSendungStaffel->setText(name);
            break;
        case 2:
            form->toolButton_continous->click();
            form->lineEdit_nameDauersendung->setText(name);
            break;
        default:
            form->spinBox_copySeconds->setValue(90);
            form->lineEdit_nameCopy->setText(name);
            break;
        }
        // The main window rebuilds its list of stored sendings on the signal.
        QSignalSpy storedSignal(senden.get(), &Senden::signal_sendungWurdeGespeichert);
        // The spy is set up just before the start, so the count of one covers this start and
        // nothing earlier.
        if (kind == 3)
            form->pushButton_start_copyRemedies->click();
        else
            form->pushButton_startBroadcasting->click();

        QCOMPARE(storedFiles(), QStringList{name + QStringLiteral(".json")});
        QCOMPARE(storedSignal.size(), 1);
        const QJsonObject daten = jsonOf(storedPath(name)).value("sendeDaten").toObject();
        QCOMPARE(daten.value("typ").toString(), typ);
        QCOMPARE(daten.value("klient_nachname").toString(), QString());
        // Not even an empty folder may be left under the clients' root.
        QVERIFY(QDir(ClientFolders::clientsRoot()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        QTableWidget *list = form->tableWidget_sendeTabelle;
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(list->item(0, 2)->text(), name);
        QCOMPARE(list->item(0, 6)->text(), typ);
        QVERIFY(rowObject(list, 0)->active);
        QCOMPARE(form->tableWidgetResult->rowCount() + form->tableWidget_target->rowCount(), 0);

        // Choosing a client again takes the hint away, after a start just as before one.
        senden->setKlientAktuell(erika());
        QVERIFY(hint->isHidden());
    }

    // A client from an older register whose names cannot name a folder (a "/" or "\" in them)
    // gets no copy, and no folder is made anywhere: the sending is stored, listed and running
    // all the same, and the user is told why its copy is missing. The name proposed for the
    // sending holds "_" for those letters, so it can be taken as it is.
    void startForAClientWithoutAFolder_data()
    {
        // The names go to the client as given, and the last column is the file name expected for
        // them. The two differ only where the proposed name is kept.
        QTest::addColumn<QString>("nachname");
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<bool>("staggered");
        QTest::addColumn<QString>("name");  // empty: the proposed name is kept
        QTest::addColumn<QString>("storedName");
        // Used both as the typed name and as the expected file name, since a typed name without
        // forbidden characters is stored as it is.
        const QString typed = QStringLiteral("Abendsendung Leber und Galle");
        QTest::newRow("slash in the last name, staggered")
            << "M\u00fcller/Schmidt" << "Anna" << true << typed << typed;
        QTest::newRow("backslash in the first name, immediate") << "Berg" << "Anna\\Maria" << false << typed << typed;
        // Taken as parts of a path, these names would lead out of the clients' root, so a folder
        // made elsewhere would be the worst outcome.
        QTest::newRow("dot-dot with a slash, immediate") << ".." << "/.." << false << typed << typed;
        // The proposed name is made of kind, date, time and client: "Müller/Schmidt" and "Anna"
        // end it in "Müller_Schmidt_Anna". With the slash left in, it could not be used as a file
        // name.
        QTest::newRow("slash, immediate, proposed name")
            << "M\u00fcller/Schmidt" << "Anna" << false << QString()
            << "Sofort-Sendung_12_03_2026__20-30_M\u00fcller_Schmidt_Anna";
    }

    void startForAClientWithoutAFolder()
    {
        QFETCH(QString, nachname);
        QFETCH(QString, vorname);
        QFETCH(bool, staggered);
        QFETCH(QString, name);
        QFETCH(QString, storedName);
        FixedClock clock(QDateTime(QDate(2026, 3, 12), QTime(20, 30)));
        // Only the two names differ from Erika's data, so nothing else about the client can be the
        // cause of the missing copy.
        KlientStruct client = erika();
        client.nachname = nachname;
        client.vorname = vorname;
        senden->setKlientAktuell(client);
        fillEditor();
        if (staggered) {
            form->toolButton_staggered->click();
            form->lineEdit_nameSendungStaffel->setText(name);
        } else {
            form->spinBox_sofortSendungStunden->setValue(2);
            // An empty name in the data means that the field is left alone, and the start has to
            // accept what the program itself proposed.
            if (!name.isEmpty())
                form->lineEdit_nameBroadcastDirekt->setText(name);
        }
        QSignalSpy stored(senden.get(), &Senden::signal_sendungWurdeGespeichert);
        {
            ScriptedPrompts prompts;
            // The expected text is only a part of the message. The reason, that the name must not
            // contain certain characters, is checked separately below.
            prompts.expectMessage(QStringLiteral("without a copy in the client's folder"));
            form->pushButton_startBroadcasting->click();
            QCOMPARE(prompts.pending(), 0);
            QVERIFY2(prompts.shown().constFirst().text.contains(QStringLiteral("must not contain")),
                     qPrintable(prompts.shown().constFirst().text));
        }
        QCOMPARE(storedFiles(), QStringList{storedName + QStringLiteral(".json")});
        const QJsonObject daten = jsonOf(storedPath(storedName)).value("sendeDaten").toObject();
        // The sending keeps the client's names as they are in the register, slash included. Only
        // the file name has "_" in their place.
        QCOMPARE(daten.value("klient_nachname").toString(), nachname);
        QCOMPARE(daten.value("klient_vorname").toString(), vorname);
        QCOMPARE(stored.size(), 1);
        // No folder made for the client, not even one named by a part of its names.
        QVERIFY(QDir(ClientFolders::clientsRoot()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        QTableWidget *list = form->tableWidget_sendeTabelle;
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(list->item(0, 2)->text(), storedName);
        QVERIFY(rowObject(list, 0)->active);
        QCOMPARE(form->tableWidgetResult->rowCount() + form->tableWidget_target->rowCount(), 0);
        // Only the staggered start shows the loading popup. The missing copy must change nothing
        // about that in either direction.
        QCOMPARE(senden->fieldLoadingPopup() != nullptr, staggered);
    }

    // Stopping a sending, or deleting it while it runs, marks its client's copy as stopped with
    // the real end, as the stored file: the moment of stopping, or the planned end when that
    // came first (the sending ended while the question was open). The copy outlives a delete.
    void stoppingMarksTheClientCopy_data()
    {
        // The real end is the earlier of the planned end and the moment of stopping, 10:15:20. A
        // plan of 11:00:00 therefore gives 10:15:20, and a plan of 10:00:00 stays 10:00:00.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("plannedEnd");
        QTest::addColumn<QString>("realEnd");
        QTest::newRow("stop while running") << "stop" << "12.03.2026 11:00:00" << "12.03.2026 10:15:20";
        QTest::newRow("stop after its end") << "stop" << "12.03.2026 10:00:00" << "12.03.2026 10:00:00";
        QTest::newRow("delete in broadcast area") << "delete" << "12.03.2026 11:00:00" << "12.03.2026 10:15:20";
        QTest::newRow("delete in all areas, copy kept") << "delete all" << "12.03.2026 11:00:00"
                                                        << "12.03.2026 10:15:20";
    }

    void stoppingMarksTheClientCopy()
    {
        QFETCH(QString, action);
        QFETCH(QString, plannedEnd);
        QFETCH(QString, realEnd);
        // Kept in a variable because the expected result is derived from it further down. Its
        // client fields are what leads to the copy in Erika's folder.
        const QJsonObject planned{{"typ", "Sofort-Sendung"}, {"nameSendung", "Heute"},
                                  {"zeitErstellungSendung", "12.03.2026 09:00:00"},
                                  {"startSendung", "12.03.2026 09:00:00"}, {"endeSendung", plannedEnd},
                                  {"klient_nachname", "Muster"}, {"klient_vorname", "Erika"}};
        writeStored(QStringLiteral("Heute"), planned, rows({"Arnika"}));
        // The copy starts out byte for byte like the stored file, so later differences come from
        // the action alone.
        writeBytes(clientCopy(QStringLiteral("Heute")), bytesOf(storedPath(QStringLiteral("Heute"))));
        // 09:30 lies between the start at 09:00 and the earlier planned end at 10:00, so the row
        // is active when the list is built, in each of the cases.
        FixedClock clock(QDateTime(QDate(2026, 3, 12), QTime(9, 30)));
        openWindow();
        senden->setKlientAktuell(KlientStruct());  // the copy is found by the sending's client
        QTableWidget *list = form->tableWidget_sendeTabelle;
        QCOMPARE(list->rowCount(), 1);
        QVERIFY(rowObject(list, 0)->active);

        // The clock jumps while the list stays as it was. With the planned end of 10:00 the row
        // still offers its stop button although the sending is already over.
        clock.set(QDateTime(QDate(2026, 3, 12), QTime(10, 15, 20)));
        // Declared outside the block so that it can be asked afterwards. Only deleting in all
        // areas queues an answer; in the other cases the count of pending answers is zero from the
        // start.
        DialogAnswerer dialogs;
        {
            ScriptedPrompts prompts;
            if (action == QLatin1String("stop")) {
                prompts.expectMessage(QStringLiteral("Stop broadcasting?"), QMessageBox::Yes);
                rowButton(list, 0, 11)->click();
            } else if (action == QLatin1String("delete")) {
                prompts.expectMessageChoosing(QStringLiteral("Delete the sending \"Heute\"?"),
                                              QStringLiteral("Delete in broadcast area."));
                rowButton(list, 0, 12)->click();
            } else {
                // Confirmed without ticking a file, so the client's copy must stay and still be
                // marked as stopped. The answer is queued before the click because the dialog
                // blocks until it is closed.
                dialogs.answer([](QDialog *dialog) {
                    QVERIFY(DialogAnswerer::clickButtonIn(dialog, QStringLiteral("L\u00f6schen")));
                });
                prompts.expectMessageChoosing(QStringLiteral("Delete the sending \"Heute\"?"),
                                              QStringLiteral("Delete in all areas:\nbroadcast & client area."));
                rowButton(list, 0, 12)->click();
            }
        }
        QCOMPARE(dialogs.pending(), 0);

        // The expected data are the plan plus the state, the real end and the same end as a UTC
        // moment in ISO form. Since whole objects are compared, a lost or an extra key fails the
        // test.
        QJsonObject stopped = planned;
        stopped.insert("status", "Aborted");
        stopped.insert("endeSendung", realEnd);
        // With the moment it names beside it.
        stopped.insert("endeSendungMoment",
                       QDateTime::fromString(realEnd, QStringLiteral("dd.MM.yyyy HH:mm:ss")).toOffsetFromUtc(0).toString(Qt::ISODate));
        const QJsonObject copy = jsonOf(clientCopy(QStringLiteral("Heute")));
        QCOMPARE(copy.value("sendeDaten").toObject(), stopped);
        // Rewriting the copy must not cost it its table of items.
        QCOMPARE(tableTextsOf(copy), QStringList{"Arnika"});
        // Stopping keeps the stored file with the same data as the copy, while both ways of
        // deleting remove it.
        if (action == QLatin1String("stop"))
            QCOMPARE(jsonOf(storedPath(QStringLiteral("Heute"))).value("sendeDaten").toObject(), stopped);
        else
            QVERIFY(storedFiles().isEmpty());
    }

    // Screen readers: every field of an editor row names its row and follows its text; the
    // duration fields have names.
    void editorRowNames()
    {
        fillEditor();
        const QList<std::pair<QTableWidget *, QString>> tables = {{form->tableWidgetResult, QStringLiteral("Arnika")},
                                                                  {form->tableWidget_target, QStringLiteral("Erika Muster")}};
        for (const auto &[table, entry] : tables) {
            QCOMPARE(table->rowCount(), 1);
            // Counted so that a field which disappears, or which gets no widget, cannot pass
            // unnoticed.
            int named = 0;
            for (int column = 0; column < table->columnCount(); ++column) {
                // Some columns may hold no widget, and these have nothing to name.
                QWidget *cell = table->cellWidget(0, column);
                if (!cell)
                    continue;
                // findChildren() leaves out the cell widget itself, but that can be the field, as
                // with the remove button in column 4. It is therefore put in front of its
                // children.
                QList<QWidget *> widgets = cell->findChildren<QWidget *>();
                widgets.prepend(cell);
                for (QWidget *widget : widgets) {
                    // Buttons, line edits, text edits and labels count as fields. Plain containers
                    // around them need no name and are skipped.
                    const bool field = qobject_cast<QAbstractButton *>(widget) || qobject_cast<QLineEdit *>(widget)
                                       || qobject_cast<QTextEdit *>(widget) || qobject_cast<QLabel *>(widget);
                    if (!field)
                        continue;
                    // The name ends in a colon and the row's text, such as "Text: Arnika", so a
                    // listener can tell the same field in different rows apart.
                    QVERIFY2(widget->accessibleName().endsWith(QStringLiteral(": ") + entry),
                             qPrintable(QStringLiteral("column %1 %2: \"%3\"")
                                            .arg(column)
                                            .arg(QString::fromLatin1(widget->metaObject()->className()),
                                                 widget->accessibleName())));
                    ++named;
                }
            }
            QCOMPARE(named, 5);  // picture, text, rate, random button, remove button
        }
        auto *text = form->tableWidgetResult->cellWidget(0, 2)->findChild<QTextEdit *>();
        // The empty first line and the second line of text are left out and runs of spaces shrink
        // to one, so the spoken name is "Belladonna C30". The remove button in column 4 must
        // follow the same change.
        text->setPlainText(QStringLiteral("\n  Belladonna   C30\nzweite Zeile"));
        QCOMPARE(text->accessibleName(), QStringLiteral("Text: Belladonna C30"));
        QCOMPARE(form->tableWidgetResult->cellWidget(0, 4)->accessibleName(), QStringLiteral("Remove row: Belladonna C30"));
        // An emptied row still gets words to speak, so the name never ends in a bare colon.
        text->clear();
        QCOMPARE(text->accessibleName(), QStringLiteral("Text: empty row"));

        for (QSpinBox *duration : {form->spinBox_sofortSendungTage, form->spinBox_sofortSendungStunden,
                                   form->spinBox_sofortSendungMinuten, form->spinBox_years_Staffel,
                                   form->spinBox_months_Staffel, form->spinBox_weeks_Staffel, form->spinBox_days_Staffel})
            QVERIFY2(!duration->accessibleName().isEmpty(), qPrintable(duration->objectName()));
        QCOMPARE(form->spinBox_sofortSendungTage->accessibleName(), QStringLiteral("Duration in days"));
    }

    // In German the delete question names the sending; neither it nor its buttons read English.
    void deleteQuestionInGerman()
    {
        // The file is called "kur" and the sending "Arnika-Kur", so the question shows that it
        // takes the name from the stored data and not from the file.
        writeStored(QStringLiteral("kur"),
                    QJsonObject{{"typ", "Sicherung"}, {"nameSendung", "Arnika-Kur"},
                                {"zeitErstellungSendung", "10.03.2026 08:00:00"}},
                    rows({"Arnika"}));
        QTranslator german;
        // This catalog supplies the German texts checked below, although its file name ends in
        // "en".
        QVERIFY(german.load(QStringLiteral(":/qivo_en.qm")));
        QCoreApplication::installTranslator(&german);
        // Taken out again even when a check ends the test early; the other tests compare English
        // texts. Declared after the translator, the guard runs before the translator is destroyed.
        const auto removeGerman = qScopeGuard([&german] { QCoreApplication::removeTranslator(&german); });
        // Opened only after the translator is installed, so that texts set while the window is
        // built are German as well.
        openWindow();
        QTableWidget *list = form->tableWidget_sendeTabelle;
        QCOMPARE(list->rowCount(), 1);
        {
            ScriptedPrompts prompts;
            // Answered with the cancel button, so the texts can be inspected and the row is still
            // there at the end.
            prompts.expectMessageChoosing(QStringLiteral("Sendung \u201eArnika-Kur\u201c l\u00f6schen?"),
                                          QStringLiteral("Abbrechen"));
            rowButton(list, 0, 12)->click();
            QCOMPARE(prompts.shown().size(), 1);
            const ScriptedPrompts::Record &question = prompts.shown().first();
            QCOMPARE(question.title, QStringLiteral("Sendung l\u00f6schen"));
            QCOMPARE(question.buttons, (QStringList{QStringLiteral("Im Sendebereich l\u00f6schen."),
                                                    QStringLiteral("In allen Bereichen l\u00f6schen:\n"
                                                                   "Sende- und Klientenbereich."),
                                                    QStringLiteral("Abbrechen")}));
            // Title, text and buttons are joined, so one check for English words covers everything
            // the user reads in the question.
            const QString shown = question.title + QLatin1Char('\n') + question.text + QLatin1Char('\n')
                                  + question.buttons.join(QLatin1Char('\n'));
            QVERIFY2(EnglishTextCheck::englishWords(shown).isEmpty(), qPrintable(shown));
        }
        QCOMPARE(list->rowCount(), 1);
    }

    // Two sendings of the same name: deleting the lower row removes that row and its file only;
    // "Abort" changes nothing; in all areas, only the client files the user ticks go.
    void deletingOneOfTwoSameNamedRows()
    {
        // The two sendings share their name and differ in file name, creation time and content. A
        // deletion that went by name could not tell them apart.
        const QJsonObject older{{"typ", "Sicherung"}, {"nameSendung", "Gleich"},
                                {"zeitErstellungSendung", "10.03.2026 08:00:00"}};
        QJsonObject newer = older;
        newer.insert("zeitErstellungSendung", "11.03.2026 08:00:00");
        writeStored(QStringLiteral("gleich-alt"), older, rows({"Alt"}));
        writeStored(QStringLiteral("gleich-neu"), newer, rows({"Neu"}));
        // The client files hold only "{}", so they can be offered only for what their path says.
        // Two have "Gleich" in their file name; the third, in another client's folder, does not.
        writeBytes(clientCopy(QStringLiteral("Gleich")), "{}");
        writeBytes(ClientFolders::clientsRoot() + QStringLiteral("/Muster_Erika/Gleichklang.json"), "{}");
        writeBytes(ClientFolders::clientsRoot() + QStringLiteral("/Anders_Anna/notiz.json"), "{}");
        openWindow();
        QTableWidget *list = form->tableWidget_sendeTabelle;
        QCOMPARE(list->rowCount(), 2);
        // The newer sending stands on top, so row 1 is the older one. This is checked first
        // because the clicks below depend on it.
        QCOMPARE(rowPath(list, 1), storedPath(QStringLiteral("gleich-alt")));

        {
            ScriptedPrompts prompts;
            prompts.expectMessageChoosing(QStringLiteral("Delete the sending \"Gleich\"?"), QStringLiteral("Abort"));
            rowButton(list, 1, 12)->click();
            QCOMPARE(prompts.shown().first().buttons,
                     (QStringList{"Delete in broadcast area.", "Delete in all areas:\nbroadcast & client area.",
                                  "Abort"}));
        }
        QCOMPARE(list->rowCount(), 2);
        QCOMPARE(storedFiles().size(), 2);

        // A guarded pointer to the row's status object: the deleted row must not leave it behind.
        // It may go only when the event loop runs, so the check further down waits for it.
        QPointer<SendungsTabellenObjekt> lower = rowObject(list, 1);
        {
            ScriptedPrompts prompts;
            prompts.expectMessageChoosing(QStringLiteral("Delete the sending \"Gleich\"?"),
                                          QStringLiteral("Delete in broadcast area."));
            rowButton(list, 1, 12)->click();
        }
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(rowPath(list, 0), storedPath(QStringLiteral("gleich-neu")));
        QCOMPARE(storedFiles(), QStringList{"gleich-neu.json"});
        // Deleting in the broadcast area leaves the client's files alone.
        QVERIFY(QFile::exists(clientCopy(QStringLiteral("Gleich"))));
        QTRY_VERIFY(!lower);

        // In all areas: both client files holding the name are offered unticked; one is ticked.
        QStringList offered;
        DialogAnswerer dialogs;
        // The list of offered files is gathered while the dialog is open, because its widgets
        // cannot be relied on after it closes. QVERIFY and QCOMPARE inside leave only this
        // function, not the test.
        dialogs.answer([&offered](QDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Dateien l\u00f6schen"));
            auto *files = dialog->findChild<QListWidget *>();
            for (int i = 0; i < files->count(); ++i) {
                offered << QFileInfo(files->item(i)->text()).fileName();
                QCOMPARE(files->item(i)->checkState(), Qt::Unchecked);
            }
            // "Gleichklang" fits just one of the two entries, since the other goes on with "___"
            // after "Gleich".
            files->findItems(QStringLiteral("Gleichklang"), Qt::MatchContains).first()->setCheckState(Qt::Checked);
            QVERIFY(DialogAnswerer::clickButtonIn(dialog, QStringLiteral("L\u00f6schen")));
        });
        {
            ScriptedPrompts prompts;
            prompts.expectMessageChoosing(QStringLiteral("Delete the sending \"Gleich\"?"),
                                          QStringLiteral("Delete in all areas:\nbroadcast & client area."));
            rowButton(list, 0, 12)->click();
        }
        // The order in which files are offered is not part of the rule, so the names are sorted.
        // "_" comes before "k" in the character codes, which puts the copy first.
        offered.sort();
        QCOMPARE(offered, (QStringList{"Gleich___QiVO_Send.json", "Gleichklang.json"}));
        QCOMPARE(list->rowCount(), 0);
        QVERIFY(storedFiles().isEmpty());
        // Three outcomes side by side: offered but unticked stays, ticked goes, and a file of
        // another client that was not offered stays.
        QVERIFY(QFile::exists(clientCopy(QStringLiteral("Gleich"))));
        QVERIFY(!QFile::exists(ClientFolders::clientsRoot() + QStringLiteral("/Muster_Erika/Gleichklang.json")));
        QVERIFY(QFile::exists(ClientFolders::clientsRoot() + QStringLiteral("/Anders_Anna/notiz.json")));
    }

    // The filing options hand the sending's path on; the full take-over needs the snapshots.
    void filingOptions()
    {
        QJsonObject withSnapshot = rows({"Arnika"});
        // Objects taken out of a QJsonObject are copies, so the changed row has to be inserted
        // again. The snapshot turns this into the sending that allows the full take-over; the
        // other one gets plain rows.
        QJsonObject first = withSnapshot.value("zeile00000").toObject();
        first.insert(QStringLiteral("_qivoAblageOriginalV1"), QJsonObject{{"version", 1}, {"text", "Arnika"}});
        withSnapshot.insert("zeile00000", first);
        writeStored(QStringLiteral("neu"), {{"typ", "Sicherung"}, {"nameSendung", "neu"},
                                            {"zeitErstellungSendung", "11.03.2026 08:00:00"}},
                    withSnapshot);
        writeStored(QStringLiteral("alt"), {{"typ", "Sicherung"}, {"nameSendung", "alt"},
                                            {"zeitErstellungSendung", "10.03.2026 08:00:00"}},
                    rows({"Arnika"}));
        openWindow();
        QTableWidget *list = form->tableWidget_sendeTabelle;
        QCOMPARE(rowPath(list, 0), storedPath(QStringLiteral("neu")));
        // One spy for each way out, so that a choice which sends the wrong signal, or a second
        // one, is noticed too.
        QSignalSpy full(senden.get(), &Senden::signalSendung_TransferSendungInAktuelleAblage);
        QSignalSpy content(senden.get(), &Senden::signalSendung_TransferSendungsinhaltInAktuelleAblage);
        QSignalSpy print(senden.get(), &Senden::signalSendung_TransferSendungInDruck);

        // In the order of the dialog's buttons. The answers below pick by position, so index 0 is
        // the full take-over and index 1 the content only.
        const QStringList choices{"Original-Ablagedaten vollst\u00e4ndig \u00fcbernehmen",
                                  "Sendungsinhalt \u00fcbernehmen (wie bisher)", "\u00dcbernahme in Druck",
                                  "\u00dcbernahme in Druck mit Protokoll", "Abbrechen"};
        // Under the program's own style sheets, whose rule for a dialog's labels gives them the text size.
        applyAppTypography(qApp, 1.0);
        // The style sheet belongs to the whole application and would otherwise still be set in the
        // tests that follow.
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        DialogAnswerer dialogs;
        // Answers are used in the order they are queued, one for each of the three clicks below:
        // the row with a snapshot, the row without one, and that row again to be cancelled.
        dialogs.answer([&choices](QDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Ablageoptionen"));
            const QList<QLabel *> labels = dialog->findChildren<QLabel *>();
            QVERIFY(!labels.isEmpty());
            QCOMPARE(labels.first()->text(), QStringLiteral("Sendung in Ablage \u00f6ffnen"));
            // The heading must keep its own 24 points in bold against the text size set by the
            // application's style sheet.
            QCOMPARE(labels.first()->font().pointSize(), 24);
            QVERIFY(labels.first()->font().bold());
            QStringList texts;
            for (QPushButton *button : dialog->findChildren<QPushButton *>())
                texts << button->text();
            QCOMPARE(texts, choices);
            QVERIFY(dialog->findChildren<QPushButton *>().first()->isEnabled());
            QVERIFY(DialogAnswerer::clickButtonIn(dialog, choices.first()));
        });
        dialogs.answer([&choices](QDialog *dialog) {
            QPushButton *fullButton = dialog->findChildren<QPushButton *>().first();
            // Without a snapshot the full take-over is greyed out, and its tooltip tells the user
            // why.
            QVERIFY(!fullButton->isEnabled());
            QCOMPARE(fullButton->toolTip(),
                     QStringLiteral("Vollst\u00e4ndige Originaldaten werden erst in neu erstellten Sendungen gespeichert."));
            QVERIFY(DialogAnswerer::clickButtonIn(dialog, choices.at(1)));
        });
        dialogs.answer([](QDialog *dialog) { QVERIFY(DialogAnswerer::clickButtonIn(dialog, QStringLiteral("Abbrechen"))); });
        rowButton(list, 0, 9)->click();
        rowButton(list, 1, 9)->click();
        rowButton(list, 1, 9)->click();
        // Three clicks lead to two signals: the cancelled dialog sends none, and each signal
        // carries the path of the row that was clicked.
        QCOMPARE(full.size(), 1);
        QCOMPARE(full.first().first().toString(), storedPath(QStringLiteral("neu")));
        QCOMPARE(content.size(), 1);
        QCOMPARE(content.first().first().toString(), storedPath(QStringLiteral("alt")));
        QCOMPARE(print.size(), 0);
        QCOMPARE(dialogs.pending(), 0);
    }

    // One preview dialog for every row, titled by the file; a file that cannot be read keeps
    // the content shown, one without items empties the tables.
    void preview()
    {
        // No name is stored in these sendings, so the title can come only from the file name.
        writeStored(QStringLiteral("Abend"), {{"typ", "Sicherung"}, {"zeitErstellungSendung", "11.03.2026 08:00:00"}},
                    rows({"Arnika", "Belladonna"}), rows({"Erika"}));
        writeStored(QStringLiteral("Morgen"), {{"typ", "Sicherung"}, {"zeitErstellungSendung", "10.03.2026 08:00:00"}},
                    rows({"Calendula"}));
        openWindow();
        QTableWidget *list = form->tableWidget_sendeTabelle;
        rowButton(list, 0, 8)->click();
        // The dialog stays with the window and is used again for the next row, so this pointer
        // must still be the current one after the second click.
        QPointer<QDialog> dialog = senden->sendungPreviewDialog();
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(!dialog->isModal());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Broadcast preview: Abend"));
        QList<QTableWidget *> tables = dialog->findChildren<QTableWidget *>();
        QCOMPARE(tables.size(), 2);
        QCOMPARE(tables.at(0)->rowCount(), 2);
        QCOMPARE(tables.at(1)->rowCount(), 1);
        QStringList labels;
        // Only direct children, since the labels inside the table cells would be found as well.
        // What is left are the two headings.
        for (QLabel *label : dialog->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
            labels << label->text();
        QCOMPARE(labels, (QStringList{"Destination", "Target"}));

        rowButton(list, 1, 8)->click();
        QCOMPARE(senden->sendungPreviewDialog(), dialog.data());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Broadcast preview: Morgen"));
        // The table pointers from the first preview are still in use here: the tables are filled
        // anew and not replaced. The second sending has no target, so the old target row must be
        // gone.
        QCOMPARE(tables.at(0)->rowCount(), 1);
        QCOMPARE(tables.at(1)->rowCount(), 0);

        // There is no such file. The title has to stay too, or it would name one sending above the
        // content of another.
        senden->updatePreviewFromFile(storedPath(QStringLiteral("fehlt")));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Broadcast preview: Morgen"));
        QCOMPARE(tables.at(0)->rowCount(), 1);

        // Valid JSON with neither of the two tables. It is no error, so the title changes and both
        // tables become empty. The file has no row in the list, which is why the update is called
        // directly.
        writeBytes(storedPath(QStringLiteral("Leer")), R"({"00001": {"andere": {}}, "sendeDaten": {}})");
        senden->updatePreviewFromFile(storedPath(QStringLiteral("Leer")));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Broadcast preview: Leer"));
        QCOMPARE(tables.at(0)->rowCount() + tables.at(1)->rowCount(), 0);
    }

    // A long text, such as the directive, shows whole in the preview at the dialog's size and
    // when the dialog is made narrower or wider.
    void previewShowsLongTextsWhole()
    {
        // Repeated five times so that it needs several lines. The trailing space is trimmed,
        // because the label is found below by comparing the text exactly.
        const QString directive = QStringLiteral("Alle Informationen dieser Sendung wirken harmonisch, sanft und nur "
                                                 "zum höchsten Wohl des Empfängers. ")
                                      .repeated(5)
                                      .trimmed();
        writeStored(QStringLiteral("Abend"), {{"typ", "Sicherung"}, {"zeitErstellungSendung", "11.03.2026 08:00:00"}},
                    rows({"Arnika", directive}), rows({"Erika"}));
        openWindow();
        rowButton(form->tableWidget_sendeTabelle, 0, 8)->click();
        QPointer<QDialog> dialog = senden->sendungPreviewDialog();
        QVERIFY(dialog && dialog->isVisible());
        // Heights mean something only once the window is on the screen and its layout has been
        // worked out.
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QTableWidget *table = dialog->findChildren<QTableWidget *>().first();
        // The label is found by its text, so the test does not assume in which row the long text
        // stands.
        QLabel *whole = nullptr;
        for (int row = 0; row < table->rowCount(); ++row) {
            auto *label = table->cellWidget(row, 2)->findChild<QLabel *>();
            if (label && label->text() == directive)
                whole = label;
        }
        QVERIFY(whole);
        // 0 leaves the dialog at its own size; after that it is made 640 and then 1500 pixels
        // wide. A narrower label needs more height for the same text, and the layout may follow a
        // little later, so the check is repeated until it holds or time runs out.
        for (const int width : {0, 640, 1500}) {
            if (width > 0)
                dialog->resize(width, dialog->height());
            QTRY_VERIFY2(whole->height() >= whole->heightForWidth(whole->width()),
                         qPrintable(QStringLiteral("%1 px high, the text needs %2 at %3 px")
                                        .arg(whole->height())
                                        .arg(whole->heightForWidth(whole->width()))
                                        .arg(whole->width())));
            // Fitting the rows to their text must not make the first row lower than 70 pixels.
            QVERIFY(table->rowHeight(0) >= 70);
        }
    }

    // The printed sending: letterhead, address, heading, summary, numbered items as written,
    // footer; a permanent sending ends in infinity, the anonymous client has no name line.
    void printedSending()
    {
        // Header and footer are read from the templates folder, so they must be there before the
        // letter is printed.
        writeBytes(AppPaths::folder(AppPaths::Folder::Templates) + QStringLiteral("/Briefkopf_Header.html"),
                   "<p>Praxis Sonnenschein</p>");
        writeBytes(AppPaths::folder(AppPaths::Folder::Templates) + QStringLiteral("/BriefFuss_Bottom.html"),
                   "<p>Fu\xc3\x9fzeile</p>");
        // "<" and "&" would be lost or misread if the text went into the letter as markup. They
        // have to come out as they were typed.
        QJsonObject destination = rows({"pH < 7 & mehr", "Arnika"});
        QJsonObject second = destination.value("zeile00001").toObject();
        QPixmap picture(200, 100);
        picture.fill(Qt::red);
        // The picture is stored inside the row as text and must turn up in the letter as an image,
        // which the search for "<img" confirms.
        second.insert("picture", SendungJson::pictureToBase64(picture));
        destination.insert("zeile00001", second);
        writeStored(QStringLiteral("Immer"),
                    {{"typ", "Dauer-Sendung"}, {"nameSendung", "Immer"}, {"zeitErstellungSendung", "12.03.2026 10:00:00"},
                     {"startSendung", "12.03.2026 10:00:00"}, {"endeSendung", "31.12.2900 00:00:00"},
                     {"intensitaet", "100"}, {"checkBox_taeglicherZeitraum", true},
                     {"timeRanges", QJsonArray{QJsonObject{{"from", "08:00"}, {"to", "12:00"}}}},
                     {"klient_nachname", "Muster"}, {"klient_vorname", "Erika"}, {"klient_geburt", "01.02.1970"},
                     {"klient_strasse", "Hauptstr. 1"}, {"klient_plz", "12345"}, {"klient_wohnort", "Musterstadt"}},
                    destination, rows({"Erika Muster"}));
        openWindow();
        rowButton(form->tableWidget_sendeTabelle, 0, 10)->click();
        TextEdit *editor = shownEditor();
        QVERIFY(editor);
        const QString text = editor->document()->toPlainText();
        // The numbers run on across both tables: the two destination items are 1 and 2, and the
        // target is 3. The planned end in the year 2900 is printed as an infinity sign.
        for (const QString &expected :
             {QStringLiteral("Praxis Sonnenschein"), QStringLiteral("Hauptstr. 1"), QStringLiteral("12345 Musterstadt"),
              QStringLiteral("Broadcast von Erika Muster, geb: 01.02.1970"), QStringLiteral("Erstellt: 12.03.2026 10:00:00"),
              QStringLiteral("Name: Immer"), QStringLiteral("Typ: Dauer-Sendung"), QStringLiteral("Ende: \u221e"),
              QStringLiteral("Intensit\u00e4t: 100%"), QStringLiteral("Wochentage: T\u00e4glicher Zeitraum:"),
              QStringLiteral("08:00\u201312:00"), QStringLiteral("1.  pH < 7 & mehr     100"), QStringLiteral("2.  Arnika"),
              QStringLiteral("3.  Erika Muster"), QStringLiteral("Fu\u00dfzeile")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" missing in:\n") + text));
        // The search above proves only that the parts are there. These two lines prove the order:
        // header before the summary, footer after the last item.
        QVERIFY(text.indexOf(QStringLiteral("Praxis")) < text.indexOf(QStringLiteral("Erstellt:")));
        QVERIFY(text.indexOf(QStringLiteral("3. ")) < text.indexOf(QStringLiteral("Fu\u00dfzeile")));
        QVERIFY(editor->document()->toHtml().contains(QStringLiteral("<img")));
        {
            // The built document is new and unsaved: the editor asks before it closes.
            ScriptedPrompts prompts;
            prompts.expectMessageChoosing(QStringLiteral("The document has been modified."), QStringLiteral("Nein"));
            QVERIFY(editor->close());
            QCOMPARE(prompts.pending(), 0);
        }

        // A sending under the names "Anonym" and "Scan" gets the heading "Broadcast" alone on its
        // line, without "von" and a name.
        writeStored(QStringLiteral("Anonym"), {{"typ", "Dauer-Sendung"}, {"nameSendung", "Anonym"},
                                               {"klient_nachname", "Anonym"}, {"klient_vorname", "Scan"}});
        // The new file is listed only by a new window. There are two sendings by now, so the row
        // is looked up by path.
        openWindow();
        rowButton(form->tableWidget_sendeTabelle, senden->findRowInSendeTabelleByPath(storedPath("Anonym")), 10)
            ->click();
        QTRY_VERIFY(shownEditor());
        const QString anonymous = shownEditor()->document()->toPlainText();
        QVERIFY(anonymous.split(QLatin1Char('\n')).contains(QStringLiteral("Broadcast")));
        QVERIFY(!anonymous.contains(QStringLiteral(" von ")));
        ScriptedPrompts prompts;
        prompts.expectMessageChoosing(QStringLiteral("The document has been modified."), QStringLiteral("Nein"));
        QVERIFY(shownEditor()->close());
    }

    // A stored sending prints the client it was started for, whoever is chosen when it is
    // printed: that client's address (with the salutation the register keeps for the client)
    // and name. A sending started without a client prints neither, and the default names
    // offered for it end in no "_".
    void printedSendingNamesItsOwnClient()
    {
        FixedClock clock(QDateTime(QDate(2026, 3, 12), QTime(10, 0)));
        // The register's entry has the salutation "Frau", while the client made current by
        // openWindow() has none. "Frau" on the letter can therefore come only from the register.
        KlientStruct registered = erika();
        registered.anrede = QStringLiteral("Frau");
        senden->setKlientenListe({registered, bert()});
        // Goes back to the configuration tab each time, since a start leaves the send list in
        // front. The name comes last, so nothing set before it can replace it. A failed check
        // leaves only this function, and the message names the sending.
        const auto start = [this](const QString &name) {
            fillEditor();
            form->tabWidget_Senden->setCurrentIndex(1);
            form->toolButton_immediate->click();
            form->spinBox_sofortSendungStunden->setValue(2);
            form->lineEdit_nameBroadcastDirekt->setText(name);
            form->pushButton_startBroadcasting->click();
            QVERIFY2(QFile::exists(storedPath(name)), qPrintable(name));
        };
        // Returns the letter's text, or a sentence on what was missing, which then fails the
        // caller's checks and appears in their message. The editor is closed each time so that the
        // next call finds its own letter.
        const auto printed = [this](const QString &name) {
            const int row = senden->findRowInSendeTabelleByPath(storedPath(name));
            if (row < 0)
                return QStringLiteral("no row for ") + name;
            rowButton(form->tableWidget_sendeTabelle, row, 10)->click();
            TextEdit *editor = shownEditor();
            if (!editor)
                return QStringLiteral("no editor for ") + name;
            const QString text = editor->document()->toPlainText();
            ScriptedPrompts prompts;
            prompts.expectMessageChoosing(QStringLiteral("The document has been modified."), QStringLiteral("Nein"));
            editor->close();
            return text;
        };
        // None of these texts occurs in Erika's data, so finding one on her letter can only mean
        // that Bert's data were used.
        const QStringList bertsLines{QStringLiteral("Herr"), QStringLiteral("Bert"), QStringLiteral("Bergweg 9"),
                                     QStringLiteral("54321 Bergdorf"), QStringLiteral("03.04.1980")};

        start(QStringLiteral("F\u00fcr Erika"));
        // Erika was current at the start and Bert is current at printing. The letter has to go by
        // what the sending stored.
        senden->setKlientAktuell(bert());
        const QString forErika = printed(QStringLiteral("F\u00fcr Erika"));
        const QStringList erikasLines = forErika.split(QLatin1Char('\n'));
        for (const QString &expected :
             {QStringLiteral("Frau"), QStringLiteral("Erika Muster"), QStringLiteral("Hauptstr. 1"),
              QStringLiteral("12345 Musterstadt"), QStringLiteral("Broadcast von Erika Muster, geb: 01.02.1970")}) {
            // Whole lines are compared after trimming, so "Frau" must stand on a line of its own
            // and not merely occur somewhere in the text.
            const bool found = std::any_of(erikasLines.cbegin(), erikasLines.cend(),
                                           [&](const QString &line) { return line.trimmed() == expected; });
            QVERIFY2(found, qPrintable(expected + QStringLiteral(" missing in:\n") + forErika));
        }
        for (const QString &unexpected : bertsLines)
            QVERIFY2(!forErika.contains(unexpected), qPrintable(unexpected + QStringLiteral(" in:\n") + forErika));

        senden->setKlientAktuell(KlientStruct());
        // Leaving the tab and coming back makes the window propose names for the state without a
        // client.
        form->tabWidget_Senden->setCurrentIndex(0);
        form->tabWidget_Senden->setCurrentIndex(1);
        // With a client the names would go on with "_" and the client's names; without one they
        // stop after the time. The staggered name carries 08-00, the start of the daily window,
        // and not the current 10:00, and the permanent name includes the seconds.
        QCOMPARE(form->lineEdit_nameBroadcastDirekt->text(), QStringLiteral("Sofort-Sendung_12_03_2026__10-00"));
        QCOMPARE(form->lineEdit_nameSendungStaffel->text(), QStringLiteral("Staffel-Sendung_12_03_2026__08-00"));
        QCOMPARE(form->lineEdit_nameDauersendung->text(), QStringLiteral("Dauer-Sendung_12_03_2026__10-00-00"));
        start(QStringLiteral("Sofort-Sendung_12_03_2026__10-00"));
        // Compared as a JSON value: the key must be there and hold an empty string. A missing key
        // would be undefined and would not be equal.
        QCOMPARE(jsonOf(storedPath(QStringLiteral("Sofort-Sendung_12_03_2026__10-00")))
                     .value("sendeDaten")
                     .toObject()
                     .value("klient_nachname"),
                 QJsonValue(QString()));
        // Bert is chosen again before printing, so a letter that falls back on the current client
        // would show his data.
        senden->setKlientAktuell(bert());
        const QString withoutClient = printed(QStringLiteral("Sofort-Sendung_12_03_2026__10-00"));
        QVERIFY2(withoutClient.split(QLatin1Char('\n')).contains(QStringLiteral("Broadcast")), qPrintable(withoutClient));
        QVERIFY2(!withoutClient.contains(QStringLiteral(" von ")), qPrintable(withoutClient));
        // Erika's address is searched for as well, since she was the client of the sending printed
        // before this one.
        for (const QString &unexpected : bertsLines + QStringList{QStringLiteral("Hauptstr. 1"), QStringLiteral("Musterstadt"),
                                                                   QStringLiteral("01.02.1970")})
            QVERIFY2(!withoutClient.contains(unexpected),
                     qPrintable(unexpected + QStringLiteral(" in:\n") + withoutClient));
    }
};

// The class with Q_OBJECT stands in this source file and not in a header, so the generated moc
// code has to be included here, after the class. Without it the test slots would have no
// meta-object and the program would not link.
QIVO_TEST_MAIN(TestSendActions)
#include "tst_sendactions.moc"
