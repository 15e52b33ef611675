#pragma once

#include <QString>

// File-system helpers of the database organizer.
namespace OrganizerPaths {

// The first free name for a copy of the file or folder: "<base>-kopie", then "-kopie02",
// "-kopie03", ... ("-kopie100" after 99), where the base is the name up to its first dot and a
// file keeps everything after that dot ("a.b.pro" -> "a-kopie.b.pro"). Empty for an empty path.
QString duplicateTarget(const QString &sourcePath);

// Copies the folder with its files and subfolders (hidden entries left out) into `dstPath`,
// which must not exist yet. False when the source is no folder, the target cannot be created
// or any entry fails; what was copied stays.
bool copyDir(const QString &srcPath, const QString &dstPath);

// True when `path` is `folder` itself or lies somewhere below it (symbolic links resolved).
bool isSameOrInside(const QString &path, const QString &folder);

} // namespace OrganizerPaths
