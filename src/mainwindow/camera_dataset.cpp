// The first data set: installers that copy the embedded remedy databases, templates and level
// systems into the data folder on the first start after an installation.
#include "mainwindow/Camera.h"

#include "analysis/core/DataSetInstaller.h"
#include "app/core/AppPaths.h"

#include <QDir>
#include <QFileInfo>

namespace {

void installTemplateFile(const QString &fileName)
{
    const QString folder = AppPaths::folder(AppPaths::Folder::Templates);
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder)) {
            qDebug() << "Fehler beim Templates-Ordner erstellen";
            return;
        }
        qDebug() << "Templates-Folder erstellt";
    }
    const QString target = folder + QLatin1Char('/') + fileName;
    if (QFileInfo::exists(target))
        return;
    if (!DataSetInstaller::copyFileForOwner(DataSetInstaller::templatesResource() + QLatin1Char('/') + fileName, target))
        qWarning() << "Kopieren" << fileName << "failed";
}

} // namespace

void Camera::datenbankenInstallieren()
{
    switch (DataSetInstaller::installFolder(DataSetInstaller::databasesResource(),
                                            AppPaths::folder(AppPaths::Folder::Databases))) {
    case DataSetInstaller::FolderResult::Installed:
        qDebug() << "Kopieren Datenbanken erfolgreich";
        break;
    case DataSetInstaller::FolderResult::CopyFailed:
        qDebug() << "Kopieren Datenbanken failed";
        break;
    case DataSetInstaller::FolderResult::Present:
    case DataSetInstaller::FolderResult::CannotCreate:
        break;
    }
}

void Camera::templatesInstallieren()
{
    switch (DataSetInstaller::installFolder(DataSetInstaller::templatesResource(),
                                            AppPaths::folder(AppPaths::Folder::Templates))) {
    case DataSetInstaller::FolderResult::Installed:
        qDebug() << "Kopieren Templates erfolgreich";
        break;
    case DataSetInstaller::FolderResult::CopyFailed:
        qDebug() << "Kopieren Templates failed";
        break;
    case DataSetInstaller::FolderResult::Present:
    case DataSetInstaller::FolderResult::CannotCreate:
        break;
    }
}

void Camera::templateSendeTexteInstallieren()
{
    installTemplateFile(QStringLiteral("Templates_Sendetexte.json"));
}

void Camera::templatesFokusInstallieren()
{
    installTemplateFile(QStringLiteral("Templates_Fokustexte.json"));
}

void Camera::ebenenInstallieren()
{
    DataSetInstaller::installFolder(DataSetInstaller::levelsResource(), AppPaths::folder(AppPaths::Folder::Levels));
}
