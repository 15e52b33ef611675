#pragma once

#include "capture/core/SingleDeviceStruct.h"
#include "clients/core/KlientStruct.h"
#include "sending/RatenGenerator.h"
#include "sending/core/SendeTabelleRow.h"
#include "sending/core/ZeilenForm.h"
#include "widgets/ClickableLabel.h"

#include <QButtonGroup>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QPointer>
#include <QProgressDialog>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QWidget>

#include <functional>
#include <optional>

class ButtonGroupDeleteAndRate;
class QAbstractButton;
class QCloseEvent;
class QDialog;
class QLabel;
class QListWidget;
class QLocale;
class QMenu;
class QPushButton;
class QTableWidget;
class QTextDocument;
class QTextEdit;
class QTimer;
class QVBoxLayout;
class SendeTabelleIndex;
class SendeTabelleWidths;
class BackgroundStep;
class QScrollBar;
class SendungsTabellenObjekt;
class Ui_Senden;
namespace SendungSchedule {
struct StaffelValues;
}

// The sending window on the main window's sending page. Its editor tab composes a sending:
// the destination table ("destination", what is sent) and the target table ("target", who or
// what receives it), one row builder for every kind of row, each row's rate following its
// text. Its configuration tab holds the send kinds, its third tab the list of stored and
// running sendings. The window is shared by the editor and the sendings themselves; the
// implementation is split over files named after the concern (senden_rows.cpp,
// senden_tables.cpp, senden_document.cpp, senden_pictures.cpp, senden_clients.cpp,
// senden_devices.cpp, senden_addmenus.cpp, senden_templates.cpp, senden_reactions.cpp,
// senden_sendlist.cpp, senden_rowactions.cpp, senden_print.cpp, senden_schedule.cpp,
// senden_start.cpp, senden_mobile.cpp).
class Senden : public QWidget
{
    Q_OBJECT

public:
    explicit Senden(QWidget *parent = nullptr);
    // Built in steps: the constructor makes the form with its tables; the date fields'
    // calendars, the send kinds' pages and the send list are set up by the steps
    // `takeSetupSteps` hands out, each meant for a turn of the event loop of its own. The window
    // is whole once the caller has run all of them, in their order.
    enum SetupInSteps { InSteps };
    Senden(QWidget *parent, SetupInSteps);
    ~Senden() override;

    // The steps not run yet (none for a window built whole); they are the caller's then.
    QList<std::function<void()>> takeSetupSteps();

    // The role under which column 0 of an editor row keeps the row's JSON object.
    static constexpr int RowRecordRole = Qt::UserRole + 73;

    Ui_Senden *form() const { return ui; }

    // Called by the main window.
    void resetSendeEditor();
    void setKlientAktuell(const KlientStruct &klient);
    void setKlientenListe(QList<KlientStruct> liste);
    void setDirektive(const QString &text);
    void setWidthLogoPrint(int width);
    void scheduleSendeTabelleLayoutUpdate();
    // Once the main window stands: the rows the send list shows when first opened are made and
    // styled in turns of their own, a row a turn, so its first opening has them ready.
    void prepareSendeTabelleFirstView();
    void openClientDocumentInEditor(const QString &path, const KlientStruct &klient);
    void openSendungInEditor(const QString &path);
    // A camera picture for the editor: only the mode "fotoFuerSendeEditor" fills the cell
    // that asked for it, and only while that cell still exists.
    void receiveCameraPictureForEditor(const QImage &image, const QString &mode);
    // The main window's capture dispatcher calls the receiver by this name.
    void getFotoFromCamera(const QImage &image, const QString &mode) { receiveCameraPictureForEditor(image, mode); }

    // Row builders of the editor tables ("destination" or "target").
    void addBildTextRateRow(const QString &table, const QPixmap &picture, const QString &text, const QString &rate,
                            const QJsonObject &rowRecord);
    void addDirektiveRow(const QString &table);
    void addAblageEntryRow(const QString &table, const QPixmap &picture, const QString &title, const QString &detail,
                           const QString &rate, const QJsonObject &rowRecord);

