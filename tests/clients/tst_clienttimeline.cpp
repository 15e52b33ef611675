// The client window's timeline and profile pictures: the folder listed in date order, the
// previews of each kind, adding texts, pictures and external files, removing entries, and the
// profile picture from disc and camera, on real files in the test's home.
#include "TestMain.h"

#include "app/StoredFileNotice.h"

#include "DialogAnswerer.h"
#include "FifoProbe.h"
#include "KlientFixture.h"
#include "ScriptedPrompts.h"
#include "UrlCapture.h"

#include "../databases/ProFixture.h"
#include "../mainwindow/MessageLog.h"

#include "clients/core/ClientLetter.h"
#include "clients/core/ClientTimeline.h"
#include "clients/core/TimelineJsonRow.h"
#include "documents/TextEdit.h"

#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTextEdit>

using namespace KlientFixture;

namespace {

// Surname first, then first name, joined by an underscore. The name has to fit client 1 in the
// register that init() makes, or the files written here would belong to nobody.
QString evaFolder()
{
    return clientsFolder() + QStringLiteral("/Bauer_Eva");
}

// An empty object is written as valid JSON, so tests that care just about the file name can pass
// {}.
void writeJson(const QString &path, const QJsonObject &object)
{
    ClientDbFixture::writeFile(path, QJsonDocument(object).toJson());
}

// The folder is created first because QImage::save() does not do it. A failed QVERIFY leaves this
// helper alone: the test is marked as failed, but the calling function runs on.
void writePicture(const QString &path, const QSize &size, const QColor &color, const char *format = "PNG")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QVERIFY(image.save(path, format));
}

// Gives a date to files whose names carry none. The file has to be open for setFileTime(), and
// ReadWrite opens it without cutting off its content.
void setModified(const QString &path, const QDateTime &time)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// A row object of an analysis or sending file.
QJsonObject item(const QString &text, int intensity, const QString &rate = QString())
{
    // Without a rate the key is still there, holding an empty text.
    return QJsonObject{{"text", text}, {"intensity", intensity}, {"rate", rate}};
}

// The texts of the "Text" cells of a preview table.
QStringList previewTexts(QTableWidget *table)
{
    // A missing table gives an empty list instead of a crash, and a row without an editor gives an
    // empty text, so the positions in the list still match the rows. The editor sits inside a
    // wrapper widget in column 2, which is why it is searched for.
    QStringList texts;
    for (int row = 0; table && row < table->rowCount(); ++row) {
        auto *edit = table->cellWidget(row, 2)->findChild<QTextEdit *>();
        texts << (edit ? edit->toPlainText() : QString());
    }
    return texts;
}

// Hidden windows are left out, because a closed editor can still be among the top-level widgets
// until it is deleted.
QList<TextEdit *> openTextWindows()
{
    QList<TextEdit *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *editor = qobject_cast<TextEdit *>(widget); editor && editor->isVisible())
            windows << editor;
    }
    return windows;
}

} // namespace

// Tests lay out files in a client's folder, open the window on a small register and work it
// through its slots, buttons and menus. Dialogs are answered by objects set up beforehand:
// ScriptedPrompts for messages and file choices, ChooserAnswerer for the time, MenuAnswerer for
// menus. An answer has to be in place before the call that opens its dialog. Results are read from
// three places: the timeline table, the preview windows and the folder on disc.
class TestClientTimeline : public QObject
{
    Q_OBJECT

    std::unique_ptr<Klient> klient;

    // Goes by client number, not by table row, and checks that the window took the client, since
    // the later checks of a test rest on it.
    void select(int number)
    {
        klient->selectClientRowByNumber(number);
        QCOMPARE(klient->currentClient().nummer, number);
    }

    void selectEntry(const QString &fileName)
    {
        // A negative row means that the file is not in the timeline; the message then names it.
        const int row = timelineRow(*klient, fileName);
        QVERIFY2(row >= 0, qPrintable(fileName));
        // Without this, choosing the row that is already selected would not count as a change, and
        // no preview would be built.
        timeline(*klient)->clearSelection();
        timeline(*klient)->setCurrentCell(row, 0);
    }

private slots:
    void initTestCase()
    {
        registerApplicationIdentity();
    }

    // Clients 1 and 2 are ordinary ones. Clients 3 and 4 carry the names that the window guards,
    // which theFillInAndScanClientsAreGuarded() needs. No client folder exists yet.
    void init()
    {
        TestHome::reset();
        QVERIFY(makeRegister({insertRow(1, QStringLiteral("Eva"), QStringLiteral("Bauer")),
                              insertRow(2, QStringLiteral("Tom"), QStringLiteral("Adler")),
                              insertRow(3, QStringLiteral("Scan"), QStringLiteral("Anonym")),
                              insertRow(4, QStringLiteral("Muster"), QStringLiteral("Klient"))}));
    }

    void cleanup()
    {
        // The window goes first because it works on the database connection, which is closed last.
        // Text windows that are still open are deleted in between, so they do not turn up in the
        // next test.
        klient.reset();
        for (TextEdit *editor : openTextWindows())
            delete editor;
        ClientDbFixture::closeMain();
    }

    // Sets up one entry of each kind, written out of order, and compares the rows with the
    // expected sequence. Entries with a stamp in their name are dated by it, the others by the
    // file's modification time.
    void theTimelineListsTheFolderInDateOrder()
    {
        const QString f = evaFolder();
        // This picture and the analysis below share the minute 10:15, with the later one written
        // first, so the order within one minute is tested too.
        writePicture(f + "/2024_03_01___10-15-30___QiVO_Picture.png", {4, 4}, Qt::red);
        writeJson(f + "/2024_03_01___10-15-00___QiVO_Analyse.json", {});
        writeJson(f + "/2024_03_02___09-00-00___QiVO_Send.json", {});
        writeJson(f + "/2024_01_05___08-00-00___Ablage_Archiv.json", {});
        ClientDbFixture::writeFile(f + "/2024_02_01___12-00-00___QiVO_Text.html", "<p>x</p>");
        writePicture(f + "/2024_02_10___11-00-00___QiVO_Glimora.png", {4, 4}, Qt::blue);
        ClientDbFixture::writeFile(f + "/2024_02_11___11-00-00___QiVO_Print.html", "<p>p</p>");
        ClientDbFixture::writeFile(f + "/Befund.pdf", "%PDF-1.4");
        // Befund.pdf has no stamp in its name, so this time makes it the oldest entry. Seconds and
        // milliseconds do not show in the date column: the row reads 18:00.
        setModified(f + "/Befund.pdf", QDateTime(QDate(2023, 12, 24), QTime(18, 0, 30, 500)));
        ClientDbFixture::writeFile(f + "/notes.txt", "n");
        setModified(f + "/notes.txt", QDateTime(QDate(2024, 2, 20), QTime(7, 30)));
        writePicture(f + "/Profil_Picture.png", {4, 4}, Qt::green);
        setModified(f + "/Profil_Picture.png", QDateTime(QDate(2024, 4, 1), QTime(10, 0)));
        // A folder is listed as an external entry. It was made just now, so it comes last, while
        // the hidden file below must give no row.
        QDir().mkpath(f + "/Unterlagen");
        ClientDbFixture::writeFile(f + "/.hidden", "h");

        ScriptedPrompts prompts;
        klient = openWindow();
        select(1);

        QTableWidget *table = timeline(*klient);
        QCOMPARE(table->columnCount(), 5);
        QVERIFY(table->isColumnHidden(2));
        QVERIFY(table->isColumnHidden(4));
        QStringList kinds, dates, buttons;
        for (int row = 0; row < table->rowCount(); ++row) {
            kinds << table->item(row, 1)->text();
            dates << table->item(row, 0)->text();
            // A button carries the full path of its file as a property. Rows without a button add
            // an empty text, so the list lines up with the rows.
            auto *button = table->cellWidget(row, 3)->findChild<QPushButton *>();
            buttons << (button ? QFileInfo(button->property("fileNameString").toString()).fileName() : QString());
        }
        QCOMPARE(kinds, (QStringList{"Extern: Befund", "Ablage", "Text", "Glimora", "Print results.", "Text",
                                     "Analysis", "Picture", "Send", "Picture", "Extern: Unterlagen"}));
        QCOMPARE(dates.first(), QStringLiteral("24.12.2023   18:00"));
        QCOMPARE(dates.at(6), QStringLiteral("01.03.2024   10:15"));
        QCOMPARE(table->item(6, 0)->data(Qt::UserRole).toString(), f + "/2024_03_01___10-15-00___QiVO_Analyse.json");
        // The hidden sort key ends at the minute, so 10:15:00 and 10:15:30 have the same one. The
        // file name then puts the analysis before the picture.
        QCOMPARE(table->item(6, 2)->text(), QStringLiteral("2024-03-01___10-15"));
        // Only analyses, sendings and filing-area archives can be handed over.
        QCOMPARE(buttons, (QStringList{"", "2024_01_05___08-00-00___Ablage_Archiv.json", "", "", "", "",
                                       "2024_03_01___10-15-00___QiVO_Analyse.json", "",
                                       "2024_03_02___09-00-00___QiVO_Send.json", "", ""}));
        // By date the sending is in row 8, by name it has index 6. Befund.pdf and notes.txt come
        // before it by date but after it by name, since digits sort before letters.
        auto *send = table->cellWidget(8, 3)->findChild<QPushButton *>();
        QCOMPARE(send->property("resultListIndex").toInt(), 6);  // its place in the name-sorted listing
        QCOMPARE(send->toolTip(), QStringLiteral("open data in send area"));
        QVERIFY(!send->icon().isNull());

        // Another client shows its own (missing) folder: no rows.
        select(2);
        QCOMPARE(table->rowCount(), 0);
    }

