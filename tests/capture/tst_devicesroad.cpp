// External devices and the image-template settings as the practitioner reaches them from the
// main window: the welcome page's "In & Out" shows the device register, a device saved there
// becomes a target of a sending, and the Settings menu opens the template settings.
#include "../sending/SendenFixture.h"
#include "DialogAnswerer.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "capture/ExternDevices.h"
#include "capture/ExternDevicesVorschau.h"
#include "capture/SingleDevice.h"
#include "imageanalysis/GlimoraSettingsDialog.h"
#include "mainwindow/Camera.h"
#include "sending/Senden.h"
#include "mainwindow/CameraForm.h"
#include "ui_ExternDevices.h"
#include "ui_ExternDevicesVorschau.h"
#include "ui_Senden.h"
#include "widgets/ClickableLabel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

using namespace SendenFixture;

// Drives the main window by its own buttons and menu actions and checks what arrives at the far
// end. The first test carries one device along a single chain: it is saved in the register, ticked
// in the chooser and read back from the sending's target table, so each step needs the one before.
// The second opens the settings dialog from its action and reads the stored choices back. Prompts,
// menus and dialogs are answered by helpers that are set up before the click that raises them.
class TestDevicesRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestHome::reset(); }

    void aDeviceFromTheRegisterBecomesATarget()
    {
        skipFirstDataSet();
        const auto camera = constructMainWindow();
        camera->show();
        QVERIFY(QTest::qWaitForWindowExposed(camera.get()));
        Ui_Camera *main = camera->form();

        // Starts from the welcome page, so that page_07_Werkzeuge afterwards can only come from
        // the button.
        main->stackedWidget_main->setCurrentWidget(main->page_03_welcome);
        main->toolButton_gotoInOut->click();
        QCOMPARE(main->stackedWidget_main->currentWidget(), main->page_07_Werkzeuge);
        QCOMPARE(main->tabWidget_Werkzeuge->currentWidget(), main->tab_6);
        ExternDevices *devices = camera->externDevicesWidget();
        QCOMPARE(devices->parentWidget(), main->widget_container_inOut);
        QVERIFY(devices->isVisible());

        devices->form()->pushButton->click();
        // at(0) needs an existing row, so the click before it must already have added one.
        SingleDevice *row = devices->rows().at(0);
        QVERIFY(row->isVisible());
        QImage picture(400, 400, QImage::Format_RGB32);
        picture.fill(QColor(200, 90, 20));
        const QString path = TestHome::root() + QStringLiteral("/pyramide.png");
        // The file has to be on disk before the scripted file prompt hands its path to the row.
        QVERIFY(picture.save(path));
        {
            ScriptedPrompts prompts;
            prompts.expectFile(path);
            row->on_loadPicActionTriggered(row->pictureLabel);
            row->nameField->setText(QStringLiteral("Pyramide"));
            row->rateButton->setText(QStringLiteral("123456789"));
            // Queued just before the save, after the file prompt has been used; the scope ends the
            // script before the menu is opened.
            prompts.expectMessage(QStringLiteral("Einstellungen gespeichert."));
            devices->form()->pushButton_save->click();
        }

        main->toolButton_Projektion->click();
        Ui_Senden *form = camera->sendenWidget()->form();
        {
            MenuAnswerer menu(QStringLiteral("Ger\u00e4t hinzuf\u00fcgen"));
            form->toolButton_addTargetSenden->click();
            QVERIFY(menu.answered());
        }
        ExternDevicesVorschau *chooser = topLevel<ExternDevicesVorschau>();
        QVERIFY(chooser);
        QCOMPARE(chooser->windowTitle(), QStringLiteral("Externe Ger\u00e4te"));
        QTableWidget *listed = chooser->form()->tableWidget_vorschau;
        QCOMPARE(listed->rowCount(), 1);
        listed->cellWidget(0, 0)->findChild<QCheckBox *>()->setChecked(true);
        // The chooser goes away through the event loop some time after the click. The guarded
        // pointer turns null then, while the raw one must not be used any more.
        QPointer<ExternDevicesVorschau> guard(chooser);
        chooser->form()->pushButton_okay->click();
        QTRY_VERIFY(guard.isNull());
        QTableWidget *target = form->tableWidget_target;
        QCOMPARE(target->rowCount(), 1);
        // The name is followed by four line breaks and nothing else; the 123456789 set on
        // rateButton does not appear in the cell.
        QCOMPARE(textCell(target, 0)->toPlainText(), QStringLiteral("Pyramide\n\n\n\n"));
        QVERIFY(!target->cellWidget(0, 1)->findChild<ClickableLabel *>()->picture().isNull());
    }

    void settingsMenuOpensTheTemplateSettings()
    {
        skipFirstDataSet();
        const auto camera = constructMainWindow();
        DialogAnswerer answerer;
        Camera *window = camera.get();
        // The handler runs while trigger() is still busy with the dialog. A failing QVERIFY in it
        // leaves only the lambda, so the checks after the trigger run all the same.
        answerer.answer([window](QDialog *dialog) {
            auto *settings = qobject_cast<GlimoraSettingsDialog *>(dialog);
            QVERIFY(settings);
            QCOMPARE(dialog->parentWidget(), window);
            settings->analysisScreenshotBox()->setChecked(true);
            settings->harmonizeBeforeAfterBox()->setChecked(true);
            QVERIFY(DialogAnswerer::clickButtonIn(dialog, QStringLiteral("OK")));
        });
        camera->form()->actionGlimora_Settings->trigger();
        // Nothing pending shows that a dialog really came up and used the handler.
        QCOMPARE(answerer.pending(), 0);
        // Read through the static functions, without the dialog, so the ticks must have outlived
        // it.
        QVERIFY(GlimoraSettingsDialog::autoSaveAnalysisScreenshotToClientFolder());
        QVERIFY(GlimoraSettingsDialog::autoSaveHarmonizeBeforeAfterToClientFolder());
    }
};

QIVO_TEST_MAIN(TestDevicesRoad)
#include "tst_devicesroad.moc"
