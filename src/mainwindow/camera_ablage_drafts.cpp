// Drafts, autosave and recovery of the filing area: one draft per client, written 1200 ms after
// the last edit; automatic saves and recovery copies, both written by the draft writer (aside
// for large areas, in the order given); the recovery folder trimmed at start; the automatic
// saves taken back after a crash and client files opened into the filing area.
#include "app/core/DataFilePath.h"
#include "mainwindow/Camera.h"

#include "app/Prompt.h"
#include "app/core/ProgramEnd.h"
#include "app/core/AppPaths.h"
#include "app/core/Clock.h"
#include "databases/core/EntryPictures.h"
#include "mainwindow/core/AblageFiles.h"
#include "mainwindow/core/AblageJson.h"
#include "mainwindow/core/AblageTransferSnapshot.h"
#include "mainwindow/core/DraftWriter.h"
#include "mainwindow/core/UnstoredDrafts.h"
#include "mainwindow/CameraForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonParseError>
#include <QTimer>

namespace {

constexpr int kRecoverySnapshotSeconds = 180;
constexpr int kRecoveryFilesKept = 30;

// Why a draft was not stored, for the practitioner: the writer names the file and the reason,
// or only the folder it could not make.
QString draftFailureText(AblageFiles::WriteStep step, const QString &error)
{
    if (step == AblageFiles::WriteStep::Folder)
        return QCoreApplication::translate("Camera", "Der Ordner „%1“ lässt sich nicht anlegen.")
            .arg(QDir::toNativeSeparators(error));
    return error;
}

} // namespace

QString Camera::draftAblageDirectory()
{
    return AppPaths::folder(AppPaths::Folder::AblagenAutosave);
}

QString Camera::draftAblageFilePath(const KlientStruct &klient)
{
    return AblageFiles::draftFilePath(draftClientStorageKey(klient));
}

// The draft is built from the rows, texts and pictures as they are at the moment of the save;
// the document is made and written on the draft writer's thread. A draft smaller than
// m_draftWriteAsideRows is waited for, so it is in its file when this returns.
bool Camera::saveDraftForClient(const KlientStruct &klient)
{
    return saveDraftForKey(draftClientStorageKey(klient));
}

bool Camera::saveDraftForKey(const QString &key)
{
    if (key.isEmpty())
        return false;
    const bool current = hasActiveClient() && key == draftClientStorageKey(currentClient);
    QList<DatenbankForm> &stored = m_ablage.ablageListsByDraftKey[key];
    if (current)
        stored = m_ablage.ablageList;
    const QString name = current ? currentAblageName() : QString();

    if (stored.isEmpty() && m_unreadDrafts.contains(key)) {
        // Only a draft that was read (or written here) may go: one that could not be read may
        // hold rows nobody has seen.
        qWarning() << "Nicht lesbarer Entwurf bleibt erhalten:" << m_unreadDrafts.value(key);
        m_draftsInWriting.remove(key);
        markDraftOutcome(key, name, true);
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
            markDraftOutcome(key, name, false,
                             tr("Der nicht lesbare Entwurf „%1“ ließ sich nicht beiseitelegen; nichts wird über ihn "
                                "gespeichert.")
                                 .arg(QDir::toNativeSeparators(unread)));
            return false;
        }
        qWarning() << "Nicht lesbarer Entwurf beiseitegelegt:" << unread << "->" << aside;
        m_unreadDrafts.remove(key);
    }

    DraftInWriting &writing = m_draftsInWriting[key];
    writing.rows = stored;
    writing.ablageName = name;
    if (stored.isEmpty()) {
        writing.generation = draftWriter()->remove(key);
    } else {
        // Rows, texts and pictures are taken here; the pictures as images, which any thread
        // may encode and scale. The rows keep thumbnails once they are in the draft.
        const AnalysisRecords::AnalysisFileJob job = prepareJsonForSave(stored);
        const QList<QImage> toShrink = picturesToShrinkForDraft(stored);
        writing.generation = draftWriter()->write(
            key, [job] { return AnalysisRecords::analysisDocument(job); },
            [toShrink] { return draftThumbnails(toShrink); });
        m_rowsInWriting.insert(writing.generation, job.rows);
    }
    if (stored.size() >= m_draftWriteAsideRows)
        return true;
    waitForDraftWrites(key);
    return !m_ablage.ablageDirtyByDraftKey.value(key, false);
}

