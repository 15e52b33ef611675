/*
 * Reads, writes, renames, lists and installs presets kept as JSON files. Loading goes from the
 * size-limited read through the JSON parse to a record filled key by key; saving runs the same way
 * back and adds the name, which the record does not hold. Functions with an error parameter accept
 * null there and set the text to empty on success, so callers can test the text alone. Built-in
 * presets are copied from the Qt resources into the preset folder, and some of them can be put
 * back to their shipped bytes. The listing reads that folder and leaves out files it cannot read
 * or parse.
 */
#include "imageanalysis/core/AnalysePresetStore.h"

#include "app/core/AppPaths.h"
#include "app/core/DataFilePath.h"
#include "app/core/FileWriting.h"
#include "imageanalysis/core/DbLayerEntries.h"
#include "imageanalysis/core/SystemFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// Null is allowed, which lets the listing and the name lookup below pass nullptr when they only
// need success or failure.
void setPresetError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

int presetInt(const QJsonObject &object, const QString &key, int fallback)
{
    // QJsonValue::toInt gives the fallback for other types and for numbers that are not whole.
    return object.value(key).toInt(fallback);
}

// JSON has a single number type, so a whole number such as 25 is accepted here as well; text like
// "25" is not converted and gives the fallback.
double presetDouble(const QJsonObject &object, const QString &key, double fallback)
{
    const QJsonValue value = object.value(key);
    return value.isDouble() ? value.toDouble() : fallback;
}

bool presetBool(const QJsonObject &object, const QString &key, bool fallback)
{
    const QJsonValue value = object.value(key);
    return value.isBool() ? value.toBool() : fallback;
}

QString presetString(const QJsonObject &object, const QString &key, const QString &fallback = {})
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : fallback;
}

// A missing key or a value of another type gives an empty array, so the loops over the result
// simply do not run.
QJsonArray presetArray(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isArray() ? value.toArray() : QJsonArray();
}

// A system named by the preset, a relative path taken against the preset's own folder.
QString presetSystemPath(const QJsonObject &object, const QString &key, const QString &presetFolder)
{
    return resolveSystemPath(presetString(object, key), symbolFarbSystemeFolder(), presetFolder);
}

// Preview pictures travel as Base64 text read as Latin-1.
QList<QByteArray> presetPreviewImages(const QJsonObject &object)
{
    QList<QByteArray> images;
    // An element that is not text still adds an empty picture, so the list has as many entries as
    // the array and the later pictures keep their index.
    for (const QJsonValue &value : presetArray(object, QStringLiteral("dbPreviewImages")))
        images.append(QByteArray::fromBase64(value.toString().toLatin1()));
    return images;
}

// Success needs only valid JSON. A document whose top level is an array has no object, so object()
// returns an empty one and the reader then falls back to its defaults.
bool parsePresetDocument(const QByteArray &bytes, QJsonObject *object, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (document.isNull()) {
        setPresetError(error, FileWriting::jsonErrorText(parseError, bytes));
        return false;
    }
    *object = document.object();
    // Clears whatever the caller's text held before; renameAnalysePresetFile relies on an empty
    // text meaning that loading worked.
    setPresetError(error, QString());
    return true;
}

bool readPresetBytes(const QString &path, QByteArray *bytes, QString *error)
{
    // Never a FIFO, a device or an oversized file: they are refused before anything is read.
    QString reason;
    DataFilePath::ReadFailure failure = DataFilePath::ReadFailure::None;
    *bytes = DataFilePath::readWhole(path, DataFilePath::kSettingsFileSizeLimit, &failure, &reason);
    setPresetError(error, reason);
    // The failure code decides the result; the reason is only text for the caller.
    return failure == DataFilePath::ReadFailure::None;
}

bool writePresetBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    // An empty text from writeWithin means success. The limit is the one used for reading, so a
    // preset that was written is not refused for its size when it is loaded.
    const QString failure = FileWriting::writeWithin(path, bytes, DataFilePath::kSettingsFileSizeLimit);
    setPresetError(error, failure);
    return failure.isEmpty();
}

