#include "mainwindow/Camera.h"

#include "analysis/EbenenBarDelegate.h"
#include "app/FixedSizeGrowth.h"
#include "app/Prompt.h"
#include "app/WindowFrame.h"
#include "app/core/AppPaths.h"
#include "app/core/AppTypography.h"
#include "app/core/GlobalValues.h"
#include "app/core/StartQuestions.h"
#include "capture/CameraSession.h"
#include "capture/ExternDevices.h"
#include "capture/ExtraKamera.h"
#include "databases/core/ProPictureReader.h"
#include "documents/Print_Setup.h"
#include "documents/TextEdit.h"
#include "imageanalysis/BildanalyseModul.h"
#include "mainwindow/FirstInputWatch.h"
#include "mainwindow/core/DraftWriter.h"
#include "mainwindow/core/PicturesReadAside.h"
#include "mainwindow/core/UnstoredDrafts.h"
#include "mainwindow/core/ViewLegibility.h"
#include "network/SyncCenter.h"
#include "sending/Senden.h"
#include "mainwindow/CameraForm.h"
#include "widgets/OwnEventFilters.h"
#include "widgets/ToolButtonTextRoom.h"
#include "widgets/ScreenReaderNames.h"
#include "widgets/RangeSlider.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QKeySequence>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSslSocket>
#include <QTextCursor>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace {

const char *const kStyleDeleteFocusText =
    "QPushButton {color: #374151;background-color: #eaeaea;border: none;border-radius: 4px;min-width: 28px;"
    "min-height: 28px;padding: 0px;}QPushButton:hover {background-color: #dcdcdc;color: #111827;}"
    "QPushButton:pressed {background-color: #cfcfcf;}";

// The potencies offered for a result row, in this order.
const char *const kPotencies[] = {
    "Urtinktur", "D3", "D6", "D12", "D24", "D30", "D60", "D100", "D200", "D400", "D600", "D1000", "C3", "C6",
    "C12", "C30", "C60", "C100", "C200", "C1.000", "C10.000", "C50.000", "C100.000", "C500.000", "C1.000.000",
    "LM1", "LM2", "LM3", "LM4", "LM6", "LM8", "LM10", "LM12", "LM15", "LM20", "LM24", "LM28", "LM30",
    "LM30 \u2013 LM40", "LM40 \u2013 LM50", "LM50 \u2013 LM100"};

} // namespace

