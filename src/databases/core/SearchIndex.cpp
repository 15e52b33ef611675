#include "databases/core/SearchIndex.h"

#include "databases/core/ReadingThreads.h"
#include "network/core/BackgroundStep.h"

#include <QHash>
#include <QThreadPool>

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr char kSeparator = '\xFF';

// The needle's bytes between its first and last one are compared where both of those fit.
inline bool middleMatches(const char *at, const char *pattern, qsizetype n)
{
    return std::memcmp(at + 1, pattern + 1, size_t(n - 2)) == 0;
}

#if defined(__GNUC__) && defined(__x86_64__)
#define QIVO_SEARCH_AVX2 1
// The block scan on 32 bytes at once, for processors that have AVX2; it starts at i and returns
// the position found, or -1 with *next at the first position it did not look at.
__attribute__((target("avx2"))) qsizetype findBytesAvx2(const char *haystack, qsizetype length,
                                                        const char *pattern, qsizetype n, qsizetype *next)
{
    const __m256i first = _mm256_set1_epi8(pattern[0]);
    const __m256i last = _mm256_set1_epi8(pattern[n - 1]);
    qsizetype i = 0;
    for (; i + n - 1 + 32 <= length; i += 32) {
        const __m256i atFirst = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(haystack + i));
        const __m256i atLast = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(haystack + i + n - 1));
        uint mask = uint(_mm256_movemask_epi8(
            _mm256_and_si256(_mm256_cmpeq_epi8(atFirst, first), _mm256_cmpeq_epi8(atLast, last))));
        while (mask) {
            const qsizetype at = i + qCountTrailingZeroBits(mask);
            if (middleMatches(haystack + at, pattern, n))
                return at;
            mask &= mask - 1;
        }
    }
    *next = i;
    return -1;
}

bool hasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// The position of needle in haystack, or -1. Blocks of 16 (or, with AVX2, 32) bytes are
// tested at once for the needle's first and last byte; only where both fit are the bytes
// between compared.
qsizetype findBytes(const char *haystack, qsizetype length, const QByteArray &needle)
{
    const qsizetype n = needle.size();
    const char *pattern = needle.constData();
    if (n == 0)
        return 0;
    if (n > length)
        return -1;
    if (n == 1) {
        const void *found = std::memchr(haystack, pattern[0], size_t(length));
        return found ? static_cast<const char *>(found) - haystack : -1;
    }
    qsizetype i = 0;
#ifdef QIVO_SEARCH_AVX2
    if (length >= n - 1 + 32 && hasAvx2()) {
        const qsizetype found = findBytesAvx2(haystack, length, pattern, n, &i);
        if (found >= 0)
            return found;
    }
#endif
#if defined(__SSE2__) || defined(_M_X64)
    const __m128i first = _mm_set1_epi8(pattern[0]);
    const __m128i last = _mm_set1_epi8(pattern[n - 1]);
    for (; i + n - 1 + 16 <= length; i += 16) {
        const __m128i atFirst = _mm_loadu_si128(reinterpret_cast<const __m128i *>(haystack + i));
        const __m128i atLast = _mm_loadu_si128(reinterpret_cast<const __m128i *>(haystack + i + n - 1));
        uint mask = uint(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(atFirst, first), _mm_cmpeq_epi8(atLast, last))));
        while (mask) {
            const qsizetype at = i + qCountTrailingZeroBits(mask);
            if (middleMatches(haystack + at, pattern, n))
                return at;
            mask &= mask - 1;
        }
    }
#endif
    for (; i + n <= length; ++i) {
        if (haystack[i] == pattern[0] && haystack[i + n - 1] == pattern[n - 1] && middleMatches(haystack + i, pattern, n))
            return i;
    }
    return -1;
}

} // namespace

namespace {

// Makes room for `more` bytes after the text of `bytes` (growing it by half at least) and returns
// where they go; the caller cuts it back to what it wrote.
char *roomFor(QByteArray &bytes, qsizetype more)
{
    const qsizetype old = bytes.size();
    const qsizetype most = old + more;
    if (most > bytes.capacity())
        bytes.reserve(qMax(most, bytes.capacity() + bytes.capacity() / 2));
    bytes.resize(most);
    return bytes.data() + old;
}

// Writes a character of the basic plane as UTF-8.
inline char *putUtf8(char *out, char32_t c)
{
    if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
    } else {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
}

// Appends the text as UTF-8; a lone surrogate becomes U+FFFD, as QString::toUtf8 makes it.
void appendUtf8(QByteArray &bytes, const QString &text)
{
    const qsizetype size = text.size();
    char *out = roomFor(bytes, 3 * size);
    const char16_t *in = reinterpret_cast<const char16_t *>(text.constData());
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = in[i];
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(in[i + 1])) {
            c = QChar::surrogateToUcs4(char16_t(c), in[++i]);
            *out++ = char(0xF0 | (c >> 18));
            *out++ = char(0x80 | ((c >> 12) & 0x3F));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
            continue;
        }
        out = putUtf8(out, QChar::isSurrogate(c) ? char32_t(QChar::ReplacementCharacter) : c);
    }
    bytes.resize(out - bytes.constData());
}

} // namespace