QStringList presetJsonFileNames(const QString &folder)
{
    // Only the folder itself is searched, not its subfolders, and the order ignores case. It works
    // for resource folders too, and a folder that does not exist gives an empty list.
    return QDir(folder).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

} // namespace

QString analysePresetFolder()
{
    const QString folder = AppPaths::folder(AppPaths::Folder::ImageAnalysisPresets);
    // The folder is created on demand. The result of mkpath is not looked at, so a folder that
    // could not be made shows up as an error in the read or write that follows.
    QDir().mkpath(folder);
    return folder;
}

QString builtinAnalysePresetFolder()
{
    // A path starting with ":/" lies in the resources compiled into the program, which can be read
    // but not written.
    return QStringLiteral(":/analysepresets");
}

// The freshly built record supplies the fallbacks: a key that is missing or has the wrong type
// keeps the default from AnalysePreset, so older or partial files still load. Numbers are taken
// over as stored, except for the outward factor, which is clamped. A new field has to be added
// here and in analysePresetToJson under the same key, or it is lost on saving.
AnalysePreset analysePresetFromJson(const QJsonObject &object, const QString &presetFolder)
{
    AnalysePreset p;
    p.version = presetInt(object, QStringLiteral("version"), p.version);
    p.analyseZoom = presetInt(object, QStringLiteral("analyseZoom"), p.analyseZoom);
    p.valueCorrection = presetInt(object, QStringLiteral("valueCorrection"), p.valueCorrection);
    p.displayRangeVon = presetDouble(object, QStringLiteral("displayRangeVon"), p.displayRangeVon);
    p.displayRangeBis = presetDouble(object, QStringLiteral("displayRangeBis"), p.displayRangeBis);
    p.displayMode = presetString(object, QStringLiteral("displayMode"), p.displayMode);
    p.colorSystemFilePath = presetSystemPath(object, QStringLiteral("colorSystemFilePath"), presetFolder);
    p.symbolSystemFilePath = presetSystemPath(object, QStringLiteral("symbolSystemFilePath"), presetFolder);
    p.showLegend = presetBool(object, QStringLiteral("showLegend"), p.showLegend);
    p.legendTitle = presetString(object, QStringLiteral("legendTitle"));
    p.legendFontSize = presetInt(object, QStringLiteral("legendFontSize"), p.legendFontSize);
    p.legendPreview = presetBool(object, QStringLiteral("legendPreview"), p.legendPreview);
    p.legendColorFromSystem = presetBool(object, QStringLiteral("legendColorFromSystem"), p.legendColorFromSystem);
    const QString background = presetString(object, QStringLiteral("legendBackgroundColor"));
    // Empty text is how the writer stores "none chosen", so the colour is left invalid. Text that
    // QColor does not understand gives an invalid colour as well.
    if (!background.isEmpty())
        p.legendBackgroundColor = QColor(background);
    p.legendBackgroundAlphaPercent =
        presetInt(object, QStringLiteral("legendBackgroundAlphaPercent"), p.legendBackgroundAlphaPercent);
    // The writer leaves both keys out for a legend that was not placed; the fallback of 0 for each
    // then restores exactly that state.
    p.legendScenePosX = presetDouble(object, QStringLiteral("legendScenePosX"), p.legendScenePosX);
    p.legendScenePosY = presetDouble(object, QStringLiteral("legendScenePosY"), p.legendScenePosY);
    p.showLabels = presetBool(object, QStringLiteral("showLabels"), p.showLabels);
    p.backgroundMode = presetString(object, QStringLiteral("backgroundMode"), p.backgroundMode);
    p.colorizeLines = presetBool(object, QStringLiteral("colorizeLines"), p.colorizeLines);
    p.colorizeLabel = presetBool(object, QStringLiteral("colorizeLabel"), p.colorizeLabel);
    p.showValues = presetBool(object, QStringLiteral("showValues"), p.showValues);
    p.valueDisplayMode = presetInt(object, QStringLiteral("valueDisplayMode"), p.valueDisplayMode);
    p.valueDisplayInteger = presetBool(object, QStringLiteral("valueDisplayInteger"), p.valueDisplayInteger);
    p.valueVisualizationMode = presetInt(object, QStringLiteral("valueVisualizationMode"), p.valueVisualizationMode);
    p.regionSelectionMode = presetInt(object, QStringLiteral("regionSelectionMode"), p.regionSelectionMode);
    p.inspectorFontSize = presetInt(object, QStringLiteral("inspectorFontSize"), p.inspectorFontSize);
    p.inspectorValueFontSize = presetInt(object, QStringLiteral("inspectorValueFontSize"), p.inspectorValueFontSize);
    p.inspectorSymbolSize = presetDouble(object, QStringLiteral("inspectorSymbolSize"), p.inspectorSymbolSize);
    p.vgEnabled = presetBool(object, QStringLiteral("vgEnabled"), p.vgEnabled);
    p.vgMethod = presetInt(object, QStringLiteral("vgMethod"), p.vgMethod);
    p.vgStrength = presetInt(object, QStringLiteral("vgStrength"), p.vgStrength);
    p.vgSigmaLevel = presetInt(object, QStringLiteral("vgSigmaLevel"), p.vgSigmaLevel);
    p.vgK = presetInt(object, QStringLiteral("vgK"), p.vgK);
    p.mgEnabled = presetBool(object, QStringLiteral("mgEnabled"), p.mgEnabled);
    p.mgStrength = presetInt(object, QStringLiteral("mgStrength"), p.mgStrength);
    p.dtTransform = presetInt(object, QStringLiteral("dtTransform"), p.dtTransform);
    p.dtParam = presetInt(object, QStringLiteral("dtParam"), p.dtParam);
    p.dtTopN = presetInt(object, QStringLiteral("dtTopN"), p.dtTopN);
    p.harmonizeDatabaseRegionsOnly =
        presetBool(object, QStringLiteral("harmonizeDatabaseRegionsOnly"), p.harmonizeDatabaseRegionsOnly);

    for (const QJsonValue &value : presetArray(object, QStringLiteral("dbDatabases"))) {
        // Every element becomes an entry, one that is no object with empty texts and count 3.
        const QJsonObject database = value.toObject();
        DbLayerPoolEntry entry;
        entry.path = presetString(database, QStringLiteral("path"));
        entry.name = presetString(database, QStringLiteral("name"));
        entry.resultCount = presetInt(database, QStringLiteral("resultCount"), entry.resultCount);
        p.dbDatabases.append(entry);
    }
    p.dbRegionTargetCount = presetInt(object, QStringLiteral("dbRegionTargetCount"), p.dbRegionTargetCount);
    p.dbShowEntryImages = presetBool(object, QStringLiteral("dbShowEntryImages"), p.dbShowEntryImages);
    p.dbShowEntryText = presetBool(object, QStringLiteral("dbShowEntryText"), p.dbShowEntryText);
    // An entry showing neither picture nor text would leave nothing to see, so both switched off
    // is read as both switched on.
    if (!p.dbShowEntryImages && !p.dbShowEntryText)
        p.dbShowEntryImages = p.dbShowEntryText = true;
    p.dbMergeLabelsWithResults =
        presetBool(object, QStringLiteral("dbMergeLabelsWithResults"), p.dbMergeLabelsWithResults);
    // Stored values outside the range move to its nearest end: 0.5 becomes 1.0 and 9 becomes 4.0,
    // while 2.5 stays.
    p.dbAutoLayoutOutwardFactor = std::clamp(
        presetDouble(object, QStringLiteral("dbAutoLayoutOutwardFactor"), p.dbAutoLayoutOutwardFactor), 1.0, 4.0);
    p.dbPreviewImages = presetPreviewImages(object);
    for (const QJsonValue &value : presetArray(object, QStringLiteral("dbOverlayPositions"))) {
        const QJsonObject position = value.toObject();
        PresetOverlayPosition entry;
        // The fallback of -1 marks a position without a usable region, which the check below
        // drops; region 0 is valid and is kept.
        entry.region = presetInt(position, QStringLiteral("region"), -1);
        entry.pos = QPointF(presetDouble(position, QStringLiteral("x"), 0.0), presetDouble(position, QStringLiteral("y"), 0.0));
        if (entry.region >= 0)
            p.dbOverlayPositions.append(entry);
    }
    return p;
}

