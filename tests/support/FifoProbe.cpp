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
    m_waiter = std::thread([this, native] {
        const int fd = ::open(native.constData(), O_WRONLY);
        if (!m_releasing.load())
            m_opened.store(true);
        if (fd >= 0)
            ::close(fd);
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
