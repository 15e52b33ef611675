#pragma once

#include "databases/core/DatenbankForm.h"
#include "imageanalysis/core/AnalysePreset.h"
#include "imageanalysis/core/AnalysisDatabaseSummary.h"
#include "imageanalysis/core/DbLayerEntry.h"
#include "imageanalysis/core/DbLayerPoolEntry.h"
#include "imageanalysis/core/EditorLabelLayoutItem.h"
#include "imageanalysis/core/HarmonizeDialogResult.h"
#include "imageanalysis/core/RadbildData.h"
#include "imageanalysis/core/TemplatePictureStats.h"
#include "imageanalysis/core/TemplatePictures.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QPolygonF>
#include <QRectF>
#include <QSet>
#include <QSharedPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

class DbLayerOverlayGroup;
class HarmonizeTableDialog;
class HarmonizeEffect;
class HarmonizeGraphOverlay;
class HarmonizePixelFieldOverlay;
class HarmonizeVideoEncoder;
struct DbLayerOverlayData;
struct DbOverlayLayoutAnchor;
struct DbResultDisplay;
class LegendItemGroup;
class PresetComboPopupWidthFilter;
class QContextMenuEvent;
class QDialog;
class QEvent;
class QGraphicsEffect;
class QGraphicsEllipseItem;
class QGraphicsItem;
class QGraphicsLineItem;
class QGraphicsObject;
class QGraphicsPathItem;
class QGraphicsPixmapItem;
class QGraphicsRectItem;
class QGraphicsScene;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QListWidgetItem;
class QMouseEvent;
class QProcess;
class QPushButton;
class QResizeEvent;
class QShowEvent;
class QTimer;

namespace Ui {
class BildanalyseModul;
}

// The image-analysis work area of the main window: a template editor (view 0) and an analysis
// (view 1), each with a graphics view, a scene and an inspector column, under one view switcher
// bar. Every feature of the image analysis is a method of this class; the implementation is
// split over bildanalyse_<concern>.cpp files named after the feature.
class BildanalyseModul : public QWidget
{
    Q_OBJECT

public:
    // How much of the module its constructor builds: all of it, or its form and type only,
    // leaving the steps that takeSetupSteps() hands over (each meant for a turn of the event
    // loop of its own). The module is whole once the last of them has run, in their order.
    enum class Build { Whole, InSteps };

    explicit BildanalyseModul(QWidget *parent = nullptr);
    // initialView: 0 template editor, 1 analysis.
    BildanalyseModul(int initialView, QWidget *parent, Build build = Build::Whole);
    ~BildanalyseModul() override;

    // The steps the constructor left (none after a whole build, and none the second time).
    QList<std::function<void()>> takeSetupSteps();

    Ui::BildanalyseModul *form() const { return ui; }

    // The camera's side of the module. The main window asks for the region count and hands
    // one value per region while the analysis view is shown.
    int regionCount() const;
    void setAnalysisValuesFromCamera(QList<int> values);
    void loadBackgroundFromCameraImage(const QImage &image);
    // The open template's background picture, decoded; null without one.
    QImage backgroundImage() const;

    // The view switch: 0 editor, 1 analysis. Leaving an analysis with values asks first.
    void setActiveView(int view);
    int activeView() const { return viewMode; }

    // The names of the main window's current client, stored unchanged.
    void setCurrentClient(const QString &nachname, const QString &vorname);
    const QString &clientNachname() const { return currentClientNachname; }
    const QString &clientVorname() const { return currentClientVorname; }
    void setFokusText(const QString &text);

    // Empty when an analysis may start, else the text that says why not; asked by the start
    // button and by the picture-source dialog.
    QString analysisBlockedReason() const;
    // What the picture-source dialog shows about the system or the databases of the analysis.
    AnalysisDatabaseSummary analysisDatabaseSummary() const;

    // The analysed picture for the print workspace; null outside the analysis view.
    QPixmap renderAnalysisPixmapForPrint();
    // The scene of the current view rendered off screen on white, with a margin of 4 around its
    // content; scaled into maxSize when that is not empty. Null when there is nothing to render.
    QPixmap generateScenePixmap(QSize maxSize);
    // The current view as "<prefix>_<yyyyMMdd_HHmmss>.png" in the Screenshots folder; the
    // absolute path, empty when nothing was saved. The prefix is a plain file-name part. A
    // folder or file that could not be written puts its German text with the cause in `error`
    // (emptied otherwise).
    QString saveScreenshot(const QString &prefix, QString *error = nullptr);
    // The harmonization run's video encoder process and frame size (null and empty while no
    // video is recorded). Without a run's start time each written frame is one frame of video.
    void setHarmonizeVideoEncoder(QProcess *process, QSize frameSize);
    // From now (the program's clock) the video keeps the run's time: each frame is written as
    // often as the frames due since then ask (HarmonizeVideoEncoder::framesForDuration).
    void startHarmonizeVideoClock();
    QProcess *harmonizeVideoEncoder() const;
    // The harmonization run (bildanalyse_harmonize_run.cpp, bildanalyse_harmonize_video.cpp).
    // Tests answer the target dialog through the override; unset, the dialog itself asks.
    std::function<HarmonizeDialogResult()> harmonizeTargetDialogOverride;
    // The folder searched for the encoder before the search path; empty: the program's folder.
    void setHarmonizeProgramFolder(const QString &folder) { harmonizeProgramFolder = folder; }
    bool createHarmonizeRecord(QString *error = nullptr);
    void startHarmonization();
    void layoutHarmonizeOverlays();
    void showStaffelInstallOverlay(bool show);
    QString saveHarmonizePictureToClientFolder(const QString &prefix, QString *error = nullptr);
    // The run's pictures before (or after) it: into Screenshots when the dialog asked for them,
    // into the client's folder when the setting says so; those that could not be saved are told
    // in one box, each with its cause.
    void saveHarmonizeRunPictures(bool after);
    QString appendHarmonizePicturePaths(const QString &text) const;
    HarmonizeEffect *runningHarmonizeEffect() const;
    HarmonizeGraphOverlay *harmonizeGraphDisplay() const;
    HarmonizePixelFieldOverlay *harmonizePixelField() const;
    QTimer *harmonizeValueStepTimer() const { return harmonizeValueTimer; }
    QTimer *regionFlashTicker() const { return regionFlashTimer; }
    QLabel *staffelHint() const { return staffelInstallOverlay; }
    const QString &activeHarmonizeRecord() const { return activeHarmonizeRecordId; }
    const QString &harmonizeVideoFile() const { return harmonizeVideoPath; }
    int harmonizeTarget() const { return harmonizeTargetPermille; }
    const QList<QGraphicsItem *> &regionFlashSceneItems() const { return regionFlashItems; }

