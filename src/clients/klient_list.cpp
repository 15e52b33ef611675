// The client window's list: sort choice, filter, selection and the look-ups over the register.
#include "clients/Klient.h"
#include "app/StoredFileNotice.h"
#include "app/core/DataFilePath.h"
#include "network/core/BackgroundStep.h"
#include "clients/core/ClientFolders.h"

#include "ui_Klient.h"

#include "clients/core/ClientSortProxyModel.h"
#include "clients/core/ClientTableModel.h"

#include <QDebug>
#include "app/core/SettingsFile.h"

namespace {

// Settings key of the sort choice; under another name, a choice already stored would no longer be
// found.
const char kSortModeKey[] = "clientSortMode";

} // namespace

// --- sort order ---

void Klient::fillClientSortCombo()
{
    if (!ui || !ui->label_clientSort || !ui->comboBox_clientSort)
        return;
    ui->label_clientSort->setText(tr("Sortierung:"));
    QComboBox *box = ui->comboBox_clientSort;
    // Filling the box changes its current entry. With signals on, that could run
    // onComboBoxClientSortChanged() and overwrite the stored choice. The earlier blocking state is
    // put back afterwards, not simply switched off.
    const bool wasBlocked = box->blockSignals(true);
    box->clear();
    // Each entry carries its mode as data, so the entries can be reordered without changing what a
    // stored mode means.
    box->addItem(QIcon(), tr("Zuletzt benutzt"), ClientSortProxyModel::LastUsed);
    box->addItem(QIcon(), tr("Alphabetisch"), ClientSortProxyModel::Alphabetical);
    box->addItem(QIcon(), tr("Zuletzt geändert"), ClientSortProxyModel::LastChanged);
    box->addItem(QIcon(), tr("Nach Nummer"), ClientSortProxyModel::ByNumber);
    box->blockSignals(wasBlocked);
}

void Klient::applyClientSortMode()
{
    if (clientSortProxy)
        clientSortProxy->setSortMode(sortMode);
}

// Stores the chosen mode, sorts by it and selects the same client again.
void Klient::onComboBoxClientSortChanged(int index)
{
    bool ok = false;
    int mode = ui->comboBox_clientSort->itemData(index, Qt::UserRole).toInt(&ok);
    // An entry without a number as data, or index -1, falls back to mode 0.
    if (!ok)
        mode = 0;
    sortMode = mode;
    SettingsFile::nativeStore().setValue(QString::fromLatin1(kSortModeKey), mode);

    // The client is remembered by number before sorting, as its row in the view can change.
    // Without a current row it stays -1, and selectClientRowByNumber() then does nothing.
    int number = -1;
    if (QItemSelectionModel *selection = ui->tableView->selectionModel()) {
        const QModelIndex source = toSourceIndex(selection->currentIndex());
        if (source.isValid() && clientTableModel)
            number = clientTableModel->index(source.row(), 0).data().toInt();
    }
    applyClientSortMode();
    selectClientRowByNumber(number);
}

// --- filter ---

void Klient::filterTable(const QString &searchText)
{
    if (clientTableModel) {
        // Set while the filter changes the model, and reset only after a possible reload, so that
        // both fall under it.
        suppressClientsListChanged = true;
        // The count shows whether setFilter() has read the register itself: if it goes from 4 to
        // 5, the rows are fresh; if it is still 4, they are reloaded here.
        const int selectsBefore = clientTableModel->selectCount();
        // setFilter selects again by itself when the model holds a result; otherwise select here.
        clientTableModel->setFilter(ClientTableModel::nameFilter(searchText));
        if (clientTableModel->selectCount() == selectsBefore)
            reloadClientModel();
        suppressClientsListChanged = false;
    }

    // The colour of the field shows the result: grey without a search text, green with at least
    // one match, red with none or without a model.
    QString style;
    if (searchText.isEmpty())
        style = QStringLiteral("background: rgb(245, 245, 245);");
    else if (clientTableModel && clientTableModel->rowCount() > 0)
        style = QStringLiteral("background-color: #D0F0C0;");
    else
        style = QStringLiteral("background-color: #ff9caa;");
    ui->lineEdit_searchClientTable->setStyleSheet(style);
}