// Uses the same keys as analysePresetFromJson. The system paths are written as they stand in the
// record, so a preset that was loaded and is saved again carries the paths that resolveSystemPath
// returned, not the text of the first file. The name is not included; analysePresetFileBytes adds
// it.
QJsonObject analysePresetToJson(const AnalysePreset &p)
{
    QJsonObject o;
    o.insert(QStringLiteral("version"), p.version);
    o.insert(QStringLiteral("analyseZoom"), p.analyseZoom);
    o.insert(QStringLiteral("valueCorrection"), p.valueCorrection);
    o.insert(QStringLiteral("displayRangeVon"), p.displayRangeVon);
    o.insert(QStringLiteral("displayRangeBis"), p.displayRangeBis);
    o.insert(QStringLiteral("displayMode"), p.displayMode);
    o.insert(QStringLiteral("colorSystemFilePath"), p.colorSystemFilePath);
    o.insert(QStringLiteral("symbolSystemFilePath"), p.symbolSystemFilePath);
    o.insert(QStringLiteral("showLegend"), p.showLegend);
    o.insert(QStringLiteral("legendTitle"), p.legendTitle);
    o.insert(QStringLiteral("legendFontSize"), p.legendFontSize);
    o.insert(QStringLiteral("legendPreview"), p.legendPreview);
    o.insert(QStringLiteral("legendColorFromSystem"), p.legendColorFromSystem);
    // HexRgb writes "#rrggbb" without alpha, which is why the opacity has a key of its own in
    // percent. An invalid colour becomes empty text, which the reader turns back into an invalid
    // one.
    o.insert(QStringLiteral("legendBackgroundColor"),
             p.legendBackgroundColor.isValid() ? p.legendBackgroundColor.name(QColor::HexRgb) : QString());
    o.insert(QStringLiteral("legendBackgroundAlphaPercent"), p.legendBackgroundAlphaPercent);
    // One coordinate away from zero is enough to write both: (0, 12.5) is stored in full, while
    // (0, 0) stores neither key. The small tolerance treats rounding remains as zero.
    if (std::abs(p.legendScenePosX) > 1e-12 || std::abs(p.legendScenePosY) > 1e-12) {
        o.insert(QStringLiteral("legendScenePosX"), p.legendScenePosX);
        o.insert(QStringLiteral("legendScenePosY"), p.legendScenePosY);
    }
    o.insert(QStringLiteral("showLabels"), p.showLabels);
    o.insert(QStringLiteral("backgroundMode"), p.backgroundMode);
    o.insert(QStringLiteral("colorizeLines"), p.colorizeLines);
    o.insert(QStringLiteral("colorizeLabel"), p.colorizeLabel);
    o.insert(QStringLiteral("showValues"), p.showValues);
    o.insert(QStringLiteral("valueDisplayMode"), p.valueDisplayMode);
    o.insert(QStringLiteral("valueDisplayInteger"), p.valueDisplayInteger);
    o.insert(QStringLiteral("valueVisualizationMode"), p.valueVisualizationMode);
    o.insert(QStringLiteral("regionSelectionMode"), p.regionSelectionMode);
    o.insert(QStringLiteral("inspectorFontSize"), p.inspectorFontSize);
    o.insert(QStringLiteral("inspectorValueFontSize"), p.inspectorValueFontSize);
    o.insert(QStringLiteral("inspectorSymbolSize"), p.inspectorSymbolSize);
    o.insert(QStringLiteral("vgEnabled"), p.vgEnabled);
    o.insert(QStringLiteral("vgMethod"), p.vgMethod);
    o.insert(QStringLiteral("vgStrength"), p.vgStrength);
    o.insert(QStringLiteral("vgSigmaLevel"), p.vgSigmaLevel);
    o.insert(QStringLiteral("vgK"), p.vgK);
    o.insert(QStringLiteral("mgEnabled"), p.mgEnabled);
    o.insert(QStringLiteral("mgStrength"), p.mgStrength);
    o.insert(QStringLiteral("dtTransform"), p.dtTransform);
    o.insert(QStringLiteral("dtParam"), p.dtParam);
    o.insert(QStringLiteral("dtTopN"), p.dtTopN);
    o.insert(QStringLiteral("harmonizeDatabaseRegionsOnly"), p.harmonizeDatabaseRegionsOnly);

    QJsonArray databases;
    // Each database keeps its own count here, although analysePresetPool later uses only the first
    // one for the whole pool.
    for (const DbLayerPoolEntry &entry : p.dbDatabases) {
        databases.append(QJsonObject{{QStringLiteral("path"), entry.path},
                                     {QStringLiteral("name"), entry.name},
                                     {QStringLiteral("resultCount"), entry.resultCount}});
    }
    o.insert(QStringLiteral("dbDatabases"), databases);
    o.insert(QStringLiteral("dbRegionTargetCount"), p.dbRegionTargetCount);
    o.insert(QStringLiteral("dbShowEntryImages"), p.dbShowEntryImages);
    o.insert(QStringLiteral("dbShowEntryText"), p.dbShowEntryText);
    o.insert(QStringLiteral("dbMergeLabelsWithResults"), p.dbMergeLabelsWithResults);
    o.insert(QStringLiteral("dbAutoLayoutOutwardFactor"), p.dbAutoLayoutOutwardFactor);
    QJsonArray previews;
    for (const QByteArray &image : p.dbPreviewImages)
        previews.append(QString::fromLatin1(image.toBase64()));
    o.insert(QStringLiteral("dbPreviewImages"), previews);
    QJsonArray positions;
    for (const PresetOverlayPosition &position : p.dbOverlayPositions) {
        // Follows the rule of the reader, which would drop a negative region anyway.
        if (position.region < 0)
            continue;
        positions.append(QJsonObject{{QStringLiteral("region"), position.region},
                                     {QStringLiteral("x"), position.pos.x()},
                                     {QStringLiteral("y"), position.pos.y()}});
    }
    // Without positions the key is left out, which reads back as an empty list. The databases and
    // preview pictures are written even when their arrays are empty.
    if (!positions.isEmpty())
        o.insert(QStringLiteral("dbOverlayPositions"), positions);
    return o;
}

