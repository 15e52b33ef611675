/*
 * Moves a client's folder and filing-area files to the names that follow from a changed record.
 * The work has two phases: planRename() only looks at the disk and lists the moves or a reason for
 * refusal, and execute() then renames in list order and reverses what it did when one step fails.
 * undo() is for the later case where all moves succeeded but the change itself could not be kept.
 * The plan is the only thing passed between the phases, so the disk should not change in between.
 */
#include "clients/core/ClientRename.h"

#include "app/core/AppPaths.h"
#include "app/core/FileWriting.h"
#include "clients/core/ClientClipboardFiles.h"
#include "clients/core/ClientFolders.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace ClientRename {

namespace {

// The texts below are the client window's.
struct ClientRenameText
{
    Q_DECLARE_TR_FUNCTIONS(Klient)
};

bool hasNoName(const QString &vorname, const QString &nachname)
{
    return vorname.trimmed().isEmpty() && nachname.trimmed().isEmpty();
}

// exists() follows a link and is false when its target is gone; the second test makes such a
// broken link count as an occupied name.
bool existsOrLinks(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Both paths name one entry (a change of letter case on a file system that ignores it).
bool sameEntry(const QString &a, const QString &b)
{
    // A missing path has an empty canonical form, so without the emptiness test two missing paths
    // would count as the same entry.
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

bool sameFolder(const QString &vornameA, const QString &nachnameA, const QString &vornameB, const QString &nachnameB)
{
    // A client without any name has no folder, so two of them share none.
    if (hasNoName(vornameA, nachnameA) || hasNoName(vornameB, nachnameB))
        return false;
    return (nachnameA + QLatin1Char('_') + vornameA).compare(nachnameB + QLatin1Char('_') + vornameB,
                                                             Qt::CaseInsensitive)
           == 0;
}

bool namesClash(const QString &vornameA, const QString &nachnameA, const QString &vornameB, const QString &nachnameB)
{
    // This rule also matches two nameless clients, which sameFolder() would let pass. " Max" and
    // "max" with equal last names clash here, although their folder names differ by the space.
    if (vornameA.trimmed().compare(vornameB.trimmed(), Qt::CaseInsensitive) == 0
        && nachnameA.trimmed().compare(nachnameB.trimmed(), Qt::CaseInsensitive) == 0)
        return true;
    return sameFolder(vornameA, nachnameA, vornameB, nachnameB);
}

Plan planRename(const KlientStruct &before, const KlientStruct &after, bool folderShared, const Folders &folders)
{
    Plan plan;
    const QString clients = folders.clients.isEmpty() ? ClientFolders::clientsRoot() : folders.clients;
    const QString autosave =
        folders.autosave.isEmpty() ? AppPaths::folder(AppPaths::Folder::AblagenAutosave) : folders.autosave;
    const QString drafts = folders.drafts.isEmpty() ? AppPaths::folder(AppPaths::Folder::AblagenDrafts) : folders.drafts;

    QString reason;
    // The new name is checked even when there is no old folder to move, so a rename never ends in
    // a name without a folder.
    const QString newFolder = ClientFolders::clientFolderPathIn(clients, after.nachname, after.vorname, &reason);
    if (newFolder.isEmpty()) {
        plan.error = reason;
        return plan;
    }
    // A name that forms no folder (none given, or a name of an older register that would leave
    // the clients folder) has nothing to move.
    const QString oldFolder = hasNoName(before.vorname, before.nachname)
                                  ? QString()
                                  : ClientFolders::clientFolderPathIn(clients, before.nachname, before.vorname);
    if (!oldFolder.isEmpty() && oldFolder != newFolder && existsOrLinks(oldFolder)) {
        if (folderShared) {
            // The new folder is not looked at in this case, since nothing is moved into its place.
            plan.keptFolder = oldFolder;
        } else if (existsOrLinks(newFolder) && !sameEntry(oldFolder, newFolder)) {
            plan.error = ClientRenameText::tr("The client cannot be renamed: the folder\n%1\nalready exists.\n\n"
                                              "Nothing was changed.")
                             .arg(native(newFolder));
            return plan;
        } else {
            plan.moves.append({oldFolder, newFolder});
        }
    }

    const QString oldKey = draftClientStorageKey(before.nummer, before.nachname, before.vorname);
    const QString newKey = draftClientStorageKey(after.nummer, after.nachname, after.vorname);
    // The key includes the number, so a changed number alone moves these files while the folder
    // stays.
    if (oldKey != newKey) {
        for (const QString &folder : {autosave, drafts}) {
            const QString from = QDir(folder).filePath(oldKey + QStringLiteral(".json"));
            if (!existsOrLinks(from))
                continue;
            const QString to = QDir(folder).filePath(newKey + QStringLiteral(".json"));
            if (existsOrLinks(to) && !sameEntry(from, to)) {
                // The folder move may already be in the list; clearing it keeps a refused plan
                // free of moves.
                plan.moves.clear();
                plan.keptFolder.clear();
                plan.error = ClientRenameText::tr("The client cannot be renamed: a filing-area file of the new name "
                                                  "already exists:\n%1\n\nNothing was changed.")
                                 .arg(native(to));
                return plan;
            }
            plan.moves.append({from, to});
        }
    }
    return plan;
}

// A refused plan has no moves and would return true here, so the caller has to look at
// `plan.error` first.
bool execute(const Plan &plan, QString *error)
{
    if (error)
        error->clear();
    for (qsizetype i = 0; i < plan.moves.size(); ++i) {
        const Move &move = plan.moves.at(i);
        const QString refused = FileWriting::renameEntry(move.from, move.to);
        if (refused.isEmpty())
            continue;
        // Starts below the failed move, which changed nothing itself: if the third move fails (i =
        // 2), moves 1 and 0 are reversed.
        for (qsizetype j = i - 1; j >= 0; --j)
            FileWriting::renameEntry(plan.moves.at(j).to, plan.moves.at(j).from);
        if (error)
            *error = ClientRenameText::tr("The client cannot be renamed: this could not be moved (%3):\n%1\nto\n%2\n\n"
                                          "Nothing was changed.")
                         .arg(native(move.from), native(move.to), refused);
        return false;
    }
    return true;
}

// Takes every move of the plan as done, so it belongs only after execute() returned true; a failed
// execute() has already gone back. A move that cannot be reversed is logged and the rest still
// follow.
void undo(const Plan &plan)
{
    for (qsizetype i = plan.moves.size() - 1; i >= 0; --i) {
        const Move &move = plan.moves.at(i);
        if (const QString refused = FileWriting::renameEntry(move.to, move.from); !refused.isEmpty())
            qWarning() << "Could not move back after a failed rename:" << move.to << move.from << refused;
    }
}

} // namespace ClientRename