namespace {

// Whether the rows are still those a draft was made of: the same list, or equal rows with the
// same pictures.
bool sameDraftRows(const QList<DatenbankForm> &now, const QList<DatenbankForm> &written)
{
    if (now.size() != written.size())
        return false;
    if (now.constData() == written.constData())
        return true;
    for (qsizetype i = 0; i < now.size(); ++i) {
        if (!(now.at(i) == written.at(i)) || now.at(i).picture.cacheKey() != written.at(i).picture.cacheKey())
            return false;
    }
    return true;
}

} // namespace

DraftWriter *Camera::draftWriter()
{
    if (m_draftWriter)
        return m_draftWriter;
    m_draftWriter = new DraftWriter(this);
    connect(m_draftWriter, &DraftWriter::written, this, [this](const DraftWriter::Outcome &outcome) {
        // The writer has let go of the rows it shared; they go here, with their pictures.
        m_rowsInWriting.remove(outcome.generation);
        if (!outcome.copies.isEmpty()) {
            QStringList failures;
            for (const DraftWriter::Outcome::Copy &copy : outcome.copies) {
                const QString failure = finishAutosave(outcome.generation, copy.path,
                                                       copy.step == AblageFiles::WriteStep::Done,
                                                       copy.step != AblageFiles::WriteStep::Open, copy.error);
                if (!failure.isEmpty())
                    failures << failure;
            }
            m_autosavesInWriting.remove(outcome.generation);
            // Copies that keep failing (a full disk) are told once, until one is written again.
            if (failures.isEmpty()) {
                m_autosaveFailureTold = false;
            } else if (!m_autosaveFailureTold && !ProgramEnd::isUnderway() && !m_closeUnderway) {
                m_autosaveFailureTold = true;
                Prompt::warning(this, tr("Fehler"), failures.join(QStringLiteral("\n\n")));
            }
            return;
        }
        const auto at = m_draftsInWriting.constFind(outcome.draftKey);
        // Only the last save given for a draft decides its marks.
        if (at == m_draftsInWriting.cend() || at->generation != outcome.generation)
            return;
        const DraftInWriting writing = at.value();
        m_draftsInWriting.remove(outcome.draftKey);
        const QString &key = outcome.draftKey;
        const bool current = hasActiveClient() && key == draftClientStorageKey(currentClient);
        const QString name = current && currentAblageName() == writing.ablageName ? writing.ablageName : QString();
        if (outcome.step != AblageFiles::WriteStep::Done) {
            markDraftOutcome(key, name, false, draftFailureText(outcome.step, outcome.error));
            return;
        }
        const auto stored = m_ablage.ablageListsByDraftKey.find(key);
        QList<DatenbankForm> *rows = current ? &m_ablage.ablageList
                                     : stored != m_ablage.ablageListsByDraftKey.end() ? &stored.value()
                                                                                      : nullptr;
        // Rows changed since the save stay unsaved; their own save follows.
        if (!rows || !sameDraftRows(*rows, writing.rows))
            return;
        if (!outcome.removal) {
            qDebug().noquote() << "Entwurf gespeichert:" << key << rows->size();
            // The stored rows keep thumbnails only; full pictures stay reachable through their source.
            applyDraftThumbnails(*rows, outcome.pictures);
        }
        markDraftOutcome(key, name, true);
        if (current)
            syncCurrentAblageToCurrentEntry();
    });
    return m_draftWriter;
}

