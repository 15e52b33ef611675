#pragma once

#include <QString>

// Names that come from users or files and become one component of a path inside a data
// folder: a plain name has no "/", "\" or NUL and is not "." or "..", so it cannot leave its
// folder.
namespace SafeFileNames {

bool isPlainName(const QString &name);

// `path` lies directly inside `folder`, both cleaned (case-sensitive).
bool liesDirectlyInside(const QString &path, const QString &folder);

// `folder`/`name` when `name` is plain and the result lies directly inside `folder`; otherwise
// an empty string.
QString childPath(const QString &folder, const QString &name);

// The name as it can be shown in a message (a NUL becomes "?").
QString printable(const QString &name);

} // namespace SafeFileNames
