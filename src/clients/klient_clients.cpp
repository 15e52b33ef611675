// The client window's work on clients: adding, activating and deleting them.
#include "clients/Klient.h"

#include "ui_Klient.h"

#include "app/DatabaseInUsePrompt.h"
#include "app/Prompt.h"
#include "app/core/Clock.h"
#include "app/core/DatabaseLock.h"
#include "app/core/FileWriting.h"
#include "app/core/SqlFailure.h"
#include "clients/core/ClientDatabaseRepair.h"
#include "clients/core/ClientDatabaseSql.h"
#include "clients/core/ClientFolders.h"
#include "clients/core/ClientRename.h"
#include "clients/core/ClientSortProxyModel.h"
#include "clients/core/ClientTableModel.h"
#include "widgets/NewClientNameDialog.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <algorithm>

namespace {


// Writes the text only when the caller passed a target, so the error text stays optional for
// callers.
void setText(QString *target, const QString &text)
{
    if (target)
        *target = text;
}

} // namespace

// --- adding ---

bool Klient::insertClientRecord(const QString &vorname, const QString &nachname, int *nummerOut, QString *errorText,
                                bool *inUse)
{
    using namespace ClientDatabaseMigration;
    // One client is written in one transaction: check model and names, take the write lock, pick
    // the number, insert, commit, reload the model. The out values are reset first, so a caller
    // that tries again does not read results of its previous attempt. After a false return
    // nummerOut is still -1 and no new row was committed.
    if (nummerOut)
        *nummerOut = -1;
    if (inUse)
        *inUse = false;
    // Tells the caller whether a failure came from a lock held elsewhere. It is asked for failures
    // of BEGIN, INSERT and COMMIT; after a missing model or a refused name inUse stays false, so
    // the add handler offers no retry there.
    const auto held = [inUse](const QSqlError &error) {
        if (inUse)
            *inUse = DatabaseLock::isLocked(error);
    };
    if (errorText)
        errorText->clear();
    if (!clientTableModel) {
        setText(errorText, tr("The client database model is not available."));
        return false;
    }
    QSqlDatabase db = clientTableModel->database();
    const QString table = clientTableModel->tableName();
    if (!db.isValid() || !db.isOpen() || table.isEmpty()) {
        setText(errorText, tr("The client database is not open."));
        return false;
    }
    // The names become the client's folder name.
    QString nameError;
    // The path itself is not used here; an empty one means that the names cannot form a folder
    // name. Refusing at this point comes before the write lock is taken.
    if (ClientFolders::clientFolderPath(nachname, vorname, &nameError).isEmpty()) {
        setText(errorText, nameError);
        return false;
    }

    // IMMEDIATE makes SQLite take the write lock now and not at the first write. No other program
    // can then add a row between reading the next number and the INSERT, so two programs cannot
    // hand out the same number.
    QSqlQuery begin(db);
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE TRANSACTION"))) {
        held(begin.lastError());
        setText(errorText, SqlFailure::reasonText(begin.lastError(), db));
        return false;
    }
    // Ends the transaction on the failure paths after BEGIN. Left open, it would keep the write
    // lock, and the next BEGIN on this connection would fail, because SQLite does not nest
    // transactions.
    const auto rollback = [&db] { QSqlQuery(db).exec(QStringLiteral("ROLLBACK")); };

    QString numberError;
    const int number = nextClientNumber(db, table, &numberError);
    // Client numbers start at 1, so zero or less stands for "no number found", with the reason in
    // numberError.
    if (number <= 0) {
        rollback();
        setText(errorText, numberError);
        return false;
    }

    // The statement has ten placeholders, bound by position: the number, one empty text, the two
    // names and six empty texts (1 + 1 + 2 + 6 = 10). expectedClientColumns() therefore has to
    // deliver ten names, with the number first and first and last name in third and fourth place.
    // A column added there needs a placeholder and a bound value here. Identifiers cannot be
    // bound, so they are quoted into the text.
    QStringList columns;
    for (const QString &column : expectedClientColumns())
        columns << quoteSqlIdentifier(column);
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(quoteSqlIdentifier(table), columns.join(QStringLiteral(", "))));
    insert.addBindValue(number);
    insert.addBindValue(QString(""));
    insert.addBindValue(vorname);
    insert.addBindValue(nachname);
    for (int i = 0; i < 6; ++i)
        insert.addBindValue(QString(""));
    if (!insert.exec()) {
        held(insert.lastError());
        // The reason is put into words before the rollback, which runs another statement on the
        // same connection.
        const QString error = SqlFailure::reasonText(insert.lastError(), db);
        rollback();
        setText(errorText, error);
        return false;
    }
    // Releases the statement, so that it is no longer active when COMMIT runs.
    insert.finish();

    QSqlQuery commit(db);
    if (!commit.exec(QStringLiteral("COMMIT"))) {
        held(commit.lastError());
        const QString error = SqlFailure::reasonText(commit.lastError(), db);
        // A COMMIT refused because the database is busy leaves the transaction open in SQLite, so
        // it has to be rolled back before another attempt can begin.
        rollback();
        setText(errorText, error);
        return false;
    }

    // The number is handed out only after the commit, when the row is really stored under it.
    if (nummerOut)
        *nummerOut = number;
    // A failed reload is logged and nothing more, because the client is already stored. Returning
    // false here would make the add handler tell the user that the register is unchanged.
    if (!reloadClientModel())
        qWarning() << "Could not reload client model after insert:" << clientTableModel->lastError().text();
    return true;
}

