/*
 * Turns draft keys and archive names into file paths, and writes, reads, sets aside and deletes
 * the JSON files behind them. A draft has a current and an older place: writing goes to the
 * current one alone, reading falls back to the older one, and deleting covers both. Since a path
 * can come back empty, writeDocument, readDraft and removeDraftFiles test for that before touching
 * the disk. No state is kept between calls.
 */
#include "mainwindow/core/AblageFiles.h"

#include "app/core/AppPaths.h"
#include "app/core/Clock.h"
#include "app/core/DataFilePath.h"
#include "app/core/FileWriting.h"
#include "app/core/SafeFileNames.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

namespace AblageFiles {

namespace {

// Shared by both draft folders, so one key gives the same file name in the current and the older
// place.
QString keyFileName(const QString &draftKey)
{
    return draftKey + QStringLiteral(".json");
}

// A free name beside the broken file, so that nothing is overwritten.
QString asideName(const QString &path)
{
    const QString base = path + QStringLiteral(".unlesbar-") + Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString candidate = base;
    // The plain time stamp is tried first; a second file in the same second gets "-2", the next
    // one "-3".
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = base + QLatin1Char('-') + QString::number(n);
    return candidate;
}

} // namespace

QString draftFilePath(const QString &draftKey)
{
    return SafeFileNames::childPath(AppPaths::folder(AppPaths::Folder::AblagenAutosave), keyFileName(draftKey));
}

QString olderDraftFilePath(const QString &draftKey)
{
    return SafeFileNames::childPath(AppPaths::folder(AppPaths::Folder::AblagenDrafts), keyFileName(draftKey));
}

WriteStep writeDocument(const QString &path, const QJsonObject &document, QString *error)
{
    // Used for failures found before any file is touched; it puts the path in front of the reason
    // and passes the step through, so a check can report and return in one statement.
    const auto fail = [error, &path](WriteStep step, const QString &reason) {
        if (error)
            *error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
        return step;
    };
    if (path.isEmpty())
        return fail(WriteStep::Open, QStringLiteral("no file name"));
    // The whole document is turned into bytes first, so one that is too large is refused while the
    // old file is still untouched. A size equal to the limit is refused too.
    const QByteArray bytes = QJsonDocument(document).toJson(QJsonDocument::Indented);
    // Never larger than the filing reader takes back.
    if (bytes.size() >= DataFilePath::kRecordSizeLimit)
        return fail(WriteStep::Open, FileWriting::tooLargeToReadText(bytes.size(), DataFilePath::kRecordSizeLimit));
    // Set once the callback runs, and so separates the two results below: a failure without a
    // callback is reported as Open, one during or after it as Write.
    bool opened = false;
    const QString failure = FileWriting::write(
        path,
        [&](QIODevice &file) {
            opened = true;
            return file.write(bytes) == bytes.size() ? QString() : file.errorString();
        },
        QIODevice::Text);
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return opened ? WriteStep::Write : WriteStep::Open;
    }
    return WriteStep::Done;
}

WriteStep writeDraft(const QString &draftKey, const QJsonObject &document, QString *error)
{
    // The folder has to exist before writeDocument opens a file in it. On failure the error text
    // holds only the folder path, without a reason.
    if (AppPaths::ensureFolder(AppPaths::Folder::AblagenAutosave).isEmpty()) {
        if (error)
            *error = QDir::toNativeSeparators(AppPaths::folder(AppPaths::Folder::AblagenAutosave));
        return WriteStep::Folder;
    }
    return writeDocument(draftFilePath(draftKey), document, error);
}

QString removeDraftFiles(const QString &draftKey)
{
    QString failure;
    // Both places are tried even when the first deletion fails. The first failure is returned; a
    // second one appears only in the log.
    for (const QString &path : {draftFilePath(draftKey), olderDraftFilePath(draftKey)}) {
        if (path.isEmpty())
            continue;
        if (const QString reason = FileWriting::removeEntry(path); !reason.isEmpty()) {
            qWarning() << "Entwurf konnte nicht geloescht werden:" << path << reason;
            if (failure.isEmpty())
                failure = QCoreApplication::translate("AblageFiles", "Die Datei „%1“ konnte nicht gelöscht werden: %2")
                              .arg(QDir::toNativeSeparators(path), reason);
        }
    }
    return failure;
}

