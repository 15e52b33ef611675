/*
 * Tests and builds single path components. isPlainName() is the base rule: isPortableName() adds
 * limits to it, and childPath() demands it before joining name and folder, then confirms the
 * result with liesDirectlyInside(). The checks work on the text of paths alone.
 */
#include "app/core/SafeFileNames.h"

#include <QDir>
#include <QFileInfo>

bool SafeFileNames::isPlainName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QChar(0)) && name != QLatin1String(".") && name != QLatin1String("..");
}

bool SafeFileNames::isPortableName(const QString &name)
{
    // The byte test is needed besides the length: 100 characters of three UTF-8 bytes each pass
    // the first but make 300 bytes.
    if (!isPlainName(name) || name.size() > kPortableNameLength || name.toUtf8().size() > 255)
        return false;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || QStringView(u"<>:\"|?*").contains(c))
            return false;
    }
    return true;
}

QString SafeFileNames::portablePart(const QString &text)
{
    QString part;
    part.reserve(text.size());
    for (const QChar c : text) {
        const bool refused = c.isSpace() || c.category() == QChar::Other_Control || QStringView(u"<>:\"/\\|?*").contains(c);
        const QChar kept = refused ? QLatin1Char('_') : c;
        // For "a: b" the colon becomes "_" and the blank after it is skipped, giving "a_b".
        if (kept == QLatin1Char('_') && part.endsWith(QLatin1Char('_')))
            continue;
        part.append(kept);
    }
    // Windows drops a dot or blank at a name's end; "_" at the ends is no part of the text.
    while (!part.isEmpty() && (part.front() == QLatin1Char('_') || part.front() == QLatin1Char('.')))
        part.remove(0, 1);
    while (!part.isEmpty() && (part.back() == QLatin1Char('_') || part.back() == QLatin1Char('.')))
        part.chop(1);
    return part;
}

bool SafeFileNames::liesDirectlyInside(const QString &path, const QString &folder)
{
    const QString cleanFolder = QDir::cleanPath(folder);
    const QString cleanPath = QDir::cleanPath(path);
    // The root counts as its own parent, so the last test keeps "/" from lying inside "/".
    return !cleanFolder.isEmpty() && QDir::cleanPath(QFileInfo(cleanPath).path()) == cleanFolder
           && cleanPath != cleanFolder;
}

QString SafeFileNames::childPath(const QString &folder, const QString &name)
{
    if (!isPlainName(name))
        return {};
    const QString path = folder + QLatin1Char('/') + name;
    // An empty folder would put the name at the root; it is refused here.
    return liesDirectlyInside(path, folder) ? path : QString();
}

QString SafeFileNames::printable(const QString &name)
{
    return QString(name).replace(QChar(0), QLatin1Char('?'));
}