    // Editor tables and monitor tables.
    QList<ZeilenForm> createZeilenListeFromJsonObject(const QJsonObject &rows);
    void showSendungInMonitor(const QString &path);
    void loadMonitorTable(const QString &table, const QJsonObject &rows);
    void fillMonitorTableFromJson(const QString &table, const QJsonObject &rows, QTableWidget *destination,
                                  QTableWidget *target);
    void showSelectedSendungInMonitor();
    bool isSendungSelectedInSendeTabelle(const QString &name);

    static void applyMenuStyle(QMenu *menu);

    // Clients and pictures.
    bool chooseClientFromList(const QList<KlientStruct> &liste, KlientStruct *result);
    QString clientAddressHtml() const;
    // The client a stored sending's record was made for (its six client keys), with the
    // salutation of the one registered client of that name and date of birth, if there is one.
    KlientStruct sendungClient(const QJsonObject &sendeDaten) const;

    // The send list.
    void createSendeTabelleColumns();
    // The widths of the time, kind, status and button columns and the height of the rows, as
    // the type in force asks for them; the practitioner's stored widths then apply. Run again
    // when the font size changes.
    void fitSendeTabelleColumnsToFont();
    void adjustSendeTabelleColumnWidths();
    void syncSendeTabelleTextColumnWidth();
    int sendeTabelleAvailableTextWidth() const;
    void storeSendeTabelleColumnWidth(int column, int width);
    int findRowInSendeTabelle(const QString &name) const;
    void stopSendeMonitor();
    void addMonitorTableRow(const QString &table, int checkState, const QPixmap &picture, const QString &text,
                            const QString &rate, QTableWidget *destination, QTableWidget *target);
    void restoreSendeTabelleColumnWidths();
    QString sendeTabelleColumnWidthKey(int column) const;
    QJsonObject readSendungByName(const QString &fileName);
    void addSendeTabelleRow(const QString &createdText, const QString &sortText, const QString &name,
                            const QString &startText, const QString &endText, const QString &status,
                            const QString &typ, const QString &intensityText, const QString &path,
                            const QDateTime &end, const QString &scheduleSummary);
    // The running row of a send-list row (column 5); null when there is none.
    SendungsTabellenObjekt *sendeTabelleRowObject(int row) const;
    // The row whose sending file is `path`; -1 when none.
    int findRowInSendeTabelleByPath(const QString &path) const;
    // Marks the row's sending stopped: its status shows it now, or when the row comes into view.
    void stopSendeTabelleRow(int row);
    // True while an immediate sending or a copy of the send list has time left.
    bool sendeTabelleHasLiveSending() const;

    // The actions of a send-list row.
    void createPreviewDialog();
    void updatePreviewFromFile(const QString &path);
    bool sendungHasAblageSnapshots(const QString &path);
    bool hasOriginalAblageData(const QString &path);
    void on_deleteSendungClicked(QPushButton *button, SendungsTabellenObjekt *row);
    void deleteFileInClientArea(const QString &name);
    // Removes the stored sending; false, after a box naming the reason, when it stays.
    bool deleteSendungFile(const QString &path);
    void on_inAblageClicked(QPushButton *button);
    void on_printSendungClicked(QPushButton *button);
    void on_stopSendungClicked(QPushButton *button, SendungsTabellenObjekt *row);
    static QJsonObject endSendungInJson(const QJsonObject &document, const QString &key, const QString &value);
    // The whole sending file as stored; empty when it cannot be opened or is no JSON object.
    QJsonObject readSendungFile(const QString &path);
    // Replaces the file atomically; false, after telling the user, when it cannot be written.
    bool saveJsonToDiskAtPath(const QString &path, const QJsonObject &document);
    // The printable document of a stored sending (logo, letterhead, address, heading, summary,
    // items, footer); the caller owns it.
    QTextDocument *createSendungPrintDocument(const QString &path);

