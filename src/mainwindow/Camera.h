#pragma once

#include "clients/core/KlientStruct.h"
#include "databases/core/DatenbankForm.h"

#include <QJsonObject>
#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QStringList>

class Editor;
class GlobaleSuche;
class Klient;
class QAction;
class QButtonGroup;
class QTranslator;

namespace Ui {
class Camera;
}

// The main window.
class Camera : public QMainWindow
{
    Q_OBJECT

public:
    explicit Camera(QWidget *parent = nullptr);
    ~Camera() override;

    // The current filing area's entries.
    const QJsonObject &currentAblage() const { return m_aktuelleAblage; }

    // The window's form; feature code reaches the widgets and named layouts through it.
    Ui::Camera *form() const { return ui; }

    // "deutsch" while the German translation is installed, otherwise "english".
    const QString &currentLanguage() const { return m_language; }

    // Shows the current client in the sidebar and on the configuration tab: the name under
    // the picture, the details beside it, the picture at 80 % of each label's size. The labels
    // keep showing it across language changes.
    void showCurrentClient(const QString &name, const QString &details, const QPixmap &picture);

    // The client window on the client page, and the client the main window works with.
    Klient *klientWindow() const { return m_klient; }
    const KlientStruct &currentKlient() const { return currentClient; }
    // "Nachname,\nVorname", then the date of birth and the postcode with the town.
    static QString clientSummaryText(const KlientStruct &klient);

    // The database editor and the global search on the tools page.
    GlobaleSuche *globaleSuche() const { return m_globaleSuche; }
    Editor *editorWidget() const { return m_editorWidget; }

public slots:
    // Takes the automatic saves the practitioner picked after a crash into the current
    // filing area.
    void handleRecoveryFiles(const QStringList &filePaths);

    // Camera commands of the File menu (connected by the form's actions).
    void startCamera();
    void stopCamera();
    void configureCaptureSettings();

    // Sidebar: shows the page of the clicked button (its id is the page index).
    void onSidebarButtonIdClicked(int id);
    void handleLabelClickedSidebarLeft();

    // Puts the fixed Glimora texts back after the form set its own.
    void setGlimoraLabels();

    // The client window made a client the active one: show it in the sidebar.
    void onKlientAktuellUpdated(KlientStruct klient);

    // Receivers of the global search.
    void slotInCamera_uebernehmeResultateVonSearch(QList<DatenbankForm> list);
    void slotInCamera_uebernehmeResultateVonSearchFuerSendebereich(QList<DatenbankForm> list);
    void slotInCamera_doAnalysisInCamera(QString databaseName);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    // Slots bound by name to the form's objects (QMetaObject::connectSlotsByName).

    // Menu actions
    void on_actionDeutsch_triggered();
    void on_actionEnglish_triggered();
    void on_actionAbout_triggered();
    void on_actionQiVO_light_triggered();
    void on_actionQiVO_dark_triggered();
    void on_actionBackup_Settings_triggered();
    void on_actionFontScale_triggered();
    void on_actionRadionc_Settings_triggered();
    void on_actionGlimora_Settings_triggered();
    void on_actionMaintenance_triggered();

    // Analysis page: analysis form and databases
    void on_pushButton_radionischeAnalyse_clicked();
    void on_pushButton_ResonanzAnalyse_clicked();
    void on_pushButton_Testwiederholung_clicked();
    void on_pushButton_pixelAnalyse_clicked();
    void on_lineEdit_listWidgetDatenbanken_textChanged(const QString &text);
    void on_lineEdit_listWidgetDatenbanken_returnPressed();
    void on_pushButton_analysisDatabaseFilter_clicked();
    void on_pushButton_analysisDatabaseSearch_clicked();
    void on_pushButton_analysisDatabaseClearSelection_clicked();
    void on_toolButton_autoDetection_clicked();
    void on_toolButton_openTemplateMenu_clicked();
    void on_toolButton_gotoDatabaseEditor_clicked();
    void on_pushButton_continueAfterChooseDatabases_clicked();

