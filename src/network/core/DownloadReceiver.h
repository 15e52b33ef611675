#pragma once

#include <QFile>
#include <QObject>
#include <QString>

class QNetworkReply;

// Takes a download's body as it arrives and writes it to a file beside its targets, so no body
// is ever held whole in memory. A body longer than the limit ends the transfer: refused at once
// when its announced length is above it, stopped when the bytes pass it. Lives as a child of
// its reply.
class DownloadReceiver : public QObject
{
    Q_OBJECT

public:
    // The largest body a download may have (1 GiB); tests set a small one.
    static qint64 limit();
    static void setLimit(qint64 bytes);

    // Starts receiving the reply's body into `path` (created; an existing file is replaced).
    DownloadReceiver(QNetworkReply *reply, const QString &path);
    ~DownloadReceiver() override;

    // Call when the reply has finished: takes the last bytes and closes the file. Empty when
    // the body is in the file whole, else the German reason (the file is then removed).
    QString finish();
    QString path() const { return m_file.fileName(); }
    qint64 received() const { return m_received; }

private:
    void checkAnnouncedLength();
    void take();
    void fail(const QString &reason);

    QNetworkReply *m_reply;
    QFile m_file;
    qint64 m_received = 0;
    QString m_problem;
};
