/*
 * Undoes UTF-8 that was wrongly read as a Windows code page by searching the possible re-decodings
 * and keeping the one that looks least garbled. A text with score 0 is returned at once; otherwise
 * each pass encodes the texts found so far back to code page bytes and reads those as UTF-8. The
 * results are ranked by score, then by their first letter, then by their umlauts. The argument
 * itself is the first best, so it comes back when nothing beats it.
 */
#include "databases/core/TextRepair.h"

#include <QSet>
#include <QStringList>
#include <QTextCodec>

#include <cstring>

namespace {

// True when one of four UTF-16 code units packed in a 64-bit word could score: it lies at or
// above U+0100 (its high byte is set) or from U+00C2 to U+00C4. Adding 0x3E to a low byte
// carries into bit 8 from 0xC2 on, adding 0x3B from 0xC5 on; umlauts and other Latin-1
// letters are thus passed over four at a time.
inline bool anyMayScore(quint64 units)
{
    constexpr quint64 high = 0xFF00FF00FF00FF00ull;
    constexpr quint64 low = 0x00FF00FF00FF00FFull;
    constexpr quint64 carry = 0x0100010001000100ull;
    const quint64 lows = units & low;
    // Each sum stays inside its own 16 bits, at most 0xFF + 0x3E = 0x13D, so no unit disturbs its
    // neighbour. U+00C3 gives 0x101 and 0xFE, so bit 8 survives the mask; U+00E4 gives 0x122 and
    // 0x11F, and the bit cancels out.
    return (units & high) || ((lows + 0x003E003E003E003Eull) & ~(lows + 0x003B003B003B003Bull) & carry);
}

} // namespace

int mojibakeScore(const QString &text)
{
    int score = 0;
    const QChar *data = text.constData();
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        // Text that cannot score is skipped four characters at a time.
        if (i + 4 <= size) {
            quint64 units;
            // The copy avoids an unaligned read, and the byte order does not matter because the
            // four units are tested alike.
            std::memcpy(&units, data + i, sizeof units);
            if (!anyMayScore(units)) {
                i += 4;
                continue;
            }
        }
        const char16_t c = data[i].unicode();
        switch (c) {
        case 0x00C4:
            // A lone U+00C4 is an ordinary German letter and scores nothing; only the pair counts.
            // Skipping the second unit keeps U+201A from adding its own 3 to the 4.
            if (i + 1 < size && (data[i + 1].unicode() == 0x201A || data[i + 1].unicode() == 0x00BD)) {
                score += 4;
                ++i;
            }
            break;
        case 0x00C2:
        case 0x00C3:
        case 0x0102:
        case 0x013D:
        case 0x0192:
        case 0x201A:
            score += 3;
            break;
        case 0x0153:
        case 0x0178:
            score += 2;
            break;
        default:
            break;
        }
        ++i;
    }
    return score;
}

int umlautCount(const QString &text)
{
    int count = 0;
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case 0x00C4:
        case 0x00D6:
        case 0x00DC:
        case 0x00DF:
        case 0x00E4:
        case 0x00F6:
        case 0x00FC:
            ++count;
            break;
        default:
            break;
        }
    }
    return count;
}

namespace {

// Looking a code page up by name is slow; the two that the repair tries are kept.
QTextCodec *codecFor(const QByteArray &codePage)
{
    static QTextCodec *const windows1252 = QTextCodec::codecForName("Windows-1252");
    static QTextCodec *const windows1250 = QTextCodec::codecForName("Windows-1250");
    if (codePage == "Windows-1252")
        return windows1252;
    if (codePage == "Windows-1250")
        return windows1250;
    return QTextCodec::codecForName(codePage);
}

} // namespace

QString recodeWindows1252AsUtf8(const QString &text, const QByteArray &codePage)
{
    QTextCodec *codec = codecFor(codePage);
    if (!codec)
        return QString();
    QTextCodec::ConverterState state;
    const QByteArray bytes = codec->fromUnicode(text.constData(), int(text.size()), &state);
    // A character the code page lacks cannot have come from a faulty reading through it.
    if (state.invalidChars > 0)
        return QString();
    const QString decoded = QString::fromUtf8(bytes);
    // fromUtf8 puts a replacement character where the bytes are not valid UTF-8, and plain ASCII
    // comes back unchanged; neither is an undone layer.
    if (decoded.isEmpty() || decoded.contains(QChar::ReplacementCharacter) || decoded == text)
        return QString();
    return decoded;
}

namespace {

struct Candidate
{
    QString text;
    int score = 0;
    int umlauts = 0;
    bool penalty = false;
};

bool startsWithC3OrC4(const QString &text)
{
    return !text.isEmpty() && (text.at(0).unicode() == 0x00C3 || text.at(0).unicode() == 0x00C4);
}

// Strict comparison: on a full tie the earlier candidate stays, so the order of the code pages
// matters.
bool isBetter(const Candidate &candidate, const Candidate &best)
{
    if (candidate.score != best.score)
        return candidate.score < best.score;
    if (candidate.penalty != best.penalty)
        return best.penalty && !candidate.penalty;
    return candidate.umlauts > best.umlauts;
}

} // namespace

QString repairMojibake(const QString &text)
{
    if (text.isEmpty())
        return text;
    const int score = mojibakeScore(text);
    if (score == 0)
        return text;

    static const QByteArray codePages[] = {QByteArrayLiteral("Windows-1252"), QByteArrayLiteral("Windows-1250")};
    const bool argumentStartsGarbled = startsWithC3OrC4(text);

    Candidate best{text, score, umlautCount(text), false};
    QSet<QString> seen{text};
    QStringList frontier{text};
    for (int pass = 0; pass < 3; ++pass) {
        QStringList next;
        // Every new text is carried on, even one that scores no better, since it may be a step
        // towards a better one. "ÃƒÂ¤" scores 9, becomes "Ã¤" with 3 in the first pass and "ä"
        // with 0 in the second.
        for (const QString &current : std::as_const(frontier)) {
            for (const QByteArray &codePage : codePages) {
                const QString recoded = recodeWindows1252AsUtf8(current, codePage);
                if (recoded.isEmpty() || seen.contains(recoded))
                    continue;
                seen.insert(recoded);
                next << recoded;
                // The penalty looks at how the argument began, not the text of this pass: a
                // leading U+00C3 or U+00C4 suggests a garbled capital. It only decides between
                // equal scores.
                Candidate candidate{recoded, mojibakeScore(recoded), umlautCount(recoded),
                                    argumentStartsGarbled && !recoded.at(0).isUpper()};
                if (isBetter(candidate, best))
                    best = candidate;
            }
        }
        if (next.isEmpty())
            break;
        frontier = next;
    }
    return best.text;
}
