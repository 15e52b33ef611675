#include "capture/ExternDevices.h"

#include <QDebug>

ExternDevices::ExternDevices(QWidget *parent)
    : QWidget(parent)
{
}

void ExternDevices::getFotoFromCamera(QImage foto, QString modus)
{
    if (modus != QLatin1String("singleDevice"))
        return;
    qDebug("%s: not available yet (%dx%d)", Q_FUNC_INFO, foto.width(), foto.height());
}
