/*
 * Reads the client rows of an open database, works out which numbers would have to change, and
 * sums everything up in a report; nothing is written to the database. inspectClientDatabase goes
 * from the general to the particular: integrity, table, rows, column and index, number plan, then
 * statistics. A failed integrity check or an unknown schema ends it early, since the later steps
 * depend on both. readClientRows delivers the rows in rowid order, and planNumberCorrections
 * relies on that order to decide which row keeps a repeated number.
 */
#include "clients/core/ClientDatabaseAudit.h"

#include "clients/core/ClientDatabaseSql.h"
#include "clients/core/ClientDatabaseText.h"
#include "clients/core/ClientFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>

#include <map>

namespace ClientDatabaseMigration {

namespace {

// The largest signed 32-bit value. Numbers above it count as invalid, and the planner refuses to
// hand out any beyond it.
constexpr qint64 highestClientNumber = 2147483647;

bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// With both names empty the pattern yields ", ", which trimming shortens to ","; that is why a
// lone comma also counts as unnamed.
QString displayName(const ClientRowSnapshot &row)
{
    const QString name = QStringLiteral("%1, %2").arg(row.nachname, row.vorname).trimmed();
    if (name.isEmpty() || name == QLatin1String(","))
        return ClientDatabaseText::tr("Unnamed client");
    return name;
}

} // namespace

bool readClientRows(QSqlDatabase &db, const QString &table, QList<ClientRowSnapshot> *rows, QString *error)
{
    if (rows)
        rows->clear();
    if (error)
        error->clear();
    QString columnError;
    const QStringList columns = tableColumnNames(db, table, &columnError);
    if (!columnError.isEmpty()) {
        if (error)
            *error = columnError;
        return false;
    }
    // An older table may lack this column. Selecting NULL in its place keeps the result at twelve
    // columns, so the fixed positions used below stay right and lastUsed simply comes out empty.
    const bool hasLastUsed = columns.contains(QLatin1String("last_used"), Qt::CaseInsensitive);
    const QString nummer = quoteSqlIdentifier(QStringLiteral("Nummer"));
    // Nine values fill %1 to %9 in one call, which keeps a replaced name from being scanned for
    // placeholders within that call; the second call supplies %10 and %11. Any change to the
    // column order must be repeated in the value() positions below.
    const QString sql = QStringLiteral("SELECT rowid, %1, typeof(%1), %2, %3, %4, %5, %6, %7, %8, %9, %10 FROM %11 "
                                       "ORDER BY rowid")
                            .arg(nummer, quoteSqlIdentifier(QStringLiteral("Vorname")),
                                 quoteSqlIdentifier(QStringLiteral("Nachname")),
                                 quoteSqlIdentifier(QStringLiteral("Geburtsdatum")),
                                 quoteSqlIdentifier(QStringLiteral("Strasse")),
                                 quoteSqlIdentifier(QStringLiteral("Postleitzahl")),
                                 quoteSqlIdentifier(QStringLiteral("Wohnort")),
                                 quoteSqlIdentifier(QStringLiteral("Bemerkung 1")),
                                 quoteSqlIdentifier(QStringLiteral("Bemerkung 2")))
                            .arg(hasLastUsed ? quoteSqlIdentifier(QStringLiteral("last_used")) : QStringLiteral("NULL"),
                                 quoteSqlIdentifier(table));
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(sql)) {
        if (error)
            *error = ClientDatabaseText::tr("The client rows could not be read: %1").arg(sqlErrorText(query));
        return false;
    }
    while (query.next()) {
        ClientRowSnapshot row;
        row.rowId = query.value(0).toLongLong();
        const QVariant number = query.value(1);
        bool ok = false;
        row.number = number.toLongLong(&ok);
        if (!ok)
            row.number = 0;
        row.numberIsInteger = query.value(2).toString().compare(QLatin1String("integer"), Qt::CaseInsensitive) == 0;
        // The storage class counts as well as the value: SQLite may hold the text '12' in a number
        // column, which converts to 12 without error but is still invalid here. NULL, zero,
        // negative and too large numbers fail too.
        row.numberValid = ok && !number.isNull() && row.numberIsInteger && row.number >= 1
                          && row.number <= highestClientNumber;
        row.vorname = query.value(3).toString();
        row.nachname = query.value(4).toString();
        row.geburtsdatum = query.value(5).toString();
        row.strasse = query.value(6).toString();
        row.postleitzahl = query.value(7).toString();
        row.wohnort = query.value(8).toString();
        row.bemerkung1 = query.value(9).toString();
        row.bemerkung2 = query.value(10).toString();
        row.lastUsed = query.value(11).toString();
        if (rows)
            rows->append(row);
    }
    return true;
}

