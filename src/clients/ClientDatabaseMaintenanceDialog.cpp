/*
 * Shows the state of the client database and collects the user's decisions about checking, backing
 * up, repairing, restoring or recreating it. It does none of that work itself: buttons and
 * confirmations end in signals, and the receiver answers through the show and set methods. The
 * last inspection report is the shared state; it decides which buttons are available and what the
 * later confirmations say. Signals that need the backup folder carry it as read from the edit
 * field at that moment, in cleaned form with forward slashes.
 */
#include "clients/ClientDatabaseMaintenanceDialog.h"

#include "ui_ClientDatabaseMaintenanceDialog.h"

#include "app/Prompt.h"
#include "widgets/ScreenReaderNames.h"

#include <QBrush>
#include <QColor>
#include <QDir>
#include <QHeaderView>
#include <QLocale>
#include <QTableWidgetItem>

namespace {

// The rules with # match object names, so renaming one of these buttons in the form or in the
// constructor silently drops its colours.
const char kStyleSheet[] =
    "QPushButton { color: #24292f; background-color: #ffffff; border: 1.5px solid #d0d7de; border-radius: 6px; "
    "padding: 6px 14px; min-height: 22px;}"
    "QPushButton:hover { background-color: #f6f8fa; }"
    "QPushButton:pressed { background-color: #eaeef2; }"
    "QPushButton:disabled { color: #8c959f; background-color: #f6f8fa; border: 1.5px solid #d0d7de;}"
    "QPushButton#startChangeButton { color: #ffffff; background-color: #1a7f37; border: 1.5px solid #1a7f37; "
    "font-weight: 600;}"
    "QPushButton#startChangeButton:hover { background-color: #1f883d; }"
    "QPushButton#startChangeButton:pressed { background-color: #176f2c; }"
    "QPushButton#startChangeButton:disabled { color: #8c959f; background-color: #f6f8fa; border: 1.5px solid "
    "#d0d7de; font-weight: 600;}"
    "QPushButton#runCheckButton { color: #ffffff; background-color: #0969da; border: 1.5px solid #0969da; "
    "font-weight: 600;}"
    "QPushButton#runCheckButton:hover { background-color: #0860c4; }"
    "QPushButton#runCheckButton:pressed { background-color: #0550a0; }"
    "QPushButton#safetyBackupButton { color: #ffffff; background-color: #0e7490; border: 1.5px solid #0e7490; "
    "font-weight: 600;}"
    "QPushButton#safetyBackupButton:hover { background-color: #0c657d; }"
    "QPushButton#safetyBackupButton:pressed { background-color: #0a5569; }";

const char kSuccessStyle[] =
    "QLabel { color: #1a7f37; background: #dafbe1; border: 1px solid #82d39a; border-radius: 6px; padding: 8px; }";
const char kFailureStyle[] =
    "QLabel { color: #a40e26; background: #ffebe9; border: 1px solid #ff8182; border-radius: 6px; padding: 8px; }";

// For display only. Text that goes back into a path must pass through currentBackupRoot, which
// reverses the separators.
QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Dates use the German short format whatever the program's locale is, unlike the numbers in the
// tables, which follow the default locale.
QString timeText(const QDateTime &time)
{
    return time.isValid() ? QLocale(QLocale::German, QLocale::Germany).toString(time, QLocale::ShortFormat)
                          : ClientDatabaseMaintenanceDialog::tr("Unknown");
}

// The table takes ownership of both items, and setRowCount(0) deletes them again.
void appendRow(QTableWidget *table, const QString &label, const QString &value)
{
    const int row = table->rowCount();
    table->insertRow(row);
    table->setItem(row, 0, new QTableWidgetItem(label));
    table->setItem(row, 1, new QTableWidgetItem(value));
}

} // namespace