    // Enabled state and hints of the analysis actions (analysis view only).
    void updateActionAvailability();
    // Drops everything that belongs to the analysis of the current template.
    void clearAnalysisState();
    void syncInspectorPanelWidths();
    void updateViewModeProperty();
    void applyAnalyseInspectorAdvancedVisibility();
    void resetRegionSymbolSizes();
    bool applyDbLayerAutoLayout(bool resetVariant);

    // Open template and state, read by the features and by tests.
    const RadbildData &templateData() const { return currentTemplate; }
    RadbildData &templateData() { return currentTemplate; }
    QGraphicsScene *editorGraphicsScene() const { return editorScene; }
    QGraphicsScene *analyseGraphicsScene() const { return analyseScene; }
    bool isProjectModified() const { return projectModified; }
    // Before the program closes: a changed template is saved, let go or the close cancelled (the
    // question "Ungespeicherte Änderungen" with `action` as what follows). True when the close
    // may go on.
    bool confirmUnsavedTemplate(const QString &action);
    int editorToolMode() const { return editorMode; }
    const QList<QPointF> &pendingSegment() const { return pendingSegmentPoints; }
    // The editor's shape item per region, at the region's index; null for a region without a
    // drawable shape.
    const QList<QGraphicsItem *> &editorRegionShapeItems() const { return editorRegionItems; }
    int currentEditorRegion() const { return currentRegionIndex; }
    const QList<int> &analysisValues() const { return mappedValues; }
    const QSet<int> &selectedAnalyseRegions() const { return selectedRegions; }
    int currentAnalyseRegion() const { return currentRegion; }
    const QList<DbLayerPoolEntry> &databasePool() const { return dbLayerPool; }
    void setDatabasePool(const QList<DbLayerPoolEntry> &pool) { dbLayerPool = pool; }
    // The drawn database entries and, parallel to them, the region each belongs to.
    const QList<DbLayerEntry> &databaseResults() const { return dbLayerResults; }
    const QList<int> &databaseResultRegions() const { return dbLayerResultRegions; }
    int databaseResultCount() const { return dbLayerResultCount; }
    int databaseRegionTargetCount() const { return dbLayerRegionTargetCount; }
    double databaseAutoLayoutOutward() const { return dbLayerAutoLayoutOutward; }
    double editorLabelOutwardFactor() const { return editorLabelAutoLayoutOutward; }
    // The rotation variant (0..7) of the next "Automatisch platzieren".
    int editorLabelLayoutVariant() const { return editorLabelAutoLayoutVariant; }
    bool editorCalculationSectionOpen() const { return editorInspectorBerechnungEnabled; }
    bool isAnalyseInspectorAdvanced() const { return analyseInspectorAdvanced; }
    QFrame *editorEmptyState() const { return editorEmptyStateOverlay; }
    QFrame *analyseEmptyState() const { return analyseEmptyStateOverlay; }
    QPushButton *stopButton() const { return harmonizeStopButton; }
    void repositionHarmonizeStopButton();

    // The empty-state overlay over a view widget: made once, hidden until the template is empty.
    void createEmptyStateOverlay(QWidget *viewWidget, QPointer<QFrame> &overlay);
    // The overlay takes its host's rectangle inset by the margin; its text is at most 520 px wide.
    static void layoutEmptyStateOverlay(int margin, const QPointer<QFrame> &overlay);

    // Editor callbacks of free-text items.
    void onFreeTextEdited(int index, const QString &text);
    void onFreeTextMoved(int index, QPointF position);
    // Free texts and free pictures of the editor (bildanalyse_freetexts.cpp).
    void addFreeText(QPointF scenePos);
    void addFreeImage(QPointF scenePos);
    void refreshEditorFreeTexts();
    void updateFreeTextItemPicture(int index);
    void updateFreeTextColorPreviews();
    void updateFreeTextImagePreview();
    void showInspectorForFreeText(int index);
    void fillFreeTextInspector(int index);
    const QList<QGraphicsItem *> &editorFreeTextSceneItems() const { return editorFreeTextItems; }
    int currentEditorFreeText() const { return currentFreeTextIndex; }

