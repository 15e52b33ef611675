#pragma once

#include "analysis/core/AnalysisRecords.h"
#include "analysis/core/AnalysisTemplates.h"
#include "analysis/core/AnalysisWorkflow.h"
#include "analysis/core/AnalysisSelection.h"
#include "analysis/core/ResultSort.h"
#include "capture/core/CameraDeviceInfo.h"
#include "clients/core/KlientStruct.h"
#include "databases/core/DatenbankForm.h"
#include "mainwindow/core/AblageState.h"
#include "mainwindow/core/AblageTransferDialogResult.h"
#include "mainwindow/core/CameraSettings.h"
#include "mainwindow/core/WelcomeClientList.h"
#include "mainwindow/ResultRowShell.h"
#include "documents/PrintDocumentBuilder.h"
#include "widgets/FlowLayout.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHash>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QPolygonF>
#include <QSet>
#include <QSize>
#include <QStringList>

#include <functional>
#include <future>
#include <memory>
#include <optional>

namespace AblageJson {
struct SavedDataTable;
}
class BackgroundStep;
class BildanalyseCaptureDialog;
class BildanalyseModul;
class CameraPickerDialog;
class CameraSession;
class CustomTextEdit;
class DraftWriter;
class UnstoredDrafts;
class EbenenBarDelegate;
class Editor;
class ExternDevices;
class ExtraKamera;
class FirstInputWatch;
class FolderWalk;
struct SourceFolderTree;
class GlobaleSuche;
class Klient;
class PicturesReadAside;
class Print_Setup;
class ProPictureReader;
class QAbstractButton;
class QAction;
class QActionGroup;
class QButtonGroup;
class QCheckBox;
class QDialog;
class QEventLoop;
class QKeyEvent;
class QLabel;
class QLayout;
class QToolButton;
class QListWidget;
class QPrinter;
class QPrintPreviewWidget;
class QStackedWidget;
class QTextCursor;
class QTextDocument;
class QMenu;
class QProgressDialog;
class QTextEdit;
class QWindow;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QVBoxLayout;
class QLineEdit;
class QSpacerItem;
class QSqlDatabase;
class QTableWidget;
class QTimer;
class QTranslator;
class QTreeWidget;
class QTreeWidgetItem;
class QVideoFrame;
class QVideoWidget;
class RangeSlider;
class Senden;
class SyncCenter;
class WelcomeClientButtons;

namespace Ui {
class Camera;
}
class QTextDocument;

// The main window: the hub that owns every feature window, the analysis page with its
// database tree, run and result table, and the settings of the window.
//
// The implementation is spread over files named after their concern: camera_settings.cpp,
// camera_tree.cpp (the analysis database tree), camera_analysis.cpp (the run),
// camera_results.cpp (the result table), camera_records.cpp (analysis file, day log, list of
// analyses), camera_levels.cpp (level systems and intensity ranges) and the navigation,
// client, search and language files. The camera lives in camera_capture.cpp (session, still
// capture and its hand-over by capture mode), camera_viewfinders.cpp (which widget shows the
// live picture), camera_intake.cpp (the analysis picture from a file or the client) and
// camera_grabs.cpp (picker dialog, picture grabs, extra camera window) and
// camera_bildanalysecapture.cpp (the image analysis' picture-source dialog, its region values
// and radionic points). The shell: camera_shell.cpp
// (shared small operations), camera_events.cpp (window events, menu bar in the caption),
// camera_closing.cpp, camera_connections.cpp, camera_navigation.cpp (pages and the client
// guard), camera_welcome.cpp (the welcome page's client list), camera_clients.cpp (the current
// client and the client switch) and camera_ablage.cpp (the filing-area steps the shell needs).
// The analysis page: camera_workflow.cpp (forms, steps and tabs), camera_legend.cpp (level
// legend and pie chart), camera_entrychoice.cpp, camera_templates.cpp and camera_resonance.cpp
// (resonance analysis, automatic database choice, repetition, analysis animation).
class Camera : public QMainWindow
{
    Q_OBJECT

public:
    explicit Camera(QWidget *parent = nullptr);
    ~Camera() override;

    // The construction builds what the first paint shows; the rest (the feature windows of the
    // tools, sending and image analysis pages, the client window, the camera session, the
    // database trees, the start-up prompt timer) is built after the first paint as a queue of
    // steps, one step in each turn of the event loop, so that the window answers between them.
    // The steps only build: what the start asks (StartQuestions) waits until the window stands.
    // finishConstruction() runs the steps still waiting at once (it does so only once); the
    // navigation calls it. A click or key in the window while the start goes on is held and
    // answered once the window stands and the start's questions are answered (isStartSettled).
    // Until every step has run, the accessors of the feature windows and the client window
    // give null, never a window of a half-built main window.
    void finishConstruction();
    bool isConstructionFinished() const { return m_constructionFinished; }
    // The window stands, the start's questions are answered and the input held meanwhile has
    // been handed to the window.
    bool isStartSettled() const { return m_startSettled; }
    // The steps of the construction still waiting for their turn.
    int waitingConstructionSteps() const { return int(m_constructionSteps.size()); }

    // --- Shell utilities (camera_shell.cpp) ---
    // True, after the warning "Ungültiger Text", when the text holds a character that causes
    // trouble in file names.
    bool areProblematicLettersInPath(const QString &text);
    static QString sanitizeFileNamePart(const QString &text);
    static QString fixMisdecodedUtf8(const QString &text);
    static QString documentsQivoFolder();
    // A large message over the window for four seconds.
    QLabel *popupLabel(const QString &text);
    static QPushButton *createButton(const QString &text, const QColor &colour);
    static void clearLayout(QLayout *layout);
    // Places a feature window into a container of the form, filling it without margins.
    static void fillContainer(QWidget *container, QWidget *content);
    // Enables the widget with its own style sheet, or disables it with the grey one.
    void applyButtonEnabledState(QWidget *widget, bool enabled);

    // --- Window events (camera_events.cpp) ---
    // The rectangle of the menu-bar entries in window coordinates (the title-bar hit test).
    QRect windowMenuItemsRect() const;
    bool toggleCheckBoxInCell(QTableWidget *table, const QPoint &position, int firstColumn, int lastColumn,
                              int firstRow);
    int menuBarLeftPadding() const { return m_menuBarLeftPadding; }
    int menuBarRightPadding() const { return m_menuBarRightPadding; }

    // --- Closing (camera_closing.cpp) ---
    // How long the last state of the exit progress stays visible (220 ms).
    void setExitHoldInterval(int milliseconds) { m_exitHoldMs = milliseconds; }

    // --- Full backup and backup reminders (camera_backup.cpp) ---
public slots:
    // True only when the archive was made and recorded; every outcome is shown to the user.
    bool runFullBackup(bool triggeredFromReminder);
    QString defaultBackupTargetFolder() const;
    QString effectiveBackupTargetFolder() const;
    // The first-start installers' folder copy (copies readable and writable by the user only).
    bool copyDirectoryFiles(const QString &fromDir, const QString &toDir, bool coverFileIfExist);
    void delay();
    // False when the dialog was cancelled; the backup's result when one was started from it.
    bool openBackupSettingsDialog(bool setupMode = false);
    void handleBackupStartupPrompts();
    void maybeOfferBackupSetup();
    void maybeShowBackupReminder();
    bool isBackupReminderDue() const;
    QDateTime nextBackupDueAt() const;
    QString backupIntervalDisplayName(const QString &intervalKey) const;
public:
    static QDateTime nextBackupDueFrom(const QDateTime &base, const QString &intervalKey);
    // The single-shot timer "backupStartupPromptTimer" (1200 ms) of the start-up prompts.
    void scheduleBackupStartupPrompts();
    // While held, the start-up prompts wait: the window holds them until the start's questions
    // (the recovery dialog after a crash among them) are answered, so that none opens over
    // those; released, a waiting timer starts anew.
    void holdBackupStartupPrompts();
    void releaseBackupStartupPrompts();

    // --- Navigation and client guard (camera_navigation.cpp) ---
    void on_menuButtonClicked(QAbstractButton *button);
    QAbstractButton *activeSidebarButtonNow() const { return activeSidebarButton; }
    bool isLiveVideoMode() const { return liveVideoMode; }

    // --- Client-dependent views (camera_clients.cpp, camera_welcome.cpp) ---
    const QStringList &welcomeClientEntries() const { return recentClientEntries; }
    QString currentClientPicturePath() const;
    QPixmap loadCurrentClientPixmap() const;

