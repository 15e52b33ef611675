#pragma once

#include <QString>
#include <QStringList>

// The last step of a spreadsheet import: the finished database, written into a hidden file
// beside the target (FileWriting::temporaryPathFor), takes the target's place. The old database
// is copied to its backup first, and the new one is put on the disk before one rename replaces
// the target, so whenever the program is stopped a whole database lies at the target: the old
// one until the rename, the new one after it.
namespace ImportReplacement {

// The backup of a database the import overwrites: "<target>.bak"; when a file of that name
// exists and cannot be removed, "<target>.bak_<yyyyMMdd_HHmmss>", then "_1", "_2", ... until a
// name is free.
QString backupPath(const QString &target);

struct Outcome
{
    QString backup;      // the backup of the old database; empty when there was none
    QString failure;     // empty on success: German text for the box
    bool backupFailed = false;  // the old database could not be backed up; nothing changed
};

// Removes a temporary import database with the journal SQLite may have left beside it.
void discard(const QString &temporary);

// Replaces `target` by the closed database `temporary`. An existing target is first copied to
// backupPath(target), after a journal that a stopped write left beside it went back into it; no
// journal of the old database stays beside the new one (DatabaseJournal). On failure the
// temporary database is removed and the target is as it was.
Outcome replace(const QString &temporary, const QString &target);

// Whether the name is one of an import's hidden temporary databases or their journals.
bool isLeftoverName(const QString &fileName);
// Removes the hidden temporary databases and journals that an import stopped half-way (the
// program killed or crashed) left in `folder`; returns the paths removed. Called before an
// import and at the program's start, when no import runs.
QStringList removeLeftovers(const QString &folder);

} // namespace ImportReplacement