    // Feature methods that the wiring calls (filled by the feature's own file).
    void setEditorMode(int mode);
    void setupEditorRegionsTable();
    void fitRegionsTableWidth();
    void setupAnalyseRegionsTable();
    void updateInspectorEnabledState();
    void applyBerechnungSectionVisibility();
    void updateProjectTitle();
    void elideProjectTitle();
    void placeProjectTitle();
    void updateProjectSaveTooltip();
    void updateEditorEmptyState();
    void updateToastPosition();
    void refreshEditorLabels();
    void rebuildEditorScene();
    void cancelPendingSegment();
    bool confirmSwitchToTemplateEdit();
    void markProjectModified();
    QString effectiveTemplateName() const;
    // Template projects: save (as), the question before unsaved work or values are dropped,
    // the name rules, the title's rename, the import button and the saved toast.
    bool saveProject(bool saveAs);
    bool confirmUnsavedChanges(const QString &action);
    QString suggestedTemplateBaseName() const;
    bool projectHasContent() const;
    void onProjectTitleDoubleClicked();
    void updateImportButton();
    void showProjectSavedToast(const QString &path);
    void applyLegendSettingsFromUi();
    void applyLegendSettingsToUi();
    const QString &projectPath() const { return projectFilePath; }
    // The current view's picture into the client's folder, or as a harmonisation record's
    // preview; the written path (file name for the preview), empty when nothing was written.
    // Where the client's folder or the picture could not be written, `error` gets the German
    // text with the cause (it stays empty when there was nothing to write: no client, no picture).
    QString saveScreenshotToClientFolder(const QString &suffix, QString *error = nullptr);
    QString saveTemplatePreview(const QString &key);
    void storeEditorLabelAutoLayoutOutward(double factor);
    // The editor's label placement (bildanalyse_labelplacement.cpp): the movable region and
    // shared labels as measured in the editor scene, their automatic and standard positions,
    // and the positions written into the template (key: region index, or minus a shared id).
    QList<EditorLabelLayoutRecord> collectEditorLabelLayoutItems() const;
    QHash<int, QPointF> computeEditorLabelAutoLayout() const;
    QPointF clampEditorLabelPos(const EditorLabelLayoutRecord &record, QPointF storedPos) const;
    QPointF defaultSharedAnnotationLabelPos(int sharedAnnotationId) const;
    void applyEditorLabelPositions(const QHash<int, QPointF> &positions);
    void deleteSelectedFreeText();
    void showTemplateFileTypesHint(QWidget *parent, bool respectSuppression);
    void onBackgroundModeChanged();
    // The background picture (bildanalyse_background.cpp): the question before analysis values
    // go, the replacement with the layout scaled to the new picture, the logo mark of a first
    // picture, and the hint with one action that leads to the clients page.
    bool confirmReplaceBackground();
    void applyImportedBackground(const QPixmap &picture, const QString &sourcePath);
    void scaleTemplateGeometry(const QSizeF &oldSize, const QSizeF &newSize);
    void addLogoWatermark(const QSizeF &pictureSize);
    void showHintWithActionButton(const QString &text, const QString &actionText);

    // Template editor scene (bildanalyse_editor*.cpp).
    int getRegionIndexForItem(QGraphicsItem *item) const;
    QGraphicsItem *getEditorItemAtViewPos(QPoint viewPos) const;
    SharedAnnotation *findSharedAnnotation(int id);
    void finishPendingSegment();
    void updateRegionItemGeometry(int regionIndex);
    void appendRegionTableRow(int row, const RegionData &region);
    void syncRegionsTableRows();
    void syncRegionsTableCurrentRow(int row);
    void showInspectorForRegion(int regionIndex);
    void onSharedAnnotationLabelMoved(int sharedId, QPointF scenePos);
    void refreshSharedAnnotationCombo();
    // Selection, multi-selection and the region inspector (bildanalyse_selection_editor.cpp,
    // bildanalyse_regionpanel.cpp, bildanalyse_regiontable.cpp).
    void clearMultiSelection();
    void updateEditorMultiSelectionHighlight();
    QSet<int> findEditorRegionsInRect(const QRectF &rect) const;
    QSet<int> findRegionsInAnalyseRect(const QRectF &rect) const;
    void fillRegionInspector(int regionIndex);
    void updateInspectorColorButtons();
    void refreshGroupList();
    const QSet<int> &editorMultiSelection() const { return multiSelectedRegions; }
    const QList<QGraphicsItem *> &editorMultiSelectionHighlights() const { return multiSelectionHighlightItems; }
    int editorInspectorState() const { return editorInspectorMode; }

    void rebuildAnalyseScene();
    void refreshAnalyseScene();
    // The legend of the analysis scene and the systems it explains.
    void rebuildAnalyseLegend();
    void ensureAnalyseSystemsLoaded();
    LegendItemGroup *analyseLegendGroup() const { return analyseLegendItem; }
    // There is something to harmonise: manual values, database results or a value per region.
    bool canHarmonize() const;
    // Raw and mapped values get one entry per region (-1 where none) before one is written.
    void ensureValueListsSized();
    // What a region shows in the current analysis: its override, else the template's value.
    QString effectiveRegionLabel(int regionIndex) const;
    int effectiveLabelFontSize(int regionIndex) const;
    int effectiveRegionValueFontSize(int regionIndex) const;
    double effectiveRegionSymbolSize(int regionIndex) const;
    void updateDisplayModeControls();
    void applyHarmonizeDatabaseRegionsOnlyDefault();
    // Pipeline options: recompute the mapped values and redraw, when the condition holds and
    // there are values.
    void recomputeAndRedrawWhen(bool condition);
    void performAnalysisRedraw();
    void updateDtControls();
    void updateDtParamLabel();
    void updateAnalyseSettingsWidth();
    void updateAnalyseValueCorrectionLabel();
    void syncAnalyseRegionSelection();
    void updateAnalyseHideShowActions();
    void selectAnalyseRegion(int regionIndex);
    void showAnalyseRegion(int regionIndex);
    void editRegionResult(int regionIndex);
    void editRegionLabel(int regionIndex);
    void deriveRegionSelectionMode();
    void updateAnalyseSelectionOverlay();
    void updateAnalyseInspector();
    // The default size for new points; regions still at the old default (or 25 or 14) follow.
    void setDefaultSymbolSize(double size);
    double defaultPointSymbolSize() const { return defaultSymbolSize; }
    int analyseDisplayMode() const { return displayMode; }
    int valueVisualization() const { return valueVisualizationMode; }
    int distributionTopN() const { return dtTopN; }
    double displayRangeFrom() const { return displayRangeVon; }
    double displayRangeTo() const { return displayRangeBis; }
    // The end state of the running harmonisation into its record file.
    void updateActiveHarmonizeRecord(int status);
    void resetPresetSelection();
    bool isRegionHidden(int regionIndex) const;
    bool hasCompleteAnalysisValues() const;
    void onAnalyseRegionsListContextMenu(const QPoint &position);
    // Region selection and hit tests of the analysis view (bildanalyse_selection.cpp).
    bool regionHasValue(int regionIndex) const;
    QSet<int> regionsForInspector() const;
    // The region under a scene point: a region's item (label, value, marker) under it first,
    // else the geometric test. findAnalyseRegionAt tests the regions' shapes alone.
    int analyseRegionIndexAt(QPointF scenePos) const;
    int findAnalyseRegionAt(QPointF scenePos) const;
    void onAnalyseRegionsListDoubleClicked(QListWidgetItem *item);
    int analyseRegionSelectionMode() const { return regionSelectionMode; }
    const QList<QGraphicsItem *> &selectionOverlaySceneItems() const { return selectionOverlayItems; }
    // Hiding regions in this analysis (bildanalyse_hiding.cpp); hiding asks first.
    void hideAnalyseRegion(int regionIndex);
    void hideAnalyseRegions(const QSet<int> &regions);
    // Takes a copy: callers may hand the hidden set itself.
    void showAnalyseRegions(QSet<int> regions);
    const QSet<int> &hiddenAnalyseRegions() const { return hiddenRegions; }
    const QSet<int> &hiddenAnalyseResultRegions() const { return hiddenResultRegions; }
    // The region context menus at a global position.
    void showColorRegionContextMenu(int regionIndex, const QPoint &globalPosition);
    void showDbRegionContextMenu(int regionIndex, const QPoint &globalPosition);
    void showDbResultContextMenu(int regionIndex, const QPoint &globalPosition);
    // The position of the region's database result, -1 without one.
    int dbResultIndexForRegion(int regionIndex) const;
    // The regions whose database overlay shows something while labels are merged into the
    // overlays, and those whose overlay shows an entry picture (bildanalyse_entrytexts.cpp).
    QSet<int> regionsWithDbOverlayContent() const;
    QSet<int> regionsWithDbPicture() const;
    // Edits of one region for the current analysis only (bildanalyse_region_overrides.cpp).
    void deleteRegionLabel(int regionIndex);
    void deleteRegionResult(int regionIndex, bool askAboutLabel);
    void deleteDbRegionResult(int regionIndex);
    void replaceDbResultPicture(int regionIndex);
    void removeDbResultPicture(int regionIndex);
    const QHash<int, QString> &analysisLabelOverrides() const { return labelOverrides; }
    const QHash<int, QPointF> &databaseOverlayPositions() const { return *dbOverlayPositions; }
    // The rotation variant (0..7) of the next automatic placement of the database overlays.
    int databaseOverlayLayoutVariant() const { return dbAutoLayoutVariant; }
    // The database results and their regions as the database layer's drawing leaves them.
    void setDatabaseResults(const QList<DbLayerEntry> &results, const QList<int> &regions);
    void onDisplayModeToggled();
    void onShowLegendToggled(bool checked);
    void onShowLabelsToggled(bool checked);
    void onShowValuesToggled(bool checked);

