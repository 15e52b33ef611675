/*
 * Stores healing courses as JSON files, one per project id, and computes how far a course has come
 * and which values a new analysis is recorded with. Reading and writing both go through
 * temporalSessionFilePath, which decides whether a name and folder may form a file at all. For a
 * new analysis, normalizeRawValue brings raw numbers to a common scale, healingRatio gives the
 * elapsed share, and computeAdjustedValues combines both with the course's baseline and last
 * entry. The functions keep no state of their own; the caller holds the course.
 */
#include "imageanalysis/core/HealingCourse.h"

#include "app/core/DataFilePath.h"
#include "app/core/FileWriting.h"
#include "clients/core/ClientFolders.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The text carries no time zone and is parsed as local time. Saved baselines depend on this
// format: one that no longer parses makes the elapsed days and the ratio 0.
const QString kTemporalTimestampFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// An element that is no number becomes 0 instead of being dropped, so the later values keep their
// index and thus their region. Anything but an array gives an empty list.
QList<double> temporalDoubles(const QJsonValue &value)
{
    QList<double> list;
    for (const QJsonValue &element : value.toArray())
        list.append(element.toDouble(0));
    return list;
}

QJsonArray temporalDoublesToJson(const QList<double> &list)
{
    QJsonArray array;
    for (double value : list)
        array.append(value);
    return array;
}

// For example 3.9 gives 3, 4294967297 gives 1 and -1 gives 4294967295.
quint32 temporalRawValue(const QJsonValue &value)
{
    // Truncated toward zero to a 64-bit integer whose low 32 bits are kept.
    const double number = std::trunc(value.toDouble(0));
    if (!std::isfinite(number))
        return 0;
    // Converting a double outside the range of qint64 is undefined in C++, so the number is
    // clamped first. The upper bound lies below 2^63 because the largest qint64 itself has no
    // exact double.
    constexpr double lowest = double(std::numeric_limits<qint64>::min());
    constexpr double highest = 9223372036854774784.0;  // the largest double below 2^63
    return quint32(qint64(std::clamp(number, lowest, highest)));
}

// Seconds from the baseline to `now`, or false when the course is not active or its baseline
// does not parse.
bool temporalSecondsSinceBaseline(const TemporalSession &course, const QDateTime &now, double *seconds)
{
    // On false, *seconds is left as it was. On true it may be negative, when the baseline lies
    // after `now`; the callers limit the result.
    if (!course.isActive())
        return false;
    const QDateTime baseline = QDateTime::fromString(course.baselineTimestamp, kTemporalTimestampFormat);
    if (!baseline.isValid())
        return false;
    *seconds = double(baseline.secsTo(now));
    return true;
}

} // namespace

bool isTemporalProjectId(const QString &projectId)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    return pattern.match(projectId).hasMatch();
}

QString clientTemporalFolder(const QString &lastName, const QString &firstName)
{
    const QString client = ClientFolders::clientFolderPath(lastName, firstName);
    if (client.isEmpty())
        return QString();
    const QString folder = client + QStringLiteral("/Bildanalyse_Verlaeufe");
    // Asking for the path is enough to create the folder, even if the caller only wants to read.
    QDir().mkpath(folder);
    return folder;
}

