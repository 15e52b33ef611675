#pragma once

#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QString>

// One row of an analysis, sending or filing-area file as the timeline previews and the client
// letter read it: the fields they show, and the row's picture when the file carries one
// ("picture", Base64). A row that names its remedy database instead of carrying a picture has
// a null picture here; the previews show the placeholder for it.
struct TimelineJsonRow
{
    QString datenbankName;  // "datenbankName"
    QString text;           // "text"
    QString beschreibung;   // "beschreibung"
    QString sendeText;      // "sendeText"
    int intensity = 0;      // "intensity", 0 when missing
    QString potenz;         // "potenz"
    QString rate;           // "rate"
    QImage picture;         // "picture", decoded; null when missing or not a picture

    static TimelineJsonRow fromJson(const QJsonObject &object);
};

// One row per member of `rows`, in key order (QJsonObject keeps its keys sorted as text); a
// member whose value is no object gives a row read from an empty object.
QList<TimelineJsonRow> getFormsFromJson(const QJsonObject &rows);
