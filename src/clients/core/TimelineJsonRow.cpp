#include "clients/core/TimelineJsonRow.h"

#include "databases/core/DatenbankForm.h"
#include "databases/core/EntryPictures.h"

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
    DatenbankForm source;
    readFormSourceFromJson(object, source, QSize(48, 48));
    row.picture = source.picture.toImage();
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
