#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The client list of the welcome page: one entry per client, "<last name>, <first name>", the
// unit separator U+001F and the client number; ordered by the modification time of the
// client's folder, newest first.
namespace WelcomeClientList {

QChar separator();  // U+001F

QString entry(const QString &nachname, const QString &vorname, int nummer);

struct KeyedEntry
{
    QString entry;
    QDateTime key;   // the folder's modification time, the epoch's start without a folder
    QString folder;  // the client's folder, whose time the key is
};
// Newest key first; entries with equal keys keep their order.
QStringList orderNewestFirst(const QList<KeyedEntry> &entries);

// The button of an entry: the text before the separator and the number after it (0 when it
// is missing or no number).
struct Button
{
    QString text;
    int number = 0;
};
Button parseEntry(const QString &entry);

// A button without number names its client by "<last name>, <first name>": true with both
// trimmed parts when the text splits at ", " into exactly two parts.
bool splitName(const QString &text, QString *nachname, QString *vorname);

// The modification time of a client folder, or the start of the epoch when there is none.
QDateTime folderKey(const QString &folderPath);
// The key of each entry from its folder. It looks at each folder once and touches nothing
// else, so it may run aside while the window goes on.
void readFolderKeys(QList<KeyedEntry> &entries);

} // namespace WelcomeClientList
