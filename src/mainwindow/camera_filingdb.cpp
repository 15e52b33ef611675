// Remedy databases written from the filing list: the "more" menu of the filing area turns the
// current filing list into a new database or appends it to an existing one.
#include "mainwindow/Camera.h"

#include "analysis/core/FilingListDatabase.h"
#include "app/Prompt.h"
#include "app/core/DatabaseLock.h"
#include "app/core/SqlFailure.h"
#include "databases/core/NewDatabaseFile.h"
#include "editor/Editor.h"
#include "app/core/AppTypography.h"
#include "mainwindow/CameraForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QCursor>
#include <QMenu>
#include <QProgressDialog>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUuid>

namespace {

// The UUID makes every name new. That matters because Qt drops an existing connection when another
// is added under the same name.
QString newConnectionName()
{
    return QStringLiteral("QivoCamDb_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Expects that the caller's own QSqlDatabase handle has already gone out of scope, as in
// appendToExistingDatabase().
void closeConnection(const QString &name)
{
    {
        // The false keeps database() from opening a closed connection merely to close it, which
        // matters after a failed open. The inner block destroys this handle before
        // removeDatabase(), since Qt warns and breaks the connection's queries while a copy is
        // still alive.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

void Camera::on_toolButton_more_Ablage_clicked()
{
    createMenuMoreButtonAblage();
}

// exec() blocks until the menu closes, so the stack-allocated menu and its actions outlive the
// comparisons below. A dismissed menu returns null, which matches no action, and nothing happens.
void Camera::createMenuMoreButtonAblage()
{
    QToolButton *button = ui->toolButton_more_Ablage;
    QMenu menu(button);
    menu.setFont(scaledUiFont9());
    QAction *archive = menu.addAction(tr("Ablage archivieren"));
    QAction *clear = menu.addAction(tr("Clear clipboard"));
    QAction *toNew = menu.addAction(tr("Convert clipboard to NEW database"));
    QAction *toExisting = menu.addAction(tr("Convert clipboard to EXISTING database"));
    // The menu opens at the button's right edge, two pixels below it: a button 30 wide and 24 high
    // gives the local point (30, 26).
    const QPoint at = button ? button->mapToGlobal(QPoint(button->width(), button->height() + 2)) : QCursor::pos();
    QAction *chosen = menu.exec(at);
    if (chosen == archive)
        onArchiveAblageTriggered();
    else if (chosen == clear)
        onClearClipboardTriggered();
    else if (chosen == toNew)
        createNewDatabaseAndFill();
    else if (chosen == toExisting)
        appendToExistingDatabase();
}

// Returns true for an aborted filling as well as a complete one, because both leave a database
// file behind. It returns false when the user cancels, a check refuses the input, or creating,
// filling or committing fails.
bool Camera::createNewDatabaseAndFill()
{
    bool ok = false;
    const QString name = Prompt::getText(this, tr("New database."), tr("Database name:"), QLineEdit::Normal,
                                         ui->comboBox_Ablagen->currentText(), &ok);
    if (!ok || name.isEmpty())
        return false;
    if (areProblematicLettersInPath(name))
        return false;
    const QString folder = databasesFolderPath();
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".pro");
    if (QFileInfo(path).isFile()) {
        PromptMessage box;
        box.parent = this;
        box.text = tr("File exists!\n\nPlease choose another name.");
        Prompt::message(box);
        return false;
    }
    // Without entries no file is made.
    if (m_ablage.ablageList.isEmpty()) {
        Prompt::information(this, tr("Global Search"), tr("No marked results."));
        return false;
    }
    QDir().mkpath(folder);

    // The database is built beside its name and takes it only whole: a failure leaves no file.
    NewDatabaseFile file(path, newConnectionName());
    if (!file.open()) {
        Prompt::critical(nullptr, tr("Cannot open database"),
                         tr("Unable to establish the database connection.\nClick Cancel to exit.")
                             + QStringLiteral("\n\n") + tr("Grund: %1.").arg(file.reason()),
                         QMessageBox::Cancel);
        return false;
    }
    // Failed is the starting value, so when createNewDatabase() returns false the code falls
    // through to the rollback and the early return without further flags.
    int status = FilingListFillResult::Failed;
    {
        // The block ends this handle before file.commit() runs, so this method holds no copy of
        // the connection by then.
        QSqlDatabase db = file.database();
        // If no transaction can be started, the filling still goes ahead, and both the commit and
        // the rollback below are skipped.
        const bool inTransaction = db.transaction();
        if (createNewDatabase(db))
            status = fillDatabaseFromAblageReporting(db, true);
        // An aborted filling keeps the entries written before it, as a complete one keeps all.
        if (status != FilingListFillResult::Failed && inTransaction && !db.commit()) {
            // Marking the failure here sends a refused commit into the rollback and keeps
            // file.commit() from running.
            status = FilingListFillResult::Failed;
            Prompt::warning(this, tr("Database"),
                            tr("Die neue Datenbank wurde nicht gespeichert: %1.")
                                .arg(SqlFailure::reasonText(db.lastError(), path)));
        }
        if (status == FilingListFillResult::Failed && inTransaction)
            db.rollback();
    }
    // The file is committed only after the database transaction, so the finished file holds the
    // committed rows.
    if (status != FilingListFillResult::Failed && !file.commit()) {
        status = FilingListFillResult::Failed;
        Prompt::warning(this, tr("Database"),
                        tr("Die neue Datenbank wurde nicht gespeichert.") + QStringLiteral("\n\n") + file.reason());
    }
    if (status == FilingListFillResult::Failed)
        return false;

    // An aborted filling gets no success message, as fillDatabaseFromAblageReporting() has already
    // told the user how many entries were written.
    if (status == FilingListFillResult::Complete) {
        PromptMessage box;
        box.parent = this;
        box.text = tr("New database created successfuly.");
        Prompt::message(box);
    }
    // The reload in createNewDatabase() ran before file.commit(); this one runs once the file has
    // been committed under its name.
    reloadTreesAfterNewDatabase();
    return true;
}

// Needs an open connection. It reports a failure to the user itself, so the caller only has to
// stop.
bool Camera::createNewDatabase(QSqlDatabase &db)
{
    QString error;
    if (!createFilingListDatabase(db, &error)) {
        qWarning() << error;
        PromptMessage box;
        box.parent = this;
        box.text = tr("Failed to create new database.");
        box.informativeText = tr("Grund: %1.").arg(error);
        Prompt::message(box);
        return false;
    }
    reloadTreesAfterNewDatabase();
    return true;
}

// Unlike createNewDatabaseAndFill(), this opens no transaction around the filling and rolls
// nothing back. An aborted filling returns true here too.
bool Camera::appendToExistingDatabase()
{
    const QString path =
        Prompt::openFileName(this, tr("Open File"), databasesFolderPath(), tr("Projects (*.pro)"));
    if (path.isEmpty())
        return false;
    const QString connection = newConnectionName();
    // A failed open and an empty filing list both leave this at Failed, so they return false
    // without a further message.
    int status = FilingListFillResult::Failed;
    {
        QSqlDatabase db = DatabaseLock::addConnection(connection, path);
        // The file test comes first, so open() is not called for a path without a file and cannot
        // create one.
        if (!QFileInfo(path).isFile() || !db.open()) {
            Prompt::critical(nullptr, tr("Cannot open database"),
                             tr("Unable to establish the database connection.\nClick Cancel to exit."),
                             QMessageBox::Cancel);
        } else if (m_ablage.ablageList.isEmpty()) {
            Prompt::information(this, tr("Global Search"), tr("No marked results."));
        } else {
            status = fillDatabaseFromAblageReporting(db, false);
        }
    }
    // Runs on every path after addConnection(), a failed open included, and only after the block
    // above has released its handle.
    closeConnection(connection);
    if (status == FilingListFillResult::Complete) {
        PromptMessage box;
        box.parent = this;
        box.text = tr("Successfully appended to database.");
        Prompt::message(box);
    }
    return status != FilingListFillResult::Failed;
}

// Aborted counts as success here: only Failed gives false.
bool Camera::updateDatabase(QSqlDatabase &db)
{
    return fillDatabaseFromAblageReporting(db, false) != FilingListFillResult::Failed;
}

// Fills the database and shows the message for each incomplete outcome, so callers add only their
// success message. The flag newDatabase does not change the filling, only the wording of a
// failure.
int Camera::fillDatabaseFromAblageReporting(QSqlDatabase &db, bool newDatabase)
{
    // This is a reference to the live list, and the callback below processes events during the
    // filling. Nothing reached from there may change m_ablage.ablageList.
    const QList<DatenbankForm> &list = m_ablage.ablageList;
    const int n = int(list.size());
    QProgressDialog progress(tr("Fill the database..."), tr("Abort"), 0, n, this);
    // Window modality blocks input to the parent window while events are processed, so the user
    // cannot start a second filling from it.
    progress.setWindowModality(Qt::WindowModal);
    const FilingListFillResult result = fillDatabaseFromFilingList(db, list, [&progress, n](int i, int) {
        progress.setValue(i);
        progress.setLabelText(QString::number(i) + tr(" of ") + QString::number(n));
        // The dialog processes events only once it shows; the window and "Abort" stay live
        // from the first entry on.
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    });
    // Reaching the maximum resets and hides the dialog, so it does not stand behind the messages
    // below.
    progress.setValue(n);

    // A filling that stopped early is never reported as a success: the user learns how far it
    // came, and the rows written so far stay in the file.
    if (result.status == FilingListFillResult::Failed && newDatabase) {
        // A new database is made whole or not at all.
        qWarning() << "Insert into database failed:" << result.error;
        // Entries are counted from one: with 2 of 5 written, the message names entry 3 of 5.
        Prompt::warning(this, tr("Database"),
                        tr("Die neue Datenbank wurde nicht gespeichert: Eintrag %1 von %2 ließ sich nicht schreiben: "
                           "%3.")
                            .arg(result.written + 1)
                            .arg(n)
                            .arg(result.error));
    } else if (result.status == FilingListFillResult::Failed) {
        qWarning() << "Insert into database failed:" << result.error;
        // The second arg() fills both places marked %2: after 2 of 5 entries it reads "Entry 3 of
        // 5" and later "2 of 5 entries".
        Prompt::warning(this, tr("Database"),
                        tr("Entry %1 of %2 could not be written into the database:\n%3\n\n%4 of %2 entries were "
                           "written.")
                            .arg(result.written + 1)
                            .arg(n)
                            .arg(result.error)
                            .arg(result.written));
    } else if (result.status == FilingListFillResult::Aborted) {
        Prompt::information(this, tr("Database"),
                            tr("Filling the database was aborted.\n\n%1 of %2 entries were written.")
                                .arg(result.written)
                                .arg(n));
    }
    return result.status;
}
