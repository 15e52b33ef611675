// The filing-area document and archives: the one writer of the document, the archive dialog,
// the archive with its copy in the client's folder, the common file writer, the saving of the
// filing areas the close dialog selects, and the list of unsaved filing areas.
#include "mainwindow/Camera.h"

#include "analysis/core/AnalysisRecords.h"
#include "app/Prompt.h"
#include "app/core/AppPaths.h"
#include "app/core/Clock.h"
#include "app/core/GlobalValues.h"
#include "clients/Klient.h"
#include "clients/core/ClientFolders.h"
#include "mainwindow/core/AblageFiles.h"
#include "mainwindow/CameraForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Builds the path for warnings only. It is needed when creating the folder failed and there is no
// real path to show.
QString clientFolderDisplayPath(const KlientStruct &client)
{
    return AppPaths::folder(AppPaths::Folder::Clients) + QLatin1Char('/') + client.nachname + QLatin1Char('_')
           + client.vorname;
}

// The client combo box of the archive dialogs: "<last name>_<first name>" with the number.
QComboBox *clientComboBox(const QList<KlientStruct> &clients)
{
    auto *box = new QComboBox;
    box->setAccessibleName(Camera::tr("Klienten-Ordner"));
    // Items are added in the order of the list, so the box's index is also the index in clients,
    // which the dialogs rely on. The number is stored as item data so that the current client can
    // be found with findData().
    for (const KlientStruct &client : clients)
        box->addItem(client.nachname + QLatin1Char('_') + client.vorname, client.nummer);
    return box;
}

} // namespace

// Two steps: prepareJsonForSave() gathers the rows, pictures and texts from the window, and the
// document is then built from that job alone.
QJsonObject Camera::createJsonForSave(QList<DatenbankForm> sortedList)
{
    return AnalysisRecords::analysisDocument(prepareJsonForSave(sortedList));
}

// Collects what a document needs besides the rows: the focus text and picture from the window, the
// last analysis image and the current client's name. The client is the one current at the time of
// the call, whichever rows are passed.
AnalysisRecords::AnalysisFileJob Camera::prepareJsonForSave(const QList<DatenbankForm> &rows)
{
    const QString focusText = ui->textEdit->toPlainText();
    const QPixmap focusPicture = ui->label_focusBild->pixmap();
    const QImage &analysisImage = GlobalValues::lastAnalysisImage();
    const QDateTime now = Clock::now();
    // The rows are shared, not copied; taking the pictures of many rows still costs, so a
    // second document of the same rows in the same turn of the event loop (the draft and the
    // automatic save) takes what was taken for the first.
    if (m_preparedSave && m_preparedSave->rows.constData() == rows.constData()
        && m_preparedSave->rows.size() == rows.size() && m_preparedSave->focusText == focusText
        && m_preparedSave->focusPictureKey == focusPicture.cacheKey()
        && m_preparedSave->analysisImageKey == analysisImage.cacheKey()
        && m_preparedSave->nachname == currentClient.nachname && m_preparedSave->vorname == currentClient.vorname) {
        // The stored job is reused only when each of its inputs is the same. Comparing the data
        // pointers is enough for the rows: the stored list shares their buffer, so a write to the
        // live list moves that list to a new buffer and the pointers differ. The pictures are
        // compared by cache key, which changes with their content. Only the time is taken anew.
        AnalysisRecords::AnalysisFileJob job = m_preparedSave->job;
        job.time = now;
        return job;
    }
    AnalysisRecords::AnalysisFileJob job =
        AnalysisRecords::prepareAnalysisFile(rows, now, analysisImage, currentClient.nachname, currentClient.vorname,
                                             focusText, focusPicture, AnalysisRecords::RowCopy::Shared);
    // The stored job lives until control returns to the event loop. A timer is started only when
    // nothing is stored yet; if the job is replaced within the same turn, the timer already
    // waiting clears the newer one too.
    if (!m_preparedSave)
        QTimer::singleShot(0, this, [this] { m_preparedSave.reset(); });
    m_preparedSave = PreparedSave{rows,
                                  focusText,
                                  focusPicture.cacheKey(),
                                  analysisImage.cacheKey(),
                                  currentClient.nachname,
                                  currentClient.vorname,
                                  job};
    return job;
}

