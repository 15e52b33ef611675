// Rows that reach the filing area: ticked results, a new empty row, ticked entries of the
// database and saved-data tables, results of the image analysis and of the global search, and
// the rows of a saved sending. Rows are appended at the end, in the order of their source.
#include "app/core/DataFilePath.h"
#include "mainwindow/Camera.h"

#include "app/Prompt.h"
#include "app/core/FileWriting.h"
#include "app/core/GlobalValues.h"
#include "databases/core/EntryPictures.h"
#include "mainwindow/CameraForm.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QJsonParseError>
#include <QLabel>
#include <QLayout>
#include <QProgressDialog>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Gathers rows for the filing area from the result table, the two content tables, lists handed
// over by other parts and saved sending files. Each path that adds rows appends to
// m_ablage.ablageList first and calls createTableWidgetAblage afterwards, so the list is the
// shared state and has to be complete before the table is built. Both transfer buttons meet in
// transferValuesFromSourceToAblage, which copies just the named values. The three slots for a
// sending meet in appendSendungToAblage, which adds nothing unless the whole file could be read
// and parsed.
const char *const kTransferValueNames[] = {"Bild",         "SendeText",     "Beschreibung", "Intensitaet",
                                           "Ebenen",       "DatenbankName", "Potenz",       "FokusText"};

// The check box that is the first item of the layout of a content table's column-0 cell.
QCheckBox *layoutCheckBox(QTableWidget *table, int row)
{
    // A cell without widget, layout or items gives nullptr, and so does a first item that is no
    // QCheckBox, because qobject_cast returns null for it. The caller treats such a row as not
    // ticked.
    QWidget *cell = table->cellWidget(row, 0);
    if (!cell || !cell->layout() || cell->layout()->count() == 0)
        return nullptr;
    return qobject_cast<QCheckBox *>(cell->layout()->itemAt(0)->widget());
}

QString sourceCellText(const QTableWidget *table, int row, int column)
{
    // QTableWidget returns null for a cell that was never filled. It counts as empty text here, so
    // callers need to test only for an empty string.
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text().trimmed() : QString();
}

void clearPrintFlagsWithoutLevels(DatenbankForm &form)
{
    // The charts and the legend need both the percentages and the levels. One list without the
    // other is not enough: a row with percentages but an empty level list loses all four print
    // flags.
    if (!form.ebenenProzente.isEmpty() && !form.ebenenSystem.ebenen.isEmpty())
        return;
    form.isKreisDiagrammForPrint = false;
    form.isBalkenDiagrammForPrint = false;
    form.isEbenenForPrint = false;
    form.isLegendeForPrint = false;
}

} // namespace

void Camera::on_toolButton_takeoverToClipboard_clicked()
{
    QTableWidget *table = ui->tableWidgetResult;
    // Result i belongs to table row i, so the loop stops at the shorter of the two. With 12 rows
    // and 10 results, rows 10 and 11 are never looked at.
    const QList<DatenbankForm> &results = GlobalValues::currentResultList();
    int taken = 0;
    for (int i = 0; i < table->rowCount() && i < results.size(); ++i) {
        QCheckBox *box = rowCheckBoxOf(table, i);
        if (!box || !box->isChecked())
            continue;
        m_ablage.ablageList.append(results.at(i));
        // The tick is removed as soon as the row is taken, so a second click does not append the
        // same result again.
        box->setChecked(false);
        ++taken;
    }
    // Nothing has been changed at this point, so the early return leaves the area, its dirty state
    // and the draft alone.
    if (taken == 0) {
        Prompt::information(this, tr("QiVO"), tr("No checkboxes checked.\n\nPlease choose the results for further use."));
        return;
    }
    setHeaderCheckboxUnchecked(table, 0);
    createTableWidgetAblage();
    syncCurrentAblageToCurrentEntry();
    changeStatusTableAblageToDirty(true);
    // The draft is stored only with an active client. Without one the rows are still in the list
    // and the area is still marked as changed.
    if (hasActiveClient())
        persistCurrentAblageDraft(false);
    ui->toolButton_Ablage->click();
    showTransientInformation(tr("Übernahme in Ablage"),
                             tr("%1 Resultate wurden erfolgreich in die Ablage übernommen.").arg(taken));
}

