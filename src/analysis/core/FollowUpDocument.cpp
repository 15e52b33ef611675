/*
 * Reads and edits a follow-up document, a JSON object of tests in which the first key holds the
 * analysis and the later ones the follow-ups. Each test has a "destination" object of rows; the
 * analysis rows carry the names, the follow-up rows mainly intensities, and rows are matched by
 * key when edited and by position when charted. QJsonObject keeps its keys sorted, so key order is
 * the order of tests and rows. Edits change the caller's document in memory; writeFile stores it.
 */
#include "analysis/core/FollowUpDocument.h"

#include "app/core/FileWriting.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonValue>
#include <QVariant>

#include <algorithm>

namespace FollowUpDocument {

namespace {

const QString kFollowUpDatum = QStringLiteral("datum");
const QString kFollowUpDestination = QStringLiteral("destination");
const QString kFollowUpIntensity = QStringLiteral("intensity");
const QString kFollowUpText = QStringLiteral("text");

QString numbered(const char *prefix, int number)
{
    // Padding to five digits makes the sorted key order equal the numeric order: "zeile00002"
    // comes before "zeile00010", whereas "zeile10" would come before "zeile2".
    return QLatin1String(prefix) + QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0'));
}

// The test's destination when it is an object.
bool followUpDestinationOf(const QJsonObject &test, QJsonObject *destination)
{
    const QJsonValue value = test.value(kFollowUpDestination);
    if (!value.isObject())
        return false;
    *destination = value.toObject();
    return true;
}

} // namespace

QString rowKey(int index)
{
    return numbered("zeile", index);
}

QString followTestKey(int number)
{
    return numbered("followTest_", number);
}

QString firstKey(const QJsonObject &document)
{
    // The smallest key marks the analysis, so its key must sort before those of the follow-ups.
    return document.isEmpty() ? QString() : document.begin().key();
}

QJsonObject firstTest(const QJsonObject &document)
{
    return document.isEmpty() ? QJsonObject() : document.begin().value().toObject();
}

bool isShowable(const QJsonObject &document)
{
    return !document.isEmpty() && document.begin().value().isObject();
}

QStringList rowKeys(const QJsonObject &test)
{
    // A missing or non-object destination converts to an empty object and gives an empty list.
    return test.value(kFollowUpDestination).toObject().keys();
}

QStringList analysisRowKeys(const QJsonObject &document)
{
    return rowKeys(firstTest(document));
}

QDateTime testDate(const QJsonObject &test)
{
    const QString text = test.value(kFollowUpDatum).toString();
    QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
    // The date may be stored without milliseconds. When both forms fail the result is invalid,
    // which callers must check.
    if (!date.isValid())
        date = QDateTime::fromString(text, Qt::ISODate);
    return date;
}

QString datumText(const QDateTime &time)
{
    // The JSON conversion writes a date as ISO text with milliseconds, the form testDate tries
    // first.
    return QJsonValue::fromVariant(QVariant(time)).toString();
}

int intensityAt(const QJsonObject &test, int position)
{
    // The position counts rows in key order within this test, so it names the analysis row only
    // while both hold the same keys.
    const QJsonObject destination = test.value(kFollowUpDestination).toObject();
    if (position < 0 || position >= destination.size())
        return kUntested;
    const QJsonValue value = (destination.begin() + position).value().toObject().value(kFollowUpIntensity);
    // A number stored as text counts as untested, and so does one with a fraction, because toInt
    // then returns its default.
    return value.isDouble() ? value.toInt(kUntested) : kUntested;
}

bool isUntested(int intensity)
{
    return intensity >= kUntested;
}

QString appendFollowUp(QJsonObject &document, const QList<int> &values, const QDateTime &now)
{
    // The new test takes its row keys from the analysis, which keeps positions aligned. Missing
    // values become untested and surplus ones are ignored.
    const QStringList keys = analysisRowKeys(document);
    QJsonObject destination;
    for (int i = 0; i < keys.size(); ++i) {
        QJsonObject row;
        row.insert(kFollowUpIntensity, i < values.size() ? values.at(i) : kUntested);
        destination.insert(keys.at(i), row);
    }
    QJsonObject test;
    test.insert(kFollowUpDatum, datumText(now));
    test.insert(kFollowUpDestination, destination);
    // A key in use (a test removed by hand from the file) is never overwritten.
    int number = int(document.size());
    while (document.contains(followTestKey(number)))
        ++number;
    const QString key = followTestKey(number);
    document.insert(key, test);
    return key;
}

QString todaysTestKey(const QJsonObject &document, const QDate &today)
{
    QString found;
    if (document.isEmpty())
        return found;
    // Starts behind the analysis, so an analysis made today is not taken for a follow-up. With
    // several tests of today the last key wins.
    for (auto it = document.begin() + 1; it != document.end(); ++it) {
        const QDateTime date = testDate(it.value().toObject());
        if (date.isValid() && date.date() == today)
            found = it.key();
    }
    return found;
}

// Puts a value into today's follow-up, or starts one when there is none yet. The checks come
// before any change, so each error result leaves the document untouched.
ManualValue setManualValue(QJsonObject &document, int row, int value, const QDateTime &now)
{
    if (document.isEmpty())
        return ManualValue::NoTest;
    QJsonObject analysisDestination;
    if (!followUpDestinationOf(firstTest(document), &analysisDestination))
        return ManualValue::NoDestination;
    const QStringList keys = analysisDestination.keys();
    if (row < 0 || row >= keys.size())
        return ManualValue::NoSuchRow;

    const QString todayKey = todaysTestKey(document, now.date());
    if (todayKey.isEmpty()) {
        // The other rows of a new test start as untested.
        QList<int> values(keys.size(), kUntested);
        values[row] = value;
        appendFollowUp(document, values, now);
        return ManualValue::Appended;
    }
    QJsonObject test = document.value(todayKey).toObject();
    QJsonObject destination;
    if (!followUpDestinationOf(test, &destination))
        return ManualValue::TodayWithoutDestination;
    // Goes over all analysis rows, so a test of today that lacks some gets them as untested;
    // intensities already there stay.
    for (int i = 0; i < keys.size(); ++i) {
        QJsonObject entry = destination.value(keys.at(i)).toObject();
        if (i == row)
            entry.insert(kFollowUpIntensity, value);
        else if (!entry.contains(kFollowUpIntensity))
            entry.insert(kFollowUpIntensity, kUntested);
        destination.insert(keys.at(i), entry);
    }
    // QJsonObject values are copies, so a change must be put back level by level: row,
    // destination, test, document.
    test.insert(kFollowUpDestination, destination);
    document.insert(todayKey, test);
    return ManualValue::Updated;
}

AddedResult addResult(QJsonObject &document, const QString &name)
{
    if (document.isEmpty())
        return AddedResult::NoAnalysis;
    QJsonObject analysisDestination;
    if (!followUpDestinationOf(firstTest(document), &analysisDestination))
        return AddedResult::NoDestination;
    // Rows count from 0, so the size is the next free number when there are no gaps: 12 rows end
    // at "zeile00011" and the new one is "zeile00012".
    const QString key = rowKey(int(analysisDestination.size()));
    const QString analysisKey = firstKey(document);
    // keys() returns a separate list, so inserting into the document does not disturb the loop.
    // The row goes into each test that has a destination, to keep the positions in step.
    for (const QString &testKey : document.keys()) {
        QJsonObject test = document.value(testKey).toObject();
        QJsonObject destination;
        if (!followUpDestinationOf(test, &destination))
            continue;
        QJsonObject row;
        // Only the analysis row gets the name; charts look it up there.
        if (testKey == analysisKey) {
            row.insert(kFollowUpText, name);
            row.insert(QStringLiteral("datenbankName"), QStringLiteral("manuell"));
        }
        row.insert(kFollowUpIntensity, kUntested);
        destination.insert(key, row);
        test.insert(kFollowUpDestination, destination);
        document.insert(testKey, test);
    }
    return AddedResult::Added;
}

// Empty text and "n.t." in either case mean untested. Whole numbers are clamped, so "150" gives
// 100 and "-5" gives 0; "12.5" or "abc" gives a default TypedValue.
TypedValue parseTypedValue(const QString &text)
{
    const QString s = text.trimmed();
    if (s.isEmpty() || s.compare(QLatin1String("n.t."), Qt::CaseInsensitive) == 0)
        return {true, kUntested};
    bool ok = false;
    const int number = s.toInt(&ok, 10);
    if (!ok)
        return {};
    return {true, std::clamp(number, 0, 100)};
}

bool setAnalysisRowField(QJsonObject &document, int row, const QString &field, const QString &value)
{
    QJsonObject test = firstTest(document);
    QJsonObject destination;
    if (!followUpDestinationOf(test, &destination) || row < 0 || row >= destination.size())
        return false;
    // keys() is in the same sorted order as the row numbers, so the index picks the right key.
    const QString key = destination.keys().at(row);
    QJsonObject entry = destination.value(key).toObject();
    entry.insert(field, value);
    destination.insert(key, entry);
    test.insert(kFollowUpDestination, destination);
    document.insert(firstKey(document), test);
    return true;
}

// Test 0 is the analysis itself. The value is stored as given, without clamping, so callers pass
// the range they want or kUntested.
bool setIntensity(QJsonObject &document, int test, int row, int value)
{
    const QStringList keys = analysisRowKeys(document);
    if (test < 0 || test >= document.size() || row < 0 || row >= keys.size())
        return false;
    const QString testKey = document.keys().at(test);
    QJsonObject object = document.value(testKey).toObject();
    QJsonObject destination;
    if (!followUpDestinationOf(object, &destination))
        return false;
    // A row missing in this test becomes an empty object here and is created by the insert below.
    QJsonObject entry = destination.value(keys.at(row)).toObject();
    entry.insert(kFollowUpIntensity, value);
    destination.insert(keys.at(row), entry);
    object.insert(kFollowUpDestination, destination);
    document.insert(testKey, object);
    return true;
}

int chartValue(int intensity)
{
    // Untested is tested before the upper limit; otherwise min would draw it as 100.
    if (intensity >= kUntested || intensity <= 0)
        return 0;
    return std::min(intensity, 100);
}

QList<ChartLine> chartLines(const QJsonObject &document, const QStringList &filter)
{
    QList<ChartLine> lines;
    if (document.isEmpty())
        return lines;
    const QJsonObject analysisDestination = firstTest(document).value(kFollowUpDestination).toObject();
    // The destinations are collected once, in test order, so the index in this list is also the x
    // value of a point.
    QList<QJsonObject> destinations;
    for (auto it = document.begin(); it != document.end(); ++it)
        destinations << it.value().toObject().value(kFollowUpDestination).toObject();
    int position = 0;
    // The position advances in the loop header, so rows dropped by the filter still count and
    // later rows keep matching the other tests.
    for (auto row = analysisDestination.begin(); row != analysisDestination.end(); ++row, ++position) {
        const QString name = row.value().toObject().value(kFollowUpText).toString();
        if (!filter.isEmpty() && !filter.contains(name))
            continue;
        ChartLine line;
        line.name = name;
        for (int test = 0; test < destinations.size(); ++test) {
            const QJsonObject &destination = destinations.at(test);
            // A test with too few rows gives no point, while an untested row gives one at 0. The x
            // values of later tests do not shift.
            if (destination.size() <= position)
                continue;
            const QJsonValue value = (destination.begin() + position).value().toObject().value(kFollowUpIntensity);
            const int y = chartValue(value.isDouble() ? value.toInt(kUntested) : kUntested);
            line.points << QPointF(test, y);
            line.sum += y;
        }
        lines << line;
    }
    return lines;
}

QString focusText(const QJsonObject &document)
{
    const QJsonValue focus = firstTest(document).value(QStringLiteral("focus"));
    if (!focus.isObject() || focus.toObject().isEmpty())
        return QString();
    return focus.toObject().begin().value().toObject().value(kFollowUpText).toString();
}

QString stripFocusPrefix(const QString &text)
{
    // Seven characters are the prefix with its line break. This form keeps the rest exactly,
    // blanks included, while the form without the break is trimmed: "Fokus: abc" gives "abc".
    if (text.startsWith(QLatin1String("Fokus:\n")))
        return text.mid(7);
    if (!text.startsWith(QLatin1String("Fokus:")))
        return text;
    QString rest = text.mid(6);
    if (rest.startsWith(QLatin1Char('\n')))
        rest.remove(0, 1);
    return rest.trimmed();
}

FocusEdit setFocusText(QJsonObject &document, const QString &text)
{
    if (document.isEmpty())
        return FocusEdit::NoAnalysis;
    QJsonObject test = firstTest(document);
    const QJsonValue focusValue = test.value(QStringLiteral("focus"));
    if (!focusValue.isObject())
        return FocusEdit::NoFocus;
    QJsonObject focus = focusValue.toObject();
    if (focus.isEmpty())
        return FocusEdit::NoEntry;
    const QString entryKey = focus.begin().key();
    QJsonObject entry = focus.begin().value().toObject();
    // The prefix is added each time, so the text must come without it; stripFocusPrefix gives back
    // exactly what was passed.
    entry.insert(kFollowUpText, QStringLiteral("Fokus:\n") + text);
    focus.insert(entryKey, entry);
    test.insert(QStringLiteral("focus"), focus);
    document.insert(firstKey(document), test);
    return FocusEdit::Edited;
}

bool hasTarget(const QJsonObject &document)
{
    return firstTest(document).value(QStringLiteral("target")).isObject();
}

QJsonObject targetEntry(const QJsonObject &document)
{
    const QJsonObject target = firstTest(document).value(QStringLiteral("target")).toObject();
    // The entry is taken by place, not by key: the first one of "target" counts.
    return target.isEmpty() ? QJsonObject() : target.begin().value().toObject();
}

QString clientDisplayName(const QJsonObject &document)
{
    const QString stored = targetEntry(document).value(QStringLiteral("text")).toString();
    QString name;
    name.reserve(stored.size());
    for (const QChar c : stored) {
        if (c == QLatin1Char('_')) {
            // A run of underscores becomes one blank, and none is added after an existing blank:
            // "a__b_" becomes "a b " and is then trimmed to "a b".
            if (!name.endsWith(QLatin1Char(' ')))
                name.append(QLatin1Char(' '));
        } else {
            name.append(c);
        }
    }
    return name.trimmed();
}

QByteArray toBytes(const QJsonObject &document)
{
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

bool writeFile(const QString &path, const QJsonObject &document, QString *error)
{
    const QString failure = FileWriting::write(path, toBytes(document));
    // An empty text from the write means success; the caller's error string is left as it was in
    // that case.
    if (!failure.isEmpty() && error)
        *error = failure;
    return failure.isEmpty();
}

} // namespace FollowUpDocument