Camera::Camera(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::Camera)
    , captureSession(CameraSession::create(this))
{
    m_constructionTimer.start();
    // What the start asks waits until the window stands; the backup service's start-up prompts
    // come after that.
    m_startQuestionsHold = StartQuestions::hold();
    holdBackupStartupPrompts();
    // Program-wide values of the window start afresh with every window.
    GlobalValues::currentResultList().clear();
    GlobalValues::lastAnalysisImage() = QImage();
    GlobalValues::currentEbenenSystem() = SingleEbeneStruct();

    // The window's style sheet comes before its form: set on a built window, a style sheet
    // polishes every widget of it again. The filing table's header set-up finds the table
    // styles in place.
    setStyleSheet(ViewLegibility::tableStyleSheet() + ViewLegibility::styleSheet(detectFontScale()));
    setProperty("qivo_ablage_hover_styles_applied", true);

    // The shell: sidebar, welcome page, menus and the page stack. The analysis, tools and
    // filing pages are built after the first paint (queueConstructionSteps).
    ui->setupShell(this);
    applyLightWindowFrame(this);
    setupClientMaintenanceAction();
    setupTitleBarMenu();

    draftTimer = new QTimer(this);
    draftTimer->setSingleShot(true);
    draftTimer->setInterval(1200);
    m_unstoredDrafts = new UnstoredDrafts(this);

    setupSidebarViewfinder();

    m_settingsFilePath = AppPaths::settingsFilePath();
    ui->actionSettings->setVisible(false);
    // Exit by the usual keys, from every page of the window: the platform's, else Ctrl+Q (a
    // platform that knows none, as Windows, which closes by Alt+F4).
    QList<QKeySequence> quitKeys = QKeySequence::keyBindings(QKeySequence::Quit);
    if (quitKeys.isEmpty())
        quitKeys << QKeySequence(Qt::CTRL | Qt::Key_Q);
    ui->actionExit->setShortcuts(quitKeys);

    GlobalValues::potencyList().clear();
    for (const char *potency : kPotencies)
        GlobalValues::potencyList().append(QString::fromUtf8(potency));

    m_translator = new QTranslator(this);
    // The camera commands of the File menu.
    connect(ui->actionSettings, &QAction::triggered, this, &Camera::configureCaptureSettings);
    connect(ui->actionStartCamera, &QAction::triggered, this, &Camera::startCamera);
    connect(ui->actionStopCamera, &QAction::triggered, this, &Camera::stopCamera);

    // The result range's slider is the settings' too; it is placed on the analysis page when
    // that is built.
    createResultRangeSlider();
    defaultDirective = CameraSettings::defaultDirective();

    readSettings();
    if (m_settings.currentLanguage == QLatin1String("deutsch"))
        on_actionDeutsch_triggered();
    else if (m_settings.currentLanguage == QLatin1String("english"))
        on_actionEnglish_triggered();
    qDebug() << "Modus HTTP/HTTPS: " << GlobalValues::transferMode();

    // The shell's pictures were read on pool threads meanwhile; the sidebar keeps its buttons'
    // icons as they stand.
    ui->placeShellPictures();
    setupSidebar();
    updateClientDependentNavigation();
    databasesRootPath = AppPaths::folder(AppPaths::Folder::Databases);

    // The stored directive may come from a build that garbled its umlauts.
    m_settings.customDirective = fixMisdecodedUtf8(m_settings.customDirective);

    if (m_settings.firstStartAfterInstallation) {
        qDebug() << "firstStartAfterInstallation, installiere Datenbanken und Templates";
        datenbankenInstallieren();
        templatesInstallieren();
        templateSendeTexteInstallieren();
        templatesFokusInstallieren();
        ebenenInstallieren();
        m_levelSystemsInstalledAtStart = true;
        // An incomplete data set is completed at the next start.
        if (!dataSetIncomplete)
            m_settings.firstStartAfterInstallation = false;
    }
    on_ebeneChoosenToLoad(lastUsedEbenenSystem);
    GlobalValues::captureMode() = QStringLiteral("analyse");

    ui->toolButton_Welcome->click();
    refreshClientDependentViews();
    refreshWelcomeClientList();

    ebenenBarDelegate = new EbenenBarDelegate(this);
    installWindowEventFilters();
    setupClosing();
    connectWindowSignals();

    // The size the window returns to from maximised lies inside the screen.
    fitWindowIntoScreen(this);
    showMaximized();
    if (ui->sideBar_left->layout())
        ui->sideBar_left->layout()->update();
    qDebug() << "Konstruktor Camera dauerte" << m_constructionTimer.elapsed() << "Millisekunden.";
    updateClientDependentNavigation();
    // The recovery folder keeps its 30 newest copies; the start-up's recovery dialog lists it
    // after this.
    cleanUpOldFiles();
    // The rest waits for the first paint (Camera::event), so the window shows first.
    queueConstructionSteps();
    // Until the start has settled, the clicks and keys meant for the window wait: while it is
    // built, and, the practitioner's own, while the start has questions to ask (input made for a
    // widget by the program goes on to it once the window stands).
    m_constructionInputWatch = new FirstInputWatch(this, [this](bool fromWindowSystem) {
        return !m_constructionFinished || (fromWindowSystem && StartQuestions::waiting() > 0);
    });
}

