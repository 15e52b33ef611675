#pragma once

// The crash marker running.lock in the settings folder exists while the program runs; a
// marker found at start means the last run did not end cleanly. A run that ended cleanly but
// could not remove the marker (a read-only settings folder) says so in the marker, or in a
// note outside the settings folder, so that the next start does not take it for a crash.

// True when the last run did not end cleanly.
bool crashMarkerExists();
// Creates the settings folder and writes the empty marker (a failure is logged); a note of the
// last clean end is used up.
void writeCrashMarker();
// Deletes the marker; where it stays, the clean end is noted.
void removeCrashMarker();