void Camera::on_toolButton_addRowTpClipboard_clicked()
{
    DatenbankForm form;
    form.text = QStringLiteral("Neuer Eintrag");
    form.intensity = 100;
    // A new row has no levels yet, so the four print flags are switched off by hand, with the same
    // outcome as clearPrintFlagsWithoutLevels.
    form.isKreisDiagrammForPrint = false;
    form.isBalkenDiagrammForPrint = false;
    form.isEbenenForPrint = false;
    form.isLegendeForPrint = false;
    m_ablage.ablageList.append(form);
    createTableWidgetAblage();
    syncCurrentAblageToCurrentEntry();
    changeStatusTableAblageToDirty(true);
    scheduleDraftAutosave();
}

void Camera::on_pushButton_transferValuesFromDatabaseToAblage_clicked()
{
    QStringList all;
    // The names serve as keys: transferValuesFromSourceToAblage looks for exactly these spellings.
    // A name changed in the array but not there would silently stop that value from being copied.
    for (const char *name : kTransferValueNames)
        all << QString::fromLatin1(name);
    // All names are passed and full intensity is switched on, so rows from a database arrive with
    // intensity 100 whatever their source holds.
    transferValuesFromSourceToAblage(ui->tableWidget_ablageWertVonDatenbankInhalt, valuesFromDatabaseList, true, all);
    ui->checkBox_massenwahlDataFromDatabase->setChecked(false);
}

void Camera::on_pushButton_transferValuesFromSavedDataAblage_clicked()
{
    const QStringList chosen = showTransferValueSelectionDialog();
    // An empty list means the dialog was cancelled or closed with every box unticked. Both end the
    // transfer before any row is looked at.
    if (chosen.isEmpty())
        return;
    // Here full intensity is off: a saved row keeps its own intensity if "Intensitaet" was chosen.
    transferValuesFromSourceToAblage(ui->tableWidget_loadSavedData, savedDataList, false, chosen);
    ui->checkBox_massenwahlDataFromStorage->setChecked(false);
}

QStringList Camera::showTransferValueSelectionDialog()
{
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Wähle Werte für Transfer"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(tr("Wähle die Werte aus, die übernommen werden sollen.\nEinige Werte wie Ebenen und "
                                    "Intensitäten machen keinen Sinn, \nwenn diese von einem anderen Klienten stammen.")));
    // The layout belongs to the dialog, which takes ownership of the widgets added to it. These
    // pointers are therefore valid only while the dialog on the stack exists, and the texts must
    // be read before the method returns.
    QList<QCheckBox *> boxes;
    for (const char *name : kTransferValueNames) {
        // The label is also the key that is returned through box->text(), so a translated label
        // would no longer match the names the transfer looks for.
        auto *box = new QCheckBox(QString::fromLatin1(name));
        box->setChecked(true);
        layout->addWidget(box);
        boxes << box;
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QStringList chosen;
    if (dialog.exec() == QDialog::Accepted) {
        for (const QCheckBox *box : std::as_const(boxes)) {
            if (box->isChecked())
                chosen << box->text();
        }
        // The order carries no meaning for the transfer, which only asks whether a name is
        // contained.
        chosen.sort();
    }
    return chosen;
}

