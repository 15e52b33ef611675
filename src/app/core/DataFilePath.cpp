#include "app/core/DataFilePath.h"

#include "app/core/FileWriting.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace DataFilePath {

namespace {

// Opens a file that stat() found regular. A FIFO put in its place since is not waited on: the
// file is opened without blocking and must still be a regular file once open. A failed open
// of the system leaves its reason in `reason` (the file's errorString() does not know it).
bool openRegular(QFile &file, const QString &path, QString *reason = nullptr)
{
#ifdef Q_OS_UNIX
    if (!path.startsWith(QLatin1String(":/"))) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            if (reason)
                *reason = qt_error_string(errno);
            return false;
        }
        struct stat status {};
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
            ::close(fd);
            return false;
        }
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

} // namespace

QString notRegularText(const QString &path)
{
    // Why the path is no regular file, as far as stat() tells without opening anything.
    QString reason = QCoreApplication::translate("DataFilePath", "sie ist keine gewöhnliche Datei");
#ifdef Q_OS_UNIX
    struct stat status {};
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
        if (baseFolder.isEmpty() || QDir::isRelativePath(baseFolder))
            return QString();
        resolved = QDir(baseFolder).filePath(resolved);
    }
    // stat() only: isFile() follows links and is false for FIFOs, devices, sockets and folders.
    const QFileInfo info(resolved);
    if (!info.isFile() || info.size() >= kSizeLimit)
        return QString();
    return resolved;
}

bool openableDatabase(const QString &path, QString *error)
{
    const QFileInfo info(path);
    if (info.isFile() || (!info.exists() && !info.isSymLink()))
        return true;
    if (error)
        *error = notRegularText(path);
    return false;
}

QString folderOf(const QString &dataFile)
{
    if (dataFile.isEmpty())
        return QString();
    return QFileInfo(dataFile).absolutePath();
}

QImage readPicture(const QString &path, const QString &baseFolder, bool autoTransform)
{
    const QString readable = loadable(path, baseFolder);
    if (readable.isEmpty())
        return QImage();
    QFile file;
    if (!openRegular(file, readable))
        return QImage();
    QImageReader reader(&file, QFileInfo(readable).suffix().toLatin1());
    if (autoTransform)
        reader.setAutoTransform(true);
    return reader.read();
}

QImage readChosenPicture(const QString &path, QString *refusal)
{
    ReadFailure failure;
    const QByteArray bytes = readWhole(path, kChosenPictureSizeLimit, &failure, refusal);
    QImage picture;
    if (failure == ReadFailure::None) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, QFileInfo(path).suffix().toLatin1());
        picture = reader.read();
        if (picture.isNull()) {
            buffer.seek(0);
            QImageReader guess(&buffer);
            picture = guess.read();
        }
    }
    return picture;
}

QByteArray readWhole(const QString &path, qint64 limit, ReadFailure *failure, QString *error)
{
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
    while (resource || bytes.size() < limit) {
        const QByteArray chunk = file.read(resource ? info.size() : qMin(limit - bytes.size(), qint64(1024 * 1024)));
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    if (file.error() != QFileDevice::NoError)
        return fail(ReadFailure::Unreadable, FileWriting::readFailureText(name, file.errorString()));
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
