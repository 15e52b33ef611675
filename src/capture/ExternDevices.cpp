#include "capture/ExternDevices.h"

ExternDevices::ExternDevices(QWidget *parent)
    : QWidget(parent)
{
}
