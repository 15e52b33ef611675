// The module in the main window's image-analysis page, and the application's typography path
// reaching it.
#include "DialogAnswerer.h"
#include "FixedClock.h"
#include "LegibilityCheck.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"
#include "WindowTour.h"

#include "app/AppTheme.h"
#include "app/core/AppIdentity.h"
#include "app/core/AppPaths.h"
#include "app/core/AppTypography.h"
#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/LegendItemGroup.h"
#include "imageanalysis/core/TemplateInstaller.h"
#include "mainwindow/Camera.h"
#include "imageanalysis/BildanalyseModulForm.h"
#include "mainwindow/CameraForm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <QScopeGuard>
#include <QSet>
#include <QSlider>
#include <QTextDocument>
#include <QToolButton>

namespace {

// What of a drawn text shows: a text item's box without the document's margin around it.
QRectF inkOf(const QGraphicsItem *item)
{
    QRectF box = item->boundingRect();
    if (const auto *text = dynamic_cast<const QGraphicsTextItem *>(item)) {
        const qreal margin = text->document()->documentMargin();
        box.adjust(margin, margin, -margin, -margin);
    }
    return item->mapRectToScene(box);
}

QString textOf(const QGraphicsItem *item)
{
    if (const auto *simple = dynamic_cast<const QGraphicsSimpleTextItem *>(item))
        return simple->text();
    if (const auto *text = dynamic_cast<const QGraphicsTextItem *>(item))
        return text->toPlainText();
    return {};
}

// Sets the font size as the practitioner does: Einstellungen → Schriftgröße.
void chooseFontScale(Camera *camera, int percent)
{
    DialogAnswerer dialogs;
    dialogs.answer([percent](QDialog *dialog) {
        dialog->findChild<QSlider *>()->setValue(percent);
        QVERIFY(DialogAnswerer::clickButtonIn(dialog, QStringLiteral("OK")));
    });
    camera->form()->actionFontScale->trigger();
    settleWindow(camera);
}

// What the legibility rules find in the main window at the module's own widgets, and the
// module's buttons a screen reader cannot name.
QStringList moduleFailures(const QString &state, Camera *camera, BildanalyseModul *module)
{
    settleWindow(camera);
    // QIVO_FIT_PICTURES=<folder> keeps a picture of each state looked at.
    if (const QString folder = qEnvironmentVariable("QIVO_FIT_PICTURES"); !folder.isEmpty()) {
        QDir().mkpath(folder);
        camera->grab().save(QDir(folder).filePath(QStringLiteral("%1-%2.png")
                                                      .arg(QString::fromUtf8(QTest::currentDataTag()), state)));
    }
    QSet<QString> names;
    for (const QWidget *widget : module->findChildren<QWidget *>())
        if (!widget->objectName().isEmpty())
            names.insert(widget->objectName());
    QStringList found;
    for (const LegibilityCheck::Failure &failure :
         LegibilityCheck::check(state, camera) + LegibilityCheck::checkNames(state, camera))
        if (names.contains(failure.objectName))
            found << failure.toString();
    return found;
}

// The main window at the window size given and the largest type, with the woman template
// open in the image analysis; none when the window is not shown. The type is stored before the
// window is built (`typeFromTheStart`) or chosen once it is shown.
std::unique_ptr<Camera> womanTemplateAtTheLargestType(QSize size, bool typeFromTheStart = false)
{
    skipFirstDataSet();
    installBuiltinTemplates();
    if (typeFromTheStart) {
        writeFontScale(appSettingsFilePath(), 1.5);
        applyAppTypography(qApp, 1.5);
    }
    auto camera = constructMainWindow();
    camera->show();
    camera->setWindowState(Qt::WindowNoState);
    camera->setGeometry(QRect(QPoint(0, 0), size));
    if (!QTest::qWaitForWindowExposed(camera.get()))
        return {};
    if (!typeFromTheStart)
        chooseFontScale(camera.get(), 150);
    camera->form()->toolButton_Analyse->click();
    camera->form()->pushButton_pixelAnalyse->click();
    ScriptedPrompts prompts;
    prompts.setLenient(true);
    prompts.expectFile(QDir(radionikbilderFolder()).filePath(QStringLiteral("Mensch_Frau_Innere_Organe_01.glimora")),
                       QStringLiteral("Glimora-Vorlage"));
    camera->bildanalyseModulWidget()->form()->pushButton_projectOpen->click();
    return camera;
}

} // namespace

class TestModuleMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerApplicationIdentity(); }
    void cleanup() { applyAppTypography(qApp, 1.0); }

    // The evaluation of the built-in woman template, its values drawn as after a capture, at the
    // main window's own size, on a laptop screen and at the full screen: no text drawn over
    // another, the labels high enough to read in the view, the legend and the logo apart, and
    // the whole picture in view with its legend and title.
    void evaluationOfTheWomanTemplateIsLegible_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("Vorgabegröße") << QSize();
        QTest::newRow("1366x768") << QSize(1366, 740);
        QTest::newRow("1920x1080") << QSize(1920, 1050);
    }

    void evaluationOfTheWomanTemplateIsLegible()
    {
        QFETCH(QSize, size);
        skipFirstDataSet();
        installBuiltinTemplates();
        const auto camera = constructMainWindow();
        camera->show();
        camera->setWindowState(Qt::WindowNoState);
        camera->setGeometry(QRect(QPoint(0, 0), size.isEmpty() ? camera->size() : size));
        QVERIFY(QTest::qWaitForWindowExposed(camera.get()));
        camera->form()->toolButton_Analyse->click();
        camera->form()->pushButton_pixelAnalyse->click();
        BildanalyseModul *module = camera->bildanalyseModulWidget();
        Ui::BildanalyseModul *ui = module->form();
        {
            ScriptedPrompts prompts;
            prompts.setLenient(true);
            prompts.expectFile(QDir(radionikbilderFolder()).filePath(QStringLiteral("Mensch_Frau_Innere_Organe_01.glimora")),
                               QStringLiteral("Glimora-Vorlage"));
            ui->pushButton_projectOpen->click();
        }
        ui->pushButton_viewAnalyse->click();
        QCOMPARE(module->regionCount(), 19);
        QList<int> values;
        for (int i = 0; i < module->regionCount(); ++i)
            values << (740 + i * 613) % 1001;
        module->setAnalysisValuesFromCamera(values);
        // The whole picture is in view, its legend and title with it, once the view has its size
        // and has fitted the picture again (the fit follows a change of size on the next turn of
        // the event loop: until then the picture is whole but not yet as large as it can be).
        QGraphicsView *view = ui->graphicsView_analyse;
        const auto wholeInView = [view, module] {
            const QRect shown = view->mapFromScene(module->analyseGraphicsScene()->itemsBoundingRect()).boundingRect();
            return view->viewport()->rect().adjusted(-2, -2, 2, 2).contains(shown);
        };
        const auto fitted = [view] {
            const QRect picture = view->mapFromScene(view->sceneRect()).boundingRect();
            const QRect room = view->viewport()->rect();
            return picture.width() >= room.width() - 6 || picture.height() >= room.height() - 6;
        };
        QTRY_VERIFY(wholeInView() && fitted());
        QVERIFY(module->analyseLegendGroup());

        QList<const QGraphicsItem *> texts;
        QList<const QGraphicsItem *> freeElements;
        int valueTexts = 0;
        for (const QGraphicsItem *item : module->analyseGraphicsScene()->items()) {
            if (!item->isVisible() || item->parentItem() == module->analyseLegendGroup())
                continue;
            if (item->zValue() >= 30 && !item->parentItem())
                freeElements << item;
            if (textOf(item).trimmed().isEmpty())
                continue;
            texts << item;
            valueTexts += item->zValue() == 15 && dynamic_cast<const QGraphicsTextItem *>(item) ? 1 : 0;
        }
        QCOMPARE(valueTexts, 19);
        for (int i = 0; i < texts.size(); ++i)
            for (int j = i + 1; j < texts.size(); ++j)
                QVERIFY2(!inkOf(texts.at(i)).intersects(inkOf(texts.at(j))),
                         qPrintable(QStringLiteral("\"%1\" over \"%2\"").arg(textOf(texts.at(i)), textOf(texts.at(j)))));

        // Readable in the view: every label at least as high as the legibility rule asks.
        const double zoom = ui->graphicsView_analyse->transform().m11();
        for (const QGraphicsItem *text : texts) {
            if (dynamic_cast<const QGraphicsSimpleTextItem *>(text))
                QVERIFY2(text->boundingRect().height() * zoom >= LegibilityCheck::kMinimumSceneTextHeight,
                         qPrintable(QStringLiteral("\"%1\" %2 px high at %3 %").arg(textOf(text))
                                        .arg(text->boundingRect().height() * zoom, 0, 'f', 1).arg(zoom * 100, 0, 'f', 0)));
        }
        // The legend and the free elements (title, logo, brand) keep apart.
        const QRectF legend = module->analyseLegendGroup()->sceneBoundingRect();
        QCOMPARE(freeElements.size(), 3);
        for (const QGraphicsItem *element : freeElements)
            QVERIFY2(!legend.intersects(element->mapRectToScene(element->boundingRect() | element->childrenBoundingRect())),
                     qPrintable(QStringLiteral("the legend over \"%1\"").arg(textOf(element))));

    }

    // A harmonization running on the evaluation of the woman template at the largest type, at the
    // main window's own size on a laptop screen, where the picture has no free place for the
    // run's displays: the labels stay high enough to read in the view, and the stop button lies
    // over nothing drawn.
    void runningHarmonizationAtTheLargestTypeIsLegible_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768 Vorgabegröße") << QSize(1134, 736);
        QTest::newRow("1366x768 maximiert") << QSize(1366, 740);
    }

    void runningHarmonizationAtTheLargestTypeIsLegible()
    {
        QFETCH(QSize, size);
        const auto camera = womanTemplateAtTheLargestType(size);
        QVERIFY(camera);
        const auto sizeBack = qScopeGuard([] { writeFontScale(appSettingsFilePath(), 1.0); });
        BildanalyseModul *module = camera->bildanalyseModulWidget();
        Ui::BildanalyseModul *ui = module->form();
        ui->pushButton_viewAnalyse->click();
        QList<int> values;
        for (int i = 0; i < module->regionCount(); ++i)
            values << (740 + i * 613) % 1001;
        module->setAnalysisValuesFromCamera(values);
        delete module->completionNotice();
        module->harmonizeTargetDialogOverride = [] {
            HarmonizeDialogResult result;
            result.accepted = true;
            result.durationSeconds = 120;
            return result;
        };
        FixedClock clock(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        ui->pushButton_harmonize->click();
        QVERIFY(module->runningHarmonizeEffect());
        const auto stop = qScopeGuard([module] { module->onStopHarmonize(); });
        // The stop button counts the time left down.
        clock.advanceSecs(2);
        module->onHarmonizeCountdownTick();
        QVERIFY(module->stopButton()->text().endsWith(QStringLiteral("01:58")));
        // Seen between two flashes of a region.
        module->regionFlashTicker()->stop();
        QTRY_VERIFY_WITH_TIMEOUT(module->regionFlashSceneItems().isEmpty(), 120000);
        settleWindow(camera.get());
        if (const QString folder = qEnvironmentVariable("QIVO_FIT_PICTURES"); !folder.isEmpty()) {
            QDir().mkpath(folder);
            camera->grab().save(QDir(folder).filePath(
                QStringLiteral("%1-Harmonisierung läuft.png").arg(QString::fromUtf8(QTest::currentDataTag()))));
        }
        QStringList failures;
        for (const LegibilityCheck::Failure &failure : LegibilityCheck::check(QStringLiteral("Harmonisierung läuft"), camera.get()))
            if ((failure.rule == QLatin1String("zu klein") && failure.objectName == QLatin1String("graphicsView_analyse"))
                || failure.text.contains(QStringLiteral("Harmonisierung beenden")))
                failures << failure.toString();
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // At the largest type on a laptop screen the module keeps every action within reach: the
    // buttons of its top bar and of the tool rows of both views show their whole texts (or give
    // way to their pictures, named), none lies over another, and the inspector's choices and
    // the evaluation's panel read whole, with a template open, a region chosen and values drawn.
    void largestTypeOnALaptopScreen_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1134x803") << QSize(1134, 803);
        QTest::newRow("1366x768") << QSize(1366, 740);
    }

    void largestTypeOnALaptopScreen()
    {
        QFETCH(QSize, size);
        const auto camera = womanTemplateAtTheLargestType(size);
        QVERIFY(camera);
        const auto sizeBack = qScopeGuard([] { writeFontScale(appSettingsFilePath(), 1.0); });
        BildanalyseModul *module = camera->bildanalyseModulWidget();
        Ui::BildanalyseModul *ui = module->form();
        QCOMPARE(module->regionCount(), 19);
        QStringList failures;
        ui->pushButton_viewEdit->click();
        failures << moduleFailures(QStringLiteral("Editor"), camera.get(), module);
        module->showInspectorForRegion(2);
        ui->groupBox_inspectorBeschriftung->setChecked(true);
        ui->groupBox_inspectorRegionen->setChecked(true);
        failures << moduleFailures(QStringLiteral("Editor, Region gewählt"), camera.get(), module);
        // The inspector widened for the region: the label's position reads whole, and the
        // template fitted into the view before stays fitted in the narrower view.
        QLineEdit *position = ui->lineEdit_inspectorLabelPos;
        QStyleOptionFrame option;
        option.initFrom(position);
        option.rect = position->rect();
        option.lineWidth = position->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, position);
        const QRect room = position->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, position)
                               .marginsRemoved(position->textMargins());
        if (position->fontMetrics().horizontalAdvance(position->text()) > room.width() - 4)
            failures << QStringLiteral("lineEdit_inspectorLabelPos „%1“ nicht ganz zu lesen").arg(position->text());
        if (ui->graphicsView_editor->horizontalScrollBar()->isVisible()
            || ui->graphicsView_editor->verticalScrollBar()->isVisible())
            failures << QStringLiteral("graphicsView_editor: die Vorlage ist nicht mehr eingepasst");

        ui->pushButton_viewAnalyse->click();
        QList<int> values;
        for (int i = 0; i < module->regionCount(); ++i)
            values << (740 + i * 613) % 1001;
        module->setAnalysisValuesFromCamera(values);
        delete module->completionNotice();
        failures << moduleFailures(QStringLiteral("Auswertung"), camera.get(), module);
        failures.removeDuplicates();
        for (const QString &failure : std::as_const(failures))
            qInfo("%s", qPrintable(failure));
        QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 failures, listed above").arg(failures.size())));
    }

    // A free text chosen in the template editor at the largest type, in the main window at its
    // own size: the inspector gives the rows of the free text's panel their width, the colour
    // buttons read whole. The type is in force from the start, as the stored setting makes it,
    // or chosen once the window shows.
    void freeTextPanelAtTheLargestType_data()
    {
        QTest::addColumn<bool>("fromTheStart");
        QTest::newRow("beim Start") << true;
        QTest::newRow("danach gewählt") << false;
    }

    void freeTextPanelAtTheLargestType()
    {
        QFETCH(bool, fromTheStart);
        const auto sizeBack = qScopeGuard([] { writeFontScale(appSettingsFilePath(), 1.0); });
        const auto camera = womanTemplateAtTheLargestType(QSize(1134, 803), fromTheStart);
        QVERIFY(camera);
        BildanalyseModul *module = camera->bildanalyseModulWidget();
        Ui::BildanalyseModul *ui = module->form();
        ui->pushButton_viewEdit->click();
        settleWindow(camera.get());
        const QRectF area = module->editorGraphicsScene()->sceneRect();
        module->addFreeText(area.topLeft() + QPointF(area.width() * 0.03, area.height() * 0.85));
        if (QGraphicsItem *editing = module->editorGraphicsScene()->focusItem())
            editing->clearFocus();
        QVERIFY(ui->frame_freeTextInspector->isVisible());
        QStringList failures = moduleFailures(QStringLiteral("Freitext"), camera.get(), module);
        for (QPushButton *button : {ui->pushButton_freeTextLabelColor, ui->pushButton_freeTextBackgroundColor})
            if (button->width() < button->minimumSizeHint().width())
                failures << QStringLiteral("%1 %2 px breit, braucht %3")
                                .arg(button->objectName())
                                .arg(button->width())
                                .arg(button->minimumSizeHint().width());
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // What writes cut off by a kill left in the module's folders is gone once the program has
    // started: the temporary twins of its files and the temporary files of recordings. The
    // practitioner's files, and anything outside those folders, stay.
    void leftoversOfKilledWritesGoAtStart()
    {
        TestHome::reset();
        skipFirstDataSet();
        const QString data = AppPaths::dataFolder();
        const QStringList leftovers{
            AppPaths::folder(AppPaths::Folder::ColourSystems) + QStringLiteral("/Mein System.json.Xy12Ab"),
            AppPaths::folder(AppPaths::Folder::ColourSystems) + QStringLiteral("/.Mein System.json.0123456789ab.tmp"),
            AppPaths::folder(AppPaths::Folder::ImageAnalysisPresets) + QStringLiteral("/Default.json.k9ZZ0q"),
            data + QStringLiteral("/Glimora/Vorlage.glimora.Q1w2E3"),
            data + QStringLiteral("/Glimora/Glimora_Harmonisierungen/20260301_preview.png.A1b2C3"),
            data + QStringLiteral("/Screenshots/Harmonisierung_Vor_20260301_100000.png.Zz9Yy8"),
            AppPaths::folder(AppPaths::Folder::Videos) + QStringLiteral("/.harmonize_20260301_100000.mp4.0123456789ab.tmp"),
        };
        const QStringList kept{
            AppPaths::folder(AppPaths::Folder::ColourSystems) + QStringLiteral("/Mein System.json"),
            AppPaths::folder(AppPaths::Folder::ColourSystems) + QStringLiteral("/Alt.json.backup"),
            data + QStringLiteral("/Glimora/Notiz.txt.Q1w2E3"),
            AppPaths::folder(AppPaths::Folder::Clients) + QStringLiteral("/Muster_Max/Bild.png.Q1w2E3"),
            AppPaths::folder(AppPaths::Folder::Videos) + QStringLiteral("/harmonize_20260301_100000.mp4"),
        };
        for (const QString &path : leftovers + kept) {
            QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
            QFile file(path);
            QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
            file.write("x");
        }
        const auto camera = constructMainWindow();
        QVERIFY(camera->bildanalyseModulWidget());
        for (const QString &path : leftovers)
            QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
        for (const QString &path : kept)
            QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    }

    void imageAnalysisPageShowsTheModule()
    {
        skipFirstDataSet();
        const auto camera = constructMainWindow();
        Ui_Camera *form = camera->form();
        BildanalyseModul *module = camera->bildanalyseModulWidget();
        QVERIFY(module);
        QCOMPARE(module->parentWidget(), form->widget_container_bildanalyseProjektion);

        camera->show();
        QVERIFY(QTest::qWaitForWindowExposed(camera.get()));
        form->toolButton_Analyse->click();
        form->pushButton_pixelAnalyse->click();
        QCOMPARE(form->tabWidget_analyseBereich->currentWidget(), form->tab_bildanalyseProjektion);
        QVERIFY(module->isVisible());
        Ui::BildanalyseModul *ui = module->form();
        QVERIFY(ui->frame_viewSwitcher->isVisible());
        // The main window opens the module in its template editor.
        QCOMPARE(module->activeView(), 0);
        QVERIFY(ui->tabEditor->isVisible());
        QVERIFY(!ui->tabAnalyseProjektion->isVisible());
        QVERIFY(ui->graphicsView_editor->isVisible());

        // Nothing to print from the editor view.
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Es ist kein Bildanalyse-Ergebnis zum Drucken vorhanden. Bitte zuerst "
                                                 "eine Glimora-Vorlage laden und auswerten."));
            const qsizetype printed = camera->printListEntries().size();
            camera->addBildanalyseToDruck();
            QCOMPARE(camera->printListEntries().size(), printed);
            QCOMPARE(prompts.shown().value(0).title, QStringLiteral("Druckbereich"));
        }

        ui->pushButton_viewAnalyse->click();
        QCOMPARE(module->activeView(), 1);
        QVERIFY(!ui->tabEditor->isVisible());
        QVERIFY(ui->tabAnalyseProjektion->isVisible());
        QVERIFY(ui->graphicsView_analyse->isVisible());
        QCOMPARE(ui->frame_viewSwitcher->property("viewMode").toString(), QStringLiteral("analyse"));

        // The toolbar menus.
        const auto menuTexts = [](QToolButton *button) {
            QStringList texts;
            if (button && button->menu()) {
                for (QAction *action : button->menu()->actions())
                    texts << action->text() + QLatin1Char('|') + action->toolTip();
            }
            return texts;
        };
        QCOMPARE(menuTexts(ui->toolButton_projectImport),
                 (QStringList{QStringLiteral("Hintergrundbild aus Datei auswählen… (PNG, JPG, BMP)|Hintergrundbild der "
                                             "aktuellen Vorlage hinzufügen oder ersetzen. Regionen und Beschriftungen "
                                             "bleiben erhalten."),
                              QStringLiteral("Hintergrundbild mit Kamera aufnehmen…|Hintergrundbild per Kamera "
                                             "aufnehmen. Regionen und Beschriftungen bleiben erhalten."),
                              QStringLiteral("Hintergrundbild vom aktuellen Klienten übernehmen|Profilbild des in QiVO "
                                             "gewählten Klienten als Hintergrund übernehmen. Regionen und "
                                             "Beschriftungen bleiben erhalten.")}));
        QCOMPARE(menuTexts(ui->toolButton_projectSave),
                 (QStringList{QStringLiteral("Vorlage speichern|Aktuelle Glimora-Vorlage speichern."),
                              QStringLiteral("Vorlage speichern unter…|Aktuelle Glimora-Vorlage unter einem neuen "
                                             "Dateinamen speichern.")}));
        QCOMPARE(menuTexts(ui->toolButton_bildanalyseMore),
                 (QStringList{QStringLiteral("Dateitypen erklärt|Erklärt den Unterschied zwischen Glimora-Vorlage "
                                             "(.glimora) und Auswertungs-Export (PNG/JPG)."),
                              QStringLiteral("Harmonisierungen…|Öffnet die Tabelle der gespeicherten Sofort- und "
                                             "Staffel-Harmonisierungen."),
                              QStringLiteral("Einstellungen…|Glimora-Einstellungen: automatische Ablage in den "
                                             "Klientenordner.")}));
        QCOMPARE(ui->toolButton_bildanalyseMore->toolTip(), QStringLiteral("Weitere Aktionen"));
        QCOMPARE(ui->toolButton_projectSave->popupMode(), QToolButton::InstantPopup);


        // The application's typography path reaches the module.
        applyAppTypography(qApp, 1.25);
        QCOMPARE(module->font().pointSizeF(), 12.5);
        QCOMPARE(ui->label_legendTitle->styleSheet(), QStringLiteral("color: #24292f; font-size: 12.5pt;"));
        QCOMPARE(ui->label_dbLayerResults->styleSheet(), QStringLiteral("color: #57606a; font-size: 12.5pt;"));
        const QString switcher = ui->frame_viewSwitcher->styleSheet();
        QCOMPARE(switcher.count(QStringLiteral("font-size")), 1);
        QVERIFY(switcher.contains(QStringLiteral("font-size: 12.5pt !important")));

        // The modules alone, at the stored scale.
        writeFontScale(appSettingsFilePath(), 0.75);
        applyModuleTypographyToAll(0);
        QCOMPARE(ui->label_legendTitle->styleSheet(), QStringLiteral("color: #24292f; font-size: 7.5pt;"));
    }
};

QIVO_TEST_MAIN(TestModuleMainWindow)
#include "tst_modulemainwindow.moc"
