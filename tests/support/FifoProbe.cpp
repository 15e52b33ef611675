#include "FifoProbe.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FifoProbe::FifoProbe(const QString &path)
    : m_path(path)
{
    const QByteArray native = QFile::encodeName(path);
    m_valid = ::mkfifo(native.constData(), 0600) == 0;
    if (!m_valid)
        return;
    // Every reader is let through at once, however often it opens the FIFO (an image reader
    // opens a file more than once), so a program that opens it never hangs.
    m_waiter = std::thread([this, native] {
        for (;;) {
            const int fd = ::open(native.constData(), O_WRONLY);
            const bool releasing = m_releasing.load();
            if (!releasing)
                m_opened.store(true);
            if (fd >= 0)
                ::close(fd);
            if (releasing)
                return;
        }
    });
}

FifoProbe::~FifoProbe()
{
    wasOpened();
    if (m_valid)
        ::unlink(QFile::encodeName(m_path).constData());
}

bool FifoProbe::wasOpened()
{
    if (m_waiter.joinable()) {
        m_releasing.store(true);
        // A reader of our own lets the waiting writer through.
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_NONBLOCK);
        m_waiter.join();
        if (fd >= 0)
            ::close(fd);
    }
    return m_opened.load();
}
