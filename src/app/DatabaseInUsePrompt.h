#pragma once

#include <QString>

class QWidget;

// The message for a database that another program holds: what was not done, that the file is
// in use and unchanged, and a choice to try again once the other program is done.
namespace DatabaseInUsePrompt {

// Shows the message through the prompt seam; `what` is the sentence of what was not done (may
// be empty). True when the practitioner chose "Wiederholen".
bool askRetry(QWidget *parent, const QString &path, const QString &what);

} // namespace DatabaseInUsePrompt