    // --- Filing area (camera_ablage*.cpp) and the print list ---
    static QString draftClientStorageKey(const KlientStruct &klient);
    QString draftAblageDisplayName(const KlientStruct &klient);
    // The filing area's rows, named areas, client drafts and unsaved flags.
    AblageState &ablage() { return m_ablage; }
    const AblageState &ablage() const { return m_ablage; }
    // The name of the current filing area (the text of the hidden selector).
    QString currentAblageName() const;
    QTimer *ablageDraftTimer() const { return draftTimer; }
    // The drafts whose last write failed, and the notice of the filing page that shows them.
    UnstoredDrafts *unstoredDrafts() const { return m_unstoredDrafts; }
    QLabel *ablageUnstoredLabel() const { return ablageUnstoredNotice; }
    // Drafts of this many rows or more are written aside; smaller ones are written before the
    // save returns. Both kinds go through the same writer, one after the other.
    void setDraftWriteAsideRows(int rows) { m_draftWriteAsideRows = rows; }
    // True while a draft of the client with this key (any draft when empty) is being written.
    bool isDraftWritePending(const QString &draftKey = QString()) const;
    // Waits until the drafts of the key (all drafts when empty) are in their files and their
    // outcomes are marked.
    void waitForDraftWrites(const QString &draftKey = QString());
    // When the last recovery copy was written (null before the first client is chosen).
    const QDateTime &lastRecoverySnapshotTime() const { return m_lastRecoverySnapshot; }
    QLabel *ablageBadge() const { return ablageCountBadge; }
    // The picture button that waits for a camera picture for its row.
    QPushButton *ablagePictureTargetButton() const { return fotoTargetButton; }
    // How long each of the potency dialog's 99 steps waits (20 ms).
    void setPotencyStepInterval(int milliseconds) { m_potencyStepMs = milliseconds; }
    static QPixmap pixmapFittedToSize(const QPixmap &picture, const QSize &size);
    QList<DatenbankForm> &printList() { return druckList; }
    void resetPrintArea();

    // --- Analysis workflow (camera_workflow.cpp) ---
    AnalysisCapabilities capabilitiesForForm(AnalysisForm form) const;
    bool isStepAllowedForForm(AnalysisForm form, AnalysisStep step) const;
    AnalysisStep normalizeStepForForm(AnalysisForm form, AnalysisStep requestedStep) const;
    int tabIndexForAnalysisStep(AnalysisStep step) const;
    AnalysisStep stepFromTabIndex(int tabIndex) const;
    bool shouldAllowCurrentTabForActiveForm(int tabIndex) const;
    void applyAnalysisUiPolicy(AnalysisForm form, AnalysisStep requestedStep);
    void navigateToAnalysis(AnalysisForm form, AnalysisStep preferredStep);
    void on_tabWidgetAnayseCurrentChanged(int current);
    AnalysisForm activeForm() const { return activeAnalysisForm; }
    AnalysisStep currentStep() const { return currentAnalysisStep; }

    // --- Entry choice (camera_entrychoice.cpp) ---
    void openAnalysisEntryPickDialog(QTreeWidgetItem *item);
    void showAnalysisTreeContextMenu(const QPoint &position);

    // --- Analysis templates (camera_templates.cpp) ---
    void on_templateChoosenToLoad(const QString &name);
    void on_deleteTemplateTriggered(const QString &name);
    void on_saveTemplateTriggered();
    void on_loadTemplateTriggered();
    void on_saveTemplateTriggeredFocus(const QString &text);
    void on_templateChoosenToLoadFocus(const QString &name, QTextEdit *edit);
    void on_deleteTemplateTriggeredFocus(const QString &name);
    void templateEditorButtonClicked(CustomTextEdit *edit);
    void on_saveTemplateTriggeredSenden(const QString &text);
    void on_templateChoosenToLoadSenden(const QString &name, CustomTextEdit *edit);
    void on_deleteTemplateTriggeredSenden(const QString &name);
    bool checkItemInTree(QTreeWidgetItem *parent, const QString &databaseName);
    bool checkItemInTreeByProPath(QTreeWidgetItem *parent, const QString &path);
    void checkProPathsInTree(const QStringList &paths);
    void checkProItemsRecursive(QTreeWidgetItem *parent, Qt::CheckState state);
    void checkItemsFromTemplate(QTreeWidgetItem *parent, const QJsonObject &templateObject,
                                const QStringList &memberNames);
    // The template pop-up menu of a store (unparented; the caller shows and deletes it).
    QMenu *createTemplateMenu(AnalysisTemplates::Store store, const std::function<void(const QString &)> &load,
                              const std::function<void()> &save, const std::function<void(const QString &)> &remove);

    // --- Resonance analysis, automatic choice, repetition (camera_resonance.cpp) ---
    void collectProFilesForAutomatik(QTreeWidgetItem *item, QStringList &files);
    static QImage makeThinkingFrame(const QImage &src, double strength);
    // How long the analysis animation plays (2500 ms).
    void setThinkingAnimationDuration(int milliseconds) { m_thinkingAnimationMs = milliseconds; }
    int testRepetitionCount() const { return testRepetitionResultCount; }

    // The window's form, whole: asking for it completes the setup after the first paint.
    Ui::Camera *form() const;
    // The form as far as it stands: the pages built after the first paint are null until
    // their steps have run.
    Ui::Camera *formAsBuilt() const { return ui; }

    // "deutsch" while the German translation is installed, otherwise "english".
    const QString &currentLanguage() const { return m_language; }

    // Shows the current client in the sidebar and on the configuration tab: the name under
    // the picture, the details beside it, the picture at 80 % of each label's size. The labels
    // keep showing it across language changes.
    void showCurrentClient(const QString &name, const QString &details, const QPixmap &picture);

    // The client window on the client page, and the client the main window works with.
    Klient *klientWindow() const { return m_constructionFinished ? m_klient : nullptr; }
    const KlientStruct &currentKlient() const { return currentClient; }
    // "Nachname,\nVorname", then the date of birth and the postcode with the town.
    static QString clientSummaryText(const KlientStruct &klient);
    // A client is chosen when a trimmed name is not blank or the number is not 0.
    bool hasActiveClient() const;

    // The feature windows.
    GlobaleSuche *globaleSuche() const { return m_constructionFinished ? m_globaleSuche : nullptr; }
    Editor *editorWidget() const { return m_constructionFinished ? m_editorWidget : nullptr; }
    Senden *sendenWidget() const { return m_constructionFinished ? m_sendenWidget : nullptr; }
    SyncCenter *syncCenterWidget() const { return m_constructionFinished ? m_syncCenterWidget : nullptr; }
    ExternDevices *externDevicesWidget() const { return m_constructionFinished ? m_externDevicesWidget : nullptr; }
    Print_Setup *printSetupWidget() const { return m_constructionFinished ? m_printSetupWidget : nullptr; }
    BildanalyseModul *bildanalyseModulWidget() const;
    RangeSlider *resultRangeSliderWidget() const { return resultRangeSlider; }

    // Settings (group "Camera" and "Backup") as held by the window.
    const CameraSettings &settingsValues() const { return m_settings; }
    const QString &settingsFilePath() const { return m_settingsFilePath; }

    // Analysis database selection (the model behind the analysis tree).
    bool isAnalysisProPathChecked(const QString &path) const;
    void addAnalysisCheckedProPath(const QString &path);
    bool hasAnalysisEntrySubset(const QString &path) const;
    QSet<int> analysisEntrySubset(const QString &path) const;
    void clearAnalysisEntrySubset(const QString &path);
    void setAnalysisEntrySubset(const QString &path, const QSet<int> &ids);
    static QString canonicalProPathKey(const QString &path);
    QStringList getAllCheckedProFiles();
    void uncheckAllDatabasesInTree();
    QString analysisDatabaseDisplayName(const QString &path) const;
    void syncAnalysisCheckedProPathsFromTree();
    void applyAnalysisCheckedProPathsToTree();
    void filterAnalysisDatabaseTree(const QString &pattern);
    void rebuildAnalysisDatabaseTree();
    QTreeWidgetItem *analysisTreeRoot() const { return analysisTreeRootItem; }

    // Intensity range and level system in force.
    bool plusMinusIntensityMode() const { return plusMinusIntensity; }
    int intensityMaximumMode() const { return intensityMaximum; }
    const QString &lastUsedEbenenSystemName() const { return lastUsedEbenenSystem; }
    QStringList loadEbenenJSONObject() const;
    void on_ebeneChoosenToLoad(const QString &name);

    // State of the analyses.
    const QMap<QString, QList<DatenbankForm>> &analysisResults() const { return analysisResultsByEntry; }
    const QString &resultsLog() const { return resultsLogText; }
    int radionicMaximumResults() const;

    // The result table's rows in view get their items, cell widgets and entry picture (once per
    // row and rebuild); createResultRowWidgets builds one row. The table's own filling
    // (withProgress) may show its progress dialog, whose cancel leaves the rows from there on
    // empty until the next rebuild.
    void createResultRowWidgetsInView(bool withProgress = false);
    void createResultRowWidgets(int row);
    // The result table's row builders, shared with the filing table.
    // The look of the cell widgets of the result and filing tables, for the sheet of the table.
    static QString rowCellStyleSheet();
    QWidget *createCheckboxWidgetSendenForTableWidget(int index);
    QWidget *createPictureCellWidget(int index, const QPixmap &pixmap, QList<DatenbankForm> *list, QTableWidget *table);
    QWidget *createProgressIntensityPlusMinus(int intensity);
    void setEbenenItemInTable(QTableWidget *table, int row, const QList<int> &ebenenProzente,
                              const SingleEbeneStruct &system);
    QWidget *createPushButtonWidgetPotenzTableWidget(int index, QList<DatenbankForm> *ergebnisList,
                                                     QTableWidget *tableWidget, const QString &datenbankEintrag);
    QWidget *createPushButtonWidgetGoogle(int index, const QString &datenbankEintrag);
    QWidget *createPushButtonWidgetDeleteRow(int index, const QString &datenbankEintrag);
    void createHeaderCheckbox(QTableWidget *tableWidget, int column, const QString &text = QString(),
                              Qt::CheckState defaultBox = Qt::Unchecked);
    void setHeaderCheckboxUnchecked(QTableWidget *tableWidget, int column);
    void setAllCheckBoxesInTable(QTableWidget *tableWidget, bool isChecked);
    static void sortiereListe(QList<DatenbankForm> &liste, SortierKriterium kriterium, bool aufsteigend);
    void on_buttonPotenzClickedTableWidget(QList<DatenbankForm> *liste, QTableWidget *tableWidgetPointer,
                                           QPushButton *button);
    void on_buttonGoogleClicked(QPushButton *button);