    void refreshSystemLists();
    // The system menu of the region context menu: the chosen file path, empty for none.
    QString pickSystemFromMenu(int kind, const QPoint &globalPosition);
    // Makes the file the current colour (kind 0) or symbol (kind 1) system without a redraw.
    bool activateSystemFile(int kind, const QString &path);
    // A region's value set by hand: mode 0 through a colour system, 1 through a symbol system,
    // 2 by picking a database entry for it (bildanalyse_palettes.cpp).
    void runPaletteAssignDialog(int regionIndex, int mode);
    void setDisplayMode(int mode, bool dropResults);
    void updateSystemPreviewLabels();
    const QList<SavedSystemInfo> &savedSystems() const { return knownSystems; }
    // The folder maintenance that runs at the first refill of a program run runs again.
    static void resetSystemListRunFlags();
    // The questions before a display change outlives the values it was made for.
    void showAnalyseOrientationChangedDialog();
    bool confirmSwitchToDatabaseMode();
    bool confirmDisplayModeChange(int targetMode);
    void discardAnalysisResults(bool redraw);
    bool isOrientationChangeAnswered() const { return orientationChangeAcknowledged; }
    // Redraw steps of the analysis view that the display changes call.
    void recomputeMappedValues();
    void refreshAnalyseValueMarkers();
    // Puts the value texts of the markers where they can be read: on their regions, or beside
    // them on a backing with a leader line where they would cover another text.
    void placeAnalyseValueTexts();
    void restoreDisplaySnapshot();
    void syncAnalyseRegionTexts();
    void resyncDisplayModeRadios();
    void refreshAnalysePresetList();
    void applyDefaultAnalysePreset();
    // Saves the current settings as a preset into the file the practitioner chooses, `start`
    // offered first; a shipped preset that each start puts back is refused and the choice asked again.
    void saveAnalysePresetAs(const QString &start);
    // Analysis presets (bildanalyse_presets.cpp): applying one to the analysis view, the current
    // settings as one, the pool's preview pictures and the database-layer controls.
    void applyAnalysePreset(const AnalysePreset &preset);
    AnalysePreset currentAnalysePreset() const;
    QList<QByteArray> currentDbPreviewImages() const;
    void syncDbLayerControls();
    void showDbEntrySwitches();
    int rememberedPresetIndex() const { return lastPresetIndex; }
    bool isDefaultPresetPending() const { return defaultPresetPending; }
    // The values of an analysis: the pipeline from raw to mapped values, the value entered by
    // hand, the markers and value bars (bildanalyse_values.cpp, bildanalyse_markers.cpp).
    QList<int> applyManualGroups(const QList<int> &values) const;
    QList<int> applyDistributionTransform(const QList<int> &values) const;
    QList<int> assignDtClasses(const QList<int> &values) const;
    double mapRawValueToPercent(int value) const;
    void applyManualValue(int regionIndex, double percent);
    void refreshAnalyseAfterVisibilityChange();
    double activeSystemReferenceValue() const;
    // The harmonization target of the chosen system on the region value scale (0..1000).
    int activeSystemReferencePermille() const;
    // The reference value (0..100) of the system at that path: from the list of known systems,
    // else from its file; -1 when there is no such system.
    double systemReferenceValue(const QString &systemPath) const;
    // The current display mode has its system chosen (the database mode needs none).
    bool hasActiveSystemSelection() const;
    void applyDefaultSymbolSizeToRegions();
    void refreshAnalyseOverlay();
    void refreshAnalyseView();
    void drawValueVisualization(int regionIndex, int value, QPointF centre, double radius);
    const QList<int> &rawAnalysisValues() const { return rawValues; }
    const QString &currentFokusText() const { return fokusText; }
    QFrame *completionNotice() const { return analysisCompleteToast; }
    const QList<QGraphicsItem *> &valueVisualizationSceneItems() const { return valueVisualizationItems; }
    // Steps of neighbouring features that the value road calls.
    void drawDbLayerResults();
    void refreshDbLayerScene();
    // The hand pick of one database entry for a region and what of it the region takes
    // (bildanalyse_dbstart.cpp); the results as rows for the filing area.
    void pickDbLayerEntryForRegion(int regionIndex);
    void applyDbLayerEntryToRegion(int regionIndex, const DbLayerEntry &entry, bool takeName, bool takePicture,
                                   bool takeDescription);
    QList<DatenbankForm> buildDbLayerAblageForms() const;

