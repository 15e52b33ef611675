// Handing timeline files to the filing area and the sending area, and the client letter: the
// summary of a sending, the rows, the letterhead files and the letter document.
#include "TestMain.h"

#include "KlientFixture.h"
#include "ScriptedPrompts.h"

#include "clients/core/ClientLetter.h"
#include "documents/TextEdit.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTextDocument>

using namespace KlientFixture;

namespace {

// Builds one entry of a destination, target or focus group. Extra keys go in after the two basic
// ones, and insert replaces an existing key, so an extra "text" or "intensity" would win over the
// argument.
QJsonObject row(const QString &text, int intensity, const QJsonObject &extra = {})
{
    QJsonObject object{{"text", text}, {"intensity", intensity}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

// Returns a picture in the form a timeline entry stores it. The size of 20 by 10 matters:
// theLetterRowsFollowTheKeyOrder compares the decoded picture with it.
QString pngBase64(const QColor &color)
{
    QImage image(20, 10, QImage::Format_ARGB32);
    // A QImage created from a size starts with undefined pixels, so it has to be filled before it
    // is saved.
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer must be open for writing before save; it writes straight into bytes, which the
    // return line then encodes.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

// Gives a time in Qt's text format, the form in which the summary rows feed the end of a sending
// to jsonToText.
QString textDate(const QDateTime &time)
{
    return time.toString(Qt::TextDate);
}

// Finds the letter a test has just opened, by type and visibility, since on_printClicked hands no
// pointer back to the test. Hidden editors are passed over, and null means that no letter is open.
TextEdit *letterWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *editor = qobject_cast<TextEdit *>(widget); editor && editor->isVisible())
            return editor;
    }
    return nullptr;
}

} // namespace