// On failure the result is a default preset that looks like a valid one, so only the error text
// tells the two apart. presetFolder is the base for relative system paths.
AnalysePreset parseAnalysePreset(const QByteArray &bytes, QString *error, const QString &presetFolder)
{
    QJsonObject object;
    if (!parsePresetDocument(bytes, &object, error))
        return AnalysePreset();
    return analysePresetFromJson(object, presetFolder);
}

AnalysePreset loadAnalysePresetFile(const QString &path, QString *error)
{
    QByteArray bytes;
    // Returning here keeps the reason from reading; going on to the parser would replace it with a
    // complaint about empty input.
    if (!readPresetBytes(path, &bytes, error))
        return AnalysePreset();
    return parseAnalysePreset(bytes, error, DataFilePath::folderOf(path));
}

// The settings come first and the name is added on top, so the file holds both in one object.
// QJsonObject sorts its keys, so the order of inserting does not affect the file.
QByteArray analysePresetFileBytes(const QString &name, const AnalysePreset &preset)
{
    QJsonObject object = analysePresetToJson(preset);
    object.insert(QStringLiteral("name"), name);
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

bool saveAnalysePresetFile(const QString &path, const QString &name, const AnalysePreset &preset, QString *error)
{
    return writePresetBytes(path, analysePresetFileBytes(name, preset), error);
}

// Changes the file name and the name stored inside, in that order. The file name is the sanitized
// form and the stored name keeps the text as given: "Mein Preset" becomes Mein_Preset.json with
// "Mein Preset" inside. When both names lead to the same file, only the stored name is rewritten.
bool renameAnalysePresetFile(const QString &path, const QString &newName, QString *error)
{
    const QString target =
        QFileInfo(path).absolutePath() + QLatin1Char('/') + sanitizePresetFileName(newName) + QStringLiteral(".json");
    if (target != path) {
        // A preset moved to such a name would be overwritten by the restoring pass of
        // installBuiltinAnalysePresets. The check applies to the target only and is skipped when
        // the file stays where it is.
        if (isRestoredAnalysePreset(target)) {
            setPresetError(error, QCoreApplication::translate("AnalysePresetStore",
                                                              "Unter diesem Namen liefert Qivo eine eigene Voreinstellung "
                                                              "und stellt sie bei jedem Start wieder her"));
            return false;
        }
        QFile file(path);
        // QFile::rename does not replace an existing file, so a name already taken by another
        // preset ends here with an error and both files stay untouched.
        if (!file.rename(target)) {
            setPresetError(error, FileWriting::readReasonText(file.errorString()));
            return false;
        }
    }
    // A local text is needed because error may be null, and a failed load could not be noticed
    // otherwise.
    QString loadError;
    // By now the file is at target, so it has to be read from there. The folder is the same as
    // before, so relative system paths resolve as they did.
    const AnalysePreset preset = loadAnalysePresetFile(target, &loadError);
    if (!loadError.isEmpty()) {
        setPresetError(error, loadError);
        return false;
    }
    return saveAnalysePresetFile(target, newName, preset, error);
}

// Removing a built-in preset lasts only until the next installBuiltinAnalysePresets for this
// folder, which copies back any built-in file that is missing.
bool deleteAnalysePresetFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.remove()) {
        setPresetError(error, FileWriting::readReasonText(file.errorString()));
        return false;
    }
    setPresetError(error, QString());
    return true;
}

