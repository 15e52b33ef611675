#include "network/core/SyncComparison.h"

#include "app/core/FileWriting.h"
#include "app/core/FolderWalk.h"
#include "network/core/ServerFileName.h"

#include <QCoreApplication>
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

namespace {

std::function<void()> g_readObserver;

QString syncCentreText(const char *text)
{
    return QCoreApplication::translate("SyncCenter", text);
}

// Times ordered with an invalid time before every valid one and equal to another invalid one.
bool syncTimeIsLater(const QDateTime &a, const QDateTime &b)
{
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
        m_first.reserve(files.size());
        for (const SyncFile &file : files) {
            const QString key = SyncComparison::matchKey(file.fileName);
            if (!m_first.contains(key))
                m_first.insert(key, &file);
        }
    }
    const SyncFile *find(const QString &key) const { return m_first.value(key, nullptr); }

private:
    QHash<QString, const SyncFile *> m_first;
};

enum class OwnFilePass { Download, Upload, Remove };

// Sets action and type label by the kind of file (first matching rule); a name that fits no
// rule keeps both.
void classifyOwnFile(SyncFile &file, OwnFilePass pass)
{
    const QString &name = file.fileName;
    const bool analysis = name.contains(QLatin1String("QiVO_Analyse"));
    const bool factory = file.type == SyncComparison::factoryType();
    QString action;
    QString label;
    if (name.contains(QLatin1String(".archive"))) {
        action = QStringLiteral("archive");
        label = syncCentreText("archive");
    } else if (analysis) {
        action = pass == OwnFilePass::Upload ? QStringLiteral("upload") : QStringLiteral("download");
        label = syncCentreText("Analysis");
    } else if (name.contains(QLatin1String(".pro")) && !factory) {
        action = pass == OwnFilePass::Upload ? QStringLiteral("upload") : QStringLiteral("download");
        label = syncCentreText("Database");
    } else if (name.contains(QLatin1String(".pro"))) {
        action = QStringLiteral("factoryDatabase");
        label = syncCentreText("Database");
    } else if (name.contains(QLatin1String(".json"))) {
        action = pass == OwnFilePass::Upload ? QStringLiteral("upload") : QStringLiteral("download");
        label = syncCentreText("Broadcast");
    } else {
        if (pass == OwnFilePass::Remove)
            file.action = QStringLiteral("remove");
        return;
    }
    file.typeLabel = label;
    file.action = pass == OwnFilePass::Remove ? QStringLiteral("remove") : action;
}

QList<SyncComparison::Row> syncDatabaseRows(const QMap<QString, SyncFile> &cloud, const QList<SyncFile> &local,
                                        const QString &action, bool wholeSeconds)
{
    QList<SyncComparison::Row> pending;
    QList<SyncComparison::Row> synced;
    const FirstSyncFiles firstLocal(local);
    for (auto it = cloud.constBegin(); it != cloud.constEnd(); ++it) {
        SyncFile file = it.value();
        file.action = action;
        file.typeLabel = syncCentreText("Database");
        const SyncFile *mine = firstLocal.find(it.key());
        if (!mine) {
            file.location = SyncComparison::cloudText();
            file.comparison = SyncComparison::cloudOnlyText();
            pending << SyncComparison::Row{file, SyncComparison::normalColour(), false};
            continue;
        }
        const QDateTime localTime = mine->lastModifiedTime();
        const QDateTime cloudTime = file.lastModifiedTime();
        const bool cloudNewer = wholeSeconds ? localTime.secsTo(cloudTime) >= 1 : syncTimeIsLater(cloudTime, localTime);
        file.location = SyncComparison::cloudAndLocalText();
        if (cloudNewer) {
            file.comparison = SyncComparison::newerInCloudText();
            pending << SyncComparison::Row{file, SyncComparison::normalColour(), false};
        } else {
            file.comparison = SyncComparison::synchronText();
            synced << SyncComparison::Row{file, SyncComparison::syncedColour(), true};
        }
    }
    return pending + synced;
}

} // namespace