void SearchIndex::appendFolded(QByteArray &bytes, const QString &text)
{
    const qsizetype size = text.size();
    // At most three bytes of UTF-8 per UTF-16 unit.
    const qsizetype old = bytes.size();
    char *out = roomFor(bytes, 3 * size);
    const char16_t *in = reinterpret_cast<const char16_t *>(text.constData());
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = in[i];
        if (c < 0x80) {
            *out++ = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
            continue;
        }
        if (QChar::isSurrogate(c)) {
            // Rare: the whole text the slow way, as the words of a query are folded.
            bytes.resize(old);
            bytes.append(text.toCaseFolded().toUtf8());
            return;
        }
        out = putUtf8(out, QChar::toCaseFolded(c));  // "ſ" and the Kelvin sign fold to ASCII
    }
    bytes.resize(out - bytes.constData());
}

void SearchIndex::FieldBuffer::append(const QString &text)
{
    starts.append(quint32(bytes.size()));
    appendFolded(bytes, text);
    bytes.append(kSeparator);
}

SearchIndex::Database::Database(int number, const QString &path, QList<ProDatabaseRow> &&rows)
    : m_path(path)
    , m_number(number)
{
    appendFolded(m_foldedPath, path);
    const QList<ProDatabaseRow> taken = std::move(rows);
    rows = QList<ProDatabaseRow>();
    const qsizetype count = taken.size();
    m_rowIds.reserve(count);
    m_ends.reserve(count * kTexts);
    for (FieldBuffer &field : m_folded)
        field.starts.reserve(count + 1);
    for (const ProDatabaseRow &row : taken) {
        m_rowIds.append(row.id);
        for (const QString *text : {&row.column1, &row.column2, &row.column3, &row.column4, &row.column5, &row.filename}) {
            appendUtf8(m_texts, *text);
            m_ends.append(quint32(m_texts.size()));
        }
        m_folded[0].append(row.column1);
        m_folded[1].append(row.column2);
        m_folded[2].append(row.column3);
    }
    m_texts.squeeze();
    for (FieldBuffer &field : m_folded) {
        field.starts.append(quint32(field.bytes.size()));
        field.bytes.squeeze();
    }
}

SearchIndex::SearchIndex(const QList<DatenbankForm> &records)
{
    for (qsizetype first = 0; first < records.size();) {
        const DatenbankForm &head = records.at(first);
        QList<ProDatabaseRow> rows;
        qsizetype next = first;
        for (; next < records.size() && records.at(next).datenbankName == head.datenbankName; ++next) {
            const DatenbankForm &record = records.at(next);
            rows.append({record.sourceRowId, record.text, record.beschreibung, record.sendeText, record.quelle,
                         record.externerLink, record.fotoName});
        }
        append(Database(head.datenbankNummer, head.datenbankName, std::move(rows)));
        first = next;
    }
}

qsizetype SearchIndex::Database::textStart(int entry, int text) const
{
    const qsizetype at = qsizetype(entry) * kTexts + text;
    return at == 0 ? 0 : m_ends.at(at - 1);
}

bool SearchIndex::read(const QStringList &paths, const ProMergeProgress &beforeFile, QStringList *inUse)
{
    std::vector<Database> databases(paths.size());
    bool stopped = false;
    readProDatabases(
        paths, ProMergeKind::SearchIndex,
        [&databases](int at, const QString &path, QList<ProDatabaseRow> &&rows) {
            databases[at] = Database(at, path, std::move(rows));
        },
        [&](int at, const QString &path) {
            stopped = beforeFile && !beforeFile(at, path);
            return !stopped;
        },
        inUse);
    if (stopped)
        return false;
    for (Database &database : databases)
        append(std::move(database));
    return true;
}

void SearchIndex::append(Database &&database)
{
    if (database.size() == 0)
        return;
    database.m_first = m_size;
    m_size += database.size();
    m_databases.append(std::move(database));
}

