/*
 * Deletes one path and judges success by whether anything is left there, not only by the result of
 * the call.
 */
#include "imageanalysis/core/FileRemoval.h"

#include "app/core/FileWriting.h"

#include <QFile>
#include <QFileInfo>

namespace FileRemoval {

QString removeFile(const QString &path)
{
    // exists() follows links, so a link to a missing target needs the second test to count as
    // present.
    const auto gone = [&path] { return !QFileInfo::exists(path) && !QFileInfo(path).isSymLink(); };
    if (path.isEmpty() || gone())
        return QString();
    QFile file(path);
    if (file.remove() || gone())
        return QString();
    return FileWriting::readReasonText(file.errorString());
}

} // namespace FileRemoval
