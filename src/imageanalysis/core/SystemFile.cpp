/*
 * Reads, writes, lists and installs the JSON files of colour and symbol systems, and splits files
 * that hold both kinds of steps into two. Bytes are read through DataFilePath with a size limit,
 * parsed into a SavedSystem, and go back through systemToJson() and FileWriting. Functions without
 * a folder argument pass the shared systems folder to the variant that takes one. Failures travel
 * as text in an optional `error`, which is emptied on success, so a caller can test the text alone
 * where no bool is returned.
 */
#include "imageanalysis/core/SystemFile.h"

#include "app/core/AppPaths.h"
#include "app/core/DataFilePath.h"
#include "app/core/FileWriting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>

namespace {

QString systemFileTr(const char *text)
{
    // The context name must stay the same as in the translation files; without a matching
    // translation the German source text comes back.
    return QCoreApplication::translate("SystemFile", text);
}

void setSystemFileError(QString *error, const QString &text)
{
    // Callers may pass null when they do not want the reason. An empty text is stored too, which
    // clears what an earlier call left behind.
    if (error)
        *error = text;
}

double systemJsonNumber(const QJsonObject &object, const QString &key, double fallback)
{
    const QJsonValue value = object.value(key);
    // A number written as text, such as "50", is not converted: it counts as missing and gives the
    // fallback.
    return value.isDouble() ? value.toDouble() : fallback;
}

QString systemJsonString(const QJsonObject &object, const QString &key, const QString &fallback = {})
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : fallback;
}

// The file name up to its first dot, as the listing and the split name files.
QString systemFileBaseName(const QString &fileName)
{
    // "Aura.v2.json" gives "Aura", as does "Aura.json", so a split of either aims at the same two
    // target names.
    return fileName.section(QLatin1Char('.'), 0, 0);
}

// The "*.json" files of the folder, any case, sorted by name ignoring case.
QStringList systemJsonFileNames(const QString &folder)
{
    // The list is a snapshot: files that migrateLegacySystemFiles() creates while it walks the
    // names are not visited in the same pass.
    QStringList names = QDir(folder).entryList({QStringLiteral("*.json")}, QDir::Files,
                                               QDir::Name | QDir::IgnoreCase);
    // The ending is tested on the full name, so "Aura.json.backup" stays out; this is how a file
    // that was already split drops out of the listing and of later migrations.
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const QString &name) {
                                   return !name.endsWith(QLatin1String(".json"), Qt::CaseInsensitive);
                               }),
                names.end());
    return names;
}

// The target changes only when everything was written.
bool writeSystemBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    // Never larger than the system reader takes back.
    const QString failure = FileWriting::writeWithin(path, bytes, DataFilePath::kSettingsFileSizeLimit);
    // An empty `failure` means success, so this line reports an error or clears an old one without
    // a branch.
    setSystemFileError(error, failure);
    return failure.isEmpty();
}

// One half of a split: a file that exists is never overwritten; one that holds exactly the
// bytes of the split counts as written, so a split whose rename failed can be finished later.
bool writeSplitSystemFile(const QString &path, const QByteArray &bytes, QString *error)
{
    if (QFileInfo::exists(path)) {
        // A larger file, a FIFO or a device cannot hold the bytes: it is not read.
        DataFilePath::ReadFailure failure = DataFilePath::ReadFailure::None;
        // The failure is tested along with the bytes, so that a read that went wrong cannot pass
        // for a match.
        if (DataFilePath::readWhole(path, bytes.size() + 1, &failure) == bytes && failure == DataFilePath::ReadFailure::None) {
            setSystemFileError(error, QString());
            return true;
        }
        setSystemFileError(error, systemFileTr("Die Datei %1 existiert bereits.")
                                      .arg(QFileInfo(path).fileName()));
        return false;
    }
    return writeSystemBytes(path, bytes, error);
}

// The bytes of a system file to install, within the size limit of settings files.
bool readSystemSource(const QString &sourcePath, QByteArray *bytes, QString *error)
{
    QString reason;
    DataFilePath::ReadFailure failure = DataFilePath::ReadFailure::None;
    *bytes = DataFilePath::readWhole(sourcePath, DataFilePath::kSettingsFileSizeLimit, &failure, &reason);
    // The failure code decides, not the length of the bytes: an empty source that could be read
    // counts as read.
    if (failure != DataFilePath::ReadFailure::None) {
        setSystemFileError(error, reason);
        return false;
    }
    return true;
}

} // namespace

