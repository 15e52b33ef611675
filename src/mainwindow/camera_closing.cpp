// Closing the main window: a close during a camera capture waits for it; the last run's records
// are waited for and their failures said; unsaved filing areas are offered for saving; the
// client's draft, the autosave copy and the settings are written with a small progress dialog.
#include "mainwindow/Camera.h"

#include "app/core/ProgramEnd.h"
#include "mainwindow/CloseDialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressDialog>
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
    // Transfers of the sync centre still running are not dropped without asking.
    if (!mayCloseDuringTransfers()) {
        exitPendingAfterCapture = false;
        event->ignore();
        return;
    }
    // The last run's records are stored, and what failed is said, while the window still stands.
    finishAnalysisRecords();
    // Drafts still being written are in their files, and their marks set, before anything is
    // decided.
    waitForDraftWrites();

    const QStringList unsaved = createListOfAllUnsavedAblageTables();
    // When the program is ending (logout, shutdown, a termination signal) nobody is there to
    // answer: the client's draft and the autosave copy keep the unsaved filing areas.
    const bool ending = ProgramEnd::isUnderway();
    if (unsaved.isEmpty() || ending) {
        if (unsaved.isEmpty())
            qDebug() << "closeEvent: no unsaved docs, closing directly.";
        else
            qDebug() << "closeEvent: the program is ending; unsaved docs go into the draft and the autosave.";
        QProgressDialog *progress = showExitProgress();
        const bool client = hasActiveClient();
        exitProgressStep(progress, 1, tr("Entwurf wird gespeichert..."));
        if (client) {
            persistCurrentAblageDraft(false);
            waitForDraftWrites();
        }
        exitProgressStep(progress, 2, tr("Autosave wird erstellt..."));
        if (client) {
            autosaveAblage();
            waitForDraftWrites();
        }
        exitProgressStep(progress, 3, tr("Einstellungen werden gespeichert..."));
        writeSettings();
        finishExitProgress(progress);
        exitPendingAfterCapture = false;
        event->accept();
        return;
    }

    qDebug() << "closeEvent: unsaved changes, showing CloseDialog.";
    CloseDialog dialog(unsaved, this);
    bool decided = false;
    connect(&dialog, &CloseDialog::saveSelectedClicked, this, [&] {
        decided = true;
        qDebug() << "closeEvent: save selected & exit.";
        saveSelectedDocuments(dialog.getSelectedDocuments());
        waitForDraftWrites();
        writeSettings();
        exitPendingAfterCapture = false;
        dialog.close();
        event->accept();
        QCoreApplication::quit();
    });
    connect(&dialog, &CloseDialog::exitWithoutSavingClicked, this, [&] {
        decided = true;
        qDebug() << "closeEvent: exit without saving.";
        QProgressDialog *progress = showExitProgress();
        exitProgressStep(progress, 1, tr("Nicht gespeicherte Änderungen werden verworfen..."));
        exitProgressStep(progress, 2, tr("Einstellungen werden gespeichert..."));
        writeSettings();
        finishExitProgress(progress);
        exitPendingAfterCapture = false;
        dialog.close();
        event->accept();
        QCoreApplication::quit();
    });
    const auto cancel = [&] {
        decided = true;
        qDebug() << "closeEvent: user cancelled exit.";
        exitPendingAfterCapture = false;
        setEnabled(true);
        dialog.close();
        event->ignore();
    };
    connect(&dialog, &CloseDialog::cancelClicked, this, cancel);
    dialog.exec();
    // Closed by Escape or by its frame: nothing was decided, which counts as "Abbruch" so the
    // draft, the autosave and the settings are not skipped and no work is lost.
    if (!decided)
        cancel();
}
