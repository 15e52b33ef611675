// The main window's side of the client window: the client page, the current client shown in the
// sidebar and on the configuration tab, the client switch with its filing-area draft and the
// reset of the previous client's work areas, and the small client-folder operations.
#include "mainwindow/Camera.h"

#include "app/StoredFileNotice.h"
#include "app/Prompt.h"
#include "app/core/DataFilePath.h"
#include "app/core/GlobalValues.h"
#include "clients/Klient.h"
#include "clients/core/ClientFolders.h"
#include "databases/core/EntryPictures.h"
#include "imageanalysis/BildanalyseModul.h"
#include "mainwindow/core/WelcomeClientList.h"
#include "mainwindow/core/UnstoredDrafts.h"
#include "network/core/BackgroundStep.h"
#include "sending/Senden.h"
#include "mainwindow/CameraForm.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace {
// Any non-empty value of the variable turns the timing output on, so even "0" counts as on; unset
// and empty both leave it off.
bool clientRefreshTimingEnabled()
{
    return !qEnvironmentVariableIsEmpty("QIVO_LOG_CLIENT_REFRESH_TIMING");
}
} // namespace

// Makes the two objects that the refresh methods below test for null before they work: the
// background step for the folder times and the client page. The signal for a changed register is
// not connected here but at the end of readClientRegister().
void Camera::setupClientWindow()
{
    welcomeFolderTimes = new BackgroundStep(this);
    auto *layout = new QVBoxLayout(ui->widget_container_klienten);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Made in its container, so that its widgets are styled once.
    m_klient = new Klient(ui->widget_container_klienten);
    layout->addWidget(m_klient);
    connect(m_klient, &Klient::bitteDokumentInSendenOeffnen, this, &Camera::oeffneKlientenDokumentInSenden);
    connect(m_klient, &Klient::klientAktuellUpdated, this, &Camera::onKlientAktuellUpdated);
    connect(m_klient, &Klient::klientProfilbildChanged, this, &Camera::onKlientProfilbildChanged);
    connect(m_klient, &Klient::bitteJSONAusKlientInAblageOeffnen, this, &Camera::oeffneJSONAusKlientInAblage);
    connect(m_klient, &Klient::bitteJSONAusKlientInNeueAblageOeffnen, this, &Camera::oeffneJSONAusKlientInNeueAblage);
    // Drafts and automatic saves still being written under the old name are finished before
    // their files move.
    connect(m_klient, &Klient::clientAboutToBeRenamed, this, [this] { waitForDraftWrites(); });
    // The filing area and the list of unstored drafts both find a client by the key built from its
    // data. Both must move to the new key together, or a draft kept under the old name would no
    // longer be found for the renamed client.
    connect(m_klient, &Klient::clientRenamed, this, [this](const KlientStruct &before, const KlientStruct &after) {
        m_ablage.renameDraftKey(draftClientStorageKey(before), draftClientStorageKey(after));
        m_unstoredDrafts->rename(draftClientStorageKey(before), draftClientStorageKey(after));
    });
}

void Camera::readClientRegister()
{
    // The register is read a part in each turn of the event loop, before the steps after it; once
    // the construction is finished (a box of the register's answered by a click elsewhere), the
    // rest of it at once.
    while (!m_klient->initClientTablePart()) {
        // Prepended, not appended: the next part of the register has to run before the
        // construction steps already waiting, which may follow only once the register is complete.
        if (!m_constructionFinished) {
            m_constructionSteps.prepend([this] { readClientRegister(); });
            return;
        }
    }
    // Connected only after the last part is read, so that signals sent while the register is being
    // filled do not set off refreshes through this connection.
    connect(m_klient, &Klient::clientsListChanged, this, &Camera::refreshClientDependentViews);
}

// Gives for example "Muster,", a line "Anna", a blank line, the birth date, a blank line and
// "12345 Musterstadt". An empty birth date or postcode drops its whole block, and the town goes
// with the postcode.
QString Camera::clientSummaryText(const KlientStruct &klient)
{
    QString text = klient.nachname + QStringLiteral(",\n") + klient.vorname;
    if (!klient.geburtsdatum.isEmpty())
        text += QStringLiteral("\n\n") + klient.geburtsdatum;
    if (!klient.postleitzahl.isEmpty())
        text += QStringLiteral("\n\n") + klient.postleitzahl + QLatin1Char(' ') + klient.wohnort;
    return text;
}

void Camera::showClientInViews()
{
    const QString summary = clientSummaryText(currentClient);
    showCurrentClient(summary, summary, currentClient.profilbild);
}

