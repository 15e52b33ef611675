/*
 * Backs up the data folder as one ZIP archive in a target folder, going through a temporary
 * working copy. checkFolders makes sure of both folders, and run does not repeat its checks. run
 * scans the data folder for totals, copies it file by file through copyFile, adds a manifest,
 * checks the target's free space and packs the copy. Failures and cancellations end in stop, which
 * stores the notice for the user; success stores one too, as a warning when m_damagedDatabases is
 * not empty. The destructor uses m_createdTarget and m_succeeded to clear away a target folder
 * made for nothing.
 */
#include "mainwindow/core/FullBackup.h"

#include "app/core/AppPaths.h"
#include "app/core/Clock.h"
#include "databases/core/DatabaseJournal.h"
#include "mainwindow/core/BackupArchive.h"
#include "mainwindow/core/BackupCopy.h"
#include "mainwindow/core/BackupDatabase.h"
#include "mainwindow/core/BackupStaging.h"
#include "mainwindow/core/BackupStorage.h"
#include "mainwindow/core/BackupText.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

namespace {

using BackupText::tr;

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

constexpr qint64 kMiB = 1024 * 1024;

} // namespace

FullBackup::FullBackup(const QString &dataFolder, const QString &targetFolder)
    : m_dataFolder(dataFolder), m_targetFolder(targetFolder)
{
}

// Takes back a target folder that checkFolders created when no archive came of it, but only while
// it is empty. Hidden and system entries count as content, so a folder holding just such files
// stays.
FullBackup::~FullBackup()
{
    if (m_succeeded || !m_createdTarget)
        return;
    QDir target(m_targetFolder);
    if (target.exists()
        && target.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty())
        target.rmdir(target.absolutePath());
}

QString FullBackup::defaultTargetFolder()
{
    return AppPaths::documentsLocation() + QStringLiteral("/Qivo_Backup");
}

QString FullBackup::effectiveTargetFolder(const QString &targetFolder)
{
    const QString trimmed = targetFolder.trimmed();
    return trimmed.isEmpty() ? defaultTargetFolder() : trimmed;
}

// Makes paths comparable as text: absolute, with forward slashes, without ".." or a trailing
// slash, so /a/b/../c/ becomes /a/c.
QString FullBackup::normalizedPath(const QString &path)
{
    if (path.trimmed().isEmpty())
        return QString();
    return QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path.trimmed())).absoluteFilePath());
}

bool FullBackup::isInsideDataFolder(const QString &candidate, const QString &dataFolder)
{
    const QString target = normalizedPath(candidate);
    const QString data = normalizedPath(dataFolder);
    if (target.isEmpty() || data.isEmpty())
        return false;
    // The added slash keeps siblings apart: with the data folder /d/Qivo, /d/Qivo_Backup is
    // outside although it starts with the same text, while /d/Qivo/x is inside.
    return target == data || target.startsWith(data + QLatin1Char('/'));
}

QStringList FullBackup::excludedPaths()
{
    // Relative to the data folder. run hands the same list to the scan and to the copy, so the
    // totals fit what is copied.
    return {QStringLiteral("Settings/running.lock")};
}

qint64 FullBackup::requiredBytes(qint64 contentBytes)
{
    // Contents plus 64 MiB, but at least 128 MiB: 10 MiB of data asks for 128, 1000 MiB for 1064.
    // The two rules meet at 64 MiB of data.
    return std::max(contentBytes + 64 * kMiB, 128 * kMiB);
}

bool FullBackup::stop(Notice::Kind kind, const QString &text)
{
    m_notice = {kind, text};
    return false;
}

QString FullBackup::successText() const
{
    if (m_damagedDatabases.isEmpty())
        return tr("Die vollständige Sicherung des Ordners Dokumente/Qivo wurde erfolgreich erstellt.\n\nArchiv:\n%1")
            .arg(native(m_archivePath));
    // A count and the first few names.
    constexpr int kNamed = 5;
    QStringList names;
    for (const QString &name : m_damagedDatabases.mid(0, kNamed))
        names << native(name);
    // With 7 damaged databases the list shows 5 names and then "2 weitere".
    if (m_damagedDatabases.size() > kNamed)
        names << tr("… und %1 weitere").arg(m_damagedDatabases.size() - kNamed);
    const QString lead =
        m_damagedDatabases.size() == 1
            ? tr("Eine Datenbank ist schon im Qivo-Datenordner beschädigt; das Archiv enthält sie so, wie sie ist:")
            : tr("%1 Datenbanken sind schon im Qivo-Datenordner beschädigt; das Archiv enthält sie so, wie sie sind:")
                  .arg(m_damagedDatabases.size());
    return tr("Die Sicherung des Ordners Dokumente/Qivo wurde erstellt.\n\n%1\n%2\n\nArchiv:\n%3")
        .arg(lead, names.join(QLatin1Char('\n')), native(m_archivePath));
}

