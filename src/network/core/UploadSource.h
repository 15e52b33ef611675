#pragma once

#include <QDateTime>
#include <QFile>
#include <QIODevice>
#include <QString>

// The content of one local file as an upload sends it: the file is opened when its upload
// starts and read piece by piece as the request goes out, never whole, so an upload of any
// number and size of files holds little memory. It stands for the file as it was when it was
// queued (its stamp: size and modification time). A file removed or changed since does not
// open; a file changed while it is sent ends the read with an error before its last byte, so
// the server never receives a whole request with a torn file. problem() gives the German
// reason.
class UploadSource : public QIODevice
{
    Q_OBJECT

public:
    struct Stamp
    {
        bool exists = false;
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const Stamp &other) const = default;
    };
    // The stamp of the file at `path` now (read afresh, never from a cache). Only a regular
    // file exists here.
    static Stamp stampOf(const QString &path);

    UploadSource(const QString &path, const Stamp &queued, QObject *parent = nullptr);
    ~UploadSource() override;

    // Opens the file for reading; false, with problem() set, when it is gone, no longer
    // readable, or not as it was queued.
    bool open(OpenMode mode) override;
    void close() override;
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_queued.size; }
    bool seek(qint64 pos) override;

    QString path() const { return m_path; }
    QString problem() const { return m_problem; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    qint64 fail(const QString &reason);

    QString m_path;
    Stamp m_queued;
    QFile m_file;
    QString m_problem;
};
