/*
 * Converts level systems between JSON and SingleEbeneStruct in the editor's fixed shape, and saves
 * them. levelSystemObject writes the same keys that readEditorLevelSystem reads. saveLevelSystem
 * checks the name, creates the folder and then writes that object, into the folder
 * LevelSystemFiles reads from.
 */
#include "analysis/core/LevelEditorFiles.h"

#include "analysis/core/LevelSystemFiles.h"
#include "app/core/FileWriting.h"
#include "app/core/SafeFileNames.h"

#include <QDir>
#include <QJsonDocument>

namespace LevelEditorFiles {

SingleEbeneStruct readEditorLevelSystem(const QByteArray &json)
{
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    SingleEbeneStruct system;
    system.name = object.value(QStringLiteral("name")).toString();
    system.beschreibung = object.value(QStringLiteral("beschreibung")).toString();
    // Unnamed levels are appended too, so the index in ebenen equals the key in the file.
    // LevelSystemFiles::parseLevelSystem drops them, so its indices can differ from these.
    for (int i = 0; i < kLevelCount; ++i) {
        const QJsonObject level = object.value(QString::number(i)).toObject();
        system.ebenen.append({level.value(QStringLiteral("nameEbene")).toString(),
                              level.value(QStringLiteral("colorEbene")).toString()});
    }
    return system;
}

QJsonObject levelSystemObject(const SingleEbeneStruct &system, const QString &emptyColour)
{
    QJsonObject object;
    object.insert(QStringLiteral("name"), system.name);
    object.insert(QStringLiteral("beschreibung"), system.beschreibung);
    for (int i = 0; i < kLevelCount; ++i) {
        // A system with more than kLevelCount levels loses the rest here, as the loop ends at key
        // "11".
        const bool present = i < system.ebenen.size();
        QJsonObject level;
        level.insert(QStringLiteral("nameEbene"), present ? system.ebenen.at(i).first : QString());
        level.insert(QStringLiteral("colorEbene"), present ? system.ebenen.at(i).second : emptyColour);
        object.insert(QString::number(i), level);
    }
    return object;
}

SaveResult saveLevelSystem(const SingleEbeneStruct &system, const QString &emptyColour, QString *path, QString *error)
{
    if (system.name.isEmpty())
        return SaveResult::EmptyName;
    const QString folder = LevelSystemFiles::levelsFolder();
    const QString file = SafeFileNames::childPath(folder, system.name + QStringLiteral(".json"));
    if (!SafeFileNames::isPlainName(system.name) || file.isEmpty())
        return SaveResult::BadName;
    // Set before anything is written, so the caller also knows the path after CannotWrite;
    // EmptyName and BadName leave it untouched.
    if (path)
        *path = file;
    if (!QDir().mkpath(folder))
        return SaveResult::CannotWrite;
    // An empty return text means success; otherwise it is the reason passed on in `error`.
    const QString failure = FileWriting::write(
        file, QJsonDocument(levelSystemObject(system, emptyColour)).toJson(QJsonDocument::Indented), QIODevice::Text);
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return SaveResult::CannotWrite;
    }
    return SaveResult::Saved;
}

} // namespace LevelEditorFiles