    // The mobile upload's schedule record for the code shown.
    QJsonObject uploadDatenErstellen();

    // Reactions wired by the send list's rows, popups and dialogs.
    enum class FilingChoice { OriginalFilingData, SendingContent, Print, PrintWithProtocol };
    // The installation popup (false) or the copy popup (true) of a stored sending, and one step of it.
    void startProgressPopup(const QString &name, bool copyPopup);
    void showFieldLoadingPopup(const QString &name) { startProgressPopup(name, false); }
    void showCopyProgressPopup(const QString &name) { startProgressPopup(name, true); }
    void progressPopupStep(const QString &name, bool copyPopup);
    void showSendungPreviewOfButton(QPushButton *button);
    void printSendungOfButton(QPushButton *button);
    void filingChoiceTaken(FilingChoice choice, const QString &path, QDialog *dialog);
    void deleteCheckedClientFiles(QListWidget *files, QDialog *dialog);

    // Helpers of the scheduling pages: "Freitag,\n14. März 2025,\n09:26 Uhr", and a later start
    // put into the immediate page without its change handlers running.
    static QString startEndText(const QDateTime &time, const QLocale &locale);
    void putSofortLaterStart(const QDateTime &start);

    // Read access for the main window and tests.
    const KlientStruct &aktuellerKlient() const { return klientAktuell; }
    // A client is chosen when it has a first or a last name; without one a sending is stored
    // in the send list only, with no copy in a client's folder.
    bool hasChosenClient() const;
    // The configuration tab's note that a sending goes to no client; shown only then.
    QLabel *noClientHint() const { return noClientLabel; }
    const QList<KlientStruct> &klienten() const { return klientenListe; }
    const QString &direktive() const { return directiveText; }
    int logoPrintWidth() const { return widthLogoPrint; }
    QJsonObject keptProjectJson() const { return projectJson; }
    ClickableLabel *waitingPictureCell() const { return waitingPictureLabel; }
    RatenGenerator &rateGenerator() { return ratenGenerator; }
    QProgressDialog *fieldLoadingPopup() const { return progressPopupFieldLoading; }
    QProgressDialog *uploadProgress() const { return uploadProgressDialog; }
    QDialog *sendungPreviewDialog() const { return previewDialog; }
    const QJsonObject &lastUploadDaten() const { return uploadDaten; }
    const QString &lastBroadcastCode() const { return broadcastCode; }
    QProgressDialog *copyPopup() const { return copyAnimationProgressDialog; }
    QTimer *popupTimer() const { return progressPopupTimer; }
    QTimer *clockTimer() const { return nowTimer; }
    bool isSendeTabelleLayoutUpdatePending() const { return sendeTabelleLayoutUpdatePending; }
    // A search is reading the stored sendings or still adding its rows.
    bool isSendeTabelleSearchBusy() const
    {
        return sendeTabelleSearchWaiting || sendeTabelleSearchPrepared >= 0 || sendeTabelleSearchNext >= 0;
    }
    // True while the monitor still reads the selected sending or adds the rows it takes now.
    bool isMonitorFillBusy() const { return monitorFillScheduled || !monitorReadPath.isEmpty(); }

    QPixmap lastAnalysisPicture;

signals:
    void closeSignalSenden();
    void bitteHauptCameraAusschalten();
    void bitteHauptCameraEinschalten();
    void bitteDokumentInSendenOeffnen(QString path);
    void signal_deleteFileInClientAreaVonSendenAus(QString name);
    void signal_bitteSendeTabelleSchliessenInSenden();
    void signalSendung(QJsonObject daten, QString name, QString typ);
    void signal_sendungWurdeGespeichert();
    void signalSendung_TransferSendungInNeueAblage(QString path);
    void signalSendung_TransferSendungInAktuelleAblage(QString path);
    void signalSendung_TransferSendungsinhaltInAktuelleAblage(QString path);
    void signalSendung_TransferSendungInDruck(QString path);
    void signalSendung_TransferSendungInDruckProtokoll(QString path);
    void sendenFordertBildBeiCameraAn(QString modus);

public slots:
    void closeEvent(QCloseEvent *e) override;
    void ManuelSendSchliessen();

