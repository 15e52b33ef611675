// Menu actions.
#include "mainwindow/Camera.h"

void Camera::on_actionAbout_triggered()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_actionQiVO_light_triggered()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_actionQiVO_dark_triggered()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_actionBackup_Settings_triggered()
{
    openBackupSettingsDialog(false);
}

void Camera::on_actionFontScale_triggered()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_actionRadionc_Settings_triggered()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_actionGlimora_Settings_triggered()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_actionMaintenance_triggered()
{
    reportNotAvailable(Q_FUNC_INFO);
}