    // The table of harmonizations, made once as the module's child, reloaded and raised on every
    // call (bildanalyse_harmonize_table.cpp).
    void openHarmonizeTableDialog();
    HarmonizeTableDialog *harmonizeTable() const;
    // The table asks to stop a harmonization: the running one is stopped when it is that record's.
    void onHarmonizeTableStopRequested(const QString &entryId);
    // The client's folder of healing-course files ("_ohne_Klient" without a client); empty when
    // the client's names cannot name a folder inside the clients folder.
    QString timelineFolderPath() const;
    void finishHarmonizeVideo();

    void refreshDbLayerPoolList();
    bool syncDbLayerSettingsFromUi();
    void syncDbLayerResultsList();
    void storeDbLayerOverlayPosition(int regionIndex, QPointF position);
    QHash<int, QPointF> computeDbOverlayLayout();
    // One measured overlay box per region with a drawn database entry that has something to
    // show (bildanalyse_dboverlayboxes.cpp).
    QList<DbLayerOverlayData> collectLabelLayoutItems() const;
    // Region, anchor, box size and marker radius of every measured overlay box, for their layout.
    QList<DbOverlayLayoutAnchor> dbOverlayLayoutAnchors() const;

public slots:
    // Brings every font of the module to a UI font scale (0 or less: the scale in force,
    // clamped to 0.75..1.5). Does nothing before the form exists and while it is running.
    void applyModuleTypography(double fontScale);
    void applyModuleTypography() { applyModuleTypography(0.0); }

    // Template editor.
    void onModeHandToggled(bool checked);
    void onModePointToggled(bool checked);
    void onModeSegmentToggled(bool checked);
    void onModeFreeTextToggled(bool checked);
    void onModeFreeImageToggled(bool checked);
    void onInspectorValueChanged();
    void onInspectorLabelColorClicked();
    void onInspectorBackgroundColorClicked();
    void onInspectorLineColorClicked();
    void onInspectorGroupToggled(bool checked);
    void onGruppeZuweisen(int index);
    void onGruppeNeuClicked();
    void onGruppeUmbenennenClicked();
    void onGruppeFarbeClicked();
    void onGruppeLoeschenClicked();
    void onSharedAnnotationZuweisen(int index);
    void onSharedAnnotationNeu();
    void onSharedAnnotationLoesen();
    void onFreeTextInspectorValueChanged();
    void onFreeTextInspectorLabelColorClicked();
    void onFreeTextInspectorBackgroundColorClicked();
    void onFreeTextOpacityChanged(int value);
    void onFreeTextRotateLeft();
    void onFreeTextRotateRight();
    void onFreeTextImageLoad();
    void onFreeTextImageRemove();
    void onFreeTextImageSettingsChanged();
    void onAutoPoints();
    void onEditorZoomChanged(int percent);
    void onEditorFitInView();
    void onRegionsTableContextMenu(const QPoint &position);
    void onRegionsTableCellChanged(int row, int column);
    void onRegionsTableSelectionChanged();
    void onRegionDeleteClicked();
    void onEditorLabelResetPositions();
    void onEditorLabelAutoLayoutPositions();
    void onEditorInspectorBerechnungToggled(bool checked);
    void onProjectNew();
    void onProjectOpen();
    void onProjectSave();
    void onProjectSaveAs();
    void onImportFromFile();
    void onImportFromCamera();
    void onImportFromClientPicture();
    void onLabelMovedByUser(int regionRow, QPointF scenePos);
    void onEditorViewClicked(QPointF scenePos);
    void appendPointRegions(QList<QPointF> points);

    // Analysis view.
    void onRunAnalysis();
    void onAnalyseZoomChanged(int percent);
    void onAnalyseFitInView();
    void onAnalyseValueCorrectionChanged(int value);
    void onAnalyseValueCorrectionSliderReleased();
    void onValueCorrectionRefreshTimeout();
    void onDisplayRangeVonChanged(double value);
    void onDisplayRangeBisChanged(double value);
    void onAnalyseRegionSelectionChanged(int index);
    void onAnalyseRegionsTableSelectionChanged();
    void onAnalyseRegionClicked(int regionIndex);
    void onAnalyseColorizeLinesToggled(bool checked);
    void onAnalyseColorizeLabelToggled(bool checked);
    void onAnalyseValueDisplayChanged(int index);
    void onAnalyseValueVisualizationChanged(int index);
    void onAnalyseInspectorValueChanged();
    void onAnalyseInspectorAdvancedToggled(bool checked);
    void onAnalyseSymbolSizeResetToDefault();
    void onAnalyseHideRegions();
    void onAnalyseShowRegions();
    void onLegendSettingsChanged();
    void onLegendBackgroundColorClicked();
    void onVgAktivToggled(bool checked);
    void onVgMethodeChanged(int index);
    void onVgStaerkeChanged(int value);
    void onVgEmpfindlichkeitChanged(int index);
    void onVgKChanged(int value);
    void onMgAktivToggled(bool checked);
    void onMgStaerkeChanged(int value);
    void onDtMethodeChanged(int index);
    void onDtParamChanged(int value);
    void onDtTopNChanged(int value);
    void onExportImage();