    // Analysis page: configuration
    void on_pushButton_loadAnalysisPicture_clicked();
    void on_pushButton_useClientPictureForAnalysis_clicked();
    void on_pushButton_removePictureAnalysis_clicked();
    void on_takeImageButton_clicked();
    void on_toolButton_resultsRangeMaximum_clicked();
    void on_pushButton_vorlageFocus_clicked();
    void on_pushButton_loadFocusPicture_clicked();
    void on_pushButton_deleteFocusText_clicked();
    void on_pushButton_deleteFocusPicture_clicked();
    void on_pushButton_helpResultMode_clicked();
    void on_pushButton_startEbenenEditor_clicked();

    // Analysis page: results
    void on_checkBox_stateChanged(int state);
    void on_toolButton_takeoverToClipboard_clicked();
    void on_pushButton_clearResults_clicked();

    // Welcome page
    void on_toolButton_gotoRadionikAnalyse_clicked();
    void on_toolButton_gotoFolgeAnalyse_clicked();
    void on_toolButton_gotoResonanzAnalyse_clicked();
    void on_toolButton_gotoRadionikBild_clicked();
    void on_toolButton_gotoDatenbankenEditor_clicked();
    void on_toolButton_gotoGlobaleSuche_clicked();
    void on_toolButton_gotoInOut_clicked();
    void on_toolButton_gotoSynccenter_clicked();
    void on_toolButton_gotoPrint_clicked();
    void on_toolButton_tutorialVideos_clicked();

    // Tools page and print tab
    void on_toolButton_DatenbankenEditor_clicked();
    void on_toolButton_GlobaleSuche_clicked();
    void on_toolButton_InOut_clicked();
    void on_toolButton_Synccenter_clicked();
    void on_toolButton_printMenuTools_clicked();
    void on_toolButton_Tutorials_triggered(QAction *action);
    void on_pushButton_finalPrint_clicked();

    // Filing area
    void on_toolButton_Ablage_clicked();
    void on_toolButton_UebernahmeInSendebereich_clicked();
    void on_toolButton_UebernahmeInDruck_clicked();
    void on_toolButton_addRowTpClipboard_clicked();
    void on_toolButton_more_Ablage_clicked();
    void on_lineEdit_ablageDatabaseSearch_textChanged(const QString &text);
    void on_lineEdit_ablageDatabaseSearch_returnPressed();
    void on_pushButton_ablageDatabaseFilter_clicked();
    void on_pushButton_ablageDatabaseSearch_clicked();
    void on_checkBox_massenwahlDataFromDatabase_stateChanged(int state);
    void on_pushButton_transferValuesFromDatabaseToAblage_clicked();
    void on_lineEdit_ablageSavedDataSearch_textChanged(const QString &text);
    void on_lineEdit_ablageSavedDataSearch_returnPressed();
    void on_pushButton_ablageSavedDataFilter_clicked();
    void on_pushButton_ablageSavedDataSearch_clicked();
    void on_checkBox_massenwahlDataFromStorage_stateChanged(int state);
    void on_pushButton_transferValuesFromSavedDataAblage_clicked();

private:
    // Logs that a command was used whose feature is not part of the program yet.
    static void reportNotAvailable(const char *function);

    void setupSidebar();
    void setupClientWindow();
    void setupToolWindows();

    // The global search's requests to reload the trees.
    void reloadAnalysisDatabaseTree();
    void reloadTreesAfterNewDatabase();
    // The analysis tree and the filing area come with their subsystems; until then these do
    // nothing.
    void appendToCurrentAblage(const QList<DatenbankForm> &list);
    void handToSendArea(const QList<DatenbankForm> &list);
    void syncAnalysisCheckedProPathsFromTree();
    void populateAnalysisTreeItem();
    void restoreAnalysisTreeState();
    void checkAnalysisDatabaseByName(const QString &databaseName);
    void retranslateForm();
    void reshowCurrentClient();
    void showToolsTab(QWidget *page);
    void showSyncCenterToolTab();
    void openTutorials();

    QJsonObject m_aktuelleAblage;

    Ui::Camera *ui = nullptr;
    QButtonGroup *m_sidebarButtons = nullptr;
    QTranslator *m_translator = nullptr;
    QString m_language = QStringLiteral("english");
    QString m_clientName;
    QString m_clientDetails;
    QPixmap m_clientPicture;

    Klient *m_klient = nullptr;
    GlobaleSuche *m_globaleSuche = nullptr;
    Editor *m_editorWidget = nullptr;
    KlientStruct currentClient;
};
