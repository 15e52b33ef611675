// Sendings for the mobile app against the loopback server over TLS: the broadcast code and the
// page's note, the copy button, the upload of the enciphered sending as the tables hold it and
// its listing under the code, the server's answers, and the refusal without HTTPS.
#include "HttpStub.h"
#include "../network/NetworkFixture.h"
#include "FixedClock.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "app/core/GlobalValues.h"
#include "clients/core/ClientFolders.h"
#include "sending/Senden.h"
#include "sending/core/MobileSendung.h"
#include "sending/core/SendungJson.h"
#include "sending/core/SimpleCrypt.h"
#include "ui_Senden.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTableWidget>
#include <QToolButton>

#include <memory>

namespace {

// The client that init() chooses for each case. Its values return in the expectations: "Muster,
// Anna" in the note, Muster_Anna as the client's folder and "Weg 2" as klient_strasse, so a change
// here has to be carried over to those.
KlientStruct anna()
{
    KlientStruct client;
    client.nummer = 2;
    client.vorname = QStringLiteral("Anna");
    client.nachname = QStringLiteral("Muster");
    client.geburtsdatum = QStringLiteral("03.04.1980");
    client.strasse = QStringLiteral("Weg 2");
    client.postleitzahl = QStringLiteral("54321");
    client.wohnort = QStringLiteral("Dorf");
    return client;
}

// A sending is stored as its code plus ".json". The cases use this path both to look for the
// result and to put a file in its way beforehand.
QString storedPath(const QString &name)
{
    return AppPaths::folder(AppPaths::Folder::DestinationTargetFiles) + QLatin1Char('/') + name + QStringLiteral(".json");
}

// A file that is missing, cannot be opened or holds no JSON object gives the same empty object as
// a file that holds "{}".
QJsonObject jsonOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

// Reads document["00001"][table] and returns the row texts in the order of the rows. A level that
// is missing becomes an empty object, so a wrong structure shows up in the caller's comparison of
// the texts.
QStringList tableTexts(const QJsonObject &document, const char *table)
{
    QStringList out;
    for (const ZeilenForm &row :
         SendungJson::rowsFromTableObject(document.value("00001").toObject().value(QLatin1String(table)).toObject()))
        out << row.text;
    return out;
}

// Returns the first POST, or null if none arrived, which the refusal cases take as the sign that
// nothing was uploaded. The result points at the entry and is no copy, so use it only while the
// stub lives and takes no further requests.
const HttpStub::Request *post(const HttpStub &stub)
{
    for (const HttpStub::Request &request : stub.requests()) {
        if (request.method == "POST")
            return &request;
    }
    return nullptr;
}

// The first part of that name wins. A missing part and a part with an empty body both give an
// empty array.
QByteArray part(const HttpStub::Request &request, const QByteArray &name)
{
    for (const HttpStub::FormPart &formPart : HttpStub::formParts(request)) {
        if (formPart.name == name)
            return formPart.body;
    }
    return {};
}

} // namespace

// Each case runs between init() and cleanup() with its own window and TLS stub. The stub's handler
// reads the answer members when a request comes in, so a case steers the server by assigning them
// before it clicks. The click on pushButton_startBroadcasting returns only when the exchange is
// over, which is why the checks can follow it directly. Codes are read from label_showCode before
// that click, because a successful upload puts a new one there.
class TestSendMobile : public QObject
{
    Q_OBJECT

    std::unique_ptr<Senden> senden;
    // Belongs to the window in senden and is valid only as long as that window; init() sets it
    // anew for each case.
    Ui_Senden *form = nullptr;
    std::unique_ptr<HttpStub> tls;
    std::unique_ptr<NetworkFixture::TrustedCertificate> trust;
    // Status and body of the answer to the code check, which is the GET request.
    int checkStatus = 200;
    QByteArray checkAnswer;
    bool holdCheck = false;  // the code check gets no answer
    bool holdUpload = false; // the upload gets no answer
    // Status and body of the answer to the upload, which is the POST request.
    int uploadStatus = 200;
    QByteArray uploadAnswer;

