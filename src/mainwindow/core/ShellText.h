#pragma once

#include <QString>

// Checks and repairs of texts that the main window turns into file names or reads back from
// the settings.
namespace ShellText {

// The sixteen characters that cause trouble in file names on one system or another, in the
// order the warning lists them: < > : " / \ | ? * # & % $ § { }
QString problematicLetters();
// True when the text holds one of them (case-sensitive).
bool containsProblematicLetter(const QString &text);
// The warning shown when a name is refused, ending with the characters written one after
// another.
QString problematicLettersWarning();

// Text whose UTF-8 bytes were once read as Latin-1 ("Ã¤" for "ä") gets its characters back.
// Only a text holding "Ã" or "Â" is touched; when its Latin-1 bytes are not valid UTF-8, or
// the decoded text still holds "Ã", the text is returned as it is.
QString fixMisdecodedUtf8(const QString &text);

} // namespace ShellText
