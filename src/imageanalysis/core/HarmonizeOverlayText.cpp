/*
 * Works out the column widths and number texts of a display and turns free text into a list of
 * colours. For the colours, the text is cleaned, cut greedily into tokens, and each token's group
 * number selects a row of six colours. The group numbers index the colour table directly, so the
 * token map and the table have to stay in step. Apart from the token map, built once on first use,
 * the functions keep no state.
 */
#include "imageanalysis/core/HarmonizeOverlayText.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>

namespace HarmonizeOverlayText {

namespace {

// Clamping to 0..22 keeps each group a valid row of kGroupColours; "ß" with its 42 ends up in
// group 22. The entries for "ß", " " and "." are not reached from tokenGroupsFromText, which
// replaces or drops these characters.
const QHash<QString, int> &tokenGroups()
{
    static const QHash<QString, int> groups = [] {
        static const char *const tokens[50] = {
            "a", "ä", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "ö",
            "p", "q", "r", "s", "t", "u", "ü", "v", "w", "x", "y", "z", " ", "1", "2", "3", "4",
            "5", "6", "7", "8", "9", "ß", ".", "0", "ch", "ck", "ph", "sh", "th", "ts", "tz", "sch"};
        static const int group[50] = {1, 1, 2, 11, 4, 5, 17, 3, 8, 10, 10, 11, 12, 13, 14, 16, 16,
                                      17, 19, 20, 21, 9, 6, 6, 6, 6, 15, 10, 7, 0, 1, 2, 3, 4,
                                      5, 6, 7, 8, 9, 42, 0, 0, 8, 22, 17, 18, 22, 18, 18, 18};
        QHash<QString, int> map;
        for (int i = 0; i < 50; ++i)
            map.insert(QString::fromUtf8(tokens[i]), std::clamp(group[i], 0, 22));
        return map;
    }();
    return groups;
}

const char *const kGroupColours[23][6] = {
    {"#000000", "#000000", "#000000", "#000000", "#000000", "#000000"},
    {"#eed2ee", "#eed2ee", "#ee82ee", "#ee82ee", "#ffff00", "#ffff00"},
    {"#9400d3", "#ee82ee", "#ffffe0", "#ffd700", "#ffffff", "#ffffff"},
    {"#ffffe0", "#ffff00", "#ffa500", "#0000ff", "#00ff00", "#ffffff"},
    {"#8B0000", "#8B0000", "#FF0000", "#FF0000", "#008000", "#008000"},
    {"#0000FF", "#0000FF", "#0000FF", "#7B68EE", "#7B68EE", "#7B68EE"},
    {"#FFFF00", "#FFFF00", "#FFFF00", "#FFA500", "#FFA500", "#FFA500"},
    {"#d7b0ac", "#0000FF", "#FF0000", "#ff7f50", "#EE82EE", "#B22222"},
    {"#00008B", "#4B0082", "#000000", "#006400", "#808080", "#A52A2A"},
    {"#ADD8E6", "#4B0082", "#808080", "#EE82EE", "#FF00FF", "#ffffff"},
    {"#ffffff", "#ffffff", "#ffffff", "#ffffff", "#ffffff", "#ffffff"},
    {"#FF0000", "#FFA500", "#FFFF00", "#008000", "#0000FF", "#FF00FF"},
    {"#4a203b", "#0000FF", "#848484", "#ad2e70", "#60808c", "#8B4513"},
    {"#FF6347", "#FF6347", "#FF0000", "#FF0000", "#B22222", "#B22222"},
    {"#DAA520", "#FFFF00", "#0000FF", "#008000", "#ffffff", "#ffffff"},
    {"#0000FF", "#4B0082", "#bddeec", "#3f888f", "#ffffff", "#ffffff"},
    {"#FF0000", "#FF0000", "#FF0000", "#FF0000", "#FF0000", "#FF0000"},
    {"#CF9FFF", "#EE82EE", "#006400", "#FFFFE0", "#ffffff", "#ffffff"},
    {"#90EE90", "#008000", "#ffffff", "#FF00FF", "#ffffff", "#ffffff"},
    {"#F5DA81", "#FFA500", "#FFFFE0", "#FE642E", "#ffffff", "#ffffff"},
    {"#008000", "#008000", "#008000", "#008000", "#008000", "#008000"},
    {"#FFA500", "#FFA500", "#FFA500", "#ADFF2F", "#ADFF2F", "#ADFF2F"},
    {"#000000", "#000000", "#000000", "#808080", "#808080", "#808080"},
};

QString rightAligned3(int number)
{
    return QStringLiteral("%1").arg(number, 3, 10, QLatin1Char(' '));
}

} // namespace

// The graph gets what the two clamped columns and 16 pixels of spacing leave over: width 300 gives
// 144, 54 and 86. At width 141 or less nothing remains for it.
RowColumns rowColumns(double width)
{
    const double label = std::clamp(0.48 * width, 95.0, 190.0);
    const double percent = std::clamp(0.18 * width, 30.0, 60.0);
    return {label, percent, width - label - percent - 16};
}

RowColumns rowColumns(double width, double labelNeed)
{
    RowColumns columns = rowColumns(width);
    // The widest label that still leaves the graph its minimum. With width 300 and labelNeed 200
    // this is 170, so the label gets 170 and the graph 60; if it is no wider than the plain label,
    // the plain layout stays.
    const double widest = width - columns.percentWidth - 16 - kMinimumGraphWidth;
    if (labelNeed > columns.labelWidth && widest > columns.labelWidth) {
        columns.labelWidth = std::min(labelNeed, widest);
        columns.graphWidth = width - columns.labelWidth - columns.percentWidth - 16;
    }
    return columns;
}

QString remainingTimeText(qint64 durationMs, qint64 elapsedMs)
{
    // Once the time is over, the text stays at "00:00". Part seconds are dropped, so 90500 ms
    // reads "01:30".
    const qint64 remaining = std::max<qint64>(durationMs - elapsedMs, 0);
    return QStringLiteral("%1:%2")
        .arg(remaining / 60000, 2, 10, QLatin1Char('0'))
        .arg((remaining % 60000) / 1000, 2, 10, QLatin1Char('0'));
}

QString progressText(double t)
{
    return QCoreApplication::translate("HarmonizeOverlayText", "PROGRESS  %1 %").arg(rightAligned3(int(t * 100)));
}

QString percentText(double value)
{
    return rightAligned3(int(value * 100)) + QLatin1Char('%');
}

QList<int> tokenGroupsFromText(const QString &text)
{
    QString cleaned;
    // The cut to 3000 characters comes before the cleaning, so dropped characters count towards
    // it.
    const QString lower = text.toLower().left(3000);
    cleaned.reserve(lower.size());
    for (const QChar c : lower) {
        if (c == QChar(0x00DF))
            cleaned += QStringLiteral("ss");
        else if (c.isLetter() || c.isDigit())
            cleaned += c;
    }
    QList<int> groups;
    const QHash<QString, int> &map = tokenGroups();
    const int n = int(cleaned.size());
    for (int p = 0; p < n;) {
        const QString two = p + 1 < n ? cleaned.mid(p, 2) : QStringLiteral("xxx");
        const QString three = p + 2 < n ? cleaned.mid(p, 3) : two;
        if (map.contains(three)) {
            groups.append(map.value(three));
            p += 3;
        } else if (map.contains(two)) {
            groups.append(map.value(two));
            p += 2;
        } else {
            groups.append(map.value(cleaned.mid(p, 1), 0));
            p += 1;
        }
    }
    return groups;
}

QList<QColor> colorSequenceFromText(const QString &text)
{
    QList<QColor> colours;
    const QList<int> groups = tokenGroupsFromText(text);
    colours.reserve(groups.size() * 6);
    // The row is read without a range check; the clamp in tokenGroups and the default group 0 for
    // unknown characters keep the index valid. An empty text gives an empty list.
    for (int group : groups) {
        for (const char *name : kGroupColours[group])
            colours.append(QColor(QString::fromLatin1(name)));
    }
    return colours;
}

} // namespace HarmonizeOverlayText
