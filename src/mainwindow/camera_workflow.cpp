// The analysis workflow: which tabs of the analysis page each analysis form allows, the entries
// of the four forms, the guard on tab changes, the radionic and resonance variants of the
// configuration tab and the small controls of the steps.
#include "mainwindow/Camera.h"

#include "analysis/TestWiederholung.h"
#include "app/Prompt.h"
#include "app/core/GlobalValues.h"
#include "app/core/ThemeStyleSheets.h"
#include "clients/PictureLabelFit.h"
#include "mainwindow/CameraForm.h"
#include "widgets/RangeSlider.h"
#include "widgets/WrappedLabelHeight.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
// The %1 stands for the text colour and has to be filled with arg() before use.
// updateWelcomeScreenAnalysisButtons does that with kThemeGreyedText; the enabled style below has
// a fixed colour and is used as it is.
const char *const kWelcomeDisabledStyle =
    "QToolButton{ border: 1px solid #b4b4b4;background-color: #d6d6d6;color: %1;padding: 0px;}QToolButton:hover"
    "{background-color: rgb(205, 205, 205);}QToolButton:pressed,QToolButton:checked{border-left: 3px outset rgb(93, "
    "95, 97);background-color: rgb(246, 246, 246);border-right: 1px solid #b6b6b6;}";
const char *const kWelcomeEnabledStyle =
    "QToolButton{ border: 1px solid #b4b4b4;background-color: transparent;color: rgb(86, 88, 90);padding: 0px;}"
    "QToolButton:hover{background-color: rgb(205, 205, 205);}QToolButton:pressed,QToolButton:checked{border-left: "
    "3px outset rgb(93, 95, 97);background-color: rgb(246, 246, 246);}";
const char *const kMaximumDialogStyle =
    "QDialog { background-color: #f6f8fa; color: #24292f; }QLabel { color: #24292f; }"
    "QSpinBox { background-color: #ffffff; color: #24292f; border: 1px solid #d1d9e0; border-radius: 4px; "
    "padding: 2px 24px 2px 6px; min-height: 22px; }QSpinBox:focus { border: 2px solid #0969da; }"
    "QSpinBox::up-button, QSpinBox::down-button { width: 22px; }";

// Hands out the shared list itself, not a copy: folgeAnalyseAktivieren appends to it, and
// navigateToAnalysis refuses the other forms as long as it is not empty.
QList<QWidget *> &followUpWindows()
{
    return GlobalValues::followUpWidgets();
}
} // namespace

AnalysisCapabilities Camera::capabilitiesForForm(AnalysisForm form) const
{
    return AnalysisWorkflow::capabilitiesForForm(form);
}

// Whether a client is active is asked anew on every call, so the answer for the same form and step
// can change as soon as a client is chosen or dropped. Nothing is cached here.
bool Camera::isStepAllowedForForm(AnalysisForm form, AnalysisStep step) const
{
    return AnalysisWorkflow::isStepAllowedForForm(form, step, hasActiveClient());
}

AnalysisStep Camera::normalizeStepForForm(AnalysisForm form, AnalysisStep requestedStep) const
{
    return AnalysisWorkflow::normalizeStepForForm(form, requestedStep, hasActiveClient());
}

// Ties each step to its page widget rather than to a position, so the other methods keep working
// when tabs are moved. NoTab has no page and gives nullptr, which tabIndexForAnalysisStep turns
// into -1.
QWidget *Camera::tabForAnalysisStep(AnalysisStep step) const
{
    switch (step) {
    case AnalysisStep::FormChoice:
        return ui->tab_NeueAnalyse;
    case AnalysisStep::Databases:
        return ui->tab_Datenbanken;
    case AnalysisStep::Configuration:
        return ui->tab_Konfiguration;
    case AnalysisStep::Results:
        return ui->tab_Auswertung;
    case AnalysisStep::PictureAnalysis:
        return ui->tab_bildanalyseProjektion;
    case AnalysisStep::NoTab:
        break;
    }
    return nullptr;
}

