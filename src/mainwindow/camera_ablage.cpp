// The filing area's state: the current list and its named and per-client copies, the unsaved
// flags, the epilogue of every edit, the row operations, clearing and archiving from the more
// menu, and the client-change dialog.
#include "mainwindow/Camera.h"

#include "app/Prompt.h"
#include "app/core/GlobalValues.h"
#include "clients/core/ClientClipboardFiles.h"
#include "databases/core/EntryPictures.h"
#include "mainwindow/CustomTextEdit.h"
#include "mainwindow/CameraForm.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The draft key exists only while a client is active; otherwise m_ablage is handed an empty key.
QString activeDraftKeyOf(const Camera *camera)
{
    return camera->hasActiveClient() ? Camera::draftClientStorageKey(camera->currentKlient()) : QString();
}

QStringList itemTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

// The leading :: reaches the free function of the same name, which this member would otherwise
// hide.
QString Camera::draftClientStorageKey(const KlientStruct &klient)
{
    return ::draftClientStorageKey(klient.nummer, klient.nachname, klient.vorname);
}

QString Camera::draftAblageDisplayName(const KlientStruct &klient)
{
    QString name = (klient.nachname + QStringLiteral(", ") + klient.vorname).trimmed();
    // With both names empty, the joined text trims down to a lone comma, which counts as no name
    // and leads to the general title.
    if (name == QLatin1String(","))
        name.clear();
    return name.isEmpty() ? tr("Aktuelle Ablage") : name;
}

QString Camera::currentAblageName() const
{
    return ui ? ui->comboBox_Ablagen->currentText() : QString();
}

// Hands m_ablage the name shown in the combo box and the client's draft key. Code that replaces or
// empties the current list calls this afterwards, and the combo box must already show the right
// name by then.
void Camera::syncCurrentAblageToCurrentEntry()
{
    m_ablage.syncCurrent(currentAblageName(), activeDraftKeyOf(this));
}

void Camera::changeStatusTableAblageToDirty(bool dirty)
{
    m_ablage.setDirty(currentAblageName(), activeDraftKeyOf(this), dirty);
}

bool Camera::isCurrentAblageDirty()
{
    return m_ablage.isDirty(currentAblageName());
}

bool Camera::checkForUnsavedChanges()
{
    return m_ablage.hasUnsavedChanges();
}

// The common end of an edit: the list is synced first, then flagged as unsaved, and only then is
// the draft written, so that the draft is made from the synced state. Without an active client it
// stops after the flag. includeRecoverySnapshot counts only together with persistNow; the
// scheduled autosave does not receive it.
void Camera::markCurrentAblageModified(bool persistNow, bool includeRecoverySnapshot)
{
    syncCurrentAblageToCurrentEntry();
    changeStatusTableAblageToDirty(true);
    if (!hasActiveClient())
        return;
    if (persistNow)
        persistCurrentAblageDraft(includeRecoverySnapshot);
    else
        scheduleDraftAutosave();
}

// Reads what stands in the table's cells back into the list, field by field. Table row r belongs
// to list entry r, so rows must not be reordered in one without the other.
void Camera::flushCurrentAblageEditorsToModel()
{
    if (!ui || flushingAblageEditors || !ui->tableWidgetAblage)
        return;
    // Keeps a nested call from running the same loop again while this one is still at work. No
    // return may be added between here and the reset at the end, or later flushes would do
    // nothing.
    flushingAblageEditors = true;
    QTableWidget *table = ui->tableWidgetAblage;
    QList<DatenbankForm> &list = m_ablage.ablageList;
    bool changed = false;
    const auto take = [&changed](QString &field, const QString &value) {
        if (field != value) {
            field = value;
            changed = true;
        }
    };
    // Table and list can differ in length, so only the rows that both have are read.
    const int n = qMin(table->rowCount(), int(list.size()));
    for (int r = 0; r < n; ++r) {
        DatenbankForm &form = list[r];
        if (QWidget *cell = table->cellWidget(r, 5)) {
            if (auto *edit = cell->findChild<CustomTextEdit *>())
                take(form.text, edit->toPlainText());
        }
        if (const QTableWidgetItem *item = table->item(r, 7)) {
            // Text that is not a whole number leaves the stored intensity as it was: " 80 " is
            // trimmed and gives 80, while "80%" fails to convert and is ignored.
            bool ok = false;
            const int intensity = item->text().trimmed().toInt(&ok);
            if (ok && intensity != form.intensity) {
                form.intensity = intensity;
                changed = true;
            }
        }
        // Pairs each plain text column with the member it fills, so another column of this kind
        // needs just one more pair here.
        const std::pair<int, QString DatenbankForm::*> texts[] = {{11, &DatenbankForm::datenbankName},
                                                                  {12, &DatenbankForm::beschreibung},
                                                                  {13, &DatenbankForm::sendeText},
                                                                  {14, &DatenbankForm::fokus}};
        for (const auto &[column, field] : texts) {
            if (const QTableWidgetItem *item = table->item(r, column))
                take(form.*field, item->text());
        }
    }
    // Only a real difference sets the unsaved flag, so flushing an untouched table does not mark
    // it. The sync below runs in either case.
    if (n > 0 && changed)
        changeStatusTableAblageToDirty(true);
    syncCurrentAblageToCurrentEntry();
    flushingAblageEditors = false;
}

