#pragma once

#include "analysis/core/SingleEbeneStruct.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// Level systems as the level editor reads and writes them: always twelve levels, each read by
// its key "0" ... "11" (a missing level reads as an empty one) and written whole.
namespace LevelEditorFiles {

constexpr int kLevelCount = 12;

// Name, description and the twelve levels; a file that does not parse gives empty texts.
SingleEbeneStruct readEditorLevelSystem(const QByteArray &json);

// "name", "beschreibung" and "0" ... "11" with "nameEbene" and "colorEbene"; levels beyond
// the system's own are written empty with the colour string `emptyColour`.
QJsonObject levelSystemObject(const SingleEbeneStruct &system, const QString &emptyColour);

enum class SaveResult {
    Saved,
    EmptyName,    // the system has no name, so it has no file name
    BadName,      // the name holds "/", "\" or is "." / ".." and would leave the folder
    CannotWrite,  // the folder or the file could not be written
};
// Writes the system to Ebenen_Levels/<name>.json (the folder is created when missing),
// replacing an existing file only once the new content is complete. When it cannot be written,
// `error` names the file and the reason.
SaveResult saveLevelSystem(const SingleEbeneStruct &system, const QString &emptyColour, QString *path = nullptr,
                           QString *error = nullptr);

} // namespace LevelEditorFiles