// Asks for the names, shows the whole register, refuses a name that clashes with a listed client,
// inserts, selects the new row and creates its folder. A cancelled dialog leaves filter and
// register as they were.
void Klient::on_pushButton_addClient_clicked()
{
    if (!ui || !clientTableModel)
        return;
    NewClientNameDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString vorname = dialog.vorname();
    const QString nachname = dialog.nachname();

    // The whole register is searched and shown.
    ui->lineEdit_searchClientTable->clear();
    // Clearing the field may already have lifted the filter; it is lifted here only when one is
    // still set.
    if (!clientTableModel->filter().isEmpty())
        filterTable(QString());

    // The rows are loaded completely before the loop, so that a clash in a part of the register
    // not loaded so far is found too. Columns 2 and 3 hold first and last name, as in
    // clientFromRow().
    clientTableModel->fetchAllRows();
    for (int row = 0; row < clientTableModel->rowCount(); ++row) {
        const QString rowVorname = clientTableModel->index(row, 2).data().toString();
        const QString rowNachname = clientTableModel->index(row, 3).data().toString();
        if (ClientRename::namesClash(rowVorname, rowNachname, vorname, nachname)) {
            Prompt::warning(this, tr("Klient existiert bereits"),
                            tr("Es gibt bereits einen Klienten mit diesen Vor- und Nachnamen.\n"
                               "Bitte wählen Sie eine eindeutige Namenskombination."));
            return;
        }
    }

    // The body runs only after a refusal. When the register is in use and the user wants to try
    // again, insertClientRecord() starts from the beginning and picks a fresh number, since the
    // other program may have added clients meanwhile. Any other refusal ends the loop with a
    // message.
    int number = -1;
    QString error;
    bool inUse = false;
    const QString client = QStringLiteral("%1 %2").arg(vorname, nachname).trimmed();
    while (!insertClientRecord(vorname, nachname, &number, &error, &inUse)) {
        // Another program holds the register: nothing was written, and once it lets go the
        // same client can be added without typing the names again.
        if (inUse) {
            if (DatabaseInUsePrompt::askRetry(this, clientTableModel->database().databaseName(),
                                              tr("Der Klient „%1“ wurde nicht angelegt.").arg(client)))
                continue;
            return;
        }
        // The reason in German words after its sentence, as every refused change of the register
        // tells it; a refusal that is a sentence of its own follows on its own.
        const QString text = !error.isEmpty() && error.at(0).isLower()
                                 ? tr("Der Klient „%1“ wurde nicht angelegt: %2.").arg(client, error)
                                 : tr("Der Klient „%1“ wurde nicht angelegt.").arg(client)
                                       + (error.isEmpty() ? QString() : QStringLiteral("\n\n") + error);
        Prompt::critical(this, tr("Nicht gespeichert"),
                         text + QStringLiteral("\n\n") + tr("Das Klientenregister ist unverändert."));
        return;
    }
    qDebug() << "Insertion successful!";
    // The order matters: selecting the row makes the new client klientAktuell by way of the
    // selection handler, and createClientFolder() takes the names from klientAktuell. Called
    // first, it would work on the client shown before.
    selectClientRowByNumber(number);
    createClientFolder();

    PromptMessage message;
    message.text = tr("Klient hinzugefügt");
    message.informativeText = tr("Der neue Klient wurde angelegt.\nWeitere Angaben können Sie in der Tabelle "
                                 "ergänzen.\nAktivieren Sie ihn anschließend für die Nutzung in Qivo.");
    // Numbers stored as text by an older register do not take part in numbering; the repair
    // gives them valid numbers.
    QSqlDatabase db = clientTableModel->database();
    // The client has been added by now, so this count only lengthens the success message.
    if (ClientDatabaseMigration::countNonIntegerClientNumbers(db, clientTableModel->tableName(), nullptr) > 0)
        message.informativeText += QStringLiteral("\n\n")
                                   + tr("Some client numbers of this register are not stored as whole numbers. "
                                        "Open Settings → Client database check and repair… to correct them.");
    message.buttons = QMessageBox::Ok;
    message.defaultButton = QMessageBox::Ok;
    Prompt::message(message);
}