    // Colour and symbol systems, presets.
    void onAnalyseColorSystemChanged(int index);
    void onAnalyseSymbolSystemChanged(int index);
    void onAnalysePaletteEditorClicked();
    void onPaletteEditorClicked();
    void onAnalysePresetChanged(int index);
    void onAnalysePresetSave();
    void onAnalysePresetManage();

    // Harmonization.
    void onHarmonize();
    void onStopHarmonize();
    // Healing-course entries of the analysis view, and the analysis progress tick: no effect.
    void onShowTemporalCurve();
    void onTemporalSetNewBaseline();
    void onTemporalEndSession();
    void onTemporalSetupSession();
    void onTemporalRecordAdjustedEntry();
    void onTemporalBannerYes();
    void onTemporalBannerNo();
    void onAnalysisProgressTick();
    void onProjektionLeistungChanged(int index);
    void onRegionFlashTick();
    void onHarmonizeValueTick();
    void onHarmonizeCountdownTick();
    void onHarmonizeFinished();
    // One video frame of the analysis scene to the encoder, at each tick of the effect.
    void writeHarmonizeVideoFrame();

    // Database layer.
    void onDbLayerManageDatabases();
    void onDbLayerRegionModeChanged();
    void onDbLayerOverlayDisplayChanged();
    void onDbLayerResetOverlayPositions();
    void onDbLayerAutoLayoutPositions();
    void onDbLayerTransferToAblageClicked();
    void onDbLayerResultsListContextMenu(const QPoint &position);

signals:
    void requestCameraCaptureForBildanalyse();
    void requestOpenBildanalyseCaptureDialog();
    // The template editor's import from the camera asks the main window for its picker.
    void requestOpenCameraPickerDialog();
    void requestAddBildanalyseImageToDruck(QPixmap pixmap, QString title);
    void requestAppendDatenbankFormsToAblage(QList<DatenbankForm> entries);
    void clientTimelineFilesChanged();
    void requestRadionicAutoPointsCapture(QPolygonF roi, bool wholeImage, QSize backgroundImageSize,
                                          int requestedPointCount);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Construction steps (bildanalyse_construction.cpp, bildanalyse_wiring.cpp).
    void readStartSettings();
    void connectEditor();
    void connectEditorInspectorGroups();
    void connectSharedAnnotationsAndFreeTexts();
    void connectEditorViewAndTables();
    void connectAnalyse();
    void createHarmonizeStopButton();
    // The run's steps: the target dialog, the encoder's start and end, a region's highlight.
    HarmonizeDialogResult askHarmonizeTarget();
    bool startHarmonizeEncoder();
    void endHarmonizeEncoder();
    void flashRegionItem(QGraphicsItem *item);
    void connectProjectionPower();
    void connectAnalyseOptions();
    void connectAccordion();
    void connectDatabaseLayer();
    void collapseAccordion();
    void connectGrouping();
    void connectLabelsAndSystems();
    void connectPresets();
    void connectViewButtons();
    void buildToolbar();
    // The tool rows wrap where one row has no room for their buttons.
    void wrapToolRows();
    // The side panels widen as far as their content needs at the least, beside a usable picture.
    void widenPanelsToTheirContent();
    void setupProjectTitle();
    void buildMoreMenu();
    void setupInspectorToggles();
    void createShortcuts();
    // The editor's share of eventFilter; true when it consumes the event.
    bool filterEditorEvent(QObject *watched, QEvent *event);
    bool filterEditorViewportEvent(QEvent *event);
    bool filterEditorViewEvent(QEvent *event);
    void editorHandPress(QPoint viewPos, QPointF scenePos, Qt::KeyboardModifiers modifiers);
    void editorHandRelease(QPoint viewPos, Qt::KeyboardModifiers modifiers);
    void editorDragStep(QPointF scenePos);
    // The rubber bands of both views and the analysis view's click selection.
    void editorRubberBandPress(QPoint viewPos, Qt::KeyboardModifiers modifiers);
    void editorRubberBandStep(QPointF scenePos);
    void editorRubberBandEnd(Qt::KeyboardModifiers modifiers);
    void showEditorInspectorHint();
    // The free-text panel hidden and back in its text form.
    void resetFreeTextPanelToText();
    void setRegionInspectorFieldsEnabled(bool enabled);
    bool filterAnalyseViewportEvent(QEvent *event);
    bool filterAnalyseDoubleClick(QMouseEvent *event);
    bool filterAnalyseContextMenu(QContextMenuEvent *event);
    DbLayerOverlayGroup *databaseOverlayAt(QPointF scenePos) const;
    // The analysis selection becomes exactly this region, mirrored everywhere.
    void selectOnlyAnalyseRegion(int regionIndex);
    void analyseRubberBandRelease(QPointF scenePos, Qt::KeyboardModifiers modifiers);
    // The label box, free texts and shared labels of the analysis scene's label layer
    // (bildanalyse_analyse_sharedlabels.cpp).
    void drawAnalyseLabelBox();
    void drawAnalyseFreeTexts();
    void drawAnalyseSharedLabels();
    // The free text hit by a hand press in the editor, -1 for none.
    int editorFreeTextAt(QPointF scenePos) const;
    // The free-text items stop reporting to the module (it is being destroyed).
    void detachEditorFreeTextItems();
    void refreshAnalyseSelection();
    // The regions table's context-menu actions; editorRegionItems follows the region list.
    void deleteRegionRow(int row);
    void moveRegionRow(int row, int target);
    void renumberEditorRegionItems();
    void chooseRegionColour(int field);
    void addPointRegionItem(QPointF point);
    bool editorSegmentClick(QPointF scenePos);
    void updateSegmentRubberLine(QPointF scenePos);
    // One shape item per region, index-aligned (a null entry for a region without a shape).
    void buildEditorRegionItems();
    QGraphicsItem *makeEditorRegionItem(int regionIndex);
    void moveRegionBy(int regionIndex, QPointF delta);
    void resetRegionInspector();
    // The nine sections of the analysis inspector with their content widgets, in order.
    QList<std::pair<QGroupBox *, QWidget *>> accordionSections() const;
    // The accordion: opening one of the nine analysis sections closes the others.
    void collapseOtherInspectorGroups(QObject *sender);
    // The deferred step of a view switch.
    void finishViewSwitchLayout(bool leftAnalysis, bool enteredAnalysis);
    // The two-step target dialog before a harmonization; `accepted` is false when cancelled.
    HarmonizeDialogResult showHarmonizeTargetDialog();

