#pragma once

#include <QString>

// Copying the first data set out of the program's resources into the data folder. Installed
// files are readable and writable by their owner only.
namespace DataSetInstaller {

// Resource folders of the first data set.
QString databasesResource();  // ":/profiDatenbankenFiles"
QString levelsResource();     // ":/Ebenen"
QString templatesResource();  // ":/Templates"

// Copies the tree below fromDir into toDir (created with its parents). With coverFileIfExist
// a file of the same name in the target is replaced; without it such a file is kept. Symbolic
// links to folders are not followed. Stops with false at the first file that cannot be
// copied, leaving what was copied so far.
bool copyDirectoryFiles(const QString &fromDir, const QString &toDir, bool coverFileIfExist);

// Copies one file to `to`, created readable and writable by its owner only; a partly written
// copy is removed. False when `to` exists or the copy fails.
bool copyFileForOwner(const QString &from, const QString &to);

enum class FolderResult {
    Present,       // the target folder exists: nothing was touched
    CannotCreate,  // the target folder could not be created
    Installed,
    CopyFailed,    // a file could not be copied; what was copied before stays
};
// Installs a whole resource folder, but only when the target folder does not exist yet.
FolderResult installFolder(const QString &resourceFolder, const QString &targetFolder);

} // namespace DataSetInstaller