void Klient::on_pushButton_clearSearchClientTable_clicked()
{
    ui->lineEdit_searchClientTable->clear();
}

// --- selection ---

QModelIndex Klient::toSourceIndex(const QModelIndex &index) const
{
    // Accepts indexes of the view and of the table model alike: those of the sort proxy are
    // translated, others come back unchanged. Callers that need the table model have to check for
    // it themselves.
    if (!index.isValid() || !index.model())
        return {};
    if (clientSortProxy && index.model() == clientSortProxy)
        return clientSortProxy->mapToSource(index);
    return index;
}

// Shows the client of the newly selected row, then its timeline and picture. The selection passed
// in holds only what was added, so it is empty when rows were merely deselected.
void Klient::tableViewSelectionChanged(const QItemSelection &selected, const QItemSelection &)
{
    ui->label_fotoClient->clear();
    qDebug() << "tableViewSelectionChanged rein" << selected.size() << "ranges";
    const QModelIndexList indexes = selected.indexes();
    const bool shown = !indexes.isEmpty() && showClientOfIndex(indexes.first());
    // Comes after the client has been set, so that the timeline is built for the new one.
    createTableWidgetTimeLine();
    // The row's client brought its picture along or has it read aside; otherwise the shown
    // client's is read.
    if (shown) {
        showPictureInLabel(klientAktuell.profilbild.isNull() ? QPixmap(ClientFolders::placeholderPictureResource())
                                                             : klientAktuell.profilbild);
    } else {
        loadClientPictureFromDisc();
    }
}

// For callers that do not need to know whether the index led to a client.
void Klient::refreshKlient(QModelIndex index)
{
    showClientOfIndex(index);
}

// Makes the row's client klientAktuell and fills the panel. Returns false for an index that does
// not lead to the table model, and then leaves the shown client as it was.
bool Klient::showClientOfIndex(const QModelIndex &index)
{
    if (!index.isValid() || !index.model())
        return false;
    const QModelIndex source = toSourceIndex(index);
    if (!source.isValid() || source.model() != clientTableModel)
        return false;

    // The struct built from the row has no picture; it is added below or read aside.
    const KlientStruct klient = clientFromRow(source.row());
    // The timeline is emptied when it shows another client's folder; it stays for the same
    // client (another of its fields changed, or it was made active).
    if (!timelineShows(klient)) {
        ui->tableWidget_timeLineFiles->setRowCount(0);
        timelineClient = KlientStruct();
    }
    closePreviewPopups();
    // The placeholder stands in until the right picture is known, so the previous client's picture
    // does not stay beside the new data.
    showPictureInLabel(QPixmap(ClientFolders::placeholderPictureResource()));

    // Another field of the shown client changed (or it was made active): its picture stays.
    const bool samePicture = klient.nummer == klientAktuell.nummer && klient.nachname == klientAktuell.nachname
                             && klient.vorname == klientAktuell.vorname && !klientAktuell.profilbild.isNull();
    const QPixmap picture = samePicture ? klientAktuell.profilbild : QPixmap();
    // True when a read for this same client is already wanted and its picture has not come; then
    // no second one is asked for.
    const bool readingAlready = !samePicture && klientAktuell.isSameClient(klient) && klientAktuell.profilbild.isNull()
                                && profilePictureWanted.isSameClient(klient);
    klientAktuell = klient;
    klientAktuell.profilbild = picture;
    if (samePicture)
        showPictureInLabel(klientAktuell.profilbild);
    else if (!readingAlready)
        readProfilePictureAside();
    updateInspectorText();
    return true;
}

