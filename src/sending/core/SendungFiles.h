#pragma once

#include <QJsonObject>
#include <QString>

// The files of a stored sending: "<name>.json" in the data folder's Destination_Target_Files
// and its copy "<name>___QiVO_Send.json" in the current client's folder. A sending name comes
// from the user: it is used only when it is a plain name (no "/", "\", NUL, not "." or "..")
// and the resulting path lies directly inside its folder.
namespace SendungFiles {

// <Documents>/Qivo/Destination_Target_Files
QString storedFolder();
// The stored sending's path, or an empty string when the name is refused.
QString storedSendingPath(const QString &name);

// "<name>___QiVO_Send.json"
QString clientCopyFileName(const QString &name);
// The client copy's path inside the client's folder, or an empty string when the client's
// names or the sending name are refused (`error` says why).
QString clientCopyPath(const QString &nachname, const QString &vorname, const QString &name,
                       QString *error = nullptr);

// Writes the document as indented UTF-8 JSON, atomically, creating the folder when missing.
// False with the reason in `error` when the folder or the file cannot be written.
bool writeDocument(const QString &path, const QJsonObject &document, QString *error = nullptr);

} // namespace SendungFiles
