// The sending document: building it from the editor tables, the two files of a stored
// sending, the editor's save and send buttons, and storing a configured sending.
#include "sending/Senden.h"

#include "app/Prompt.h"
#include "app/core/Clock.h"
#include "app/core/FileWriting.h"
#include "app/core/GlobalValues.h"
#include "mainwindow/core/ShellText.h"
#include "sending/core/SendungFiles.h"
#include "sending/core/SendungJson.h"
#include "sending/core/SendungSchedule.h"
#include "ui_Senden.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTableWidget>

#include <cerrno>

namespace {

// Why the file cannot be written where it is to go, in German words; empty when its folder
// exists and takes a new file, or can be made. Found before anything is stored, so that a
// sending is stored with its copy or not at all.
QString whyFileCannotBeWritten(const QString &path)
{
    // A folder that already bears the file's own name blocks the write, whatever its parent
    // allows.
    if (QFileInfo(path).isDir())
        return FileWriting::reasonText(EISDIR);
    QFileInfo folder(QFileInfo(path).absolutePath());
    bool made = true;
    // Climbs to the nearest ancestor that exists. For a/b/c.json with only a present, the walk
    // goes from a/b to a and clears made: a is a folder, so the missing part can be made and the
    // answer is empty. A root is its own parent, so a root that does not exist ends the loop with
    // ENOENT.
    while (!folder.exists()) {
        made = false;
        const QString parent = folder.absolutePath();
        if (parent == folder.absoluteFilePath())
            return FileWriting::reasonText(ENOENT);
        folder = QFileInfo(parent);
    }
    // The walk can also end at a plain file standing where a folder is needed; no folder can be
    // made below it.
    if (!folder.isDir())
        return QCoreApplication::translate("Senden", "an der Stelle des Ordners „%1“ steht eine Datei")
            .arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    // A folder that exists is asked whether it takes a new file (a read-only folder does not).
    return made ? FileWriting::refusalReason(path, 1) : QString();
}

} // namespace

QJsonObject Senden::createJsonObjectFromZeilenListe(QList<ZeilenForm> list)
{
    return SendungJson::tableObject(list);
}

QJsonObject Senden::createDestinationObjectForSave()
{
    return createJsonObjectFromZeilenListe(readUniversalTable(QStringLiteral("destination")));
}

QJsonObject Senden::createTargetObjectForSave()
{
    return createJsonObjectFromZeilenListe(readUniversalTable(QStringLiteral("target")));
}

// The document without the rows' records: this is the form the mobile upload enciphers.
// saveLocalProjectJson builds on it for the files kept on this computer.
QJsonObject Senden::saveProjectJson()
{
    return SendungJson::projectDocument(createDestinationObjectForSave(), createTargetObjectForSave());
}

// Extends the plain document for local storage: each destination row whose first cell holds a
// record gets that record under the snapshot key. Target rows stay as saveProjectJson made them.
QJsonObject Senden::saveLocalProjectJson()
{
    QJsonObject document = saveProjectJson();
    // Without the form or the project object there is nothing to add records to, and the plain
    // document is returned as it is.
    if (!ui || !document.value(QStringLiteral("00001")).isObject())
        return document;
    QJsonObject project = document.value(QStringLiteral("00001")).toObject();
    QJsonObject destination = project.value(QStringLiteral("destination")).toObject();
    const QString snapshotKey = GlobalValues::sendenSnapshotKey();
    QTableWidget *table = ui->tableWidgetResult;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *item = table->item(row, 0);
        if (!item)
            continue;
        const QVariant data = item->data(RowRecordRole);
        // The record may be held as a JSON object or as another type that converts to one;
        // anything else leaves it empty, and the row goes without a snapshot.
        QJsonObject record;
        if (data.typeId() == QMetaType::QJsonObject)
            record = data.toJsonObject();
        else if (data.canConvert<QJsonObject>())
            record = data.value<QJsonObject>();
        if (record.isEmpty())
            continue;
        // The key must be the one the row got when the table was turned into JSON. A row with no
        // object under its key is passed over, so no entry arises that holds a snapshot alone.
        const QString key = SendungJson::rowKey(row);
        if (!destination.value(key).isObject())
            continue;
        // toObject() hands out a copy, so a change reaches the document only by being inserted
        // again at each level: row into destination, destination into project, project into
        // document. Leaving out one of these inserts loses the snapshots without any error.
        QJsonObject rowObject = destination.value(key).toObject();
        rowObject.insert(snapshotKey, record);
        destination.insert(key, rowObject);
    }
    project.insert(QStringLiteral("destination"), destination);
    document.insert(QStringLiteral("00001"), project);
    return document;
}