// Builds the window in its state before any check: the change button disabled, the recreate button
// hidden and placeholder texts in place. It emits no request itself, so the owner can connect the
// signals after construction and then fill the backup list.
ClientDatabaseMaintenanceDialog::ClientDatabaseMaintenanceDialog(const QString &databasePath,
                                                                 const QString &backupRootPath, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ClientDatabaseMaintenanceDialog)
    , databasePath(databasePath)
{
    ui->setupUi(this);
    nameForScreenReaders({{ui->statisticsTable, tr("Kennzahlen der Klientendatenbank")},
                          {ui->checkScrollArea, tr("Ergebnis der Prüfung")}});
    setStyleSheet(QString::fromLatin1(kStyleSheet));

    ui->databaseLabel->setText(tr("Active client database:\n%1").arg(native(databasePath)));
    ui->backupRootEdit->setText(native(backupRootPath));

    ui->statisticsTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    ui->statisticsTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    QHeaderView *backupHeader = ui->backupTable->horizontalHeader();
    for (int column = 0; column < 3; ++column)
        backupHeader->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    backupHeader->setSectionResizeMode(3, QHeaderView::Stretch);

    // This button is made in code because it belongs to the button box; ActionRole keeps a click
    // from accepting or closing the dialog.
    startChangeButton = ui->buttonBox->addButton(tr("Start the change now"), QDialogButtonBox::ActionRole);
    startChangeButton->setObjectName(QStringLiteral("startChangeButton"));
    startChangeButton->setEnabled(false);
    closeButton = ui->buttonBox->button(QDialogButtonBox::Close);

    connect(ui->changeFolderButton, &QPushButton::clicked, this, &ClientDatabaseMaintenanceDialog::chooseBackupRoot);
    // Only a repeated check sets recheckPending. The first result is plain from the changed page,
    // while a second one may look the same as before, so showInspectionReport then adds a banner.
    // The flag must be set before the signal, since a directly connected receiver may deliver the
    // report before emit returns.
    connect(ui->runCheckButton, &QPushButton::clicked, this, [this] {
        recheckPending = hasReport;
        emit checkRequested();
    });
    connect(ui->safetyBackupButton, &QPushButton::clicked, this,
            [this] { emit backupRequested(currentBackupRoot()); });
    connect(startChangeButton, &QPushButton::clicked, this, &ClientDatabaseMaintenanceDialog::confirmRepair);
    // Refreshing sends the same signal as a changed folder, so the receiver has one path for
    // listing backups and must accept the same folder repeatedly.
    connect(ui->refreshBackupListButton, &QPushButton::clicked, this,
            [this] { emit backupRootChanged(currentBackupRoot()); });
    connect(ui->chooseBackupFileButton, &QPushButton::clicked, this,
            &ClientDatabaseMaintenanceDialog::chooseBackupFile);
    connect(ui->restoreButton, &QPushButton::clicked, this, &ClientDatabaseMaintenanceDialog::requestRestore);
    connect(ui->recreateDatabaseButton, &QPushButton::clicked, this,
            &ClientDatabaseMaintenanceDialog::confirmRecreate);
    ui->recreateDatabaseButton->hide();
    connect(ui->backupTable, &QTableWidget::itemSelectionChanged, this,
            &ClientDatabaseMaintenanceDialog::updateRestoreButton);
    // editingFinished comes on Return or when the field loses focus, not on each keystroke, so
    // half-typed folders are not reported.
    connect(ui->backupRootEdit, &QLineEdit::editingFinished, this,
            [this] { emit backupRootChanged(currentBackupRoot()); });
    // The Close button has the reject role, so the box reports its click as rejected and not as
    // accepted.
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    ui->statusLabel->setText(tr("<b>The check has not been started.</b><br>Use <b>Run the check</b>."));
    ui->notesView->setPlainText(tr("No check has been run yet."));
    setCheckRequired(false);
    // The check's page scrolls where the screen is too low for it (a laptop's, at a larger
    // type); where the screen has room, the dialog opens large enough to show it whole.
    ensurePolished();
    // expandedTo takes the larger value of each dimension: a hint of 1000 x 700 opens the dialog
    // at 1000 x 760.
    resize(QSize(940, 760).expandedTo(sizeHint()));
}

ClientDatabaseMaintenanceDialog::~ClientDatabaseMaintenanceDialog()
{
    // Frees only the holder of the pointers; the widgets are children of the dialog and go with
    // it.
    delete ui;
}

// Turns the typed text into the form the signals carry. On Windows " C:\Data\..\Backups " becomes
// "C:/Backups". Blank text stays empty and is not turned into the current folder, so receivers
// must expect an empty root.
QString ClientDatabaseMaintenanceDialog::currentBackupRoot() const
{
    const QString text = ui->backupRootEdit->text().trimmed();
    return text.isEmpty() ? QString() : QDir::cleanPath(QDir::fromNativeSeparators(text));
}

QString ClientDatabaseMaintenanceDialog::nativeBackupRoot() const
{
    return native(currentBackupRoot());
}

// Changes the title and refreshes the introduction only; neither the buttons nor the possibility
// of closing the dialog depend on it here.
void ClientDatabaseMaintenanceDialog::setCheckRequired(bool required)
{
    checkRequired = required;
    setWindowTitle(required ? tr("Client database check required") : tr("Client database maintenance"));
    applyIntroText();
}

