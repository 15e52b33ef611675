/*
 * Decides which status a stored harmonization shows at a given moment, from its type, stored
 * status and end time, without changing the record.
 */
#include "imageanalysis/core/HarmonizeTableEntry.h"

#include "app/core/Clock.h"
#include "imageanalysis/core/HarmonizeStatus.h"

int HarmonizeTableEntry::effectiveStatus(const QDateTime &at) const
{
    const QDateTime now = at.isValid() ? at : Clock::now();
    if (status == HarmonizeStatus::Aborted || status == HarmonizeStatus::Running)
        return status;
    // The end itself no longer counts as running: with an end of 12:00:00, a query at 12:00:00
    // gives finished.
    if (type == 1 && status == HarmonizeStatus::StaffelRunning)
        return (!end.isValid() || now < end) ? int(HarmonizeStatus::StaffelRunning)
                                             : int(HarmonizeStatus::Finished);
    if (status == HarmonizeStatus::Finished)
        return status;
    if (type == 1 && end.isValid() && now < end)
        return HarmonizeStatus::StaffelRunning;
    return status;
}
