#pragma once

#include "imageanalysis/core/TemporalEntry.h"

#include <QList>
#include <QString>

// One healing course of a template for a client; its file is named after the template's
// project id (see HealingCourse.h).
struct TemporalSession
{
    int version = 1;
    QString projectId;
    QString projectName;
    QString healingCategory;         // a key of the category table
    double healingDurationDays = 10.0;
    QString baselineTimestamp;       // "yyyy-MM-dd HH:mm:ss", local time
    QList<double> baselineValues;    // 0..100 per region
    QList<TemporalEntry> entries;    // oldest first
    bool isCompleted = false;
    QString completedAt;

    // A project id, a positive duration, a baseline time and at least one baseline value.
    bool isActive() const;
};