void Camera::setupAnalysisPage()
{
    // Its configuration tab is the larger part: it comes a step after the rest (setupAnalysisPage
    // runs once both stand).
    ui->setupPage(Ui::Camera::Page::Configuration);
    setGlimoraLabels();
    setupFocusText();
    nameControlsForScreenReaders();

    ui->pushButton_deleteFocusText->setText(QStringLiteral("\u00d7"));
    ui->pushButton_deleteFocusText->setAutoDefault(false);
    ui->pushButton_deleteFocusText->setDefault(false);
    QFont deleteFont = ui->pushButton_deleteFocusText->font();
    deleteFont.setBold(true);
    deleteFont.setPointSize(16);
    ui->pushButton_deleteFocusText->setFont(deleteFont);
    ui->pushButton_deleteFocusText->setMinimumSize(32, 32);
    ui->pushButton_deleteFocusText->setMaximumSize(40, 40);
    ui->pushButton_deleteFocusText->setStyleSheet(QString::fromLatin1(kStyleDeleteFocusText));

    setupMainViewfinder();

    ui->tabWidget_analyseBereich->setTabPosition(QTabWidget::South);
    ui->tabWidget_analyseBereich->tabBar()->setExpanding(false);
    ui->tabWidget_analyseBereich->tabBar()->setElideMode(Qt::ElideNone);
    ui->tabWidget_analyseBereich->tabBar()->setUsesScrollButtons(true);
    ui->tabWidget_analyseBereich->setElideMode(Qt::ElideNone);
    ui->stackedWidget_viewFinder_Picture->setCurrentIndex(0);

    setupAnalysisConfiguration();
    // What the settings keep of the analysis page.
    ui->comboBox->setCurrentIndex(m_settings.comboBoxModusIndex);
    ui->comboBox_IntesityMode->setCurrentIndex(m_settings.comboBoxIntensityModusIndex);
    {
        // The level system in force was loaded with the window (its last one); the choice
        // shows it without loading it again. After an installation the remembered system is
        // found in the refilled list.
        QComboBox *levels = ui->comboBox_ebenenModus;
        const QSignalBlocker blocker(levels);
        int index = m_levelSystemsInstalledAtStart ? levels->findData(m_settings.lastUsedEbenenSystem, Qt::UserRole) : -1;
        if (index < 0)
            index = m_settings.comboBoxLevelsModusIndex;
        levels->setCurrentIndex(index);
    }

    ui->label_focusBild->hide();
    ui->pushButton_deleteFocusPicture->hide();
    legendLayout->setContentsMargins(0, 0, 0, 0);
    legendLayout->setSpacing(2);
    if (!ui->widget_legendResult->layout())
        ui->widget_legendResult->setLayout(legendLayout);

    changeUserInterfaceToRadionikAnalyse();
    applyAnalysisUiPolicy(AnalysisForm::Radionic, AnalysisStep::FormChoice);
    arrangeAnalysisPicturePage();
    ui->toolButton_liveVideoAnalyze->setChecked(true);
    ui->toolButton_pictureAnalyze->setChecked(false);
    liveOrPictureButtonGroup = new QButtonGroup(this);
    liveOrPictureButtonGroup->addButton(ui->toolButton_liveVideoAnalyze, 0);
    liveOrPictureButtonGroup->addButton(ui->toolButton_pictureAnalyze, 1);
    connect(liveOrPictureButtonGroup, &QButtonGroup::buttonClicked, this, &Camera::buttonGroupLiveOrPicturePressed);

    ui->tabWidget_analyseBereich->setCurrentIndex(0);
    createHeaderTableWidgetResult();
    ui->tableWidgetResult->setItemDelegateForColumn(8, ebenenBarDelegate);
    connect(ui->comboBox_AnalysenAuswertungen, &QComboBox::currentTextChanged, this,
            &Camera::comboBoxAnalysenAuswertungenChanged);
    installWindowEventFilters();
    connectAnalysisPageSignals();
    legendeErzeugen(GlobalValues::currentEbenenSystem());
    // The page fits the type in force as the shell did at the start (a step of its own, after
    // this); the client on show and the navigation follow when the setup completes.
}

void Camera::setupToolsPage()
{
    ui->setupPage(Ui::Camera::Page::Tools);
    nameControlsForScreenReaders();
    // The tutorials shortcut carries no action of its own, so its click opens the page.
    connect(ui->toolButton_Tutorials, &QToolButton::clicked, this, [this] { on_toolButton_Tutorials_triggered(nullptr); });
    ui->tabWidget_Werkzeuge->setCurrentIndex(0);
    installWindowEventFilters();
    connectToolsPageSignals();
    fitPrintButtonsToType();
}

void Camera::setupFilingPage()
{
    ui->setupPage(Ui::Camera::Page::Filing);
    nameControlsForScreenReaders();
    createTableWidgetAblageHeader();
    ui->tableWidgetAblage->setItemDelegateForColumn(8, ebenenBarDelegate);
    connect(ui->tabWidgetAblage, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0)
            createTableWidgetAblageHeader();
    });
    ui->tabWidgetAblage->setCurrentIndex(0);
    ui->comboBox_Ablagen->hide();
    connect(ui->comboBox_Ablagen, &QComboBox::currentTextChanged, this, &Camera::comboBoxAblagenChanged);
    setupFilingButtons();
    installWindowEventFilters();
    fitFilingSourcesToType();
}