// The result is -1 in three cases: the page area does not exist yet, the step has no page, or the
// page is not in the tab widget at the moment. Callers must treat -1 as "no such tab" and not pass
// it on as a position.
int Camera::tabIndexForAnalysisStep(AnalysisStep step) const
{
    if (!ui || !ui->tabWidget_analyseBereich)
        return -1;
    QWidget *tab = tabForAnalysisStep(step);
    return tab ? ui->tabWidget_analyseBereich->indexOf(tab) : -1;
}

AnalysisStep Camera::stepFromTabIndex(int tabIndex) const
{
    // This test has to come before the loop. A page that is not in the tab widget also has the
    // index -1, and the loop would otherwise report that step for "no tab".
    if (tabIndex == -1)
        return AnalysisStep::NoTab;
    if (!ui || !ui->tabWidget_analyseBereich)
        return AnalysisStep::FormChoice;
    // FormChoice is left out because it is the fallback: its own tab and a tab belonging to no
    // step both end at the last return. Use isAnalysisTabIndex to tell the two apart.
    for (AnalysisStep step : {AnalysisStep::Databases, AnalysisStep::Configuration, AnalysisStep::Results,
                              AnalysisStep::PictureAnalysis}) {
        if (tabIndexForAnalysisStep(step) == tabIndex)
            return step;
    }
    return AnalysisStep::FormChoice;
}

bool Camera::isAnalysisTabIndex(int tabIndex) const
{
    for (AnalysisStep step : {AnalysisStep::FormChoice, AnalysisStep::Databases, AnalysisStep::Configuration,
                              AnalysisStep::Results, AnalysisStep::PictureAnalysis}) {
        // Without the check for a negative index, -1 would match a step whose page is not in the
        // tab widget.
        if (tabIndex >= 0 && tabIndexForAnalysisStep(step) == tabIndex)
            return true;
    }
    return false;
}

// Judges a tab by the active form. Tabs that belong to no step are outside the policy and are let
// through; they must be sorted out first, since stepFromTabIndex would report them as FormChoice.
// The index -1 is not let through here but checked as NoTab.
bool Camera::shouldAllowCurrentTabForActiveForm(int tabIndex) const
{
    if (!ui || !ui->tabWidget_analyseBereich)
        return true;
    if (tabIndex != -1 && !isAnalysisTabIndex(tabIndex))
        return true;
    return isStepAllowedForForm(activeAnalysisForm, stepFromTabIndex(tabIndex));
}