DraftRead readDraft(const QString &draftKey)
{
    DraftRead read;
    read.path = draftFilePath(draftKey);
    // The older file is looked at only when the current one does not exist. A current draft that
    // is broken or unreadable therefore does not fall back to the older one.
    if (read.path.isEmpty() || !QFileInfo::exists(read.path)) {
        const QString older = olderDraftFilePath(draftKey);
        // The outcome stays Missing here, and the path still names the current place, not the
        // older one.
        if (older.isEmpty() || !QFileInfo::exists(older))
            return read;
        read.path = older;
    }
    // A FIFO or an oversized file is not read: it stays where it is, unread and untouched.
    DataFilePath::ReadFailure failure;
    const QByteArray bytes = DataFilePath::readWhole(read.path, DataFilePath::kRecordSizeLimit, &failure);
    if (failure != DataFilePath::ReadFailure::None) {
        read.outcome = DraftRead::Unreadable;
        return read;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // An empty file and valid JSON with an array at the top both count as broken, because callers
    // need an object.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        // A draft that does not parse may still hold the practitioner's work: it is kept aside
        // for a closer look instead of being deleted.
        read.outcome = DraftRead::Broken;
        read.asidePath = moveDraftAside(read.path);
        return read;
    }
    read.outcome = DraftRead::Parsed;
    read.document = document.object();
    return read;
}

QString moveDraftAside(const QString &path)
{
    const QString aside = asideName(path);
    // QFile::rename does not replace an existing target, so a file that appears after the name was
    // chosen is kept and the move fails instead.
    return QFile::rename(path, aside) ? aside : QString();
}

QString autosaveFileName(const QString &ablageName, const QDateTime &time)
{
    QString name = ablageName.simplified();
    for (const QChar c : QStringLiteral("/\\:*?\"<>|"))
        name.replace(c, QLatin1Char('_'));
    if (name.isEmpty())
        name = QStringLiteral("Aktuelle Ablage");
    return time.toString(QStringLiteral("yyyy_MM_dd___HH-mm-ss")) + QStringLiteral("___Ablage_QiVO_") + name
           + QStringLiteral(".json");
}

QString suggestedArchiveBaseName(const QString &ablageName, const QDateTime &time)
{
    // Without an AM/PM mark, hh runs from 00 to 23 just like HH. The name goes in unchanged, so it
    // may still hold characters that archivePath refuses.
    return time.toString(QStringLiteral("yyyy_MM_dd___hh-mm-ss")) + QStringLiteral("___Ablage_QiVO_") + ablageName;
}

bool isAcceptableArchiveName(const QString &baseName)
{
    const QString name = baseName.trimmed();
    return SafeFileNames::isPlainName(name) && !name.contains(QLatin1Char(':'));
}

QString archivePath(const QString &folder, const QString &baseName)
{
    const QString name = baseName.trimmed();
    if (!isAcceptableArchiveName(name))
        return {};
    return SafeFileNames::childPath(folder, name + QStringLiteral(".json"));
}

TrimResult trimFolder(const QString &folder, int keep)
{
    TrimResult result;
    const QDir dir(folder);
    result.folderExists = dir.exists();
    if (!result.folderExists)
        return result;
    // QDir::Time puts the newest file first. There is no name filter, so files of other kinds in
    // the folder count and can be deleted as well.
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Time);
    result.fileCount = int(files.size());
    // With keep = 3 and five files, indexes 3 and 4, the two oldest, are removed. keep must not be
    // negative, since it is the first index used; 0 empties the list.
    for (qsizetype i = keep; i < files.size(); ++i) {
        const QString path = files.at(i).absoluteFilePath();
        if (QFile::remove(path))
            result.deleted << path;
        else
            result.failed << path;
    }
    return result;
}

} // namespace AblageFiles
