#pragma once

#include <QString>

class QWidget;

// A file of the data folder that its reader refused (too large, no regular file, no picture in
// it) is named to the practitioner once: the German refusal, which names the file and why, is
// shown through the prompt seam the first time it comes up in a run and then only logged, so a
// picture read again at every change of client does not ask again and again. An empty refusal
// shows nothing.
namespace StoredFileNotice {

void tell(QWidget *parent, const QString &refusal);

// Forgets what was told (a new data folder, and tests).
void forget();

} // namespace StoredFileNotice
