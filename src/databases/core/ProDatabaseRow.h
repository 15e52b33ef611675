#pragma once

#include <QString>
#include <QtGlobal>

// One raw row of the entry table of a remedy database: its ID and its six text cells. It lives
// only between reading a file and building DatenbankForm records; pictures are read on demand.
struct ProDatabaseRow
{
    int id = -1;
    QString column1;   // entry name
    QString column2;   // description
    QString column3;   // send text
    QString column4;   // source
    QString column5;   // external link
    QString filename;  // picture file name
};

Q_DECLARE_TYPEINFO(ProDatabaseRow, Q_RELOCATABLE_TYPE);
