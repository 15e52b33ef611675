/*
 * Puts downloaded files in their folders and keeps an archive copy of what they replace. A body,
 * received in a file or first written to one by bytesAside(), goes under a temporary name into the
 * target folder, is checked for its kind unless the caller has done so, and takes its final name
 * by one rename after the existing file has been archived. The order matters: the existing file is
 * given up only once the new one lies complete in the same folder and the archive copy exists. The
 * save methods return false on failure; `problem` is optional and is not filled for a refused
 * name.
 */
#include "network/core/DownloadStore.h"

#include "app/core/AppPaths.h"
#include "app/core/FileWriting.h"
#include "app/core/SafeFileNames.h"
#include "databases/core/DatabaseJournal.h"
#include "network/core/DownloadedDatabase.h"
#include "network/core/DownloadedFile.h"
#include "network/core/SameKeyFiles.h"
#include "network/core/ServerFileName.h"
#include "network/core/SyncFile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace {

// Past this many taken numbers something else is wrong; the last candidate is returned and
// its file replaced by the next archive copy.
constexpr int kMaxDownloadArchiveNumber = 100000;

QString downloadArchiveStemName(const QString &stem, int number)
{
    return stem + QStringLiteral(".archive_local_") + QString::number(number);
}

// The archive copy of a file that was not replaced after all is not needed.
void dropArchiveCopy(const QString &archivePath)
{
    // An empty path means that nothing was archived. An archive with a journal beside it stays,
    // since removing the database file alone would part the two.
    if (!archivePath.isEmpty() && DatabaseJournal::existingJournals(archivePath).isEmpty())
        QFile::remove(archivePath);
}

// Gives the saved file the server's time. The file has to be open for that, and ReadWrite opens it
// without emptying it. `databaseLog` changes only the log messages, not the result.
bool setDownloadModificationTime(const QString &path, const QString &lastModified, bool databaseLog)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) {
        if (databaseLog)
            qDebug() << "Failed to open!" << QFileInfo(path).fileName();
        else
            qDebug() << "Failed to open for change last mod:" << path;
        return false;
    }
    const QDateTime time = SyncFile::parseTime(lastModified);
    if (!time.isValid() || !file.setFileTime(time, QFileDevice::FileModificationTime)) {
        qDebug() << "Failed to modify last modified time!" << lastModified;
        return false;
    }
    if (!databaseLog)
        qDebug() << "Successful modified time!" << path << lastModified;
    return true;
}

} // namespace

bool DownloadStore::isAcceptableName(const QString &name)
{
    return ServerFileName::isAcceptable(name);
}

// Looks for the patterns anywhere in the name, with letter case counting, and can give several
// folders: "QiVO_Analyse_7.pro" goes to Databases/, Tests/ and Clients/Anonym_Scan/. The `else`
// keeps an analysis file that is also a .json out of Destination_Target_Files/. An empty list
// means that no rule fits; unplacedText() is the message for it.
QStringList DownloadStore::targetFolders(const QString &fileName)
{
    QStringList folders;
    if (fileName.contains(QLatin1String(".pro")))
        folders << QStringLiteral("Databases/");
    if (fileName.contains(QLatin1String("QiVO_Analyse")))
        folders << QStringLiteral("Tests/") << QStringLiteral("Clients/Anonym_Scan/");
    else if (fileName.contains(QLatin1String(".json")))
        folders << QStringLiteral("Destination_Target_Files/") << QStringLiteral("Clients/Anonym_Scan/");
    return folders;
}

QString DownloadStore::unplacedText()
{
    // Names the patterns of targetFolders(), so the two have to change together.
    return QCoreApplication::translate("DownloadStore", "nicht gespeichert: keine Ablageregel ordnet die Datei einem Ordner "
                                                        "zu (abgelegt werden Namen mit „.pro“ oder „.json“)");
}

