#pragma once

#include "imageanalysis/core/HarmonizeSchedule.h"

#include <QDateTime>
#include <QString>

// One stored harmonization (one JSON file each).
struct HarmonizeTableEntry
{
    QString id;
    QString name;
    int type = 0;    // 0 immediate, 1 staggered
    int status = 0;  // 0 running, 1 staggered running, 2 finished, 3 aborted
    QDateTime created;
    QDateTime start;
    QDateTime end;
    HarmonizeSchedule schedule;  // for a staggered one
    QString screenshotFile;
    QString projectPath;  // the template the harmonization ran on
    QString fileName;  // the file the entry was read from; never written

    // The status to show at `at` (now when invalid): a staggered harmonization whose end has
    // passed counts as finished; time alone never ends any other record.
    int effectiveStatus(const QDateTime &at = QDateTime()) const;
};
