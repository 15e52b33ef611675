/*
 * Turns the server's file list and a scan of the data folder into table rows that say what to
 * download, upload or remove and what already matches. The list body goes through readCloudList
 * and is divided by path prefix; the local side comes from scanLocalFiles. Both sides meet through
 * matchKey, so the comparisons depend on that one rule for which names are the same file. Own
 * files are sorted into candidate lists first and become rows later, while factory and community
 * databases go straight to rows through one shared routine. Apart from the read observer, nothing
 * is kept between calls.
 */
#include "network/core/SyncComparison.h"

#include "app/core/FileWriting.h"
#include "app/core/FolderWalk.h"
#include "network/core/ServerFileName.h"

#include <QCoreApplication>
#include <QDir>
#include <QDebug>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QVariantMap>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// A plain global without a lock: readCloudList reads it on whichever thread it runs, so it must
// not be replaced while a list is being read. An empty function switches the observer off.
std::function<void()> g_readObserver;

QString syncCentreText(const char *text)
{
    // A text is looked up by its exact source string in the "SyncCenter" context; one without an
    // entry there comes back unchanged.
    return QCoreApplication::translate("SyncCenter", text);
}

// Times ordered with an invalid time before every valid one and equal to another invalid one.
bool syncTimeIsLater(const QDateTime &a, const QDateTime &b)
{
    // Testing `a` first makes two invalid times give false in both directions. The comparison is
    // therefore strict, and the loops that replace an entry only on true keep the earlier of two
    // equals.
    if (!a.isValid())
        return false;
    if (!b.isValid())
        return true;
    return a > b;
}

// One entry per key, a later entry replacing an earlier one; ordered by key.
QMap<QString, SyncFile> latestSyncFilePerKey(const QList<SyncFile> &files)
{
    QMap<QString, SyncFile> map;
    for (const SyncFile &file : files) {
        const QString key = SyncComparison::matchKey(file.fileName);
        const auto it = map.constFind(key);
        // A missing key is inserted at once; a known one is replaced only by a strictly later
        // time. With times 10:00, 12:00 and 12:00 under one key, the second file replaces the
        // first and the third changes nothing.
        if (it == map.constEnd() || syncTimeIsLater(file.lastModifiedTime(), it->lastModifiedTime()))
            map.insert(key, file);
    }
    return map;
}

// The first file of each key, so that a comparison looks each key up once instead of walking
// the list for every file.
class FirstSyncFiles
{
public:
    explicit FirstSyncFiles(const QList<SyncFile> &files)
    {
        // Only pointers into `files` are stored, so that list has to outlive this object and stay
        // unchanged while it is in use.
        m_first.reserve(files.size());
        for (const SyncFile &file : files) {
            const QString key = SyncComparison::matchKey(file.fileName);
            // Without this check insert() would overwrite, and the last file of a key would win
            // instead of the first.
            if (!m_first.contains(key))
                m_first.insert(key, &file);
        }
    }
    const SyncFile *find(const QString &key) const { return m_first.value(key, nullptr); }

private:
    QHash<QString, const SyncFile *> m_first;
};

// The pass decides the action where the kind of file leaves it open: an analysis is "upload" in
// one pass and "download" in another, and Remove overrides the action of every kind.
enum class OwnFilePass { Download, Upload, Remove };

// The translated texts of one comparison, made once: the rows share them instead of each
// holding copies of its own.
struct SyncTexts
{
    // The initialisers run whenever a SyncTexts is made, so each comparison takes the language in
    // force at that moment. Copying these strings into rows only shares their data.
    QString cloud = SyncComparison::cloudText();
    QString local = SyncComparison::localText();
    QString cloudAndLocal = SyncComparison::cloudAndLocalText();
    QString cloudOnly = SyncComparison::cloudOnlyText();
    QString localOnly = SyncComparison::localOnlyText();
    QString newerInCloud = SyncComparison::newerInCloudText();
    QString newerOnDevice = SyncComparison::newerOnDeviceText();
    QString synchron = SyncComparison::synchronText();
    QString archive = syncCentreText("archive");
    QString analysis = syncCentreText("Analysis");
    QString database = syncCentreText("Database");
    QString broadcast = syncCentreText("Broadcast");
    QString normalColour = SyncComparison::normalColour();
    QString syncedColour = SyncComparison::syncedColour();
};

