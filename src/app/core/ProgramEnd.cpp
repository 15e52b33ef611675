/*
 * Keeps a process-wide atomic flag that begin() sets and nothing clears.
 */
#include "app/core/ProgramEnd.h"

#include <atomic>

namespace {

std::atomic_bool g_underway = false;

} // namespace

void ProgramEnd::begin()
{
    g_underway = true;
}

bool ProgramEnd::isUnderway()
{
    return g_underway;
}