// Notes the shown client as the one whose picture is wanted and starts a read if none is running.
// The step object is made once and used again.
void Klient::readProfilePictureAside()
{
    profilePictureWanted = klientAktuell;
    if (!profilePictureStep)
        profilePictureStep = new BackgroundStep(this);
    // A read under way hands over to the newest wish when it comes back.
    if (!profilePictureStep->isRunning())
        startProfilePictureRead();
}

// Reads the wanted picture in two parts: the first function fetches the file, the second puts the
// result on screen. Without any name there is no path, and nothing is started.
void Klient::startProfilePictureRead()
{
    const KlientStruct wanted = profilePictureWanted;
    if (wanted.nachname.isEmpty() && wanted.vorname.isEmpty())
        return;
    const QString path =
        ClientFolders::clientFilePath(wanted.nachname, wanted.vorname, ClientFolders::profilePictureFileName());
    struct Read
    {
        QImage picture;
        QString refusal;
    };
    // Shared by both functions, so it lives until the second is done. It holds a QImage, because a
    // QPixmap belongs to the GUI thread; the conversion waits for the second function.
    auto read = std::make_shared<Read>();
    profilePictureStep->start(
        [path, read] {
            if (!path.isEmpty())
                read->picture = DataFilePath::readPicture(path, QString(), false, &read->refusal);
        },
        [this, wanted, read] {
            // If B is selected while A's picture is being read, A's result is dropped and the read
            // for B starts here.
            if (!profilePictureWanted.isSameClient(wanted)) {
                // The selection moved on meanwhile: its client's picture is read now.
                startProfilePictureRead();
                return;
            }
            // The wish is fulfilled; left standing, it would make showClientOfIndex() believe that
            // a read is still under way.
            profilePictureWanted = KlientStruct();
            // Another client shown, or a picture given meanwhile (taken, chosen or removed).
            if (!klientAktuell.isSameClient(wanted) || !klientAktuell.profilbild.isNull())
                return;
            QPixmap picture = QPixmap::fromImage(read->picture);
            if (picture.isNull()) {
                StoredFileNotice::tell(this, read->refusal);
                picture = QPixmap(ClientFolders::placeholderPictureResource());
            }
            // The placeholder is stored like a real picture, so the client no longer counts as
            // lacking one and the file is not read again at each change of a field.
            klientAktuell.profilbild = picture;
            showPictureInLabel(picture);
        });
}

// Reads the picture at once, for callers that hand the client on immediately. A read still under
// way then finds a picture in place and drops its own.
void Klient::completeProfilePicture()
{
    if (!klientAktuell.profilbild.isNull() || (klientAktuell.nachname.isEmpty() && klientAktuell.vorname.isEmpty()))
        return;
    klientAktuell.profilbild = loadProfilePicture(klientAktuell.nachname, klientAktuell.vorname);
    showPictureInLabel(klientAktuell.profilbild);
}

// Fills the struct by fixed column positions 0 to 9, so the order of the columns must not change.
// The model has to exist. A number that is not a whole number becomes 0, which the look-ups treat
// as no number.
KlientStruct Klient::clientFromRow(int row) const
{
    const auto text = [this, row](int column) {
        return clientTableModel->index(row, column).data(Qt::DisplayRole).toString();
    };
    KlientStruct klient;
    bool ok = false;
    const int number = text(0).toInt(&ok);
    klient.nummer = ok ? number : 0;
    klient.anrede = text(1);
    klient.vorname = text(2);
    klient.nachname = text(3);
    klient.geburtsdatum = text(4);
    klient.strasse = text(5);
    klient.postleitzahl = text(6);
    klient.wohnort = text(7);
    klient.bemerkung1 = text(8);
    klient.bemerkung2 = text(9);
    return klient;
}

