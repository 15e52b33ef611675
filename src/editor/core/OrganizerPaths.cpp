/*
 * Works out names, copies and containment of files and folders on the disk. Copying goes down the
 * tree by recursion with one FolderWalk shared by all levels, while the other functions only look
 * at paths and change nothing.
 */
#include "editor/core/OrganizerPaths.h"

#include "app/core/FileWriting.h"
#include "app/core/FolderWalk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace OrganizerPaths {

QString duplicateTarget(const QString &sourcePath)
{
    if (sourcePath.isEmpty())
        return QString();
    const QFileInfo source(sourcePath);
    const bool folder = source.isDir();
    const QString base = source.baseName();
    const QString suffix = source.completeSuffix();
    const QString parent = source.absolutePath();
    const auto candidate = [&](const QString &marker) {
        QString path = parent + QLatin1Char('/') + base + marker;
        if (!folder)
            path += QLatin1Char('.') + suffix;
        return path;
    };
    QString target = candidate(QStringLiteral("-kopie"));
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = candidate(QStringLiteral("-kopie%1").arg(n, 2, 10, QLatin1Char('0')));
    return target;
}

namespace {

bool copyDirWalking(FolderWalk &walk, const QString &srcPath, const QString &dstPath)
{
    // mkdir() makes one level and fails when `dstPath` exists, so the parent has to be there
    // already and an existing folder is never merged into.
    if (!QFileInfo(srcPath).isDir() || !QDir().mkdir(dstPath))
        return false;
    bool allCopied = true;
    const QFileInfoList entries = walk.entries(srcPath, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot,
                                               QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        const QString from = srcPath + QLatin1Char('/') + entry.fileName();
        const QString to = dstPath + QLatin1Char('/') + entry.fileName();
        const bool copied = entry.isDir() ? copyDirWalking(walk, from, to)
                                          : FileWriting::copy(from, to, FileWriting::Existing::Keep).isEmpty();
        // `copied` is worked out before the &&, so one failed entry does not keep its siblings
        // from being copied.
        allCopied = allCopied && copied;
    }
    return allCopied;
}

} // namespace

bool copyDir(const QString &srcPath, const QString &dstPath)
{
    FolderWalk walk(srcPath);
    return copyDirWalking(walk, srcPath, dstPath);
}

bool isSameOrInside(const QString &path, const QString &folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    const auto resolved = [](const QString &p) {
        const QFileInfo info(p);
        const QString canonical = info.canonicalFilePath();
        // canonicalFilePath() is empty for a path that does not exist; its absolute form is
        // compared then.
        return QDir::cleanPath(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
    };
    const QString inner = resolved(path);
    const QString outer = resolved(folder);
    // The slash keeps "/data/ab" from counting as inside "/data/a". A root such as "/" already
    // ends in one and gets no second.
    return inner == outer || inner.startsWith(outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/'));
}

} // namespace OrganizerPaths
