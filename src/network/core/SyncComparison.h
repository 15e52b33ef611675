#pragma once

#include "network/core/SyncFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The cloud list against this device: reading the server's list, scanning the data folder,
// comparing the two and deciding which table row each file gets, with its state, colour and
// whether it is already on this device. Texts are translated in the sync centre's context.
namespace SyncComparison {

// Folder prefixes of the server's paths.
QString ownFilesPrefix();         // "Qivo_KVY_Server/SyncFiles/"
QString factoryDatabasesPrefix(); // "Qivo_KVY_Server/FactoryDatabases/Qivo"
QString communityPrefix();        // "Qivo_KVY_Server/CommunityDatabases"
// The server category of a factory database.
QString factoryType();            // "Qivo_KVY_Server/FactoryDatabases/Qivo"

// Row colours: near-black for files to act on, green for files already on this device.
QString normalColour();  // "#0d0a0b"
QString syncedColour();  // "#4A9E4A"

// The texts of the sync states, locations and kinds (translated, context "SyncCenter").
QString cloudText();
QString localText();
QString cloudAndLocalText();
QString cloudOnlyText();
QString localOnlyText();
QString newerInCloudText();
QString newerOnDeviceText();
QString synchronText();

// Two files are the same file when their keys are equal: the name trimmed, in lower case,
// in Unicode normalization form C.
QString matchKey(const QString &fileName);

// A list reply read once: the entries whose path names a database (".pro" or "_pro") under one
// of the three folder prefixes, in reply order. An entry whose name the server may not give
// (ServerFileName) is left out and its name, as it may be quoted, kept in `refused`; each
// refusal is logged. A large list takes a while: read it off the window's thread.
struct CloudList
{
    QList<SyncFile> entries;
    QStringList refused;
    bool readable = false;  // the body is a JSON document
};
CloudList readCloudList(const QByteArray &body);
// The entries of the list under the folder prefix; none while database sync is off.
QList<SyncFile> entriesUnder(const CloudList &list, const QString &prefix, bool syncEnabled);
// Called at the start of every readCloudList, on the thread that runs it; for tests that watch
// where the list is read. Set it while no list is read.
void setReadObserver(std::function<void()> observer);

// The entries of a list reply whose path holds the folder prefix and names a database, in
// reply order (readCloudList, then entriesUnder). Empty while database sync is off or the body
// is no JSON array.
QList<SyncFile> parseCloudFileList(const QString &prefix, const QByteArray &body, bool syncEnabled);

// The "*.pro" files below Databases, Tests and Destination_Target_Files of the data folder,
// every one of them, folder by folder; within a folder those of one key in a fixed order (the
// composed spelling first, then by name). Empty while database sync is off.
QList<SyncFile> scanLocalFiles(const QString &dataFolder, bool syncEnabled);

struct OwnFiles
{
    QList<SyncFile> cloudFiles;  // the cloud list with location and state written in
    QList<SyncFile> downloadCandidates;
    QList<SyncFile> uploadCandidates;
    QList<SyncFile> syncedFiles;
    // Files of this device that would be uploaded but whose names the server's list refuses
    // (ServerFileName): they would never come back, so they are no upload candidates; and
    // files of a key another local file stands for (for the cloud they are one file). Their
    // state says why (notUploadableText).
    QList<SyncFile> notUploadable;
    // Cloud files of a key another cloud file stands for: on this device they would be one
    // file. Their state says why (notDownloadableText).
    QList<SyncFile> notDownloadable;
};
// The state of a local file that cannot go up: "Nicht hochladbar: " and the reason; of a cloud
// file that is not downloaded: "Nicht herunterladbar: " and the reason.
QString notUploadableText(const QString &refusal);
QString notDownloadableText(const QString &refusal);
// The reason for a file whose name differs from `other`'s only in letter case or composition.
QString sameNameText(const QString &other);
// The account's own files against the local scan. Files match by key; where several files of
// one side share a key, one of them is compared and synced (on this device the one whose exact
// name the cloud has, else the first of the scan; in the cloud the one of that exact name, else
// the latest), every other one keeps a row that says why it is not. A newer local file goes up
// under the cloud's spelling of its name, so it replaces the cloud's copy.
OwnFiles compareOwnFiles(QList<SyncFile> cloudFiles, const QList<SyncFile> &localFiles);

struct Row
{
    SyncFile file;
    QString colour;
    bool onDevice = false;
    // A row that can be ticked for an action; a file on this device cannot, nor can one that
    // may not be uploaded (its state says why).
    bool tickable = true;
};
// The rows of the own files, in five passes: to download, to upload, every cloud file and
// every local file (for the removal table), the files in sync.
QList<Row> ownFileRows(const QList<SyncFile> &downloadCandidates, const QList<SyncFile> &uploadCandidates,
                       const QList<SyncFile> &cloudFiles, const QList<SyncFile> &localFiles,
                       const QList<SyncFile> &syncedFiles);
// The same rows handed one by one to `take`, in the same order, without a list of them all.
void forEachOwnFileRow(const QList<SyncFile> &downloadCandidates, const QList<SyncFile> &uploadCandidates,
                       const QList<SyncFile> &cloudFiles, const QList<SyncFile> &localFiles,
                       const QList<SyncFile> &syncedFiles, const std::function<void(Row &&)> &take);
// The rows of the local files that cannot be uploaded, and of the cloud files that are not
// downloaded: in the own-files table, not tickable, their state saying why.
QList<Row> notUploadableRows(const QList<SyncFile> &notUploadable);
QList<Row> notDownloadableRows(const QList<SyncFile> &notDownloadable);
// The rows of the factory databases (cloud entries of that prefix) against the local scan.
QList<Row> factoryDatabaseRows(const QList<SyncFile> &cloudEntries, const QList<SyncFile> &localFiles);
// The rows of the community databases.
QList<Row> communityDatabaseRows(const QList<SyncFile> &cloudEntries, const QList<SyncFile> &localFiles);
// The same rows handed one by one to `take`, in the same order, without a list of them all.
void forEachFactoryDatabaseRow(const QList<SyncFile> &cloudEntries, const QList<SyncFile> &localFiles,
                               const std::function<void(Row &&)> &take);
void forEachCommunityDatabaseRow(const QList<SyncFile> &cloudEntries, const QList<SyncFile> &localFiles,
                                 const std::function<void(Row &&)> &take);

// What one refresh compares: the own files against this device (their rows follow from
// ownFileRows) and the rows of the factory and community tables.
struct Comparison
{
    OwnFiles own;
    QList<Row> factoryRows;
    QList<Row> communityRows;
};
Comparison compare(const CloudList &list, const QList<SyncFile> &localFiles, bool syncEnabled);

// The entries of a list reply by their folder prefix (entriesUnder), the list's entries moved,
// not copied; all empty while database sync is off.
struct CloudEntries
{
    QList<SyncFile> own;
    QList<SyncFile> factory;
    QList<SyncFile> community;
};
CloudEntries splitByPrefix(CloudList &&list, bool syncEnabled);

} // namespace SyncComparison