void ClientDatabaseMaintenanceDialog::applyIntroText()
{
    ui->introLabel->setText(
        tr("<b>The check does not start on its own.</b> Use <b>Run the check</b>. If a change is needed afterwards, "
           "use <b>Start the change now</b> at the bottom. QiVO creates a verified safety backup first. No client "
           "record is deleted."));
}

// Rebuilds the whole check page from one report: verdict, notes, statistics and the buttons that
// the result allows. The report is kept as a copy because the confirmations for repair and restore
// read it later. A new report replaces everything from the previous one.
void ClientDatabaseMaintenanceDialog::showInspectionReport(const ClientDatabaseInspection &report)
{
    lastReport = report;
    hasReport = true;
    ui->runCheckButton->setText(tr("Run the check again"));
    ui->notesView->clear();
    // appendRow only adds rows, so without this a second check would list its figures below the
    // old ones.
    ui->statisticsTable->setRowCount(0);

    // Without a completed check the other fields say nothing reliable, so the page stops here: no
    // statistics are shown, and backup, recreate and change are unavailable until a later report
    // allows them.
    if (!report.completed) {
        // The label shows rich text, so the message is escaped; a "<" in it would otherwise start
        // a tag. The notes view below takes plain text and gets the message unescaped.
        ui->statusLabel->setText(tr("<b>The database check could not be completed.</b><br>%1")
                                     .arg(report.errorMessage.toHtmlEscaped()));
        ui->notesView->setPlainText(report.errorMessage);
        ui->safetyBackupButton->setEnabled(false);
        ui->recreateDatabaseButton->hide();
        setChangeAvailable(false);
        if (recheckPending) {
            recheckPending = false;
            showResultMessage(tr("The check was run again, but it could not be completed."), false);
        }
        return;
    }

    const qsizetype changes = report.numberChanges.size();
    QString verdict;
    // The order of the cases is the order of severity. Damage comes first, so a report that is
    // both damaged and in need of repair offers a restore, not the change; inconsistencies are
    // mentioned only when neither applies.
    if (!report.integrityOk || !report.schemaCompatible) {
        verdict = tr("<b>Serious database damage was found.</b> QiVO will not change this database automatically. "
                     "Restore a usable backup on the Restore backups tab.");
        verdict += QLatin1Char(' ')
                   + tr("When there is no usable backup, <b>Save and recreate the database…</b> keeps the damaged "
                        "files in the backup folder and puts a new client database in their place.");
    } else if (report.needsRepair) {
        verdict = tr("<b>This database needs a change.</b> Use <b>Start the change now</b>. QiVO first creates a "
                     "verified safety backup in the folder shown above, then applies the update. No client record is "
                     "deleted.");
        // The number passed to tr fills %n and picks the singular or plural form of the
        // translation.
        if (changes > 0)
            verdict += QLatin1Char(' ') + tr("%n client number(s) will be corrected.", nullptr, int(changes));
    } else if (report.hasProblems) {
        verdict = tr("<b>Data inconsistencies were found.</b> QiVO does not change these entries automatically. "
                     "Review the notes, or restore a suitable backup.");
    } else {
        verdict = tr("<b>No change is needed.</b> The client numbers are protected against duplicates.");
    }
    ui->statusLabel->setText(tr("<b>The check is complete.</b><br>%1").arg(verdict));

    QStringList lines;
    const QString bullet = QString(QChar(0x2022)) + QLatin1Char(' ');
    if (!report.problems.isEmpty()) {
        lines << tr("Found problems:");
        for (const QString &problem : report.problems)
            lines << bullet + problem;
    }
    if (!report.notes.isEmpty()) {
        // The empty line separates the two sections, so it is added only when problems stand above
        // the notes.
        if (!lines.isEmpty())
            lines << QString();
        lines << tr("Additional notes:");
        for (const QString &note : report.notes)
            lines << bullet + note;
    }
    if (lines.isEmpty())
        lines << tr("No disturbances were found.");
    ui->notesView->setPlainText(lines.join(QLatin1Char('\n')));

    const ClientDatabaseStatistics &s = report.statistics;
    // A default-constructed QLocale follows the program's default locale, so the thousands
    // separators depend on it.
    const QLocale locale;
    QTableWidget *table = ui->statisticsTable;
    appendRow(table, tr("Client records in the database"), locale.toString(s.clientRows));
    appendRow(table, tr("Named clients"), locale.toString(s.namedClients));
    appendRow(table, tr("Anonymous scan records"), locale.toString(s.anonymousScanRows));
    appendRow(table, tr("Records with complete first and last name"), locale.toString(s.fullNameRows));
    appendRow(table, tr("Records with birthday"), locale.toString(s.birthdayRows));
    appendRow(table, tr("Records with address information"), locale.toString(s.addressRows));
    appendRow(table, tr("Records with notes"), locale.toString(s.remarkRows));
    appendRow(table, tr("Records with profile picture"), locale.toString(s.profilePictureRows));
    appendRow(table, tr("Records already used in QiVO"), locale.toString(s.usedRows));
    appendRow(table, tr("Automatic client clipboards"), locale.toString(s.autosaveFiles));
    appendRow(table, tr("Highest assigned client number"), locale.toString(s.highestNumber));
    appendRow(table, tr("Database file size"), locale.formattedDataSize(s.fileSize, 2, QLocale::DataSizeIecFormat));
    appendRow(table, tr("Database last modified"), timeText(s.lastModified));

    // The same condition drives three buttons: a usable database can be backed up and, if needed,
    // changed; a damaged one can only be recreated here. Keep it in step with the first case of
    // the verdict, or text and buttons contradict each other.
    const bool usable = report.integrityOk && report.schemaCompatible;
    ui->safetyBackupButton->setEnabled(usable);
    ui->recreateDatabaseButton->setVisible(!usable);
    setChangeAvailable(usable && report.needsRepair);

    // Cleared on use, so the banner appears once for each repeated check and not for reports that
    // arrive for another reason, such as after a repair.
    if (recheckPending) {
        recheckPending = false;
        showResultMessage(tr("The check was run again. The result shown above is current."), true);
    }
}