// Finds the table row of a client number. The search goes on after the first match, because a
// number found twice gives an invalid index instead of an arbitrary one of the two clients.
QModelIndex Klient::findSourceIndexByNumber(int nummer)
{
    if (!clientTableModel || nummer <= 0)
        return {};
    clientTableModel->fetchAllRows();
    QModelIndex found;
    for (int row = 0; row < clientTableModel->rowCount(); ++row) {
        const QModelIndex index = clientTableModel->index(row, 0);
        if (index.data(Qt::DisplayRole).toString().toInt() != nummer)
            continue;
        if (found.isValid()) {
            qCritical() << "Duplicate client number reached runtime lookup:" << nummer;
            return {};
        }
        found = index;
    }
    return found;
}

// Selects the client's row in the view, if the number is unique and the filter does not hide it.
// The selection handler then shows the client.
void Klient::selectClientRowByNumber(int nummer)
{
    if (!ui || !ui->tableView || nummer <= 0)
        return;
    QModelIndex index = findSourceIndexByNumber(nummer);
    if (!index.isValid())
        return;
    if (clientSortProxy)
        index = clientSortProxy->mapFromSource(index);
    if (!index.isValid())
        return;
    ui->tableView->scrollTo(index, QAbstractItemView::EnsureVisible);
    ui->tableView->selectRow(index.row());
}

// --- the register for the rest of the program ---

QList<KlientStruct> Klient::createClientList()
{
    QList<KlientStruct> clients;
    if (!clientTableModel)
        return clients;
    // Loads the remaining rows first. The list covers what the model holds, so clients left out by
    // a filter are not in it.
    clientTableModel->fetchAllRows();
    const int rows = clientTableModel->rowCount();
    clients.reserve(rows);
    for (int row = 0; row < rows; ++row)
        clients.append(clientFromRow(row));
    return clients;
}

QList<KlientStruct> Klient::getClientList()
{
    return createClientList();
}

// Both names have to match exactly, including upper and lower case. With several matches the first
// row counts; without one, an empty struct comes back.
KlientStruct Klient::findClientByName(const QString &nachname, const QString &vorname)
{
    const QList<KlientStruct> clients = createClientList();
    for (const KlientStruct &klient : clients) {
        if (klient.nachname == nachname && klient.vorname == vorname)
            return klient;
    }
    return KlientStruct();
}

// Unlike findClientByNumber(), this stops at the first match and does not look for a repeated
// number. Only the row it finds is turned into a struct.
KlientStruct Klient::registeredClient(int nummer)
{
    if (!clientTableModel || nummer <= 0)
        return KlientStruct();
    clientTableModel->fetchAllRows();
    // Only the number column is read until the row is found.
    for (int row = 0; row < clientTableModel->rowCount(); ++row) {
        bool ok = false;
        if (clientTableModel->index(row, 0).data(Qt::DisplayRole).toString().toInt(&ok) == nummer && ok)
            return clientFromRow(row);
    }
    return KlientStruct();
}

KlientStruct Klient::findClientByNumber(int nummer)
{
    if (nummer <= 0)
        return KlientStruct();
    const QList<KlientStruct> clients = createClientList();
    KlientStruct found;
    for (const KlientStruct &klient : clients) {
        if (klient.nummer != nummer)
            continue;
        // A positive number in found means that one client has already matched, so this is the
        // second, and neither is returned.
        if (found.nummer > 0) {
            qCritical() << "Duplicate client number reached client lookup:" << nummer;
            return KlientStruct();
        }
        found = klient;
    }
    return found;
}

// Looks for a first name that begins with "Scan" in any case, so "scan 2" counts as well. If the
// column is not found by name, position 2 is used.
bool Klient::scanClientPresent()
{
    if (!clientTableModel)
        return false;
    clientTableModel->fetchAllRows();
    const int column = clientTableModel->fieldIndex(QStringLiteral("Vorname"));
    for (int row = 0; row < clientTableModel->rowCount(); ++row) {
        const QString vorname = clientTableModel->index(row, column < 0 ? 2 : column).data().toString();
        if (vorname.startsWith(QLatin1String("Scan"), Qt::CaseInsensitive))
            return true;
    }
    return false;
}
