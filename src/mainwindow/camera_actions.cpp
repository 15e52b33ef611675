// Menu actions.
#include "mainwindow/Camera.h"

// Opens the backup settings from the menu, outside setup mode.
void Camera::on_actionBackup_Settings_triggered()
{
    openBackupSettingsDialog(false);
}
