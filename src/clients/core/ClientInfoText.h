#pragma once

#include <QString>
#include <QStringList>

struct KlientStruct;

// Texts about a client that the client window shows, built without widgets.

// The time of the newest file in the client's folder whose name matches one of the wildcard
// filters (case ignored; no filters match every file), as "dd.MM.yyyy HH:mm Uhr"; `fallback`
// when both names are empty, the folder does not exist or nothing matches.
QString lastFileTimeText(const KlientStruct &klient, const QStringList &nameFilters, const QString &fallback);

// The rich text of the information panel. Names, dates and remarks are HTML-escaped.
QString buildClientInfoText(const KlientStruct &klient);

// False for the placeholder client ("Klient" as first or last name), the anonymous scan client
// (first name "Scan" or last name "Anonym") and a client with a blank name.
bool klientHasRealName(const KlientStruct &klient);
