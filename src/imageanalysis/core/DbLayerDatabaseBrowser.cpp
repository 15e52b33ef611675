/*
 * Walks the databases folder into a tree and, in the same pass, fills a file index that the name
 * filter later reads without touching the disk. The content search does not use that index: it
 * lists the files itself, tests them one after the other and stops early when the observer
 * cancels. Searching and previewing each open a connection of their own for one file and report a
 * locked file through a flag, which keeps "could not be read" apart from "no match".
 */
#include "imageanalysis/core/DbLayerDatabaseBrowser.h"

#include "app/core/AppPaths.h"
#include "app/core/DatabaseLock.h"
#include "app/core/FolderWalk.h"
#include "databases/core/ProDatabaseFormat.h"
#include "databases/core/TextRepair.h"
#include "imageanalysis/core/DbLayerReadConnection.h"

#include <QDir>
#include <QFileInfo>
#include <QRegExp>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace {

// Each word may be found in a different text, so "arnika d6" matches a name "Arnika" with a
// description "D6". An empty word list gives true, which is why the caller has to reject it first.
bool containsAllWords(const QStringList &words, const QStringList &texts)
{
    for (const QString &word : words) {
        const bool found = std::any_of(texts.begin(), texts.end(), [&word](const QString &text) {
            return text.indexOf(word, 0, Qt::CaseInsensitive) >= 0;
        });
        if (!found)
            return false;
    }
    return true;
}

QString browserCellText(const QSqlQuery &query, int column)
{
    return column < 0 ? QString() : repairMojibake(query.value(column).toString());
}

} // namespace

QString DbContentSearchOutcome::message() const
{
    switch (status) {
    case EmptyText: return QStringLiteral("Bitte geben Sie einen Suchbegriff ein.");
    case TooShort: return QStringLiteral("Die Suche sollte mindestens 3 Zeichen enthalten.");
    case NoDatabases: return QStringLiteral("Es wurden keine Datenbanken gefunden.");
    case NoHits: return QStringLiteral("Keine Datenbank enthält die gesuchte Zeichenkette.");
    case Cancelled:
    case Hits: break;
    }
    return QString();
}

QString DbLayerDatabaseBrowser::defaultRoot()
{
    return AppPaths::folder(AppPaths::Folder::Databases);
}

DbLayerDatabaseBrowser::DbLayerDatabaseBrowser(const QString &searchConnectionPrefix,
                                               const QString &previewConnectionPrefix, const QString &root)
    : m_root(root), m_searchPrefix(searchConnectionPrefix), m_previewPrefix(previewConnectionPrefix)
{
}

QList<DbBrowserTreeNode> DbLayerDatabaseBrowser::reloadTree()
{
    // addTreeLevel only adds to the index, so without this a second reload would list each file
    // twice.
    m_fileIndex.clear();
    QList<DbBrowserTreeNode> nodes;
    FolderWalk walk(m_root);
    addTreeLevel(walk, nodes, m_root);
    return nodes;
}

void DbLayerDatabaseBrowser::addTreeLevel(FolderWalk &walk, QList<DbBrowserTreeNode> &nodes,
                                          const QString &folderPath)
{
    const QDir folder(folderPath);
    if (!folder.exists())
        return;
    const QFileInfoList folders = walk.entries(folderPath, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &info : folders) {
        DbBrowserTreeNode node;
        node.name = info.fileName();
        // The children are filled before the node is appended, because the list stores a copy and
        // would miss later additions.
        addTreeLevel(walk, node.children, info.absoluteFilePath());
        nodes.append(node);
    }
    const QFileInfoList files = folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &info : files) {
        if (!info.fileName().endsWith(QLatin1String(".pro"), Qt::CaseInsensitive))
            continue;
        DbBrowserTreeNode node;
        node.name = info.fileName();
        node.path = info.absoluteFilePath();
        // Files of the same name in different folders each keep their own entry, as the index is a
        // multimap.
        m_fileIndex.insert(node.name, node.path);
        nodes.append(node);
    }
}

QList<QPair<QString, QString>> DbLayerDatabaseBrowser::filterFileIndex(const QString &pattern) const
{
    QList<QPair<QString, QString>> matches;
    const QRegExp expression(pattern, Qt::CaseInsensitive, QRegExp::Wildcard);
    for (auto it = m_fileIndex.constBegin(); it != m_fileIndex.constEnd(); ++it) {
        // indexIn looks for the pattern inside the name, so "arn" finds "Arnika.pro" without
        // asterisks around it, and an empty pattern matches every name.
        if (expression.indexIn(it.key()) != -1)
            matches.append({it.key(), it.value()});
    }
    return matches;
}

