#pragma once

// For tests that stop the program at a step of a file replacement: an executable that compiles
// KillAfterName.cpp puts its own rename and link functions in front of the C library's (for
// Qt's and the program's calls alike). In a process whose environment names a file in
// kKillAfterNameVariable, they kill the process (SIGKILL) as soon as a file whose path ends in
// that name has appeared through them. Elsewhere they only pass the call on.
inline constexpr char kKillAfterNameVariable[] = "QIVO_KILL_AFTER_NAME";
