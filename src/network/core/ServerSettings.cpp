/*
 * Loads and stores the server address and account key in the "Sync" group of an INI file. Reading
 * replaces unusable values by defaults, while writing stores the fields as they are.
 */
#include "network/core/ServerSettings.h"

#include "app/core/AppPaths.h"
#include "app/core/SettingsFile.h"

#include <QSettings>

namespace {
QString serverSettingsFile(const QString &path)
{
    return path.isEmpty() ? AppPaths::settingsFilePath() : path;
}
} // namespace

ServerSettings ServerSettings::read(const QString &settingsFile)
{
    ServerSettings s;
    QSettings file(serverSettingsFile(settingsFile), QSettings::IniFormat);
    file.beginGroup(QStringLiteral("Sync"));
    const QString host = file.value(QStringLiteral("serverHost")).toString().trimmed();
    // A blank host in the file keeps the default.
    if (!host.isEmpty())
        s.host = host;
    bool ok = false;
    const int port = file.value(QStringLiteral("serverPort"), s.port).toInt(&ok);
    // Only 1 to 65535 passes: "70000", "abc" and a stored -1 each give -1, the scheme's default
    // port.
    s.port = ok && port > 0 && port < 65536 ? port : -1;
    s.accountKey = file.value(QStringLiteral("accountKey")).toString();
    file.endGroup();
    return s;
}

void ServerSettings::write(const QString &settingsFile) const
{
    SettingsFile file(serverSettingsFile(settingsFile));
    file.beginGroup(QStringLiteral("Sync"));
    file.setValue(QStringLiteral("serverHost"), host);
    file.setValue(QStringLiteral("serverPort"), port);
    file.setValue(QStringLiteral("accountKey"), accountKey);
    file.endGroup();
}
