// The hand-over of ticked filing-area rows to the send editor: each row travels with its
// transfer snapshot, after an optional archive of the whole filing area, followed by the
// directive row when it is added automatically.
#include "mainwindow/Camera.h"

#include "app/Prompt.h"
#include "databases/core/EntryPictures.h"
#include "mainwindow/core/AblageTransferSnapshot.h"
#include "sending/Senden.h"
#include "mainwindow/CameraForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Moves ticked filing rows to the send widget in a fixed order: pending edits are written to the
// list, the ticked rows collected, the user asked what becomes of the filing area, the archive
// saved if wanted, and only then are rows handed over. Afterwards the filing area is either kept
// with those ticks removed or emptied, and saved in both cases. The dialog only gathers choices
// into a result; the click handler acts on them.
const char *const kTransferDialogStyle =
    "QDialog { background: #f6f8fa; color: #24292f; }"
    "QLabel { font-size: 13px; color: #0d1117; }"
    "QLineEdit { border: 1px solid #d0d7de; border-radius: 6px; padding: 6px 8px; background: #ffffff; "
    "font-size: 13px; min-height: 20px; color: #24292f; }"
    "QComboBox { border: 1px solid #d0d7de; border-radius: 6px; padding: 4px 8px; background: #ffffff; "
    "font-size: 13px; min-height: 20px; color: #24292f; }"
    "QComboBox QAbstractItemView { background: #ffffff; color: #24292f; }"
    "QRadioButton, QCheckBox { font-size: 13px; color: #0d1117; spacing: 8px; padding: 4px 0; }"
    "QRadioButton#radioAblageKeepData, QRadioButton#radioAblageClear { font-size: 15px; font-weight: 600; "
    "padding: 6px 0; }"
    "QRadioButton::indicator, QCheckBox::indicator { width: 16px; height: 16px; }"
    "QRadioButton::indicator:unchecked { border: 1.5px solid #d1d9e0; border-radius: 8px; background: #ffffff; }"
    "QRadioButton::indicator:checked { border: 1.5px solid #0969da; border-radius: 8px; background: "
    "qradialgradient(cx:0.5, cy:0.5, radius:0.45, fx:0.5, fy:0.5, stop:0 #0969da, stop:0.42 #0969da, "
    "stop:0.43 #ffffff, stop:1 #ffffff); }"
    "QCheckBox::indicator:unchecked { border: 1.5px solid #d1d9e0; border-radius: 4px; background: #ffffff; }"
    "QCheckBox::indicator:checked { image: url(:/resources/images/tick_checked.png); border: 1.5px solid #0969da; border-radius: 4px; background: #0969da; }"
    "QRadioButton::indicator:disabled, QCheckBox::indicator:disabled { border: 1.5px solid #e1e4e8; "
    "background: #f6f8fa; }";

} // namespace

// Null for a missing table, a row out of range or a row whose widgets have not been built, so
// callers must be ready for it.
QCheckBox *Camera::rowCheckBoxOf(QTableWidget *table, int row)
{
    QWidget *cell = table ? table->cellWidget(row, 0) : nullptr;
    return cell ? cell->findChild<QCheckBox *>() : nullptr;
}

// Shows a message that doesn't block the window and closes by itself after two seconds.
void Camera::showTransientInformation(const QString &title, const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok, this);
    // The box lives on the heap because this method returns while it is still on screen; closing
    // it deletes it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->setWindowModality(Qt::NonModal);
    box->show();
    // With the box as the timer's receiver, nothing is called if the user has closed it before the
    // time is up.
    QTimer::singleShot(2000, box, &QMessageBox::accept);
}