// Makes the tab widget match a form: it stores the form and the normalised step, opens or greys
// the tabs, then selects the step's tab. The step asked for is a wish only, as
// normalizeStepForForm may replace it. It is also the way back for a refused tab change, so it has
// to give a usable state when called again with the values already stored.
void Camera::applyAnalysisUiPolicy(AnalysisForm form, AnalysisStep requestedStep)
{
    if (!ui || !ui->tabWidget_analyseBereich || !ui->tabWidget_analyseBereich->tabBar())
        return;
    QTabWidget *tabs = ui->tabWidget_analyseBereich;
    // Form and step are stored before any tab is touched, because on_tabWidgetAnayseCurrentChanged
    // reads both when a tab changes.
    activeAnalysisForm = form;
    const AnalysisStep step = normalizeStepForForm(form, requestedStep);
    currentAnalysisStep = step;

    const AnalysisTabsEnabled enabled = AnalysisWorkflow::enabledTabs(form, hasActiveClient());
    {
        // Disabling the current tab makes the tab bar move on by itself; that move is not a
        // change of step.
        const QSignalBlocker blocker(tabs);
        // The form choice is fixed to true, so one tab stays open whatever the form and the client
        // allow. The fallback further down relies on this.
        const QList<QPair<QWidget *, bool>> states = {{ui->tab_NeueAnalyse, true},
                                                      {ui->tab_Datenbanken, enabled.databases},
                                                      {ui->tab_Konfiguration, enabled.configuration},
                                                      {ui->tab_Auswertung, enabled.results},
                                                      {ui->tab_bildanalyseProjektion, enabled.pictureAnalysis}};
        for (const auto &state : states) {
            const int index = tabs->indexOf(state.first);
            if (index >= 0)
                tabs->setTabEnabled(index, true);
        }
        // A step not open yet is greyed, its title still readable on the tab (4.5:1).
        tabs->tabBar()->setStyleSheet(
            QStringLiteral("QTabBar::tab:disabled { color: %1; }").arg(QLatin1String(kThemeGreyedText)));
        // This second pass alone decides the final state; the first one only opened the tabs. A
        // page missing from the tab widget has the index -1 and is skipped in both.
        for (const auto &state : states) {
            const int index = tabs->indexOf(state.first);
            if (index >= 0)
                tabs->setTabEnabled(index, state.second);
        }
    }

    // A step without a tab, such as NoTab, ends here: the tabs are already opened or greyed, and
    // the selection stays where the tab widget has left it.
    int target = tabIndexForAnalysisStep(step);
    if (target == -1)
        return;
    // A step can be accepted while its tab is greyed, since the two come from separate calls to
    // AnalysisWorkflow. The form choice is then shown instead of a tab the user could not have
    // clicked.
    const int formChoice = tabs->indexOf(ui->tab_NeueAnalyse);
    if (!tabs->isTabEnabled(target) && formChoice >= 0)
        target = formChoice;
    if (target != tabs->currentIndex()) {
        // While the guard is set, on_tabWidgetAnayseCurrentChanged takes the new tab as it comes.
        // Without it the handler could refuse the tab and call this method again from inside
        // setCurrentIndex.
        analysisTabChangeGuard = true;
        tabs->setCurrentIndex(target);
        analysisTabChangeGuard = false;
    }
}

// Opens the five tabs without asking for form or client. It leaves activeAnalysisForm and
// currentAnalysisStep alone, so the next applyAnalysisUiPolicy greys the tabs again according to
// the form.
void Camera::enableAllTabsOfAnalyseTabWidget()
{
    if (!ui || !ui->tabWidget_analyseBereich || !ui->tabWidget_analyseBereich->tabBar())
        return;
    for (QWidget *tab : {ui->tab_NeueAnalyse, ui->tab_Datenbanken, ui->tab_Konfiguration, ui->tab_Auswertung,
                         ui->tab_bildanalyseProjektion}) {
        const int index = ui->tabWidget_analyseBereich->indexOf(tab);
        if (index >= 0)
            ui->tabWidget_analyseBereich->setTabEnabled(index, true);
    }
}

void Camera::on_tabWidgetAnayseCurrentChanged(int current)
{
    if (!ui || !ui->tabWidget_analyseBereich)
        return;
    // A refused change is undone by applying the policy with the last accepted step. Example: the
    // step is Databases and a tab the form does not allow becomes current; currentAnalysisStep
    // still says Databases, so that tab is selected again. The return keeps the refused tab from
    // being stored as the step.
    if (!analysisTabChangeGuard && (current == -1 || isAnalysisTabIndex(current))
        && !shouldAllowCurrentTabForActiveForm(current)) {
        applyAnalysisUiPolicy(activeAnalysisForm, currentAnalysisStep);
        return;
    }
    // Reached for accepted steps, for guarded changes and for tabs belonging to no step; the last
    // are stored as FormChoice.
    currentAnalysisStep = stepFromTabIndex(current);
    switchViewfinders();
}

