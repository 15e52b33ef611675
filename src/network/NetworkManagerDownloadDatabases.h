#pragma once

#include "network/core/SyncFile.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>

class BackgroundStep;
class DownloadReceiver;
class QNetworkReply;
class QProgressDialog;

// The database script's download queue: saves every file into the data folder's "Databases"
// folder, an existing database moved aside as "<stem>_<n>.db_archive". Its cancel button ends
// the run: the queue is emptied, the transfer in flight aborted, and finished() follows. The
// body is written and the database checked and placed off the window's thread.
class NetworkManagerDownloadDatabases : public QObject
{
    Q_OBJECT

public:
    explicit NetworkManagerDownloadDatabases(QObject *parent = nullptr);
    ~NetworkManagerDownloadDatabases() override;

    void setRegKey(const QString &key);
    void enqueueFiles(const QList<SyncFile> &files);
    void enqueueFile(const SyncFile &file);
    QProgressDialog *dialog() const { return progressDialog; }

public slots:
    void startNextDownload();
    void saveDownloadedFile(SyncFile sync, QByteArray array);
    void downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal);
    QString createNewNameWithArchive(QString baseName);
    void downloadReadyRead();

signals:
    void finished();
    void signal_download_done(QString message);

private:
    void handleReply(QNetworkReply *reply, const SyncFile &file, DownloadReceiver *receiver, const QString &stopped);
    void replyDone(QNetworkReply *reply);
    void handleCancel();

    QNetworkAccessManager manager;
    QList<SyncFile> queue;
    QNetworkReply *currentReply = nullptr;
    QProgressDialog *progressDialog = nullptr;
    BackgroundStep *saving = nullptr;
    QString regKey;  // held, never sent
    int successCount = 0;
    int totalCount = 0;

    bool m_startScheduled = false;
    bool m_ended = false;
};
