/*
 * Walks the folder tree with an explicit stack instead of recursion, so the walk can stop after a
 * folder and go on at the next step(). The constructor pushes the root; step() takes folders off
 * the end and listFolder() adds their files to the result and their sub-folders to the stack.
 */
#include "databases/core/ProFileCollector.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

namespace {

bool isBelowCanonical(const QString &canonicalPath, const QString &canonicalFolder)
{
    if (canonicalPath.isEmpty() || canonicalFolder.isEmpty())
        return false;
    // The closing slash keeps out a neighbour whose name merely begins alike: "/a/bc" does not
    // start with "/a/b/".
    const QString prefix =
        canonicalFolder.endsWith(QLatin1Char('/')) ? canonicalFolder : canonicalFolder + QLatin1Char('/');
    return canonicalPath.startsWith(prefix) && canonicalPath.size() > prefix.size();
}

} // namespace

bool isInsideFolder(const QString &path, const QString &folder)
{
    return isBelowCanonical(QFileInfo(path).canonicalFilePath(), QFileInfo(folder).canonicalFilePath());
}

ProFileCollector::ProFileCollector(const QString &root)
    : m_canonicalRoot(QFileInfo(root).canonicalFilePath())
    , m_walk(root)
{
    // A root that is missing or no folder leaves the stack empty, so isDone() holds from the
    // start.
    if (!m_canonicalRoot.isEmpty() && QFileInfo(root).isDir())
        m_pending.append(QFileInfo(root).absoluteFilePath());
}

bool ProFileCollector::step(int sliceMs)
{
    QElapsedTimer slice;
    slice.start();
    while (!m_pending.isEmpty()) {
        listFolder(m_pending.takeLast());
        // Tested after the listing, so even a slice of 0 moves on by one folder; one large folder
        // can overrun the slice.
        if (slice.elapsed() >= sliceMs)
            break;
    }
    return isDone();
}

void ProFileCollector::listFolder(const QString &folder)
{
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &info : entries) {
        if (!info.fileName().endsWith(QLatin1String(".pro"), Qt::CaseSensitive))
            continue;
        if (info.isSymLink() && !isBelowCanonical(info.canonicalFilePath(), m_canonicalRoot))
            continue;
        m_files << info.absoluteFilePath();
    }
    const QFileInfoList folders =
        m_walk.entries(folder, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // Pushed in reverse, so the first folder is listed next.
    for (auto it = folders.crbegin(); it != folders.crend(); ++it)
        m_pending.append(it->absoluteFilePath());
}
