#include "app/core/CrashMarker.h"

#include "app/core/AppPaths.h"
#include "app/core/FileWriting.h"

#include <QDebug>
#include <QDir>
#include <QFile>

bool crashMarkerExists()
{
    return QFile::exists(AppPaths::crashMarkerPath());
}

void writeCrashMarker()
{
    QDir().mkpath(AppPaths::folder(AppPaths::Folder::Settings) + QLatin1Char('/'));
    // The marker is an empty file: what counts is that it is there.
    const QString failure = FileWriting::write(AppPaths::crashMarkerPath(), QByteArray());
    if (!failure.isEmpty())
        qWarning().noquote() << failure;
}

void removeCrashMarker()
{
    QFile::remove(AppPaths::crashMarkerPath());
}