    // --- Camera session (camera_capture.cpp) ---
    CameraSession *cameraSession() const { return captureSession; }
    // The device actions of the camera menu (null before the first fill).
    QActionGroup *cameraDeviceActions() const { return cameraDeviceGroup; }
    const CameraDeviceInfo &currentCameraDevice() const { return activeCameraDevice; }
    // The video inputs without repeated ids, in the platform's order.
    QList<CameraDeviceInfo> uniqueVideoInputs() const;
    // The platform default among uniqueVideoInputs(), else the first; null when there is none.
    CameraDeviceInfo defaultCameraDevice() const;
    // The device at that position of uniqueVideoInputs(); other indexes do nothing.
    void setCamera(int index);
    // A still can be taken now: a device, camera and capture exist and report ready and active.
    bool isCameraReadyForCapture() const;
    // "Kamera ist nicht aktiv." for callers that cannot take a picture now. For an analysis it
    // points to what works without a camera: the picture mode of the main window, or the other
    // pages of the image analysis' picture-source dialog.
    enum class CameraHint { Analysis, Still, PictureSource };
    void showCameraInactiveHint(CameraHint hint = CameraHint::Analysis);
    void showCameraPlaceholder(bool show);
    bool isCameraPlaceholderShown() const;
    // How long a started camera may take to become active before the placeholder shows.
    void setCameraActiveWatchdogInterval(int milliseconds) { cameraActiveWatchdogMs = milliseconds; }

    // --- Still capture (camera_capture.cpp) ---
    bool isCaptureInProgress() const { return isCapturingImage; }
    // A close asked for while a still is on its way; the end of the capture closes the window.
    void setExitPendingAfterCapture(bool pending) { exitPendingAfterCapture = pending; }
    bool isExitPendingAfterCapture() const { return exitPendingAfterCapture; }
    // Another window asks for a photo in a capture mode; it is taken in the extra camera window.
    void on_objektFordertFotoBeiCameraAn(QString modus);
    static bool isBlackOrEmptyFrame(const QImage &image);
    static QImage videoFrameToImage(const QVideoFrame &frame);
    const QPixmap &lastUsedAnalysisPicture() const { return lastAnalysisPixmap; }

    // --- Viewfinders (camera_viewfinders.cpp) ---
    // Made in a turn of its own after the first paint, or when first asked for.
    QVideoWidget *sidebarViewfinder() const;
    QVideoWidget *mainViewfinder() const { return mainVideoWidget; }
    QLabel *cameraPlaceholderLabel() const { return noCameraLabel; }
    // The widget that is the current video output of the session's owner.
    QWidget *targetViewfinder() const { return activeVideoOutput; }

    // --- Analysis picture (camera_intake.cpp) ---
    const QString &analysisPicturePath() const { return pathOfPictureInLiveModus; }
    bool isAnalysisPictureChosen() const { return analysisPictureChosen; }
    bool isLiveModus() const { return liveVideoMode; }
    // The picture under a half-transparent layer of the colour.
    static QPixmap overlayPixmapWithColor(const QPixmap &picture, const QColor &color);

    // --- Camera picker, picture grabs, extra camera window (camera_grabs.cpp) ---
    // The still taken in the picker; null when the camera is not ready, the picker is cancelled
    // or no still arrives within the wait.
    QPixmap capturePixmapWithCameraPicker(QWidget *parent);
    // The picture the camera shows now, without a dialog; null when none can be had.
    QPixmap getActualCameraPixmap();
    QPixmap currentClientPixmap() const;
    const QPixmap &returnPixmap() const { return capturedReturnPixmap; }
    // Waits of the grabs: the picker's still (15000 ms), a viewfinder frame (800 ms) and an
    // in-memory still (2500 ms).
    void setGrabWaits(int returnPixmapMs, int frameMs, int stillMs);
    ExtraKamera *extraKameraWindow() const;

    // --- Image-analysis capture dialog and radionic auto points (camera_bildanalysecapture.cpp) ---
    // One value per template region from the picture, handed to the module when the progress
    // overlay ends (at once without overlay).
    void analyseStillForBildanalyse(QImage image);
    // Up to `wanted` distinct candidates, chosen by the picture's number series.
    QList<QPointF> pickImageSeededPoints(const QImage &image, const QList<QPointF> &candidates, int wanted) const;
    bool isRadionicAutoPointsPending() const { return radionicAutoPointsPending; }
    int radionicAutoPointsRequestedCount() const { return radionicRequestedPointCount; }
    QSize radionicAutoPointsBackgroundSize() const { return radionicBackgroundImageSize; }
    bool hasPendingBildanalyseResult() const { return hasPendingBildanalyseValues || hasPendingRadionicImage; }

signals:
    // The deferred part of the construction has been built.
    void constructionFinished();
    void startSettled();
    void signalWhenProcessTestWiederholungFinished(QList<int> list);
    void analyseKinoFertig();
    void signalFromCamera_lastUsedAnalysisPictureChanged(QPixmap lastPicture);
    void radionicAutoPointsReady(QList<QPointF> points);

public slots:
    // Shell utilities.
    void setGlimoraLabels();
    void slot_saveWidthLogoInSettings(int width);
    void swapInteger(std::pair<int, int> *a, std::pair<int, int> *b);

    // Closing: gives the window back when a capture ended without carrying out the
    // postponed close.
    void checkPendingExit();

    // Window events.
    void updateWindowMenuBarStyle();
    void applyMenuBarTypography(double scale);
    void toggleMaximize();
    void centerAndResize();
    void arrangeAnalysisPicturePage();
    void toggleLock();

    // Navigation and the client guard.
    void handleClickWithoutClientChoosen();
    void updateClientDependentNavigation();
    void oeffneKlientenDokumentInSenden(QString path, KlientStruct klientForSend);

    // Client-dependent views and the welcome page's client list.
    void onKlientProfilbildChanged(KlientStruct klient);
    // Follows a change of the register: the sending window and the current client at once, the
    // welcome list once the change is done (refreshWelcomeClientList).
    void refreshClientDependentViews();
    // The welcome page's client list from the register and the client folders, their times
    // read at once or aside (the list follows then).
    void refreshWelcomeClientList(bool folderTimesAside = false);
    void finishWelcomeClientList(const QList<WelcomeClientList::KeyedEntry> &entries, const QElapsedTimer &total);
    void resetClientScopedWorkAreas();
    QPixmap loadClientPictureFromDisc(const QString &nachname, const QString &vorname);
    QString getAndCreateClientFolder();
    bool dialogChangeClientClearsOpenAnalysis();
    QString loadLastAnalysisDate(QString nachname, QString vorname);
    QString loadLastSendDate(QString nachname, QString vorname);
    void updateLastModificationDates();
    // The welcome entries of the clients with their folders (no times yet), and the list
    // ordered by the times read.
    QList<WelcomeClientList::KeyedEntry> welcomeEntriesOf(const QList<KlientStruct> &clients);
    void orderWelcomeEntries(const QList<WelcomeClientList::KeyedEntry> &entries);
    void setupClientButtons(const QStringList &sortedNames);
    // The welcome list in widget_15, made when there is none; null when widget_15 has no
    // vertical layout.
    WelcomeClientButtons *welcomeClientButtons();

    // Analysis workflow.
    void enableAllTabsOfAnalyseTabWidget();
    void updateWelcomeScreenAnalysisButtons();
    void updateFormwahlAnalysisButtons();
    void radionikAnalyseAktivieren();
    void resonanzAnalyseAktivieren();
    void folgeAnalyseAktivieren();
    void changeUserInterfaceToRadionikAnalyse();
    void changeUserInterfaceForResonanzAnalyse();
    void setValuesMaximumResults(int maximumResults);

    // Level legend, level pie chart and cell pop-ups.
    void legendeErzeugen(SingleEbeneStruct system);
    QPixmap legendeErzeugenPixmap(SingleEbeneStruct system);
    void openEbenenPieChartFromTableCell(QTableWidget *table, int row);
    void showTextInPopup(int row, int column);

    // Print workspace: rebuilds the print document after every change.
    void createPrintPreview();

    // Resonance analysis, automatic database choice, repetition for the follow-up window.
    void resonanzAnalyse(int requestId, QImage img);
    void processDatenbankenAutomatik(int requestId, QImage img);
    void analyseKino(int requestId, QImage imgKino);
    void runThinkingAnimation(QImage img);
    void processTestWiederholung(int requestId, QImage img);
    void slotWhenTestwiederholung();
    void slotCameraEmpfaengtTestWiederholen(int anzahl);
    void showBildanalyseProgressOverlay();
    void showBildanalyseProgressOverlay(const QString &message);
    void onBildanalyseProgressTick();

    // Camera commands of the File menu (connected by the form's actions).
    void startCamera();
    void stopCamera();
    void configureCaptureSettings();

    // Camera session.
    void setCamera(const CameraDeviceInfo &cameraDevice);
    void updateCameraDevice(QAction *action);
    void updateCameraActive(bool active);
    void readyForCapture(bool ready);
    void displayCameraError();
    void displayRecorderError();
    void updateRecordTime();
    void setExposureCompensation(int index);
    void stop();
    void pause();
    void displayViewfinder();
    void displayCapturedImage();
    void updateCaptureMode();
    void setCameraIcons();

