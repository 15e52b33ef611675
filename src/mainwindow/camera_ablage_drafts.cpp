// Drafts, autosave and recovery of the filing area: one draft per client, written 1200 ms after
// the last edit; automatic saves and recovery copies; the recovery folder trimmed at start; the
// automatic saves taken back after a crash and client files opened into the filing area.
#include "mainwindow/Camera.h"

#include "app/Prompt.h"
#include "app/core/AppPaths.h"
#include "app/core/Clock.h"
#include "databases/core/EntryPictures.h"
#include "mainwindow/core/AblageFiles.h"
#include "mainwindow/core/AblageJson.h"
#include "mainwindow/core/AblageTransferSnapshot.h"
#include "ui_Camera.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonParseError>
#include <QTimer>

namespace {

constexpr int kRecoverySnapshotSeconds = 180;
constexpr int kRecoveryFilesKept = 30;

} // namespace

QString Camera::draftAblageDirectory()
{
    return AppPaths::folder(AppPaths::Folder::AblagenAutosave);
}

QString Camera::draftAblageFilePath(const KlientStruct &klient)
{
    return AblageFiles::draftFilePath(draftClientStorageKey(klient));
}

bool Camera::saveDraftForClient(const KlientStruct &klient)
{
    const QString key = draftClientStorageKey(klient);
    if (key.isEmpty())
        return false;
    const bool current = hasActiveClient() && key == draftClientStorageKey(currentClient);
    QList<DatenbankForm> &stored = m_ablage.ablageListsByDraftKey[key];
    if (current)
        stored = m_ablage.ablageList;
    const QString name = current ? currentAblageName() : QString();
    const auto markClean = [&](bool clean) {
        m_ablage.ablageDirtyByDraftKey.insert(key, !clean);
        if (!name.isEmpty())
            m_ablage.ablageDirtyByName.insert(name, !clean);
    };

    if (stored.isEmpty()) {
        // Only a draft that was read (or written here) may go: one that could not be read may
        // hold rows nobody has seen.
        if (m_unreadDrafts.contains(key)) {
            qWarning() << "Nicht lesbarer Entwurf bleibt erhalten:" << m_unreadDrafts.value(key);
        } else {
            AblageFiles::removeDraftFiles(key);
            qDebug().noquote() << "Entwurf leer, Dateien entfernt:" << key;
        }
        markClean(true);
        if (current)
            syncCurrentAblageToCurrentEntry();
        return true;
    }

    if (m_unreadDrafts.contains(key)) {
        // The new rows take the place of a draft that could not be read: that one is kept aside.
        const QString unread = m_unreadDrafts.value(key);
        const QString aside = AblageFiles::moveDraftAside(unread);
        if (aside.isEmpty() && QFileInfo::exists(unread)) {
            qWarning() << "Nicht lesbarer Entwurf konnte nicht beiseitegelegt werden, nichts darueber gespeichert:"
                       << unread;
            markClean(false);
            return false;
        }
        qWarning() << "Nicht lesbarer Entwurf beiseitegelegt:" << unread << "->" << aside;
        m_unreadDrafts.remove(key);
    }
    QString error;
    const AblageFiles::WriteStep step = AblageFiles::writeDraft(key, createJsonForSave(stored), &error);
    switch (step) {
    case AblageFiles::WriteStep::Folder:
        qWarning() << "Konnte Ordner fuer automatische Speicherungen nicht erstellen:" << error;
        break;
    case AblageFiles::WriteStep::Open:
        qWarning() << "Konnte Datei fuer automatische Speicherung nicht oeffnen:" << error;
        break;
    case AblageFiles::WriteStep::Write:
        qWarning() << "Konnte Datei fuer automatische Speicherung nicht schreiben:" << error;
        break;
    case AblageFiles::WriteStep::Commit:
        qWarning() << "Konnte Datei fuer automatische Speicherung nicht committen:" << error;
        break;
    case AblageFiles::WriteStep::Done:
        break;
    }
    if (step != AblageFiles::WriteStep::Done) {
        markClean(false);
        return false;
    }
    qDebug().noquote() << "Entwurf gespeichert:" << key << stored.size();
    // The stored rows keep thumbnails only; full pictures stay reachable through their source.
    if (current) {
        shrinkPicturesForDraft(m_ablage.ablageList);
        stored = m_ablage.ablageList;
    } else {
        shrinkPicturesForDraft(stored);
    }
    markClean(true);
    if (current)
        syncCurrentAblageToCurrentEntry();
    return true;
}