void Camera::markDraftOutcome(const QString &draftKey, const QString &ablageName, bool clean, const QString &failure)
{
    m_ablage.ablageDirtyByDraftKey.insert(draftKey, !clean);
    if (!ablageName.isEmpty())
        m_ablage.ablageDirtyByName.insert(ablageName, !clean);
    if (clean)
        m_unstoredDrafts->stored(draftKey);
    else
        draftNotStored(draftKey, failure);
}

// A draft that is not in its file: the window shows it at once, the practitioner is told once
// (not at every keystroke), and it is tried again until it is stored.
void Camera::draftNotStored(const QString &draftKey, const QString &reason)
{
    const bool news = m_unstoredDrafts->failed(draftKey, reason);
    // A close under way tells it itself (the close dialog, or the question before it is lost).
    if (news && !ProgramEnd::isUnderway() && !m_closeUnderway)
        QTimer::singleShot(0, this, [this, draftKey] { tellDraftNotStored(draftKey); });
}

void Camera::tellDraftNotStored(const QString &draftKey)
{
    // Stored meanwhile, or the close in progress tells it itself.
    if (!m_unstoredDrafts->contains(draftKey) || m_closeUnderway)
        return;
    Prompt::warning(this, tr("Ablage nicht gespeichert"),
                    tr("Die Ablage konnte nicht automatisch gespeichert werden:\n%1\n\nSie bleibt auf dem Bildschirm "
                       "und ist als nicht gespeichert markiert. Qivo versucht alle %2 Sekunden, sie zu speichern, "
                       "bis es gelingt.")
                        .arg(m_unstoredDrafts->reason(draftKey))
                        .arg(m_unstoredDrafts->retryInterval() / 1000));
}

void Camera::retryUnstoredDrafts()
{
    for (const QString &key : m_unstoredDrafts->keys()) {
        // A write still under way decides by itself.
        if (isDraftWritePending(key))
            continue;
        if (hasActiveClient() && key == draftClientStorageKey(currentClient)) {
            persistCurrentAblageDraft(false);
        } else if (m_ablage.ablageListsByDraftKey.contains(key)) {
            saveDraftForKey(key);
        } else {
            // No rows are kept for the key any more (a client renamed meanwhile carries its own).
            m_unstoredDrafts->stored(key);
        }
    }
    m_unstoredDrafts->scheduleRetry();
}

void Camera::showAblageStoredState()
{
    if (!ablageUnstoredNotice)
        return;
    QStringList reasons;
    for (const QString &key : m_unstoredDrafts->keys()) {
        QString reason = m_unstoredDrafts->reason(key).trimmed();
        if (!reason.endsWith(QLatin1Char('.')))
            reason += QLatin1Char('.');
        if (!reasons.contains(reason))
            reasons << reason;
    }
    ablageUnstoredNotice->setVisible(!reasons.isEmpty());
    ablageUnstoredNotice->setText(
        reasons.isEmpty() ? QString()
                          : tr("Die Ablage ist nicht gespeichert: %1 Qivo versucht es alle %2 Sekunden erneut.")
                                .arg(reasons.join(QLatin1Char(' ')))
                                .arg(m_unstoredDrafts->retryInterval() / 1000));
}

bool Camera::isDraftWritePending(const QString &draftKey) const
{
    return m_draftWriter && m_draftWriter->isPending(draftKey);
}

void Camera::waitForDraftWrites(const QString &draftKey)
{
    if (m_draftWriter)
        m_draftWriter->waitFor(draftKey);
}