// Numbers 5, 5, 0, 7 in rowid order show the result: the largest valid number is 7, the first 5
// stays, the second becomes 8, the 0 becomes 9, and 7 stays. When this returns false, the lists
// may already hold entries for earlier rows, so they are usable only after true.
bool planNumberCorrections(const QList<ClientRowSnapshot> &rows, QList<ClientNumberCorrection> *corrections,
                           QList<ClientNumberChange> *changes, QString *error)
{
    if (corrections)
        corrections->clear();
    if (changes)
        changes->clear();
    if (error)
        error->clear();
    // The maximum must be known before the first assignment. If it were gathered in the same pass,
    // a new number could collide with a valid one in a later row.
    qint64 highest = 0;
    for (const ClientRowSnapshot &row : rows) {
        if (row.numberValid)
            highest = qMax(highest, row.number);
    }
    QSet<qint64> seen;
    for (const ClientRowSnapshot &row : rows) {
        qint64 n = row.number;
        bool reassigned = false;
        if (!row.numberValid || seen.contains(n)) {
            if (highest >= highestClientNumber) {
                if (error)
                    *error = ClientDatabaseText::tr("No free positive client number is available.");
                return false;
            }
            n = ++highest;
            reassigned = true;
        }
        seen.insert(n);
        // The type test catches a case that comparing numbers would miss: the text '8' in a table
        // whose largest valid number is 7 is assigned 8, which equals the converted value, yet the
        // stored text still has to be replaced by an integer.
        if (n != row.number || !row.numberIsInteger) {
            // An invalid number is recorded as 0, even where the stored value could be converted.
            const qint64 oldNumber = row.numberValid ? row.number : 0;
            if (corrections)
                corrections->append({row.rowId, oldNumber, n, reassigned, row.vorname, row.nachname});
            if (reassigned && changes)
                changes->append({row.rowId, oldNumber, n, row.vorname, row.nachname});
        }
    }
    return true;
}