bool Camera::loadDraftForClient(const KlientStruct &klient, QList<DatenbankForm> *loadedList)
{
    if (!loadedList)
        return false;
    loadedList->clear();
    const QString key = draftClientStorageKey(klient);
    const auto emptyDraft = [&] {
        loadedList->clear();
        m_ablage.ablageListsByDraftKey.insert(key, {});
        AblageFiles::removeDraftFiles(key);
        return false;
    };
    // An empty list in memory stands for the file unless the file could not be read last time:
    // then it is read again.
    const bool unread = m_unreadDrafts.contains(key);
    if (m_ablage.ablageListsByDraftKey.contains(key) && !(unread && m_ablage.ablageListsByDraftKey.value(key).isEmpty())) {
        *loadedList = m_ablage.ablageListsByDraftKey.value(key);
        return loadedList->isEmpty() ? emptyDraft() : true;
    }

    const AblageFiles::DraftRead read = AblageFiles::readDraft(key);
    m_unreadDrafts.remove(key);
    switch (read.outcome) {
    case AblageFiles::DraftRead::Missing:
        return false;
    case AblageFiles::DraftRead::Unreadable:
        // Left where it is, and protected from the saves that follow.
        qWarning() << "Konnte Datei fuer automatische Speicherung nicht lesen:" << read.path;
        m_unreadDrafts.insert(key, read.path);
        return false;
    case AblageFiles::DraftRead::Broken:
        // Kept aside, not deleted: it may hold the practitioner's work.
        qWarning() << "Entwurf ist kein lesbares JSON und wurde beiseitegelegt:" << read.path << "->"
                   << (read.asidePath.isEmpty() ? QStringLiteral("(nicht verschoben)") : read.asidePath);
        if (read.asidePath.isEmpty())
            m_unreadDrafts.insert(key, read.path);
        return false;
    case AblageFiles::DraftRead::Parsed:
        break;
    }
    *loadedList = jsonToQList_destination(read.document);
    if (loadedList->isEmpty())
        return emptyDraft();
    m_ablage.ablageListsByDraftKey.insert(key, *loadedList);
    m_ablage.ablageDirtyByDraftKey.insert(key, false);
    return true;
}

bool Camera::activateDraftForClient(const KlientStruct &klient)
{
    // Rows taken back before any client was chosen (the recovery at start) join the first
    // client's filing area instead of being dropped with the empty area they were put in; rows
    // the client's draft holds already are not added twice.
    QList<DatenbankForm> carried = firstClientSelectionPending ? m_ablage.ablageList : QList<DatenbankForm>();
    QList<DatenbankForm> loaded;
    const bool found = loadDraftForClient(klient, &loaded);
    m_ablage.ablageList = found ? loaded : QList<DatenbankForm>();
    if (!carried.isEmpty()) {
        QList<QJsonObject> inDraft;
        for (const DatenbankForm &form : std::as_const(m_ablage.ablageList))
            inDraft << AblageTransferSnapshot::create(form);
        carried.removeIf([&inDraft](const DatenbankForm &form) {
            const qsizetype at = inDraft.indexOf(AblageTransferSnapshot::create(form));
            if (at < 0)
                return false;
            inDraft.removeAt(at);
            return true;
        });
    }
    m_ablage.ablageList.append(carried);

    m_ablage.ablageListsByName.clear();
    const QString name = draftAblageDisplayName(klient);
    setSingleAblageEntry(name);
    m_ablage.ablageListsByName.insert(name, m_ablage.ablageList);

    m_ablage.ablageDirtyByName.clear();
    m_ablage.ablageDirtyByName.insert(name, m_ablage.ablageDirtyByDraftKey.value(draftClientStorageKey(klient), false));

    ui->tableWidgetAblage->setRowCount(0);
    druckList.clear();
    druckMitProtokoll = false;
    createTableWidgetAblage();
    createTableWidgetSelectionPrintTable();
    setNumberOnToolButtonAblage(int(m_ablage.ablageList.size()));
    m_lastRecoverySnapshot = Clock::now();
    qDebug().noquote() << "Entwurf aktiviert:" << draftClientStorageKey(klient) << m_ablage.ablageList.size();
    if (!carried.isEmpty()) {
        changeStatusTableAblageToDirty(true);
        if (hasActiveClient() && draftClientStorageKey(klient) == draftClientStorageKey(currentClient))
            saveDraftForClient(klient);
        return true;
    }
    return found && !m_ablage.ablageList.isEmpty();
}

