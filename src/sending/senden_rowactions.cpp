// The actions of a send-list row: the preview dialog, the filing options, stopping a sending,
// aborting one whose field is being installed, deleting it from the send list and the client
// area, and the reader and writer of whole sending files they use. A row is always found by
// its widgets or its file path: two sendings may carry the same name.
#include "sending/Senden.h"

#include "app/Prompt.h"
#include "app/core/FileWriting.h"
#include "app/core/AppPaths.h"
#include "app/core/FolderWalk.h"
#include "sending/PreviewRowHeights.h"
#include "sending/SendungsTabellenObjekt.h"
#include "sending/core/SendungFiles.h"
#include "sending/core/SendungJson.h"
#include "ui_Senden.h"

#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Brings paths into one form so they can be compared as text: "lists/../a.json" and "a.json" give
// the same result. An empty path stays empty, which findRowInSendeTabelleByPath takes as nothing
// to look for.
QString cleanSendungPath(const QString &path)
{
    return path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

// --- Preview ------------------------------------------------------------------------------------

void Senden::createPreviewDialog()
{
    // The dialog is built once and kept. Later calls leave it as it is, and updatePreviewFromFile
    // puts the next sending into the same two tables.
    if (previewDialog)
        return;
    previewDialog = new QDialog(this);
    previewDialog->setWindowTitle(tr("Broadcast preview"));
    // Not modal, so the send list can still be used while the preview is open.
    previewDialog->setModal(false);
    previewDialog->resize(1000, 620);
    auto *layout = new QVBoxLayout(previewDialog);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->setSpacing(12);
    auto *columns = new QHBoxLayout;
    columns->setSpacing(18);
    layout->addLayout(columns);
    // Builds one titled table, adds it to the right of the columns already there and returns it.
    // The order of the two calls below therefore decides which table stands on the left.
    const auto column = [this, columns](const QString &title) {
        auto *part = new QVBoxLayout;
        auto *label = new QLabel(title, previewDialog);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("font-weight: bold;"));
        auto *table = new QTableWidget(previewDialog);
        table->setAccessibleName(tr("Inhalt der Sendung"));
        setupPreviewMonitorTable(table);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The text column follows the dialog's width; its rows follow the text.
        new PreviewRowHeights(table, 2, 70);
        part->addWidget(label);
        part->addWidget(table);
        columns->addLayout(part);
        return table;
    };
    previewDestinationTable = column(tr("Destination"));
    previewTargetTable = column(tr("Target"));
}

// Needs the dialog and both tables from createPreviewDialog. The file is read anew on each call,
// so the preview shows what is stored at that moment and not what a row of the list may hold.
void Senden::updatePreviewFromFile(const QString &path)
{
    if (!previewDialog || !previewDestinationTable || !previewTargetTable)
        return;
    bool opened = false;
    const QJsonObject document = SendungJson::readDocument(path, &opened);
    if (!opened) {
        qDebug() << "Couldn't open send preview file." << path;
        return;
    }
    if (document.isEmpty())
        return;
    const QJsonObject project = SendungJson::projectFrame(document);
    // The dialog is reused, so the rows of the sending shown before have to go first.
    previewDestinationTable->setRowCount(0);
    previewTargetTable->setRowCount(0);
    fillMonitorTableFromJson(QStringLiteral("destination"), project.value(QStringLiteral("destination")).toObject(),
                             previewDestinationTable, previewTargetTable);
    fillMonitorTableFromJson(QStringLiteral("target"), project.value(QStringLiteral("target")).toObject(),
                             previewDestinationTable, previewTargetTable);
    for (QTableWidget *table : {previewDestinationTable, previewTargetTable}) {
        // The order matters: the columns first take the width of their content, then column 2
        // stretches over what is left, and only then can the row heights be fitted to the wrapped
        // text. Column 2 is also the one PreviewRowHeights was created for.
        table->resizeColumnsToContents();
        table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
        if (auto *heights = table->findChild<PreviewRowHeights *>())
            heights->fit();
    }
    // Only the last suffix is cut off, so a file "Ruhe.2.json" appears in the title as "Ruhe.2".
    previewDialog->setWindowTitle(tr("Broadcast preview: %1").arg(QFileInfo(path).completeBaseName()));
}

// --- Filing options -----------------------------------------------------------------------------

bool Senden::hasOriginalAblageData(const QString &path)
{
    return SendungJson::hasAblageSnapshots(path);
}

