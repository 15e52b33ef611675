#pragma once

#include "databases/core/DatenbankForm.h"
#include "databases/core/ProDatabaseReader.h"
#include "databases/core/ProDatabaseRow.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// The in-memory index of the global search over all database entries. It keeps what a search
// looks at and what a hit shows, compactly: per database its path once (also case folded), per
// entry its six texts as UTF-8 in one buffer of the database and its row ID, and the three
// searchable texts of the entries case folded as UTF-8, each field of a database in one buffer,
// so a word is found by one fast scan per field instead of a test per entry. The records a hit
// hands on are made from the index only for the hits. A database's part is built from its rows
// on any thread and appended in the order of the merge; long searches work in parts on the
// reading threads (ReadingThreads), with the same result.
class SearchIndex
{
    // One field of the entries of a database: the folded texts one after another, each followed
    // by a byte that never occurs in UTF-8 (so no match can span two entries); starts has an
    // offset per entry and the closing one.
    struct FieldBuffer
    {
        QByteArray bytes;
        QList<quint32> starts;

        void append(const QString &text);
    };

public:
    // Which fields of an entry a search looks at.
    struct Fields
    {
        bool text = true;           // entry name
        bool beschreibung = true;   // description
        bool sendeText = true;      // send text
        bool datenbankName = true;  // database name (the full path in the index)

        bool any() const { return text || beschreibung || sendeText || datenbankName; }
    };

    // The entries of one database, made from its rows (defaults applied, empty rows dropped,
    // in read order) on any thread.
    class Database
    {
    public:
        Database() = default;
        // `number` is the database's position in the merge; the rows' texts are taken over and
        // the list is left empty.
        Database(int number, const QString &path, QList<ProDatabaseRow> &&rows);
        int size() const { return int(m_rowIds.size()); }

    private:
        friend class SearchIndex;
        static constexpr int kTexts = 6;  // entry name, description, send text, source, link, picture name

        qsizetype textStart(int entry, int text) const;

        QString m_path;          // the name and path of its records
        QByteArray m_foldedPath;
        int m_number = 0;
        int m_first = 0;         // the index position of its first entry
        QByteArray m_texts;      // the six texts of every entry, UTF-8, one after another
        QList<quint32> m_ends;   // where each of them ends: kTexts per entry
        QList<int> m_rowIds;
        FieldBuffer m_folded[3];  // entry name, description, send text, case folded
    };

    SearchIndex() = default;
    // The index of the records, those of one database following each other: each run of
    // records with the same database name is a database of that path.
    explicit SearchIndex(const QList<DatenbankForm> &records);

    // Reads the databases into the index as the global search merges them (ProDatabaseReader):
    // each file's rows become its part on the thread that read it. False when beforeFile
    // stopped the merge; the index then stays as it was.
    bool read(const QStringList &paths, const ProMergeProgress &beforeFile = {}, QStringList *inUse = nullptr);

    // Appends a database's entries after those there; one without entries adds nothing.
    void append(Database &&database);
    // Where the entries at `positions` of `before` stand in this index, in their order, found
    // by their database's path and row ID: what the hits of a search become when the index is
    // loaded anew. Entries this index no longer holds are left out; `kept` receives, for each
    // position given back, its place in `positions`.
    QList<int> positionsOf(const SearchIndex &before, const QList<int> &positions, QList<int> *kept) const;
    // The index held by shared pointers: freed on a reading thread when the last one goes, since
    // hundreds of thousands of entries take a while to give back.
    static std::shared_ptr<SearchIndex> shared(SearchIndex &&index);
    int size() const { return m_size; }

    // The record of the entry at position i as the global search hands it on: its texts and
    // row ID, its database by the full path (as name and path) and its position in the merge;
    // no picture.
    DatenbankForm record(int i) const;
    // The records at the positions, made on the reading threads into one block.
    QList<DatenbankForm> records(const QList<int> &positions) const;
    // What the picture of the entry at position i is loaded by: its database's path and row ID.
    const QString &databasePath(int i) const { return databaseOf(i).m_path; }
    int rowId(int i) const;

    // Appends the text case folded as UTF-8: the form the fields are searched in and the words
    // of a query take.
    static void appendFolded(QByteArray &bytes, const QString &text);
    // The words of a query, case folded, ready for searchRange.
    static QList<QByteArray> prepareWords(const QStringList &words);
    // The positions in [begin, end) of the entries in which every word occurs in at least one
    // chosen field (not necessarily the same one), ascending. An empty word occurs everywhere;
    // without a chosen field nothing matches.
    QList<int> searchRange(int begin, int end, const QList<QByteArray> &words, const Fields &fields) const;
    // The same over the whole index.
    QList<int> search(const QStringList &words, const Fields &fields) const;

private:
    // The database holding the entry at position i.
    const Database &databaseOf(int i) const;
    // searchRange over [begin, end) on the calling thread, the words non-empty, longest first.
    QList<int> searchPart(int begin, int end, const QList<QByteArray> &ordered, const Fields &fields) const;
    static void markHits(const FieldBuffer &field, int begin, int end, const QByteArray &word, char *hits);
    bool entryContains(int i, const QByteArray &word, const Fields &fields) const;

    QList<Database> m_databases;
    int m_size = 0;
};

Q_DECLARE_TYPEINFO(SearchIndex::Database, Q_RELOCATABLE_TYPE);