bool Camera::persistCurrentAblageDraft(bool includeRecoverySnapshot)
{
    draftTimer->stop();
    flushCurrentAblageEditorsToModel();
    syncCurrentAblageToCurrentEntry();
    if (!hasActiveClient() || !saveDraftForClient(currentClient))
        return false;
    if (includeRecoverySnapshot
        && (m_lastRecoverySnapshot.isNull() || m_lastRecoverySnapshot.secsTo(Clock::now()) >= kRecoverySnapshotSeconds))
        autosaveAblage();
    return true;
}

void Camera::scheduleDraftAutosave()
{
    if (hasActiveClient())
        draftTimer->start();
}

void Camera::autosaveAblage()
{
    if (!hasActiveClient())
        return;
    flushCurrentAblageEditorsToModel();
    syncCurrentAblageToCurrentEntry();
    if (m_ablage.ablageList.isEmpty())
        return;
    const QJsonDocument document(createJsonForSave(m_ablage.ablageList));

    if (checkOrCreateAblageFolder()) {
        const QString visible = AppPaths::folder(AppPaths::Folder::Ablagen) + QLatin1Char('/')
                                + AblageFiles::autosaveFileName(currentAblageName(), Clock::now());
        if (saveJsonToFile(document, visible))
            qDebug() << "Sichtbare Autosave-Ablage gespeichert:" << visible;
        else
            qWarning() << "Sichtbare Autosave-Ablage konnte nicht gespeichert werden:" << visible;
    }

    const QString recovery = createNameForAutosaveAblage();
    if (recovery == QLatin1String("error"))
        return;
    const QString folder = AppPaths::folder(AppPaths::Folder::AblagenRecovery);
    if (QFileInfo(folder).isDir()) {
        qDebug() << "Ordner existiert bereits unter:" << folder;
    } else if (QDir().mkpath(folder)) {
        qDebug() << "Ordner erstellt unter:" << folder;
    } else {
        qWarning() << "Konnte den Ordner nicht erstellen unter:" << folder;
        return;
    }
    if (saveJsonToFile(document, recovery)) {
        qDebug() << "Datei erfolgreich gespeichert! " << recovery;
        m_lastRecoverySnapshot = Clock::now();
    } else {
        qDebug() << "Datei konnte nicht gespeichert werden! " << recovery;
    }
}

QString Camera::createNameForAutosaveAblage()
{
    if (!ui || ui->comboBox_Ablagen->count() == 0)
        return QStringLiteral("error");
    return AppPaths::folder(AppPaths::Folder::AblagenRecovery) + QLatin1Char('/')
           + AblageFiles::autosaveFileName(currentAblageName(), Clock::now());
}

void Camera::cleanUpOldFiles()
{
    const QString folder = AppPaths::folder(AppPaths::Folder::AblagenRecovery);
    const AblageFiles::TrimResult trimmed = AblageFiles::trimFolder(folder, kRecoveryFilesKept);
    if (!trimmed.folderExists) {
        qDebug() << "Ordner existiert nicht: " << folder;
        return;
    }
    if (trimmed.fileCount <= kRecoveryFilesKept)
        qDebug() << "Weniger als 30 Dateien im Ordner, kein Löschen notwendig.";
    for (const QString &path : trimmed.deleted)
        qDebug() << "Datei gelöscht: " << path;
    for (const QString &path : trimmed.failed)
        qWarning() << "Konnte Datei nicht löschen: " << path;
}

