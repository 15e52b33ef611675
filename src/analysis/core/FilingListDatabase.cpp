/*
 * Turns a filing list into rows of a remedy database. createFilingListDatabase prepares a new
 * file; fillDatabaseFromFilingList then checks for "table1" and inserts entry by entry, asking the
 * callback before each one. It opens no transaction of its own, and its result tells how far it
 * came.
 */
#include "analysis/core/FilingListDatabase.h"

#include "app/core/SqlFailure.h"
#include "databases/core/EntryPictures.h"
#include "databases/core/SearchResultDatabase.h"

#include <QBuffer>
#include <QPixmap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

bool createFilingListDatabase(QSqlDatabase &db, QString *errorText)
{
    QSqlError error;
    if (createSearchResultTable(db, &error))
        return true;
    if (errorText)
        *errorText = SqlFailure::reasonText(error, db);
    return false;
}

QByteArray filingEntryPictureBytes(const DatenbankForm &entry)
{
    const QPixmap picture = fullResolutionPicture(entry);
    if (picture.isNull())
        return QByteArray();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // A picture that cannot be encoded gives the same empty bytes as a missing one, so the entry
    // is still written.
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
        return QByteArray();
    return bytes;
}

FilingListFillResult fillDatabaseFromFilingList(QSqlDatabase &db, const QList<DatenbankForm> &list,
                                                const FilingListFillStep &beforeEntry)
{
    FilingListFillResult result;
    result.total = int(list.size());
    // The rows go into "table1"; a database whose entry table has another name receives none.
    // A schema that cannot be read (another program holds the file) is told with its reason.
    if (result.total > 0) {
        QSqlQuery table(db);
        // A failed statement means the schema could not be read, while a successful one without a
        // row means the table is missing; the two get different error texts.
        if (!table.exec(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'table1'"))) {
            result.status = FilingListFillResult::Failed;
            result.error = SqlFailure::reasonText(table.lastError(), db);
            return result;
        }
        if (!table.next()) {
            result.status = FilingListFillResult::Failed;
            result.error = QStringLiteral("die Datenbank hat keine Tabelle „table1“");
            return result;
        }
    }
    for (int i = 0; i < result.total; ++i) {
        // Asked before the insert, so a stop at index 2 of 5 leaves written at 2 and total at 5.
        if (beforeEntry && !beforeEntry(i, result.total)) {
            result.status = FilingListFillResult::Aborted;
            return result;
        }
        const DatenbankForm &entry = list.at(i);
        QSqlError error;
        // The PNG is made per entry, so the encoded pictures of a long list are not all held at
        // once.
        if (!insertSearchResultRecord(db, entry, filingEntryPictureBytes(entry), &error)) {
            result.error = SqlFailure::reasonText(error, db);
            result.status = FilingListFillResult::Failed;
            return result;
        }
        ++result.written;
    }
    return result;
}