    // The steps of applyModuleTypography after the module sheet (bildanalysemodul_typography.cpp).
    void applyViewSwitcherTypography(double scale);
    void fitViewSwitchHeight();
    void applyButtonTypography(double scale);
    void applyDbLayerSpinWidths();
    void applySpinBoxSelectionFix();
    // A change of the application font re-runs the typography unless it is running already.
    void reapplyTypographyForFontChange();
    // The UI font scale asked for (0 or less: the one in force), clamped.
    static double typographyScale(double fontScale);
    // The module's own font and its sheet (the form's sheet with the typography's rules).
    void applyModuleSheetAndFont(double scale);
    // The rest of the construction after the form and its type: scenes, connections, tool
    // rows, overlays, the view shown.
    void finishSetup(int initialView);
    void nameControlsForScreenReaders();

    // The value road (bildanalyse_values.cpp, bildanalyse_markers.cpp).
    void showAnalysisCompleteToast(int count);
    // The value bars of every region with a shape and a value; `skipHidden` leaves out the
    // hidden regions before the drawing does.
    void drawValueVisualizations(bool skipHidden);
    void takeDisplaySnapshot();
    // One end of the display range changed by the practitioner.
    void applyDisplayRangeChange(double *end, double value);
    // What the analysis view shows of the database results.
    DbResultDisplay dbResultDisplay() const;
    // Marker radius and value text size of a region in scene units of the analysis scene.
    double markerRadius(int regionIndex) const;
    int markerValueFontSize(int regionIndex) const;

    Ui::BildanalyseModul *ui = nullptr;
    bool typographyBusy = false;
    bool formReady = false;
    // What the constructor left for later turns (Build::InSteps).
    QList<std::function<void()>> setupSteps;
    int viewMode = 0;
    QGraphicsScene *editorScene = nullptr;
    QGraphicsScene *analyseScene = nullptr;
    int editorMode = 0;
    double defaultSymbolSize = 25.0;
    RadbildData currentTemplate;
    QString projectFilePath;
    // The open template's decoded picture and region statistics for the image-guided grouping.
    TemplatePictureStats templatePictureStats;
    // The template's pictures decoded at the sizes the views draw them at.
    mutable TemplatePictures templatePictures;
    bool projectModified = false;
    QString projectTitleText;
    QPointer<QFrame> projectSavedToast;
    QList<SavedSystemInfo> knownSystems;
    QList<int> mappedValues;
    QList<int> rawValues;
    int valueCorrection = 0;
    double displayRangeVon = 0.0;
    double displayRangeBis = 100.0;

    // Harmonization run.
    QGraphicsPixmapItem *analyseBackgroundItem = nullptr;
    QPointer<HarmonizeEffect> harmonizeEffect;
    QPointer<HarmonizeGraphOverlay> harmonizeGraphOverlay;
    bool harmonizeLayoutQueued = false;  // one layout of the run's overlays waits for the view
    bool panelWidthsQueued = false;      // the side panels' widths wait for their content's layout
    QPointer<HarmonizePixelFieldOverlay> harmonizePixelOverlay;
    bool harmonizeValuesFrozen = false;
    // Set while onHarmonizeFinished tears its own run down (the record is then not aborted).
    bool harmonizeFinishing = false;
    QTimer *regionFlashTimer = nullptr;
    QTimer *harmonizeCountdownTimer = nullptr;
    int regionFlashCounter = 0;
    int harmonizeTargetPermille = 1000;
    QList<QGraphicsItem *> regionFlashItems;
    HarmonizeDialogResult lastHarmonizeDialogResult;
    bool videoRecording = false;
    QPointer<QProcess> ffmpegProcess;
    QMetaObject::Connection videoFrameConnection;
    QSize harmonizeVideoSize;
    int harmonizeVideoSkippedFrames = 0;
    // The video keeps the run's time: the frames written so far, the program clock's time of the
    // run's start (-1: no run's time, one frame a call) and the last frame as written.
    qint64 harmonizeVideoFramesWritten = 0;
    qint64 harmonizeVideoStartMs = -1;
    QByteArray harmonizeVideoLastFrame;
    QString harmonizeVideoPath;
    HarmonizeVideoEncoder *harmonizeEncoder = nullptr;
    QString harmonizeProgramFolder;
    bool videoOk = true;
    QString videoErrorText;
    QString beforePicturePath;
    QString afterPicturePath;
    QString clientBeforePicturePath;
    QString clientAfterPicturePath;
    QPushButton *harmonizeStopButton = nullptr;
    QLabel *staffelInstallOverlay = nullptr;
    QString activeHarmonizeRecordId;
    QPointer<HarmonizeTableDialog> harmonizeTableDialog;

    // Per-region items of the analysis scene and of the editor's labels.
    QList<QGraphicsItem *> analyseRegionShapeItems;
    QMap<int, QGraphicsPathItem *> analyseLeaderLines;
    QMap<int, QGraphicsPathItem *> analyseLabelShapes;
    QMap<int, QPointF> analyseLabelPositions;
    QMap<int, QGraphicsItem *> editorLabelItemsByRegion;
    QMap<int, QGraphicsItem *> editorLeaderItemsByRegion;
    QMap<int, QGraphicsItem *> editorShapeItemsByRegion;
    QMap<int, QGraphicsItem *> sharedLabelItems;
    QList<QGraphicsItem *> editorRegionItems;
    QList<QGraphicsItem *> analyseLabelItems;
    QList<QGraphicsItem *> valueMarkerItems;
    // The value texts of the last marker rebuild, and the backings and leader lines of those
    // placed beside their regions (all in the marker band).
    QList<QGraphicsItem *> analyseValueTexts;
    QList<QGraphicsItem *> analyseValueTextBackings;
    QTimer *harmonizeValueTimer = nullptr;
    QTimer *valueCorrectionRefreshTimer = nullptr;