// Takes over the client chosen on the client page in a fixed order: save the old client's filing
// area, replace currentClient, update the views, bring up the new client's draft, and only then
// clear the work areas of the old one.
void Camera::onKlientAktuellUpdated(KlientStruct klient)
{
    qDebug() << "Camera::onKlientAktuellUpdated" << klient.nachname << klient.vorname << klient.profilbild.size();
    // These values have to be worked out before currentClient is overwritten below; afterwards the
    // old and the new client could no longer be told apart.
    const KlientStruct previous = currentClient;
    const bool had = hasActiveClient();
    const bool same = had && draftClientStorageKey(klient) == draftClientStorageKey(previous);
    // A switch needs an earlier client with a different key. Choosing the same client again, or
    // the first selection of the run, saves nothing here and resets no work area.
    const bool switched = !firstClientSelectionPending && had && !same;
    if (switched) {
        // The previous client's filing area is saved before anything else changes.
        persistCurrentAblageDraft(false);
        autosaveAblage();
    }

    currentClient = klient;
    if (m_sendenWidget)
        m_sendenWidget->setKlientAktuell(currentClient);
    if (m_bildanalyseModul)
        m_bildanalyseModul->setCurrentClient(currentClient.nachname, currentClient.vorname);
    showClientInViews();
    updateClientDependentNavigation();

    bool draftShown = false;
    // At the first selection the draft is activated even if the key matches the client already
    // set. Otherwise the same client chosen again keeps the open filing areas, and only the entry
    // and the number on the button are brought up to date.
    if (firstClientSelectionPending || !same) {
        draftShown = activateDraftForClient(klient);
    } else {
        syncCurrentAblageToCurrentEntry();
        setNumberOnToolButtonAblage(int(m_ablage.ablageList.size()));
    }
    if (switched)
        resetClientScopedWorkAreas();
    firstClientSelectionPending = false;
    switchViewfinders();

    // When another client's draft has been brought up, the recovery question takes the place of
    // the message below, so the user does not get two boxes in a row.
    if (!same && draftShown) {
        showAblageRecoveryChoiceDialog(klient);
        return;
    }
    PromptMessage box;
    box.icon = QMessageBox::Information;
    box.title = QStringLiteral("Klient ausgewählt");
    // Names are typed in by users; as plain text, characters such as "<" appear as they are and
    // are not read as markup.
    box.textFormat = Qt::PlainText;
    box.text = klient.vorname + QLatin1Char(' ') + klient.nachname + QStringLiteral(" wurde als aktueller Klient gewählt.");
    box.customButtons = {{QStringLiteral("Zur Analyse..."), QMessageBox::ActionRole},
                         {QStringLiteral("Zur Ablage..."), QMessageBox::ActionRole},
                         {QStringLiteral("OK"), QMessageBox::AcceptRole}};
    box.defaultCustomButton = 2;
    const PromptMessageAnswer answer = Prompt::message(box);
    // The answer is the position in customButtons: 0 opens the analysis, 1 the filing area. OK is
    // 2 and needs no action. Reordering the list means changing these numbers and
    // defaultCustomButton too.
    if (answer.customButton == 0)
        ui->toolButton_Analyse->click();
    else if (answer.customButton == 1)
        ui->toolButton_Ablage->click();
}

void Camera::onKlientProfilbildChanged(KlientStruct klient)
{
    // A new picture for a client other than the current one changes nothing in these views.
    if (!ui || draftClientStorageKey(klient) != draftClientStorageKey(currentClient))
        return;
    currentClient.profilbild = klient.profilbild;
    showClientInViews();
    if (m_sendenWidget)
        m_sendenWidget->setKlientAktuell(currentClient);
}

void Camera::refreshClientDependentViews()
{
    if (!ui || !m_klient)
        return;
    // One change of the register sends several signals (a row's data, the model read again):
    // the sending window's list and the welcome list follow once, when the change is done.
    if (!welcomeClientListPending) {
        // Set before the call is queued, so that further signals find it set: five signals in one
        // turn of the event loop lead to one rebuilt list.
        welcomeClientListPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // A direct call of refreshWelcomeClientList() in the meantime clears the flag; the
                // queued call then has nothing left to do.
                if (welcomeClientListPending)
                    refreshWelcomeClientList(true);
            },
            Qt::QueuedConnection);
    }

    // The current client takes on the register's data at once: the work goes on under them.
    if (currentClient.nummer > 0) {
        // Looked up by number, since the names may be just what has changed. If the client
        // returned has another number, the current client stays as it is.
        const KlientStruct client = m_klient->registeredClient(currentClient.nummer);
        if (client.nummer == currentClient.nummer) {
            // The picture is read again only where the folder changed with the names.
            const bool sameFolder = client.nachname == currentClient.nachname && client.vorname == currentClient.vorname;
            const QPixmap picture = sameFolder ? currentClient.profilbild
                                               : loadClientPictureFromDisc(client.nachname, client.vorname);
            // The assignment replaces the picture along with everything else, so the one chosen
            // above has to be put back after it.
            currentClient = client;
            currentClient.profilbild = picture;
            if (m_bildanalyseModul)
                m_bildanalyseModul->setCurrentClient(currentClient.nachname, currentClient.vorname);
            if (m_sendenWidget)
                m_sendenWidget->setKlientAktuell(currentClient);
            showClientInViews();
        }
    }
}

