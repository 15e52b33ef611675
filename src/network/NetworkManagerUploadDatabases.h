#pragma once

#include "network/core/SyncFile.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QStringList>

class QNetworkReply;
class QProgressDialog;

// The database script's upload queue: posts the database of each record's name from the data
// folder's "Databases" folder, with the modification time of the record's path. Its cancel
// button aborts the uploads in flight and emits canceled().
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
    void handleReply(QNetworkReply *reply);
    void handleCancel();

    QNetworkAccessManager manager;
    QProgressDialog *progressDialog = nullptr;
    QList<SyncFile> queue;
    QString regKey;
    int successCount = 0;
    int totalCount = 0;
    QList<QNetworkReply *> runningReplies;

    bool m_startScheduled = false;
    bool m_ended = false;
    bool m_canceled = false;
    QStringList m_unreadable;
};
