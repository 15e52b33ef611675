#pragma once

#include "imageanalysis/core/HarmonizeTableEntry.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// The store of harmonization records: one indented JSON file per record in
// <Documents>/Qivo/Glimora/Glimora_Harmonisierungen, named by the record's id, with its preview
// picture "<id>_preview.png" beside it. Every `error` may be null and receives a text only on
// failure. GUI thread only.

QString harmonizeRecordsFolder();
bool ensureHarmonizeRecordsFolder();
// "yyyyMMdd_HHmmss_zzz_" and the first eight hexadecimal digits of a new UUID.
QString newHarmonizeRecordId();
QString harmonizeRecordFilePath(const HarmonizeTableEntry &entry);
// The preview picture inside the records folder. Only the file name of `screenshotFile` counts,
// and only a name "<id>_…" with a picture suffix; anything else gives an empty path, so a record
// file cannot point the preview (or its deletion) at a file elsewhere or at another record.
QString harmonizeRecordPreviewPath(const HarmonizeTableEntry &entry);

QList<HarmonizeTableEntry> listHarmonizeRecords(QString *error);
bool loadHarmonizeRecord(const QString &path, HarmonizeTableEntry *out, QString *error);
bool saveHarmonizeRecord(const HarmonizeTableEntry &entry, QString *error);
bool setHarmonizeRecordStatus(HarmonizeTableEntry *entry, int status, QString *error);
bool renameHarmonizeRecord(HarmonizeTableEntry *entry, const QString &newName, QString *error);
// Removes the record file, then its preview unless another record still names that picture.
bool deleteHarmonizeRecord(const HarmonizeTableEntry &entry, QString *error);

bool harmonizeRecordFromJson(const QJsonObject &object, HarmonizeTableEntry *out);
QJsonObject harmonizeRecordToJson(const HarmonizeTableEntry &entry);
HarmonizeSchedule harmonizeScheduleFromJson(const QJsonObject &object);
QJsonObject harmonizeScheduleToJson(const HarmonizeSchedule &schedule);
int harmonizeStatusFromString(const QString &text);
QString harmonizeStatusToString(int status);
int harmonizeTypeFromString(const QString &text);
QString harmonizeTypeLabel(int type);
QDateTime dateTimeFromIsoString(const QString &text);
QString dateTimeToIsoString(const QDateTime &dateTime);
