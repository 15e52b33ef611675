#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

// The analysis file as the test-repetition window keeps it: one top-level key per test in key
// order, "00001" the analysis itself and "followTest_<5 digits>" each follow-up. Every test has
// a "destination" of rows "zeile<5 digits>"; the analysis's rows carry "text", "datenbankName"
// and "intensity", a follow-up's rows only "intensity". An intensity of 1000 or more, or none,
// means untested. Rows of different tests pair up by their position in key order.
namespace FollowUpDocument {

inline constexpr int kUntested = 1000;

// "zeile00003"
QString rowKey(int index);
// "followTest_00002"
QString followTestKey(int number);

// The key of the analysis (the first key in key order); empty for an empty document.
QString firstKey(const QJsonObject &document);
QJsonObject firstTest(const QJsonObject &document);
// The window shows a document that has a key and whose first value is an object.
bool isShowable(const QJsonObject &document);

// The keys of a test's "destination" in key order; empty without one.
QStringList rowKeys(const QJsonObject &test);
// The analysis's row keys: the rows of the table.
QStringList analysisRowKeys(const QJsonObject &document);

// A test's "datum", read as ISO 8601 with milliseconds, else without; invalid when neither.
QDateTime testDate(const QJsonObject &test);
// "datum" as written for a test made at `time` (local time with milliseconds, no zone).
QString datumText(const QDateTime &time);

// The "intensity" of the row at `position` of the test's own destination; kUntested when the
// test has fewer rows, the row has no intensity or it is not a number.
int intensityAt(const QJsonObject &test, int position);
bool isUntested(int intensity);

// Appends a follow-up test dated `now` holding one value per analysis row: missing values are
// padded with kUntested and extra values dropped, so the test keeps the analysis's row keys.
// Its key is "followTest_" and the number of tests so far (the next free number should a key
// be taken already). Returns the new key.
QString appendFollowUp(QJsonObject &document, const QList<int> &values, const QDateTime &now);

// The key of the last follow-up test in key order dated on `today`; empty when there is none.
// The analysis itself never counts: its values are what the analysis measured.
QString todaysTestKey(const QJsonObject &document, const QDate &today);

enum class ManualValue {
    NoTest,                   // the document is empty
    NoDestination,            // the analysis has no "destination" object
    NoSuchRow,                // the row lies outside the analysis's rows
    TodayWithoutDestination,  // today's test has no "destination" object
    Appended,                 // a new follow-up test holds the value, every other row untested
    Updated,                  // today's test holds the value now
};
// A value set by hand for the row at `row`: into today's follow-up test, or into a new one
// (also on the day of the analysis, whose own values stay).
ManualValue setManualValue(QJsonObject &document, int row, int value, const QDateTime &now);

enum class AddedResult { NoAnalysis, NoDestination, Added };
// A result added by hand as the next row of every test that has a destination: in the
// analysis with its name, database "manuell" and untested, elsewhere untested.
AddedResult addResult(QJsonObject &document, const QString &name);

// A value typed into a value cell: empty or "n.t." (any case) is untested; a decimal integer
// is clamped to 0..100; anything else is not valid.
struct TypedValue
{
    bool valid = false;
    int value = kUntested;
};
TypedValue parseTypedValue(const QString &text);

// Sets "text" or "datenbankName" of the analysis's row at `row`. False when there is no such
// row.
bool setAnalysisRowField(QJsonObject &document, int row, const QString &field, const QString &value);
// Sets the intensity of test `test` (key order) at the analysis's row key of `row`; the row is
// created when missing. False when the test or its destination or the row does not exist.
bool setIntensity(QJsonObject &document, int test, int row, int value);

// The plotted value: 0 for untested and for 0 or less, 100 for more than 100.
int chartValue(int intensity);

struct ChartLine
{
    QString name;
    QList<QPointF> points;  // (test index, plotted value)
    double sum = 0;
};
// One line per analysis row whose name is in `filter` (all rows when the filter is empty). A
// test with fewer rows gives no point at its x.
QList<ChartLine> chartLines(const QJsonObject &document, const QStringList &filter);

// The stored focus text of the analysis ("text" of the first entry of "focus"), or "".
QString focusText(const QJsonObject &document);
// Removes a leading "Fokus:\n" and nothing else; or a leading "Fokus:", one line feed and the
// white space at both ends.
QString stripFocusPrefix(const QString &text);

enum class FocusEdit { NoAnalysis, NoFocus, NoEntry, Edited };
// Stores "Fokus:\n" + text as the focus entry's text; its other fields stay.
FocusEdit setFocusText(QJsonObject &document, const QString &text);

// The analysis's "target": its first entry's "text" and decoded "picture" bytes.
bool hasTarget(const QJsonObject &document);
QJsonObject targetEntry(const QJsonObject &document);
// The client's name for the reader: the target entry's "text" is stored like a client folder
// ("Max_Muster"); every run of underscores becomes one space, ends trimmed ("Max Muster").
QString clientDisplayName(const QJsonObject &document);

// The document as written: indented JSON, UTF-8.
QByteArray toBytes(const QJsonObject &document);
// Replaces the file atomically; on failure `error` names the file and the reason.
bool writeFile(const QString &path, const QJsonObject &document, QString *error = nullptr);

} // namespace FollowUpDocument
