// The generator page: a database whose entries are consecutive numbers framed by a text
// before and after.
#include "editor/Editor.h"
#include "ui_Editor.h"

#include "app/Prompt.h"
#include "databases/core/ProDatabaseFormat.h"
#include "editor/core/NumberDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QStandardPaths>

namespace {

// Checks the number range and the name typed on the generator page, has the entries built, and
// writes them as a .pro database under the documents folder. The button handler validates and
// emits signal_calculationOfNumbersReady with the entries and the name; the slot takes such a
// list, asks before replacing a file and writes with progress and Cancel. When the file to be
// replaced is the open database, it is closed first and opened again if writing does not succeed.
// On success the trees are refilled and the new database is opened.
void showNumberNotice(const QString &text, const QString &informative = QString())
{
    PromptMessage box;
    box.text = text;
    box.informativeText = informative;
    Prompt::message(box);
}

} // namespace

void Editor::on_pushButton_generiere_clicked()
{
    const int first = ui->spinBox_numbers_begin->value();
    const int last = ui->spinBox_numbers_end->value();
    // Equal bounds are refused too: 5 to 5 gives 0, while 5 to 6 gives 1 and passes.
    if (last - first <= 0) {
        showNumberNotice(tr("Wrong range."));
        return;
    }
    const QString name = ui->lineEdit_db_name->text();
    if (name.isEmpty()) {
        showNumberNotice(tr("Please type database name."));
        return;
    }
    if (refuseDatabaseName(name))
        return;
    emit signal_calculationOfNumbersReady(
        NumberDatabase::entries(first, last, ui->lineEdit_textPreNumber->text(), ui->lineEdit_textPostNumber->text()),
        name);
}

void Editor::slot_NummernDatenbankBerechnen(QStringList nummernList, QString databaseName)
{
    // The name becomes part of a path below, so it is checked here again, whoever passed it in.
    if (databaseName.isEmpty() || refuseDatabaseName(databaseName))
        return;
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Qivo/Databases");
    const QString path = folder + QLatin1Char('/') + databaseName + QStringLiteral(".pro");

    QString reopen;  // the open database, when the new one replaces it
    if (isExistingRegularFile(path)) {
        PromptMessage box;
        box.text = tr("The database you want to create with this import already exists.");
        box.informativeText = tr("Do you want to overwrite?");
        box.buttons = QMessageBox::Yes | QMessageBox::No;
        box.defaultButton = QMessageBox::No;
        if (Prompt::message(box).standardButton != QMessageBox::Yes)
            return;
        // The open database must not go on writing into a file that is replaced.
        if (touchesOpenDatabase(path)) {
            // Copied before the closing, because the failure branch needs the path to open the
            // same database again. It stays empty when another file is replaced.
            reopen = currentDatabasePath;
            cleanupBeforeDatabaseSwitch();
            closeCurrentDatabase();
        }
    }
    QDir().mkpath(folder);

    QProgressDialog progress(tr("Generating numbers..."), tr("Cancel"), 0, int(nummernList.size()), this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(50);
    // Events are processed before wasCanceled is asked, so that a click on Cancel already waiting
    // counts in this step. The writer gets false from then on.
    const auto step = [&progress](int done) {
        progress.setValue(done);
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    };
    QString error;
    const NumberDatabase::Result result = NumberDatabase::write(path, nummernList, step, &error);
    progress.reset();

    // The old file, if any, stays whole until the new one takes its place.
    if (result != NumberDatabase::Result::Written) {
        qDebug() << "Zahlen-Datenbank nicht erstellt:" << error;
        if (!reopen.isEmpty())
            switchToDatabase(reopen);
        if (result == NumberDatabase::Result::Cancelled)
            showNumberNotice(tr("Generation cancelled. The database was not created."));
        else
            showNumberNotice(tr("Generation failed. The database was not created."), error);
        return;
    }
    refillTreesAndOpen(path);
    showNumberNotice(tr("Generation successful."));
}
