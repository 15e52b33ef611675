#pragma once

#include <QString>
#include <QStringList>

class QJsonValue;

// The content searches over remedy databases and saved JSON files. A search text is split at
// blanks into words; a file matches when every word occurs, ignoring case, in at least one of
// the texts looked at. The path a file is matched by is its path below the searched folder,
// never the full path, so a word from the home folder's path does not hit every file.

enum class SearchTextCheck {
    Ok,
    Empty,     // nothing but blanks
    TooShort,  // fewer than 3 characters after trimming
};

inline constexpr int kMinimumSearchLength = 3;
// Longer string values of saved files are never searched.
inline constexpr int kMaximumSearchableValueLength = 4000;

SearchTextCheck checkSearchText(const QString &text);
// The trimmed text split at blanks, empty parts dropped.
QStringList splitSearchWords(const QString &text);

// True when every word occurs, ignoring case, in a, b, c or d; an empty word list gives true.
bool allWordsFoundIn(const QString &a, const QString &b, const QString &c, const QString &d,
                     const QStringList &words);
// The same over any number of texts.
bool allWordsFoundInAny(const QStringList &texts, const QStringList &words);

// The path relative to `root` with forward slashes, the file name included; the file name
// alone when the path does not lie below the root.
QString pathBelowRoot(const QString &path, const QString &root);

// True when the remedy database at `path` holds every word of the text: in its path below
// `root`, or in the entry name, description or send text of one entry (rows without content
// skipped, the information row's defaults applied). Not every word of a search need occur in
// the same text, but they must occur in the same entry. A database that cannot be opened or
// read is no match. The file is opened read-only, as the merges open it (readProDatabaseFile).
// A database another program holds is no match either and sets *inUse (when given): it was not
// searched.
bool databaseContainsText(const QString &path, const QString &text, const QString &root, bool *inUse = nullptr);

// True when the saved JSON file at `path` holds every word of the text: in its file name, its
// path below `root`, or its searchable texts (collectSearchableJsonTexts). The file is opened
// only when the name and path do not already hold every word; a file that cannot be opened or
// parsed is no match.
bool savedDataFileMatchesWords(const QString &path, const QString &text, const QString &root);

// Appends the searchable texts of a JSON value to `texts`: string values of the members
// "text", "beschreibung", "sendeText", "datenbankName", "potenz", "fokus" and "rate" (names
// ignoring case) of at most 4,000 characters that are not blank and not "NULL",
// "DB_SendeText" or "DB_Beschreibung"; everything below a member "picture" is left out.
// Arrays pass their own key on to their elements.
void collectSearchableJsonTexts(const QJsonValue &value, const QString &key, QStringList *texts);
