#pragma once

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
