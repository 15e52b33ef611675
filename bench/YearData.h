#pragma once

#include <QJsonObject>
#include <QString>

#include <functional>

// A data folder as a busy practice leaves it after a year, written by the program's own writers
// into the data folder of the current home (the folders the program's first start made):
// clients with umlaut names in the client register with their folders and profile pictures,
// analyses in Tests and their copies in the client folders, the day logs, timeline pictures,
// filing records (visible automatic saves, archives with their client copies, drafts and
// recovery copies), stored sendings (running, permanent, ended), remedy databases, verified
// backups of the register, a log near its size limit, follow-up tests written into the
// analyses of some clients, a template with many free pictures and a large photo to choose.
//
// At scale 1 a full year: 1,000 clients, 10,000 analyses (20,000 files with the client copies),
// 3,000 pictures, 5,000 filing records, 300 sendings, 200 remedy databases of 1,000 to 5,000
// entries, 30 register backups and follow-ups for 100 clients. Every count is scaled, the
// entries per database, the log and the template are not. One client, "Überschär, Jürgen",
// holds a share of everything (801 files at scale 1, 81 at 0.1); ten databases lie in the
// folder "Praxis" at every scale.
namespace YearData {

struct Options
{
    double scale = 1.0;
    quint32 seed = 2025;
    // Threads that write the files (each file is synced): 0 = one per core, at most 8.
    int writers = 0;
};

// The whole count at the scale, at least 1.
int scaled(int full, double scale);

// Fills the data folder and returns what a benchmark needs to know of it (counts, the client
// with most files, a client with few, the photo and the template to open, the time taken);
// empty with the reason in `error` on failure. `progress` hears each part as it starts.
QJsonObject fill(const Options &options, QString *error, const std::function<void(const QString &)> &progress = {});

} // namespace YearData