// Moves the dialog's default button together with the availability: Return starts the change's
// confirmation when a change is possible and otherwise goes to Close. Both flags are set on both
// buttons so that the two do not compete for the default.
void ClientDatabaseMaintenanceDialog::setChangeAvailable(bool available)
{
    startChangeButton->setVisible(true);
    startChangeButton->setEnabled(available);
    startChangeButton->setDefault(available);
    startChangeButton->setAutoDefault(available);
    // button() returns null when the form's button box has no standard Close button.
    if (closeButton) {
        closeButton->setDefault(!available);
        closeButton->setAutoDefault(!available);
    }
}

// Replaces the list of backups. The first cell of a row carries the data the restore needs: the
// file path under Qt::UserRole and the usable flag under Qt::UserRole + 1. updateRestoreButton and
// requestRestore read them there, so column and roles must change together.
void ClientDatabaseMaintenanceDialog::setBackupList(const QList<ClientBackupEntry> &entries)
{
    QTableWidget *table = ui->backupTable;
    table->setRowCount(0);
    const QLocale locale;
    for (const ClientBackupEntry &entry : entries) {
        const int row = table->rowCount();
        table->insertRow(row);
        auto *created = new QTableWidgetItem(timeText(entry.lastModified));
        // The path is stored unconverted beside the native one shown in column 3, so the restore
        // does not depend on the displayed text.
        created->setData(Qt::UserRole, entry.filePath);
        created->setData(Qt::UserRole + 1, entry.usable);
        table->setItem(row, 0, created);
        table->setItem(row, 1, new QTableWidgetItem(locale.toString(entry.clientRows)));
        table->setItem(row, 2, new QTableWidgetItem(entry.status));
        table->setItem(row, 3, new QTableWidgetItem(native(entry.filePath)));
        // Runs after all four cells are set, because item() gives null for a cell without an item.
        if (!entry.usable) {
            for (int column = 0; column < 4; ++column)
                table->item(row, column)->setForeground(QBrush(QColor(QStringLiteral("#a40e26"))));
        }
    }
    // Called directly, so the button matches the new rows even if clearing the table did not
    // report a changed selection.
    updateRestoreButton();
}

void ClientDatabaseMaintenanceDialog::updateRestoreButton()
{
    const QList<QTableWidgetItem *> selected = ui->backupTable->selectedItems();
    bool usable = false;
    if (!selected.isEmpty()) {
        // The selection may begin in another column, so only its row is used and the flag is read
        // from column 0.
        const QTableWidgetItem *first = ui->backupTable->item(selected.first()->row(), 0);
        usable = first && first->data(Qt::UserRole + 1).toBool();
    }
    ui->restoreButton->setEnabled(usable);
}

