/*
 * Keeps each harmonization record as a JSON file of its own in one folder, next to an optional
 * preview picture. Loading reads and parses the file, converts it to an entry and writes it back
 * if its status is out of date; saving, renaming and status changes all go through
 * saveHarmonizeRecord. Paths are built from bare file names, so they stay inside the folder. The
 * file functions report failure by their result and, where the caller passes a pointer, a message.
 * The JSON functions come in pairs whose keys and texts must match.
 */
#include "imageanalysis/core/HarmonizeRecordStore.h"

#include "app/core/AppPaths.h"
#include "app/core/Clock.h"
#include "app/core/DataFilePath.h"
#include "app/core/FileWriting.h"
#include "imageanalysis/core/HarmonizeStatus.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

namespace {

const char *const kHarmonizeRecordFolderError = "Ordner konnte nicht angelegt werden.";

// The record's JSON file name, never more than a file name.
QString harmonizeRecordFileName(const HarmonizeTableEntry &entry)
{
    // A loaded entry keeps the name of the file it came from, so saving goes back there even when
    // that name differs from the id; only an entry without one gets "<id>.json".
    const QString name = entry.fileName.isEmpty() ? entry.id + QStringLiteral(".json") : entry.fileName;
    return QFileInfo(name).fileName();
}

QTime harmonizeRangeTimeOr(const QJsonValue &value, const QTime &fallback)
{
    const QTime time = QTime::fromString(value.toString(), QStringLiteral("HH:mm"));
    return time.isValid() ? time : fallback;
}

// Only a real JSON false switches something off: a missing key, a string or the number 0 counts as
// true.
bool harmonizeBoolOrTrue(const QJsonValue &value)
{
    return value.isBool() ? value.toBool() : true;
}

// A record's own picture: "<id>_…" with a picture suffix. Anything else a record file names
// (another record's file, a file of some other kind) is not its preview.
bool isOwnPreviewName(const QString &id, const QString &name)
{
    static const QStringList pictureSuffixes{QStringLiteral("png"), QStringLiteral("jpg"),
                                             QStringLiteral("jpeg"), QStringLiteral("bmp")};
    // The underscore keeps id "a1" from matching "a12_preview.png". An id that itself goes on with
    // an underscore still matches: "a1_b_preview.png" passes for "a1" and for "a1_b", which is why
    // deleting looks at the other records as well.
    const QString prefix = id + QLatin1Char('_');
    return !id.isEmpty() && name.startsWith(prefix) && name.size() > prefix.size()
           && pictureSuffixes.contains(QFileInfo(name).suffix(), Qt::CaseInsensitive);
}

// True when a record file in the folder names the picture as its preview or would by its id.
bool previewClaimedByAnyRecord(const QString &preview)
{
    // Scans every record file in the folder, so a record being deleted must already be gone, or it
    // would claim its own picture.
    const QFileInfoList files = QDir(harmonizeRecordsFolder())
                                    .entryInfoList({QStringLiteral("*.json")}, QDir::Files);
    for (const QFileInfo &info : files) {
        DataFilePath::ReadFailure failure;
        const QByteArray bytes =
            DataFilePath::readWhole(info.absoluteFilePath(), DataFilePath::kRecordSizeLimit, &failure);
        // A record that cannot be read may name the picture: it stays.
        if (failure != DataFilePath::ReadFailure::None)
            return true;
        HarmonizeTableEntry other;
        if (!harmonizeRecordFromJson(QJsonDocument::fromJson(bytes).object(), &other))
            continue;
        // The default name counts even when the record's screenshotFile is empty or names
        // something else.
        const QString ownDefault = harmonizeRecordsFolder() + QLatin1Char('/') + other.id + QStringLiteral("_preview.png");
        if (harmonizeRecordPreviewPath(other) == preview || ownDefault == preview)
            return true;
    }
    return false;
}

} // namespace

QString harmonizeRecordsFolder()
{
    return AppPaths::dataFolder() + QStringLiteral("/Glimora/Glimora_Harmonisierungen");
}

bool ensureHarmonizeRecordsFolder()
{
    const QString folder = harmonizeRecordsFolder();
    return QDir().mkpath(folder) && QFileInfo(folder).isDir();
}