QString temporalSessionFilePath(const QString &folder, const QString &name)
{
    // Without a folder (a client whose folder was refused) there is no course file: never one
    // at the root of the file system or in the working directory.
    if (!isTemporalProjectId(name) || folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return QString();
    return folder + QLatin1Char('/') + name + QStringLiteral("_verlauf.json");
}

TemporalEntry temporalEntryFromJson(const QJsonObject &object)
{
    TemporalEntry entry;
    entry.timestamp = object.value(QLatin1String("timestamp")).toString();
    for (const QJsonValue &value : object.value(QLatin1String("rawValues")).toArray())
        entry.rawValues.append(temporalRawValue(value));
    entry.adjustedValues = temporalDoubles(object.value(QLatin1String("adjustedValues")));
    entry.elapsedDays = object.value(QLatin1String("elapsedDays")).toDouble(0);
    entry.ratioAtTime = object.value(QLatin1String("ratioAtTime")).toDouble(0);
    return entry;
}

QJsonObject temporalEntryToJson(const TemporalEntry &entry)
{
    QJsonArray raw;
    // Widened to qint64 because a raw value above 2147483647, such as 4000000000, does not fit
    // JSON's int constructor.
    for (quint32 value : entry.rawValues)
        raw.append(qint64(value));
    return QJsonObject{{QStringLiteral("timestamp"), entry.timestamp},
                       {QStringLiteral("rawValues"), raw},
                       {QStringLiteral("adjustedValues"), temporalDoublesToJson(entry.adjustedValues)},
                       {QStringLiteral("elapsedDays"), entry.elapsedDays},
                       {QStringLiteral("ratioAtTime"), entry.ratioAtTime}};
}

TemporalSession readTemporalSessionFile(const QString &folder, const QString &name)
{
    // Each early return below hands back this default course, so the caller cannot tell a missing
    // file from a damaged one.
    TemporalSession course;
    const QString path = temporalSessionFilePath(folder, name);
    if (path.isEmpty())
        return course;
    DataFilePath::ReadFailure failure;
    const QByteArray bytes = DataFilePath::readWhole(path, DataFilePath::kRecordSizeLimit, &failure);
    if (failure != DataFilePath::ReadFailure::None)
        return course;
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (document.isNull())
        return course;
    const QJsonObject root = document.object();
    // The default passed as fallback stays when the key is missing. The same holds for the
    // duration below, which healingRatio divides by.
    course.version = root.value(QLatin1String("version")).toInt(course.version);
    // Taken from the content, not from the file name; writeTemporalSessionFile later names its
    // file after this id.
    course.projectId = root.value(QLatin1String("projectId")).toString();
    course.projectName = root.value(QLatin1String("projectName")).toString();
    course.healingCategory = root.value(QLatin1String("healingCategory")).toString();
    course.healingDurationDays = root.value(QLatin1String("healingDurationDays")).toDouble(course.healingDurationDays);
    course.baselineTimestamp = root.value(QLatin1String("baselineTimestamp")).toString();
    course.baselineValues = temporalDoubles(root.value(QLatin1String("baselineValues")));
    for (const QJsonValue &value : root.value(QLatin1String("entries")).toArray())
        course.entries.append(temporalEntryFromJson(value.toObject()));
    course.isCompleted = root.value(QLatin1String("isCompleted")).toBool(false);
    course.completedAt = root.value(QLatin1String("completedAt")).toString();
    return course;
}

bool writeTemporalSessionFile(const QString &folder, const TemporalSession &course)
{
    const QString path = temporalSessionFilePath(folder, course.projectId);
    if (path.isEmpty())
        return false;
    QJsonArray entries;
    for (const TemporalEntry &entry : course.entries)
        entries.append(temporalEntryToJson(entry));
    QJsonObject root{{QStringLiteral("version"), course.version},
                     {QStringLiteral("projectId"), course.projectId},
                     {QStringLiteral("projectName"), course.projectName},
                     {QStringLiteral("healingCategory"), course.healingCategory},
                     {QStringLiteral("healingDurationDays"), course.healingDurationDays},
                     {QStringLiteral("baselineTimestamp"), course.baselineTimestamp},
                     {QStringLiteral("baselineValues"), temporalDoublesToJson(course.baselineValues)},
                     {QStringLiteral("entries"), entries},
                     {QStringLiteral("isCompleted"), course.isCompleted}};
    // Left out while empty; reading a file without the key gives the empty text again.
    if (!course.completedAt.isEmpty())
        root.insert(QStringLiteral("completedAt"), course.completedAt);
    // The reason for a failure goes to the log only; the caller just gets false.
    const QString failure = FileWriting::write(path, QJsonDocument(root).toJson(QJsonDocument::Indented));
    if (!failure.isEmpty())
        qWarning().noquote() << failure;
    return failure.isEmpty();
}

bool removeTemporalSessionFile(const QString &folder, const QString &name)
{
    const QString path = temporalSessionFilePath(folder, name);
    // Also false when there was no such file.
    return !path.isEmpty() && QFile::remove(path);
}

double daysSinceBaseline(const TemporalSession &course, const QDateTime &now)
{
    double seconds = 0;
    if (!temporalSecondsSinceBaseline(course, now, &seconds))
        return 0;
    return std::max(0.0, seconds / 86400.0);
}

double healingRatio(const TemporalSession &course, const QDateTime &now)
{
    double seconds = 0;
    if (!temporalSecondsSinceBaseline(course, now, &seconds))
        return 0;
    // After 7 of 21 days the ratio is 0.333. After 30 days it would be 1.43 and is limited to 1; a
    // baseline in the future would make it negative and gives 0.
    double ratio = (seconds / 86400.0) / course.healingDurationDays;
    if (ratio > 1)
        ratio = 1;
    if (ratio < 0)
        ratio = 0;
    return ratio;
}

double normalizeRawValue(quint32 raw)
{
    // The remainder is at most 1000, so the result ends just below 100: 1000 gives 99.9, while
    // 1001 starts again at 0. A larger raw value therefore does not mean a larger result: 1500
    // leaves 499 and gives 49.85.
    return std::clamp(double(raw % 1001u) * 100.0 / 1001.0, 0.0, 100.0);
}

QList<double> computeAdjustedValues(const TemporalSession &course, const QList<double> &current, double ratio)
{
    const qsizetype n = current.size();
    // The last entry counts as the previous measurement only if it has as many values as the new
    // one; otherwise the baseline takes its place, as it does for the first follow-up.
    const QList<double> &previous =
        (!course.entries.isEmpty() && course.entries.constLast().adjustedValues.size() == n)
            ? course.entries.constLast().adjustedValues
            : course.baselineValues;
    QList<double> adjusted;
    adjusted.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        // A region without a baseline value starts from 100, the top of the scale.
        const double baseline = i < course.baselineValues.size() ? course.baselineValues.at(i) : 100.0;
        // With a baseline of 80 and a ratio of 0.25 the cap is 60; a previous value of 55 and a
        // current one of 70 then give 55. As the previous value takes part in the minimum, a
        // region does not rise from one entry to the next while the number of regions stays the
        // same. At ratio 1 the cap is 0, and so is the result.
        const double cap = (1.0 - ratio) * baseline;
        const double before = i < previous.size() ? previous.at(i) : baseline;
        adjusted.append(std::max(0.0, std::min({current.at(i), before, cap})));
    }
    return adjusted;
}
