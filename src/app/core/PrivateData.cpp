/*
 * Closes new files through the process umask and existing folders through their permissions; both
 * functions do nothing outside Unix.
 */
#include "app/core/PrivateData.h"

#include "app/core/AppPaths.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

void restrictNewFilesToOwner()
{
#ifdef Q_OS_UNIX
    ::umask(S_IRWXG | S_IRWXO);
#endif
}

void makeDataFolderPrivate()
{
#ifdef Q_OS_UNIX
    constexpr QFileDevice::Permissions ownerOnly =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser
        | QFileDevice::WriteUser | QFileDevice::ExeUser;
    for (const QString &folder : {AppPaths::dataFolder(), AppPaths::folder(AppPaths::Folder::Clients)}) {
        const QFileInfo info(folder);
        if (!info.isDir())
            continue;
        // Permissions are rewritten only when group or others hold a right, and a failure does not
        // stop the loop from reaching the next folder.
        if ((info.permissions() & ~ownerOnly) != 0 && !QFile::setPermissions(folder, ownerOnly))
            qWarning() << "Could not make the folder private:" << folder;
    }
#endif
}