// Sets action and type label by the kind of file (first matching rule); a name that fits no
// rule keeps both.
void classifyOwnFile(SyncFile &file, OwnFilePass pass, const SyncTexts &texts)
{
    const QString &name = file.fileName;
    const bool analysis = name.contains(QLatin1String("QiVO_Analyse"));
    const bool factory = file.type == SyncComparison::factoryType();
    QString action;
    QString label;
    // The order of the tests matters because a name can fit several. "x.pro.archive" also contains
    // ".pro" but has to end up as an archive, and an analysis name ending in ".pro" is labelled as
    // an analysis, not as a database.
    if (name.contains(QLatin1String(".archive"))) {
        action = QStringLiteral("archive");
        label = texts.archive;
    } else if (analysis) {
        action = pass == OwnFilePass::Upload ? QStringLiteral("upload") : QStringLiteral("download");
        label = texts.analysis;
    } else if (name.contains(QLatin1String(".pro")) && !factory) {
        action = pass == OwnFilePass::Upload ? QStringLiteral("upload") : QStringLiteral("download");
        label = texts.database;
    } else if (name.contains(QLatin1String(".pro"))) {
        action = QStringLiteral("factoryDatabase");
        label = texts.database;
    } else if (name.contains(QLatin1String(".json"))) {
        action = pass == OwnFilePass::Upload ? QStringLiteral("upload") : QStringLiteral("download");
        label = texts.broadcast;
    } else {
        // A name of no known kind still needs an action in the removal pass, as any file can be
        // removed; in the other passes it leaves with what it came with.
        if (pass == OwnFilePass::Remove)
            file.action = QStringLiteral("remove");
        return;
    }
    // The label is set in the removal pass too, so a removal row still shows the kind of file
    // although its action is just "remove".
    file.typeLabel = label;
    file.action = pass == OwnFilePass::Remove ? QStringLiteral("remove") : action;
}

// The cloud entries of a database table, one per key (the latest; of equal times the first),
// ordered by key: places in `files`, without copies of the files.
std::vector<qsizetype> latestPlacePerKey(const QList<SyncFile> &files)
{
    struct Keyed
    {
        QString key;
        qsizetype place;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(files.size()));
    for (qsizetype i = 0; i < files.size(); ++i)
        keyed.push_back({SyncComparison::matchKey(files.at(i).fileName), i});
    // The sort has to be stable: places of one key stay ascending, which is what lets the first of
    // equal times win below. Keys b, a, a at places 0, 1, 2 become a(1), a(2), b(0), and with
    // equal times the result is {1, 0}.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) { return a.key < b.key; });
    std::vector<qsizetype> places;
    for (size_t i = 0; i < keyed.size();) {
        qsizetype chosen = keyed[i].place;
        size_t next = i + 1;
        // Walks the run of equal keys that starts at i; `next` ends on the first place of the
        // following key, from which the outer loop goes on.
        for (; next < keyed.size() && keyed[next].key == keyed[i].key; ++next) {
            if (syncTimeIsLater(files.at(keyed[next].place).lastModifiedTime(), files.at(chosen).lastModifiedTime()))
                chosen = keyed[next].place;
        }
        places.push_back(chosen);
        i = next;
    }
    return places;
}

// The rows of a database table, handed to `take` one by one: the files to download (in the
// cloud only, or newer there) by key, then those on this device by key.
void forEachSyncDatabaseRow(const QList<SyncFile> &cloudEntries, const QList<SyncFile> &local, const QString &action,
                            bool wholeSeconds, const std::function<void(SyncComparison::Row &&)> &take)
{
    // Works in two passes over the same places. The first hands out what is to be downloaded and
    // marks the rest in `onDevice`; the second hands out the marked ones. `take` must leave both
    // input lists alone, since places and pointers into them are used until the end.
    const SyncTexts texts;
    const std::vector<qsizetype> cloud = latestPlacePerKey(cloudEntries);
    const FirstSyncFiles firstLocal(local);
    std::vector<bool> onDevice(cloud.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < cloud.size(); ++i) {
            if (pass == 1 && !onDevice[i])
                continue;
            // A copy, because the row takes the file over by move while the caller's list stays as
            // it was.
            SyncFile file = cloudEntries.at(cloud[i]);
            const SyncFile *mine = pass == 0 ? firstLocal.find(SyncComparison::matchKey(file.fileName)) : nullptr;
            file.action = action;
            file.typeLabel = texts.database;
            // This branch has to come before the test of `mine`, which is not looked up in the
            // second pass and is null there; otherwise a file on this device would be reported as
            // being in the cloud only.
            if (pass == 1) {
                file.location = texts.cloudAndLocal;
                file.comparison = texts.synchron;
                take(SyncComparison::Row{std::move(file), texts.syncedColour, true});
                continue;
            }
            if (!mine) {
                file.location = texts.cloud;
                file.comparison = texts.cloudOnly;
                take(SyncComparison::Row{std::move(file), texts.normalColour, false});
                continue;
            }
            const QDateTime localTime = mine->lastModifiedTime();
            const QDateTime cloudTime = file.lastModifiedTime();
            // In whole seconds, a cloud copy 700 ms later counts as no difference, and an invalid
            // time on either side gives 0, so the file is not offered. The exact comparison would
            // offer it in the first case, and also when only the local time is invalid.
            const bool cloudNewer =
                wholeSeconds ? localTime.secsTo(cloudTime) >= 1 : syncTimeIsLater(cloudTime, localTime);
            // Equal times and a newer local file both land here: these tables offer downloads
            // only, so a local copy that is not older needs nothing.
            if (!cloudNewer) {
                onDevice[i] = true;
                continue;
            }
            file.location = texts.cloudAndLocal;
            file.comparison = texts.newerInCloud;
            take(SyncComparison::Row{std::move(file), texts.normalColour, false});
        }
    }
}

