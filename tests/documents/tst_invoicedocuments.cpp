// Invoices and filed print documents: the invoice template editor, the names and files of print
// documents in the client's folder.
#include "FixedClock.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/core/AppIdentity.h"
#include "app/core/AppPaths.h"
#include "clients/core/KlientStruct.h"
#include "documents/Rechnung_settings.h"
#include "mainwindow/Camera.h"
#include "ui_Rechnung_settings.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTextDocument>
#include <QTextEdit>

namespace {

QString templatePath(const QString &name)
{
    return AppPaths::folder(AppPaths::Folder::Templates) + QLatin1Char('/') + name;
}

// A file that cannot be opened gives the same empty result as an empty one, so checks for content
// also fail when the file was never written.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the missing parent folders first, as the home is reset before each test. A failing
// QVERIFY leaves this helper but not the calling test.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Works on real files in the test home: templates are written first, the editor or the main window
// is then built on them, and the results are read back as bytes or parsed as a document. Dates
// come from a fixed clock, so the texts and file names that contain them can be compared exactly.
class TestInvoiceDocuments : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, ahead of the first reset in init().
    void initTestCase() { registerApplicationIdentity(); }
    void init() { TestHome::reset(); }

    void invoiceTemplateEditor()
    {
        // The templates have to be there before the editor is constructed, because the fields are
        // compared without any further loading call. The trailing blanks must survive.
        writeBytes(templatePath("Ueberschrift_Invoice.txt"), "Rechnung Nr:   ");
        writeBytes(templatePath("Body_Invoice.html"),
                   "<html><head><meta charset=\"utf-8\"></head><body><p>F\xc3\xbcr meine Leistungen</p></body></html>");
        Rechnung_settings editor;
        Ui::Rechnung_settings *form = editor.form();
        QCOMPARE(form->textEdit_Ueberschrift->toPlainText(), QStringLiteral("Rechnung Nr:   "));
        QCOMPARE(form->textEdit_body->toPlainText(), QStringLiteral("Für meine Leistungen"));
        QVERIFY(form->textEdit_Kopf->toPlainText().isEmpty());  // no header template yet

        // A title that looks like HTML is stored as its visible text.
        form->textEdit_Ueberschrift->setHtml(QStringLiteral("<b>Rechnung</b> Nr. 7"));
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Wrote"));
        form->pushButton_saveUeberschrift->click();
        QCOMPARE(readBytes(templatePath("Ueberschrift_Invoice.txt")), QByteArray("Rechnung Nr. 7"));

        // Saving the missing header creates it.
        form->textEdit_Kopf->setPlainText(QStringLiteral("Praxis Müller"));
        prompts.expectMessage(QStringLiteral("Briefkopf_Header_Invoice.html"));
        form->pushButton_saveKopf->click();
        const QByteArray header = readBytes(templatePath("Briefkopf_Header_Invoice.html"));
        QVERIFY(header.contains("<html"));
        // Stops before the umlaut, so the check does not depend on how the HTML encodes it.
        // Reloading then shows that "Müller" comes back whole.
        QVERIFY(header.contains("Praxis M"));
        editor.reloadHeader();
        QCOMPARE(form->textEdit_Kopf->toPlainText(), QStringLiteral("Praxis Müller"));

        // A templates folder that cannot be made: the editor keeps its text and says so.
        QVERIFY(QDir(AppPaths::folder(AppPaths::Folder::Templates)).removeRecursively());
        writeBytes(AppPaths::folder(AppPaths::Folder::Templates), "not a folder");
        prompts.expectMessage(QStringLiteral("Could not write to file"));
        form->pushButton_saveFuss->click();
        QCOMPARE(prompts.shown().last().title, QStringLiteral("Info"));
    }

