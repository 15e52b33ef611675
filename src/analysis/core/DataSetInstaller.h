#pragma once

#include <QString>

// Copying the first data set out of the program's resources into the data folder. Installed
// files are readable and writable by their owner only.
namespace DataSetInstaller {

// Resource folders of the first data set.
QString databasesResource();  // ":/profiDatenbankenFiles"
QString levelsResource();     // ":/Ebenen"
QString templatesResource();  // ":/Templates"

// Copies one file to `to`, created readable and writable by its owner only; a partly written
// copy is removed. False when `to` exists or the copy fails.
bool copyFileForOwner(const QString &from, const QString &to);

enum class FolderResult {
    Present,       // the target folder exists: nothing was touched
    CannotCreate,  // the target folder could not be created
    Installed,
    CopyFailed,    // a file could not be copied; what was copied before stays
};
// Installs a whole resource folder, but only when the target folder does not exist yet, with
// the installers' directory copy (BackupCopy::copyDirectoryFiles).
FolderResult installFolder(const QString &resourceFolder, const QString &targetFolder);

} // namespace DataSetInstaller
