#pragma once

#include <QHash>
#include <QString>

// The files of the folders a download run writes into, by their match key (the name trimmed,
// in lower case, in Unicode normalization form C: SyncComparison::matchKey). A download whose
// name differs from a file of its folder only in letter case or composition ("Liste.pro" and
// "liste.pro", "Blüten.pro" composed and decomposed) is the same file for the sync: it replaces
// that file, as one of the same name would. Each folder is read once, when a download first goes
// there; the index is then kept by the run. Not thread-safe: one user at a time.
class SameKeyFiles
{
public:
    // The name of the file in `folder` whose key is that of `fileName` but whose name differs;
    // empty when there is none.
    QString find(const QString &folder, const QString &fileName);
    // `fileName` now stands in `folder` for its key (a file of another spelling went).
    void placed(const QString &folder, const QString &fileName);

private:
    QHash<QString, QString> &folderIndex(const QString &folder);

    QHash<QString, QHash<QString, QString>> m_folders;  // folder → key → file name
};
