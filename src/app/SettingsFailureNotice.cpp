/*
 * Shows a warning box for settings that could not be saved, either during the run through the
 * installed reporter or at the next start through showLastRun(). Both use showNotice() and call
 * forgetLastRunFailure() only afterwards, so a failure that was not shown stays kept.
 */
#include "app/SettingsFailureNotice.h"

#include "app/Prompt.h"
#include "app/core/ProgramEnd.h"
#include "app/core/SettingsFile.h"

#include <QApplication>
#include <QTimer>

#include <atomic>

namespace {

// A box is waiting or open: further failures meanwhile are in the log and kept on disk.
std::atomic_bool g_noticePending = false;

QString noticeTitle()
{
    return QCoreApplication::translate("SettingsFailureNotice", "Einstellungen nicht gespeichert");
}

void showNotice(QWidget *parent, const QString &lead, const QString &failure)
{
    PromptMessage box;
    box.parent = parent;
    box.icon = QMessageBox::Warning;
    box.title = noticeTitle();
    // The failure names paths: shown as the text it is.
    box.textFormat = Qt::PlainText;
    box.text = failure.isEmpty() ? lead : lead + QStringLiteral("\n\n") + failure;
    Prompt::message(box);
}

} // namespace

void SettingsFailureNotice::install()
{
    SettingsFile::setFailureReporter([](const QString &failure) {
        // The exchange tests and sets the flag in one step, so of two failures reported at once
        // only one queues a box.
        if (g_noticePending.exchange(true))
            return;
        // Queued to the application object's thread, so the box opens after the failing save has
        // returned. The text is captured by value because it is needed after this call.
        QTimer::singleShot(0, qApp, [failure] {
            // A program already ending shows nothing more; the next start shows it.
            if (!ProgramEnd::isUnderway()) {
                showNotice(QApplication::activeWindow(),
                           QCoreApplication::translate("SettingsFailureNotice",
                                                       "Die Einstellungen konnten nicht gespeichert werden. Die "
                                                       "Einstellungsdatei behält ihren bisherigen Stand."),
                           failure);
                SettingsFile::forgetLastRunFailure(failure);
            }
            // Reset on the ending path too; left set, it would silence later failures.
            g_noticePending = false;
        });
    });
}

void SettingsFailureNotice::showLastRun(QWidget *parent)
{
    QString failure;
    // The ending test comes first, so the kept failure is not even read then and waits for another
    // start.
    if (ProgramEnd::isUnderway() || !SettingsFile::lastRunFailure(&failure))
        return;
    showNotice(parent,
               QCoreApplication::translate("SettingsFailureNotice",
                                           "Die Einstellungen konnten beim letzten Mal nicht gespeichert werden. "
                                           "Die Einstellungsdatei hat ihren Stand davor behalten; Änderungen der "
                                           "letzten Sitzung fehlen."),
               failure);
    SettingsFile::forgetLastRunFailure(failure);
}