    // Still capture and its hand-over by capture mode.
    void takeImage();
    void fotoAufnehmen();
    void imageSaved(int id, QString fileName);
    void displayCaptureError(int id, int error, QString errorString);
    void empfangeFertigesBildVonCamera(QImage img);

    // Viewfinders and the lending of the video output.
    void switchViewfinders();
    void setVideoOutputToBildanalyseDialog(QVideoWidget *w);
    void restoreVideoOutputFromBildanalyseDialog();
    void restoreViewfinderLayouts();

    // Analysis picture: the live/picture switch of the configuration tab (id 0 live, 1 picture).
    void buttonGroupLiveOrPicturePressed(QAbstractButton *button);
    void openAnalyseAreaForBildanalyseWithoutClientGuard();

    // The image analysis asks for values (with or without the picture-source dialog) and for
    // radionic points.
    void onRequestOpenBildanalyseCaptureDialog();
    void onRequestBildanalyseCapture();
    void startRadionicAutoPointsCapture(QPolygonF roi, bool wholeImage, QSize backgroundImageSize,
                                        int requestedPointCount);
    void cancelRadionicAutoPointsCapture();
    void clearRadionicAutoPointsRequest();

    // Starts the session's recorder when there is one.
    void record();

    // Camera picker and extra camera window.
    void onRequestOpenCameraPickerDialog();
    void oeffneExtraKamera();

    // Sidebar: shows the page of the clicked button (its id is the page index).
    void onSidebarButtonIdClicked(int id);
    void handleLabelClickedSidebarLeft();

    // The client window made a client the active one: show it in the sidebar.
    void onKlientAktuellUpdated(KlientStruct klient);
    // "Client database check and repair…" of the Settings menu.
    void onClientDatabaseMaintenanceRequested();

    // Receivers of the global search.
    void slotInCamera_uebernehmeResultateVonSearch(QList<DatenbankForm> list);
    void slotInCamera_uebernehmeResultateVonSearchFuerSendebereich(QList<DatenbankForm> list);
    void slotInCamera_doAnalysisInCamera(QString databaseName);

    // Settings file: read once at construction, written whole after every change.
    void readSettings();
    void writeSettings();

    // The radionic analysis of a picture (the capture id is not used). True when results were
    // produced, stored and shown.
    bool processMatrix(int requestId, QImage img);
    // The same for a picture file; a file that does not load counts as a picture that cannot
    // be evaluated.
    bool processMatrixFromFile(const QString &path);
    QList<DatenbankForm> zusammenfuehrenDatenbankenSQL(QStringList datenbanken);
    QList<DatenbankForm> filterRowsByAnalysisEntrySubsets(QList<DatenbankForm> rows);

    // The points of the open radionic request, chosen by the picture, handed to the module.
    void finishRadionicAutoPointsCapture(QImage img);

    // Analysis records.
    // A run's records (analysis file and day-log block) are written on a worker after the run
    // returns; when the worker ends, a queued call reports what failed. Called directly, this
    // waits for the records still being written and reports them; with none, it does nothing.
    void finishAnalysisRecords();
    void saveTestJSON(QList<DatenbankForm> sortedList);
    void saveResult();
    void comboBoxAnalysenAuswertungenChanged(const QString &text);

    // Result table.
    void createHeaderTableWidgetResult();
    void createTableWidgetResult();
    void onHeaderSectionResultClicked(int logicalIndex);

    // Level systems and intensity ranges.
    void loadComboBoxEbenenSystem();
    void loadComboBoxIntensity();
    void onEbenenSystemChosen(int index);
    void applyIntensityModeFromComboBox(int index);

    // Analysis tree.
    void createTreeWidgetAnalysisDatabases();
    void refreshAllTreeWidgetsForDatabases();
    void reloadAnalysisDatabaseTree();
    void restoreAnalysisTreeState();
    void saveTreeExpandedState();

    // First data set (camera_dataset.cpp): each installer copies the files of its part of the
    // embedded data set that are missing in the data folder; a file that exists is never
    // replaced. A failed installer marks the data set incomplete, so the next start completes it.
    void datenbankenInstallieren();
    void templatesInstallieren();
    void templateSendeTexteInstallieren();
    void templatesFokusInstallieren();
    void ebenenInstallieren();
    bool isDataSetIncomplete() const { return dataSetIncomplete; }
    // Fills the level-system choice again once the level systems are installed and chooses the
    // remembered system in it.
    void refillLevelSystemChoiceAfterInstall();
    // Level editor (camera_leveleditor.cpp): refills the level-system choice after a save in
    // the editor, keeping the chosen entry.
    void refreshComboBoxEbenenSystem();
    // Digit and letter sums (camera_sums.cpp).
    int quersumme(int wert);
    int quersummeString(QString string);
    QList<quint32> radionicCalculationMatrix(QImage img, int anzahlZahlen);
    void randomize(std::pair<int, int> *arr, int n);
    void delayResult();

    // --- Menu actions (camera_menu.cpp) ---
public slots:
    // The directive editor for another window: window-modal over `parent` and gone when it
    // returns; without a parent like the menu action (non-modal, deleted on close).
    void openRadionikSettings(QWidget *parent = nullptr);
    // The directive editor's Save: keeps text and flag, hands the directive to the sending
    // window and writes the settings.
    void processRadionikText(QString text, bool automatikEinfuegenDirektive);
    // The image settings of the capture object, when there is one.
    void openImageSettings();
    // The top-level objects of the template files of database choices, focus texts and send
    // texts (empty when unreadable).
    QJsonObject loadTemplateJSONObject();
    QJsonObject loadTemplateJSONObjectFocus();
    QJsonObject loadTemplateJSONObjectSenden();

private:
    // Checks a code word of the maintenance dialog ("kalpe3" HTTPS, "kalpe8" HTTP, exact match
    // only); on a match stores the transfer mode, tells it and returns true.
    bool applyMaintenanceCode(const QString &text, QWidget *messageParent);
    // The page of instructions and tutorial videos on the program's web site.
    QUrl instructionsUrl() const;
    // Style texts of the themes that are held, not stored.
    QString m_styleLists;
    QString m_styleAccentBackground = QStringLiteral("background: #95bdd6");

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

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
    // Window events, closing, connections.
    void setupTitleBarMenu();
    bool hasExpandedClientArea() const;
    void trackWindowSafeArea();
    void installWindowEventFilters();
    void setupClosing();
    QProgressDialog *showExitProgress();
    void exitProgressStep(QProgressDialog *progress, int value, const QString &text);
    void finishExitProgress(QProgressDialog *progress);
    // The close in steps: drafts still due are written; each kind of unsaved work is settled
    // (false: the program stays open); then the exit steps the filing areas' way out asks for
    // (false: a draft could not be stored and the practitioner keeps the program open).
    enum class AblageExit { StoreDrafts, SavedSelected, Discarded };
    void storeDueDrafts();
    bool settleWorkBeforeClose();
    bool settleUnsavedAblagen();
    bool settleUnsavedTemplate();
    bool runExitSteps();
    // Asks before client drafts that are not in their files (all, or all but the current
    // client's) are lost; true when there are none or the practitioner lets them go.
    bool quitWithUnstoredDrafts(bool besidesCurrent);
    // Before the window closes: while the sync centre still transfers files, the user is asked
    // whether to quit anyway; false keeps the window (camera_closetransfers.cpp).
    bool mayCloseDuringTransfers();
    void connectWindowSignals();
    void connectAnalysisPageSignals();
    void connectToolsPageSignals();
    void connectFeatureWindows();

    // Navigation, welcome page, client views.
    void swapSidebarIcon(QAbstractButton *button);
    // The button's selected icon, read from its file on the first call; null for buttons
    // without one.
    QIcon sidebarSelectedIcon(QAbstractButton *button);
    void layoutWelcomePage();
    void onWelcomeClientClicked(const QString &text, int number);
    void showClientInViews();
    QString lastFileDate(const QString &nachname, const QString &vorname, const QString &filter,
                         const QString &noneText);

    // Workflow, entry choice, templates.
    QWidget *tabForAnalysisStep(AnalysisStep step) const;
    bool isAnalysisTabIndex(int tabIndex) const;
    void openPictureAnalysisForm();
    void setupAnalysisEntryChoice();
    void popUpTemplateMenu(QMenu *menu);

    // Logs that a command was used whose feature is not part of the program yet.
    static void reportNotAvailable(const char *function);
    // A plain analysis message: modal, without parent, title or icon.
    static void showPlainMessage(const QString &text);

    // Construction steps.
    // The pages of the form built after the first paint, each with what the window sets up
    // on it.
    void setupAnalysisPage();
    void setupToolsPage();
    void setupFilingPage();
    void setupFocusText();
    void setupSidebarViewfinder();
    void setupSidebarVideoWidget();
    void keepFocusFromVideoWindow();
    void setupMainViewfinder();
    // The result range's slider: made with the window (the settings hold its values), placed
    // on the analysis page with it.
    void createResultRangeSlider();
    void setupAnalysisConfiguration();
    void setupSidebar();
    // The client window, then its list read from the register, a part in each turn: the step
    // puts itself first in the queue again until the last part is done.
    void setupClientWindow();
    void readClientRegister();
    void setupClientMaintenanceAction();
    // Names a screen reader reads for the controls of the pages that show no text of their own.
    void nameControlsForScreenReaders();
    // The title of a column of the print selection, as its header shows it.
    QString printColumnTitle(int column) const;
    // The product picture of the entry preview.
    void showProductPicture();
    void setupSendingWindow();
    // The windows of the tools page, each in its container and in a step of its own.
    void setupEditorWindow();
    void setupGlobalSearchWindow();
    void setupDevicesWindow();
    void setupPrintSetup();
    void setupImageAnalysis();
    void setupSyncCenter();
    void setupFilingButtons();
    void setupCameraSession();