bool Camera::loadDraftForClient(const KlientStruct &klient, QList<DatenbankForm> *loadedList)
{
    if (!loadedList)
        return false;
    loadedList->clear();
    const QString key = draftClientStorageKey(klient);
    // A draft still being written is read (or removed) only once it is in its file.
    waitForDraftWrites(key);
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
    endSendingPrint();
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

// The visible automatic save and the recovery copy, built from the area as it is now and
// written by the draft writer after the client's drafts given before; small areas are waited
// for as their drafts are.
void Camera::autosaveAblage()
{
    if (!hasActiveClient())
        return;
    flushCurrentAblageEditorsToModel();
    syncCurrentAblageToCurrentEntry();
    if (m_ablage.ablageList.isEmpty())
        return;

    AutosaveInWriting copies;
    if (checkOrCreateAblageFolder())
        copies.visible = AppPaths::folder(AppPaths::Folder::Ablagen) + QLatin1Char('/')
                         + AblageFiles::autosaveFileName(currentAblageName(), Clock::now());
    const QString recovery = createNameForAutosaveAblage();
    const QString folder = AppPaths::folder(AppPaths::Folder::AblagenRecovery);
    if (recovery != QLatin1String("error")) {
        if (QFileInfo(folder).isDir()) {
            qDebug() << "Ordner existiert bereits unter:" << folder;
            copies.recovery = recovery;
        } else if (QDir().mkpath(folder)) {
            qDebug() << "Ordner erstellt unter:" << folder;
            copies.recovery = recovery;
        } else {
            qWarning() << "Konnte den Ordner nicht erstellen unter:" << folder;
        }
    }
    QStringList paths;
    for (const QString &path : {copies.visible, copies.recovery}) {
        if (!path.isEmpty())
            paths << path;
    }
    if (paths.isEmpty())
        return;
    // The recovery copy counts from now, so the saves that follow do not write another one
    // meanwhile; a copy that fails gives the time back.
    copies.previousRecoverySnapshot = m_lastRecoverySnapshot;
    if (!copies.recovery.isEmpty())
        m_lastRecoverySnapshot = Clock::now();
    const QString key = draftClientStorageKey(currentClient);
    const AnalysisRecords::AnalysisFileJob job = prepareJsonForSave(m_ablage.ablageList);
    const quint64 generation =
        draftWriter()->writeCopies(key, [job] { return AnalysisRecords::analysisDocument(job); }, paths);
    m_rowsInWriting.insert(generation, job.rows);
    m_autosavesInWriting.insert(generation, copies);
    if (m_ablage.ablageList.size() < m_draftWriteAsideRows)
        waitForDraftWrites(key);
}

QString Camera::finishAutosave(quint64 generation, const QString &path, bool written, bool opened,
                               const QString &error)
{
    const AutosaveInWriting copies = m_autosavesInWriting.value(generation);
    const bool visible = path == copies.visible;
    if (written) {
        // The tree of saved data shows one kind's folder: it is read again (and the file
        // loaded from it let go) only when the file went there.
        if (QDir::cleanPath(path).startsWith(QDir::cleanPath(savedDataFolderPath()) + QLatin1Char('/')))
            createTreeWidgetSavedData();
        if (visible)
            qDebug() << "Sichtbare Autosave-Ablage gespeichert:" << path;
        else
            qDebug() << "Datei erfolgreich gespeichert! " << path;
        return QString();
    }
    if (visible) {
        qWarning() << "Sichtbare Autosave-Ablage konnte nicht gespeichert werden:" << path;
    } else {
        qDebug() << "Datei konnte nicht gespeichert werden! " << path;
        m_lastRecoverySnapshot = copies.previousRecoverySnapshot;
    }
    return (opened ? tr("Failed to write to file: ") : tr("Couldn't open save file: ")) + path + QStringLiteral("\n\n")
           + error;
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
    DataFilePath::ReadFailure failure;
    const QByteArray bytes = DataFilePath::readWhole(path, DataFilePath::kRecordSizeLimit, &failure);
    if (failure != DataFilePath::ReadFailure::None) {
        qWarning().noquote() << QString::fromUtf8(openFailure) << path;
        return false;
    }
    *rows = jsonToQList_destination(QJsonDocument::fromJson(bytes).object());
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
        DataFilePath::ReadFailure failure;
        const QByteArray bytes = DataFilePath::readWhole(path, DataFilePath::kRecordSizeLimit, &failure);
        bool readable = false;
        if (failure == DataFilePath::ReadFailure::None) {
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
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
