#include "network/core/SyncFile.h"

QDateTime SyncFile::lastModifiedTime() const
{
    return parseTime(lastModified);
}

QDateTime SyncFile::parseTime(const QString &text)
{
    return QDateTime::fromString(text, timeFormat());  // local time
}

QString SyncFile::formatTime(const QDateTime &time)
{
    return time.toLocalTime().toString(timeFormat());
}

void SyncFile::registerMetaTypes()
{
    qRegisterMetaType<SyncFile>("SyncFile");
    qRegisterMetaType<QList<SyncFile>>("QList<SyncFile>");
}
