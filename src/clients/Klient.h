#pragma once

#include "clients/core/ClientColorPalettes.h"
#include "clients/core/KlientStruct.h"

#include <QDateTime>
#include <QDialog>
#include <QIcon>
#include <QImage>
#include <QItemSelection>
#include <QList>
#include <QModelIndex>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class BackgroundStep;
class ClientSortProxyModel;
class ClientTableModel;
class QJsonObject;
class QLabel;
class QPushButton;
class RowsInView;
class QSqlTableModel;
class QTableWidget;
class TextEdit;
struct TimelineJsonRow;

namespace Ui {
class Klient;
}

namespace ClientDatabaseMigration {
struct ClientDatabaseStartupCheck;
}

// The client window: the client register (an SQLite table shown through a sorting proxy) with
// its filter and sort choice, the panel of the shown client, and the buttons that add, delete
// and activate clients. It keeps two records: the shown client (`klientAktuell`, the selected
// row) and the active client (`aktivierterKlient`, the one the program works with). Selecting
// a row only shows a client; only activating it emits klientAktuellUpdated.
//
// Beside the list it shows the timeline of the shown client's folder with a preview of the
// selected entry, and it carries out the maintenance of the client database.
//
// The main window creates it, places it on its client page and calls initClientTable() once.
class Klient : public QDialog
{
    Q_OBJECT

public:
    explicit Klient(QWidget *parent = nullptr);
    ~Klient() override;

    // Set-up after construction: reads the stored sort mode, connects filter, sort choice and
    // timeline, and loads the register with a check of the database. The first load that
    // succeeds (here or after maintenance) fills the sort choice and creates the anonymous scan
    // client when the register has none.
    void initClientTable();
    // The same set-up a part at a time, for a caller that lets the event loop turn between the
    // parts (the main window's start): each call does the next part, true once the last is done.
    // The register comes out as initClientTable() makes it: its rows, their order, the column
    // widths, the sort choice and the shown client.
    bool initClientTablePart();

    // Every client of the register (the rows that match the filter while one is set), in the
    // model's row order, without pictures. getClientList is the name the main window uses.
    QList<KlientStruct> createClientList();
    QList<KlientStruct> getClientList();
    // Exact, case-sensitive look-ups; a record with number 0 when nothing (or, by number, more
    // than one row) matches.
    KlientStruct findClientByName(const QString &nachname, const QString &vorname);
    KlientStruct findClientByNumber(int nummer);
    // The first row with that number (no picture); a record with number 0 when none has it.
    KlientStruct registeredClient(int nummer);

    // A copy of the shown client.
    KlientStruct currentClient() const;
    // A copy of the active client.
    KlientStruct activeClient() const { return aktivierterKlient; }

    // Makes a client active and emits klientAktuellUpdated with it (with its profile picture).
    // Its row is selected too (the filter is cleared when it hides the row), so the window
    // shows, and its timeline and picture actions act on, the active client.
    void useClient(const KlientStruct &klient);
    void useClientByName(const QString &nachname, const QString &vorname);
    void useClientByNumber(int nummer);

    // Inserts a client with the next free number in one immediate transaction and reloads the
    // register. The names are stored as given; names that cannot form a client folder are
    // refused. On failure `errorText` says why, and `inUse` whether another program held the
    // register.
    bool insertClientRecord(const QString &vorname, const QString &nachname, int *nummerOut = nullptr,
                            QString *errorText = nullptr, bool *inUse = nullptr);

    // The rich text of the information panel.
    QString buildClientInfoText(const KlientStruct &klient) const;
    // The profile picture of a client, or the placeholder picture; null when both names are empty.
    QPixmap loadProfilePicture(const QString &nachname, const QString &vorname) const;
    // Stores a new profile picture of a client, shows it when it is the shown client and emits
    // klientProfilbildChanged. A picture that cannot be stored is reported; the old one stays
    // and nothing is announced.
    void assignClientPicture(const QImage &picture, const KlientStruct &klient);
    // Writes Profil_Picture.png (PNG) into the client's folder, creating the folder; false with
    // the reason in `error` when the names are refused or the file cannot be written. Given
    // `cancelled`, the picture is encoded and written aside with a progress box and Cancel; a
    // cancel returns false with `cancelled` true and no reason, the old file unchanged.
    bool writeProfilePicture(const QPixmap &picture, const KlientStruct &klient, QString *error = nullptr,
                             bool *cancelled = nullptr);

