/*
 * Packs clients into single strings, sorts these by folder time and takes them apart again. The
 * keys must be filled, as readFolderKeys() does, before orderNewestFirst() is called. parseEntry()
 * relies on the separator that entry() writes.
 */
#include "mainwindow/core/WelcomeClientList.h"

#include <QFileInfo>
#include <QPair>

#include <algorithm>

namespace WelcomeClientList {

QChar separator()
{
    return QChar(0x001F);
}

QString entry(const QString &nachname, const QString &vorname, int nummer)
{
    return nachname + QStringLiteral(", ") + vorname + separator() + QString::number(nummer);
}

QStringList orderNewestFirst(const QList<KeyedEntry> &entries)
{
    // Each time is turned into a number once, not in every comparison.
    QList<QPair<qint64, qsizetype>> keys;
    keys.reserve(entries.size());
    // The index travels with its time, so the sort moves small pairs instead of whole entries.
    for (qsizetype i = 0; i < entries.size(); ++i)
        keys.append({entries.at(i).key.toMSecsSinceEpoch(), i});
    // The comparison must be strict: equal times compare false both ways, which lets the stable
    // sort keep their order.
    std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QStringList out;
    out.reserve(entries.size());
    for (const auto &key : std::as_const(keys))
        out << entries.at(key.second).entry;
    return out;
}

Button parseEntry(const QString &entry)
{
    const QStringList parts = entry.split(separator(), Qt::KeepEmptyParts);
    Button button;
    button.text = parts.value(0);
    if (parts.size() > 1) {
        bool ok = false;
        const int number = parts.at(1).toInt(&ok, 10);
        // "12" gives 12, while "12a" fails as a whole and gives 0.
        button.number = ok ? number : 0;
    }
    return button;
}

bool splitName(const QString &text, QString *nachname, QString *vorname)
{
    // "A, B" is accepted; "A" and "A, B, C" are refused, with the outputs left untouched.
    const QStringList parts = text.split(QStringLiteral(", "), Qt::KeepEmptyParts);
    if (parts.size() != 2)
        return false;
    if (nachname)
        *nachname = parts.at(0).trimmed();
    if (vorname)
        *vorname = parts.at(1).trimmed();
    return true;
}

QDateTime folderKey(const QString &folderPath)
{
    const QFileInfo info(folderPath);
    if (folderPath.isEmpty() || !info.isDir())
        return QDateTime::fromSecsSinceEpoch(0);
    return info.fileTime(QFileDevice::FileModificationTime);
}

void readFolderKeys(QList<KeyedEntry> &entries)
{
    for (KeyedEntry &entry : entries)
        entry.key = folderKey(entry.folder);
}

} // namespace WelcomeClientList