QString SyncComparison::ownFilesPrefix() { return QStringLiteral("Qivo_KVY_Server/SyncFiles/"); }
QString SyncComparison::factoryDatabasesPrefix() { return QStringLiteral("Qivo_KVY_Server/FactoryDatabases/Qivo"); }
QString SyncComparison::communityPrefix() { return QStringLiteral("Qivo_KVY_Server/CommunityDatabases"); }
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
    return syncCentreText("Nicht hochladbar: %1").arg(refusal);
}

QString SyncComparison::matchKey(const QString &fileName)
{
    return fileName.trimmed().toLower().normalized(QString::NormalizationForm_C);
}

SyncComparison::CloudList SyncComparison::readCloudList(const QByteArray &body)
{
    if (g_readObserver)
        g_readObserver();
    CloudList list;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        qDebug() << "fromJson failed: " << FileWriting::jsonErrorText(error, body);
        qDebug() << body;
        return list;
    }
    list.readable = true;
    const QString prefixes[] = {ownFilesPrefix(), factoryDatabasesPrefix(), communityPrefix()};
    const QJsonArray array = document.array();
    for (const QJsonValue &value : array) {
        const QVariantMap map = value.toObject().toVariantMap();
        SyncFile file;
        file.fileName = map.value(QStringLiteral("fileName")).toString();
        file.lastModified = map.value(QStringLiteral("lastModified")).toString();
        file.type = map.value(QStringLiteral("type")).toString();
        file.path = map.value(QStringLiteral("path")).toString();
        const bool database = file.path.contains(QLatin1String(".pro")) || file.path.contains(QLatin1String("_pro"));
        const bool listed = std::any_of(std::begin(prefixes), std::end(prefixes),
                                        [&file](const QString &prefix) { return file.path.contains(prefix); });
        if (!database || !listed)
            continue;
        const QString refusal = ServerFileName::refusal(file.fileName);
        if (!refusal.isEmpty()) {
            qWarning() << "Refused file name from the server:" << ServerFileName::shown(file.fileName) << refusal;
            list.refused << ServerFileName::shown(file.fileName);
            continue;
        }
        file.baseName = QFileInfo(file.fileName).baseName();
        list.entries << file;
    }
    return list;
}

QList<SyncFile> SyncComparison::entriesUnder(const CloudList &list, const QString &prefix, bool syncEnabled)
{
    QList<SyncFile> files;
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
    return entriesUnder(readCloudList(body), prefix, syncEnabled);
}

QList<SyncFile> SyncComparison::scanLocalFiles(const QString &dataFolder, bool syncEnabled)
{
    QList<SyncFile> files;
    QSet<QString> seen;
    for (const char *folder : {"/Databases", "/Tests", "/Destination_Target_Files"}) {
        const QStringList paths = FolderWalk::files(dataFolder + QLatin1String(folder), {QStringLiteral("*.pro")});
        for (const QString &path : paths) {
            const QFileInfo info(path);
            const QString key = matchKey(info.fileName());
            if (seen.contains(key))
                continue;
            seen.insert(key);
            SyncFile file;
            file.created = info.birthTime().toString(Qt::TextDate);
            file.lastModified = SyncFile::formatTime(info.lastModified());
            file.path = info.absoluteFilePath();
            file.fileName = info.fileName();
            file.baseName = info.baseName();
            const bool database = file.path.contains(QLatin1String(".pro")) || file.path.contains(QLatin1String("_pro"));
            if (syncEnabled && database)
                files << file;
        }
    }
    return files;
}