bool Camera::readRowsOfFile(const QString &path, const char *openFailure, QList<DatenbankForm> *rows)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning().noquote() << QString::fromUtf8(openFailure) << path;
        return false;
    }
    *rows = jsonToQList_destination(QJsonDocument::fromJson(file.readAll()).object());
    return true;
}

void Camera::handleRecoveryFiles(const QStringList &filePaths)
{
    // An unreadable file does not cost the others: every readable file is taken, the rows are
    // saved and shown once, and the skipped files are named.
    QStringList skipped;
    for (const QString &path : filePaths) {
        qDebug() << "Ausgewählte Datei zur Wiederherstellung: " << path;
        QList<DatenbankForm> rows;
        QFile probe(path);
        bool readable = false;
        if (probe.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(probe.readAll(), &error);
            readable = error.error == QJsonParseError::NoError && document.isObject();
            if (readable)
                rows = jsonToQList_destination(document.object());
        }
        if (!readable) {
            qWarning() << "Couldn't open save file. Wiederherstellung: " << path;
            skipped << QDir::toNativeSeparators(path);
            continue;
        }
        m_ablage.ablageList.append(rows);
    }
    syncCurrentAblageToCurrentEntry();
    changeStatusTableAblageToDirty(true);
    if (hasActiveClient())
        persistCurrentAblageDraft(true);
    createTableWidgetAblage();
    setNumberOnToolButtonAblage(int(m_ablage.ablageList.size()));
    if (!skipped.isEmpty())
        Prompt::warning(this, tr("Info"),
                        tr("Diese Sicherungen konnten nicht gelesen werden und wurden uebersprungen:\n%1")
                            .arg(skipped.join(QLatin1Char('\n'))));
    Prompt::information(this, tr("Info"),
                        tr("Die ausgewaehlten Wiederherstellungen wurden in die aktuelle Ablage uebernommen."),
                        QMessageBox::Ok);
}

bool Camera::showAblageRecoveryChoiceDialog(const KlientStruct &klient)
{
    PromptMessage box;
    box.parent = this;
    box.icon = QMessageBox::Information;
    box.title = tr("Daten in Ablage");
    box.text = tr("Für den neu gewählten Klienten %1 %2 besteht eine Sicherung der Ablage.\n\nWie möchten Sie "
                  "vorgehen?")
                   .arg(klient.vorname, klient.nachname);
    box.customButtons = {{tr("Verstanden"), QMessageBox::AcceptRole},
                         {tr("Zeig mir die Daten"), QMessageBox::ActionRole},
                         {tr("Leere die Ablage"), QMessageBox::DestructiveRole}};
    box.defaultCustomButton = 0;
    const int choice = Prompt::message(box).customButton;
    if (choice == 1) {
        ui->toolButton_Ablage->click();
        ui->tabWidgetAblage->setCurrentIndex(0);
    } else if (choice == 2) {
        ui->tableWidgetAblage->setRowCount(0);
        m_ablage.ablageList.clear();
        syncCurrentAblageToCurrentEntry();
        persistCurrentAblageDraft(true);
        setNumberOnToolButtonAblage(0);
        Prompt::information(this, tr("Daten in Ablage"), tr("Ablage geleert"));
    }
    return true;
}

void Camera::oeffneJSONAusKlientInAblage(QString path)
{
    qDebug() << "Ausgewählte Datei Klient an aktuelle Ablage: " << path;
    QList<DatenbankForm> rows;
    if (!readRowsOfFile(path, "Couldn't open save file. Klient an Ablage ", &rows))
        return;
    m_ablage.ablageList.append(rows);
    syncCurrentAblageToCurrentEntry();
    changeStatusTableAblageToDirty(true);
    if (hasActiveClient())
        persistCurrentAblageDraft(true);
    createTableWidgetAblage();
    ui->toolButton_Ablage->click();
    ui->tabWidgetAblage->setCurrentIndex(0);
}

void Camera::oeffneJSONAusKlientInNeueAblage(QString path, QString name)
{
    name = name.trimmed();
    if (name.isEmpty())
        name = tr("Neue Ablage");
    createNewClipboardWithName(name);
    oeffneJSONAusKlientInAblage(path);
}
