#include "mainwindow/Camera.h"

#include "app/Prompt.h"
#include "mainwindow/core/RecoveryMerge.h"

#include <QDir>

Camera::Camera(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Camera"));
    setWindowTitle(QStringLiteral("Qivo"));
    setCentralWidget(new QWidget(this));
    showMaximized();
}

Camera::~Camera() = default;

void Camera::handleRecoveryFiles(const QStringList &filePaths)
{
    const RecoveryMergeResult result = mergeRecoveryFiles(filePaths, m_aktuelleAblage);
    if (!result.failedFiles.isEmpty()) {
        QStringList names;
        for (const QString &path : result.failedFiles)
            names << QDir::toNativeSeparators(path);
        Prompt::warning(this, tr("Info"),
                        tr("Diese Sicherungen konnten nicht gelesen werden und wurden uebersprungen:\n%1")
                            .arg(names.join(QLatin1Char('\n'))));
    }
    Prompt::information(this, tr("Info"),
                        tr("Die ausgewaehlten Wiederherstellungen wurden in die aktuelle Ablage uebernommen."),
                        QMessageBox::Ok);
}