void Camera::setSingleAblageEntry(const QString &name)
{
    {
        // Clearing and refilling the box would otherwise be signalled as a change of filing area.
        // The blocker ends with this scope, before the header's title is updated.
        const QSignalBlocker blocker(ui->comboBox_Ablagen);
        ui->comboBox_Ablagen->clear();
        if (!name.isEmpty()) {
            ui->comboBox_Ablagen->addItem(name);
            ui->comboBox_Ablagen->setCurrentIndex(0);
        }
    }
    updateAblageHeaderTitle();
}

// Replaces the current filing area by an empty one. A blank request falls back to the client's
// display name, or to a general word when no client is active.
void Camera::createNewClipboardWithName(const QString &requested)
{
    QString name = requested.trimmed();
    if (name.isEmpty())
        name = hasActiveClient() ? draftAblageDisplayName(currentClient) : tr("Ablage");
    // The names in use are read from the combo box, so this has to happen before
    // setSingleAblageEntry() empties it.
    name = AblageState::uniqueName(name, itemTexts(ui->comboBox_Ablagen));

    // The rows of the area that is replaced stay recoverable: the client's draft is emptied
    // below, so they are kept as an automatic save first.
    if (!m_ablage.ablageList.isEmpty())
        autosaveAblage();

    m_ablage.ablageList.clear();
    // The box must show the new name before the sync below, which looks up the current name there.
    setSingleAblageEntry(name);
    m_ablage.ablageListsByName.insert(name, m_ablage.ablageList);
    m_ablage.ablageDirtyByName.insert(name, false);
    syncCurrentAblageToCurrentEntry();
    createTableWidgetAblage();
    setNumberOnToolButtonAblage(int(m_ablage.ablageList.size()));
    // The emptied draft is written without a recovery snapshot.
    persistCurrentAblageDraft(false);
    autosaveAblage();
}

void Camera::createNewClipboardWithNameAtStartup(const QString &name)
{
    createNewClipboardWithName(name);
}

// Makes the named list the current one and rebuilds the table from it. The list is taken as a
// copy, so later edits to it do not reach the map by themselves. A name the map does not know
// leaves list and table as they are and only refreshes the number on the button.
void Camera::comboBoxAblagenChanged(const QString &text)
{
    qDebug() << "comboBoxAblagenChanged" << text;
    if (m_ablage.ablageListsByName.contains(text)) {
        m_ablage.ablageList = m_ablage.ablageListsByName.value(text);
        ui->tableWidgetAblage->setRowCount(0);
        // The print selection is dropped with the change of area, and its table is rebuilt empty
        // below.
        druckList.clear();
        endSendingPrint();
        createTableWidgetAblage();
        createTableWidgetSelectionPrintTable();
    }
    setNumberOnToolButtonAblage(int(m_ablage.ablageList.size()));
}

// List, tick marks and table are addressed by the same row number, so the row leaves all three.
// The first two have their own bounds checks because they may be shorter than the table.
void Camera::removeRowFromTableWidgetAblage(int row)
{
    QTableWidget *table = ui->tableWidgetAblage;
    if (row < 0 || row >= table->rowCount())
        return;
    if (row < m_ablage.ablageList.size())
        m_ablage.ablageList.removeAt(row);
    if (row < ablageRowTicked.size())
        ablageRowTicked.removeAt(row);
    table->removeRow(row);
    setNumberOnToolButtonAblage(int(m_ablage.ablageList.size()));
    // Rows below the removed one move up: after row 2 of five is removed, the former rows 3 and 4
    // are 2 and 3, and what their widgets hold about their row has to follow.
    updateWidgetIndexes();
    markCurrentAblageModified();
}

