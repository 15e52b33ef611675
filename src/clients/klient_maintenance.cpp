// The client window's maintenance command: one maintenance run with the client list released,
// then the list loaded again and the client in use made active again.
#include "clients/Klient.h"

#include "app/Prompt.h"
#include "clients/ClientDatabaseMaintenanceRun.h"
#include "clients/core/ClientDatabaseSql.h"
#include "clients/core/ClientTableModel.h"

#include <QDir>
#include <QSqlError>

void Klient::showDatabaseMaintenanceDialog(QWidget *parent)
{
    QWidget *messageParent = parent ? parent : this;
    const KlientStruct remembered = aktivierterKlient;

    QSqlDatabase db;
    const QString connection = ClientDatabaseMigration::mainConnectionName();
    if (clientTableModel)
        db = clientTableModel->database();
    else if (QSqlDatabase::contains(connection))
        db = QSqlDatabase::database(connection, false);
    // Opened without switching the journal mode: the file may be one that failed its check, and
    // the dialog shows it as it is.
    if (!db.isValid()) {
        db = openClientDatabaseConnection(false);
        if (!db.isValid())
            return;
    }
    if (!db.isOpen() && !db.open()) {
        Prompt::critical(messageParent, tr("Database error"),
                         tr("Error opening client database:\n%1").arg(db.lastError().text()));
        return;
    }

    const bool hadModel = clientTableModel != nullptr;
    releaseClientModel();
    bool checkRan = false;
    if (!runClientDatabaseMaintenanceDialog(this, db, false, parent, &checkRan)) {
        Prompt::warning(messageParent, tr("Client database"),
                        tr("The client list stays hidden because the database cannot be read safely. The file was "
                           "not changed or replaced.\n\n%1")
                            .arg(QDir::toNativeSeparators(db.databaseName())));
        return;
    }
    if (!checkRan && !hadModel)
        return;

    tableStart(false);
    if (!clientTableModel) {
        Prompt::critical(messageParent, tr("Client database unavailable"),
                         tr("The client database could not be reloaded after maintenance."));
        return;
    }
    if (!remembered.nachname.trimmed().isEmpty() || !remembered.vorname.trimmed().isEmpty())
        useClient(findClientByName(remembered.nachname, remembered.vorname));
    emit clientsListChanged();
}
