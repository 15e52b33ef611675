/*
 * Runs the maintenance dialog modally and answers its request signals with calls into the database
 * functions. One state object on the stack is shared by reference between the signal handlers, so
 * each handler sees the latest inspection. Requests that write to a backup folder or change the
 * database first check that folder, store it, act, show the result and then read the backup list
 * anew. Repair, restore and recreation also inspect the database again before that, because the
 * last inspection decides the return value.
 */
#include "clients/ClientDatabaseMaintenanceRun.h"

#include "app/Prompt.h"
#include "app/WorkAside.h"
#include "app/core/AppPaths.h"
#include "clients/ClientDatabaseMaintenanceDialog.h"
#include "clients/Klient.h"
#include "clients/core/ClientBackupRoot.h"
#include "clients/core/ClientDatabaseBackup.h"
#include "clients/core/ClientDatabaseAudit.h"
#include "clients/core/ClientDatabasePaths.h"
#include "clients/core/ClientDatabaseRepair.h"
#include "clients/core/ClientDatabaseRestore.h"
#include "clients/core/ClientDatabaseSql.h"

#include <QDir>

namespace {

// The state of one run, shared by the handlers while the dialog runs.
struct MaintenanceRun
{
    Klient *window = nullptr;
    // Copies of a QSqlDatabase refer to the same connection, so closing or reopening this one
    // affects every other user of it.
    QSqlDatabase database;
    QString databasePath;
    QString documentsFolder;
    ClientDatabaseMaintenanceDialog *dialog = nullptr;
    // Meaningful only once checkRan is true; each inspection overwrites it.
    ClientDatabaseInspection report;
    bool checkRan = false;

    // Only the backup root depends on `folder`; the other paths are fixed under the documents
    // folder. The root is normalised, so "D:/A/../B/" becomes "D:/B".
    ClientDatabasePaths pathsFor(const QString &folder) const
    {
        ClientDatabasePaths paths;
        paths.databasePath = databasePath;
        paths.backupRoot = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
        paths.clientsFolder = documentsFolder + QStringLiteral("/Qivo/Clients");
        paths.autosaveFolder = documentsFolder + QStringLiteral("/Qivo/Ablagen/Automatische Speicherungen");
        paths.draftsFolder = documentsFolder + QStringLiteral("/Qivo/Ablagen/Drafts");
        return paths;
    }

    // False means that the user has already been warned, and the caller must stop before it stores
    // the folder or touches the database. A problem value without a case of its own would still be
    // refused, but with an empty message.
    bool checkBackupRoot(const QString &folder) const
    {
        QString text;
        switch (backupRootProblem(folder, databasePath)) {
        case BackupRootProblem::None:
            return true;
        case BackupRootProblem::Missing:
            text = Klient::tr("Please select a folder for the client database backups.");
            break;
        case BackupRootProblem::OverlapsDatabase:
            text = Klient::tr("The backup folder must be separate from the folder tree of the active client "
                              "database.\n\nPlease select another folder.");
            break;
        }
        Prompt::warning(dialog, Klient::tr("Client database backup"), text);
        return false;
    }

    // Uses the folder now shown in the dialog. The check counts as run even when the report is
    // bad, so a failed inspection can make the whole run return false.
    void refreshInspection()
    {
        report = ClientDatabaseMigration::inspectClientDatabase(database, pathsFor(dialog->currentBackupRoot()));
        checkRan = true;
        dialog->showInspectionReport(report);
    }

    void refreshBackupList()
    {
        // Every backup is opened and checked: done aside while the window paints. A Cancel
        // leaves the list as it was shown.
        const QString root = dialog->currentBackupRoot();
        QList<ClientBackupEntry> entries;
        WorkAside aside(dialog, Klient::tr("Sicherungen"), Klient::tr("Die Sicherungen werden geprüft …"));
        // The work touches only the local root and list, no widget. Both are captured by
        // reference, so run() must not return before the work has ended.
        aside.run([&] { entries = ClientDatabaseMigration::listClientBackups(root, &aside.stop); });
        if (!aside.stop.load())
            dialog->setBackupList(entries);
    }
};

} // namespace

