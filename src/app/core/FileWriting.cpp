#include "app/core/FileWriting.h"

#include "app/core/DataFilePath.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonParseError>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace FileWriting {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("FileWriting", text);
}

// The reason of a failed write. Qt leaves its error text empty when a write stops part-way (the
// size limit or the disk reached after some bytes); the system's own reason is then in errno,
// which the caller cleared before the write.
QString writeFailure(const QIODevice &device, int code)
{
    return code != 0 ? reasonText(code) : device.errorString();
}

// Puts the written bytes on the disk and returns the reason when that fails. Some file systems
// (network file systems, delayed allocation under a quota) report a full disk only here, and
// QSaveFile::commit() ignores the answer of its own sync. A file that cannot be synced at all
// (EINVAL, EROFS, ENOTSUP) is no failure.
QString syncToDisk(int descriptor)
{
#ifdef Q_OS_UNIX
    if (descriptor < 0)
        return QString();
    int result;
    do {
        result = ::fsync(descriptor);
    } while (result != 0 && errno == EINTR);
    if (result != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
        return reasonText(errno);
#else
    Q_UNUSED(descriptor);
#endif
    return QString();
}

// The system reasons that have German words of their own.
const int kReasonsInGerman[] = {
    ENOSPC,
#ifdef EDQUOT
    EDQUOT,
#endif
    EFBIG, EACCES, EPERM, EROFS, ENOENT, ENOTDIR, EISDIR, ENOTEMPTY, EBUSY,
};

// Texts of Qt's own that name a reason (its context, the text, its German words).
struct QtReason
{
    const char *context;
    const char *text;
    const char *german;
};
const QtReason kQtReasons[] = {
    {"QIODevice", "file to open is a directory", QT_TRANSLATE_NOOP("FileWriting", "an ihrer Stelle steht ein Ordner")},
    {"QSaveFile", "Filename refers to a directory", QT_TRANSLATE_NOOP("FileWriting", "an ihrer Stelle steht ein Ordner")},
    {"QFile", "Destination file exists", QT_TRANSLATE_NOOP("FileWriting", "es gibt schon eine Datei dieses Namens")},
};

// Texts of Qt's own that name a reason around the file's path ("%1").
const QtReason kQtReasonsWithPath[] = {
    {"QSaveFile", "Existing file %1 is not writable", QT_TRANSLATE_NOOP("FileWriting", "die vorhandene Datei ist schreibgeschützt")},
};

QString germanReason(int code)
{
    switch (code) {
    case ENOSPC: return tr("der Datenträger ist voll");
#ifdef EDQUOT
    case EDQUOT: return tr("das Speicherkontingent ist ausgeschöpft");
#endif
    case EFBIG: return tr("die Datei ist zu groß");
    case EACCES:
    case EPERM: return tr("keine Berechtigung");
    case EROFS: return tr("der Datenträger ist schreibgeschützt");
    case ENOENT:
    case ENOTDIR: return tr("der Ordner existiert nicht");
    case EISDIR: return tr("an ihrer Stelle steht ein Ordner");
    case ENOTEMPTY: return tr("der Ordner ist nicht leer");
    case EBUSY: return tr("sie wird gerade verwendet");
    default: return QString();
    }
}

} // namespace

QString reasonText(int errorCode)
{
    const QString german = germanReason(errorCode);
    return german.isEmpty() ? qt_error_string(errorCode) : german;
}

QString reasonText(const QString &systemText)
{
    for (const QtReason &reason : kQtReasons) {
        for (const QString &qtText : {QString::fromLatin1(reason.text),
                                      QCoreApplication::translate(reason.context, reason.text)}) {
            if (systemText.contains(qtText))
                return QString(systemText).replace(qtText, tr(reason.german));
        }
    }
    for (const QtReason &reason : kQtReasonsWithPath) {
        for (const QString &qtText : {QString::fromLatin1(reason.text),
                                      QCoreApplication::translate(reason.context, reason.text)}) {
            const QStringList around = qtText.split(QStringLiteral("%1"));
            if (around.size() != 2)
                continue;
            const QRegularExpression pattern(QRegularExpression::escape(around.first()) + QStringLiteral(".*")
                                             + QRegularExpression::escape(around.last()),
                                             QRegularExpression::DotMatchesEverythingOption);
            const QRegularExpressionMatch match = pattern.match(systemText);
            if (match.hasMatch())
                return QString(systemText).replace(match.capturedStart(), match.capturedLength(), tr(reason.german));
        }
    }
    for (const int code : kReasonsInGerman) {
        const QString system = qt_error_string(code);
        if (!system.isEmpty() && systemText.contains(system))
            return QString(systemText).replace(system, germanReason(code));
    }
    return systemText;
}

