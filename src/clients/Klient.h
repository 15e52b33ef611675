#pragma once

#include "clients/core/KlientStruct.h"

#include <QDialog>
#include <QIcon>
#include <QImage>
#include <QItemSelection>
#include <QList>
#include <QModelIndex>
#include <QPixmap>
#include <QSqlDatabase>
#include <QString>

class ClientSortProxyModel;
class ClientTableModel;
class QSqlTableModel;

namespace Ui {
class Klient;
}

// The client window: the client register (an SQLite table shown through a sorting proxy) with
// its filter and sort choice, the panel of the shown client, and the buttons that add, delete
// and activate clients. It keeps two records: the shown client (`klientAktuell`, the selected
// row) and the active client (`aktivierterKlient`, the one the program works with). Selecting
// a row only shows a client; only activating it emits klientAktuellUpdated.
//
// The main window creates it, places it on its client page and calls initClientTable() once.
class Klient : public QDialog
{
    Q_OBJECT

public:
    explicit Klient(QWidget *parent = nullptr);
    ~Klient() override;

    // Set-up after construction: reads the stored sort mode, loads the register with a check
    // of the database, connects filter and sort choice, and creates the anonymous scan client
    // when the register has none.
    void initClientTable();

    // Every client of the register (the rows that match the filter while one is set), in the
    // model's row order, without pictures. getClientList is the name the main window uses.
    QList<KlientStruct> createClientList();
    QList<KlientStruct> getClientList();
    // Exact, case-sensitive look-ups; a record with number 0 when nothing (or, by number, more
    // than one row) matches.
    KlientStruct findClientByName(const QString &nachname, const QString &vorname);
    KlientStruct findClientByNumber(int nummer);

    // A copy of the shown client.
    KlientStruct currentClient() const;
    // A copy of the active client.
    KlientStruct activeClient() const { return aktivierterKlient; }

    // Makes a client active and emits klientAktuellUpdated with it (with its profile picture).
    void useClient(const KlientStruct &klient);
    void useClientByName(const QString &nachname, const QString &vorname);
    void useClientByNumber(int nummer);

    // Inserts a client with the next free number in one immediate transaction and reloads the
    // register. The names are stored as given; names that cannot form a client folder are
    // refused. On failure `errorText` says why.
    bool insertClientRecord(const QString &vorname, const QString &nachname, int *nummerOut = nullptr,
                            QString *errorText = nullptr);

    // The rich text of the information panel.
    QString buildClientInfoText(const KlientStruct &klient) const;
    // The profile picture of a client, or the placeholder picture; null when both names are empty.
    QPixmap loadProfilePicture(const QString &nachname, const QString &vorname) const;
    // Stores a new profile picture of a client, shows it when it is the shown client and emits
    // klientProfilbildChanged.
    void assignClientPicture(const QImage &picture, const KlientStruct &klient);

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

public slots:
    // Emits clientsListChanged unless the filter or a reload of the model is running.
    void onModelDataChanged();
    // A camera picture the window asked for: "klientPicture" sets the profile picture of the
    // given client (the shown one when none is given).
    void getFinishedFotoFromCamera(QImage foto, QString modus, const KlientStruct *resolvedClient = nullptr);
    void tableViewSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    // Loads or reloads the register; with verification the database is checked first.
    void tableStart(bool verifyBeforeLoad = true);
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

private:
    // Selects the model again; the model fetches every row and the window emits
    // clientsListChanged once afterwards (unless the filter runs).
    bool reloadClientModel();
    void applyColumnWidths();
    void applyCompactColumnWidth(int column, int minimumWidth);
    int measureColumnWidth(int column) const;
    KlientStruct clientFromRow(int row) const;
    void showPictureInLabel(const QPixmap &picture);
    bool scanClientPresent();

    ClientTableModel *clientTableModel = nullptr;
    Ui::Klient *ui = nullptr;
    KlientStruct klientAktuell;
    KlientStruct aktivierterKlient;
    ClientSortProxyModel *clientSortProxy = nullptr;
    QIcon rowIcon;  // the pencil of the timeline rows' buttons
    bool suppressClientsListChanged = false;
    int sortMode = 0;
};
