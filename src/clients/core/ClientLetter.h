#pragma once

#include "clients/core/TimelineJsonRow.h"

#include <QJsonObject>
#include <QList>
#include <QString>

struct KlientStruct;

// The pieces of a client letter built from an analysis or sending file of the timeline. Every
// text taken from the file or from the client register is HTML-escaped; only the letterhead
// files are HTML by intent and go in as they are.
namespace ClientLetter {

// The file's root object with "sendeDaten"."fileInfo_birthTime", "fileName" and "path" set;
// an empty object (and a warning in the log) when the file cannot be opened.
QJsonObject readTimelineJson(const QString &path);

// The HTML summary of a sending's "sendeDaten": creation time, name, kind, end, intensity and
// weekdays with the daily time ranges.
QString jsonToText(const QJsonObject &object);

// The daily time ranges of a sending as "HH:mm–HH:mm", joined by `separator`: the valid
// entries of "timeRanges", else the pair "taeglicheZeit_von"/"taeglicheZeit_bis".
QString dailyTimeRangesText(const QJsonObject &sendeDaten, const QString &separator);

// The rows of the letter: "destination" then "target" of the file's first entry in key order.
QList<TimelineJsonRow> letterRowsFromJson(const QJsonObject &object);

// Templates/Briefkopf_Header.html and Templates/BriefFuss_Bottom.html; empty when missing.
QString loadLetterHeaderHtml();
QString loadLetterFooterHtml();

// Salutation, first and last name, street, postcode and town, separated by line breaks: the one
// address block of letters, invoices and printed sendings, its texts escaped for HTML.
QString clientAddressHtml(const KlientStruct &klient);
// "<h2>Broadcast von ...</h2>" (or "Analysis") followed by five line breaks; the anonymous scan
// client is not named.
QString letterHeadingHtml(const QString &path, const KlientStruct &klient);

} // namespace ClientLetter