// Appends a new form for each ticked row of the source table. The form starts with default values
// and receives only what erlaubteWerte names, apart from the name, the row id and the database
// path, which are taken in any case. isFullIntensityMode sets the intensity to 100 instead of
// copying it.
void Camera::transferValuesFromSourceToAblage(QTableWidget *sourceTable, QList<DatenbankForm> &sourceData,
                                              bool isFullIntensityMode, QStringList erlaubteWerte)
{
    if (!sourceTable) {
        Prompt::warning(this, tr("Internal error"), tr("Source table is not available."));
        return;
    }
    const int rowCount = sourceTable->rowCount();
    if (rowCount == 0) {
        Prompt::information(this, tr("Nothing to transfer"),
                            tr("The table is empty.\n\nPlease choose a database and check the checkboxes."));
        return;
    }
    // The rows need a filing area to go to; this is checked before any row is taken.
    if (ui->comboBox_Ablagen->currentText().isEmpty()) {
        Prompt::warning(this, tr("No storage selected"),
                        tr("No storage name selected.\n\nPlease select a storage in the combo box."));
        return;
    }
    const bool takePicture = erlaubteWerte.contains(QStringLiteral("Bild"));
    const bool takeSendeText = erlaubteWerte.contains(QStringLiteral("SendeText"));
    const bool takeBeschreibung = erlaubteWerte.contains(QStringLiteral("Beschreibung"));
    const bool takeIntensity = erlaubteWerte.contains(QStringLiteral("Intensitaet"));
    const bool takeLevels = erlaubteWerte.contains(QStringLiteral("Ebenen"));
    const bool takeDatabaseName = erlaubteWerte.contains(QStringLiteral("DatenbankName"));
    const bool takePotency = erlaubteWerte.contains(QStringLiteral("Potenz"));
    const bool takeFocus = erlaubteWerte.contains(QStringLiteral("FokusText"));

    QProgressDialog progress(tr("Transferring data..."), tr("Abort transfer"), 0, rowCount, this);
    progress.setWindowModality(Qt::WindowModal);
    // With a minimum duration of 0 the box appears at once instead of after Qt's usual delay.
    progress.setMinimumDuration(0);
    progress.setValue(0);
    progress.show();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    int appended = 0;
    int withoutName = 0;
    for (int i = 0; i < rowCount; ++i) {
        // The progress is moved on the first row, on each 50th and on the last: for 120 rows at 0,
        // 50, 100 and 119. For a modal dialog setValue also processes events, so a click on the
        // abort button is noticed at these rows.
        if (i == 0 || i % 50 == 0 || i == rowCount - 1) {
            progress.setValue(i);
            // An abort ends the loop but takes nothing back. Rows appended before it stay in the
            // area and go through the same closing steps below.
            if (progress.wasCanceled())
                break;
        }
        QCheckBox *box = layoutCheckBox(sourceTable, i);
        if (!box || !box->isChecked())
            continue;

        // Column 4 can hold the index of the entry in sourceData, which finds the right entry even
        // if table and list differ in order. If row 2 shows "7", sourceData[7] is used as long as
        // the list has at least 8 entries. If the cell is empty, not a number or out of range, the
        // row falls back to sourceData[2]. With no entry there either, source stays null and the
        // row is built from the table alone.
        const DatenbankForm *source = nullptr;
        if (!sourceData.isEmpty() && sourceTable->columnCount() > 4) {
            bool ok = false;
            const int index = sourceCellText(sourceTable, i, 4).toInt(&ok);
            if (ok && index >= 0 && index < sourceData.size())
                source = &sourceData.at(index);
        }
        if (!source && i < sourceData.size())
            source = &sourceData.at(i);

        // The name is looked for in the entry first, then in column 1, then in the remaining
        // columns from left to right. Column 4 is left out, as its index would otherwise end up as
        // a name.
        QString name = source ? source->text.trimmed() : QString();
        if (name.isEmpty() && sourceTable->columnCount() > 1)
            name = sourceCellText(sourceTable, i, 1);
        for (int column = 1; name.isEmpty() && column < sourceTable->columnCount(); ++column) {
            if (column != 4)
                name = sourceCellText(sourceTable, i, column);
        }
        // A row without any name is skipped and counted, so one bad row does not stop the others.
        if (name.isEmpty()) {
            ++withoutName;
            continue;
        }

        DatenbankForm form;
        form.text = name;
        if (source) {
            // Row id and path are copied whatever was chosen, and before the picture, because
            // hasSourceRow and loadProEntryPicture work with these two fields of the new form.
            form.sourceRowId = source->sourceRowId;
            form.datenbankPfad = source->datenbankPfad;
            if (takePicture) {
                form.picture = source->picture;
                // The picture is read from the database only if the entry in memory has none,
                // which spares a read for rows already loaded.
                if (form.picture.isNull() && hasSourceRow(form))
                    form.picture = loadProEntryPicture(form.datenbankPfad, form.sourceRowId, QSize(48, 48));
            }
            if (takeSendeText)
                form.sendeText = source->sendeText;
            if (takeBeschreibung)
                form.beschreibung = source->beschreibung;
            if (takeDatabaseName)
                form.datenbankName = source->datenbankName;
            if (takePotency)
                form.potenz = source->potenz;
            // In full intensity mode the value is 100 whether or not the name was chosen.
            // Otherwise an entry with 35 gives 35 if "Intensitaet" was chosen, and the default of
            // the form if it was not.
            if (takeIntensity)
                form.intensity = isFullIntensityMode ? 100 : source->intensity;
            else if (isFullIntensityMode)
                form.intensity = 100;
            if (takeLevels) {
                form.ebenenProzente = source->ebenenProzente;
                // Only the list of levels is copied. The other fields of ebenenSystem, if it has
                // any, keep the defaults of the new form.
                form.ebenenSystem.ebenen = source->ebenenSystem.ebenen;
            }
            if (takeFocus)
                form.fokus = source->fokus.trimmed();
        } else if (takeIntensity) {
            form.intensity = 100;
        }
        // This has to follow the copying of the levels, since it decides by them. A row taken over
        // without "Ebenen" is checked against the lists of a fresh form.
        clearPrintFlagsWithoutLevels(form);
        m_ablage.ablageList.append(form);
        ++appended;
    }
    progress.setValue(rowCount);

    // Reached with no row ticked, with ticked rows that had no name, or after an abort before the
    // first ticked row. The list is unchanged, so table, dirty state and draft are left alone.
    if (appended == 0) {
        PromptMessage box;
        box.icon = QMessageBox::Information;
        box.title = tr("Nothing to transfer");
        box.text = tr("Nothing to transfer.\n\nPlease choose a database and check the checkboxes.");
        Prompt::message(box);
        return;
    }
    createTableWidgetAblageHeader();
    setHeaderCheckboxUnchecked(sourceTable, 0);
    createTableWidgetAblage();
    ui->tabWidgetAblage->setCurrentIndex(0);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    syncCurrentAblageToCurrentEntry();
    changeStatusTableAblageToDirty(true);
    scheduleDraftAutosave();
    if (withoutName > 0)
        qWarning() << "transferValuesFromSourceToAblage:" << "rowsWithoutDatenbankEintrag =" << withoutName;
}

