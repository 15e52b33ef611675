#include "analysis/core/DataSetInstaller.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
    const QFileInfo existing(to);
    if (existing.exists() || existing.isSymLink())
        return false;
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    bool ok = true;
    while (ok && !source.atEnd()) {
        const QByteArray chunk = source.read(1 << 16);
        ok = !chunk.isEmpty() && target.write(chunk) == chunk.size();
    }
    // The temporary file gets the owner-only rights before it takes the file's name.
    ok = ok && target.setPermissions(kOwnerReadWrite);
    if (!ok) {
        target.cancelWriting();
        return false;
    }
    // A file that appeared meanwhile is not replaced.
    if (QFileInfo::exists(to)) {
        target.cancelWriting();
        return false;
    }
    return target.commit() && QFile::setPermissions(to, kOwnerReadWrite);
}

FolderResult installFolder(const QString &resourceFolder, const QString &targetFolder)
{
    if (!QDir().mkpath(targetFolder))
        return FolderResult::CannotCreate;
    const QDir resource(resourceFolder);
    const QDir target(targetFolder);
    bool copied = false;
    QDirIterator it(resourceFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString relative = resource.relativeFilePath(from);
        const QString to = target.filePath(relative);
        if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
            continue;
        if (!QDir().mkpath(QFileInfo(to).absolutePath()) || !copyFileForOwner(from, to)) {
            qWarning() << "First data set: could not copy" << relative << "to" << targetFolder;
            return FolderResult::CopyFailed;
        }
        copied = true;
    }
    return copied ? FolderResult::Installed : FolderResult::Complete;
}

} // namespace DataSetInstaller
