#pragma once

#include "databases/core/DatenbankForm.h"

#include <QList>
#include <QString>
#include <QUrl>

// The keys by which result and filing lists are sorted.
enum class SortierKriterium {
    Ergebnis = 1,      // text
    Intensitaet = 2,   // intensity
    DatenbankName = 3, // datenbankName
    Beschreibung = 4,  // beschreibung
    SendeText = 5,     // sendeText
    FokusText = 6,     // fokus
};

// Sorts stably; texts compare case-sensitively by UTF-16 code units. A criterion outside 1..6
// leaves the order unchanged.
void sortiereListe(QList<DatenbankForm> &liste, SortierKriterium kriterium, bool aufsteigend);
// The criterion of a result-table column (5, 6/7, 11..14); 0 for the other columns.
int sortCriterionForResultColumn(int column);

// The default host of the web search of a result.
QString defaultWebSearchHost();
// https://<host>/search?as_q=<entry, percent-encoded>&hl=de
QUrl webSearchUrl(const QString &host, const QString &entry);
