#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

class QImage;
struct QJsonParseError;

// The one way the program writes a file. The bytes go to a temporary file beside the target;
// every write and the final flush are checked before the temporary file replaces the target,
// so a full disk, a quota or a file-size limit leaves the old file with its bytes. (QSaveFile
// alone reports success in Qt 6.4 when its final flush fails.)
//
// Each call returns an empty string on success, else a German text that names the file and the
// reason, ready for a message box or the log.
namespace FileWriting {

// Writes `bytes` as the whole content of `path`. `mode` may add QIODevice::Text.
QString write(const QString &path, const QByteArray &bytes, QIODevice::OpenMode mode = {});

// As write(), for a file the program reads back whole within `readerLimit` bytes: bytes of that
// size or more are refused before anything is written (the old file keeps its bytes), the
// reason naming the size the file would have and what its reader takes. A limit of a reader
// binds its writer: the program never writes what it would then refuse to read.
QString writeWithin(const QString &path, const QByteArray &bytes, qint64 readerLimit,
                    QIODevice::OpenMode mode = {});

// The reason writeWithin() gives for `bytes` bytes against `readerLimit`: "die Datei wäre <n> MiB
// groß, gelesen werden nur Dateien unter <limit> MiB".
QString tooLargeToReadText(qint64 bytes, qint64 readerLimit);

// As write(), for files the program brings back to the same content again and again (the
// shipped colour systems and presets, restored at each refill of their lists): a regular file
// that holds exactly `bytes` already is left alone, with its modification time and inode. A
// link or anything else that is no regular file is removed first, never written through, so
// the file becomes one of its folder's own.
QString writeIfChanged(const QString &path, const QByteArray &bytes);

// Streams the content: `fill` writes to the open device and returns an empty string, or an
// error text that abandons the write (the old file stays).
QString write(const QString &path, const std::function<QString(QIODevice &)> &fill,
              QIODevice::OpenMode mode = {});

// Encodes the picture in `format` ("PNG", "JPG", ...; `quality` as QImage::save) and writes it
// as above. A picture that cannot be encoded leaves the old file as well.
QString writeImage(const QString &path, const QImage &image, const char *format, int quality = -1);

// What a copy does with a file already at its target.
enum class Existing {
    Replace,  // the whole copy replaces it
    Keep,     // the copy is refused, the file stays (as QFile::copy does)
};

// Copies the file `source` (also a ":/" resource) to `target` through write(): the copy
// appears whole or not at all. A source that is no regular file (a FIFO, a device) is refused
// without being opened.
QString copy(const QString &source, const QString &target, Existing existing = Existing::Replace);

// For writers that can only be given a file name (a library writing the file itself): the name
// of a fresh temporary file beside `path`, to be passed to `commitTemporary` or removed.
QString temporaryPathFor(const QString &path);

// The name of the file that a temporary file named by `temporaryPathFor` stands in for; empty
// when `fileName` is no such name. For clearing what an interrupted writer left.
QString temporaryTargetName(const QString &fileName);
// Replaces `path` by the finished temporary file `temporary` (checked for its expected size
// when `expectedSize` is not negative, and synced to the disk); an existing `path` passes its
// permissions on. On failure the temporary file is removed.
QString commitTemporary(const QString &temporary, const QString &path, qint64 expectedSize = -1);

// The text for a file that could not be written: "<path>: <reason>", the reason in German
// words where reasonText() has them.
QString failureText(const QString &path, const QString &reason);

// The text for a file that could not be read: "<path>: <reason>" in a German sentence, the
// reason passed through readReasonText().
QString readFailureText(const QString &path, const QString &reason);

// Why a file could not be written or read, in German words for the common reasons (a full
// disk, a file too large, no permission, a read-only disk, a missing folder, a folder in place
// of the file); any other reason keeps
// the system's own text. From an errno value, or from a text that Qt or the system gave
// (QFileDevice::errorString()); a text that holds a system reason gets it in German.
QString reasonText(int errorCode);
QString reasonText(const QString &systemText);
// The German words of the system reason that `text` names last (another program's error output,
// say), for the reasons above that have German words; empty when it names none of them.
QString reasonIn(const QString &text);
// For writers that tell a failed write without its reason (QSettings, the PDF engine): why the
// folder of `path` refuses `bytes` bytes now (a full disk, a size limit, ...), found by trying
// them in a file that is removed again. Empty when they can be written.
QString refusalReason(const QString &path, qint64 bytes);
// Makes the folder `folder` with its missing parents. Empty when it is a folder now, else the
// German text "Der Ordner „<path>“ konnte nicht angelegt werden: <reason>" (a file stands in its
// place or above it, no permission, a read-only or full disk).
QString makeFolder(const QString &folder);
// Why a file could not be read, renamed or removed: as reasonText(), a missing file named as
// such (for a write, the same system reason means that its folder is missing).
QString readReasonText(const QString &systemText);

// Removes the file or link `path` (never a folder). Empty when it is gone (also when it was
// gone already), else why it stays, in German words as readReasonText() gives them ("keine
// Berechtigung" where its folder refuses the change, "an ihrer Stelle steht ein Ordner").
QString removeEntry(const QString &path);
// Removes the folder `path` with everything in it; a link in its place loses only the link.
// Empty when it is gone, else why the first entry that stays could not be removed.
QString removeTree(const QString &path);
// Renames the file or folder `from` to `to`, which must not exist. Empty when done, else why
// not, in German words as removeEntry() gives them.
QString renameEntry(const QString &from, const QString &to);

// Why `bytes` are no JSON document, for a message or the log, in place of the parser's English
// errorString(): "die Datei ist kein gültiges JSON (Zeichen N: <the error in German words>)",
// N counting the characters from 1 up to where the parser stopped; "die Datei ist leer" for
// bytes that hold no more than white space.
QString jsonErrorText(const QJsonParseError &error, const QByteArray &bytes);

} // namespace FileWriting
