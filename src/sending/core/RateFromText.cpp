/*
 * Turns a text into eight digits with no outside randomness. The text becomes a list of numbers by
 * way of a letter table, each non-zero number seeds an engine of its own, and these engines
 * shuffle one pool of 80 digits in turn; the first eight digits of the pool are the result. Table,
 * seeds, draw method and shuffle order together fix the output, so a change to one of them changes
 * the rates of existing texts.
 */
#include "sending/core/RateFromText.h"

#include <QHash>
#include <QRegularExpression>

#include <array>
#include <cstdint>
#include <random>

namespace RateFromText {

namespace {

const QHash<QString, int> &letterTable()
{
    static const QHash<QString, int> table = [] {
        QHash<QString, int> t;
        const std::pair<const char16_t *, int> entries[] = {
            {u"a", 1},   {u"\u00e4", 1}, {u"b", 2},   {u"c", 11},  {u"d", 4},  {u"e", 5},    {u"f", 17},
            {u"g", 3},   {u"h", 8},      {u"i", 10},  {u"j", 10},  {u"k", 11}, {u"l", 12},   {u"m", 13},
            {u"n", 14},  {u"o", 16},     {u"\u00f6", 16}, {u"p", 17}, {u"q", 19}, {u"r", 20}, {u"s", 21},
            {u"t", 9},   {u"u", 6},      {u"\u00fc", 6}, {u"v", 6},  {u"w", 6},  {u"x", 15},   {u"y", 10},
            {u"z", 7},   {u" ", 0},      {u"1", 1},   {u"2", 2},   {u"3", 3},  {u"4", 4},    {u"5", 5},
            {u"6", 6},   {u"7", 7},      {u"8", 8},   {u"9", 9},   {u"\u00df", 42}, {u".", 0}, {u"0", 0},
            {u"ch", 8},  {u"ck", 22},    {u"ph", 17}, {u"sh", 18}, {u"th", 22}, {u"ts", 18},  {u"tz", 18},
            {u"sch", 18},
        };
        for (const auto &[key, number] : entries)
            t.insert(QString::fromUtf16(key), number);
        return t;
    }();
    return table;
}

// A number from 0 to k - 1 drawn from the engine by rejection, so every value is equally
// likely; the order of the draws is part of the rate.
quint32 drawBelow(std::mt19937 &engine, quint32 k)
{
    constexpr quint32 top = 0xFFFFFFFFu;
    for (;;) {
        const quint32 r = quint32(engine());
        // Draws from the incomplete last block are thrown away, since they would favour small
        // remainders. For k = 10 that block is 4294967290 to 4294967295; for k = 2 the second
        // condition holds and no draw is lost.
        if (r / k < top / k || top % k == k - 1)
            return r % k;
    }
}

} // namespace

QString removeComments(const QString &input)
{
    static const QRegularExpression comment(QStringLiteral("##[^\n\r]*(?=\r\n|\n|\r|$)"));
    QString out = input;
    return out.remove(comment);
}

QList<int> textNumbers(const QString &text)
{
    const QHash<QString, int> &table = letterTable();
    const QString lower = text.toLower();
    const qsizetype n = lower.size();
    QList<int> numbers;
    qsizetype i = 0;
    while (i < n) {
        if (i + 1 < n) {
            const QString pair = lower.mid(i, 2);
            // With two characters left this holds only those two: "schach" gives 18, 1, 8, its
            // closing "ch" found by the triple lookup. i then passes n, which ends the loop just
            // as well.
            const QString triple = lower.mid(i, 3);
            if (const auto it = table.constFind(triple); it != table.constEnd()) {
                numbers.append(*it);
                i += 3;
                continue;
            }
            if (const auto it = table.constFind(pair); it != table.constEnd()) {
                numbers.append(*it);
                i += 2;
                continue;
            }
        }
        const QChar c = lower.at(i);
        if (c != QLatin1Char(' '))
            numbers.append(table.value(QString(c), 0));
        ++i;
    }
    return numbers;
}

QString calculateRateText(const QString &text)
{
    const QList<int> numbers = textNumbers(text);
    qint64 sum = 0;
    for (const int v : numbers)
        sum += v;
    // No table number is negative, so a sum of 0 means that nothing would shuffle the pool, and
    // its starting order would come out as "01234567".
    if (numbers.isEmpty() || sum == 0)
        return QStringLiteral("00000000");

    constexpr int poolSize = 80;
    std::array<int, poolSize> pool{};
    for (int i = 0; i < poolSize; ++i)
        pool[size_t(i)] = i % 10;

    for (const int v : numbers) {
        // A 0 shuffles nothing, but its character still splits letter groups: "s.ch" gives 21, 0,
        // 8 where "sch" gives 18.
        if (v == 0)
            continue;
        std::mt19937 engine(static_cast<std::mt19937::result_type>(v));
        // A Fisher-Yates shuffle written out by hand, because std::shuffle may draw differently in
        // another standard library. The pool carries over from one number to the next.
        for (int t = 1; t < poolSize; ++t) {
            const int j = int(drawBelow(engine, quint32(t + 1)));
            if (j != t)
                std::swap(pool[size_t(t)], pool[size_t(j)]);
        }
    }

    QString rate;
    rate.reserve(8);
    for (int i = 0; i < 8; ++i)
        rate.append(QChar(u'0' + pool[size_t(i)]));
    return rate;
}

} // namespace RateFromText
