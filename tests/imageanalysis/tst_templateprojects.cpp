// Template projects in the image-analysis module: new, open and save (as) with the questions
// before work is lost, the older file extension, the suggested file name, the save shortcut,
// and the pictures written into a client's folder.
#include "FifoProbe.h"
#include "FixedClock.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "DefaultPresetFixture.h"
#include "TestMain.h"

#include "app/core/AppIdentity.h"
#include "clients/core/ClientFolders.h"
#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/FreeTextGraphicsItem.h"
#include "imageanalysis/core/EditorDrawing.h"
#include "imageanalysis/core/RadbildFile.h"
#include "imageanalysis/core/TemplateInstaller.h"
#include "imageanalysis/core/TemplateValueRanges.h"
#include "mainwindow/Camera.h"
#include "mainwindow/CameraForm.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineF>
#include <QLabel>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QSpinBox>
#include <QMenu>
#include <QToolButton>
#include <QTemporaryDir>
#include <QUuid>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Returns a 60 by 40 green picture as base64 PNG text, the form in which the templates here carry
// their image. The size is relied on further down: the editor's scene rectangle and the size of a
// saved client picture are both compared with 60 by 40, so changing it here breaks those checks.
QByteArray greenPicture()
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toBase64();
}

// Builds the template most tests start from: version 12, the green picture, and the given number
// of one-point regions labelled R1, R2 and so on. Nothing is set for the type, the sizes or the
// projectId, so a test that depends on one of them has to fill it in itself.
RadbildData namedTemplate(const QString &name, int regions)
{
    RadbildData data;
    data.version = 12;
    data.displayName = name;
    data.imageData = greenPicture();
    for (int i = 0; i < regions; ++i) {
        RegionData region;
        // With three regions the points are (10, 20), (20, 20) and (30, 20). Up to five regions
        // lie inside the 60 wide picture; a sixth would sit at x = 60, on its edge.
        region.geometry = {QPointF(10 + i * 10, 20)};
        region.label = QStringLiteral("R%1").arg(i + 1);
        data.regions.append(region);
    }
    return data;
}

// QVERIFY2 leaves only the function it stands in. When writing fails, the failure is recorded but
// the calling test goes on, and its later checks then run without the file.
void writeTemplate(const QString &path, const RadbildData &data)
{
    QString error;
    QVERIFY2(saveRadbildFile(path, data, &error), qPrintable(error));
}

// A failed load is just a warning here, and the caller gets whatever the data holds at that point.
// The comparisons in the calling test have to notice it, which is why they check names and region
// counts and not merely that the call returned.
RadbildData readTemplate(const QString &path)
{
    RadbildData data;
    QString error;
    if (!loadRadbildFile(path, data, &error))
        qWarning() << "reading" << path << "failed:" << error;
    return data;
}

