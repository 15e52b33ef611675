#pragma once

#include <QByteArray>
#include <QString>

struct ClientNumberCorrection;

// The filing area's per-client files ("clipboards"): `<key>.json` in the autosave folder and
// in the drafts folder, where the key is made of the client number and both names. When a
// repair gives a client a new number, its files are copied to the key with the new number and
// each copy is proven byte for byte.
namespace ClientDatabaseMigration {

// A name made safe for a file name: simplified, blanks and every character outside
// A-Z a-z 0-9 _ - become "_", runs of "_" collapse, "_" trimmed at both ends; "client" when
// nothing is left.
QString sanitizeClipboardKeyPart(const QString &name);
// "<number>_<sanitised last name>_<sanitised first name>"
QString clipboardFileKey(qint64 number, const QString &nachname, const QString &vorname);

// Copies the client's `<old key>.json` in `folder` to `<new key>.json` and proves the copy.
// True also when there is nothing to copy or the same content is already there.
bool copyClipboardForNewNumber(const QString &folder, const ClientNumberCorrection &correction, QString *error);

// True when both files exist and have the same SHA-256 digest; unequal files give no text.
bool sameFileContent(const QString &first, const QString &second, QString *error);
// The SHA-256 digest of the file (32 bytes), empty on failure.
QByteArray fileSha256(const QString &path, QString *error);

} // namespace ClientDatabaseMigration

// The key of a client's filing-area files (draft and automatic save), the same rule as
// clipboardFileKey. The main window names the client's files with it.
QString draftClientStorageKey(int nummer, const QString &nachname, const QString &vorname);
