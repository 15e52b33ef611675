// The main window's side of the database editor and the global search: both sit on the tools
// page, and the search hands its results and reload requests to the main window.
#include "mainwindow/Camera.h"

#include "app/Prompt.h"
#include "capture/ExternDevices.h"
#include "databases/GlobaleSuche.h"
#include "databases/core/EntryPictures.h"
#include "editor/Editor.h"
#include "sending/Senden.h"
#include "mainwindow/CameraForm.h"
#include "widgets/PanelWidthForHeight.h"
#include "widgets/TabChain.h"
#include "widgets/WholeContentScrollArea.h"

#include <QJsonObject>
#include <QVBoxLayout>

void Camera::fillContainer(QWidget *container, QWidget *content)
{
    auto *layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(content);
}

// Each window of the tools page is made in its container, so that its widgets are styled once,
// and in a turn of the event loop of its own.
void Camera::setupEditorWindow()
{
    m_editorWidget = new Editor(ui->widget_container_DBEditor);
    fillContainer(ui->widget_container_DBEditor, m_editorWidget);
    connect(m_editorWidget, &Editor::signalEditor_filesChanged, this, &Camera::refreshAllTreeWidgetsForDatabases);
    connect(m_editorWidget, &Editor::signalEditor_databaseFileAdded, this, &Camera::registerDatabaseFileAdded);
}

void Camera::setupGlobalSearchWindow()
{
    m_globaleSuche = new GlobaleSuche(ui->widget_container_suche);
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

void Camera::setupDevicesWindow()
{
    m_externDevicesWidget = new ExternDevices(ui->widget_container_inOut);
    fillContainer(ui->widget_container_inOut, m_externDevicesWidget);
    // The devices' description beside their list scrolls where the page is too low for it (a
    // laptop's screen, larger type).
    auto *description = new WholeContentScrollArea(ui->widget_textDatabaseOrganizer_2);
    description->setAccessibleName(tr("Externe Geräte und Energiequellen"));
    delete ui->verticalLayout_22->replaceWidget(ui->label_19, description);
    description->setWidget(ui->label_19);
    TabChain::placeAfter(description, ui->label_19);
    // The overview's texts wrap into more lines at larger type: its panel widens rather than
    // cutting them at the bottom.
    PanelWidthForHeight::keep(ui->widget_5);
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
    if (!m_sendenWidget)
        return;
    for (DatenbankForm &entry : list) {
        qDebug() << "2send" << entry.text;
        ensureFullResolutionPicture(entry);
        m_sendenWidget->addBildTextRateRow(QStringLiteral("destination"), entry.picture,
                                           entry.text + entry.beschreibung + entry.sendeText, QString(), QJsonObject());
    }
    if (!list.isEmpty() && m_settings.direktiveAutomatischEinfuegen) {
        m_sendenWidget->setDirektive(m_settings.customDirective);
        m_sendenWidget->addDirektiveRow(QStringLiteral("target"));
    }
}

void Camera::slotInCamera_doAnalysisInCamera(QString databaseName)
{
    refreshAllTreeWidgetsForDatabases();
    checkAnalysisDatabaseByName(databaseName);
    PromptMessage box;
    box.parent = this;
    box.text = tr("The database from search results is chosen.\n\nYou can also choose other databases. \nConfigure "
                  "your test and start with the Analysis-Button.");
    Prompt::message(box);
}
