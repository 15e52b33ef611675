#include "app/core/CrashMarker.h"

#include "app/core/AppPaths.h"

#include <QDir>
#include <QFile>

bool crashMarkerExists()
{
    return QFile::exists(AppPaths::crashMarkerPath());
}

void writeCrashMarker()
{
    QDir().mkpath(AppPaths::folder(AppPaths::Folder::Settings) + QLatin1Char('/'));
    QFile marker(AppPaths::crashMarkerPath());
    if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
        marker.close();
}

void removeCrashMarker()
{
    QFile::remove(AppPaths::crashMarkerPath());
}