// Joins date, time and milliseconds with eight hex digits of a UUID. The leading time makes ids
// sort by creation as text, and the random part keeps two from the same millisecond apart.
QString newHarmonizeRecordId()
{
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).left(8).toLower();
    return Clock::now().toString(QStringLiteral("yyyyMMdd_HHmmss_zzz")) + QLatin1Char('_') + uuid;
}

QString harmonizeRecordFilePath(const HarmonizeTableEntry &entry)
{
    return harmonizeRecordsFolder() + QLatin1Char('/') + harmonizeRecordFileName(entry);
}

QString harmonizeRecordPreviewPath(const HarmonizeTableEntry &entry)
{
    // Any folder part in the stored name is dropped. Callers have to check for an empty result,
    // which means the entry has no picture of its own.
    const QString name = QFileInfo(entry.screenshotFile).fileName();
    if (!isOwnPreviewName(entry.id, name))
        return QString();
    return harmonizeRecordsFolder() + QLatin1Char('/') + name;
}

QList<HarmonizeTableEntry> listHarmonizeRecords(QString *error)
{
    QList<HarmonizeTableEntry> records;
    if (!ensureHarmonizeRecordsFolder()) {
        if (error)
            *error = QString::fromUtf8(kHarmonizeRecordFolderError);
        return records;
    }
    // Sorted by modification time, latest first. The list is fixed before the loop, so a record
    // that loadHarmonizeRecord rewrites does not disturb this pass, though its new file time can
    // change the order of the next one. Files that fail to load are left out without a message.
    const QFileInfoList files = QDir(harmonizeRecordsFolder())
                                    .entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Time);
    for (const QFileInfo &file : files) {
        HarmonizeTableEntry entry;
        if (loadHarmonizeRecord(file.absoluteFilePath(), &entry, nullptr))
            records.append(entry);
    }
    return records;
}

bool loadHarmonizeRecord(const QString &path, HarmonizeTableEntry *out, QString *error)
{
    DataFilePath::ReadFailure failure;
    const QByteArray bytes = DataFilePath::readWhole(path, DataFilePath::kRecordSizeLimit, &failure, error);
    if (failure != DataFilePath::ReadFailure::None)
        return false;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        if (error)
            *error = parseError.error != QJsonParseError::NoError
                ? FileWriting::jsonErrorText(parseError, bytes)
                : QStringLiteral("Kein JSON-Objekt.");
        return false;
    }
    // The caller's entry is written only at the very end, so a failed load leaves it as it was.
    HarmonizeTableEntry entry;
    if (!out || !harmonizeRecordFromJson(document.object(), &entry)) {
        if (error)
            *error = QStringLiteral("Ungültiger Eintrag.");
        return false;
    }
    // Has to be set before the save below, or the corrected record would go to "<id>.json" instead
    // of the file it was read from.
    entry.fileName = QFileInfo(path).fileName();
    const int effective = entry.effectiveStatus();
    // A stored status that no longer holds is corrected on disk too. The result of this save is
    // ignored: the caller gets the corrected entry even if the file could not be written.
    if (effective != entry.status) {
        entry.status = effective;
        saveHarmonizeRecord(entry, nullptr);
    }
    *out = entry;
    return true;
}

bool saveHarmonizeRecord(const HarmonizeTableEntry &entry, QString *error)
{
    if (!ensureHarmonizeRecordsFolder()) {
        if (error)
            *error = QString::fromUtf8(kHarmonizeRecordFolderError);
        return false;
    }
    // An empty string from writeWithin means success. Writing uses the same size limit as reading.
    const QString failure = FileWriting::writeWithin(
        harmonizeRecordFilePath(entry), QJsonDocument(harmonizeRecordToJson(entry)).toJson(QJsonDocument::Indented),
        DataFilePath::kRecordSizeLimit);
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return false;
    }
    return true;
}

bool setHarmonizeRecordStatus(HarmonizeTableEntry *entry, int status, QString *error)
{
    if (!entry)
        return false;
    // The entry in memory changes before the save and keeps the new status if the save fails, so
    // false means that memory and file may differ.
    entry->status = status;
    return saveHarmonizeRecord(*entry, error);
}

bool renameHarmonizeRecord(HarmonizeTableEntry *entry, const QString &newName, QString *error)
{
    if (!entry)
        return false;
    entry->name = newName.trimmed();
    // A record of type 1 stores its name a second time inside the schedule, and both have to
    // change together. Id and file name stay as they are.
    if (entry->type == 1)
        entry->schedule.name = entry->name;
    return saveHarmonizeRecord(*entry, error);
}

