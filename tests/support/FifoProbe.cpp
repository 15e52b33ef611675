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
    m_held = ::open(native.constData(), O_PATH | O_CLOEXEC);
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
    if (m_held >= 0)
        ::close(m_held);
    // Only the FIFO is removed, never a file the program put in its place.
    struct stat status {};
    if (m_valid && ::lstat(QFile::encodeName(m_path).constData(), &status) == 0 && S_ISFIFO(status.st_mode))
        ::unlink(QFile::encodeName(m_path).constData());
}

bool FifoProbe::wasOpened()
{
    if (m_waiter.joinable()) {
        m_releasing.store(true);
        // A reader of our own lets the waiting writer through, by the FIFO held when its name
        // no longer leads to it.
        int fd = m_held >= 0 ? ::open(QByteArray("/proc/self/fd/" + QByteArray::number(m_held)).constData(),
                                      O_RDONLY | O_NONBLOCK)
                             : -1;
        if (fd < 0)
            fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_NONBLOCK);
        m_waiter.join();
        if (fd >= 0)
            ::close(fd);
    }
    return m_opened.load();
}
