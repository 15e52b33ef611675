// The rich-text editor: its title and modified marker, saving (a failed "Save as" keeps the
// edits marked unsaved), the question before closing, loading files of either encoding, and
// the PDF export's proposal and printing through the print dialog.
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "documents/TextEdit.h"

#include <QAction>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>

namespace {

QString appTitle(const QString &shown)
{
    return shown + QStringLiteral("[*] - ") + QCoreApplication::applicationName();
}

void type(TextEdit &editor, const QString &text)
{
    editor.textField()->textCursor().insertText(text);
}

} // namespace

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
        QPointer<TextEdit> editor = new TextEdit;
        editor->show();
        type(*editor, QStringLiteral("Text"));
        QSignalSpy closed(editor.data(), &TextEdit::closeSignalTextEdit);
        ScriptedPrompts prompts;
        prompts.expectMessageChoosing(QStringLiteral("modified"), button);
        const QString target = TestHome::root() + QStringLiteral("/gesichert.html");
        if (button == QStringLiteral("Ja"))
            prompts.expectFile(saveDialogAnswered ? target : QString());
        editor->close();
        QCOMPARE(closed.count(), closes ? 1 : 0);
        QCOMPARE(editor->isVisible(), !closes);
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
        QTest::newRow("UTF-8 note") << QByteArray("Gr\xc3\xbc\xc3\x9f" "e") << QStringLiteral("Grüße");
        QTest::newRow("Latin-1 note") << QByteArray("Gr\xfc\xdf" "e") << QStringLiteral("Grüße");
        QTest::newRow("HTML declaring UTF-8")
            << QByteArray("<html><head><meta charset=\"utf-8\"></head><body><p>M\xc3\xbcller</p></body></html>")
            << QStringLiteral("Müller");
    }

    void loadReadsEitherEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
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

        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Pfad Texteditvorschu existiert nicht:")));
        QVERIFY(!editor.load(path + QStringLiteral(".fehlt")));
        QCOMPARE(editor.currentFile(), path);
        QCOMPARE(editor.document()->toPlainText(), text);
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
        const QString target = TestHome::root() + QStringLiteral("/Ausgabe.PDF");
        prompts.expectFile(target, QStringLiteral("Export PDF"));
        editor.filePrintPdf();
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
        pdftotext.start(QStringLiteral("pdftotext"), {printed, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(120000));
        QVERIFY(QString::fromUtf8(pdftotext.readAllStandardOutput()).contains(QStringLiteral("Brief an Eva")));
    }
};

QIVO_TEST_MAIN(TestTextEdit)
#include "tst_textedit.moc"
