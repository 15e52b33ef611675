/*
 * Finds and deletes the temporary files of interrupted writes, judging them by name. remove lists
 * one folder, asks targetName which file an entry belongs to, and deletes it if that target has a
 * wanted suffix.
 */
#include "app/core/LeftoverWrites.h"

#include "app/core/FileWriting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace LeftoverWrites {

QString targetName(const QString &fileName)
{
    const QString ours = FileWriting::temporaryTargetName(fileName);
    if (!ours.isEmpty())
        return ours;
    // "a.json.Xk29ab" gives "a.json". The target needs an extension of its own, so "readme.Ab12cd"
    // does not match.
    static const QRegularExpression twin(QStringLiteral("^(.+\\.[^.]+)\\.([A-Za-z0-9]{6})$"));
    static const QRegularExpression randomPart(QStringLiteral("[A-Z0-9]"));
    const QRegularExpressionMatch match = twin.match(fileName);
    if (!match.hasMatch() || !match.captured(2).contains(randomPart))
        return QString();
    return match.captured(1);
}

QStringList remove(const QString &folder, const QStringList &suffixes)
{
    QStringList removed;
    if (folder.isEmpty())
        return removed;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // isFile() follows links, hence the separate link test.
        if (!entry.isFile() || entry.isSymLink())
            continue;
        const QString target = targetName(entry.fileName());
        // An empty target fails the size test, as does a name consisting of the suffix alone.
        const bool ours = std::any_of(suffixes.cbegin(), suffixes.cend(), [&target](const QString &suffix) {
            return target.size() > suffix.size() && target.endsWith(suffix, Qt::CaseInsensitive);
        });
        if (ours && QFile::remove(entry.absoluteFilePath()))
            removed << entry.absoluteFilePath();
    }
    return removed;
}

} // namespace LeftoverWrites
