/*
 * Names and describes a backup and packs a staged folder into one ZIP. Packing first lists the
 * whole tree, so the byte total is known before the first write and can serve both the progress
 * reports and the choice of ZIP format. The entries are then streamed into the device that
 * FileWriting::write hands over. The text returned to that write decides whether the archive is
 * kept, while a separate result value tells a cancel from a failure.
 */
#include "mainwindow/core/BackupArchive.h"

#include "app/core/CrashHandler.h"
#include "app/core/FileWriting.h"
#include "clients/core/ClientClipboardFiles.h"
#include "mainwindow/core/BackupCopy.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <cerrno>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace {

// One line of the packing plan, made before the archive is opened; `size` stays 0 for folders.
struct PackEntry
{
    QString path;  // on disk
    QString name;  // in the archive; folders end in "/"
    bool folder = false;
    qint64 size = 0;
};

// Puts a folder ahead of its contents, so its entry precedes theirs in the archive. With the
// prefix "Data/" and a 10-byte file a.txt in the subfolder "sub", it appends "Data/sub/" and then
// "Data/sub/a.txt", and `total` grows by 10. Sizes are those at listing time, so a file that grows
// afterwards can carry the progress past the total.
void listEntries(const QString &folder, const QString &prefix, QList<PackEntry> &out, qint64 &total)
{
    const QFileInfoList entries = BackupCopy::walkEntries(folder);
    for (const QFileInfo &entry : entries) {
        const QString name = prefix + entry.fileName();
        if (entry.isDir()) {
            out.append({entry.absoluteFilePath(), name + QLatin1Char('/'), true, 0});
            listEntries(entry.absoluteFilePath(), name + QLatin1Char('/'), out, total);
        } else {
            out.append({entry.absoluteFilePath(), name, false, entry.size()});
            total += entry.size();
        }
    }
}

QString zipErrorText(int code)
{
    return QCoreApplication::translate("Camera", "ZIP-Fehler %1").arg(code);
}

} // namespace

QString BackupArchive::versionText()
{
    return QStringLiteral("%1.%2.%3").arg(kQivoVersionMajor).arg(kQivoVersionMinor).arg(kQivoVersionPatch);
}

// Chosen at compile time; a build for neither Windows nor macOS reports "Linux".
QString BackupArchive::platformName()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("Windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macOS");
#else
    return QStringLiteral("Linux");
#endif
}

// The time uses hyphens because Windows allows no colon in a file name: 14:07:09 becomes
// "14-07-09". All four values go into one arg() call, so a "%1" inside a host name is not taken
// for a placeholder.
QString BackupArchive::archiveFileName(const QDateTime &now, const QString &hostName)
{
    return QStringLiteral("QivoBackup_%1_%2_%3_%4.zip")
        .arg(versionText(), now.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")),
             ClientDatabaseMigration::sanitizeClipboardKeyPart(hostName), platformName());
}

