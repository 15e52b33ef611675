#include "mainwindow/Camera.h"

#include "app/Prompt.h"
#include "databases/GlobaleSuche.h"
#include "editor/Editor.h"
#include "mainwindow/core/RecoveryMerge.h"

#include <QDir>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A page of the placeholder tab widget holding one feature window without margins.
QWidget *pageFor(QWidget *content)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(content);
    return page;
}

} // namespace

Camera::Camera(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Camera"));
    setWindowTitle(QStringLiteral("Qivo"));
    setCentralWidget(new QWidget(this));

    // Until the main window form with its pages exists, the feature windows sit on the tabs
    // of a plain placeholder.
    m_globaleSuche = new GlobaleSuche(this);
    m_globaleSuche->setWindowFlags(Qt::Widget);
    m_editorWidget = new Editor(this);
    auto *pages = new QTabWidget(centralWidget());
    pages->addTab(pageFor(m_globaleSuche), m_globaleSuche->windowTitle());
    pages->addTab(pageFor(m_editorWidget), m_editorWidget->windowTitle());
    auto *central = new QVBoxLayout(centralWidget());
    central->setContentsMargins(0, 0, 0, 0);
    central->addWidget(pages);

    connect(m_globaleSuche, &GlobaleSuche::signalInSearch_doAnalysisInCamera, this,
            &Camera::slotInCamera_doAnalysisInCamera);
    connect(m_globaleSuche, &GlobaleSuche::signalInSearch_UebernahmeInMainWindow, this,
            &Camera::slotInCamera_uebernehmeResultateVonSearch);
    connect(m_globaleSuche, &GlobaleSuche::signalInSearch_UebernahmeZuSendebereich, this,
            &Camera::slotInCamera_uebernehmeResultateVonSearchFuerSendebereich);
    connect(m_globaleSuche, &GlobaleSuche::signalInSearch_searchClosed, this, &Camera::reloadAnalysisDatabaseTree);
    connect(m_globaleSuche, &GlobaleSuche::signalInSearch_newDatabaseCreated_pleaseReloadTrees, this,
            &Camera::reloadTreesAfterNewDatabase);

    showMaximized();
}

Camera::~Camera() = default;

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

void Camera::slotInCamera_uebernehmeResultateVonSearch(QList<DatenbankForm> list)
{
    if (!hasActiveClient()) {
        PromptMessage box;
        box.parent = this;
        box.icon = QMessageBox::Information;
        box.title = tr("Globale Suche");
        box.text = tr("Es ist kein Klient gewählt.");
        box.informativeText = tr("Bitte wählen Sie einen Klienten aus. Dadurch wird eine Ablage geschaffen und Sie "
                                 "können diese Daten dann dorthin übernehmen.");
        Prompt::message(box);
        return;
    }
    appendToCurrentAblage(list);
}

void Camera::slotInCamera_uebernehmeResultateVonSearchFuerSendebereich(QList<DatenbankForm> list)
{
    handToSendArea(list);
}

void Camera::slotInCamera_doAnalysisInCamera(QString databaseName)
{
    populateAnalysisTreeItem();
    checkAnalysisDatabaseByName(databaseName);
    PromptMessage box;
    box.parent = this;
    box.text = tr("The database from search results is chosen.\n\nYou can also choose other databases. \nConfigure "
                  "your test and start with the Analysis-Button.");
    Prompt::message(box);
}

void Camera::reloadAnalysisDatabaseTree()
{
    syncAnalysisCheckedProPathsFromTree();
    populateAnalysisTreeItem();
    restoreAnalysisTreeState();
    m_editorWidget->refreshTreeWidgets();
}

void Camera::reloadTreesAfterNewDatabase()
{
    populateAnalysisTreeItem();
    restoreAnalysisTreeState();
    m_editorWidget->refreshTreeWidgets();
}

bool Camera::hasActiveClient() const
{
    return false;
}

void Camera::appendToCurrentAblage(const QList<DatenbankForm> &)
{
}

void Camera::handToSendArea(const QList<DatenbankForm> &)
{
}

void Camera::syncAnalysisCheckedProPathsFromTree()
{
}

void Camera::populateAnalysisTreeItem()
{
}

void Camera::restoreAnalysisTreeState()
{
}

void Camera::checkAnalysisDatabaseByName(const QString &)
{
}
