#pragma once

#include <QJsonObject>
#include <QString>

// The summary of a stored sending's schedule record as it heads the printed sending: created,
// name, kind, end, intensity and the weekdays and daily windows, one HTML line each.
namespace SendungSummary {

QString summaryHtml(const QJsonObject &sendeDaten);

} // namespace SendungSummary