// With folderTimesAside the folders are read in the background and the list appears later; without
// it, the list is finished when the call returns. If a background read is already running, either
// way only notes that another round is needed.
void Camera::refreshWelcomeClientList(bool folderTimesAside)
{
    // Cleared before the register is read, so that a change arriving from here on queues a refresh
    // of its own.
    welcomeClientListPending = false;
    if (!ui || !m_klient || !welcomeFolderTimes)
        return;
    if (welcomeFolderTimes->isRunning()) {
        // Once the folders under way are read, the list is made again from the register.
        welcomeClientListAgain = true;
        return;
    }
    QElapsedTimer total;
    total.start();
    const QList<KlientStruct> clients = m_klient->getClientList();
    // The sending window needs no folder times and gets its list at once, without waiting for the
    // disk.
    if (m_sendenWidget)
        m_sendenWidget->setKlientenListe(clients);
    QList<WelcomeClientList::KeyedEntry> entries = welcomeEntriesOf(clients);
    if (!folderTimesAside) {
        WelcomeClientList::readFolderKeys(entries);
        finishWelcomeClientList(entries, total);
        return;
    }
    // A folder per client: a register of a thousand clients is a thousand looks at the disk,
    // made aside. The list follows when they are done.
    auto read = std::make_shared<QList<WelcomeClientList::KeyedEntry>>(std::move(entries));
    // Both functions share ownership of the list, which therefore outlives this call: the first
    // fills in the folder keys, the second uses them once the first is done. The timer is copied
    // and keeps its starting point.
    welcomeFolderTimes->start([read] { WelcomeClientList::readFolderKeys(*read); },
                              [this, read, total] {
                                  // The flag is taken and cleared in one go, before the new round
                                  // starts; left set, it would start round after round. Three
                                  // requests during one read lead to a single repeat, and the
                                  // outdated result is dropped.
                                  if (std::exchange(welcomeClientListAgain, false)) {
                                      refreshWelcomeClientList(true);
                                      return;
                                  }
                                  finishWelcomeClientList(*read, total);
                              });
}

void Camera::finishWelcomeClientList(const QList<WelcomeClientList::KeyedEntry> &entries, const QElapsedTimer &total)
{
    // The time so far covers fetching the register, handing it to the sending window and reading
    // the folders. If it is 80 ms here and 95 ms at the end, ordering and building the buttons
    // took 15 ms.
    const qint64 datesMs = total.elapsed();
    orderWelcomeEntries(entries);
    setupClientButtons(recentClientEntries);
    if (clientRefreshTimingEnabled()) {
        const qint64 all = total.elapsed();
        qDebug() << "[QIVO client refresh]"
                 << "total_ms=" << all << "updateLastModificationDates_ms=" << datesMs
                 << "setupClientButtons_ms=" << (all - datesMs) << "remainder_ms=" << qint64(0);
    }
}

// Called on a real switch of client, after the previous client's filing area has been saved and
// the new client is set.
void Camera::resetClientScopedWorkAreas()
{
    closeAllAnalysis();
    resetPrintArea();
    if (m_sendenWidget)
        m_sendenWidget->resetSendeEditor();
}

QPixmap Camera::loadClientPictureFromDisc(const QString &nachname, const QString &vorname)
{
    // One of the two names is enough to go on. With neither there is no folder to look in, and the
    // caller gets a null pixmap, not the placeholder.
    if (nachname.size() + vorname.size() == 0)
        return QPixmap();
    const QString path = ClientFolders::clientFilePath(nachname, vorname, ClientFolders::profilePictureFileName());
    QString refusal;
    const QPixmap picture = QPixmap::fromImage(DataFilePath::readPicture(path, QString(), false, &refusal));
    if (!picture.isNull())
        return picture;
    // One that is there but refused is named once.
    StoredFileNotice::tell(this, refusal);
    qDebug().noquote() << "Kein Profil Bild hinterlegt: " + path;
    return placeholderPicture();
}

