/*
 * Merges JSON files in the given order, so a later file also meets the entries that earlier ones
 * added, and no value already present is overwritten.
 */
#include "mainwindow/core/RecoveryMerge.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>

RecoveryMergeResult mergeRecoveryFiles(const QStringList &paths, QJsonObject &filingArea)
{
    RecoveryMergeResult result;
    for (const QString &path : paths) {
        qDebug() << "Ausgewählte Datei zur Wiederherstellung: " << path;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            qWarning() << "Couldn't open save file. Wiederherstellung: " << path;
            result.failedFiles << path;
            continue;
        }
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
        // A top-level array parses without error but has no named entries, hence the second test.
        if (error.error != QJsonParseError::NoError || !doc.isObject()) {
            qWarning() << "Wiederherstellung: keine lesbare Sicherung:" << path << error.errorString();
            result.failedFiles << path;
            continue;
        }
        const QJsonObject entries = doc.object();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            // An entry of the same name already in the filing area is kept; the recovered
            // one is added beside it.
            QString key = it.key();
            // With "A" taken by a different value, "A (2)" is tried, then "A (3)". A name that
            // holds an equal value ends the search too, so merging the same file twice adds no
            // copies.
            for (int n = 2; filingArea.contains(key) && filingArea.value(key) != it.value(); ++n)
                key = QStringLiteral("%1 (%2)").arg(it.key()).arg(n);
            filingArea.insert(key, it.value());
        }
        result.mergedEntries += int(entries.size());
        ++result.mergedFiles;
    }
    return result;
}
