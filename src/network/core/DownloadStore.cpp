#include "network/core/DownloadStore.h"

#include "app/core/FileWriting.h"
#include "app/core/SafeFileNames.h"
#include "network/core/SyncFile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Past this many taken numbers something else is wrong; the last candidate is returned and
// the rename then fails and is reported.
constexpr int kMaxDownloadArchiveNumber = 100000;

QString downloadArchiveStemName(const QString &stem, int number)
{
    return stem + QStringLiteral(".archive_local_") + QString::number(number);
}

// Writes the whole content through the checked write routine. Returns an empty text on
// success, otherwise what failed ("open" or "write"); the reason goes to the log.
QString writeDownloadWhole(const QString &path, const QByteArray &data)
{
    bool opened = false;
    const QString failure = FileWriting::write(path, [&](QIODevice &file) {
        opened = true;
        return file.write(data) == data.size() ? QString() : file.errorString();
    });
    if (failure.isEmpty())
        return QString();
    qWarning().noquote() << failure;
    return opened ? QStringLiteral("write") : QStringLiteral("open");
}

// Moves the archived version back when the new one could not be written.
void restoreArchivedDownload(const QString &archivePath, const QString &path)
{
    if (archivePath.isEmpty())
        return;
    if (!QFile::rename(archivePath, path))
        qWarning() << "Failed to put back the archived file:" << archivePath;
}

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
    if (!SafeFileNames::isPlainName(name) || QFileInfo(name).isAbsolute())
        return false;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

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
    while (number < kMaxDownloadArchiveNumber && folder.exists(downloadArchiveStemName(stem, number)))
        ++number;
    return downloadArchiveStemName(stem, number);
}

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

bool DownloadStore::saveIntoFolder(const QString &folder, const QString &fileName, const QByteArray &data,
                                   const QString &lastModified)
{
    const QString path = SafeFileNames::childPath(QDir::cleanPath(folder), fileName);
    if (path.isEmpty() || !isAcceptableName(fileName)) {
        qWarning() << "Refused file name from the server:" << SafeFileNames::printable(fileName);
        return false;
    }
    if (!QDir().mkpath(folder)) {
        qDebug() << "Failed to create directory:" << folder;
        return false;
    }
    QString archivePath;
    if (QFileInfo::exists(path)) {
        archivePath = QFileInfo(path).dir().filePath(archiveName(path));
        if (!QFile::rename(path, archivePath)) {
            qDebug() << "Failed to archive existing file:" << path;
            return false;
        }
    }
    const QString failure = writeDownloadWhole(path, data);
    if (!failure.isEmpty()) {
        qDebug() << (failure == QLatin1String("open") ? "Failed to open file for writing:" : "Failed to write all data to:")
                 << path;
        qDebug() << "Failed to save downloaded data to:" << path;
        restoreArchivedDownload(archivePath, path);
        return false;
    }
    qDebug() << "Saved to:" << path;
    setDownloadModificationTime(path, lastModified, false);
    return true;
}

bool DownloadStore::saveDatabase(const QString &folder, const QString &fileName, const QByteArray &data,
                                 const QString &lastModified)
{
    const QString path = SafeFileNames::childPath(QDir::cleanPath(folder), fileName);
    if (path.isEmpty() || !isAcceptableName(fileName)) {
        qWarning() << "Refused file name from the server:" << SafeFileNames::printable(fileName);
        return false;
    }
    QDir().mkpath(folder);
    QString archivePath;
    if (QFileInfo::exists(path)) {
        qDebug() << "file exists, try rename. " << fileName;
        const QString newName = databaseArchiveName(QFileInfo(path).path(), QFileInfo(path).baseName());
        qDebug() << "got name for rename " << newName;
        const QString target = QFileInfo(path).dir().filePath(newName);
        if (QFile::rename(path, target)) {
            archivePath = target;
            qDebug() << "rename success: " << target;
        }
    }
    const QString failure = writeDownloadWhole(path, data);
    if (failure == QLatin1String("open")) {
        qWarning() << "Could not open file for writing:" << path;
        restoreArchivedDownload(archivePath, path);
        return false;
    }
    if (!failure.isEmpty()) {
        qDebug() << "downloadFailed " << fileName;
        restoreArchivedDownload(archivePath, path);
        return false;
    }
    qDebug() << "download-success " << fileName;
    setDownloadModificationTime(path, lastModified, true);
    return true;
}
