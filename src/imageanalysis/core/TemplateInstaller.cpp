#include "imageanalysis/core/TemplateInstaller.h"

#include "app/core/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

void installBuiltinTemplates()
{
    const QDir resources(QStringLiteral(":/glimoratemplates"));
    const QStringList names = resources.entryList({QStringLiteral("*.glimora"), QStringLiteral("*.radbild")},
                                                  QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (names.isEmpty())
        return;
    const QString target = AppPaths::ensureFolder(AppPaths::Folder::RadionicPictures);
    if (target.isEmpty())
        return;
    for (const QString &name : names) {
        const QString destination = target + QLatin1Char('/') + name;
        if (!QFile::exists(destination))
            installTemplateFile(resources.filePath(name), destination);
    }
}

bool installTemplateFile(const QString &sourcePath, const QString &targetPath)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QSaveFile target(targetPath);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = source.readAll();
    return target.write(bytes) == bytes.size() && target.commit();
}
