// The analysis workflow: which tabs each analysis form enables with and without a client, the
// default steps, the guard on tab changes, the form entries and the results range's maximum.
#include "../databases/ProFixture.h"
#include "DialogAnswerer.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "analysis/TestWiederholung.h"
#include "analysis/core/AnalysisWorkflow.h"
#include "app/core/AppPaths.h"
#include "app/core/GlobalValues.h"
#include "app/core/ThemeStyleSheets.h"
#include "mainwindow/Camera.h"
#include "mainwindow/CameraForm.h"
#include "widgets/RangeSlider.h"

#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTreeWidget>

// QTest::addColumn and QFETCH handle column types through Qt's meta-type system; these
// declarations make the two enumerations known to it.
Q_DECLARE_METATYPE(AnalysisForm)
Q_DECLARE_METATYPE(AnalysisStep)

namespace {

// A client with a number and both names, the counterpart of the default KlientStruct() that stands
// for "no client" below.
KlientStruct erika()
{
    KlientStruct client;
    client.nummer = 1;
    client.vorname = QStringLiteral("Erika");
    client.nachname = QStringLiteral("Muster");
    return client;
}

// The enabled analysis tabs by their numbers ("1" ... "5").
QString enabledTabs(Camera *camera)
{
    QTabWidget *tabs = camera->form()->tabWidget_analyseBereich;
    QString enabled;
    // Digits are tab indexes plus one, so "134" means that indexes 0, 2 and 3 are enabled and 1
    // and 4 are not. The result is in ascending order, which lets a row compare it as one string.
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->isTabEnabled(i))
            enabled += QString::number(i + 1);
    }
    return enabled;
}

// Identifies the tab by its page's object name, so an expectation names the page itself and not
// its position in the tab bar.
QString currentTab(Camera *camera)
{
    return camera->form()->tabWidget_analyseBereich->currentWidget()->objectName();
}

} // namespace

