/*
 * Builds the retry question for a database in use, putting the caller's sentence, if there is one,
 * before the lock text, and reduces the answer to a yes or no.
 */
#include "app/DatabaseInUsePrompt.h"

#include "app/Prompt.h"
#include "app/core/DatabaseLock.h"

#include <QCoreApplication>

namespace DatabaseInUsePrompt {

bool askRetry(QWidget *parent, const QString &path, const QString &what)
{
    PromptMessage box;
    box.parent = parent;
    box.icon = QMessageBox::Warning;
    box.title = QCoreApplication::translate("DatabaseInUsePrompt", "Datenbank in Verwendung");
    box.text = what.isEmpty() ? DatabaseLock::inUseText(path)
                              : what + QStringLiteral("\n\n") + DatabaseLock::inUseText(path);
    box.customButtons = {{QCoreApplication::translate("DatabaseInUsePrompt", "Wiederholen"), QMessageBox::AcceptRole},
                         {QCoreApplication::translate("DatabaseInUsePrompt", "Abbrechen"), QMessageBox::RejectRole}};
    // Both numbers are positions in customButtons, as is the 0 compared below, so reordering the
    // buttons means changing all three.
    box.defaultCustomButton = 0;
    box.escapeCustomButton = 1;
    return Prompt::message(box).customButton == 0;
}

} // namespace DatabaseInUsePrompt
