// The rich-text editor: its title and modified marker, saving (a failed "Save as" keeps the
// edits marked unsaved), the question before closing, loading files of either encoding, and
// the PDF export's proposal and printing through the print dialog; a client's document that
// names files outside the data folder reads none of them.
#include "FifoProbe.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "app/core/ConfinedTextDocument.h"
#include "app/core/DataFilePath.h"
#include "clients/core/ClientFolders.h"
#include "documents/TextEdit.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>

#include <memory>

namespace {

// windowTitle() returns the text with Qt's [*] placeholder still in it; Qt turns it into the
// modified mark only on screen. The expected string is therefore the same for edited and unedited
// documents.
QString appTitle(const QString &shown)
{
    return shown + QStringLiteral("[*] - ") + QCoreApplication::applicationName();
}

void type(TextEdit &editor, const QString &text)
{
    editor.textField()->textCursor().insertText(text);
}

// A 7 × 5 picture written as `path`.
QString writePicture(const QString &path)
{
    // An unusual size tells this picture from the 1 × 1 one that stands in for a refused picture.
    // A failed write returns an empty path for the caller to check.
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    return picture.save(path, "PNG") ? path : QString();
}

// The sizes of the pictures the document shows, in the order of the text.
QList<QSize> shownPictures(QTextDocument *document)
{
    // Asking the document for a resource it has not cached makes it load the resource, so this
    // walk is itself an attempt to read the pictures the text names. Following the blocks also
    // reaches table cells. A resource that yields no image gives 0 × 0, not the 1 × 1 of a refused
    // picture.
    QList<QSize> sizes;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                sizes << document->resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()))
                             .value<QImage>()
                             .size();
        }
    }
    return sizes;
}

} // namespace