    // --- timeline ---
    // Rebuilds the timeline table from the shown client's folder: every entry gets its row at
    // once, the rows in view their cell widgets (the others when they are scrolled to).
    void createTableWidgetTimeLine();
    // The hand-over button (column 3) of the entry at `row` of the name-sorted listing
    // `fileNames` of `folder`, in the table row that shows that entry.
    void createActionButton(int row, const QStringList &fileNames, const QString &folder);
    // Adds a camera picture to a client's timeline: preview, date and time, file.
    void assignTimelinePicture(const QImage &picture, KlientStruct klient);
    // Writes a timeline picture stamped with `dateTime` into the client's folder. An existing
    // file of that name is never replaced; false with the reason in `error`. Given `cancelled`,
    // stored aside as writeProfilePicture() does.
    bool writeTimelinePicture(const QImage &picture, const QDateTime &dateTime, const KlientStruct &klient,
                              QString *error = nullptr, bool *cancelled = nullptr,
                              QString *writtenPath = nullptr);

    // --- previews ---
    void closePreviewPopups();
    void showPicturePreviewPopup(const QPixmap &pixmap, const QString &title);
    void showJsonPreviewPopup(const QString &path, bool withFocus);
    void showTextPreview(const QString &path);
    void showExternalFilePreview(const QString &path);
    void showPreviewDialog(const QString &title, QWidget *content, QSize size);
    void setupPreviewTable(QTableWidget *table);
    QTableWidget *createPreviewTable(QWidget *parent);
    void fillPreviewTableFromJson(QTableWidget *table, const QJsonObject &rows);
    void addPreviewItemRow(QTableWidget *table, Qt::CheckState state, const QPixmap &picture, const QString &text,
                           const QString &rate);
    static QPixmap loadPictureFile(const QString &path);
    // The picture of a timeline entry read and fitted into the preview's box off the window's
    // thread (a progress box with Cancel when it takes a moment); null when unreadable or
    // cancelled (`cancelled` then true).
    QPixmap readPreviewPicture(const QString &path, bool *cancelled);
    // The open preview dialog and text viewer (null when none is open).
    QDialog *previewWindow() const { return previewDialog; }
    TextEdit *textWindow() const;

    // --- letters ---
    // The shown client's address for a letter (escaped).
    QString clientAddressHtml() const;

    // --- colour palettes ---
    void fillColorPalettes();
    const QList<ClientColorPalette> &colorPalettes() const { return palettes; }

    // --- maintenance ---
    // One maintenance run of the client database with the list released meanwhile; reloads the
    // list afterwards and makes the client in use active again. `parent` carries the dialog and
    // the messages (the window itself when null).
    void showDatabaseMaintenanceDialog(QWidget *parent = nullptr);
    // Stores the backup folder in the native settings store (blank, "." and the folder in force
    // are not stored).
    void saveBackupRootPath(const QString &folder);

    // The register's model (null while none is loaded) and the current sort mode.
    QSqlTableModel *clientModel() const;
    int clientSortMode() const { return sortMode; }

    // Hands the window's sort mode to the proxy and sorts.
    void applyClientSortMode();
    void fillClientSortCombo();
    // Writes the time of use into a row of the model and sorts again.
    void markClientUsed(const QModelIndex &modelIndex);
    QModelIndex toSourceIndex(const QModelIndex &index) const;
    // Column 0 of the only row with that number; invalid for none or several.
    QModelIndex findSourceIndexByNumber(int nummer);
    // Selects and shows the row of a client number.
    void selectClientRowByNumber(int nummer);
    // Detaches and deletes the register's model.
    void releaseClientModel();
    void updateInspectorText();

signals:
    void bitteDokumentInSendenOeffnen(QString path, KlientStruct klientForSend);
    void bitteJSONAusKlientInAblageOeffnen(QString path);
    void bitteJSONAusKlientInNeueAblageOeffnen(QString path, QString clientName);
    void klientAktuellUpdated(KlientStruct klient);
    void klientProfilbildChanged(KlientStruct klient);
    void clientsListChanged();
    void klientFordertFotoBeiCameraAn(QString modus);
    // A client's names were edited in the table; its folder and filing-area files moved along.
    void clientRenamed(KlientStruct before, KlientStruct after);
    // Its files are about to move to the new name (see ClientTableModel).
    void clientAboutToBeRenamed(KlientStruct before);

public slots:
    // --- profile pictures ---
    void on_pushButton_addClientPicture_clicked();
    void on_pushButton_removeClientPicture_clicked();
    void on_pictureFromDiscActionTriggered();
    void on_pictureFromCameraTriggered();

