#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtGlobal>

class QFile;

// Paths named inside data files (presets, colour and symbol systems, templates) and the files
// of the data folder itself: the one rule for what of them may be read. Deciding opens nothing,
// so a FIFO, a device, a folder or a dangling link is refused at once, without a wait.
namespace DataFilePath {

// A named file of this size or more is not read.
constexpr qint64 kSizeLimit = 32LL * 1024 * 1024;

// The data files the program reads whole. A template holds its pictures as Base64 text of PNG
// files (a background picture of a 40-megapixel photograph fits); presets, colour and symbol
// systems and the device register hold small pictures at most, so the picture limit serves them.
constexpr qint64 kTemplateSizeLimit = 128LL * 1024 * 1024;
constexpr qint64 kSettingsFileSizeLimit = kSizeLimit;
// Analysis, follow-up, sending, filing and harmonization records and the text documents of the
// data folder (timeline texts, text blocks, print templates) hold pictures as Base64 text: a
// record of some hundred rows with their pictures, or a letter with photographs, fits. Level
// systems, send and focus texts and the other settings files hold text only and take the
// settings limit.
constexpr qint64 kRecordSizeLimit = 128LL * 1024 * 1024;

// The path to read for `path` as named in a data file, or an empty path when it must not be
// read: a ":/" resource stays; any other path must name a regular file (links followed) smaller
// than kSizeLimit. A relative path is taken against `baseFolder`, the folder of the data file
// that names it; without a base folder it is refused.
QString loadable(const QString &path, const QString &baseFolder);

// The folder against which the relative paths named in the data file `dataFile` are taken.
QString folderOf(const QString &dataFile);

// A stored picture (a client's picture, a template's background, a logo, a screenshot of the
// data folder): read only when `loadable` allows the path; a null picture when it refuses it
// or the file holds no picture. With `autoTransform` a photograph is always turned as its camera
// noted; without, the reader's default holds. Never scaled: a template's coordinates lie on it.
// `refusal` (may be null) then tells why in a German sentence that names the file (empty when
// there is no file at all, so a missing picture stays quiet); the file's content decides its
// kind, whatever its name says.
QImage readPicture(const QString &path, const QString &baseFolder = QString(), bool autoTransform = false,
                   QString *refusal = nullptr);

// Opens a file that stat() found regular, without blocking: a FIFO put in its place since is
// not waited on and refused. A failed open of the system leaves its reason in `reason` (may be
// null; the file's errorString() does not know it). A ":/" resource is opened as usual.
bool openRegular(QFile &file, const QString &path, QString *reason = nullptr);

// A database file SQLite opens by name (it reads pages, never the whole file): true when the
// path names a regular file (links followed) or nothing at all, so the file may be created. A
// FIFO, a device or a folder in its place is refused, since SQLite would wait on it for ever;
// `error` (may be null) then holds a German sentence that names the file.
bool openableDatabase(const QString &path, QString *error = nullptr);

// "Die Datei „<name>“ wird nicht gelesen: <reason>." for a path that is no regular file: the
// reason says whether the file is missing, its folder is missing, a folder stands in its place,
// or it is something else ("sie ist keine gewöhnliche Datei": a FIFO, a device). For a reader
// that refuses such a path by itself (one that streams a file instead of reading it whole).
QString notRegularText(const QString &path);

// Why `readWhole` read nothing.
enum class ReadFailure {
    None,
    NotRegular,  // missing, a FIFO, a device, a folder, a dangling link
    TooLarge,    // `limit` bytes or more
    Unreadable,  // it could not be opened or read
};

// The whole data file at `path` (a ":/" resource, or a regular file, links followed, smaller
// than `limit`); nothing is opened when the file is no regular file or too large. On failure
// the bytes are empty and `failure` and `error` (may be null) tell why; `error` is a German
// sentence that names the file.
QByteArray readWhole(const QString &path, qint64 limit, ReadFailure *failure = nullptr, QString *error = nullptr);

} // namespace DataFilePath
