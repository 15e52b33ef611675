#pragma once

#include "capture/core/SingleDeviceStruct.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// The device file Settings/Input_Output_Devices_Settings.json: one JSON object whose keys "0",
// "1", ... number the devices in their order; each value holds "picture" (Base64 of PNG bytes,
// empty for none), "name", "input", "output", "amplifier" and "rate".
namespace DeviceFile {

// <Documents>/Qivo/Settings/Input_Output_Devices_Settings.json
QString filePath();

// The keys of the top-level object in device order: the numbers in numeric order ("2" before
// "10"), then any other keys in text order.
QStringList orderedKeys(const QJsonObject &object);

// One device from its object; absent keys give the record's defaults, a picture that is not
// Base64 of a PNG a null picture.
SingleDeviceStruct deviceFromJson(const QJsonObject &object);
QJsonObject deviceToJson(const SingleDeviceStruct &device);

// Reads the devices in device order. False, with the reason in `error`, when the file cannot be
// opened; content that is not a JSON object reads as no devices.
bool read(const QString &path, QList<SingleDeviceStruct> *devices, QString *error = nullptr);

// Writes the devices under "0", "1", ... as indented JSON, replacing the file atomically and
// creating its folder when missing. False, with the reason in `error`, when it cannot be written.
bool write(const QString &path, const QList<SingleDeviceStruct> &devices, QString *error = nullptr);

} // namespace DeviceFile