// Makes a free archive name in the folder of the file. "a.pro" becomes "a_pro.archive_local_1";
// archiving that file again counts on to "a_pro.archive_local_2" instead of adding a second
// ending. The word "archive" anywhere in the name selects the second way.
QString DownloadStore::archiveName(const QString &filePath)
{
    const QFileInfo info(filePath);
    const QString name = info.fileName();
    QString stem;
    int number = 1;
    if (!name.contains(QLatin1String("archive"))) {
        stem = QString(name).replace(QLatin1Char('.'), QLatin1Char('_'));
        qDebug() << "first time archive_local_:" << downloadArchiveStemName(stem, number);
    } else {
        const qsizetype dot = name.indexOf(QLatin1Char('.'));
        const QString suffix = dot < 0 ? QString() : name.mid(dot + 1);
        // At most the last four characters are searched for digits, and a shorter suffix leaves
        // out its first one: "pro" gives 2. An empty suffix gives -1, so the loop does not run and
        // the number becomes 1. For "archive_local_1" the characters "al_1" are looked at, which
        // yields 1 and then number 2.
        const qsizetype count = suffix.size() > 4 ? 4 : suffix.size() - 1;
        QString digits;
        for (qsizetype i = 0; i < count; ++i) {
            const QChar c = suffix.at(suffix.size() - 1 - i);
            if (c.isDigit())
                digits.prepend(c);
        }
        number = digits.isEmpty() ? 1 : digits.toInt() + 1;
        stem = dot < 0 ? name : name.left(dot);
        qDebug() << "archive_local_ again:" << downloadArchiveStemName(stem, number);
    }
    const QDir folder = info.dir();
    // The number from the name is only where the search starts: with 2 and 3 already in the
    // folder, the copy gets 4.
    while (number < kMaxDownloadArchiveNumber && folder.exists(downloadArchiveStemName(stem, number)))
        ++number;
    return downloadArchiveStemName(stem, number);
}

// Continues a number at the end of the base name, looking at its last four characters: "remedy12"
// gives the stem "remedy" and the number 13, so "remedy_13.db_archive"; "remedy" gives
// "remedy_1.db_archive". Numbers already taken in `folder` are passed over.
QString DownloadStore::databaseArchiveName(const QString &folder, const QString &baseName)
{
    QString stem = baseName;
    QString digits;
    for (qsizetype i = 0; i < 4 && i < baseName.size(); ++i) {
        const QChar c = baseName.at(baseName.size() - 1 - i);
        if (c.isDigit()) {
            digits.prepend(c);
            stem.chop(1);
        }
    }
    int number = digits.isEmpty() ? 1 : digits.toInt() + 1;
    const auto nameFor = [&stem](int n) { return stem + QLatin1Char('_') + QString::number(n) + QStringLiteral(".db_archive"); };
    const QDir dir(folder);
    while (number < kMaxDownloadArchiveNumber && dir.exists(nameFor(number)))
        ++number;
    return nameFor(number);
}

namespace {

QString asidePathIn(const QString &folder)
{
    // The random part keeps two downloads in one folder apart. Callers use the target's own
    // folder, so that the later rename stays within one file system and need not copy.
    return QDir(folder).filePath(QStringLiteral(".download-%1.tmp").arg(QUuid::createUuid().toString(QUuid::Id128).left(12)));
}

// Why the file at `path` is not replaced: another connection holds the database.
QString inUseText()
{
    return QCoreApplication::translate("DownloadStore", "die Datenbank wird gerade von einem anderen Programm verwendet; "
                                                        "bitte später erneut abgleichen");
}

// The copies of earlier downloads of `fileName` that came broken and were kept in `folder`
// (DownloadedDatabase::failedName) are not needed once the file has arrived whole.
void removeFailedCopies(const QString &folder, const QString &fileName)
{
    // Has to match the names that failedName() gives, else the broken copies would stay. For
    // "a.pro" it is "a_pro.download_failed_".
    const QString stem = QString(fileName).replace(QLatin1Char('.'), QLatin1Char('_')) + QStringLiteral(".download_failed_");
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (!name.startsWith(stem))
            continue;
        // Only a plain number may follow the stem: "a_pro.download_failed_3" is removed, while
        // "a_pro.download_failed_3b" or a name without a number is left alone.
        bool number = false;
        name.mid(stem.size()).toInt(&number);
        if (number && QFile::remove(dir.filePath(name)))
            qDebug() << "Removed the broken copy of an earlier download:" << dir.filePath(name);
    }
}

