#pragma once

#include "databases/core/DatenbankForm.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class QSqlDatabase;

// Remedy databases written from a filing list: a new file gets the entry table "table1" with
// the placeholder information row, and every entry of the list becomes one row (name,
// description, send text, picture as PNG) appended in list order.

struct FilingListFillResult
{
    enum Status {
        Complete,  // every entry was written
        Aborted,   // the user stopped the filling; the rows before stay
        Failed,    // a row could not be written; the rows before stay
    };
    Status status = Complete;
    int written = 0;
    int total = 0;
    QString error;  // why the row failed, in German words
};

// Called before entry `index` of `total`; false stops the filling there (an abort).
using FilingListFillStep = std::function<bool(int index, int total)>;

// Creates "table1" and its information row in an open, empty database.
bool createFilingListDatabase(QSqlDatabase &db, QString *errorText);

// The PNG bytes of the entry's full-size picture (reloaded from its source database when only
// a thumbnail is held); empty when the entry has no picture.
QByteArray filingEntryPictureBytes(const DatenbankForm &entry);

// Appends every entry of the list to "table1" of the open database.
FilingListFillResult fillDatabaseFromFilingList(QSqlDatabase &db, const QList<DatenbankForm> &list,
                                                const FilingListFillStep &beforeEntry = {});