// Adds a client with the fixed names "Scan" and "Anonym" without a dialog or a check for a clash.
// scanClientPresent() recognises such a client by the start of its first name. The lock flag is
// not asked for, so a busy register is reported like any other failure.
void Klient::addClientAnonymScan()
{
    int number = -1;
    QString error;
    if (!insertClientRecord(QStringLiteral("Scan"), QStringLiteral("Anonym"), &number, &error)) {
        Prompt::critical(this, tr("Database error"), tr("The anonymous scan client could not be created.\n\n%1").arg(error));
        return;
    }
    // The picture is saved for a struct built here, because the new client is not selected and
    // klientAktuell still describes another one.
    KlientStruct scan;
    scan.nummer = number;
    scan.vorname = QStringLiteral("Scan");
    scan.nachname = QStringLiteral("Anonym");
    saveClientPictureToDisc(QPixmap(ClientFolders::placeholderPictureResource()), scan);
}

// Works on klientAktuell, so the client has to be shown before the call. A failure is only logged;
// the client's row in the register stays.
void Klient::createClientFolder()
{
    QString error;
    if (ClientFolders::createClientFolder(klientAktuell.nachname, klientAktuell.vorname, &error).isEmpty())
        qDebug() << "konnte nicht erstellen:" << error;
}

// --- activating ---