    // --- timeline ---
    void itemSelectionChangedTableWidgetTimeLine();
    // Opens the preview that fits the entry's name.
    void handleTypesTimeLine(QString path);
    void on_pushButton_addSomethingToTimeline_clicked();
    void on_addTextToTimelineTriggered();
    // Creates the text entry of the shown client for that time and opens it.
    void on_calendarClicked(QDateTime dateTime);
    void textEditGeschlossen();
    void on_addPictureToTimeLineTriggered();
    void on_empfangeFertigesBildfuerTimelineVonCamera(QImage bild);
    void on_addPicturefromDiskToTimeLine();
    void on_addExternalFileToTimeLineTriggered();
    void saveImageToDisk(QImage img, QDateTime dateTime);
    void saveImageToDisk(QImage img, QDateTime dateTime, KlientStruct folderClient);
    void on_pushButton_minusTimeline_clicked();
    void on_pushButton_openClientsFolderExtern_clicked();
    // Asks for a date and time; an invalid date-time when the chooser was closed without OK.
    QDateTime giveMeAnDateTime();
    void showPictureInPreviewPopup(QImage img);

    // --- hand-over and letters ---
    void on_directSendingClicked(QPushButton *sendingButton);
    void on_printClicked(QPushButton *printButton);

    // --- plain backups and recreation of the client database ---
    QString createDatabaseBackup(QString dbPath, QString tag = QStringLiteral("backup"), int maxBackups = 0);
    bool backupAndRecreateClientDatabase(QString dbPath);

