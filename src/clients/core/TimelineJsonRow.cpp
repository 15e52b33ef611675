/*
 * Turns the JSON objects of a file's rows into records for display. getFormsFromJson passes each
 * member to fromJson, which reads the fields itself and leaves finding the picture to the filing
 * area's reader.
 */
#include "clients/core/TimelineJsonRow.h"

#include "databases/core/DatenbankForm.h"
#include "mainwindow/core/AblageJson.h"

#include <QJsonValue>

namespace {

// The detour through QVariant turns a number such as 50 into "50", where QJsonValue::toString
// would give an empty text.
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
    // Also accepts a number written as text: "80" gives 80, "abc" gives 0.
    row.intensity = object.value(QLatin1String("intensity")).toVariant().toInt();
    row.potenz = textOf(object, "potenz");
    row.rate = textOf(object, "rate");
    // The filing area's row reader: a picture of the row itself, or the entry picture of the
    // remedy database the row names.
    DatenbankForm source;
    AblageJson::readRowSource(object, source, AblageJson::kRowThumbnail);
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
