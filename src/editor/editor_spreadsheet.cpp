// The spreadsheet page: export of the open database to an .xlsx workbook, and import of a
// worksheet into a new database (an existing one of that name is kept as a backup).
#include "editor/Editor.h"
#include "ui_Editor.h"

#include "app/Prompt.h"
#include "app/core/FileWriting.h"
#include "databases/core/ProDatabaseFormat.h"
#include "editor/core/ImportReplacement.h"
#include "editor/core/ManifestModel.h"
#include "editor/core/SpreadsheetImport.h"
#include "editor/core/XlsxReader.h"
#include "editor/core/XlsxSheetWriter.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QUrl>

namespace {

QString editorSpreadsheetFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Qivo/Excel-Dateien");
}

QString editorImportDatabasesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Qivo/Databases");
}

// The progress dialog of a spreadsheet import, in tenths of a percent of the sheet read.
void setUpImportProgress(QProgressDialog &progress, const QString &label)
{
    progress.setWindowTitle(QCoreApplication::translate("Editor", "Excel-Import"));
    progress.setLabelText(label);
    progress.setCancelButtonText(QCoreApplication::translate("Editor", "Abbrechen"));
    progress.setRange(0, 1000);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(50);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.setValue(0);
}

// Shows the reading's progress, keeps the window alive and tells whether to go on.
XlsxReader::Progress importProgressStep(QProgressDialog &progress)
{
    return [&progress](qint64 done, qint64 total) {
        if (total > 0)
            progress.setValue(int(qBound(qint64(0), done * 1000 / total, qint64(1000))));
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    };
}

} // namespace

// --- Export ---------------------------------------------------------------------------------

