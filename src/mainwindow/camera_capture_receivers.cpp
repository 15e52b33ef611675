// Receivers of camera stills whose features come with their own parts of the program. Until
// those exist the still reaches them and they report themselves.
#include "mainwindow/Camera.h"

void Camera::finishRadionicAutoPointsCapture(QImage img)
{
    Q_UNUSED(img)
    reportNotAvailable(Q_FUNC_INFO);
}
