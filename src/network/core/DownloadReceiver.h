#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QNetworkReply;
class QThread;

// Takes a download's body as it arrives and has it written, on a thread of its own, to a file
// beside its targets, so no body is ever held whole in memory and the window's thread never
// waits for the disk. The file is written through the checked write routine: it appears under
// its name only when the body is whole. A body longer than the limit ends the transfer: refused
// at once when its announced length is above it, stopped when the bytes pass it. While the disk
// is behind, the body is left to wait in the connection. Lives as a child of its reply.
class DownloadReceiver : public QObject
{
    Q_OBJECT

public:
    // The largest body a download may have (1 GiB); tests set a small one.
    static qint64 limit();
    static void setLimit(qint64 bytes);

    // Starts receiving the reply's body into `path` (an existing file is replaced when the
    // body is whole).
    DownloadReceiver(QNetworkReply *reply, const QString &path);
    ~DownloadReceiver() override;

    QString path() const { return m_path; }
    // The file the body is for, as messages name it (the receiving file is hidden and goes);
    // the path itself when not set.
    void setShownPath(const QString &shown) { m_shownPath = shown; }
    qint64 received() const { return m_received; }

signals:
    // After the reply has finished and the file is written or given up: an empty text when
    // the body is in the file whole, else the German reason (there is no file then). A
    // transfer that failed on its own leaves no file and reports an empty text; its reply
    // tells the error.
    void written(const QString &problem);

private:
    struct Channel;

    void checkAnnouncedLength();
    void take(bool all = false);
    void finish();
    void writerEnded();
    void fail(const QString &reason);
    void reportWhenDone();

    QNetworkReply *m_reply;
    QString m_path;
    QString m_shownPath;
    std::shared_ptr<Channel> m_channel;
    std::unique_ptr<QThread> m_writer;
    qint64 m_received = 0;
    QString m_problem;
    QString m_writerResult;
    bool m_finished = false;
    bool m_writerDone = false;
    bool m_reported = false;
    bool m_whole = false;
};