void Camera::queueConstructionSteps()
{
    // Each step takes one turn of the event loop. The pages come first; the feature windows
    // sit on pages that the first paint does not show; they are connected to each other once
    // all of them stand. The client window reads the client database, the camera session asks
    // for the camera, the trees read the data folders.
    m_constructionSteps = {
        [this] { ui->setupPage(Ui::Camera::Page::Analysis); },
        [this] { setupAnalysisPage(); },
        // Fitting the configuration tab styles and measures its widgets and moves its columns
        // into their scroll area: as long again as the tab's setup.
        [this] { fitAnalysisConfigurationToType(); },
        [this] { setupToolsPage(); },
        [this] { setupFilingPage(); },
        [this] {
            // The print page of the tools: its selection's header and options, then its table
            // and workspace.
            ui->textEdit_containerPrintPreview->hideSideBar();
            ui->textEdit_containerPrintPreview->setEditReadOnly(true);
            createTableWidgetSelectionPrintHeader();
            createPrintOptions_basic();
            createPrintOptions_protokoll();
        },
        [this] {
            createTableWidgetSelectionPrintTable();
            setupPrintWorkspace();
            ui->listWidget_druckOptions->hide();
            ui->listWidget_protokollOptions->hide();
        },
        [this] {
            setupSendingWindow();
            // The sending window's pages and send list, each a step of its own.
            m_constructionSteps = m_sendenWidget->takeSetupSteps() + m_constructionSteps;
        },
        [this] { setupEditorWindow(); },
        [this] { setupGlobalSearchWindow(); },
        [this] { setupDevicesWindow(); },
        [this] { setupPrintSetup(); },
        [this] {
            // The module's own steps come next, each in a turn of its own.
            setupImageAnalysis();
            m_constructionSteps = m_bildanalyseModul->takeSetupSteps() + m_constructionSteps;
        },
        // Loading the TLS library takes a moment: it is loaded before the sync centre, which
        // is the first to connect, and its version goes to the log.
        [] { qDebug() << "SSL-Version:" << QSslSocket::sslLibraryBuildVersionString(); },
        [this] { setupSyncCenter(); },
        [this] { connectFeatureWindows(); },
        [this] { showProductPicture(); },
        [this] { setupClientWindow(); },
        [this] { readClientRegister(); },
        [this] { setupCameraSession(); },
        [this] { createTreeWidgetAnalysisDatabases(); },
        [this] { setupAnalysisEntryChoice(); },
        [this] { setupFilingSources(); },
    };
}

void Camera::queueNextConstructionStep()
{
    // A timer of its own, not a posted call (a single shot of no time is one): calls posted one
    // after the other run in one go and hold the window's timers back until the last; a timer
    // takes its turn with the others.
    if (!m_constructionStepTimer) {
        m_constructionStepTimer = new QTimer(this);
        m_constructionStepTimer->setSingleShot(true);
        m_constructionStepTimer->setInterval(0);
        connect(m_constructionStepTimer, &QTimer::timeout, this, &Camera::runNextConstructionStep);
    }
    m_constructionStepTimer->start();
}

void Camera::runNextConstructionStep()
{
    if (m_constructionFinished || m_constructionSteps.isEmpty())
        return;
    runConstructionStep(m_constructionSteps.takeFirst());
    if (m_constructionSteps.isEmpty())
        completeConstruction();
    else
        queueNextConstructionStep();
}

void Camera::runConstructionStep(const std::function<void()> &step)
{
    // A step only builds: the keyboard focus stays where the practitioner has it (a feature
    // window gives its first field the focus as it is made).
    const QPointer<QWidget> focus = focusWidget();
    {
        const StartQuestions::Step asking;
        step();
    }
    QWidget *now = focusWidget();
    if (now == focus)
        return;
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    else if (now)
        now->clearFocus();
}

void Camera::finishConstruction()
{
    // The steps only build, and nothing they call leads here again; a call from inside a step
    // leaves the rest to the loop that runs.
    if (m_finishingConstruction)
        return;
    m_finishingConstruction = true;
    while (!m_constructionFinished && !m_constructionSteps.isEmpty())
        runConstructionStep(m_constructionSteps.takeFirst());
    m_finishingConstruction = false;
    completeConstruction();
}

void Camera::completeConstruction()
{
    if (m_constructionFinished)
        return;
    m_constructionFinished = true;
    // The start-up prompts have their timer; it waits for the start's questions.
    scheduleBackupStartupPrompts();
    refreshClientDependentViews();
    refreshWelcomeClientList();
    updateClientDependentNavigation();
    // The feature windows built now hold controls at a size in pixels too: at a larger type
    // they grow as the form's did when the window was shown.
    FixedSizeGrowth::apply(this);
    if (m_sendenWidget)
        m_sendenWidget->prepareSendeTabelleFirstView();
    qDebug() << "Camera fertig aufgebaut nach" << m_constructionTimer.elapsed() << "Millisekunden.";
    emit constructionFinished();
    // The window stands: what the start asks is asked now, one question after the other, and
    // the input held meanwhile is handed over once they are answered.
    StartQuestions::release(m_startQuestionsHold, this, [this] { settleStart(); });
}

void Camera::settleStart()
{
    releaseBackupStartupPrompts();
    const QPointer<Camera> window(this);
    if (FirstInputWatch *watch = std::exchange(m_constructionInputWatch, nullptr)) {
        const QPointer<FirstInputWatch> held(watch);
        if (watch->heldCount() > 0)
            qDebug() << "Eingaben während des Starts werden jetzt ausgeführt:" << watch->heldCount();
        // The input may open boxes of its own, in whose event loops the window may go.
        watch->release();
        delete held.data();
        if (!window)
            return;
    }
    m_startSettled = true;
    emit startSettled();
}