bool installBuiltinPreset(const QString &resourcePath, const QString &fileName, QString *error)
{
    return installBuiltinPreset(resourcePath, fileName, analysePresetFolder(), error);
}

// An existing file counts as installed whatever it contains, so changes to a copied preset
// survive. The bytes are copied without being parsed.
bool installBuiltinPreset(const QString &resourcePath, const QString &fileName, const QString &folder, QString *error)
{
    const QString target = folder + QLatin1Char('/') + fileName;
    if (QFileInfo::exists(target)) {
        setPresetError(error, QString());
        return true;
    }
    QByteArray bytes;
    if (!readPresetBytes(resourcePath, &bytes, error))
        return false;
    return writePresetBytes(target, bytes, error);
}

QStringList builtinAnalysePresetFileNames()
{
    return presetJsonFileNames(builtinAnalysePresetFolder());
}

// The names must match the resource files letter for letter, since the restoring pass builds the
// resource path from them. The same list tells isRestoredAnalysePreset which names are reserved.
QStringList shippedStateAnalysePresetFileNames()
{
    return {QStringLiteral("Aura_Zustand.json"),
            QStringLiteral("Bioenergetik_Heatmap.json"),
            QStringLiteral("Bodenqualitaet.json"),
            QStringLiteral("Chakra_Zusatnd.json"),
            QStringLiteral("Geopathische_Belastung.json"),
            QStringLiteral("Gewebe_Zustand.json"),
            QStringLiteral("Lebensmittel_Vertraeglichkeit.json"),
            QStringLiteral("Meridian_Energie.json"),
            QStringLiteral("Organ_Vitalitaet.json"),
            QStringLiteral("Raumenergie.json"),
            QStringLiteral("Spirituelle_Entwicklung.json"),
            QStringLiteral("Wasserqualitaet.json")};
}

