#pragma once

// The data folder holds the practitioner's clients: on Unix it is the user's alone. The
// process creates every file for its owner only (umask 077: folders 0700, files 0600), and
// an installation from before that rule gets its data folder and clients folder closed at
// start, which closes everything below them. Windows keeps its per-user profile rights.

// Sets the process umask to 077. Called first thing at start, before any folder is made.
void restrictNewFilesToOwner();

// Sets the data folder and its clients folder to 0700 where they exist. A failure is logged.
void makeDataFolderPrivate();
