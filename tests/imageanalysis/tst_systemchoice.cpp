// The colour and symbol system lists of the analysis view: the systems folder they bring the
// built-in systems into, their entries and default, and the questions asked when a display
// change meets analysis values that are already shown.
#include "DialogAnswerer.h"
#include "FileStamps.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/StoredFileNotice.h"

#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/core/SystemFile.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTableWidget>

namespace {

QStringList comboTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

QString systemsFile(const QString &fileName)
{
    return QDir(symbolFarbSystemeFolder()).filePath(fileName);
}

void writeColourSystem(const QString &fileName, const QString &name, double norm)
{
    QVERIFY(QDir().mkpath(symbolFarbSystemeFolder()));
    ColorSystemEntry low{0, 50, QColor(Qt::blue), QStringLiteral("tief")};
    ColorSystemEntry high{50, 100, QColor(Qt::red), QStringLiteral("hoch")};
    QString error;
    QVERIFY2(saveSystemFile(systemsFile(fileName), name, QStringLiteral("color"), {low, high}, {}, norm, &error),
             qPrintable(error));
}

void writeCombinedSystem(const QString &name)
{
    QVERIFY(QDir().mkpath(symbolFarbSystemeFolder()));
    const QByteArray json = "{\"type\": \"color\", \"name\": \"" + name.toUtf8()
                            + "\", \"colorEntries\": [{\"von\": 0, \"bis\": 100, \"color\": \"#112233\"}], "
                              "\"symbolEntries\": [{\"von\": 0, \"bis\": 100, \"imagePath\": "
                              "\":/symbols/bildanalyse/optimal.svg\"}]}";
    QFile file(systemsFile(name + QStringLiteral(".json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(json);
}

QByteArray smallPicture()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toBase64();
}

// An analysis view with a picture, two regions and their values.
std::unique_ptr<BildanalyseModul> moduleWithValues()
{
    auto module = std::make_unique<BildanalyseModul>(1, nullptr);
    module->templateData().imageData = smallPicture();
    for (int i = 0; i < 2; ++i) {
        RegionData region;
        region.geometry = {QPointF(10 + 10 * i, 10)};
        module->templateData().regions.append(region);
    }
    module->setAnalysisValuesFromCamera({300, 700});
    return module;
}

// Chooses the colour-box item after the current one, as the practitioner does.
void chooseNextColourSystem(BildanalyseModul &module)
{
    QComboBox *box = module.form()->comboBox_analyseColorSystem;
    box->setCurrentIndex(box->currentIndex() + 1 < box->count() ? box->currentIndex() + 1 : 1);
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestSystemChoice : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        BildanalyseModul::resetSystemListRunFlags();
        QDir(symbolFarbSystemeFolder()).removeRecursively();
    }

    void freshFolderListsTheBuiltInSystems()
    {
        // A retired file and a user's own file are there before the first refill of the run.
        writeColourSystem(QStringLiteral("Timing_Symbole.json"), QStringLiteral("Timing"), 100);
        writeColourSystem(QStringLiteral("Mein_System.json"), QStringLiteral("Mein System"), 100);
        writeColourSystem(QStringLiteral("Zustand_alt.json"), QStringLiteral("Bildanalyse Zustand"), 100);

        BildanalyseModul module(1, nullptr);
        const QStringList colours = comboTexts(module.form()->comboBox_analyseColorSystem);
        const QStringList symbols = comboTexts(module.form()->comboBox_analyseSymbolSystem);
        QCOMPARE(colours.first(), QStringLiteral("(Keins)"));
        QCOMPARE(symbols.first(), QStringLiteral("(Keins)"));
        QVERIFY(colours.contains(QStringLiteral("Ampel")));
        QVERIFY(colours.contains(QStringLiteral("Mein System")));
        // An old name is shown under its new one.
        QVERIFY(colours.contains(QStringLiteral("Bio-Feedback Score")));
        QVERIFY(!colours.contains(QStringLiteral("Bildanalyse Zustand")));
        QVERIFY(symbols.contains(QStringLiteral("Bio-Feedback Score")));
        QVERIFY(!QFileInfo::exists(systemsFile(QStringLiteral("Timing_Symbole.json"))));
        for (const QString &builtIn : {QStringLiteral("Ampel.json"), QStringLiteral("Stress_Wetter.json"),
                                       QStringLiteral("Geschaeftspotenzial.json"), QStringLiteral("6-Farben.json")})
            QVERIFY2(QFileInfo::exists(systemsFile(builtIn)), qPrintable(builtIn));
        // "Ampel" is the default colour system, its three steps are the template's.
        QCOMPARE(module.form()->comboBox_analyseColorSystem->currentText(), QStringLiteral("Ampel"));
        QCOMPARE(module.templateData().colorEntries.size(), 3);
        QCOMPARE(module.form()->comboBox_analyseSymbolSystem->currentIndex(), 0);
        // The menu lists the file under its own name.
        QVERIFY(std::any_of(module.savedSystems().cbegin(), module.savedSystems().cend(),
                            [](const SavedSystemInfo &info) { return info.name == QStringLiteral("Bildanalyse Zustand"); }));

        // The retired-file clean-up runs once per run: a later refill leaves such a file alone,
        // and a choice survives the refill.
        writeColourSystem(QStringLiteral("Timing_Symbole.json"), QStringLiteral("Timing"), 100);
        module.form()->comboBox_analyseColorSystem->setCurrentIndex(
            module.form()->comboBox_analyseColorSystem->findText(QStringLiteral("Mein System")));
        module.refreshSystemLists();
        QVERIFY(QFileInfo::exists(systemsFile(QStringLiteral("Timing_Symbole.json"))));
        QCOMPARE(module.form()->comboBox_analyseColorSystem->currentText(), QStringLiteral("Mein System"));
    }

    // The lists bring the shipped systems into the folder at every refill, and the module's
    // windows refill them again and again (its start, its showing, the palette editor's OK). A
    // file that holds the shipped bytes already is not written again: walking the windows twice,
    // across a new start of the program, leaves every file as it was; an edited built-in file
    // still gets its shipped bytes back.
    void walkingTheWindowsWritesNoUnchangedSystem()
    {
        const auto walk = [] {
            BildanalyseModul module(1, nullptr);
            module.show();
            QVERIFY(QTest::qWaitForWindowExposed(&module));
            module.form()->pushButton_viewEdit->click();
            module.form()->pushButton_viewAnalyse->click();
            DialogAnswerer dialogs;
            dialogs.answer([](QDialog *dialog) { dialog->accept(); });
            module.onAnalysePaletteEditorClicked();
            QCOMPARE(dialogs.pending(), 0);
            chooseNextColourSystem(module);
            module.refreshSystemLists();
        };
        walk();
        const QMap<QString, FileStamp> before = fileStamps(symbolFarbSystemeFolder());
        QVERIFY(before.contains(QStringLiteral("Stress_Wetter.json")));
        QVERIFY(before.contains(QStringLiteral("6-Farben.json")));
        BildanalyseModul::resetSystemListRunFlags();  // the next start of the program
        walk();
        QCOMPARE(fileStamps(symbolFarbSystemeFolder()), before);

        const QString edited = systemsFile(QStringLiteral("6-Farben.json"));
        const QByteArray shipped = readBytes(edited);
        writeColourSystem(QStringLiteral("6-Farben.json"), QStringLiteral("Meine 6 Farben"), 100);
        BildanalyseModul module(1, nullptr);
        QCOMPARE(readBytes(edited), shipped);
        QMap<QString, FileStamp> after = fileStamps(symbolFarbSystemeFolder());
        QVERIFY(after.take(QStringLiteral("6-Farben.json")) != before.value(QStringLiteral("6-Farben.json")));
        QMap<QString, FileStamp> others = before;
        others.remove(QStringLiteral("6-Farben.json"));
        QCOMPARE(after, others);
    }

    // Combined files are split at the first refill of the run; one that could not be split is
    // named in the message, and is not counted.
    void combinedFilesSplitWithAMessage()
    {
        writeCombinedSystem(QStringLiteral("Alt"));
        writeCombinedSystem(QStringLiteral("Zwei"));
        QFile own(systemsFile(QStringLiteral("Zwei_Farbe.json")));
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.write("eigen");
        own.close();
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("1 kombinierte Systeme wurden in separate Farb- und Symbolsysteme "
                                             "getrennt.\nFehler beim Migrieren von Zwei.json"))
            // The practitioner's own file in the way is no system: named once, not passed over unsaid.
            .expectMessage(QStringLiteral("„Zwei_Farbe.json“ wird nicht gelesen: die Datei ist kein gültiges JSON"));
        StoredFileNotice::forget();
        BildanalyseModul module(1, nullptr);
        QVERIFY(QFileInfo::exists(systemsFile(QStringLiteral("Alt_Farbe.json"))));
        QVERIFY(QFileInfo::exists(systemsFile(QStringLiteral("Alt_Symbol.json"))));
        QVERIFY(QFileInfo::exists(systemsFile(QStringLiteral("Zwei.json"))));
        // Later refills of the run leave the folder alone.
        module.refreshSystemLists();
        QCOMPARE(prompts.shown().size(), 2);
    }

    void defaultSkipsABipolarAmpel_data()
    {
        QTest::addColumn<double>("norm");
        QTest::addColumn<QString>("userText");
        QTest::addColumn<QString>("defaultFile");
        QTest::newRow("bipolar") << 50.0 << QStringLiteral("Ampel · BIPOLAR") << QStringLiteral("Ampel.json");
        QTest::newRow("plain") << 100.0 << QStringLiteral("Ampel") << QStringLiteral("AAA.json");
    }

    // A user's system named "Ampel" sorts before the built-in one and wins, unless it is bipolar.
    void defaultSkipsABipolarAmpel()
    {
        QFETCH(double, norm);
        QFETCH(QString, userText);
        QFETCH(QString, defaultFile);
        writeColourSystem(QStringLiteral("AAA.json"), QStringLiteral("Ampel"), norm);
        BildanalyseModul module(1, nullptr);
        QComboBox *box = module.form()->comboBox_analyseColorSystem;
        const int user = box->findData(systemsFile(QStringLiteral("AAA.json")));
        QVERIFY(user > 0);
        QCOMPARE(box->itemText(user), userText);
        QCOMPARE(box->itemData(user, Qt::ToolTipRole).toString().isEmpty(), norm != 50.0);
        QCOMPARE(QFileInfo(box->currentData().toString()).fileName(), defaultFile);
    }

    void orientationDialogAnswers_data()
    {
        QTest::addColumn<QString>("button");  // empty: Escape
        QTest::addColumn<bool>("valuesKept");
        QTest::addColumn<bool>("asksAgain");
        QTest::newRow("Weiter") << QStringLiteral("Weiter mit vorhandenen Daten") << true << false;
        QTest::newRow("Escape") << QString() << true << false;
        QTest::newRow("zurücksetzen") << QStringLiteral("Analyse-Daten zurücksetzen") << false << false;
        QTest::newRow("Abbruch") << QStringLiteral("Abbruch") << true << true;
    }

    void orientationDialogAnswers()
    {
        QFETCH(QString, button);
        QFETCH(bool, valuesKept);
        QFETCH(bool, asksAgain);
        auto module = moduleWithValues();
        {
            DialogAnswerer answers;
            if (button.isEmpty())
                answers.answer([](QDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
            else
                answers.clickButton(button);
            if (asksAgain)
                answers.clickButton(QStringLiteral("Weiter mit vorhandenen Daten"));
            chooseNextColourSystem(*module);
            QCOMPARE(module->isOrientationChangeAnswered(), !asksAgain);
            // The second change asks only when the first answer was "Abbruch".
            chooseNextColourSystem(*module);
            QCOMPARE(answers.shownTitles().size(), asksAgain ? 2 : 1);
            QCOMPARE(answers.shownTitles().first(), QStringLiteral("Analyse-Ausrichtung geändert"));
            QCOMPARE(answers.pending(), 0);
        }
        QCOMPARE(module->analysisValues().isEmpty(), !valuesKept);
        QVERIFY(module->isOrientationChangeAnswered());
    }

    void databaseSwitch_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("verwerfen") << QStringLiteral("Bereits getätigte Analyse verwerfen") << true;
        QTest::newRow("Abbruch") << QStringLiteral("Abbruch") << false;
    }

    void databaseSwitch()
    {
        QFETCH(QString, button);
        QFETCH(bool, confirmed);
        auto module = moduleWithValues();
        module->form()->tableWidget_analyseResults->setRowCount(2);
        DialogAnswerer answers;
        answers.clickButton(button);
        QCOMPARE(module->confirmSwitchToDatabaseMode(), confirmed);
        QCOMPARE(module->analysisValues().isEmpty(), confirmed);
        QCOMPARE(module->form()->tableWidget_analyseResults->rowCount(), confirmed ? 0 : 2);
        QVERIFY(!module->isOrientationChangeAnswered());
    }

    void displayModeChange()
    {
        auto module = moduleWithValues();
        QString title;
        DialogAnswerer answers;
        answers
            .answer([&title](QDialog *dialog) {
                title = dialog->findChild<QLabel *>(QStringLiteral("titleLabel"))->text();
                dialog->reject();
            })
            .clickButton(QStringLiteral("Wechseln und Werte zurücksetzen"));
        QVERIFY(!module->confirmDisplayModeChange(7));
        QCOMPARE(title, QStringLiteral("Wechsel zu "));
        QVERIFY(!module->analysisValues().isEmpty());
        QVERIFY(module->confirmDisplayModeChange(2));
        module->setDisplayMode(2, true);
        QVERIFY(module->analysisValues().isEmpty());
        QCOMPARE(module->templateData().displayMode, QStringLiteral("database"));
        QVERIFY(module->form()->radioButton_displayModeDatabase->isChecked());
    }
};

QIVO_TEST_MAIN(TestSystemChoice)
#include "tst_systemchoice.moc"
