// The page "Send to mobile" of the staggered-sending tab widget against the loopback server:
// broadcast codes, the uniqueness check, the enciphered upload, the server's answers, failed
// transfers and the refusal of a connection that is not encrypted.
#include "../mainwindow/MessageLog.h"
#include "../network/NetworkFixture.h"
#include "FixedClock.h"
#include "HttpStub.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "legacy/StaffelSendung.h"
#include "sending/core/SimpleCrypt.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>

namespace {

// Creation time expected in the uploaded document. It is compared as text, so the clock must stand
// still during that test.
const QDateTime kUploadTime(QDate(2025, 3, 1), QTime(10, 0, 0));

// The server of the mobile sendings on 127.0.0.1 over TLS with a certificate the test trusts.
class MobileServer
{
public:
    // Starts listening, installs the answers and points the program at the stub, so a test has to
    // build the server before it triggers an upload. qFatal is used because a QVERIFY would only
    // leave the constructor and let the test run on without a server.
    MobileServer()
    {
        if (!stub.listenTls(NetworkFixture::certificate(), NetworkFixture::key()))
            qFatal("the loopback server does not listen");
        // The handler reads the answer fields through this at each request, not once at the start.
        // A test can therefore change them between two uploads, but the object must stay where it
        // was built.
        stub.setHandler([this](const HttpStub::Request &request) {
            if (request.method == "GET")
                return HttpStub::Response{checkStatus, checkAnswer};
            return HttpStub::Response{uploadStatus, uploadAnswer};
        });
        NetworkFixture::useStub(stub, QStringLiteral("kalpe3"));
    }

    // Copies the matching requests in the order in which the stub lists them, so first() and
    // last() in the tests mean the earliest and the latest of that method.
    QList<HttpStub::Request> requests(const QByteArray &method) const
    {
        QList<HttpStub::Request> found;
        for (const HttpStub::Request &request : stub.requests()) {
            if (request.method == method)
                found << request;
        }
        return found;
    }
    QList<HttpStub::Request> checks() const { return requests("GET"); }
    QList<HttpStub::Request> uploads() const { return requests("POST"); }

    // Gives the body of the first form part with this name. A part that is absent yields a marker
    // text, so the comparison in the test fails with a readable value.
    static QByteArray part(const HttpStub::Request &request, const QByteArray &name)
    {
        const QList<HttpStub::FormPart> parts = HttpStub::formParts(request);
        for (const HttpStub::FormPart &p : parts) {
            if (p.name == name)
                return p.body;
        }
        return "<missing>";
    }

    HttpStub stub;
    // Like all members it is initialised before the constructor body runs, so the certificate is
    // already trusted when the stub starts to listen, and it stays so for the lifetime of the
    // server.
    const NetworkFixture::TrustedCertificate trust{NetworkFixture::certificate()};
    QByteArray checkAnswer = "error-name-used #0%";  // the code is free
    int checkStatus = 200;
    QByteArray uploadAnswer = "New record created successfully";
    int uploadStatus = 200;
};

// The spy is declared after the widget because it connects to it on construction. The page is
// shown at once, so a later isVisible() tells whether the upload has closed it.
struct MobilePage
{
    StaffelSendung widget;
    QSignalSpy sent{&widget, &StaffelSendung::signalSendung};

