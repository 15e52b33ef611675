/*
 * Turns the rows of a database file into DbLayerEntry records and builds comparison keys for pools
 * and presets. Both public loaders only choose a connection name and hand over to
 * readDbLayerEntries, which finds the table, checks which optional columns it has, fetches the
 * default send text and then reads the rows. Texts pass through repairMojibake before they are
 * trimmed and compared with placeholder words. Failures yield an empty list, and inUse is the one
 * sign that sets a held file apart from an empty one.
 */
#include "imageanalysis/core/DbLayerEntries.h"

#include "app/core/DatabaseLock.h"
#include "databases/core/ProDatabaseFormat.h"
#include "databases/core/TextRepair.h"
#include "imageanalysis/core/DbLayerReadConnection.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>

namespace {

// The entry table: "main" in any case, else the first table of the schema (SQLite's own
// tables left aside). Empty when there is none or the schema cannot be read (`error`).
QString dbLayerEntryTable(const QSqlDatabase &db, QSqlError *error)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid"))) {
        *error = query.lastError();
        return QString();
    }
    QStringList tables;
    while (query.next())
        tables << query.value(0).toString();
    // Two passes, so that a table called main wins even when another table stands before it in the
    // schema.
    for (const QString &table : tables) {
        if (table.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0)
            return table;
    }
    for (const QString &table : tables) {
        if (!table.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            return table;
    }
    return QString();
}

QString repairedCell(const QSqlQuery &query, const QString &column)
{
    return repairMojibake(query.value(column).toString());
}

} // namespace

QList<DbLayerEntry> loadDbLayerEntries(const QString &path, bool *inUse)
{
    return readDbLayerEntries(path, QStringLiteral("DbLayerConn_") + path, inUse);
}

QList<DbLayerEntry> loadPickEntries(const QString &path, bool *inUse)
{
    return readDbLayerEntries(path, DbLayerReadConnection::nextName(QStringLiteral("DbLayerEntryPickLoad_")), inUse);
}

QList<DbLayerEntry> readDbLayerEntries(const QString &path, const QString &connectionName, bool *inUse)
{
    // Reset before the early returns, so a missing file or a connection that does not open reports
    // false, whatever the caller's variable held.
    if (inUse)
        *inUse = false;
    QList<DbLayerEntry> entries;
    if (path.isEmpty() || !QFileInfo::exists(path))
        return entries;

    DbLayerReadConnection connection(connectionName, path);
    if (!connection.isOpen())
        return entries;
    // This handle and the queries below are declared after the connection object and are therefore
    // destroyed before it, so nothing still uses the connection when it goes.
    const QSqlDatabase db = connection.database();
    QSqlError error;
    const QString table = dbLayerEntryTable(db, &error);
    if (table.isEmpty()) {
        if (inUse)
            *inUse = DatabaseLock::isLocked(error);
        return entries;
    }
    const QString quotedTable = quoteIdentifier(table);

    // Naming an absent column would make the whole SELECT fail, so column3 and bilder are
    // requested only when the table has them. ID, column1 and column2 are required: without one of
    // them the read ends with an empty list.
    const QSqlRecord record = db.record(table);
    const bool hasSendText = record.contains(QStringLiteral("column3"));
    const bool hasPicture = record.contains(QStringLiteral("bilder"));
    QStringList columns = {QStringLiteral("ID"), QStringLiteral("column1"), QStringLiteral("column2")};
    if (hasSendText)
        columns << QStringLiteral("column3");
    if (hasPicture)
        columns << QStringLiteral("bilder");

    // Stays empty when row 1 is missing or cannot be read; the other rows are still loaded then.
    QString defaultSendText;
    if (hasSendText) {
        QSqlQuery info(db);
        if (info.prepare(QStringLiteral("SELECT column3 FROM %1 WHERE ID = :ID").arg(quotedTable))) {
            info.bindValue(QStringLiteral(":ID"), 1);
            if (info.exec() && info.next())
                defaultSendText = repairMojibake(info.value(0).toString());
        }
    }

    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2 WHERE ID > 1").arg(columns.join(QLatin1Char(',')), quotedTable))) {
        if (inUse)
            *inUse = DatabaseLock::isLocked(query.lastError());
        return entries;
    }
    while (query.next()) {
        DbLayerEntry entry;
        entry.databasePath = path;
        entry.id = query.value(QStringLiteral("ID")).toInt();
        entry.name = repairedCell(query, QStringLiteral("column1")).trimmed();
        entry.description = repairedCell(query, QStringLiteral("column2")).trimmed();
        if (entry.description == QLatin1String("NULL"))
            entry.description.clear();
        // With column1 empty, a column3 of "Abc" serves as both name and send text. A column3 of
        // "NULL" gives neither, and as it is not empty it also blocks the default. The default
        // itself never becomes a name.
        if (hasSendText) {
            const QString own = repairedCell(query, QStringLiteral("column3")).trimmed();
            if (entry.name.isEmpty() && !own.isEmpty() && own != QLatin1String("NULL"))
                entry.name = own;
            QString sendText = own.isEmpty() ? defaultSendText.trimmed() : own;
            if (sendText == QLatin1String("NULL") || sendText == QLatin1String("DB_Sendetext"))
                sendText.clear();
            entry.sendText = sendText;
        }
        if (hasPicture)
            entry.picture = query.value(QStringLiteral("bilder")).toByteArray();
        // Send text alone does not keep a row, since the shared default could fill it for
        // otherwise blank rows.
        if (!entry.name.isEmpty() || !entry.description.isEmpty() || !entry.picture.isEmpty())
            entries.append(entry);
    }
    return entries;
}

QStringList dbLayerPoolSignature(const QList<DbLayerPoolEntry> &pool)
{
    QStringList signature;
    signature.reserve(pool.size());
    for (const DbLayerPoolEntry &entry : pool)
        signature.append(QStringLiteral("%1|%2").arg(entry.path).arg(entry.resultCount));
    // Sorting removes the influence of pool order, while a database listed twice still counts
    // twice.
    signature.sort(Qt::CaseSensitive);
    return signature;
}

QString normalizeMatchKey(const AnalysePresetListEntry &entry)
{
    static const QRegularExpression combiningMarks(QStringLiteral("[\\x{0300}-\\x{036f}]"));
    static const QRegularExpression nonAlphanumeric(QStringLiteral("[^a-z0-9]+"));

    QString key = entry.name.trimmed();
    if (key.isEmpty())
        key = QFileInfo(entry.filePath).baseName();
    // The order of steps matters. Lower case comes first so that "Ä" is caught by the "ä"
    // replacement, and the umlauts are spelled out before decomposition, which would otherwise
    // reduce "ä" to "a". "Écran-Potenzial 2" becomes "ecran-potential 2" and finally
    // "ecranpotential2".
    key = key.toLower();
    key.replace(QStringLiteral("ä"), QStringLiteral("ae"));
    key.replace(QStringLiteral("ö"), QStringLiteral("oe"));
    key.replace(QStringLiteral("ü"), QStringLiteral("ue"));
    key.replace(QStringLiteral("ß"), QStringLiteral("ss"));
    key = key.normalized(QString::NormalizationForm_D);
    key.remove(combiningMarks);
    key.replace(QStringLiteral("potenzial"), QStringLiteral("potential"));
    key.remove(nonAlphanumeric);
    return key;
}

bool isMidScaleValue(double value)
{
    // The bound is strict: 50.4 counts as mid-scale, 49.5 and 50.5 do not.
    const double clamped = std::clamp(value, 0.0, 100.0);
    return std::abs(clamped - 50.0) < 0.5;
}
