#pragma once

#include "clients/core/ClientDatabaseRecords.h"

#include <QDialog>
#include <QList>
#include <QString>

class QPushButton;

namespace Ui {
class ClientDatabaseMaintenanceDialog;
}

// The window in which the practitioner checks the client database, makes a verified safety
// backup, starts the update and number repair, and puts an older backup back in place. It does
// no database work itself: it shows the reports and results it is handed, asks for
// confirmation and passes every request on through its signals.
class ClientDatabaseMaintenanceDialog : public QDialog
{
    Q_OBJECT

public:
    ClientDatabaseMaintenanceDialog(const QString &databasePath, const QString &backupRootPath,
                                    QWidget *parent = nullptr);
    ~ClientDatabaseMaintenanceDialog() override;

    // The folder field trimmed; empty when blank, otherwise cleaned.
    QString currentBackupRoot() const;
    void setCheckRequired(bool required);

    void showInspectionReport(const ClientDatabaseInspection &report);
    void setBackupList(const QList<ClientBackupEntry> &entries);
    void showBackupResult(const VerifiedBackupResult &result);
    void showRepairResult(const ClientDatabaseRepairResult &result);
    void showRestoreResult(const ClientBackupRestoreResult &result);
    // Result banner for the recreation of a damaged database.
    void showRecreateResult(bool success);

signals:
    void checkRequested();
    void backupRequested(QString backupRootPath);
    void repairRequested(QString backupRootPath);
    void restoreRequested(QString backupFilePath, QString backupRootPath);
    void backupRootChanged(QString backupRootPath);
    // The recreation of a damaged database was confirmed (offered only for damage).
    void recreateRequested(QString backupRootPath);

public slots:
    void chooseBackupRoot();
    void chooseBackupFile();
    void requestRestore();
    void updateRestoreButton();

private:
    void showResultMessage(const QString &text, bool success);
    void setChangeAvailable(bool available);
    void confirmRepair();
    void confirmRestore(const QString &backupFilePath);
    void confirmRecreate();
    void applyIntroText();
    QString nativeBackupRoot() const;

    Ui::ClientDatabaseMaintenanceDialog *ui = nullptr;
    QString databasePath;
    bool checkRequired = false;
    bool recheckPending = false;
    bool hasReport = false;
    ClientDatabaseInspection lastReport;
    QPushButton *startChangeButton = nullptr;
    QPushButton *closeButton = nullptr;
};