void Camera::abandonStart()
{
    StartQuestions::drop(m_startQuestionsHold);
    if (m_constructionInputWatch)
        m_constructionInputWatch->drop();
}


Camera::~Camera()
{
    // Nothing of the start is asked or handed to a window that goes.
    StartQuestions::end(m_startQuestionsHold);
    // Nothing the window watches reaches it while it goes (its form first, then its members
    // and widgets).
    OwnEventFilters::removeAll(this);
    // No input finishes a window that goes.
    delete m_constructionInputWatch;
    m_constructionInputWatch = nullptr;
    // A run's records are never lost by closing right after it.
    waitForAnalysisRecords();
    // The draft writer finishes its writes before the rows it shares with this window go.
    delete m_draftWriter;
    m_draftWriter = nullptr;
    // The extra camera window has no parent; the camera pipeline goes while its widgets live.
    if (extraKamera) {
        disconnect(extraKamera, nullptr, this, nullptr);
        delete extraKamera;
    }
    delete captureSession;
    captureSession = nullptr;
    // The follow-up windows have no parent; they end with the main window.
    qDeleteAll(GlobalValues::followUpWidgets());
    GlobalValues::followUpWidgets().clear();
    // The legend's layout and the slider wait without a parent until the analysis page is
    // built; then they belong to its widgets.
    if (!legendLayout->parent()) {
        clearLayout(legendLayout);
        delete legendLayout;
    }
    legendLayout = nullptr;
    if (resultRangeSlider && !resultRangeSlider->parent())
        delete resultRangeSlider;
    // The print preview draws with the printer it does not own: the preview goes first.
    delete printPreviewWidget;
    printPreviewWidget = nullptr;
    delete printWorkspacePrinter;
    printWorkspacePrinter = nullptr;
    delete ui;
    ui = nullptr;
}

bool Camera::hasActiveClient() const
{
    return !currentClient.nachname.trimmed().isEmpty() || !currentClient.vorname.trimmed().isEmpty()
           || currentClient.nummer != 0;
}

void Camera::reportNotAvailable(const char *function)
{
    qDebug("%s: not available yet", function);
}

void Camera::showPlainMessage(const QString &text)
{
    PromptMessage box;
    box.text = text;
    Prompt::message(box);
}

