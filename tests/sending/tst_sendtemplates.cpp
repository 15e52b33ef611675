// Send-text templates of the sending window: storing under a name, the template menu with its
// entries, inserting and deleting, names that differ only by a trailing blank, and a template
// file that cannot be read, which neither the sending window nor the main window overwrites.
#include "../mainwindow/MessageLog.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "SendenFixture.h"
#include "TestMain.h"

#include "analysis/core/AnalysisTemplates.h"
#include "mainwindow/Camera.h"
#include "sending/Senden.h"
#include "widgets/ClickableLabel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <memory>

using namespace SendenFixture;
using AnalysisTemplates::Store;

namespace {

QString templatePath()
{
    return AnalysisTemplates::filePath(Store::SendTexts);
}

void writeRaw(const QByteArray &content)
{
    QDir().mkpath(QFileInfo(templatePath()).absolutePath());
    QFile file(templatePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

QByteArray readRaw()
{
    QFile file(templatePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QJsonObject stored()
{
    return QJsonDocument::fromJson(readRaw()).object();
}

} // namespace

class TestSendTemplates : public QObject
{
    Q_OBJECT

    std::unique_ptr<Senden> senden;

private slots:
    void init()
    {
        TestHome::reset();
        senden = std::make_unique<Senden>();
    }

    void cleanup() { senden.reset(); }

    void storingATemplate()
    {
        ScriptedPrompts prompts;
        // No file yet: the menu offers only its fixed entries, reading logs the missing file.
        QTextEdit field;
        field.setPlainText(QStringLiteral("Harmonisiere ## abends"));
        {
            MessageLog log;
            MenuAnswerer menu;
            senden->templateEditorButtonClicked(&field);
            QCOMPARE(menu.entries(), (QStringList{"- - - - - - - - -", "Save template", "Delete template"}));
            QCOMPARE(log.count(QStringLiteral("Couldn't open save file.")), 1);
        }
        {
            MenuAnswerer menu(QStringLiteral("Save template"));
            prompts.expectInput(QStringLiteral("Abend"), true, QStringLiteral("Name the template"));
            senden->templateEditorButtonClicked(&field);
        }
        QCOMPARE(stored(), (QJsonObject{{"Abend", "Harmonisiere ## abends"}}));
        QCOMPARE(prompts.shown().last().title, QStringLiteral("Name of template"));

        // A long text is stored whole under the shortened name the dialog suggests.
        const QString text = QString(250, QLatin1Char('x')) + QStringLiteral("\nZeile");
        const QString suggestion = text.left(100);
        prompts.expectInput(suggestion);
        senden->on_saveTemplateTriggeredSenden(text);
        QCOMPARE(prompts.shown().last().initial, suggestion);
        QCOMPARE(stored().value(suggestion).toString(), text);

        // The same name replaces without a question; cancel or an empty name store nothing.
        prompts.expectInput(QStringLiteral("Abend"));
        senden->on_saveTemplateTriggeredSenden(QStringLiteral("neu"));
        prompts.expectInput(QStringLiteral("Leer"), false);
        senden->on_saveTemplateTriggeredSenden(QStringLiteral("a"));
        prompts.expectInput(QString());
        senden->on_saveTemplateTriggeredSenden(QStringLiteral("b"));
        QCOMPARE(stored().keys(), (QStringList{"Abend", suggestion}));
        QCOMPARE(stored().value("Abend").toString(), QStringLiteral("neu"));

        // Deleting a name that is not there rewrites the same templates.
        senden->on_deleteTemplateTriggeredSenden(QStringLiteral("Fehlt"));
        QCOMPARE(stored().keys(), (QStringList{"Abend", suggestion}));
    }

    // Names that differ only by a trailing blank are two templates in the menu, on insertion and
    // on deletion.
    void namesWithATrailingBlank()
    {
        writeRaw(QJsonDocument(QJsonObject{{"Optimiere", "ohne"}, {"Optimiere ", "mit"}, {"A & B", "und"}}).toJson());
        QTextEdit field;
        field.setPlainText(QStringLiteral("Text: "));
        field.moveCursor(QTextCursor::End);
        {
            MenuAnswerer menu(QStringLiteral("Optimiere "));
            senden->templateEditorButtonClicked(&field);
            QCOMPARE(menu.entries(), (QStringList{"A && B", "Optimiere", "Optimiere ", "- - - - - - - - -",
                                                  "Save template", "Delete template"}));
            QCOMPARE(menu.submenuEntries(QStringLiteral("Delete template")),
                     (QStringList{"A && B", "Optimiere", "Optimiere "}));
        }
        QCOMPARE(field.toPlainText(), QStringLiteral("Text: mit"));
        {
            MenuAnswerer menu(QStringLiteral("A && B"));
            senden->templateEditorButtonClicked(&field);
        }
        QCOMPARE(field.toPlainText(), QStringLiteral("Text: mitund"));
        senden->on_templateChoosenToLoadSenden(QStringLiteral("Optimiere"), &field);
        QCOMPARE(field.toPlainText(), QStringLiteral("Text: mitundohne"));

        senden->on_deleteTemplateTriggeredSenden(QStringLiteral("Optimiere "));
        QCOMPARE(stored(), (QJsonObject{{"Optimiere", "ohne"}, {"A & B", "und"}}));
    }

    // A template file that does not read as templates is kept, from either window.
    void anUnreadableFileSurvives()
    {
        const QByteArray broken = "{ \"Harmonisiere\": \"Harmonisiere \", kaputt";
        writeRaw(broken);
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("The template file cannot be read"));
        senden->on_saveTemplateTriggeredSenden(QStringLiteral("neu"));
        prompts.expectMessage(QStringLiteral("The template file cannot be read"));
        senden->on_deleteTemplateTriggeredSenden(QStringLiteral("Harmonisiere"));
        QCOMPARE(readRaw(), broken);

        senden.reset();
        const auto camera = constructMainWindow();
        writeRaw(broken);
        // The main window may tell about the kept file in its own words.
        prompts.setLenient(true);
        prompts.expectInput(QStringLiteral("neu"));
        camera->on_saveTemplateTriggeredSenden(QStringLiteral("neu"));
        camera->on_deleteTemplateTriggeredSenden(QStringLiteral("Harmonisiere"));
        QCOMPARE(readRaw(), broken);

        // An empty file holds nothing to keep.
        writeRaw("  \n");
        prompts.expectInput(QStringLiteral("neu"));
        camera->on_saveTemplateTriggeredSenden(QStringLiteral("Text"));
        QCOMPARE(stored(), (QJsonObject{{"neu", "Text"}}));
    }
};

QIVO_TEST_MAIN(TestSendTemplates)
#include "tst_sendtemplates.moc"