// Deletes the record file first and the picture second, because previewClaimedByAnyRecord would
// otherwise still find this record. The result speaks for the record file alone: true also when
// the picture stays behind.
bool deleteHarmonizeRecord(const HarmonizeTableEntry &entry, QString *error)
{
    const QString path = harmonizeRecordFilePath(entry);
    // A record file that stays keeps its record, and with it its picture.
    if (const QString reason = FileWriting::removeEntry(path); !reason.isEmpty()) {
        if (error)
            *error = QCoreApplication::translate("HarmonizeRecordStore", "Die Datei „%1“ konnte nicht gelöscht werden: %2")
                         .arg(QDir::toNativeSeparators(path), reason);
        return false;
    }
    // The picture stays while another record (a copy with the same id, or one whose id begins
    // with this one) still names it. One that cannot be removed is only a leftover picture.
    const QString preview = harmonizeRecordPreviewPath(entry);
    if (!preview.isEmpty() && QFileInfo(preview).isFile() && !previewClaimedByAnyRecord(preview)) {
        if (const QString reason = FileWriting::removeEntry(preview); !reason.isEmpty())
            qWarning().noquote() << "Vorschaubild des gelöschten Eintrags bleibt:" << preview << reason;
    }
    return true;
}

bool harmonizeRecordFromJson(const QJsonObject &object, HarmonizeTableEntry *out)
{
    if (!out)
        return false;
    // Only the id is required. Other missing keys give empty texts, invalid dates, type 0 and the
    // status Finished. Filling a local entry first leaves *out untouched on failure.
    HarmonizeTableEntry entry;
    entry.id = object.value(QStringLiteral("id")).toString();
    if (entry.id.isEmpty())
        return false;
    entry.name = object.value(QStringLiteral("name")).toString();
    entry.type = harmonizeTypeFromString(object.value(QStringLiteral("typ")).toString());
    entry.status = harmonizeStatusFromString(object.value(QStringLiteral("status")).toString());
    entry.created = dateTimeFromIsoString(object.value(QStringLiteral("erstellt")).toString());
    entry.start = dateTimeFromIsoString(object.value(QStringLiteral("start")).toString());
    entry.end = dateTimeFromIsoString(object.value(QStringLiteral("ende")).toString());
    entry.screenshotFile = object.value(QStringLiteral("screenshotFile")).toString();
    entry.projectPath = object.value(QStringLiteral("projectPath")).toString();
    // Read whenever the key is present, whatever the type; harmonizeRecordToJson writes it for
    // type 1 only.
    if (object.contains(QStringLiteral("staffel")))
        entry.schedule = harmonizeScheduleFromJson(object.value(QStringLiteral("staffel")).toObject());
    *out = entry;
    return true;
}

// Leaves out fileName, which loadHarmonizeRecord takes from the path instead. Each key must match
// the one harmonizeRecordFromJson reads.
QJsonObject harmonizeRecordToJson(const HarmonizeTableEntry &entry)
{
    QJsonObject object;
    object.insert(QStringLiteral("id"), entry.id);
    object.insert(QStringLiteral("name"), entry.name);
    object.insert(QStringLiteral("typ"), harmonizeTypeLabel(entry.type));
    object.insert(QStringLiteral("status"), harmonizeStatusToString(entry.status));
    object.insert(QStringLiteral("erstellt"), dateTimeToIsoString(entry.created));
    object.insert(QStringLiteral("start"), dateTimeToIsoString(entry.start));
    object.insert(QStringLiteral("ende"), dateTimeToIsoString(entry.end));
    object.insert(QStringLiteral("screenshotFile"), entry.screenshotFile);
    object.insert(QStringLiteral("projectPath"), entry.projectPath);
    if (entry.type == 1)
        object.insert(QStringLiteral("staffel"), harmonizeScheduleToJson(entry.schedule));
    return object;
}