QString reasonIn(const QString &text)
{
    qsizetype last = -1;
    QString reason;
    for (const int code : kReasonsInGerman) {
        const QString system = qt_error_string(code);
        const qsizetype at = system.isEmpty() ? -1 : text.lastIndexOf(system);
        if (at > last) {
            last = at;
            reason = germanReason(code);
        }
    }
    return reason;
}

QString refusalReason(const QString &path, qint64 bytes)
{
    const QString probe = temporaryPathFor(path);
    QFile file(probe);
    // Unbuffered: the write reaches the system at once, and errno tells its reason.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return reasonText(file.errorString());
    const QByteArray filler(qMax<qint64>(bytes, 1), ' ');
    errno = 0;
    QString reason;
    if (file.write(filler) != filler.size())
        reason = errno != 0 ? reasonText(errno) : reasonText(file.errorString());
    else
        reason = syncToDisk(file.handle());
    file.close();
    QFile::remove(probe);
    return reason;
}

namespace {

// Why the folder cannot be made; empty when it could be made now (it is then left as it was).
QString folderRefusalReason(const QString &folder)
{
    QFileInfo at(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    if (at.isDir())
        return QString();
    // The nearest part of the path that is there tells why the rest cannot be made.
    QString missing;
    while (!at.exists() && !at.isSymLink()) {
        const QFileInfo parent(at.absolutePath());
        if (parent.absoluteFilePath() == at.absoluteFilePath())
            return reasonText(ENOENT);
        missing = at.absoluteFilePath();
        at = parent;
    }
    if (!at.isDir()) {
        if (missing.isEmpty())
            return tr("an seiner Stelle steht eine Datei");
        return tr("„%1“ ist eine Datei, kein Ordner").arg(QDir::toNativeSeparators(at.absoluteFilePath()));
    }
#ifdef Q_OS_UNIX
    errno = 0;
    if (::mkdir(QFile::encodeName(missing).constData(), 0700) != 0)
        return reasonText(errno);
    ::rmdir(QFile::encodeName(missing).constData());
#endif
    return QString();
}

} // namespace

QString makeFolder(const QString &folder)
{
    if (!folder.isEmpty() && (QFileInfo(folder).isDir() || QDir().mkpath(folder)))
        return QString();
    QString reason = folder.isEmpty() ? tr("kein Ordnername") : folderRefusalReason(folder);
    if (reason.isEmpty())
        reason = tr("der Ordner ließ sich nicht anlegen");
    return tr("Der Ordner „%1“ konnte nicht angelegt werden: %2").arg(QDir::toNativeSeparators(folder), reason);
}

QString failureText(const QString &path, const QString &reason)
{
    return tr("Die Datei „%1“ konnte nicht gespeichert werden: %2")
        .arg(QDir::toNativeSeparators(path), reasonText(reason));
}

QString readReasonText(const QString &systemText)
{
    // Reading, renaming or removing a file: a missing file is just that.
    const QString missing = qt_error_string(ENOENT);
    if (!missing.isEmpty() && systemText.contains(missing))
        return QString(systemText).replace(missing, tr("die Datei existiert nicht"));
    return reasonText(systemText);
}

namespace {

// The reason of a failed removal or rename from its errno value: a missing entry is just that.
QString changeReason(int code)
{
    return code == ENOENT ? tr("die Datei existiert nicht") : reasonText(code);
}

} // namespace

QString removeEntry(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return QString();
#ifdef Q_OS_UNIX
    // unlink(2) takes a file or a link, never a folder.
    errno = 0;
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT)
        return QString();
    return changeReason(errno);
#else
    QFile file(path);
    if (file.remove() || (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()))
        return QString();
    return readReasonText(file.errorString());
#endif
}

QString removeTree(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir())
        return removeEntry(path);
    if (QDir(path).removeRecursively())
        return QString();
    // What stays tells the reason: the entries below first, the folder itself last.
    QDirIterator left(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    QStringList entries;
    while (left.hasNext())
        entries.prepend(left.next());
    entries << path;
    for (const QString &entry : std::as_const(entries)) {
        const QFileInfo each(entry);
        if (!each.isDir() || each.isSymLink()) {
            if (const QString reason = removeEntry(entry); !reason.isEmpty())
                return reason;
            continue;
        }
        errno = 0;
        if (!QDir().rmdir(entry) && QFileInfo::exists(entry))
            return errno != 0 ? changeReason(errno) : tr("der Ordner lässt sich nicht entfernen");
    }
    return QString();
}