    // Rate groups and button groups of the rows.
    void slotEmpfangeFinaleRate(uint rate);
    void buttonInGroupClicked(QAbstractButton *b);
    void buttonInGroupPressed(ButtonGroupDeleteAndRate *b);
    void buttonInGroupReleased(ButtonGroupDeleteAndRate *b);
    void buttonDeleteInKlasseButtonGroupClicked(ButtonGroupDeleteAndRate *b);
    void buttonInGroupTargetTableClicked(QAbstractButton *b);
    void buttonInGroupResultTableClicked(QAbstractButton *b);
    void on_tableWidgetResult_cellChanged(int row, int column);
    void createFileListAddAnalyse();
    void createFileListAddSave();

    // Reading and filling the editor tables.
    void jsonToTable(QString tableJson, QString tableToLoad, QJsonObject object);
    QList<ZeilenForm> readUniversalTable(QString table);
    void copyAndAddUniversalTables(QString source, QString dest);
    void addTextLineToTableWidgetResult(QString name, int spalte);
    void addPushButtonAndDeleteToTableWidgetResult(QString text, int spalte);

    // The sending document.
    QJsonObject saveProjectJson();
    QJsonObject saveLocalProjectJson();
    QJsonObject createJsonObjectFromZeilenListe(QList<ZeilenForm> list);
    QJsonObject createDestinationObjectForSave();
    QJsonObject createTargetObjectForSave();
    // The name for an editor save; nothing when the question was cancelled.
    std::optional<QString> getNameForSaveJsonToDisk();
    bool saveJsonToDisk(QString name, QJsonDocument doc);
    bool saveJsonToDiskWithoutAskingForPath_client(QString name, QJsonDocument doc);

    // Add menus, clients, devices and pictures.
    void createMenu4AddButton(QString table);
    void addNewLineActionFunction(QString table);
    void clientChoosenToLoad_Senden(KlientStruct klient, QString table);
    QPixmap loadClientProfilPicture(KlientStruct klient);
    void addDevicesHandle(QString table);
    QPixmap loadPixmap();
    void handleSignalUploadReactionServer(QString uploadReaction);
    void slot_SendenGewaehltInStaffel(QJsonObject daten, QString name, QString typ);
    QString createNameForSend();
    int getRandomNumber(int Min, int Max);
    QStringList getStringListDevicesFromJsonSave(QList<SingleDeviceStruct> devList);
    QList<SingleDeviceStruct> getDevicesStructList();
    void slotGetChoosenDevicesFromVorschauDestination(QList<SingleDeviceStruct> deviceList);
    void slotGetChoosenDevicesFromVorschauTarget(QList<SingleDeviceStruct> deviceList, QString table);
    void on_loadPicActionTriggered(ClickableLabel *label);
    void on_removePicActionTriggered(ClickableLabel *click);
    void on_loadButtonActionTriggered(ClickableLabel *click);
    void on_captureButtonFromCameraActionTriggered(ClickableLabel *click);
    void empfangeFertigesBildVonCamera(QImage img);

    // Rates from texts.
    QString calculateRateText(QString string);
    QString removeComments(QString input);

    void clickableLabelClicked(ClickableLabel *clickLabel);

    // Send-text templates.
    void templateEditorButtonClicked(QTextEdit *edit);
    QJsonObject loadTemplateJSONObjectSenden();
    void on_templateChoosenToLoadSenden(QString string, QTextEdit *edit);
    void on_saveTemplateTriggeredSenden(QString text);
    void on_deleteTemplateTriggeredSenden(QString string);

