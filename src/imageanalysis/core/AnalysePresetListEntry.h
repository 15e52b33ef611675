#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One row of the list of analysis presets.
struct AnalysePresetListEntry
{
    QString filePath;  // absolute
    QString name;
    QString displayMode;
    QString colorSystemFilePath;  // resolved
    QString symbolSystemFilePath;  // resolved
    QStringList databaseNames;  // database presets only: the pool's database names
    QList<QByteArray> previewImages;  // database presets only: encoded preview pictures
};