// Unlike in the archive name, the host name goes in as given. The time carries no zone or offset,
// so it reads as the clock time held in `now`.
QJsonObject BackupArchive::manifest(const QDateTime &now, const QString &dataFolder, const QString &hostName,
                                    const QString &platform)
{
    QJsonObject object;
    object.insert(QStringLiteral("appVersion"), versionText());
    object.insert(QStringLiteral("containsFullQivoFolder"), true);
    object.insert(QStringLiteral("createdAt"), now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    object.insert(QStringLiteral("hostName"), hostName);
    object.insert(QStringLiteral("platform"), platform);
    object.insert(QStringLiteral("sourceFolder"), dataFolder);
    return object;
}

bool BackupArchive::writeManifest(const QString &folder, const QJsonObject &manifest)
{
    const QString path = QDir(folder).filePath(QStringLiteral("backup_manifest.json"));
    // An empty text from the write means success. The Text flag gives the JSON the platform's line
    // ends.
    const QString failure = FileWriting::write(path, QJsonDocument(manifest).toJson(QJsonDocument::Indented), QIODevice::Text);
    if (!failure.isEmpty()) {
        qWarning().noquote() << failure;
        return false;
    }
    // The outcome is not looked at: a manifest whose permissions could not be changed still counts
    // as written.
    BackupCopy::setOwnerReadWrite(path);
    return true;
}

BackupArchive::Result BackupArchive::pack(const QString &folder, const QString &archivePath, const Progress &progress,
                                          QString *details)
{
    auto failed = [details](const QString &why) {
        if (details)
            *details = why;
        return Result::Failed;
    };
    const QFileInfo root(folder);
    if (!root.isDir())
        return failed(QCoreApplication::translate("Camera", "Quellordner nicht gefunden."));

    QList<PackEntry> entries;
    qint64 total = 0;
    // `folder` must come without a trailing slash, since fileName() of "/tmp/Data/" is empty and
    // the root entry would be a bare "/".
    const QString rootName = root.fileName() + QLatin1Char('/');
    entries.append({root.absoluteFilePath(), rootName, true, 0});
    listEntries(root.absoluteFilePath(), rootName, entries, total);

    // The archive grows under a temporary name beside its final one, which it replaces only
    // once every byte is written.
    Result result = Result::Ok;
    const QString failure = FileWriting::write(archivePath, [&](QIODevice &target) -> QString {
        auto *file = qobject_cast<QFileDevice *>(&target);
        // Set before the first byte, so the growing file is already limited to its owner while
        // packing runs.
        if (file)
            file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                 | QFileDevice::WriteUser);
        // Why a write of the archive library failed, in words: the device's own reason, else the
        // system's (Qt keeps none when a write stops part-way, at a full disk or a size limit),
        // else what the target's folder refuses now; the library's code only when none is found.
        int systemError = 0;
        const auto why = [file, &systemError, &archivePath](int zipError) {
            if (file && file->error() != QFileDevice::NoError)
                return FileWriting::reasonText(file->errorString());
            if (systemError != 0)
                return FileWriting::reasonText(systemError);
            const QString refused = FileWriting::refusalReason(archivePath, BackupCopy::kChunkSize);
            return refused.isEmpty() ? zipErrorText(zipError) : refused;
        };
        // Runs one step of the library with errno cleared before and kept after it.
        const auto watched = [&systemError](auto &&call) {
            // A successful call does not reset errno, so an older value would otherwise be
            // reported as the cause of this step's failure.
            errno = 0;
            const auto result = call();
            systemError = errno;
            return result;
        };
        QuaZip zip(&target);
        // The device belongs to the surrounding write, which still has to finish it after the ZIP
        // is closed.
        zip.setAutoClose(false);
        zip.setUtf8Enabled(true);
        // Plain ZIP holds sizes and offsets in 32 bits, up to 4 GiB. Switching at 2,147,483,647
        // content bytes leaves room for headers and names, which `total` does not count.
        zip.setZip64Enabled(total >= 0x7fffffffLL);
        if (!zip.open(QuaZip::mdCreate))
            return zipErrorText(zip.getZipError());
        // An empty return would tell the write that the archive is complete, so a cancel needs
        // some text too. Callers work out `reason` before this runs, so it describes the failed
        // step and not the close below.
        auto abandon = [&](Result stopped, const QString &reason) {
            zip.close();
            result = stopped;
            return reason.isEmpty() ? QStringLiteral("abgebrochen") : reason;
        };

        qint64 packed = 0;
        QByteArray buffer;
        for (const PackEntry &entry : entries) {
            QuaZipNewInfo info(entry.name, entry.path);
            // Folders also get the execute bit, without which an unpacked folder cannot be entered
            // on Unix.
            info.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                | QFileDevice::WriteUser
                                | (entry.folder ? QFileDevice::ExeOwner | QFileDevice::ExeUser
                                                : QFileDevice::Permissions()));
            QuaZipFile out(&zip);
            if (entry.folder) {
                if (!watched([&] { return out.open(QIODevice::WriteOnly, info, nullptr, 0, 0, 0); }))
                    return abandon(Result::Failed, why(out.getZipError()));
                // close() returns nothing, so the lambda returns true to give watched() a value to
                // pass on, and the error code is asked for separately.
                watched([&] { out.close(); return true; });
                if (out.getZipError() != UNZ_OK)
                    return abandon(Result::Failed, why(out.getZipError()));
                continue;
            }
            QFile in(entry.path);
            // One unreadable file ends the whole packing; no file is left out silently.
            if (!in.open(QIODevice::ReadOnly))
                return abandon(Result::Failed,
                               QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(entry.path),
                                                                   FileWriting::readReasonText(in.errorString())));
            if (!watched([&] { return out.open(QIODevice::WriteOnly, info, nullptr, 0, Z_DEFLATED, Z_DEFAULT_COMPRESSION); }))
                return abandon(Result::Failed, why(out.getZipError()));
            while (!in.atEnd()) {
                buffer = in.read(BackupCopy::kChunkSize);
                // An empty read is either an error or the end of the file, and only the device's
                // error state tells them apart.
                if (buffer.isEmpty()) {
                    if (in.error() != QFileDevice::NoError)
                        return abandon(Result::Failed, QStringLiteral("%1: %2").arg(
                                                           QDir::toNativeSeparators(entry.path),
                                                           FileWriting::readReasonText(in.errorString())));
                    break;
                }
                if (watched([&] { return out.write(buffer); }) != buffer.size())
                    return abandon(Result::Failed, why(out.getZipError()));
                // Counts bytes before compression, the same measure as `total`.
                packed += buffer.size();
                if (progress && !progress(packed, total))
                    return abandon(Result::Cancelled, QString());
            }
            // Closing writes out what the compressor still holds, so a full disk may show up here
            // first.
            watched([&] { out.close(); return true; });
            if (out.getZipError() != UNZ_OK)
                return abandon(Result::Failed, why(out.getZipError()));
            // An empty file passes through no chunk, so this is its one progress report and chance
            // to cancel.
            if (progress && !progress(packed, total))
                return abandon(Result::Cancelled, QString());
        }
        // Closing writes the central directory, without which the archive cannot be opened
        // normally; its error therefore counts like a failed write.
        watched([&] { zip.close(); return true; });
        if (zip.getZipError() != ZIP_OK) {
            result = Result::Failed;
            return why(zip.getZipError());
        }
        return QString();
    });
    // Must come before the failure test, because a cancel also leaves a failure text and would be
    // reported as Failed.
    if (result == Result::Cancelled) {
        if (details)
            details->clear();
        return result;
    }
    // Also catches errors of the write itself, outside the lambda, where `result` is still Ok.
    if (!failure.isEmpty())
        return failed(failure);
    BackupCopy::setOwnerReadWrite(archivePath);
    return Result::Ok;
}
