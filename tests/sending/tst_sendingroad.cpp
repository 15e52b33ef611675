// The road of a sending in the main window, in German as the program starts: rows of the filing page handed to the send area,
// started as a staggered sending (both files, one new send-list row), stopped, handed back into
// the filing area with their original data, and uploaded for the mobile app over TLS to the
// loopback server, listed under its code.
#include "../clients/KlientFixture.h"
#include "../network/NetworkFixture.h"
#include "DialogAnswerer.h"
#include "FixedClock.h"
#include "HttpStub.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/core/AppIdentity.h"
#include "app/core/AppPaths.h"
#include "app/core/GlobalValues.h"
#include "clients/core/ClientFolders.h"
#include "mainwindow/Camera.h"
#include "sending/Senden.h"
#include "sending/SendungsTabellenObjekt.h"
#include "mainwindow/CameraForm.h"
#include "ui_Senden.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>

namespace {

// The same person as the register row written in init(). The surname and first name return in the
// expected sending name and in the client folder Muster_Erika, so changing them here means
// changing those texts too.
KlientStruct erika()
{
    KlientStruct klient;
    klient.nummer = 1;
    klient.vorname = QStringLiteral("Erika");
    klient.nachname = QStringLiteral("Muster");
    return klient;
}

// Description and send text are derived from the text, so a row can be recognised by either:
// row("Salbei", 40) carries "Sendetext von Salbei", which is checked after the way back.
DatenbankForm row(const QString &text, int intensity)
{
    DatenbankForm form;
    form.text = text;
    form.beschreibung = QStringLiteral("Beschreibung von ") + text;
    form.sendeText = QStringLiteral("Sendetext von ") + text;
    form.intensity = intensity;
    form.potenz = QStringLiteral("D6");
    return form;
}

// The check box is a child of the widget in column 0, not the cell widget itself. Null when the
// cell has no widget or the widget holds no check box.
QCheckBox *rowBox(QTableWidget *table, int row)
{
    QWidget *cell = table->cellWidget(row, 0);
    return cell ? cell->findChild<QCheckBox *>() : nullptr;
}

// The cell must already hold a widget, as it is used without a check. Column 9 hands a sending
// over to the filing area, column 11 stops it.
QPushButton *rowButton(QTableWidget *list, int row, int column)
{
    return list->cellWidget(row, column)->findChild<QPushButton *>();
}

QString storedPath(const QString &name)
{
    return AppPaths::folder(AppPaths::Folder::DestinationTargetFiles) + QLatin1Char('/') + name + QStringLiteral(".json");
}

// A file that cannot be opened gives an empty object, and two empty objects compare equal. So the
// test first checks that the stored file exists before comparing the client's copy with it.
QJsonObject jsonOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

} // namespace

