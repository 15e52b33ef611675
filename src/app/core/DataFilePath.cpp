/*
 * Decides from a path's type and size whether it may be read, and reads it only after that.
 * loadable() and openableDatabase() stop at the decision, while readPicture() and readWhole() go
 * on to openRegular(), which checks the type again on the opened descriptor because the file may
 * have been replaced in between. Resource paths starting with ":/" skip the size limits. Refusals
 * are passed back as German sentences, for which notRegularText() finds the reason. The functions
 * share no state.
 */
#include "app/core/DataFilePath.h"

#include "app/core/FileWriting.h"
#include "app/core/PictureIntake.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace DataFilePath {

bool openRegular(QFile &file, const QString &path, QString *reason)
{
#ifdef Q_OS_UNIX
    if (!path.startsWith(QLatin1String(":/"))) {
        // O_NONBLOCK lets the open of a FIFO return at once instead of waiting for a writer;
        // O_CLOEXEC keeps the descriptor out of programs started by exec.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            if (reason)
                *reason = qt_error_string(errno);
            return false;
        }
        struct stat status {};
        // fstat() looks at the opened file itself, so a later change of the path cannot alter the
        // answer. `reason` is left unfilled here, which readPicture() takes as "no regular file".
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
            ::close(fd);
            return false;
        }
        // With AutoCloseHandle the QFile owns the descriptor once open() succeeds; until then it
        // must be closed here. The QFile gets no file name this way, so callers take the name for
        // their messages from the path.
        if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return false;
        }
        return true;
    }
#endif
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly);
}


// Expects a path the caller has already refused: it does not test for a regular file, which would
// get the default reason.
QString notRegularText(const QString &path)
{
    // Why the path is no regular file, as far as stat() tells without opening anything.
    QString reason = QCoreApplication::translate("DataFilePath", "sie ist keine gewöhnliche Datei");
#ifdef Q_OS_UNIX
    struct stat status {};
    // stat() follows links, so a dangling link is reported as a file that does not exist. An empty
    // path counts as ENOENT without a call, and errno is read only after stat() has failed.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0) {
        const int code = path.isEmpty() ? ENOENT : errno;
        reason = code == ENOENT ? QCoreApplication::translate("DataFilePath", "die Datei existiert nicht")
                                : FileWriting::reasonText(code);
    } else if (S_ISDIR(status.st_mode)) {
        reason = QCoreApplication::translate("DataFilePath", "an ihrer Stelle steht ein Ordner");
    }
#endif
    return QCoreApplication::translate("DataFilePath", "Die Datei „%1“ wird nicht gelesen: %2.")
        .arg(QFileInfo(path).fileName(), reason);
}

QString loadable(const QString &path, const QString &baseFolder)
{
    if (path.isEmpty())
        return QString();
    if (path.startsWith(QLatin1String(":/")))
        return path;
    QString resolved = path;
    if (QDir::isRelativePath(resolved)) {
        // A relative base folder is refused as well, since the result would then depend on the
        // current working directory.
        if (baseFolder.isEmpty() || QDir::isRelativePath(baseFolder))
            return QString();
        resolved = QDir(baseFolder).filePath(resolved);
    }
    // stat() only: isFile() follows links and is false for FIFOs, devices, sockets and folders.
    const QFileInfo info(resolved);
    // The limit itself is already too much: 33554431 bytes pass, 33554432 do not.
    if (!info.isFile() || info.size() >= kSizeLimit)
        return QString();
    return resolved;
}

bool openableDatabase(const QString &path, QString *error)
{
    const QFileInfo info(path);
    // exists() follows links and is false for a dangling one; without isSymLink() such a link
    // would pass as a free place for a new database.
    if (info.isFile() || (!info.exists() && !info.isSymLink()))
        return true;
    if (error)
        *error = notRegularText(path);
    return false;
}

// The result is absolute, as loadable() and readPicture() demand of a base folder; an empty path
// stays empty and so counts as no base folder.
QString folderOf(const QString &dataFile)
{
    if (dataFile.isEmpty())
        return QString();
    return QFileInfo(dataFile).absolutePath();
}

