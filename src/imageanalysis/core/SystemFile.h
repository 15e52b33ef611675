#pragma once

#include "imageanalysis/core/SystemEntries.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// Colour and symbol system files: one indented UTF-8 JSON object per system in the systems
// folder "Symbol_Farb_Systeme". Missing or wrong-typed keys take their defaults; pictures
// travel as their Base64 text and are never decoded here. An `error` argument (may be null)
// receives the reason of a failure in German (FileWriting's texts for the file and for bytes
// that are no JSON) and is emptied on success.
// The functions without a folder argument work on symbolFarbSystemeFolder().

// "builtin_palette:", the prefix of a stored path naming a built-in palette by its file name.
QString builtinPalettePrefix();

// <Documents>/Qivo/Symbol_Farb_Systeme without a trailing slash, created on every call.
QString symbolFarbSystemeFolder();

// The path to load for a system path stored in a preset or elsewhere: "builtin_palette:<file>"
// names a file of the folder (a rest that is no plain file name gives an empty path); an
// existing file stays, a relative path taken against `baseFolder`, the folder of the file that
// names it (never against the working folder); a missing "*.json" file is looked for under its
// file name in the folder (stored Windows paths split on "\" too); anything else stays as it is.
// Trimmed throughout.
QString resolveSystemPath(const QString &storedPath);
QString resolveSystemPath(const QString &storedPath, const QString &folder,
                          const QString &baseFolder = QString());

ColorSystemEntry colorEntryFromJson(const QJsonObject &object);
QJsonObject colorEntryToJson(const ColorSystemEntry &entry);
SymbolSystemEntry symbolEntryFromJson(const QJsonObject &object);
QJsonObject symbolEntryToJson(const SymbolSystemEntry &entry);

// The reference value as stored: at most 100, then at least 0.
double clampHarmonizeTargetNorm(double value);

// Reads a system from the bytes of a file. Bytes that are no JSON document give
// FileWriting::jsonErrorText and a record of empty type; any bytes are safe to pass.
SavedSystem parseSystemFile(const QByteArray &bytes, QString *error = nullptr);
SavedSystem loadSystemFile(const QString &path, QString *error = nullptr);

// The document saveSystemFile writes: a type of exactly "color" writes the colour steps,
// any other type the symbol steps.
QJsonObject systemToJson(const QString &name, const QString &type,
                         const QList<ColorSystemEntry> &colorEntries,
                         const QList<SymbolSystemEntry> &symbolEntries, double harmonizeTargetNorm);
QByteArray systemToJsonBytes(const QString &name, const QString &type,
                             const QList<ColorSystemEntry> &colorEntries,
                             const QList<SymbolSystemEntry> &symbolEntries,
                             double harmonizeTargetNorm);

// Writes the system atomically: on any failure the previous file stays as it was.
bool saveSystemFile(const QString &path, const QString &name, const QString &type,
                    const QList<ColorSystemEntry> &colorEntries,
                    const QList<SymbolSystemEntry> &symbolEntries, double harmonizeTargetNorm,
                    QString *error = nullptr);

// The "*.json" files of the folder (any case), sorted by name ignoring case, read without their
// steps; files that cannot be read or parsed are skipped, and the error text then names each
// of them and why, one German sentence a line (empty when every file was read).
QList<SavedSystemInfo> listSavedSystems(QString *error = nullptr);
QList<SavedSystemInfo> listSavedSystems(const QString &folder, QString *error = nullptr);

// Copies `sourcePath` (normally a resource) into the folder as `fileName` unless a file of that
// name is there already, which counts as success. The copy appears only when written completely.
bool installSystemFile(const QString &sourcePath, const QString &fileName, QString *error = nullptr);
bool installSystemFile(const QString &sourcePath, const QString &fileName, const QString &folder,
                       QString *error = nullptr);

// Brings `sourcePath` (normally a resource) into the folder as `fileName` whatever is there: a
// file of that name with other bytes is replaced, one with the same bytes is left alone (its
// modification time and inode stay); see FileWriting::writeIfChanged.
bool replaceSystemFile(const QString &sourcePath, const QString &fileName, QString *error = nullptr);
bool replaceSystemFile(const QString &sourcePath, const QString &fileName, const QString &folder,
                       QString *error = nullptr);

// Splits every file of the old combined form (colour and symbol steps in one file) into
// <base>_Farbe.json and <base>_Symbol.json and renames it to <name>.backup. A split file that
// exists already is kept unless it holds exactly what the split would write. Returns the number
// of files split and renamed; every file that could not be split or renamed adds a line to the
// error text.
int migrateLegacySystemFiles(QString *error = nullptr);
int migrateLegacySystemFiles(const QString &folder, QString *error = nullptr);
