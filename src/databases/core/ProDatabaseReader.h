#pragma once

#include "databases/core/DatenbankForm.h"
#include "databases/core/ProDatabaseRow.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QSqlDatabase;

// Reading the text of remedy databases and merging several of them into one list of records.
// Pictures are never read here; they are loaded on demand by row ID (EntryPictures.h).

// Reads every row of the entry table (the information row included) into rows; false when the
// database is not open, has no entry table, lacks the ID column or every other known column,
// or a statement fails (rows is then left untouched or emptied).
bool loadProDatabaseRows(const QSqlDatabase &db, QList<ProDatabaseRow> *rows);

// The known columns an entry table offers for reading: their fields (0 ID, 1..5 column1..5,
// 6 filename) in select order and the column list for the SELECT; no fields when the table
// lacks ID or has no other known column.
struct ProColumnSelection
{
    QList<int> fields;
    QString columnList;
};
ProColumnSelection selectProColumns(const QStringList &tableColumns);
// Stores a cell read from the file in its field, repaired (and trimmed for the entry name).
void setProRowCell(ProDatabaseRow &row, int field, const QString &text);

// Not empty after trimming and not exactly "NULL".
bool isMeaningfulProText(const QString &text);
// None of the six texts is meaningful.
bool isEmptyProRow(const ProDatabaseRow &row);
// Cleans the description and send text of a row; with an information row, empty ones take
// its description and send text.
void applyInfoRowDefaults(ProDatabaseRow *row, const ProDatabaseRow *infoRow);

// The two merges of the program differ in connection names, skipped files, information-row
// defaults and how records name their database.
enum class ProMergeKind {
    Analysis,     // databases ticked for an analysis
    SearchIndex,  // the in-memory index of the global search
};

// Called before each file with its position; returning false stops the merge there.
using ProMergeProgress = std::function<bool(int position, const QString &path)>;

// Merges the files in order. A file that is missing, cannot be opened or cannot be read adds
// nothing and the merge goes on; files are opened read-only (ProDatabaseFile). The files are
// read on the reading threads (ReadingThreads); the records and their order, the calls of
// beforeFile (on the calling thread, in list order) and the log lines are the same on any
// number of threads, and a stop leaves the records of the files before it. A file another
// program holds adds nothing either; its path goes into `inUse` (when given, in list order), so
// that the caller can tell it: such a file is whole, not empty.
QList<DatenbankForm> mergeProDatabases(const QStringList &paths, ProMergeKind kind,
                                       const ProMergeProgress &beforeFile = {}, QStringList *inUse = nullptr);

// Takes the rows of one file as soon as it is read (the information row and empty rows left
// out, defaults applied, in read order), on the thread that read it; files come in any order.
using ProRowsTaker = std::function<void(int position, const QString &path, QList<ProDatabaseRow> &&rows)>;
// The same merge, whose rows go to `take` instead of becoming records: a caller that keeps them
// in a form of its own holds no file's rows longer than it takes to take them. A stop lets no
// further file start; files already read are still taken.
void readProDatabases(const QStringList &paths, ProMergeKind kind, const ProRowsTaker &take,
                      const ProMergeProgress &beforeFile = {}, QStringList *inUse = nullptr);
