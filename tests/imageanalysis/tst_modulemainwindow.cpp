// The module in the main window's image-analysis page, and the application's typography path
// reaching it.
#include "MainWindowFixture.h"
#include "TestMain.h"

#include "app/AppTheme.h"
#include "app/core/AppIdentity.h"
#include "app/core/AppTypography.h"
#include "imageanalysis/BildanalyseModul.h"
#include "mainwindow/Camera.h"
#include "ui_BildanalyseModul.h"
#include "ui_Camera.h"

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
        QVERIFY(ui->tabEditor->isVisible());
        QVERIFY(ui->tabAnalyseProjektion->isVisible());
        QVERIFY(ui->graphicsView_analyse->isVisible());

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