// Tells a cancelled question (nullopt) from an emptied field, which yields the time stamp offered
// as the default. The stamp has hyphens between hours, minutes and seconds, as a colon cannot
// stand in a Windows file name.
std::optional<QString> Senden::getNameForSaveJsonToDisk()
{
    const QString fallback = Clock::now().toString(QStringLiteral("yyyy_MM_dd___hh-mm-ss"));
    bool ok = false;
    const QString name = Prompt::getText(this, tr("Name"), tr("Name:"), QLineEdit::Normal, fallback, &ok);
    if (!ok)
        return std::nullopt;
    return name.isEmpty() ? fallback : name;
}

// True means that the name is refused and the user has already been warned, so callers can just
// return.
bool Senden::areProblematicLettersInPath(QString text)
{
    if (!ShellText::containsProblematicLetter(text))
        return false;
    Prompt::warning(this, QStringLiteral("Ung\u00fcltiger Text"), ShellText::problematicLettersWarning(),
                    QMessageBox::Ok);
    return true;
}

// Writes the stored sending alone, without the client's copy and without the saved signal. An
// existing file is not replaced: the name is refused before anything is written. The user is told
// of each refusal here.
bool Senden::saveJsonToDisk(QString name, QJsonDocument doc)
{
    if (areProblematicLettersInPath(name))
        return false;
    const QString path = SendungFiles::storedSendingPath(name);
    if (path.isEmpty()) {
        qWarning() << "saveJsonToDisk: refused sending name" << name;
        showMessage(tr("Couldn't save file!"));
        return false;
    }
    if (QFileInfo(path).isFile()) {
        showMessage(tr("File exists!\n\nPlease choose another name."));
        return false;
    }
    QString error;
    if (!SendungFiles::writeDocument(path, doc.object(), &error)) {
        qWarning() << "Couldn't open save file." << path << error;
        showMessage(tr("Couldn't save file!") + QStringLiteral("\n\n") + error);
        return false;
    }
    return true;
}

// Writes the client's copy alone and then emits the saved signal. storeSendingWithClientCopy calls
// writeClientCopy directly instead, as it emits the signal itself once the outcome for both files
// is known.
bool Senden::saveJsonToDiskWithoutAskingForPath_client(QString name, QJsonDocument doc)
{
    if (!writeClientCopy(name, doc, nullptr))
        return false;
    emit signal_sendungWurdeGespeichert();
    return true;
}

// On false, failure holds a reason only when the path was refused or the write failed. For
// problematic letters or an existing file the user is told here and failure stays empty. The
// pointer may be null.
bool Senden::writeClientCopy(const QString &name, const QJsonDocument &doc, QString *failure)
{
    if (failure)
        failure->clear();
    if (areProblematicLettersInPath(name))
        return false;
    QString error;
    const QString path = SendungFiles::clientCopyPath(klientAktuell.nachname, klientAktuell.vorname, name, &error);
    if (path.isEmpty()) {
        qWarning() << "saveJsonToDiskWithoutAskingForPath_client:" << error;
        if (failure)
            *failure = error;
        return false;
    }
    if (QFileInfo(path).isFile()) {
        showMessage(tr("File exists!\n\nPlease choose another name."));
        return false;
    }
    if (!SendungFiles::writeDocument(path, doc.object(), &error)) {
        qWarning() << "saveJsonToDiskWithoutAskingForPath_client: cannot write" << path << error;
        if (failure)
            *failure = error;
        return false;
    }
    return true;
}

bool Senden::hasChosenClient() const
{
    return SendungSchedule::isNamedClient(klientAktuell);
}

// Gives the copy's path without writing anything. An empty path has two meanings: with whyNone
// empty no client is chosen, with a text in it the client or the sending name was refused.
QString Senden::clientCopyTarget(const QString &name, QString *whyNone) const
{
    if (whyNone)
        whyNone->clear();
    if (!hasChosenClient())
        return {};
    QString error;
    const QString copy = SendungFiles::clientCopyPath(klientAktuell.nachname, klientAktuell.vorname, name, &error);
    if (copy.isEmpty() && whyNone)
        *whyNone = error;
    return copy;
}