// Asks how the stored sending is to be taken over. A choice runs through filingChoiceTaken, which
// emits the signal and closes the dialog; "Abbrechen" closes it without a signal.
void Senden::on_inAblageClicked(QPushButton *button)
{
    if (!button)
        return;
    const QString path = button->property("fileNameString").toString();
    if (path.isEmpty())
        return;
    // Decides both the hint text and whether the first choice can be clicked.
    const bool full = hasOriginalAblageData(path);

    // The dialog lives on the stack and exec waits until it closes, so the handlers below may hold
    // its address. The connections use it as their context and end with it.
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Ablageoptionen"));
    dialog.setMinimumWidth(520);
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(20, 20, 20, 20);
    auto *title = new QLabel(QStringLiteral("Sendung in Ablage \u00f6ffnen"), &dialog);
    // Its own rule: the program's sheet gives a dialog's labels the size of its text.
    title->setStyleSheet(QStringLiteral("QLabel { font-size: 24pt; font-weight: 700; }"));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto *hint = new QLabel(full ? QStringLiteral("Die urspr\u00fcnglichen Ablagedaten sind vorhanden. Wie m\u00f6chtest "
                                                  "du fortfahren?")
                                 : QStringLiteral("Diese \u00e4ltere Sendung enth\u00e4lt keine vollst\u00e4ndigen "
                                                  "Original-Ablagedaten."),
                            &dialog);
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    QFont hintFont = hint->font();
    hintFont.setPointSize(10);
    hint->setFont(hintFont);
    hint->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(hint);
    layout->addSpacing(40);

    const QColor choiceColour(QStringLiteral("#D0F0C0"));
    // Text and choice stand together in one entry, so entries can be reordered without a button
    // getting the wrong action. The buttons appear in this order.
    const struct
    {
        QString text;
        FilingChoice choice;
    } choices[] = {
        {QStringLiteral("Original-Ablagedaten vollst\u00e4ndig \u00fcbernehmen"), FilingChoice::OriginalFilingData},
        {QStringLiteral("Sendungsinhalt \u00fcbernehmen (wie bisher)"), FilingChoice::SendingContent},
        {QStringLiteral("\u00dcbernahme in Druck"), FilingChoice::Print},
        {QStringLiteral("\u00dcbernahme in Druck mit Protokoll"), FilingChoice::PrintWithProtocol},
    };
    for (const auto &entry : choices) {
        QPushButton *choiceButton = createColoredButton(entry.text, choiceColour);
        // As a child of the dialog, the button is deleted together with it.
        choiceButton->setParent(&dialog);
        layout->addWidget(choiceButton);
        // Without the original data the choice stays visible but disabled, and its tooltip gives
        // the reason; the other three work for every sending.
        if (entry.choice == FilingChoice::OriginalFilingData && !full) {
            choiceButton->setEnabled(false);
            choiceButton->setToolTip(
                QStringLiteral("Vollst\u00e4ndige Originaldaten werden erst in neu erstellten Sendungen gespeichert."));
        }
        const FilingChoice choice = entry.choice;
        connect(choiceButton, &QPushButton::clicked, &dialog,
                [this, choice, path, &dialog] { filingChoiceTaken(choice, path, &dialog); });
    }
    QPushButton *cancel = createColoredButton(QStringLiteral("Abbrechen"), QColor(QStringLiteral("#faFafa")));
    cancel->setParent(&dialog);
    layout->addWidget(cancel);
    connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    dialog.exec();
}

// --- Sending files ------------------------------------------------------------------------------

QJsonObject Senden::readSendungFile(const QString &path)
{
    // A file that cannot be opened is only logged here. Callers that want to write the document
    // back have to look at the returned object first, as markSendungAborted does with isEmpty.
    bool opened = false;
    const QJsonObject document = SendungJson::readDocument(path, &opened);
    if (!opened)
        qWarning() << "Couldn't open save file.";
    return document;
}

// Writes the stored sending as well as the client's copy. A failed write is shown to the user
// here, so callers need no message of their own and can use the result just to decide how to go
// on.
bool Senden::saveJsonToDiskAtPath(const QString &path, const QJsonObject &document)
{
    QString error;
    if (!SendungFiles::writeDocument(path, document, &error)) {
        qWarning() << "Couldn't open save file." << path << error;
        showMessage(tr("Couldn't save file!") + QStringLiteral("\n\n") + error);
        return false;
    }
    return true;
}

