// The first data set: installers that copy the embedded remedy databases, templates and level
// systems into the data folder on the first start after an installation. Until every installer
// has succeeded the first start counts as not done, and the next start completes what is missing.
#include "mainwindow/Camera.h"

#include "analysis/core/DataSetInstaller.h"
#include "app/core/AppPaths.h"
#include "editor/Editor.h"
#include "mainwindow/CameraForm.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>

namespace {

bool installTemplateFile(const QString &fileName)
{
    const QString folder = AppPaths::folder(AppPaths::Folder::Templates);
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder)) {
            qDebug() << "Fehler beim Templates-Ordner erstellen";
            return false;
        }
        qDebug() << "Templates-Folder erstellt";
    }
    const QString target = folder + QLatin1Char('/') + fileName;
    if (QFileInfo::exists(target))
        return true;
    if (!DataSetInstaller::copyFileForOwner(DataSetInstaller::templatesResource() + QLatin1Char('/') + fileName, target)) {
        qWarning() << "Kopieren" << fileName << "failed";
        return false;
    }
    return true;
}

// Installs the missing files of a resource folder and logs the outcome under `what` (nothing
// when `what` is null); false when the folder is still incomplete.
bool installDataSetFolder(const QString &resource, AppPaths::Folder folder, const char *what)
{
    switch (DataSetInstaller::installFolder(resource, AppPaths::folder(folder))) {
    case DataSetInstaller::FolderResult::Installed:
        if (what)
            qDebug() << "Kopieren" << what << "erfolgreich";
        return true;
    case DataSetInstaller::FolderResult::Complete:
        return true;
    case DataSetInstaller::FolderResult::CopyFailed:
        if (what)
            qDebug() << "Kopieren" << what << "failed";
        return false;
    case DataSetInstaller::FolderResult::CannotCreate:
        qWarning() << "First data set: the folder could not be created:" << AppPaths::folder(folder);
        return false;
    }
    return false;
}

} // namespace

void Camera::datenbankenInstallieren()
{
    if (!installDataSetFolder(DataSetInstaller::databasesResource(), AppPaths::Folder::Databases, "Datenbanken"))
        dataSetIncomplete = true;
    if (m_editorWidget)
        m_editorWidget->refreshTreeWidgets();
}

void Camera::templatesInstallieren()
{
    if (!installDataSetFolder(DataSetInstaller::templatesResource(), AppPaths::Folder::Templates, "Templates"))
        dataSetIncomplete = true;
}

void Camera::templateSendeTexteInstallieren()
{
    if (!installTemplateFile(QStringLiteral("Templates_Sendetexte.json")))
        dataSetIncomplete = true;
}

void Camera::templatesFokusInstallieren()
{
    if (!installTemplateFile(QStringLiteral("Templates_Fokustexte.json")))
        dataSetIncomplete = true;
}

void Camera::ebenenInstallieren()
{
    if (!installDataSetFolder(DataSetInstaller::levelsResource(), AppPaths::Folder::Levels, nullptr))
        dataSetIncomplete = true;
}

void Camera::refillLevelSystemChoiceAfterInstall()
{
    QComboBox *box = ui->comboBox_ebenenModus;
    {
        const QSignalBlocker blocker(box);
        box->clear();
        loadComboBoxEbenenSystem();
        box->setCurrentIndex(-1);
    }
    // The remembered system, else the remembered place in the list; choosing it loads it.
    int index = box->findData(m_settings.lastUsedEbenenSystem, Qt::UserRole);
    if (index < 0)
        index = m_settings.comboBoxLevelsModusIndex;
    box->setCurrentIndex(index);
}
