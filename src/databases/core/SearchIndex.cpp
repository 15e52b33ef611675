#include "databases/core/SearchIndex.h"

#include <QHash>

SearchIndex::SearchIndex(const QList<DatenbankForm> &records)
{
    build(records);
}

void SearchIndex::build(const QList<DatenbankForm> &records)
{
    clear();
    m_entries.reserve(records.size());
    QHash<QString, int> databases;
    for (const DatenbankForm &record : records) {
        auto found = databases.constFind(record.datenbankName);
        if (found == databases.cend()) {
            found = databases.insert(record.datenbankName, int(m_databaseNames.size()));
            m_databaseNames << record.datenbankName.toCaseFolded();
        }
        m_entries.append(Entry{record.text.toCaseFolded(), record.beschreibung.toCaseFolded(),
                               record.sendeText.toCaseFolded(), found.value()});
    }
}

void SearchIndex::clear()
{
    m_entries.clear();
    m_databaseNames.clear();
}

QStringList SearchIndex::foldWords(const QStringList &words)
{
    QStringList folded;
    folded.reserve(words.size());
    for (const QString &word : words)
        folded << word.toCaseFolded();
    return folded;
}

bool SearchIndex::matches(int i, const QStringList &foldedWords, const Fields &fields) const
{
    if (!fields.any() || i < 0 || i >= m_entries.size())
        return false;
    const Entry &entry = m_entries.at(i);
    for (const QString &word : foldedWords) {
        const bool found = (fields.text && entry.text.contains(word))
                        || (fields.beschreibung && entry.beschreibung.contains(word))
                        || (fields.sendeText && entry.sendeText.contains(word))
                        || (fields.datenbankName && m_databaseNames.at(entry.database).contains(word));
        if (!found)
            return false;
    }
    return true;
}

QList<int> SearchIndex::search(const QStringList &words, const Fields &fields) const
{
    QList<int> hits;
    if (!fields.any())
        return hits;
    const QStringList folded = foldWords(words);
    for (int i = 0; i < m_entries.size(); ++i) {
        if (matches(i, folded, fields))
            hits << i;
    }
    return hits;
}