// The common way into all four forms: it brings the analysis page to the front, moves the sidebar
// highlight and leaves the choice of tab to applyAnalysisUiPolicy. Only the follow-up form may
// pass while a follow-up window is listed, so that folgeAnalyseAktivieren can reach the open
// window.
void Camera::navigateToAnalysis(AnalysisForm form, AnalysisStep preferredStep)
{
    if (form != AnalysisForm::FollowUp && !followUpWindows().isEmpty()) {
        Prompt::information(this, tr("Folge-Analyse aktiv"),
                            tr("Solange das Folge-Analyse-Fenster geöffnet ist,\nkann keine andere Analyse-Art gewählt "
                               "werden."),
                            QMessageBox::Ok);
        return;
    }
    if (ui && ui->stackedWidget_main && ui->toolButton_Analyse) {
        ui->stackedWidget_main->setCurrentIndex(0);
        // The old button gets its normal icon before the analysis button gets the selected one. If
        // the analysis button was active already, both steps hit the same button, and the reverse
        // order would leave it looking unselected.
        if (activeSidebarButton && sidebarNormalIcons.contains(activeSidebarButton))
            activeSidebarButton->setIcon(sidebarNormalIcons.value(activeSidebarButton));
        if (sidebarSelectedIconFiles.contains(ui->toolButton_Analyse))
            ui->toolButton_Analyse->setIcon(sidebarSelectedIcon(ui->toolButton_Analyse));
        if (QAbstractButton *button = m_sidebarButtons->button(0))
            button->setChecked(true);
        // Replaced only after the icon of the previous button has been restored, as the old
        // pointer is needed for that.
        activeSidebarButton = ui->toolButton_Analyse;
        updateClientDependentNavigation();
        switchViewfinders();
    }
    applyAnalysisUiPolicy(form, preferredStep);
}

// Without an active client it stops before anything is changed, so mode, configuration tab and
// form stay as they were. This form starts at the databases, whereas the resonance form goes
// straight to the configuration.
void Camera::radionikAnalyseAktivieren()
{
    if (!hasActiveClient()) {
        Prompt::information(this, tr("Klient erforderlich"),
                            tr("Bitte zuerst einen Klienten auswählen.\nDie radionische Analyse ist an einen Klienten "
                               "gebunden."),
                            QMessageBox::Ok);
        return;
    }
    GlobalValues::captureMode() = QStringLiteral("analyse");
    changeUserInterfaceToRadionikAnalyse();
    navigateToAnalysis(AnalysisForm::Radionic, AnalysisStep::Databases);
}

void Camera::resonanzAnalyseAktivieren()
{
    if (!hasActiveClient()) {
        Prompt::information(this, tr("Klient erforderlich"),
                            tr("Bitte zuerst einen Klienten auswählen.\nDie Resonanz-Analyse ist an einen Klienten "
                               "gebunden."),
                            QMessageBox::Ok);
        return;
    }
    // The mode must be set before the next call: changeUserInterfaceForResonanzAnalyse returns
    // without doing anything when the mode is not "resonanzAnalyse".
    GlobalValues::captureMode() = QStringLiteral("resonanzAnalyse");
    changeUserInterfaceForResonanzAnalyse();
    uncheckAllDatabasesInTree();
    navigateToAnalysis(AnalysisForm::Resonance, AnalysisStep::Configuration);
}