    int giveMeAnDateTime();
    void slot_deleteFileInCLientArea(QString name);
    QString cutStringAfterPattern(QString originalString, QString pattern);
    void slot_aktualisiereProgress(QString name, int minimum, int maximum, int value);
    void slot_disableStopButton(QPushButton *stopButton);
    void on_abortLoadingField(QString name);
    void stopAnimationFieldLoading(QString name);
    QPixmap loadClientPictureFromDisc(QString nachname, QString vorname);
    void on_toolButton_addTargetSenden_clicked();
    void on_toolButton_addPackageSenden_clicked();

    // The schedule records of the send kinds.
    QJsonObject direktDatenInJsonPacken();
    QJsonObject staffelDatenInJsonPacken();
    QJsonObject dauerDatenInJsonPacken();
    QJsonObject kopieDatenInJsonPacken();
    QJsonObject addKlientDatenToJson(QJsonObject record);
    static QList<QPair<QTime, QTime>> staffelTimeRangesFromJson(const QJsonObject &record);
    static QString staffelTimeRangesText(const QJsonObject &record, const QString &separator);

    // The immediate and staggered pages.
    void enable_disable_calendar_timeEdit();
    QDateTime sofortScheduledStart();
    QDateTime sofortScheduledEnd();
    void updateSofortPreview();
    bool correctSofortLaterStartIfInPast();
    void calculateDateTimeFromDurationStaffel();
    void applyStaffelRangeTimeFont();
    QDateTime staffelFictionalStartDate();
    QDateTime staffelScheduledStart();
    bool staffelTodayWindowHasEnded();
    void applyStaffelLaterDefaultDate();
    void correctStaffelLaterDateIfStartInPast();
    QDateTime staffelScheduledEnd();
    QDateTime addStaffelCalendarDuration(QDateTime start);
    QTime earliestStaffelFromTime();
    QTime latestStaffelToTime();
    void updateStaffelBroadcastName();
    void addStaffelTimeRangeRow();
    void removeStaffelTimeRangeRow();
    void updateStaffelTimeRangesEnabled();
    void updateStaffelTimeRangeOverlapHints();
    void ensureStaffelTimeRangesLayout();
    QList<QPair<QTime, QTime>> collectStaffelTimeRanges();

    // Copy and mobile sendings.
    void on_pushButton_cancelCopyRemedies_clicked();
    void on_pushButton_start_copyRemedies_clicked();
    QString createBroadcastCode();
    void on_pushButton_refreshBroadcastKey_clicked();
    void on_pushButton_copyBroadcastCode_clicked();
    void set_UI_mobilBroadcast();
    void uploadToServer_start();
    void handleSignalNameIsUsed(int number);
    void on_pushButton_helpSendToMobile_clicked();
    QByteArray cryptSendung(QJsonObject sendungsObjekt);
    void uploadSendungToServer(QString name, QByteArray sendungsArray);
    void handleSignalUploadReactionServerStaffel(QString uploadReaction);
    void on_pushButton_startBroadcasting_clicked();
    void startSofortSenden();
    void startStaffelSendung();
    void startDauerSendung();
    void startUploadBroadcastToServer();
    bool areProblematicLettersInPath(QString text);
    QString filterToGermanAlphabet(QString text);
    void updateFileNames();

    // Tool bar of the editor.
    void on_toolButton_newProject_clicked();
    void on_toolButton_saveDestinationTable_clicked();
    void on_toolButtonSend_clicked();

    // The send list.
    void onScrollValueChanged(int value);
    void loadMoreData();
    void onSendeTableHeaderSectionResized(int logicalIndex, int oldSize, int newSize);
    void on_lineEdit_suche_Sendetabelle_textChanged(QString text);
    void startSearch();
    void on_lineEdit_suche_Sendetabelle_returnPressed();
    void on_pushButton_startSearch_clicked();
    void jsonToSendTable(QJsonObject object);