void Editor::on_toolButton_excelExport_clicked()
{
    if (!model || model->rowCount() == 0) {
        PromptMessage box;
        box.text = tr("No data for export. \nThe table in the editor is empty.\nPlease choose a database there.");
        box.customButtons = {{tr("Switch to editor"), QMessageBox::ActionRole}, {tr("Cancel"), QMessageBox::RejectRole}};
        if (Prompt::message(box).customButton == 0)
            ui->stackedWidget_datenbankEditor->setCurrentIndex(0);
        return;
    }

    // The workbook is named after the database the table shows, whatever the tree selects.
    QString proposal = QFileInfo(currentDatabasePath).completeBaseName();
    if (proposal.isEmpty())
        proposal = QStringLiteral("Datenbank");
    proposal += QStringLiteral(".xlsx");
    const QString folder = editorSpreadsheetFolder();
    if (!QDir().mkpath(folder)) {
        Prompt::warning(this, tr("Error"), tr("Failed to create directory."));
        return;
    }
    const QString fileName = Prompt::saveFileName(this, tr("Save XLSX file"), folder + QLatin1Char('/') + proposal,
                                                  tr("Excel files (*.xlsx)"));
    if (fileName.isEmpty())
        return;

    while (model->canFetchMore())
        model->fetchMore();
    const int rows = model->rowCount();

    XlsxSheetWriter writer(fileName, QStringLiteral("Tabelle1"));
    bool written = writer.isOpen();
    bool cancelled = false;
    if (written) {
        QProgressDialog progress(tr("Export XLSX..."), tr("Abort Export"), 0, rows, this);
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(50);
        for (int i = 0; i < rows && written; ++i) {
            progress.setValue(i);
            QCoreApplication::processEvents();
            if (progress.wasCanceled()) {
                cancelled = true;
                break;
            }
            for (int j = 1; j <= 6 && written; ++j)
                written = writer.writeText(i, j - 1, model->data(model->index(i, j)).toString());
        }
        progress.setValue(rows);
    }

    // Only a complete workbook reaches the chosen file.
    if (cancelled) {
        writer.discard();
        Prompt::information(this, tr("Export cancelled"), tr("The export was cancelled. No file was written."));
        return;
    }
    if (!written || !writer.commit()) {
        qDebug() << "Export XLSX:" << writer.errorString();
        // The old file of that name, if any, keeps its bytes.
        Prompt::critical(this, tr("Export failed"),
                         tr("Error while saving Excel file.") + QStringLiteral("\n\n") + writer.errorString());
        return;
    }
    if (Prompt::question(this, tr("Export successful. Open XLSX?"), tr("Do you want to open the exported XLSX file?"),
                         QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
}

// --- Import ---------------------------------------------------------------------------------
//
// The workbook is read as a stream, with progress and Cancel, into a new database beside the
// target; only a complete import replaces the target (an existing file is copied to a backup
// first). A cancelled, refused or failed import, or one killed half-way, leaves every database
// as it was; what a killed one left beside them is removed before the next import.

void Editor::on_toolButton_excelImport_clicked()
{
    for (const QString &leftover : ImportReplacement::removeLeftovers(editorImportDatabasesFolder()))
        qDebug() << "Excel-Import: Rest eines abgebrochenen Imports entfernt:" << leftover;
    const QString folder = editorSpreadsheetFolder();
    QDir().mkpath(folder);
    const QString file = Prompt::openFileName(this, tr("XLSX-Datei öffnen"), folder, QStringLiteral("*.xlsx"));
    if (file.isEmpty())
        return;
    // A FIFO or a device would hold the window in open(): only a regular file is read.
    if (!isExistingRegularFile(file)) {
        Prompt::warning(this, tr("Excel-Import"),
                        tr("„%1“ ist keine gewöhnliche Datei und wird nicht gelesen.").arg(QFileInfo(file).fileName()));
        return;
    }

    QFile probe(file);
    if (!probe.open(QIODevice::ReadOnly)) {
        Prompt::warning(this, tr("Datei kann nicht geöffnet werden."),
                        tr("Wird die Datei gerade von einem anderen Programm verwendet?"));
        return;
    }

    const auto refuse = [this](const QString &reason) {
        Prompt::warning(this, tr("Excel-Import"),
                        tr("Die Excel-Datei wird nicht importiert, weil sie die Grenzen des Imports überschreitet:\n"
                           "%1\n\nEs wurde nichts gespeichert.")
                            .arg(reason));
    };
    const auto reportCancel = [this] {
        Prompt::information(this, tr("Excel-Import"),
                            tr("Der Import wurde abgebrochen. Es wurde nichts gespeichert."));
    };

    // The workbook is read with progress and Cancel from its first byte: its shared strings
    // first, then each sheet until one has cells.
    XlsxReader reader;
    QString sheet;
    {
        QProgressDialog progress(this);
        setUpImportProgress(progress, tr("Die Excel-Datei wird gelesen …"));
        if (!reader.load(file, importProgressStep(progress))) {
            qDebug() << "XLSX:" << reader.errorString();
            if (reader.failure() == XlsxReader::Failure::Refused) {
                refuse(reader.errorString());
                return;
            }
            if (reader.failure() == XlsxReader::Failure::Cancelled) {
                reportCancel();
                return;
            }
        }
        qDebug() << "Sheets in XLSX:" << reader.sheetNames() << "shared strings:" << reader.sharedStringCount();
        progress.setLabelText(tr("Die Excel-Datei wird geprüft …"));
        progress.setValue(0);
        for (const QString &name : reader.sheetNames()) {
            if (!reader.selectSheet(name, importProgressStep(progress))) {
                if (reader.failure() == XlsxReader::Failure::Refused) {
                    refuse(reader.errorString());
                    return;
                }
                if (reader.failure() == XlsxReader::Failure::Cancelled) {
                    reportCancel();
                    return;
                }
                continue;
            }
            qDebug() << "Sheet" << name << "dimension: rows" << reader.firstRow() << reader.lastRow() << "cols"
                     << reader.firstColumn() << reader.lastColumn();
            if (reader.firstRow() >= 1 && reader.firstColumn() >= 1 && reader.lastRow() >= reader.firstRow()
                && reader.lastColumn() >= reader.firstColumn()) {
                sheet = name;
                break;
            }
        }
    }
    if (sheet.isEmpty()) {
        probe.close();
        Prompt::warning(
            this, tr("Excel-Import"),
            tr("Die ausgewählte Excel-Datei scheint keine lesbaren Zellinhalte zu enthalten.\n\n"
               "Mögliche Ursache:\n"
               "Die Datei verwendet ein Speicherformat, das die QiVO-Importbibliothek\n"
               "nicht korrekt interpretieren kann (z.B. bestimmte Inline-Textformate).\n\n"
               "Bitte versuche Folgendes in Excel oder LibreOffice:\n"
               "  \u2022 Datei öffnen, den genutzten Bereich markieren und in eine NEUE Arbeitsmappe kopieren,\n"
               "    dort als WERTE einfügen und als normale *.xlsx-Datei speichern.\n"
               "  \u2022 Alternativ: Die Datei einmal als \"Excel 97-2003 (*.xls)\" speichern,\n"
               "    erneut öffnen und dann wieder als *.xlsx speichern.\n\n"
               "Versuche danach den Import erneut."));
        return;
    }

    bool ok = false;
    const QString answer = Prompt::getText(this, tr("Datenbankname"), tr("Name der neuen Datenbank:"), QLineEdit::Normal,
                                           QFileInfo(file).fileName().section(QLatin1Char('.'), 0, 0), &ok);
    const QString name = answer.trimmed();
    if (!ok || name.isEmpty() || refuseDatabaseName(name))
        return;

    const QString target = editorImportDatabasesFolder() + QLatin1Char('/') + name + QStringLiteral(".pro");
    const bool replaces = isExistingRegularFile(target);
    if (replaces) {
        PromptMessage box;
        box.title = tr("Datenbank existiert bereits");
        box.text = tr("Die Datenbank existiert bereits.");
        box.informativeText = tr("Möchten Sie diese überschreiben?");
        box.buttons = QMessageBox::Yes | QMessageBox::No;
        box.defaultButton = QMessageBox::No;
        if (Prompt::message(box).standardButton != QMessageBox::Yes)
            return;
    }
    QDir().mkpath(editorImportDatabasesFolder());

    // The import goes into a new file beside the target.
    const QString temporary = FileWriting::temporaryPathFor(target);
    const QString connection = QStringLiteral("EditorImport_") + temporary;
    bool opened = false;
    SpreadsheetImport::Outcome outcome;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(temporary);
        opened = db.open();
        if (opened) {
            QProgressDialog progress(this);
            setUpImportProgress(progress, tr("Die Excel-Datei wird importiert …"));
            outcome = SpreadsheetImport::importSheet(reader, db, importProgressStep(progress));
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    probe.close();

    if (!opened || !outcome.committed)
        ImportReplacement::discard(temporary);
    if (!opened) {
        Prompt::critical(this, tr("QiVO"),
                         tr("Datenbank konnte nicht geöffnet werden.\n\nBitte wählen Sie eine andere Datei."));
        return;
    }
    if (outcome.cancelled) {
        reportCancel();
        return;
    }
    if (outcome.refused) {
        refuse(outcome.error);
        return;
    }
    // The reason follows its sentence, never on a line of its own.
    QString reason = outcome.error.trimmed();
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    if (outcome.failedRow > 0) {
        Prompt::critical(this, tr("Fehler"),
                         tr("Die importierten Daten konnten nicht gespeichert werden.\n")
                             + tr("Zeile %1 der Excel-Datei wurde nicht gespeichert: %2.\n\n"
                                  "Es wurde nichts importiert.")
                                   .arg(outcome.failedRow)
                                   .arg(reason));
        return;
    }
    if (!outcome.committed) {
        Prompt::critical(this, tr("Fehler"),
                         reason.isEmpty()
                             ? tr("Die importierten Daten konnten nicht gespeichert werden.\n\nEs wurde nichts importiert.")
                             : tr("Die importierten Daten konnten nicht gespeichert werden: %1.\n\nEs wurde nichts "
                                  "importiert.")
                                   .arg(reason));
        return;
    }

    // The complete import replaces the target in one step; the old file is copied to its
    // backup before.
    QString reopen;  // the open database, when the import replaces it
    if (replaces && touchesOpenDatabase(target)) {
        // The open database must not go on writing while it is copied and replaced.
        reopen = currentDatabasePath;
        cleanupBeforeDatabaseSwitch();
        closeCurrentDatabase();
    }
    const ImportReplacement::Outcome replaced = ImportReplacement::replace(temporary, target);
    if (replaced.backupFailed) {
        Prompt::critical(this, tr("Fehler"),
                         tr("Die bestehende Datenbank konnte nicht gesichert werden.\nBitte ggf. geöffnete Dateien "
                            "schließen und erneut versuchen.\n\nQuelle: %1\nZiel: %2\nSystemfehler: %3")
                             .arg(target, replaced.backup, replaced.failure));
        if (!reopen.isEmpty())
            switchToDatabase(reopen);
        return;
    }
    if (!replaced.failure.isEmpty()) {
        if (!reopen.isEmpty())
            switchToDatabase(reopen);
        Prompt::critical(this, tr("Fehler"),
                         tr("Die importierten Daten konnten nicht gespeichert werden.\n") + replaced.failure);
        return;
    }
    Prompt::information(this, tr("Import erfolgreich"), tr("Die Excel-Datei wurde erfolgreich importiert."));
    refillTreesAndOpen(target);
}
