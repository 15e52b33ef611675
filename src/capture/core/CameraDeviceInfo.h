#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>

// One video input as the platform lists it: its id and its description. A device without id
// is the null device (no camera).
struct CameraDeviceInfo
{
    QByteArray id;
    QString description;

    bool isNull() const { return id.isEmpty(); }
    bool operator==(const CameraDeviceInfo &other) const { return id == other.id; }
};

Q_DECLARE_METATYPE(CameraDeviceInfo)

namespace CameraDevices {

// The inputs in the given order, keeping only the first device of each id.
QList<CameraDeviceInfo> unique(const QList<CameraDeviceInfo> &inputs);

// The entry of `unique` whose id equals the platform default's, else the first entry (with
// `fellBack` set), or the null device for an empty list.
CameraDeviceInfo chooseDefault(const QList<CameraDeviceInfo> &unique, const CameraDeviceInfo &platformDefault,
                               bool *fellBack = nullptr);

} // namespace CameraDevices
