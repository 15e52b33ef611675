#pragma once

#include "clients/core/KlientStruct.h"

#include <QList>
#include <QString>

// A client's files follow its names: the client folder "Clients/<last name>_<first name>" and
// the filing area's files "<number>_<last name>_<first name>.json" (automatic save and draft).
// When the names change, they move in one step with the change, or nothing moves.
namespace ClientRename {

// True when two clients would be taken for the same one: the same trimmed first and last names
// without regard to case (the rule of adding a client), or the same folder name without regard
// to case (a last name "A_B" with the first name "C" and "A" with "B_C" share "A_B_C").
bool namesClash(const QString &vornameA, const QString &nachnameA, const QString &vornameB,
                const QString &nachnameB);

// True when both name pairs lead to one client folder (compared without regard to case, so
// that a folder is never taken from a client on a file system that ignores it).
bool sameFolder(const QString &vornameA, const QString &nachnameA, const QString &vornameB,
                const QString &nachnameB);

// Where the files live; empty members take the data folder's own.
struct Folders
{
    QString clients;
    QString autosave;
    QString drafts;
};

struct Move
{
    QString from;
    QString to;
};

struct Plan
{
    QList<Move> moves;       // the folder first, then the filing-area files
    QString error;           // why the names cannot change; empty when they can
    QString keptFolder;      // the old folder, kept because another client still uses it
};

// What moves when `before` becomes `after` (number and names are read). `folderShared` tells
// that another client still uses the old folder: it then stays where it is. The plan is refused
// (`error`) when a target already exists or the new names cannot form a client folder.
Plan planRename(const KlientStruct &before, const KlientStruct &after, bool folderShared,
                const Folders &folders = Folders());

// Carries out the moves in order; when one fails, those already made are undone and `error`
// says which one failed.
bool execute(const Plan &plan, QString *error);
// Moves everything back, the last move first (after a change that could not be stored).
void undo(const Plan &plan);

} // namespace ClientRename