void Camera::setupFocusText()
{
    ui->textEdit->setAcceptRichText(false);
    QFont font = QApplication::font();
    if (font.family().isEmpty())
        font = QFont(uiFontFamily());
    ui->textEdit->document()->setDefaultFont(font);
    ui->textEdit->setFont(font);
    QTextCursor cursor(ui->textEdit->document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setFont(font);
    cursor.mergeCharFormat(format);
}

void Camera::setupSidebarViewfinder()
{
    sidebarVideoWidget = new QVideoWidget(ui->viewfinderWidgetMain_sidebar);
    sidebarVideoWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sidebarVideoWidget->setAspectRatioMode(Qt::KeepAspectRatio);
    sidebarVideoWidget->setStyleSheet(QStringLiteral("background-color: #2b2b2b;"));
    noCameraLabel = new QLabel(ui->viewfinderWidgetMain_sidebar);
    noCameraLabel->setAlignment(Qt::AlignCenter);
    noCameraLabel->setWordWrap(true);
    // Its type is that of the type in force (fitSidebarToType).
    noCameraLabel->setStyleSheet(QStringLiteral("background-color: #1e1e1e;color: #aaaaaa;"));
    noCameraLabel->setText(tr("Keine Kamera\nverfügbar"));
    for (QWidget *w : {static_cast<QWidget *>(sidebarVideoWidget), static_cast<QWidget *>(noCameraLabel)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(false);
        w->setSizePolicy(policy);
    }
    auto *sidebarLayout = new QVBoxLayout(ui->viewfinderWidgetMain_sidebar);
    sidebarLayout->setContentsMargins(0, 0, 0, 0);
    sidebarLayout->setSpacing(0);
    sidebarLayout->addStretch();
    sidebarLayout->addWidget(sidebarVideoWidget, 0, Qt::AlignHCenter | Qt::AlignBottom);
    sidebarLayout->addWidget(noCameraLabel, 0, Qt::AlignHCenter | Qt::AlignBottom);
    noCameraLabel->hide();

    activeVideoOutput = sidebarVideoWidget;
    qDebug() << "Initial video output set to sidebar viewfinder, size:" << sidebarVideoWidget->size();
    captureSession->setVideoOutput(sidebarVideoWidget);

    if (auto *box = qobject_cast<QBoxLayout *>(ui->sideBar_left->layout())) {
        sidebarViewfinderSpacer = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        box->addSpacerItem(sidebarViewfinderSpacer);
    }
}

void Camera::setupMainViewfinder()
{
    mainVideoWidget = new QVideoWidget(ui->viewfinderWidgetMain);
    if (auto *box = qobject_cast<QBoxLayout *>(ui->viewfinderWidgetMain->layout())) {
        box->addWidget(mainVideoWidget);
    } else {
        auto *layout = new QVBoxLayout(ui->viewfinderWidgetMain);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(mainVideoWidget);
    }
    mainVideoWidget->setAspectRatioMode(Qt::KeepAspectRatioByExpanding);
    mainVideoWidget->setStyleSheet(QStringLiteral("background-color: #2b2b2b;"));
}

void Camera::createResultRangeSlider()
{
    resultRangeSlider = new RangeSlider(Qt::Horizontal, 3, nullptr);
    resultRangeSlider->setMinimumHeight(28);
    resultRangeSlider->SetMinimum(0);
    resultRangeSlider->SetMaximum(20);
    resultRangeSlider->SetLowerValue(1);
    resultRangeSlider->SetUpperValue(6);
}

void Camera::setupAnalysisConfiguration()
{
    auto *sliderLayout = new QHBoxLayout;
    sliderLayout->setContentsMargins(0, 0, 0, 0);
    sliderLayout->setSpacing(0);
    sliderLayout->addWidget(resultRangeSlider);
    ui->widget_rangeSlider->setLayout(sliderLayout);
    connect(resultRangeSlider, &RangeSlider::lowerValueChanged, this,
            [this](int value) { ui->label_rangeValueLow->setText(QString::number(value)); });
    connect(resultRangeSlider, &RangeSlider::upperValueChanged, this,
            [this](int value) { ui->label_rangeValueHigh->setText(QString::number(value)); });
    ui->label_rangeValueLow->setText(QString::number(resultRangeSlider->GetLowerValue()));
    ui->label_rangeValueHigh->setText(QString::number(resultRangeSlider->GetUpperValue()));

    addAnalysisModeItems();

    loadComboBoxIntensity();
    connect(ui->comboBox_IntesityMode, &QComboBox::currentIndexChanged, this, &Camera::applyIntensityModeFromComboBox);
    loadComboBoxEbenenSystem();
    connect(ui->comboBox_ebenenModus, &QComboBox::currentIndexChanged, this, &Camera::onEbenenSystemChosen);
}

void Camera::setupSidebar()
{
    struct SidebarIcon
    {
        QToolButton *button;
        const char *selected;
    };
    const SidebarIcon icons[] = {
        {ui->toolButton_Analyse, ":/icons/wave-sound.png"},
        {ui->toolButton_Projektion, ":/icons/schmetterling_bunt_01.png"},
        {ui->toolButton_Welcome, ":/icons/menu_selected.png"},
        {ui->toolButton_Werkzeuge, ":/icons/cubes.png"},
        {ui->toolButton_Ablage, ":/icons/stift_orange_ohneRand.png"},
        {ui->toolButton_Klient_Mainmenu, ":/icons/user(1).png"},
    };
    // The form gives each button its normal icon. The selected pictures are read on a pool
    // thread from the start, the filing button's large one first (reading them costs more than
    // building the whole sidebar); the icon is made when the button is first selected.
    QStringList files;
    for (const SidebarIcon &icon : icons) {
        sidebarNormalIcons.insert(icon.button, icon.button->icon());
        sidebarSelectedIconFiles.insert(icon.button, QString::fromLatin1(icon.selected));
        if (icon.button == ui->toolButton_Ablage)
            files.prepend(QString::fromLatin1(icon.selected));
        else
            files.append(QString::fromLatin1(icon.selected));
    }
    sidebarSelectedPictures = std::make_unique<PicturesReadAside>(files);
    ui->toolButton_Ablage->setIconSize(QSize(22, 22));
    ablageCountBadge = new QLabel(ui->toolButton_Ablage);
    ablageCountBadge->setAttribute(Qt::WA_TransparentForMouseEvents);
    ablageCountBadge->setAlignment(Qt::AlignCenter);
    // Its look and type: fitSidebarToType.
    ablageCountBadge->hide();

    // The id of a sidebar button is the index of its page in the page stack.
    m_sidebarButtons = new QButtonGroup(this);
    m_sidebarButtons->setExclusive(true);
    m_sidebarButtons->addButton(ui->toolButton_Analyse, 0);
    m_sidebarButtons->addButton(ui->toolButton_Projektion, 1);
    m_sidebarButtons->addButton(ui->toolButton_Welcome, 2);
    m_sidebarButtons->addButton(ui->toolButton_Werkzeuge, 3);
    m_sidebarButtons->addButton(ui->toolButton_Ablage, 4);
    m_sidebarButtons->addButton(ui->toolButton_Klient_Mainmenu, 5);
    connect(m_sidebarButtons, &QButtonGroup::idClicked, this, &Camera::onSidebarButtonIdClicked);

    connect(ui->label_bildKlientSidebarLeft, &ClickableLabel::clicked, this, &Camera::handleLabelClickedSidebarLeft);
    connect(ui->label_textKlientSideBarLeft, &ClickableLabel::clicked, this, &Camera::handleLabelClickedSidebarLeft);
    fitSidebarToType();
}

void Camera::showProductPicture()
{
    // The product picture of the entry preview, until an entry shows its own.
    const QPixmap product(QStringLiteral(":/icons/qivo_logo_rund.png"));
    if (!product.isNull() && ui->label_picture->width() > 0)
        ui->label_picture->setPixmap(product.scaled(ui->label_picture->width(), ui->label_picture->width(),
                                                    Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void Camera::setupSendingWindow()
{
    // Made in its container, so that its widgets are styled once.
    m_sendenWidget = new Senden(ui->widget_container_senden, Senden::InSteps);
    fillContainer(ui->widget_container_senden, m_sendenWidget);
    m_sendenWidget->scheduleSendeTabelleLayoutUpdate();
    connect(this, &Camera::signalFromCamera_lastUsedAnalysisPictureChanged, this,
            [this](const QPixmap &picture) { m_sendenWidget->lastAnalysisPicture = picture; }, Qt::DirectConnection);
    m_sendenWidget->setDirektive(m_settings.customDirective);
    m_sendenWidget->setWidthLogoPrint(m_settings.widthLogoPrint);
}

void Camera::setupPrintSetup()
{
    m_printSetupWidget = new Print_Setup(nullptr);
    auto *layout = new QVBoxLayout(ui->widget_containerForPrintSettings);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto *back = new QPushButton(tr("< Zurück zum Druckbereich"), ui->widget_containerForPrintSettings);
    back->setObjectName(QStringLiteral("pushButton_backToPrintArea"));
    back->setMinimumHeight(38);
    back->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addWidget(back, 0, Qt::AlignLeft);
    layout->addWidget(m_printSetupWidget);
    fitPrintButtonsToType();
    // On a laptop's screen the letterhead settings fit the page: half the form's margin above
    // and below them.
    ui->verticalLayout_53->setContentsMargins(24, 24, 24, 24);
    connect(back, &QPushButton::clicked, this, [this] {
        ui->tabWidget_print->setCurrentWidget(ui->tab_11);
        setPrintWorkspaceMode(SelectionMode);
        createPrintPreview();
    });
    m_printSetupWidget->setPixelWidth(m_settings.widthLogoPrint);
    m_printSetupWidget->setLogoZentriert(m_settings.logoZentriert);
    connect(m_printSetupWidget, &Print_Setup::signal_savePrintSettingsInCamera, this, [this](int width, bool centred) {
        m_settings.logoZentriert = centred;
        // Stores the width and hands it to the sending window at once.
        slot_saveWidthLogoInSettings(width);
    });
}

void Camera::setupImageAnalysis()
{
    // Made in its container, whose style sheet is in place: a style sheet set above a built
    // window, or a move of the window under another one, styles each of its widgets anew.
    ui->widget_container_bildanalyseProjektion->setStyleSheet(QStringLiteral("background-color: #f6f8fa;"));
    m_bildanalyseModul = new BildanalyseModul(0, ui->widget_container_bildanalyseProjektion,
                                              BildanalyseModul::Build::InSteps);
    fillContainer(ui->widget_container_bildanalyseProjektion, m_bildanalyseModul);
    m_bildanalyseModul->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void Camera::setupSyncCenter()
{
    // Made in its container, so that its widgets are styled once.
    m_syncCenterWidget = new SyncCenter(ui->widget_container_syncCenter);
    fillContainer(ui->widget_container_syncCenter, m_syncCenterWidget);
    connect(m_syncCenterWidget, &SyncCenter::signalSyncCenter_downloadDone, this,
            &Camera::refreshAllTreeWidgetsForDatabases);
}

void Camera::setupFilingButtons()
{
    ui->toolButton_more_Ablage->setToolTip(tr("Die aktive Ablage wird automatisch ueber den aktuellen Klienten gefuehrt."));
    // The filing's tool buttons never shorten their texts: the filing's title beside them gives
    // way instead.
    for (QToolButton *button : {ui->toolButton_UebernahmeInSendebereich, ui->toolButton_UebernahmeInDruck,
                                ui->toolButton_addRowTpClipboard, ui->toolButton_more_Ablage})
        ToolButtonTextRoom::keepWhole(button);
    updateAblageHeaderTitle();
    // Below the tool bar, over the rows: the filing area that is not stored (its draft could
    // not be written), with the reason.
    ablageUnstoredNotice = new QLabel(ui->tab_7);
    ablageUnstoredNotice->setObjectName(QStringLiteral("label_ablageNichtGespeichert"));
    ablageUnstoredNotice->setTextFormat(Qt::PlainText);  // the reason names paths
    ablageUnstoredNotice->setWordWrap(true);
    ablageUnstoredNotice->setStyleSheet(QStringLiteral("QLabel#label_ablageNichtGespeichert { color: #5c1a14; "
                                                       "background-color: #fbe3e0; border: 1px solid #d9776c; "
                                                       "border-radius: 4px; padding: 6px 10px; }"));
    ablageUnstoredNotice->hide();
    ui->verticalLayout_49->insertWidget(ui->verticalLayout_49->indexOf(ui->widget_toolLeisteAblage) + 1,
                                        ablageUnstoredNotice);
    showAblageStoredState();
    savedDataCategory = QStringLiteral("Tests");
    ui->toolButton_loadSavedAnalyzes->setChecked(true);
    ui->toolButton_loadSavedBroadcasts->setChecked(false);
    ui->toolButton_loadSavedClipboards->setChecked(false);
    savedDataButtonGroup = new QButtonGroup(this);
    savedDataButtonGroup->addButton(ui->toolButton_loadSavedAnalyzes, 0);
    savedDataButtonGroup->addButton(ui->toolButton_loadSavedBroadcasts, 1);
    savedDataButtonGroup->addButton(ui->toolButton_loadSavedClipboards, 2);
}

Ui::Camera *Camera::form() const
{
    // The whole form: asking for it completes the setup after the first paint.
    if (!m_constructionFinished)
        const_cast<Camera *>(this)->finishConstruction();
    return ui;
}

BildanalyseModul *Camera::bildanalyseModulWidget() const
{
    return m_constructionFinished ? m_bildanalyseModul.data() : nullptr;
}

void Camera::nameControlsForScreenReaders()
{
    nameForScreenReaders({{ui->lineEdit_listWidgetDatenbanken, tr("Datenbanken filtern")},
                          {ui->treeWidget, tr("Datenbanken der Analyse")},
                          {ui->toolButton_resultsRangeMaximum, tr("Maximale Anzahl der Resultate")},
                          {ui->pushButton_vorlageFocus, tr("Vorlagen für Fokustexte")},
                          {ui->pushButton_loadFocusPicture, tr("Fokusbild laden")},
                          {ui->textEdit, tr("Fokustext")},
                          {ui->comboBox_AnalysenAuswertungen, tr("Gespeicherte Analysen")},
                          {ui->pushButton_clearResults, tr("Resultate leeren")},
                          {ui->tableWidgetResult, tr("Resultate")},
                          {ui->lineEdit_ablageDatabaseSearch, tr("Datenbanken filtern")},
                          {ui->treeWidget_ablageWertVonDatenbank, tr("Daten aus Datenbanken")},
                          {ui->lineEdit_ablageSavedDataSearch, tr("Sicherungen filtern")},
                          {ui->treeWidget_loadSavedData, tr("Daten aus Sicherungen")},
                          {ui->tableWidgetAblage, tr("Ablage")},
                          {ui->tableWidget_printSelection, tr("Auswahl für den Druck")},
                          {ui->textEdit_beschreibungDB, tr("Beschreibung der Datenbank")},
                          {ui->textEdit_vorschau_db_analyse, tr("Vorschau der Datenbank")},
                          {ui->textEdit_choosenDatabasesConfiguration, tr("Gewählte Datenbanken")},
                          {ui->pushButton_deleteFocusText, tr("Fokustext löschen")},
                          {ui->pushButton_helpResultMode, tr("Hilfe zur Ermittlung der Anzahl der Resultate")},
                          {ui->tableWidget_ablageWertVonDatenbankInhalt, tr("Inhalt der Datenbank")},
                          {ui->tableWidget_loadSavedData, tr("Inhalt der Sicherung")}});
    // The boxes of choices are read by their labels.
    for (const auto &[label, box] : {std::pair<QLabel *, QWidget *>{ui->label_2, ui->comboBox},
                                     {ui->label_11, ui->comboBox_IntesityMode},
                                     {ui->label_16, ui->comboBox_ebenenModus}})
        if (label && box)
            label->setBuddy(box);
    // The slider of the result range is read by its label ("Resultate Bereich").
    if (resultRangeSlider && ui->label_15_analyse)
        resultRangeSlider->setAccessibleName(ui->label_15_analyse->text().simplified());
}
