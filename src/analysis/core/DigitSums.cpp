/*
 * Adds up decimal digits, adds up letter values and shuffles pairs, as three independent helpers.
 * quersummeString reads a table that is built on its first call and not changed afterwards, and
 * consumes the text from left to right.
 */
#include "analysis/core/DigitSums.h"

#include "app/core/Random.h"

#include <QHash>

namespace DigitSums {

namespace {

const QHash<QString, int> &letterValues()
{
    static const QHash<QString, int> values = [] {
        QHash<QString, int> v;
        const std::pair<const char *, int> table[] = {
            {"a", 1},   {"\u00e4", 1}, {"b", 2},   {"c", 11},  {"d", 4},   {"e", 5},   {"f", 17},  {"g", 3},
            {"h", 8},   {"i", 10},     {"j", 10},  {"k", 11},  {"l", 12},  {"m", 13},  {"n", 14},  {"o", 16},
            {"\u00f6", 16}, {"p", 17}, {"q", 19},  {"r", 20},  {"s", 21},  {"t", 9},   {"u", 6},   {"\u00fc", 6},
            {"v", 6},   {"w", 6},      {"x", 15},  {"y", 10},  {"z", 7},   {" ", 0},   {".", 0},   {"0", 0},
            {"1", 1},   {"2", 2},      {"3", 3},   {"4", 4},   {"5", 5},   {"6", 6},   {"7", 7},   {"8", 8},
            {"9", 9},   {"\u00df", 42}, {"ch", 8}, {"ck", 22}, {"ph", 17}, {"sh", 18}, {"th", 22}, {"ts", 18},
            {"tz", 18}, {"sch", 18},
        };
        // The keys are decoded as UTF-8, so the umlaut entries need a compiler that stores narrow
        // literals as UTF-8.
        for (const auto &[token, value] : table)
            v.insert(QString::fromUtf8(token), value);
        return v;
    }();
    return values;
}

} // namespace

int quersumme(int wert)
{
    int sum = 0;
    while (wert > 0) {
        // Takes the last digit first: 472 gives 2 + 7 + 4 = 13.
        sum += wert % 10;
        wert /= 10;
    }
    return sum;
}

int quersummeString(const QString &string)
{
    const QHash<QString, int> &values = letterValues();
    const QString text = string.toLower();
    const qsizetype n = text.size();
    int sum = 0;
    qsizetype j = 0;
    while (j < n) {
        // The last character has no follower and goes straight to the single lookup. With two
        // characters left, mid(j, 3) returns just those two, so a pair can match here and j passes
        // n, which ends the loop. "Schach" gives sch 18 + a 1 + ch 8 = 27.
        if (j != n - 1) {
            const QString three = text.mid(j, 3);
            if (const auto it = values.constFind(three); it != values.constEnd()) {
                sum += it.value();
                j += 3;
                continue;
            }
            if (const auto it = values.constFind(text.mid(j, 2)); it != values.constEnd()) {
                sum += it.value();
                j += 2;
                continue;
            }
        }
        const QChar ch = text.at(j);
        if (ch != QLatin1Char(' '))
            sum += values.value(QString(ch), 0);
        ++j;
    }
    return sum;
}

void randomize(std::pair<int, int> *arr, int n)
{
    if (!arr)
        return;
    for (int i = n - 1; i >= 1; --i) {
        const quint32 a = Random::generate();
        // j may equal i, so a pair can keep its place. n must not exceed the array's length; for n
        // below 2 nothing moves.
        const int j = int(a % quint32(i + 1));
        std::swap(arr[i], arr[j]);
    }
}

} // namespace DigitSums