    // Camera session steps.
    void requestCameraPermission();
    void onCameraPermissionResult(int status);
    void applyCameraPermission(int status, bool answered);
    void populateCameraMenu();
    void clearCameraDeviceActions();
    void syncCameraMenuChecks();
    void scheduleCameraActiveWatchdog();
    void onCameraErrorOccurred(int error, const QString &errorString);

    // Still capture steps. startStill() is takeImage(): true when a capture is under way.
    bool startStill();
    // The dispatch of a loaded still by capture mode; `stillPath` is empty when a chosen
    // picture is analysed without the camera.
    void handOverStill(int id, const QString &stillPath, const QImage &still);
    QImage analysisPictureForCapture(const QImage &still);
    void fileAnalysisStillForClient(const QString &stillPath);
    // After a hand-over the capture mode serves the analysis form in use again.
    void resetCaptureModeForActiveForm();
    void endCapture();

    // The picture-source dialog's requests (camera_bildanalysecapture.cpp).
    void onCaptureDialogAnalyseRequested(BildanalyseCaptureDialog *dialog);
    void onCaptureDialogRadionicPlacementRequested(BildanalyseCaptureDialog *dialog);
    void onRadionicCaptureDialogFinished(int result);
    // Ends a radionic request without points: the analysis page, the editor view, mode "analyse".
    void endRadionicAutoPointsRequest();

    // Picker and grabs.
    // Opens the picker over `parent` with the video output lent to it; `onCapture` runs when
    // "Aufnehmen" is pressed. The dialog's result.
    int openCameraPicker(QWidget *parent, const std::function<void(CameraPickerDialog *)> &onCapture);
    QPixmap grabVideoSinkFrame(QVideoWidget *widget);
    static QPixmap grabWidgetFrame(QWidget *widget);
    void onExtraKameraClosed();

    // The sidebar viewfinder and its placeholder at the container's width and 16:9, left out
    // where the column has no room for it below the page buttons and the client's lines.
    void updateViewfinderGeometry();
    // The sidebar's page buttons, as wide and high as their icons and texts need in the type
    // in force, and the client's lines shortened to the column's width.
    QList<QToolButton *> sidebarPageButtons() const;
    void fitSidebarToType();
    // The welcome page's buttons keep their whole texts: at a larger type the columns keep
    // less room around them.
    void fitWelcomePageToType();
    // The database tree of the filing's sources wider beside its table at a larger type.
    void fitFilingSourcesToType();
    // The analysis configuration's columns: the start button and the client's lines keep their
    // room, the settings' labels stand above their choices where beside them is too narrow.
    void fitAnalysisConfigurationToType();
    // The choices of the additional settings keep room for their longest entry in the type in
    // force.
    void fitAnalysisChoicesToType();
    // The print workspace's buttons and the print options' titles and buttons in the type in
    // force (their sheets name a size of their own).
    void fitPrintButtonsToType();
    void fitPrintOptionsToType();
    // The tick boxes of the window's trees and headers as large as the type in force asks.
    void fitViewTicksToType();
    void queueSidebarFit();
    void showSidebarClientLines();
    void fitSidebarButtonsToHeight();

    // The global search's requests to reload the trees.
    void reloadTreesAfterNewDatabase();
    void populateAnalysisTreeItem(QTreeWidgetItem *item, const QString &folder);
    void populateTreeItemFromFolder(QTreeWidgetItem *item, const QString &folder);
    void populateTreeItemFromFolder(FolderWalk &walk, QTreeWidgetItem *item, const QString &folder);
    void onAnalysisTreeItemChanged(QTreeWidgetItem *item, int column);
    void onDatabaseTreeItemExpanded(QTreeWidgetItem *item);
    void setCheckStateOfChildren(QTreeWidgetItem *item, Qt::CheckState state);
    void expandParentsOfCheckedProItems();
    QTreeWidgetItem *newAnalysisTreeRoot(bool expanded);
    void checkAnalysisDatabaseByName(const QString &databaseName);

    // The run's steps after the picking.
    void showAnalysisResults(const QList<DatenbankForm> &results, const QStringList &databases);
    // The analysis file of the rows as it is written now; the warning when it was not.
    AnalysisRecords::AnalysisFileJob analysisFileJob(const QList<DatenbankForm> &rows, const QDateTime &time) const;
    void reportAnalysisFileSave(const AnalysisRecords::SaveResult &saved);
    // The day-log block of the run's databases, which takes the collected result lines.
    QString takeDayLogBlock(const QDateTime &time, const QStringList &databases);
    // The collected result lines to the program's log; a run logs them on its records' worker.
    static void logDayLogResults(const QString &resultLines);
    void reportDayLogWritten(bool written, const QString &error);
    // Waits for the records still being written without a prompt (the window is going); what
    // failed goes to the log.
    void waitForAnalysisRecords();
    QString noSystemText() const;

    void addAnalysisModeItems();
    void retranslateForm();
    void retranslateAnalysisChoices();
    void reshowCurrentClient();
    void showToolsTab(QWidget *page);
    void showSyncCenterToolTab();
    void openTutorials();

    // Shell state: menu bar in the caption, closing, navigation, workflow, client views.
    int m_menuBarLeftPadding = 0;
    int m_menuBarRightPadding = 0;
    QPointer<QWindow> m_trackedSafeAreaWindow;
    QTimer *m_pendingExitCheck = nullptr;
    int m_exitHoldMs = 220;
    bool m_closeUnderway = false;
    AblageExit m_ablageExit = AblageExit::StoreDrafts;
    QTimer *m_backupPromptTimer = nullptr;
    bool m_backupPromptsHeld = false;
    bool m_backupPromptsWaiting = false;
    QAbstractButton *activeSidebarButton = nullptr;
    AnalysisForm activeAnalysisForm = AnalysisForm::Radionic;
    AnalysisStep currentAnalysisStep = AnalysisStep::FormChoice;
    bool analysisTabChangeGuard = false;
    bool dataSetIncomplete = false;
    bool entryPickDialogOpen = false;
    bool firstClientSelectionPending = true;
    QStringList recentClientEntries;
    // The welcome page's client list (in widget_15), kept from one refresh to the next.
    QPointer<WelcomeClientButtons> welcomeClientList;
    bool welcomeClientListPending = false;
    BackgroundStep *welcomeFolderTimes = nullptr;  // reads the client folders' times aside
    bool welcomeClientListAgain = false;
    AblageState m_ablage;
    bool flushingAblageEditors = false;
    // The ticks of the filing table's rows, for the rows not built yet (a built row's box holds
    // its own); cleared with every rebuild.
    QList<bool> ablageRowTicked;
    // The filing table's rows get their items and widgets when they come into view.
    void watchAblageRowsInView();
    void createAblageRowWidgetsInView(bool withProgress = false);
    void createAblageRowWidgets(int row);
    QDateTime m_lastRecoverySnapshot;
    // Drafts found but not read (draft key to the file): no save removes or overwrites them; a
    // save with rows first moves the file aside.
    QMap<QString, QString> m_unreadDrafts;
    // The draft writer (made on the first save) and, per draft key, the last save given to it:
    // its number, the rows it holds and the filing area's name when it was the current one.
    struct DraftInWriting
    {
        quint64 generation = 0;
        QList<DatenbankForm> rows;
        QString ablageName;
    };
    DraftWriter *m_draftWriter = nullptr;
    QHash<QString, DraftInWriting> m_draftsInWriting;
    // The rows each write shares with the writer (no copy is made), kept here until its outcome
    // comes back, so that their pictures are never let go on the writer's thread.
    QHash<quint64, QList<DatenbankForm>> m_rowsInWriting;
    // The automatic saves being written, by their number: the visible copy, the recovery copy,
    // and the time of the recovery copy before, which a failed one gives back.
    struct AutosaveInWriting
    {
        QString visible;
        QString recovery;
        QDateTime previousRecoverySnapshot;
    };
    QHash<quint64, AutosaveInWriting> m_autosavesInWriting;
    // The last prepared document, kept until the event loop turns: the draft and the automatic
    // save of one edit share it. It holds the rows, so the same data means the same rows.
    struct PreparedSave
    {
        QList<DatenbankForm> rows;
        QString focusText;
        qint64 focusPictureKey = 0;
        qint64 analysisImageKey = 0;
        QString nachname;
        QString vorname;
        AnalysisRecords::AnalysisFileJob job;
    };
    std::optional<PreparedSave> m_preparedSave;
    int m_draftWriteAsideRows = 500;
    DraftWriter *draftWriter();
    // `failure`: why a draft that is not clean could not be stored.
    void markDraftOutcome(const QString &draftKey, const QString &ablageName, bool clean,
                          const QString &failure = QString());
    // Drafts whose last write failed: shown in the window, told once, tried again until stored;
    // failed automatic copies are told once until one is written again.
    UnstoredDrafts *m_unstoredDrafts = nullptr;
    QLabel *ablageUnstoredNotice = nullptr;
    bool m_autosaveFailureTold = false;
    void draftNotStored(const QString &draftKey, const QString &reason);
    void tellDraftNotStored(const QString &draftKey);
    void retryUnstoredDrafts();
    void showAblageStoredState();
    bool ablageSortAscending[6] = {true, true, true, true, true, true};
    QPointer<QPushButton> fotoTargetButton;
    int m_potencyStepMs = 20;
    QList<DatenbankForm> druckList;
    bool druckMitProtokoll = false;
    QString accountKey;
    int testRepetitionResultCount = 0;
    int m_thinkingAnimationMs = 2500;
    QTimer *m_overlayTimer = nullptr;
    // When the progress overlay was shown, on the program's clock (-1: never).
    qint64 m_overlayStartMs = -1;