// Each test builds its own main window and drives it through its form's widgets or its public
// methods. The capture mode, the follow-up windows and the result list live in GlobalValues,
// outside the window, so the tests check them there as well as on the form.
class TestAnalysisWorkflow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and again before every data row, so each row
    // starts from a reset home.
    void init() { TestHome::reset(); }

    // The table of the workflow: enabled tabs and the step a form opens on.
    void formsAndTheirTabs_data()
    {
        // Every row below must stream its values in the order of these columns: form, client,
        // requested step, then the expected tabs, page name and step.
        QTest::addColumn<AnalysisForm>("form");
        QTest::addColumn<bool>("client");
        QTest::addColumn<AnalysisStep>("requested");
        QTest::addColumn<QString>("tabs");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<AnalysisStep>("step");
        // The requested step is open to this form, so it is taken as it stands.
        QTest::newRow("radionic with client") << AnalysisForm::Radionic << true << AnalysisStep::Databases << "1234"
                                              << "tab_Datenbanken" << AnalysisStep::Databases;
        // Without a client only tab 1 is enabled. The requested results tab is number 4, so the
        // request falls back to the form choice.
        QTest::newRow("radionic without client") << AnalysisForm::Radionic << false << AnalysisStep::Results << "1"
                                                 << "tab_NeueAnalyse" << AnalysisStep::FormChoice;
        // NoTab leaves the step to the form's default, which is the configuration for a radionic
        // analysis with a client.
        QTest::newRow("radionic, no tab") << AnalysisForm::Radionic << true << AnalysisStep::NoTab << "1234"
                                          << "tab_Konfiguration" << AnalysisStep::Configuration;
        // The resonance form has no databases tab: "134" lacks the 2. The request for it therefore
        // lands on the form's default step and not on the form choice.
        QTest::newRow("resonance with client") << AnalysisForm::Resonance << true << AnalysisStep::Databases << "134"
                                               << "tab_Konfiguration" << AnalysisStep::Configuration;
        QTest::newRow("resonance without client") << AnalysisForm::Resonance << false << AnalysisStep::Configuration
                                                  << "1" << "tab_NeueAnalyse" << AnalysisStep::FormChoice;
        // The follow-up form stays on tab 1 with or without a client, because its work happens in
        // a window of its own.
        QTest::newRow("follow-up with client") << AnalysisForm::FollowUp << true << AnalysisStep::Results << "1"
                                               << "tab_NeueAnalyse" << AnalysisStep::FormChoice;
        QTest::newRow("follow-up without client") << AnalysisForm::FollowUp << false << AnalysisStep::FormChoice << "1"
                                                  << "tab_NeueAnalyse" << AnalysisStep::FormChoice;
        // The picture form opens tabs 1 and 5 with or without a client; the form choice is one of
        // its allowed steps and is kept when requested.
        QTest::newRow("picture with client") << AnalysisForm::Picture << true << AnalysisStep::FormChoice << "15"
                                             << "tab_NeueAnalyse" << AnalysisStep::FormChoice;
        // The configuration is not a step of the picture form, so its default, the picture
        // analysis, is shown instead.
        QTest::newRow("picture without client") << AnalysisForm::Picture << false << AnalysisStep::Configuration << "15"
                                                << "tab_bildanalyseProjektion" << AnalysisStep::PictureAnalysis;
    }
    void formsAndTheirTabs()
    {
        QFETCH(AnalysisForm, form);
        QFETCH(bool, client);
        QFETCH(AnalysisStep, requested);
        QFETCH(QString, tabs);
        QFETCH(QString, shown);
        QFETCH(AnalysisStep, step);
        const auto camera = constructMainWindow();
        // The client has to be chosen before the policy is applied, since the policy derives the
        // enabled tabs from whether there is one.
        if (client)
            chooseClient(camera.get(), erika());
        camera->applyAnalysisUiPolicy(form, requested);
        QCOMPARE(enabledTabs(camera.get()), tabs);
        QCOMPARE(currentTab(camera.get()), shown);
        QCOMPARE(camera->currentStep(), step);
        // The form stays the requested one even in the rows where the step fell back to the form
        // choice.
        QCOMPARE(camera->activeForm(), form);
        // A step not open yet is greyed, its title readable on its tab.
        QCOMPARE(camera->form()->tabWidget_analyseBereich->tabBar()->styleSheet(),
                 QStringLiteral("QTabBar::tab:disabled { color: %1; }").arg(QLatin1String(kThemeGreyedText)));
    }

    void stepsAndTabIndexes()
    {
        const auto camera = constructMainWindow();
        QCOMPARE(camera->stepFromTabIndex(0), AnalysisStep::FormChoice);
        // -1 is the index Qt gives for "no current tab". It maps to NoTab and NoTab maps back to
        // -1, so the two conversions agree at this edge too.
        QCOMPARE(camera->stepFromTabIndex(-1), AnalysisStep::NoTab);
        QCOMPARE(camera->stepFromTabIndex(4), AnalysisStep::PictureAnalysis);
        QCOMPARE(camera->tabIndexForAnalysisStep(AnalysisStep::NoTab), -1);
        QCOMPARE(camera->tabIndexForAnalysisStep(AnalysisStep::Results), 3);
        // A step value without a tab also gives -1, never an index that some other page might
        // have.
        QCOMPARE(camera->tabIndexForAnalysisStep(AnalysisStep(9)), -1);
        // An index beyond the last tab counts as allowed, so there is nothing to put back for it.
        QVERIFY(camera->shouldAllowCurrentTabForActiveForm(17));

        // Values outside the enumerations allow nothing but the form choice.
        for (int step = 0; step <= 7; ++step) {
            // The form value 4 lies past the last form. Even with a client it is left with step 0,
            // the form choice, and is refused steps 1 to 7.
            const bool allowed = AnalysisWorkflow::isStepAllowedForForm(AnalysisForm(4), AnalysisStep(step), true);
            QCOMPARE(allowed, step == 0);
            // The same loop covers a known form with unknown steps: step + 6 runs from 6 to 13,
            // and each of these is refused.
            QCOMPARE(AnalysisWorkflow::isStepAllowedForForm(AnalysisForm::Radionic, AnalysisStep(step + 6), true), false);
        }
        // Normalizing follows the same rule: a step that an unknown form may not have becomes the
        // form choice.
        QCOMPARE(AnalysisWorkflow::normalizeStepForForm(AnalysisForm(4), AnalysisStep::Results, true),
                 AnalysisStep::FormChoice);
    }

    void aTabTheFormDoesNotAllowIsPutBack()
    {
        const auto camera = constructMainWindow();
        chooseClient(camera.get(), erika());
        camera->applyAnalysisUiPolicy(AnalysisForm::Resonance, AnalysisStep::Configuration);
        QTabWidget *tabs = camera->form()->tabWidget_analyseBereich;
        // Index 3 is the results tab, one of the three open to this form. The step is compared
        // right after the call, without running the event loop, so it has to follow the tab change
        // directly.
        tabs->setCurrentIndex(3);
        QCOMPARE(camera->currentStep(), AnalysisStep::Results);
        // The databases tab is disabled for the resonance form; should it become current
        // anyway, the policy puts the allowed tab back.
        tabs->setCurrentIndex(1);
        // The tab put back is the results tab that was current before, not the configuration that
        // would be the form's default.
        QCOMPARE(currentTab(camera.get()), QStringLiteral("tab_Auswertung"));
        QCOMPARE(camera->currentStep(), AnalysisStep::Results);

        // A policy whose tab is current already changes no tab.
        QSignalSpy changes(tabs, &QTabWidget::currentChanged);
        // The spy is created after the tab was put back, so it counts only what this call causes.
        // Form and step equal the present state, hence zero changes.
        camera->applyAnalysisUiPolicy(AnalysisForm::Resonance, AnalysisStep::Results);
        QCOMPARE(changes.count(), 0);
    }

    void losingTheClientDropsBackToTheFormChoice()
    {
        const auto camera = constructMainWindow();
        chooseClient(camera.get(), erika());
        // With a client the radionic button opens the databases tab, the first step after the form
        // choice.
        camera->form()->pushButton_radionischeAnalyse->click();
        QCOMPARE(currentTab(camera.get()), QStringLiteral("tab_Datenbanken"));
        QCOMPARE(camera->form()->stackedWidget_main->currentWidget(), camera->form()->page_00_analyse);
        QCOMPARE(GlobalValues::captureMode(), QStringLiteral("analyse"));

        // The client window reports an empty record: no client anymore.
        ScriptedPrompts prompts;
        prompts.setLenient(true);
        // The enabled tabs shrink from "1234" to "1". The databases tab shown until now is among
        // those closed, so the window has to move to tab 1 as well.
        camera->onKlientAktuellUpdated(KlientStruct());
        QCOMPARE(enabledTabs(camera.get()), QStringLiteral("1"));
        QCOMPARE(currentTab(camera.get()), QStringLiteral("tab_NeueAnalyse"));
    }

    void formEntries()
    {
        const auto camera = constructMainWindow();
        {
            ScriptedPrompts prompts;
            // Three messages are expected for four attempts below: the two direct calls and the
            // slot called by name each give one, while the click on the disabled button gives
            // none.
            prompts.expectMessage(QStringLiteral("Die radionische Analyse ist an einen Klienten gebunden."))
                .expectMessage(QStringLiteral("Die Resonanz-Analyse ist an einen Klienten gebunden."))
                .expectMessage(QStringLiteral("Bitte zuerst einen Klienten auswählen."));
            camera->radionikAnalyseAktivieren();
            camera->resonanzAnalyseAktivieren();
            camera->form()->toolButton_gotoRadionikAnalyse->click();  // disabled: no message
            // Calling the slot by name goes past the disabled button, so the slot's own client
            // check has to answer. This is the third message, titled "Info" and not "Klient
            // erforderlich".
            QMetaObject::invokeMethod(camera.get(), "on_toolButton_gotoRadionikAnalyse_clicked");
            QCOMPARE(prompts.shown().at(0).title, QStringLiteral("Klient erforderlich"));
            QCOMPARE(prompts.shown().at(2).title, QStringLiteral("Info"));
        }
        // Without a client the radionic entry is greyed, while the follow-up entry stays open.
        QVERIFY(!camera->form()->toolButton_gotoRadionikAnalyse->isEnabled());
        QVERIFY(camera->form()->toolButton_gotoFolgeAnalyse->isEnabled());

        // The picture form needs no client.
        camera->form()->toolButton_gotoRadionikBild->click();
        QCOMPARE(currentTab(camera.get()), QStringLiteral("tab_bildanalyseProjektion"));

        chooseClient(camera.get(), erika());
        QVERIFY(camera->form()->toolButton_gotoRadionikAnalyse->isEnabled());
        camera->form()->toolButton_gotoResonanzAnalyse->click();
        QCOMPARE(GlobalValues::captureMode(), QStringLiteral("resonanzAnalyse"));
        QCOMPARE(currentTab(camera.get()), QStringLiteral("tab_Konfiguration"));
        // The resonance form hides widget_8 and puts its own title on the capture button. Both
        // have to be undone when the form changes, which the radionic click further down checks.
        QVERIFY(camera->form()->widget_8->isHidden());
        // Translated in the Camera context, so the comparison holds in whatever language the
        // window is shown.
        QCOMPARE(camera->form()->takeImageButton->text(), Camera::tr("Resonance analysis"));
        QVERIFY(camera->form()->label_clientDataConfiguration->text().startsWith(QStringLiteral("\n\n<html>")));

        camera->form()->pushButton_radionischeAnalyse->click();
        QVERIFY(!camera->form()->widget_8->isHidden());
        QCOMPARE(camera->form()->takeImageButton->text(), Camera::tr("Radionic analysis"));
        // The radionic form shows the client as plain text, last name first, where the resonance
        // form sets rich text after two line breaks.
        QCOMPARE(camera->form()->label_clientDataConfiguration->text(), QStringLiteral("Muster,\nErika"));
        // The resonance variant does nothing while the capture mode is "analyse".
        camera->changeUserInterfaceForResonanzAnalyse();
        QVERIFY(!camera->form()->widget_8->isHidden());
    }

    void theFollowUpWindowIsOpenedOnce()
    {
        const auto camera = constructMainWindow();
        camera->form()->toolButton_gotoFolgeAnalyse->click();
        QCOMPARE(GlobalValues::captureMode(), QStringLiteral("testwiederholung"));
        // The open window is registered in this global list. QCOMPARE leaves the test on a
        // mismatch, so first() on the next line is reached only with one entry.
        QCOMPARE(GlobalValues::followUpWidgets().size(), 1);
        auto *window = qobject_cast<TestWiederholung *>(GlobalValues::followUpWidgets().first());
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowModality(), Qt::ApplicationModal);
        // Minimizing it first shows that the second call brings the existing window back: the list
        // still holds one entry and the window is no longer minimized.
        window->showMinimized();
        camera->folgeAnalyseAktivieren();
        QCOMPARE(GlobalValues::followUpWidgets().size(), 1);
        QVERIFY(!window->isMinimized());

        // While it is open no other form can be chosen.
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Solange das Folge-Analyse-Fenster geöffnet ist"));
            camera->form()->pushButton_pixelAnalyse->click();
            QCOMPARE(prompts.shown().first().title, QStringLiteral("Folge-Analyse aktiv"));
        }
        // The refused click must leave the active form as it was, not only show the message.
        QCOMPARE(camera->activeForm(), AnalysisForm::FollowUp);

        // The repetition it asks for (without a camera only a warning), and its closing.
        ScriptedPrompts cameraMissing;
        cameraMissing.expectMessage(QStringLiteral("Keine Kamera bzw. Bildaufnahme verfügbar."));
        // The test emits the window's signal itself in place of a user action. The count of 12 is
        // taken over although the missing camera stops the capture with a warning.
        emit window->signalTestWiederholungAnCamera(12);
        QCOMPARE(camera->testRepetitionCount(), 12);
        // The pointer turns null when the window is destroyed; the plain pointer could not be
        // tested after that.
        QPointer<TestWiederholung> guard(window);
        emit window->signalToIndicateThatTestwiederholungIsClosing();
        QCoreApplication::processEvents();
        // Deferred deletions are not carried out by processEvents(), so they are sent explicitly;
        // otherwise the window would still exist at the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
        QVERIFY(GlobalValues::followUpWidgets().isEmpty());
        QCOMPARE(GlobalValues::captureMode(), QStringLiteral("analyse"));
        QCOMPARE(currentTab(camera.get()), QStringLiteral("tab_NeueAnalyse"));
        // Closing resets the capture mode and the tab, but the follow-up form remains the active
        // one.
        QCOMPARE(camera->activeForm(), AnalysisForm::FollowUp);
    }

    void continueShowsTheChosenDatabases()
    {
        // Both databases are written before the main window is constructed, so they are in place
        // when its tree is filled. Alpha holds two entries and Beta one.
        const QString root = AppPaths::ensureFolder(AppPaths::Folder::Databases);
        ProFixture::writeDatabase(root + QStringLiteral("/Alpha.pro"), QStringLiteral("table1"),
                                  {{"Arnika", "a", ""}, {"Kamille", "b", ""}});
        ProFixture::writeDatabase(root + QStringLiteral("/Beta.pro"), QStringLiteral("table1"), {{"Eins", "c", ""}});
        const auto camera = constructMainWindow();
        chooseClient(camera.get(), erika());
        camera->form()->pushButton_radionischeAnalyse->click();
        camera->form()->pushButton_continueAfterChooseDatabases->click();
        QCOMPARE(currentTab(camera.get()), QStringLiteral("tab_Konfiguration"));
        // With no database checked, continuing still leads to the configuration; the list of
        // chosen databases is just empty.
        QCOMPARE(camera->form()->textEdit_choosenDatabasesConfiguration->toPlainText(), QString());

        camera->form()->tabWidget_analyseBereich->setCurrentIndex(1);
        const QList<QTreeWidgetItem *> alpha =
            camera->form()->treeWidget->findItems(QStringLiteral("Alpha.pro"), Qt::MatchExactly | Qt::MatchRecursive);
        alpha.first()->setCheckState(0, Qt::Checked);
        // The subset is stored under the path that the tree item carries in its user role, not
        // under the shown name. It picks one of Alpha's two entries.
        camera->setAnalysisEntrySubset(alpha.first()->data(0, Qt::UserRole).toString(), {2});
        camera->applyAnalysisCheckedProPathsToTree();
        camera->form()->treeWidget->findItems(QStringLiteral("Beta.pro"), Qt::MatchExactly | Qt::MatchRecursive)
            .first()
            ->setCheckState(0, Qt::Checked);
        camera->form()->pushButton_continueAfterChooseDatabases->click();
        // Alpha is chosen in part and shows its number of entries, here 1; Beta is checked as a
        // whole and shows its name alone.
        QCOMPARE(camera->form()->textEdit_choosenDatabasesConfiguration->toPlainText(),
                 QStringLiteral("Alpha.pro (1 Einträge)\nBeta.pro\n"));
    }

    void resultRangeMaximum()
    {
        const auto camera = constructMainWindow();
        RangeSlider *slider = camera->resultRangeSliderWidget();
        // The maximum is held within 1 to 999: 0 becomes 1, and 1500 becomes 999.
        camera->setValuesMaximumResults(0);
        QCOMPARE(slider->GetMaximum(), 1);
        camera->setValuesMaximumResults(1500);
        QCOMPARE(slider->GetMaximum(), 999);
        slider->SetLowerValue(50);
        slider->SetUpperValue(80);
        // Lowering the maximum below the upper handle pulls it along: the range 50 to 80 becomes
        // 50 to 60. The lower handle already fits and stays, and the label follows the new upper
        // value.
        camera->setValuesMaximumResults(60);
        QCOMPARE(slider->GetLowerValue(), 50);
        QCOMPARE(slider->GetUpperValue(), 60);
        QCOMPARE(camera->form()->label_rangeValueHigh->text(), QStringLiteral("60"));

        // The dialog offers the maximum bounded to 1..999 and stores the accepted one.
        chooseClient(camera.get(), erika());
        camera->applyAnalysisUiPolicy(AnalysisForm::Radionic, AnalysisStep::Configuration);
        int offered = 0;
        DialogAnswerer dialogs;
        // The answer is registered before the click that opens the dialog. It notes the offered
        // value in a variable outside, which is compared once the click has returned.
        dialogs.answer([&offered](QDialog *dialog) {
            auto *spin = dialog->findChild<QSpinBox *>();
            offered = spin->value();
            spin->setValue(40);
            DialogAnswerer::clickButtonIn(dialog, QStringLiteral("OK"));
        });
        camera->form()->toolButton_resultsRangeMaximum->click();
        QCOMPARE(offered, 60);
        // The accepted 40 reaches three places: the slider's maximum, its upper handle, which
        // stood at 60, and the settings values.
        QCOMPARE(slider->GetMaximum(), 40);
        QCOMPARE(slider->GetUpperValue(), 40);
        QCOMPARE(camera->settingsValues().maximumResultsSlider, 40);
    }

    void clearingTheResultsAsksFirst()
    {
        const auto camera = constructMainWindow();
        chooseClient(camera.get(), erika());
        DatenbankForm row;
        row.text = QStringLiteral("Arnika");
        // One result is put into the global list and drawn into the table, and the evaluation box
        // gets an entry, so that clearing has something to remove in all three.
        GlobalValues::currentResultList() << row;
        camera->createTableWidgetResult();
        camera->form()->comboBox_AnalysenAuswertungen->addItem(QStringLiteral("eins"));
        ScriptedPrompts prompts;
        // The same question is answered twice, first with Cancel and then with OK, matching the
        // order of the two clicks.
        prompts.expectMessage(QStringLiteral("Ergebnisliste löschen\n\nWirklich löschen?"), QMessageBox::Cancel)
            .expectMessage(QStringLiteral("Ergebnisliste löschen\n\nWirklich löschen?"), QMessageBox::Ok);
        camera->applyAnalysisUiPolicy(AnalysisForm::Radionic, AnalysisStep::Results);
        camera->form()->pushButton_clearResults->click();
        // After Cancel the entry is still there; only the confirmed second click empties the list,
        // the table and the evaluation box together.
        QCOMPARE(GlobalValues::currentResultList().size(), 1);
        camera->form()->pushButton_clearResults->click();
        QVERIFY(GlobalValues::currentResultList().isEmpty());
        QCOMPARE(camera->form()->tableWidgetResult->rowCount(), 0);
        QCOMPARE(camera->form()->comboBox_AnalysenAuswertungen->count(), 0);
        QCOMPARE(prompts.shown().first().title, QStringLiteral("QiVO"));
    }
};

// The include below it supplies the meta-object code that a Q_OBJECT class declared in a .cpp file
// needs.
QIVO_TEST_MAIN(TestAnalysisWorkflow)
#include "tst_analysisworkflow.moc"