bool runClientDatabaseMaintenanceDialog(Klient *window, QSqlDatabase database, bool checkRequired, QWidget *parent,
                                        bool *checkRanOut)
{
    // Declared before the dialog and therefore destroyed after it: the handlers keep a reference
    // to this object.
    MaintenanceRun run;
    run.window = window;
    run.database = database;
    run.documentsFolder = AppPaths::documentsLocation();
    run.databasePath = run.documentsFolder + QStringLiteral("/Qivo/Settings/Clients_Database.db");

    ClientDatabaseMaintenanceDialog dialog(run.databasePath, loadBackupRootPath(),
                                           parent ? parent : static_cast<QWidget *>(window));
    run.dialog = &dialog;
    dialog.setCheckRequired(checkRequired);

    QObject::connect(&dialog, &ClientDatabaseMaintenanceDialog::checkRequested, &dialog,
                     [&run] { run.refreshInspection(); });
    QObject::connect(&dialog, &ClientDatabaseMaintenanceDialog::backupRootChanged, &dialog,
                     [&run](const QString &folder) {
                         // A blank field keeps the folder stored last, but the list is still read
                         // anew for the blank one.
                         if (!folder.trimmed().isEmpty())
                             run.window->saveBackupRootPath(folder);
                         run.refreshBackupList();
                     });
    // A backup triggers no new inspection: if it is the only request, checkRan stays false and the
    // run returns true.
    QObject::connect(&dialog, &ClientDatabaseMaintenanceDialog::backupRequested, &dialog,
                     [&run](const QString &folder) {
                         if (!run.checkBackupRoot(folder))
                             return;
                         run.window->saveBackupRootPath(folder);
                         run.dialog->showBackupResult(ClientDatabaseMigration::createVerifiedBackup(
                             run.database, run.pathsFor(folder), QStringLiteral("manual")));
                         run.refreshBackupList();
                     });
    QObject::connect(&dialog, &ClientDatabaseMaintenanceDialog::repairRequested, &dialog,
                     [&run](const QString &folder) {
                         if (!run.checkBackupRoot(folder))
                             return;
                         run.window->saveBackupRootPath(folder);
                         run.dialog->showRepairResult(
                             ClientDatabaseMigration::repairClientDatabase(run.database, run.pathsFor(folder)));
                         // The earlier report no longer describes the database. Without this step
                         // the return value would rest on the state before the repair.
                         run.refreshInspection();
                         run.refreshBackupList();
                     });
    QObject::connect(&dialog, &ClientDatabaseMaintenanceDialog::restoreRequested, &dialog,
                     [&run](const QString &backupFile, const QString &folder) {
                         if (!run.checkBackupRoot(folder))
                             return;
                         run.window->saveBackupRootPath(folder);
                         run.dialog->showRestoreResult(ClientDatabaseMigration::restoreClientDatabaseBackup(
                             run.database, run.pathsFor(folder), backupFile));
                         // The report must now describe the restored content, not the database it
                         // replaced.
                         run.refreshInspection();
                         run.refreshBackupList();
                     });

    QObject::connect(&dialog, &ClientDatabaseMaintenanceDialog::recreateRequested, &dialog,
                     [&run](const QString &folder) {
                         if (!run.checkBackupRoot(folder))
                             return;
                         run.window->saveBackupRootPath(folder);
                         // The files are replaced while no connection holds them.
                         run.database.close();
                         const bool recreated = run.window->backupAndRecreateClientDatabase(run.databasePath);
                         // The connection is opened again on failure too, because the inspection
                         // below and the caller go on using it.
                         const bool reopened = recreated ? ClientDatabaseMigration::reopenWithJournalSettings(run.database)
                                                         : run.database.open();
                         // A recreated file that cannot be opened counts as a failure.
                         run.dialog->showRecreateResult(recreated && reopened);
                         run.refreshInspection();
                         run.refreshBackupList();
                     });

    // Blocks until the dialog closes; the handlers run inside this call, so the report and
    // checkRan are final afterwards.
    dialog.exec();
    if (checkRanOut)
        *checkRanOut = run.checkRan;
    // Only the last inspection counts: if the first finds damage and the one after a recreation
    // finds all three conditions met, the result is true.
    return !run.checkRan || (run.report.completed && run.report.integrityOk && run.report.schemaCompatible);
}