void Klient::on_pushButton_useThisClient_clicked()
{
    // Makes the chosen client the active one: show it, complete its picture, copy it to
    // aktivierterKlient, stamp its row and tell the listeners.
    if (!ui || !ui->tableView || !ui->tableView->selectionModel() || !clientTableModel)
        return;
    // The client of the chosen row: the current one when it is chosen, else the first chosen.
    const QItemSelectionModel *selection = ui->tableView->selectionModel();
    // The current row need not be a selected one, for example after it was deselected with Ctrl
    // and a click; then the first selected row counts. With nothing selected, value(0) gives an
    // invalid index, which leads to the hint below.
    const QModelIndexList chosen = selection->selectedRows();
    const QModelIndex current = selection->currentIndex();
    const QModelIndex row = current.isValid() && selection->isRowSelected(current.row(), current.parent())
                                ? current
                                : chosen.value(0);
    const QModelIndex source = toSourceIndex(row);
    if (!source.isValid()) {
        Prompt::information(this, tr("Info"), tr("Bitte zuerst einen Klienten in der Liste auswählen."));
        return;
    }
    // The picture is completed at once, because refreshKlient() may only have started a read that
    // ends later, and the active client is to carry its picture along.
    refreshKlient(source);
    completeProfilePicture();
    // A copy is kept because markClientUsed() writes to the register and selects the row again,
    // which can set klientAktuell anew. The listeners get the same data that aktivierterKlient
    // received.
    const KlientStruct used = klientAktuell;
    aktivierterKlient = used;
    markClientUsed(source);
    emit klientAktuellUpdated(used);
}

// Stores the time of use in the client's row. The index has to belong to the table model itself;
// one from the sort proxy is ignored, because its row number means another row there.
void Klient::markClientUsed(const QModelIndex &modelIndex)
{
    if (!clientTableModel || !modelIndex.isValid() || modelIndex.model() != clientTableModel)
        return;
    const int row = modelIndex.row();
    // The number is read before the write, because the row may stand elsewhere in the list
    // afterwards and is then found again by number. A row without a positive number, or a register
    // without a last_used column, gets no stamp.
    const int number = clientTableModel->index(row, 0).data().toString().toInt();
    const int column = clientTableModel->fieldIndex(QStringLiteral("last_used"));
    if (number <= 0 || column < 0)
        return;
    // A register shown read-only keeps no stamp; the banner says why nothing is stored.
    if (!clientTableModel->readOnlyReason().isEmpty()) {
        qDebug() << "Klientenregister nur lesbar, kein Zeitstempel für Klient" << number;
        return;
    }
    // In UTC and ISO form (yyyy-MM-ddTHH:mm:ssZ) the stamps sort by time even when compared as
    // text, whatever the computer's time zone is.
    const QString stamp = Clock::now().toUTC().toString(Qt::ISODate);
    if (clientTableModel->setData(clientTableModel->index(row, column), stamp, Qt::EditRole)) {
        // The register reads the written row back, and the list moves that row alone to its
        // place; the others keep theirs.
        selectClientRowByNumber(number);
    } else {
        qWarning() << "Could not update last_used for client" << number << clientTableModel->lastError().text();
    }
}

// Makes a given client active from elsewhere in the program. Unlike the button, it writes no
// last_used stamp. The row is shown first, since that may set klientAktuell and bring a picture
// that can be kept.
void Klient::useClient(const KlientStruct &klient)
{
    showClientOfRow(klient);
    // The shown client's picture is kept; it is read now only when it has not come yet.
    const QPixmap shown = klientAktuell.isSameClient(klient) ? klientAktuell.profilbild : QPixmap();
    // The given data replaces the shown data, but a picture inside the given struct is dropped in
    // favour of the shown one. completeProfilePicture() reads from disk only when that is empty.
    klientAktuell = klient;
    klientAktuell.profilbild = shown;
    completeProfilePicture();
    aktivierterKlient = klientAktuell;
    emit klientAktuellUpdated(klientAktuell);
}