// Opens the file through the module's own command, with the chooser answered.
void openThroughChooser(BildanalyseModul &module, const QString &path)
{
    // The scripted answers live as long as this object, so they cover this one opening. A pending
    // count of 0 afterwards shows that the chooser really came up and took its answer; without
    // that check an open command that did nothing would pass unnoticed here.
    ScriptedPrompts prompts;
    prompts.expectFile(path, QStringLiteral("öffnen"));
    module.onProjectOpen();
    QCOMPARE(prompts.pending(), 0);
}

} // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in _data first supplies
// the rows for the slot of the same name. The tests build their own module or main window, so no
// open template passes from one to the next. Files in the template and client folders can outlast
// a test, though, which is why some tests clear a folder before they look into it.
class TestTemplateProjects : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls a slot of this name once, before the first test, so both settings are in place
    // before a module or main window is built.
    void initTestCase()
    {
        registerApplicationIdentity();
        disableDefaultAnalysePreset();
    }

    void newTemplateAsksForAName()
    {
        BildanalyseModul module(0, nullptr);
        // templateData() hands out the module's own template, and writing to it directly does not
        // mark the project as modified. That is why the first onProjectNew() below goes straight
        // to the name question without asking about unsaved changes.
        module.templateData() = namedTemplate(QStringLiteral("Alt"), 1);
        {
            // A blank name is refused and asked again; cancelling then keeps the old template.
            ScriptedPrompts prompts;
            // The chain lists the dialogs in the order they must appear: the name question, the
            // refusal of the three blanks, and the name question again. The false in the last call
            // stands for the cancelled input.
            prompts.expectInput(QStringLiteral("   "), true, QStringLiteral("Name der neuen Vorlage"))
                .expectMessage(QStringLiteral("Bitte geben Sie einen Vorlagennamen ein."))
                .expectInput(QString(), false, QStringLiteral("Name der neuen Vorlage"));
            module.onProjectNew();
        }
        QCOMPARE(module.templateData().displayName, QStringLiteral("Alt"));
        QCOMPARE(module.templateData().regions.size(), 1);
        {
            ScriptedPrompts prompts;
            // The blanks around the name are there to be trimmed: "  Rücken " has to arrive in the
            // template as "Rücken".
            prompts.expectInput(QStringLiteral("  Rücken "), true);
            module.onProjectNew();
        }
        const RadbildData &fresh = module.templateData();
        QCOMPARE(fresh.displayName, QStringLiteral("Rücken"));
        QCOMPARE(fresh.version, 12);
        // QUuid::toString() puts braces around an id unless told otherwise. The check on the first
        // character holds new templates to the form without braces.
        QVERIFY(!fresh.projectId.isEmpty() && !fresh.projectId.startsWith(QLatin1Char('{')));
        QVERIFY(fresh.regions.isEmpty() && fresh.imageData.isEmpty());
        // A new template is unsaved from its first moment.
        QVERIFY(module.isProjectModified());
        // The dot after the name is the title's sign for unsaved changes, so this compares the
        // name and the modified mark in one go.
        QCOMPARE(module.form()->label_projectTitle->text(), QStringLiteral("Rücken ·"));

        // With changes, the next "new" asks; Cancel keeps everything.
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Ungespeicherte Änderungen"), QMessageBox::Cancel);
            module.onProjectNew();
        }
        QCOMPARE(module.templateData().displayName, QStringLiteral("Rücken"));
    }

    // Analysis values are not part of a template: replacing it asks before they go.
    void questionsBeforeValuesAreLost()
    {
        BildanalyseModul module(1, nullptr);
        module.templateData() = namedTemplate(QStringLiteral("Werte"), 2);
        // Regions already at the default symbol size: the arriving values change nothing of the
        // template (a size they reset would count as a change).
        for (RegionData &region : module.templateData().regions)
            region.symbolSize = 25;
        // One value for each of the two regions. Their arrival must leave the modified flag alone,
        // because the next step needs a module that has values but no changes to reach the
        // question about discarding the analysis.
        module.setAnalysisValuesFromCamera({100, 900});
        QVERIFY(!module.isProjectModified());
        {
            // Values but no changes: "Auswertung verwerfen", Escape keeps everything.
            ScriptedPrompts prompts;
            prompts.expectMessageClosed(QStringLiteral("Auswertung verwerfen"));
            module.onProjectNew();
            // The whole list is compared, so an additional button, a missing one or a changed
            // order fails the test as well as a changed text.
            QCOMPARE(prompts.shown().first().buttons,
                     QStringList({QStringLiteral("Auswertung verwerfen"), QStringLiteral("Abbrechen")}));
        }
        QCOMPARE(module.analysisValues(), QList<int>({100, 900}));
        QCOMPARE(module.templateData().displayName, QStringLiteral("Werte"));
        {
            // With changes as well, the save question names the export; discarding goes on.
            module.markProjectModified();
            // Discard must lead on to the name question and not end the command. Only after the
            // name is given are the values gone and the template replaced, which the two checks
            // after this block confirm.
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Auswertung exportieren"), QMessageBox::Discard)
                .expectInput(QStringLiteral("Neu"));
            module.onProjectNew();
        }
        QVERIFY(module.analysisValues().isEmpty());
        QCOMPARE(module.templateData().displayName, QStringLiteral("Neu"));
    }

    // On the main window's image-analysis page: open a template from the template folder and
    // save it from the save button's menu; the file holds the template and no analysis state.
    void openAndSaveOnTheImageAnalysisPage()
    {
        const QString path = QDir(glimoraTemplatesFolder()).filePath(QStringLiteral("Hand.glimora"));
        // The file is written before the main window is built, so it is already in the template
        // folder when the program's pages come up.
        writeTemplate(path, namedTemplate(QStringLiteral("Hand"), 3));
        skipFirstDataSet();
        const auto camera = constructMainWindow();
        camera->show();
        QVERIFY(QTest::qWaitForWindowExposed(camera.get()));
        camera->form()->toolButton_Analyse->click();
        camera->form()->pushButton_pixelAnalyse->click();
        // The module is reached through the main window and is not deleted here. The pointer is
        // used only while camera, which holds the window until the end of the test, is alive.
        BildanalyseModul *module = camera->bildanalyseModulWidget();
        QVERIFY(module->isVisible());
        {
            ScriptedPrompts prompts;
            prompts.expectFile(path, QStringLiteral("Glimora-Vorlage"));
            module->form()->pushButton_projectOpen->click();
        }
        QCOMPARE(module->projectPath(), path);
        QCOMPARE(module->templateData().regions.size(), 3);
        // These edits go past the editor straight into the template, so nothing notes them as a
        // change; markProjectModified() has to follow. The display mode and a colour entry are
        // filled in on purpose: if they were left alone, their absence from the saved file would
        // prove little.
        module->templateData().regions[1].label = QStringLiteral("Daumen");
        module->templateData().displayMode = QStringLiteral("symbol");
        module->templateData().colorEntries = {ColorSystemEntry()};
        module->markProjectModified();
        QAction *save = nullptr;
        // The menu entry is found by its visible text. If that text changes, save stays null and
        // the QVERIFY below stops the test before trigger() is called on a null pointer.
        for (QAction *action : module->form()->toolButton_projectSave->menu()->actions()) {
            if (action->text() == QStringLiteral("Vorlage speichern"))
                save = action;
        }
        QVERIFY(save);
        save->trigger();
        QVERIFY(!module->isProjectModified());
        // The file is read as plain JSON here because the loader cannot show the difference: for a
        // key that is absent it still delivers a value, such as "color" for the display mode.
        // Whether the key was written can be seen only in the raw object.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
        for (const char *key : {"colorEntries", "symbolEntries", "displayMode"})
            QVERIFY2(!json.contains(QLatin1String(key)), key);
        const RadbildData reread = readTemplate(path);
        QCOMPARE(reread.regions.size(), 3);
        QCOMPARE(reread.regions[1].label, QStringLiteral("Daumen"));
        QVERIFY(reread.colorEntries.isEmpty());
    }

    // The road a practitioner takes: a template that ships with the program, opened on the
    // image-analysis page, renamed by a double click on its title, a point set with the point
    // tool, saved; the file read back holds the point and no analysis state.
    void builtInTemplateGainsAPoint()
    {
        installBuiltinTemplates();
        const QString path = QDir(radionikbilderFolder()).filePath(QStringLiteral("Mensch_Frau_Innere_Organe_01.glimora"));
        QVERIFY(QFile::exists(path));
        // The number of regions is read from the installed file, so the test keeps working when
        // the shipped template gains or loses some. The later checks ask for exactly one more than
        // this.
        const int shipped = readTemplate(path).regions.size();
        QVERIFY(shipped > 0);
        skipFirstDataSet();
        const auto camera = constructMainWindow();
        camera->resize(1600, 1000);
        camera->show();
        QVERIFY(QTest::qWaitForWindowExposed(camera.get()));
        camera->form()->toolButton_Analyse->click();
        camera->form()->pushButton_pixelAnalyse->click();
        BildanalyseModul *module = camera->bildanalyseModulWidget();
        {
            ScriptedPrompts prompts;
            prompts.expectFile(path, QStringLiteral("Glimora-Vorlage"));
            module->form()->pushButton_projectOpen->click();
        }
        QCOMPARE(module->projectPath(), path);
        // Opening alone must not count as a change. If it did, the modified flag checked after the
        // renaming would say nothing about the renaming.
        QVERIFY(!module->isProjectModified());
        {
            ScriptedPrompts prompts;
            prompts.expectInput(QStringLiteral("Frau mit Punkt"), true, QStringLiteral("Vorlagenname"));
            // The double click opens the name question while mouseDClick() is still running, so
            // the scripted answer has to be in place before this line.
            QTest::mouseDClick(module->form()->label_projectTitle, Qt::LeftButton);
        }
        QCOMPARE(module->templateData().displayName, QStringLiteral("Frau mit Punkt"));
        QVERIFY(module->isProjectModified());

        module->form()->pushButton_modePoint->click();
        QGraphicsView *view = module->form()->graphicsView_editor;
        // QTRY_VERIFY keeps the event loop running and tries again until the view is visible or
        // its time is up, so the test does not depend on the view being there directly after the
        // click on the tool.
        QTRY_VERIFY(view->isVisible());
        const QPointF target(60, 60);
        QVERIFY(view->scene()->sceneRect().contains(target));
        // mapFromScene() turns the scene point into whole pixels of the viewport, and the click
        // has to go to the viewport because that is the widget which receives a graphics view's
        // mouse events.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(target));
        QCOMPARE(module->templateData().regions.size(), shipped + 1);
        // This is a copy, not a reference, so the geometry compared with the file after saving is
        // the one the click produced, whatever the save does to the open template.
        const RegionData added = module->templateData().regions.constLast();
        QCOMPARE(added.type, 0);
        // The way through whole pixels can shift the point a little, hence a distance below 2
        // scene units instead of equality. With an empty geometry, value(0) gives (0, 0), about
        // 84.9 away from (60, 60), so that case fails the check instead of reading past the list.
        QVERIFY(QLineF(added.geometry.value(0), target).length() < 2.0);

        QAction *save = nullptr;
        for (QAction *action : module->form()->toolButton_projectSave->menu()->actions()) {
            if (action->text() == QStringLiteral("Vorlage speichern"))
                save = action;
        }
        QVERIFY(save);
        save->trigger();
        QVERIFY(!module->isProjectModified());
        const RadbildData reread = readTemplate(path);
        QCOMPARE(reread.displayName, QStringLiteral("Frau mit Punkt"));
        QCOMPARE(reread.regions.size(), shipped + 1);
        QCOMPARE(reread.regions.constLast().geometry, added.geometry);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
        // Besides the display keys this also looks for the raw and mapped values, so neither the
        // measured numbers nor the state derived for showing them may be found in a template saved
        // from this page.
        for (const char *key : {"colorEntries", "symbolEntries", "displayMode", "rawValues", "mappedValues"})
            QVERIFY2(!json.contains(QLatin1String(key)), key);
    }

    void olderExtensionOnSave_data()
    {
        // The column name is the key QFETCH looks up in the test, and the type must match as well;
        // renaming one side without the other makes the test fail when it runs.
        QTest::addColumn<bool>("saveAs");
        QTest::newRow("speichern") << false;
        QTest::newRow("speichern unter") << true;
    }

    // An older ".radbild" file saved with "Vorlage speichern" becomes X.glimora beside it and
    // goes; "speichern unter…" leaves it in place. No analysis value reaches the file.
    void olderExtensionOnSave()
    {
        QFETCH(bool, saveAs);
        QTemporaryDir dir;
        const QString oldPath = dir.filePath(QStringLiteral("X.radbild"));
        const QString newPath = dir.filePath(QStringLiteral("X.glimora"));
        writeTemplate(oldPath, namedTemplate(QStringLiteral("Xaver"), 2));

        BildanalyseModul module(0, nullptr);
        openThroughChooser(module, oldPath);
        QCOMPARE(module.projectPath(), oldPath);
        QVERIFY(!module.isProjectModified());
        module.templateData().regions[0].label = QStringLiteral("geändert");
        module.templateData().displayMode = QStringLiteral("symbol");
        module.markProjectModified();
        {
            // In the "speichern" row nothing is expected: no X.glimora exists yet, so the
            // conversion has nothing to ask about. In the other row the chooser is answered with
            // the new path.
            ScriptedPrompts prompts;
            if (saveAs)
                prompts.expectFile(newPath, QStringLiteral("speichern"));
            if (saveAs)
                module.onProjectSaveAs();
            else
                module.onProjectSave();
        }
        QCOMPARE(module.projectPath(), newPath);
        QVERIFY(!module.isProjectModified());
        // One comparison serves both rows. With saveAs false the old file must be gone, with
        // saveAs true it must still be there, so the flag itself is the expected result.
        QCOMPARE(QFileInfo::exists(oldPath), saveAs);
        const RadbildData reread = readTemplate(newPath);
        QCOMPARE(reread.displayName, QStringLiteral("Xaver"));
        QCOMPARE(reread.regions.size(), 2);
        QCOMPARE(reread.regions[0].label, QStringLiteral("geändert"));
        QCOMPARE(reread.displayMode, QStringLiteral("color"));
        // The open template keeps its display state; only the written copy was reset.
        QCOMPARE(module.templateData().displayMode, QStringLiteral("symbol"));
    }

    // "Vorlage speichern unter…" under another file name gives the copy that name inside the
    // file and in the module, so copy and original can be told apart; the original keeps its.
    void saveAsNamesTheCopy_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("copyName");
        // The copy takes its name from the chosen file name without the extension: "Hand
        // Kopie.glimora" gives "Hand Kopie". The name stays when the file name says nothing new,
        // either because it is the same in another folder or because it is the one suggested for
        // the current name: "a/b" is suggested as "a_b.glimora", and accepting that must not turn
        // the name into "a_b".
        QTest::newRow("new file name") << "Hand" << "Hand.glimora" << "Hand Kopie.glimora" << "Hand Kopie";
        QTest::newRow("typed without extension") << "Hand" << "Hand.glimora" << "Kopie" << "Kopie";
        QTest::newRow("same file name elsewhere") << "Hand" << "Hand.glimora" << "andere/Hand.glimora" << "Hand";
        QTest::newRow("the suggested file name") << "a/b" << "x.glimora" << "a_b.glimora" << "a/b";
    }
    void saveAsNamesTheCopy()
    {
        QFETCH(QString, name);
        QFETCH(QString, original);
        QFETCH(QString, chosen);
        QFETCH(QString, copyName);
        QTemporaryDir dir;
        // The folder for the "andere/Hand.glimora" row has to exist before the save. It is made
        // for every row, as the rows share this body and the others are not disturbed by it.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("andere")));
        const QString originalPath = dir.filePath(original);
        writeTemplate(originalPath, namedTemplate(name, 2));
        BildanalyseModul module(0, nullptr);
        openThroughChooser(module, originalPath);
        {
            ScriptedPrompts prompts;
            prompts.expectFile(dir.filePath(chosen), QStringLiteral("speichern"));
            QVERIFY(module.saveProject(true));
        }
        // In the row typed without an extension the chooser returns "Kopie" but the file on disk
        // is "Kopie.glimora". The expected path therefore goes through the same rule; names that
        // already end in .glimora come out unchanged.
        const QString copyPath = ensureGlimoraExtension(dir.filePath(chosen));
        QCOMPARE(module.projectPath(), copyPath);
        QCOMPARE(readTemplate(copyPath).displayName, copyName);
        QCOMPARE(readTemplate(copyPath).regions.size(), 2);
        QCOMPARE(readTemplate(originalPath).displayName, name);
        QCOMPARE(module.templateData().displayName, copyName);
        QVERIFY(module.form()->label_projectTitle->text().startsWith(copyName));
        QVERIFY(!module.isProjectModified());
    }

    // A copy saved into another file gets an identity of its own (and so its own healing
    // course); the original file keeps its identity and its bytes, and later saves of the copy
    // keep the copy's. Saving "unter…" into the same file keeps the identity.
    void saveAsGivesTheCopyItsOwnIdentity_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("newIdentity");
        // The location decides, not the file name: "andere/Hand.glimora" has the same name as the
        // original but is another file, so it needs a new identity. In the last row the original
        // itself is chosen.
        QTest::newRow("another file") << "Hand Kopie.glimora" << true;
        QTest::newRow("same name elsewhere") << "andere/Hand.glimora" << true;
        QTest::newRow("the same file") << "Hand.glimora" << false;
    }
    void saveAsGivesTheCopyItsOwnIdentity()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, newIdentity);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("andere")));
        const QString originalPath = dir.filePath(QStringLiteral("Hand.glimora"));
        RadbildData original = namedTemplate(QStringLiteral("Hand"), 2);
        // namedTemplate() sets no identity, so a fixed one is written here. The test can then tell
        // a kept identity from a new one by plain comparison.
        original.projectId = QStringLiteral("0b6c1d52-7a0e-4a53-9d55-3d8f0c7b9e11");
        writeTemplate(originalPath, original);
        // The file is read anew at each call, so the same function gives the state before and
        // after. If it cannot be opened the result is empty, which the final comparison with the
        // earlier bytes would show as a difference.
        const auto bytesOfOriginal = [&originalPath] {
            QFile file(originalPath);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray originalBytes = bytesOfOriginal();
        BildanalyseModul module(0, nullptr);
        openThroughChooser(module, originalPath);
        {
            ScriptedPrompts prompts;
            prompts.expectFile(dir.filePath(chosen), QStringLiteral("speichern"));
            QVERIFY(module.saveProject(true));
        }
        const QString copyPath = dir.filePath(chosen);
        const QString copyId = readTemplate(copyPath).projectId;
        QCOMPARE(module.templateData().projectId, copyId);
        // When the same file was chosen there is no second file to tell apart, and the identity
        // must simply have stayed. The remaining checks need a copy beside the original, so this
        // row ends here.
        if (!newIdentity) {
            QCOMPARE(copyId, original.projectId);
            return;
        }
        // fromString() gives a null id for text that is not a UUID, so this rules out an empty or
        // malformed identity. The next line rules out that the old one was carried over.
        QVERIFY(!QUuid::fromString(copyId).isNull());
        QVERIFY(copyId != original.projectId);
        QCOMPARE(readTemplate(originalPath).projectId, original.projectId);

        // A second, ordinary save of the copy. It must go to the copy's path and keep the identity
        // given at the first save; a new one at every save would cut the copy off from its own
        // course. The byte comparison at the end shows that the original was left alone by both
        // saves.
        module.templateData().regions[0].label = QStringLiteral("nur in der Kopie");
        module.markProjectModified();
        QVERIFY(module.saveProject(false));
        QCOMPARE(readTemplate(copyPath).projectId, copyId);
        QCOMPARE(readTemplate(copyPath).regions[0].label, QStringLiteral("nur in der Kopie"));
        QCOMPARE(bytesOfOriginal(), originalBytes);
    }

    // Converting X.radbild must not replace another X.glimora unasked.
    void existingTargetIsAskedAbout()
    {
        QTemporaryDir dir;
        const QString oldPath = dir.filePath(QStringLiteral("X.radbild"));
        const QString newPath = dir.filePath(QStringLiteral("X.glimora"));
        writeTemplate(oldPath, namedTemplate(QStringLiteral("Alt"), 1));
        // The two files differ in name and number of regions, so reading X.glimora back shows at
        // once whether it is still the other template or has been replaced.
        writeTemplate(newPath, namedTemplate(QStringLiteral("Andere"), 3));

        BildanalyseModul module(0, nullptr);
        openThroughChooser(module, oldPath);
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("X.glimora"), QMessageBox::No);
            // Answering No makes the save return false and changes nothing: the other template
            // keeps its content, the older file stays, and the module still points to it. That is
            // what lets the same command be tried again below.
            QVERIFY(!module.saveProject(false));
        }
        QCOMPARE(readTemplate(newPath).displayName, QStringLiteral("Andere"));
        QVERIFY(QFileInfo::exists(oldPath));
        QCOMPARE(module.projectPath(), oldPath);
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("X.glimora"), QMessageBox::Yes);
            // After Yes the converted template takes the place of the other one, and only now is
            // the older file removed.
            QVERIFY(module.saveProject(false));
        }
        QCOMPARE(readTemplate(newPath).displayName, QStringLiteral("Alt"));
        QVERIFY(!QFileInfo::exists(oldPath));
        // The same file saved again is not asked about.
        QVERIFY(module.saveProject(false));
    }

    // An older file that cannot be removed after its conversion (here a folder has taken its
    // place) stays beside the converted one, and the practitioner is told why; the template is
    // saved and open in its new file.
    void olderFileThatStaysIsTold()
    {
        QTemporaryDir dir;
        const QString oldPath = dir.filePath(QStringLiteral("X.radbild"));
        const QString newPath = dir.filePath(QStringLiteral("X.glimora"));
        writeTemplate(oldPath, namedTemplate(QStringLiteral("Xaver"), 2));

        BildanalyseModul module(0, nullptr);
        openThroughChooser(module, oldPath);
        module.templateData().regions[0].label = QStringLiteral("geändert");
        module.markProjectModified();
        // The file is exchanged for a folder of the same name after the module has read it, so the
        // save itself can succeed while the removal of the old file cannot. The inner folder keeps
        // the outer one from being empty, and its presence at the end shows that nothing in it was
        // deleted.
        QVERIFY(QFile::remove(oldPath));
        QVERIFY(QDir().mkpath(oldPath + QStringLiteral("/inhalt")));
        ScriptedPrompts prompts;
        // Both paths go into a single arg() call, which replaces the two markers in one pass.
        // Chained calls would look for markers again in the text just inserted, so a path
        // containing a percent sign and a digit could be altered.
        prompts.expectMessage(QStringLiteral("Die Vorlage wurde als „%1“ gespeichert.\n\nDie alte Datei „%2“ konnte "
                                             "nicht gelöscht werden: an ihrer Stelle steht ein Ordner")
                                  .arg(newPath, oldPath));
        QVERIFY(module.saveProject(false));
        QCOMPARE(prompts.pending(), 0);
        QCOMPARE(prompts.shown().first().icon, QMessageBox::Warning);
        QVERIFY(QFileInfo(oldPath + QStringLiteral("/inhalt")).isDir());
        QCOMPARE(module.projectPath(), newPath);
        QVERIFY(!module.isProjectModified());
        QCOMPARE(readTemplate(newPath).regions[0].label, QStringLiteral("geändert"));
    }

    // A file that does not parse, one of 200 MB (refused unread) or a FIFO (never opened)
    // changes nothing: template, path, title, and what a save writes; the message says why.
    void brokenFileKeepsTheOpenTemplate_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("does not parse") << QStringLiteral("broken") << QStringLiteral("Laden fehlgeschlagen");
        // The figure in the message is worked out from the size set in the test: 200,000,000 bytes
        // divided by 1,048,576 is about 190.73, shown as 190,7 MiB with a decimal comma. A change
        // to the test file's size has to be carried over to this text.
        QTest::newRow("200 MB") << QStringLiteral("large")
                                << QStringLiteral("Laden fehlgeschlagen: Die Datei „Kaputt.glimora“ wird nicht gelesen: "
                                                  "sie ist 190,7 MiB groß, erlaubt sind weniger als 128 MiB.");
        QTest::newRow("FIFO") << QStringLiteral("fifo")
                              << QStringLiteral("„Kaputt.glimora“ wird nicht gelesen: sie ist keine gewöhnliche Datei.");
    }

    void brokenFileKeepsTheOpenTemplate()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString goodPath = dir.filePath(QStringLiteral("Gut.glimora"));
        const QString brokenPath = dir.filePath(QStringLiteral("Kaputt.glimora"));
        writeTemplate(goodPath, namedTemplate(QStringLiteral("Gut"), 2));
        // Stays null for the two ordinary files. For the FIFO it lives until the end of the test,
        // since it is asked after the open command whether anything opened the pipe.
        std::unique_ptr<FifoProbe> probe;
        if (kind == QLatin1String("fifo")) {
            probe = std::make_unique<FifoProbe>(brokenPath);
            QVERIFY(probe->isValid());
        } else {
            QFile broken(brokenPath);
            QVERIFY(broken.open(QIODevice::WriteOnly));
            // The text stops in the middle of the regions array, so it is not valid JSON. The
            // large file begins with the same bytes and is then extended, which is why only its
            // message can show that it was refused for its size and not for its content.
            broken.write("{\"version\": 12, \"regions\": [");
            // A sparse file: the template the issue reported took 1.25 GB read whole.
            if (kind == QLatin1String("large"))
                QVERIFY(broken.resize(200LL * 1000 * 1000));
            broken.close();
        }

        BildanalyseModul module(0, nullptr);
        openThroughChooser(module, goodPath);
        const QString title = module.form()->label_projectTitle->text();
        {
            ScriptedPrompts prompts;
            // Order matters: first the chooser delivers the path, then the message tells why it
            // was refused.
            prompts.expectFile(brokenPath).expectMessage(message);
            module.onProjectOpen();
        }
        if (probe)
            QVERIFY(!probe->wasOpened());
        QCOMPARE(module.templateData().displayName, QStringLiteral("Gut"));
        QCOMPARE(module.templateData().regions.size(), 2);
        QCOMPARE(module.projectPath(), goodPath);
        QCOMPARE(module.form()->label_projectTitle->text(), title);
        // Saving directly afterwards shows where the module would write. It has to go to the good
        // file without a question, and the two regions must still be in it.
        QVERIFY(module.saveProject(false));
        QCOMPARE(readTemplate(goodPath).regions.size(), 2);
    }

    // A template whose numbers lie far outside what the editor allows opens with them held to
    // the editor's ranges before anything is drawn: the free picture at the widest the editor
    // allows, labels, lines and symbols at their largest, positions within the scene range, a
    // rotation within one turn, ids that cannot be counted on as none; the editor's controls
    // allow the same ranges.
    void extremeNumbersAreHeldToTheEditorsRanges()
    {
        using namespace TemplateValueRanges;
        // The whole numbers are taken to the ends of int and the decimals to 1e300. The latter is
        // an ordinary finite double, so it can be written to JSON and read back, yet it is far
        // beyond anything that fits an int.
        constexpr int kHuge = std::numeric_limits<int>::max();
        constexpr int kLow = std::numeric_limits<int>::min();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Extrem.glimora"));
        // No regions from the helper: the point and the segment below are the only two, so their
        // indexes 0 and 1 are known to the checks.
        RadbildData data = namedTemplate(QStringLiteral("Extrem"), 0);
        RegionData point;
        point.label = QStringLiteral("P");
        point.geometry = {QPointF(1e300, -1e300)};
        point.labelPos = QPointF(-1e300, 1e300);
        point.fontSize = kHuge;
        point.lineWidth = kHuge;
        point.symbolSize = 1e300;
        point.amplifier = kLow;
        point.scaleMin = -1e300;
        point.scaleMax = 1e300;
        point.opacity = kHuge;
        point.groupId = kHuge;
        RegionData segment;
        segment.type = 1;
        // The three corners mix ordinary and extreme positions. The last one is compared after
        // opening, so every point of a list has to be held to the range, not just the first.
        segment.geometry = {QPointF(0, 0), QPointF(1e300, 0), QPointF(1e300, 1e300)};
        segment.lineWidth = kLow;
        segment.fontSize = kLow;
        segment.sharedAnnotationId = kHuge;
        data.regions = {point, segment};
        data.groups = {RegionGroup{kHuge, QStringLiteral("G"), Qt::red}};
        data.nextGroupId = kHuge;
        SharedAnnotation shared;
        shared.id = kHuge;
        shared.label = QStringLiteral("S");
        shared.fontSize = kHuge;
        shared.lineWidth = kHuge;
        shared.labelPos = QPointF(1e300, 1e300);
        data.sharedAnnotations = {shared};
        data.nextSharedAnnotationId = kHuge;
        FreeTextData picture;
        picture.imageOnly = true;
        picture.imageData = greenPicture();
        // This still fits an int, whose largest value is 2,147,483,647. The second free text has
        // -5 as its width, so the upper and the lower end of the width range are both exercised.
        picture.imageWidth = 2000000000;
        picture.scenePos = QPointF(1e300, 1e300);
        picture.opacity = 1e300;
        FreeTextData text;
        text.text = QStringLiteral("T");
        text.fontSize = kHuge;
        text.rotation = 1e300;
        text.scenePos = QPointF(-1e300, -1e300);
        text.imageData = greenPicture();
        text.imageWidth = -5;
        data.freeTexts = {picture, text};
        writeTemplate(path, data);

        BildanalyseModul module(0, nullptr);
        openThroughChooser(module, path);
        // A reference to the module's own template: the checks below look at what the editor works
        // with after opening, not at a second reading of the file.
        const RadbildData &opened = module.templateData();
        QCOMPARE(opened.displayName, QStringLiteral("Extrem"));
        QCOMPARE(opened.regions.size(), 2);
        const RegionData &p = opened.regions.at(0);
        QCOMPARE(p.geometry, (QList<QPointF>{QPointF(kCoordinate.maximum, kCoordinate.minimum)}));
        QCOMPARE(p.labelPos, QPointF(kCoordinate.minimum, kCoordinate.maximum));
        QCOMPARE(p.fontSize, kLabelFontSize.maximum);
        QCOMPARE(p.lineWidth, kLineWidth.maximum);
        QCOMPARE(p.symbolSize, kSymbolSize.maximum);
        QCOMPARE(p.amplifier, kAmplifier.minimum);
        QCOMPARE(p.scaleMin, kScale.minimum);
        QCOMPARE(p.scaleMax, kScale.maximum);
        QCOMPARE(p.opacity, kSegmentOpacity.maximum);
        // Ids are treated differently from sizes. A size beyond its range becomes the nearest
        // limit, but an id moved to the limit would name some other group, so it becomes -1. The
        // group and the shared annotation that carried the same huge id get -1 too, while the two
        // counters for the next id are held to kId.maximum.
        QCOMPARE(p.groupId, -1);
        const RegionData &s = opened.regions.at(1);
        QCOMPARE(s.geometry.at(2), QPointF(kCoordinate.maximum, kCoordinate.maximum));
        QCOMPARE(s.lineWidth, kLineWidth.minimum);
        QCOMPARE(s.fontSize, kLabelFontSize.minimum);
        QCOMPARE(s.sharedAnnotationId, -1);
        QCOMPARE(opened.groups.first().id, -1);
        QCOMPARE(opened.nextGroupId, kId.maximum);
        QCOMPARE(opened.sharedAnnotations.first().id, -1);
        QCOMPARE(opened.sharedAnnotations.first().fontSize, kLabelFontSize.maximum);
        QCOMPARE(opened.sharedAnnotations.first().lineWidth, kLineWidth.maximum);
        QCOMPARE(opened.nextSharedAnnotationId, kId.maximum);
        QCOMPARE(opened.freeTexts.at(0).imageWidth, kFreePictureWidth.maximum);
        QCOMPARE(opened.freeTexts.at(0).scenePos, QPointF(kCoordinate.maximum, kCoordinate.maximum));
        QCOMPARE(opened.freeTexts.at(0).opacity, kFreeTextOpacity.maximum);
        QCOMPARE(opened.freeTexts.at(1).fontSize, kFreeTextFontSize.maximum);
        QCOMPARE(opened.freeTexts.at(1).imageWidth, kFreePictureWidth.minimum);
        // For the rotation only the bound is checked, not a particular angle, since what remains
        // of 1e300 after taking off whole turns is not a number to rely on.
        QVERIFY(std::abs(opened.freeTexts.at(1).rotation) < 360.0);

        // The free picture is drawn at the editor's widest, scaled to the picture: nothing large
        // is made.
        const QRectF sceneRect = module.editorGraphicsScene()->sceneRect();
        // The scene keeps the size of the green picture even though the free items were placed at
        // the far ends of the coordinate range.
        QCOMPARE(sceneRect.size(), QSizeF(60, 40));
        // value(0) gives null when the list is empty, and a dynamic_cast of null is null again. An
        // item that is missing and one of the wrong type are thus both caught by the QVERIFY
        // below, before the pointer is used.
        const auto *item = dynamic_cast<FreeTextGraphicsItem *>(module.editorFreeTextSceneItems().value(0));
        QVERIFY(item);
        const auto *pictureItem = dynamic_cast<QGraphicsPixmapItem *>(item->imageItem);
        QVERIFY(pictureItem);
        // The stored width is not the width in pixels of the drawn picture: it is scaled to the
        // scene rectangle first. The expected number goes through the same scaling, so the check
        // follows the range if its maximum is changed.
        QCOMPARE(pictureItem->pixmap().width(), scaledPenWidth(kFreePictureWidth.maximum, sceneRect));

        // New ids go on from the held counter.
        QCOMPARE(module.templateData().addRegionGroup(RegionGroup{-1, QStringLiteral("Neu"), Qt::blue}), kId.maximum);

        Ui::BildanalyseModul *form = module.form();
        // Takes both QSpinBox and QDoubleSpinBox, and turns the limits into double so that whole
        // and decimal ranges can be compared in the same way. A control whose range in the form
        // drifts away from the limits used on opening fails here.
        const auto range = [](const auto *box) { return std::pair(double(box->minimum()), double(box->maximum())); };
        const auto expected = [](const auto &limits) { return std::pair(double(limits.minimum), double(limits.maximum)); };
        QCOMPARE(range(form->spinBox_freeTextImageWidth), expected(kFreePictureWidth));
        QCOMPARE(range(form->spinBox_freeTextFontSize), expected(kFreeTextFontSize));
        QCOMPARE(range(form->spinBox_inspectorFontSize), expected(kLabelFontSize));
        QCOMPARE(range(form->spinBox_inspectorLineWidth), expected(kLineWidth));
        QCOMPARE(range(form->spinBox_inspectorAmplifier), expected(kAmplifier));
        QCOMPARE(range(form->doubleSpinBox_inspectorScaleMin), expected(kScale));
        QCOMPARE(range(form->doubleSpinBox_inspectorScaleMax), expected(kScale));
        QCOMPARE(range(form->spinBox_inspectorOpacity), expected(kSegmentOpacity));
        QCOMPARE(range(form->doubleSpinBox_inspectorSymbolSize), expected(kSymbolSize));
    }

    void suggestedFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        // Each sign that cannot stand in a file name becomes one underscore, and neighbours are
        // not drawn together: "a/b:c" gives "a_b_c", and "::" gives two underscores, not one or an
        // empty name.
        QTest::newRow("separators") << QStringLiteral("a/b:c") << QStringLiteral("a_b_c.glimora");
        QTest::newRow("only colons") << QStringLiteral("::") << QStringLiteral("__.glimora");
        QTest::newRow("all nine") << QStringLiteral("x\\/:*?\"<>|y") << QStringLiteral("x_________y.glimora");
    }

    void suggestedFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        BildanalyseModul module(0, nullptr);
        module.templateData().displayName = name;
        ScriptedPrompts prompts;
        // An empty path stands for a cancelled chooser. Nothing is written, so saveProject()
        // returns false and the module stays without a path; the suggestion is read from the
        // record of the prompt that was shown.
        prompts.expectFile(QString(), QStringLiteral("Glimora-Vorlage speichern"));
        QVERIFY(!module.saveProject(true));
        QCOMPARE(prompts.shown().last().initial, QDir(glimoraTemplatesFolder()).filePath(fileName));
        QVERIFY(module.projectPath().isEmpty());
    }

    // A template without a name asks for one; cancelling the file dialog keeps the name.
    void saveAsksForAMissingName()
    {
        BildanalyseModul module(0, nullptr);
        module.templateData().imageData = greenPicture();
        ScriptedPrompts prompts;
        // Two prompts in this order: the name, then the chooser, which is cancelled. The save as a
        // whole fails, but the name has already gone into the template and its title and stays
        // there.
        prompts.expectInput(QStringLiteral("Fuß"), true, QStringLiteral("Vorlagenname")).expectFile(QString());
        QVERIFY(!module.saveProject(false));
        QCOMPARE(module.templateData().displayName, QStringLiteral("Fuß"));
        QVERIFY(module.form()->label_projectTitle->text().startsWith(QStringLiteral("Fuß")));
    }

    // Ctrl+S saves while the focus is inside the module, not while another window has it.
    void saveShortcutStaysInsideTheModule()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kurz.glimora"));
        BildanalyseModul module(0, nullptr);
        module.templateData() = namedTemplate(QStringLiteral("Kurz"), 1);
        module.show();
        // Keyboard focus and shortcuts depend on the active window, so the test waits for it
        // before setting the focus and pressing the keys.
        QVERIFY(QTest::qWaitForWindowActive(&module));
        module.form()->graphicsView_editor->setFocus();
        {
            ScriptedPrompts prompts;
            // The template has no path yet, so the first Ctrl+S has to bring up the chooser. That
            // the answer was used proves the shortcut arrived.
            prompts.expectFile(path, QStringLiteral("Glimora-Vorlage speichern"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(prompts.pending(), 0);
        }
        QCOMPARE(module.projectPath(), path);
        // The module keeps this path after the file is gone. Removing the file makes a second save
        // visible: if one happened, the file would be back.
        QVERIFY(QFile::remove(path));

        QWidget other;
        auto *field = new QLineEdit(&other);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        field->setFocus();
        {
            ScriptedPrompts prompts;  // any prompt would fail the test
            // The module is still open and by now has a path, so a save set off by mistake would
            // ask nothing. The missing prompt alone would not reveal it; the check that the file
            // has not come back does.
            QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
        }
        QVERIFY(!QFileInfo::exists(path));
    }

    // Pictures of the current view go into the client's folder; two in one second get "_1".
    void clientFolderPictures()
    {
        // The clock stands still for the whole test, so both pictures get the same time in their
        // names and the second has to step aside with "_1".
        FixedClock clock(QDateTime(QDate(2026, 3, 4), QTime(9, 8, 7)));
        BildanalyseModul module(0, nullptr);
        module.templateData() = namedTemplate(QStringLiteral("Bild"), 1);
        // The template was put in directly, so the editor's scene has to be built from it before a
        // picture of the view can be taken.
        module.rebuildEditorScene();
        module.setCurrentClient(QStringLiteral("Muster"), QStringLiteral("Eva"));
        const QString first = module.saveScreenshotToClientFolder(QStringLiteral("QiVO_Glimora"));
        const QString second = module.saveScreenshotToClientFolder(QStringLiteral("QiVO_Glimora"));
        const QString folder = ClientFolders::clientFolderPath(QStringLiteral("Muster"), QStringLiteral("Eva"));
        QCOMPARE(first, QDir(folder).absoluteFilePath(QStringLiteral("2026_03_04___09-08-07___QiVO_Glimora.png")));
        QCOMPARE(second, QDir(folder).absoluteFilePath(QStringLiteral("2026_03_04___09-08-07___QiVO_Glimora_1.png")));
        QCOMPARE(QImage(first).size(), QSize(60, 40));
        // An empty suffix is refused even though a valid client is set; the empty return value
        // means that no picture was saved.
        QVERIFY(module.saveScreenshotToClientFolder(QString()).isEmpty());
    }

    void clientPictureRefused_data()
    {
        QTest::addColumn<QString>("nachname");
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<QString>("suffix");
        // The rows attack the path from each of its parts: the last name, the first name and the
        // suffix. Blank names are refused as well, so a picture cannot end up in a folder that
        // belongs to no client.
        QTest::newRow("last name leaves the clients folder") << "../x" << "" << "QiVO_Glimora";
        QTest::newRow("first name leaves it") << "Muster" << "/../../y" << "QiVO_Glimora";
        QTest::newRow("blank names") << "  " << " " << "QiVO_Glimora";
        QTest::newRow("suffix with a separator") << "Muster" << "Eva" << "../../z";
    }

    void clientPictureRefused()
    {
        QFETCH(QString, nachname);
        QFETCH(QString, vorname);
        QFETCH(QString, suffix);
        // Clears away the pictures other tests left in the client folders, which the search at the
        // end would otherwise find. A folder that does not exist counts as removed, so the call
        // also succeeds when this test runs alone.
        QVERIFY(QDir(ClientFolders::clientsRoot()).removeRecursively());
        BildanalyseModul module(0, nullptr);
        module.templateData() = namedTemplate(QStringLiteral("Bild"), 0);
        module.rebuildEditorScene();
        module.setCurrentClient(nachname, vorname);
        // Two levels up from the clients folder: its parent is the data folder, and "/.." leads on
        // to the documents folder. The search starts this high because a name such as "../x" would
        // put a picture beside the clients folder, not in it.
        const QDir documents(QFileInfo(ClientFolders::clientsRoot()).absolutePath() + QStringLiteral("/.."));
        QVERIFY(module.saveScreenshotToClientFolder(suffix).isEmpty());
        // Nothing anywhere below the documents folder holds a picture.
        QDirIterator it(documents.absolutePath(), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
        // next() is called only after hasNext() has said yes. When a picture is found, its path
        // becomes the failure message and shows where it went.
        QVERIFY2(!it.hasNext(), qPrintable(it.hasNext() ? it.next() : QString()));
    }

    // The healing-course folder: "_ohne_Klient" without a client, the client's own folder
    // otherwise; names that would lead out of the clients folder give none and make nothing.
    void timelineFolderFollowsTheClient_data()
    {
        QTest::addColumn<QString>("nachname");
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<QString>("expected");  // below the data folder; empty: no folder
        QTest::newRow("no client") << "" << "" << "Bildanalyse_Verlaeufe/_ohne_Klient";
        QTest::newRow("client") << "Muster" << "Eva" << "Clients/Muster_Eva/Bildanalyse_Verlaeufe";
        QTest::newRow("last name leaves the clients folder") << "../../x" << "" << "";
        QTest::newRow("first name leaves it") << "Muster" << "/../../y" << "";
    }

    void timelineFolderFollowsTheClient()
    {
        QFETCH(QString, nachname);
        QFETCH(QString, vorname);
        QFETCH(QString, expected);
        // Starts from a fresh home, since the checks at the end list everything in the documents
        // folder and would trip over what earlier tests made there.
        TestHome::reset();
        BildanalyseModul module(0, nullptr);
        module.setCurrentClient(nachname, vorname);
        const QString folder = module.timelineFolderPath();
        if (expected.isEmpty()) {
            QCOMPARE(folder, QString());
        } else {
            // Canonical paths are free of links and "..", so two spellings of the same folder
            // compare equal. For a folder that does not exist the result is empty, and two missing
            // folders would be equal too; the isDir() check after it closes that gap.
            QCOMPARE(QDir(folder).canonicalPath(), QDir(TestHome::dataFolder() + "/" + expected).canonicalPath());
            QVERIFY(QFileInfo(folder).isDir());
        }
        // Nothing was made beside the data folder.
        const QStringList documents = QDir(TestHome::documents()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        // Both states are accepted: an empty documents folder, when no folder was made, or one
        // holding just the data folder. A name that climbed two levels from the clients folder
        // would add a further entry here.
        QVERIFY2(documents.isEmpty() || documents == QStringList{"Qivo"}, qPrintable(documents.join(", ")));
        QVERIFY(!QFileInfo::exists(TestHome::root() + "/x"));
    }

    void templatePreviewTakesAPlainKey()
    {
        BildanalyseModul module(0, nullptr);
        module.templateData() = namedTemplate(QStringLiteral("Bild"), 0);
        module.rebuildEditorScene();
        // What comes back is the bare file name, not a full path: "abc" gives "abc_preview.png".
        // Keys with a separator, the two dots and the empty key give an empty string instead.
        QCOMPARE(module.saveTemplatePreview(QStringLiteral("abc")), QStringLiteral("abc_preview.png"));
        for (const QString &key : {QStringLiteral("../abc"), QStringLiteral("a/b"), QStringLiteral(".."), QString()})
            QVERIFY2(module.saveTemplatePreview(key).isEmpty(), qPrintable(key));
    }
};

// The test class is declared in this source file and uses Q_OBJECT, so the code moc generates for
// it is included right after this line; without it the class lacks its meta-object and the program
// does not link.
QIVO_TEST_MAIN(TestTemplateProjects)
#include "tst_templateprojects.moc"
