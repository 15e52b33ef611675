#pragma once

#include <QStringList>

// What writes cut off by a kill left in the image-analysis work area's own folders: the
// temporary files and twins of its systems, presets, templates, harmonization records, pictures
// and healing courses without a client (LeftoverWrites), and the temporary files of video
// recordings (HarmonizeVideo::removeLeftoverRecordings). Only the top level of each folder is
// looked at, and nothing is created.
namespace ModuleLeftovers {

// Removes them; returns the paths removed.
QStringList removeAll();

} // namespace ModuleLeftovers
