#pragma once

#include <QString>

// Where the vendor's server is and which account the sync uses: group "Sync" of the settings
// file. The transfer mode ("httpModus") lives with the main window's settings.
struct ServerSettings
{
    QString host = QStringLiteral("qivo.example");
    int port = -1;       // -1: the scheme's default port
    QString accountKey;  // empty until the user's account is set up

    // Reads the group from the settings file; missing keys keep the defaults above. An
    // empty path reads the program's settings file.
    static ServerSettings read(const QString &settingsFile = QString());
    // Writes the three keys (tests and set-up).
    void write(const QString &settingsFile = QString()) const;
};