// Keeps a received file that is not whole under a name of its own in the folder of its target
// (`target`), so that nothing is replaced and the user can look at what came. The German
// reason, naming where it lies.
QString keepNotWhole(const QFileInfo &target, const QString &received, bool move, const QString &failure)
{
    const QString kept = target.dir().filePath(DownloadedDatabase::failedName(target.path(), target.fileName()));
    qWarning() << "Downloaded file is not whole:" << target.filePath() << failure << "kept as" << kept;
    bool keptAside = move && QFile::rename(received, kept);
    // Reached when the caller keeps its file (`move` false) or the rename did not work.
    // Existing::Keep is there so that a file already under the kept name is not replaced.
    if (!keptAside)
        keptAside = FileWriting::copy(received, kept, FileWriting::Existing::Keep).isEmpty();
    // After a rename there is nothing left to remove; after a copy this drops the source. It also
    // runs when the body could not be kept, and the message then names no kept file.
    if (move)
        QFile::remove(received);
    if (!keptAside)
        return QCoreApplication::translate("DownloadStore", "%1; die vorhandene Datei bleibt unverändert").arg(failure);
    return QCoreApplication::translate("DownloadStore", "%1; die empfangene Datei wurde als %2 abgelegt, die vorhandene "
                                                        "Datei bleibt unverändert")
        .arg(failure, QFileInfo(kept).fileName());
}

// Puts the received body into `folder` beside its target, checked for its kind unless the
// caller has (DownloadedFile). Returns the path of the file to commit, or an empty path with
// `problem` set.
QString placeReceived(const QString &folder, const QString &path, const QString &received, bool move, bool checked,
                      QString *problem)
{
    const QString aside = asidePathIn(folder);
    // With `move` a rename is tried first, which spares copying the body; the copy serves a caller
    // that still needs its file, and a rename that failed.
    const bool placed = (move && QFile::rename(received, aside)) || FileWriting::copy(received, aside).isEmpty();
    if (!placed) {
        if (problem)
            *problem = FileWriting::failureText(path, QCoreApplication::translate("DownloadStore", "die empfangene Datei "
                                                                                                    "lässt sich nicht ablegen"));
        return QString();
    }
    if (move)
        QFile::remove(received);
    if (checked)
        return aside;
    const QFileInfo target(path);
    // The check gets the target's name, because the temporary name ending in .tmp does not show
    // what kind of file it is.
    const QString failure = DownloadedFile::problem(aside, target.fileName());
    if (failure.isEmpty())
        return aside;
    // `move` is true here whatever the caller passed: the file at `aside` belongs to this function
    // and must not stay behind, while a received file the caller wanted to keep is untouched.
    const QString told = keepNotWhole(target, aside, true, failure);
    if (problem)
        *problem = told;
    return QString();
}

} // namespace

// Gives a new name at each call and creates the folder but not the file; whoever receives the body
// writes it there.
QString DownloadStore::receivingPath()
{
    QDir().mkpath(AppPaths::dataFolder());
    return asidePathIn(AppPaths::dataFolder());
}

// Checks a body once before it is saved into several folders; saveReceivedIntoFolder() then takes
// `checked` as true. The received file stays where it is, and a broken one is copied into `folder`
// under its failed name. Empty when the body is whole.
QString DownloadStore::checkReceived(const QString &folder, const QString &fileName, const QString &received)
{
    const QString failure = DownloadedFile::problem(received, fileName);
    if (failure.isEmpty())
        return QString();
    QDir().mkpath(folder);
    return keepNotWhole(QFileInfo(QDir(folder).filePath(fileName)), received, false, failure);
}