QList<int> SearchIndex::positionsOf(const SearchIndex &before, const QList<int> &positions, QList<int> *kept) const
{
    QHash<QString, const Database *> byPath;
    byPath.reserve(m_databases.size());
    for (const Database &database : m_databases)
        byPath.insert(database.m_path, &database);
    QList<int> found;
    found.reserve(positions.size());
    kept->clear();
    kept->reserve(positions.size());
    const qsizetype count = positions.size();
    // The hits of one database follow each other: its place here is looked up once for them.
    for (qsizetype k = 0; k < count;) {
        const Database &from = before.databaseOf(positions.at(k));
        const int limit = from.m_first + from.size();
        qsizetype end = k;
        while (end < count && positions.at(end) >= from.m_first && positions.at(end) < limit)
            ++end;
        const Database *to = byPath.value(from.m_path);
        if (to) {
            // The rows are read in the order of their IDs; where they are not, they are looked
            // up through a table made for the purpose.
            const QList<int> &ids = to->m_rowIds;
            const bool ordered = std::is_sorted(ids.cbegin(), ids.cend());
            QHash<int, int> entryOf;
            if (!ordered) {
                entryOf.reserve(ids.size());
                for (qsizetype e = 0; e < ids.size(); ++e)
                    entryOf.insert(ids.at(e), int(e));
            }
            for (qsizetype j = k; j < end; ++j) {
                const int id = from.m_rowIds.at(positions.at(j) - from.m_first);
                int entry = -1;
                if (ordered) {
                    const auto at = std::lower_bound(ids.cbegin(), ids.cend(), id);
                    if (at != ids.cend() && *at == id)
                        entry = int(at - ids.cbegin());
                } else {
                    entry = entryOf.value(id, -1);
                }
                if (entry >= 0) {
                    found.append(to->m_first + entry);
                    kept->append(int(j));
                }
            }
        }
        k = end;
    }
    return found;
}

std::shared_ptr<SearchIndex> SearchIndex::shared(SearchIndex &&index)
{
    return std::shared_ptr<SearchIndex>(new SearchIndex(std::move(index)), [](SearchIndex *gone) {
        if (ReadingThreads::count() == 1) {
            delete gone;
            return;
        }
        ReadingThreads::pool()->start(
            [gone] {
                delete gone;
                // The allocator keeps what the reading threads' arenas held unless asked to give
                // it back: the room of a replaced index would stay taken.
                BackgroundStep::returnFreedMemory();
            },
            -1);
    });
}

const SearchIndex::Database &SearchIndex::databaseOf(int i) const
{
    const auto next = std::upper_bound(m_databases.cbegin(), m_databases.cend(), i,
                                       [](int position, const Database &database) { return position < database.m_first; });
    return *(next - 1);
}

DatenbankForm SearchIndex::record(int i) const
{
    const Database &database = databaseOf(i);
    const int entry = i - database.m_first;
    const auto text = [&](int which) {
        const qsizetype start = database.textStart(entry, which);
        const qsizetype end = database.m_ends.at(qsizetype(entry) * Database::kTexts + which);
        return end == start ? QString() : QString::fromUtf8(database.m_texts.constData() + start, end - start);
    };
    DatenbankForm form;
    form.text = text(0);
    form.beschreibung = text(1);
    form.sendeText = text(2);
    form.quelle = text(3);
    form.externerLink = text(4);
    form.fotoName = text(5);
    form.sourceRowId = database.m_rowIds.at(entry);
    form.datenbankNummer = database.m_number;
    form.datenbankName = database.m_path;
    form.datenbankPfad = database.m_path;
    return form;
}

int SearchIndex::rowId(int i) const
{
    const Database &database = databaseOf(i);
    return database.m_rowIds.at(i - database.m_first);
}

QList<DatenbankForm> SearchIndex::records(const QList<int> &positions) const
{
    // Hundreds of thousands of hits take fresh memory, whose first touch costs more than the
    // making: the block is allocated once and filled in parts on the reading threads.
    const qsizetype total = positions.size();
    if (total == 0)
        return {};
    auto [header, made] = QTypedArrayData<DatenbankForm>::allocate(total);
    ReadingThreads::adviseLargeBlock(made, total * qsizetype(sizeof(DatenbankForm)));
    const int parts = int(qBound(qsizetype(1), total / 8192, qsizetype(ReadingThreads::count()) * 4));
    ReadingThreads::forEachPart(parts, [&](int part) {
        const qsizetype begin = total * part / parts;
        const qsizetype end = total * (part + 1) / parts;
        for (qsizetype k = begin; k < end; ++k)
            new (made + k) DatenbankForm(record(positions.at(k)));
    });
    return QList<DatenbankForm>(QArrayDataPointer<DatenbankForm>(header, made, total));
}

QList<QByteArray> SearchIndex::prepareWords(const QStringList &words)
{
    QList<QByteArray> prepared;
    prepared.reserve(words.size());
    for (const QString &word : words) {
        QByteArray folded;
        appendFolded(folded, word);
        prepared.append(folded);
    }
    return prepared;
}

