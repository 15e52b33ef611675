#include "databases/core/ProDatabaseReader.h"

#include "databases/core/ProDatabaseFormat.h"
#include "databases/core/TextRepair.h"

#include <QDebug>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString kNullText = QStringLiteral("NULL");

// The known columns in the order they are selected; ID first.
const QStringList &knownColumns()
{
    static const QStringList columns{QStringLiteral("ID"),      QStringLiteral("column1"),
                                     QStringLiteral("column2"), QStringLiteral("column3"),
                                     QStringLiteral("column4"), QStringLiteral("column5"),
                                     QStringLiteral("filename")};
    return columns;
}

QString *rowField(ProDatabaseRow &row, int knownIndex)
{
    switch (knownIndex) {
    case 1: return &row.column1;
    case 2: return &row.column2;
    case 3: return &row.column3;
    case 4: return &row.column4;
    case 5: return &row.column5;
    case 6: return &row.filename;
    default: return nullptr;
    }
}

} // namespace

bool loadProDatabaseRows(const QSqlDatabase &db, QList<ProDatabaseRow> *rows)
{
    if (!rows || !db.isOpen())
        return false;
    rows->clear();

    const QString table = findFirstProTable(db);
    if (table.isEmpty())
        return false;
    const QString quotedTable = quoteIdentifier(table);

    QSqlQuery info(db);
    if (!info.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quotedTable))) {
        qDebug() << "loadProDatabaseRows: PRAGMA table_info fehlgeschlagen:" << info.lastError().text();
        return false;
    }
    QStringList present;
    while (info.next()) {
        const QString name = info.value(1).toString().trimmed().toLower();
        if (!name.isEmpty())
            present << name;
    }
    info.finish();

    QStringList kept;
    QList<int> keptIndexes;
    for (int i = 0; i < knownColumns().size(); ++i) {
        if (present.contains(knownColumns().at(i).toLower())) {
            kept << knownColumns().at(i);
            keptIndexes << i;
        }
    }
    if (!present.contains(QLatin1String("id")) || kept.size() < 2)
        return false;

    const QString sql = QStringLiteral("SELECT %1 FROM %2").arg(kept.join(QStringLiteral(", ")), quotedTable);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(sql)) {
        qDebug() << "loadProDatabaseRows: SELECT fehlgeschlagen:" << query.lastError().text() << "sql:" << sql;
        return false;
    }
    const int columnCount = int(kept.size());
    while (query.next()) {
        ProDatabaseRow row;
        row.id = query.value(0).toInt();
        for (int c = 1; c < columnCount; ++c) {
            QString *field = rowField(row, keptIndexes.at(c));
            *field = repairMojibake(query.value(c).toString());
            if (keptIndexes.at(c) == 1)
                *field = field->trimmed();
        }
        rows->append(std::move(row));
    }
    return true;
}

bool isMeaningfulProText(const QString &text)
{
    return text != kNullText && !text.trimmed().isEmpty();
}

bool isEmptyProRow(const ProDatabaseRow &row)
{
    return !isMeaningfulProText(row.column1) && !isMeaningfulProText(row.column2)
        && !isMeaningfulProText(row.column3) && !isMeaningfulProText(row.column4)
        && !isMeaningfulProText(row.column5) && !isMeaningfulProText(row.filename);
}

void applyInfoRowDefaults(ProDatabaseRow *row, const ProDatabaseRow *infoRow)
{
    if (!row)
        return;
    if (row->column2 == kNullText)
        row->column2.clear();
    if (row->column2.isEmpty() && infoRow)
        row->column2 = infoRow->column2;
    if (row->column3.isEmpty() && infoRow)
        row->column3 = infoRow->column3;
    if (row->column3 == kNullText || row->column3 == QLatin1String("DB_Sendetext"))
        row->column3.clear();
}

namespace {

void appendRecords(const QList<ProDatabaseRow> &rows, ProMergeKind kind, int position, const QString &path,
                   QList<DatenbankForm> *result)
{
    const ProDatabaseRow *infoRow = nullptr;
    if (kind == ProMergeKind::Analysis) {
        for (const ProDatabaseRow &row : rows) {
            if (row.id == 1) {
                infoRow = &row;
                break;
            }
        }
    }
    const QString name = kind == ProMergeKind::Analysis ? QFileInfo(path).fileName() : path;
    for (const ProDatabaseRow &original : rows) {
        if (original.id == 1)
            continue;
        // A row is judged empty by its own cells: what the information row lends must not
        // turn a blank row into a nameless entry.
        ProDatabaseRow own = original;
        applyInfoRowDefaults(&own, nullptr);
        if (isEmptyProRow(own))
            continue;
        ProDatabaseRow row = original;
        applyInfoRowDefaults(&row, infoRow);
        DatenbankForm form;
        copyProRowToForm(&form, row);
        form.datenbankNummer = position;
        form.datenbankName = name;
        form.datenbankPfad = path;
        result->append(std::move(form));
    }
}

} // namespace

QList<DatenbankForm> mergeProDatabases(const QStringList &paths, ProMergeKind kind, const ProMergeProgress &beforeFile)
{
    QList<DatenbankForm> result;
    const QString prefix = kind == ProMergeKind::Analysis ? QStringLiteral("ConnectionCamera_Merge_%1")
                                                          : QStringLiteral("ConnectionGlobale_Suche_%1");
    for (int i = 0; i < paths.size(); ++i) {
        const QString &path = paths.at(i);
        if (beforeFile && !beforeFile(i, path))
            break;
        if (kind == ProMergeKind::SearchIndex && path.contains(QLatin1String("Globale_Suche")))
            continue;
        // Only an existing regular file is opened, and only for reading: a path that is gone
        // must never turn into a new empty database.
        if (!isExistingRegularFile(path)) {
            qDebug() << "Kann DB nicht öffnen:" << "no such file" << path;
            continue;
        }
        const QString connectionName = prefix.arg(i);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
            db.setDatabaseName(path);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (!db.open()) {
                qDebug() << "Kann DB nicht öffnen:" << db.lastError().text();
            } else {
                QList<ProDatabaseRow> rows;
                if (!loadProDatabaseRows(db, &rows)) {
                    if (kind == ProMergeKind::SearchIndex)
                        qDebug() << "Globale Suche: Laden fehlgeschlagen:" << path;
                    else
                        qDebug() << "Analyse: Laden fehlgeschlagen:" << path;
                } else {
                    appendRecords(rows, kind, i, path, &result);
                }
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(connectionName);
    }
    return result;
}
