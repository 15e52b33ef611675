#include "databases/core/ProDatabaseReader.h"

#include "databases/core/ProDatabaseFile.h"
#include "databases/core/ProDatabaseFormat.h"
#include "databases/core/TextRepair.h"

#include <QDebug>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <optional>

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

} // namespace

ProColumnSelection selectProColumns(const QStringList &tableColumns)
{
    QStringList present;
    for (const QString &column : tableColumns) {
        const QString name = column.trimmed().toLower();
        if (!name.isEmpty())
            present << name;
    }
    ProColumnSelection selection;
    QStringList kept;
    for (int i = 0; i < knownColumns().size(); ++i) {
        if (present.contains(knownColumns().at(i).toLower())) {
            kept << knownColumns().at(i);
            selection.fields << i;
        }
    }
    if (!present.contains(QLatin1String("id")) || kept.size() < 2) {
        selection.fields.clear();
        return selection;
    }
    selection.columnList = kept.join(QStringLiteral(", "));
    return selection;
}

void setProRowCell(ProDatabaseRow &row, int field, const QString &text)
{
    switch (field) {
    case 1: row.column1 = repairMojibake(text).trimmed(); break;
    case 2: row.column2 = repairMojibake(text); break;
    case 3: row.column3 = repairMojibake(text); break;
    case 4: row.column4 = repairMojibake(text); break;
    case 5: row.column5 = repairMojibake(text); break;
    case 6: row.filename = repairMojibake(text); break;
    default: break;
    }
}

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
    QStringList names;
    while (info.next())
        names << info.value(1).toString();
    info.finish();
    const ProColumnSelection selection = selectProColumns(names);
    if (selection.fields.isEmpty())
        return false;

    const QString sql = QStringLiteral("SELECT %1 FROM %2").arg(selection.columnList, quotedTable);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(sql)) {
        qDebug() << "loadProDatabaseRows: SELECT fehlgeschlagen:" << query.lastError().text() << "sql:" << sql;
        return false;
    }
    const int columnCount = int(selection.fields.size());
    while (query.next()) {
        ProDatabaseRow &row = rows->emplaceBack();
        row.id = query.value(0).toInt();
        for (int c = 1; c < columnCount; ++c)
            setProRowCell(row, selection.fields.at(c), query.value(c).toString());
    }
    return true;
}

bool isMeaningfulProText(const QString &text)
{
    if (text == kNullText)
        return false;
    for (const QChar ch : text) {
        if (!ch.isSpace())
            return true;
    }
    return false;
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

// True when the row has no meaningful cell of its own, its description and send text cleaned
// as applyInfoRowDefaults cleans them but nothing lent.
bool isEmptyWithoutDefaults(const ProDatabaseRow &row)
{
    return !isMeaningfulProText(row.column1) && !isMeaningfulProText(row.column2)
        && !(isMeaningfulProText(row.column3) && row.column3 != QLatin1String("DB_Sendetext"))
        && !isMeaningfulProText(row.column4) && !isMeaningfulProText(row.column5)
        && !isMeaningfulProText(row.filename);
}

// Turns the rows of one file into records at the end of the result. The strings move from the
// rows into the records.
void appendRecords(QList<ProDatabaseRow> &rows, int position, const QString &path, ProMergeKind kind,
                   QList<DatenbankForm> *result)
{
    std::optional<ProDatabaseRow> infoRow;
    if (kind == ProMergeKind::Analysis) {
        for (const ProDatabaseRow &row : std::as_const(rows)) {
            if (row.id == 1) {
                infoRow = row;
                break;
            }
        }
    }
    const QString name = kind == ProMergeKind::Analysis ? QFileInfo(path).fileName() : path;
    for (ProDatabaseRow &row : rows) {
        // A row is judged empty by its own cells: what the information row lends must not
        // turn a blank row into a nameless entry.
        if (row.id == 1 || isEmptyWithoutDefaults(row))
            continue;
        applyInfoRowDefaults(&row, infoRow ? &*infoRow : nullptr);
        DatenbankForm &form = result->emplaceBack();
        form.text = std::move(row.column1);
        form.beschreibung = std::move(row.column2);
        form.sendeText = std::move(row.column3);
        form.quelle = std::move(row.column4);
        form.externerLink = std::move(row.column5);
        form.fotoName = std::move(row.filename);
        form.sourceRowId = row.id;
        form.datenbankNummer = position;
        form.datenbankName = name;
        form.datenbankPfad = path;
    }
}

} // namespace

QList<DatenbankForm> mergeProDatabases(const QStringList &paths, ProMergeKind kind, const ProMergeProgress &beforeFile)
{
    // Each file is turned into records right after it was read, while its text is still in
    // the cache; the row list is reused from file to file.
    QList<DatenbankForm> result;
    QList<ProDatabaseRow> rows;
    for (int i = 0; i < paths.size(); ++i) {
        const QString &path = paths.at(i);
        if (beforeFile && !beforeFile(i, path))
            break;
        if (kind == ProMergeKind::SearchIndex && path.contains(QLatin1String("Globale_Suche")))
            continue;
        const ProFileRead read = readProDatabaseFile(path, &rows);
        if (read == ProFileRead::CannotOpen)
            continue;
        if (read == ProFileRead::CannotRead) {
            if (kind == ProMergeKind::SearchIndex)
                qDebug() << "Globale Suche: Laden fehlgeschlagen:" << path;
            else
                qDebug() << "Analyse: Laden fehlgeschlagen:" << path;
            continue;
        }
        appendRecords(rows, i, path, kind, &result);
    }
    return result;
}
