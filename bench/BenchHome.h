#pragma once

#include <QFile>
#include <QLatin1Char>
#include <QString>
#include <QtGlobal>

// Points the home folder and the XDG folders below `home`, before the application is made, so
// a benchmark never touches the user's data or settings.
inline void useBenchHome(const QString &home)
{
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, (home + QLatin1Char('/') + QString::fromLatin1(variable)).toLocal8Bit());
    qputenv("HOME", home.toLocal8Bit());
}

// Without a display: an offscreen screen of 1920 by 1080 pixels, described in a file in `folder`.
// A platform chosen in the environment is kept.
inline void useOffscreenScreen(const QString &folder)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    const QString config = folder + QStringLiteral("/screen.json");
    QFile file(config);
    if (file.open(QIODevice::WriteOnly))
        file.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920, "height": 1080,
                      "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
}
