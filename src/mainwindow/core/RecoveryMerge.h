#pragma once

#include <QJsonObject>
#include <QStringList>

// Takes automatic saves of the filing area back: the entries of each file's top-level JSON
// object are added to a filing area. Files that cannot be read are skipped and named.
struct RecoveryMergeResult
{
    int mergedFiles = 0;
    int mergedEntries = 0;
    QStringList failedFiles;
};

RecoveryMergeResult mergeRecoveryFiles(const QStringList &paths, QJsonObject &filingArea);
