/*
 * Decides whether a healing course can be followed; isCompleted plays no part.
 */
#include "imageanalysis/core/TemporalSession.h"

bool TemporalSession::isActive() const
{
    return !projectId.isEmpty() && healingDurationDays > 0 && !baselineTimestamp.isEmpty()
           && !baselineValues.isEmpty();
}
