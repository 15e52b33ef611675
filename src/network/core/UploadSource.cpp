/*
 * Serves a file through QIODevice and holds it to the stamp taken when it was queued. open
 * compares the stamps before the first read, and readData does so again once a read reaches the
 * queued size. Both report through fail, which keeps the first reason; reads then return -1 until
 * the next open clears it. The position is held by m_file and by the base class, so seek moves
 * both.
 */
#include "network/core/UploadSource.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>

namespace {

QString uploadSourceText(const char *text)
{
    return QCoreApplication::translate("UploadSource", text);
}

} // namespace

UploadSource::Stamp UploadSource::stampOf(const QString &path)
{
    QFileInfo info(path);
    info.setCaching(false);
    Stamp stamp;
    stamp.exists = info.exists() && info.isFile();
    // For a missing file or a folder the defaults stay: size -1 and an invalid time.
    if (stamp.exists) {
        stamp.size = info.size();
        stamp.modified = info.lastModified();
    }
    return stamp;
}

UploadSource::UploadSource(const QString &path, const Stamp &queued, QObject *parent)
    : QIODevice(parent)
    , m_path(path)
    , m_queued(queued)
    , m_file(path)
{
}

UploadSource::~UploadSource() = default;

bool UploadSource::open(OpenMode mode)
{
    // Only reading is accepted; a mode refused here sets no problem.
    if ((mode & ReadWrite) != ReadOnly)
        return false;
    m_problem.clear();
    const Stamp now = stampOf(m_path);
    if (!now.exists) {
        fail(uploadSourceText("die Datei ist nicht mehr vorhanden"));
        return false;
    }
    if (now != m_queued) {
        fail(uploadSourceText("die Datei wurde geändert, seit sie zum Hochladen vorgemerkt wurde; bitte erneut "
                              "abgleichen"));
        return false;
    }
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        fail(uploadSourceText("die Datei lässt sich nicht lesen: %1").arg(m_file.errorString()));
        return false;
    }
    // Unbuffered keeps the base class from reading ahead, so the last stamp check comes when the
    // last bytes are asked for.
    return QIODevice::open(ReadOnly | Unbuffered);
}

void UploadSource::close()
{
    m_file.close();
    QIODevice::close();
}

bool UploadSource::seek(qint64 pos)
{
    if (pos < 0 || pos > m_queued.size || !m_file.seek(pos))
        return false;
    return QIODevice::seek(pos);
}

qint64 UploadSource::readData(char *data, qint64 maxSize)
{
    if (!m_problem.isEmpty())
        return -1;
    const qint64 at = m_file.pos();
    // With 1000 bytes queued and 900 read, a request for 500 reads 100.
    const qint64 wanted = qMin(maxSize, m_queued.size - at);
    qint64 got = 0;
    if (wanted > 0) {
        got = m_file.read(data, wanted);
        // This covers a short read as well as the -1 of a failed one.
        if (got < wanted)
            return fail(uploadSourceText("die Datei wurde beim Hochladen kürzer oder ist nicht mehr lesbar"));
    }
    // Before the last bytes go out: the file must still be the one that was queued.
    if (at + got >= m_queued.size && stampOf(m_path) != m_queued)
        return fail(uploadSourceText("die Datei wurde während des Hochladens geändert; bitte erneut abgleichen"));
    return got;
}

qint64 UploadSource::writeData(const char *, qint64)
{
    return -1;
}

qint64 UploadSource::fail(const QString &reason)
{
    if (m_problem.isEmpty()) {
        qWarning() << "Upload source stopped:" << m_path << reason;
        m_problem = reason;
        setErrorString(reason);
    }
    return -1;
}