// Takes rows only while a client is active, otherwise it explains why and drops the list. The rows
// are appended and the draft is stored before the table is built and the area is brought up.
void Camera::onRequestAppendDatenbankFormsToAblage(QList<DatenbankForm> list)
{
    if (list.isEmpty())
        return;
    if (!hasActiveClient()) {
        PromptMessage box;
        box.icon = QMessageBox::Information;
        box.title = tr("Ablage");
        box.text = tr("Es ist kein Klient gewählt.");
        box.informativeText = tr("Bitte wählen Sie einen Klienten aus. Dadurch wird eine Ablage geschaffen und Sie "
                                 "können diese Daten dann dorthin übernehmen.");
        Prompt::message(box);
        return;
    }
    m_ablage.ablageList.append(list);
    syncCurrentAblageToCurrentEntry();
    changeStatusTableAblageToDirty(true);
    persistCurrentAblageDraft(true);
    createTableWidgetAblage();
    ui->toolButton_Ablage->click();
    showTransientInformation(tr("Übernahme in Ablage"),
                             tr("%1 Resultate wurden erfolgreich in die Ablage übernommen.").arg(list.size()));
}

// Does the storing and redrawing without asking for a client, switching the view or showing a
// message. A caller that needs one of these has to do it itself.
void Camera::appendToCurrentAblage(const QList<DatenbankForm> &list)
{
    // An empty area shares the rows instead of copying them one by one.
    if (m_ablage.ablageList.isEmpty())
        m_ablage.ablageList = list;
    else
        m_ablage.ablageList.append(list);
    syncCurrentAblageToCurrentEntry();
    changeStatusTableAblageToDirty(true);
    persistCurrentAblageDraft(true);
    createTableWidgetAblage();
}

