/*
 * Decides whether a database or a saved data file matches the words of a search. Every word must
 * be found, ignoring case, and the path is tried first, so that a hit there spares reading the
 * file. In a database the words must come together in one row and its path, whereas a saved file
 * is searched as one pool of names and JSON texts. Nothing is cached, so each call reads the file
 * again when the path does not decide.
 */
#include "analysis/core/ContentSearch.h"

#include "app/core/DataFilePath.h"
#include "databases/core/ProDatabaseFile.h"
#include "databases/core/ProDatabaseReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>
#include <initializer_list>

namespace {

bool isSearchableKey(const QString &key)
{
    static const char *const keys[] = {"text", "beschreibung", "sendeText", "datenbankName",
                                       "potenz", "fokus", "rate"};
    for (const char *k : keys) {
        if (key.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Overlong texts, blanks and the three placeholder words are left out, so they cannot produce
// hits. The placeholders are compared with case, after trimming.
bool isSearchableValue(const QString &value)
{
    if (value.size() > kMaximumSearchableValueLength)
        return false;
    const QString trimmed = value.trimmed();
    return !trimmed.isEmpty() && trimmed != QLatin1String("NULL") && trimmed != QLatin1String("DB_SendeText")
           && trimmed != QLatin1String("DB_Beschreibung");
}

// True when every word occurs, ignoring case, in at least one of the texts.
template <typename Texts>
bool everyWordInOneOf(const Texts &texts, const QStringList &words)
{
    // An empty word list would count as a match, which is why both file searches return false for
    // it beforehand.
    for (const QString &word : words) {
        const bool found = std::any_of(texts.begin(), texts.end(),
                                       [&word](const auto &text) { return text.contains(word, Qt::CaseInsensitive); });
        if (!found)
            return false;
    }
    return true;
}

// The path counts as a fourth text of the row, so one word may come from a folder name and another
// from a column.
bool rowMatches(const ProDatabaseRow &row, const QString &relativePath, const QStringList &words)
{
    return allWordsFoundIn(row.column1, row.column2, row.column3, relativePath, words);
}

} // namespace

SearchTextCheck checkSearchText(const QString &text)
{
    // Blanks around the text do not help to reach the minimum length, but blanks between words
    // count.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return SearchTextCheck::Empty;
    if (trimmed.size() < kMinimumSearchLength)
        return SearchTextCheck::TooShort;
    return SearchTextCheck::Ok;
}

QStringList splitSearchWords(const QString &text)
{
    // Only the space character separates words; a tab inside the text stays part of its word.
    return text.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool allWordsFoundIn(const QString &a, const QString &b, const QString &c, const QString &d,
                     const QStringList &words)
{
    return everyWordInOneOf(std::initializer_list<QStringView>{a, b, c, d}, words);
}

bool allWordsFoundInAny(const QStringList &texts, const QStringList &words)
{
    return everyWordInOneOf(texts, words);
}

QString pathBelowRoot(const QString &path, const QString &root)
{
    const QString fileName = QFileInfo(path).fileName();
    if (root.isEmpty())
        return fileName;
    // A file outside the root gives a path starting with "..", or an absolute one on another
    // Windows drive; then only its name is searched. Below /data/db, /data/db/Sub/A.pro gives
    // Sub/A.pro, while /data/other/A.pro gives A.pro.
    const QString relative = QDir(root).relativeFilePath(QFileInfo(path).absoluteFilePath());
    if (relative.isEmpty() || relative.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relative))
        return fileName;
    return QDir::fromNativeSeparators(relative);
}

// False together with a set `inUse` means the content could not be checked, not that the words are
// missing. A hit in the path returns before the file is opened and leaves `inUse` false.
bool databaseContainsText(const QString &path, const QString &text, const QString &root, bool *inUse)
{
    if (inUse)
        *inUse = false;
    const QStringList words = splitSearchWords(text);
    if (words.isEmpty())
        return false;
    const QString relativePath = pathBelowRoot(path, root);
    if (allWordsFoundIn(relativePath, QString(), QString(), QString(), words))
        return true;
    QList<ProDatabaseRow> rows;
    const ProFileRead read = readProDatabaseFile(path, &rows);
    if (read != ProFileRead::Ok) {
        if (inUse)
            *inUse = read == ProFileRead::InUse;
        return false;
    }
    // The info row is looked up in a pass of its own, because the other rows need it and it may
    // not come first. The pointer refers into `rows`, so that list must not change until the
    // search is over.
    const ProDatabaseRow *infoRow = nullptr;
    for (const ProDatabaseRow &row : std::as_const(rows)) {
        if (row.id == 1) {
            infoRow = &row;
            break;
        }
    }
    // Each row is copied, so the defaults are applied to the copy and the rows read stay as they
    // are.
    for (ProDatabaseRow row : std::as_const(rows)) {
        // The info row is no entry, so its own texts give no hit.
        if (row.id == 1)
            continue;
        applyInfoRowDefaults(&row, infoRow);
        if (isEmptyProRow(row))
            continue;
        if (rowMatches(row, relativePath, words))
            return true;
    }
    return false;
}

bool savedDataFileMatchesWords(const QString &path, const QString &text, const QString &root)
{
    const QStringList words = splitSearchWords(text);
    if (words.isEmpty())
        return false;
    // The names stay in the list for the second test, so one word may match the file name and
    // another the content.
    QStringList haystack{QFileInfo(path).fileName(), pathBelowRoot(path, root)};
    if (allWordsFoundInAny(haystack, words))
        return true;

    DataFilePath::ReadFailure failure;
    const QByteArray bytes = DataFilePath::readWhole(path, DataFilePath::kRecordSizeLimit, &failure);
    if (failure != DataFilePath::ReadFailure::None)
        return false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // A file that is not valid JSON can be found by its name or path only.
    if (error.error != QJsonParseError::NoError)
        return false;
    if (document.isObject())
        collectSearchableJsonTexts(document.object(), QString(), &haystack);
    else if (document.isArray())
        collectSearchableJsonTexts(document.array(), QString(), &haystack);
    return allWordsFoundInAny(haystack, words);
}

// Walks the JSON depth first and appends to `texts`, handing each value the key it stands under.
// Strings in an array inherit the key of that array, so those in "text": ["a", "b"] are both
// collected, while bare strings in a top-level array have no key and are not.
void collectSearchableJsonTexts(const QJsonValue &value, const QString &key, QStringList *texts)
{
    if (!texts)
        return;
    // Everything below a picture key is skipped, nested objects included, before its value is
    // looked at.
    if (key.compare(QLatin1String("picture"), Qt::CaseInsensitive) == 0)
        return;
    if (value.isString()) {
        const QString string = value.toString();
        if (isSearchableKey(key) && isSearchableValue(string))
            texts->append(string);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            collectSearchableJsonTexts(it.value(), it.key(), texts);
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (const QJsonValue &element : array)
            collectSearchableJsonTexts(element, key, texts);
    }
}