void SearchIndex::markHits(const FieldBuffer &field, int begin, int end, const QByteArray &word, char *hits)
{
    const char *data = field.bytes.constData();
    const auto startsBegin = field.starts.cbegin();
    qsizetype position = field.starts.at(begin);
    const qsizetype stop = field.starts.at(end);
    while (position < stop) {
        const qsizetype found = findBytes(data + position, stop - position, word);
        if (found < 0)
            break;
        // The entry whose text holds the match; the scan goes on after that entry.
        const auto next = std::upper_bound(startsBegin + begin, startsBegin + end + 1, quint32(position + found));
        const int entry = int(next - startsBegin) - 1;
        hits[entry - begin] = 1;
        position = *next;
    }
}

bool SearchIndex::entryContains(int i, const QByteArray &word, const Fields &fields) const
{
    const Database &database = databaseOf(i);
    const int entry = i - database.m_first;
    auto inField = [&](const FieldBuffer &field) {
        const qsizetype start = field.starts.at(entry);
        return findBytes(field.bytes.constData() + start, field.starts.at(entry + 1) - start, word) >= 0;
    };
    return (fields.text && inField(database.m_folded[0])) || (fields.beschreibung && inField(database.m_folded[1]))
        || (fields.sendeText && inField(database.m_folded[2]))
        || (fields.datenbankName && database.m_foldedPath.contains(word));
}

QList<int> SearchIndex::searchRange(int begin, int end, const QList<QByteArray> &words, const Fields &fields) const
{
    begin = std::clamp(begin, 0, size());
    end = std::clamp(end, begin, size());
    const int count = end - begin;
    if (!fields.any() || count == 0)
        return {};

    // An empty word occurs everywhere. The longest word goes first: it is usually the rarest,
    // and only the entries it leaves are tested for the others.
    QList<QByteArray> ordered;
    for (const QByteArray &word : words) {
        if (!word.isEmpty())
            ordered.append(word);
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const QByteArray &a, const QByteArray &b) { return a.size() > b.size(); });
    if (ordered.isEmpty()) {
        QList<int> all;
        all.reserve(count);
        for (int i = begin; i < end; ++i)
            all.append(i);
        return all;
    }

    // Long ranges are searched in parts on the reading threads; the hits join in order. There
    // are a few parts for each thread, so a thread that the system holds up leaves its other
    // parts to the rest instead of keeping them all waiting.
    constexpr int kEntriesPerPart = 1024;
    constexpr int kPartsPerThread = 4;
    const int threads = ReadingThreads::count();
    const int parts = qBound(1, count / kEntriesPerPart, threads > 1 ? threads * kPartsPerThread : 1);
    if (parts == 1)
        return searchPart(begin, end, ordered, fields);
    QList<QList<int>> found(parts);
    ReadingThreads::forEachPart(parts, [&](int part) {
        const int partBegin = begin + int(qint64(count) * part / parts);
        const int partEnd = begin + int(qint64(count) * (part + 1) / parts);
        found[part] = searchPart(partBegin, partEnd, ordered, fields);
    });
    qsizetype total = 0;
    for (const QList<int> &hits : std::as_const(found))
        total += hits.size();
    QList<int> candidates;
    candidates.reserve(total);
    for (const QList<int> &hits : std::as_const(found))
        candidates.append(hits);
    return candidates;
}

QList<int> SearchIndex::searchPart(int begin, int end, const QList<QByteArray> &ordered, const Fields &fields) const
{
    const int count = end - begin;
    QList<int> candidates;
    const QByteArray &first = ordered.first();
    QList<char> hits(count, 0);
    // The databases the range covers, each over its own buffers.
    auto database = std::upper_bound(m_databases.cbegin(), m_databases.cend(), begin,
                                     [](int position, const Database &d) { return position < d.m_first; }) - 1;
    for (; database != m_databases.cend() && database->m_first < end; ++database) {
        const int from = qMax(begin, database->m_first) - database->m_first;
        const int to = qMin(end, database->m_first + database->size()) - database->m_first;
        char *at = hits.data() + (database->m_first + from - begin);
        // All entries of a database share its name: it is tested once.
        if (fields.datenbankName && database->m_foldedPath.contains(first)) {
            std::memset(at, 1, size_t(to - from));
            continue;
        }
        if (fields.text)
            markHits(database->m_folded[0], from, to, first, at);
        if (fields.beschreibung)
            markHits(database->m_folded[1], from, to, first, at);
        if (fields.sendeText)
            markHits(database->m_folded[2], from, to, first, at);
    }
    for (int i = 0; i < count; ++i) {
        if (hits.at(i))
            candidates.append(begin + i);
    }
    for (qsizetype w = 1; w < ordered.size() && !candidates.isEmpty(); ++w) {
        const QByteArray &word = ordered.at(w);
        candidates.removeIf([&](int i) { return !entryContains(i, word, fields); });
    }
    return candidates;
}

QList<int> SearchIndex::search(const QStringList &words, const Fields &fields) const
{
    return searchRange(0, size(), prepareWords(words), fields);
}