QString Camera::currentClientPicturePath() const
{
    // Names made only of spaces count as missing here. An empty result means there is no client
    // whose picture could be looked up.
    if (!hasActiveClient() || (currentClient.nachname.trimmed().isEmpty() && currentClient.vorname.trimmed().isEmpty()))
        return QString();
    return ClientFolders::clientFilePath(currentClient.nachname, currentClient.vorname,
                                         ClientFolders::profilePictureFileName());
}

// Unlike loadClientPictureFromDisc(), this puts no placeholder in: a picture that cannot be read
// comes back as a null pixmap, which callers have to expect. The cast is needed because the notice
// takes a non-const parent.
QPixmap Camera::loadCurrentClientPixmap() const
{
    QString refusal;
    const QPixmap picture =
        QPixmap::fromImage(DataFilePath::readPicture(currentClientPicturePath(), QString(), false, &refusal));
    StoredFileNotice::tell(const_cast<Camera *>(this), refusal);
    return picture;
}

// An empty result means the folder could not be created; the reason goes only to the log, so the
// caller has to check before building a path from it.
QString Camera::getAndCreateClientFolder()
{
    QString error;
    const QString folder = ClientFolders::createClientFolder(currentClient.nachname, currentClient.vorname, &error);
    if (folder.isEmpty())
        qWarning() << "getAndCreateClientFolder:" << error;
    return folder;
}

bool Camera::dialogChangeClientClearsOpenAnalysis()
{
    PromptMessage box;
    box.parent = this;
    box.icon = QMessageBox::Warning;
    box.title = tr("Change Client");
    box.text = tr("Attention.\n\nWhen switching to another client, all open analyses will be closed.\n\nHowever, "
                  "they will still be available under 'Clipboard / Data from backup'.");
    box.customButtons = {{tr("Switch client"), QMessageBox::AcceptRole}, {tr("Abort operation"), QMessageBox::RejectRole}};
    // Both Enter and Escape lead to button 1, the abort, so that open analyses are closed only
    // after a deliberate click on button 0.
    box.defaultCustomButton = 1;
    box.escapeCustomButton = 1;
    return Prompt::message(box).customButton == 0;
}

// The result is text for display, not always a date: a missing folder and a folder without
// matching files each give a message instead.
QString Camera::lastFileDate(const QString &nachname, const QString &vorname, const QString &filter,
                             const QString &noneText)
{
    const QString folder = ClientFolders::clientFolderPath(nachname, vorname);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return QStringLiteral("Ordner nicht gefunden");
    QDir dir(folder);
    dir.setNameFilters({filter});
    dir.setFilter(QDir::Files);
    // Sorting by time puts the most recently modified file first, which is why first() is enough
    // below.
    dir.setSorting(QDir::Time | QDir::IgnoreCase);
    const QFileInfoList files = dir.entryInfoList();
    if (files.isEmpty())
        return noneText;
    // Not every file system records when a file was created; the time is then invalid and the last
    // modification stands in.
    QDateTime born = files.first().birthTime();
    if (!born.isValid())
        born = files.first().lastModified();
    return born.toString(QStringLiteral("dd.MM.yyyy HH:mm")) + QStringLiteral(" Uhr");
}

QString Camera::loadLastAnalysisDate(QString nachname, QString vorname)
{
    // The asterisks let the text stand anywhere in the file name, so prefixes, suffixes and any
    // extension match.
    return lastFileDate(nachname, vorname, QStringLiteral("*Qivo_Analyse*"),
                        QStringLiteral("Keine Analyse-Dateien gefunden"));
}

QString Camera::loadLastSendDate(QString nachname, QString vorname)
{
    return lastFileDate(nachname, vorname, QStringLiteral("*Sendung*"), QStringLiteral("Keine Sendung-Dateien gefunden"));
}

void Camera::setupClientMaintenanceAction()
{
    clientMaintenanceAction = new QAction(tr("&Client database check and repair…"), this);
    clientMaintenanceAction->setObjectName(QStringLiteral("actionClientDatabaseMaintenance"));
    // The action goes in front of the backup settings entry. Without the menu it still exists and
    // stays connected, but is not shown there.
    if (ui->menuSettings)
        ui->menuSettings->insertAction(ui->actionBackup_Settings, clientMaintenanceAction);
    connect(clientMaintenanceAction, &QAction::triggered, this, &Camera::onClientDatabaseMaintenanceRequested);
}

void Camera::onClientDatabaseMaintenanceRequested()
{
    // The menu action may exist without the client page, which is made separately in
    // setupClientWindow().
    if (!m_klient) {
        Prompt::warning(this, tr("Client database"), tr("The client database module is not available."));
        return;
    }
    m_klient->showDatabaseMaintenanceDialog(this);
}
