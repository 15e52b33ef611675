// The letterhead setup: "Speichern" writes the header, footer, title and logo templates and
// hands the logo settings on; texts with umlauts survive repeated saves; a removed logo
// removes its file; a failed write names the file.
#include "FifoProbe.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "documents/Print_Setup.h"
#include "documents/core/PrintTemplates.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTextEdit>

namespace {

// Finds a widget of the form by its object name, at any depth below `widget`. A missing name ends
// the whole test program through qFatal instead of failing one case, so callers can use the result
// without a null check.
template <typename T>
T *child(QWidget *widget, const char *name)
{
    T *found = widget->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("missing %s", name);
    return found;
}

// The message is announced before the click because click() runs the connected slots before it
// returns: whatever box the save shows appears while this call is still in progress.
void save(Print_Setup &setup, ScriptedPrompts &prompts, const QString &expected)
{
    prompts.expectMessage(expected);
    child<QPushButton>(&setup, "pushButton_saveFuss")->click();
}

} // namespace

// Print_Setup reads the stored templates and logo while it is constructed, so each case puts its
// files in place first and creates the setup afterwards. init() runs before each case and resets
// the home they share.
class TestPrintSetup : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestHome::reset(); }

    void saveWritesTheTemplates()
    {
        QDir().mkpath(PrintTemplates::folder());
        QImage logo(200, 100, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QVERIFY(logo.save(PrintTemplates::path(PrintTemplates::kLogo)));

        Print_Setup setup;
        QVERIFY(!setup.logoPicture().isNull());
        // These starting values differ from what the widgets are set to below, so the 250 and
        // false in the signal can come only from the spin box and the check box.
        setup.setPixelWidth(300);
        setup.setLogoZentriert(true);
        child<QTextEdit>(&setup, "textEdit_Kopf")->setHtml(QStringLiteral("<p><b>Praxis Größe</b></p>"));
        child<QTextEdit>(&setup, "textEdit_Fuss")->setPlainText(QStringLiteral("Danke schön"));
        child<QTextEdit>(&setup, "textEdit_Ueberschrift")->setPlainText(QStringLiteral("Übersicht für Jürgen"));
        child<QCheckBox>(&setup, "checkBox_logoZentrieren")->setChecked(false);
        child<QSpinBox>(&setup, "spinBox_pixelWidth")->setValue(250);
        // The preview follows the width at once.
        QCOMPARE(child<QLabel>(&setup, "label_headerPicture")->pixmap().width(), 250);

        // Both spies start after the fields were changed, so the counts of 1 belong to the save
        // alone.
        QSignalSpy settings(&setup, &Print_Setup::signal_savePrintSettingsInCamera);
        QSignalSpy changed(&setup, &Print_Setup::signal_printSettingsChanged);
        ScriptedPrompts prompts;
        save(setup, prompts, QStringLiteral("Druckeinstellungen wurden gespeichert."));
        QCOMPARE(settings.count(), 1);
        QCOMPARE(settings.first().at(0).toInt(), 250);
        QCOMPARE(settings.first().at(1).toBool(), false);
        QCOMPARE(changed.count(), 1);

        QVERIFY(PrintTemplates::readText(PrintTemplates::kHeader).contains(QStringLiteral("Praxis Größe")));
        QVERIFY(PrintTemplates::readText(PrintTemplates::kBottom).contains(QStringLiteral("Danke schön")));
        // The title is compared as a whole, unlike header and footer: it is stored as plain text,
        // and markup around it would fail here.
        QCOMPARE(PrintTemplates::readText(PrintTemplates::kTitle), QStringLiteral("Übersicht für Jürgen"));
        QCOMPARE(PrintTemplates::loadLogo().size(), QSize(200, 100));

        // A second setup reads what was saved and saves it again unchanged.
        Print_Setup second;
        QCOMPARE(child<QTextEdit>(&second, "textEdit_Ueberschrift")->toPlainText(), QStringLiteral("Übersicht für Jürgen"));
        // Reading and writing must use the same encoding: if UTF-8 were read as Latin-1, "ü" would
        // come back as "Ã¼" and this save would make the damage permanent for the third setup.
        save(second, prompts, QStringLiteral("gespeichert"));
        Print_Setup third;
        QCOMPARE(child<QTextEdit>(&third, "textEdit_Ueberschrift")->toPlainText(), QStringLiteral("Übersicht für Jürgen"));
        QVERIFY(child<QTextEdit>(&third, "textEdit_Kopf")->toPlainText().contains(QStringLiteral("Praxis Größe")));
    }

    void removedLogoRemovesItsFile()
    {
        QDir().mkpath(PrintTemplates::folder());
        QImage logo(20, 10, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        QVERIFY(logo.save(PrintTemplates::path(PrintTemplates::kLogo)));
        Print_Setup setup;
        ScriptedPrompts prompts;
        // A cancelled choice keeps the logo.
        prompts.expectFile(QString(), QStringLiteral("Open File"));
        child<QPushButton>(&setup, "pushButton_insertLogo")->click();
        QVERIFY(!setup.logoPicture().isNull());
        child<QPushButton>(&setup, "pushButton_removeLogo")->click();
        QVERIFY(setup.logoPicture().isNull());
        save(setup, prompts, QStringLiteral("Druckeinstellungen wurden gespeichert."));
        QVERIFY(!QFile::exists(PrintTemplates::path(PrintTemplates::kLogo)));
    }

    // A template or logo that is there but is not read (a FIFO) is neither opened nor replaced
    // by the empty field when the others are saved.
    void aTemplateNotReadKeepsItsFile()
    {
        QDir().mkpath(PrintTemplates::folder());
        // Opening a FIFO for reading blocks while it has no writer, so the setup has to recognise
        // these two by their file type before it opens them.
        FifoProbe header(PrintTemplates::path(PrintTemplates::kHeader));
        FifoProbe logo(PrintTemplates::path(PrintTemplates::kLogo));
        QVERIFY(header.isValid() && logo.isValid());
        Print_Setup setup;
        child<QTextEdit>(&setup, "textEdit_Fuss")->setPlainText(QStringLiteral("Fuß"));
        ScriptedPrompts prompts;
        save(setup, prompts, QStringLiteral("Nicht lesbare Vorlagen bleiben unverändert"));
        const QString shown = prompts.shown().last().text;
        QVERIFY(shown.contains(QStringLiteral("Briefkopf_Header.html")) && shown.contains(QStringLiteral("logoPrint.png")));
        for (const FifoProbe *probe : {&header, &logo}) {
            // A FIFO exists but is no regular file. Had the save written the template anew,
            // isFile() would be true.
            const QFileInfo info(probe->path());
            QVERIFY2(info.exists() && !info.isFile(), qPrintable(probe->path()));
        }
        QVERIFY(!header.wasOpened());
        QVERIFY(!logo.wasOpened());
        QVERIFY(PrintTemplates::readText(PrintTemplates::kBottom).contains(QStringLiteral("Fuß")));
    }

    void failedWriteNamesTheFile()
    {
        // The templates folder is a regular file: nothing can be written below it.
        QDir().mkpath(TestHome::dataFolder());
        QFile blocker(PrintTemplates::folder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        Print_Setup setup;
        QSignalSpy changed(&setup, &Print_Setup::signal_printSettingsChanged);
        ScriptedPrompts prompts;
        save(setup, prompts,
             QStringLiteral("Could not write to file \"%1\"")
                 .arg(QDir::toNativeSeparators(PrintTemplates::path(PrintTemplates::kHeader))));
        // The change signal is sent once even though the write failed, so its receivers cannot
        // take it as proof that the templates were stored.
        QCOMPARE(changed.count(), 1);
    }
};

// The class is declared in a source file, so its moc output is included behind it; without that
// the Q_OBJECT functions would be undefined at link time.
QIVO_TEST_MAIN(TestPrintSetup)
#include "tst_printsetup.moc"