    // Adds one destination row for each text and one target row, without clearing what is there.
    // Two calls therefore leave two target rows "Anna Muster", as uploadUnderTheCodeShown()
    // expects.
    void fillEditor(const QStringList &destination)
    {
        for (const QString &text : destination)
            senden->addBildTextRateRow(QStringLiteral("destination"), QPixmap(), text, {}, {});
        senden->addBildTextRateRow(QStringLiteral("target"), QPixmap(), QStringLiteral("Anna Muster"), {}, {});
    }

private slots:
    void init()
    {
        // The home is reset before anything else, so that the window built at the end starts
        // without files of the case before.
        TestHome::reset();
        tls = std::make_unique<HttpStub>();
        QVERIFY(tls->listenTls(NetworkFixture::certificate(), NetworkFixture::key()));
        NetworkFixture::useStub(*tls, QString::fromLatin1(GlobalValues::kTransferModeHttps));
        trust = std::make_unique<NetworkFixture::TrustedCertificate>(NetworkFixture::certificate());
        // Qt Test runs all cases on one object, so the members keep what the last case or data row
        // assigned. Without this reset a status of 500 from uploadRefused() would reach the next
        // case.
        checkStatus = uploadStatus = 200;
        checkAnswer = "error-name-used #0%";  // the code is free
        uploadAnswer = QByteArray();
        holdCheck = holdUpload = false;
        // Captures this and not the values, so that assignments made after init() still take
        // effect. Whatever is not a GET is answered as the upload.
        tls->setHandler([this](const HttpStub::Request &request) {
            if (request.method == "GET")
                return HttpStub::Response{checkStatus, checkAnswer,
                                          holdCheck ? HttpStub::Response::Hold : HttpStub::Response::Answer};
            return HttpStub::Response{uploadStatus, uploadAnswer,
                                      holdUpload ? HttpStub::Response::Hold : HttpStub::Response::Answer};
        });
        senden = std::make_unique<Senden>();
        form = senden->form();
        senden->setKlientAktuell(anna());
    }

    void cleanup()
    {
        // Reverse order of init(): the window goes first, while the stub and the certificate it
        // may still use exist.
        senden.reset();
        trust.reset();
        tls.reset();
    }

    // Consonant, vowel four times, two digits 1 to 9; the note names the time and the client.
    void codeAndNote()
    {
        // The fixed seed gives the same 2000 codes in every run, so the count of distinct codes
        // below cannot vary by chance.
        QRandomGenerator random(7);
        QSet<QString> seen;
        for (int i = 0; i < 2000; ++i) {
            const QString code = MobileSendung::broadcastCode(random);
            QVERIFY2(MobileSendung::isBroadcastCode(code), qPrintable(code));
            // Checked apart from isBroadcastCode(), because a generator and a checker that agreed
            // on a wrong set of characters would pass the line above.
            QVERIFY(!code.contains(QRegularExpression(QStringLiteral("[JQXY0]"))));
            seen.insert(code);
        }
        // At least 1991 of the 2000 codes have to differ, which leaves room for nine repeats.
        QVERIFY(seen.size() > 1990);
        QVERIFY(MobileSendung::isBroadcastCode(QStringLiteral("ZUBOKEWI99")));
        // Each entry breaks one rule: a letter where the first digit belongs, the digit 0, the
        // letter J, small letters, nine characters instead of ten, and a vowel at the start.
        for (const char *wrong : {"BABABABAB1", "BABABABA10", "JABABABA11", "babababa11", "BABABABA1", "ABABABAB11"})
            QVERIFY2(!MobileSendung::isBroadcastCode(QLatin1String(wrong)), wrong);

        // The clock stands at 9:05:40 and the note has to show 09:05, so the hour is padded to two
        // digits and the seconds are dropped.
        FixedClock clock(QDateTime(QDate(2026, 12, 12), QTime(9, 5, 40)));
        senden->updateFileNames();
        QVERIFY(MobileSendung::isBroadcastCode(form->label_showCode->text()));
        QCOMPARE(form->plainTextEdit->toPlainText(),
                 QStringLiteral("Sendung an Mobilger\u00e4t \n12.12.2026 09:05Uhr \nMuster, Anna"));
        const QString shown = form->label_showCode->text();
        // A text the user typed has to survive the refresh, which replaces the code only.
        form->plainTextEdit->setPlainText(QStringLiteral("eigene Notiz"));
        form->pushButton_refreshBroadcastKey->click();
        QVERIFY(form->label_showCode->text() != shown);
        QCOMPARE(form->plainTextEdit->toPlainText(), QStringLiteral("eigene Notiz"));
    }