void Camera::onDeleteRowButtonClicked(QPushButton *button)
{
    QTableWidget *table = ui->tableWidgetAblage;
    QWidget *cell = button ? button->parentWidget() : nullptr;
    // The row is found by comparing the button's parent with the cell widgets of column 17, which
    // stays right however many rows were removed before. The search ends at the first match, since
    // the removal shifts the rows it is walking through.
    for (int r = 0; cell && r < table->rowCount(); ++r) {
        if (table->cellWidget(r, 17) == cell) {
            removeRowFromTableWidgetAblage(r);
            break;
        }
    }
    persistCurrentAblageDraft(true);
}

void Camera::onClearClipboardTriggered()
{
    PromptMessage box;
    box.parent = this;
    box.icon = QMessageBox::Warning;
    box.title = tr("QiVO");
    box.text = tr("Delete this clipboard?") + QStringLiteral("\n\n") + tr("Really delete?") + QLatin1Char('\n');
    box.buttons = QMessageBox::Ok | QMessageBox::Cancel;
    // Cancel is the default, so pressing Enter at once deletes nothing.
    box.defaultButton = QMessageBox::Cancel;
    if (Prompt::message(box).standardButton == QMessageBox::Ok) {
        ui->tableWidgetAblage->setRowCount(0);
        m_ablage.ablageList.clear();
        // The sync comes after the list is emptied and before the draft is written, so that the
        // draft does not bring the old rows back.
        syncCurrentAblageToCurrentEntry();
        persistCurrentAblageDraft(true);
    }
    setNumberOnToolButtonAblage(int(m_ablage.ablageList.size()));
}

void Camera::handle_toolButton_clearClipboard_clicked()
{
    onClearClipboardTriggered();
}

void Camera::onArchiveAblageTriggered()
{
    // The table's row count decides whether there is anything to archive; the list itself goes to
    // the dialog.
    if (ui->tableWidgetAblage->rowCount() > 0) {
        saveAblageJSON(m_ablage.ablageList);
        createTreeWidgetSavedData();
        return;
    }
    showPlainMessage(tr("Nothing to save!\n\nPlease fill the clipboard with content."));
}

void Camera::handle_toolButton_saveAblage_clicked()
{
    onArchiveAblageTriggered();
}

// Discards the lists, their unsaved flags and the names in the box without saving anything.
// Whoever wants to keep the rows has to save them before this call.
void Camera::closeAllClipboards()
{
    ui->tableWidgetAblage->setRowCount(0);
    m_ablage.ablageList.clear();
    m_ablage.ablageListsByName.clear();
    m_ablage.ablageDirtyByName.clear();
    ui->comboBox_Ablagen->clear();
}

// The result table, the global result list, the results kept by entry and the combo box are
// emptied together, so that none of them points to results the others no longer have.
void Camera::closeAllAnalysis()
{
    ui->tableWidgetResult->setRowCount(0);
    GlobalValues::currentResultList().clear();
    analysisResultsByEntry.clear();
    ui->comboBox_AnalysenAuswertungen->clear();
}

void Camera::handle_toolButton_addAblage_clicked()
{
    Prompt::information(this, tr("Eine Ablage pro Klient"),
                        tr("Pro aktuellem Klienten gibt es genau eine aktive Ablage.\n\nFruehere Ablagen koennen unter "
                           "'Daten aus Speicherung' wieder geladen werden."));
}

void Camera::handle_toolButton_renameAblage_clicked()
{
    Prompt::information(this, tr("Ablage folgt dem Klienten"),
                        tr("Die aktive Ablage wird automatisch ueber den aktuellen Klienten benannt."));
}

