/*
 * Reduces a list of video inputs to one entry per id and picks the entry to start with, comparing
 * ids and never descriptions.
 */
#include "capture/core/CameraDeviceInfo.h"

#include <QSet>

QList<CameraDeviceInfo> CameraDevices::unique(const QList<CameraDeviceInfo> &inputs)
{
    QList<CameraDeviceInfo> result;
    QSet<QByteArray> seen;
    for (const CameraDeviceInfo &device : inputs) {
        // Ids A, B, A give A, B. Devices with an empty id count as equal too.
        if (seen.contains(device.id))
            continue;
        seen.insert(device.id);
        result.append(device);
    }
    return result;
}

CameraDeviceInfo CameraDevices::chooseDefault(const QList<CameraDeviceInfo> &unique,
                                              const CameraDeviceInfo &platformDefault, bool *fellBack)
{
    // Reset first, so an empty list or a match never leaves an old true behind.
    if (fellBack)
        *fellBack = false;
    if (unique.isEmpty())
        return {};
    for (const CameraDeviceInfo &device : unique) {
        if (device.id == platformDefault.id)
            return device;
    }
    // With A and B listed and C as platform default, A is returned and the flag is set.
    if (fellBack)
        *fellBack = true;
    return unique.first();
}
