#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// The colour and symbol systems the program ships and keeps in the systems folder in their
// shipped form: each refill of the system lists puts some of them back, the first refill of a
// program run puts back all shipped palettes and removes the files of retired systems. A system
// of the practitioner's own under one of these file names would be replaced or removed unsaid,
// so these names belong to the program.
namespace ShippedSystems {

// A file name in the systems folder and the resource it is brought from.
using SystemResource = std::pair<QString, QString>;

// ":/symbols/bildanalyse/palettes": the shipped palettes, put back at the first refill of a run.
QString paletteResourceFolder();
QList<SystemResource> palettes();
// Put back at every refill; a file name given twice takes the later resource.
QList<SystemResource> restoredAtEveryRefill();
// Brought in only while missing: the practitioner's changes to these stay.
QList<SystemResource> installedWhenMissing();
// Files of systems no longer shipped, removed at the first refill of a run.
QStringList retiredFileNames();

// True when a file of this name in the systems folder is replaced or removed by the program
// (palettes, systems put back at every refill, retired systems); letter case does not count.
bool isProgramsFileName(const QString &fileName);

} // namespace ShippedSystems
