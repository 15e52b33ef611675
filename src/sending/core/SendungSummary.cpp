/*
 * Turns a schedule record into the block of labelled HTML lines that heads a printed sending. One
 * pass over the record appends to a single string in a fixed order: creation time, name, kind,
 * end, intensity, then weekdays and windows. Texts taken straight from the record are escaped
 * before they join the markup, while date-times and windows come through the SendungMoments and
 * SendungSchedule helpers. A missing key leads to a fallback or an empty value, so the first five
 * labels appear for every record.
 */
#include "sending/core/SendungSummary.h"

#include "sending/core/SendungMoments.h"
#include "sending/core/SendungSchedule.h"

#include <QDateTime>
#include <QJsonValue>
#include <QVariant>

namespace SendungSummary {

namespace {

// A stored value as it goes into the HTML: texts such as "<Name> & Co" are shown as written.
QString summaryValue(const QJsonObject &daten, const QString &key, const QString &fallback = QString())
{
    // The fallback stands in only for a missing key; a stored empty text stays empty. Going
    // through QVariant lets a stored number print as well as a text.
    const QJsonValue value = daten.value(key);
    return (value.isUndefined() ? fallback : value.toVariant().toString()).toHtmlEscaped();
}

} // namespace

QString summaryHtml(const QJsonObject &daten)
{
    const QString br = QStringLiteral("<br>");
    QString html;

    QString created;
    if (daten.contains(QStringLiteral("zeitErstellungSendung")))
        created = SendungMoments::localText(daten, QStringLiteral("zeitErstellungSendung")).toHtmlEscaped();
    else if (daten.contains(QStringLiteral("fileInfo_birthTime")))
        created = summaryValue(daten, QStringLiteral("fileInfo_birthTime"));
    html += QStringLiteral("Erstellt: ") + created + br;

    QString name;
    // A record without its own name borrows the file name without the extension, so plan.json
    // shows as plan.
    if (daten.contains(QStringLiteral("nameSendung")))
        name = summaryValue(daten, QStringLiteral("nameSendung"));
    else
        name = summaryValue(daten, QStringLiteral("fileName")).remove(QStringLiteral(".json"));
    html += QStringLiteral("Name: ") + name + br;

    const QString typ = summaryValue(daten, QStringLiteral("typ"), QStringLiteral("Datei"));
    html += QStringLiteral("Typ: ") + typ + br;

    QString end;
    if (daten.contains(QStringLiteral("endeSendung"))) {
        // The permanent kind stores a far-off end, so its line shows the infinity sign instead.
        // Comparing the escaped text works because this kind has no character that escaping
        // changes.
        if (typ == QLatin1String("Dauer-Sendung")) {
            end = QStringLiteral("\u221e");
        } else {
            const QDateTime stored =
                QDateTime::fromString(SendungMoments::localText(daten, QStringLiteral("endeSendung")),
                                      QStringLiteral("dd.MM.yyyy HH:mm:ss"));
            // An end that cannot be parsed leaves the line blank after its label.
            if (stored.isValid())
                end = stored.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
        }
    }
    html += QStringLiteral("Ende: ") + end + br;

    html += QStringLiteral("Intensit\u00e4t: ") + summaryValue(daten, QStringLiteral("intensitaet"), QStringLiteral("100"))
            + QStringLiteral("%<br>");

    QString schedule;
    const struct
    {
        const char *key;
        const char *text;
    } days[] = {{"checkBox_Mo", "Mo "}, {"checkBox_Di", "Di "}, {"checkBox_Mi", "Mi "}, {"checkBox_Do", "Do "},
                {"checkBox_Fr", "Fr "}, {"checkBox_Sa", "Sa "}, {"checkBox_So", "So<br>"}};
    for (const auto &day : days) {
        if (daten.value(QLatin1String(day.key)).toBool())
            schedule += QLatin1String(day.text);
    }
    if (daten.value(QStringLiteral("checkBox_24Stunden")).toBool())
        schedule += QStringLiteral("t\u00e4glich 24h<br>");
    if (daten.value(QStringLiteral("checkBox_taeglicherZeitraum")).toBool()) {
        schedule += QStringLiteral("T\u00e4glicher Zeitraum:<br>");
        const QString ranges = SendungSchedule::timeRangesText(daten, br);
        schedule += ranges;
        // The separator stands only between windows, so the last one needs its own break.
        if (!ranges.isEmpty())
            schedule += br;
    }
    if (!schedule.isEmpty())
        html += QStringLiteral("Wochentage: ") + schedule;

    html += QStringLiteral("<br><br>");
    return html;
}

} // namespace SendungSummary