// Writes the status "Aborted" into the stored sending and then into the client's copy. The result
// speaks for the stored file alone.
bool Senden::markSendungAborted(const QString &path)
{
    const QJsonObject document = readSendungFile(path);
    if (document.isEmpty()) {
        // An unreadable or broken file keeps its bytes; only the row stops.
        qWarning() << "The sending file cannot be read, it is left as it is:" << path;
        showMessage(tr("Couldn't save file!"));
        return false;
    }
    const bool marked =
        saveJsonToDiskAtPath(path, endSendungInJson(document, QStringLiteral("status"), QStringLiteral("Aborted")));
    // The copy is handled even when the stored file could not be written. The document read above
    // still names the client, which is all that is needed to find it.
    markClientCopyAborted(document, path);
    return marked;
}

// The stored document serves only to find the client. What is changed and written back is the
// copy's own document, so the stored content does not replace the content of the copy.
void Senden::markClientCopyAborted(const QJsonObject &stored, const QString &storedPath)
{
    // The copy lies in the folder of the client the sending was started for, under the stored
    // file's name; a sending started without a client has none.
    const QJsonObject daten = stored.value(QStringLiteral("sendeDaten")).toObject();
    const QString nachname = daten.value(QStringLiteral("klient_nachname")).toString();
    const QString vorname = daten.value(QStringLiteral("klient_vorname")).toString();
    // One name is enough to look for a copy: an empty nachname with the vorname "Anna" goes on,
    // while two names made of blanks count as no client.
    if (nachname.trimmed().isEmpty() && vorname.trimmed().isEmpty())
        return;
    const QString copy =
        SendungFiles::clientCopyPath(nachname, vorname, QFileInfo(storedPath).completeBaseName());
    // A copy that does not exist ends the matter quietly; none is created here.
    if (copy.isEmpty() || !QFileInfo(copy).isFile())
        return;
    const QJsonObject document = readSendungFile(copy);
    // A copy without a "sendeDaten" object is not written back, so a damaged file is not replaced
    // by a nearly empty one.
    if (!document.value(QStringLiteral("sendeDaten")).isObject()) {
        qWarning() << "The client's copy of the sending cannot be read, it is left as it is:" << copy;
        return;
    }
    saveJsonToDiskAtPath(copy, endSendungInJson(document, QStringLiteral("status"), QStringLiteral("Aborted")));
}

// Finds the row whose stored path names the same file, with both sides brought into one form by
// cleanSendungPath. Returns -1 when there is none.
int Senden::findRowInSendeTabelleByPath(const QString &path) const
{
    const QString wanted = cleanSendungPath(path);
    // on_abortLoadingField passes an empty path for a refused name; it must not match a row that
    // carries no path.
    if (wanted.isEmpty())
        return -1;
    const QTableWidget *list = ui->tableWidget_sendeTabelle;
    for (int row = 0; row < list->rowCount(); ++row) {
        // The path of a sending is kept as user data on the item in column 2. A row without that
        // item is passed over.
        if (const QTableWidgetItem *item = list->item(row, 2);
            item && cleanSendungPath(item->data(Qt::UserRole).toString()) == wanted)
            return row;
    }
    return -1;
}

// Compares the widget in column 5 by its address, so it finds exactly this row even when others
// look the same. Row numbers shift when a row is removed, so look the number up when it is needed
// instead of storing it.
int Senden::findRowOfRowWidget(const QWidget *rowWidget) const
{
    if (!rowWidget)
        return -1;
    const QTableWidget *list = ui->tableWidget_sendeTabelle;
    for (int row = 0; row < list->rowCount(); ++row) {
        if (list->cellWidget(row, 5) == rowWidget)
            return row;
    }
    return -1;
}

// --- Stop and abort -----------------------------------------------------------------------------

