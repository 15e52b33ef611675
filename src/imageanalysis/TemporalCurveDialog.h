#pragma once

#include "imageanalysis/core/HealingCourse.h"

#include <QDialog>
#include <QStringList>

// A healing course as a line chart over the days since the baseline: one series per region
// (up to fifteen) from its baseline value through its recorded follow-up values, and the ideal
// course of the mean, falling from the mean baseline value to 0 at the end of the duration.
// It changes nothing.
class TemporalCurveDialog : public QDialog
{
    Q_OBJECT

public:
    TemporalCurveDialog(const TemporalSession &course, const QStringList &regionNames, QWidget *parent = nullptr);
    ~TemporalCurveDialog() override;
};
