#pragma once

#include <QString>

// The rule for a file name the vendor's server gives: such a name becomes a row of the sync
// centre and a file in the data folder, so it must be a portable file name (SafeFileNames),
// not hidden (no leading dot), free of the marks that turn the reading direction, of other
// invisible format characters (a joiner between the letters of a script that uses it, as in
// Persian or Mongolian, or inside an emoji, is ordinary text) and of spaces other than the plain
// one, and end in the extension of a kind of file the sync knows: ".pro" (a remedy database),
// ".json" (an analysis or a sending) or an archive extension (".archive…"). The same rule
// decides which local files may go up: a file the server's list would refuse is never uploaded.
namespace ServerFileName {

// Empty when the name is acceptable; otherwise the German reason.
QString refusal(const QString &name);
bool isAcceptable(const QString &name);

// The name as a message or a log line may quote it: control characters as "?", cut to a
// readable length.
QString shown(const QString &name);
// The same, whole: for a detail that lists every name, and for a message that shortens it
// itself.
QString shownWhole(const QString &name);

} // namespace ServerFileName
