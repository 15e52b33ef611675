/*
 * Stores the device register as one JSON object and rebuilds the same ordered list from it. Saving
 * runs from the list through deviceToJson into a size-limited write; loading runs from a
 * size-limited read through orderedKeys and deviceFromJson back into a list. A device's position
 * exists only in its key, so both directions depend on the numeric keys. Nothing is kept between
 * calls.
 */
#include "capture/core/DeviceFile.h"

#include "app/core/AppPaths.h"
#include "app/core/DataFilePath.h"
#include "app/core/PictureIntake.h"
#include "app/core/FileWriting.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <algorithm>

namespace DeviceFile {

QString filePath()
{
    return AppPaths::folder(AppPaths::Folder::Settings) + QStringLiteral("/Input_Output_Devices_Settings.json");
}

QStringList orderedKeys(const QJsonObject &object)
{
    QList<QPair<qulonglong, QString>> numbered;
    QStringList others;
    for (const QString &key : object.keys()) {
        // toULongLong alone would also accept a plus sign or surrounding spaces, so the digits are
        // checked first. A number too long for 64 bits, such as "99999999999999999999", then fails
        // the conversion, which clears isNumber and sends the key to the others.
        bool isNumber = !key.isEmpty()
                        && std::all_of(key.cbegin(), key.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        const qulonglong number = isNumber ? key.toULongLong(&isNumber) : 0;
        if (isNumber)
            numbered.append({number, key});
        else
            others.append(key);
    }
    // Equal numbers ("1", "01") keep their text order, in which keys() gives them.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList keys;
    for (const auto &entry : std::as_const(numbered))
        keys.append(entry.second);
    return keys + others;
}

SingleDeviceStruct deviceFromJson(const QJsonObject &object)
{
    SingleDeviceStruct device;
    // A missing or non-string picture gives no bytes and leaves the pixmap null; bytes that do not
    // load as PNG leave it null as well.
    const QByteArray png = QByteArray::fromBase64(object.value(QStringLiteral("picture")).toString().toLatin1());
    if (!png.isEmpty())
        device.picture.loadFromData(png, "PNG");
    device.name = object.value(QStringLiteral("name")).toString();
    // A value of another type counts as absent: the text "true" gives false here.
    device.input = object.value(QStringLiteral("input")).toBool(false);
    device.output = object.value(QStringLiteral("output")).toBool(false);
    device.amplifier = object.value(QStringLiteral("amplifier")).toBool(false);
    device.rate = object.value(QStringLiteral("rate")).toString();
    return device;
}

QJsonObject deviceToJson(const SingleDeviceStruct &device)
{
    QString picture;
    if (!device.picture.isNull()) {
        // PNG at the size of the register's picture cell: a camera photo of a device stays small.
        const QByteArray png = PictureIntake::encode(device.picture.toImage(), PictureIntake::kDevicePictureSide,
                                                     PictureIntake::Format::Png);
        picture = QString::fromLatin1(png.toBase64());
    }
    return QJsonObject{{QStringLiteral("picture"), picture},
                       {QStringLiteral("name"), device.name},
                       {QStringLiteral("input"), device.input},
                       {QStringLiteral("output"), device.output},
                       {QStringLiteral("amplifier"), device.amplifier},
                       {QStringLiteral("rate"), device.rate}};
}

bool read(const QString &path, QList<SingleDeviceStruct> *devices, QString *error)
{
    // Cleared before the read, so a failure leaves an empty list and not the previous devices.
    // With a null list the call only tells whether the file can be read.
    if (devices)
        devices->clear();
    // Never a FIFO, a device or an oversized file: they are refused before anything is read.
    DataFilePath::ReadFailure failure = DataFilePath::ReadFailure::None;
    const QByteArray bytes = DataFilePath::readWhole(path, DataFilePath::kSettingsFileSizeLimit, &failure, error);
    if (failure != DataFilePath::ReadFailure::None)
        return false;
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    if (devices) {
        // A value that is not an object is not skipped: toObject() makes it empty, and the list
        // gains a device with default fields.
        for (const QString &key : orderedKeys(object))
            devices->append(deviceFromJson(object.value(key).toObject()));
    }
    return true;
}

bool write(const QString &path, const QList<SingleDeviceStruct> &devices, QString *error)
{
    // QJsonObject keeps its keys in text order, so with eleven devices "10" stands before "2" in
    // the file; orderedKeys undoes that on reading.
    QJsonObject object;
    for (qsizetype i = 0; i < devices.size(); ++i)
        object.insert(QString::number(i), deviceToJson(devices.at(i)));
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("cannot create the folder %1").arg(folder);
        return false;
    }
    // Never larger than the register's reader takes back.
    const QString failure = FileWriting::writeWithin(path, QJsonDocument(object).toJson(QJsonDocument::Indented),
                                                     DataFilePath::kSettingsFileSizeLimit, QIODevice::Text);
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return false;
    }
    return true;
}

} // namespace DeviceFile