QString renameEntry(const QString &from, const QString &to)
{
    // A change of letter case only, on a file system that ignores it, names the same entry.
    const QString canonicalFrom = QFileInfo(from).canonicalFilePath();
    const bool sameEntry = !canonicalFrom.isEmpty() && canonicalFrom == QFileInfo(to).canonicalFilePath();
    if ((QFileInfo::exists(to) || QFileInfo(to).isSymLink()) && !sameEntry)
        return tr("es gibt schon eine Datei dieses Namens");
    errno = 0;
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return QString();
    return changeReason(errno);
}

QString readFailureText(const QString &path, const QString &reason)
{
    return tr("Die Datei „%1“ konnte nicht gelesen werden: %2").arg(QDir::toNativeSeparators(path), readReasonText(reason));
}

QString jsonErrorText(const QJsonParseError &error, const QByteArray &bytes)
{
    if (bytes.trimmed().isEmpty())
        return tr("die Datei ist leer");
    const char *words = nullptr;
    switch (error.error) {
    case QJsonParseError::UnterminatedObject: words = QT_TRANSLATE_NOOP("FileWriting", "ein Objekt ist nicht mit „}“ abgeschlossen"); break;
    case QJsonParseError::MissingNameSeparator: words = QT_TRANSLATE_NOOP("FileWriting", "nach einem Namen fehlt der Doppelpunkt"); break;
    case QJsonParseError::UnterminatedArray: words = QT_TRANSLATE_NOOP("FileWriting", "eine Liste ist nicht mit „]“ abgeschlossen"); break;
    case QJsonParseError::MissingValueSeparator: words = QT_TRANSLATE_NOOP("FileWriting", "zwischen zwei Werten fehlt das Komma"); break;
    case QJsonParseError::IllegalValue: words = QT_TRANSLATE_NOOP("FileWriting", "ein Wert ist ungültig"); break;
    case QJsonParseError::TerminationByNumber: words = QT_TRANSLATE_NOOP("FileWriting", "die Daten enden mitten in einer Zahl"); break;
    case QJsonParseError::IllegalNumber: words = QT_TRANSLATE_NOOP("FileWriting", "eine Zahl ist ungültig"); break;
    case QJsonParseError::IllegalEscapeSequence: words = QT_TRANSLATE_NOOP("FileWriting", "ein Text enthält ein ungültiges Escape-Zeichen"); break;
    case QJsonParseError::IllegalUTF8String: words = QT_TRANSLATE_NOOP("FileWriting", "ein Text ist kein gültiges UTF-8"); break;
    case QJsonParseError::UnterminatedString: words = QT_TRANSLATE_NOOP("FileWriting", "ein Text ist nicht mit Anführungszeichen abgeschlossen"); break;
    case QJsonParseError::MissingObject: words = QT_TRANSLATE_NOOP("FileWriting", "nach einem Komma fehlt ein Eintrag"); break;
    case QJsonParseError::DeepNesting: words = QT_TRANSLATE_NOOP("FileWriting", "die Daten sind zu tief verschachtelt"); break;
    case QJsonParseError::DocumentTooLarge: words = QT_TRANSLATE_NOOP("FileWriting", "die Daten sind zu groß"); break;
    case QJsonParseError::GarbageAtEnd: words = QT_TRANSLATE_NOOP("FileWriting", "nach dem Ende der Daten folgt noch Text"); break;
    case QJsonParseError::NoError: break;
    }
    // The parser counts bytes; the practitioner counts characters.
    const qsizetype offset = std::clamp<qsizetype>(error.offset, 0, bytes.size());
    const qsizetype position = QString::fromUtf8(bytes.constData(), offset).size() + 1;
    if (!words)
        return tr("die Datei ist kein gültiges JSON (Zeichen %1)").arg(position);
    return tr("die Datei ist kein gültiges JSON (Zeichen %1: %2)").arg(position).arg(tr(words));
}

QString write(const QString &path, const QByteArray &bytes, QIODevice::OpenMode mode)
{
    return write(
        path,
        [&bytes](QIODevice &device) -> QString {
            errno = 0;
            if (device.write(bytes) != bytes.size())
                return writeFailure(device, errno);
            return QString();
        },
        mode);
}

QString tooLargeToReadText(qint64 bytes, qint64 readerLimit)
{
    const QLocale german(QLocale::German);
    return tr("die Datei wäre %1 MiB groß, gelesen werden nur Dateien unter %2 MiB")
        .arg(german.toString(double(bytes) / (1024 * 1024), 'f', 1),
             german.toString(double(readerLimit) / (1024 * 1024), 'f', 0));
}

QString writeWithin(const QString &path, const QByteArray &bytes, qint64 readerLimit, QIODevice::OpenMode mode)
{
    if (readerLimit > 0 && bytes.size() >= readerLimit)
        return failureText(path, tooLargeToReadText(bytes.size(), readerLimit));
    return write(path, bytes, mode);
}