    void invoiceLetter()
    {
        skipFirstDataSet();
        // The first set of templates and a logo wider than the logo width.
        for (const QString &name : QDir(QStringLiteral(":/Templates")).entryList(QDir::Files))
            writeBytes(templatePath(name), readBytes(QStringLiteral(":/Templates/") + name));
        QImage logo(960, 100, QImage::Format_RGB32);
        // A new QImage has uninitialised pixels, so it is filled before it is saved.
        logo.fill(Qt::darkBlue);
        QVERIFY(logo.save(templatePath("logoPrint.png")));
        const auto camera = constructMainWindow();
        KlientStruct client;
        client.nummer = 1;
        client.anrede = QStringLiteral("Frau");
        client.vorname = QStringLiteral("Erika");
        client.nachname = QStringLiteral("Muster");
        client.strasse = QStringLiteral("Weg <5> & Hof");  // shown as written, not read as markup
        client.postleitzahl = QStringLiteral("12345");
        client.wohnort = QStringLiteral("Ort");
        chooseClient(camera.get(), client);

        // A default-constructed QLocale copies the current default, which makes it the value to
        // restore.
        const QLocale previous;
        // The month name in the invoice follows the default locale; 5 March 2025 becomes
        // "05-März-2025".
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        FixedClock clock(QDateTime(QDate(2025, 3, 5), QTime(10, 0)));
        const QString path = TestHome::root() + QStringLiteral("/rechnung.html");
        camera->createInvoiceDocument(path);
        // Restored ahead of the checks, because a failing QVERIFY returns at once and would leave
        // German set for the tests that follow.
        QLocale::setDefault(previous);

        const QByteArray html = readBytes(path);
        QVERIFY(html.contains("<img"));
        QTextDocument written;
        // Parsing the HTML back turns entities into characters and line breaks into "\n", so the
        // checks see the text as a reader would. An unescaped "<5>" would be taken for a tag and
        // be missing here.
        written.setHtml(QString::fromUtf8(html));
        const QString text = written.toPlainText();
        QVERIFY2(text.contains(QStringLiteral("Rechnung Nr: vom 05-März-2025")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Frau\nErika Muster\nWeg <5> & Hof")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("12345 Ort")));
        QVERIFY(text.contains(QStringLiteral("1 x Radionische Analyse")));
        QVERIFY(text.contains(QStringLiteral("Vielen Dank.")));
        // The text has to run in the order address, title, closing words.
        QVERIFY(text.indexOf(QStringLiteral("12345 Ort")) < text.indexOf(QStringLiteral("Rechnung Nr:")));
        QVERIFY(text.indexOf(QStringLiteral("Rechnung Nr:")) < text.indexOf(QStringLiteral("Vielen Dank.")));

        // The address block comes back bare, its texts escaped.
        QCOMPARE(camera->client4Print(),
                 QStringLiteral("Frau<br>  Erika Muster<br>  Weg &lt;5&gt; &amp; Hof<br><br>  12345 Ort"));
    }

    void printDocumentsInTheClientFolder()
    {
        skipFirstDataSet();
        const auto camera = constructMainWindow();
        FixedClock clock(QDateTime(QDate(2025, 1, 3), QTime(14, 5, 9)));
        // Year, month and day come first and are padded with zeros, so 3 January gives
        // "2025_01_03" and names sort by time.
        QCOMPARE(camera->getClientTimePath(QStringLiteral("/praxis/Muster_Erika")),
                 QStringLiteral("/praxis/Muster_Erika/2025_01_03___14_05_09___QiVO_Print.odf"));

        QTextDocument document;
        document.setPlainText(QStringLiteral("Befund"));
        const QString odf = TestHome::root() + QStringLiteral("/druck.odf");
        camera->saveDocument(odf, &document);
        QVERIFY(readBytes(odf).startsWith("PK"));  // an ODF package

        // Without a client, and for a resource path, nothing is filed.
        const QString clients = AppPaths::folder(AppPaths::Folder::Clients);
        camera->saveDocumentFromTextedit(TestHome::root() + QStringLiteral("/brief.html"), &document);
        // The folder name is surname, underscore, first name. With both empty it would be just
        // "_", so that folder must not appear.
        QVERIFY(!QDir(clients + QStringLiteral("/_")).exists());

        KlientStruct client;
        client.nummer = 1;
        client.vorname = QStringLiteral("Erika");
        client.nachname = QStringLiteral("Muster");
        chooseClient(camera.get(), client);
        // A client is chosen by now, so it is the resource path alone that prevents the filing.
        camera->saveDocumentFromTextedit(QStringLiteral(":/Templates/brief.html"), &document);
        QVERIFY(!QFile::exists(clients + QStringLiteral("/Muster_Erika/brief.html")));
        // Only the file name is taken over: "briefe/brief.html" is filed as "brief.html" directly
        // in the client's folder.
        camera->saveDocumentFromTextedit(TestHome::root() + QStringLiteral("/briefe/brief.html"), &document);
        QVERIFY(readBytes(clients + QStringLiteral("/Muster_Erika/brief.html")).contains("Befund"));
        // The extension decides the format: ".txt" stores the bare text, which is why the bytes
        // are compared exactly, while the HTML file is only searched for the word.
        camera->saveDocumentFromTextedit(QStringLiteral("notiz.txt"), &document);
        QCOMPARE(readBytes(clients + QStringLiteral("/Muster_Erika/notiz.txt")), QByteArray("Befund"));
    }
};

QIVO_TEST_MAIN(TestInvoiceDocuments)
#include "tst_invoicedocuments.moc"
