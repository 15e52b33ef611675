#pragma once

#include "databases/core/DatenbankForm.h"

#include <QJsonObject>
#include <QString>

// A filing-area row handed to the send editor keeps everything the filing area needs to rebuild
// it in one JSON object (36 members, "version" 1), stored with the send-editor row and in the
// sending file under "_qivoAblageOriginalV1". The picture is not in it, only whether the row had
// one ("hasBild"): it travels as the send-editor row's own picture.
namespace AblageTransferSnapshot {

inline constexpr int kVersion = 1;
// Level lists longer than this are cut when a snapshot is read.
inline constexpr int kMaxListLength = 1000;

QJsonObject create(const DatenbankForm &form);

// Rebuilds a row from the snapshot; only the picture is taken from `sendungsinhalt` (the row as
// the sending file stores it). A missing or wrongly typed member reads as the default of a new
// record. False, and `restored` untouched, for a null target or a version other than 1.
bool restore(const QJsonObject &snapshot, const DatenbankForm &sendungsinhalt, DatenbankForm *restored);

} // namespace AblageTransferSnapshot
