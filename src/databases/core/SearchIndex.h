#pragma once

#include "databases/core/DatenbankForm.h"

#include <QList>
#include <QString>
#include <QStringList>

// The matching of the global search over the in-memory index of all database entries. It
// keeps case-folded copies of the four searchable fields, so a query is one pass of plain
// substring tests without file access or per-character case folding.
class SearchIndex
{
public:
    // Which fields of an entry a search looks at.
    struct Fields
    {
        bool text = true;            // entry name
        bool beschreibung = true;    // description
        bool sendeText = true;       // send text
        bool datenbankName = true;   // database name (the full path in the index)

        bool any() const { return text || beschreibung || sendeText || datenbankName; }
    };

    SearchIndex() = default;
    explicit SearchIndex(const QList<DatenbankForm> &records);

    void build(const QList<DatenbankForm> &records);
    void clear();
    int size() const { return int(m_entries.size()); }

    // Prepares the words of a query (case folded).
    static QStringList foldWords(const QStringList &words);
    // True when every folded word occurs in at least one chosen field of entry i (not
    // necessarily the same one); an empty word occurs everywhere. Nothing matches without a
    // chosen field.
    bool matches(int i, const QStringList &foldedWords, const Fields &fields) const;
    // The positions of all matching entries, in index order.
    QList<int> search(const QStringList &words, const Fields &fields) const;

private:
    struct Entry
    {
        QString text;
        QString beschreibung;
        QString sendeText;
        int database = 0;  // index into m_databaseNames
    };

    QList<Entry> m_entries;
    QStringList m_databaseNames;  // folded; shared by all entries of one database
};