// Reads the file, checks it and picks the reader: with restoreOriginalData the rows come from the
// reader that knows the filing area snapshots, otherwise from the plain destination reader. Every
// failure is only logged, and the list is touched after all checks have passed.
void Camera::appendSendungToAblage(QString path, bool restoreOriginalData)
{
    if (!ui || path.isEmpty())
        return;
    DataFilePath::ReadFailure failure;
    const QByteArray bytes = DataFilePath::readWhole(path, DataFilePath::kRecordSizeLimit, &failure);
    if (failure != DataFilePath::ReadFailure::None) {
        qWarning() << "Couldn't open save file. Sendung an Ablage" << path;
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // Valid JSON can still be the wrong shape: a file that holds just an array parses without
    // error but is no object. The log then says so instead of giving a parse error.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qWarning() << "Ungültige Sendungsdatei für Ablage-Übernahme:" << path
                   << (error.error != QJsonParseError::NoError ? FileWriting::jsonErrorText(error, bytes) : QStringLiteral("kein JSON-Objekt"));
        return;
    }
    const QList<DatenbankForm> rows = restoreOriginalData ? jsonToQListDestinationWithAblageSnapshots(document.object())
                                                          : jsonToQList_destination(document.object());
    if (rows.isEmpty()) {
        qWarning() << "Keine Destination-Daten in Sendungsdatei:" << path;
        return;
    }
    m_ablage.ablageList.append(rows);
    persistCurrentAblageDraft(false);
    autosaveAblage();
    createTableWidgetAblage();
    ui->toolButton_Ablage->click();
    ui->tabWidgetAblage->setCurrentIndex(0);
}

void Camera::slotAppendSendungAnAblage(QString path)
{
    qDebug() << "Ausgewählte Sendung in neue Ablage:" << path;
    // The new area is created first, because appendSendungToAblage writes into whichever area is
    // current. It is named after the file without its last suffix: "a.b.json" gives "a.b".
    createNewClipboardWithName(QFileInfo(path).completeBaseName());
    appendSendungToAblage(path, true);
}

void Camera::slotAppendSendungAnAktuelleAblage(QString path)
{
    qDebug() << "Ausgewählte Originaldaten der Sendung an aktuelle Ablage:" << path;
    appendSendungToAblage(path, true);
}

void Camera::slotAppendSendungsinhaltAnAktuelleAblage(QString path)
{
    qDebug() << "Ausgewählter Sendungsinhalt an aktuelle Ablage:" << path;
    // Passing false is the one difference from the slot above: the contents as sent are taken, not
    // the original data.
    appendSendungToAblage(path, false);
}

// Stores the current state at once instead of waiting for the timer. The order matters: the timer
// is stopped so that no delayed save follows, open editors are written to the model, and only then
// is the model synced and saved. Synced earlier, the last edits would be missing.
void Camera::saveAfterPotency()
{
    draftTimer->stop();
    flushCurrentAblageEditorsToModel();
    syncCurrentAblageToCurrentEntry();
    if (hasActiveClient())
        saveDraftForClient(currentClient);
    // This runs with or without a client, unlike the draft above, which needs one to belong to.
    autosaveAblage();
}