// Asks what becomes of the filing area and whether and where to archive it. Nothing is saved or
// cleared here; the caller must look at accepted before it uses the other fields.
AblageTransferDialogResult Camera::showAblageTransferToSendDialog()
{
    AblageTransferDialogResult result;
    const QList<KlientStruct> clients = clientListForDialogs();

    QDialog dialog(this);
    dialog.setWindowTitle(tr("Daten in Ablage"));
    dialog.setMinimumWidth(440);
    dialog.setStyleSheet(QString::fromLatin1(kTransferDialogStyle));
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(12);
    auto *intro = new QLabel(tr("Die Ablage-Daten werden an den Sendebereich übergeben.\n\nWas soll mit den Daten in "
                                "der Ablage passieren?"));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto *keep = new QRadioButton(tr("Daten stehen lassen"));
    keep->setObjectName(QStringLiteral("radioAblageKeepData"));
    keep->setChecked(true);
    auto *clear = new QRadioButton(tr("Ablage leeren"));
    clear->setObjectName(QStringLiteral("radioAblageClear"));
    layout->addWidget(keep);
    layout->addWidget(clear);
    layout->addSpacing(16);
    auto *save = new QCheckBox(tr("Ablage speichern?"));
    save->setChecked(true);
    layout->addWidget(save);
    auto *name = new QLineEdit(suggestedAblageArchiveBaseName());
    name->setAccessibleName(tr("Name der gespeicherten Ablage"));
    name->setMinimumWidth(380);
    layout->addWidget(name);
    auto *inClient = new QCheckBox(tr("Ablage ebenfalls in den Klienten-Ordner speichern?"));
    inClient->setChecked(true);
    layout->addWidget(inClient);
    auto *clientBox = new QComboBox;
    clientBox->setAccessibleName(tr("Klienten-Ordner"));
    for (const KlientStruct &client : clients)
        clientBox->addItem(client.nachname + QLatin1Char('_') + client.vorname, client.nummer);
    // Preselects the current client, or the first one if the current client isn't in the list.
    // With no clients at all, -1 leaves the box without a choice.
    int current = clients.isEmpty() ? -1 : 0;
    for (int i = 0; i < clients.size(); ++i) {
        if (clients.at(i).nummer == currentClient.nummer)
            current = i;
    }
    clientBox->setCurrentIndex(current);
    layout->addWidget(clientBox);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *cancel = createButton(tr("Abbrechen"), QColor(QStringLiteral("#FAFAFA")));
    QPushButton *take = createButton(tr("Übernehmen"), QColor(QStringLiteral("#D0F0C0")));
    buttons->addWidget(cancel);
    buttons->addSpacing(8);
    buttons->addWidget(take);
    layout->addLayout(buttons);

    // The name and the client option need the archive box ticked; the client box needs both ticks.
    const auto updateEnabled = [save, name, inClient, clientBox] {
        name->setEnabled(save->isChecked());
        inClient->setEnabled(save->isChecked());
        clientBox->setEnabled(save->isChecked() && inClient->isChecked());
    };
    // Called once by hand, because toggled fires on changes only and the ticks were set before the
    // connections were made.
    updateEnabled();
    connect(save, &QCheckBox::toggled, &dialog, updateEnabled);
    connect(inClient, &QCheckBox::toggled, &dialog, updateEnabled);
    connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    // Capturing by reference holds here because the dialog runs within this method, so its locals
    // outlive each click.
    connect(take, &QPushButton::clicked, &dialog, [&] {
        // A blank name is refused only when an archive is wanted. The dialog then stays open with
        // the entries kept.
        if (save->isChecked() && name->text().trimmed().isEmpty()) {
            Prompt::warning(&dialog, tr("Eingabefehler"), tr("Bitte geben Sie einen Namen für die Speicherung ein."));
            return;
        }
        result.accepted = true;
        result.keepData = keep->isChecked();
        result.saveArchive = save->isChecked();
        result.baseName = name->text().trimmed();
        result.saveInClientFolder = inClient->isChecked();
        // The box was filled in the order of clients, so its index is valid for that list too.
        const int index = clientBox->currentIndex();
        if (index >= 0 && index < clients.size())
            result.client = clients.at(index);
        else if (!clients.isEmpty())
            result.client = clients.first();
        dialog.accept();
    });
    // Covers leaving by cancel, Escape or the window's close button.
    if (dialog.exec() != QDialog::Accepted)
        result.accepted = false;
    return result;
}