// Shows one message in the banner, replacing the one before. Each show...Result method ends here,
// so the latest outcome is the one visible.
void ClientDatabaseMaintenanceDialog::showResultMessage(const QString &text, bool success)
{
    // Messages contain paths and error texts. Plain text keeps characters such as "<" from being
    // read as markup and keeps the \n line breaks.
    ui->resultBanner->setTextFormat(Qt::PlainText);
    ui->resultBanner->setText(text);
    ui->resultBanner->setStyleSheet(QString::fromLatin1(success ? kSuccessStyle : kFailureStyle));
    ui->resultBanner->show();
}

void ClientDatabaseMaintenanceDialog::showBackupResult(const VerifiedBackupResult &result)
{
    if (result.success)
        showResultMessage(tr("The safety backup was created and verified:\n%1").arg(native(result.backupPath)), true);
    else
        showResultMessage(tr("The safety backup could not be created:\n%1").arg(result.errorMessage), false);
}

// Reports the outcome of a repair only; the statistics and buttons keep the state of the last
// report until a new one is passed to showInspectionReport.
void ClientDatabaseMaintenanceDialog::showRepairResult(const ClientDatabaseRepairResult &result)
{
    if (!result.success) {
        showResultMessage(tr("The client database was not changed:\n%1").arg(result.errorMessage), false);
        return;
    }
    QString text = tr("The client database was backed up, updated and checked successfully.");
    // Path and count are optional parts: a result without a backup path or without number changes
    // leaves out its paragraph.
    if (!result.backupPath.isEmpty())
        text += tr("\n\nSafety backup:\n%1").arg(native(result.backupPath));
    if (!result.numberChanges.isEmpty())
        text += tr("\n\n%n client number(s) were repaired.", nullptr, int(result.numberChanges.size()));
    showResultMessage(text, true);
}

void ClientDatabaseMaintenanceDialog::showRestoreResult(const ClientBackupRestoreResult &result)
{
    if (result.success) {
        showResultMessage(tr("The selected backup was restored successfully.\n\nA safety backup of the previously "
                             "active database was created at:\n%1")
                              .arg(native(result.safetyBackupPath)),
                          true);
        return;
    }
    QString text = tr("The selected backup could not be restored:\n%1").arg(result.errorMessage);
    // A restore can fail after its safety backup was made; the path is then shown too, so the user
    // can find that copy.
    if (!result.safetyBackupPath.isEmpty())
        text += tr("\n\nSafety backup of the previous database:\n%1").arg(native(result.safetyBackupPath));
    showResultMessage(text, false);
}

// Gets only a yes or no, so unlike the other results it can name neither a path nor a reason.
void ClientDatabaseMaintenanceDialog::showRecreateResult(bool success)
{
    if (success)
        showResultMessage(tr("The damaged client database was saved into the backup folder and a new client "
                             "database was installed."),
                          true);
    else
        showResultMessage(tr("The client database was not recreated; the message shown before says why."), false);
}

