#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One row of the list of analysis presets.
struct AnalysePresetListEntry
{
    QString filePath;
    QString name;
    QString displayMode;
    QString colorSystemFilePath;
    QString symbolSystemFilePath;
    QList<QString> dbDatabases;  // the pool's database paths
    QList<QByteArray> dbPreviewImages;  // encoded pictures shown as preview
};
