#pragma once

#include <QMetaType>
#include <QPixmap>
#include <QString>

// One external device of the device register: a photo, a name, its roles and its rate. Copied
// by value; the device file holds one per key.
struct SingleDeviceStruct
{
    QPixmap picture;
    QString name;
    bool input = false;
    bool output = false;
    bool amplifier = false;
    QString rate;
};

Q_DECLARE_METATYPE(SingleDeviceStruct)