HarmonizeSchedule harmonizeScheduleFromJson(const QJsonObject &object)
{
    HarmonizeSchedule schedule;
    schedule.name = object.value(QStringLiteral("name")).toString();
    schedule.start = dateTimeFromIsoString(object.value(QStringLiteral("start")).toString());
    schedule.end = dateTimeFromIsoString(object.value(QStringLiteral("end")).toString());
    schedule.daily = harmonizeBoolOrTrue(object.value(QStringLiteral("daily")));
    const QJsonArray weekdays = object.value(QStringLiteral("weekdays")).toArray();
    // A short or missing array is filled up with true and extra elements are ignored: [false]
    // switches off the first day and leaves the other six on.
    for (int i = 0; i < 7; ++i)
        schedule.weekdays[size_t(i)] = i < weekdays.size() ? harmonizeBoolOrTrue(weekdays.at(i)) : true;
    schedule.allDay = harmonizeBoolOrTrue(object.value(QStringLiteral("allDay")));
    const QJsonArray ranges = object.value(QStringLiteral("timeRanges")).toArray();
    for (const QJsonValue &value : ranges) {
        const QJsonObject range = value.toObject();
        // A range with a missing or unreadable time falls back to 08:00 or 20:00 for that end
        // alone, so an empty object becomes 08:00 to 20:00.
        schedule.timeRanges.append(HarmonizeTimeRange{harmonizeRangeTimeOr(range.value(QStringLiteral("from")), QTime(8, 0)),
                                    harmonizeRangeTimeOr(range.value(QStringLiteral("to")), QTime(20, 0))});
    }
    return schedule;
}

// The end is stored under "end" here but under "ende" in the record around it, so the keys cannot
// be shared. Range times keep hours and minutes only.
QJsonObject harmonizeScheduleToJson(const HarmonizeSchedule &schedule)
{
    QJsonObject object;
    object.insert(QStringLiteral("name"), schedule.name);
    object.insert(QStringLiteral("start"), dateTimeToIsoString(schedule.start));
    object.insert(QStringLiteral("end"), dateTimeToIsoString(schedule.end));
    object.insert(QStringLiteral("daily"), schedule.daily);
    QJsonArray weekdays;
    for (bool day : schedule.weekdays)
        weekdays.append(day);
    object.insert(QStringLiteral("weekdays"), weekdays);
    object.insert(QStringLiteral("allDay"), schedule.allDay);
    QJsonArray ranges;
    for (const HarmonizeTimeRange &range : schedule.timeRanges) {
        ranges.append(QJsonObject{{QStringLiteral("from"), range.from.toString(QStringLiteral("HH:mm"))},
                                  {QStringLiteral("to"), range.to.toString(QStringLiteral("HH:mm"))}});
    }
    object.insert(QStringLiteral("timeRanges"), ranges);
    return object;
}

// The comparison is exact, including case, and any other text, even an empty one, counts as
// Finished. harmonizeStatusToString likewise writes unknown numbers as "finished".
int harmonizeStatusFromString(const QString &text)
{
    if (text == QLatin1String("running"))
        return HarmonizeStatus::Running;
    if (text == QLatin1String("staffel_running"))
        return HarmonizeStatus::StaffelRunning;
    if (text == QLatin1String("aborted"))
        return HarmonizeStatus::Aborted;
    return HarmonizeStatus::Finished;
}

QString harmonizeStatusToString(int status)
{
    switch (status) {
    case HarmonizeStatus::Running: return QStringLiteral("running");
    case HarmonizeStatus::StaffelRunning: return QStringLiteral("staffel_running");
    case HarmonizeStatus::Aborted: return QStringLiteral("aborted");
    default: return QStringLiteral("finished");
    }
}

// Matches the word anywhere and in any case, so both "staffel" and the full label give 1.
int harmonizeTypeFromString(const QString &text)
{
    return text.contains(QLatin1String("staffel"), Qt::CaseInsensitive) ? 1 : 0;
}

// This label is also what the record file stores as "typ". The text for type 1 must keep
// containing "staffel" and the other must not, or harmonizeTypeFromString would read the wrong
// type back.
QString harmonizeTypeLabel(int type)
{
    return type == 1 ? QStringLiteral("Staffel-Harmonisierung") : QStringLiteral("Sofort-Harmonisierung");
}

QDateTime dateTimeFromIsoString(const QString &text)
{
    return text.isEmpty() ? QDateTime() : QDateTime::fromString(text, Qt::ISODate);
}

// An invalid time becomes an empty text, which dateTimeFromIsoString turns back into an invalid
// time. The format carries whole seconds, so milliseconds are lost on the way.
QString dateTimeToIsoString(const QDateTime &dateTime)
{
    return dateTime.isValid() ? dateTime.toString(Qt::ISODate) : QString();
}
