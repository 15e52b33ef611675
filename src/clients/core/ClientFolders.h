#pragma once

#include <QString>

// Client folders "<Documents>/Qivo/Clients/<last name>_<first name>" and the kinds of the files
// in them. The folder name keeps the names exactly as stored (not trimmed, nothing replaced), so
// existing folders are found again; but a name that would place the folder anywhere other than
// directly inside the clients folder is refused. Every path to a client's folder or to a file
// in it is built here.
namespace ClientFolders {

// <Documents>/Qivo/Clients
QString clientsRoot();

// The client's folder inside `clientsFolder`, or an empty string when both names are blank (no
// client: its folder would be "_"), when the names contain "/", "\", a NUL character or would
// form "." or "..", or when the cleaned path does not lie directly inside `clientsFolder`;
// `error` (may be null, cleared first) then says why.
QString clientFolderPathIn(const QString &clientsFolder, const QString &nachname, const QString &vorname,
                           QString *error = nullptr);
// The same inside clientsRoot(). Touches no file.
QString clientFolderPath(const QString &nachname, const QString &vorname, QString *error = nullptr);

// A file directly inside the client's folder. `fileName` must be a plain name: no "/", "\",
// NUL, "." or "..". Empty on refusal, with the reason in `error`.
QString clientFilePath(const QString &nachname, const QString &vorname, const QString &fileName,
                       QString *error = nullptr);

// Creates the client's folder with all missing parents when it does not exist yet; an existing
// folder is left alone. Returns the folder path, or an empty string when the names are refused
// or the folder cannot be created (`error` says why).
QString createClientFolder(const QString &nachname, const QString &vorname, QString *error = nullptr);

// True when the name holds a character that a new or edited client name may not hold: one of
// < > : " / \ | ? * or a control character (line break, escape, ...). Names already stored are
// not checked against it; their folders are still found.
bool hasForbiddenNameCharacter(const QString &name);

// The profile picture's file name inside a client's folder.
QString profilePictureFileName();  // "Profil_Picture.png"
// The picture shown for a client without a picture of its own.
QString placeholderPictureResource();

// The label of a timeline entry, from its file name (case-sensitive, first match wins).
enum class TimelineLabel { Analysis, Glimora, Picture, Send, Text, Print, Ablage, Extern };
TimelineLabel timelineLabelKind(const QString &fileName);
// The label text shown in the timeline ("Analysis", ..., "Extern: <base name>").
QString timelineLabelText(const QString &fileName);

// What opening a timeline entry does, from its full path (first match wins).
enum class TimelineOpenAction {
    AnalysisPreview,  // JSON preview in analysis mode (analyses and filing-area archives)
    SendPreview,      // JSON preview in sending mode
    TextDocument,
    PicturePreview,
    ExternalFile,
};
TimelineOpenAction timelineOpenAction(const QString &path);

} // namespace ClientFolders
