/*
 * Locates the two template folders and fills the older one with the built-in templates. Installing
 * walks the resource folder and hands each name to installBuiltinTemplate(), which leaves existing
 * files alone, so it can be repeated. A failed copy does not stop the rest.
 */
#include "imageanalysis/core/TemplateInstaller.h"

#include "app/core/AppPaths.h"
#include "app/core/FileWriting.h"

#include <QDebug>
#include <QDir>
#include <QFile>

QString glimoraUserTemplatesFolder()
{
    const QString folder = AppPaths::dataFolder() + QStringLiteral("/Glimora");
    QDir().mkpath(folder);
    return folder;
}

QString glimoraTemplatesFolder()
{
    const QString own = glimoraUserTemplatesFolder();
    // Hidden and system files count as content, while subfolders do not.
    if (!QDir(own).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty())
        return own;
    // Takes the bare path instead of calling radionikbilderFolder(), which would create the folder
    // and defeat the test below.
    const QString older = AppPaths::folder(AppPaths::Folder::RadionicPictures);
    if (QDir(older).exists())
        return older;
    return own;
}

QString radionikbilderFolder()
{
    const QString folder = AppPaths::folder(AppPaths::Folder::RadionicPictures);
    QDir().mkpath(folder);
    return folder;
}

void installBuiltinTemplates()
{
    const QDir resources(QStringLiteral(":/glimoratemplates"));
    const QStringList names = resources.entryList({QStringLiteral("*.glimora"), QStringLiteral("*.radbild")},
                                                  QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names)
        installBuiltinTemplate(resources.filePath(name), name);
}

bool installBuiltinTemplate(const QString &resourcePath, const QString &fileName)
{
    // Fetching the folder this way also creates it, which has to happen before the write.
    const QString target = radionikbilderFolder() + QLatin1Char('/') + fileName;
    // Tested before the resource is opened, so an existing target counts as success even if the
    // resource cannot be read.
    if (QFile::exists(target))
        return true;
    QFile source(resourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.readAll();
    source.close();
    // The copy appears only when it was written completely.
    const QString failure = FileWriting::write(target, bytes);
    if (!failure.isEmpty())
        qWarning().noquote() << failure;
    return failure.isEmpty();
}