// Collects the rows in the order they are handed out, for callers that want the whole list at
// once.
QList<SyncComparison::Row> syncDatabaseRows(const QList<SyncFile> &cloudEntries, const QList<SyncFile> &local,
                                            const QString &action, bool wholeSeconds)
{
    QList<SyncComparison::Row> rows;
    forEachSyncDatabaseRow(cloudEntries, local, action, wholeSeconds,
                           [&rows](SyncComparison::Row &&row) { rows << std::move(row); });
    return rows;
}

} // namespace

// The prefixes are looked for anywhere in a path, not only at its start, so a path with something
// in front of the folder still matches.
QString SyncComparison::ownFilesPrefix() { return QStringLiteral("Qivo_KVY_Server/SyncFiles/"); }
QString SyncComparison::factoryDatabasesPrefix() { return QStringLiteral("Qivo_KVY_Server/FactoryDatabases/Qivo"); }
QString SyncComparison::communityPrefix() { return QStringLiteral("Qivo_KVY_Server/CommunityDatabases"); }
// The same text as factoryDatabasesPrefix() but used differently: this one is compared for
// equality with an entry's type, the other is searched for in its path. A change to one does not
// carry over to the other.
QString SyncComparison::factoryType() { return QStringLiteral("Qivo_KVY_Server/FactoryDatabases/Qivo"); }
QString SyncComparison::normalColour() { return QStringLiteral("#0d0a0b"); }
QString SyncComparison::syncedColour() { return QStringLiteral("#4A9E4A"); }

QString SyncComparison::cloudText() { return syncCentreText("Cloud"); }
QString SyncComparison::localText() { return syncCentreText("Local"); }
QString SyncComparison::cloudAndLocalText() { return syncCentreText("Cloud / Local"); }
QString SyncComparison::cloudOnlyText() { return syncCentreText("Cloud only"); }
QString SyncComparison::localOnlyText() { return syncCentreText("Local only"); }
QString SyncComparison::newerInCloudText() { return syncCentreText("Newer version in cloud"); }
QString SyncComparison::newerOnDeviceText() { return syncCentreText("Newer version on this device"); }
QString SyncComparison::synchronText() { return syncCentreText("Synchron"); }

QString SyncComparison::notUploadableText(const QString &refusal)
{
    // The translation is looked up with its %1 still in place and filled in afterwards; the other
    // way round no entry would be found. The reason is inserted last, so a percent sign within it
    // is not expanded again.
    return syncCentreText("Nicht hochladbar: %1").arg(refusal);
}

QString SyncComparison::matchKey(const QString &fileName)
{
    // " CAFÉ.pro" and "café.pro" give the same key, also when one of them spells é as e plus a
    // combining accent. Keys are for matching only; rows, messages and uploads use the file's name
    // itself.
    return fileName.trimmed().toLower().normalized(QString::NormalizationForm_C);
}

