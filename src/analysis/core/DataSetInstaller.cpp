#include "analysis/core/DataSetInstaller.h"

#include "mainwindow/core/BackupCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace DataSetInstaller {

namespace {
constexpr QFileDevice::Permissions kOwnerReadWrite =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
} // namespace

QString databasesResource()
{
    return QStringLiteral(":/profiDatenbankenFiles");
}

QString levelsResource()
{
    return QStringLiteral(":/Ebenen");
}

QString templatesResource()
{
    return QStringLiteral(":/Templates");
}

bool copyFileForOwner(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QFile target(to);
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerReadWrite))
        return false;
    bool ok = true;
    while (ok && !source.atEnd()) {
        const QByteArray chunk = source.read(1 << 16);
        ok = !chunk.isEmpty() && target.write(chunk) == chunk.size();
    }
    ok = ok && target.flush();
    target.close();
    // The permissions asked for at creation are narrowed by the umask; set them exactly.
    ok = ok && target.setPermissions(kOwnerReadWrite);
    if (!ok)
        target.remove();
    return ok;
}

FolderResult installFolder(const QString &resourceFolder, const QString &targetFolder)
{
    if (QFileInfo::exists(targetFolder))
        return FolderResult::Present;
    if (!QDir().mkpath(targetFolder))
        return FolderResult::CannotCreate;
    return BackupCopy::copyDirectoryFiles(resourceFolder, targetFolder, true) ? FolderResult::Installed
                                                                  : FolderResult::CopyFailed;
}

} // namespace DataSetInstaller
