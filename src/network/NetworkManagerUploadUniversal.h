#pragma once

#include "network/core/SyncFile.h"
#include "network/core/TransferReport.h"
#include "network/core/UploadSource.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QStringList>

class BackgroundStep;
class QNetworkReply;

// Uploads a queue of local files through the file script, one multipart post after another,
// each with the file's content and its modification time when it was queued. A file is opened
// when its turn comes and streamed (UploadSource), so memory stays small whatever the number
// and size of the files; a database that SQLite keeps partly in a journal beside it (a WAL of
// another program) goes up as SQLite sees it, copied through its backup (DatabaseSnapshot), or
// is told to be in use. Left out, and named when the run ends: a file whose name the server's
// list would refuse (ServerFileName: it could never come back), one that cannot be read when
// it is queued (an empty upload would replace the cloud copy), and one removed or changed
// between queueing and its turn or while it is sent. The server's answer must come within the
// deadline (ReplyDeadline) once the file has gone out; its refusal words and an HTML page are
// failures. When the server cannot be reached a few times in a row, or refuses the account's
// login, the run ends there. One
// message at the end names what did not go up (TransferReport). The progress shows the bytes
// of the whole run. A worker serves one run.
class NetworkManagerUploadUniversal : public QObject
{
    Q_OBJECT

public:
    explicit NetworkManagerUploadUniversal(QObject *parent = nullptr);
    ~NetworkManagerUploadUniversal() override;

    void setRegKey(const QString &key);
    void enqueueFiles(const QList<SyncFile> &files);
    void enqueueFile(SyncFile sync);

    QProgressDialog *dialog() { return &progressDialog; }
    const TransferReport &report() const { return m_report; }
    // The files of the run not yet ended (the one under way included); 0 once it has ended or
    // was cancelled.
    int filesLeft() const;
    // Cancels the run as its cancel button does; false when it has already ended.
    bool cancelRun();

public slots:
    void startNextUpload();
    void uploadProgress(qlonglong bytesReceived, qlonglong bytesTotal);

signals:
    void finished();
    void canceled();
    void uploadError(QString error);

private:
    struct Queued
    {
        SyncFile file;
        UploadSource::Stamp stamp;
    };

    // Sends the file (its content from `content`, a copy of a database, or the file itself);
    // false, with the failure noted, when it cannot be opened.
    bool send(const Queued &next, const QString &content, const UploadSource::Stamp &stamp);
    // Copies a database with its journal off the window's thread, then sends the copy.
    void sendSnapshot(const Queued &next);
    void handleReply(QNetworkReply *reply);
    void handleCancel();
    void showBytes(qint64 done);
    void fileFailed(const QString &fileName, const QString &reason, TransferReport::Cause cause = TransferReport::Cause::File);
    void dropSnapshot();

    QNetworkAccessManager manager;
    QProgressDialog progressDialog;
    QList<Queued> queue;
    QString regKey;
    int successCount = 0;
    int totalCount = 0;

    bool m_startScheduled = false;
    QPointer<QNetworkReply> m_current;  // the upload in flight
    QPointer<UploadSource> m_currentSource;
    Queued m_currentFile;
    QString m_currentLabel;
    qint64 m_totalBytes = 0;  // of the files still queued or sent
    qint64 m_doneBytes = 0;   // of the files whose upload has ended
    bool m_ended = false;
    TransferReport m_report{TransferReport::Direction::Upload};
    int m_given = 0;      // files given to the run, those refused at once included
    int m_filesDone = 0;  // files whose upload has ended, well or not
    BackgroundStep *m_snapshotting = nullptr;
    QString m_snapshot;  // the copy of the database being sent, removed when it has gone
};