// Saves a received body under the server's name. With `move` the received file is used up, without
// it a copy is placed, so that one body can go into several folders. Each failure before the final
// rename returns with the existing file still in place.
bool DownloadStore::saveReceivedIntoFolder(const QString &folder, const QString &fileName, const QString &received,
                                           bool move, const QString &lastModified, QString *problem,
                                           SameKeyFiles *sameKey, bool checked)
{
    const QString path = SafeFileNames::childPath(QDir::cleanPath(folder), fileName);
    if (path.isEmpty() || !isAcceptableName(fileName)) {
        qWarning() << "Refused file name from the server:" << ServerFileName::shown(fileName) << ServerFileName::refusal(fileName);
        return false;
    }
    if (!QDir().mkpath(folder)) {
        qDebug() << "Failed to create directory:" << folder;
        return false;
    }
    // The new file is brought into the folder before the old one is touched, so a full disk or a
    // broken body shows while nothing has changed yet.
    const QString placed = placeReceived(folder, path, received, move, checked, problem);
    if (placed.isEmpty())
        return false;
    // The file this download replaces: the one of its name, else one whose name differs only in
    // letter case or composition (the same file for the sync).
    QString replaced = QFileInfo::exists(path) ? path : QString();
    // Asked only when no file has the exact name. If "Haus.pro" arrives and "haus.pro" lies there,
    // the latter is the one replaced. An entry that is no regular file on the disk is passed over.
    if (replaced.isEmpty() && sameKey) {
        const QString other = sameKey->find(folder, fileName);
        if (!other.isEmpty() && QFileInfo(QDir(folder).filePath(other)).isFile())
            replaced = QDir(folder).filePath(other);
    }
    QString archivePath;
    if (!replaced.isEmpty()) {
        // The archive name comes from the file being replaced, in its own spelling, and not from
        // the name that arrived.
        archivePath = QFileInfo(replaced).dir().filePath(archiveName(replaced));
        bool inUse = false;
        const QString archived = DatabaseJournal::copyForReplacement(replaced, archivePath, nullptr, &inUse);
        // Without an archive copy nothing is replaced: the new file is dropped and the save fails.
        // `inUse` only selects the message for a database held by another program.
        if (!archived.isEmpty()) {
            qDebug() << "Failed to archive existing file:" << replaced;
            qWarning().noquote() << archived;
            QFile::remove(placed);
            if (problem)
                *problem = inUse ? inUseText() : archived;
            return false;
        }
    }
    // A file of another spelling steps aside first; it comes back if the new file cannot be put
    // in place, and goes when it is (its archive copy keeps it).
    QString steppedAside;
    // A file of the exact name needs no stepping aside, as the rename below replaces it. One of
    // another spelling would remain beside the new file as a second copy.
    if (!replaced.isEmpty() && replaced != path) {
        steppedAside = asidePathIn(folder);
        if (!QFile::rename(replaced, steppedAside)) {
            const QString failure = FileWriting::failureText(
                replaced, QCoreApplication::translate("DownloadStore", "die vorhandene Datei lässt sich nicht ersetzen"));
            qWarning().noquote() << failure;
            QFile::remove(placed);
            dropArchiveCopy(archivePath);
            if (problem)
                *problem = failure;
            return false;
        }
    }
    // One rename puts the new file in the place of the old one, which its archive copy keeps.
    const QString failure = FileWriting::commitTemporary(placed, path);
    // Undoes the steps in turn: the file that stepped aside gets its old name back, and the
    // archive copy, now a mere duplicate, is dropped.
    if (!failure.isEmpty()) {
        qDebug() << "Failed to write all data to:" << path;
        qDebug() << "Failed to save downloaded data to:" << path;
        if (!steppedAside.isEmpty())
            QFile::rename(steppedAside, replaced);
        dropArchiveCopy(archivePath);
        if (problem)
            *problem = failure;
        return false;
    }
    if (!steppedAside.isEmpty()) {
        QFile::remove(steppedAside);
        qDebug() << "Replaced the file of the same name in another spelling:" << replaced;
    }
    // Told after the rename, so that a save that failed is not noted as placed.
    if (sameKey)
        sameKey->placed(folder, fileName);
    removeFailedCopies(folder, fileName);
    qDebug() << "Saved to:" << path;
    // Comes last, as it needs the new file under its final name. The result is not used: a missing
    // or unreadable time does not make the save fail.
    setDownloadModificationTime(path, lastModified, false);
    return true;
}

