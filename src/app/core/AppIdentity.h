#pragma once

// The organisation and application names under which the program keeps its values in the
// platform's native settings store (a default-constructed QSettings: the client sort mode and
// the client-database backup folder). Start-up calls this right after the application object
// exists; tests call it too, so that their QSettings land in their temporary home.
void registerApplicationIdentity();
