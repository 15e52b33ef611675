#pragma once

#include <QString>
#include <QStringList>

struct KlientStruct;

// A data folder in which every text that files, remedy databases and the server can hold
// carries markup: pictures named outside the data folder (a picture file, a FIFO and /dev/zero)
// and sixteen nested tables. Shown as the text it is, the marker reads "<img src=…"; laid out
// as markup, only the word "QIVO-MARKE" inside the innermost table is left, and the pictures
// are read from wherever they are named.
namespace HostileHome {

// The word inside the innermost table of every marker.
inline constexpr char kWord[] = "QIVO-MARKE";

struct Markers
{
    QString outsideFolder;  // beside the data folder; the process works in it
    QString picture;        // a PNG picture there
    QString fifo;           // a FIFO there
    QString zero;           // a link there to /dev/zero
    QString text;           // the marker for texts: the three files by absolute path
    QString name;           // the marker for file names: no "/", the files named relative to the
                            // working folder, short enough for a file name with an extension
};

// Makes the files outside the data folder in the test home and changes the working folder to
// them (so that relative picture names in file names reach them). Empty markers on a failure.
Markers makeMarkers();

// The files outside the data folder that nothing may open: the picture, the FIFO, /dev/zero.
QStringList forbiddenFiles(const Markers &markers);

// Whether a text holds a marker as the text it is (its markup visible), or only its word
// (laid out as markup).
bool showsMarkerAsText(const QString &text);
bool holdsMarkerWord(const QString &text);

// Fills the data folder: the client register (replacing any) with a client whose every field
// carries the marker and a marked client without a number, an analysis file (the newest), a
// filing archive and a draft, a sending, two remedy databases (one of them named by the
// marker) with marked entries, a device, a colour system, an analysis preset, an image
// template and a harmonization of it. Every database is sound, so a check of them all finds
// no fault. (Level systems are marked in the sweep's own steps.)
void fill(const Markers &markers);

// Adds a damaged remedy database named by the marker, which the database check lists.
void writeDamagedDatabase(const Markers &markers);

// The client that `fill` wrote.
KlientStruct client(const Markers &markers);

// The base name (without ".pro") of the remedy database named by the marker, and that of the
// database with a plain name and marked entries.
QString markedDatabaseName(const Markers &markers);
QString plainDatabaseName();

} // namespace HostileHome