void Camera::wechselKlientDialog()
{
    const QString proposal = AblageState::proposedClientChangeName(itemTexts(ui->comboBox_Ablagen),
                                                                   currentClient.nachname, currentClient.vorname);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Klient wechseln"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);
    layout->addWidget(new QLabel(QStringLiteral("Der Klient wird gewechselt.\n\nStandartmäßig werden alle offenen "
                                                "Analysen und Ablagen geschlossen.\n\nWie soll verfahren werden?\n")));
    // The order of these texts is the order acceptNewAblageDialog() tests by index, so both have
    // to be changed together.
    QList<QRadioButton *> choices;
    for (const char *text : {"Alle offenen Ablagen und Analysen speichern und schließen", "Nur Analysen schließen",
                             "Nur Ablagen schließen", "Ablagen und Analysen geöffnet lassen"}) {
        auto *choice = new QRadioButton(QString::fromUtf8(text));
        layout->addWidget(choice);
        choices << choice;
    }
    // One choice is checked from the start, and radio buttons of one parent exclude each other, so
    // a choice is present when OK is pressed.
    choices.first()->setChecked(true);
    layout->addWidget(new QLabel(QStringLiteral("\n\nDie neue Ablage für den Klienten:\n")));
    auto *name = new QLineEdit(proposal);
    layout->addWidget(name);
    layout->addWidget(new QLabel(QStringLiteral("\n")));
    auto *ok = new QPushButton(QStringLiteral("OK"));
    // Otherwise Enter in the name field would press OK.
    ok->setAutoDefault(false);
    layout->addWidget(ok);
    // Capturing the local dialog by reference holds because exec() does not return before the
    // dialog is closed, and the button is destroyed with the dialog.
    connect(ok, &QPushButton::clicked, this, [this, &dialog, choices, name] { acceptNewAblageDialog(&dialog, choices, name); });
    dialog.exec();
}

void Camera::acceptNewAblageDialog(QDialog *dialog, const QList<QRadioButton *> &choices, QLineEdit *nameEdit)
{
    const QString name = nameEdit->text();
    // The fourth choice leaves everything open and therefore has no branch here.
    if (choices.at(0)->isChecked()) {
        saveAblageJSON(m_ablage.ablageList);
        closeAllClipboards();
        closeAllAnalysis();
    } else if (choices.at(1)->isChecked()) {
        closeAllAnalysis();
    } else if (choices.at(2)->isChecked()) {
        closeAllClipboards();
    }
    if (name.isEmpty()) {
        Prompt::warning(dialog, QStringLiteral("Eingabefehler"),
                        QStringLiteral("Bitte geben Sie einen Namen für die neue Ablage ein."));
        return;
    }
    ui->comboBox_Ablagen->addItem(name);
    // A list already kept under this name stays; only a new name gets an empty one.
    if (!m_ablage.ablageListsByName.contains(name))
        m_ablage.ablageListsByName.insert(name, {});
    // addItem() appends, so the last index is the new entry.
    ui->comboBox_Ablagen->setCurrentIndex(ui->comboBox_Ablagen->count() - 1);
    dialog->accept();
}

void Camera::on_toolButton_Ablage_clicked()
{
    // The sidebar's button group changes the page.
}

// Appends the ticked rows to the print selection. Entries already in druckList stay, so several
// transfers add up.
void Camera::on_toolButton_UebernahmeInDruck_clicked()
{
    QTableWidget *table = ui->tableWidgetAblage;
    int taken = 0;
    for (int r = 0; r < table->rowCount() && r < m_ablage.ablageList.size(); ++r) {
        if (!isAblageRowTicked(r))
            continue;
        // A copy is taken, so the full picture is loaded into the print entry and the row in the
        // filing area is left as it is.
        DatenbankForm entry = m_ablage.ablageList.at(r);
        ensureFullResolutionPicture(entry);
        druckList.append(entry);
        setAblageRowTicked(r, false);
        ++taken;
    }
    if (taken == 0) {
        Prompt::information(this, tr("QiVO"), tr("No checkboxes checked.\n\nPlease choose the results you want to print."));
        return;
    }
    endSendingPrint();
    createTableWidgetSelectionPrintTable();
    createPrintPreview();
    setHeaderCheckboxUnchecked(table, 0);
    // The page is changed through the sidebar button, so that the button's state follows; the tab
    // within that page is chosen next.
    ui->toolButton_Werkzeuge->click();
    ui->tabWidget_Werkzeuge->setCurrentWidget(ui->tab_10_druck);
    showTransientInformation(tr("Übernahme in Druck"),
                             tr("%1 Resultate wurden erfolgreich in den Druckbereich übernommen.").arg(taken));
}
