/*
 * Keeps one process-wide list of holders and runs their callbacks around the replacement of a
 * file. letGo() asks the holders for their current paths, makes the matching ones release them and
 * returns the pairs, which the caller passes to takeUp() afterwards. The list has no lock.
 */
#include "databases/core/OpenDatabases.h"

#include <QDebug>

namespace {

QList<OpenDatabases::Holder> &holders()
{
    static QList<OpenDatabases::Holder> list;
    return list;
}

void dropGone()
{
    holders().removeIf([](const OpenDatabases::Holder &holder) { return holder.owner.isNull(); });
}

} // namespace

void OpenDatabases::add(QObject *owner, std::function<QString()> heldPath, std::function<void()> letGo,
                        std::function<void(const QString &path)> takeUp)
{
    dropGone();
    holders().append({owner, std::move(heldPath), std::move(letGo), std::move(takeUp)});
    // Qt clears the QPointers to an object before it emits destroyed(), so dropGone() already
    // finds this owner null.
    QObject::connect(owner, &QObject::destroyed, [] { dropGone(); });
}

OpenDatabases::Released OpenDatabases::letGo(const std::function<bool(const QString &heldPath)> &matches)
{
    dropGone();
    Released released;
    // Walked on a copy: a holder that lets go may add or drop holders meanwhile.
    const QList<Holder> current = holders();
    for (const Holder &holder : current) {
        // An earlier holder's letGo() may have destroyed this owner; its callbacks must not run
        // then.
        if (!holder.owner)
            continue;
        const QString path = holder.heldPath();
        if (path.isEmpty() || !matches(path))
            continue;
        qDebug() << "Open database let go for its replacement:" << path;
        holder.letGo();
        released.holders.append({holder.owner, path});
    }
    return released;
}

void OpenDatabases::takeUp(const Released &released)
{
    dropGone();
    const QList<Holder> current = holders();
    for (const auto &[owner, path] : released.holders) {
        if (!owner)
            continue;
        for (const Holder &holder : current) {
            if (holder.owner == owner)
                holder.takeUp(path);
        }
    }
}