// Checks both places before anything is written, and tells the user why on a refusal. The mobile
// upload also calls it before its code goes to the server, so that a sending which cannot be
// stored is not uploaded first.
bool Senden::sendingCanBeStored(const QString &name)
{
    if (areProblematicLettersInPath(name))
        return false;
    const QString stored = SendungFiles::storedSendingPath(name);
    if (stored.isEmpty()) {
        qWarning() << "storing a sending: refused name" << name;
        showMessage(tr("Couldn't save file!"));
        return false;
    }
    // A client whose name cannot name a folder (a "/" from an older register) gets no copy:
    // the sending is stored all the same, and the user is told why once it is.
    const QString copy = clientCopyTarget(name);
    // The two files share one name, so a file in either place refuses it.
    if (QFileInfo(stored).isFile() || (!copy.isEmpty() && QFileInfo(copy).isFile())) {
        showMessage(tr("File exists!\n\nPlease choose another name."));
        return false;
    }
    if (const QString why = whyFileCannotBeWritten(stored); !why.isEmpty()) {
        qWarning() << "storing a sending: its folder takes no file" << stored << why;
        showMessage(tr("Couldn't save file!") + QStringLiteral("\n\n") + FileWriting::failureText(stored, why));
        return false;
    }
    // An empty copy path is no obstacle here; only a copy that is to be written has its folder
    // checked.
    if (const QString why = copy.isEmpty() ? QString() : whyFileCannotBeWritten(copy); !why.isEmpty()) {
        qWarning() << "storing a sending: the client's folder takes no file" << copy << why;
        showClientCopyNotWritten(FileWriting::failureText(copy, why));
        return false;
    }
    return true;
}

void Senden::showClientCopyNotWritten(const QString &failure)
{
    showMessage(tr("The copy in the client's folder could not be written.\n\nThe sending was not stored.")
                + QStringLiteral("\n\n") + failure);
}

// Stores the sending and, where a client folder can be named, its copy. True means that the stored
// file exists, even if the copy is missing; each path returning true emits the saved signal once.
// False means that no new stored sending is left behind.
bool Senden::storeSendingWithClientCopy(const QString &name, const QJsonObject &document)
{
    if (!sendingCanBeStored(name))
        return false;
    const QString stored = SendungFiles::storedSendingPath(name);
    QString whyNoCopy;
    const QString copy = clientCopyTarget(name, &whyNoCopy);
    const QJsonDocument doc(document);
    // The stored file goes first, so a failure here leaves no copy to take back.
    if (!saveJsonToDisk(name, doc)) {
        qDebug() << "saveJsonToDisk failed";
        return false;
    }
    // Without a chosen client a missing copy is normal and only logged. With one, the name could
    // not be used for the folder, and the user learns the reason now that the sending is stored.
    if (copy.isEmpty()) {
        if (!hasChosenClient()) {
            qDebug() << "stored without a client copy: no client is chosen" << name;
        } else {
            qWarning() << "stored without a client copy:" << name << whyNoCopy;
            showMessage(tr("The sending was stored and runs, but without a copy in the client's folder.")
                        + QStringLiteral("\n\n") + whyNoCopy);
        }
        emit signal_sendungWurdeGespeichert();
        return true;
    }
    QString failure;
    // The earlier check does not guarantee this write: the disk can fill up or a file can appear
    // in between.
    if (!writeClientCopy(name, doc, &failure)) {
        qDebug() << "saveJsonToDiskWithoutAskingForPath_client failed";
        // The stored file goes again; one that stays runs, and is said to.
        if (const QString kept = FileWriting::removeEntry(stored); !kept.isEmpty()) {
            qWarning() << "stored without a client copy, the stored sending stays:" << stored << kept;
            showMessage(tr("The sending was stored and runs, but without a copy in the client's folder.")
                        + QStringLiteral("\n\n") + failure);
            emit signal_sendungWurdeGespeichert();
            return true;
        }
        showClientCopyNotWritten(failure);
        return false;
    }
    emit signal_sendungWurdeGespeichert();
    return true;
}

