/*
 * Keeps the results of a database scan and answers questions about them. Stored results hold what
 * was found inside a file, while name clashes are worked out from scannedFiles at each query. A
 * clash therefore disappears by itself once one of the files is forgotten. The window texts and
 * flags are merged from both sources.
 */
#include "databases/core/DbCheckFindings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

void sortCaseInsensitive(QStringList &list)
{
    std::sort(list.begin(), list.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

} // namespace

void DbCheckFindings::clear()
{
    results.clear();
    scannedFiles.clear();
}

QStringList DbCheckFindings::faultyPaths() const
{
    // A set, because a file can have a stored finding and a shared name at once.
    QSet<QString> faulty;
    for (auto it = results.cbegin(); it != results.cend(); ++it) {
        if (it.value().flags != 0)
            faulty.insert(it.key());
    }
    // Names are counted in lower case: a/Test.pro and b/test.pro give "test.pro" a count of 2, so
    // both paths are listed.
    QHash<QString, int> nameCounts;
    for (const QString &path : scannedFiles)
        ++nameCounts[QFileInfo(path).fileName().toLower()];
    for (const QString &path : scannedFiles) {
        if (nameCounts.value(QFileInfo(path).fileName().toLower()) > 1)
            faulty.insert(path);
    }
    QStringList list(faulty.cbegin(), faulty.cend());
    sortCaseInsensitive(list);
    return list;
}

QStringList DbCheckFindings::sameNameFiles(const QString &path) const
{
    const QString name = QFileInfo(path).fileName();
    QStringList others;
    for (const QString &scanned : scannedFiles) {
        // Only the exact path is left out, so the file does not count as its own namesake.
        if (scanned != path && QFileInfo(scanned).fileName().compare(name, Qt::CaseInsensitive) == 0)
            others << displayPath(scanned);
    }
    sortCaseInsensitive(others);
    return others;
}

qint32 DbCheckFindings::findingKind(const QString &path) const
{
    // A path without a stored result yields a default one with flags 0, so a file with nothing but
    // a name clash gets SameFileName alone.
    qint32 kind = results.value(path).flags;
    if (!sameNameFiles(path).isEmpty())
        kind |= SameFileName;
    return kind;
}

QStringList DbCheckFindings::findingTexts(const QString &path) const
{
    QStringList texts = results.value(path).messages;
    const QStringList others = sameNameFiles(path);
    if (!others.isEmpty())
        texts << QCoreApplication::translate("DBChecker", "same file name as %1").arg(others.join(QStringLiteral(", ")));
    return texts;
}

QString DbCheckFindings::displayPath(const QString &path) const
{
    const QString fileName = QFileInfo(path).fileName();
    if (scanRoot.isEmpty())
        return fileName;
    const QString relative = QDir::fromNativeSeparators(QDir(scanRoot).relativeFilePath(path));
    // A file outside scanRoot gives a path starting with "../", and one on another Windows drive
    // stays absolute; both fall back to the file name.
    if (relative.isEmpty() || relative.startsWith(QLatin1String("../")) || !QDir::isRelativePath(relative))
        return fileName;
    return relative;
}

void DbCheckFindings::forget(const QString &path)
{
    // Both entries must go: a path left in scannedFiles would still count as a namesake of other
    // files.
    results.remove(path);
    scannedFiles.removeAll(path);
}

void DbCheckFindings::store(const QString &path, const DbCheckResult &result)
{
    // Removing first means a result with flags 0 clears the old finding, which keeps results
    // limited to faulty files.
    results.remove(path);
    if (result.flags != 0)
        results.insert(path, result);
}
