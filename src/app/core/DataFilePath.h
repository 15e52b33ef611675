#pragma once

#include <QString>
#include <QtGlobal>

// Paths named inside data files (presets, colour and symbol systems, templates): the one rule
// for what of them may be read. Deciding opens nothing, so a FIFO, a device, a folder or a
// dangling link is refused at once, without a wait.
namespace DataFilePath {

// A named file of this size or more is not read.
constexpr qint64 kSizeLimit = 32LL * 1024 * 1024;

// The path to read for `path` as named in a data file, or an empty path when it must not be
// read: a ":/" resource stays; any other path must name a regular file (links followed) smaller
// than kSizeLimit. A relative path is taken against `baseFolder`, the folder of the data file
// that names it; without a base folder it is refused.
QString loadable(const QString &path, const QString &baseFolder);

// The folder against which the relative paths named in the data file `dataFile` are taken.
QString folderOf(const QString &dataFile);

} // namespace DataFilePath
