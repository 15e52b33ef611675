#pragma once

#include "databases/core/DatenbankForm.h"

#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <atomic>

// Readers of the filing-area document and of sending files: both keep their rows under
// "00001"/"destination" (and "target"), keyed "zeile" plus the zero-padded row index, so the
// sorted member names give the written order back. The readers never fail: a document of
// another shape, a missing part or a value of the wrong type gives an empty list, a default
// record or empty fields.
namespace AblageJson {

// Rows of filing-area documents load the pictures of their source entries at this size.
inline constexpr QSize kRowThumbnail{48, 48};

// The member names of a row table in ascending order.
QStringList sortedRowKeys(const QJsonObject &rows);

// The source members of a row: "sourceRowId" (-1 when not a whole number), "datenbankPfad"
// and "picture" (Base64 of an image in any format). Without a picture, a row that names a
// source entry gets the entry's picture at `thumbnail`; the path must name an existing ".pro"
// file, which is opened read-only.
void readRowSource(const QJsonObject &row, DatenbankForm &form, const QSize &thumbnail = kRowThumbnail);

// One row of "destination": the source members, then "text", "sendeText" (not "DB_SendeText"),
// "beschreibung" (not "DB_Beschreibung"), "ebenenProzente", "singleEbenenList", "intensity",
// "datenbankName", "potenz" and "fokus". With `clearLevelFlags` the chart, level and legend
// print flags are cleared when the row has no level percentages or no levels.
DatenbankForm readRow(const QJsonObject &row, bool clearLevelFlags = true);

// The rows of "00001"/"destination" of a whole document, in row order.
QList<DatenbankForm> destinationRows(const QJsonObject &document);
// The same rows; each row that carries a transfer snapshot under "_qivoAblageOriginalV1" is
// replaced by the row rebuilt from it, when the snapshot is accepted.
QList<DatenbankForm> destinationRowsWithSnapshots(const QJsonObject &document);
// The rows of "00001"/"target"; their pictures are PNG data.
QList<DatenbankForm> targetRows(const QJsonObject &document);

// One record holding the schedule record "sendeDaten" of a sending file.
DatenbankForm sendeDatenRecord(const QJsonObject &document);
// A start or end time of a schedule record as the print protocol shows it,
// "ddd dd. MMMM yyyy, HH:mm:ss" with English names; empty when the text cannot be read. The
// forms the sending window stores are read first, then the older five-part form
// ("Sa. Dezember 12 15:49:39 2026").
QString sendungDisplayTime(const QString &text);

// A row of a saved file for the saved-data table: as readRow, but the level list is read only
// when present and the print flags are left alone.
DatenbankForm savedDataRow(const QJsonObject &row);

// The rows of a saved file for the saved-data table, read on any thread: the records as
// savedDataRow reads them but with null pictures, each row's "beschreibung" as stored, and the
// pictures savedDataRow would give as images (null for none). The pictures of source entries
// are read from their databases, each database opened once.
struct SavedDataTable
{
    QList<DatenbankForm> rows;
    QStringList descriptions;
    QList<QImage> pictures;
};
// The rows of a row table in row order. Once `stop` (may be null) is set, no further picture
// of a source entry is read.
SavedDataTable savedDataTable(const QJsonObject &rows, const std::atomic<bool> *stop = nullptr);

} // namespace AblageJson