QImage readPicture(const QString &path, const QString &baseFolder, bool autoTransform, QString *refusal)
{
    // Cleared first, so the silent returns below (empty path, relative path without a usable base,
    // missing file) leave no old text behind.
    if (refusal)
        refusal->clear();
    if (path.isEmpty())
        return QImage();
    QString readable = path;
    if (!path.startsWith(QLatin1String(":/"))) {
        if (QDir::isRelativePath(readable)) {
            if (baseFolder.isEmpty() || QDir::isRelativePath(baseFolder))
                return QImage();
            readable = QDir(baseFolder).filePath(readable);
        }
        // One look at the file decides (stat() only): a file written beside and renamed into
        // place while it is read is either not there yet or whole, never "too large" at 0 MiB.
        // A picture that is not there is no refusal; one that is there but is no regular file
        // or too large is.
        const QFileInfo info(readable);
        // A dangling link also ends here, without a refusal.
        if (!info.exists())
            return QImage();
        if (!info.isFile() || info.size() >= kSizeLimit) {
            if (refusal) {
                if (!info.isFile())
                    *refusal = notRegularText(readable);
                else
                    *refusal = QCoreApplication::translate("DataFilePath", "Die Datei „%1“ wird nicht gelesen: sie ist %2 MiB "
                                                                           "groß, erlaubt sind weniger als %3 MiB.")
                                   .arg(info.fileName(),
                                        QLocale(QLocale::German).toString(double(info.size()) / (1024 * 1024), 'f', 1),
                                        QString::number(kSizeLimit / (1024 * 1024)));
            }
            return QImage();
        }
    }
    QFile file;
    QString reason;
    if (!openRegular(file, readable, &reason)) {
        // Only a failed open by the system fills `reason`; an empty one leads to the sentence
        // about the file's type.
        if (refusal)
            *refusal = reason.isEmpty() ? notRegularText(readable)
                                        : FileWriting::readFailureText(QFileInfo(readable).fileName(), reason);
        return QImage();
    }
    // Read as it is stored, never scaled: the coordinates of a template lie on its picture.
    const PictureIntake::Picture picture =
        PictureIntake::readDevice(&file, QFileInfo(readable).fileName(), 0, autoTransform);
    if (refusal)
        *refusal = picture.reason;
    return picture.image;
}

QByteArray readWhole(const QString &path, qint64 limit, ReadFailure *failure, QString *error)
{
    // Fills whichever outputs the caller asked for and returns the empty array, so each refusal
    // below is a single return.
    const auto fail = [&](ReadFailure why, const QString &text) {
        if (failure)
            *failure = why;
        if (error)
            *error = text;
        return QByteArray();
    };
    const QString name = QFileInfo(path).fileName();
    const bool resource = path.startsWith(QLatin1String(":/"));
    // stat() only: a FIFO or a device is never opened, an oversized file never read.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return fail(ReadFailure::NotRegular, notRegularText(path));
    if (!resource && info.size() >= limit)
        return fail(ReadFailure::TooLarge,
                    QCoreApplication::translate("DataFilePath", "Die Datei „%1“ wird nicht gelesen: sie ist %2 MiB "
                                                                "groß, erlaubt sind weniger als %3 MiB.")
                        .arg(name, QLocale(QLocale::German).toString(double(info.size()) / (1024 * 1024), 'f', 1),
                             QString::number(limit / (1024 * 1024))));
    QFile file;
    QString reason;
    if (!openRegular(file, path, &reason))
        return fail(ReadFailure::Unreadable,
                    FileWriting::readFailureText(name, reason.isEmpty() ? file.errorString() : reason));
    // Never more than the limit, should the file have grown since.
    QByteArray bytes;
    bytes.reserve(info.size());
    // Asks for at most 1 MiB and never beyond the limit. With a limit of 64, a file of 10 bytes
    // gives 10, then the next read asks for 54 and comes back empty; a file grown to 100 since the
    // check stops at 64. A resource is asked for in one piece, and the empty read after it ends
    // the loop.
    while (resource || bytes.size() < limit) {
        const QByteArray chunk = file.read(resource ? info.size() : qMin(limit - bytes.size(), qint64(1024 * 1024)));
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    // read() comes back empty at the end of the file and on an error alike; only error() tells
    // them apart, so a partly read file is not returned as whole.
    if (file.error() != QFileDevice::NoError)
        return fail(ReadFailure::Unreadable, FileWriting::readFailureText(name, file.errorString()));
    // Reading stopped at the limit, so the true size is unknown and the sentence names only the
    // limit.
    if (!resource && bytes.size() >= limit)
        return fail(ReadFailure::TooLarge,
                    QCoreApplication::translate("DataFilePath", "Die Datei „%1“ wird nicht gelesen: sie ist %2 MiB "
                                                                "groß oder größer.")
                        .arg(name, QString::number(limit / (1024 * 1024))));
    if (failure)
        *failure = ReadFailure::None;
    if (error)
        error->clear();
    return bytes;
}

} // namespace DataFilePath