ClientDatabaseInspection inspectClientDatabase(QSqlDatabase &db, const ClientDatabasePaths &paths)
{
    ClientDatabaseInspection report;
    if (!db.isValid() || !db.isOpen()) {
        report.errorMessage = ClientDatabaseText::tr("The client database is not open.");
        return report;
    }
    // Set before the checks because a damaged or foreign database is a finding, not a failed
    // inspection. It is taken back below when a query or the number plan fails.
    report.completed = true;

    QString text;
    report.integrityOk = checkIntegrity(db, &text);
    if (!report.integrityOk) {
        report.hasProblems = true;
        report.problems.append(ClientDatabaseText::tr("Database integrity check failed: %1").arg(text));
        return report;
    }

    report.tableName = findClientTable(db, &text);
    report.schemaCompatible = !report.tableName.isEmpty();
    if (!report.schemaCompatible) {
        report.hasProblems = true;
        report.problems.append(ClientDatabaseText::tr("The client database schema is incompatible: %1").arg(text));
        return report;
    }

    QList<ClientRowSnapshot> rows;
    if (!readClientRows(db, report.tableName, &rows, &text)) {
        report.completed = false;
        report.errorMessage = text;
        return report;
    }
    // False alone could mean a missing column or a failed query; the text decides. A successful
    // readClientRows leaves it empty, so whatever it holds now comes from this call.
    const bool hasLastUsed = hasTableColumn(db, report.tableName, QStringLiteral("last_used"), &text);
    if (!text.isEmpty()) {
        report.completed = false;
        report.errorMessage = text;
        return report;
    }
    const bool hasIndex = hasUniqueNumberIndex(db, report.tableName, &text);
    if (!text.isEmpty()) {
        report.completed = false;
        report.errorMessage = text;
        return report;
    }
    QList<ClientNumberCorrection> corrections;
    if (!planNumberCorrections(rows, &corrections, &report.numberChanges, &text)) {
        report.completed = false;
        report.errorMessage = text;
        return report;
    }

    // Kept apart from hasProblems: a missing column or index asks for a repair and adds a note,
    // but is not counted as a problem by itself.
    report.needsRepair = !hasLastUsed || !hasIndex || !corrections.isEmpty();
    if (!hasLastUsed)
        report.notes.append(ClientDatabaseText::tr("The database uses an older structure and needs an update."));
    if (!hasIndex)
        report.notes.append(ClientDatabaseText::tr("Protection against duplicate client numbers is missing."));

    ClientDatabaseStatistics &stats = report.statistics;
    std::map<qint64, QStringList> numberGroups;
    std::map<QString, QStringList> nameGroups;
    // A control character between the names keeps pairs apart that would otherwise join to the
    // same text, such as "ab" with "c" and "a" with "bc". If both names are blank, the key is the
    // separator alone, and the row joins no name group.
    const QString separator(QChar(0x1F));
    qint64 invalidRows = 0;
    for (const ClientRowSnapshot &row : rows) {
        const QString name = displayName(row);
        if (row.numberValid) {
            numberGroups[row.number].append(name);
            stats.highestNumber = qMax(stats.highestNumber, row.number);
        } else {
            ++invalidRows;
        }
        const QString key = (row.nachname.trimmed() + separator + row.vorname.trimmed()).toCaseFolded();
        if (key != separator)
            nameGroups[key].append(name);

        // Both names must match for a row to count as a scan. Such a row is left out of
        // namedClients but still counts in fullNameRows, since both of its names are filled.
        const bool scan = row.vorname.compare(QLatin1String("Scan"), Qt::CaseInsensitive) == 0
                          && row.nachname.compare(QLatin1String("Anonym"), Qt::CaseInsensitive) == 0;
        if (scan)
            ++stats.anonymousScanRows;
        else if (!isBlank(row.vorname) || !isBlank(row.nachname))
            ++stats.namedClients;
        if (!isBlank(row.vorname) && !isBlank(row.nachname))
            ++stats.fullNameRows;
        if (!isBlank(row.geburtsdatum))
            ++stats.birthdayRows;
        if (!isBlank(row.strasse) || !isBlank(row.postleitzahl) || !isBlank(row.wohnort))
            ++stats.addressRows;
        if (!isBlank(row.bemerkung1) || !isBlank(row.bemerkung2))
            ++stats.remarkRows;
        if (!isBlank(row.lastUsed))
            ++stats.usedRows;
        if (!paths.clientsFolder.isEmpty() && (!row.nachname.isEmpty() || !row.vorname.isEmpty())) {
            // A name that cannot form a folder inside the clients folder has no picture.
            const QString folder = ClientFolders::clientFolderPathIn(paths.clientsFolder, row.nachname, row.vorname);
            const QString picture = folder + QLatin1Char('/') + ClientFolders::profilePictureFileName();
            if (!folder.isEmpty() && QFileInfo::exists(picture))
                ++stats.profilePictureRows;
        }
    }
    stats.clientRows = rows.size();
    const QFileInfo file(paths.databasePath);
    stats.fileSize = file.size();
    stats.lastModified = file.fileTime(QFileDevice::FileModificationTime);
    if (!paths.autosaveFolder.isEmpty())
        stats.autosaveFiles = QDir(paths.autosaveFolder)
                                  .entryList({QStringLiteral("*.json")}, QDir::Files | QDir::NoDotAndDotDot)
                                  .size();

    // Only valid numbers were grouped, so rows with an invalid one are reported once, by their
    // count, and not as duplicates of each other. The map gives the messages in ascending number
    // order.
    for (const auto &[number, names] : numberGroups) {
        if (names.size() > 1) {
            report.hasProblems = true;
            report.problems.append(ClientDatabaseText::tr("Client number %1 is assigned multiple times: %2")
                                       .arg(number)
                                       .arg(names.join(QStringLiteral("; "))));
        }
    }
    if (invalidRows > 0) {
        report.hasProblems = true;
        report.problems.append(
            ClientDatabaseText::tr("%n client record(s) have no valid positive number.", nullptr, int(invalidRows)));
    }
    // Equal names, compared without case or outer blanks, set hasProblems but not needsRepair,
    // because two people may share a name and renumbering does not merge records. The note shows
    // the spelling of the row with the lowest rowid.
    for (const auto &[key, names] : nameGroups) {
        if (names.size() > 1) {
            report.hasProblems = true;
            report.notes.append(
                ClientDatabaseText::tr("Several records use the same client name: %1").arg(names.first()));
        }
    }
    return report;
}

} // namespace ClientDatabaseMigration