// The file itself need not exist, because a rename asks about its target beforehand. The name is
// compared without regard to case, and the folder must be the preset folder: the same name in
// another folder is not reserved.
bool isRestoredAnalysePreset(const QString &path)
{
    const QFileInfo file(path);
    const auto folderOf = [](const QString &folder) {
        // The canonical path resolves symbolic links, so two routes to one folder compare equal.
        // It is empty for a folder that does not exist, and then the cleaned absolute path is
        // compared instead.
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
    };
    return shippedStateAnalysePresetFileNames().contains(file.fileName(), Qt::CaseInsensitive)
        && folderOf(file.absolutePath()) == folderOf(analysePresetFolder());
}

// The first pass only fills in missing files; the second, run on request, also overwrites changed
// ones from the shipped list. One failure does not stop the others: each adds a line of the form
// "file: reason", and the result is true only when no line was added.
bool installBuiltinAnalysePresets(const QString &folder, bool restoreShippedState, QString *error)
{
    QStringList problems;
    const auto install = [&](const QString &fileName) {
        QString installError;
        if (!installBuiltinPreset(builtinAnalysePresetFolder() + QLatin1Char('/') + fileName, fileName, folder,
                                  &installError))
            problems.append(fileName + QStringLiteral(": ") + installError);
    };
    for (const QString &fileName : builtinAnalysePresetFileNames())
        install(fileName);
    if (restoreShippedState) {
        // Back to the shipped bytes; a preset that has them is not written again.
        for (const QString &fileName : shippedStateAnalysePresetFileNames()) {
            QByteArray bytes;
            QString restoreError;
            // If reading fails, restoreError keeps its reason and nothing is written; otherwise it
            // takes the result of writeIfChanged, where empty means success.
            if (readPresetBytes(builtinAnalysePresetFolder() + QLatin1Char('/') + fileName, &bytes, &restoreError))
                restoreError = FileWriting::writeIfChanged(folder + QLatin1Char('/') + fileName, bytes);
            if (!restoreError.isEmpty())
                problems.append(fileName + QStringLiteral(": ") + restoreError);
        }
    }
    setPresetError(error, problems.join(QLatin1Char('\n')));
    return problems.isEmpty();
}

