#include "databases/core/SearchIndex.h"

#include "databases/core/ReadingThreads.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cstring>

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

SearchIndex::SearchIndex(const QList<DatenbankForm> &records)
{
    build(records);
}

void SearchIndex::appendFolded(QByteArray &bytes, const QString &text)
{
    const qsizetype size = text.size();
    // At most three bytes of UTF-8 per UTF-16 unit; the buffer grows by half at least.
    const qsizetype old = bytes.size();
    const qsizetype most = old + 3 * size;
    if (most > bytes.capacity())
        bytes.reserve(qMax(most, bytes.capacity() + bytes.capacity() / 2));
    bytes.resize(most);
    char *out = bytes.data() + old;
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
        c = QChar::toCaseFolded(c);  // "ſ" and the Kelvin sign fold to ASCII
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
    }
    bytes.resize(out - bytes.constData());
}

void SearchIndex::FieldBuffer::append(const QString &text)
{
    starts.append(bytes.size());
    appendFolded(bytes, text);
    bytes.append(kSeparator);
}

void SearchIndex::FieldBuffer::appendBuffer(const FieldBuffer &part)
{
    // The part's closing offset is not taken over; the next part or the end adds its own.
    const qsizetype base = bytes.size();
    bytes.append(part.bytes);
    for (qsizetype i = 0; i + 1 < part.starts.size(); ++i)
        starts.append(base + part.starts.at(i));
}

void SearchIndex::build(const QList<DatenbankForm> &records)
{
    clear();
    const int count = int(records.size());
    m_entryDatabase.reserve(count);
    QHash<QString, int> databases;
    const QString *previousName = nullptr;
    for (const DatenbankForm &record : records) {
        // Records of one database follow each other: their name is looked up once.
        if (previousName && *previousName == record.datenbankName) {
            const int same = m_entryDatabase.constLast();
            m_entryDatabase.append(same);
            continue;
        }
        previousName = &record.datenbankName;
        auto found = databases.constFind(record.datenbankName);
        if (found == databases.cend()) {
            found = databases.insert(record.datenbankName, int(m_databaseNames.size()));
            QByteArray folded;
            appendFolded(folded, record.datenbankName);
            m_databaseNames.append(folded);
        }
        m_entryDatabase.append(found.value());
    }

    // The fields are folded in parts of the list on the reading threads and joined in order.
    constexpr int kEntriesPerPart = 4096;
    const int parts = qBound(1, count / kEntriesPerPart, ReadingThreads::count());
    QList<std::array<FieldBuffer, 3>> built(parts);
    ReadingThreads::forEachPart(parts, [&](int part) {
        const int begin = int(qint64(count) * part / parts);
        const int end = int(qint64(count) * (part + 1) / parts);
        std::array<FieldBuffer, 3> &fields = built[part];
        for (FieldBuffer &field : fields)
            field.starts.reserve(end - begin + 1);
        for (int i = begin; i < end; ++i) {
            const DatenbankForm &record = records.at(i);
            fields[0].append(record.text);
            fields[1].append(record.beschreibung);
            fields[2].append(record.sendeText);
        }
        for (FieldBuffer &field : fields)
            field.starts.append(field.bytes.size());
    });

    FieldBuffer *const targets[] = {&m_text, &m_beschreibung, &m_sendeText};
    for (int f = 0; f < 3; ++f) {
        FieldBuffer &target = *targets[f];
        if (parts == 1) {
            target = std::move(built[0][f]);
        } else {
            qsizetype bytes = 0;
            for (const auto &part : std::as_const(built))
                bytes += part[f].bytes.size();
            target.bytes.reserve(bytes);
            target.starts.reserve(count + 1);
            for (auto &part : built) {
                target.appendBuffer(part[f]);
                part[f] = FieldBuffer();
            }
            target.starts.append(target.bytes.size());
        }
        target.bytes.squeeze();
    }
}

void SearchIndex::clear()
{
    m_text = FieldBuffer();
    m_beschreibung = FieldBuffer();
    m_sendeText = FieldBuffer();
    m_databaseNames.clear();
    m_entryDatabase.clear();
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

void SearchIndex::markHits(const FieldBuffer &field, int begin, int end, const QByteArray &word,
                           QList<char> &hits) const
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
        const auto next = std::upper_bound(startsBegin + begin, startsBegin + end + 1, position + found);
        const int entry = int(next - startsBegin) - 1;
        hits[entry - begin] = 1;
        position = *next;
    }
}

bool SearchIndex::entryContains(int i, const QByteArray &word, const Fields &fields) const
{
    auto inField = [&](const FieldBuffer &field) {
        const qsizetype start = field.starts.at(i);
        return findBytes(field.bytes.constData() + start, field.starts.at(i + 1) - start, word) >= 0;
    };
    return (fields.text && inField(m_text)) || (fields.beschreibung && inField(m_beschreibung))
        || (fields.sendeText && inField(m_sendeText))
        || (fields.datenbankName && m_databaseNames.at(m_entryDatabase.at(i)).contains(word));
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
    if (fields.text)
        markHits(m_text, begin, end, first, hits);
    if (fields.beschreibung)
        markHits(m_beschreibung, begin, end, first, hits);
    if (fields.sendeText)
        markHits(m_sendeText, begin, end, first, hits);
    if (fields.datenbankName) {
        // All entries of a database share its name: each name is tested once.
        QList<char> databaseHit(m_databaseNames.size(), -1);
        for (int i = 0; i < count; ++i) {
            const int database = m_entryDatabase.at(begin + i);
            char &known = databaseHit[database];
            if (known < 0)
                known = m_databaseNames.at(database).contains(first) ? 1 : 0;
            if (known)
                hits[i] = 1;
        }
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
