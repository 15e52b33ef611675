#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class SameKeyFiles;

// Where downloaded cloud files go in the data folder and how they are written there: an
// existing file (or one whose name differs only in letter case or composition) is first copied under an archive name (a database with its journal settled
// into it, none left beside it), the new content is written whole beside the target and then
// replaces it in one rename (a broken write never replaces a good file), and only a complete
// file gets the cloud copy's modification time.
namespace DownloadStore {

// A name from the server that may become a local file name (ServerFileName).
bool isAcceptableName(const QString &name);

// The folders of the data folder, relative with a trailing slash, that a downloaded file of
// this name is saved into, in order: ".pro" → "Databases/"; "QiVO_Analyse" → "Tests/" and
// "Clients/Anonym_Scan/"; another ".json" → "Destination_Target_Files/" and
// "Clients/Anonym_Scan/". Every matching rule adds its folders; none matches: no folder.
QStringList targetFolders(const QString &fileName);
// Why a file whose name no rule places (targetFolders is empty) is not saved, in German.
QString unplacedText();

// The name (without folder) under which the existing file at `filePath` is archived: a name
// without "archive" becomes the name with its dots turned into "_" followed by
// ".archive_local_1"; an archive name gets its base and the next number. A number already
// taken in the file's folder is passed over.
QString archiveName(const QString &filePath);

// The database download's archive name for an existing file of that base name in `folder`:
// the base's trailing digits (among its last four characters) plus one, else 1, as
// "<stem>_<n>.db_archive"; a number already taken is passed over.
QString databaseArchiveName(const QString &folder, const QString &baseName);

// Saves `data` as `folder`/`fileName` for the file download (folder created when missing);
// true when the file was written whole. The cloud time `lastModified` is set afterwards.
// A remedy database replaces the existing file only when it is whole (DownloadedDatabase);
// otherwise it is kept aside and `problem` receives the German reason.
bool saveIntoFolder(const QString &folder, const QString &fileName, const QByteArray &data,
                    const QString &lastModified, QString *problem = nullptr);

// The same for the database download (its own archive names and log lines). When the
// existing database cannot be archived, nothing is overwritten.
bool saveDatabase(const QString &folder, const QString &fileName, const QByteArray &data,
                  const QString &lastModified, QString *problem = nullptr);

// The same for a body received into the file `received` (DownloadReceiver): the file is moved
// (`move`) or copied into the folder, checked there for its kind (DownloadedFile; not when the
// caller has `checked` it already), and only then replaces the existing file. With `sameKey`, a
// file of the folder whose name differs only in letter case or composition is replaced as one of
// the same name would be: archived, and the new file stands under the downloaded name.
// `received` itself is left to the caller when copied. A database another connection holds
// (DatabaseJournal::isHeld) is not replaced; the reason says it is in use. Copies of earlier
// downloads of the file that came broken and were kept beside it go once it has arrived whole.
bool saveReceivedIntoFolder(const QString &folder, const QString &fileName, const QString &received, bool move,
                            const QString &lastModified, QString *problem = nullptr, SameKeyFiles *sameKey = nullptr,
                            bool checked = false);
// Checks the received file for the kind its name gives (DownloadedFile) before anything is
// replaced. Empty when it is whole; else it is kept under a name of its own in `folder` (its
// first target folder) and the German reason, naming that file, is returned.
QString checkReceived(const QString &folder, const QString &fileName, const QString &received);
bool saveReceivedDatabase(const QString &folder, const QString &fileName, const QString &received,
                          const QString &lastModified, QString *problem = nullptr);

// Where a download's body is received before it is saved: a hidden file of its own in the
// data folder.
QString receivingPath();

} // namespace DownloadStore
