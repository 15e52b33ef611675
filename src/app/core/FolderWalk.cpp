/*
 * Lists a folder tree without leaving its root or entering a folder twice. Sub-folders found by
 * entries pass through enter, which compares canonical paths and records accepted ones in
 * m_entered. That set lasts as long as the FolderWalk object, so listing the same folder again
 * through one object gives its files but not its sub-folders.
 */
#include "app/core/FolderWalk.h"

#include <QFileInfo>

#include <algorithm>

namespace {

bool isSameOrBelow(const QString &canonicalPath, const QString &canonicalRoot)
{
    if (canonicalPath == canonicalRoot)
        return true;
    // The closing slash keeps "/data/ab" from counting as below "/data/a"; the root "/" already
    // ends in one and must not become "//".
    const QString prefix =
        canonicalRoot.endsWith(QLatin1Char('/')) ? canonicalRoot : canonicalRoot + QLatin1Char('/');
    return canonicalPath.startsWith(prefix);
}

// A folder inside the root that a walk without hidden entries never reaches at its own place.
bool liesBelowHiddenFolder(const QString &canonicalPath, const QString &canonicalRoot)
{
    // With root "/r", the path "/r/.x/y" gives the parts ".x" and "y", so it counts as hidden. The
    // cut by length needs a path already known to lie at or below the root.
    const QStringList parts = canonicalPath.mid(canonicalRoot.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return std::any_of(parts.cbegin(), parts.cend(), [](const QString &part) { return part.startsWith(QLatin1Char('.')); });
}

void collectFiles(FolderWalk &walk, const QString &folder, const QStringList &nameFilters, QDir::Filters extra,
                  QDir::SortFlags sort, QStringList &out)
{
    const QFileInfoList files = QDir(folder).entryInfoList(nameFilters, QDir::Files | extra, sort);
    for (const QFileInfo &file : files)
        out << file.filePath();
    // All sub-folders of this level are marked as entered before the recursion goes into the first
    // of them.
    const QFileInfoList folders = walk.entries(folder, QDir::Dirs | QDir::NoDotAndDotDot | extra, sort);
    for (const QFileInfo &sub : folders)
        collectFiles(walk, sub.filePath(), nameFilters, extra, sort, out);
}

} // namespace

FolderWalk::FolderWalk(const QString &root)
    : m_root(root)
{
    const QFileInfo info(root);
    // An early return leaves m_canonicalRoot empty, so isValid is false and enter refuses whatever
    // it is given.
    if (root.isEmpty() || !info.isDir())
        return;
    m_canonicalRoot = info.canonicalFilePath();
    if (!m_canonicalRoot.isEmpty())
        m_entered.insert(m_canonicalRoot);
}

bool FolderWalk::enter(const QFileInfo &folder, bool hiddenListed)
{
    if (!isValid() || !folder.isDir())
        return false;
    const QString canonical = folder.canonicalFilePath();
    if (canonical.isEmpty() || !isSameOrBelow(canonical, m_canonicalRoot) || m_entered.contains(canonical))
        return false;
    // A link to a folder the walk reaches at its own place anyway would list it twice.
    if (folder.isSymLink() && (hiddenListed || !liesBelowHiddenFolder(canonical, m_canonicalRoot)))
        return false;
    m_entered.insert(canonical);
    return true;
}

QFileInfoList FolderWalk::entries(const QString &folder, QDir::Filters filters, QDir::SortFlags sort,
                                  const QStringList &nameFilters)
{
    QFileInfoList list = QDir(folder).entryInfoList(nameFilters, filters, sort);
    const bool hiddenListed = filters.testFlag(QDir::Hidden);
    // Files stay; the test on folders also marks the accepted ones.
    list.removeIf([this, hiddenListed](const QFileInfo &entry) { return entry.isDir() && !enter(entry, hiddenListed); });
    return list;
}

QStringList FolderWalk::files(const QString &root, const QStringList &nameFilters, QDir::Filters extra,
                              QDir::SortFlags sort)
{
    QStringList out;
    FolderWalk walk(root);
    if (walk.isValid())
        collectFiles(walk, root, nameFilters, extra, sort, out);
    return out;
}