    Ui::Camera *ui = nullptr;
    QElapsedTimer m_constructionTimer;
    bool m_constructionFinished = false;
    bool m_finishConstructionQueued = false;
    // Whether this start installed the data set's level systems.
    bool m_levelSystemsInstalledAtStart = false;
    // The steps of the construction after the first paint, in their order.
    QList<std::function<void()>> m_constructionSteps;
    void queueConstructionSteps();
    void queueNextConstructionStep();
    QTimer *m_constructionStepTimer = nullptr;
    void runNextConstructionStep();
    void runConstructionStep(const std::function<void()> &step);
    void completeConstruction();
    // Holds the clicks and keys meant for this window until the start has settled.
    FirstInputWatch *m_constructionInputWatch = nullptr;
    // The hold of the start's questions this window made (StartQuestions).
    quint64 m_startQuestionsHold = 0;
    bool m_startSettled = false;
    bool m_finishingConstruction = false;
    void settleStart();
    // A close during the start: its questions and the input held are dropped.
    void abandonStart();
    QTranslator *m_translator = nullptr;
    QString m_language = QStringLiteral("english");
    QString m_clientName;
    QString m_clientDetails;
    QPixmap m_clientPicture;

    // Owned objects.
    CameraSession *captureSession = nullptr;
    QVideoWidget *sidebarVideoWidget = nullptr;
    QVideoWidget *mainVideoWidget = nullptr;
    QPointer<QWidget> activeVideoOutput;
    QSpacerItem *sidebarViewfinderSpacer = nullptr;
    // Whether the page shown lets the sidebar show the live picture (where the column has room).
    bool m_sidebarViewfinderWanted = true;
    bool m_sidebarFitQueued = false;
    QLabel *noCameraLabel = nullptr;
    QTimer *draftTimer = nullptr;
    RangeSlider *resultRangeSlider = nullptr;
    // The level legend: its labels in rows that wrap, each name on one line. It belongs to the
    // legend's widget once the analysis page is built.
    FlowLayout *legendLayout = new FlowLayout;
    QLabel *ablageCountBadge = nullptr;
    QButtonGroup *m_sidebarButtons = nullptr;
    QButtonGroup *liveOrPictureButtonGroup = nullptr;
    QButtonGroup *savedDataButtonGroup = nullptr;
    QHash<QAbstractButton *, QIcon> sidebarNormalIcons;
    // The selected icons' files, and the icons read from them so far (sidebarSelectedIcon()).
    QHash<QAbstractButton *, QString> sidebarSelectedIconFiles;
    QHash<QAbstractButton *, QIcon> sidebarSelectedIcons;
    std::unique_ptr<PicturesReadAside> sidebarSelectedPictures;
    Klient *m_klient = nullptr;
    QAction *clientMaintenanceAction = nullptr;
    Senden *m_sendenWidget = nullptr;
    Editor *m_editorWidget = nullptr;
    GlobaleSuche *m_globaleSuche = nullptr;
    ExternDevices *m_externDevicesWidget = nullptr;
    Print_Setup *m_printSetupWidget = nullptr;
    QPointer<BildanalyseModul> m_bildanalyseModul;
    SyncCenter *m_syncCenterWidget = nullptr;
    EbenenBarDelegate *ebenenBarDelegate = nullptr;
    // The pictures of result rows, read through one read-only connection per database that
    // stays open from run to run.
    std::unique_ptr<ProPictureReader> resultPictureReader;
    // The pictures of the rows a new table will show, read while the table is made; the reader
    // is theirs until they are taken (loadResultRowPictures).
    struct
    {
        QList<int> rows;
        std::future<QList<QImage>> pictures;
    } resultPicturesAhead;
    void prefetchResultPictures(const QList<DatenbankForm> &results);
    // Keeps the rows whose entry picture is to be read, and gives its file and row id for each.
    QList<std::pair<QString, int>> pictureSourcesOfRows(const QList<DatenbankForm> &list, QList<int> *rows);
    // Result row widgets made ahead (prepareResultRowShells).
    QList<ResultRowShell> resultRowShells;
    // A row's widgets cost most in their styling, which needs no result: the shown table, or a
    // run while it waits for its merge, makes them until `wanted` are ready; the rows take them.
    // resultRowsInViewCount: the number of rows the result table shows at most.
    void prepareResultRowShells(int wanted);
    bool resultRowWantsWidgets(int row) const;
    void fillResultRowItems(int first, int last, bool withProgress);
    int resultRowsFillable = 0;  // rows at and after it stay empty
    // Reads the missing entry pictures of the rows, decoding them side by side.
    void loadResultRowPictures(const QList<int> &rows);
    // Puts a row's widgets in place; its picture has been read.
    void fillResultRow(int row);
    int resultRowsInViewCount() const;
    ResultRowShell makeResultRowShell();
    ResultRowShell takeResultRowShell();
    bool resultRowShellFits(const ResultRowShell &shell) const;
    static void deleteResultRowShell(const ResultRowShell &shell);
    QScrollArea *createResultTextCell();
    void setIntensityBars(QWidget *cell, int intensity);

    // Shared state of the window.
    QString m_settingsFilePath;
    QString databasesRootPath;
    KlientStruct currentClient;
    CameraSettings m_settings;
    QString defaultDirective;
    QString lastUsedEbenenSystem;
    bool plusMinusIntensity = true;
    int intensityMaximum = 10;
    bool liveVideoMode = true;
    QString savedDataCategory = QStringLiteral("Tests");
    QPixmap lastAnalysisPixmap;
    bool sortDirectionFlags[12] = {true, true, true, true, true, true, true, true, true, true, true, true};
    bool bulkHeaderToggleActive = false;
    QHash<QString, QPointer<QCheckBox>> headerCheckboxes;

    // Analysis tree and its selection model.
    AnalysisSelection analysisSelection;
    QTreeWidgetItem *analysisTreeRootItem = nullptr;
    QMap<QString, QString> analysisProFilesByName;

    // Analyses.
    QMap<QString, QList<DatenbankForm>> analysisResultsByEntry;
    QString resultsLogText;
    // What a run's records came to, written on a worker.
    struct RunRecords
    {
        AnalysisRecords::SaveResult file;
        bool dayLogWritten = false;
        QString dayLogError;
    };
    // Waits for the records still being written and takes them; none when nothing is pending.
    std::optional<RunRecords> takeAnalysisRecords();
    // The last run's records while the worker writes them, and the number of that write: a
    // worker's queued report takes only its own write.
    std::future<RunRecords> pendingAnalysisRecords;
    quint64 analysisRecordsJob = 0;
    bool analysisRunning = false;  // processMatrix waits for its run

    // Camera session.
    CameraDeviceInfo activeCameraDevice;
    bool kameraIstBereit = false;
    QActionGroup *cameraDeviceGroup = nullptr;
    int cameraActiveWatchdogMs = 3000;
    QPointer<QWidget> cameraIconsHolder;

    // Still capture.
    bool isCapturingImage = false;
    bool exitPendingAfterCapture = false;
    KlientStruct photoClient;
    bool usePhotoClient = false;

    // Viewfinders: the output before a dialog borrowed it.
    QPointer<QWidget> savedVideoOutput;

    // Analysis picture.
    QString pathOfPictureInLiveModus;
    bool analysisPictureChosen = false;

    // Picker, grabs and extra camera window.
    QPixmap capturedReturnPixmap;
    bool waitingForReturnPixmap = false;
    QEventLoop *returnPixmapLoop = nullptr;
    int returnPixmapWaitMs = 15000;
    int frameWaitMs = 800;
    int stillWaitMs = 2500;
    QPointer<ExtraKamera> extraKamera;
    bool extraKameraOpen = false;

    // Image-analysis evaluation waiting for its progress overlay to end.
    QPointer<QWidget> analysisProgressOverlay;
    QList<int> pendingBildanalyseValues;
    bool hasPendingBildanalyseValues = false;
    QImage pendingRadionicImage;
    bool hasPendingRadionicImage = false;

    // The open radionic auto-points request.
    bool radionicAutoPointsPending = false;
    bool radionicWholeImage = false;
    QPolygonF radionicRoi;
    QSize radionicBackgroundImageSize;
    int radionicRequestedPointCount = 0;

