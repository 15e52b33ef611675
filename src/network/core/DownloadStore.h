#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Where downloaded cloud files go in the data folder and how they are written there: an
// existing file is first moved aside under an archive name, the new content is written whole
// through a save file (a broken write never replaces a good file: the archived version is put
// back), and only a complete file gets the cloud copy's modification time.
namespace DownloadStore {

// A name from the server that may become a local file name: a plain name (no "/", "\" or NUL,
// not "." or ".."), no control characters, not absolute.
bool isAcceptableName(const QString &name);

// The folders of the data folder, relative with a trailing slash, that a downloaded file of
// this name is saved into, in order: ".pro" → "Databases/"; "QiVO_Analyse" → "Tests/" and
// "Clients/Anonym_Scan/"; another ".json" → "Destination_Target_Files/" and
// "Clients/Anonym_Scan/". Every matching rule adds its folders; none matches: no folder.
QStringList targetFolders(const QString &fileName);

// The name (without folder) under which the existing file at `filePath` is moved aside: a name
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
bool saveIntoFolder(const QString &folder, const QString &fileName, const QByteArray &data,
                    const QString &lastModified);

// The same for the database download (its own archive names and log lines).
bool saveDatabase(const QString &folder, const QString &fileName, const QByteArray &data,
                  const QString &lastModified);

} // namespace DownloadStore
