// Commands of the print workspace on the tools page.
#include "mainwindow/Camera.h"

void Camera::on_pushButton_finalPrint_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}