void ClientDatabaseMaintenanceDialog::chooseBackupRoot()
{
    const QString folder =
        Prompt::existingDirectory(this, tr("Select folder for client database backups"), currentBackupRoot(),
                                  QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (folder.isEmpty())
        return;
    // setText does not trigger editingFinished, so the change is announced by hand. Cancelling
    // gives an empty folder and leaves the field as it was.
    ui->backupRootEdit->setText(native(folder));
    emit backupRootChanged(currentBackupRoot());
}

// Restores from a file that need not be in the backup table. Cancelling gives an empty name and
// ends here; a chosen file goes through the same two confirmations as a listed one.
void ClientDatabaseMaintenanceDialog::chooseBackupFile()
{
    const QString file = Prompt::openFileName(this, tr("Choose client database backup"), currentBackupRoot(),
                                              tr("SQLite databases (*.db);;All files (*)"));
    if (!file.isEmpty())
        confirmRestore(file);
}

// Reads the row again instead of relying on the button's state, so a row marked unusable, without
// a path or no longer selected never reaches the confirmation.
void ClientDatabaseMaintenanceDialog::requestRestore()
{
    const QList<QTableWidgetItem *> selected = ui->backupTable->selectedItems();
    if (selected.isEmpty())
        return;
    const QTableWidgetItem *first = ui->backupTable->item(selected.first()->row(), 0);
    if (!first)
        return;
    const QString path = first->data(Qt::UserRole).toString();
    if (!path.isEmpty() && first->data(Qt::UserRole + 1).toBool())
        confirmRestore(path);
}

// Asks once before a repair. The text takes the number of corrections from the last report, so it
// describes the state found by that check, not a fresh look at the database.
void ClientDatabaseMaintenanceDialog::confirmRepair()
{
    PromptMessage box;
    box.parent = this;
    box.icon = QMessageBox::Warning;
    box.title = tr("Start the database change");
    box.text = tr("QiVO will update the client database.");
    box.informativeText =
        tr("First, a verified safety backup is created in:\n%1\n\nThen the change is applied. No client record is "
           "deleted.")
            .arg(nativeBackupRoot());
    if (!lastReport.numberChanges.isEmpty())
        box.informativeText += QLatin1Char('\n')
                               + tr("%n client number(s) will be corrected.", nullptr,
                                    int(lastReport.numberChanges.size()));
    box.customButtons = {{tr("Start the change now"), QMessageBox::AcceptRole}, {tr("Cancel"), QMessageBox::RejectRole}};
    // The numbers are positions in customButtons: 0 is the action, 1 is Cancel. Both Return and
    // Escape therefore cancel; reordering the list means changing these values and the comparison
    // with 0 below.
    box.defaultCustomButton = 1;
    box.escapeCustomButton = 1;
    if (Prompt::message(box).customButton == 0)
        emit repairRequested(currentBackupRoot());
}

// Asks twice, since a restore replaces the active database. The first question names the chosen
// file, the second the folder for the safety copy; the signal is sent only when both are answered
// with button 0.
void ClientDatabaseMaintenanceDialog::confirmRestore(const QString &backupFilePath)
{
    PromptMessage first;
    first.parent = this;
    first.icon = QMessageBox::Warning;
    first.title = tr("Restore client database");
    first.text = tr("The active client database will be replaced by the selected backup.");
    first.informativeText = tr("Only the database table is restored. Client folders and timeline files remain "
                               "unchanged.\n\nSelected backup:\n%1")
                                .arg(native(backupFilePath));
    first.customButtons = {{tr("Continue"), QMessageBox::AcceptRole}, {tr("Cancel"), QMessageBox::RejectRole}};
    first.defaultCustomButton = 1;
    first.escapeCustomButton = 1;
    if (Prompt::message(first).customButton != 0)
        return;

    PromptMessage last;
    last.parent = this;
    last.icon = QMessageBox::Critical;
    last.title = tr("Final confirmation");
    last.text = tr("Do you really want to restore this client database backup?");
    last.informativeText = tr("Before switching databases, QiVO will first create and verify another safety backup "
                              "of the currently active database in:\n%1")
                               .arg(nativeBackupRoot());
    // For a database known to be damaged the text promises copied files instead of a verified
    // backup. The condition requires a completed report, because without one the two flags tell
    // nothing about the database and the general text stays.
    if (hasReport && lastReport.completed && (!lastReport.integrityOk || !lastReport.schemaCompatible))
        last.informativeText = tr("The active database is damaged. Before switching databases, QiVO will first copy "
                                  "its files into:\n%1")
                                   .arg(nativeBackupRoot());
    last.customButtons = {{tr("Create safety backup and restore"), QMessageBox::DestructiveRole},
                          {tr("Cancel"), QMessageBox::RejectRole}};
    last.defaultCustomButton = 1;
    last.escapeCustomButton = 1;
    if (Prompt::message(last).customButton == 0)
        emit restoreRequested(backupFilePath, currentBackupRoot());
}

// Reached from the button that showInspectionReport shows only for a damaged database. One
// question is enough here, with Cancel as the default; the receiver gets the backup folder into
// which the old files are to be copied.
void ClientDatabaseMaintenanceDialog::confirmRecreate()
{
    PromptMessage box;
    box.parent = this;
    box.icon = QMessageBox::Critical;
    box.title = tr("Recreate the client database");
    box.text = tr("The damaged client database will be replaced by a new one.");
    box.informativeText =
        tr("Its files are first copied into:\n%1\n\nThe new database lists none of the previous clients; their "
           "folders and timeline files stay. A usable backup can still be restored later.")
            .arg(nativeBackupRoot());
    box.customButtons = {{tr("Save and recreate"), QMessageBox::DestructiveRole},
                         {tr("Cancel"), QMessageBox::RejectRole}};
    box.defaultCustomButton = 1;
    box.escapeCustomButton = 1;
    if (Prompt::message(box).customButton == 0)
        emit recreateRequested(currentBackupRoot());
}
