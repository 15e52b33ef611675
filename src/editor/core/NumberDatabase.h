#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Remedy databases of consecutive numbers framed by a text before and after ("Rate 1 ").
namespace NumberDatabase {

// The text before, a blank, the number, a blank, the text after.
QString entryText(const QString &before, int number, const QString &after);
// The entries from `first` to `last`, inclusive.
QStringList entries(int first, int last, const QString &before, const QString &after);

enum class Result { Written, OpenFailed, Failed, Cancelled };

// Writes a new database at `path` with the table main, its empty information row and one entry
// per text, with bound values. It is built beside the path and takes its place only whole
// (NewDatabaseFile), replacing a file of that name then: a failure or a cancel leaves the path
// as it was. `progress` is called with the number of entries written now and then; when it
// returns false the writing stops. `error` tells why writing failed, in German words.
Result write(const QString &path, const QStringList &texts, const std::function<bool(int)> &progress,
             QString *error = nullptr);

} // namespace NumberDatabase