// The way for a database: like saveReceivedIntoFolder(), but the received file is always moved and
// checked, the archive name ends in .db_archive, and only a file of the exact name is replaced,
// with no search for other spellings.
bool DownloadStore::saveReceivedDatabase(const QString &folder, const QString &fileName, const QString &received,
                                         const QString &lastModified, QString *problem)
{
    const QString path = SafeFileNames::childPath(QDir::cleanPath(folder), fileName);
    if (path.isEmpty() || !isAcceptableName(fileName)) {
        qWarning() << "Refused file name from the server:" << ServerFileName::shown(fileName) << ServerFileName::refusal(fileName);
        return false;
    }
    // The result is not looked at here: if the folder cannot be made, placeReceived() cannot put
    // the file there and reports it.
    QDir().mkpath(folder);
    const QString placed = placeReceived(folder, path, received, true, false, problem);
    if (placed.isEmpty())
        return false;
    QString archivePath;
    if (QFileInfo::exists(path)) {
        qDebug() << "file exists, try rename. " << fileName;
        // baseName() ends at the first dot, so "Haus12.pro" gives "Haus12" and the archive becomes
        // "Haus_13.db_archive".
        const QString newName = databaseArchiveName(QFileInfo(path).path(), QFileInfo(path).baseName());
        qDebug() << "got name for rename " << newName;
        const QString target = QFileInfo(path).dir().filePath(newName);
        bool inUse = false;
        const QString archived = DatabaseJournal::copyForReplacement(path, target, nullptr, &inUse);
        if (!archived.isEmpty()) {
            // Without its archive copy the user's database is not overwritten.
            qWarning() << "Failed to archive existing file:" << path;
            qWarning().noquote() << archived;
            QFile::remove(placed);
            if (problem)
                *problem = inUse ? inUseText()
                                 : QCoreApplication::translate("DownloadStore", "die vorhandene Datenbank ließ sich nicht "
                                                                                "archivieren; sie bleibt unverändert");
            return false;
        }
        // Set only once the archive copy exists, so that a failed rename below drops just a copy
        // made in this call; while it is empty, dropArchiveCopy() does nothing.
        archivePath = target;
        qDebug() << "rename success: " << target;
    }
    const QString failure = FileWriting::commitTemporary(placed, path);
    if (!failure.isEmpty()) {
        qDebug() << "downloadFailed " << fileName;
        dropArchiveCopy(archivePath);
        if (problem)
            *problem = failure;
        return false;
    }
    removeFailedCopies(folder, fileName);
    qDebug() << "download-success " << fileName;
    setDownloadModificationTime(path, lastModified, true);
    return true;
}

namespace {

// A download held in memory is put in a file of its own beside its target and then saved as a
// received one, so both take the same checks. Empty when refused or not written (`problem` set
// for a failed write).
QString bytesAside(const QString &folder, const QString &fileName, const QByteArray &data, QString *problem)
{
    // The name is checked before anything is written, since the bytes would otherwise reach the
    // disk ahead of the same check in the save methods.
    if (SafeFileNames::childPath(QDir::cleanPath(folder), fileName).isEmpty()
        || !DownloadStore::isAcceptableName(fileName)) {
        qWarning() << "Refused file name from the server:" << ServerFileName::shown(fileName) << ServerFileName::refusal(fileName);
        return QString();
    }
    if (!QDir().mkpath(folder)) {
        qDebug() << "Failed to create directory:" << folder;
        return QString();
    }
    const QString aside = asidePathIn(folder);
    const QString failure = FileWriting::write(aside, data);
    if (failure.isEmpty())
        return aside;
    qWarning().noquote() << failure;
    if (problem)
        *problem = failure;
    return QString();
}

} // namespace

bool DownloadStore::saveIntoFolder(const QString &folder, const QString &fileName, const QByteArray &data,
                                   const QString &lastModified, QString *problem)
{
    const QString aside = bytesAside(folder, fileName, data, problem);
    // `move` is true because the file was made only for this call; the save takes it over instead
    // of copying it.
    return !aside.isEmpty() && saveReceivedIntoFolder(folder, fileName, aside, true, lastModified, problem);
}

bool DownloadStore::saveDatabase(const QString &folder, const QString &fileName, const QByteArray &data,
                                 const QString &lastModified, QString *problem)
{
    const QString aside = bytesAside(folder, fileName, data, problem);
    // Same route as saveIntoFolder(), ending in the database way with its own archive names. An
    // empty `aside` stops here, with the reason already logged.
    return !aside.isEmpty() && saveReceivedDatabase(folder, fileName, aside, lastModified, problem);
}

