#pragma once

#include <QList>
#include <QMultiMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class FolderWalk;

// The widget-free part of the database browser that both dialogs of the database layer carry:
// the tree of the databases folder with its file index, the file-name filter over that index,
// the content search over all databases and the names of one database's entries. Each dialog
// holds one browser with its own connection prefixes; the counters behind the prefixes are
// process-wide, so the first connection of a prefix ends in 1.
//
// Files are opened read-only and table names go into SQL quoted, inner double quotes doubled.

// One item below the root of the tree: a folder with its children, or a database.
struct DbBrowserTreeNode
{
    QString name;  // folder name, or file name with its extension
    QString path;  // absolute path of a database; empty for a folder
    QList<DbBrowserTreeNode> children;  // subfolders first, then databases, each in name order

    bool isDatabase() const { return !path.isEmpty(); }
};

// How a content search ended.
struct DbContentSearchOutcome
{
    enum Status {
        EmptyText,    // "Bitte geben Sie einen Suchbegriff ein."
        TooShort,     // "Die Suche sollte mindestens 3 Zeichen enthalten."
        NoDatabases,  // "Es wurden keine Datenbanken gefunden."
        Cancelled,    // ended by the user: no message, nothing handed over
        NoHits,       // "Keine Datenbank enthält die gesuchte Zeichenkette."
        Hits,
    };
    Status status = EmptyText;
    QStringList hits;  // only with Hits: the matching paths in the order of the walk
    QStringList inUse;  // the databases another program held: not searched, not counted as no hit

    // The information text of the status, empty for Cancelled and Hits. Title "Datenbanksuche".
    QString message() const;
};

// What the dialog shows while the content search runs. `step` is called before each database
// (index from 0, count, path) and should update the progress dialog and process pending events;
// `cancelled` is asked right after it and ends the search at once when true. The dialog sets
// its flag from "Abbruch" and from the progress dialog's rejection (Esc, closing the window),
// so every way of leaving the progress dialog cancels alike.
struct DbContentSearchObserver
{
    std::function<void(int index, int count, const QString &path)> step;
    std::function<bool()> cancelled;
};

class DbLayerDatabaseBrowser
{
public:
    // The databases folder of the data folder.
    static QString defaultRoot();

    DbLayerDatabaseBrowser(const QString &searchConnectionPrefix, const QString &previewConnectionPrefix,
                           const QString &root = defaultRoot());

    QString root() const { return m_root; }

    // Reads the folder anew: the levels below the root (hidden entries left out, "*.pro" in any
    // case) and a new file index. A missing root gives no node.
    QList<DbBrowserTreeNode> reloadTree();

    // File name to absolute path of every database of the last reloadTree, ordered by file
    // name (case-sensitive); among equal names the one inserted last comes first.
    const QMultiMap<QString, QString> &fileIndex() const { return m_fileIndex; }

    // The (file name, path) pairs of the index whose file name the wildcard pattern matches
    // anywhere, ignoring case, in index order. Touches no file.
    QList<QPair<QString, QString>> filterFileIndex(const QString &pattern) const;

    // The search words: the trimmed text split at blanks, empty parts dropped.
    static QStringList searchWords(const QString &text);

    // Every "*.pro" file (any case) below the root, subfolders included, in the order of the walk.
    QStringList listDatabaseFiles() const;

    // All words occur in the path, or one entry row together with the file name holds them all;
    // the information row never counts. A file another program holds is no match and sets
    // *inUse (when given).
    bool databaseMatchesSearch(const QString &path, const QString &searchText, bool *inUse = nullptr) const;

    // The whole content search up to the chooser of hits.
    DbContentSearchOutcome runContentSearch(const QString &searchText, const DbContentSearchObserver &observer) const;

    // The entry names of a database (ID above 1, repaired and trimmed, empty and "NULL" left
    // out) in row order, for the preview; none, with *inUse set (when given), for a file another
    // program holds.
    QStringList previewEntryNames(const QString &path, bool *inUse = nullptr) const;

private:
    void addTreeLevel(FolderWalk &walk, QList<DbBrowserTreeNode> &nodes, const QString &folderPath);

    QString m_root;
    QString m_searchPrefix;
    QString m_previewPrefix;
    QMultiMap<QString, QString> m_fileIndex;
};
