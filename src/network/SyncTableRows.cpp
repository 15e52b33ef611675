/*
 * Turns comparison records into rows ready for a table, and finds sorted orders for it. add builds
 * each row's texts, brush and key into one shared vector, which block() gives out without copying.
 * Because a reader may hold that vector, whatever would change it first checks the use count and
 * goes on with a private copy if it is shared. sortBy moves the rows themselves before they are
 * shown; order leaves them alone and returns places instead.
 */
#include "network/SyncTableRows.h"

#include <QHashFunctions>

#include <algorithm>

SyncTableRows::Table SyncTableRows::tableOf(const QString &action)
{
    if (action == QLatin1String("archive"))
        return Archives;
    if (action == QLatin1String("remove"))
        return Removal;
    if (action == QLatin1String("factoryDatabase"))
        return FactoryDatabases;
    if (action == QLatin1String("communityDatabase"))
        return CommunityDatabases;
    // "download", "upload" and any other action.
    return OwnFiles;
}

SyncTableRows::SyncTableRows(int columns)
    : m_columns(columns)
    , m_rows(std::make_shared<std::vector<Row>>())
{
}

void SyncTableRows::add(const SyncComparison::Row &row)
{
    // A table already showing these rows keeps reading them as they were.
    if (m_rows.use_count() > 1)
        m_rows = std::make_shared<std::vector<Row>>(*m_rows);
    const SyncFile &sync = row.file;
    Row shown;
    shown.onDevice = row.onDevice;
    shown.tickable = row.tickable && !row.onDevice;
    // One brush for the rows of a colour: a brush made anew holds its own data.
    const QString &colour = row.onDevice ? m_syncedColour : row.colour;
    // A run of one colour costs one comparison per row. A colour met before moves to the end with
    // its brush, both lists in step: red, green, red leaves green, red.
    if (m_brushes.isEmpty() || m_brushColours.last() != colour) {
        const qsizetype known = m_brushColours.indexOf(colour);
        if (known < 0) {
            m_brushColours << colour;
            m_brushes << QBrush(QColor(colour));
        } else {
            m_brushColours.move(known, m_brushColours.size() - 1);
            m_brushes.move(known, m_brushes.size() - 1);
        }
    }
    shown.foreground = m_brushes.last();
    const QDateTime time = SyncFile::parseTime(sync.lastModified);
    const QString date = time.isValid() ? SyncFile::formatTime(time) : QString();
    // The text the file has already is kept when it is the one shown: one copy for both.
    shown.texts = {sync.fileName,   date == sync.lastModified ? sync.lastModified : date,
                   sync.location,   sync.comparison,
                   sync.typeLabel,  sync.path};
    shown.key = keyOf(shown);
    m_rows->push_back(std::move(shown));
}

size_t SyncTableRows::keyOf(const Row &row)
{
    // Date and type are left out, so a row whose date alone changed keeps its tick. The fixed seed
    // makes keys of different lists comparable.
    return qHashMulti(0, row.texts[0], row.texts[2], row.texts[3], row.texts[5]);
}

bool SyncTableRows::sameFileAndState(const Row &a, const Row &b)
{
    // Unequal keys settle it cheaply; equal ones may be a collision, so the texts decide.
    return a.key == b.key && a.texts[0] == b.texts[0] && a.texts[2] == b.texts[2] && a.texts[3] == b.texts[3]
           && a.texts[5] == b.texts[5];
}

void SyncTableRows::reserve(qsizetype count)
{
    if (m_rows.use_count() > 1)
        m_rows = std::make_shared<std::vector<Row>>(*m_rows);
    m_rows->reserve(size_t(qMax<qsizetype>(0, count)));
}

void SyncTableRows::squeeze()
{
    // With 800 rows, room for 900 stays (100 spare, an eighth is 100) but room for 1000 is given
    // back.
    if (!m_rows || m_rows->capacity() - m_rows->size() <= m_rows->size() / 8)
        return;
    if (m_rows.use_count() > 1)
        m_rows = std::make_shared<std::vector<Row>>(*m_rows);
    else
        m_rows->shrink_to_fit();
}

void SyncTableRows::sortBy(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= 6 || column >= m_columns)
        return;
    if (m_rows.use_count() > 1)
        m_rows = std::make_shared<std::vector<Row>>(*m_rows);
    // Descending swaps the operands instead of reversing the result, so rows of equal text keep
    // their order here too. Text decides, so "10" stands before "9" when ascending.
    if (order == Qt::AscendingOrder)
        std::stable_sort(m_rows->begin(), m_rows->end(),
                         [column](const Row &a, const Row &b) { return a.texts[column] < b.texts[column]; });
    else
        std::stable_sort(m_rows->begin(), m_rows->end(),
                         [column](const Row &a, const Row &b) { return b.texts[column] < a.texts[column]; });
}

std::vector<int> SyncTableRows::order(const Shown &shown, int column, Qt::SortOrder order)
{
    std::vector<int> places(shown.rows.size());
    for (size_t i = 0; i < places.size(); ++i)
        places[i] = int(i);
    // An unusable column gives the places unchanged, still one for each row.
    if (column < 0 || column >= 6)
        return places;
    const auto text = [&shown, column](int place) -> const QString & { return shown.rows[size_t(place)]->texts[size_t(column)]; };
    if (order == Qt::AscendingOrder)
        std::stable_sort(places.begin(), places.end(), [&text](int a, int b) { return text(a) < text(b); });
    else
        std::stable_sort(places.begin(), places.end(), [&text](int a, int b) { return text(b) < text(a); });
    return places;
}