void Senden::on_stopSendungClicked(QPushButton *button, SendungsTabellenObjekt *row)
{
    if (!button)
        return;
    // Button and row can be deleted while the question is open. The guards turn null in that case,
    // and the path is read beforehand so that the file can still be marked.
    QPointer<QPushButton> guardedButton(button);
    QPointer<SendungsTabellenObjekt> guardedRow(row);
    const QString path = button->property("fileNameString").toString();

    PromptMessage question;
    question.text = tr("Stop broadcasting?");
    question.informativeText = tr("Stop this broadcast? You can't undo this.");
    question.buttons = QMessageBox::Yes | QMessageBox::No;
    question.defaultButton = QMessageBox::Yes;
    // Any other answer, including a closed box, returns before something has been changed.
    if (Prompt::message(question).standardButton != QMessageBox::Yes)
        return;

    stopSendeMonitor();
    // The result is not looked at: the row stops even when the status could not be written, and
    // the user has then already had the message about the file.
    markSendungAborted(path);
    if (guardedButton)
        guardedButton->setEnabled(false);
    // The widget identifies the row most directly; the path is the second way when the widget is
    // gone or no longer in the list.
    int listRow = guardedRow ? findRowOfRowWidget(guardedRow) : -1;
    if (listRow < 0)
        listRow = findRowInSendeTabelleByPath(path);
    // A row object that is in the list under neither its widget nor its path is stopped directly.
    if (listRow >= 0)
        stopSendeTabelleRow(listRow);
    else if (guardedRow)
        guardedRow->stopSendung();
}

// Called by progressPopupStep when the user aborts the popup. Only the name is known there, so the
// path is first worked out by storedSendingPath.
void Senden::on_abortLoadingField(QString name)
{
    stopSendeMonitor();
    const QString path = SendungFiles::storedSendingPath(name);
    if (path.isEmpty())
        qWarning() << "on_abortLoadingField: refused sending name" << name;
    else
        markSendungAborted(path);
    // For a refused name the path is empty and no row is found, so no file and no row is changed
    // and only the message remains.
    const int row = findRowInSendeTabelleByPath(path);
    if (row >= 0)
        stopSendeTabelleRow(row);
    showMessage(tr("Broadcast aborted."));
}

// --- Delete -------------------------------------------------------------------------------------

void Senden::showDeletingFailed(const QString &path, const QString &reason)
{
    PromptMessage box;
    box.text = tr("Deleting file failed\n") + path;
    box.informativeText = reason.isEmpty() ? tr("Qivo was not able to delete this file.")
                                           : tr("Qivo was not able to delete this file: %1.").arg(reason);
    box.buttons = QMessageBox::Ok;
    box.defaultButton = QMessageBox::Ok;
    Prompt::message(box);
}

// False means the file is still there and the user has been told why. on_deleteSendungClicked
// stops at that point, before it touches the row or the client's copy.
bool Senden::deleteSendungFile(const QString &path)
{
    const QString reason = FileWriting::removeEntry(path);
    if (reason.isEmpty())
        return true;
    qWarning() << "deleteSendungFile: the stored sending stays" << path << reason;
    showDeletingFailed(path, reason + QStringLiteral(". ") + tr("The sending stays as it is"));
    return false;
}

// Deletes in a fixed order: ask, read what is needed later, delete the stored file, and only after
// that stop the row, mark or delete the client's copy and take the row out of the list.
void Senden::on_deleteSendungClicked(QPushButton *button, SendungsTabellenObjekt *row)
{
    if (!button)
        return;
    // As when stopping, the row may vanish while the question is open, so its path and name are
    // copied before.
    QPointer<QPushButton> guardedButton(button);
    QPointer<SendungsTabellenObjekt> guardedRow(row);
    const QString path = button->property("fileNameString").toString();
    const QString name = row ? row->nameSendung : QString();

    PromptMessage question;
    question.parent = this;
    question.icon = QMessageBox::Question;
    question.title = tr("Delete sending");
    // The name is the practitioner's: shown as written, never as markup.
    question.textFormat = Qt::PlainText;
    question.text = tr("Delete the sending \"%1\"?")
                        .arg(sendeTabelleShortName(name.isEmpty() ? QFileInfo(path).completeBaseName() : name));
    question.customButtons = {{tr("Delete in broadcast area."), QMessageBox::YesRole},
                              {tr("Delete in all areas:\nbroadcast & client area."), QMessageBox::NoRole},
                              {tr("Abort"), QMessageBox::RejectRole}};
    // The custom buttons count from 0, so 2 is "Abort": both Enter and Escape leave the sending
    // alone. 0 deletes in the broadcast area only, 1 in the client area too. Reordering the
    // buttons means changing these numbers and the checks on choice.
    question.defaultCustomButton = 2;
    question.escapeCustomButton = 2;
    const int choice = Prompt::message(question).customButton;
    if (choice != 0 && choice != 1)
        return;

    // What the client's copy is told comes from the stored file, read before it goes.
    const bool wasActive = guardedRow && guardedRow->active;
    // Read only for an active sending, since just that one needs its copy marked. After the
    // deletion below there would be no file left to take the client from.
    const QJsonObject stored = wasActive ? readSendungFile(path) : QJsonObject();
    // The stored file decides: while it stays, the sending stays as it is (its row, its state
    // and its copy in the client's folder), as it would be found again at the next start.
    if (!deleteSendungFile(path))
        return;
    // Reached only when the stored file is gone; from here on the steps cannot be taken back.
    stopSendeMonitor();
    if (guardedButton)
        guardedButton->setEnabled(false);
    // A sending deleted while it runs or waits has stopped: the client's copy, which outlives
    // the stored file, says so.
    if (wasActive)
        markClientCopyAborted(stored, path);
    if (guardedRow)
        guardedRow->stopSendung();
    if (choice == 1)
        deleteFileInClientArea(name);

    // The clicked row leaves the list, whatever name other rows carry.
    const int listRow = guardedRow ? findRowOfRowWidget(guardedRow) : findRowInSendeTabelleByPath(path);
    // The row's signals to this window are cut first, so it reports nothing more while it waits
    // for its deletion. deleteLater is used because the clicked button may belong to this row and
    // its click is still being handled.
    if (guardedRow) {
        guardedRow->disconnect(this);
        guardedRow->deleteLater();
    }
    // The number was looked up after the question and just before this, so it still fits the list.
    if (listRow >= 0)
        ui->tableWidget_sendeTabelle->removeRow(listRow);
    // Forgets the path as well, so that a file stored under it later is not counted among those
    // already seen.
    sendeTabelleSeenPaths.remove(path);
}

