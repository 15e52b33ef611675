#include "app/core/CrashMarker.h"

#include "app/core/AppPaths.h"
#include "app/core/DataFilePath.h"
#include "app/core/FileWriting.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// What a marker that could not be removed says after a clean end.
const QByteArray kEndedCleanly = QByteArrayLiteral("sauber beendet\n");

// The note of a clean end outside the settings folder, for a folder that takes no change at
// all; one per settings folder.
QString cleanEndNotePath()
{
    const QByteArray folder = QFile::encodeName(QDir::cleanPath(AppPaths::folder(AppPaths::Folder::Settings)));
    const QString name = QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex().left(16));
    // Not below the application's own name, which the start sets only after the first look.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return base.isEmpty() ? QString() : base + QStringLiteral("/Qivo/clean-end-") + name;
}

bool markerSaysEndedCleanly()
{
    DataFilePath::ReadFailure failure;
    const QByteArray bytes = DataFilePath::readWhole(AppPaths::crashMarkerPath(), 64, &failure);
    return failure == DataFilePath::ReadFailure::None && bytes == kEndedCleanly;
}

} // namespace

bool crashMarkerExists()
{
    const QFileInfo marker(AppPaths::crashMarkerPath());
    if (!marker.exists() && !marker.isSymLink())
        return false;
    const QString note = cleanEndNotePath();
    return !(markerSaysEndedCleanly() || (!note.isEmpty() && QFileInfo::exists(note)));
}

void writeCrashMarker()
{
    // A note of the last clean end is used up: from now on this run is under way.
    if (const QString note = cleanEndNotePath(); !note.isEmpty()) {
        if (const QString reason = FileWriting::removeEntry(note); !reason.isEmpty())
            qWarning().noquote() << "Notiz des sauberen Endes bleibt:" << note << reason;
    }
    QDir().mkpath(AppPaths::folder(AppPaths::Folder::Settings) + QLatin1Char('/'));
    // The marker is an empty file: what counts is that it is there.
    const QString failure = FileWriting::write(AppPaths::crashMarkerPath(), QByteArray());
    if (failure.isEmpty())
        return;
    qWarning().noquote() << failure;
    // A folder that takes no new file may still let the marker left by the last run be emptied,
    // so that it no longer says that run ended cleanly.
    QFile marker(AppPaths::crashMarkerPath());
    if (QFileInfo(marker).isFile() && marker.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::ExistingOnly))
        marker.close();
}

void removeCrashMarker()
{
    const QString marker = AppPaths::crashMarkerPath();
    const QString reason = FileWriting::removeEntry(marker);
    if (reason.isEmpty())
        return;
    qWarning().noquote() << "Die Laufmarke konnte nicht entfernt werden:" << QDir::toNativeSeparators(marker) << reason;
    // A clean end is never taken for a crash at the next start: the marker says so itself where
    // its folder lets it be written in place, else a note outside the settings folder does.
    QFile file(marker);
    if (QFileInfo(file).isFile() && file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::ExistingOnly)) {
        const bool written = file.write(kEndedCleanly) == kEndedCleanly.size() && file.flush();
        file.close();
        if (written && markerSaysEndedCleanly())
            return;
    }
    const QString note = cleanEndNotePath();
    if (note.isEmpty() || !QDir().mkpath(QFileInfo(note).absolutePath())) {
        qWarning() << "Das saubere Ende konnte nicht vermerkt werden.";
        return;
    }
    if (const QString failure = FileWriting::write(note, kEndedCleanly); !failure.isEmpty())
        qWarning().noquote() << failure;
}