namespace {

bool isJsonSpace(char c)
{
    // Just the four characters JSON allows between tokens; isspace() would also let through
    // vertical tab and form feed.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The byte ranges (start, length) of the elements of a body that is a JSON array of objects,
// found by a pass over its bytes; false when the body is not plainly such an array. Each element
// can then be read on its own: a long list never becomes one document in memory, which would
// take many times the room of its text.
bool arrayObjectRanges(const QByteArray &body, std::vector<std::pair<qsizetype, qsizetype>> *ranges)
{
    // `ranges` must be empty on entry, since its being empty is how the loop recognises the first
    // element. After a false return it may hold ranges already found, which are not to be used.
    const char *data = body.constData();
    const qsizetype size = body.size();
    qsizetype i = 0;
    const auto skipSpace = [&] {
        while (i < size && isJsonSpace(data[i]))
            ++i;
    };
    skipSpace();
    if (i >= size || data[i] != '[')
        return false;
    ++i;
    // Remembers whether a comma came just before, so that "[{},]" and "[{} {}]" are both turned
    // down while "[]" passes with no ranges.
    bool afterComma = false;
    for (;;) {
        skipSpace();
        if (i >= size)
            return false;
        if (data[i] == ']') {
            if (afterComma)
                return false;
            ++i;
            break;
        }
        if (data[i] != '{' || (!ranges->empty() && !afterComma))
            return false;
        const qsizetype start = i;
        // Both kinds of bracket share one count without being checked against each other, so "{]"
        // passes as an element here. Parsing the element is what turns it down.
        int depth = 0;
        bool inString = false;
        for (; i < size; ++i) {
            const char c = data[i];
            if (inString) {
                // Steps over the escaped character, so that \" does not end the string and
                // brackets after it are not counted by mistake. A backslash as the last byte moves
                // i past the end, which stops the loop with inString still set.
                if (c == '\\')
                    ++i;
                else if (c == '"')
                    inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if ((c == '}' || c == ']') && --depth == 0) {
                // break skips the loop's own increment, so the closing bracket is passed here. In
                // [{"a":1}] the element starts at 1 and its bracket is at 7; i becomes 8 and the
                // length 7.
                ++i;
                break;
            }
        }
        // The body ended within an element, as a reply cut short does.
        if (depth != 0 || inString)
            return false;
        ranges->emplace_back(start, i - start);
        skipSpace();
        afterComma = i < size && data[i] == ',';
        if (afterComma)
            ++i;
    }
    skipSpace();
    // Anything but white space after the closing bracket makes this false, and the body is then
    // judged as one document.
    return i == size;
}

} // namespace

SyncComparison::CloudList SyncComparison::readCloudList(const QByteArray &body)
{
    if (g_readObserver)
        g_readObserver();
    CloudList list;
    const QString prefixes[] = {ownFilesPrefix(), factoryDatabasesPrefix(), communityPrefix()};
    // Adds one object's file to `list`, or its name to the refused ones. It is shared by both ways
    // of reading, so an entry is judged the same whichever way its body was read.
    const auto take = [&list, &prefixes](const QJsonObject &object) {
        SyncFile file;
        // Going through QVariant also turns a number into text, where QJsonValue::toString() would
        // give an empty string. A missing field becomes an empty string.
        file.fileName = object.value(QLatin1String("fileName")).toVariant().toString();
        file.lastModified = object.value(QLatin1String("lastModified")).toVariant().toString();
        file.type = object.value(QLatin1String("type")).toVariant().toString();
        file.path = object.value(QLatin1String("path")).toVariant().toString();
        const bool database = file.path.contains(QLatin1String(".pro")) || file.path.contains(QLatin1String("_pro"));
        const bool listed = std::any_of(std::begin(prefixes), std::end(prefixes),
                                        [&file](const QString &prefix) { return file.path.contains(prefix); });
        // Comes before the check of the name, so entries that belong to no table are dropped
        // silently and do not fill the log or `refused`.
        if (!database || !listed)
            return;
        const QString refusal = ServerFileName::refusal(file.fileName);
        if (!refusal.isEmpty()) {
            qWarning() << "Refused file name from the server:" << ServerFileName::shown(file.fileName) << refusal;
            list.refused << ServerFileName::shown(file.fileName);
            return;
        }
        // baseName() stops at the first dot: "a.b.pro" gives "a".
        file.baseName = QFileInfo(file.fileName).baseName();
        list.entries << file;
    };
    // A plain array of objects is read an element at a time; anything else (and an element that
    // does not read) as one document, which also tells what is wrong with it.
    std::vector<std::pair<qsizetype, qsizetype>> ranges;
    if (arrayObjectRanges(body, &ranges)) {
        list.entries.reserve(qsizetype(ranges.size()));
        bool whole = true;
        for (const auto &[start, length] : ranges) {
            QJsonParseError error;
            const QJsonDocument element =
                QJsonDocument::fromJson(QByteArray::fromRawData(body.constData() + start, length), &error);
            if (error.error != QJsonParseError::NoError || !element.isObject()) {
                whole = false;
                break;
            }
            take(element.object());
        }
        if (whole) {
            list.readable = true;
            return list;
        }
        // Drops the entries and refused names gathered before the element that failed; otherwise
        // reading the whole document would add them a second time. The lambda refers to `list`
        // itself, so it goes on filling the cleared one.
        list = CloudList();
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // Returning with `readable` still false is how a caller can tell a broken reply from a list
    // without entries.
    if (error.error != QJsonParseError::NoError) {
        qDebug() << "fromJson failed: " << FileWriting::jsonErrorText(error, body);
        qDebug() << body;
        return list;
    }
    list.readable = true;
    // A document that is an object gives an empty array here: readable, but without entries. An
    // array element that is not an object becomes an empty object, whose empty path fails the
    // prefix test.
    const QJsonArray array = document.array();
    list.entries.reserve(array.size());
    for (const QJsonValue &value : array)
        take(value.toObject());
    return list;
}

QList<SyncFile> SyncComparison::entriesUnder(const CloudList &list, const QString &prefix, bool syncEnabled)
{
    QList<SyncFile> files;
    // With sync off the result is empty whatever the list holds, so a caller cannot take it as a
    // sign that the server has no files.
    if (!syncEnabled)
        return files;
    for (const SyncFile &file : list.entries) {
        if (file.path.contains(prefix))
            files << file;
    }
    return files;
}

void SyncComparison::setReadObserver(std::function<void()> observer)
{
    g_readObserver = std::move(observer);
}

QList<SyncFile> SyncComparison::parseCloudFileList(const QString &prefix, const QByteArray &body, bool syncEnabled)
{
    // The body is read before syncEnabled is looked at, so the observer runs and refused names are
    // logged even when the result is empty.
    return entriesUnder(readCloudList(body), prefix, syncEnabled);
}

QList<SyncFile> SyncComparison::scanLocalFiles(const QString &dataFolder, bool syncEnabled)
{
    QList<SyncFile> files;
    if (!syncEnabled)
        return files;
    // The order of the folders carries meaning: where only the first file of a key counts, one in
    // Databases goes before one of the same name in Tests.
    for (const char *folder : {"/Databases", "/Tests", "/Destination_Target_Files"}) {
        const QStringList paths = FolderWalk::files(dataFolder + QLatin1String(folder), {QStringLiteral("*.pro")});
        QList<SyncFile> found;
        found.reserve(paths.size());
        for (const QString &path : paths) {
            const QFileInfo info(path);
            SyncFile file;
            // Not every file system records a creation time; birthTime() is then invalid and the
            // text empty.
            file.created = info.birthTime().toString(Qt::TextDate);
            file.lastModified = SyncFile::formatTime(info.lastModified());
            file.path = info.absoluteFilePath();
            file.fileName = info.fileName();
            file.baseName = info.baseName();
            const bool database = file.path.contains(QLatin1String(".pro")) || file.path.contains(QLatin1String("_pro"));
            if (database)
                found << file;
        }
        // Files of one key meet in a fixed order, whatever the directory listing gives: a
        // name in composed form (NFC) before a decomposed one, then by name and by path.
        std::stable_sort(found.begin(), found.end(), [](const SyncFile &a, const SyncFile &b) {
            // A name is composed when normalising it to form C changes nothing. Two spellings of
            // one é therefore sort composed first, although a plain comparison of their characters
            // would put the decomposed one, which begins with e, ahead.
            const bool aComposed = a.fileName.normalized(QString::NormalizationForm_C) == a.fileName;
            const bool bComposed = b.fileName.normalized(QString::NormalizationForm_C) == b.fileName;
            if (aComposed != bComposed)
                return aComposed;
            if (a.fileName != b.fileName)
                return a.fileName < b.fileName;
            return a.path < b.path;
        });
        // Appended after sorting, folder by folder; sorting the joined list instead would lose the
        // precedence of the folders.
        files += found;
    }
    return files;
}

QString SyncComparison::sameNameText(const QString &other)
{
    // Gives only the reason; the callers here wrap it in notUploadableText or notDownloadableText
    // to make the full state.
    return syncCentreText("gleicher Name wie „%1“ (für die Cloud dieselbe Datei)").arg(other);
}

QString SyncComparison::notDownloadableText(const QString &refusal)
{
    return syncCentreText("Nicht herunterladbar: %1").arg(refusal);
}

namespace {

// The local file as the row of another one of its key names it: its folder and its name.
QString localFileShown(const SyncFile &file)
{
    // The folder is needed because two files of one key may have the very same name:
    // "Databases/x.pro" and "Tests/x.pro" can be told apart, "x.pro" twice cannot.
    const QFileInfo info(file.path);
    return ServerFileName::shown(info.dir().dirName() + QLatin1Char('/') + file.fileName);
}

} // namespace

SyncComparison::OwnFiles SyncComparison::compareOwnFiles(QList<SyncFile> cloudFiles, const QList<SyncFile> &localFiles)
{
    // Runs in three steps that build on each other: group both sides by key, choose one file per
    // key and side, then sort the files into the result lists. `cloud` refers to the list inside
    // the result, so states written through it are returned as well.
    const SyncTexts texts;
    OwnFiles result;
    result.cloudFiles = std::move(cloudFiles);
    QList<SyncFile> &cloud = result.cloudFiles;

    // Every file by its key, in list order.
    QStringList cloudKeys;
    QStringList localKeys;
    cloudKeys.reserve(cloud.size());
    localKeys.reserve(localFiles.size());
    // Positions rather than copies, appended in ascending order, so first() on a group is the
    // earliest in list order. A group comes into being by an append and is therefore not empty.
    QHash<QString, QList<qsizetype>> cloudOfKey;
    QHash<QString, QList<qsizetype>> localOfKey;
    cloudOfKey.reserve(cloud.size());
    localOfKey.reserve(localFiles.size());
    for (qsizetype i = 0; i < cloud.size(); ++i) {
        cloudKeys << matchKey(cloud.at(i).fileName);
        cloudOfKey[cloudKeys.last()].append(i);
    }
    for (qsizetype j = 0; j < localFiles.size(); ++j) {
        localKeys << matchKey(localFiles.at(j).fileName);
        localOfKey[localKeys.last()].append(j);
    }

    // One file of each key on each side is synced; the others of its key are shown with the
    // reason. On this device: the file whose name the cloud has exactly, else the first in the
    // scan's order. In the cloud: the file of the chosen local file's exact name, else the
    // latest. So a file keeps its identity from one refresh to the next in both directions.
    QHash<QString, qsizetype> localChosen;
    QHash<QString, qsizetype> cloudChosen;
    localChosen.reserve(localOfKey.size());
    cloudChosen.reserve(cloudOfKey.size());
    for (auto it = localOfKey.constBegin(); it != localOfKey.constEnd(); ++it) {
        const QList<qsizetype> &locals = it.value();
        const QList<qsizetype> clouds = cloudOfKey.value(it.key());
        qsizetype chosen = locals.first();
        for (qsizetype j : locals) {
            // Compares the names themselves, not the keys: letter case and composition count here,
            // as telling apart files of one key is the point.
            const bool inCloud = std::any_of(clouds.begin(), clouds.end(), [&](qsizetype i) {
                return cloud.at(i).fileName == localFiles.at(j).fileName;
            });
            if (inCloud) {
                chosen = j;
                break;
            }
        }
        localChosen.insert(it.key(), chosen);
    }
    // Has to follow the loop above, since the choice in the cloud depends on the chosen local
    // file. With "A.pro" on this device, and "A.pro" and a later "a.pro" in the cloud, "A.pro" is
    // chosen on both sides although the other is later.
    for (auto it = cloudOfKey.constBegin(); it != cloudOfKey.constEnd(); ++it) {
        const QList<qsizetype> &clouds = it.value();
        // -1 stands for no local file of this key; 0 would not do, being a valid position.
        const qsizetype mine = localChosen.value(it.key(), -1);
        qsizetype chosen = clouds.first();
        for (qsizetype i : clouds) {
            if (syncTimeIsLater(cloud.at(i).lastModifiedTime(), cloud.at(chosen).lastModifiedTime()))
                chosen = i;
        }
        // Runs after the search for the latest and overrides it, so an exact match of the name
        // outweighs the time.
        for (qsizetype i : clouds) {
            if (mine >= 0 && cloud.at(i).fileName == localFiles.at(mine).fileName) {
                chosen = i;
                break;
            }
        }
        cloudChosen.insert(it.key(), chosen);
    }

    for (qsizetype i = 0; i < cloud.size(); ++i) {
        // A reference, and the states are set before the file is appended: the entry in cloudFiles
        // and the copy in a candidate list then say the same.
        SyncFile &file = cloud[i];
        const QString &key = cloudKeys.at(i);
        const qsizetype chosenCloud = cloudChosen.value(key);
        if (i != chosenCloud) {
            file.location = texts.cloud;
            file.comparison = notDownloadableText(sameNameText(ServerFileName::shown(cloud.at(chosenCloud).fileName)));
            result.notDownloadable << file;
            continue;
        }
        const qsizetype mine = localChosen.value(key, -1);
        if (mine < 0) {
            file.location = texts.cloud;
            file.comparison = texts.cloudOnly;
            result.downloadCandidates << file;
            continue;
        }
        const SyncFile &local = localFiles.at(mine);
        // Positive when the cloud is later: local 12:00:00 and cloud 12:00:05 give 5, a download;
        // the other way round gives -5, an upload. Differences below a second, and an invalid time
        // on either side, give 0 and count as in sync.
        const qint64 d = local.lastModifiedTime().secsTo(file.lastModifiedTime());
        if (d > 0) {
            file.location = texts.cloudAndLocal;
            file.comparison = texts.newerInCloud;
            result.downloadCandidates << file;
        } else if (d < 0) {
            // The file goes up under the name the cloud knows it by, so that it replaces the
            // cloud's copy instead of standing beside it.
            SyncFile newer = local;
            // Only the names change; path and time remain those of the local file, so the entry
            // still points to the file on this device.
            newer.fileName = file.fileName;
            newer.baseName = QFileInfo(newer.fileName).baseName();
            newer.location = texts.cloudAndLocal;
            // The name checked is the one the file would go up under, not its local spelling. The
            // outcome picks both the state text and the list, so the two cannot disagree.
            const QString refusal = ServerFileName::refusal(newer.fileName);
            newer.comparison = refusal.isEmpty() ? texts.newerOnDevice : notUploadableText(refusal);
            (refusal.isEmpty() ? result.uploadCandidates : result.notUploadable) << newer;
        } else {
            file.location = texts.cloudAndLocal;
            file.comparison = texts.synchron;
            result.syncedFiles << file;
        }
    }
    // Adds what the loop over the cloud could not see: surplus local files of a key, and files the
    // cloud lacks.
    for (qsizetype j = 0; j < localFiles.size(); ++j) {
        const QString &key = localKeys.at(j);
        const qsizetype chosen = localChosen.value(key);
        if (j != chosen) {
            SyncFile other = localFiles.at(j);
            other.location = texts.local;
            other.comparison = notUploadableText(sameNameText(localFileShown(localFiles.at(chosen))));
            result.notUploadable << other;
            continue;
        }
        // The chosen file of a key the cloud has was already placed by the comparison of times
        // above; going on would list it twice.
        if (cloudOfKey.contains(key))
            continue;
        SyncFile only = localFiles.at(j);
        only.location = texts.local;
        const QString refusal = ServerFileName::refusal(only.fileName);
        only.comparison = refusal.isEmpty() ? texts.localOnly : notUploadableText(refusal);
        (refusal.isEmpty() ? result.uploadCandidates : result.notUploadable) << only;
    }
    return result;
}

void SyncComparison::forEachOwnFileRow(const QList<SyncFile> &downloadCandidates,
                                       const QList<SyncFile> &uploadCandidates, const QList<SyncFile> &cloudFiles,
                                       const QList<SyncFile> &localFiles, const QList<SyncFile> &syncedFiles,
                                       const std::function<void(Row &&)> &take)
{
    const SyncTexts texts;
    const auto pass = [&take, &texts](const QList<SyncFile> &files, OwnFilePass kind, const QString &location, bool synced) {
        // Taken by value, so that action, label and location can be set for this row without
        // touching the caller's lists.
        for (SyncFile file : files) {
            classifyOwnFile(file, kind, texts);
            // An empty location means that the one set by compareOwnFiles stays.
            if (!location.isEmpty())
                file.location = location;
            take(Row{std::move(file), synced ? texts.syncedColour : texts.normalColour, synced});
        }
    };
    pass(downloadCandidates, OwnFilePass::Download, QString(), false);
    pass(uploadCandidates, OwnFilePass::Upload, QString(), false);
    // Here the location is overwritten: a removal row stands for one copy, so a file found on both
    // sides gets a "Cloud" row and a "Local" row in place of "Cloud / Local".
    pass(cloudFiles, OwnFilePass::Remove, texts.cloud, false);
    pass(localFiles, OwnFilePass::Remove, texts.local, false);
    pass(syncedFiles, OwnFilePass::Download, QString(), true);
}

QList<SyncComparison::Row> SyncComparison::ownFileRows(const QList<SyncFile> &downloadCandidates,
                                                       const QList<SyncFile> &uploadCandidates,
                                                       const QList<SyncFile> &cloudFiles,
                                                       const QList<SyncFile> &localFiles,
                                                       const QList<SyncFile> &syncedFiles)
{
    // Room for all five passes is held at once, and a file may appear in several of them;
    // forEachOwnFileRow avoids that list.
    QList<Row> rows;
    forEachOwnFileRow(downloadCandidates, uploadCandidates, cloudFiles, localFiles, syncedFiles,
                      [&rows](Row &&row) { rows << std::move(row); });
    return rows;
}

namespace {

// Rows in the own-files table that cannot be ticked; their state says why.
QList<SyncComparison::Row> untickableRows(const QList<SyncFile> &files, OwnFilePass pass)
{
    const SyncTexts texts;
    QList<SyncComparison::Row> rows;
    rows.reserve(files.size());
    for (SyncFile file : files) {
        classifyOwnFile(file, pass, texts);
        SyncComparison::Row row{file, texts.normalColour, false};
        // Has to be set by hand, as a Row starts out tickable. The action filled in by
        // classifyOwnFile therefore describes the kind of row and does not offer it.
        row.tickable = false;
        rows << row;
    }
    return rows;
}

} // namespace

QList<SyncComparison::Row> SyncComparison::notUploadableRows(const QList<SyncFile> &notUploadable)
{
    return untickableRows(notUploadable, OwnFilePass::Upload);
}

QList<SyncComparison::Row> SyncComparison::notDownloadableRows(const QList<SyncFile> &notDownloadable)
{
    return untickableRows(notDownloadable, OwnFilePass::Download);
}

QList<SyncComparison::Row> SyncComparison::factoryDatabaseRows(const QList<SyncFile> &cloudEntries,
                                                               const QList<SyncFile> &localFiles)
{
    // The local list goes in as scanned, so of several files of one key the first counts, and
    // times are compared in whole seconds.
    return syncDatabaseRows(cloudEntries, localFiles, QStringLiteral("factoryDatabase"), true);
}

QList<SyncComparison::Row> SyncComparison::communityDatabaseRows(const QList<SyncFile> &cloudEntries,
                                                                 const QList<SyncFile> &localFiles)
{
    // Unlike the factory table, this one compares with the latest local file of a key. If
    // Databases holds an old x.pro and Tests a newer one, the newer decides here and the one in
    // Databases there. The temporary list lives until the call returns, as the pointers kept
    // during the comparison need it to.
    return syncDatabaseRows(cloudEntries, latestSyncFilePerKey(localFiles).values(), QStringLiteral("communityDatabase"),
                            false);
}

void SyncComparison::forEachFactoryDatabaseRow(const QList<SyncFile> &cloudEntries, const QList<SyncFile> &localFiles,
                                               const std::function<void(Row &&)> &take)
{
    forEachSyncDatabaseRow(cloudEntries, localFiles, QStringLiteral("factoryDatabase"), true, take);
}

void SyncComparison::forEachCommunityDatabaseRow(const QList<SyncFile> &cloudEntries, const QList<SyncFile> &localFiles,
                                                 const std::function<void(Row &&)> &take)
{
    // The reduced list is a temporary that lasts for the whole call, so it is still there whenever
    // `take` runs.
    forEachSyncDatabaseRow(cloudEntries, latestSyncFilePerKey(localFiles).values(), QStringLiteral("communityDatabase"),
                           false, take);
}

SyncComparison::CloudEntries SyncComparison::splitByPrefix(CloudList &&list, bool syncEnabled)
{
    // The caller's entries are gone afterwards even with sync off, because the list is emptied on
    // either path; `refused` and `readable` stay as they were.
    CloudEntries entries;
    if (syncEnabled) {
        const QString prefixes[] = {ownFilesPrefix(), factoryDatabasesPrefix(), communityPrefix()};
        // In the same order as the prefixes, since one index is used for both.
        QList<SyncFile> *lists[] = {&entries.own, &entries.factory, &entries.community};
        // Each list is made as large as it gets at once (a long list grown step by step would
        // take up to twice its room).
        qsizetype counts[3] = {0, 0, 0};
        for (const SyncFile &file : std::as_const(list.entries)) {
            for (int i = 0; i < 3; ++i)
                counts[i] += file.path.contains(prefixes[i]) ? 1 : 0;
        }
        for (int i = 0; i < 3; ++i)
            lists[i]->reserve(counts[i]);
        for (SyncFile &file : list.entries) {
            // An entry under more than one prefix goes to each; the last one takes it over.
            int last = -1;
            for (int i = 0; i < 3; ++i) {
                if (!file.path.contains(prefixes[i]))
                    continue;
                // The entry is copied to the previous match only once a further one is found, and
                // moved after the loop. If prefixes 0 and 2 match, own gets the copy and community
                // the original. Moving it sooner could empty the path that the remaining tests
                // still read.
                if (last >= 0)
                    *lists[last] << file;
                last = i;
            }
            if (last >= 0)
                *lists[last] << std::move(file);
        }
    }
    // Its room as well: the entries are in the lists now.
    list.entries = QList<SyncFile>();
    return entries;
}

SyncComparison::Comparison SyncComparison::compare(const CloudList &list, const QList<SyncFile> &localFiles,
                                                   bool syncEnabled)
{
    Comparison comparison;
    // Leaves `list` intact by copying its entries, unlike splitByPrefix. syncEnabled empties only
    // the cloud side: local files passed in with sync off would all come out as having no cloud
    // copy, so the scan should be made with the same flag.
    comparison.own = compareOwnFiles(entriesUnder(list, ownFilesPrefix(), syncEnabled), localFiles);
    comparison.factoryRows = factoryDatabaseRows(entriesUnder(list, factoryDatabasesPrefix(), syncEnabled), localFiles);
    comparison.communityRows = communityDatabaseRows(entriesUnder(list, communityPrefix(), syncEnabled), localFiles);
    return comparison;
}
