#pragma once

// The status of a stored harmonization, as held in memory; the record file holds the text
// ("running", "staffel_running", "finished", "aborted").
namespace HarmonizeStatus {
enum Value : int {
    Running = 0,
    StaffelRunning = 1,
    Finished = 2,
    Aborted = 3,
};
} // namespace HarmonizeStatus