// Without a client register the dialogs get an empty list and so an empty combo box.
QList<KlientStruct> Camera::clientListForDialogs() const
{
    return m_klient ? m_klient->getClientList() : QList<KlientStruct>();
}

// Combines the name of the current filing area with the present time into the proposal the archive
// dialog starts with.
QString Camera::suggestedAblageArchiveBaseName()
{
    if (!ui)
        return QString();
    return AblageFiles::suggestedArchiveBaseName(ui->comboBox_Ablagen->currentText(), Clock::now());
}

// Tells the user about a refused name itself, so callers only need to stop or go on to the next
// document.
bool Camera::acceptArchiveName(const QString &baseName)
{
    if (AblageFiles::isAcceptableArchiveName(baseName))
        return true;
    qWarning() << "Ablage: Dateiname abgelehnt:" << baseName;
    Prompt::warning(this, tr("Fehler"),
                    tr("The name \"%1\" cannot be used as a file name.\n\nA name must not contain \"/\", \"\\\" "
                       "or \":\" and must not be \".\" or \"..\".")
                        .arg(baseName.trimmed()));
    return false;
}

// Asks for the name and the client, then leaves the writing to saveAblageJsonArchive(). The list
// is passed by value: the dialog runs its own event loop, and what is saved is the list as it was
// when the dialog opened.
void Camera::saveAblageJSON(QList<DatenbankForm> list)
{
    const QList<KlientStruct> clients = clientListForDialogs();
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Ablage archivieren"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(tr("Unter welchem Namen soll die Ablage archiviert werden?")));
    auto *name = new QLineEdit(suggestedAblageArchiveBaseName());
    name->setAccessibleName(tr("Name des Archivs"));
    name->setMinimumWidth(400);
    layout->addWidget(name);
    // A gap between the name and the client's copy, a line's height: a label of empty lines
    // grew with the type into a hole at large type.
    layout->addSpacing(name->fontMetrics().lineSpacing());
    auto *inClient = new QCheckBox(tr("Ablage ebenfalls in den Klienten-Ordner speichern?"));
    inClient->setChecked(true);
    layout->addWidget(inClient);
    QComboBox *clientBox = clientComboBox(clients);
    // When the current client is not in the register, findData() gives -1 and the box keeps its
    // first entry.
    const int current = clientBox->findData(currentClient.nummer);
    if (current >= 0)
        clientBox->setCurrentIndex(current);
    layout->addWidget(clientBox);
    auto *ok = new QPushButton(tr("OK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(tr("Abbrechen"));
    layout->addWidget(ok);
    layout->addWidget(cancel);
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

    // Cancelling is the user's choice, not a failure: nothing is saved and nothing is said.
    if (dialog.exec() != QDialog::Accepted) {
        qDebug() << "Ablage archivieren: abgebrochen, nichts gespeichert.";
        return;
    }
    const QString baseName = name->text().trimmed();
    // A name of nothing but spaces ends the dialog like a cancellation, without a message.
    if (baseName.isEmpty())
        return;
    // Takes the client at the box's index, or the first of the list when there is no valid index.
    // With an empty register the struct stays as constructed, without names.
    KlientStruct client;
    const int index = clientBox->currentIndex();
    if (index >= 0 && index < clients.size())
        client = clients.at(index);
    else if (!clients.isEmpty())
        client = clients.first();
    saveAblageJsonArchive(list, baseName, inClient->isChecked(), client, true, true);
}

// Writes the archive first and the client's copy second, and stops at the first failure. A result
// of false can therefore also mean that the archive exists and only the copy is missing; the
// filing area then keeps its unsaved flag, because the flag is cleared at the very end. With
// updateDraftState the list must be that of the current filing area, since flag, sync and draft
// all work on the current one.
bool Camera::saveAblageJsonArchive(QList<DatenbankForm> list, QString baseName, bool saveInClientFolder,
                                   KlientStruct client, bool showSuccessMessage, bool updateDraftState)
{
    baseName = baseName.trimmed();
    if (baseName.isEmpty() || !acceptArchiveName(baseName))
        return false;
    // Built once and written to both places, so archive and client copy have the same content and
    // the same time.
    const QJsonDocument document(createJsonForSave(list));

    const QString folder = AppPaths::folder(AppPaths::Folder::Ablagen);
    // mkpath() also creates missing parent folders and succeeds when the folder is already there.
    if (!QDir().mkpath(folder)) {
        qWarning() << "Konnte den Ordner nicht erstellen unter:" << folder;
        Prompt::warning(this, tr("Fehler"), tr("Konnte den Ordner nicht erstellen: ") + folder);
        return false;
    }
    const QString path = AblageFiles::archivePath(folder, baseName);
    if (!saveJsonToFile(document, path)) {
        Prompt::warning(this, tr("Fehler"), tr("Datei konnte nicht gespeichert werden!\n\n") + path);
        return false;
    }
    if (showSuccessMessage)
        Prompt::information(this, tr("Erfolg"), tr("Datei erfolgreich gespeichert!\n\n") + path);

    if (saveInClientFolder) {
        QString refusal;
        // An empty path means the folder could not be made; the reason comes back in refusal and
        // goes to the log, while the user sees the path.
        const QString clientFolder = ClientFolders::createClientFolder(client.nachname, client.vorname, &refusal);
        if (clientFolder.isEmpty()) {
            const QString shown = clientFolderDisplayPath(client);
            qWarning() << "Konnte den Klienten-Ordner nicht erstellen unter:" << shown << refusal;
            Prompt::warning(this, tr("Fehler"), tr("Konnte den Klienten-Ordner nicht erstellen: ") + shown);
            return false;
        }
        const QString copy = AblageFiles::archivePath(clientFolder, baseName);
        if (!saveJsonToFile(document, copy)) {
            Prompt::warning(this, tr("Fehler"), tr("Datei konnte im Klienten-Ordner nicht gespeichert werden!\n\n") + copy);
            return false;
        }
    }

    if (updateDraftState) {
        // The flag is cleared before the sync and the draft, so that both are done with the area
        // already counted as saved.
        changeStatusTableAblageToDirty(false);
        syncCurrentAblageToCurrentEntry();
        persistCurrentAblageDraft(true);
    }
    return true;
}

// The writer reports the step it reached: a failure to open the file gets its own message, and
// anything else short of Done counts as a failed write. The document has to hold an object, since
// an array would give an empty object here.
bool Camera::saveJsonToFile(QJsonDocument doc, QString path)
{
    QString error;
    const AblageFiles::WriteStep step = AblageFiles::writeDocument(path, doc.object(), &error);
    if (step == AblageFiles::WriteStep::Open) {
        qWarning() << "Couldn't open save file at" << path << error;
        Prompt::warning(this, tr("Fehler"), tr("Couldn't open save file: ") + path + QStringLiteral("\n\n") + error);
        return false;
    }
    if (step != AblageFiles::WriteStep::Done) {
        qWarning() << "Failed to write to file at" << path << error;
        Prompt::warning(this, tr("Fehler"), tr("Failed to write to file: ") + path + QStringLiteral("\n\n") + error);
        return false;
    }
    // The list of saved data is rebuilt after each successful write, so callers need not do it.
    createTreeWidgetSavedData();
    return true;
}

// Offers a further copy of an already saved document in a client's folder. The result is false
// only when the copy was wanted and failed.
bool Camera::saveJsonDocumentInClient(QString name, QJsonDocument doc)
{
    const QList<KlientStruct> clients = clientListForDialogs();
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Speichern"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *shownName = new QLabel(name);
    shownName->setTextFormat(Qt::PlainText);  // a filing's name, perhaps from a file
    layout->addWidget(shownName);
    layout->addWidget(new QLabel(tr("\n\nDiese Ablage auch unter einem Klienten speichern?\n\n")));
    QComboBox *clientBox = clientComboBox(clients);
    const int current = clientBox->findData(currentClient.nummer);
    if (current >= 0)
        clientBox->setCurrentIndex(current);
    layout->addWidget(clientBox);
    auto *yes = new QPushButton(tr("Ja"));
    yes->setDefault(true);
    auto *no = new QPushButton(tr("Nein"));
    layout->addWidget(yes);
    layout->addWidget(no);
    connect(yes, &QPushButton::clicked, &dialog, &QDialog::accept);
    connect(no, &QPushButton::clicked, &dialog, &QDialog::reject);
    // Declining is a valid answer and counts as success; otherwise a No would make
    // saveSelectedDocuments() report that something was not saved.
    if (dialog.exec() != QDialog::Accepted)
        return true;

    const int index = clientBox->currentIndex();
    // Unlike in the archive dialog, there is no fallback to the first client: without a valid
    // index the struct has no names.
    const KlientStruct client = index >= 0 && index < clients.size() ? clients.at(index) : KlientStruct();
    QString refusal;
    const QString folder = ClientFolders::createClientFolder(client.nachname, client.vorname, &refusal);
    if (folder.isEmpty()) {
        const QString shown = clientFolderDisplayPath(client);
        qWarning() << "Konnte den Klienten-Ordner nicht erstellen unter:" << shown << refusal;
        Prompt::warning(this, tr("Fehler"), tr("Konnte den Klienten-Ordner nicht erstellen: ") + shown);
        return false;
    }
    const QString path = AblageFiles::archivePath(folder, name);
    if (saveJsonToFile(doc, path))
        return true;
    Prompt::warning(this, tr("Fehler"), tr("Datei konnte im Klienten-Ordner nicht gespeichert werden!\n\n") + path);
    return false;
}

// Saves several filing areas in turn. The map's key is the area's name in ablageListsByName, its
// value the file name to save under. A refused name or a failed write makes the result false but
// does not stop the others: of three areas with the second name refused, the first and third are
// still saved and false is returned.
bool Camera::saveSelectedDocuments(QMap<QString, QString> listSelectedDoc)
{
    qDebug() << "in saveSelectedDocuments" << listSelectedDoc;
    bool allSaved = true;
    for (auto it = listSelectedDoc.cbegin(); it != listSelectedDoc.cend(); ++it) {
        const QJsonDocument document(createJsonForSave(m_ablage.ablageListsByName.value(it.key())));
        if (!checkOrCreateAblageFolder()) {
            const QString folder = AppPaths::folder(AppPaths::Folder::Ablagen);
            Prompt::warning(this, tr("Fehler"), tr("Konnte den Ordner nicht erstellen: ") + folder);
            // Ends the whole run, since the remaining areas would need the same folder.
            return false;
        }
        if (!acceptArchiveName(it.value())) {
            allSaved = false;
            continue;
        }
        const QString path = AblageFiles::archivePath(AppPaths::folder(AppPaths::Folder::Ablagen), it.value());
        qDebug() << "selected Ablage save path:" << path;
        if (saveJsonToFile(document, path)) {
            qDebug() << "Datei erfolgreich gespeichert!\n\n" << path;
            // A saved area is no longer unsaved, whichever area it is.
            m_ablage.ablageDirtyByName.insert(it.key(), false);
        } else {
            qDebug() << "Datei konnte nicht gespeichert werden!\n\n" << path;
            allSaved = false;
            continue;
        }
        // A failed copy in the client's folder makes the result false, but the area stays marked
        // as saved because its archive has been written.
        if (!saveJsonDocumentInClient(it.value().trimmed(), document))
            allSaved = false;
        // The draft belongs to the current filing area alone, so it is written again only when
        // that area was the one saved.
        if (it.key() == ui->comboBox_Ablagen->currentText()) {
            changeStatusTableAblageToDirty(false);
            persistCurrentAblageDraft(true);
        }
    }
    return allSaved;
}

// Returns true when the folder is there afterwards, whether it was found or just made. It only
// logs a failure; the message to the user is left to the caller.
bool Camera::checkOrCreateAblageFolder()
{
    const QString folder = AppPaths::folder(AppPaths::Folder::Ablagen);
    if (QFileInfo(folder).isDir()) {
        qDebug() << "Ordner existiert bereits unter:" << folder;
        return true;
    }
    if (QDir().mkpath(folder)) {
        qDebug() << "Ordner erstellt unter:" << folder;
        return true;
    }
    qWarning() << "Konnte den Ordner nicht erstellen unter:" << folder;
    return false;
}

// Takes the names from the unsaved flags kept in m_ablage and writes each to the log; the list is
// empty when nothing is unsaved.
QStringList Camera::createListOfAllUnsavedAblageTables()
{
    const QStringList names = m_ablage.unsavedNames();
    for (const QString &name : names)
        qDebug() << "unsaved:" << name;
    return names;
}