// Takes the document from the tables as they are now. The mobile upload calls
// storeConfiguredSending itself, with the document it kept when it uploaded.
void Senden::slot_SendenGewaehltInStaffel(QJsonObject daten, QString name, QString typ)
{
    storeConfiguredSending(saveLocalProjectJson(), daten, name, typ);
}

// Stores first and touches the editor only after success, so a refused name leaves the tables
// filled for another try. The kind in typ decides only the popup and its colour; what is stored
// comes from document and daten.
bool Senden::storeConfiguredSending(QJsonObject document, const QJsonObject &daten, const QString &name,
                                    const QString &typ)
{
    // The document is a copy, so the caller's object stays unchanged; an entry already under this
    // key is replaced.
    document.insert(QStringLiteral("sendeDaten"), daten);
    if (!storeSendingWithClientCopy(name, document))
        return false;
    ui->tableWidgetResult->setRowCount(0);
    ui->tableWidget_target->setRowCount(0);
    ui->tabWidget_Senden->setCurrentIndex(1);
    // The sending is read back from its file, so the table shows what was really stored. The name
    // comes without its ending, which is added here.
    jsonToSendTable(readSendungByName(name + QStringLiteral(".json")));
    // The rows keep the height the list gives them: sized to their contents, a row would take
    // the height of one line of its status, which wraps onto two.
    for (int row = 0; row < ui->tableWidget_sendeTabelle->rowCount(); ++row)
        ui->tableWidget_sendeTabelle->setRowHeight(row, sendeTabelleRowHeight);
    qDebug() << "slot_SendenGewaehltInStaffel: stored" << name << typ;
    // An immediate sending sets the colour but opens no popup here. A kind not named in this
    // chain, such as "Upload", leaves the colour as it was.
    if (typ == QLatin1String("Sofort-Sendung")) {
        progressPopupColor = QColor(QStringLiteral("#f07167"));
    } else if (typ == QLatin1String("Staffel-Sendung")) {
        progressPopupColor = QColor(255, 155, 66);
        showFieldLoadingPopup(name);
    } else if (typ == QLatin1String("Dauer-Sendung")) {
        progressPopupColor = QColor(173, 122, 153);
        showFieldLoadingPopup(name);
    } else if (typ == QLatin1String("Kopie")) {
        progressPopupColor = QColor(QStringLiteral("#5bc0eb"));
        showCopyProgressPopup(name);
    }
    return true;
}

// Saves the tables as a backup through saveJsonToDisk alone, so no copy goes to the client's
// folder, and the tables keep their rows.
void Senden::on_toolButton_saveDestinationTable_clicked()
{
    // One filled table is enough; the save stops only when both are empty.
    if (ui->tableWidgetResult->rowCount() == 0 && ui->tableWidget_target->rowCount() == 0) {
        showMessage(tr("Nothing to save!\n\nPlease fill the tables with content."));
        return;
    }
    QJsonObject project = saveLocalProjectJson();
    QJsonObject daten;
    daten.insert(QStringLiteral("typ"), QStringLiteral("Sicherung"));
    daten.insert(QStringLiteral("status"), QStringLiteral("Successful saved"));
    project.insert(QStringLiteral("sendeDaten"), daten);

    // A cancelled question ends the save without a message; any name given, "cancel" too, is saved.
    const std::optional<QString> name = getNameForSaveJsonToDisk();
    if (!name)
        return;
    if (saveJsonToDisk(*name, QJsonDocument(project))) {
        showMessage(tr("Save successful!\n\n"));
        jsonToSendTable(readSendungByName(*name + QStringLiteral(".json")));
    } else {
        showMessage(tr("Problems with save!\n\nSomething went wrong while saving."));
    }
}

// Moves on to the configuration without storing or sending anything. The document kept here has no
// snapshots; storing builds its own from the tables later, so rows changed in between are still
// counted.
void Senden::on_toolButtonSend_clicked()
{
    if (ui->tableWidgetResult->rowCount() > 0 || ui->tableWidget_target->rowCount() > 0) {
        projectJson = saveProjectJson();
        ui->tabWidget_Senden->setCurrentIndex(1);
    } else {
        showMessage(tr("Nothing to broadcast!\n\nPlease fill the tables with content."));
    }
}