bool FullBackup::checkFolders()
{
    if (!QFileInfo(m_dataFolder).isDir())
        return stop(Notice::Warning,
                    tr("Der Qivo-Datenordner konnte nicht gefunden werden:\n%1").arg(native(m_dataFolder)));
    if (!QFileInfo(m_targetFolder).isDir()) {
        if (!QDir().mkpath(m_targetFolder) || !QFileInfo(m_targetFolder).isDir())
            return stop(Notice::Warning, tr("Der Backup-Zielordner konnte nicht erstellt oder erreicht werden:\n%1")
                                             .arg(native(m_targetFolder)));
        // Set only when the folder was missing before, so the destructor never touches one the
        // user already had. If the check below refuses the new folder, it goes again with this
        // object while empty.
        m_createdTarget = true;
    }
    if (isInsideDataFolder(m_targetFolder, m_dataFolder))
        return stop(Notice::Warning, tr("Der Backup-Zielordner darf nicht innerhalb des Qivo-Datenordners liegen."));
    return true;
}

// Copies one file for copyDirectoryWithProgress, choosing by kind: journals are passed over,
// ordinary files are copied as they are, databases go through BackupDatabase. A damaged or
// unreadable database is noted by name and doesn't by itself fail the backup; one in use does,
// with failure filled in.
bool FullBackup::copyFile(const QString &source, const QString &target, BackupCopyProgress *progress,
                          const BackupCopyCallback &callback, BackupFailure *failure)
{
    const auto fail = [&](const QString &message, bool cancelled = false) {
        failure->sourcePath = source;
        failure->targetPath = target;
        failure->message = message;
        failure->cancelled = cancelled;
        return false;
    };
    const qint64 size = QFileInfo(source).size();
    // A journal file goes into the copy of its database, not beside it.
    if (!BackupDatabase::databaseOfJournal(source).isEmpty()) {
        progress->copiedBytes += size;
        return true;
    }
    if (!BackupDatabase::isDatabase(source))
        return BackupCopy::copyFileWithProgress(source, target, progress, callback, failure);

    const qint64 start = progress->copiedBytes;
    const BackupDatabase::Result copied = BackupDatabase::copy(source, target, [&](qint64 bytes) {
        // If the copy reports more bytes than the file's size, the cap holds this file to its
        // share. With 100 bytes done before and a size of 40, a report of 55 gives 140, not 155.
        progress->copiedBytes = start + std::min(bytes, size);
        return !callback || callback(*progress);
    });
    progress->copiedBytes = start + size;
    const QString relative = BackupCopy::relativeKey(m_dataFolder, source);
    switch (copied.outcome) {
    case BackupDatabase::Outcome::Copied:
        return true;
    case BackupDatabase::Outcome::Damaged:
        qWarning() << "Database damaged at its place, backed up as it is:" << source << copied.reason;
        m_damagedDatabases << relative;
        return true;
    case BackupDatabase::Outcome::Unreadable: {
        // Not a database SQLite can read: the file and its journals as they are.
        qWarning() << "Database not readable, backed up as its files:" << source << copied.reason;
        m_damagedDatabases << relative;
        // A progress of its own, since each journal's size is counted in its own copyFile call.
        BackupCopyProgress journals;
        for (const QString &journal : DatabaseJournal::existingJournals(source)) {
            // The journal keeps its suffix behind the target's name: what follows the source path
            // in the journal's path is appended to target, so x.db-wal lands beside the copied
            // x.db.
            if (!BackupCopy::copyFileWithProgress(journal, target + journal.mid(source.size()), &journals, {},
                                                  failure))
                return false;
        }
        // Takes back the full size added above, because copyFileWithProgress counts the file's
        // bytes itself.
        progress->copiedBytes = start;
        return BackupCopy::copyFileWithProgress(source, target, progress, callback, failure);
    }
    case BackupDatabase::Outcome::InUse:
        return fail(tr("Die Datenbank wird gerade von einem anderen Programm verwendet. Bitte schließen Sie es und "
                       "starten Sie das Backup erneut."));
    case BackupDatabase::Outcome::Cancelled:
        return fail(tr("Backup wurde abgebrochen."), true);
    case BackupDatabase::Outcome::Failed:
        break;
    }
    return fail(copied.reason);
}

