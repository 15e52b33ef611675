#pragma once

#include "databases/core/DbCheckResult.h"

#include <QMap>
#include <QString>
#include <QStringList>

// The findings of the last database scan: the result of every faulty file by absolute path,
// every path that was checked, and the folder that display paths are relative to.
class DbCheckFindings
{
public:
    QString scanRoot;
    QMap<QString, DbCheckResult> results;  // only files with non-zero flags
    QStringList scannedFiles;              // in scan order

    void clear();

    // Files with findings and files that share their name (case ignored) with another scanned
    // file; sorted case-insensitively, without duplicates.
    QStringList faultyPaths() const;
    // The stored flags plus SameFileName when it applies.
    qint32 findingKind(const QString &path) const;
    // The stored messages, followed by the same-name text when it applies.
    QStringList findingTexts(const QString &path) const;
    // The display paths of the other scanned files with the same name, case ignored.
    QStringList sameNameFiles(const QString &path) const;
    // The path relative to scanRoot with forward slashes; the file name when that fails.
    QString displayPath(const QString &path) const;

    // Forgets a deleted file.
    void forget(const QString &path);
    // Replaces the finding of a file by a new result (dropped when its flags are 0).
    void store(const QString &path, const DbCheckResult &result);
};
