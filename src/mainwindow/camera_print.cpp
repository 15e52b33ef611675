// Commands of the print workspace on the tools page.
#include "mainwindow/Camera.h"

#include "ui_Camera.h"

void Camera::on_pushButton_finalPrint_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::createPrintPreview()
{
    // The print document and its preview come with the print workspace; until then there is
    // nothing to render.
}

void Camera::resetPrintArea()
{
    druckList.clear();
    druckMitProtokoll = false;
}
