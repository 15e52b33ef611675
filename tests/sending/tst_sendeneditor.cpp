// Clients, devices and pictures in the sending editor, and the add menus of its two tables:
// client rows and the client chooser, the device file and the device chooser, the picture
// cell menu, and what each add-menu entry adds.
#include "../mainwindow/MessageLog.h"
#include "DialogAnswerer.h"
#include "ScriptedPrompts.h"
#include "SendenFixture.h"
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "capture/ExternDevicesVorschau.h"
#include "clients/core/ClientFolders.h"
#include "sending/ClientChooserDialog.h"
#include "sending/Senden.h"
#include "ui_ExternDevicesVorschau.h"
#include "ui_Senden.h"
#include "widgets/ClickableLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTextDocument>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace SendenFixture;

namespace {

// Fills the address with fixed values, so the expected texts further down can end in "Weg 1", a
// blank line and "12345 Ort". Fields not set here keep the struct's defaults.
KlientStruct client(const QString &anrede, const QString &vorname, const QString &nachname)
{
    KlientStruct k;
    k.anrede = anrede;
    k.vorname = vorname;
    k.nachname = nachname;
    k.strasse = QStringLiteral("Weg 1");
    k.postleitzahl = QStringLiteral("12345");
    k.wohnort = QStringLiteral("Ort");
    return k;
}

// Finds the label inside the cell widget of column 1. The row must exist, because cellWidget()
// gives null for a missing one and the result is used unchecked. The label belongs to the table,
// so the pointer is good only as long as the row is.
ClickableLabel *pictureCell(QTableWidget *table, int row)
{
    return table->cellWidget(row, 1)->findChild<ClickableLabel *>();
}

// The chooser's filter hides items and leaves them in the list, so count() stays the same and only
// isHidden() tells what the user sees. The texts come out in list order.
QStringList visibleItems(QListWidget *list)
{
    QStringList out;
    for (int row = 0; row < list->count(); ++row) {
        if (!list->item(row)->isHidden())
            out << list->item(row)->text();
    }
    return out;
}

bool okEnabled(ClientChooserDialog *dialog)
{
    return dialog->buttonBox()->button(QDialogButtonBox::Ok)->isEnabled();
}

// Answers the next client chooser with `action`; a chooser the action left open (a failed
// check) is cancelled, so no test waits on it.
void answerChooser(DialogAnswerer &answer, std::function<void(ClientChooserDialog *)> action)
{
    // The action is captured by value, since the lambda runs later, when the chooser opens and
    // this function has returned. A failed QVERIFY or QCOMPARE inside the action leaves only the
    // action, so control comes back here.
    answer.answer([action](QDialog *dialog) {
        auto *chooser = qobject_cast<ClientChooserDialog *>(dialog);
        QVERIFY(chooser);
        action(chooser);
        // An action that ran to its end has already closed the dialog by OK, accept() or reject(),
        // and that result must not be overwritten by a second reject().
        if (chooser->isVisible())
            chooser->reject();
    });
}

} // namespace

// Qt Test runs init() before and cleanup() after each test function and each data row, so a test
// starts with a new editor and empty tables. Tests drive the editor through its public calls and
// buttons, then compare the rows of the two tables.
class TestSendenEditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<Senden> senden;
    // Not owned: the form belongs to the editor in `senden`. It has to be fetched again whenever
    // that editor is replaced, as rateColumnHoldsRateAndButton() does, or it points into a deleted
    // object.
    Ui_Senden *form = nullptr;

    // One table goes by several names: the string "destination" in calls to Senden,
    // tableWidgetResult in the form, and toolButton_addPackageSenden for its add button. The other
    // is "target" throughout, with toolButton_addTargetSenden.
    QTableWidget *destination() const { return form->tableWidgetResult; }
    QTableWidget *target() const { return form->tableWidget_target; }

