#pragma once

#include <QList>
#include <QString>

// One recorded follow-up analysis of a healing course.
struct TemporalEntry
{
    QString timestamp;
    QList<quint32> rawValues;       // raw values as delivered, read modulo 1001 (0..1000)
    QList<double> adjustedValues;   // time-corrected values, 0..100
    double elapsedDays = 0;         // days since the baseline
    double ratioAtTime = 0;         // healing ratio 0..1 at the time
};
