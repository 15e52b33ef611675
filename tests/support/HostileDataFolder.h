#pragma once

#include "FifoProbe.h"

#include "clients/core/KlientStruct.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// A data folder as a practitioner has it after some work (the first data set, one client with
// analyses, a follow-up, filing archives and drafts, sendings with their client copies, timeline
// entries and a profile picture, level systems, harmonization records, text blocks, templates,
// presets and palettes), whose data files are then replaced by hostile ones: FIFOs that tell
// whether anyone opened them, or sparse files far past every limit of the program.
namespace HostileDataFolder {

// The kinds of data files the program reads, told apart by their place and name.
enum class Kind {
    ClientRegister,   // Settings/Clients_Database.db
    Analysis,         // "…___QiVO_Analyse.json" in Tests and the client's folder (follow-ups inside)
    Filing,           // archives in the client's folder, drafts, autosaves and recovery files
    Sending,          // Destination_Target_Files/*.json and the client copies "…___Qivo_Send.json"
    Timeline,         // the client's text, picture and external-file entries
    ProfilePicture,   // the client's "Profil_Picture.png"
    LevelSystem,      // Ebenen_Levels/*.json
    Harmonization,    // the harmonization records
    TextBlock,        // Templates/Textblocks/*
    PrintTemplate,    // the letterhead, footer, invoice and title texts in Templates
    SendText,         // Templates/Templates_Sendetexte.json and Templates_Fokustexte.json
    SettingsJson,     // Settings/*.json (database templates, the device register)
    ImageTemplate,    // *.glimora, *.radbild and the healing courses "…_verlauf.json"
    Preset,           // Bildanalyse_Voreinstellungen/*.json
    Palette,          // Symbol_Farb_Systeme/*.json
};

QList<Kind> allKinds();
QString kindName(Kind kind);
// The kind of a file of the data folder by its path relative to the data folder; false for the
// files the sweep leaves alone (remedy databases, the settings INI file, logs, locks, pictures
// a data file names).
bool kindOf(const QString &relativePath, Kind *kind);

// The client the folder is built for ("Frau Erika Muster", number 1).
KlientStruct client();

// Builds the data folder in the current test home: the window is constructed once for the first
// data set and closed again, then the client and its files are written by the program's own
// writers. False (with the reason in `error`) when a part could not be made.
bool build(QString *error);

// Every file of the folder that belongs to one of `kinds`, as absolute paths with their kinds.
struct DataFile
{
    QString path;
    Kind kind;
};
QList<DataFile> dataFiles(const QList<Kind> &kinds);

// The size of the sparse file that stands for an oversized data file of the kind: four times
// the program's limit for it (128 MiB for records, documents and templates, which hold pictures
// as Base64; 32 MiB for the rest). Sparse files take no room on the disk.
qint64 oversizedBytes(Kind kind);
// The smallest of them.
constexpr qint64 kSmallestOversizedBytes = 128LL * 1024 * 1024;

// The hostile files put in place of the data files; FIFOs are watched while it lives.
class Planted
{
public:
    enum class Form { Fifo, Oversized };
    Planted(Form form, const QList<DataFile> &files);
    Planted(const Planted &) = delete;
    Planted &operator=(const Planted &) = delete;

    bool isValid() const { return m_valid; }
    QString error() const { return m_error; }
    const QList<DataFile> &files() const { return m_files; }
    // Ends the watch: the FIFOs somebody opened, as "<kind>: <path relative to the data folder>".
    // The FIFOs the program moved, removed or replaced by a file of its own go to `replaced`.
    QStringList openedFifos(QStringList *replaced = nullptr);

private:
    QList<DataFile> m_files;
    std::vector<std::unique_ptr<FifoProbe>> m_probes;
    bool m_valid = true;
    QString m_error;
};

} // namespace HostileDataFolder
