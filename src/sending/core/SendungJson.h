#pragma once

#include "sending/core/ZeilenForm.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

// The sending document: {"00001": {"destination": {...}, "target": {...}}, "sendeDaten": {...}}.
// A table object has one member per row, named "zeile" and the row's position with at least
// five digits, so sorted keys give the rows in table order. A row holds "text", "rate" when
// it has one, "picture" (Base64 of PNG bytes) when it has a picture, and a destination row
// taken over from the filing area its snapshot under "_qivoAblageOriginalV1".
namespace SendungJson {

// "zeile00000", "zeile00001", ...
QString rowKey(int position);

// PNG bytes in standard Base64; empty for a null picture.
QString pictureToBase64(const QPixmap &picture);
// The PNG picture of Base64 text; null when empty or unreadable.
QPixmap pictureFromBase64(const QString &base64);

// The table object of the rows, keyed by position.
QJsonObject tableObject(const QList<ZeilenForm> &rows);
// The rows of a table object in key order, each with zeile 0 and the stored rate.
QList<ZeilenForm> rowsFromTableObject(const QJsonObject &table);

// {"00001": {"destination": destination, "target": target}}
QJsonObject projectDocument(const QJsonObject &destination, const QJsonObject &target);
// The value under the document's first key in sorted order (the project); empty when the
// document has no keys.
QJsonObject projectFrame(const QJsonObject &document);

// The document parsed from a file; `ok` false when the file cannot be opened.
QJsonObject readDocument(const QString &path, bool *ok = nullptr);

// A copy of the document whose "sendeDaten" has key = value and "endeSendung" = the real end
// as "dd.MM.yyyy hh:mm:ss" with its moment beside it: `now`, or the stored end when that lies
// before `now`. A document without "sendeDaten" comes back unchanged.
QJsonObject endSendungInJson(const QJsonObject &document, const QString &key, const QString &value,
                             const QDateTime &now);

// True when the file is a JSON object and a destination row carries a filing-area snapshot
// whose "version" reads as the integer 1.
bool hasAblageSnapshots(const QString &path);

} // namespace SendungJson