private slots:
    void init()
    {
        // The home is reset before the editor is built, so files written by an earlier test are
        // not there when the constructor runs.
        TestHome::reset();
        senden = std::make_unique<Senden>();
        form = senden->form();
    }

    // Also runs after a failed test. From here until the next init() `form` dangles.
    void cleanup() { senden.reset(); }

    void clientRows()
    {
        senden->clientChoosenToLoad_Senden(client(QStringLiteral("Frau"), QStringLiteral("Eva"), QStringLiteral("Muster")),
                                          QStringLiteral("target"));
        // Salutation, first and last name, street, a blank line, then postcode and place. The rate
        // below is compared with that of exactly this string, line breaks included.
        const QString text = QStringLiteral("Frau\nEva Muster\nWeg 1\n\n12345 Ort");
        QCOMPARE(texts(target()), QStringList{text});
        QCOMPARE(rateOf(target(), 0), rate(text));
        // Without a profile picture the row shows the placeholder.
        QCOMPARE(pictureCell(target(), 0)->picture().toImage(),
                 QPixmap(ClientFolders::placeholderPictureResource()).toImage());

        // The anonymous client gives an empty text, with its profile picture when it has one.
        const QString folder = ClientFolders::createClientFolder(QStringLiteral("Anonym"), QStringLiteral("Scan"));
        // The picture has to be on disk before the row is added. The folder call names "Anonym"
        // first and "Scan" second, while client() takes the first name before the last name, so
        // both mean the same client.
        QVERIFY(picture(30, 20).save(folder + QLatin1Char('/') + ClientFolders::profilePictureFileName()));
        senden->clientChoosenToLoad_Senden(client(QString(), QStringLiteral("Scan"), QStringLiteral("Anonym")),
                                          QStringLiteral("destination"));
        // This expects one row with an empty text, which is not the same as no row: the list holds
        // a single empty string.
        QCOMPARE(texts(destination()), QStringList{QString()});
        QCOMPARE(rateOf(destination(), 0), rate(QString()));
        QCOMPARE(pictureCell(destination(), 0)->picture().size(), QSize(30, 20));

        // The HTML address is made from the current client, not from a table row, so the client
        // has to be set first. Its lines are parted by <br> and two spaces, and the blank line of
        // the plain text becomes a double <br>.
        senden->setKlientAktuell(client(QStringLiteral("Frau"), QStringLiteral("Eva"), QStringLiteral("Muster")));
        QCOMPARE(senden->clientAddressHtml(), QStringLiteral("Frau<br>  Eva Muster<br>  Weg 1<br><br>  12345 Ort"));
    }

    // Client fields and the sending's name go into the printed sending as written.
    void printedSendingShowsTextsAsWritten()
    {
        KlientStruct hostile = client(QStringLiteral("Frau"), QStringLiteral("Eva"), QStringLiteral("Muster"));
        hostile.strasse = QStringLiteral("Weg <5> & Hof");
        senden->setKlientAktuell(hostile);
        // Only the client's own characters are escaped: "<5>" turns into "&lt;5&gt;" and "&" into
        // "&amp;", while the <br> put between the fields stays markup.
        QCOMPARE(senden->clientAddressHtml(),
                 QStringLiteral("Frau<br>  Eva Muster<br>  Weg &lt;5&gt; &amp; Hof<br><br>  12345 Ort"));

        const QString path = TestHome::root() + QStringLiteral("/druck.json");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"sendeDaten": {"nameSendung": "Kur <b>2</b> & mehr", "typ": "Datei",
                       "klient_nachname": "Muster", "klient_vorname": "Eva", "klient_strasse": "Weg <5> & Hof"}})");
        // Closing writes the buffered text to disk; createSendungPrintDocument() opens the file by
        // its path.
        file.close();
        // The document is handed to the caller, who has to delete it.
        const std::unique_ptr<QTextDocument> document(senden->createSendungPrintDocument(path));
        // Plain text shows whether the name was escaped: had "<b>2</b>" been read as markup, the
        // tags would be gone and only "2" would remain, so the check for the full name would fail.
        const QString text = document->toPlainText();
        QVERIFY2(text.contains(QStringLiteral("Weg <5> & Hof")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Name: Kur <b>2</b> & mehr")), qPrintable(text));
    }

    // The chooser's filter, its OK button and the client it hands back.
    void clientChooser()
    {
        // The names are picked for the filter: "eva" occurs in both Eva and Evamaria, while
        // "muster, e" fits one entry only. The chooser shows them as last name, comma, first name.
        const QList<KlientStruct> clients = {client({}, QStringLiteral("Tom"), QStringLiteral("Adler")),
                                             client({}, QStringLiteral("Eva"), QStringLiteral("Muster")),
                                             client({}, QStringLiteral("Evamaria"), QStringLiteral("Zander"))};
        DialogAnswerer answer;
        // The answer is set up before chooseClientFromList() is called, because that call returns
        // only once the chooser is closed.
        answerChooser(answer, [](ClientChooserDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Select client"));
            QListWidget *list = dialog->clientList();
            QCOMPARE(visibleItems(list), (QStringList{"Adler, Tom", "Muster, Eva", "Zander, Evamaria"}));
            QVERIFY(!okEnabled(dialog));

            // The filter looks at the whole shown text, comma included, and ignores case. The
            // first match becomes the current item, which switches OK on.
            dialog->filterEdit()->setText(QStringLiteral("muster, e"));
            QCOMPARE(visibleItems(list), QStringList{"Muster, Eva"});
            QCOMPARE(list->currentItem()->text(), QStringLiteral("Muster, Eva"));
            QVERIFY(okEnabled(dialog));
            // Spaces around the filter text are dropped and the match may lie anywhere in the
            // entry, so "  EVA " finds "Muster, Eva" and "Zander, Evamaria".
            dialog->filterEdit()->setText(QStringLiteral("  EVA "));
            QCOMPARE(visibleItems(list), (QStringList{"Muster, Eva", "Zander, Evamaria"}));
            QCOMPARE(list->currentItem()->text(), QStringLiteral("Muster, Eva"));
            dialog->filterEdit()->setText(QStringLiteral("xyz"));
            QVERIFY(visibleItems(list).isEmpty());
            QVERIFY(!okEnabled(dialog));

            // Clearing shows everyone without a highlight; the client found last stays current.
            dialog->filterEdit()->clear();
            QCOMPARE(visibleItems(list).size(), 3);
            QVERIFY(list->selectedItems().isEmpty());
            // OK goes by the current item and not by the highlight: with nothing selected it is
            // enabled, and the click hands back Eva, as checked after the dialog.
            QVERIFY(okEnabled(dialog));
            dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        });
        KlientStruct chosen;
        QVERIFY(senden->chooseClientFromList(clients, &chosen));
        QCOMPARE(chosen.vorname, QStringLiteral("Eva"));
        // Without a place for the result the call returns false; no answer is set up for a chooser
        // here.
        QVERIFY(!senden->chooseClientFromList(clients, nullptr));

        // No clients: a line that cannot be chosen, hidden by any filter.
        answerChooser(answer, [](ClientChooserDialog *dialog) {
            QListWidget *list = dialog->clientList();
            QCOMPARE(visibleItems(list), QStringList{"No clients available."});
            QVERIFY(!(list->item(0)->flags() & Qt::ItemIsSelectable));
            // Makes the line current from code, although it cannot be selected, to show that OK
            // stays off even then.
            list->setCurrentRow(0);
            QVERIFY(!okEnabled(dialog));
            dialog->filterEdit()->setText(QStringLiteral("a"));
            QVERIFY(visibleItems(list).isEmpty());
            dialog->reject();
        });
        QVERIFY(!senden->chooseClientFromList({}, &chosen));
    }

    // The device file keeps its format; its devices come back in the order of their numbers.
    void deviceFile()
    {
        QList<SingleDeviceStruct> devices;
        // Eleven devices, because only number 10 tells the two orders apart: sorted as text "10"
        // comes before "2", sorted as a number it comes last. Device 1 is the input, 2 the output
        // and 3 the amplifier, and the rates run from 100 to 110.
        for (int i = 0; i <= 10; ++i)
            devices << device(QStringLiteral("Gerät %1").arg(i), QString::number(100 + i), i == 1, i == 2, i == 3);
        devices[4].picture = picture(40, 30);
        writeDevices(devices);

        QFile file(DeviceFile::filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject stored = QJsonDocument::fromJson(file.readAll()).object();
        QCOMPARE(stored.size(), 11);
        QCOMPARE(stored.value("10").toObject().value("name").toString(), QStringLiteral("Gerät 10"));
        // QJsonObject returns its keys sorted, so this list is alphabetical whatever order they
        // were written in.
        QCOMPARE(stored.value("0").toObject().keys(),
                 (QStringList{"amplifier", "input", "name", "output", "picture", "rate"}));

        const QList<SingleDeviceStruct> read = senden->getDevicesStructList();
        QStringList names;
        for (int i = 0; i <= 10; ++i)
            names << QStringLiteral("Gerät %1").arg(i);
        QCOMPARE(senden->getStringListDevicesFromJsonSave(read), names);
        QVERIFY(read.at(1).input && !read.at(1).output && !read.at(1).amplifier);
        QVERIFY(read.at(3).amplifier);
        QCOMPARE(read.at(10).rate, QStringLiteral("110"));
        // Writing to the file and reading back may change the image format, so both sides are
        // brought to RGB32 and only the pixels are compared.
        QCOMPARE(read.at(4).picture.toImage().convertToFormat(QImage::Format_RGB32),
                 picture(40, 30).toImage().convertToFormat(QImage::Format_RGB32));
        QVERIFY(read.at(0).picture.isNull());

        // Missing keys and a picture that is no PNG read as the record's defaults.
        const QJsonObject odd{{"0", QJsonObject{{"picture", "kein Bild"}}}, {"x", 5}};
        // Number keys come first in numeric order, the others follow alphabetically: 10, 2, b, a
        // gives 2, 10, a, b.
        QCOMPARE(DeviceFile::orderedKeys(QJsonObject{{"10", 1}, {"2", 1}, {"b", 1}, {"a", 1}}),
                 (QStringList{"2", "10", "a", "b"}));
        const SingleDeviceStruct empty = DeviceFile::deviceFromJson(odd.value("0").toObject());
        QVERIFY(empty.picture.isNull() && empty.name.isEmpty() && empty.rate.isEmpty() && !empty.input);
        // Content that is no JSON object reads as no devices.
        file.close();
        QFile broken(DeviceFile::filePath());
        QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("[1, 2]");
        broken.close();
        // Valid JSON that is an array still counts as a successful read. The list passed in holds
        // the eleven devices from above, so the next check also shows that read() empties it.
        QVERIFY(DeviceFile::read(DeviceFile::filePath(), &devices));
        QVERIFY(devices.isEmpty());
    }

    void noDeviceFile()
    {
        ScriptedPrompts prompts;
        // The message comes up during addDevicesHandle(), so it has to be expected before the
        // call. The reset home has no device file.
        prompts.expectMessage(QStringLiteral("No extern devices created."));
        MessageLog log;
        senden->addDevicesHandle(QStringLiteral("target"));
        QCOMPARE(log.count(QStringLiteral("Couldn't open save file.")), 1);
        QVERIFY(!topLevel<ExternDevicesVorschau>());
        QCOMPARE(target()->rowCount(), 0);
    }

    // The chooser lists the devices with their roles; OK hands the ticked ones to the table
    // that asked, each row with the rate of its text.
    void chosenDevicesBecomeRows()
    {
        writeDevices({device(QStringLiteral("Pyramide"), QStringLiteral("111"), false, true, false, picture(1022, 1024)),
                      device(QStringLiteral("Strahler"), QStringLiteral("222"), true, true, true)});
        senden->addDevicesHandle(QStringLiteral("destination"));
        // addDevicesHandle() returns with the chooser still open, so the test works on it
        // directly. The QPointer turns null when the chooser is deleted, which the waits below
        // rely on.
        QPointer<ExternDevicesVorschau> chooser = topLevel<ExternDevicesVorschau>();
        QVERIFY(chooser);
        QCOMPARE(chooser->targetTable, QStringLiteral("destination"));
        QTableWidget *rows = chooser->form()->tableWidget_vorschau;
        QCOMPARE(rows->rowCount(), 2);
        // After the name and a blank line, input, output and amplifier each have their own line,
        // and a missing role leaves it empty. Pyramide is output only: an empty line, "# output",
        // an empty line.
        const QString pyramide = QStringLiteral("Pyramide\n\n\n# output\n");
        QCOMPARE(rows->cellWidget(0, 0)->findChildren<ClickableLabel *>().at(1)->text(), pyramide);
        QCOMPARE(rows->cellWidget(1, 0)->findChildren<ClickableLabel *>().at(1)->text(),
                 QStringLiteral("Strahler\n\n# input\n# output\n# amplifier"));

        rows->cellWidget(0, 0)->findChild<QCheckBox *>()->setChecked(true);
        // The spy has to be connected before the click, since it records only what is emitted from
        // then on.
        QSignalSpy handed(chooser.data(), &ExternDevicesVorschau::signalSendChoosenDevicesToSenden);
        chooser->form()->pushButton_okay->click();
        QCOMPARE(handed.size(), 1);
        // The chooser is not deleted within the click, so the event loop has to run until the
        // QPointer is null.
        QTRY_VERIFY(!chooser);
        QCOMPARE(texts(destination()), QStringList{pyramide});
        // The row is compared with the rate of its text, not with the 111 stored for the device.
        QCOMPARE(rateOf(destination(), 0), rate(pyramide));
        // The 1022 x 1024 picture is fitted into 300 pixels with its proportions kept: the height
        // becomes 300 and the width 1022 * 300 / 1024 = 299.4, so 299.
        QCOMPARE(pictureCell(destination(), 0)->picture().size(), QSize(299, 300));

        // OK with nothing ticked adds nothing; Cancel hands nothing over.
        senden->addDevicesHandle(QStringLiteral("target"));
        chooser = topLevel<ExternDevicesVorschau>();
        QSignalSpy none(chooser.data(), &ExternDevicesVorschau::signalSendChoosenDevicesToSenden);
        chooser->form()->pushButton_okay->click();
        QCOMPARE(none.size(), 1);
        // OK emits its signal even with nothing ticked: an empty device list, followed by the name
        // of the table that asked.
        QVERIFY(none.first().first().value<QList<SingleDeviceStruct>>().isEmpty());
        QCOMPARE(none.first().at(1).toString(), QStringLiteral("target"));
        QTRY_VERIFY(!chooser);
        senden->addDevicesHandle(QStringLiteral("target"));
        chooser = topLevel<ExternDevicesVorschau>();
        chooser->form()->pushButton_cancel->click();
        QTRY_VERIFY(!chooser);
        QCOMPARE(target()->rowCount(), 0);
    }

    void addMenuEntries_data()
    {
        // In the entries "-" stands for a separator. Only the target table offers the current
        // client and the last photo.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("destination") << "destination"
                                     << QStringList{"Insert new line", "-", "Add client", "Add device", "Add directive"};
        QTest::newRow("target") << "target"
                                << QStringList{"Insert new line", "-", "Add current client", "-", "Add last photo taken",
                                               "-", "Add client", "Add device", "Add directive"};
    }
    void addMenuEntries()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, entries);
        senden->show();
        QToolButton *button =
            table == QLatin1String("target") ? form->toolButton_addTargetSenden : form->toolButton_addPackageSenden;
        // The answerer must exist before the click, because the menu opens during it.
        MenuAnswerer menu;
        button->click();
        QVERIFY(menu.answered());
        QCOMPARE(menu.entries(), entries);
        // Closed without a choice: nothing added, both tables' headers hidden.
        QCOMPARE(destination()->rowCount() + target()->rowCount(), 0);
        QVERIFY(destination()->horizontalHeader()->isHidden());
        QVERIFY(target()->horizontalHeader()->isHidden());
    }

    // Each entry acts on the table whose button opened the menu.
    void addMenuActions()
    {
        senden->setKlientAktuell(client(QStringLiteral("Herr"), QStringLiteral("Tom"), QStringLiteral("Adler")));
        // The current client is Tom and the list holds only Eva, so a row's text shows which of
        // the two client entries made it.
        senden->setKlientenListe({client({}, QStringLiteral("Eva"), QStringLiteral("Muster"))});
        senden->setDirektive(QStringLiteral("Harmonie"));
        // Each call has its own answerer, which lasts for one click. A failed QVERIFY leaves only
        // the lambda, so the test goes on although it is marked as failed.
        const auto choose = [](QToolButton *button, const QString &entry) {
            MenuAnswerer menu(entry);
            button->click();
            QVERIFY(menu.answered());
        };

        choose(form->toolButton_addTargetSenden, QStringLiteral("Add current client"));
        choose(form->toolButton_addPackageSenden, QStringLiteral("Add directive"));
        choose(form->toolButton_addPackageSenden, QStringLiteral("Insert new line"));
        DialogAnswerer answer;
        answerChooser(answer, [](ClientChooserDialog *dialog) {
            dialog->clientList()->setCurrentRow(0);
            dialog->accept();
        });
        choose(form->toolButton_addPackageSenden, QStringLiteral("Add client"));
        // Cancels the chooser opened by the next "Add client", which therefore must leave the
        // target table with its single row.
        answer.reject();
        choose(form->toolButton_addTargetSenden, QStringLiteral("Add client"));
        QCOMPARE(texts(target()), QStringList{"Herr\nTom Adler\nWeg 1\n\n12345 Ort"});
        // Rows stand in the order they were added: directive, empty line, client. Eva has no
        // salutation, but its line is kept, so her text starts with a line break.
        QCOMPARE(texts(destination()), (QStringList{"Harmonie", QString(), "\nEva Muster\nWeg 1\n\n12345 Ort"}));
        QCOMPARE(rateOf(destination(), 0), rate(QStringLiteral("Harmonie")));

        // The last analysis photo: a row with its picture, or a message when there is none.
        senden->lastAnalysisPicture = picture(50, 40);
        choose(form->toolButton_addTargetSenden, QStringLiteral("Add last photo taken"));
        QCOMPARE(target()->rowCount(), 2);
        QCOMPARE(pictureCell(target(), 1)->picture().size(), QSize(50, 40));
        QCOMPARE(rateOf(target(), 1), rate(QString()));
        // Besides the rows, the reset drops the last analysis picture. The same menu entry now
        // shows the message and adds nothing.
        senden->resetSendeEditor();
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("No analysis photo available."));
        choose(form->toolButton_addTargetSenden, QStringLiteral("Add last photo taken"));
        QCOMPARE(target()->rowCount(), 0);
    }

    // At a large type the rate column shows a row's rate with all its digits and the text of
    // its button whole.
    void rateColumnHoldsRateAndButton()
    {
        const QFont normal = QApplication::font();
        // The font is set for the whole application, so it must be put back even when a failed
        // check leaves the test early; otherwise later tests would run at double size.
        const auto restore = qScopeGuard([normal] { QApplication::setFont(normal); });
        QFont large = normal;
        large.setPointSizeF(normal.pointSizeF() * 2);
        QApplication::setFont(large);
        // The editor from init() was built with the normal font. A new one makes its widgets under
        // the large font, and `form` has to follow it.
        senden = std::make_unique<Senden>();
        form = senden->form();
        senden->show();
        senden->addBildTextRateRow(QStringLiteral("destination"), picture(20, 10),
                                   QStringLiteral("Physischer Körper: Regeneration der Leber"), {}, {});
        QWidget *cell = destination()->cellWidget(0, 3);
        QVERIFY(cell);
        auto *field = cell->findChild<QLineEdit *>();
        auto *button = cell->findChild<QPushButton *>();
        QVERIFY(field && button);
        // Makes sure the width check below measures a rate of real length; an empty or short text
        // would fit into nearly any column.
        QVERIFY(field->text().size() >= 6);
        // The layout settles only in the event loop. Until the cell is as wide as its column, the
        // widths measured below mean nothing.
        QTRY_COMPARE(cell->width(), destination()->columnWidth(3));
        QTRY_VERIFY2(button->width() >= button->sizeHint().width(),
                     qPrintable(QStringLiteral("%1 of %2 px").arg(button->width()).arg(button->sizeHint().width())));
        // QLineEdit keeps two pixels free at either side of its text.
        const int digits = field->fontMetrics().horizontalAdvance(field->text()) + 4;
        QVERIFY2(field->contentsRect().width() >= digits,
                 qPrintable(QStringLiteral("%1 of %2 px").arg(field->contentsRect().width()).arg(digits)));
    }

    // The menu of a picture cell: a file, the camera, or no picture.
    void pictureCellMenu()
    {
        senden->show();
        senden->addBildTextRateRow(QStringLiteral("destination"), picture(20, 10), QStringLiteral("A"), {}, {});
        // The blocks below share this cell and build on each other: 20 x 10 at first, 33 x 44
        // after loading, and empty at the end. Changing their order changes the expected sizes.
        ClickableLabel *cell = pictureCell(destination(), 0);
        ScriptedPrompts prompts;
        {
            // Cancelling the file dialog keeps the picture the row had.
            MenuAnswerer menu(QStringLiteral("Load picture"));
            // An empty path stands for a cancelled file dialog.
            prompts.expectFile(QString(), QStringLiteral("Open File"));
            QTest::mouseClick(cell, Qt::LeftButton);
            QCOMPARE(menu.entries(),
                     (QStringList{"Load picture", "Capture picture from camera", "-", "[ X ] Remove picture"}));
            QCOMPARE(cell->picture().size(), QSize(20, 10));
        }
        const QString png = TestHome::root() + QStringLiteral("/neu.png");
        QVERIFY(picture(33, 44).save(png));
        {
            MenuAnswerer menu(QStringLiteral("Load picture"));
            prompts.expectFile(png);
            QTest::mouseClick(cell, Qt::LeftButton);
            QCOMPARE(cell->picture().size(), QSize(33, 44));
        }
        {
            // A file that is no picture: the user is told, the picture stays.
            const QString text = TestHome::root() + QStringLiteral("/kein.png");
            QFile file(text);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("kein Bild");
            file.close();
            MenuAnswerer menu(QStringLiteral("Load picture"));
            prompts.expectFile(text);
            prompts.expectMessage(QStringLiteral("The picture could not be loaded."));
            QTest::mouseClick(cell, Qt::LeftButton);
            // Still the size loaded in the block before, so the failed load did not clear the
            // cell.
            QCOMPARE(cell->picture().size(), QSize(33, 44));
        }
        {
            // The editor takes no photo itself: it emits a request with a string naming the
            // purpose and remembers the clicked cell as the one waiting for the picture.
            QSignalSpy asked(senden.get(), &Senden::sendenFordertBildBeiCameraAn);
            MenuAnswerer menu(QStringLiteral("Capture picture from camera"));
            QTest::mouseClick(cell, Qt::LeftButton);
            QCOMPARE(asked.size(), 1);
            QCOMPARE(asked.first().first().toString(), QStringLiteral("fotoFuerSendeEditor"));
            QCOMPARE(senden->waitingPictureCell(), cell);
        }
        {
            MenuAnswerer menu(QStringLiteral("[ X ] Remove picture"));
            QTest::mouseClick(cell, Qt::LeftButton);
            QVERIFY(cell->picture().isNull());
            // The picture has to be gone from the row's data too, not only from the label, so the
            // table is read back as well.
            QVERIFY(senden->readUniversalTable(QStringLiteral("destination")).first().picture.isNull());
        }
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the code moc generates for it has to be
// included here, after the class.
QIVO_TEST_MAIN(TestSendenEditor)
#include "tst_sendeneditor.moc"