SyncComparison::OwnFiles SyncComparison::compareOwnFiles(const QList<SyncFile> &cloudFiles,
                                                         const QList<SyncFile> &localFiles)
{
    OwnFiles result;
    result.cloudFiles = cloudFiles;
    QSet<QString> cloudKeys;
    const FirstSyncFiles firstLocal(localFiles);
    for (SyncFile &cloud : result.cloudFiles) {
        const QString key = matchKey(cloud.fileName);
        cloudKeys.insert(key);
        const SyncFile *local = firstLocal.find(key);
        if (!local) {
            cloud.location = cloudText();
            cloud.comparison = cloudOnlyText();
            result.downloadCandidates << cloud;
            continue;
        }
        const qint64 d = local->lastModifiedTime().secsTo(cloud.lastModifiedTime());
        if (d > 0) {
            cloud.location = cloudAndLocalText();
            cloud.comparison = newerInCloudText();
            result.downloadCandidates << cloud;
        } else if (d < 0) {
            SyncFile newer = *local;
            newer.location = cloudAndLocalText();
            const QString refusal = ServerFileName::refusal(newer.fileName);
            newer.comparison = refusal.isEmpty() ? newerOnDeviceText() : notUploadableText(refusal);
            (refusal.isEmpty() ? result.uploadCandidates : result.notUploadable) << newer;
        } else {
            cloud.location = cloudAndLocalText();
            cloud.comparison = synchronText();
            result.syncedFiles << cloud;
        }
    }
    for (const SyncFile &local : localFiles) {
        if (cloudKeys.contains(matchKey(local.fileName)))
            continue;
        SyncFile only = local;
        only.location = localText();
        const QString refusal = ServerFileName::refusal(only.fileName);
        only.comparison = refusal.isEmpty() ? localOnlyText() : notUploadableText(refusal);
        (refusal.isEmpty() ? result.uploadCandidates : result.notUploadable) << only;
    }
    return result;
}

QList<SyncComparison::Row> SyncComparison::ownFileRows(const QList<SyncFile> &downloadCandidates,
                                                       const QList<SyncFile> &uploadCandidates,
                                                       const QList<SyncFile> &cloudFiles,
                                                       const QList<SyncFile> &localFiles,
                                                       const QList<SyncFile> &syncedFiles)
{
    QList<Row> rows;
    const auto pass = [&rows](const QList<SyncFile> &files, OwnFilePass kind, const QString &location, bool synced) {
        for (SyncFile file : files) {
            classifyOwnFile(file, kind);
            if (!location.isEmpty())
                file.location = location;
            rows << Row{file, synced ? syncedColour() : normalColour(), synced};
        }
    };
    pass(downloadCandidates, OwnFilePass::Download, QString(), false);
    pass(uploadCandidates, OwnFilePass::Upload, QString(), false);
    pass(cloudFiles, OwnFilePass::Remove, cloudText(), false);
    pass(localFiles, OwnFilePass::Remove, localText(), false);
    pass(syncedFiles, OwnFilePass::Download, QString(), true);
    return rows;
}

QList<SyncComparison::Row> SyncComparison::notUploadableRows(const QList<SyncFile> &notUploadable)
{
    QList<Row> rows;
    rows.reserve(notUploadable.size());
    for (SyncFile file : notUploadable) {
        classifyOwnFile(file, OwnFilePass::Upload);
        Row row{file, normalColour(), false};
        row.tickable = false;
        rows << row;
    }
    return rows;
}

QList<SyncComparison::Row> SyncComparison::factoryDatabaseRows(const QList<SyncFile> &cloudEntries,
                                                               const QList<SyncFile> &localFiles)
{
    return syncDatabaseRows(latestSyncFilePerKey(cloudEntries), localFiles, QStringLiteral("factoryDatabase"), true);
}

QList<SyncComparison::Row> SyncComparison::communityDatabaseRows(const QList<SyncFile> &cloudEntries,
                                                                 const QList<SyncFile> &localFiles)
{
    return syncDatabaseRows(latestSyncFilePerKey(cloudEntries), latestSyncFilePerKey(localFiles).values(),
                        QStringLiteral("communityDatabase"), false);
}

SyncComparison::Comparison SyncComparison::compare(const CloudList &list, const QList<SyncFile> &localFiles,
                                                   bool syncEnabled)
{
    Comparison comparison;
    comparison.own = compareOwnFiles(entriesUnder(list, ownFilesPrefix(), syncEnabled), localFiles);
    comparison.factoryRows = factoryDatabaseRows(entriesUnder(list, factoryDatabasesPrefix(), syncEnabled), localFiles);
    comparison.communityRows = communityDatabaseRows(entriesUnder(list, communityPrefix(), syncEnabled), localFiles);
    return comparison;
}
