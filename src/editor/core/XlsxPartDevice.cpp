/*
 * Inflates one archive entry as a sequential stream and stops it as soon as it passes a limit.
 * open() finds the entry and checks its declared sizes with passesLimits(); readData() then counts
 * what really comes out and runs the same check on the running total. A refusal is kept in
 * m_refusal, which outlives close() and is cleared only by the next open(), so a caller can still
 * ask for it after a failed open or read.
 */
#include "editor/core/XlsxPartDevice.h"

#include "app/core/FileWriting.h"

#include <QCoreApplication>
#include <QLocale>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <cstring>

namespace {

QString xlsxMegabytes(qint64 bytes)
{
    return QLocale(QLocale::German).toString(bytes / (1024 * 1024));
}

} // namespace

XlsxPartDevice::XlsxPartDevice(const QString &archive, const QString &entry, const Limits &limits)
    : m_entry(entry)
    , m_limits(limits)
    , m_zip(std::make_unique<QuaZip>(archive))
{
}

XlsxPartDevice::~XlsxPartDevice()
{
    close();
}

bool XlsxPartDevice::passesLimits(qint64 inflated, qint64 compressed)
{
    if (inflated > m_limits.maxBytes) {
        m_refusal = QCoreApplication::translate("XlsxPartDevice",
                                                "Der Inhalt „%1“ wäre entpackt größer als %2 MB.")
                        .arg(m_entry, xlsxMegabytes(m_limits.maxBytes));
        return false;
    }
    // Multiplied out, so no division is needed; a compressed size of 0 counts as 1. With a
    // maxRatio of 100, 5,000 compressed bytes may become 500,000.
    if (inflated > m_limits.ratioFreeBytes && inflated > m_limits.maxRatio * qMax<qint64>(compressed, 1)) {
        m_refusal = QCoreApplication::translate("XlsxPartDevice",
                                                "Der Inhalt „%1“ ist mehr als %2-fach gepackt; so stark lassen "
                                                "sich echte Tabellen nicht packen.")
                        .arg(m_entry)
                        .arg(m_limits.maxRatio);
        return false;
    }
    return true;
}

bool XlsxPartDevice::open(OpenMode mode)
{
    if (isOpen() || mode != ReadOnly)
        return false;
    m_refusal.clear();
    m_inflated = 0;
    m_run = 0;
    if (!m_zip->open(QuaZip::mdUnzip) || !m_zip->setCurrentFile(m_entry, QuaZip::csSensitive))
        return false;
    QuaZipFileInfo64 info;
    if (!m_zip->getCurrentFileInfo(&info))
        return false;
    // A declared size beyond the range of qint64 turns negative here; open() then fails without a
    // refusal text.
    m_declared = qint64(info.uncompressedSize);
    m_compressed = qint64(info.compressedSize);
    // Refused by the declared sizes, before a single byte is inflated.
    if (m_declared < 0 || !passesLimits(m_declared, m_compressed))
        return false;
    m_file = std::make_unique<QuaZipFile>(m_zip.get());
    if (!m_file->open(QIODevice::ReadOnly)) {
        m_file.reset();
        return false;
    }
    return QIODevice::open(mode);
}

void XlsxPartDevice::close()
{
    if (m_file) {
        // The entry is closed before the archive it reads from. Each step checks whether there is
        // something to close, as the destructor calls this after an earlier close() too.
        m_file->close();
        m_file.reset();
    }
    if (m_zip->isOpen())
        m_zip->close();
    if (isOpen())
        QIODevice::close();
}

qint64 XlsxPartDevice::readData(char *data, qint64 maxSize)
{
    if (!m_file || refused())
        return -1;
    // A part never gives more than it declares, nor more than the limits allow.
    const qint64 wanted = qMin(maxSize, qMax<qint64>(m_declared - m_inflated, 0) + 1);
    // `wanted` is one byte more than the declared rest, so a part that runs on past its declared
    // size is noticed: after 100 of 100 bytes one more is asked for, and getting it makes
    // m_inflated 101.
    const qint64 got = m_file->read(data, wanted);
    if (got < 0) {
        setErrorString(FileWriting::readReasonText(m_file->errorString()));
        return -1;
    }
    m_inflated += got;
    const auto *begin = reinterpret_cast<const unsigned char *>(data);
    const void *firstMarkup = std::memchr(begin, '<', size_t(got));
    if (!firstMarkup) {
        m_run += got;
    } else {
        // The run started in earlier chunks ends at the first '<'. With m_run at 3 and the chunk
        // "ab<c", it grows to 5 and is checked, then starts again at 1 for the "c".
        m_run += static_cast<const unsigned char *>(firstMarkup) - begin;
        // A run that is too long is left in m_run, where the check below finds it; the tail would
        // overwrite it.
        if (m_run <= m_limits.maxRunBytes) {
            qint64 last = got - 1;
            while (begin[last] != '<')
                --last;
            m_run = got - 1 - last;
        }
    }
    if (m_run > m_limits.maxRunBytes) {
        m_refusal = QCoreApplication::translate("XlsxPartDevice", "Der Inhalt „%1“ enthält einen Text über %2 MB.")
                        .arg(m_entry, xlsxMegabytes(m_limits.maxRunBytes));
    } else if (m_inflated > m_declared) {
        m_refusal = QCoreApplication::translate("XlsxPartDevice", "Der Inhalt „%1“ ist größer, als das Archiv angibt.")
                        .arg(m_entry);
    } else {
        // The result shows in m_refusal, which is tested next.
        passesLimits(m_inflated, m_compressed);
    }
    // The chunk just read is withheld as well: the reader gets an error instead of its bytes.
    if (refused()) {
        setErrorString(m_refusal);
        return -1;
    }
    return got;
}
