#include "clients/core/TimelineJsonRow.h"

#include <QByteArray>
#include <QJsonValue>

namespace {

QString textOf(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toVariant().toString();
}

} // namespace

TimelineJsonRow TimelineJsonRow::fromJson(const QJsonObject &object)
{
    TimelineJsonRow row;
    row.datenbankName = textOf(object, "datenbankName");
    row.text = textOf(object, "text");
    row.beschreibung = textOf(object, "beschreibung");
    row.sendeText = textOf(object, "sendeText");
    row.intensity = object.value(QLatin1String("intensity")).toVariant().toInt();
    row.potenz = textOf(object, "potenz");
    row.rate = textOf(object, "rate");
    const QString picture = object.value(QLatin1String("picture")).toString();
    if (!picture.isEmpty())
        row.picture = QImage::fromData(QByteArray::fromBase64(picture.toLatin1()));
    return row;
}

QList<TimelineJsonRow> getFormsFromJson(const QJsonObject &rows)
{
    QList<TimelineJsonRow> forms;
    forms.reserve(rows.size());
    for (auto it = rows.constBegin(); it != rows.constEnd(); ++it)
        forms.append(TimelineJsonRow::fromJson(it.value().toObject()));
    return forms;
}
