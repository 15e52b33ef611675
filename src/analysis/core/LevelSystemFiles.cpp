/*
 * Finds, lists and reads the level-system files of one folder. loadLevelSystem runs the whole
 * chain: levelSystemFilePath turns the name into a path or refuses it, the file is read up to a
 * size limit, and parseLevelSystem turns the bytes into a system. The output pointers for the
 * system and the error may be null.
 */
#include "analysis/core/LevelSystemFiles.h"

#include "app/core/DataFilePath.h"
#include "app/core/SafeFileNames.h"

#include "app/core/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace LevelSystemFiles {

QString levelsFolder()
{
    return AppPaths::folder(AppPaths::Folder::Levels);
}

QStringList listLevelSystemFiles()
{
    const QDir folder(levelsFolder());
    if (!folder.exists())
        return {};
    return folder.entryList({QStringLiteral("*.json")}, QDir::Files | QDir::NoDotAndDotDot,
                            QDir::Name | QDir::IgnoreCase);
}

QString levelSystemFilePath(const QString &fileName, QString *error)
{
    // Clears a message left from an earlier call, so text in `error` after this function belongs
    // to this name.
    if (error)
        error->clear();
    const QString path = SafeFileNames::childPath(levelsFolder(), fileName);
    // "Camera" is the translation context: changing it or the text makes the lookup miss existing
    // translations.
    if (path.isEmpty() && error)
        *error = QCoreApplication::translate("Camera", "The level system \"%1\" cannot be used: its name must not "
                                                       "contain \"/\", \"\\\" or \"..\".")
                     .arg(SafeFileNames::printable(fileName));
    return path;
}

SingleEbeneStruct parseLevelSystem(const QByteArray &json)
{
    SingleEbeneStruct system;
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    system.name = object.value(QStringLiteral("name")).toString();
    system.beschreibung = object.value(QStringLiteral("beschreibung")).toString();
    // The object's size bounds the loop, since it cannot hold more numbered keys than keys. With
    // "0", "1" and "3" present, reading stops at the missing "2". An unnamed level does not stop
    // it but shifts later ones: if "1" has no name, "2" lands at index 1.
    for (int i = 0; i < object.size(); ++i) {
        const auto it = object.constFind(QString::number(i));
        if (it == object.constEnd())
            break;
        const QJsonObject level = it.value().toObject();
        const QString name = level.value(QStringLiteral("nameEbene")).toString();
        if (!name.isEmpty())
            system.ebenen.append({name, level.value(QStringLiteral("colorEbene")).toString()});
    }
    return system;
}

LoadResult loadLevelSystem(const QString &fileName, SingleEbeneStruct *system, QString *error)
{
    const QString path = levelSystemFilePath(fileName, error);
    if (path.isEmpty())
        return LoadResult::Refused;
    DataFilePath::ReadFailure failure;
    const QByteArray bytes = DataFilePath::readWhole(path, DataFilePath::kSettingsFileSizeLimit, &failure, error);
    if (failure != DataFilePath::ReadFailure::None)
        return LoadResult::CannotOpen;
    // Bytes that are not valid JSON still count as Loaded and overwrite the system with an empty
    // one.
    if (system)
        *system = parseLevelSystem(bytes);
    return LoadResult::Loaded;
}

} // namespace LevelSystemFiles