    // --- Filing area ---
    // State, row operations and the client-change dialog (camera_ablage.cpp).
public slots:
    void syncCurrentAblageToCurrentEntry();
    void changeStatusTableAblageToDirty(bool dirty);
    bool isCurrentAblageDirty();
    bool checkForUnsavedChanges();
    // The end of every edit: sync, unsaved flag and, with a client, the draft (at once or
    // 1200 ms after the last edit).
    void markCurrentAblageModified(bool persistNow = false, bool includeRecoverySnapshot = false);
    void flushCurrentAblageEditorsToModel();
    void setSingleAblageEntry(const QString &name);
    void createNewClipboardWithName(const QString &name);
    void createNewClipboardWithNameAtStartup(const QString &name);
    void comboBoxAblagenChanged(const QString &text);
    void removeRowFromTableWidgetAblage(int row);
    void onDeleteRowButtonClicked(QPushButton *button);
    void onClearClipboardTriggered();
    void onArchiveAblageTriggered();
    void closeAllClipboards();
    void closeAllAnalysis();
    void handle_toolButton_saveAblage_clicked();
    void handle_toolButton_clearClipboard_clicked();
    void handle_toolButton_addAblage_clicked();
    void handle_toolButton_renameAblage_clicked();
    void wechselKlientDialog();

    // The table (camera_ablage_table.cpp).
    void createTableWidgetAblageHeader();
    void createTableWidgetAblage();
    void updateWidgetIndexes();
    // Whether the row is ticked, built or not; ticking an unbuilt row keeps it for its box.
    bool isAblageRowTicked(int row) const;
    void setAblageRowTicked(int row, bool ticked);
    void onCellChangedAblageList(int row, int column);
    void onCellClickedAblage(int row, int column);
    void onHeaderSectionAblageClicked(int logicalIndex);
    void onAblageTextEditChanged(CustomTextEdit *edit, const QString &startText);
    void showImagePopup(QPushButton *button);
    void loadPictureIntoTableRow(QPushButton *button, QLabel *popupLabel, QWidget *popup);
    void processFotoFromCameraForAblage(QImage img, QString takenFotoUsageModus);
    void setNumberOnToolButtonAblage(int number);
    void layoutAblageCountBadge();
    void updateAblageHeaderTitle();

    // The archive file (camera_ablage_archive.cpp).
    QJsonObject createJsonForSave(QList<DatenbankForm> sortedList);
    // What createJsonForSave builds its document from, taken now; the document can then be
    // built on any thread (AnalysisRecords::analysisDocument).
    AnalysisRecords::AnalysisFileJob prepareJsonForSave(const QList<DatenbankForm> &rows);
    void saveAblageJSON(QList<DatenbankForm> list);
    QString suggestedAblageArchiveBaseName();
    bool saveAblageJsonArchive(QList<DatenbankForm> list, QString baseName, bool saveInClientFolder, KlientStruct client,
                               bool showSuccessMessage = true, bool updateDraftState = false);
    bool saveJsonToFile(QJsonDocument doc, QString path);
    // False when a copy the practitioner asked for could not be written (told).
    bool saveJsonDocumentInClient(QString name, QJsonDocument doc);
    // True when every area given was saved; each failure is told.
    bool saveSelectedDocuments(QMap<QString, QString> listSelectedDoc);
    bool checkOrCreateAblageFolder();
    QStringList createListOfAllUnsavedAblageTables();

    // Drafts, autosave and recovery (camera_ablage_drafts.cpp).
    QString draftAblageDirectory();
    QString draftAblageFilePath(const KlientStruct &klient);
    bool saveDraftForClient(const KlientStruct &klient);
    bool saveDraftForKey(const QString &draftKey);
    bool loadDraftForClient(const KlientStruct &klient, QList<DatenbankForm> *loadedList);
    bool activateDraftForClient(const KlientStruct &klient);
    bool persistCurrentAblageDraft(bool includeRecoverySnapshot = false);
    void scheduleDraftAutosave();
    void autosaveAblage();
    // Empty when the copy was written, else the text that tells the failure.
    QString finishAutosave(quint64 generation, const QString &path, bool written, bool opened, const QString &error);
    QString createNameForAutosaveAblage();
    void cleanUpOldFiles();
    void handleRecoveryFiles(const QStringList &filePaths);
    bool showAblageRecoveryChoiceDialog(const KlientStruct &klient);
    void oeffneJSONAusKlientInAblage(QString path);
    void oeffneJSONAusKlientInNeueAblage(QString path, QString name);

    // Reading sending files and filing-area documents (camera_ablage_readers.cpp).
    QList<DatenbankForm> jsonToQList_destination(QJsonObject object);
    QList<DatenbankForm> jsonToQListDestinationWithAblageSnapshots(QJsonObject object);
    QList<DatenbankForm> jsonToQList_target(QJsonObject object);
    DatenbankForm jsonToQList_sendeDaten(QJsonObject object);
    QJsonObject createAblageTransferSnapshot(DatenbankForm form);
    bool restoreAblageTransferSnapshot(QJsonObject snapshot, DatenbankForm sendungsinhalt, DatenbankForm *restoredForm);

    // Hand-over to the send area (camera_ablage_tosend.cpp).
    AblageTransferDialogResult showAblageTransferToSendDialog();

    // Transfers into the filing area (camera_ablage_transfers.cpp).
    void transferValuesFromSourceToAblage(QTableWidget *sourceTable, QList<DatenbankForm> &sourceData,
                                          bool isFullIntensityMode, QStringList erlaubteWerte);
    QStringList showTransferValueSelectionDialog();
    void onRequestAppendDatenbankFormsToAblage(QList<DatenbankForm> list);
    void appendSendungToAblage(QString path, bool restoreOriginalData);
    void slotAppendSendungAnAblage(QString path);
    void slotAppendSendungAnAktuelleAblage(QString path);
    void slotAppendSendungsinhaltAnAktuelleAblage(QString path);

public:
    void jsonToTableWidgetLoadSavedData(const QString &part, const QJsonObject &object);

private:
    void acceptNewAblageDialog(QDialog *dialog, const QList<QRadioButton *> &choices, QLineEdit *name);
    // Appends rows to the current filing area (the global search's take-over).
    void appendToCurrentAblage(const QList<DatenbankForm> &list);
    // Reads a filing-area document or sending file into rows; false, after the given log line,
    // when the file cannot be opened.
    bool readRowsOfFile(const QString &path, const char *openFailure, QList<DatenbankForm> *rows);
    // A non-modal information box that closes itself after 2000 ms.
    void showTransientInformation(const QString &title, const QString &text);
    // The check box of a table row's column-0 cell (null when there is none).
    static QCheckBox *rowCheckBoxOf(QTableWidget *table, int row);
    // The client names offered by the archive and hand-over dialogs, and the one to select.
    QList<KlientStruct> clientListForDialogs() const;
    // Refuses an archive name that would not be one file name inside its folder.
    bool acceptArchiveName(const QString &baseName);
    // Saves the client's draft after a potency was appended (result or filing table).
    void saveAfterPotency();

    // --- Print workspace (camera_print.cpp), selection table (camera_print_selection.cpp),
    // options (camera_print_options.cpp), document and templates (camera_print_document.cpp),
    // sendings and pictures taken into print (camera_print_handover.cpp) ---
public:
    enum PrintWorkspaceMode { SelectionMode = 0, EditMode = 1 };
    PrintWorkspaceMode currentPrintWorkspaceMode() const { return printWorkspaceMode; }
    QTextDocument *currentPrintDocument() const { return printDocument; }
    const QList<DatenbankForm> &printListEntries() const { return druckList; }
    bool isPrintWithProtocol() const { return druckMitProtokoll; }
    const QList<QCheckBox *> &printOptionCheckBoxes() const { return druckOptionCheckBoxes; }
    // The proposed name of the PDF export for the current client and today.
    QString proposedPrintPdfName() const;
    // The PDF name proposed for the client's print on the day.
    static QString printPdfNameFor(const KlientStruct &client, const QDate &day);

public slots:
    void setupPrintWorkspace();
    void updatePrintEmptyHint();
    bool setPrintWorkspaceMode(Camera::PrintWorkspaceMode mode);
    bool createFinalPrint();
    void updatePrintWorkspaceButtons();
    void setPrintSelectionControlsEnabled(bool enabled);
    QTextDocument *activePrintDocument();
    void refreshEmbeddedPrintPreview();
    void renderActivePrintDocument(QPrinter *printer);
    void showPrintPagePreviewDialog();
    void printActivePrintDocument();
    void exportActivePrintDocumentPdf();

    void createTableWidgetSelectionPrintTable();
    QWidget *createCheckboxWidgetPrintPartsForPrintTable(int index, int index_Y);
    QWidget *createCheckboxForColumn(int column);
    void createTableWidgetSelectionPrintHeader();

    void createPrintOptions_basic();
    void createPrintOptions_protokoll();
    QStringList getCheckedOptions(QListWidget *listWidget);

    QString loadHeader();
    QString loadBottom();
    QString loadUeberschrift();
    QPixmap loadLogo();
    void loadBackgroundPicture();
    void loadHeaderInvoice();
    void loadBottomInvoice();
    void loadBodyInvoice();
    void loadUeberschriftInvoice();

    QTextDocument *buildPrintDocument();
    void insertLogo(QTextCursor &cursor, bool zentriert);
    void insertClientInformation(QTextCursor &cursor, QString anonym);
    void insertUberschrift(QTextCursor &cursor, QString anonym);
    void insertContentFromDruckList(QTextCursor &cursor, int width, int height);
    void insertProtokoll(QTextCursor &cursor);
    void addLineBreaks(QLabel *label, int buchstabenProZeile);

