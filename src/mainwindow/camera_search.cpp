// The main window's side of the database editor and the global search: both sit on the tools
// page, and the search hands its results and reload requests to the main window.
#include "mainwindow/Camera.h"

#include "app/Prompt.h"
#include "clients/core/ClientInfoText.h"
#include "databases/GlobaleSuche.h"
#include "editor/Editor.h"
#include "ui_Camera.h"

#include <QVBoxLayout>

namespace {
void fillContainer(QWidget *container, QWidget *content)
{
    auto *layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(content);
}
} // namespace

void Camera::setupToolWindows()
{
    m_editorWidget = new Editor(this);
    fillContainer(ui->widget_container_DBEditor, m_editorWidget);
    m_globaleSuche = new GlobaleSuche(this);
    fillContainer(ui->widget_container_suche, m_globaleSuche);

    connect(m_globaleSuche, &GlobaleSuche::signalInSearch_doAnalysisInCamera, this,
            &Camera::slotInCamera_doAnalysisInCamera);
    connect(m_globaleSuche, &GlobaleSuche::signalInSearch_UebernahmeInMainWindow, this,
            &Camera::slotInCamera_uebernehmeResultateVonSearch);
    connect(m_globaleSuche, &GlobaleSuche::signalInSearch_UebernahmeZuSendebereich, this,
            &Camera::slotInCamera_uebernehmeResultateVonSearchFuerSendebereich);
    connect(m_globaleSuche, &GlobaleSuche::signalInSearch_searchClosed, this, &Camera::reloadAnalysisDatabaseTree);
    connect(m_globaleSuche, &GlobaleSuche::signalInSearch_newDatabaseCreated_pleaseReloadTrees, this,
            &Camera::reloadTreesAfterNewDatabase);
}

void Camera::slotInCamera_uebernehmeResultateVonSearch(QList<DatenbankForm> list)
{
    if (!klientHasRealName(currentClient)) {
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
