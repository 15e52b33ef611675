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
    if (!isPlainName(name) || name.size() > kPortableNameLength || name.toUtf8().size() > 255)
        return false;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || QStringView(u"<>:\"|?*").contains(c))
            return false;
    }
    return true;
}

bool SafeFileNames::liesDirectlyInside(const QString &path, const QString &folder)
{
    const QString cleanFolder = QDir::cleanPath(folder);
    const QString cleanPath = QDir::cleanPath(path);
    return !cleanFolder.isEmpty() && QDir::cleanPath(QFileInfo(cleanPath).path()) == cleanFolder
           && cleanPath != cleanFolder;
}

QString SafeFileNames::childPath(const QString &folder, const QString &name)
{
    if (!isPlainName(name))
        return {};
    const QString path = folder + QLatin1Char('/') + name;
    return liesDirectlyInside(path, folder) ? path : QString();
}

QString SafeFileNames::printable(const QString &name)
{
    return QString(name).replace(QChar(0), QLatin1Char('?'));
}
