#pragma once

#include <QIODevice>

#include <atomic>

// A device that passes reads, writes and seeks on to another device until `stop` is set, and
// fails every one after that. A picture reader or writer that cannot be interrupted itself
// (libjpeg, libpng) then ends at its next read or write once the practitioner cancels.
class StoppableDevice : public QIODevice
{
    Q_OBJECT

public:
    // `inner` must be open and outlive this device; `stop` may be null (never stops).
    StoppableDevice(QIODevice *inner, const std::atomic_bool *stop);

    bool isSequential() const override;
    qint64 size() const override;
    bool seek(qint64 pos) override;
    bool stopped() const;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    QIODevice *m_inner;
    const std::atomic_bool *m_stop;
};
