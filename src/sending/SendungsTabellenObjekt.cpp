#include "sending/SendungsTabellenObjekt.h"

#include <QDebug>

SendungsTabellenObjekt::SendungsTabellenObjekt(QWidget *parent)
    : QWidget(parent)
{
}

void SendungsTabellenObjekt::checkMyStatus()
{
    qDebug() << "checkMyStatus: status of" << nameSendung << "is not followed yet";
}
