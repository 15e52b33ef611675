#pragma once

#include "TestHome.h"

#include "app/core/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QVariantMap>
#include <QStringList>

// A small data folder and the tools to look into a backup archive with unzip.
namespace BackupFixture {

inline void writeFile(const QString &relative, const QByteArray &content)
{
    const QString path = TestHome::dataFolder() + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

// Settings with the crash marker, a client folder with a file of the same name deeper down,
// a database larger than one copy chunk, a name with an umlaut, an empty folder and a link
// back to the data folder (a cycle the walk must not follow).
inline void makeDataFolder()
{
    writeFile(QStringLiteral("Settings/running.lock"), "running");
    writeFile(QStringLiteral("Settings/Clients_Database.db"), "clients");
    writeFile(QStringLiteral("Clients/Muster_Erika/Settings/running.lock"), "kept");
    QByteArray big(3 * 1024 * 1024 + 123, '\0');
    for (int i = 0; i < big.size(); ++i)
        big[i] = char((qint64(i) * 7919) % 251);
    writeFile(QStringLiteral("Databases/Farben.pro"), big);
    writeFile(QStringLiteral("Ablagen/Übersicht.json"), "{}");
    QDir().mkpath(TestHome::dataFolder() + QStringLiteral("/Videos"));
    QFile::link(TestHome::dataFolder(), TestHome::dataFolder() + QStringLiteral("/Clients/loop"));
}

// Writes the values into the group "Backup" of the settings file.
inline void writeBackupSettings(const QVariantMap &values)
{
    AppPaths::ensureFolder(AppPaths::Folder::Settings);
    QSettings file(AppPaths::settingsFilePath(), QSettings::IniFormat);
    file.beginGroup(QStringLiteral("Backup"));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        file.setValue(it.key(), it.value());
}

inline QString targetFolder()
{
    return TestHome::documents() + QStringLiteral("/Sicherungen");
}

// unzip's output and exit code.
inline int unzip(const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.start(QStringLiteral("unzip"), arguments);
    process.waitForFinished(60000);
    if (output)
        *output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

inline QStringList archiveEntries(const QString &archive)
{
    QByteArray listing;
    unzip({QStringLiteral("-Z1"), archive}, &listing);
    return QString::fromUtf8(listing).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

inline QByteArray archiveFile(const QString &archive, const QString &name)
{
    QByteArray content;
    unzip({QStringLiteral("-p"), archive, name}, &content);
    return content;
}

// Everything in the folder, hidden entries included.
inline QStringList folderContent(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

} // namespace BackupFixture
