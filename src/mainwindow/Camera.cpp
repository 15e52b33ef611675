#include "mainwindow/Camera.h"

#include "app/Prompt.h"
#include "mainwindow/core/RecoveryMerge.h"
#include "ui_Camera.h"

#include <QButtonGroup>
#include <QDir>
#include <QTranslator>

Camera::Camera(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::Camera)
{
    ui->setupUi(this);
    setGlimoraLabels();

    m_translator = new QTranslator(this);

    // The camera commands of the File menu.
    connect(ui->actionSettings, &QAction::triggered, this, &Camera::configureCaptureSettings);
    connect(ui->actionStartCamera, &QAction::triggered, this, &Camera::startCamera);
    connect(ui->actionStopCamera, &QAction::triggered, this, &Camera::stopCamera);
    // The tutorials shortcut carries no action of its own, so its click opens the page.
    connect(ui->toolButton_Tutorials, &QToolButton::clicked, this, [this] { on_toolButton_Tutorials_triggered(nullptr); });

    setupSidebar();
    setupClientWindow();
    setupToolWindows();
    ui->tabWidget_Werkzeuge->setCurrentIndex(0);
    ui->toolButton_Welcome->click();
    ui->tabWidget_analyseBereich->setCurrentIndex(0);
    ui->tabWidgetAblage->setCurrentIndex(0);

    showMaximized();
}

Camera::~Camera()
{
    delete ui;
}

void Camera::handleRecoveryFiles(const QStringList &filePaths)
{
    const RecoveryMergeResult result = mergeRecoveryFiles(filePaths, m_aktuelleAblage);
    if (!result.failedFiles.isEmpty()) {
        QStringList names;
        for (const QString &path : result.failedFiles)
            names << QDir::toNativeSeparators(path);
        Prompt::warning(this, tr("Info"),
                        tr("Diese Sicherungen konnten nicht gelesen werden und wurden uebersprungen:\n%1")
                            .arg(names.join(QLatin1Char('\n'))));
    }
    Prompt::information(this, tr("Info"),
                        tr("Die ausgewaehlten Wiederherstellungen wurden in die aktuelle Ablage uebernommen."),
                        QMessageBox::Ok);
}

void Camera::reportNotAvailable(const char *function)
{
    qDebug("%s: not available yet", function);
}

void Camera::setupSidebar()
{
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
}

void Camera::onSidebarButtonIdClicked(int id)
{
    qDebug() << "Sidebar button" << id;
    if (id >= 0 && id < ui->stackedWidget_main->count())
        ui->stackedWidget_main->setCurrentIndex(id);
}

void Camera::handleLabelClickedSidebarLeft()
{
    ui->toolButton_Klient_Mainmenu->click();
}

void Camera::setGlimoraLabels()
{
    const int tab = ui->tabWidget_analyseBereich->indexOf(ui->tab_bildanalyseProjektion);
    if (tab >= 0)
        ui->tabWidget_analyseBereich->setTabText(tab, QStringLiteral("5 Glimora"));
    ui->pushButton_pixelAnalyse->setText(QStringLiteral("Glimora\nBild-Analyse"));
}