// Functions with a _data partner run once per row, and init() runs before each row too, so each
// row starts from a reset home.
class TestTextEdit : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestHome::reset(); }

    void titleAndModifiedMarker()
    {
        TextEdit editor;
        QCOMPARE(editor.windowTitle(), appTitle(QStringLiteral("untitled.txt")));
        QVERIFY(!editor.isWindowModified());
        type(editor, QStringLiteral("Hallo"));
        QVERIFY(editor.isWindowModified());
        QVERIFY(editor.isDocumentModified());
        editor.setDocumentModified(false);
        QVERIFY(!editor.isWindowModified());

        // Hiding the file actions leaves the edit actions, the text-block button and the eleven
        // formatting controls.
        editor.setFileActionsVisible(false);
        // QAction::isVisible() is the action's own flag, so the sum is right although the editor
        // is never shown. With the file actions hidden 17 remain: six for editing and the
        // text-block button, eleven for formatting.
        int visible = 0;
        for (QAction *action : editor.toolBar()->actions())
            visible += action->isVisible();
        QCOMPARE(visible, 6 + 11);
        for (QAction *action : editor.fileActions())
            QVERIFY(!action->isVisible());
    }

    void saveAsWritesBeforeItRenames()
    {
        TextEdit editor;
        type(editor, QStringLiteral("Notiz"));
        const QString blocker = TestHome::root() + QStringLiteral("/datei");
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        ScriptedPrompts prompts;
        QSignalSpy saved(&editor, &TextEdit::successfulSave);
        // A target below a regular file cannot be written: the editor says so, name and unsaved
        // mark stay.
        prompts.expectFile(blocker + QStringLiteral("/notiz.html"), QStringLiteral("Save as"));
        prompts.expectMessage(QStringLiteral("Das Dokument konnte nicht gespeichert werden."));
        QVERIFY(!editor.fileSaveAs());
        // The file name is taken over only after a successful write. Otherwise a later "Save"
        // would go to a path that never received the document.
        QVERIFY(editor.currentFile().isEmpty());
        QVERIFY(editor.isDocumentModified());
        QCOMPARE(saved.count(), 0);

        // Without a suffix the file is an ODF text.
        const QString target = TestHome::root() + QStringLiteral("/notiz");
        prompts.expectFile(target);
        QVERIFY(editor.fileSaveAs());
        QCOMPARE(editor.currentFile(), target + QStringLiteral(".odt"));
        QVERIFY(QFile::exists(target + QStringLiteral(".odt")));
        QVERIFY(!editor.isDocumentModified());
        QCOMPARE(editor.windowTitle(), appTitle(QStringLiteral("notiz.odt")));
        QCOMPARE(saved.count(), 1);

        // "Save" writes to the file by its suffix, without asking.
        type(editor, QStringLiteral(" mehr"));
        QVERIFY(editor.fileSave());
        QVERIFY(!editor.isDocumentModified());
        QCOMPARE(prompts.pending(), 0);
    }

    void closingAModifiedEditor_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("saveDialogAnswered");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Abbrechen keeps it open") << "Abbrechen" << false << false;
        QTest::newRow("Nein closes without saving") << "Nein" << false << true;
        QTest::newRow("Ja with the save dialog cancelled") << "Ja" << false << false;
        QTest::newRow("Ja and saved") << "Ja" << true << true;
    }

    void closingAModifiedEditor()
    {
        QFETCH(QString, button);
        QFETCH(bool, saveDialogAnswered);
        QFETCH(bool, closes);
        // The QPointer turns null when the editor is destroyed, so the deletion after closing can
        // be observed without touching a dead object.
        QPointer<TextEdit> editor = new TextEdit;
        editor->show();
        type(*editor, QStringLiteral("Text"));
        QSignalSpy closed(editor.data(), &TextEdit::closeSignalTextEdit);
        ScriptedPrompts prompts;
        prompts.expectMessageChoosing(QStringLiteral("modified"), button);
        const QString target = TestHome::root() + QStringLiteral("/gesichert.html");
        // Only "Ja" leads on to the save dialog, so a file answer is queued only there; a null
        // path cancels the dialog.
        if (button == QStringLiteral("Ja"))
            prompts.expectFile(saveDialogAnswered ? target : QString());
        editor->close();
        QCOMPARE(closed.count(), closes ? 1 : 0);
        // The editor is still used here after close(), so its deletion must wait for the event
        // loop and not happen inside closing.
        QCOMPARE(editor->isVisible(), !closes);
        // A closed editor deletes itself, which the wait observes while events are processed; one
        // that stayed open has no parent and must be deleted here.
        if (closes)
            QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), 120000);
        else
            delete editor;
        QCOMPARE(QFile::exists(target), saveDialogAnswered);
    }

    void loadReadsEitherEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // The bytes C3 BC and C3 9F are "ü" and "ß" in UTF-8. The literal is split before the "e"
        // because that is a hexadecimal digit and would be drawn into the escape.
        QTest::newRow("UTF-8 note") << QByteArray("Gr\xc3\xbc\xc3\x9f" "e") << QStringLiteral("Grüße");
        // In Latin-1 the same letters are the single bytes FC and DF. FC cannot occur in valid
        // UTF-8, so the bytes themselves show that the other encoding is needed.
        QTest::newRow("Latin-1 note") << QByteArray("Gr\xfc\xdf" "e") << QStringLiteral("Grüße");
        QTest::newRow("HTML declaring UTF-8")
            << QByteArray("<html><head><meta charset=\"utf-8\"></head><body><p>M\xc3\xbcller</p></body></html>")
            << QStringLiteral("Müller");
    }

    void loadReadsEitherEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        // All rows use a .txt name, the HTML one included; that its text comes out without tags
        // shows that the suffix alone does not decide how the content is read.
        const QString path = TestHome::root() + QStringLiteral("/notiz.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        TextEdit editor;
        QVERIFY(editor.load(path));
        QCOMPARE(editor.document()->toPlainText(), text);
        QCOMPARE(editor.currentFile(), path);
        QVERIFY(!editor.isDocumentModified());

        // The debug message has to be announced before the call that prints it, and the test fails
        // if it never comes. The failed load must leave path and text of the open document as they
        // were.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Pfad Texteditvorschu existiert nicht:")));
        QVERIFY(!editor.load(path + QStringLiteral(".fehlt")));
        QCOMPARE(editor.currentFile(), path);
        QCOMPARE(editor.document()->toPlainText(), text);
    }

    // A client's document whose text names pictures and style sheets: the editor lays it out,
    // prints it and copies it, and reads nothing but built-in resources, pictures written into
    // the text and regular files inside the data folder below the size limit of named
    // pictures. A FIFO, a device, a file outside and a link that leads out are never opened.
    void documentReadsOnlyTheDataFolder_data()
    {
        // %1: a FIFO outside the data folder, %2: its name relative to the working folder,
        // %3: a link in the data folder to it, %4: a picture outside, %5: a picture inside,
        // %6: a picture inside padded to the size limit
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QList<QSize>>("pictures");
        // A refused picture is answered with a 1 × 1 image rather than none; an admitted one shows
        // with the 7 × 5 pixels writePicture gave it.
        const QList<QSize> blank{QSize(1, 1)};
        const QList<QSize> shown{QSize(7, 5)};
        QTest::newRow("picture by path") << QStringLiteral("<img src=\"%1\">") << blank;
        QTest::newRow("picture by file address") << QStringLiteral("<img src=\"file://%1\">") << blank;
        QTest::newRow("picture by relative name") << QStringLiteral("<img src=\"%2\">") << blank;
        QTest::newRow("link leading out") << QStringLiteral("<img src=\"%3\">") << blank;
        QTest::newRow("device") << QStringLiteral("<img src=\"/dev/zero\">") << blank;
        QTest::newRow("picture outside") << QStringLiteral("<img src=\"%4\">") << blank;
        QTest::newRow("style sheet") << QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1\"></head>"
                                                       "<body>x</body></html>")
                                     << QList<QSize>();
        QTest::newRow("background") << QStringLiteral("<html><body background=\"%1\">x</body></html>") << QList<QSize>();
        QTest::newRow("in a table") << QStringLiteral("<table><tr><td><img src=\"%1\"></td></tr></table>") << blank;
        QTest::newRow("picture inside") << QStringLiteral("<p>Befund</p><img src=\"%5\">") << shown;
        QTest::newRow("picture inside by address") << QStringLiteral("<p>Befund</p><img src=\"file://%5\">") << shown;
        QTest::newRow("picture inside by relative name")
            << QStringLiteral("<p>Befund</p><img src=\"Templates/punkt.png\">") << shown;
        QTest::newRow("picture inside at the size limit") << QStringLiteral("<p>Befund</p><img src=\"%6\">") << blank;
    }
    void documentReadsOnlyTheDataFolder()
    {
        QFETCH(QString, pattern);
        QFETCH(QList<QSize>, pictures);
        QTemporaryDir outside;
        QVERIFY(outside.isValid());
        FifoProbe probe(outside.filePath(QStringLiteral("probe.fifo")));
        QVERIFY(probe.isValid());
        const QString link = AppPaths::ensureFolder(AppPaths::Folder::Templates) + QStringLiteral("/link.png");
        // The name lies in the templates folder but the target outside, so a check of the name
        // alone would admit it.
        QVERIFY(QFile::link(probe.path(), link));
        const QString pictureOutside = writePicture(outside.filePath(QStringLiteral("aussen.png")));
        const QString pictureInside = writePicture(AppPaths::folder(AppPaths::Folder::Templates) + QStringLiteral("/punkt.png"));
        // A whole picture followed by nothing (a sparse file): read whole it would show.
        const QString pictureLarge = writePicture(AppPaths::folder(AppPaths::Folder::Templates) + QStringLiteral("/gross.png"));
        QVERIFY(!pictureOutside.isEmpty() && !pictureInside.isEmpty() && !pictureLarge.isEmpty());
        // The file grows to exactly kSizeLimit and its row expects the blank picture: the limit
        // itself is already too large. The picture data in front stays intact, so only the size
        // can be the reason for refusing it.
        QVERIFY(QFile::resize(pictureLarge, DataFilePath::kSizeLimit));
        QString text = pattern;
        const QStringList places{probe.path(), QStringLiteral("probe.fifo"), link, pictureOutside, pictureInside,
                                 pictureLarge};
        // i = 4 replaces %5 with the path of the inside picture. QString::arg() would not do: it
        // fills the lowest number present, so "%5" alone would receive the first argument, the
        // FIFO's path.
        for (int i = 0; i < places.size(); ++i)
            text.replace(QLatin1Char('%') + QString::number(i + 1), places.at(i));

        const QString folder = ClientFolders::createClientFolder(QStringLiteral("Muster"), QStringLiteral("Erika"));
        QVERIFY(!folder.isEmpty());
        const QString path = ClientFolders::clientFilePath(QStringLiteral("Muster"), QStringLiteral("Erika"),
                                                           QStringLiteral("Notiz.html"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        file.close();

        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(outside.path()));
        {
            // The editor lives in its own block so that it is destroyed before the working folder
            // is restored and the probe is asked; reads during its destruction count too.
            TextEdit editor;
            QVERIFY(editor.load(path));
            QTextDocument *document = editor.document();
            // Asking for the size forces the layout, which needs the sizes of the pictures and so
            // requests them.
            QVERIFY(document->size().isValid());
            editor.resize(600, 400);
            editor.show();
            QVERIFY(QTest::qWaitForWindowExposed(&editor));
            editor.grab();
            QCOMPARE(shownPictures(document), pictures);

            QImage page(400, 400, QImage::Format_RGB32);
            QPainter painter(&page);
            document->drawContents(&painter);
            painter.end();

            std::unique_ptr<QTextDocument> copy(ConfinedTextDocument::cloneOf(document, nullptr));
            QVERIFY(copy->size().isValid());
            QCOMPARE(shownPictures(copy.get()), pictures);
            // The copy belongs to its parent, and deleting the parent deletes the copy with it.
            // release() then drops the pointer without touching the object; leaving it to the
            // unique_ptr would delete it twice.
            delete copy->parent();
            copy.release();

            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(TestHome::root() + QStringLiteral("/notiz.pdf"));
            document->print(&printer);
        }
        QDir::setCurrent(previous);
        QVERIFY(!probe.wasOpened());
    }

    // A FIFO in the client's folder is no document: it is not opened.
    void loadOpensNoFifo()
    {
        const QString folder = ClientFolders::createClientFolder(QStringLiteral("Muster"), QStringLiteral("Erika"));
        // Folder, name and suffix are those of an ordinary client document, so only the file type
        // can lead to the refusal.
        FifoProbe probe(folder + QStringLiteral("/Notiz.html"));
        QVERIFY(probe.isValid());
        TextEdit editor;
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Pfad Texteditvorschu ist keine Datei:")));
        QVERIFY(!editor.load(probe.path()));
        QVERIFY(editor.currentFile().isEmpty());
        QVERIFY(!probe.wasOpened());
    }

    // A document opened by hand that is not read (a FIFO, a file past the limit) says why; the
    // open document stays.
    void openingByHandSaysWhyAFileIsNotRead_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("FIFO") << true;
        QTest::newRow("übergroß") << false;
    }

    void openingByHandSaysWhyAFileIsNotRead()
    {
        QFETCH(bool, fifo);
        const QString kept = TestHome::root() + QStringLiteral("/brief.html");
        QFile keptFile(kept);
        QVERIFY(keptFile.open(QIODevice::WriteOnly));
        keptFile.write("<p>Brief an Eva</p>");
        keptFile.close();
        TextEdit editor;
        QVERIFY(editor.load(kept));
        const QString path = TestHome::root() + QStringLiteral("/Hostil.html");
        std::unique_ptr<FifoProbe> probe;
        if (fifo) {
            probe = std::make_unique<FifoProbe>(path);
            QVERIFY(probe->isValid());
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // One byte past the limit, with the size set by resize() so no content has to be
            // written. The file closes at the end of this branch, before the editor is given it.
            QVERIFY(file.resize(DataFilePath::kRecordSizeLimit + 1));
        }
        ScriptedPrompts prompts;
        prompts.expectFile(path).expectMessage(fifo ? QStringLiteral("keine gewöhnliche Datei")
                                                    : QStringLiteral("erlaubt sind weniger als"));
        // Calling the slot by name returns false if no such slot exists, so a rename fails here
        // instead of silently testing nothing. The call runs directly in this thread, and the
        // prompts must be queued before it.
        QVERIFY(QMetaObject::invokeMethod(&editor, "fileOpen"));
        QCOMPARE(editor.currentFile(), kept);
        if (probe)
            QVERIFY(!probe->wasOpened());
    }

    void pdfExportProposesTheFileName()
    {
        const QString html = TestHome::root() + QStringLiteral("/brief.html");
        QFile file(html);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<p>Brief an Eva</p>");
        file.close();
        TextEdit editor;
        QVERIFY(editor.load(html));
        ScriptedPrompts prompts;
        // The upper-case suffix counts as a PDF suffix: the export must not append a second one
        // and produce "Ausgabe.PDF.pdf".
        const QString target = TestHome::root() + QStringLiteral("/Ausgabe.PDF");
        prompts.expectFile(target, QStringLiteral("Export PDF"));
        editor.filePrintPdf();
        // The proposal takes the base name of the open file but the documents folder of the test
        // home, not the folder the file lies in.
        QCOMPARE(prompts.shown().first().initial, TestHome::documents() + QStringLiteral("/brief.pdf"));
        QVERIFY(QFile::exists(target));
        QVERIFY(!QFile::exists(target + QStringLiteral(".pdf")));

        // "Print": the dialog's printer receives the document; a cancelled dialog prints nothing.
        const QString printed = TestHome::root() + QStringLiteral("/Druck.pdf");
        prompts.expectPrintToPdf(QString(), QStringLiteral("Print Document"));
        editor.filePrint();
        QVERIFY(!QFile::exists(printed));
        prompts.expectPrintToPdf(printed, QStringLiteral("Print Document"));
        editor.filePrint();
        QProcess pdftotext;
        // The "-" sends the text to standard output. The tool must be installed: if it cannot
        // start, waitForFinished() returns false and the test fails.
        pdftotext.start(QStringLiteral("pdftotext"), {printed, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(120000));
        QVERIFY(QString::fromUtf8(pdftotext.readAllStandardOutput()).contains(QStringLiteral("Brief an Eva")));
    }
};

QIVO_TEST_MAIN(TestTextEdit)
#include "tst_textedit.moc"
