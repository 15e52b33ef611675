#pragma once

#include <QPixmap>
#include <QString>

// What the next analysis will show, as the module and the capture dialog display it.
struct AnalysisDatabaseSummary
{
    int mode = 0;  // 0 colour system, 1 symbol system, 2 database layer
    QString title;  // the one-line summary
    QString details;  // the database names one per line when more than three are chosen
    QPixmap preview;  // a 200 by 28 strip of the system's steps or the databases
};
