#include "databases/core/ProDatabaseReader.h"

#include "databases/core/ProDatabaseFile.h"
#include "databases/core/ProDatabaseFormat.h"
#include "databases/core/ReadingThreads.h"
#include "databases/core/TextRepair.h"

#include <QDebug>
#include <QFileInfo>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThreadPool>
#include <QWaitCondition>

#include <atomic>
#include <optional>
#include <vector>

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

// The information row (ID 1) of the rows; the analysis merge lends its description and send
// text to entries without them.
std::optional<ProDatabaseRow> lendingInfoRow(const QList<ProDatabaseRow> &rows, ProMergeKind kind)
{
    if (kind == ProMergeKind::Analysis) {
        for (const ProDatabaseRow &row : rows) {
            if (row.id == 1)
                return row;
        }
    }
    return std::nullopt;
}

// A row is judged empty by its own cells: what the information row lends must not turn a
// blank row into a nameless entry.
bool becomesRecord(const ProDatabaseRow &row)
{
    return row.id != 1 && !isEmptyWithoutDefaults(row);
}

// The name by which the records of a merge name their database.
QString recordDatabaseName(const QString &path, ProMergeKind kind)
{
    return kind == ProMergeKind::Analysis ? QFileInfo(path).fileName() : path;
}

// Fills a record from a row whose defaults are applied; the strings move.
void fillRecord(DatenbankForm &form, ProDatabaseRow &row, int position, const QString &name, const QString &path)
{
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

void logFileRead(ProFileRead read, const QString &failure, const QString &path, ProMergeKind kind)
{
    // Why a file gave nothing, as the merge has always logged it.
    if (!failure.isEmpty())
        qDebug().noquote() << failure;
    if (read != ProFileRead::CannotRead && read != ProFileRead::InUse)
        return;
    if (kind == ProMergeKind::SearchIndex)
        qDebug() << "Globale Suche: Laden fehlgeschlagen:" << path;
    else
        qDebug() << "Analyse: Laden fehlgeschlagen:" << path;
}

bool isSkippedByMerge(const QString &path, ProMergeKind kind)
{
    return kind == ProMergeKind::SearchIndex && path.contains(QLatin1String("Globale_Suche"));
}

// The merge in two steps. First the files are read, on the reading threads in list order as
// far as threads are free (or one after the other on the calling thread), each into rows that
// are already what its records will hold; the calling thread meanwhile goes through the list
// in order, asks beforeFile before each file, waits for it and logs what it showed. A stop
// lets no further file start. Then the records of the files taken are built, on the threads
// each straight into its place in the result: every record is written once, into a list
// allocated once, and no thread waits for another to grow a shared list.
class FileMerge
{
public:
    FileMerge(const QStringList &paths, ProMergeKind kind, const ProRowsTaker &take = {})
        : m_paths(paths)
        , m_kind(kind)
        , m_take(take)
        , m_files(paths.size())
        , m_onThreads(ReadingThreads::count() > 1 && paths.size() > 1)
    {
    }
    FileMerge(const FileMerge &) = delete;
    FileMerge &operator=(const FileMerge &) = delete;

    QList<DatenbankForm> run(const ProMergeProgress &beforeFile, QStringList *inUse)
    {
        if (inUse)
            inUse->clear();
        if (m_onThreads) {
            QThreadPool *threads = ReadingThreads::pool();
            for (int i = 0; i < m_paths.size(); ++i) {
                if (isSkippedByMerge(m_paths.at(i), m_kind))
                    continue;
                ++m_started;
                threads->start([this, i] { readFile(i); });
            }
        }

        struct Taken
        {
            int file;
            qsizetype offset;
        };
        QList<Taken> taken;
        qsizetype total = 0;
        for (int i = 0; i < m_paths.size(); ++i) {
            const QString &path = m_paths.at(i);
            if (beforeFile && !beforeFile(i, path)) {
                m_stop.store(true);
                break;
            }
            if (isSkippedByMerge(path, m_kind))
                continue;
            if (m_onThreads)
                waitFor(i);
            else
                readFile(i);
            const FileRows &file = m_files.at(i);
            logFileRead(file.read, file.failure, path, m_kind);
            if (file.read == ProFileRead::InUse && inUse)
                inUse->append(path);
            if (!file.rows.isEmpty()) {
                taken.append({i, total});
                total += file.rows.size();
            }
        }
        {
            QMutexLocker lock(&m_mutex);
            while (m_finished < m_started)
                m_changed.wait(&m_mutex);
        }
        if (total == 0)
            return {};

        auto [header, records] = QTypedArrayData<DatenbankForm>::allocate(total);
        ReadingThreads::adviseLargeBlock(records, total * qsizetype(sizeof(DatenbankForm)));
        ReadingThreads::forEachPart(int(taken.size()), [&](int part) {
            const Taken &at = taken.at(part);
            FileRows &file = m_files[at.file];
            const QString &path = m_paths.at(at.file);
            const QString name = recordDatabaseName(path, m_kind);
            DatenbankForm *place = records + at.offset;
            for (ProDatabaseRow &row : file.rows)
                fillRecord(*new (place++) DatenbankForm, row, at.file, name, path);
            file.rows = QList<ProDatabaseRow>();
        });
        return QList<DatenbankForm>(QArrayDataPointer<DatenbankForm>(header, records, total));
    }

private:
    // What reading one file gave: the rows that become records, defaults applied.
    struct FileRows
    {
        ProFileRead read = ProFileRead::Ok;
        QString failure;  // the reader's log line, logged when the file's turn comes
        QList<ProDatabaseRow> rows;
        bool done = false;  // guarded by m_mutex
    };

    void readFile(int i)
    {
        if (!m_stop.load()) {
            FileRows &file = m_files[i];
            file.read = readProDatabaseFile(m_paths.at(i), &file.rows, &file.failure);
            const std::optional<ProDatabaseRow> infoRow = lendingInfoRow(file.rows, m_kind);
            file.rows.removeIf([](const ProDatabaseRow &row) { return !becomesRecord(row); });
            for (ProDatabaseRow &row : file.rows)
                applyInfoRowDefaults(&row, infoRow ? &*infoRow : nullptr);
            if (m_take) {
                m_take(i, m_paths.at(i), std::move(file.rows));
                file.rows = QList<ProDatabaseRow>();
            }
        }
        if (!m_onThreads)
            return;
        QMutexLocker lock(&m_mutex);
        m_files[i].done = true;
        ++m_finished;
        m_changed.wakeAll();
    }

    void waitFor(int i)
    {
        QMutexLocker lock(&m_mutex);
        while (!m_files.at(i).done)
            m_changed.wait(&m_mutex);
    }

    const QStringList &m_paths;
    const ProMergeKind m_kind;
    const ProRowsTaker m_take;
    std::vector<FileRows> m_files;  // each written by the thread reading the file until it is done
    const bool m_onThreads;
    QMutex m_mutex;
    QWaitCondition m_changed;
    std::atomic<bool> m_stop{false};
    int m_started = 0;
    int m_finished = 0;  // guarded by m_mutex
};

} // namespace

QList<DatenbankForm> mergeProDatabases(const QStringList &paths, ProMergeKind kind, const ProMergeProgress &beforeFile,
                                       QStringList *inUse)
{
    FileMerge merge(paths, kind);
    return merge.run(beforeFile, inUse);
}

void readProDatabases(const QStringList &paths, ProMergeKind kind, const ProRowsTaker &take,
                      const ProMergeProgress &beforeFile, QStringList *inUse)
{
    FileMerge merge(paths, kind, take);
    merge.run(beforeFile, inUse);
}
