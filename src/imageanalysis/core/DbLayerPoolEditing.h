#pragma once

#include "imageanalysis/core/DbLayerPoolEntry.h"

#include <QList>
#include <QString>
#include <QStringList>

// How the pool dialog edits its copy of the database pool, without its widgets.

// The name of a database in the pool: its path below the root with "/" and without ".pro" (any
// case), or its bare file name without ".pro" when it lies outside the root.
// <root>/Sub/Foo.PRO gives "Sub/Foo".
QString poolDisplayName(const QString &databasesRoot, const QString &path);

// The pool holds the path written alike, or an existing file of the same canonical path (a
// symbolic link, or the same file written differently).
bool poolContains(const QList<DbLayerPoolEntry> &pool, const QString &path);

// The entry the dialog adds for a path: its display name and the default result count.
DbLayerPoolEntry newPoolEntry(const QString &databasesRoot, const QString &path, int resultCount);

// Appends the paths in order, skipping empty ones and those the pool already holds (a path
// twice in the list included); with `replace` the pool is emptied first, so it ends with
// exactly the given databases. Entries already in the pool keep their names and counts.
void addPathsToPool(QList<DbLayerPoolEntry> &pool, const QStringList &paths, bool replace,
                    const QString &databasesRoot, int resultCount);
