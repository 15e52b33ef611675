/*
 * Builds the folder and file names for camera stills and files copies of them in a client's
 * folder. Names come only from the time and text passed in, so the caller must use one time value
 * where names should agree. The copy step leaves client paths to ClientFolders and the writing to
 * FileWriting, and passes their reasons on.
 */
#include "capture/core/StillFiles.h"

#include "app/core/FileWriting.h"
#include "clients/core/ClientFolders.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString StillFiles::stillFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + QStringLiteral("/Qivo");
}

QString StillFiles::stillFileName(const QDateTime &time, const QString &suffix)
{
    return time.toString(QStringLiteral("yyyyMMdd_hhmmss_zzz")) + suffix;
}

QString StillFiles::clientCopyName(const QDateTime &time, const QString &stillPath)
{
    // A still 20260112_093015_042.jpg filed at the same time becomes
    // 2026.01.12_09.30.15_20260112_093015_042.jpg.
    return time.toString(QStringLiteral("yyyy.MM.dd_hh.mm.ss")) + QLatin1Char('_') + QFileInfo(stillPath).fileName();
}

bool StillFiles::copyIntoClientFolder(const QString &source, const QString &nachname, const QString &vorname,
                                      const QString &copyName, QString *copiedTo, QString *error)
{
    QString reason;
    // The path is worked out before the folder is created, so refused names leave no folder
    // behind. copiedTo is set before any check and can therefore hold a path although the copy
    // failed.
    const QString target = ClientFolders::clientFilePath(nachname, vorname, copyName, &reason);
    if (copiedTo)
        *copiedTo = target;
    if (target.isEmpty()) {
        if (error)
            *error = reason;
        return false;
    }
    if (ClientFolders::createClientFolder(nachname, vorname, &reason).isEmpty()) {
        if (error)
            *error = reason;
        return false;
    }
    // A copy of that name is never overwritten; a new one appears whole or not at all.
    const QString failure = FileWriting::copy(source, target, FileWriting::Existing::Keep);
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return false;
    }
    if (error)
        error->clear();
    return true;
}
