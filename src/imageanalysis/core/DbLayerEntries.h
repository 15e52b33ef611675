#pragma once

#include "imageanalysis/core/AnalysePresetListEntry.h"
#include "imageanalysis/core/DbLayerEntry.h"
#include "imageanalysis/core/DbLayerPoolEntry.h"

#include <QList>
#include <QString>
#include <QStringList>

// Reading the entries of one remedy database for the database layer, the signature that tells
// two database pools apart, and two small keys of the analysis presets and the legend.

// Every usable entry of the .pro file in ascending row order, read through the connection
// "DbLayerConn_" followed by the path. The table named "main" (any case) is read, else the
// first table. Rows with ID 1 or lower are never returned; column1 empty takes the row's own
// column3 as name; an empty column3 falls back to the information row's; "NULL" and
// "DB_Sendetext" read as empty where they would give a description or send text; rows without
// name, description and picture are dropped. Empty on any failure; the file is opened
// read-only and the connection is gone when the function returns. A file another program holds
// gives nothing too, and sets *inUse (when given): it is whole, not empty.
QList<DbLayerEntry> loadDbLayerEntries(const QString &path, bool *inUse = nullptr);

// The same reading through a connection of the given name (the entry pick dialog counts its
// own connections).
QList<DbLayerEntry> readDbLayerEntries(const QString &path, const QString &connectionName, bool *inUse = nullptr);

// The same reading for the entry pick dialog, through the next "DbLayerEntryPickLoad_<n>"
// connection of a process-wide counter (the first ends in 1).
QList<DbLayerEntry> loadPickEntries(const QString &path, bool *inUse = nullptr);

// One text "<path>|<resultCount>" per database, sorted case-sensitively. Two pools are the same
// pool exactly when their signatures are equal; names and order do not matter.
QStringList dbLayerPoolSignature(const QList<DbLayerPoolEntry> &pool);

// The key by which the list of analysis presets tells presets apart: the trimmed display name
// (else the file's base name) in lower case, umlauts and ß spelled out, accents removed,
// "potenzial" read as "potential", everything but a..z and 0..9 dropped.
// "Geschäftspotenzial" and "Geschaeftspotential" both give "geschaeftspotential".
QString normalizeMatchKey(const AnalysePresetListEntry &entry);

// The value, clamped to 0..100, lies less than 0.5 away from 50.
bool isMidScaleValue(double value);