// Hands the ticked rows to the send widget. Each early return comes before the first row is handed
// over, so a stopped transfer leaves neither half the rows there nor an emptied filing area.
void Camera::on_toolButton_UebernahmeInSendebereich_clicked()
{
    if (!ui)
        return;
    if (!m_sendenWidget) {
        qWarning() << "⚠️  senden ist NULL – Übernahme wird abgebrochen.";
        return;
    }
    // An editor that still has the focus has not reported its text yet; without this the old text
    // would be sent.
    flushCurrentAblageEditorsToModel();

    QTableWidget *table = ui->tableWidgetAblage;
    QList<int> indexes;
    // The indexes are collected before the dialog opens and used after it for the list and the
    // ticks, so the order of the list must not change in between.
    for (int i = 0; i < table->rowCount(); ++i) {
        if (i >= m_ablage.ablageList.size()) {
            qWarning() << "⚠️  Ungültiger Index in ablageList: " << i;
            continue;
        }
        // Rows not built yet keep their ticks beside the table.
        if (isAblageRowTicked(i))
            indexes << i;
    }
    if (indexes.isEmpty()) {
        Prompt::information(this, tr("QiVO"), tr("No checkboxes checked.\n\nPlease choose the results you want to project."));
        return;
    }

    const AblageTransferDialogResult choice = showAblageTransferToSendDialog();
    if (!choice.accepted)
        return;
    // If the archive can't be saved, the transfer ends here, before the filing area could be
    // emptied without a saved copy.
    if (choice.saveArchive
        && !saveAblageJsonArchive(m_ablage.ablageList, choice.baseName, choice.saveInClientFolder, choice.client, false,
                                  false))
        return;

    int handedOver = 0;
    for (const int i : std::as_const(indexes)) {
        // A copy, so that loading the full picture doesn't alter the entry in the filing list.
        DatenbankForm row = m_ablage.ablageList.at(i);
        ensureFullResolutionPicture(row);
        // Made after the picture is loaded, so the snapshot is taken from the same state of the
        // row that is handed over.
        const QJsonObject snapshot = createAblageTransferSnapshot(row);
        m_sendenWidget->addAblageEntryRow(QStringLiteral("destination"), row.picture, row.text, row.sendeText, QString(),
                                          snapshot);
        ++handedOver;
    }

    if (choice.keepData) {
        // Only the rows handed over lose their ticks, whether they have widgets or not.
        for (const int i : std::as_const(indexes))
            setAblageRowTicked(i, false);
        // The draft is written directly below, so the timer is stopped first.
        draftTimer->stop();
        flushCurrentAblageEditorsToModel();
        syncCurrentAblageToCurrentEntry();
        if (hasActiveClient())
            saveDraftForClient(currentClient);
        autosaveAblage();
    } else {
        // The rows go before the list is emptied, so no row is left showing an entry that no
        // longer exists.
        table->setRowCount(0);
        m_ablage.ablageList.clear();
        syncCurrentAblageToCurrentEntry();
        persistCurrentAblageDraft(true);
        // The list is empty by now, so this passes 0 and hides the badge.
        setNumberOnToolButtonAblage(int(m_ablage.ablageList.size()));
    }

    // Comes after the loop, so the directive row is added behind the rows handed over.
    if (m_settings.direktiveAutomatischEinfuegen) {
        m_sendenWidget->setDirektive(m_settings.customDirective);
        m_sendenWidget->addDirektiveRow(QStringLiteral("target"));
    }
    // The header box may still be ticked from choosing all rows, which would no longer match them.
    setHeaderCheckboxUnchecked(table, 0);
    ui->toolButton_Projektion->click();
    showTransientInformation(tr("Übernahme aus Ablage"),
                             tr("%1 Resultate wurden erfolgreich in den Sendebereich übernommen.").arg(handedOver));
}