QString builtinPalettePrefix()
{
    return QStringLiteral("builtin_palette:");
}

QString symbolFarbSystemeFolder()
{
    const QString folder = AppPaths::folder(AppPaths::Folder::ColourSystems);
    // mkpath() also succeeds when the folder exists, so each caller can use the path without
    // creating it first. Its result is not reported; a folder that cannot be made shows up when a
    // file in it is read or written.
    QDir().mkpath(folder);
    return folder;
}

QString resolveSystemPath(const QString &storedPath)
{
    return resolveSystemPath(storedPath, symbolFarbSystemeFolder());
}

QString resolveSystemPath(const QString &storedPath, const QString &folder, const QString &baseFolder)
{
    // The stored text is tried in a fixed order: built-in palette, then an existing absolute or
    // resource path, then a file beside `baseFolder`, and last the same file name in `folder`. The
    // result can name a file that does not exist, so the caller still has to handle a failed load.
    const QString path = storedPath.trimmed();
    if (path.isEmpty())
        return QString();
    if (path.startsWith(builtinPalettePrefix())) {
        // A built-in palette is named by its file name only: nothing outside the folder.
        const QString rest = path.mid(builtinPalettePrefix().size()).trimmed();
        // Both kinds of slash are refused on every platform, and so are the two dot names, since
        // the rest is appended to the folder unchanged. The empty result tells the caller that
        // there is no path to load.
        if (rest.isEmpty() || rest.contains(QLatin1Char('/')) || rest.contains(QLatin1Char('\\'))
            || rest == QLatin1String("..") || rest == QLatin1String("."))
            return QString();
        return folder + QLatin1Char('/') + rest;
    }
    QString portable = path;
    // Paths stored on Windows may hold backslashes. With forward slashes the tests below and the
    // cut at the last slash work for both spellings.
    portable.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (portable.startsWith(QLatin1String(":/")) || !QDir::isRelativePath(portable)) {
        if (QFileInfo::exists(portable))
            return path;
    } else if (!baseFolder.isEmpty()) {
        const QString beside = QDir(baseFolder).filePath(portable);
        if (QFileInfo::exists(beside))
            return beside;
    }
    // Brings a path from another computer back to the local folder: if "D:\alt\Aura.json" is not
    // found, the result is "Aura.json" inside `folder`. This is done without checking that the
    // file is there.
    const QString fileName = portable.section(QLatin1Char('/'), -1);
    if (fileName.endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
        return folder + QLatin1Char('/') + fileName;
    // Text without the .json ending is handed back trimmed but otherwise as stored.
    return path;
}

ColorSystemEntry colorEntryFromJson(const QJsonObject &object)
{
    ColorSystemEntry entry;
    // The defaults of the record serve as fallbacks, so a step without limits covers 0 to 100. The
    // limits are neither clamped nor swapped when `von` is above `bis`.
    entry.von = systemJsonNumber(object, QStringLiteral("von"), entry.von);
    entry.bis = systemJsonNumber(object, QStringLiteral("bis"), entry.bis);
    // A missing or empty colour keeps the default green, whereas text that QColor cannot read
    // gives an invalid colour.
    const QString color = systemJsonString(object, QStringLiteral("color"));
    if (!color.isEmpty())
        entry.color = QColor(color);
    entry.description = systemJsonString(object, QStringLiteral("description"));
    return entry;
}

QJsonObject colorEntryToJson(const ColorSystemEntry &entry)
{
    QJsonObject object;
    object.insert(QStringLiteral("von"), entry.von);
    object.insert(QStringLiteral("bis"), entry.bis);
    // HexRgb has no alpha part: a colour read from "#80ff0000" is written as "#ff0000". An invalid
    // colour is written as "#000000".
    object.insert(QStringLiteral("color"), entry.color.name(QColor::HexRgb));
    // An empty description is left out; reading gives an empty text for the missing key, so
    // nothing is lost.
    if (!entry.description.isEmpty())
        object.insert(QStringLiteral("description"), entry.description);
    return object;
}

SymbolSystemEntry symbolEntryFromJson(const QJsonObject &object)
{
    SymbolSystemEntry entry;
    entry.von = systemJsonNumber(object, QStringLiteral("von"), entry.von);
    entry.bis = systemJsonNumber(object, QStringLiteral("bis"), entry.bis);
    entry.imagePath = systemJsonString(object, QStringLiteral("imagePath"));
    // The Base64 text stays undecoded, so loading a system costs no decoding and saving writes the
    // same text back.
    entry.imageData = systemJsonString(object, QStringLiteral("imageData")).toUtf8();
    entry.description = systemJsonString(object, QStringLiteral("description"));
    return entry;
}

QJsonObject symbolEntryToJson(const SymbolSystemEntry &entry)
{
    QJsonObject object;
    object.insert(QStringLiteral("von"), entry.von);
    object.insert(QStringLiteral("bis"), entry.bis);
    // Written even when empty, unlike the embedded picture and the description below.
    object.insert(QStringLiteral("imagePath"), entry.imagePath);
    if (!entry.imageData.isEmpty())
        object.insert(QStringLiteral("imageData"), QString::fromUtf8(entry.imageData));
    if (!entry.description.isEmpty())
        object.insert(QStringLiteral("description"), entry.description);
    return object;
}

double clampHarmonizeTargetNorm(double value)
{
    // 130 becomes 100 and -5 becomes 0. The order of the arguments matters for NaN: std::min
    // returns its first argument when the comparison fails, so NaN comes out as 100.
    return std::max(0.0, std::min(100.0, value));
}

SavedSystem parseSystemFile(const QByteArray &bytes, QString *error)
{
    SavedSystem system;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    // Only bytes that are no JSON document end here, with the default record and its empty type;
    // wrong or missing keys are filled with fallbacks further down.
    if (document.isNull()) {
        setSystemFileError(error, FileWriting::jsonErrorText(parseError, bytes));
        return system;
    }
    const QJsonObject object = document.object();  // an array counts as an empty object
    system.name = systemJsonString(object, QStringLiteral("name"));
    // A missing type reads as "color", while an unknown text is kept as it stands.
    system.type = systemJsonString(object, QStringLiteral("type"), QStringLiteral("color"));
    system.harmonizeTargetNorm =
        clampHarmonizeTargetNorm(systemJsonNumber(object, QStringLiteral("harmonizeTargetNorm"), 100.0));
    if (object.contains(QStringLiteral("symbolEntries"))) {
        const QJsonArray steps = object.value(QStringLiteral("symbolEntries")).toArray();
        // An element that is no object becomes an empty one and so a step with default values; the
        // number of steps stays that of the file.
        for (const QJsonValue &step : steps)
            system.symbolEntries.append(symbolEntryFromJson(step.toObject()));
    }
    if (object.contains(QStringLiteral("colorEntries"))) {
        const QJsonArray steps = object.value(QStringLiteral("colorEntries")).toArray();
        for (const QJsonValue &step : steps)
            system.colorEntries.append(colorEntryFromJson(step.toObject()));
    }
    // The steps outweigh the stored type when there are only symbol steps. A combined file keeps
    // its stored type, and migrateLegacySystemFiles() recognises it by its two filled lists
    // instead.
    if (!system.symbolEntries.isEmpty() && system.colorEntries.isEmpty())
        system.type = QStringLiteral("symbol");
    setSystemFileError(error, QString());
    return system;
}

SavedSystem loadSystemFile(const QString &path, QString *error)
{
    // Paths come from presets and templates too: the rule for paths named in data files.
    const QString readable = DataFilePath::loadable(path, AppPaths::folder(AppPaths::Folder::ColourSystems));
    if (readable.isEmpty()) {
        setSystemFileError(error, systemFileTr("Die Datei %1 wird nicht gelesen: sie ist keine gewöhnliche Datei "
                                               "oder ist 32 MiB groß oder größer.")
                                      .arg(QFileInfo(path).fileName()));
        return SavedSystem();
    }
    QString reason;
    DataFilePath::ReadFailure failure = DataFilePath::ReadFailure::None;
    const QByteArray bytes = DataFilePath::readWhole(readable, DataFilePath::kSettingsFileSizeLimit, &failure, &reason);
    if (failure != DataFilePath::ReadFailure::None) {
        setSystemFileError(error, reason);
        return SavedSystem();
    }
    return parseSystemFile(bytes, error);
}

QJsonObject systemToJson(const QString &name, const QString &type,
                         const QList<ColorSystemEntry> &colorEntries,
                         const QList<SymbolSystemEntry> &symbolEntries, double harmonizeTargetNorm)
{
    QJsonObject object;
    object.insert(QStringLiteral("version"), 1);
    object.insert(QStringLiteral("name"), name);
    object.insert(QStringLiteral("type"), type);
    object.insert(QStringLiteral("harmonizeTargetNorm"), clampHarmonizeTargetNorm(harmonizeTargetNorm));
    QJsonArray steps;
    // Only one list is written, chosen by `type`, and any type but "color" writes the symbol
    // steps. The other list is dropped silently, which is why a combined system has to be saved in
    // two calls.
    if (type == QLatin1String("color")) {
        for (const ColorSystemEntry &entry : colorEntries)
            steps.append(colorEntryToJson(entry));
        object.insert(QStringLiteral("colorEntries"), steps);
    } else {
        for (const SymbolSystemEntry &entry : symbolEntries)
            steps.append(symbolEntryToJson(entry));
        object.insert(QStringLiteral("symbolEntries"), steps);
    }
    return object;
}

QByteArray systemToJsonBytes(const QString &name, const QString &type,
                             const QList<ColorSystemEntry> &colorEntries,
                             const QList<SymbolSystemEntry> &symbolEntries,
                             double harmonizeTargetNorm)
{
    // The same input gives the same bytes, as QJsonObject keeps its keys sorted.
    // writeSplitSystemFile() needs this to recognise a half that an earlier run wrote.
    return QJsonDocument(systemToJson(name, type, colorEntries, symbolEntries, harmonizeTargetNorm))
        .toJson(QJsonDocument::Indented);
}

bool saveSystemFile(const QString &path, const QString &name, const QString &type,
                    const QList<ColorSystemEntry> &colorEntries,
                    const QList<SymbolSystemEntry> &symbolEntries, double harmonizeTargetNorm,
                    QString *error)
{
    return writeSystemBytes(
        path, systemToJsonBytes(name, type, colorEntries, symbolEntries, harmonizeTargetNorm), error);
}

QList<SavedSystemInfo> listSavedSystems(QString *error)
{
    return listSavedSystems(symbolFarbSystemeFolder(), error);
}

QList<SavedSystemInfo> listSavedSystems(const QString &folder, QString *error)
{
    // One bad file does not end the listing. The result can therefore hold systems while `error`
    // is filled as well, with one entry for each file passed over.
    QList<SavedSystemInfo> systems;
    QStringList passedOver;
    const QDir dir(folder);
    for (const QString &fileName : systemJsonFileNames(folder)) {
        // A file the rule refuses (a FIFO, an oversized file) is passed over unread, and named.
        const QString path = dir.filePath(fileName);
        DataFilePath::ReadFailure failure = DataFilePath::ReadFailure::None;
        QString reason;
        const QByteArray bytes = DataFilePath::readWhole(path, DataFilePath::kSettingsFileSizeLimit, &failure, &reason);
        if (failure != DataFilePath::ReadFailure::None) {
            passedOver.append(reason);
            continue;
        }
        QJsonParseError parseError {};
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
        if (document.isNull()) {
            // Both markers are replaced in a single arg() call, so a file name that contains "%2"
            // is not mistaken for the second marker.
            passedOver.append(systemFileTr("Die Datei „%1“ wird nicht gelesen: %2.")
                                  .arg(fileName, FileWriting::jsonErrorText(parseError, bytes)));
            continue;
        }
        const QJsonObject object = document.object();
        SavedSystemInfo info;
        info.filePath = QFileInfo(path).absoluteFilePath();
        info.name = systemJsonString(object, QStringLiteral("name"));
        // A system without a name is listed under its file name: "Aura.json" appears as "Aura".
        if (info.name.isEmpty())
            info.name = systemFileBaseName(fileName);
        info.type = systemJsonString(object, QStringLiteral("type"));
        // Decided from the stored text alone; parseSystemFile() also weighs the steps and keeps
        // unknown types, so the two can differ.
        if (info.type != QLatin1String("color") && info.type != QLatin1String("symbol"))
            info.type = QStringLiteral("color");
        info.harmonizeTargetNorm = clampHarmonizeTargetNorm(
            systemJsonNumber(object, QStringLiteral("harmonizeTargetNorm"), 100.0));
        systems.append(info);
    }
    // Joining an empty list gives an empty text, which clears the error when every file was read.
    setSystemFileError(error, passedOver.join(QLatin1Char('\n')));
    return systems;
}

bool installSystemFile(const QString &sourcePath, const QString &fileName, QString *error)
{
    return installSystemFile(sourcePath, fileName, symbolFarbSystemeFolder(), error);
}

bool installSystemFile(const QString &sourcePath, const QString &fileName, const QString &folder,
                       QString *error)
{
    const QString target = folder + QLatin1Char('/') + fileName;
    // Whatever has this name is kept and counts as success, without comparing contents or reading
    // the source. A missing source therefore goes unnoticed as long as the target exists.
    if (QFileInfo::exists(target)) {
        setSystemFileError(error, QString());
        return true;
    }
    QByteArray bytes;
    if (!readSystemSource(sourcePath, &bytes, error))
        return false;
    return writeSystemBytes(target, bytes, error);
}

bool replaceSystemFile(const QString &sourcePath, const QString &fileName, QString *error)
{
    return replaceSystemFile(sourcePath, fileName, symbolFarbSystemeFolder(), error);
}

bool replaceSystemFile(const QString &sourcePath, const QString &fileName, const QString &folder,
                       QString *error)
{
    QByteArray bytes;
    // The source is read in full before the target is touched, so an unreadable source leaves the
    // installed file as it was.
    if (!readSystemSource(sourcePath, &bytes, error))
        return false;
    const QString written = FileWriting::writeIfChanged(folder + QLatin1Char('/') + fileName, bytes);
    setSystemFileError(error, written);
    return written.isEmpty();
}

int migrateLegacySystemFiles(QString *error)
{
    return migrateLegacySystemFiles(symbolFarbSystemeFolder(), error);
}

int migrateLegacySystemFiles(const QString &folder, QString *error)
{
    setSystemFileError(error, QString());
    QString messages;
    // Messages are gathered and handed over at the end, one per line, so that a failure with one
    // file does not hide those of others.
    const auto addMessage = [&messages](const QString &line) {
        if (!messages.isEmpty())
            messages += QLatin1Char('\n');
        messages += line;
    };
    const QDir dir(folder);
    int count = 0;
    for (const QString &fileName : systemJsonFileNames(folder)) {
        if (fileName.endsWith(QLatin1String(".backup")))
            continue;
        QString readError;
        const SavedSystem system = loadSystemFile(dir.filePath(fileName), &readError);
        // Only a file with both kinds of steps is split. The halves hold one kind each, so later
        // runs pass over them; unreadable files are skipped here without a message.
        if (!readError.isEmpty() || system.colorEntries.isEmpty() || system.symbolEntries.isEmpty())
            continue;

        const QString base = systemFileBaseName(fileName);
        QString colorError;
        QString symbolError;
        // "Aura.json" is split into "Aura_Farbe.json" and "Aura_Symbol.json". Both halves are
        // attempted even if the first fails, so the message can give the reason for each.
        const bool colorWritten = writeSplitSystemFile(
            dir.filePath(base + QStringLiteral("_Farbe.json")),
            systemToJsonBytes(system.name + systemFileTr(" (Farbe)"), QStringLiteral("color"),
                              system.colorEntries, {}, system.harmonizeTargetNorm),
            &colorError);
        const bool symbolWritten = writeSplitSystemFile(
            dir.filePath(base + QStringLiteral("_Symbol.json")),
            systemToJsonBytes(system.name + systemFileTr(" (Symbol)"), QStringLiteral("symbol"), {},
                              system.symbolEntries, system.harmonizeTargetNorm),
            &symbolError);
        if (!colorWritten || !symbolWritten) {
            // The combined file stays, so the split is tried again at the next run.
            addMessage(systemFileTr("Fehler beim Migrieren von %1: %2 %3")
                           .arg(fileName, systemFileTr("Farbe: %1").arg(colorError),
                                systemFileTr("Symbol: %1").arg(symbolError)));
            continue;
        }
        // An existing backup of that name is kept: the rename fails and the file is named.
        QFile combined(dir.filePath(fileName));
        // Renaming comes last because it takes the combined file out of the listing: until then
        // the original is still found under its own name if a half could not be written.
        if (!combined.rename(dir.filePath(fileName + QStringLiteral(".backup")))) {
            addMessage(systemFileTr("Fehler beim Umbenennen von %1: %2")
                           .arg(fileName, FileWriting::readReasonText(combined.errorString())));
            continue;
        }
        // Counts finished splits only; a file whose halves exist but whose rename failed is
        // reported and not counted.
        ++count;
    }
    setSystemFileError(error, messages);
    return count;
}
