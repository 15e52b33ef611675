// Closing the main window: a close during a camera capture waits for it; the last run's records
// are waited for and their failures said; each kind of unsaved work (the filing areas, the
// image analysis's template) is offered for saving in turn; the client's draft, the autosave
// copy and the settings are written with a small progress dialog. A save that fails, or a draft
// that cannot be stored unless the practitioner lets it go, keeps the program open.
#include "mainwindow/Camera.h"

#include "app/Prompt.h"
#include "app/core/ProgramEnd.h"
#include "imageanalysis/BildanalyseModul.h"
#include "mainwindow/core/UnstoredDrafts.h"
#include "mainwindow/CloseDialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QTimer>

namespace {

void settle(int milliseconds)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, milliseconds);
}

} // namespace

void Camera::setupClosing()
{
    // A capture that ends without carrying out the postponed close (it failed before it
    // started) must not leave the window disabled: this check gives the window back.
    m_pendingExitCheck = new QTimer(this);
    m_pendingExitCheck->setInterval(500);
    connect(m_pendingExitCheck, &QTimer::timeout, this, &Camera::checkPendingExit);
}

void Camera::checkPendingExit()
{
    if (!exitPendingAfterCapture) {
        m_pendingExitCheck->stop();
        return;
    }
    if (isCapturingImage)
        return;
    qWarning() << "closeEvent: the capture ended without closing, exit cancelled.";
    m_pendingExitCheck->stop();
    exitPendingAfterCapture = false;
    setEnabled(true);
}

QProgressDialog *Camera::showExitProgress()
{
    auto *progress = new QProgressDialog(tr("Programm wird beendet..."), QString(), 0, 4, this);
    progress->setCancelButton(nullptr);
    progress->setWindowTitle(tr("Beenden"));
    progress->setWindowModality(Qt::ApplicationModal);
    progress->setMinimumDuration(0);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setMinimumSize(560, 160);
    auto *label = new QLabel(tr("Programm wird beendet..."), progress);
    label->setWordWrap(true);
    label->setMinimumWidth(500);
    progress->setLabel(label);
    progress->setValue(0);
    progress->show();
    settle(25);
    return progress;
}

void Camera::exitProgressStep(QProgressDialog *progress, int value, const QString &text)
{
    progress->setLabelText(text);
    progress->setValue(value);
    settle(50);
}

void Camera::finishExitProgress(QProgressDialog *progress)
{
    exitProgressStep(progress, progress->maximum(), tr("Programm wird beendet..."));
    // The last state stays visible for a moment.
    if (m_exitHoldMs > 0) {
        QEventLoop hold;
        QTimer::singleShot(m_exitHoldMs, &hold, &QEventLoop::quit);
        hold.exec();
    }
    settle(25);
    progress->close();
    delete progress;
}

void Camera::closeEvent(QCloseEvent *event)
{
    qDebug() << "Camera::closeEvent(QCloseEvent *event)";
    if (isCapturingImage) {
        qDebug() << "closeEvent: capture in progress, postponing exit.";
        exitPendingAfterCapture = true;
        setEnabled(false);
        event->ignore();
        if (m_pendingExitCheck)
            m_pendingExitCheck->start();
        return;
    }
    setEnabled(true);
    m_closeUnderway = true;
    const auto underway = qScopeGuard([this] { m_closeUnderway = false; });
    // The last run's records are stored, and what failed is said, while the window still stands.
    finishAnalysisRecords();
    // Drafts still being written are in their files, and their marks set, before anything is
    // decided; a draft still due, or one that failed before, is tried once more, so that only
    // what is really not stored counts as unsaved.
    waitForDraftWrites();
    storeDueDrafts();

    // Whatever keeps the program open (a question answered with Abbruch, a save that failed)
    // leaves the window and the work on it as they are.
    if (!settleWorkBeforeClose() || !runExitSteps()) {
        exitPendingAfterCapture = false;
        setEnabled(true);
        event->ignore();
        return;
    }
    exitPendingAfterCapture = false;
    event->accept();
    if (m_ablageExit != AblageExit::StoreDrafts)
        QCoreApplication::quit();
}

void Camera::storeDueDrafts()
{
    if (hasActiveClient() && draftTimer->isActive())
        persistCurrentAblageDraft(false);
    if (!m_unstoredDrafts->isEmpty())
        retryUnstoredDrafts();
    waitForDraftWrites();
}

bool Camera::settleWorkBeforeClose()
{
    // Each kind of work that the close would lose is settled in turn; the first that keeps the
    // program open ends the round. Transfers of the sync centre come last: a "Beenden" there
    // cancels them, which only happens once nothing else keeps the program open.
    using Check = bool (Camera::*)();
    for (const Check check :
         {&Camera::settleUnsavedAblagen, &Camera::settleUnsavedTemplate, &Camera::mayCloseDuringTransfers}) {
        if (!(this->*check)())
            return false;
    }
    return true;
}