// The tests go from pure functions of ClientLetter to the whole client window. Each one starts
// with a freshly reset home folder, so the register, templates and timeline files it needs are
// written by the test itself.
class TestClientLetter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerApplicationIdentity();
    }

    void init()
    {
        TestHome::reset();
    }

    // A failed check returns from the test at once and can leave a letter open, which the next
    // test would then find through letterWindow. Deleting a widget takes it off the top-level
    // list, so the loop ends when no visible editor is left.
    void cleanup()
    {
        while (TextEdit *editor = letterWindow())
            delete editor;
        ClientDbFixture::closeMain();
    }

    // Each row holds only the inner sendeDaten object and the exact HTML expected for it. A key
    // that is absent yields no line, while a key whose value can't be used keeps its label with
    // nothing after it.
    void theSummaryOfASending_data()
    {
        QTest::addColumn<QJsonObject>("sendeDaten");
        QTest::addColumn<QString>("summary");
        const QString end = textDate(QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0)));

        // A valid end time is supplied here on purpose: for the kind Dauer-Sendung the infinity
        // sign replaces it.
        QTest::newRow("continuous sending ends never")
            << QJsonObject{{"nameSendung", "Kur"}, {"typ", "Dauer-Sendung"}, {"endeSendung", end}}
            << QStringLiteral("Name: Kur<br>Typ: Dauer-Sendung<br>Ende: ∞<br>");
        QTest::newRow("no kind: end time, no kind line")
            << QJsonObject{{"endeSendung", end}} << QStringLiteral("Ende: 05.03.2024 10:00:00<br>");
        // "bald" can't be read as a time, so the label Ende stays and its value is empty instead
        // of showing the raw text.
        QTest::newRow("unreadable end") << QJsonObject{{"typ", "Einzel"}, {"endeSendung", "bald"}}
                                        << QStringLiteral("Typ: Einzel<br>Ende: <br>");
        // Both keys feed the same line, Erstellt. When both are present zeitErstellungSendung
        // wins, and "X" must not appear anywhere.
        QTest::newRow("creation time before birth time")
            << QJsonObject{{"zeitErstellungSendung", "01.03.2024"}, {"fileInfo_birthTime", "X"}}
            << QStringLiteral("Erstellt: 01.03.2024<br>");
        QTest::newRow("birth time alone") << QJsonObject{{"fileInfo_birthTime", "Fri Mar 1 2024"}}
                                          << QStringLiteral("Erstellt: Fri Mar 1 2024<br>");
        // A box stored as false counts like a missing one, so Di is left out. The weekday block
        // closes with three line breaks, unlike the single break after the other lines.
        QTest::newRow("Monday and Sunday") << QJsonObject{{"checkBox_Mo", true}, {"checkBox_So", true},
                                                          {"checkBox_Di", false}}
                                           << QStringLiteral("Wochentage: Mo So<br><br><br>");
        // The range from "bad" to 10:00 is dropped as a whole because one end is unreadable.
        // Seconds are cut, so 18:00:00 to 19:00 becomes 18:00–19:00, and the remaining ranges keep
        // their order.
        QTest::newRow("all day and time ranges")
            << QJsonObject{{"checkBox_24Stunden", true},
                           {"checkBox_taeglicherZeitraum", true},
                           {"timeRanges", QJsonArray{QJsonObject{{"from", "08:00"}, {"to", "09:30"}},
                                                     QJsonObject{{"from", "bad"}, {"to", "10:00"}},
                                                     QJsonObject{{"from", "18:00:00"}, {"to", "19:00"}}}}}
            << QStringLiteral("Wochentage: täglich 24h<br>Täglicher Zeitraum:<br>08:00–09:30<br>18:00–19:00<br><br><br>");
        // Without a timeRanges array the single pair taeglicheZeit_von and taeglicheZeit_bis
        // supplies the range, printed in the same form as an array entry.
        QTest::newRow("the older pair of times")
            << QJsonObject{{"checkBox_taeglicherZeitraum", true}, {"taeglicheZeit_von", "07:00"},
                           {"taeglicheZeit_bis", "07:45"}}
            << QStringLiteral("Wochentage: Täglicher Zeitraum:<br>07:00–07:45<br><br><br>");
        QTest::newRow("daily range without times")
            << QJsonObject{{"checkBox_taeglicherZeitraum", true}}
            << QStringLiteral("Wochentage: Täglicher Zeitraum:<br><br><br>");
        // The two fields differ: a number as the name gives an empty value, while an intensity
        // stored as the string "80" is still accepted and gets its percent sign.
        QTest::newRow("values of the wrong type are empty")
            << QJsonObject{{"nameSendung", 5}, {"intensitaet", "80"}}
            << QStringLiteral("Name: <br>Intensität: 80%<br>");
        QTest::newRow("markup from the file is escaped")
            << QJsonObject{{"nameSendung", "<b>Kur</b> & Co"}}
            << QStringLiteral("Name: &lt;b&gt;Kur&lt;/b&gt; &amp; Co<br>");
    }

    // The row's object is wrapped under the key sendeDaten, where jsonToText looks for it. The
    // comparison covers the full string, so a changed line break fails too.
    void theSummaryOfASending()
    {
        QFETCH(QJsonObject, sendeDaten);
        QFETCH(QString, summary);
        QCOMPARE(ClientLetter::jsonToText(QJsonObject{{"sendeDaten", sendeDaten}}), summary);
    }

    // An analysis file has no sendeDaten of its own, so its summary is empty. Reading it through
    // readTimelineJson adds that object with the file's name, path and time, after which the
    // summary begins with Erstellt.
    void anAnalysisHasOnlyItsFileTime()
    {
        QCOMPARE(ClientLetter::jsonToText(QJsonObject{{"00001", QJsonObject{}}}), QString());
        const QString path = TestHome::root() + QStringLiteral("/2024_01_01___10-00-00___QiVO_Analyse.json");
        ClientDbFixture::writeFile(path, QJsonDocument(QJsonObject{{"00001", QJsonObject{}}}).toJson());
        const QJsonObject read = ClientLetter::readTimelineJson(path);
        const QJsonObject s = read.value("sendeDaten").toObject();
        QCOMPARE(s.value("fileName").toString(), QFileInfo(path).fileName());
        QCOMPARE(s.value("path").toString(), path);
        QVERIFY(read.contains("00001"));
        QVERIFY(ClientLetter::jsonToText(read).startsWith(QStringLiteral("Erstellt: ")));

        // The expected warning has to be announced before the call that prints it. A file that
        // can't be opened gives an empty object, without even the added sendeDaten.
        QTest::ignoreMessage(QtWarningMsg, "Couldn't open save file. 01");
        QCOMPARE(ClientLetter::readTimelineJson(path + QStringLiteral(".missing")), QJsonObject());
    }

    // Row order comes from QJsonObject, which sorts its keys as text. "10" therefore precedes "2",
    // and Arnica comes before Ginkgo although its number is higher.
    void theLetterRowsFollowTheKeyOrder()
    {
        const QJsonObject file{
            {"00001", QJsonObject{{"destination", QJsonObject{{"2", row("Ginkgo", 7)},
                                                              {"10", row("Arnica", 3, {{"picture", pngBase64(Qt::red)},
                                                                                       {"datenbankName", "Homöo"},
                                                                                       {"beschreibung", "B"},
                                                                                       {"rate", "12.5"}})}}},
                                  {"target", QJsonObject{{"1", row("Leber", 5)}}},
                                  {"focus", QJsonObject{{"1", row("Fokus", 1)}}}}},
            {"sendeDaten", QJsonObject{}}};
        const QList<TimelineJsonRow> rows = ClientLetter::letterRowsFromJson(file);
        QStringList texts;
        for (const TimelineJsonRow &r : rows)
            texts << r.text;
        // Destination rows come before target rows, and the focus entry gives no row at all.
        QCOMPARE(texts, (QStringList{"Arnica", "Ginkgo", "Leber"}));
        QCOMPARE(rows.first().picture.size(), QSize(20, 10));
        QCOMPARE(rows.first().datenbankName, QStringLiteral("Homöo"));
        QCOMPARE(rows.first().rate, QStringLiteral("12.5"));
        QCOMPARE(rows.first().intensity, 3);
        // Ginkgo was built without a picture, so its row carries a null image; code that draws
        // rows has to allow for that.
        QVERIFY(rows.at(1).picture.isNull());
        QVERIFY(ClientLetter::letterRowsFromJson(QJsonObject()).isEmpty());
    }

    // Missing templates are a normal state and give empty strings. The first two checks must run
    // before the files are written, because the home folder starts without them.
    void theLetterheadFiles()
    {
        QCOMPARE(ClientLetter::loadLetterHeaderHtml(), QString());
        QCOMPARE(ClientLetter::loadLetterFooterHtml(), QString());
        const QString templates = TestHome::dataFolder() + QStringLiteral("/Templates");
        ClientDbFixture::writeFile(templates + "/Briefkopf_Header.html", "<p><b>Praxis Süd</b></p>");
        // The byte \xdf is ß in ISO 8859-1 and isn't valid UTF-8 at this place. The later check
        // for "Gruß" passes only if the charset named in the meta tag is used for decoding, while
        // the header, which names none, is read as UTF-8.
        ClientDbFixture::writeFile(templates + "/BriefFuss_Bottom.html",
                                   "<html><head><meta charset=\"iso-8859-1\"></head><body>Gru\xdf</body></html>");
        QCOMPARE(ClientLetter::loadLetterHeaderHtml(), QStringLiteral("<p><b>Praxis Süd</b></p>"));
        QVERIFY(ClientLetter::loadLetterFooterHtml().contains(QStringLiteral("Gruß")));
    }

    // Follows one timeline button through its message box to the two signals of the window. Three
    // answers are tried: sending area, filing area and cancel.
    void theHandOverCarriesThePathAndTheClient()
    {
        QVERIFY(makeRegister({insertRow(1, QStringLiteral("Eva"), QStringLiteral("Bauer")),
                              insertRow(2, QStringLiteral("Tom"), QStringLiteral("Adler")),
                              insertRow(3, QStringLiteral("Scan"), QStringLiteral("Anonym"))}));
        // The file lies in the folder named after last and first name, so it shows up in the
        // timeline once client 1 is selected.
        const QString path = clientsFolder() + QStringLiteral("/Bauer_Eva/2024_03_02___09-00-00___QiVO_Send.json");
        ClientDbFixture::writeFile(path, "{}");
        ScriptedPrompts prompts;
        auto klient = openWindow();
        klient->selectClientRowByNumber(1);
        QSignalSpy toFilingArea(klient.get(), &Klient::bitteJSONAusKlientInAblageOeffnen);
        QSignalSpy toSending(klient.get(), &Klient::bitteDokumentInSendenOeffnen);
        // The row is found by file name and not by position; the button sits inside the cell
        // widget of column 3.
        auto *button = timeline(*klient)->cellWidget(timelineRow(*klient, QFileInfo(path).fileName()), 3)
                           ->findChild<QPushButton *>();
        QVERIFY(button);

        // The answer has to be scripted before the click, since the click brings up the message
        // box and the signals are checked directly after it.
        prompts.expectMessageChoosing(QStringLiteral("Was möchten Sie mit diesem Dokument tun?"),
                                      QStringLiteral("Übernahme in Sendebereich"));
        button->click();
        QCOMPARE(prompts.shown().last().title, QStringLiteral("Dokumenten-Aktion"));
        // No client has been made active yet, so the filing-area button says "unbekannt", although
        // Eva is the client shown.
        QCOMPARE(prompts.shown().last().buttons,
                 (QStringList{"Abbruch", "Übernahme in aktuelle Ablage von: unbekannt", "Übernahme in Sendebereich"}));
        QCOMPARE(toSending.count(), 1);
        QCOMPARE(toSending.first().at(0).toString(), path);
        QCOMPARE(toSending.first().at(1).value<KlientStruct>().nummer, 1);

        // The filing-area button names the active client; the send-area button hands over the
        // shown one: Eva, selected after Tom was made active.
        klient->useClientByNumber(2);
        // Making Tom active and then selecting Eva separates the two roles. The button is looked
        // up again afterwards, so that it belongs to the timeline now on display.
        klient->selectClientRowByNumber(1);
        button = timeline(*klient)->cellWidget(timelineRow(*klient, QFileInfo(path).fileName()), 3)
                     ->findChild<QPushButton *>();
        QVERIFY(button);
        prompts.expectMessageChoosing(QStringLiteral("Was möchten Sie"),
                                      QStringLiteral("Übernahme in aktuelle Ablage von: Adler, Tom"));
        button->click();
        QCOMPARE(toFilingArea.count(), 1);
        QCOMPARE(toFilingArea.first().first().toString(), path);
        prompts.expectMessageChoosing(QStringLiteral("Was möchten Sie"), QStringLiteral("Übernahme in Sendebereich"));
        button->click();
        QCOMPARE(toSending.last().at(1).value<KlientStruct>().nachname, QStringLiteral("Bauer"));

        // Cancelling must emit nothing: the counts stay at one hand-over to the filing area and
        // two to the sending area.
        prompts.expectMessageChoosing(QStringLiteral("Was möchten Sie"), QStringLiteral("Abbruch"));
        button->click();
        QCOMPARE(toFilingArea.count(), 1);
        QCOMPARE(toSending.count(), 2);
    }

    // Prints a letter for a sending and then one for an analysis, and reads the text of the
    // resulting document. Markup characters in the client's name and in the entries must come out
    // as plain characters.
    void theLetter()
    {
        // The statements run in order, so the UPDATE finds client 1 already inserted. Client 3
        // gets no address or title.
        QVERIFY(makeRegister({insertRow(1, QStringLiteral("Eva <i>"), QStringLiteral("Bauer")),
                              insertRow(3, QStringLiteral("Scan"), QStringLiteral("Anonym")),
                              QStringLiteral("UPDATE \"Klienten\" SET \"Anrede\" = 'Frau', \"Geburtsdatum\" = '01.02.1970', "
                                             "\"Strasse\" = 'Weg 1', \"Postleitzahl\" = '12345', \"Wohnort\" = 'Ort' "
                                             "WHERE \"Nummer\" = 1")}));
        ClientDbFixture::writeFile(TestHome::dataFolder() + "/Templates/Briefkopf_Header.html",
                                   "<p><b>Praxis Muster</b></p>");
        const QString path = TestHome::root() + QStringLiteral("/2024_03_02___09-00-00___QiVO_Send.json");
        const QJsonObject file{
            {"00001", QJsonObject{{"destination", QJsonObject{{"1", row("Ginkgo <b>", 7, {{"datenbankName", "Pflanzen"},
                                                                                        {"beschreibung", "Für & gegen"},
                                                                                        {"rate", "33"},
                                                                                        {"picture", pngBase64(Qt::red)}})}}},
                                  {"target", QJsonObject{{"1", row("Leber", 5)}}}}},
            {"sendeDaten", QJsonObject{{"nameSendung", "Kur"}}}};
        ClientDbFixture::writeFile(path, QJsonDocument(file).toJson());

        ScriptedPrompts prompts;
        auto klient = openWindow();
        klient->selectClientRowByNumber(1);
        QPushButton printButton;
        // The slot takes its file from this property of the button passed to it, so a
        // free-standing button is enough to print any file.
        printButton.setProperty("fileNameString", path);
        // Nothing in the window calls it: it is reached by name.
        QVERIFY(QMetaObject::invokeMethod(klient.get(), "on_printClicked", Q_ARG(QPushButton *, &printButton)));

        TextEdit *letter = letterWindow();
        QVERIFY(letter);
        const QString text = letter->document()->toPlainText();
        // toPlainText drops real tags, so "<i>" and "<b>" are found only if they were escaped when
        // the letter was built. The literals are UTF-8 because of the umlaut in "Für".
        for (const char *expected : {"Praxis Muster", "Frau", "Eva <i> Bauer", "Weg 1", "12345 Ort",
                                     "Broadcast von Eva <i> Bauer, geb: 01.02.1970", "Name: Kur",
                                     "Ginkgo <b>", "33", "(Pflanzen)", "Für & gegen"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        // Numbering runs on across the groups: Ginkgo and Leber both have the key "1" in their own
        // group, yet Leber is number 2.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("1\\.\\s+Ginkgo"))));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("2\\.\\s+Leber"))));
        // Only the Ginkgo entry has a picture, so an entry without one must not leave an empty
        // image tag behind.
        QCOMPARE(letter->document()->toHtml().count(QStringLiteral("<img")), 1);
        // The first letter has to go before the second is printed, or letterWindow could return
        // the old one.
        delete letter;

        // An analysis letter for the anonymous scan client names nobody.
        klient->selectClientRowByNumber(3);
        // The file doesn't exist, so nothing in its content can mark it as an analysis. A letter
        // still opens, with the heading Analysis.
        printButton.setProperty("fileNameString", TestHome::root() + QStringLiteral("/missing___QiVO_Analyse.json"));
        QTest::ignoreMessage(QtWarningMsg, "Couldn't open save file. 01");
        QVERIFY(QMetaObject::invokeMethod(klient.get(), "on_printClicked", Q_ARG(QPushButton *, &printButton)));
        letter = letterWindow();
        QVERIFY(letter);
        QVERIFY(letter->document()->toPlainText().contains(QStringLiteral("Analysis")));
        QVERIFY(!letter->document()->toPlainText().contains(QStringLiteral(" von ")));
    }
};

// Because the Q_OBJECT class is defined in a source file, the generated moc code has to be
// included after it.
QIVO_TEST_MAIN(TestClientLetter)
#include "tst_clientletter.moc"
