/*
 * Judges a downloaded database file by opening it and asking it questions, and picks a name for
 * one that fails. The check goes from cheap to specific: open, integrity check, search for the
 * entry table, read of one row. The first step that fails sets the reason, and an empty reason
 * means the file passed. A lock held by another program gets its own reason, so a busy file isn't
 * reported as damaged.
 */
#include "network/core/DownloadedDatabase.h"

#include "app/core/DatabaseLock.h"
#include "databases/core/ProDatabaseFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

std::function<void()> g_checkObserver;

} // namespace

void DownloadedDatabase::setCheckObserver(std::function<void()> observer)
{
    g_checkObserver = std::move(observer);
}

bool DownloadedDatabase::isDatabaseName(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(".pro"), Qt::CaseInsensitive);
}

QString DownloadedDatabase::problem(const QString &path)
{
    if (g_checkObserver)
        g_checkObserver();
    // Qt keeps connections in a registry by name, and adding a name twice replaces the earlier
    // connection. A fresh UUID keeps two checks apart.
    const QString connection = QStringLiteral("ConnectionDownloadCheck_%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    QString reason;
    {
        QSqlDatabase db = DatabaseLock::addConnection(connection, path, true);
        if (!db.open()) {
            reason = QCoreApplication::translate("DownloadedDatabase", "die Datei lässt sich nicht als Datenbank öffnen");
        } else {
            QSqlQuery integrity(db);
            const bool checked = integrity.exec(QStringLiteral("PRAGMA integrity_check"));
            if (!checked && DatabaseLock::isLocked(integrity.lastError())) {
                // Another program holds the file: it is not judged, and not called broken.
                reason = DatabaseLock::reasonText();
            } else if (!checked || !integrity.next()) {
                reason = QCoreApplication::translate("DownloadedDatabase", "die Datei ist keine Datenbank oder unvollständig");
            } else if (integrity.value(0).toString() != QLatin1String("ok")) {
                // SQLite answers with the single row "ok" or with rows describing the damage. Only
                // the first row is read, cut to 200 characters to keep the message short.
                reason = QCoreApplication::translate("DownloadedDatabase", "die Datenbank ist beschädigt (%1)")
                             .arg(integrity.value(0).toString().left(200));
            } else {
                QSqlError error;
                const QString table = findFirstProTable(db, &error);
                // Reading column1 proves that the table can be queried. A table without rows
                // passes too, since only a failed exec counts.
                QSqlQuery entries(db);
                if (!table.isEmpty()
                    && !entries.exec(QStringLiteral("SELECT column1 FROM %1 LIMIT 1").arg(quoteIdentifier(table))))
                    error = entries.lastError();
                // The lock is asked about first: a search stopped by it also leaves an error,
                // which the next branch would report as a missing table.
                if (DatabaseLock::isLocked(error))
                    reason = DatabaseLock::reasonText();
                else if (table.isEmpty() || error.isValid())
                    reason = QCoreApplication::translate("DownloadedDatabase", "die Datenbank hat keine Eintragstabelle");
            }
            integrity.finish();
            db.close();
        }
    }
    // Must stay outside the block above: the database handle and its queries have to be gone
    // before the connection is removed, or Qt warns that it is still in use.
    QSqlDatabase::removeDatabase(connection);
    return reason;
}

QString DownloadedDatabase::failedName(const QString &folder, const QString &fileName)
{
    // "Kurs.pro" gives "Kurs_pro.download_failed_1", or "_2" when that one exists. The name no
    // longer ends in ".pro", so isDatabaseName is false for it.
    const QString stem = QString(fileName).replace(QLatin1Char('.'), QLatin1Char('_'));
    const QDir dir(folder);
    int number = 1;
    while (number < 100000 && dir.exists(stem + QStringLiteral(".download_failed_") + QString::number(number)))
        ++number;
    return stem + QStringLiteral(".download_failed_") + QString::number(number);
}
