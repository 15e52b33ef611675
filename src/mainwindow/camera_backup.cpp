// The full backup of the data folder and the backup service: settings dialog, start-up offer
// and reminders. The work itself is done by FullBackup and BackupSchedule.
#include "mainwindow/Camera.h"

#include "app/Prompt.h"
#include "app/core/BackgroundWork.h"
#include "app/core/Clock.h"
#include "app/core/ProgramEnd.h"
#include "mainwindow/BackupSettingsDialog.h"
#include "mainwindow/core/BackupCopy.h"
#include "mainwindow/core/BackupSchedule.h"
#include "mainwindow/core/FullBackup.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocale>
#include <QMutex>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>

namespace {

// Offers the backup setup, reminds of due backups, and runs a backup while the window stays
// usable. A single-shot timer leads to handleBackupStartupPrompts, which shows the offer or the
// reminder, and both can go on to openBackupSettingsDialog or runFullBackup. Choices and times
// live in m_settings and are written with writeSettings before a longer step begins, because the
// later steps read them from there. The timer can be held back and released, whether or not it
// already exists.
void showBackupNotice(QWidget *parent, const FullBackup::Notice &notice)
{
    const QString title = Camera::tr("Backup");
    switch (notice.kind) {
    case FullBackup::Notice::Information:
        Prompt::information(parent, title, notice.text);
        break;
    case FullBackup::Notice::Warning:
        Prompt::warning(parent, title, notice.text);
        break;
    case FullBackup::Notice::Critical:
        Prompt::critical(parent, title, notice.text);
        break;
    case FullBackup::Notice::None:
        break;
    }
}

// The run goes on a thread of its own; the progress dialog shows what it last reported and
// passes a cancel on. The window answers all through, and the run's end does not wait for its
// working folder to go.
bool runAside(QWidget *parent, FullBackup &backup)
{
    // Shared between the worker and the window thread. The mutex guards value, label and changed,
    // which belong together; cancelled is atomic, so both sides can use it without the lock. The
    // lambdas below refer to these locals, so BackgroundWork::run must not return before the work
    // has ended.
    struct Shared
    {
        QMutex mutex;
        int value = 0;
        QString label;
        bool changed = false;
        std::atomic_bool cancelled {false};
    } shared;

    QProgressDialog progress(Camera::tr("Backup wird erstellt. Dies kann je nach Datenmenge etwas dauern."),
                             Camera::tr("Abbrechen"), 0, 1000, parent);
    progress.setObjectName(QStringLiteral("backupProgressDialog"));
    progress.setWindowTitle(Camera::tr("Backup"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    // Without these two settings the dialog would reset and hide itself on reaching 1000, although
    // the run may still be finishing. It is closed by hand after the run.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);
    // "Abbrechen", and the dialog closed unanswered when the program ends, stop the run.
    QObject::connect(&progress, &QProgressDialog::canceled, &progress, [&shared] { shared.cancelled = true; });
    QObject::connect(&progress, &QDialog::rejected, &progress, [&shared] { shared.cancelled = true; });
    progress.show();
    QCoreApplication::processEvents();
    // Qt keeps override cursors on a stack, so this needs exactly one matching
    // restoreOverrideCursor. No return may be added between the two.
    QApplication::setOverrideCursor(Qt::WaitCursor);

    // Copies the last report under the lock and updates the dialog after releasing it. setValue on
    // a modal dialog processes events, and with the lock still held the worker would have to wait
    // for them. Reports that arrive between two calls are not queued: only the newest is shown.
    const auto show = [&] {
        int value = -1;
        QString label;
        {
            QMutexLocker locker(&shared.mutex);
            if (!shared.changed)
                return;
            shared.changed = false;
            value = shared.value;
            label = shared.label;
        }
        if (!label.isNull() && label != progress.labelText())
            progress.setLabelText(label);
        if (value >= 0 && value != progress.value())
            progress.setValue(value);
    };
    bool ok = false;
    BackgroundWork::run(
        [&] {
            ok = backup.run([&shared](int value, const QString &label) {
                {
                    QMutexLocker locker(&shared.mutex);
                    // A negative value or a null label means "unchanged". A report of -1 with a
                    // text changes the text and leaves the bar where it is.
                    if (value >= 0)
                        shared.value = value;
                    if (!label.isNull())
                        shared.label = label;
                    shared.changed = true;
                }
                // This return value is how a cancel reaches the run: false at the next report
                // after cancelled was set. The run is not interrupted between two reports.
                return !shared.cancelled.load();
            });
        },
        [&](bool finished) {
            // The state is asked here as well as through the signals, and the end of the program
            // counts as a cancel too.
            if (progress.wasCanceled() || ProgramEnd::isUnderway())
                shared.cancelled = true;
            if (!finished)
                show();
            // The answer is true even after a cancel, because the stop travels through
            // shared.cancelled and not through this value.
            return true;
        });
    QApplication::restoreOverrideCursor();
    progress.close();
    return ok;
}

} // namespace

// Creates the timer even if the prompts are switched off. In that case it is neither started nor
// marked as waiting, so a later release does not start it either. If a hold was set before this
// call, the start is only noted and left to releaseBackupStartupPrompts.
void Camera::scheduleBackupStartupPrompts()
{
    auto *timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("backupStartupPromptTimer"));
    timer->setSingleShot(true);
    timer->setInterval(BackupSchedule::kStartupPromptDelayMs);
    connect(timer, &QTimer::timeout, this, &Camera::handleBackupStartupPrompts);
    m_backupPromptTimer = timer;
    if (!BackupSchedule::startupPromptsEnabled())
        return;
    if (m_backupPromptsHeld)
        m_backupPromptsWaiting = true;
    else
        timer->start();
}

// Stops a running timer and remembers that it has to run again. Holds are not counted: two holds
// are ended by a single release.
void Camera::holdBackupStartupPrompts()
{
    m_backupPromptsHeld = true;
    if (m_backupPromptTimer && m_backupPromptTimer->isActive()) {
        m_backupPromptTimer->stop();
        m_backupPromptsWaiting = true;
    }
}

void Camera::releaseBackupStartupPrompts()
{
    m_backupPromptsHeld = false;
    if (!m_backupPromptsWaiting || !m_backupPromptTimer)
        return;
    m_backupPromptsWaiting = false;
    // The timer starts over with its full delay; time that passed before the hold is not credited.
    m_backupPromptTimer->start();
}

QString Camera::defaultBackupTargetFolder() const
{
    return FullBackup::defaultTargetFolder();
}

QString Camera::effectiveBackupTargetFolder() const
{
    return FullBackup::effectiveTargetFolder(m_settings.backupTargetFolder);
}

// Checks the folders, runs the backup and records it. On failure or cancel it shows the notice of
// the run and returns false without touching the settings, so the time of the last success stays
// correct. triggeredFromReminder also moves the time of the last reminder.
bool Camera::runFullBackup(bool triggeredFromReminder)
{
    FullBackup backup(documentsQivoFolder(), effectiveBackupTargetFolder());
    if (!backup.checkFolders()) {
        showBackupNotice(this, backup.notice());
        return false;
    }
    if (!runAside(this, backup)) {
        showBackupNotice(this, backup.notice());
        return false;
    }

    // One time is used for both fields, so the success and the reminder carry the same moment.
    const QDateTime now = Clock::now();
    m_settings.backupLastSuccessfulAt = now;
    m_settings.backupLastArchivePath = backup.archivePath();
    if (triggeredFromReminder)
        m_settings.backupLastReminderAt = now;
    // A finished backup sets the state to "configured", whatever it was before, even if the setup
    // had been put off.
    m_settings.backupOnboardingState = QStringLiteral("configured");
    writeSettings();
    showBackupNotice(this, backup.notice());
    return true;
}

bool Camera::copyDirectoryFiles(const QString &fromDir, const QString &toDir, bool coverFileIfExist)
{
    return BackupCopy::copyDirectoryFiles(fromDir, toDir, coverFileIfExist);
}

// Keeps handling events for about 20 ms instead of sleeping. A slow event handler can make it last
// longer, and any slot may run meanwhile, so callers must expect their state to have changed
// afterwards.
void Camera::delay()
{
    const QDeadlineTimer until(20);
    while (!until.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
}

// Returns false if the dialog was cancelled. If a backup was requested in the dialog, the result
// of that backup is returned instead, so false can also mean that the settings were saved but the
// backup did not succeed.
bool Camera::openBackupSettingsDialog(bool setupMode)
{
    BackupSettingsDialog dialog(documentsQivoFolder(), defaultBackupTargetFolder(), this);
    BackupSettings current;
    current.enabled = m_settings.backupEnabled;
    current.interval = m_settings.backupInterval;
    // The dialog receives the folder actually in use, not the stored text, which may be empty.
    current.targetFolder = effectiveBackupTargetFolder();
    current.lastSuccessfulAt = m_settings.backupLastSuccessfulAt;
    current.lastArchivePath = m_settings.backupLastArchivePath;
    dialog.setSetupMode(setupMode);
    dialog.setSettings(current);
    if (dialog.exec() != QDialog::Accepted)
        return false;

    const BackupSettings chosen = dialog.settings();
    m_settings.backupEnabled = chosen.enabled;
    m_settings.backupInterval = chosen.interval.isEmpty() ? QStringLiteral("weekly") : chosen.interval;
    const QString folder = chosen.targetFolder.trimmed();
    // The path is stored with forward slashes and without detours. On Windows "D:\Data\..\Qivo\"
    // becomes "D:/Qivo". Blank input is stored as an empty string.
    m_settings.backupTargetFolder = folder.isEmpty() ? QString() : QDir::cleanPath(QDir::fromNativeSeparators(folder));
    // An enabled service always gets a target: an empty folder is replaced by the default. When
    // the service is switched off, the folder may stay empty.
    if (chosen.enabled) {
        if (m_settings.backupTargetFolder.isEmpty())
            m_settings.backupTargetFolder = defaultBackupTargetFolder();
        m_settings.backupOnboardingState = QStringLiteral("configured");
    } else if (setupMode) {
        // Accepting the dialog with the service off counts as a refusal only during setup.
        // Switched off later from the menu, the state is kept.
        m_settings.backupOnboardingState = QStringLiteral("declined");
    }
    writeSettings();
    // The settings have to be stored in m_settings before this, because runFullBackup takes its
    // target folder from there and not from the dialog.
    if (dialog.manualBackupRequested())
        return runFullBackup(false);
    return true;
}

void Camera::handleBackupStartupPrompts()
{
    maybeOfferBackupSetup();
    // An offer that was just shown ends the round, so the user does not get a reminder straight
    // after it. The clock is read again, since the offer may have stayed open for a while.
    if (BackupSchedule::offerJustMade(m_settings.backupLastOnboardingPromptAt, Clock::now()))
        return;
    maybeShowBackupReminder();
}

void Camera::maybeOfferBackupSetup()
{
    const QDateTime now = Clock::now();
    if (!BackupSchedule::shouldOfferSetup(m_settings.backupOnboardingState, m_settings.backupLastOnboardingPromptAt, now))
        return;
    // Stored before the box opens, so the offer counts as made even if the program ends while it
    // is open. handleBackupStartupPrompts reads the same field afterwards.
    m_settings.backupLastOnboardingPromptAt = now;
    writeSettings();

    PromptMessage offer;
    offer.parent = this;
    offer.icon = QMessageBox::Information;
    offer.title = tr("Backup-Service");
    offer.text = tr("Qivo speichert alle Daten lokal im Ordner Dokumente/Qivo.");
    offer.informativeText =
        tr("Möchten Sie den Backup-Service einrichten?\n\nQivo erinnert Sie dann regelmäßig daran, eine vollständige "
           "ZIP-Sicherung des gesamten Qivo-Ordners zu erstellen. Ein Speicherort außerhalb dieses Rechners ist "
           "besonders sinnvoll.\n\nWenn kein externer Speicherort angegeben wird, verwendet Qivo standardmäßig:\n%1")
            .arg(QDir::toNativeSeparators(defaultBackupTargetFolder()));
    offer.customButtons = {{tr("Backup-Service aktivieren"), QMessageBox::AcceptRole},
                           {tr("Später erinnern"), QMessageBox::RejectRole},
                           {tr("Nicht aktivieren"), QMessageBox::DestructiveRole}};
    offer.defaultCustomButton = 0;
    // The number is the position in customButtons, so the cases have to follow any change to the
    // order of that list.
    switch (Prompt::message(offer).customButton) {
    case 0:
        // False alone does not show that nothing was set up: the dialog also returns it when the
        // requested backup failed after saving. The state is checked too, so that "configured" is
        // not overwritten with "deferred".
        if (!openBackupSettingsDialog(true) && m_settings.backupOnboardingState != QLatin1String("configured")) {
            m_settings.backupOnboardingState = QStringLiteral("deferred");
            writeSettings();
        }
        break;
    case 1:
        m_settings.backupOnboardingState = QStringLiteral("deferred");
        writeSettings();
        break;
    case 2:
        m_settings.backupOnboardingState = QStringLiteral("declined");
        writeSettings();
        break;
    // Closed without one of the three buttons, the state stays as it was; only the time of the
    // offer is kept.
    default:
        writeSettings();
        break;
    }
}

void Camera::maybeShowBackupReminder()
{
    if (!isBackupReminderDue())
        return;
    // Noted before the box opens, so each way of closing it counts as reminded, "Später" included.
    m_settings.backupLastReminderAt = Clock::now();
    writeSettings();

    QString informative = m_settings.backupLastSuccessfulAt.isValid()
                              ? tr("Letzte Sicherung: %1\n")
                                    .arg(QLocale(QLocale::German, QLocale::Germany)
                                              .toString(m_settings.backupLastSuccessfulAt, QLocale::ShortFormat))
                              : tr("Bisher wurde noch keine vollständige Sicherung erstellt.\n");
    informative += tr("Intervall: %1\nZielordner: %2")
                       .arg(backupIntervalDisplayName(m_settings.backupInterval),
                            QDir::toNativeSeparators(effectiveBackupTargetFolder()));
    informative += tr("\n\nFür eine robuste Datensicherung ist ein Speicherort außerhalb dieses Rechners besonders "
                      "sinnvoll. Wenn kein externer Speicherort gewählt ist, verwendet Qivo standardmäßig den lokalen "
                      "Ordner außerhalb von Dokumente/Qivo.");

    PromptMessage reminder;
    reminder.parent = this;
    reminder.icon = QMessageBox::Information;
    reminder.title = tr("Backup empfohlen");
    reminder.text = tr("Es ist Zeit für eine neue Qivo-Sicherung.");
    reminder.informativeText = informative;
    reminder.customButtons = {{tr("Jetzt sichern"), QMessageBox::AcceptRole},
                              {tr("Später"), QMessageBox::RejectRole},
                              {tr("Backup-Einstellungen"), QMessageBox::ActionRole}};
    reminder.defaultCustomButton = 0;
    switch (Prompt::message(reminder).customButton) {
    case 0:
        // Passing true moves the time of the last reminder on to the end of a successful backup.
        // After a failed one, the time noted above remains.
        runFullBackup(true);
        break;
    case 1:
        writeSettings();
        break;
    case 2:
        openBackupSettingsDialog(false);
        break;
    default:
        break;
    }
}

bool Camera::isBackupReminderDue() const
{
    // The rule itself lies in BackupSchedule. It is given the last success and the last reminder,
    // so a reminder that was put off can count as well as a finished backup.
    return BackupSchedule::isReminderDue(m_settings.backupEnabled, m_settings.backupInterval,
                                         m_settings.backupLastSuccessfulAt, m_settings.backupLastReminderAt,
                                         Clock::now());
}

QDateTime Camera::nextBackupDueAt() const
{
    return BackupSchedule::nextDueAt(m_settings.backupLastSuccessfulAt, m_settings.backupLastReminderAt,
                                     m_settings.backupInterval);
}

QDateTime Camera::nextBackupDueFrom(const QDateTime &base, const QString &intervalKey)
{
    return BackupSchedule::nextDueFrom(base, intervalKey);
}

QString Camera::backupIntervalDisplayName(const QString &intervalKey) const
{
    return BackupSchedule::intervalSentenceWord(intervalKey);
}