// The steps share one window and build on each other: the final row count includes the staggered
// sending's row, so no step can be moved or dropped alone.
class TestSendingRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerApplicationIdentity(); }

    void init()
    {
        TestHome::reset();
        skipFirstDataSet();
        // When this check fails, Qt Test does not run the test function.
        QVERIFY(KlientFixture::makeRegister({KlientFixture::insertRow(1, QStringLiteral("Erika"), QStringLiteral("Muster"))}));
    }

    void fromTheFilingPageToTheSendListAndBack()
    {
        // Declared before the window, as are the trusted certificate and the clock: locals go in
        // reverse order, so the window is destroyed while all three still exist.
        HttpStub server;
        QVERIFY(server.listenTls(NetworkFixture::certificate(), NetworkFixture::key()));
        // Both answers carry status 200, so only the body tells them apart. With them the upload
        // at the end reaches its success message.
        server.setHandler([](const HttpStub::Request &request) {
            return HttpStub::Response{200, request.method == "POST" ? QByteArray("New record created successfully")
                                                                     : QByteArray("error-name-used #0%")};
        });
        NetworkFixture::useStub(server, QString::fromLatin1(GlobalValues::kTransferModeHttps));
        // Needs a name: an unnamed temporary would be destroyed at the end of this statement, long
        // before the upload.
        const NetworkFixture::TrustedCertificate trust(NetworkFixture::certificate());

        FixedClock clock(QDateTime(QDate(2026, 3, 12), QTime(20, 30)));
        const auto camera = constructMainWindow();
        // Set once more after the window is built, so HTTPS holds whatever the construction left
        // there.
        GlobalValues::transferMode() = QString::fromLatin1(GlobalValues::kTransferModeHttps);
        Ui_Camera *form = camera->form();
        Senden *senden = camera->sendenWidget();
        Ui_Senden *page = senden->form();
        QTableWidget *list = page->tableWidget_sendeTabelle;
        chooseClient(camera.get(), erika());

        // The first two rows of the filing page to the send area; the first time with its archive.
        const auto handOver = [&](bool archive) {
            form->toolButton_Ablage->click();
            QCOMPARE(form->stackedWidget_main->currentWidget(), form->page_08_Ablage);
            rowBox(form->tableWidgetAblage, 0)->setChecked(true);
            rowBox(form->tableWidgetAblage, 1)->setChecked(true);
            DialogAnswerer dialogs;
            // Queued before the click that brings up the dialog. That pending() is 0 afterwards
            // shows the dialog really came.
            dialogs.answer([archive](QDialog *dialog) {
                for (QCheckBox *box : dialog->findChildren<QCheckBox *>()) {
                    // The box is found by its German label; boxes with other labels keep their
                    // state.
                    if (box->text() == QLatin1String("Ablage speichern?"))
                        box->setChecked(archive);
                }
                QVERIFY(DialogAnswerer::clickButtonIn(dialog, QStringLiteral("\u00dcbernehmen")));
            });
            form->toolButton_UebernahmeInSendebereich->click();
            QCOMPARE(dialogs.pending(), 0);
            QCOMPARE(form->stackedWidget_main->currentWidget(), form->page_01_senden);
            // Two in both calls: the second hand-over must not add to the rows of the first.
            QCOMPARE(senden->readUniversalTable(QStringLiteral("destination")).size(), 2);
        };

        // The list is assigned directly, so the table has to be built from it before handOver()
        // can tick its boxes.
        camera->ablage().ablageList = {row(QStringLiteral("Arnika"), 70), row(QStringLiteral("Salbei"), 40)};
        camera->createTableWidgetAblage();
        camera->markCurrentAblageModified(true);
        handOver(true);

        // The staggered kind, started after today's window: both files, one new row.
        page->tabWidget_Senden->setCurrentIndex(1);
        page->toolButton_staggered->click();
        const QString name = page->lineEdit_nameSendungStaffel->text();
        // At 20:30 on 12 March the start moves to 08:00 the next morning, hence 13_03_2026__08-00
        // in the name.
        QCOMPARE(name, QStringLiteral("Staffel-Sendung_13_03_2026__08-00_Muster_Erika"));
        // Baseline for both later counts: one more after the staggered sending, two more after the
        // mobile one.
        const int rowsBefore = list->rowCount();
        page->pushButton_startBroadcasting->click();
        QVERIFY(QFile::exists(storedPath(name)));
        const QString clientCopy =
            ClientFolders::clientsRoot() + QStringLiteral("/Muster_Erika/") + name + QStringLiteral("___QiVO_Send.json");
        QCOMPARE(jsonOf(clientCopy), jsonOf(storedPath(name)));
        QCOMPARE(list->rowCount(), rowsBefore + 1);
        QCOMPARE(page->tabWidget_Senden->currentIndex(), 2);
        QVERIFY(senden->fieldLoadingPopup());
        // Emits the timer's signal by hand with a direct connection, so the 29 steps that end the
        // popup run inside this loop without waiting for real time.
        for (int step = 0; step < 29; ++step)
            QVERIFY(QMetaObject::invokeMethod(senden->popupTimer(), "timeout", Qt::DirectConnection));
        QVERIFY(!senden->fieldLoadingPopup());

        // Its stop button, answered Yes.
        const int sendingRow = senden->findRowInSendeTabelleByPath(storedPath(name));
        // The row is looked up by its file, not assumed; the cell lookups below need a valid
        // index.
        QVERIFY(sendingRow >= 0);
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Sendung stoppen?"), QMessageBox::Yes);
            rowButton(list, sendingRow, 11)->click();
        }
        auto *running = qobject_cast<SendungsTabellenObjekt *>(list->cellWidget(sendingRow, 5));
        QCOMPARE(running->textLabel->text(), QStringLiteral("Abgebrochen"));
        // The label shows the German word, while the file keeps the English "Aborted".
        QCOMPARE(jsonOf(storedPath(name)).value("sendeDaten").toObject().value("status").toString(),
                 QStringLiteral("Aborted"));

        // Its hand-over to the filing area brings the rows back with their original data.
        const int filedBefore = camera->ablage().ablageList.size();
        DialogAnswerer options;
        options.clickButton(QStringLiteral("Original-Ablagedaten vollst\u00e4ndig \u00fcbernehmen"));
        rowButton(list, sendingRow, 9)->click();
        QCOMPARE(options.pending(), 0);
        const QList<DatenbankForm> filed = camera->ablage().ablageList;
        QCOMPARE(filed.size(), filedBefore + 2);
        // Rows handed back are appended in their order: Arnika at filedBefore, Salbei one after
        // it. Counting from filedBefore leaves open how many rows were filed already.
        QCOMPARE(filed.at(filedBefore).text, QStringLiteral("Arnika"));
        QCOMPARE(filed.at(filedBefore).intensity, 70);
        QCOMPARE(filed.at(filedBefore + 1).sendeText, QStringLiteral("Sendetext von Salbei"));
        QCOMPARE(form->stackedWidget_main->currentWidget(), form->page_08_Ablage);
        QCOMPARE(form->tableWidgetAblage->rowCount(), filed.size());

        // The mobile kind: uploaded to the loopback server and listed under its code.
        handOver(false);
        // Starting the staggered sending had moved the page to tab 2, so the tab with the kinds is
        // chosen again.
        page->tabWidget_Senden->setCurrentIndex(1);
        page->toolButton_sendMobile->click();
        // For this kind the code takes the place of the name: both the stored file and the list
        // row are found by it.
        const QString code = page->label_showCode->text();
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Hochladen erfolgreich\n\nSie finden die Sendung in der Sende-Tabelle."));
            page->pushButton_startBroadcasting->click();
        }
        // Counts since the server started, so the staggered sending must not have asked for a name
        // either.
        QCOMPARE(server.count(QStringLiteral("checkIfNameExists")), 1);
        QCOMPARE(jsonOf(storedPath(code)).value("sendeDaten").toObject().value("typ").toString(),
                 QStringLiteral("Upload"));
        QVERIFY(senden->findRowInSendeTabelle(code) >= 0);
        QCOMPARE(list->item(senden->findRowInSendeTabelle(code), 6)->text(), QStringLiteral("Upload"));
        // One row for the staggered sending and one for the mobile one; stopping and handing back
        // neither added nor removed any.
        QCOMPARE(list->rowCount(), rowsBefore + 2);
    }
};

QIVO_TEST_MAIN(TestSendingRoad)
#include "tst_sendingroad.moc"
