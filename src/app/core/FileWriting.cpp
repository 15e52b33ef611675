#include "app/core/FileWriting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace FileWriting {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("FileWriting", text);
}

} // namespace

QString failureText(const QString &path, const QString &reason)
{
    return tr("Die Datei „%1“ konnte nicht gespeichert werden: %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

QString write(const QString &path, const QByteArray &bytes, QIODevice::OpenMode mode)
{
    return write(
        path,
        [&bytes](QIODevice &device) -> QString {
            if (device.write(bytes) != bytes.size())
                return device.errorString();
            return QString();
        },
        mode);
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
    if (problem.isEmpty() && !file.flush())
        problem = file.errorString();
    if (problem.isEmpty() && file.error() != QFileDevice::NoError)
        problem = file.errorString();
    if (!problem.isEmpty()) {
        file.cancelWriting();
        return failureText(path, problem);
    }
    if (!file.commit())
        return failureText(path, file.errorString());
    return QString();
}

QString temporaryPathFor(const QString &path)
{
    const QFileInfo info(path);
    return info.absoluteDir().filePath(QStringLiteral(".%1.%2.tmp")
                                           .arg(info.fileName(),
                                                QUuid::createUuid().toString(QUuid::Id128).left(12)));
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
        // rename(2) replaces the target in one step; QFile::rename refuses an existing target.
        if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) == 0)
            return QString();
        problem = QString::fromLocal8Bit(strerror(errno));
    }
    QFile::remove(temporary);
    return failureText(path, problem);
}

} // namespace FileWriting