// Brings list, panel and timeline to the given client. If a row is found for it, the selection
// does most of the work; otherwise the panel is filled by hand from the struct.
void Klient::showClientOfRow(const KlientStruct &klient)
{
    if (!ui || !ui->tableView)
        return;
    // A number that occurs twice gives an invalid index as well, just like a missing one, and then
    // ends in the part without a row below.
    QModelIndex source = findSourceIndexByNumber(klient.nummer);
    if (!source.isValid() && klient.nummer > 0 && clientTableModel && !clientTableModel->filter().isEmpty()) {
        // The filter hides the client: the whole register is shown again.
        ui->lineEdit_searchClientTable->clear();
        source = findSourceIndexByNumber(klient.nummer);
    }
    const QModelIndex shown = source.isValid() && clientSortProxy ? clientSortProxy->mapFromSource(source) : source;
    if (shown.isValid()) {
        // Selecting the row shows its client, its picture and its timeline.
        ui->tableView->scrollTo(shown, QAbstractItemView::EnsureVisible);
        // Selecting a row that is already selected changes nothing and so does not run the
        // selection handler. The two checks that follow refresh client and timeline in that case.
        ui->tableView->selectRow(shown.row());
        if (!klientAktuell.isSameClient(klient))
            refreshKlient(shown);
        if (!timelineClient.isSameClient(klient)) {
            createTableWidgetTimeLine();
            // The picture the row brought along; one still being read aside shows when it comes.
            if (!klientAktuell.profilbild.isNull())
                showPictureInLabel(klientAktuell.profilbild);
        }
        return;
    }
    // No row holds the client (none given, or its number is missing or repeated): no row stays
    // selected, and the panel and the timeline show the given client.
    if (QItemSelectionModel *selection = ui->tableView->selectionModel())
        selection->clearSelection();
    closePreviewPopups();
    klientAktuell = klient;
    klientAktuell.profilbild = loadProfilePicture(klient.nachname, klient.vorname);
    showPictureInLabel(klientAktuell.profilbild.isNull() ? QPixmap(ClientFolders::placeholderPictureResource())
                                                         : klientAktuell.profilbild);
    updateInspectorText();
    createTableWidgetTimeLine();
}

// Carries a rename over to the active client, tells the user about a folder that stayed and passes
// the news on. klientAktuell is not touched here.
void Klient::onClientRenamed(const KlientStruct &before, const KlientStruct &after, const QString &keptFolder)
{
    // Number and both old names have to match, so that another client that happens to share the
    // number or the names keeps its data. The picture is loaded again under the new names, because
    // its path is built from them.
    if (aktivierterKlient.nummer == before.nummer && aktivierterKlient.vorname == before.vorname
        && aktivierterKlient.nachname == before.nachname) {
        aktivierterKlient.vorname = after.vorname;
        aktivierterKlient.nachname = after.nachname;
        aktivierterKlient.profilbild = loadProfilePicture(after.nachname, after.vorname);
    }
    if (!keptFolder.isEmpty())
        Prompt::information(this, tr("Client folder kept"),
                            tr("The client was renamed. Its previous folder stays where it is, because another "
                               "client still uses it:\n%1")
                                .arg(QDir::toNativeSeparators(keptFolder)));
    emit clientRenamed(before, after);
}

void Klient::useClientByName(const QString &nachname, const QString &vorname)
{
    // A client that is not found, or has no valid number, comes back with a number that is not
    // positive; then nothing happens and the active client stays.
    const KlientStruct found = findClientByName(nachname, vorname);
    if (found.nummer > 0)
        useClient(found);
}

void Klient::useClientByNumber(int nummer)
{
    // A number that occurs more than once counts as not found, so no client is made active on a
    // guess.
    const KlientStruct found = findClientByNumber(nummer);
    if (found.nummer > 0)
        useClient(found);
}

// Returns true only for the first button, position 0 in customButtons. "Abort" at position 1 is
// the default, so pressing Enter keeps the client and the open analyses.
bool Klient::dialogChangeClientClearsOpenAnalysis()
{
    PromptMessage message;
    message.parent = this;
    message.icon = QMessageBox::Warning;
    message.title = tr("Change Client");
    message.text = tr("Attention.\n\nWhen changing to another client, all open analyses will be closed.\n\n"
                      "However, they will still be available under 'Clipboard / Data from backup'.\n\n");
    message.customButtons = {{tr("CHANGE CLIENT"), QMessageBox::AcceptRole}, {tr("Abort"), QMessageBox::RejectRole}};
    message.defaultCustomButton = 1;
    return Prompt::message(message).customButton == 0;
}