    // A failed upload of a sending for the mobile app.
    void showUploadFailed(QString error);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The editor's and the configuration's room around their panels and buttons, and the
    // configuration's title row, in the type in force.
    void fitPagesToType();
    // The configuration's title row given to the note about a missing client; the page's
    // size then places the start button (placeStartButton).
    void letNoteTakeTitleRow();
    // The start button beside the send kind's page where the page has room for both, else
    // below the kinds' buttons.
    void placeStartButton();
    // Construction steps.
    void setUpForm();
    void setUpPages();
    void setUpCalendars();
    void finishSetup();
    void applyFusionStyleToSpinBoxes();
    QList<std::function<void()>> pendingSetupSteps;
    void setUpSendKinds();
    void setUpEditorTables();
    void setUpMonitorTables();
    void setUpSendeTabelle();
    void setUpStaggeredPage();
    void setUpImmediatePage();

    // Reactions connected by the constructor.
    void nowLaterClicked(QAbstractButton *clicked);
    void clockTick();

    QTableWidget *editorTable(const QString &table) const;
    SendungSchedule::StaffelValues staffelValues();
    // Empties the send list; its running rows go with it, and a search still adding rows stops.
    void clearSendeTabelle();
    // Rows added between the two are sorted, scrolled to and selected once, at the end.
    void beginSendeTabelleBulk();
    void endSendeTabelleBulk();
    // Appends that many empty rows at once for the rows that follow (within a bulk): a list
    // with hundreds of rows lays out all its cells anew for every row inserted one by one.
    void reserveSendeTabelleRows(int count);
    void addSendeTabelleRow(const SendeTabelleRow &row);
    // A row's status and buttons are widgets only while the row is in view (or selected); the
    // other rows keep their sending in their items and get their widgets when they show.
    void updateSendeTabelleRowsInView();
    void scheduleSendeTabelleRowsInView();
    void buildSendeTabelleRowWidgets(int row);
    void releaseSendeTabelleRowWidgets(int row);
    // The index of the stored sendings, made for the current sendings folder.
    SendeTabelleIndex *sendeTabelleIndexForFolder();
    void showSendeTabelleSearchResults();
    // Adds the rows of the large files a page left to the index's scan.
    void addLateSendeTabelleFiles();
    // Adds the next slice of the monitor's rows for the monitor filling `run`.
    void fillMonitorSlice(quint64 run);
    bool monitorFillHasMore(bool target) const;
    // Reads a large sending for the monitor off the window's thread, then shows it.
    void readSendungForMonitor(const QString &path);
    void showSendungDocumentInMonitor(const QString &path, const QJsonObject &document, bool opened);
    // A monitor table scrolled to its end takes its next rows.
    void onMonitorScrolled(QScrollBar *bar, int value);
    void prepareSendeTabelleSearchRows(quint64 run);
    void addSendeTabelleSearchChunk(quint64 run);
    void finishSendeTabelleSearch();
    void deleteRowOfButton(QTableWidget *table, QWidget *button);
    void updateRowRate(QTextEdit *edit, ButtonGroupDeleteAndRate *rateGroup);
    void putPictureIntoWaitingCell(const QImage &image);
    void showMessage(const QString &text);
    // False, after telling the user, when the send-text template file exists but cannot be read.
    bool templateFileCanBeWritten();
    QString progressPopupText(bool copyPopup) const;
    // The path of the client copy of the sending `name`; empty when no client is chosen, or,
    // with the reason in `whyNone`, when the client's names cannot name a folder.
    QString clientCopyTarget(const QString &name, QString *whyNone = nullptr) const;
    // False, after telling the user, when a sending of that name cannot be stored: a refused
    // name, a file of that name, or a folder that cannot be made (the client's only when the
    // sending gets a client copy). Writes nothing.
    bool sendingCanBeStored(const QString &name);
    // Both files of a configured sending (the stored one only without a chosen client, or with
    // a client whose names cannot name a folder, which the user is told): checked before
    // either is written; a failed client copy removes the stored file again.
    bool storeSendingWithClientCopy(const QString &name, const QJsonObject &document);
    // The client's copy of a sending; false when it is not written, `failure` then says why
    // (the file and the reason) where a box has not told it already.
    bool writeClientCopy(const QString &name, const QJsonDocument &doc, QString *failure);
    void showClientCopyNotWritten(const QString &failure);
    // Stores the project with the schedule record, lists it and shows the kind's popup; false
    // when nothing was stored.
    bool storeConfiguredSending(QJsonObject project, const QJsonObject &daten, const QString &name,
                                const QString &typ);
    // The file's schedule record marked "Aborted", ending now (or at its end when that came
    // first), and its copy in the client's folder alike; an unreadable file is left alone.
    bool markSendungAborted(const QString &path);
    // The same mark on the client's copy of the stored sending `stored` read from `storedPath`;
    // nothing when the sending has no client or the copy is gone.
    void markClientCopyAborted(const QJsonObject &stored, const QString &storedPath);
    void updateNoClientHint();
    int findRowOfRowWidget(const QWidget *rowWidget) const;
    void showDeletingFailed(const QString &path, const QString &reason = QString());
    // False, after telling the user, when the sending server would not be reached over HTTPS.
    bool mobileUploadIsSecure();

