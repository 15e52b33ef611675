// Menu actions.
#include "mainwindow/Camera.h"

void Camera::on_actionBackup_Settings_triggered()
{
    reportNotAvailable(Q_FUNC_INFO);
}
