#pragma once

#include <QIODevice>
#include <QString>

#include <memory>

class QuaZip;
class QuaZipFile;

// One part (archive entry) of an .xlsx workbook, read as a stream: the part is inflated chunk
// by chunk as a reader asks for it, and never held whole. A part that would inflate past the
// limits is refused when it is opened, by the sizes the archive declares, and again while it
// is read, by the bytes actually inflated; the device then reports an error and delivers no
// more data, and refused() tells the reason.
class XlsxPartDevice : public QIODevice
{
public:
    struct Limits
    {
        qint64 maxBytes = 0;        // the most bytes a part may inflate to
        qint64 ratioFreeBytes = 0;  // up to this size any compression ratio is accepted
        qint64 maxRatio = 0;        // inflated bytes per compressed byte beyond that size
        qint64 maxRunBytes = 0;     // the longest stretch without a '<' (a text or an attribute)
    };

    XlsxPartDevice(const QString &archive, const QString &entry, const Limits &limits);
    ~XlsxPartDevice() override;

    // Opens the part for reading; false when it is missing, unreadable or refused.
    bool open(OpenMode mode) override;
    void close() override;
    bool isSequential() const override { return true; }

    bool refused() const { return !m_refusal.isEmpty(); }
    // A German sentence why the part is refused; empty when it is not.
    QString refusal() const { return m_refusal; }
    // Inflated bytes delivered so far, and the size the archive declares for the part.
    qint64 inflated() const { return m_inflated; }
    qint64 declaredSize() const { return m_declared; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    bool passesLimits(qint64 inflated, qint64 compressed);

    QString m_entry;
    Limits m_limits;
    std::unique_ptr<QuaZip> m_zip;
    std::unique_ptr<QuaZipFile> m_file;
    QString m_refusal;
    qint64 m_inflated = 0;
    qint64 m_declared = 0;
    qint64 m_compressed = 0;
    qint64 m_run = 0;  // bytes since the last '<'
};
