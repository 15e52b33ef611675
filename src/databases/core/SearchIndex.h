#pragma once

#include "databases/core/DatenbankForm.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The matching of the global search over the in-memory index of all database entries. It
// keeps the four searchable fields case-folded as UTF-8, each field of all entries in one
// buffer, so a word is found by one fast scan per field instead of a test per entry and the
// index takes about half the memory of the texts themselves. The build and the search of long
// ranges work in parts on the reading threads (ReadingThreads), with the same result.
class SearchIndex
{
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

    SearchIndex() = default;
    explicit SearchIndex(const QList<DatenbankForm> &records);

    void build(const QList<DatenbankForm> &records);
    void clear();
    int size() const { return int(m_entryDatabase.size()); }

    // Appends the text case folded as UTF-8: the form of the index and of the words of a query.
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
    // One field of all entries: the folded texts one after another, each followed by a byte
    // that never occurs in UTF-8 (so no match can span two entries); starts has size() + 1
    // offsets.
    struct FieldBuffer
    {
        QByteArray bytes;
        QList<qsizetype> starts;

        void append(const QString &text);
        // Appends the entries of a part built apart (its closing offset left out).
        void appendBuffer(const FieldBuffer &part);
    };

    // searchRange over [begin, end) on the calling thread, the words non-empty, longest first.
    QList<int> searchPart(int begin, int end, const QList<QByteArray> &ordered, const Fields &fields) const;
    void markHits(const FieldBuffer &field, int begin, int end, const QByteArray &word, QList<char> &hits) const;
    bool entryContains(int i, const QByteArray &word, const Fields &fields) const;

    FieldBuffer m_text;
    FieldBuffer m_beschreibung;
    FieldBuffer m_sendeText;
    QList<QByteArray> m_databaseNames;  // folded, one per database
    QList<int> m_entryDatabase;         // index into m_databaseNames per entry
};
