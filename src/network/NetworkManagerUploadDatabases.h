#pragma once

#include "network/core/SyncFile.h"
#include "network/core/UploadSource.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QNetworkReply;
class QProgressDialog;

// The database script's upload queue: posts the database of each record's name from the data
// folder's "Databases" folder, with the modification time of the record's path. Each database
// is opened when its turn comes and streamed (UploadSource); one whose name the server would
// refuse, one that cannot be read, and one removed or changed before or while it is sent is
// left out and named when the run ends. The progress shows the bytes of the run; the server's
// answer must come within the deadline once the file has gone out. Its cancel button aborts the
// uploads in flight and emits canceled().
class NetworkManagerUploadDatabases : public QObject
{
    Q_OBJECT

public:
    explicit NetworkManagerUploadDatabases(QObject *parent = nullptr);
    ~NetworkManagerUploadDatabases() override;

    void setRegKey(const QString &key);
    void enqueueFiles(const QList<SyncFile> &files);
    void enqueueFile(SyncFile sync);
    QProgressDialog *dialog() const { return progressDialog; }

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
        QString content;  // the database in the databases folder
        UploadSource::Stamp stamp;
    };

    void handleReply(QNetworkReply *reply);
    void handleCancel();

    QNetworkAccessManager manager;
    QProgressDialog *progressDialog = nullptr;
    QList<Queued> queue;
    QString regKey;
    int successCount = 0;
    int totalCount = 0;
    QList<QNetworkReply *> runningReplies;

    bool m_startScheduled = false;
    bool m_ended = false;
    bool m_canceled = false;
    QPointer<UploadSource> m_currentSource;
    Queued m_currentFile;
    qint64 m_totalBytes = 0;
    qint64 m_doneBytes = 0;
    QStringList m_notSent;  // "name: reason"
};