    MobilePage() { widget.show(); }
    // Reads the label anew on each call, so after a refresh it returns the new code; tests that
    // need the old one store it first.
    QString code() const { return widget.findChild<QLabel *>(QStringLiteral("label_showCode"))->text(); }
    // Triggers the button directly instead of sending mouse events, so the tests need not wait
    // until the window is exposed.
    void click(const char *button) { widget.findChild<QPushButton *>(QLatin1String(button))->click(); }
    void upload() { click("pushButton_uploadToServer"); }
};

// Has to run before the upload that should use the key. sync() writes the settings file
// immediately, so the value is on disk when the program reads it.
void storeCipherKey(const QString &key)
{
    QDir().mkpath(AppPaths::folder(AppPaths::Folder::Settings));
    QSettings settings(AppPaths::settingsFilePath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Senden/SendungCipherKey"), key);
    settings.sync();
}

} // namespace

// The tests combine a MobileServer, which plays the remote side, with a MobilePage, which holds
// the real widget. They set the answers, register the expected message, press upload and then
// compare three things: the requests received, the signals sent and whether the page is still
// open.
class TestMobileUpload : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestHome::reset(); }

    // Ten characters, consonant and vowel alternating, two digits 1..9; every letter of both
    // lists and every digit is drawn.
    void broadcastCodes()
    {
        StaffelSendung widget;
        // BADEKILO37 would match: four pairs of consonant and vowel, then two digits. The
        // consonant list has 17 letters, without J, Q, X and Y, and zero is no valid digit.
        const QRegularExpression pattern(QStringLiteral("^([BCDFGHKLMNPRSTVWZ][AEIOU]){4}[1-9]{2}$"));
        QSet<QChar> seen;
        // A thousand codes give 4000 consonants, 4000 vowels and 2000 digits. With even draws each
        // consonant turns up about 235 times and each digit about 222 times, so a missing
        // character points to the generator and not to chance.
        for (int i = 0; i < 1000; ++i) {
            const QString code = widget.createBroadcastCode();
            QVERIFY2(pattern.match(code).hasMatch(), qPrintable(code));
            for (const QChar c : code)
                seen.insert(c);
        }
        // The pattern has already ruled out foreign characters, so 31 distinct ones mean that each
        // permitted character has occurred.
        QCOMPARE(seen.size(), 17 + 5 + 9);

        MobilePage page;
        const QString before = page.code();
        // Kept to show that a refresh replaces the code alone and leaves the note as it was.
        const QString note = page.widget.findChild<QPlainTextEdit *>()->toPlainText();
        page.click("pushButton_refreshBroadcastKey");
        QVERIFY(page.code() != before);
        QVERIFY(pattern.match(page.code()).hasMatch());
        QCOMPARE(page.widget.findChild<QPlainTextEdit *>()->toPlainText(), note);
    }

    // A used code stops before the upload and stays on screen; after a refresh the next upload
    // checks and sends the new code.
    void usedCodeThenRefresh()
    {
        MobileServer server;
        // The number after the # decides: #3 marks the code as taken, while #0 further down lets
        // the upload go ahead.
        server.checkAnswer = "error-name-used#3%";
        MobilePage page;
        const QString first = page.code();
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(
                QStringLiteral("Sorry, the code of this broadcast was used in past.\n Please create another one."));
            page.upload();
        }
        // The check has reached the server, but the POST must not follow it, and the widget must
        // not report a sending.
        QCOMPARE(server.checks().size(), 1);
        QCOMPARE(server.checks().first().field(QStringLiteral("Order")), QStringLiteral("checkIfNameExists"));
        QCOMPARE(server.checks().first().field(QStringLiteral("Sendung_Schluessel")), first);
        QCOMPARE(server.uploads().size(), 0);
        QCOMPARE(page.sent.count(), 0);
        QCOMPARE(page.code(), first);
        QVERIFY(page.widget.isVisible());

        page.click("pushButton_refreshBroadcastKey");
        const QString second = page.code();
        // Takes effect at once, because the running server looks at this field when the next check
        // arrives.
        server.checkAnswer = "error-name-used #0%";
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Upload successful"));
            page.upload();
        }
        QCOMPARE(server.checks().size(), 2);
        QCOMPARE(server.checks().last().field(QStringLiteral("Sendung_Schluessel")), second);
        QCOMPARE(server.uploads().size(), 1);
        // A code consists of ASCII letters and digits only, so toLatin1() loses nothing and the
        // bytes can be compared directly.
        QCOMPARE(MobileServer::part(server.uploads().first(), "Sendung_Schluessel"), second.toLatin1());
        QCOMPARE(page.sent.count(), 1);
        QCOMPARE(page.sent.first().at(1).toString(), second);
    }

    // The posted bytes decipher with the key of the settings to the upload document and
    // nothing else; the widget reports the sending once and closes; nothing of the upload
    // is left behind.
    void successfulUpload()
    {
        // The same key in two forms: as a number for deciphering in the test, and as hexadecimal
        // text with 0x in front for the settings file.
        const quint64 key = Q_UINT64_C(0x1122334455667788);
        storeCipherKey(QStringLiteral("0x1122334455667788"));
        const FixedClock clock(kUploadTime);
        MobileServer server;
        // Created before the page, so that messages from building the page and from the upload are
        // both covered by the checks at the end.
        MessageLog log;
        MobilePage page;
        page.widget.findChild<QPlainTextEdit *>()->setPlainText(QStringLiteral("Bitte abends anwenden"));
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Upload successful"));
            page.upload();
        }
        QCOMPARE(server.uploads().size(), 1);
        const QByteArray enciphered = MobileServer::part(server.uploads().first(), "SendungJson");

        // The expected document is built independently of the widget. This inner object is also
        // what the signal carries, while the upload wraps it once more under sendeDaten.
        QJsonObject data;
        data.insert(QStringLiteral("typ"), QStringLiteral("Upload"));
        data.insert(QStringLiteral("nameSendung"), page.code());
        data.insert(QStringLiteral("zeitErstellungSendung"), kUploadTime.toString(Qt::TextDate));
        data.insert(QStringLiteral("notiz"), QStringLiteral("Bitte abends anwenden"));
        QJsonObject document;
        document.insert(QStringLiteral("sendeDaten"), data);

        SimpleCrypt crypt(key);
        const QByteArray plain = crypt.decryptToByteArray(enciphered);
        QCOMPARE(crypt.getLastError(), SimpleCrypt::NoError);
        // Whole objects are compared, not bytes: an extra or missing field fails the test, but the
        // layout of the JSON text does not matter.
        QCOMPARE(QJsonDocument::fromJson(plain).object(), document);
        // Counter-check: deciphering with the built-in key must not give the document. Otherwise
        // an upload that ignored the key of the settings could go unnoticed.
        SimpleCrypt builtIn(SimpleCrypt::builtInKey());
        QVERIFY(QJsonDocument::fromJson(builtIn.decryptToByteArray(enciphered)).object() != document);

        QCOMPARE(page.sent.count(), 1);
        QCOMPARE(page.sent.first().at(0).toJsonObject(), data);
        QCOMPARE(page.sent.first().at(1).toString(), page.code());
        QCOMPARE(page.sent.first().at(2).toString(), QStringLiteral("Upload"));
        QVERIFY(!page.widget.isVisible());
        QVERIFY(page.widget.findChildren<QProgressDialog *>().isEmpty());
        // The key must not show up in the log in either notation, hexadecimal or decimal.
        QCOMPARE(log.count(QStringLiteral("1122334455667788")), 0);
        QCOMPARE(log.count(QString::number(key)), 0);
    }

    // Supplies the rows for serverAnswers(), which Qt Test runs once for each row, with init()
    // before it.
    void serverAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("too large") << QByteArray("error-file-too-large") << "File too large!";
        QTest::newRow("file type") << QByteArray("error-no-php-files") << "Wrong file type!";
        // Two error marks in one answer: the daily limit has to win over the used name, so the
        // order in which the page tests them matters.
        QTest::newRow("daily limit before used name") << QByteArray("error-ip error-name-used") << "File limit reached for today!";
        QTest::newRow("used name") << QByteArray("error-name-used") << "Name is used in past!";
        QTest::newRow("empty") << QByteArray() << "Unknown upload error.";
        // The success text is matched with its exact case; a small first letter is enough to make
        // it an unknown answer.
        QTest::newRow("success in other case") << QByteArray("new record created successfully") << "Unknown upload error.";
    }

    void serverAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        MobileServer server;
        server.uploadAnswer = answer;
        MobilePage page;
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(message);
            page.upload();
            QCOMPARE(prompts.shown().size(), 1);
            // Compares the full text, where other tests expect only a piece of the message.
            // Together with the count above, this rules out a second box or extra words.
            QCOMPARE(prompts.shown().first().text, message);
        }
        // The POST did arrive and was answered with status 200, so the failure is recognised from
        // the body alone.
        QCOMPARE(server.uploads().size(), 1);
        QCOMPARE(page.sent.count(), 0);
        QVERIFY(page.widget.isVisible());
    }

    // A check that failed tells nothing about the code: the transfer's message, no upload.
    void failedCheckUploadsNothing()
    {
        MobileServer server;
        // The body still says that the code is free (#0), so the status alone has to stop the
        // upload.
        server.checkStatus = 500;
        MobilePage page;
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Network-Error: "));
            page.upload();
        }
        QCOMPARE(server.checks().size(), 1);
        QCOMPARE(server.uploads().size(), 0);
        QCOMPARE(page.sent.count(), 0);
        QVERIFY(page.widget.isVisible());
        QVERIFY(page.widget.findChildren<QProgressDialog *>().isEmpty());
    }

    void failedUploadKeepsThePage()
    {
        MobileServer server;
        // Here too the body keeps its success text, so a page that looked only at the body would
        // wrongly report a finished upload.
        server.uploadStatus = 500;
        MobilePage page;
        const QString code = page.code();
        {
            ScriptedPrompts prompts;
            // One message: the upload leaves it to the page.
            prompts.expectMessage(QStringLiteral("Die Sendung wurde nicht hochgeladen: "));
            page.upload();
            QCOMPARE(prompts.shown().first().title, QStringLiteral("Upload failed"));
        }
        QCOMPARE(server.uploads().size(), 1);
        QCOMPARE(page.sent.count(), 0);
        QVERIFY(page.widget.isVisible());
        // The code is unchanged after the failure, so the user can try the same sending again.
        QCOMPARE(page.code(), code);
    }

    // The note carries the client's name: without https nothing leaves the program.
    void plainHttpRefused()
    {
        // Listens without TLS and would answer with success, so a refusal can only come from the
        // program itself.
        HttpStub plain;
        QVERIFY(plain.listen());
        plain.setHandler([](const HttpStub::Request &) { return HttpStub::Response{200, "New record created successfully"}; });
        NetworkFixture::useStub(plain, QStringLiteral("kalpe8"));
        MobilePage page;
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("encrypted connection (HTTPS) only"));
            page.upload();
        }
        // No request at all may arrive, not even the GET that checks the code.
        QVERIFY(plain.requests().isEmpty());
        QCOMPARE(page.sent.count(), 0);
        QVERIFY(page.widget.isVisible());
    }
};

QIVO_TEST_MAIN(TestMobileUpload)
#include "tst_mobileupload.moc"