bool takeFirstAnalysePresetListFilling()
{
    static std::atomic<bool> filled{false};
    // exchange returns the old value, so the first call in the process gives true and later ones
    // false. Being atomic, it gives true to just one caller even when several threads ask at once.
    return !filled.exchange(true);
}

QList<AnalysePresetListEntry> listAnalysePresets(QString *error)
{
    return listAnalysePresets(analysePresetFolder(), error);
}

// A damaged file does not spoil the list: it is skipped without a message, and the error text
// comes back empty. Entries follow the file name order of presetJsonFileNames.
QList<AnalysePresetListEntry> listAnalysePresets(const QString &folder, QString *error)
{
    QList<AnalysePresetListEntry> entries;
    const QDir dir(folder);
    for (const QString &fileName : presetJsonFileNames(folder)) {
        QByteArray bytes;
        QJsonObject object;
        if (!readPresetBytes(dir.filePath(fileName), &bytes, nullptr) || !parsePresetDocument(bytes, &object, nullptr))
            continue;
        AnalysePresetListEntry entry;
        const QFileInfo info(dir.filePath(fileName));
        entry.filePath = info.absoluteFilePath();
        entry.name = presetString(object, QStringLiteral("name"));
        // baseName stops at the first dot, so a nameless "Aura.v2.json" is listed as "Aura".
        if (entry.name.isEmpty())
            entry.name = info.baseName();
        entry.displayMode = presetString(object, QStringLiteral("displayMode"), QStringLiteral("color"));
        entry.colorSystemFilePath = presetSystemPath(object, QStringLiteral("colorSystemFilePath"), info.absolutePath());
        entry.symbolSystemFilePath = presetSystemPath(object, QStringLiteral("symbolSystemFilePath"), info.absolutePath());
        // Only database presets get names and pictures, which spares decoding the Base64 data of
        // the others. Databases without a name are left out, so this list can be shorter than the
        // pool.
        if (entry.displayMode == QLatin1String("database")) {
            for (const QJsonValue &value : presetArray(object, QStringLiteral("dbDatabases"))) {
                const QString name = presetString(value.toObject(), QStringLiteral("name"));
                if (!name.isEmpty())
                    entry.databaseNames.append(name);
            }
            entry.previewImages = presetPreviewImages(object);
        }
        entries.append(entry);
    }
    setPresetError(error, QString());
    return entries;
}