// Opens the follow-up window or brings the one already listed to the front, so this method adds no
// second window while the list has an entry. No client is asked for here.
void Camera::folgeAnalyseAktivieren()
{
    qDebug() << "folgeAnalyseAktivieren()";
    GlobalValues::captureMode() = QStringLiteral("testwiederholung");
    navigateToAnalysis(AnalysisForm::FollowUp, AnalysisStep::FormChoice);
    if (!followUpWindows().isEmpty()) {
        QWidget *open = followUpWindows().first();
        // Activating and raising do not restore a minimised window, so it is shown normally first.
        if (open->isMinimized())
            open->showNormal();
        open->activateWindow();
        open->raise();
        return;
    }
    // Created without a parent, so it is a window of its own and is not deleted along with Camera
    // by Qt's parent ownership. From the append on, navigateToAnalysis blocks the other forms
    // until the list is empty again.
    auto *window = new TestWiederholung(nullptr);
    followUpWindows().append(window);
    // Flags and modality are set before the first show: changing the flags hides a visible window,
    // and a new modality has no effect on one until it is shown again.
    window->setWindowFlags((window->windowFlags() & ~Qt::FramelessWindowHint) | Qt::Window
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    window->setWindowModality(Qt::ApplicationModal);
    window->showMaximized();
    connect(window, &TestWiederholung::signalTestWiederholungAnCamera, this, &Camera::slotCameraEmpfaengtTestWiederholen);
    // Queued, so the slot runs from the event loop after the window's closing code has returned,
    // not in the middle of it.
    connect(window, &TestWiederholung::signalToIndicateThatTestwiederholungIsClosing, this,
            &Camera::slotWhenTestwiederholung, Qt::QueuedConnection);
    connect(this, &Camera::signalWhenProcessTestWiederholungFinished, window,
            &TestWiederholung::slotWhenProcessTestWiederholungFinished);
}

// Counterpart of changeUserInterfaceForResonanzAnalyse: what that one hides must be shown again
// here, and the button text and the data label, which both variants share, must be set in both. It
// is used for the picture form as well.
void Camera::changeUserInterfaceToRadionikAnalyse()
{
    ui->widget_8->show();
    ui->widget_10->show();
    ui->label_clientPictureConfiguration->show();
    ui->takeImageButton->setText(tr("Radionic analysis"));
    const QPixmap picture = loadClientPictureFromDisc(currentClient.nachname, currentClient.vorname);
    // Scaled into the room its label has inside the margin, and kept so when the layout changes.
    PictureLabelFit::show(ui->label_clientPictureConfiguration, picture);
    ui->label_clientDataConfiguration->setText(clientSummaryText(currentClient));
    WrappedLabelHeight::keep(ui->label_clientDataConfiguration);
}

void Camera::changeUserInterfaceForResonanzAnalyse()
{
    if (GlobalValues::captureMode() != QLatin1String("resonanzAnalyse"))
        return;
    ui->widget_8->hide();
    ui->widget_10->hide();
    ui->label_clientPictureConfiguration->hide();
    ui->label_clientDataConfiguration->setText(tr(
        "\n\n<html><head/><body><p align='center'><span style=' font-size:18pt;'>Resonance analysis</span></p><p "
        "align='center'><br>The resonance analysis shows the value of the resonance in percent that exists between two "
        "objects.</p><p align='center'><span style=' font-weight:700;'>0% = No resonance</span></p><p "
        "align='center'><span style=' font-weight:700;'>100% = Full resonance</span></p><p align='center'>Objects can "
        "be captured as video, photo, focus image, focus text.</p><p>Examples:</p><p>* Object 1 in camera, object 2 as "
        "focus image.</p><p>* Object 1 loaded as photo (photo mode), object 2 is described in focus text.</p><p>* "
        "Object 1 AND object 2 are captured together with the camera ( client holds a remedy from a test set in his "
        "hand.</p></body></html>"));
    ui->takeImageButton->setText(tr("Resonance analysis"));
    ui->textEdit_choosenDatabasesConfiguration->clear();
}

void Camera::updateWelcomeScreenAnalysisButtons()
{
    const bool client = hasActiveClient();
    // Enabled state and style are set together, because the grey look comes from the style sheet
    // chosen here and not from a :disabled rule. A missing button is skipped.
    const auto apply = [](QToolButton *button, bool enabled) {
        if (!button)
            return;
        button->setEnabled(enabled);
        button->setStyleSheet(enabled ? QString::fromLatin1(kWelcomeEnabledStyle)
                                      : QString::fromLatin1(kWelcomeDisabledStyle).arg(QLatin1String(kThemeGreyedText)));
    };
    // The two forms bound to a client follow hasActiveClient, the same test their click handlers
    // make. The follow-up and picture forms can be entered without one.
    apply(ui->toolButton_gotoRadionikAnalyse, client);
    apply(ui->toolButton_gotoResonanzAnalyse, client);
    apply(ui->toolButton_gotoFolgeAnalyse, true);
    apply(ui->toolButton_gotoRadionikBild, true);
}

void Camera::updateFormwahlAnalysisButtons()
{
    // Here all four stay clickable even without a client; radionikAnalyseAktivieren and
    // resonanzAnalyseAktivieren then explain what is needed. The casts give the braced list one
    // element type, which the loop needs if the button classes differ.
    for (QWidget *button : {static_cast<QWidget *>(ui->pushButton_radionischeAnalyse),
                            static_cast<QWidget *>(ui->pushButton_ResonanzAnalyse),
                            static_cast<QWidget *>(ui->pushButton_Testwiederholung),
                            static_cast<QWidget *>(ui->pushButton_pixelAnalyse)})
        applyButtonEnabledState(button, true);
}

// Shares the mode "analyse" and the configuration variant with the radionic form; the form passed
// to navigateToAnalysis is what sets the two apart. Unlike there, no client is required.
void Camera::openPictureAnalysisForm()
{
    GlobalValues::captureMode() = QStringLiteral("analyse");
    changeUserInterfaceToRadionikAnalyse();
    navigateToAnalysis(AnalysisForm::Picture, AnalysisStep::PictureAnalysis);
}

void Camera::on_pushButton_radionischeAnalyse_clicked()
{
    radionikAnalyseAktivieren();
}

void Camera::on_pushButton_ResonanzAnalyse_clicked()
{
    resonanzAnalyseAktivieren();
}

void Camera::on_pushButton_Testwiederholung_clicked()
{
    folgeAnalyseAktivieren();
}

void Camera::on_pushButton_pixelAnalyse_clicked()
{
    openPictureAnalysisForm();
}

void Camera::on_toolButton_gotoRadionikAnalyse_clicked()
{
    qDebug() << "in Camera::on_toolButton_gotoRadionikAnalyse_cklicked() rein";
    // Checked here for the shorter message. The same check in radionikAnalyseAktivieren then
    // passes, so the user sees one message, not two.
    if (!hasActiveClient()) {
        Prompt::information(this, tr("Info"), tr("Bitte zuerst einen Klienten auswählen."), QMessageBox::Ok);
        return;
    }
    radionikAnalyseAktivieren();
}

void Camera::on_toolButton_gotoResonanzAnalyse_clicked()
{
    if (!hasActiveClient()) {
        Prompt::information(this, tr("Info"), tr("Bitte zuerst einen Klienten auswählen."), QMessageBox::Ok);
        return;
    }
    resonanzAnalyseAktivieren();
}

void Camera::on_toolButton_gotoFolgeAnalyse_clicked()
{
    folgeAnalyseAktivieren();
}

void Camera::on_toolButton_gotoRadionikBild_clicked()
{
    openPictureAnalysisForm();
}

void Camera::on_pushButton_continueAfterChooseDatabases_clicked()
{
    const QStringList paths = getAllCheckedProFiles();
    // analysisTabChangeGuard is not set for this change, so it is checked against the active form
    // like a click on the tab.
    ui->tabWidget_analyseBereich->setCurrentIndex(2);
    QTextEdit *list = ui->textEdit_choosenDatabasesConfiguration;
    list->setText(QString());
    QString text;
    // Each name ends with a line break, so two databases give two lines and an empty last one.
    // With nothing ticked the text stays empty.
    for (const QString &path : paths)
        text += analysisDatabaseDisplayName(path) + QLatin1Char('\n');
    // Names from the files, shown as written.
    list->setPlainText(text);
    // One name a line, whole: a name wider than the list scrolls sideways, never broken inside
    // ("Aetherische_Oele.pr|o").
    list->setLineWrapMode(QTextEdit::NoWrap);
    list->setAlignment(Qt::AlignLeft);
}

void Camera::on_toolButton_resultsRangeMaximum_clicked()
{
    if (!ui || !resultRangeSlider)
        return;
    // The dialog lives on the stack and owns its label, spin box and buttons, so all of them go
    // when the method returns. The spin box can still be read after exec() for the same reason.
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Maximum number of results"));
    dialog.setStyleSheet(QString::fromLatin1(kMaximumDialogStyle));
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    auto *label = new QLabel(tr("Set the highest value the results range can reach. Higher values make the steps on "
                                "the slider coarser, so some values may be skipped."),
                             &dialog);
    label->setWordWrap(true);
    label->setMinimumWidth(360);
    layout->addWidget(label);
    auto *spin = new QSpinBox(&dialog);
    spin->setRange(1, 999);
    spin->setFixedWidth(100);
    // A slider maximum outside the spin box range is shown as the nearest limit, for example 1500
    // as 999.
    spin->setValue(qBound(1, resultRangeSlider->GetMaximum(), 999));
    layout->addWidget(spin, 0, Qt::AlignLeft);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // Cancelling or closing the dialog leaves both the slider and the stored settings untouched.
    if (dialog.exec() != QDialog::Accepted)
        return;
    setValuesMaximumResults(spin->value());
    writeSettings();
}

// Sets the slider's maximum within 1 to 999 and pulls the chosen range in where it no longer fits.
// With 20 to 80 chosen and a minimum of 1, a new maximum of 50 gives 20 to 50, and 10 gives 10 to
// 10. A higher maximum leaves the chosen range as it is.
void Camera::setValuesMaximumResults(int maximumResults)
{
    if (!resultRangeSlider)
        return;
    const int m = qBound(1, maximumResults, 999);
    // Both values are read before SetMaximum, so the limits below work on the user's range
    // whatever the slider does to its values when its maximum changes.
    const int lower = resultRangeSlider->GetLowerValue();
    const int upper = resultRangeSlider->GetUpperValue();
    resultRangeSlider->SetMaximum(m);
    const int minimum = resultRangeSlider->GetMinimum();
    const int newLower = qMax(minimum, qMin(lower, m));
    resultRangeSlider->SetLowerValue(newLower);
    // Bounded from below by the new lower value, so the range cannot turn round.
    resultRangeSlider->SetUpperValue(qMax(newLower, qMin(upper, m)));
}

void Camera::on_pushButton_helpResultMode_clicked()
{
    showPlainMessage(tr(
        "1. results from ALL selected databases [entries fairness].\n\nThe set number of results will be obtained from "
        "all selected databases.\nAll the information stored in the databases has the same meaning.\nInformation from "
        "a small database has the same meaning as information from a large database. This leads to a preference of the "
        "larger databases in case of very different sizes of databases.\n\n2. results from EACH selected database\n\n"
        "The set number of results is determined from each selected database.\ne.g.: 10 results at the slider with 3 "
        "selected databases leads to 10 x 3 = 30 results.\nThis mode is suitable for analyses where you surely need x "
        "results per database.\nDisadvantage: The number of results per database is forced. This way the user does not "
        "get information about weak, insignificant databases.\n\n3. results from ALL selected databases - databases "
        "fairness\n\nThe Qivo system distributes all results to all selected databases. Regardless of their size. All "
        "databases have the same chance to get results. However, the distribution is not rigid as in 2.\nAdvantage: "
        "Databases with few entries do not get lost in the large data mass of the large databases.\n"));
}

void Camera::on_pushButton_deleteFocusText_clicked()
{
    ui->textEdit->clear();
}

void Camera::on_pushButton_deleteFocusPicture_clicked()
{
    // Label and button go together: with no picture left there is nothing to delete.
    ui->label_focusBild->clear();
    ui->label_focusBild->hide();
    ui->pushButton_deleteFocusPicture->hide();
}

void Camera::on_pushButton_clearResults_clicked()
{
    // Cancel is the default button, so pressing Enter does not delete anything. Closing the box
    // also counts as not OK.
    const QMessageBox::StandardButton answer =
        Prompt::warning(this, tr("QiVO"), tr("Delete the result list") + QStringLiteral("\n\n") + tr("Really delete?")
                                              + QLatin1Char('\n'),
                        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Ok)
        return;
    ui->tableWidgetResult->setRowCount(0);
    GlobalValues::currentResultList().clear();
    // Comes last, as removing the current entry can make the box select another one and signal it;
    // by then the table and the shared list are already empty. In an empty box the index is -1 and
    // nothing is removed.
    ui->comboBox_AnalysenAuswertungen->removeItem(ui->comboBox_AnalysenAuswertungen->currentIndex());
}
