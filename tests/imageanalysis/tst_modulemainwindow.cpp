// The module in the main window's image-analysis page, and the application's typography path
// reaching it.
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/AppTheme.h"
#include "app/core/AppIdentity.h"
#include "app/core/AppTypography.h"
#include "imageanalysis/BildanalyseModul.h"
#include "mainwindow/Camera.h"
#include "ui_BildanalyseModul.h"
#include "ui_Camera.h"

#include <QMenu>
#include <QToolButton>

class TestModuleMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerApplicationIdentity(); }
    void cleanup() { applyAppTypography(qApp, 1.0); }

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