// Entries with the same match key are shown once, with a built-in file preferred over any other.
// The list is taken by value, so sorting leaves the caller's list as it was.
QList<AnalysePresetListEntry> uniqueAnalysePresetEntries(QList<AnalysePresetListEntry> entries,
                                                         const QStringList &builtinFileNames)
{
    const auto fileName = [](const AnalysePresetListEntry &entry) { return QFileInfo(entry.filePath).fileName(); };
    // Sorting by file name makes the choice among duplicates independent of the incoming order,
    // except for names that differ only in case, which keep theirs.
    std::stable_sort(entries.begin(), entries.end(), [&fileName](const AnalysePresetListEntry &a, const AnalysePresetListEntry &b) {
        return fileName(a).compare(fileName(b), Qt::CaseInsensitive) < 0;
    });
    const auto isBuiltin = [&](const AnalysePresetListEntry &entry) {
        return builtinFileNames.contains(fileName(entry), Qt::CaseInsensitive);
    };

    QList<AnalysePresetListEntry> shown;
    // Maps each key to its index in shown. The indexes stay valid because entries are only
    // appended or replaced in place, never removed.
    QHash<QString, qsizetype> placeOfKey;
    for (const AnalysePresetListEntry &entry : std::as_const(entries)) {
        const QString key = normalizeMatchKey(entry);
        if (key.isEmpty())
            continue;
        const auto kept = placeOfKey.constFind(key);
        if (kept == placeOfKey.cend()) {
            placeOfKey.insert(key, shown.size());
            shown.append(entry);
        } else if (isBuiltin(entry) && !isBuiltin(shown.at(*kept))) {
            // The built-in entry takes over the place of the one it replaces. With keys A (own
            // file), B, A (built-in) the result is the built-in A followed by B. Between two
            // built-in entries the first stays.
            shown[*kept] = entry;
        }
    }
    return shown;
}

// Each forbidden character becomes one underscore, but a whole run of white space becomes a single
// one: "Haut/Zustand  neu" gives "Haut_Zustand_neu". Different names can meet in one file name, as
// "a/b" and "a:b" both give "a_b". The extension is left to the caller.
QString sanitizePresetFileName(const QString &name)
{
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|]"));
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    QString result = name.trimmed();
    if (result.isEmpty())
        return QStringLiteral("preset");
    result.replace(forbidden, QStringLiteral("_"));
    result.replace(whiteSpace, QStringLiteral("_"));
    return result;
}

// Falls back step by step instead of reporting an error: first the stored name, then the file name
// with underscores as spaces, so an unreadable Organ_Vitalitaet.json shows as "Organ Vitalitaet".
QString readPresetDisplayName(const QString &path)
{
    QByteArray bytes;
    QJsonObject object;
    if (readPresetBytes(path, &bytes, nullptr) && parsePresetDocument(bytes, &object, nullptr)) {
        const QString name = presetString(object, QStringLiteral("name")).trimmed();
        if (!name.isEmpty())
            return name;
    }
    // completeBaseName cuts only the last suffix, so "Aura.v2.json" gives "Aura.v2". A file called
    // just ".json" leaves nothing, and "preset" is returned.
    QString name = QFileInfo(path).completeBaseName();
    name.replace(QLatin1Char('_'), QLatin1Char(' '));
    return name.isEmpty() ? QStringLiteral("preset") : name;
}
