#pragma once

#include <QPixmap>
#include <QString>

// What the next analysis will use, as the picture-source dialog shows it: the colour or symbol
// system of the display mode, or the databases of the database layer.
struct AnalysisDatabaseSummary
{
    int kind = 0;  // 0 colour system, 1 symbol system, 2 databases
    QString title;  // the one-line summary
    QString text;  // the database names one per line when more than three are chosen, else empty
    QPixmap icon;  // a 200 × 28 picture of the system's steps or the databases; null when none
};
