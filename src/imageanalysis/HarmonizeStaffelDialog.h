#pragma once

#include "imageanalysis/core/HarmonizeSchedule.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>

#include <array>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;
class QVBoxLayout;

// The set-up of a staggered harmonization: a name, a period of days, the weekdays and one or
// more daily time ranges. It checks the input on "Übernehmen", keeps the schedule and stores
// nothing on disk. Overlapping time ranges are marked on their rows but may be accepted.
class HarmonizeStaffelDialog : public QDialog
{
    Q_OBJECT

public:
    // An empty name shows "Harmonisierung". The period starts today and lasts 30 days, every
    // weekday is ticked, and one range runs from 08:00 to 20:00.
    explicit HarmonizeStaffelDialog(const QString &initialName, QWidget *parent = nullptr);
    ~HarmonizeStaffelDialog() override;

    // The schedule stored by the last successful "Übernehmen"; a default schedule before.
    HarmonizeSchedule schedule() const;

    // Set once "Übernehmen" has stored a schedule and accepted the dialog.
    bool scheduleAccepted = false;

public slots:
    void onDaysChanged(int days);
    void onStartDateChanged(QDate date);
    void onEndDateChanged(QDate date);
    void addTimeRangeRow();
    // Removes the last row; the last row left stays.
    void removeTimeRangeRow();
    void onAcceptClicked();
    void updateTimeRangeOverlapHints();

private:
    void syncEndDateFromDays();
    void syncDaysFromDates();
    // False with the message of the first check that fails.
    bool validateInput(QString *message) const;

    QLineEdit *nameEdit = nullptr;
    QDateEdit *startDateEdit = nullptr;
    QDateEdit *endDateEdit = nullptr;
    QSpinBox *daysSpin = nullptr;
    std::array<QCheckBox *, 7> weekdayBoxes{};
    QVBoxLayout *timeRangeLayout = nullptr;
    QWidget *timeRangeContainer = nullptr;
    QList<QWidget *> timeRangeRows;
    bool dateGuard = false;
    HarmonizeSchedule acceptedSchedule;
};
