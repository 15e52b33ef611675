#include "clients/core/ClientTimeline.h"

#include <QDir>
#include <QFileInfo>

namespace ClientTimeline {

QString stampFormat()
{
    return QStringLiteral("yyyy_MM_dd___hh-mm-ss");
}

QString stampText(const QDateTime &dateTime)
{
    return dateTime.toString(stampFormat());
}

QString pictureFileName(const QDateTime &dateTime)
{
    return stampText(dateTime) + QStringLiteral("___QiVO_Picture.png");
}

QString textFileName(const QDateTime &dateTime)
{
    return stampText(dateTime) + QStringLiteral("___QiVO_Text.html");
}

QString externalFileName(const QDateTime &dateTime, const QString &sourceFileName)
{
    return stampText(dateTime) + QStringLiteral("___Extern_") + sourceFileName;
}

QDateTime entryDate(const QFileInfo &entry)
{
    const QDateTime stamped = QDateTime::fromString(entry.fileName().left(21), stampFormat());
    if (stamped.isValid())
        return stamped;
    QDateTime modified = entry.lastModified();
    return modified.addMSecs(-modified.time().msec());
}

QString displayDate(const QDateTime &dateTime)
{
    return dateTime.toString(QStringLiteral("dd.MM.yyyy   hh:mm"));
}

QString sortKey(const QDateTime &dateTime)
{
    return dateTime.toString(QStringLiteral("yyyy-MM-dd___hh-mm"));
}

QStringList entryNames(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    QStringList names =
        QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Drives | QDir::NoDotAndDotDot, QDir::Unsorted);
    std::sort(names.begin(), names.end());
    return names;
}

bool offersHandOver(const QString &fileName)
{
    return fileName.contains(QLatin1String("QiVO_Analyse")) || fileName.contains(QLatin1String("QiVO_Send"))
           || fileName.contains(QLatin1String("Ablage"));
}

} // namespace ClientTimeline