QString writeIfChanged(const QString &path, const QByteArray &bytes)
{
    // Only a regular file of the same size is read, and never past that size.
    const QFileInfo info(path);
    if (info.isFile() && !info.isSymLink() && info.size() == bytes.size()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.read(bytes.size() + 1) == bytes)
            return QString();
    }
    // A folder stays and refuses the write below.
    if (info.isSymLink() || (info.exists() && !info.isFile()))
        QFile::remove(path);
    return write(path, bytes);
}

QString write(const QString &path, const std::function<QString(QIODevice &)> &fill, QIODevice::OpenMode mode)
{
    if (path.isEmpty())
        return failureText(path, tr("kein Dateiname"));
    QSaveFile file(path);
    // A file that cannot be replaced through a temporary one is refused rather than
    // overwritten in place: a failure half-way would leave it cut.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly | (mode & QIODevice::Text)))
        return failureText(path, file.errorString());
    QString problem = fill(file);
    // The buffered rest is written here, where its failure can still be seen; commit() in
    // Qt 6.4 ignores the result of its own flush.
    errno = 0;
    if (problem.isEmpty() && !file.flush())
        problem = writeFailure(file, errno);
    if (problem.isEmpty() && file.error() != QFileDevice::NoError)
        problem = file.errorString();
    if (problem.isEmpty())
        problem = syncToDisk(file.handle());
    if (!problem.isEmpty()) {
        file.cancelWriting();
        return failureText(path, problem);
    }
    if (!file.commit())
        return failureText(path, file.errorString());
    return QString();
}

QString copy(const QString &source, const QString &target, Existing existing)
{
    constexpr qint64 kChunk = 1 << 20;
    if (existing == Existing::Keep && (QFileInfo(target).exists() || QFileInfo(target).isSymLink()))
        return failureText(target, tr("es gibt schon eine Datei dieses Namens"));
    // A FIFO or a device would hold the copy for ever: it is refused unopened. A folder is left
    // to the open below, which names it.
    const QFileInfo from(source);
    if (from.exists() && !from.isFile() && !from.isDir())
        return DataFilePath::notRegularText(source);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return readFailureText(source, in.errorString());
    return write(target, [&in, &source](QIODevice &out) -> QString {
        for (;;) {
            const QByteArray chunk = in.read(kChunk);
            if (chunk.isEmpty()) {
                if (in.error() == QFileDevice::NoError)
                    return QString();
                return tr("die Datei „%1“ ließ sich nicht lesen: %2")
                    .arg(QDir::toNativeSeparators(source), readReasonText(in.errorString()));
            }
            errno = 0;
            if (out.write(chunk) != chunk.size())
                return writeFailure(out, errno);
        }
    });
}

QString writeImage(const QString &path, const QImage &image, const char *format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (image.isNull() || !format || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format, quality)
        || bytes.isEmpty())
        return failureText(path, tr("das Bild konnte nicht als %1 kodiert werden").arg(QString::fromLatin1(format)));
    buffer.close();
    return write(path, bytes);
}

QString temporaryPathFor(const QString &path)
{
    const QFileInfo info(path);
    return info.absoluteDir().filePath(QStringLiteral(".%1.%2.tmp")
                                           .arg(info.fileName(),
                                                QUuid::createUuid().toString(QUuid::Id128).left(12)));
}

QString temporaryTargetName(const QString &fileName)
{
    // ".<name>.<12 hex digits>.tmp"
    static const QRegularExpression pattern(QStringLiteral("^\\.(.+)\\.[0-9a-f]{12}\\.tmp$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString commitTemporary(const QString &temporary, const QString &path, qint64 expectedSize)
{
    const QFileInfo written(temporary);
    QString problem;
    if (!written.isFile())
        problem = tr("die Datei wurde nicht geschrieben");
    else if (expectedSize >= 0 && written.size() != expectedSize)
        problem = tr("die Datei wurde nicht vollständig geschrieben");
    if (problem.isEmpty()) {
        // The library closed the file; its bytes reach the disk before the name changes.
        QFile finished(temporary);
        if (!finished.open(QIODevice::ReadOnly))
            problem = finished.errorString();
        else
            problem = syncToDisk(finished.handle());
    }
    if (problem.isEmpty() && QFileInfo::exists(path))
        QFile::setPermissions(temporary, QFile::permissions(path));
    if (problem.isEmpty()) {
        // rename(2) replaces the target in one step; QFile::rename refuses an existing target.
        if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) == 0)
            return QString();
        problem = reasonText(errno);
    }
    QFile::remove(temporary);
    return failureText(path, problem);
}

} // namespace FileWriting
