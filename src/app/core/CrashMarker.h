#pragma once

// The crash marker running.lock in the settings folder exists while the program runs; a
// marker found at start means the last run did not end cleanly.

bool crashMarkerExists();
// Creates the settings folder and writes the empty marker; a failure goes unnoticed.
void writeCrashMarker();
// Deletes the marker; the result is ignored.
void removeCrashMarker();
