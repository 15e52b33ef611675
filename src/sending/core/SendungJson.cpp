/*
 * Converts rows and pictures to the JSON of a sending and back, and reads or updates whole
 * documents. Rows become a table object, two tables become a project under one key, and the
 * reading functions take the same steps backwards. The row order rests on QJsonObject keeping its
 * keys sorted. Updates work on copies, and nothing here writes to disk.
 */
#include "sending/core/SendungJson.h"

#include "app/core/DataFilePath.h"
#include "app/core/PictureIntake.h"
#include "app/core/GlobalValues.h"
#include "sending/core/SendungDates.h"
#include "sending/core/SendungMoments.h"

#include <QBuffer>
#include <QFile>
#include <QJsonDocument>

namespace SendungJson {

QString rowKey(int position)
{
    // The zeros keep text order equal to number order: "zeile00010" follows "zeile00009", whereas
    // "zeile10" would sort before "zeile9". This holds up to position 99999.
    return QStringLiteral("zeile") + QStringLiteral("%1").arg(position, 5, 10, QLatin1Char('0'));
}

QString pictureToBase64(const QPixmap &picture)
{
    if (picture.isNull())
        return {};
    // PNG, as the readers of sendings (the mobile app among them) expect, at the size a row's
    // picture is used at.
    return QString::fromLatin1(
        PictureIntake::encode(picture.toImage(), PictureIntake::kRowPictureSide, PictureIntake::Format::Png).toBase64());
}

QPixmap pictureFromBase64(const QString &base64)
{
    QPixmap picture;
    // Bytes that are no PNG leave the picture null, so the caller sees damaged data and a missing
    // picture alike.
    if (!base64.isEmpty())
        picture.loadFromData(QByteArray::fromBase64(base64.toLatin1()), "PNG");
    return picture;
}

QJsonObject tableObject(const QList<ZeilenForm> &rows)
{
    QJsonObject table;
    for (int i = 0; i < rows.size(); ++i) {
        const ZeilenForm &row = rows.at(i);
        QJsonObject object;
        if (!row.picture.isNull())
            object.insert(QStringLiteral("picture"), pictureToBase64(row.picture));
        object.insert(QStringLiteral("text"), row.text);
        // Tests for null, not for empty: an empty rate that is not null is still written. A
        // missing key reads back as a null text, so a row without a rate stays one.
        if (!row.rate.isNull())
            object.insert(QStringLiteral("rate"), row.rate);
        table.insert(rowKey(i), object);
    }
    return table;
}

QList<ZeilenForm> rowsFromTableObject(const QJsonObject &table)
{
    QList<ZeilenForm> rows;
    const QStringList keys = table.keys();
    for (const QString &key : keys) {
        // A member that is no object reads as an empty one and still gives a row, so the number of
        // rows equals the number of keys.
        const QJsonObject object = table.value(key).toObject();
        ZeilenForm row;
        row.zeile = 0;
        row.picture = pictureFromBase64(object.value(QStringLiteral("picture")).toString());
        row.text = object.value(QStringLiteral("text")).toString();
        row.rate = object.value(QStringLiteral("rate")).toString();
        rows.append(row);
    }
    return rows;
}

QJsonObject projectDocument(const QJsonObject &destination, const QJsonObject &target)
{
    QJsonObject project;
    project.insert(QStringLiteral("destination"), destination);
    project.insert(QStringLiteral("target"), target);
    QJsonObject document;
    document.insert(QStringLiteral("00001"), project);
    return document;
}

QJsonObject projectFrame(const QJsonObject &document)
{
    const QStringList keys = document.keys();
    // Digits sort before letters, so "00001" comes ahead of "sendeDaten" and the first key is the
    // project.
    return keys.isEmpty() ? QJsonObject() : document.value(keys.first()).toObject();
}

QJsonObject readDocument(const QString &path, bool *ok)
{
    DataFilePath::ReadFailure failure;
    const QByteArray bytes = DataFilePath::readWhole(path, DataFilePath::kRecordSizeLimit, &failure);
    // `ok` speaks of reading the file, not of its content: a file that was read but holds no JSON
    // object gives an empty object with `ok` true.
    const bool opened = failure == DataFilePath::ReadFailure::None;
    if (ok)
        *ok = opened;
    if (!opened)
        return {};
    return QJsonDocument::fromJson(bytes).object();
}

QJsonObject endSendungInJson(const QJsonObject &document, const QString &key, const QString &value,
                             const QDateTime &now)
{
    const QString dataKey = QStringLiteral("sendeDaten");
    if (!document.contains(dataKey))
        return document;
    QJsonObject copy = document;
    QJsonObject daten = copy.value(dataKey).toObject();
    // A sending that had ended before it was stopped keeps the end it really had.
    const SendungMoments::StoredTime planned = SendungMoments::readTimes(daten).end;
    // Has to follow readTimes(), which looks at "status": were "Aborted" already set, an end text
    // the clock shows twice would be read as the first moment after the start, not by the
    // duration.
    daten.insert(key, value);
    // With now at 12:00, a stored end of 10:00 stays and one of 14:00 becomes 12:00. A missing or
    // unreadable end also becomes `now`.
    const QDateTime end = planned.state == SendungMoments::StoredTime::Read && planned.moment < now ? planned.moment : now;
    SendungMoments::insert(daten, QStringLiteral("endeSendung"),
                           end.toLocalTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")), end);
    // `daten` is a copy of the nested object, so it has to be put back for the change to show.
    copy.insert(dataKey, daten);
    return copy;
}

bool hasAblageSnapshots(const QString &path)
{
    DataFilePath::ReadFailure failure;
    const QByteArray bytes = DataFilePath::readWhole(path, DataFilePath::kRecordSizeLimit, &failure);
    if (failure != DataFilePath::ReadFailure::None)
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject())
        return false;
    const QJsonObject rows = document.object()
                                 .value(QStringLiteral("00001"))
                                 .toObject()
                                 .value(QStringLiteral("destination"))
                                 .toObject();
    const QString snapshotKey = GlobalValues::sendenSnapshotKey();
    for (auto it = rows.constBegin(); it != rows.constEnd(); ++it) {
        // A missing level gives an empty object and finally an undefined value, which toInt()
        // turns into -1, so rows without a snapshot need no tests of their own.
        const QJsonValue version = it.value().toObject().value(snapshotKey).toObject().value(QStringLiteral("version"));
        if (version.toInt(-1) == 1)
            return true;
    }
    return false;
}

} // namespace SendungJson
