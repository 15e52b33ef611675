/*
 * Forwards device calls to an inner device and checks a shared stop flag before each seek, read
 * and write.
 */
#include "app/core/StoppableDevice.h"

StoppableDevice::StoppableDevice(QIODevice *inner, const std::atomic_bool *stop)
    : m_inner(inner)
    , m_stop(stop)
{
    // Unbuffered: every read and write reaches the inner device and sees the stop at once.
    open((inner->openMode() & QIODevice::ReadWrite) | QIODevice::Unbuffered);
    // The base position is brought to where the inner device already stands, say byte 100; the
    // base seek leaves the inner one alone.
    if (!inner->isSequential())
        QIODevice::seek(inner->pos());
}

bool StoppableDevice::stopped() const
{
    return m_stop && m_stop->load();
}

bool StoppableDevice::isSequential() const
{
    return m_inner->isSequential();
}

qint64 StoppableDevice::size() const
{
    return m_inner->size();
}

bool StoppableDevice::seek(qint64 pos)
{
    if (stopped() || !m_inner->seek(pos))
        return false;
    // The base class keeps a position of its own, which must follow the inner one.
    return QIODevice::seek(pos);
}

qint64 StoppableDevice::readData(char *data, qint64 maxSize)
{
    if (stopped())
        return -1;
    return m_inner->read(data, maxSize);
}

qint64 StoppableDevice::writeData(const char *data, qint64 maxSize)
{
    if (stopped())
        return -1;
    return m_inner->write(data, maxSize);
}