    // Emits clientsListChanged unless the filter or a reload of the model is running.
    void onModelDataChanged();
    // A camera picture the window asked for: "klientPicture" sets the profile picture of the
    // given client (the shown one when none is given).
    void getFinishedFotoFromCamera(QImage foto, QString modus, const KlientStruct *resolvedClient = nullptr);
    void tableViewSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    // Loads or reloads the register; with verification the database is checked first.
    void tableStart(bool verifyBeforeLoad = true);
    // The parts of initClientTable: the table's look and wiring; the register checked, opened
    // and read into the table (false when it is not, or a retry of its own has shown it); the
    // timeline rows' pencil; the columns' widths (applyColumnWidths: the compact columns
    // measured over every row, then the others shared by their titles and first rows); the rows
    // sorted by the stored choice with the list's set-up.
    void prepareClientTable();
    bool loadRegister(bool verifyBeforeLoad);
    void loadRowIcon();
    void showLoadedRegister();
    void filterTable(const QString &searchText);
    void addClientAnonymScan();
    void empfangeFertigesBildVonCamera(QImage img);
    void saveClientPictureToDisc(QPixmap pixmap);
    void saveClientPictureToDisc(QPixmap pixmap, KlientStruct forClient);
    void loadClientPictureFromDisc();
    // Copies the row of `index` into the shown client and refreshes the panel.
    void refreshKlient(QModelIndex index);
    void createClientFolder();
    void on_pushButton_useThisClient_clicked();
    bool dialogChangeClientClearsOpenAnalysis();
    void on_pushButton_addClient_clicked();
    void on_pushButton_deleteClient_clicked();
    void on_pushButton_clearSearchClientTable_clicked();
    void onComboBoxClientSortChanged(int index);
    QSqlDatabase openClientDatabase();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The filter, the sorting and the buttons in one row where the window is wide enough for
    // them; else the buttons in a second row below, so that nothing lies over anything.
    void arrangeToolbar();
    QWidget *toolbarSecondRow = nullptr;
    // A register whose log SQLite cannot make beside it is shown read-only (the reason why, in
    // German words), with a banner above the list; empty when it is editable.
    QString readOnlyRegisterReason;
    QLabel *readOnlyBanner = nullptr;
    QSqlDatabase openRegisterReadOnly(const QString &path, const ClientDatabaseMigration::ClientDatabaseStartupCheck &check);
    void showReadOnlyBanner(const QString &reason);
    // Installs the template when the register file is missing, with its messages; false when
    // that failed.
    bool installClientDatabaseIfMissing();
    // openClientDatabase, optionally without switching the file to the write-ahead log (for a
    // file that has not passed its check).
    QSqlDatabase openClientDatabaseConnection(bool switchJournalMode);
    // Follows a rename in the table: the active client keeps up, a folder left with another
    // client is reported, and the rest of the program is told.
    void onClientRenamed(const KlientStruct &before, const KlientStruct &after, const QString &keptFolder);
    // Selects the row of a client number and shows that client; with no such row the selection
    // is cleared and `klient` is shown.
    void showClientOfRow(const KlientStruct &klient);
    // Selects the model again; the model fetches every row and the window emits
    // clientsListChanged once afterwards (unless the filter runs).
    bool reloadClientModel();
    void applyHeaderTexts();
    // Sets the window's texts again after a change of the language.
    void retranslateTexts();
    void applyColumnWidths();
    void applyCompactColumnWidths();
    void fitColumnsToTitles();
    void applyCompactColumnWidth(int column, int minimumWidth);
    int measureColumnWidth(int column) const;
    KlientStruct clientFromRow(int row) const;
    void showPictureInLabel(const QPixmap &picture);
    bool scanClientPresent();
    // The rest of the set-up, once, after the first load that gave a model.
    void completeListSetup();
    // A picture action may change this client's picture; says why not otherwise.
    bool pictureActionAllowed(const KlientStruct &klient);
    // Rebuilds the timeline, selects the row of the entry just added (the last row when none is
    // named or it is not listed) and reloads the profile picture.
    void refreshTimelineAfterAdding(const QString &addedPath = QString());
    // Puts the entry just written into the table shown, in its place; false when the table
    // does not show its folder or lists it already (then the table is built anew).
    bool insertTimelineRow(const QString &path);
    // refreshKlient: shows the client of a row of the list; false (and nothing changed) for an
    // index that is no row of the register.
    bool showClientOfIndex(const QModelIndex &index);
    // Whether the timeline shows this client's folder: the same number and the same names.
    bool timelineShows(const KlientStruct &klient) const;
    // The shown client's picture is read from its file aside; the placeholder shows meanwhile,
    // and a picture that arrives after the selection moved on is dropped.
    void readProfilePictureAside();
    void startProfilePictureRead();
    // The shown client's picture, read at once when its aside read has not come back yet.
    void completeProfilePicture();
    // The cell widgets of the timeline rows in view that have none yet.
    void createTimelineRowWidgetsInView();
    // The client is taken by value: the shown client may change while these wait for a choice.
    void addTextEntry(KlientStruct klient, const QDateTime &dateTime);
    void addPictureFileToTimeline(KlientStruct klient);

    ClientTableModel *clientTableModel = nullptr;
    Ui::Klient *ui = nullptr;
    KlientStruct klientAktuell;
    KlientStruct aktivierterKlient;
    KlientStruct timelineClient;  // the client whose folder the timeline shows
    BackgroundStep *profilePictureStep = nullptr;
    KlientStruct profilePictureWanted;  // the client whose picture is being read aside
    // The timeline's entries: the folder, its names as listed (sorted as plain strings) and the
    // table row of each of them.
    QString timelineEntryFolder;
    QStringList timelineEntryNames;
    QList<int> timelineEntryRows;
    RowsInView *timelineRowsInView = nullptr;
    ClientSortProxyModel *clientSortProxy = nullptr;
    QIcon rowIcon;  // the pencil of the timeline rows' buttons
    QList<ClientColorPalette> palettes;
    QPointer<QDialog> previewDialog;
    QPointer<TextEdit> textPreview;
    bool suppressClientsListChanged = false;
    // The information panel's text of the present turn of the event loop, with its client.
    QStringList inspectorTextKey;
    QString inspectorText;
    bool inspectorTextHeld = false;
    bool initialised = false;     // initClientTable ran
    bool listSetUp = false;       // completeListSetup ran
    static constexpr int kTableSetupDone = 6;
    int tableSetupPart = 0;       // the next part of initClientTablePart
    int sortMode = 0;
};