// Searches the whole clients folder, not only one client's, for file names that contain the name.
// "Ruhe" also finds "Ruhe 2.json", which is why the user picks from a list and nothing is ticked
// beforehand.
void Senden::deleteFileInClientArea(const QString &name)
{
    qDebug() << "name in deleteFileInClientArea" << name;
    QStringList found;
    const QStringList files = FolderWalk::files(AppPaths::folder(AppPaths::Folder::Clients));
    for (const QString &path : files) {
        if (QFileInfo(path).fileName().contains(name))
            found << path;
    }
    if (found.isEmpty()) {
        qDebug() << QStringLiteral("Keine Dateien gefunden, die '") + name + QStringLiteral("' enthalten.");
        return;
    }
    // Sorting by full path puts the files of one folder next to each other.
    found.sort();

    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Dateien l\u00f6schen"));
    dialog.setModal(true);
    auto *layout = new QVBoxLayout(&dialog);
    // The sending's name may come from a stored file: shown as it is.
    auto *question = new QLabel(QStringLiteral("Es wurden %1 Datei(en) gefunden, die '%2' enthalten. \n\nW\u00e4hle "
                                               "die zu l\u00f6schenden Dateien:\n\n")
                                    .arg(found.size())
                                    .arg(name),
                                &dialog);
    question->setTextFormat(Qt::PlainText);
    layout->addWidget(question);
    auto *list = new QListWidget(&dialog);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    // The text of the item must stay the full path: deleteCheckedClientFiles passes exactly this
    // text on for deletion, so a name shortened for display would miss the file.
    for (const QString &path : std::as_const(found)) {
        auto *item = new QListWidgetItem(path, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    layout->addWidget(list);
    auto *remove = new QPushButton(QStringLiteral("L\u00f6schen"), &dialog);
    layout->addWidget(remove);
    // Only this button deletes something; closing the dialog in another way leaves all files in
    // place.
    connect(remove, &QPushButton::clicked, &dialog, [this, list, &dialog] { deleteCheckedClientFiles(list, &dialog); });
    dialog.exec();
}

// Deletes the one file of this name in the folder of the client chosen now, without asking.
// deleteFileInClientArea differs in that it searches all clients and lets the user choose.
void Senden::slot_deleteFileInCLientArea(QString name)
{
    qDebug() << "in slot_deleteFileInCLientArea" << name;
    QString error;
    const QString path = SendungFiles::clientCopyPath(klientAktuell.nachname, klientAktuell.vorname, name, &error);
    // Both failures end in one reason: the error from clientCopyPath when no path came back,
    // otherwise the answer of removeEntry. An empty reason means that the file was deleted.
    const QString reason = path.isEmpty() ? error : FileWriting::removeEntry(path);
    if (reason.isEmpty()) {
        qDebug() << "in slot_deleteFileInCLientArea Deleting file success" << path;
        return;
    }
    qDebug() << "in slot_deleteFileInCLientArea Deleting file failed" << path << reason;
    showDeletingFailed(path, reason);
}