bool Camera::settleUnsavedAblagen()
{
    m_ablageExit = AblageExit::StoreDrafts;
    const QStringList unsaved = createListOfAllUnsavedAblageTables();
    if (unsaved.isEmpty()) {
        qDebug() << "closeEvent: no unsaved docs, closing directly.";
        return true;
    }
    // When the program is ending (logout, shutdown, a termination signal) nobody is there to
    // answer: the client's draft and the autosave copy keep the unsaved filing areas.
    if (ProgramEnd::isUnderway()) {
        qDebug() << "closeEvent: the program is ending; unsaved docs go into the draft and the autosave.";
        return true;
    }

    qDebug() << "closeEvent: unsaved changes, showing CloseDialog.";
    CloseDialog dialog(unsaved, this);
    bool decided = false;
    bool saveFailed = false;
    connect(&dialog, &CloseDialog::saveSelectedClicked, this, [&] {
        qDebug() << "closeEvent: save selected & exit.";
        const QMap<QString, QString> selected = dialog.getSelectedDocuments();
        // Nothing ticked saves nothing: the dialog stays for a choice.
        if (selected.isEmpty()) {
            Prompt::information(&dialog, tr("Nicht gespeicherte Dokumente"),
                                tr("Es ist keine Ablage angehakt. Haken Sie die Ablagen an, die gespeichert werden "
                                   "sollen, oder wählen Sie „Ohne Speichern Verlassen“."));
            return;
        }
        decided = true;
        if (saveSelectedDocuments(selected)) {
            waitForDraftWrites();
            m_ablageExit = AblageExit::SavedSelected;
        } else {
            saveFailed = true;
        }
        dialog.close();
    });
    connect(&dialog, &CloseDialog::exitWithoutSavingClicked, this, [&] {
        decided = true;
        qDebug() << "closeEvent: exit without saving.";
        m_ablageExit = AblageExit::Discarded;
        dialog.close();
    });
    connect(&dialog, &CloseDialog::cancelClicked, this, [&] {
        decided = true;
        qDebug() << "closeEvent: user cancelled exit.";
        dialog.close();
    });
    dialog.exec();
    // Closed by Escape or by its frame: nothing was decided, which counts as "Abbruch", so
    // that no work is lost.
    if (!decided)
        qDebug() << "closeEvent: user cancelled exit.";
    if (saveFailed) {
        qDebug() << "closeEvent: a save failed, the program stays open.";
        Prompt::warning(this, tr("Qivo wird nicht beendet"),
                        tr("Nicht alle angehakten Ablagen konnten gespeichert werden. Qivo bleibt geöffnet, damit "
                           "nichts verloren geht."));
    }
    return decided && !saveFailed && m_ablageExit != AblageExit::StoreDrafts;
}

bool Camera::settleUnsavedTemplate()
{
    // Nobody is there to answer when the program is ending.
    if (!m_bildanalyseModul || ProgramEnd::isUnderway())
        return true;
    return m_bildanalyseModul->confirmUnsavedTemplate(tr("Qivo beenden"));
}

bool Camera::runExitSteps()
{
    // The areas of the close dialog are settled; drafts of other clients' areas that are still
    // not in their files would be lost unasked.
    if (m_ablageExit != AblageExit::StoreDrafts && !quitWithUnstoredDrafts(true))
        return false;
    if (m_ablageExit == AblageExit::SavedSelected) {
        // No draft or autosave step runs on this way out.
        writeSettings();
        return true;
    }
    QProgressDialog *progress = showExitProgress();
    if (m_ablageExit == AblageExit::Discarded) {
        exitProgressStep(progress, 1, tr("Nicht gespeicherte Änderungen werden verworfen..."));
        exitProgressStep(progress, 2, tr("Einstellungen werden gespeichert..."));
        writeSettings();
        finishExitProgress(progress);
        return true;
    }
    const bool client = hasActiveClient();
    exitProgressStep(progress, 1, tr("Entwurf wird gespeichert..."));
    if (client) {
        persistCurrentAblageDraft(false);
        waitForDraftWrites();
    }
    // A draft that is not in its file would be lost: the practitioner decides.
    if (!m_unstoredDrafts->isEmpty() && !ProgramEnd::isUnderway()) {
        progress->close();
        delete progress;
        if (!quitWithUnstoredDrafts(false))
            return false;
        progress = showExitProgress();
    }
    exitProgressStep(progress, 2, tr("Autosave wird erstellt..."));
    if (client) {
        autosaveAblage();
        waitForDraftWrites();
    }
    exitProgressStep(progress, 3, tr("Einstellungen werden gespeichert..."));
    writeSettings();
    finishExitProgress(progress);
    return true;
}

bool Camera::quitWithUnstoredDrafts(bool besidesCurrent)
{
    if (ProgramEnd::isUnderway())
        return true;
    const QString current = hasActiveClient() ? draftClientStorageKey(currentClient) : QString();
    QStringList reasons;
    for (const QString &key : m_unstoredDrafts->keys()) {
        if (besidesCurrent && key == current)
            continue;
        if (!reasons.contains(m_unstoredDrafts->reason(key)))
            reasons << m_unstoredDrafts->reason(key);
    }
    if (reasons.isEmpty())
        return true;
    PromptMessage box;
    box.parent = this;
    box.icon = QMessageBox::Warning;
    box.title = tr("Ablage nicht gespeichert");
    box.text = tr("Die Ablage konnte nicht gespeichert werden:\n%1\n\nWenn Qivo jetzt beendet wird, geht sie verloren.")
                   .arg(reasons.join(QLatin1Char('\n')));
    box.customButtons = {{tr("Qivo geöffnet lassen"), QMessageBox::RejectRole},
                         {tr("Ohne Speichern beenden"), QMessageBox::DestructiveRole}};
    box.defaultCustomButton = 0;
    box.escapeCustomButton = 0;
    const bool quit = Prompt::message(box).customButton == 1;
    qDebug() << (quit ? "closeEvent: unstored drafts dropped." : "closeEvent: unstored drafts, the program stays open.");
    return quit;
}
