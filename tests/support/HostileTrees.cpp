/*
 * Makes small folder trees of files and links on disk and returns the relative paths a walk of
 * them must list. Both public builders go through buildCases, which creates two ordinary files and
 * then has addCase add each requested link shape, along with any files that shape brings into the
 * expected list. The first step that fails ends the build with an empty list, and what was already
 * made stays on disk.
 */
#include "HostileTrees.h"

#include "app/core/FileWriting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

bool makeFile(const QString &path)
{
    return QDir().mkpath(QFileInfo(path).absolutePath()) && FileWriting::write(path, QByteArray()).isEmpty();
}

bool makeLink(const QString &target, const QString &link)
{
    // The target is stored as given, so a relative one resolves from the link's own folder. An
    // existing link is not replaced, so a second build in the same root fails here.
    return QDir().mkpath(QFileInfo(link).absolutePath()) && QFile::link(target, link);
}

bool addCase(HostileTrees::Kind kind, const QString &root, const QString &outside, QStringList &expected)
{
    using HostileTrees::Kind;
    switch (kind) {
    case Kind::LinkToFilesystemRoot:
        return makeLink(QStringLiteral("/"), root + QStringLiteral("/x"));
    case Kind::LinkToOwnParent:
        return makeLink(QStringLiteral(".."), root + QStringLiteral("/sub/zurueck"))
            && makeLink(QStringLiteral("."), root + QStringLiteral("/sub/hier"));
    case Kind::TwoLinkLoop:
        // Each file is expected once, under its path without links: "p/c.pro", but not
        // "r/s/c.pro".
        expected << QStringLiteral("p/c.pro") << QStringLiteral("r/d.pro");
        return makeFile(root + QStringLiteral("/p/c.pro")) && makeFile(root + QStringLiteral("/r/d.pro"))
            && makeLink(QStringLiteral("../r"), root + QStringLiteral("/p/q"))
            && makeLink(QStringLiteral("../p"), root + QStringLiteral("/r/s"));
    case Kind::LinkOutOfRoot:
        return makeFile(outside + QStringLiteral("/fremd.pro"))
            && makeLink(QDir(outside).absolutePath(), root + QStringLiteral("/aussen"));
    }
    return false;
}

QStringList buildCases(const QList<HostileTrees::Kind> &kinds, const QString &root, const QString &outside)
{
    QStringList expected{QStringLiteral("a.pro"), QStringLiteral("sub/b.pro")};
    if (!makeFile(root + QStringLiteral("/a.pro")) || !makeFile(root + QStringLiteral("/sub/b.pro")))
        return {};
    for (const HostileTrees::Kind kind : kinds) {
        if (!addCase(kind, root, outside, expected))
            return {};
    }
    // Cases append their files at the end; all four kinds together give a.pro, p/c.pro, r/d.pro,
    // sub/b.pro.
    std::sort(expected.begin(), expected.end());
    return expected;
}

} // namespace

namespace HostileTrees {

QList<Kind> all()
{
    // buildAll makes just the kinds listed here, so a new kind needs an entry here as well as in
    // addCase and name.
    return {Kind::LinkToFilesystemRoot, Kind::LinkToOwnParent, Kind::TwoLinkLoop, Kind::LinkOutOfRoot};
}

const char *name(Kind kind)
{
    switch (kind) {
    case Kind::LinkToFilesystemRoot:
        return "link to /";
    case Kind::LinkToOwnParent:
        return "link to own parent";
    case Kind::TwoLinkLoop:
        return "two links forming a loop";
    case Kind::LinkOutOfRoot:
        return "link out of the root";
    }
    return "";
}

QStringList build(Kind kind, const QString &root, const QString &outside)
{
    return buildCases({kind}, root, outside);
}

QStringList buildAll(const QString &root, const QString &outside)
{
    return buildCases(all(), root, outside);
}

} // namespace HostileTrees