    // The copy button ignores the placeholder, copies a code and says so for two seconds.
    void copyButton()
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        // A known text in the clipboard makes it visible that the click on the placeholder copies
        // nothing.
        clipboard->setText(QStringLiteral("vorher"));
        form->label_showCode->setText(QStringLiteral(" Code "));
        form->pushButton_copyBroadcastCode->click();
        QCOMPARE(clipboard->text(), QStringLiteral("vorher"));
        QVERIFY(!senden->findChild<QMessageBox *>());

        form->pushButton_refreshBroadcastKey->click();
        form->pushButton_copyBroadcastCode->click();
        QCOMPARE(clipboard->text(), form->label_showCode->text());
        // The QPointer turns null when the box is deleted, so the wait at the end is for its
        // deletion and not just for its being hidden. The box must not be modal, since the user
        // goes on working while it shows.
        QPointer<QMessageBox> box = senden->findChild<QMessageBox *>();
        QVERIFY(box && box->isVisible() && !box->isModal());
        QCOMPARE(box->windowTitle(), QStringLiteral("Zwischenablage"));
        QCOMPARE(box->text(), QStringLiteral("Code wurde in Zwischenablage kopiert."));
        // The 120000 ms are only the upper limit; the wait ends as soon as the box is gone.
        QTRY_VERIFY_WITH_TIMEOUT(!box, 120000);
    }

    // The code shown is checked, the sending as the tables hold it now is enciphered and posted
    // under it, and on the server's success stored and listed under the code; the page then
    // shows a new code.
    void uploadUnderTheCodeShown()
    {
        // Holds the time that zeitErstellungSendung is compared with further down.
        FixedClock clock(QDateTime(QDate(2026, 3, 12), QTime(10, 0)));
        uploadAnswer = "New record created successfully";
        fillEditor({QStringLiteral("Arnika")});
        form->toolButtonSend->click();  // keeps the project of this moment
        // Added after the project was kept: an upload built from that kept project would lack
        // "Belladonna" and have only one target row.
        fillEditor({QStringLiteral("Belladonna")});
        form->toolButton_sendMobile->click();
        // Code and note are taken before the upload, because the page shows a new code afterwards.
        const QString code = form->label_showCode->text();
        const QString note = form->plainTextEdit->toPlainText();
        {
            ScriptedPrompts prompts;
            // The message comes up during the click, so it has to be announced before it. Part of
            // the text is enough for a match.
            prompts.expectMessage(QStringLiteral("Upload successful\n\nYou will find the broadcast listed"));
            form->pushButton_startBroadcasting->click();
        }
        QCOMPARE(tls->count(QStringLiteral("checkIfNameExists")), 1);
        // The check has to be the first request, ahead of the upload, and ask for the code on the
        // page.
        QCOMPARE(tls->requests().first().field(QStringLiteral("Sendung_Schluessel")), code);
        const HttpStub::Request *upload = post(*tls);
        QVERIFY(upload);
        QCOMPARE(QString::fromUtf8(part(*upload, "Sendung_Schluessel")), code);

        SimpleCrypt crypt;
        crypt.setKey(SimpleCrypt::sendingKey());
        const QByteArray plain = crypt.decryptToByteArray(part(*upload, "SendungJson"));
        QCOMPARE(crypt.getLastError(), SimpleCrypt::NoError);
        const QJsonObject sent = QJsonDocument::fromJson(plain).object();
        // The plain text has to be exactly the indented JSON of the object parsed from it, with
        // nothing cut off or appended. Text that does not parse gives an empty object and fails
        // here.
        QCOMPARE(plain, QJsonDocument(sent).toJson(QJsonDocument::Indented));
        QCOMPARE(tableTexts(sent, "destination"),
                 (QStringList{"Arnika", "Belladonna"}));
        QCOMPARE(tableTexts(sent, "target"), (QStringList{"Anna Muster", "Anna Muster"}));
        const QJsonObject daten = sent.value("sendeDaten").toObject();
        QCOMPARE(daten.value("typ").toString(), QStringLiteral("Upload"));
        QCOMPARE(daten.value("nameSendung").toString(), code);
        QCOMPARE(daten.value("notiz").toString(), note);
        QCOMPARE(daten.value("zeitErstellungSendung").toString(), QStringLiteral("12.03.2026 10:00:00"));
        QCOMPARE(daten.value("klient_strasse").toString(), QStringLiteral("Weg 2"));
        // Neither of the two keys may be in the uploaded data.
        QVERIFY(!daten.contains("startSendung") && !daten.contains("status"));

        const QJsonObject stored = jsonOf(storedPath(code));
        QCOMPARE(stored.value("sendeDaten").toObject(), daten);
        QCOMPARE(tableTexts(stored, "destination"), (QStringList{"Arnika", "Belladonna"}));
        // The copy in the client's folder has the longer ending ___QiVO_Send.json, but its content
        // has to equal the stored file as a whole.
        QCOMPARE(jsonOf(ClientFolders::clientsRoot() + QStringLiteral("/Muster_Anna/") + code
                        + QStringLiteral("___QiVO_Send.json")),
                 stored);
        // Column 2 of the list holds the code and column 6 the type. The page with index 2 is in
        // front after a success.
        QTableWidget *list = form->tableWidget_sendeTabelle;
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(list->item(0, 2)->text(), code);
        QCOMPARE(list->item(0, 6)->text(), QStringLiteral("Upload"));
        QCOMPARE(form->tabWidget_Senden->currentIndex(), 2);
        QVERIFY(form->label_showCode->text() != code);
        // The progress dialog is kept after the upload and only hidden, so the pointer has to be
        // set here.
        QVERIFY(senden->uploadProgress() && !senden->uploadProgress()->isVisible());
    }

    // Refusals of the server or the network: the user is told, nothing is stored.
    void uploadRefused_data()
    {
        QTest::addColumn<int>("checkStatus");
        QTest::addColumn<QByteArray>("checkAnswer");
        QTest::addColumn<int>("uploadStatus");
        QTest::addColumn<QByteArray>("uploadAnswer");
        QTest::addColumn<QStringList>("messages");
        // Tells a refusal at the code check, after which no POST may follow, from a refusal of the
        // upload itself.
        QTest::addColumn<bool>("posted");
        const QByteArray free = "error-name-used #0%";
        // The number between # and % decides: #0% means that the code is free, #3% that it was
        // used.
        QTest::newRow("code used before") << 200 << QByteArray("error-name-used #3%") << 200 << QByteArray()
                                          << QStringList{"Sorry, the code of this broadcast was used in past."} << false;
        // The answer holds two markers, and the limit is the one that has to be reported.
        QTest::newRow("daily limit") << 200 << free << 200 << QByteArray("error-ip error-name-used")
                                     << QStringList{"File limit reached for today!"} << true;
        QTest::newRow("check fails") << 500 << QByteArray("x") << 200 << QByteArray()
                                     << QStringList{"Network-Error: "} << false;
        // A check answered without the server's marker tells nothing about the code.
        QTest::newRow("check answered by a maintenance page")
            << 200 << QByteArray("<html><body><h1>Wartungsarbeiten</h1></body></html>") << 200 << QByteArray()
            << QStringList{"Der Code konnte nicht geprüft werden"} << false;
        // A failed upload is one message.
        QTest::newRow("upload fails") << 200 << free << 500 << QByteArray("x")
                                      << QStringList{"Die Sendung wurde nicht hochgeladen: "} << true;
        // A status of 200 alone is no success; the answer has to hold the server's success text.
        QTest::newRow("unknown answer") << 200 << free << 200 << QByteArray("ok")
                                        << QStringList{"Unknown upload error."} << true;
    }

    void uploadRefused()
    {
        QFETCH(int, checkStatus);
        QFETCH(QByteArray, checkAnswer);
        QFETCH(int, uploadStatus);
        QFETCH(QByteArray, uploadAnswer);
        QFETCH(QStringList, messages);
        QFETCH(bool, posted);
        // QFETCH declares local variables that hide the members of the same name. The handler
        // reads the members, so the values are carried over with this->.
        this->checkStatus = checkStatus;
        this->checkAnswer = checkAnswer;
        this->uploadStatus = uploadStatus;
        this->uploadAnswer = uploadAnswer;
        fillEditor({QStringLiteral("Arnika")});
        form->toolButton_sendMobile->click();
        const QString code = form->label_showCode->text();
        {
            ScriptedPrompts prompts;
            for (const QString &message : messages)
                prompts.expectMessage(message);
            form->pushButton_startBroadcasting->click();
        }
        QCOMPARE(post(*tls) != nullptr, posted);
        QVERIFY(!QFile::exists(storedPath(code)));
        QCOMPARE(form->tableWidget_sendeTabelle->rowCount(), 0);
        QVERIFY(senden->uploadProgress() && !senden->uploadProgress()->isVisible());
        // The one row of the editor is still there after the refusal, so the user can try again.
        QCOMPARE(form->tableWidgetResult->rowCount(), 1);
    }

    // Without a chosen client the uploaded sending is stored and listed under its code, with no
    // copy in a client's folder; the page then shows a new code.
    void uploadWithoutAClient()
    {
        uploadAnswer = "New record created successfully";
        // An empty client replaces the one chosen in init().
        senden->setKlientAktuell(KlientStruct());
        fillEditor({QStringLiteral("Arnika")});
        form->toolButton_sendMobile->click();
        const QString code = form->label_showCode->text();
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Upload successful\n\nYou will find the broadcast listed"));
            form->pushButton_startBroadcasting->click();
        }
        QVERIFY(post(*tls));
        QCOMPARE(tableTexts(jsonOf(storedPath(code)), "destination"), QStringList{"Arnika"});
        // The list is also empty if the clients' folder does not exist, so it does not matter
        // whether the upload created it.
        QVERIFY(QDir(ClientFolders::clientsRoot()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        QCOMPARE(form->tableWidget_sendeTabelle->rowCount(), 1);
        QCOMPARE(form->tableWidget_sendeTabelle->item(0, 2)->text(), code);
        QCOMPARE(form->tabWidget_Senden->currentIndex(), 2);
        QVERIFY(form->label_showCode->text() != code);
    }

    // A sending that could not be stored under the code shown is not sent: the code is not
    // even checked, and the page keeps the code and the editor its rows.
    void uploadThatCannotBeStored_data()
    {
        QTest::addColumn<bool>("codeStoredBefore");
        QTest::addColumn<QString>("message");
        QTest::newRow("code stored before") << true << "File exists!\n\nPlease choose another name.";
        QTest::newRow("client folder below a file")
            << false << "The copy in the client's folder could not be written.";
    }

    void uploadThatCannotBeStored()
    {
        QFETCH(bool, codeStoredBefore);
        QFETCH(QString, message);
        // The server would accept the upload, so a refusal can only come from the window's own
        // check beforehand.
        uploadAnswer = "New record created successfully";
        fillEditor({QStringLiteral("Arnika")});
        form->toolButton_sendMobile->click();
        const QString code = form->label_showCode->text();
        // Either a file that already has the code's name, or a plain file named Muster_Anna where
        // the client's folder would have to be, so that the folder cannot be made.
        const QString blocker =
            codeStoredBefore ? storedPath(code) : ClientFolders::clientsRoot() + QStringLiteral("/Muster_Anna");
        // The home is fresh, and opening a file for writing does not create the folders above it.
        QVERIFY(QDir().mkpath(QFileInfo(blocker).absolutePath()));
        {
            // The block closes the file, so "alt" is on the disk before the upload button is
            // clicked.
            QFile file(blocker);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("alt");
        }
        const int tab = form->tabWidget_Senden->currentIndex();
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(message);
            form->pushButton_startBroadcasting->click();
        }
        QVERIFY(tls->requests().isEmpty());
        QCOMPARE(form->label_showCode->text(), code);
        QCOMPARE(form->tabWidget_Senden->currentIndex(), tab);
        QCOMPARE(form->tableWidget_sendeTabelle->rowCount(), 0);
        QCOMPARE(form->tableWidgetResult->rowCount(), 1);
        // In the first row the blocker itself lies at this path, so only the second row can ask
        // for its absence.
        QVERIFY(codeStoredBefore || !QFile::exists(storedPath(code)));
        QFile kept(blocker);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("alt"));
    }

    // Stored after the server accepted it, the sending meets a file of its code written in the
    // meantime: the old file stays, the user is told that it went up but is not stored here,
    // and the page keeps the code the app user needs.
    void uploadedButNotStored()
    {
        fillEditor({QStringLiteral("Arnika")});
        form->toolButton_sendMobile->click();
        const QString code = form->label_showCode->text();
        // Replaces the handler of init(), so the answer members have no effect here. The code is
        // captured by value because the handler stays in the stub after this function has
        // returned.
        tls->setHandler([code](const HttpStub::Request &request) {
            if (request.method == "GET")
                return HttpStub::Response{200, QByteArray("error-name-used #0%")};
            // The file is written while the POST is being answered: after the window found the
            // name free, but before it stores the sending. The folder may not exist yet in the
            // fresh home.
            QDir().mkpath(AppPaths::folder(AppPaths::Folder::DestinationTargetFiles));
            QFile file(storedPath(code));
            if (file.open(QIODevice::WriteOnly))
                file.write("{}");
            return HttpStub::Response{200, QByteArray("New record created successfully")};
        });
        {
            ScriptedPrompts prompts;
            // Two messages in this order: first that the file exists, then one that names the code
            // and says that the sending was not saved.
            prompts.expectMessage(QStringLiteral("File exists!"));
            prompts.expectMessage(code);
            form->pushButton_startBroadcasting->click();
            QVERIFY(prompts.shownTexts().last().contains(QStringLiteral("nicht gespeichert")));
        }
        QVERIFY(post(*tls));
        // The planted "{}" reads as an empty object; a sending written over it would have content.
        QCOMPARE(jsonOf(storedPath(code)), QJsonObject());
        QCOMPARE(form->tableWidget_sendeTabelle->rowCount(), 0);
        QCOMPARE(form->label_showCode->text(), code);
        QCOMPARE(form->tableWidgetResult->rowCount(), 1);
    }

    // Without HTTPS the sending with the client's data is not sent at all.
    void refusedWithoutHttps()
    {
        HttpStub plain;
        QVERIFY(plain.listen());
        // Points the window at the plain stub, while the TLS stub of init() goes on listening.
        // Both have to stay without requests, so the window must not switch to the other one
        // either.
        NetworkFixture::useStub(plain, QString::fromLatin1(GlobalValues::kTransferModeHttp));
        fillEditor({QStringLiteral("Arnika")});
        form->toolButton_sendMobile->click();
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("(HTTPS) only"));
            form->pushButton_startBroadcasting->click();
        }
        QVERIFY(plain.requests().isEmpty());
        QVERIFY(tls->requests().isEmpty());
        // The refusal comes before the progress dialog is made, unlike the refusals by the server,
        // which leave a hidden one.
        QVERIFY(!senden->uploadProgress());
        QCOMPARE(form->tableWidget_sendeTabelle->rowCount(), 0);
    }

    // The server holds the code check open: the Cancel of the progress dialog ends the wait at
    // once, without a message; nothing is uploaded or stored, the page keeps its code and the
    // window goes on.
    // Cancel in the progress dialog ends the code check or the upload that follows it; nothing is
    // stored and the tab stays as it was.
    void codeCheckCancelled_data()
    {
        QTest::addColumn<bool>("duringUpload");
        QTest::newRow("code check") << false;
        QTest::newRow("upload") << true;
    }

    void codeCheckCancelled()
    {
        QFETCH(bool, duringUpload);
        // Exactly one of the two requests is held. In the upload row the check is answered as
        // usual, so that the POST can follow.
        holdCheck = !duringUpload;
        holdUpload = duringUpload;
        fillEditor({QStringLiteral("Arnika")});
        form->toolButton_sendMobile->click();
        const QString code = form->label_showCode->text();
        const int tab = form->tabWidget_Senden->currentIndex();
        connect(tls.get(), &HttpStub::requestReceived, senden.get(), [this, duringUpload] {
            // The signal comes for every request, but only the held one may lead to a cancel. In
            // the upload row the GET gives false != true and returns; the POST gives true != true
            // and goes on.
            if ((tls->requests().last().method == "POST") != duringUpload)
                return;
            // Queued, so that Cancel is clicked from the event loop and not in the middle of the
            // stub's signal. It gets its turn because the upload button's click runs an event loop
            // while it waits.
            QMetaObject::invokeMethod(senden.get(), [this] {
                QProgressDialog *progress = senden->uploadProgress();
                QVERIFY(progress && progress->isVisible());
                QPushButton *cancel = progress->findChild<QPushButton *>();
                QVERIFY(cancel && cancel->isVisible());
                cancel->click();
            }, Qt::QueuedConnection);
        });
        {
            ScriptedPrompts prompts;
            form->pushButton_startBroadcasting->click();
        }
        QCOMPARE(tls->count(QStringLiteral("checkIfNameExists")), 1);
        // Cancelled during the check, no POST may have gone out; cancelled during the upload, it
        // has already arrived.
        QCOMPARE(bool(post(*tls)), duringUpload);
        QVERIFY(!QFile::exists(storedPath(code)));
        QCOMPARE(form->tableWidget_sendeTabelle->rowCount(), 0);
        QVERIFY(!senden->uploadProgress()->isVisible());
        QCOMPARE(form->label_showCode->text(), code);
        QCOMPARE(form->tabWidget_Senden->currentIndex(), tab);
        QVERIFY(senden->isEnabled() && form->pushButton_startBroadcasting->isEnabled());
        // The held request is answered only after the checks, so none of them can be the effect of
        // a late answer.
        tls->releaseHeld(HttpStub::Response{200, QByteArray()});
    }

    // The answers in the order of their markers; the older handler has no success branch.
    void serverAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        // The message of handleSignalUploadReactionServer(); an empty text means that it shows
        // none.
        QTest::addColumn<QString>("olderMessage");
        // With two markers in one answer the size comes before the limit, and in a later row the
        // limit before the name, whatever their order in the text.
        QTest::newRow("too large") << "error-file-too-large error-ip" << "File too large!" << "File too large!";
        // The two handlers know different markers for a wrong file type: error-no-php-files here,
        // error-wrong-files for the older one in the next row.
        QTest::newRow("file type") << "error-no-php-files" << "Wrong file type!" << "";
        QTest::newRow("older file type") << "error-wrong-files" << "Unknown upload error." << "Wrong file type!";
        QTest::newRow("limit before name") << "error-name-used, error-ip" << "File limit reached for today!"
                                           << "File limit reached for today!";
        QTest::newRow("name used") << "error-name-used" << "Name is used in past!" << "Name is used in past!";
        QTest::newRow("empty") << "" << "Unknown upload error." << "";
        // The success text has to match in upper and lower case too.
        QTest::newRow("marker case") << "NEW RECORD CREATED SUCCESSFULLY" << "Unknown upload error." << "";
    }

    void serverAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(QString, message);
        QFETCH(QString, olderMessage);
        // One object serves both calls, so shown() goes on counting: one entry after the first
        // handler, then two, or still one if the older handler stays silent.
        ScriptedPrompts prompts;
        prompts.expectMessage(message);
        senden->handleSignalUploadReactionServerStaffel(answer);
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown().first().text, message);
        if (!olderMessage.isEmpty())
            prompts.expectMessage(olderMessage);
        senden->handleSignalUploadReactionServer(answer);
        QCOMPARE(prompts.shown().size(), olderMessage.isEmpty() ? 1 : 2);
        // Called directly with such an answer, neither handler may write a sending.
        QVERIFY(QDir(AppPaths::folder(AppPaths::Folder::DestinationTargetFiles)).entryList(QDir::Files).isEmpty());
    }

    void helpButton()
    {
        ScriptedPrompts prompts;
        // Announced before the click, since the help text comes up while it runs.
        prompts.expectMessage(QStringLiteral("Here you can provide a broadcast for the free QiVO mobil app."));
        form->pushButton_helpSendToMobile->click();
    }
};

QIVO_TEST_MAIN(TestSendMobile)
#include "tst_sendmobile.moc"
