#pragma once

#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QString>

// One row of an analysis, sending or filing-area file as the timeline previews and the client
// letter read it: the fields they show, and the row's picture: the one the file carries
// ("picture", Base64), or else the entry picture of the remedy database row it names
// ("datenbankPfad", "sourceRowId"), read at 48 by 48. A row with neither has a null picture;
// the previews show the placeholder for it.
struct TimelineJsonRow
{
    QString datenbankName;  // "datenbankName"
    QString text;           // "text"
    QString beschreibung;   // "beschreibung"
    QString sendeText;      // "sendeText"
    int intensity = 0;      // "intensity", 0 when missing
    QString potenz;         // "potenz"
    QString rate;           // "rate"
    QImage picture;         // see above; null when there is none

    static TimelineJsonRow fromJson(const QJsonObject &object);
};

// One row per member of `rows`, in key order (QJsonObject keeps its keys sorted as text); a
// member whose value is no object gives a row read from an empty object.
QList<TimelineJsonRow> getFormsFromJson(const QJsonObject &rows);