    Ui_Senden *ui = nullptr;
    RatenGenerator ratenGenerator;
    uint lastFinalRate = 0;
    QPointer<ClickableLabel> waitingPictureLabel;
    QProgressDialog *progressPopupFieldLoading = nullptr;
    QProgressDialog *copyAnimationProgressDialog = nullptr;
    QTimer *progressPopupTimer = nullptr;
    QLabel *progressPopupFieldLoadingLabel = nullptr;
    QLabel *copyAnimationLabel = nullptr;
    QString directiveText;
    QColor progressPopupColor = QColor(QStringLiteral("#f07167"));
    QStringList fileListAddAnalyse;
    QStringList fileListAddSave;
    QList<KlientStruct> klientenListe;
    KlientStruct klientAktuell;
    QTimer *nowTimer = nullptr;
    // The project kept by the editor's send button, with the last upload's record.
    QJsonObject projectJson;
    // The current or last upload for the mobile app: its record, its code, its busy dialog,
    // and the project with filing snapshots that is stored when the server accepted it.
    QJsonObject uploadDaten;
    QString broadcastCode;
    QPointer<QProgressDialog> uploadProgressDialog;
    QJsonObject uploadLocalProject;
    // The last upload was accepted and stored; until then the page keeps its code.
    bool mobileUploadStored = false;
    QLabel *noClientLabel = nullptr;
    QButtonGroup sendeArtenGroup;
    int widthLogoPrint = 480;
    QStringList sendeTabelleFiles;
    int sendeTabelleLoadedCount = 0;
    // Paths the paging has read or rows were added for: a sending stored between two pages
    // moves the folder's order, and is then neither read twice nor skipped.
    QSet<QString> sendeTabelleSeenPaths;
    // The list shows search results; paging would append unfiltered rows below them.
    bool sendeTabelleFiltered = false;
    SendeTabelleIndex *sendeTabelleIndex = nullptr;
    int sendeTabelleBulkDepth = 0;
    bool sendeTabelleBulkAdded = false;
    int sendeTabelleReservedNext = -1;
    int sendeTabelleRowHeight = 35;  // as the row widgets and the two-line texts need
    // The monitor's filling: its number, the rows (table name, row) and the next one to add.
    // The rows of both tables, destination first; the target's begin at monitorFillTargetStart.
    // Each table is filled up to monitorFillLimit rows, raised as it is scrolled to its end.
    static constexpr qsizetype kMonitorPageRows = 500;
    quint64 monitorFillRun = 0;
    QList<QPair<QString, QJsonObject>> monitorFillRows;
    qsizetype monitorFillNext = 0;        // the next destination row
    qsizetype monitorFillTargetStart = 0;
    qsizetype monitorFillTargetNext = 0;  // the next target row
    qsizetype monitorFillLimit = kMonitorPageRows;
    bool monitorFillScheduled = false;
    // Sendings larger than this are read for the monitor on a thread of their own.
    static constexpr qint64 kMonitorReadAtOnceBytes = 1024 * 1024;
    BackgroundStep *monitorReader = nullptr;
    QString monitorReadPath;  // the sending the monitor waits for, empty when none
    quint64 monitorReadRun = 0;
    // The running search: its number, its term, whether it waits for the index, the documents
    // it found with the next one to make a row of (-1: none left), and its rows with the next
    // one to add (-1: none left).
    quint64 sendeTabelleSearchRun = 0;
    QString sendeTabelleSearchTerm;
    bool sendeTabelleSearchWaiting = false;
    QList<QJsonObject> sendeTabelleSearchDocuments;
    qsizetype sendeTabelleSearchPrepared = -1;
    QList<SendeTabelleRow> sendeTabelleSearchRows;
    qsizetype sendeTabelleSearchNext = -1;
    // Runs the search a moment after the last key typed into the filter (made on the first key).
    QTimer *sendeTabelleFilterTyping = nullptr;
    // The stored files as a page last listed them, newest first, with the folder, its time and
    // its number of entries then: a page lists the folder anew only when one of these changed.
    QStringList sendeTabelleListing;
    QString sendeTabelleListingFolder;
    QDateTime sendeTabelleListingTime;
    qsizetype sendeTabelleListingCount = -1;
    QVBoxLayout *staffelTimeRangesLayout = nullptr;
    QList<QWidget *> staffelTimeRangeRows;
    bool applyingSendeTabelleLayout = false;
    bool sendeTabelleHeaderConnected = false;
    // The widths the user drags, written once a drag has settled.
    SendeTabelleWidths *sendeTabelleWidths = nullptr;
    bool sendeTabelleFilterInstalled = false;
    bool sendeTabelleLayoutUpdatePending = false;
    bool pagesTypeFitPending = false;
    bool sendeTabelleRowsInViewPending = false;
    int sendeTabelleRowsInViewHeld = 0;
    bool sendeTabelleFirstViewWanted = false;
    qint64 sendeTabelleTurnSpentMs = 0;  // what the turn did before it makes the rows in view
    // Large files of the pages not read yet: the index reads them on its thread, and their
    // rows follow.
    static constexpr qint64 kSendeTabelleReadAtOnceBytes = 1024 * 1024;
    QStringList sendeTabelleLateFiles;
    bool staffelLaterDateCorrecting = false;
    QDate staffelLaterDate;
    bool staffelNameEdited = false;
    QString staffelNameFragment1;
    QString staffelNameFragment2;
    bool sofortLaterStartCorrecting = false;
    QDateTime sofortLaterStart;
    bool sofortNameEdited = false;
    QString sofortNameFragment1;
    QString sofortNameFragment2;
    QPointer<QDialog> previewDialog;
    QTableWidget *previewDestinationTable = nullptr;
    QTableWidget *previewTargetTable = nullptr;

    // The three button groups whose clicks remove rows; no button is ever added to them.
    QButtonGroup *buttonGroupAll = nullptr;
    QButtonGroup *buttonGroupResultTable = nullptr;
    QButtonGroup *buttonGroupTargetTable = nullptr;
};

// A sending's name as questions and screen readers say it: on one line, a very long name cut
// after 120 characters with an ellipsis.
QString sendeTabelleShortName(const QString &name);

// The layout of a preview table of the sending window: four columns (check box, picture, text,
// rate), no headers, no selection, no grid, column 2 stretching.
void setupPreviewMonitorTable(QTableWidget *table);