    // A segment being drawn in the editor.
    QList<QPointF> pendingSegmentPoints;
    QGraphicsLineItem *segmentRubberLine = nullptr;
    QGraphicsLineItem *segmentRubberHalo = nullptr;
    QList<QGraphicsItem *> pendingSegmentPointItems;
    QList<QGraphicsItem *> pendingSegmentLineItems;
    QList<QGraphicsItem *> pendingSegmentHaloItems;

    // Editor labels.
    QList<QGraphicsItem *> editorLabelItems;
    QMap<int, QGraphicsItem *> sharedShapeItems;
    QMap<int, QList<QGraphicsItem *>> sharedLeaderItems;
    QMap<int, QList<int>> sharedMemberRegions;
    QTimer *labelRefreshTimer = nullptr;
    bool refreshingEditorLabels = false;
    int dragFreeTextIndex = -1;
    QPoint pressViewPos;
    bool spacePanHeld = false;
    bool spacePanActive = false;
    QPoint spacePanLastViewPos;

    // Dragging in the editor.
    int dragRegionIndex = -1;
    int dragSharedAnnotationId = -1;
    QPointF dragStartScenePos;
    QPointF dragLastScenePos;
    bool dragMoved = false;
    bool dragMovesLabel = false;
    bool dragMovesMultiSelection = false;
    int currentRegionIndex = -1;
    QList<QGraphicsItem *> currentRegionHighlightItems;

    // Guards.
    bool inspectorUpdating = false;
    bool inspectorSyncing = false;
    bool redrawBusy = false;
    bool applyingDisplaySettings = false;
    // The analysis view's zoom came from fitting the picture (not from the zoom slider): it is
    // fitted again when the view changes its size or the labels theirs.
    bool analyseZoomFitted = false;
    // The template fitted into the editor's view: it stays fitted when the view changes its size
    // (the inspector beside it widening for a section opened), until the practitioner zooms.
    bool editorZoomFitted = false;
    int lastPresetIndex = 0;
    bool defaultPresetPending = true;

    // Analysis display and selection.
    int displayMode = 0;
    int regionSelectionMode = 0;
    QSet<int> selectedRegions;
    int currentRegion = -1;
    bool colorizeLines = true;
    bool colorizeBackground = true;
    bool transparentBackground = false;
    bool colorizeLabel = false;
    int valueDisplayMode = 0;
    int valueVisualizationMode = 0;
    QList<QGraphicsItem *> valueVisualizationItems;
    QList<QGraphicsItem *> selectionOverlayItems;

    // Value pipeline options.
    bool vgEnabled = false;
    int vgMethod = 0;
    int vgStrength = 30;
    int vgSigmaLevel = 2;
    int vgK = 4;
    QList<QList<int>> vgClusters;
    bool mgEnabled = true;
    int mgStrength = 100;
    int dtTransform = 0;
    int dtParam = 20;
    int dtTopN = 1;

    // Rubber bands and the editor's multi-selection.
    bool editorRubberBandActive = false;
    QPoint editorRubberBandOrigin;
    QRectF editorRubberBandRect;
    QGraphicsRectItem *editorRubberBandItem = nullptr;
    QSet<int> multiSelectedRegions;
    QList<QGraphicsItem *> multiSelectionHighlightItems;
    QPoint analyseRubberBandOrigin;
    QRectF analyseRubberBandRect;
    bool analyseRubberBandActive = false;
    QGraphicsRectItem *analyseRubberBandItem = nullptr;

    LegendItemGroup *analyseLegendItem = nullptr;
    QPointer<QWidget> analysisProgressOverlay;
    QTimer *analysisProgressTimer = nullptr;
    QElapsedTimer analysisProgressClock;
    QString currentClientNachname;
    QString currentClientVorname;
    QPointer<QFrame> analysisCompleteToast;
    QPointer<QFrame> editorEmptyStateOverlay;
    QPointer<QFrame> analyseEmptyStateOverlay;
    PresetComboPopupWidthFilter *presetPopupFilter = nullptr;
    bool analyseInspectorAdvanced = false;
    bool editorInspectorBerechnungEnabled = false;
    bool orientationChangeAcknowledged = false;

    // Display snapshot taken when values arrive.
    QString snapshotPresetName;
    QString snapshotColorSystemName;
    QString snapshotSymbolSystemName;
    int snapshotDtTransform = -1;
    double snapshotDisplayRangeVon = 0.0;
    double snapshotDisplayRangeBis = 100.0;
    int snapshotDisplayMode = 0;
    bool snapshotValid = false;

    QList<QGraphicsItem *> editorFreeTextItems;
    int currentFreeTextIndex = -1;
    int editorInspectorMode = 0;
    int editorPlacementState = -1;

    // Database layer.
    QList<DbLayerPoolEntry> dbLayerPool;
    int dbLayerResultCount = 3;
    int dbLayerRegionTargetCount = 0;
    QList<DbLayerEntry> dbLayerResults;
    QList<int> dbLayerResultRegions;
    QString fokusText;
    bool dbShowEntryImages = true;
    bool dbShowEntryText = true;
    bool dbMergeLabelsWithResults = true;
    double dbLayerAutoLayoutOutward = 1.5;
    double editorLabelAutoLayoutOutward = 1.5;
    int editorLabelAutoLayoutVariant = 0;
    int dbAutoLayoutVariant = 0;
    QList<QGraphicsItem *> dbOverlayItems;
    QSharedPointer<QHash<int, QPointF>> dbOverlayPositions = QSharedPointer<QHash<int, QPointF>>::create();
    QHash<int, int> labelFontSizeOverrides;
    QHash<int, int> valueFontSizeOverrides;
    QHash<int, QString> labelOverrides;
    QSet<int> hiddenRegions;
    QSet<int> hiddenResultRegions;
    QSet<int> manualValueRegions;
    bool analyseDragActive = false;
    bool analyseDragMoved = false;
    int analyseDragRegion = 0;
    int analyseDragStartValue = 0;
};
