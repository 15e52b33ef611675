#pragma once

#include <QString>

// Copying the first data set out of the program's resources into the data folder. Installed
// files are readable and writable by their owner only.
namespace DataSetInstaller {

// Resource folders of the first data set.
QString databasesResource();  // ":/profiDatenbankenFiles"
QString levelsResource();     // ":/Ebenen"
QString templatesResource();  // ":/Templates"

// Copies one file to `to`, readable and writable by its owner only. The copy is written under
// a temporary name and takes its own name only when complete, so an interrupted copy leaves
// no partial file behind. False when `to` exists (it is left as it is) or the copy fails.
bool copyFileForOwner(const QString &from, const QString &to);

enum class FolderResult {
    Complete,      // every file of the resource folder was there already: nothing was touched
    CannotCreate,  // the target folder could not be created
    Installed,     // the missing files were copied
    CopyFailed,    // a file could not be copied; what was copied before stays
};
// Copies every file of the resource folder, with its sub-folders, that is missing in the
// target folder; files that exist there are never replaced. Completes an installation that
// was interrupted or failed before.
FolderResult installFolder(const QString &resourceFolder, const QString &targetFolder);

} // namespace DataSetInstaller
