#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// The filing area's files: per-client drafts in "Ablagen/Automatische Speicherungen" (an older
// layout in "Ablagen/Drafts" is read and deleted only), archives and visible autosaves in
// "Ablagen", recovery copies in "Ablagen/Recovery". Every document is written through a
// temporary file that replaces the old one only when complete, so a failed write keeps the
// previous file.
namespace AblageFiles {

QString draftFilePath(const QString &draftKey);
QString olderDraftFilePath(const QString &draftKey);

// Writes the indented document atomically. On failure `error` names the file and the reason;
// a file that cannot be opened gives Open, any later step Write. Remove: a draft that was to go
// stays.
enum class WriteStep { Done, Folder, Open, Write, Commit, Remove };
WriteStep writeDocument(const QString &path, const QJsonObject &document, QString *error = nullptr);

// A draft: the folder is created when missing.
WriteStep writeDraft(const QString &draftKey, const QJsonObject &document, QString *error = nullptr);
// Removes the draft and the older draft of the key; missing files are fine. Empty when both
// are gone, else the file that stays and why.
QString removeDraftFiles(const QString &draftKey);

// Reading a client's draft: the draft file, or the older one when only that exists.
struct DraftRead
{
    enum Outcome {
        Missing,     // neither file exists
        Unreadable,  // the file cannot be opened or read; it is left in place
        Broken,      // the file is not a JSON object; it was renamed aside (`asidePath`)
        Parsed,      // `document` holds the file's object
    };
    Outcome outcome = Missing;
    QString path;       // the file that was read
    QString asidePath;  // where a broken file now is; empty when it could not be moved
    QJsonObject document;
};
DraftRead readDraft(const QString &draftKey);
// Renames a draft that could not be read to a free name beside it ("<name>.unlesbar-<time>"),
// so that a new draft can take its place; returns the new path, empty when it failed.
QString moveDraftAside(const QString &path);

// "yyyy_MM_dd___HH-mm-ss___Ablage_QiVO_<name>.json"; the name is simplified, each of
// / \ : * ? " < > | becomes "_", and an empty name becomes "Aktuelle Ablage".
QString autosaveFileName(const QString &ablageName, const QDateTime &time);
// "yyyy_MM_dd___hh-mm-ss___Ablage_QiVO_<name>": the base name offered for an archive.
QString suggestedArchiveBaseName(const QString &ablageName, const QDateTime &time);

// An archive base name becomes one file name inside its folder: it may not hold "/", "\", ":"
// or NUL, and may not be "." or "..". The name is the trimmed text.
bool isAcceptableArchiveName(const QString &baseName);
// <folder>/<base name>.json, or empty when the name is not acceptable.
QString archivePath(const QString &folder, const QString &baseName);

// Keeps the `keep` newest plain files of the folder (by modification time) and deletes the
// rest; the deleted and the undeletable files are returned.
struct TrimResult
{
    bool folderExists = false;
    int fileCount = 0;
    QStringList deleted;
    QStringList failed;
};
TrimResult trimFolder(const QString &folder, int keep);

} // namespace AblageFiles
