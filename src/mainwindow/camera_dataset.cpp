// The first data set: installers that copy the embedded remedy databases, templates and level
// systems into the data folder on the first start after an installation.
#include "mainwindow/Camera.h"

#include "analysis/core/DataSetInstaller.h"
#include "app/core/AppPaths.h"
#include "editor/Editor.h"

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

// Installs a resource folder and logs the outcome under `what`.
void installDataSetFolder(const QString &resource, AppPaths::Folder folder, const char *what)
{
    switch (DataSetInstaller::installFolder(resource, AppPaths::folder(folder))) {
    case DataSetInstaller::FolderResult::Installed:
        qDebug() << "Kopieren" << what << "erfolgreich";
        break;
    case DataSetInstaller::FolderResult::CopyFailed:
        qDebug() << "Kopieren" << what << "failed";
        break;
    case DataSetInstaller::FolderResult::Present:
    case DataSetInstaller::FolderResult::CannotCreate:
        break;
    }
}

} // namespace

void Camera::datenbankenInstallieren()
{
    installDataSetFolder(DataSetInstaller::databasesResource(), AppPaths::Folder::Databases, "Datenbanken");
    if (m_editorWidget)
        m_editorWidget->refreshTreeWidgets();
}

void Camera::templatesInstallieren()
{
    installDataSetFolder(DataSetInstaller::templatesResource(), AppPaths::Folder::Templates, "Templates");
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