    // A long timeline: every entry has its row at once, in date order, while only the rows in
    // view carry their widgets; the others get theirs when they are scrolled to, and such a
    // button hands over its own file. Choosing the client builds the timeline once; making it
    // active leaves it as it is.
    void aLongTimelineBuildsTheRowsInView()
    {
        const QString f = evaFolder();
        const QDateTime start(QDate(2023, 1, 2), QTime(8, 0));
        QStringList names;
        // Entry i lies i hours after 02.01.2023 08:00; even ones are pictures, odd ones sendings.
        // For these 400 the order by name and by date is the same, so the two files added below
        // are what sets the orders apart.
        for (int i = 0; i < 400; ++i) {
            names << ClientTimeline::stampText(start.addSecs(qint64(i) * 3600))
                         + (i % 2 ? QStringLiteral("___QiVO_Send.json") : QStringLiteral("___QiVO_Picture.png"));
            ClientDbFixture::writeFile(f + QLatin1Char('/') + names.last(), "{}");
        }
        // Listed last by its name, shown first by its date.
        ClientDbFixture::writeFile(f + QStringLiteral("/Befund.pdf"), "%PDF-1.4");
        setModified(f + QStringLiteral("/Befund.pdf"), QDateTime(QDate(2022, 6, 1), QTime(12, 0)));
        // A stamp of a day that does not exist: dated by the file's time, shown last.
        const QString noDay = QStringLiteral("2023_02_30___10-00-00___QiVO_Text.html");
        ClientDbFixture::writeFile(f + QLatin1Char('/') + noDay, "<p>x</p>");
        setModified(f + QLatin1Char('/') + noDay, QDateTime(QDate(2024, 7, 1), QTime(9, 30, 15)));

        ScriptedPrompts prompts;
        klient = openWindow();
        // Created after the window is open, so the count below starts with the choice of the
        // client.
        MessageLog log;
        select(1);
        QCOMPARE(log.count(QStringLiteral("createTableWidgetTimeLine klient dauerte")), 1);

        QTableWidget *table = timeline(*klient);
        // 400 stamped files, Befund.pdf and the file with the impossible day.
        QCOMPARE(table->rowCount(), 402);
        // The first column keeps the full path of the file beside the date it shows.
        const auto path = [table](int row) { return table->item(row, 0)->data(Qt::UserRole).toString(); };
        QCOMPARE(path(0), f + QStringLiteral("/Befund.pdf"));
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("01.06.2022   12:00"));
        QCOMPARE(path(1), f + QLatin1Char('/') + names.first());
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("02.01.2023   08:00"));
        QCOMPARE(table->item(1, 2)->text(), QStringLiteral("2023-01-02___08-00"));
        // Befund.pdf takes row 0 and the stamped files rows 1 to 400, which leaves row 401 for the
        // file dated 2024.
        QCOMPARE(path(400), f + QLatin1Char('/') + names.last());
        QCOMPARE(path(401), f + QLatin1Char('/') + noDay);
        QCOMPARE(table->item(401, 0)->text(), QStringLiteral("01.07.2024   09:30"));
        // Gives null both for a cell that is not built yet and for a built cell without a button.
        // Where the difference matters, the test asks for the cell widget as well.
        const auto button = [table](int row) {
            QWidget *cell = table->cellWidget(row, 3);
            return cell ? cell->findChild<QPushButton *>() : nullptr;
        };
        // The widgets are made later from the event loop, which QTRY_VERIFY keeps running while it
        // waits.
        QTRY_VERIFY(button(400));  // the newest sending, in view near the end
        // The exact number depends on the height of the window, so the test asks for far fewer
        // than the 402 rows instead of a fixed count.
        int built = 0;
        for (int row = 0; row < table->rowCount(); ++row)
            built += table->cellWidget(row, 3) ? 1 : 0;
        QVERIFY2(built < 100, qPrintable(QString::number(built)));
        QVERIFY(!table->cellWidget(0, 3));

        table->scrollToTop();
        // Waiting for the cell first gives the next check its meaning: row 0 is built by then, and
        // still has no button.
        QTRY_VERIFY(table->cellWidget(0, 3));
        QVERIFY(!button(0));  // an external file is not handed over
        // Row 2 holds the second stamped file (i = 1), which is the oldest sending. Its index
        // among the names is 1, because Befund.pdf takes a row before it but sorts behind it by
        // name.
        QPushButton *oldest = button(2);
        QVERIFY(oldest);
        QCOMPARE(oldest->property("fileNameString").toString(), path(2));
        QCOMPARE(oldest->property("resultListIndex").toInt(), 1);  // its place among the names
        QSignalSpy toSending(klient.get(), &Klient::bitteDokumentInSendenOeffnen);
        // The question opens during click(), so its answer has to be scripted beforehand.
        prompts.expectMessageChoosing(QStringLiteral("Was möchten Sie mit diesem Dokument tun?"),
                                      QStringLiteral("Übernahme in Sendebereich"));
        oldest->click();
        QCOMPARE(toSending.count(), 1);
        QCOMPARE(toSending.first().at(0).toString(), path(2));

        // Counting starts again here, so that any build of the timeline in the count below comes
        // from making the client active.
        log.clear();
        klient->findChild<QPushButton *>(QStringLiteral("pushButton_useThisClient"))->click();
        QCOMPARE(klient->activeClient().nummer, 1);
        QCOMPARE(log.count(QStringLiteral("createTableWidgetTimeLine")), 0);
        QCOMPARE(table->rowCount(), 402);
    }

    // This client's folder is called Ablage_Eva, so the word is part of the path of each file in
    // it. Whether a file can be handed over must be judged by its own name: a picture there gets
    // no button.
    void aClientNamedAblageDoesNotOfferEveryFile()
    {
        // Added to the register before the window opens, so the client is there when it is read.
        QVERIFY(ClientDbFixture::run(clientDatabaseFilePath(), {insertRow(5, "Eva", "Ablage")}));
        writePicture(clientsFolder() + "/Ablage_Eva/2024_01_01___10-00-00___QiVO_Picture.png", {4, 4}, Qt::red);
        ScriptedPrompts prompts;
        klient = openWindow();
        select(5);
        QCOMPARE(timeline(*klient)->rowCount(), 1);
        QVERIFY(!timeline(*klient)->cellWidget(0, 3)->findChild<QPushButton *>());
    }

    // Goes through the entries by kind and checks which window opens, what it holds and that the
    // one before it closes. Files that cannot be read as their name promises fall back to the card
    // for external files.
    void previewsFollowTheKind()
    {
        const QString f = evaFolder();
        // Keys "10" and "2": the preview follows the object's key order, "10" first.
        const QJsonObject analysis{
            {"00001", QJsonObject{{"destination", QJsonObject{{"2", item("Ginkgo", 7)}, {"10", item("Arnica", 3)}}},
                                  {"target", QJsonObject{{"1", item("Leber", 5, "12.5")}, {"x", 5}}},
                                  {"focus", QJsonObject{{"1", item("Fokus", 1)}}}}}};
        writeJson(f + "/2024_01_01___10-00-00___QiVO_Analyse.json", analysis);
        // A sending has a second member, sendeDaten, beside the one with the rows. The preview
        // must take its rows from the first.
        const QJsonObject sending{
            {"00001", QJsonObject{{"destination", QJsonObject{{"1", item("<b>Bold</b>", 2)}}},
                                  {"target", QJsonObject{{"1", item("Leber", 5)}}},
                                  {"focus", QJsonObject{{"1", item("Fokus", 1)}}}}},
            {"sendeDaten", QJsonObject{{"nameSendung", "S"}}}};
        writeJson(f + "/2024_01_02___10-00-00___QiVO_Send.json", sending);
        // The first member holds no destination or target: the second one is used.
        writeJson(f + "/2024_01_03___10-00-00___Ablage.json",
                  QJsonObject{{"a", QJsonObject{{"x", 1}}},
                              {"b", QJsonObject{{"target", QJsonObject{{"1", item("Niere", 4)}}}}}});
        // An object inside the object, but with neither destination nor target, so there is
        // nothing to make rows of.
        writeJson(f + "/2024_01_04___10-00-00___Ablage_leer.json", QJsonObject{{"a", QJsonObject{}}});
        ClientDbFixture::writeFile(f + "/2024_01_05___10-00-00___QiVO_Analyse_kaputt.json", "not json");
        ClientDbFixture::writeFile(f + "/2024_01_06___10-00-00___QiVO_Text.html", "<p>Hallo <b>Eva</b></p>");
        // Larger than the preview in both directions and in the ratio 4:3, so the scaling has a
        // clear result.
        writePicture(f + "/2024_01_07___10-00-00___QiVO_Picture.png", {4000, 3000}, Qt::darkCyan);
        // A picture by its name, plain text by its content.
        ClientDbFixture::writeFile(f + "/2024_01_08___10-00-00___QiVO_Picture.png", "no picture");
        ClientDbFixture::writeFile(f + "/Befund.pdf", "%PDF-1.4");
        setModified(f + "/Befund.pdf", QDateTime(QDate(2024, 1, 9), QTime(10, 0)));

        ScriptedPrompts prompts;
        UrlCapture urls;
        klient = openWindow();
        select(1);

        // An analysis: destination left, target and focus right.
        selectEntry("2024_01_01___10-00-00___QiVO_Analyse.json");
        QDialog *preview = klient->previewWindow();
        QVERIFY(preview && preview->isVisible() && !preview->isModal());
        QCOMPARE(preview->windowTitle(), QStringLiteral("2024_01_01___10-00-00___QiVO_Analyse.json"));
        QCOMPARE(preview->size(), QSize(900, 640));
        auto *left = preview->findChild<QTableWidget *>(QStringLiteral("previewTableDestination"));
        auto *right = preview->findChild<QTableWidget *>(QStringLiteral("previewTableTarget"));
        QCOMPARE(previewTexts(left), (QStringList{"Arnica [ 3 ]", "Ginkgo [ 7 ]"}));
        // The target has two members, but "x" is a number and not an object, so it gives no row.
        // The focus row follows the target row in the same table.
        QCOMPARE(previewTexts(right), (QStringList{"Leber [ 5 ]", "Fokus [ 1 ]"}));
        // The rate has a column of its own, shown by a label instead of an editor.
        QCOMPARE(qobject_cast<QLabel *>(right->cellWidget(0, 3))->text(), QStringLiteral("12.5"));
        QVERIFY(right->isColumnHidden(0));
        QVERIFY(!right->cellWidget(0, 1)->findChild<QLabel *>()->pixmap().isNull());  // the placeholder

        // A sending leaves the focus rows out; markup in a row stays text.
        selectEntry("2024_01_02___10-00-00___QiVO_Send.json");
        // Choosing another entry replaces the dialog, so the pointer has to be fetched again
        // before tables are looked up in it.
        QVERIFY(klient->previewWindow() != preview);
        preview = klient->previewWindow();
        QCOMPARE(previewTexts(preview->findChild<QTableWidget *>("previewTableDestination")),
                 QStringList{"<b>Bold</b> [ 2 ]"});
        QCOMPARE(previewTexts(preview->findChild<QTableWidget *>("previewTableTarget")), QStringList{"Leber [ 5 ]"});

        selectEntry("2024_01_03___10-00-00___Ablage.json");
        QCOMPARE(previewTexts(klient->previewWindow()->findChild<QTableWidget *>("previewTableTarget")),
                 QStringList{"Niere [ 4 ]"});

        // Files that cannot be previewed as rows get the card for external files.
        const auto expectCard = [this](const QString &fileName) {
            QDialog *card = klient->previewWindow();
            QVERIFY(card);
            QCOMPARE(card->windowTitle(), fileName);
            QCOMPARE(card->size(), QSize(640, 480));  // 520 x 260 asked, the minimum given
            QStringList labels;
            for (QLabel *label : card->findChildren<QLabel *>())
                labels << label->text();
            QVERIFY(labels.contains(QStringLiteral("Externe Datei")));
            QVERIFY(labels.contains(fileName));
        };
        // The call does more than hide the warning: Qt Test also fails if the message does not
        // come. It must stand before the selection that causes it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("QiVO_Analyse Vorschau: Kein auswertbares Objekt:"));
        selectEntry("2024_01_04___10-00-00___Ablage_leer.json");
        expectCard("2024_01_04___10-00-00___Ablage_leer.json");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("QiVO_Analyse Vorschau: Root ist kein Objekt:"));
        selectEntry("2024_01_05___10-00-00___QiVO_Analyse_kaputt.json");
        expectCard("2024_01_05___10-00-00___QiVO_Analyse_kaputt.json");

        // A text opens in the text viewer; the preview dialog closes.
        QPointer<QDialog> card = klient->previewWindow();
        selectEntry("2024_01_06___10-00-00___QiVO_Text.html");
        QVERIFY(!card || !card->isVisible());
        QPointer<TextEdit> viewer = klient->textWindow();
        QVERIFY(viewer && viewer->isVisible() && viewer->isWindow());
        QCOMPARE(viewer->windowTitle(), QStringLiteral("2024_01_06___10-00-00___QiVO_Text.html"));
        // The plain text shows that the file was read as HTML; shown raw, it would still hold the
        // tags.
        QCOMPARE(viewer->document()->toPlainText(), QStringLiteral("Hallo Eva"));

        // A large picture is scaled into 1100 x 760; the text viewer closes.
        selectEntry("2024_01_07___10-00-00___QiVO_Picture.png");
        QVERIFY(!viewer || !viewer->isVisible());
        preview = klient->previewWindow();
        QCOMPARE(preview->windowTitle(), QStringLiteral("2024_01_07___10-00-00___QiVO_Picture.png"));
        QCOMPARE(preview->size(), QSize(960, 720));
        // The height sets the scale: 760 / 3000 is about 0.253, less than 1100 / 4000 = 0.275. So
        // 4000 becomes 1013 and the ratio is kept. The window, at 960 x 720, is a little smaller
        // than the picture.
        QCOMPARE(preview->findChild<QLabel *>(QStringLiteral("previewPicture"))->pixmap().size(), QSize(1013, 760));

        // A picture file without a picture is named once, then shown as an external file.
        StoredFileNotice::forget();
        prompts.expectMessage(QStringLiteral("„2024_01_08___10-00-00___QiVO_Picture.png“ wird nicht gelesen: sie enthält "
                                             "kein lesbares Bild."));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Timeline-Bildvorschau: Datei nicht lesbar:"));
        selectEntry("2024_01_08___10-00-00___QiVO_Picture.png");
        expectCard("2024_01_08___10-00-00___QiVO_Picture.png");

        selectEntry("Befund.pdf");
        expectCard("Befund.pdf");
        // UrlCapture records the address that the button asks to open, so the test can compare it
        // with the file's path.
        DialogAnswerer::clickButtonIn(klient->previewWindow(), QStringLiteral("Open"));
        QCOMPARE(urls.urls(), QList<QUrl>{QUrl::fromLocalFile(f + "/Befund.pdf")});

        // Selecting another client closes the open preview.
        QPointer<QDialog> last = klient->previewWindow();
        select(2);
        QVERIFY(!last || !last->isVisible());
    }

    // Takes one source file through three rounds: chooser closed, file added, and the same file at
    // the same time again. The name of the copy depends on the chosen time, and a copy that exists
    // is not replaced.
    void addingAnExternalFile()
    {
        const QString source = TestHome::root() + QStringLiteral("/report.pdf");
        ClientDbFixture::writeFile(source, "%PDF report");
        const QDateTime when(QDate(2024, 3, 2), QTime(9, 5, 7));
        // The name is made of the chosen time, the mark Extern and the source's own name:
        // 02.03.2024 09:05:07 with report.pdf gives this file.
        const QString copy = evaFolder() + QStringLiteral("/2024_03_02___09-05-07___Extern_report.pdf");

        ScriptedPrompts prompts;
        ChooserAnswerer chooser;
        klient = openWindow();
        select(1);

        // Closing the chooser without OK copies nothing.
        prompts.expectFile(source);
        chooser.closeWithoutOk();
        klient->on_addExternalFileToTimeLineTriggered();
        QVERIFY(!QFileInfo::exists(copy));

        prompts.expectFile(source);
        chooser.choose(when);
        klient->on_addExternalFileToTimeLineTriggered();
        QCOMPARE(ClientDbFixture::readFile(copy), QByteArray("%PDF report"));
        // The copy lies among client data: neither group nor others may read it, and others may
        // not write to it.
        QCOMPARE(QFile::permissions(copy) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
        // The timeline was rebuilt with the latest entry selected.
        QCOMPARE(timeline(*klient)->currentRow(), timelineRow(*klient, QFileInfo(copy).fileName()));

        // The same file at the same time again: refused, the copy unchanged.
        ClientDbFixture::writeFile(source, "%PDF other");
        prompts.expectFile(source).expectMessage(QStringLiteral("Copy failed"));
        chooser.choose(when);
        klient->on_addExternalFileToTimeLineTriggered();
        QCOMPARE(prompts.shown().last().text, QStringLiteral("Copy failed\nQivo could not copy the file."));
        QCOMPARE(ClientDbFixture::readFile(copy), QByteArray("%PDF report"));
        // One chooser for each round, the refused one included: the clash is found after the time
        // is chosen.
        QCOMPARE(chooser.shown(), 3);
    }

    // Covers the way from a picture file to the stored PNG: the right client, no replacing, and
    // nothing stored when the picture cannot be read or the chooser is closed.
    void addingAPictureFromDisc()
    {
        const QString jpeg = TestHome::root() + QStringLiteral("/photo.jpg");
        // The source is a JPEG while the stored file is a PNG, so a plain copy of the bytes would
        // be noticed.
        writePicture(jpeg, {30, 20}, Qt::red, "JPEG");
        const QDateTime when(QDate(2024, 5, 6), QTime(7, 8, 9));
        const QString stored = evaFolder() + QStringLiteral("/2024_05_06___07-08-09___QiVO_Picture.png");

        ScriptedPrompts prompts;
        ChooserAnswerer chooser;
        klient = openWindow();
        select(1);

        // The client is taken when the action starts: switching clients while the chooser is
        // open still files the picture under Eva.
        prompts.expectFile(jpeg);
        // The function passed here runs while the chooser is open. It checks that the picture is
        // on show at that moment, then switches to Tom.
        chooser.choose(when, [this] {
            QCOMPARE(klient->previewWindow()->windowTitle(), QStringLiteral("Bildvorschau"));
            klient->selectClientRowByNumber(2);
        });
        klient->on_addPicturefromDiskToTimeLine();
        QCOMPARE(klient->currentClient().nummer, 2);
        // These are the first bytes of a PNG file, which shows that the picture was converted and
        // not merely renamed.
        QVERIFY(ClientDbFixture::readFile(stored).startsWith("\x89PNG"));
        QCOMPARE(QImage(stored).size(), QSize(30, 20));
        // Tom was the client shown when OK came, yet not even a folder was made for him.
        QVERIFY(!QFileInfo::exists(clientsFolder() + QStringLiteral("/Adler_Tom")));

        // The same time again does not replace the picture.
        select(1);
        const QByteArray before = ClientDbFixture::readFile(stored);
        // A different size and colour, so that a replaced picture could not pass for the old one.
        writePicture(jpeg, {10, 10}, Qt::blue, "JPEG");
        // The message comes after the time is chosen, since the clash depends on it.
        prompts.expectFile(jpeg).expectMessage(QStringLiteral("already holds a file of this time"));
        chooser.choose(when);
        klient->on_addPicturefromDiskToTimeLine();
        QCOMPARE(ClientDbFixture::readFile(stored), before);

        // No picture in the file: a message, no chooser, no file.
        const QString notAPicture = TestHome::root() + QStringLiteral("/broken.jpg");
        ClientDbFixture::writeFile(notAPicture, "text");
        const QStringList entriesBefore = ClientDbFixture::entries(evaFolder());
        prompts.expectFile(notAPicture).expectMessage(QStringLiteral("does not contain a readable picture"));
        klient->on_addPicturefromDiskToTimeLine();
        QCOMPARE(ClientDbFixture::entries(evaFolder()), entriesBefore);

        // Closing the chooser without OK stores nothing.
        prompts.expectFile(jpeg);
        chooser.closeWithoutOk();
        klient->on_addPicturefromDiskToTimeLine();
        QCOMPARE(ClientDbFixture::entries(evaFolder()), entriesBefore);
        // Three choosers for four attempts: the unreadable file was turned away before the
        // question about the time.
        QCOMPARE(chooser.shown(), 3);
    }

    // The camera hands over a finished picture in three ways: with a client named, through the
    // slot for the client shown, and with the mode alone. The chooser is closed in the last case,
    // so that one stores nothing.
    void cameraPicturesGoToTheirClient()
    {
        ScriptedPrompts prompts;
        ChooserAnswerer chooser;
        klient = openWindow();
        select(1);
        KlientStruct tom = klient->findClientByNumber(2);
        QImage photo(16, 9, QImage::Format_RGB32);
        photo.fill(Qt::yellow);

        chooser.choose(QDateTime(QDate(2024, 6, 1), QTime(12, 0, 0)));
        // Tom is passed along although Eva is on show. The picture has to follow the client it was
        // taken for, not the window.
        klient->getFinishedFotoFromCamera(photo, QStringLiteral("addPictureToTimelineModus"), &tom);
        QCOMPARE(QImage(clientsFolder() + "/Adler_Tom/2024_06_01___12-00-00___QiVO_Picture.png").size(), QSize(16, 9));
        QCOMPARE(timeline(*klient)->rowCount(), 0);  // Eva's timeline stays as it was

        chooser.choose(QDateTime(QDate(2024, 6, 2), QTime(12, 0, 0)));
        // No client is given here, so the picture goes to the one shown, and Eva's timeline gains
        // its first row.
        klient->on_empfangeFertigesBildfuerTimelineVonCamera(photo);
        QVERIFY(QFileInfo::exists(evaFolder() + "/2024_06_02___12-00-00___QiVO_Picture.png"));
        QCOMPARE(timeline(*klient)->rowCount(), 1);
        QCOMPARE(timeline(*klient)->currentRow(), 0);

        chooser.closeWithoutOk();
        klient->getFinishedFotoFromCamera(photo, QStringLiteral("addPictureToTimelineModus"));
        // Still just the picture stored before; the closed chooser added none.
        QCOMPARE(ClientDbFixture::entries(evaFolder()).size(), 1);
    }

    // A picture dated in the past is not the timeline's last row (the profile picture, stored
    // now, is): the row of the picture just added is the one selected and previewed.
    void aPictureJustAddedIsTheSelectedRow()
    {
        writePicture(evaFolder() + QStringLiteral("/Profil_Picture.png"), {12, 12}, Qt::green);
        const QString jpeg = TestHome::root() + QStringLiteral("/photo.jpg");
        writePicture(jpeg, {30, 20}, Qt::red, "JPEG");
        ScriptedPrompts prompts;
        ChooserAnswerer chooser;
        klient = openWindow();
        select(1);
        QImage photo(16, 9, QImage::Format_RGB32);
        photo.fill(Qt::yellow);

        // The first picture comes from the camera, the second from disc, so both ways into the
        // timeline are covered. The second has the earlier date and therefore lands above the
        // first.
        const QStringList added{QStringLiteral("2024_06_02___12-00-00___QiVO_Picture.png"),
                                QStringLiteral("2023_01_05___08-00-00___QiVO_Picture.png")};
        chooser.choose(QDateTime(QDate(2024, 6, 2), QTime(12, 0, 0)));
        klient->on_empfangeFertigesBildfuerTimelineVonCamera(photo);
        prompts.expectFile(jpeg);
        chooser.choose(QDateTime(QDate(2023, 1, 5), QTime(8, 0, 0)));
        klient->on_addPicturefromDiskToTimeLine();
        QCOMPARE(timeline(*klient)->rowCount(), 3);
        // By date the rows are the 2023 picture (0), the 2024 picture (1) and the profile picture
        // (2). A selection that went to the last row would be on the wrong entry.
        QCOMPARE(timeline(*klient)->currentRow(), timelineRow(*klient, added.at(1)));
        QVERIFY(klient->previewWindow());
        QCOMPARE(klient->previewWindow()->windowTitle(), added.at(1));
        QCOMPARE(timelineRow(*klient, QStringLiteral("Profil_Picture.png")), 2);
    }

    // A picture added to a long timeline takes one new row in its place (by date, by name
    // within the same minute): the rows and widgets there stay, and the table reads as one
    // built anew.
    void aPictureAddedToALongTimelineTakesOneRow()
    {
        const QString f = evaFolder();
        const QDateTime start(QDate(2023, 1, 2), QTime(8, 0));
        for (int i = 0; i < 120; ++i)
            ClientDbFixture::writeFile(f + QLatin1Char('/') + ClientTimeline::stampText(start.addSecs(qint64(i) * 3600))
                                           + (i % 2 ? QStringLiteral("___QiVO_Send.json")
                                                    : QStringLiteral("___QiVO_Picture.png")),
                                       "{}");
        writePicture(f + QStringLiteral("/Profil_Picture.png"), {12, 12}, Qt::green);
        ScriptedPrompts prompts;
        ChooserAnswerer chooser;
        klient = openWindow();
        select(1);
        QTableWidget *table = timeline(*klient);
        // Takes down what a row shows and what it carries unseen: three texts, the path and the
        // index among the names. Two such lists compare a table with one inserted row to a table
        // built from the start.
        const auto rows = [table] {
            QStringList lines;
            for (int row = 0; row < table->rowCount(); ++row) {
                QStringList cells;
                for (int column = 0; column < 3; ++column)
                    cells << table->item(row, column)->text();
                cells << table->item(row, 0)->data(Qt::UserRole).toString()
                      << table->item(row, 2)->data(Qt::UserRole + 1).toString();
                lines << cells.join(QLatin1Char('|'));
            }
            return lines;
        };
        QImage photo(16, 9, QImage::Format_RGB32);
        photo.fill(Qt::yellow);

        // In the same minute as a sending already listed, and before everything.
        const QList<QDateTime> times{start.addSecs(61 * 3600 + 30), start.addDays(-3)};
        for (const QDateTime &when : times) {
            // The widget of the last row has to exist before the test can watch whether it
            // survives.
            QTRY_VERIFY(table->cellWidget(table->rowCount() - 1, 3));
            // The guarded pointer turns null when the widget is deleted, so checking it after the
            // insertion tells whether the table was cleared and filled again.
            const QPointer<QWidget> kept = table->cellWidget(table->rowCount() - 1, 3);
            const int before = table->rowCount();
            // A new log for each picture, so the count of zero below speaks for this insertion
            // alone.
            MessageLog log;
            chooser.choose(when);
            klient->on_empfangeFertigesBildfuerTimelineVonCamera(photo);
            const QString name = ClientTimeline::pictureFileName(when);
            QVERIFY(QFileInfo::exists(f + QLatin1Char('/') + name));
            QCOMPARE(log.count(QStringLiteral("createTableWidgetTimeLine")), 0);
            QVERIFY(kept);
            QCOMPARE(table->rowCount(), before + 1);
            QCOMPARE(table->currentRow(), timelineRow(*klient, name));
            // The buttons already made name their entry's new place among the names.
            for (int row = 0; row < table->rowCount(); ++row) {
                // Rows out of view have no widget and some entries have no button, so both are
                // tested before the comparison.
                QWidget *cell = table->cellWidget(row, 3);
                if (QPushButton *button = cell ? cell->findChild<QPushButton *>() : nullptr)
                    QCOMPARE(button->property("resultListIndex"), table->item(row, 2)->data(Qt::UserRole + 1));
            }
            // Taken before the next line, which builds the whole timeline again; the list from the
            // insertion must equal the one from the full build.
            const QStringList inserted = rows();
            klient->createTableWidgetTimeLine();
            QCOMPARE(inserted, rows());
        }
        // The second picture is older than all the other entries, so it stands at the top.
        QCOMPARE(timelineRow(*klient, ClientTimeline::pictureFileName(times.at(1))), 0);
    }

    // The main window makes another client active while one client's timeline is on show: the
    // window shows the active client, and "Load picture" files into its folder.
    void theTimelineFollowsTheClientMadeActive()
    {
        ClientDbFixture::writeFile(evaFolder() + "/2024_01_01___10-00-00___QiVO_Text.html", "eva");
        ClientDbFixture::writeFile(clientsFolder() + "/Adler_Tom/2024_02_01___10-00-00___QiVO_Text.html", "tom");
        const QString jpeg = TestHome::root() + QStringLiteral("/photo.jpg");
        writePicture(jpeg, {30, 20}, Qt::red, "JPEG");

        ScriptedPrompts prompts;
        ChooserAnswerer chooser;
        klient = openWindow();
        auto *view = klient->findChild<QTableView *>(QStringLiteral("tableView"));
        select(1);
        QVERIFY(timelineRow(*klient, "2024_01_01___10-00-00___QiVO_Text.html") >= 0);

        // Called as the main window would call it, not through the table, so that the table, the
        // timeline and the current client have to follow by themselves.
        klient->useClientByNumber(2);
        QCOMPARE(klient->activeClient().nummer, 2);
        QCOMPARE(klient->currentClient().nummer, 2);
        // Column 0 of the client table holds the number. Going by it keeps the check free of the
        // sort order.
        QCOMPARE(view->currentIndex().siblingAtColumn(0).data().toInt(), 2);
        // The current cell and the selection are separate things in Qt, so the highlighted row is
        // checked too.
        QVERIFY(view->selectionModel()->isRowSelected(view->currentIndex().row(), QModelIndex()));
        QCOMPARE(timeline(*klient)->rowCount(), 1);
        QVERIFY(timelineRow(*klient, "2024_02_01___10-00-00___QiVO_Text.html") >= 0);

        prompts.expectFile(jpeg);
        chooser.choose(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
        klient->on_addPicturefromDiskToTimeLine();
        QVERIFY(QFileInfo::exists(clientsFolder() + "/Adler_Tom/2024_05_06___07-08-09___QiVO_Picture.png"));
        // Eva's folder holds just its first file: the picture went to the client now active and
        // not to the one shown at the start.
        QCOMPARE(ClientDbFixture::entries(evaFolder()), QStringList{"2024_01_01___10-00-00___QiVO_Text.html"});

        // A client that the filter hides is shown with the filter cleared.
        const KlientStruct eva = klient->findClientByNumber(1);
        auto *search = klient->findChild<QLineEdit *>(QStringLiteral("lineEdit_searchClientTable"));
        search->setText(QStringLiteral("Tom"));
        klient->useClient(eva);
        QVERIFY(search->text().isEmpty());
        QCOMPARE(view->currentIndex().siblingAtColumn(0).data().toInt(), 1);
        QVERIFY(timelineRow(*klient, "2024_01_01___10-00-00___QiVO_Text.html") >= 0);

        // No client at all (the active one was gone after maintenance): nothing stays selected.
        klient->useClient(KlientStruct());
        QVERIFY(!view->selectionModel()->hasSelection());
        QCOMPARE(klient->currentClient().nummer, 0);
        QCOMPARE(timeline(*klient)->rowCount(), 0);
    }

    // An analysis row that names its remedy database shows that entry's picture, in the
    // preview and in the letter's rows.
    void analysisRowsShowTheirEntryPictures()
    {
        const QString database = TestHome::dataFolder() + QStringLiteral("/Databases/Pflanzen.pro");
        ProFixture::writeDatabase(database, QStringLiteral("Pflanzen"), {{"Ginkgo", "", ""}, {"Arnica", "", ""}});
        {
            // The block closes the database before the window opens it to read the picture.
            ProFixture::Db db(database);
            // The picture goes to ID 2, the same number that the analysis row names as its source
            // below.
            QVERIFY(db.exec(QStringLiteral("UPDATE Pflanzen SET bilder = ? WHERE ID = 2"),
                            {ProFixture::encoded(ProFixture::filledImage(96, 96, Qt::red), "PNG")}));
        }
        QJsonObject row = item("Ginkgo", 7);
        // These two keys together lead to the picture: the row's ID and the path of the database
        // that holds it.
        row.insert("sourceRowId", 2);
        row.insert("datenbankPfad", database);
        const QJsonObject analysis{{"00001", QJsonObject{{"destination", QJsonObject{{"1", row}}},
                                                         {"target", QJsonObject{{"1", item("Leber", 5)}}}}}};
        const QString file = evaFolder() + "/2024_01_01___10-00-00___QiVO_Analyse.json";
        writeJson(file, analysis);

        ScriptedPrompts prompts;
        klient = openWindow();
        select(1);
        selectEntry("2024_01_01___10-00-00___QiVO_Analyse.json");
        auto *left = klient->previewWindow()->findChild<QTableWidget *>(QStringLiteral("previewTableDestination"));
        // The stored 96 x 96 picture is scaled to 60 x 60 for the preview. The letter below takes
        // the same picture at 48 x 48.
        const QImage shown = left->cellWidget(0, 1)->findChild<QLabel *>()->pixmap().toImage();
        QCOMPARE(shown.size(), QSize(60, 60));
        // The pixel in the middle is clear of any edge that scaling might blend. Red there means
        // the entry's own picture and not the placeholder.
        QCOMPARE(shown.pixelColor(30, 30), QColor(Qt::red));

        // The same object is handed over straight, without a window, since the letter builds its
        // rows from the JSON itself.
        const QList<TimelineJsonRow> rows = ClientLetter::letterRowsFromJson(analysis);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).picture.size(), QSize(48, 48));
        QCOMPARE(rows.at(0).picture.pixelColor(24, 24), QColor(Qt::red));
        QVERIFY(rows.at(1).picture.isNull());  // a row without source or picture has none
    }

    // Works the menu behind the add button. "Add picture from camera" merely sends a request,
    // while "Add text" makes a file and opens an editor on it, whose closing brings the timeline
    // up to date.
    void theAddMenuAndTextEntries()
    {
        ScriptedPrompts prompts;
        ChooserAnswerer chooser;
        klient = openWindow();
        select(1);
        QSignalSpy cameraRequests(klient.get(), &Klient::klientFordertFotoBeiCameraAn);

        {
            // The menu waits for a choice inside click(), so the object that answers it has to
            // exist before, and the block ends it afterwards.
            MenuAnswerer menu(QStringLiteral("Add picture from camera"));
            klient->findChild<QPushButton *>(QStringLiteral("pushButton_addSomethingToTimeline"))->click();
            QCOMPARE(menu.entries(), (QStringList{" ", "Add text", "Add picture from camera", "Load picture",
                                                  "Add external file", " "}));
        }
        QVERIFY(QFileInfo(evaFolder()).isDir());  // the menu creates the folder first
        QCOMPARE(cameraRequests.count(), 1);
        // This mode text is what the camera hands back with the finished picture;
        // getFinishedFotoFromCamera() takes it to tell a timeline entry from a profile picture.
        QCOMPARE(cameraRequests.first().first().toString(), QStringLiteral("addPictureToTimelineModus"));

        // "Add text" asks for the time and returns at once; the file is made once OK is pressed,
        // for the client shown when the action started.
        const QString text = evaFolder() + QStringLiteral("/2024_07_01___08-30-00___QiVO_Text.html");
        // Tom is chosen while the chooser is open, but the text must still go into Eva's folder.
        chooser.choose(QDateTime(QDate(2024, 7, 1), QTime(8, 30, 0)), [this] { klient->selectClientRowByNumber(2); });
        {
            MenuAnswerer menu(QStringLiteral("Add text"));
            klient->findChild<QPushButton *>(QStringLiteral("pushButton_addSomethingToTimeline"))->click();
        }
        // The action has returned before the chooser appears, so the event loop has to run once
        // for the chooser, the file and the editor.
        QCoreApplication::processEvents();
        QCOMPARE(chooser.shown(), 1);
        QVERIFY(QFileInfo(text).isFile());
        // The file exists and is empty as soon as OK is pressed, before a word is typed, so the
        // name is taken from then on.
        QCOMPARE(QFileInfo(text).size(), 0);
        QList<TextEdit *> editors = openTextWindows();
        QCOMPARE(editors.size(), 1);
        QCOMPARE(editors.first()->currentFile(), text);

        // Closing the editor brings the new entry into the shown client's timeline.
        select(1);
        QCOMPARE(timeline(*klient)->rowCount(), 1);
        timeline(*klient)->clearSelection();
        editors.first()->close();
        QCOMPARE(timeline(*klient)->currentRow(), 0);

        // Closed without OK: nothing.
        chooser.closeWithoutOk();
        klient->on_addTextToTimelineTriggered();
        // The event loop runs here too; without it the chooser would not have opened yet and the
        // check below would prove nothing.
        QCoreApplication::processEvents();
        QCOMPARE(ClientDbFixture::entries(evaFolder()).size(), 1);
    }

    // Goes through the delete button with no selection, with Cancel, with OK and on a folder, then
    // opens the client's folder from outside the program.
    void removingEntriesAndOpeningTheFolder()
    {
        ClientDbFixture::writeFile(evaFolder() + "/2024_01_01___10-00-00___QiVO_Text.html", "a");
        ClientDbFixture::writeFile(evaFolder() + "/2024_01_02___10-00-00___QiVO_Text.html", "b");
        ScriptedPrompts prompts;
        UrlCapture urls;
        klient = openWindow();
        select(1);

        // Nothing selected: no question.
        timeline(*klient)->clearSelection();
        // No answer is scripted, so a question appearing here would fail the test.
        klient->findChild<QPushButton *>(QStringLiteral("pushButton_minusTimeline"))->click();

        selectEntry("2024_01_01___10-00-00___QiVO_Text.html");
        prompts.expectMessage(QStringLiteral("Delete this file?"), QMessageBox::Cancel);
        klient->findChild<QPushButton *>(QStringLiteral("pushButton_minusTimeline"))->click();
        QCOMPARE(timeline(*klient)->rowCount(), 2);

        selectEntry("2024_01_01___10-00-00___QiVO_Text.html");
        prompts.expectMessage(QStringLiteral("Delete this file?"), QMessageBox::Ok);
        klient->findChild<QPushButton *>(QStringLiteral("pushButton_minusTimeline"))->click();
        QCOMPARE(prompts.shown().last().text, QStringLiteral("Delete this file?\nThis is not reversable. "));
        // The entry that was selected is gone, its neighbour is still there, and the table has one
        // row fewer.
        QCOMPARE(ClientDbFixture::entries(evaFolder()), QStringList{"2024_01_02___10-00-00___QiVO_Text.html"});
        QCOMPARE(timeline(*klient)->rowCount(), 1);

        // A folder entry cannot be deleted as a file.
        QDir().mkpath(evaFolder() + "/Unterlagen");
        // The folder was made behind the window's back. Going to Tom and back makes the timeline
        // list the folder again.
        select(2);
        select(1);
        selectEntry("Unterlagen");
        // The question is the same as for a file; the second message reports that the removal did
        // not work, and the folder must still stand.
        prompts.expectMessage(QStringLiteral("Delete this file?"), QMessageBox::Ok)
            .expectMessage(QStringLiteral("Deleting file failed"));
        klient->findChild<QPushButton *>(QStringLiteral("pushButton_minusTimeline"))->click();
        QVERIFY(QFileInfo(evaFolder() + "/Unterlagen").isDir());

        select(2);
        // Tom has no folder up to here. The button creates it before the address is opened.
        klient->findChild<QPushButton *>(QStringLiteral("pushButton_openClientsFolderExtern"))->click();
        QVERIFY(QFileInfo(clientsFolder() + "/Adler_Tom").isDir());
        QCOMPARE(urls.urls().last(), QUrl::fromLocalFile(clientsFolder() + "/Adler_Tom"));
    }

    // Calls each way of adding, removing and opening while no client is chosen. All of them must
    // return without a question, a request, a signal or a new folder.
    void withNobodyShownNothingIsFiled()
    {
        ScriptedPrompts prompts;  // any prompt would fail the test
        UrlCapture urls;
        klient = openWindow();
        QCOMPARE(klient->currentClient().nummer, 0);
        QSignalSpy requests(klient.get(), &Klient::klientFordertFotoBeiCameraAn);
        QSignalSpy pictures(klient.get(), &Klient::klientProfilbildChanged);
        QImage photo(8, 8, QImage::Format_RGB32);
        photo.fill(Qt::red);

        klient->findChild<QPushButton *>(QStringLiteral("pushButton_addSomethingToTimeline"))->click();
        klient->on_addPicturefromDiskToTimeLine();
        klient->on_addExternalFileToTimeLineTriggered();
        klient->on_addTextToTimelineTriggered();
        klient->on_calendarClicked(QDateTime(QDate(2024, 1, 1), QTime(1, 0)));
        klient->on_addPictureToTimeLineTriggered();
        klient->on_pictureFromDiscActionTriggered();
        klient->on_pictureFromCameraTriggered();
        klient->findChild<QPushButton *>(QStringLiteral("pushButton_removeClientPicture"))->click();
        klient->findChild<QPushButton *>(QStringLiteral("pushButton_openClientsFolderExtern"))->click();
        klient->getFinishedFotoFromCamera(photo, QStringLiteral("addPictureToTimelineModus"));
        klient->getFinishedFotoFromCamera(photo, QStringLiteral("klientPicture"));

        QCOMPARE(requests.count(), 0);
        QCOMPARE(pictures.count(), 0);
        QVERIFY(urls.urls().isEmpty());
        // An empty surname and first name joined by the underscore would give this folder, the
        // trace of an action that did not check for a client.
        QVERIFY(!QFileInfo::exists(clientsFolder() + QStringLiteral("/_")));
    }

    // Leads a picture file through the menu into the client's folder, then tries a cancelled
    // choice and two paths that give no picture, and ends with the request to the camera.
    void profilePictureFromDiscAndCamera()
    {
        const QString jpeg = TestHome::root() + QStringLiteral("/face.jpg");
        writePicture(jpeg, {300, 200}, Qt::red, "JPEG");
        ScriptedPrompts prompts;
        klient = openWindow();
        select(1);
        QSignalSpy changed(klient.get(), &Klient::klientProfilbildChanged);
        QSignalSpy requests(klient.get(), &Klient::klientFordertFotoBeiCameraAn);

        // The menu's "Load picture" asks for a file of every kind the program reads; a JPEG is
        // stored as PNG at full size.
        prompts.expectFile(jpeg, QStringLiteral("*.webp"));
        {
            MenuAnswerer menu(QStringLiteral("Load picture"));
            klient->findChild<QPushButton *>(QStringLiteral("pushButton_addClientPicture"))->click();
            QCOMPARE(menu.entries(), (QStringList{"Load picture", "Picture from camera"}));
        }
        const QString stored = evaFolder() + QStringLiteral("/Profil_Picture.png");
        QVERIFY(ClientDbFixture::readFile(stored).startsWith("\x89PNG"));
        QCOMPARE(QImage(stored).size(), QSize(300, 200));
        QCOMPARE(changed.count(), 1);
        // The signal carries the client's record with the new picture in it, so receivers need not
        // read the file. takeFirst() empties the spy, and the counts below start from 0 again.
        QCOMPARE(changed.takeFirst().first().value<KlientStruct>().profilbild.size(), QSize(300, 200));
        QCOMPARE(klient->currentClient().profilbild.size(), QSize(300, 200));
        const QPixmap shown = klient->findChild<QLabel *>(QStringLiteral("label_fotoClient"))->pixmap();
        // The label shows a version scaled to fit, while the record keeps the full 300 x 200.
        QVERIFY(shown.width() <= klient->findChild<QLabel *>(QStringLiteral("label_fotoClient"))->width());

        // A cancelled file choice changes nothing.
        prompts.expectFile(QString());
        klient->on_pictureFromDiscActionTriggered();
        QCOMPARE(changed.count(), 0);

        // A file that gives no picture says so and changes nothing; so does a FIFO, which is
        // refused without being opened.
        const QString broken = TestHome::root() + QStringLiteral("/broken.png");
        ClientDbFixture::writeFile(broken, "no picture");
        // Opening a FIFO to read it would wait until somebody writes to it and so could freeze the
        // window. The probe notices whether it was opened.
        FifoProbe fifo(TestHome::root() + QStringLiteral("/pipe.png"));
        QVERIFY(fifo.isValid());
        for (const QString &path : {broken, fifo.path()}) {
            prompts.expectFile(path).expectMessage(QStringLiteral("The picture could not be loaded.\n\n") + path);
            klient->on_pictureFromDiscActionTriggered();
        }
        QVERIFY(!fifo.wasOpened());
        QCOMPARE(changed.count(), 0);
        // The picture stored before must have outlived both failed attempts.
        QCOMPARE(QImage(stored).size(), QSize(300, 200));

        {
            // The choice sends a request with the mode for a profile picture, which sets it apart
            // from the request for a timeline picture.
            MenuAnswerer menu(QStringLiteral("Picture from camera"));
            klient->findChild<QPushButton *>(QStringLiteral("pushButton_addClientPicture"))->click();
        }
        QCOMPARE(requests.count(), 1);
        QCOMPARE(requests.first().first().toString(), QStringLiteral("klientPicture"));
    }

    // Each row pairs a client of the register from init() with the text that turns a change away.
    void theFillInAndScanClientsAreGuarded_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("message");
        QTest::newRow("placeholder") << 4 << "Please fill the right name for the client first.";
        QTest::newRow("anonymous scan") << 3 << "Client 'Anonym scan' cannot be changed.";
    }

    void theFillInAndScanClientsAreGuarded()
    {
        QFETCH(int, number);
        QFETCH(QString, message);
        ScriptedPrompts prompts;
        klient = openWindow();
        select(number);
        QSignalSpy requests(klient.get(), &Klient::klientFordertFotoBeiCameraAn);
        // The message is expected twice because two actions follow, and each has to refuse by
        // itself.
        prompts.expectMessage(message).expectMessage(message);
        klient->on_pictureFromDiscActionTriggered();  // no file is asked for
        klient->on_pictureFromCameraTriggered();
        QCOMPARE(requests.count(), 0);
        QCOMPARE(prompts.shown().first().title, QString());
    }

    // Tries Cancel, then OK, then OK again with the file already gone. The window must show the
    // placeholder after a removal and tell the others through the signal.
    void removingTheProfilePicture()
    {
        writePicture(evaFolder() + "/Profil_Picture.png", {50, 50}, Qt::red);
        ScriptedPrompts prompts;
        klient = openWindow();
        select(1);
        QSignalSpy changed(klient.get(), &Klient::klientProfilbildChanged);

        prompts.expectMessage(QStringLiteral("Delete this picture?"), QMessageBox::Cancel);
        klient->findChild<QPushButton *>(QStringLiteral("pushButton_removeClientPicture"))->click();
        QCOMPARE(prompts.shown().last().text, QStringLiteral("Delete this picture?\n\nBauer, Eva\n\nThis is not reversable. "));
        QVERIFY(QFileInfo::exists(evaFolder() + "/Profil_Picture.png"));
        // Cancel leaves the file in place and sends no signal, so nobody drops a picture that
        // still exists.
        QCOMPARE(changed.count(), 0);

        prompts.expectMessage(QStringLiteral("Delete this picture?"), QMessageBox::Ok);
        klient->findChild<QPushButton *>(QStringLiteral("pushButton_removeClientPicture"))->click();
        QVERIFY(!QFileInfo::exists(evaFolder() + "/Profil_Picture.png"));
        QCOMPARE(changed.count(), 1);
        // Loaded from the program's resources to compare with the picture that the signal carries.
        const QImage placeholder(QStringLiteral(":/resources/images/Qivo_mobil_circle_02_200_200_Vorschau.png"));
        // QImage counts images of different pixel formats as unequal, so the placeholder is
        // brought to the format that the pixmap yields before the two are compared.
        QCOMPARE(changed.first().first().value<KlientStruct>().profilbild.toImage(),
                 placeholder.convertToFormat(changed.first().first().value<KlientStruct>().profilbild.toImage().format()));
        QCOMPARE(klient->currentClient().profilbild.size(), QSize(200, 200));

        // A picture that is not there any more: still the placeholder and the signal.
        prompts.expectMessage(QStringLiteral("Delete this picture?"), QMessageBox::Ok);
        klient->findChild<QPushButton *>(QStringLiteral("pushButton_removeClientPicture"))->click();
        QCOMPARE(changed.count(), 2);
    }

    // The window may change its picture just after the file has changed. Storing and removing are
    // both made to fail here, and the red picture has to stay on show each time.
    void aFailedStoreOrRemovalKeepsTheOldPicture()
    {
        ScriptedPrompts prompts;
        klient = openWindow();
        select(1);
        QImage red(40, 30, QImage::Format_RGB32);
        red.fill(Qt::red);
        klient->getFinishedFotoFromCamera(red, QStringLiteral("klientPicture"));
        // The key belongs to the content of this pixmap. If it is the same later, the picture in
        // the record was not replaced, not even by a similar one.
        const qint64 shownKey = klient->currentClient().profilbild.cacheKey();
        QSignalSpy changed(klient.get(), &Klient::klientProfilbildChanged);

        // Something that is not a file stands where the picture goes.
        const QString picture = evaFolder() + QStringLiteral("/Profil_Picture.png");
        QVERIFY(QFile::remove(picture));
        // Writing a file below this path turns Profil_Picture.png into a folder with something in
        // it, so it can be neither overwritten nor removed as a file.
        ClientDbFixture::writeFile(picture + QStringLiteral("/inside.txt"), "x");
        QImage blue(10, 10, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        prompts.expectMessage(QStringLiteral("The profile picture could not be saved."));
        klient->getFinishedFotoFromCamera(blue, QStringLiteral("klientPicture"));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(klient->currentClient().profilbild.cacheKey(), shownKey);
        // The label is checked apart from the record: a red pixel shows that the blue picture did
        // not reach the screen either.
        QCOMPARE(klient->findChild<QLabel *>(QStringLiteral("label_fotoClient"))->pixmap().toImage().pixelColor(5, 5),
                 QColor(Qt::red));

        // First the question, then the report of the failure; without the second message the user
        // would take the picture for deleted.
        prompts.expectMessage(QStringLiteral("Delete this picture?"), QMessageBox::Ok)
            .expectMessage(QStringLiteral("The profile picture could not be removed."));
        klient->findChild<QPushButton *>(QStringLiteral("pushButton_removeClientPicture"))->click();
        QCOMPARE(changed.count(), 0);
        QCOMPARE(klient->currentClient().profilbild.cacheKey(), shownKey);
        // The failed removal must not clear away the folder's content.
        QVERIFY(QFileInfo::exists(picture + QStringLiteral("/inside.txt")));
    }
};

QIVO_TEST_MAIN(TestClientTimeline)
#include "tst_clienttimeline.moc"
