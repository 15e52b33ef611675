#pragma once

#include <QString>

// Names that come from users or files and become one component of a path inside a data
// folder: a plain name has no "/", "\" or NUL and is not "." or "..", so it cannot leave its
// folder.
namespace SafeFileNames {

bool isPlainName(const QString &name);

// The longest portable name, in characters; its UTF-8 form may also not pass 255 bytes, the
// limit of the usual file systems.
constexpr int kPortableNameLength = 150;

// A name that is a file name on every system the data folder may move to: plain, none of the
// characters < > : " | ? * and no control character, at most kPortableNameLength characters.
bool isPortableName(const QString &name);

// The text as a part of a portable file name, its letters kept (umlauts and accents too): each
// character a portable name cannot hold (< > : " / \ | ? *, control characters) and each run of
// white space becomes "_", runs of "_" one, and "_" and "." at the ends go. Empty when nothing
// is left.
QString portablePart(const QString &text);

// `path` lies directly inside `folder`, both cleaned (case-sensitive).
bool liesDirectlyInside(const QString &path, const QString &folder);

// `folder`/`name` when `name` is plain and the result lies directly inside `folder`; otherwise
// an empty string.
QString childPath(const QString &folder, const QString &name);

// The name as it can be shown in a message (a NUL becomes "?").
QString printable(const QString &name);

} // namespace SafeFileNames
