#pragma once

#include <QString>
#include <QStringList>

// What a write cut off by a kill leaves beside its target: the temporary file of FileWriting
// (".<name>.<12 hex digits>.tmp", FileWriting::temporaryTargetName) and the temporary twin that
// QSaveFile makes where the file system has no unnamed temporary files ("<name>.<6 random
// letters or digits>"). A twin's random part is told from a word of the program's own (the
// ".backup" of a split system file) by a capital letter or a digit in it: a twin whose six
// characters happen to be small letters only stays.
namespace LeftoverWrites {

// The name of the file that `fileName` is a leftover of; empty when it is none.
QString targetName(const QString &fileName);

// Removes the leftovers in `folder` itself (not below it) of files whose names end in one of
// `suffixes` (".json", ".png", ...; any letter case): regular files only, never a link or a
// folder. Returns the paths removed.
QStringList remove(const QString &folder, const QStringList &suffixes);

} // namespace LeftoverWrites
