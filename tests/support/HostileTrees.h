#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Folder trees with links that once made recursive listings run for ever or leave their root,
// built by the test in a folder of its own temporary home.
namespace HostileTrees {

enum class Kind {
    LinkToFilesystemRoot, // root/x -> /
    LinkToOwnParent,      // root/sub/zurueck -> .. (the root) and root/sub/hier -> . (sub)
    TwoLinkLoop,          // root/p/q -> ../r and root/r/s -> ../p
    LinkOutOfRoot,        // root/aussen -> a folder beside the root that holds a ".pro" file
};

QList<Kind> all();
const char *name(Kind kind);

// Builds the case below `root` (created when missing) together with the normal files "a.pro"
// and "sub/b.pro"; `outside` is a folder beside the root for the link out. Returns the files a
// walk must list, relative to the root, sorted; an empty list when the tree could not be made.
QStringList build(Kind kind, const QString &root, const QString &outside);

// Every case at once below one root (for a program that must start with such a folder).
QStringList buildAll(const QString &root, const QString &outside);

} // namespace HostileTrees