QStringList DbLayerDatabaseBrowser::searchWords(const QString &text)
{
    return text.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QStringList DbLayerDatabaseBrowser::listDatabaseFiles() const
{
    return FolderWalk::files(m_root, {QStringLiteral("*.pro")});
}

bool DbLayerDatabaseBrowser::databaseMatchesSearch(const QString &path, const QString &searchText, bool *inUse) const
{
    if (inUse)
        *inUse = false;
    const QStringList words = searchWords(searchText);
    if (words.isEmpty())
        return false;
    // Folder names count here as well, and a hit on the path spares opening the file.
    if (containsAllWords(words, {path}))
        return true;

    DbLayerReadConnection connection(DbLayerReadConnection::nextName(m_searchPrefix), path);
    if (!connection.isOpen())
        return false;
    QSqlError error;
    const QString table = findFirstProTable(connection.database(), &error);
    if (table.isEmpty()) {
        if (inUse)
            *inUse = DatabaseLock::isLocked(error);
        return false;
    }
    // Declared after the connection, the query is destroyed before it on every return; Qt wants no
    // query left when its connection is removed.
    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT * FROM %1").arg(quoteIdentifier(table)))) {
        if (inUse)
            *inUse = DatabaseLock::isLocked(query.lastError());
        return false;
    }

    const QSqlRecord record = query.record();
    // A missing column gives -1 and is read as empty text. Without an ID column no row can be
    // recognised as the information row, so all rows are searched.
    const int idColumn = record.indexOf(QStringLiteral("ID"));
    const int nameColumn = record.indexOf(QStringLiteral("column1"));
    const int descriptionColumn = record.indexOf(QStringLiteral("column2"));
    const int sendTextColumn = record.indexOf(QStringLiteral("column3"));
    const QString fileName = QFileInfo(path).fileName();
    while (query.next()) {
        if (idColumn >= 0) {
            bool isNumber = false;
            // Only ID 1 is skipped. Unlike in the preview, rows with ID 0, a negative ID or one
            // that is no number still take part.
            if (query.value(idColumn).toInt(&isNumber) == 1 && isNumber)
                continue;
        }
        const QString name = browserCellText(query, nameColumn).trimmed();
        QString description = browserCellText(query, descriptionColumn);
        // The stored word NULL stands for an empty field here and must not become a hit for a
        // search for "null".
        if (description == QLatin1String("NULL"))
            description.clear();
        QString sendText = browserCellText(query, sendTextColumn);
        if (sendText == QLatin1String("NULL") || sendText == QLatin1String("DB_Sendetext"))
            sendText.clear();
        // Only the file name could still match such a row, and the path test above has already
        // ruled that out.
        if (name.isEmpty() && description.isEmpty() && sendText.isEmpty())
            continue;
        if (containsAllWords(words, {name, description, sendText, fileName}))
            return true;
    }
    return false;
}

DbContentSearchOutcome DbLayerDatabaseBrowser::runContentSearch(const QString &searchText,
                                                                const DbContentSearchObserver &observer) const
{
    DbContentSearchOutcome outcome;
    const QString text = searchText.trimmed();
    if (text.isEmpty()) {
        outcome.status = DbContentSearchOutcome::EmptyText;
        return outcome;
    }
    // The length is that of the whole trimmed text, blanks included: "a b" has 3 characters and
    // passes, although its words have one each.
    if (text.size() < 3) {
        outcome.status = DbContentSearchOutcome::TooShort;
        return outcome;
    }
    const QStringList files = listDatabaseFiles();
    if (files.isEmpty()) {
        outcome.status = DbContentSearchOutcome::NoDatabases;
        return outcome;
    }
    QStringList hits;
    for (int i = 0; i < files.size(); ++i) {
        if (observer.step)
            observer.step(i, files.size(), files.at(i));
        // Asked after step, so that a cancel arriving while step processes events takes effect
        // before the next file is opened. The hits so far are dropped, while inUse keeps the files
        // already noted.
        if (observer.cancelled && observer.cancelled()) {
            outcome.status = DbContentSearchOutcome::Cancelled;
            return outcome;
        }
        bool inUse = false;
        if (databaseMatchesSearch(files.at(i), text, &inUse))
            hits.append(files.at(i));
        if (inUse)
            outcome.inUse.append(files.at(i));
    }
    // NoHits can come with a filled inUse list, so it covers only the files that could be read.
    outcome.status = hits.isEmpty() ? DbContentSearchOutcome::NoHits : DbContentSearchOutcome::Hits;
    outcome.hits = hits;
    return outcome;
}

QStringList DbLayerDatabaseBrowser::previewEntryNames(const QString &path, bool *inUse) const
{
    if (inUse)
        *inUse = false;
    QStringList names;
    DbLayerReadConnection connection(DbLayerReadConnection::nextName(m_previewPrefix), path);
    if (!connection.isOpen())
        return names;
    QSqlError error;
    const QString table = findFirstProTable(connection.database(), &error);
    if (table.isEmpty()) {
        if (inUse)
            *inUse = DatabaseLock::isLocked(error);
        return names;
    }
    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    // The information row is left out by the statement itself. A table without ID or column1 makes
    // it fail, and the list stays empty.
    if (!query.exec(QStringLiteral("SELECT column1 FROM %1 WHERE ID > 1").arg(quoteIdentifier(table)))) {
        if (inUse)
            *inUse = DatabaseLock::isLocked(query.lastError());
        return names;
    }
    while (query.next()) {
        // Trimming follows the repair, so blanks that the repair brings out at the ends go too,
        // and the comparison with NULL sees the final text.
        const QString name = repairMojibake(query.value(0).toString()).trimmed();
        if (!name.isEmpty() && name != QLatin1String("NULL"))
            names.append(name);
    }
    return names;
}
