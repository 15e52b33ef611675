#pragma once

#include "analysis/core/SingleEbeneStruct.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Level systems as the main window reads them: one JSON file each in Ebenen_Levels, with
// "name", "beschreibung" and the level objects "0", "1", ... ("nameEbene", "colorEbene").
namespace LevelSystemFiles {

// <Documents>/Qivo/Ebenen_Levels
QString levelsFolder();
// The "*.json" file names of the folder, sorted without regard to case; empty when the
// folder does not exist.
QStringList listLevelSystemFiles();
// The path of a level-system file; empty (with the reason in `error`) for a name that is not
// a plain file name and so would leave the folder.
QString levelSystemFilePath(const QString &fileName, QString *error = nullptr);

// The named levels in file order, read from "0" on up to the first missing key; levels with an
// empty name are dropped. Invalid JSON gives an empty system.
SingleEbeneStruct parseLevelSystem(const QByteArray &json);

enum class LoadResult { Loaded, CannotOpen, Refused };
// Reads the file of that name into `system`; on CannotOpen and Refused the system is left
// untouched.
LoadResult loadLevelSystem(const QString &fileName, SingleEbeneStruct *system, QString *error = nullptr);

} // namespace LevelSystemFiles