    QPixmap createBarChartPixmapForPrint(QList<int> ebenenProzente, SingleEbeneStruct system);
    QPixmap createPieChartPixmapForPrint(QList<int> ebenenProzente, SingleEbeneStruct system);
    QPixmap createIntensityPixmapForPrint(DatenbankForm form);
    QPixmap createEbenenChartForPrint(QList<int> ebenenProzente);

    void slotAppendSendungAnDruck(QString path);
    void slotAppendSendungAnDruckProtokoll(QString path);
    void loadSendungToDruck(QString path);
    void addBildanalysePixmapToDruck(QPixmap pixmap, QString title);
    void addBildanalyseToDruck();

private:
    void onPrintPartCheckStateChanged(QCheckBox *box, int column, Qt::CheckState state);
    void onPrintRemoveButtonClicked(QPushButton *button);
    void onPrintSeparatorChosen(int id);
    void onPrintAreaClearRequested();
    QWidget *createPrintOptionRow(const QString &key, const QString &label, const QString &toolTip, bool checked,
                                  const std::function<void(bool)> &handler);
    PrintBuildInput printBuildInput();
    // The print list holds no stored sending any more: no protocol, and the current client
    // prints again.
    void endSendingPrint();
    QPrinter *newPrintWorkspacePrinter(bool pdf = false) const;

    PrintWorkspaceMode printWorkspaceMode = SelectionMode;
    QPointer<QTextDocument> printDocument;
    QPrinter *printWorkspacePrinter = nullptr;
    QPrintPreviewWidget *printPreviewWidget = nullptr;
    QStackedWidget *printWorkspaceStack = nullptr;
    // Says how results reach the print while the print list is empty.
    QLabel *printEmptyHint = nullptr;
    QButtonGroup *printModeButtonGroup = nullptr;
    QPushButton *printSelectionButton = nullptr;
    QPushButton *printEditButton = nullptr;
    QPushButton *printPagePreviewButton = nullptr;
    QPushButton *printPdfButton = nullptr;
    QPushButton *printPrintButton = nullptr;
    bool printColumnToggleActive = false;
    QList<QCheckBox *> druckOptionCheckBoxes;
    QButtonGroup *druckOptionSeparatorGroup = nullptr;
    DatenbankForm druckSendeDaten;
    PrintSendingData druckSendeProtokoll;
    // The client of the stored sending handed over to print, read from the sending's own client
    // keys (blank names: stored for no client); empty while the print holds no sending.
    std::optional<KlientStruct> druckSendungKlient;
    QPixmap backgroundPicture;
    QString invoiceHeader;
    QString invoiceBottom;
    QString invoiceBody;
    QString invoiceTitle;

    // --- Filing-page source trees (camera_sources.cpp), database preview and database search
    // (camera_dbpreview.cpp), content searches of the filing page (camera_contentsearch.cpp),
    // remedy databases written from the filing list (camera_filingdb.cpp) ---
public:
    QString databasesFolderPath() const;
    QString savedDataFolderPath() const;
    const QString &savedDataKind() const { return savedDataCategory; }
    QStringList collectAllProFiles() const;
    void createTreeWidgetAblageDatabases();
    void rebuildAblageDatabaseTree();
    void populateDatabaseTreeItem(QTreeWidgetItem *item, const QString &folder);
    // Shows the root of the saved-data tree of the chosen kind at once; its folders and files
    // follow from a listing aside.
    void createTreeWidgetSavedData();
    // True while the saved data is being listed aside, whole or filtered by name.
    bool isSavedDataTreeListing() const;
    void applyAblageDatabaseFilter(const QString &text);
    void applyAblageSavedDataFilter(const QString &text);
    void showAblageDatabaseSearchHits(const QStringList &paths);
    void showAblageSavedDataSearchHits(const QStringList &paths);
    void collectProFileNamesInTree(QTreeWidgetItem *item, QStringList &names);
    QTreeWidgetItem *ablageDatabaseRoot() const { return ablageDatabaseRootItem; }
    QTreeWidgetItem *ablageSavedDataRoot() const { return ablageSavedDataRootItem; }
    // The filing area's loading of a clicked database or saved file into the tab's table.
    void buttonGroupAblageSavedDataPressed(QAbstractButton *button);
    void onItemClickedAblageValueFromDatabase(QTreeWidgetItem *item, int column);
    void onItemClickedAblageLoadSavedData(QTreeWidgetItem *item, int column);
    const QList<DatenbankForm> &valuesFromDatabaseRows() const { return valuesFromDatabaseList; }
    const QList<DatenbankForm> &savedDataRows() const { return savedDataList; }
    // A row of a content table: "ablageValueFromDatabase" is the database tab's table, any other
    // source the saved-data table.
    void addEntryToAblageSourceTable(const QString &source, Qt::CheckState state, const QPixmap &picture,
                                     const QString &text, const QString &beschreibung, int index);

    void onAnalysisTreeSelectionChanged();
    void runAnalysisDatabaseSearch();
    QStringList showAnalysisDbSearchDialog(QWidget *parent, const QStringList &paths, const QString &message);
    int askKeepOrReplaceDatabaseSelection();
    // The content search over every database with its progress dialog and messages.
    QStringList searchDatabasesForText(QWidget *parent, const QString &text);
    // Matches the path below the databases folder, not the full path.
    bool databaseContainsText(const QString &path, const QString &text) const;
    void applyDatabaseSearchSelection(const QStringList &paths, int answer);
    QTreeWidgetItem *ensureAnalysisTreeFolderChain(QTreeWidgetItem *root, const QString &filePath);

    void runAblageDatabaseSearch();
    void runAblageSavedDataSearch();
    QStringList searchSavedDataForText(const QString &text);
    static QString searchProgressText(const QLabel *label, int position, int count, const QString &path);

    // The "more" menu of the filing area; the two conversions of the filing list.
    void createMenuMoreButtonAblage();
    bool createNewDatabaseAndFill();
    bool appendToExistingDatabase();
    bool createNewDatabase(QSqlDatabase &db);
    bool updateDatabase(QSqlDatabase &db);

public slots:
    void showDatabaseBeschreibungInMainWindow(QString path);
    void showDatabasePictureInMainwindow(QString path);
    void showDatabasePreview(QString dbFullPath);
    void registerDatabaseFileAdded(QString absolutePath);
    void applyAblageTableColumnLayout();

private:
    void setupFilingSources();
    void setupAblageSourceTable(QTableWidget *table);
    QTreeWidgetItem *newSourceTreeRoot(QTreeWidget *tree, const QString &path);
    void showSourceTreeHits(QTreeWidget *tree, const QStringList &paths);
    // Fills the database from the filing list with its progress dialog and reports a failure
    // or an abort with the number of rows written; the FilingListFillResult status. A new
    // database (`newDatabase`) keeps nothing of a failed filling, which its report says.
    int fillDatabaseFromAblageReporting(QSqlDatabase &db, bool newDatabase);
    void refreshFilingSourceTrees();
    // Selects the first hit of a source tree's hit list and loads it into the tab's table.
    void openFirstSourceTreeHit(QTreeWidget *tree, void (Camera::*load)(QTreeWidgetItem *, int));
    // False, after telling why, for a search text that is empty or too short.
    bool acceptSearchText(QWidget *parent, const QString &title, const QString &trimmed);

    QTreeWidgetItem *ablageDatabaseRootItem = nullptr;
    QTreeWidgetItem *ablageSavedDataRootItem = nullptr;
    // The listing of the saved-data tree aside (listSavedDataTreeAside), or of the files whose
    // names match `filter` (listSavedDataAside): one at a time; a newer one asked for meanwhile
    // follows it and drops what the older one found.
    void listSavedDataTreeAside();
    void listSavedDataAside(const QString &filter);
    void showListedSavedData(const QString &folder, const SourceFolderTree &listed);
    BackgroundStep *savedDataListing = nullptr;
    int savedDataListingGeneration = 0;
    bool savedDataListAgain = false;
    // The filter of the newest listing: empty for the whole tree.
    QString savedDataListingFilter;
    // Counts the searches of the saved data: a newer one ends an older one without a result.
    int savedDataSearchGeneration = 0;
    // Counts the loads of a saved file into its table, and every clearing of that table: a load
    // whose table was cleared or loaded anew meanwhile drops what it read.
    int savedDataLoadGeneration = 0;
    // Appends the rows read from a saved file to the saved-data table in one change.
    void fillSavedDataTable(const AblageJson::SavedDataTable &table);
    QList<DatenbankForm> valuesFromDatabaseList;
    QList<DatenbankForm> savedDataList;

    // --- Invoices and print documents filed into the client's folder (camera_documents.cpp).
    // Nothing in the program offers them yet. ---
public slots:
    // Writes the invoice letter of the current client as HTML to the path: logo, invoice
    // header, address, "<title> vom <date>", body and footer from the invoice templates.
    void createInvoiceDocument(QString path);
    // The current client's address block ("Anrede<br>  Vorname Nachname<br>  ..."), rebuilt.
    QString client4Print();
    // clientFolder/<yyyy_MM_dd___hh_mm_ss>___QiVO_Print.odf, stamped with the current time.
    QString getClientTimePath(QString clientFolder);
    // Writes the document to the path as ODF text; the outcome goes to the log only.
    void saveDocument(QString path, QTextDocument *document);
    // Files a copy of a document the rich-text editor saved into the current client's folder,
    // under the file name of `fileName` and in the format of its suffix. Nothing is written for
    // an empty name, a resource path or without a client folder.
    void saveDocumentFromTextedit(QString fileName, QTextDocument *dokument);
};
