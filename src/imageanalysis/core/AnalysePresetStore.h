#pragma once

#include "imageanalysis/core/AnalysePreset.h"
#include "imageanalysis/core/AnalysePresetListEntry.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// Analysis presets: one flat UTF-8 JSON object per preset in the presets folder
// "Bildanalyse_Voreinstellungen"; the built-in presets come from ":/analysepresets/". Every key
// is read with its default (missing keys, other JSON types and fractions in whole-number keys
// give the default); unknown keys are ignored. An `error` argument (may be null) is emptied on
// success and receives the reason in German (FileWriting's texts for the file and for bytes
// that are no JSON) on failure. Nothing here shows a message. The functions without a folder
// argument work on analysePresetFolder().

// <Documents>/Qivo/Bildanalyse_Voreinstellungen without a trailing slash, created on every call.
QString analysePresetFolder();

// ":/analysepresets", the resource folder of the built-in presets.
QString builtinAnalysePresetFolder();

// `presetFolder`, the folder of the preset file, is where relative system paths in it lie.
AnalysePreset analysePresetFromJson(const QJsonObject &object, const QString &presetFolder = QString());
// The object of the record, without "name".
QJsonObject analysePresetToJson(const AnalysePreset &preset);

// Reads a preset from the bytes of a file: bytes that are no JSON document give
// FileWriting::jsonErrorText and the default record; a document that is no object gives the
// defaults without error. Any bytes are safe to pass.
AnalysePreset parseAnalysePreset(const QByteArray &bytes, QString *error = nullptr,
                                 const QString &presetFolder = QString());
AnalysePreset loadAnalysePresetFile(const QString &path, QString *error = nullptr);

// The bytes saveAnalysePresetFile writes: the record with "name", indented by four spaces, keys
// in ascending order.
QByteArray analysePresetFileBytes(const QString &name, const AnalysePreset &preset);

// Writes the preset atomically: on any failure (open, write or commit) the previous file stays
// as it was and the error text says why.
bool saveAnalysePresetFile(const QString &path, const QString &name, const AnalysePreset &preset,
                           QString *error = nullptr);

// Gives the preset a new display name: the file moves to <folder>/<sanitized name>.json (a
// rename onto an existing file fails, and so does one onto the name of a preset the program puts
// back at each start, isRestoredAnalysePreset) and "name" inside it changes; all settings stay.
bool renameAnalysePresetFile(const QString &path, const QString &newName, QString *error = nullptr);

bool deleteAnalysePresetFile(const QString &path, QString *error = nullptr);

// Copies a built-in preset unchanged into the folder as `fileName`, unless a file of that name
// is there already, which counts as success. The copy appears only when written completely.
bool installBuiltinPreset(const QString &resourcePath, const QString &fileName, QString *error = nullptr);
bool installBuiltinPreset(const QString &resourcePath, const QString &fileName, const QString &folder,
                          QString *error = nullptr);

// The file names of the built-in presets, sorted by name ignoring case.
QStringList builtinAnalysePresetFileNames();

// The built-in presets that start every run of the program in their shipped form.
QStringList shippedStateAnalysePresetFileNames();
// True when `path` names one of those presets in the presets folder (any letter case): what is
// saved into it is put back at the next start.
bool isRestoredAnalysePreset(const QString &path);

// Installs every built-in preset into the folder; with `restoreShippedState` (the first filling
// of the preset list in a run) the presets of shippedStateAnalysePresetFileNames get their
// shipped bytes back (FileWriting::writeIfChanged: one that has them is not written). Returns
// false when one could not be installed, with the error texts line by line.
bool installBuiltinAnalysePresets(const QString &folder, bool restoreShippedState, QString *error = nullptr);

// True on the first call in the program's run, false afterwards: whether the preset list is
// filled for the first time and the shipped presets are to be restored.
bool takeFirstAnalysePresetListFilling();

// The "*.json" files of the folder sorted by name ignoring case, each read into a list entry;
// files that cannot be opened or parsed are skipped. The error text is always emptied.
QList<AnalysePresetListEntry> listAnalysePresets(QString *error = nullptr);
QList<AnalysePresetListEntry> listAnalysePresets(const QString &folder, QString *error = nullptr);

// The entries the preset list shows: sorted by file name ignoring case, one per comparison key
// (normalizeMatchKey); entries without key are dropped. The first entry of a key keeps its
// place; a later one takes that place only when its file is a built-in preset's and the kept
// one's is not.
QList<AnalysePresetListEntry> uniqueAnalysePresetEntries(QList<AnalysePresetListEntry> entries,
                                                         const QStringList &builtinFileNames);

// A file base name from a display name: trimmed, \ / : * ? " < > | turned into "_", every run
// of white space into "_"; "preset" when nothing is left.
QString sanitizePresetFileName(const QString &name);

// The trimmed "name" of the file, else its complete base name with "_" as blanks, else "preset".
QString readPresetDisplayName(const QString &path);
