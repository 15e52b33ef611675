#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

// The databases the program keeps open across the practitioner's steps (the editor's table).
// Before another file replaces one of them (a download of the same database), its holder lets
// go of it, and takes it up again once the replacement is done: it neither goes on writing
// into the file that was replaced nor shows what that file held. Window thread only.
namespace OpenDatabases {

// One holder: what it holds open now (empty: nothing), how it lets go and takes it up again.
struct Holder
{
    QPointer<QObject> owner;
    std::function<QString()> heldPath;
    std::function<void()> letGo;
    std::function<void(const QString &path)> takeUp;
};

// Registers a holder; it is dropped when `owner` is destroyed.
void add(QObject *owner, std::function<QString()> heldPath, std::function<void()> letGo,
         std::function<void(const QString &path)> takeUp);

// What was let go: each holder with the path it held.
struct Released
{
    QList<QPair<QPointer<QObject>, QString>> holders;
    bool isEmpty() const { return holders.isEmpty(); }
};

// Every holder whose database `matches` lets go of it.
Released letGo(const std::function<bool(const QString &heldPath)> &matches);
// The holders take up again what they let go (those still there).
void takeUp(const Released &released);

} // namespace OpenDatabases
