/*
 * Copies a resource folder's files into a folder on disk, one missing file at a time.
 * installFolder walks the resource tree, skips what the target already holds and passes each other
 * file to copyFileForOwner, which streams it through FileWriting::write and narrows its rights. No
 * state is kept between calls: the target folder shows what is done, so a later call goes on with
 * the files still missing.
 */
#include "analysis/core/DataSetInstaller.h"

#include "app/core/FileWriting.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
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
    const QFileInfo existing(to);
    // exists() follows links and is false for a dangling one, so the link itself is tested too.
    if (existing.exists() || existing.isSymLink())
        return false;
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QString failure = FileWriting::write(to, [&](QIODevice &target) -> QString {
        while (!source.atEnd()) {
            const QByteArray chunk = source.read(1 << 16);
            // The source was not at its end, so an empty read is an error; without this return the
            // loop would never finish.
            if (chunk.isEmpty())
                return source.errorString();
            if (target.write(chunk) != chunk.size())
                return target.errorString();
        }
        // The temporary file gets the owner-only rights before it takes the file's name.
        auto *file = qobject_cast<QFileDevice *>(&target);
        if (!file || !file->setPermissions(kOwnerReadWrite))
            return QStringLiteral("die Rechte der Datei konnten nicht gesetzt werden");
        // A file that appeared meanwhile is not replaced.
        if (QFileInfo::exists(to))
            return QStringLiteral("die Datei ist inzwischen vorhanden");
        return QString();
    });
    if (!failure.isEmpty()) {
        qWarning().noquote() << failure;
        return false;
    }
    return QFile::setPermissions(to, kOwnerReadWrite);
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
        // The path below the resource folder is rebuilt in the target: ":/Templates/a/b.json"
        // gives "a/b.json".
        const QString relative = resource.relativeFilePath(from);
        const QString to = target.filePath(relative);
        if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
            continue;
        // The sub-folder must exist before the file is written; mkpath also succeeds when it is
        // already there.
        if (!QDir().mkpath(QFileInfo(to).absolutePath()) || !copyFileForOwner(from, to)) {
            qWarning() << "First data set: could not copy" << relative << "to" << targetFolder;
            return FolderResult::CopyFailed;
        }
        copied = true;
    }
    return copied ? FolderResult::Installed : FolderResult::Complete;
}

} // namespace DataSetInstaller
