/*
 * Sorts result rows by one of their fields and builds the address of a web search for an entry.
 * sortiereListe picks the field that belongs to the criterion and leaves the ordering to the
 * shared sortBy. The column mapping returns plain numbers equal to the SortierKriterium values;
 * its 0 matches none of them, so a 0 cast to the enum passes the switch and the list keeps its
 * order.
 */
#include "analysis/core/ResultSort.h"

#include <QUrlQuery>

#include <algorithm>

namespace {

template <typename Key>
void sortBy(QList<DatenbankForm> &liste, bool ascending, Key key)
{
    // Descending swaps the operands instead of negating the test: the comparison stays strict, as
    // std::stable_sort requires, and equal rows keep their earlier order in both directions.
    // Intensities 5, 9, 5 sorted descending give 9, the first 5, the second 5.
    std::stable_sort(liste.begin(), liste.end(), [&](const DatenbankForm &a, const DatenbankForm &b) {
        return ascending ? key(a) < key(b) : key(b) < key(a);
    });
}

} // namespace

void sortiereListe(QList<DatenbankForm> &liste, SortierKriterium kriterium, bool aufsteigend)
{
    switch (kriterium) {
    case SortierKriterium::Ergebnis:
        // The explicit return type hands out a reference; without it the lambda would copy the
        // string at each comparison.
        sortBy(liste, aufsteigend, [](const DatenbankForm &f) -> const QString & { return f.text; });
        break;
    case SortierKriterium::Intensitaet:
        sortBy(liste, aufsteigend, [](const DatenbankForm &f) { return f.intensity; });
        break;
    case SortierKriterium::DatenbankName:
        sortBy(liste, aufsteigend, [](const DatenbankForm &f) -> const QString & { return f.datenbankName; });
        break;
    case SortierKriterium::Beschreibung:
        sortBy(liste, aufsteigend, [](const DatenbankForm &f) -> const QString & { return f.beschreibung; });
        break;
    case SortierKriterium::SendeText:
        sortBy(liste, aufsteigend, [](const DatenbankForm &f) -> const QString & { return f.sendeText; });
        break;
    case SortierKriterium::FokusText:
        sortBy(liste, aufsteigend, [](const DatenbankForm &f) -> const QString & { return f.fokus; });
        break;
    }
}

int sortCriterionForResultColumn(int column)
{
    switch (column) {
    case 5: return 1;
    case 6:
    case 7: return 2;
    case 11: return 3;
    case 12: return 4;
    case 13: return 5;
    case 14: return 6;
    default: return 0;
    }
}

QString defaultWebSearchHost()
{
    return QStringLiteral("www.google.com");
}

QUrl webSearchUrl(const QString &host, const QString &entry)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host.trimmed().isEmpty() ? defaultWebSearchHost() : host.trimmed());
    url.setPath(QStringLiteral("/search"));
    // The entry goes in fully encoded, so "&", "+", "#" and "%" stay part of the query text.
    QUrlQuery query;
    // Percent-encoding works on UTF-8 and yields pure ASCII, so fromLatin1 loses nothing: "ä"
    // becomes "%C3%A4".
    query.addQueryItem(QStringLiteral("as_q"), QString::fromLatin1(QUrl::toPercentEncoding(entry)));
    query.addQueryItem(QStringLiteral("hl"), QStringLiteral("de"));
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}
