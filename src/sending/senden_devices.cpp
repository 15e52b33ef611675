// External devices in the editor: reading the device file, the device chooser and the rows of
// the chosen devices.
#include "sending/Senden.h"

#include "app/StoredFileNotice.h"
#include "capture/ExternDevicesVorschau.h"
#include "capture/core/DeviceFile.h"

#include <QDebug>
#include <QFileInfo>

// Reads the device file anew on each call, so a caller gets what is on disk at that moment. A
// failed read always leaves a log line, but the user gets a message only when the file exists: a
// missing file simply means that no devices were created yet.
QList<SingleDeviceStruct> Senden::getDevicesStructList()
{
    QList<SingleDeviceStruct> devices;
    QString error;
    if (!DeviceFile::read(DeviceFile::filePath(), &devices, &error)) {
        qWarning() << "Couldn't open save file.";
        // A register that is there but refused is named, not shown as an empty list.
        if (QFileInfo::exists(DeviceFile::filePath()))
            StoredFileNotice::tell(this, error);
    }
    return devices;
}

QStringList Senden::getStringListDevicesFromJsonSave(QList<SingleDeviceStruct> devList)
{
    QStringList names;
    // The list is a copy of the caller's and is shared with it; as_const keeps the loop from
    // detaching it.
    for (const SingleDeviceStruct &device : std::as_const(devList))
        names.append(device.name);
    return names;
}

// Reads the file only to learn whether there is a device to choose. The chooser is shown without
// blocking, so this returns before a choice is made; the rows are added later, when the chooser's
// signal reaches the connected slot.
void Senden::addDevicesHandle(QString table)
{
    const QStringList names = getStringListDevicesFromJsonSave(getDevicesStructList());
    if (names.isEmpty()) {
        showMessage(tr("No extern devices created.\n\nGoto main screen for the devices editor."));
        return;
    }
    // It has no parent that would free it, so WA_DeleteOnClose has to.
    auto *chooser = new ExternDevicesVorschau(nullptr);
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    chooser->targetTable = table;
    chooser->show();
    connect(chooser, &ExternDevicesVorschau::signalSendChoosenDevicesToSenden, this,
            &Senden::slotGetChoosenDevicesFromVorschauTarget);
}

void Senden::slotGetChoosenDevicesFromVorschauTarget(QList<SingleDeviceStruct> deviceList, QString table)
{
    for (const SingleDeviceStruct &device : std::as_const(deviceList))
        addBildTextRateRow(table, device.picture, device.name, device.rate, QJsonObject());
}

void Senden::slotGetChoosenDevicesFromVorschauDestination(QList<SingleDeviceStruct> deviceList)
{
    slotGetChoosenDevicesFromVorschauTarget(deviceList, QStringLiteral("destination"));
}