bool FullBackup::run(const Progress &progress)
{
    const QString cancelledText = tr("Backup wurde abgebrochen.");
    // The bar runs from 0 to 1000: scan 20 to 99, copy 120 to 820, manifest up to 860, packing 870
    // to 980. A false result from progress asks to cancel; without a progress function every step
    // goes on.
    auto step = [&](int value, const QString &label) { return !progress || progress(value, label); };

    if (!step(0, tr("Backup wird vorbereitet…")))
        return stop(Notice::Information, cancelledText);

    // What earlier runs left goes before this run makes its own working folder.
    BackupStaging::removeLeftovers();
    const BackupStaging work;
    if (!work.isValid()) {
        QString summary = BackupStorage::storageSummary(QDir::tempPath());
        if (summary.isEmpty())
            summary = tr("Bitte prüfen Sie den freien Speicherplatz und die Schreibrechte des Systemlaufwerks.");
        return stop(Notice::Critical,
                    tr("Es konnte kein temporärer Arbeitsordner für das Backup angelegt werden.\n\n%1").arg(summary));
    }
    const QString staging = work.path() + QStringLiteral("/Qivo");
    const QStringList excluded = excludedPaths();

    // Scan.
    BackupScanStats stats;
    BackupFailure failure;
    const BackupScanCallback onScan = [&](const BackupScanStats &s) {
        // The number of entries isn't known yet, so the value circles through 20 to 99: 79 entries
        // give 99, 80 give 20 again.
        return step(s.entryCount % 80 + 20,
                    tr("Backup wird vorbereitet… %1 Dateien gefunden").arg(s.fileCount));
    };
    if (!BackupCopy::collectBackupFiles(m_dataFolder, excluded, m_dataFolder, &stats, onScan, &failure)) {
        if (failure.cancelled)
            return stop(Notice::Information, cancelledText);
        const QString message = failure.message.trimmed();
        return stop(Notice::Critical,
                    tr("Der Qivo-Datenordner konnte nicht für die Sicherung analysiert werden.\n\n%1")
                        .arg(message.isEmpty() ? tr("Keine weiteren Details verfügbar.") : message));
    }

    // Copy into the working folder.
    if (!step(120, tr("Daten werden in den Arbeitsordner kopiert…")))
        return stop(Notice::Information, cancelledText);
    BackupCopyProgress copied;
    copied.totalBytes = stats.totalBytes;
    copied.totalFiles = stats.fileCount;
    const BackupCopyCallback onCopy = [&](const BackupCopyProgress &p) {
        double fraction = 1.0;
        // Bytes decide when there are any; with only empty files the file count does, and an empty
        // folder counts as finished. Half the bytes give 120 + 350 = 470.
        if (p.totalBytes >= 1)
            fraction = double(p.copiedBytes) / double(p.totalBytes);
        else if (p.totalFiles >= 1)
            fraction = double(p.copiedFiles) / double(p.totalFiles);
        fraction = std::clamp(fraction, 0.0, 1.0);
        const int value = std::clamp(120 + int(fraction * 700), 120, 820);
        return step(value, tr("Daten werden kopiert… %1 von %2")
                               .arg(BackupStorage::dataSize(std::min(p.copiedBytes, p.totalBytes)),
                                    BackupStorage::dataSize(p.totalBytes)));
    };
    // Both start afresh: the scan shares failure, and the names of damaged databases from an
    // earlier run must not appear in this one's notice.
    failure = BackupFailure();
    m_damagedDatabases.clear();
    const BackupFileCopy onFile = [this](const QString &source, const QString &target, BackupCopyProgress *p,
                                         const BackupCopyCallback &callback, BackupFailure *f) {
        return copyFile(source, target, p, callback, f);
    };
    if (!BackupCopy::copyDirectoryWithProgress(m_dataFolder, staging, excluded, m_dataFolder, &copied, onCopy,
                                               &failure, onFile)) {
        if (failure.cancelled)
            return stop(Notice::Information, cancelledText);
        // A full disk is assumed from the error text or from little space left on either the
        // working folder's or the target's volume. Storage figures then replace the paths and the
        // error message in the notice.
        const bool diskFull = BackupStorage::isLikelyDiskFullError(failure.message)
                              || BackupStorage::isLowOnFreeSpace(work.path())
                              || BackupStorage::isLowOnFreeSpace(m_targetFolder);
        QString body;
        if (diskFull) {
            body = tr("Wahrscheinliche Ursache: Zu wenig freier Speicherplatz für die temporäre Backup-Kopie oder das "
                      "Zielarchiv.\n\n%1\n%2")
                       .arg(BackupStorage::storageSummary(QDir::tempPath()),
                            BackupStorage::storageSummary(m_targetFolder));
        } else {
            body = tr("Quelle: %1\nZiel: %2").arg(native(failure.sourcePath), native(failure.targetPath));
            if (!failure.message.trimmed().isEmpty())
                body += tr("\n\nDetails: %1").arg(failure.message);
        }
        return stop(Notice::Critical,
                    tr("Der Qivo-Datenordner konnte nicht vollständig für das Backup vorbereitet werden.\n\n%1").arg(body));
    }

    // Manifest.
    if (!step(820, tr("Backup-Metadaten werden geschrieben…")))
        return stop(Notice::Information, cancelledText);
    // Taken once, so the manifest and the archive's name carry the same time and host.
    const QDateTime now = Clock::now();
    const QString host = QSysInfo::machineHostName();
    if (!BackupArchive::writeManifest(staging,
                                      BackupArchive::manifest(now, m_dataFolder, host, QSysInfo::prettyProductName())))
        return stop(Notice::Critical, tr("Die Backup-Metadaten konnten nicht geschrieben werden."));
    step(860, QString());
    m_archivePath = QDir::cleanPath(m_targetFolder + QLatin1Char('/') + BackupArchive::archiveFileName(now, host));

    // Free space of the target before packing.
    const BackupVolume volume = BackupStorage::volume(m_targetFolder);
    if (!volume.valid || !volume.ready)
        return stop(Notice::Critical, tr("Der verfügbare Speicherplatz des Backup-Zielmediums konnte nicht ermittelt "
                                         "werden.\n\nBitte prüfen Sie das Zielmedium und versuchen Sie es erneut."));
    // The volume is asked only after the working copy exists, so if both lie on the same medium,
    // the space that copy takes is already gone from the figure. The compressed size isn't known
    // yet, hence the estimate from the scanned bytes.
    const qint64 needed = requiredBytes(stats.totalBytes);
    if (volume.bytesAvailable < needed)
        return stop(Notice::Critical,
                    tr("Vor dem Erstellen der ZIP-Datei wurde zu wenig freier Speicherplatz auf dem Zielmedium "
                       "erkannt.\n\nBenötigt (geschätzt): %1\nVerfügbar: %2\nMedium: %3\n\nGeschätzt wird mit der "
                       "Größe der Daten vor der Komprimierung (%4) und 64 MiB Reserve; das fertige ZIP-Archiv ist "
                       "meist kleiner.")
                        .arg(BackupStorage::dataSize(needed), BackupStorage::dataSize(volume.bytesAvailable),
                             native(volume.rootPath), BackupStorage::dataSize(stats.totalBytes)));

    // The archive.
    if (!step(870, tr("ZIP-Archiv wird erstellt…")))
        return stop(Notice::Information, cancelledText);
    QString details;
    const BackupArchive::Result packed = BackupArchive::pack(
        staging, m_archivePath,
        [&](qint64 done, qint64 total) {
            // Half packed gives 870 + 55 = 925. A total of 0 stays at 870 instead of dividing by
            // zero.
            const int value = total > 0 ? 870 + int(double(done) / double(total) * 110) : 870;
            return step(std::min(value, 980), tr("ZIP-Archiv wird erstellt… %1 von %2")
                                                  .arg(BackupStorage::dataSize(done), BackupStorage::dataSize(total)));
        },
        &details);
    if (packed == BackupArchive::Result::Cancelled)
        return stop(Notice::Information, cancelledText);
    if (packed == BackupArchive::Result::Failed) {
        qWarning() << "Backup archive failed:" << details;
        details = details.trimmed();
        if (details.isEmpty())
            details = tr("Keine weiteren Details verfügbar.");
        if (BackupStorage::isLowOnFreeSpace(m_targetFolder))
            details += QStringLiteral("\n\n") + BackupStorage::storageSummary(m_targetFolder);
        return stop(Notice::Critical, tr("Das ZIP-Archiv konnte nicht erstellt werden.\n\nDetails:\n%1").arg(details));
    }
    // The archive is complete, so a cancel no longer counts and the answers are ignored.
    step(980, QString());
    step(1000, QString());
    m_succeeded = true;
    m_notice = {m_damagedDatabases.isEmpty() ? Notice::Information : Notice::Warning, successText()};
    return true;
}