// --- deleting ---

void Klient::on_pushButton_deleteClient_clicked()
{
    // Deletion runs in stages: collect the rows and their folders, find out which folders others
    // share, move each folder aside and delete its row, report the refusals, put back folders
    // still in use, and remove the rest for good. Cancel is the default button.
    PromptMessage question;
    question.text = tr("Really delete this client?");
    question.informativeText = tr("This is not reversable. ");
    question.buttons = QMessageBox::Ok | QMessageBox::Cancel;
    question.defaultButton = QMessageBox::Cancel;
    if (Prompt::message(question).standardButton != QMessageBox::Ok)
        return;
    if (!ui || !ui->tableView || !ui->tableView->selectionModel() || !clientTableModel)
        return;

    // The rows to delete, each with its names and the folder that goes with it (empty: none).
    struct Doomed
    {
        // Row number in the table model, not in the sorted view.
        int row;
        QString vorname;
        QString nachname;
        QString folder;
    };
    QList<Doomed> rows;
    // Table rows already collected, so that none is deleted twice.
    QSet<int> taken;
    const QModelIndexList selected = ui->tableView->selectionModel()->selectedRows(0);
    for (auto it = selected.crbegin(); it != selected.crend(); ++it) {
        const QModelIndex source = toSourceIndex(*it);
        if (!source.isValid() || taken.contains(source.row()))
            continue;
        taken.insert(source.row());
        const QString nachname = clientTableModel->index(source.row(), 3).data().toString();
        const QString vorname = clientTableModel->index(source.row(), 2).data().toString();
        QString folder;
        // Without any name there is no folder to look for; the client's row is still deleted. The
        // same holds when no valid path can be formed from the names.
        if (!nachname.trimmed().isEmpty() || !vorname.trimmed().isEmpty()) {
            QString error;
            folder = ClientFolders::clientFolderPath(nachname, vorname, &error);
            if (folder.isEmpty())
                qWarning() << "Client folder left alone after delete:" << error;
        }
        rows.append({source.row(), vorname, nachname, folder});
    }
    // Deleting from the highest row down keeps the remaining numbers right. For rows 2 and 5, row
    // 5 goes first and row 2 is still row 2; the other way round, the old row 5 could have moved
    // to 4.
    std::sort(rows.begin(), rows.end(), [](const Doomed &a, const Doomed &b) { return a.row > b.row; });

    // A folder that a client staying in the register still uses (two clients of an older
    // register with the same names) stays with that client: more clients use it than go.
    QList<KlientStruct> registered;
    QString readError;
    // If the register cannot be read, nobody knows who shares a folder. Then withFolder is false
    // for every row below: the rows are deleted and the folders stay.
    const bool registerRead = clientTableModel->readRegisterNames(&registered, &readError);
    if (!registerRead)
        qWarning() << "Client folders kept after delete: the register could not be read:" << readError;
    // Counts the clients in a list whose names lead to the same folder as the given one. It is
    // applied to the whole register and to the clients that are to go.
    const auto users = [](const QList<KlientStruct> &clients, const Doomed &doomed) {
        return std::count_if(clients.cbegin(), clients.cend(), [&doomed](const KlientStruct &k) {
            return ClientRename::sameFolder(k.vorname, k.nachname, doomed.vorname, doomed.nachname);
        });
    };
    QList<KlientStruct> going;
    for (const Doomed &doomed : std::as_const(rows)) {
        KlientStruct k;
        k.vorname = doomed.vorname;
        k.nachname = doomed.nachname;
        going << k;
    }
    // QFileInfo::exists() follows a link and says no when its target is missing; the second test
    // catches such a link.
    const auto exists = [](const QString &path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); };

    // Each client goes with its folder or not at all: the folder first steps aside (one rename,
    // which a read-only clients folder refuses before anything is lost), then the row goes;
    // a row that stays takes its folder back. The folders that stepped aside are removed last.
    struct Aside
    {
        // The folder's regular path, needed to put it back.
        QString folder;
        // The temporary path it was renamed to, which is removed at the end.
        QString aside;
        QString vorname;
        QString nachname;
    };
    QList<Aside> asides;
    QStringList kept;
    QList<std::pair<QString, QString>> notDeleted;  // the client and the reason
    bool anyDeleted = false;
    // Set once a row is refused because of a lock, and kept for the rest of the loop.
    bool inUse = false;
    for (const Doomed &doomed : std::as_const(rows)) {
        const QString client = (doomed.vorname + QLatin1Char(' ') + doomed.nachname).trimmed();
        // Once another program holds the register, every further row would wait for it again.
        if (inUse) {
            // The row is not tried and takes over the reason of the refusal before it, so the
            // message later shows a single common reason.
            notDeleted.append({client, notDeleted.isEmpty() ? QString() : notDeleted.last().second});
            continue;
        }
        // Tested anew for each row: when two clients with one folder both go, the first moves it
        // aside, and the second finds none and only loses its row.
        const bool withFolder = registerRead && !doomed.folder.isEmpty() && exists(doomed.folder);
        // Two clients use a folder and one is to go: 2 > 1, the folder is shared and stays. If
        // both are to go, 2 > 2 is false and it may be removed.
        const bool shared = withFolder && users(registered, doomed) > users(going, doomed);
        QString aside;
        if (withFolder && !shared) {
            // The new name lies in the same parent folder, so a plain rename is enough. A folder
            // "X" becomes ".X.geloescht-" plus eight random hex digits, which keeps it apart from
            // remains of an earlier deletion.
            aside = QFileInfo(doomed.folder).dir().filePath(
                QStringLiteral(".%1.geloescht-%2")
                    .arg(QFileInfo(doomed.folder).fileName(), QUuid::createUuid().toString(QUuid::Id128).left(8)));
            // If the folder cannot be moved, the row is not touched, so client and folder stay
            // together.
            if (const QString refused = FileWriting::renameEntry(doomed.folder, aside); !refused.isEmpty()) {
                qWarning() << "Client not deleted, its folder cannot be removed:" << doomed.folder << refused;
                notDeleted.append({client, tr("der Ordner „%1“ lässt sich nicht entfernen: %2")
                                               .arg(QDir::toNativeSeparators(doomed.folder), refused)});
                continue;
            }
        }
        if (!clientTableModel->removeRows(doomed.row, 1)) {
            // The client stays, and so does its folder.
            inUse = inUse || DatabaseLock::isLocked(clientTableModel->lastError());
            // Text and lock state are taken from the model right after the refusal, before the
            // folder is moved back.
            const QString reason = SqlFailure::reasonText(clientTableModel->lastError(), clientTableModel->database());
            qWarning() << "Could not delete client row" << doomed.row << reason;
            if (!aside.isEmpty()) {
                if (const QString back = FileWriting::renameEntry(aside, doomed.folder); !back.isEmpty())
                    qWarning() << "Client folder could not be put back:" << aside << doomed.folder << back;
            }
            notDeleted.append({client, reason});
            continue;
        }
        qDebug() << "row deleted: " << doomed.row;
        anyDeleted = true;
        // A folder that was moved waits in asides for its removal; a shared one is noted once,
        // even if several of its clients are deleted.
        if (!aside.isEmpty())
            asides.append({doomed.folder, aside, doomed.vorname, doomed.nachname});
        else if (shared && !kept.contains(doomed.folder))
            kept << doomed.folder;
    }
    // The register is read again: rows it kept show again. When another program holds it and
    // nothing was deleted, the rows the model held are what it holds; reading them again would
    // only wait for the other program once more.
    if (inUse && !anyDeleted)
        clientTableModel->revertAll();
    else
        reloadClientModel();
    // The message takes one of three forms. Different reasons give one line for each client; a
    // single client gets a sentence of its own; several clients with one reason share a sentence.
    // Three refusals with two different reasons therefore give three lines.
    if (!notDeleted.isEmpty()) {
        QStringList names;
        QStringList reasons;
        for (const auto &[client, reason] : std::as_const(notDeleted)) {
            names << client;
            if (!reasons.contains(reason))
                reasons << reason;
        }
        QString text;
        if (reasons.size() > 1) {
            QStringList lines;
            for (const auto &[client, reason] : std::as_const(notDeleted))
                lines << QStringLiteral("„%1“: %2").arg(client, reason);
            text = tr("Diese Klienten wurden nicht gelöscht:\n%1\n\nSie bleiben mit ihren Ordnern erhalten.")
                       .arg(lines.join(QLatin1Char('\n')));
        } else if (names.size() == 1) {
            text = tr("Der Klient „%1“ wurde nicht gelöscht: %2.\n\nEr bleibt mit seinem Ordner erhalten.")
                       .arg(names.first(), reasons.first());
        } else {
            // The separator closes one quotation mark and opens the next, so A and B become „A“,
            // „B“ inside the outer pair.
            text = tr("Die Klienten „%1“ wurden nicht gelöscht: %2.\n\nSie bleiben mit ihren Ordnern erhalten.")
                       .arg(names.join(QStringLiteral("“, „")), reasons.first());
        }
        Prompt::warning(this, tr("Nicht gelöscht"), text);
    }

    // A client that stayed after all (its row refused) keeps a folder it shares with one that went.
    QList<KlientStruct> remaining;
    // The sharing test above assumed that all selected clients go. If two of them share a folder,
    // the first is deleted and the second refused, the folder has been moved aside although the
    // second still needs it. The register is read again to find such cases.
    if (!asides.isEmpty() && clientTableModel->readRegisterNames(&remaining)) {
        asides.removeIf([&](const Aside &gone) {
            const bool used = std::any_of(remaining.cbegin(), remaining.cend(), [&gone](const KlientStruct &k) {
                return ClientRename::sameFolder(k.vorname, k.nachname, gone.vorname, gone.nachname);
            });
            if (!used)
                return false;
            if (const QString back = FileWriting::renameEntry(gone.aside, gone.folder); !back.isEmpty())
                qWarning() << "Client folder could not be put back:" << gone.aside << gone.folder << back;
            kept << gone.folder;
            // Returning true takes the folder off the list, so that the removal below does not
            // touch it, even if putting it back failed.
            return true;
        });
    }
    QStringList remains;
    // The final removal comes last, because it cannot be undone. What cannot be removed is
    // reported under the temporary name, since that is where it lies now.
    for (const Aside &gone : std::as_const(asides)) {
        if (const QString reason = FileWriting::removeTree(gone.aside); !reason.isEmpty()) {
            qWarning() << "Could not remove client folder after delete:" << gone.aside << reason;
            remains << QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(gone.aside), reason);
        }
    }
    if (!remains.isEmpty())
        Prompt::warning(this, tr("Ordner nicht entfernt"),
                        tr("Der Klient wurde gelöscht, sein Ordner ließ sich aber nicht ganz entfernen. Was "
                           "übrig ist, liegt hier:\n%1")
                            .arg(remains.join(QLatin1Char('\n'))));
    if (!kept.isEmpty()) {
        QStringList shown;
        for (const QString &folder : std::as_const(kept))
            shown << QDir::toNativeSeparators(folder);
        Prompt::information(this, tr("Client folder kept"),
                            tr("The client was deleted. Its folder was kept, because another client still uses "
                               "it:\n%1")
                                .arg(shown.join(QLatin1Char('\n'))));
    }
}
