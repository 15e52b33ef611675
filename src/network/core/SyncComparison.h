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
// the first file of each key winning. Empty while database sync is off.
QList<SyncFile> scanLocalFiles(const QString &dataFolder, bool syncEnabled);

struct OwnFiles
{
    QList<SyncFile> cloudFiles;  // the cloud list with location and state written in
    QList<SyncFile> downloadCandidates;
    QList<SyncFile> uploadCandidates;
    QList<SyncFile> syncedFiles;
    // Files of this device that would be uploaded but whose names the server's list refuses
    // (ServerFileName): they would never come back, so they are no upload candidates; their
    // state says why (notUploadableText).
    QList<SyncFile> notUploadable;
};
// The state of a local file that cannot go up: "Nicht hochladbar: " and the reason.
QString notUploadableText(const QString &refusal);
// The account's own files against the local scan.
OwnFiles compareOwnFiles(const QList<SyncFile> &cloudFiles, const QList<SyncFile> &localFiles);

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
// The rows of the local files that cannot be uploaded: in the own-files table, not tickable,
// their state saying why.
QList<Row> notUploadableRows(const QList<SyncFile> &notUploadable);
// The rows of the factory databases (cloud entries of that prefix) against the local scan.
QList<Row> factoryDatabaseRows(const QList<SyncFile> &cloudEntries, const QList<SyncFile> &localFiles);
// The rows of the community databases.
QList<Row> communityDatabaseRows(const QList<SyncFile> &cloudEntries, const QList<SyncFile> &localFiles);

// What one refresh compares: the own files against this device (their rows follow from
// ownFileRows) and the rows of the factory and community tables.
struct Comparison
{
    OwnFiles own;
    QList<Row> factoryRows;
    QList<Row> communityRows;
};
Comparison compare(const CloudList &list, const QList<SyncFile> &localFiles, bool syncEnabled);

} // namespace SyncComparison
