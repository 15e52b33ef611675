#include "app/core/DataFilePath.h"

#include <QDir>
#include <QFileInfo>

namespace DataFilePath {

QString loadable(const QString &path, const QString &baseFolder)
{
    if (path.isEmpty())
        return QString();
    if (path.startsWith(QLatin1String(":/")))
        return path;
    QString resolved = path;
    if (QDir::isRelativePath(resolved)) {
        if (baseFolder.isEmpty() || QDir::isRelativePath(baseFolder))
            return QString();
        resolved = QDir(baseFolder).filePath(resolved);
    }
    // stat() only: isFile() follows links and is false for FIFOs, devices, sockets and folders.
    const QFileInfo info(resolved);
    if (!info.isFile() || info.size() >= kSizeLimit)
        return QString();
    return resolved;
}

QString folderOf(const QString &dataFile)
{
    if (dataFile.isEmpty())
        return QString();
    return QFileInfo(dataFile).absolutePath();
}

} // namespace DataFilePath
